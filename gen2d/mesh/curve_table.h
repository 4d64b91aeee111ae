// The curve table of the interpreter: the array ":COU" of 99 curve entries, created by the
// first COUR or by an INTR that reloads curves, and freed at the end of the command file.
#pragma once

#include <cstdint>

#include "base/super_array.h"

namespace gen2d {

// Number of curve entries of the table.
inline constexpr std::int32_t CURVE_SLOTS = 99;
// Code capacity, in words, given to the formula language.
inline constexpr std::int32_t FORMULA_WORDS = 10400;

// Creates ":COU" with every entry -1 (no curve defined) and lists it in the curve block:
// word 1 its name, word 2 its address, word 3 its 99 entries.
void create_curve_table(base::SuperArray& M);

} // namespace gen2d
