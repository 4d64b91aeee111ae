// The command-file interpreter of grid3x: reads keyword after keyword through the command
// reader and runs each keyword's module, until FIN or F.
#pragma once

#include "base/super_array.h"
#include "gen3d/user_routines.h"

namespace gen3d {

// Runs the command file being read (its title already stored) with the user routines of the
// layer stacking and of SU23; returns at FIN or F.
void apnop3(base::SuperArray& M, Xyz23 xyz23, Xyz33 xyz33, F2d3d f2d3d);

} // namespace gen3d
