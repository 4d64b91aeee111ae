// The typed entry points through which the programs read every answer: each performs one
// read of the command reader, so an answer may be an expression, may use identifiers, may be
// preceded by reader commands and may come from the terminal or a command file alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/reader.h"
#include "base/super_array.h"
#include "runtime/fstring.h"

namespace base {

// One integer read.
void libent(std::int32_t& i);
// One single-precision real read.
void librsp(float& r);
// The same reads returning their value.
std::int32_t read_int();
float read_real();
// One character read (the length is not returned).
void libcar(rt::Chars ch);
void libcar(std::string& ch); // declared length = ch.size()
// One character read, then its first N characters (N the length read) upper-cased; nothing
// is upper-cased after an answer IDEM.
void libmaj(rt::Chars ch);
void libmaj(std::string& ch);

// Interprets an answer already read: REP (4 characters) is cleaned up by correc in place;
// IOUI 1 for a yes word, 0 for a no word (IERR 0); any other word: IERR 1, IOUI unchanged,
// and a message.
void repons(rt::Chars rep, std::int32_t& ioui, std::int32_t& ierr);
// Asks QUESTION (30 characters) until a yes or no answer comes; IOUI 1 yes, 0 no.
void repont(SuperArray& M, std::int32_t& ioui, std::string_view question);

} // namespace base
