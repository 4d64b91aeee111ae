// The menu of grid3x: write a command file by dialogue, execute one, or finish.
#pragma once

#include "base/super_array.h"
#include "gen3d/user_routines.h"

namespace gen3d {

// The menu loop; the user routines are handed on to the interpreter. Returns when the user
// finishes.
void apno3w(base::SuperArray& M, Xyz23 xyz23, Xyz33 xyz33, F2d3d f2d3d);

} // namespace gen3d
