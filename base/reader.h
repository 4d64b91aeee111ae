// The free-format command reader: one typed value per read, taken from the cards of the
// current level of the reader's stack of input units. An answer may be an expression with
// functions, named constants and identifiers, and may be preceded by reader commands ('%'
// control commands, '!' commands, '!!' shell commands).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/reader_entry.h"
#include "runtime/fstring.h"

namespace base {

// ---- types of a read (lib001 word 405)
inline constexpr int READ_CHARS = 0;
inline constexpr int READ_INTEGER = 1;
inline constexpr int READ_REAL = 2;
inline constexpr int READ_LOGICAL = 3;
inline constexpr int READ_DOUBLE = 4;

// Reads one value of type ITYPE into the matching argument: 0 into CH (its length into I),
// 1 into I, 2 into R, 3 into L, 4 into D. The other arguments are not touched; after an
// answer IDEM nothing is stored.
void liblec(std::int32_t itype, std::int32_t& i, float& r, double& d, bool& l, rt::Chars ch);
// One character read into CH; N its length, at most the length of CH.
void libcal(rt::Chars ch, std::int32_t& n);
void libcal(std::string& ch, std::int32_t& n); // declared length = ch.size()

// ---- reader commands, unit stack, identifiers
// Runs a control command ("LECTEUR   12", "RETOUR", "BAVARDAGE    2", ...).
void libcom(std::string_view cmd);
// A reader setting by key: E echo, SAUVE, T trace unit, A allocation trace level, S prompter,
// I printer unit, L reader unit, B print level, M empty-card mode.
std::int32_t libinq(std::string_view key);
// The integer argument of a control command; IERR 0 on success, 1 when missing or wrong.
void libarg(std::string_view cmd, std::int32_t& ival, std::int32_t& ierr);
// Finds the identifier NAME (first 12 characters) or declares it: IADR its number, IRES 0
// when it existed, 1 when declared by this call.
void libdcl(std::string_view name, std::int32_t& iadr, std::int32_t& ires);
// The traceback of the reader's files and the list of the other open units, on IUNIT.
void libtbk(std::int32_t iunit);

// ---- tokens
// The next token's code (also in lib001 word 414); its text in lib002 from character 2913,
// its length in word 416. Reads cards as needed.
void libscn(std::int32_t& itoken);
// Tries to read a number at the scan position.
bool libnmb();
// (L + the sum of the character codes of NAME(1:L)) modulo 255.
std::int32_t libhcd(std::string_view name, std::int32_t l);
// The keyword code of an exact keyword text, 0 for any other text.
std::int32_t keyword_code(std::string_view text);

// ---- text helpers
char majusc(char c);
char minusc(char c);
// Removes the leading blanks (blanks enter at the end) and upper-cases a to z; an all-blank
// text is left alone.
void correc(rt::Chars str);

} // namespace base
