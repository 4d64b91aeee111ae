// The formulas of grid3x (the pieces of the MA23 rise function, the mapping of SU23): compiled
// definitions named by a letter X, Y or Z and a two-digit number n, whose function numbers go
// to the slots of the array ":COU" (word 3(n-1) + 1, 2, 3 for X, Y, Z; 99 triples).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"

namespace gen3d {

inline constexpr std::int32_t FORMULA_WORDS = 10400; // code area of the formula language
inline constexpr std::int32_t COU_WORDS = 297;

// Starts the formula language afresh and makes ":COU" with every slot undefined (-1), recorded
// in the curve table block.
void start_formula_slots(base::SuperArray& M);
// Compiles definitions from the command file up to its end word and files each in its slot; a
// name without a number from 1 to 99 is compiled and filed nowhere, with a warning of ROUTINE.
void read_formula_slots(base::SuperArray& M, std::string_view routine);

} // namespace gen3d
