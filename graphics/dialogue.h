// The prompted line dialogue of the graphics library and its drivers: a question is printed on
// the printer unit and one whole line of the reader unit is read as the answer, with a default
// that an empty line keeps. Also the two one-line writers and the small text helpers that the
// drivers and the plot program use directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fstring.h"

namespace gfx {

// One list-directed line on the printer unit.
void wchars(std::string_view text);
// A blank, n right-aligned in 6 positions, a blank and the text, on the printer unit.
void wchari(std::int32_t n, std::string_view text);

// Left-justifies s in place (over its declared length) and returns the length of its text.
std::int32_t longg(rt::Chars s);
std::int32_t longg(std::string& s);
// The position of the first blank of s (its length + 1 when there is none).
std::int32_t nextb(std::string_view s);
// The real number written in s; ierr 1 when it cannot be read (and 0 is returned).
double decod(std::string_view s, std::int32_t& ierr);

// Asks an integer in lo..hi; ival is the default shown and receives the answer.
void rintg(std::string_view msg, std::int32_t& ival, std::int32_t lo, std::int32_t hi);
// Asks a real in lo..hi.
void rreal(std::string_view msg, float& rval, float lo, float hi);
// Asks a string; str holds the default (its first n characters are shown) and receives the
// answer, n its length. With n = 1 and a non-blank default one character is asked, which may
// also be given by its code after a per-cent sign.
void rchars(std::string_view msg, rt::Chars str, std::int32_t& n);
void rchars(std::string_view msg, std::string& str, std::int32_t& n);

// Ends the run after a dialogue cannot go on: "STOP" and the message on the standard output,
// then the exit status.
[[noreturn]] void stop_run(std::string_view message, int status);

} // namespace gfx
