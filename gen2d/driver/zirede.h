// The command-file interpreter of grid2x: reads keyword after keyword through the command
// reader and runs each keyword's module, until FIN or F.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/blocks.h"
#include "base/super_array.h"
#include "gen2d/driver/user_routines.h"

namespace gen2d {

// The curve table: 1 the name ":COU" as one word, 2 the address of ":COU" in M, 3 the number
// of curve slots (0 when no curve exists, 99 otherwise); 4 the unit of the curve-record file
// and 5, 6 its counters, kept by the formula language.
struct Comcou : base::WordBlock<6> {};
extern Comcou comcou;

// Runs the command file being read (its title already read) with the boundary function
// FFRONT; returns at FIN or F.
void zirede(base::SuperArray& M, Ffront ffront);

// The stop of a keyword or menu entry whose module this version does not hold: the line
// " %% ERREUR <ROUTINE> : <WHAT> NON DISPONIBLE DANS CETTE VERSION" on the printer unit, then
// a plain stop (exit status 1).
[[noreturn]] void not_available(std::string_view routine, std::string_view what);

} // namespace gen2d
