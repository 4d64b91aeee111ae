// The menu of grid2x: write a command file by dialogue, execute one, or finish.
#pragma once

#include "base/super_array.h"
#include "gen2d/driver/user_routines.h"

namespace gen2d {

// The menu loop; FFRONT is handed on to the interpreter. Returns when the user finishes.
void apnopw(base::SuperArray& M, Ffront ffront);

} // namespace gen2d
