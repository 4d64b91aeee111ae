// The command-file interpreter of grid2x: reads keyword after keyword through the command
// reader and runs each keyword's module, until FIN or F.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// Runs the command file being read (its title already read) with the boundary function
// FFRONT; returns at FIN or F.
void zirede(base::SuperArray& M, Ffront ffront);

// The stop of a keyword or menu entry whose module this version does not hold: the line
// " %% ERREUR <ROUTINE> : <WHAT> NON DISPONIBLE DANS CETTE VERSION" on the printer unit, then
// a plain stop (exit status 1).
[[noreturn]] void not_available(std::string_view routine, std::string_view what);

} // namespace gen2d
