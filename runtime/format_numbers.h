// Conversions of single values for the format interpreter: the output field of a number or a
// logical in a given width, and the value of an input field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::fmtnum {

// Each edit_* appends exactly w characters to out (w asterisks when the value does not fit).
// Iw.m: m < 0 when not given.
void edit_int(std::string& out, std::int64_t v, int w, int m);
// Fw.d with the scale factor k (the value is multiplied by 10**k).
void edit_fixed(std::string& out, double v, int w, int d, int k);
// Ew.d, Ew.dEe (e < 0 when not given) and Dw.d (letter 'D'), with the scale factor k.
void edit_exp(std::string& out, double v, int w, int d, int e, int k, char letter);
// Gw.d and Gw.dEe: the fixed form when the value rounded to d digits lies in [0.1, 10**d)
// (the scale factor has no effect there), else the exponent form with k.
void edit_general(std::string& out, double v, int w, int d, int e, int k);
void edit_logical(std::string& out, bool v, int w);

// Input fields. blank_zero: blanks count as zeros, else they are ignored. A field of blanks only
// is zero. The result is 0 for success, else the status of a field that does not convert.
int read_int(std::string_view field, bool blank_zero, std::int64_t& v);
// Fw.d, Ew.d, Dw.d, Gw.d: without a decimal point the last d digits are the decimals; the
// exponent may be written with E, D or Q or with its sign alone; without an exponent the
// value is divided by 10**k. single: the value is rounded to a one-word real.
int read_real(std::string_view field, int d, int k, bool blank_zero, bool single, double& v);
// Lw: optional blanks and a point, then T or F (either case); the rest is ignored.
int read_logical(std::string_view field, std::int32_t& v);

} // namespace rt::fmtnum
