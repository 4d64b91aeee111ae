/*
 * Supplies the default user routines, each of which ends the run when called and sets no output
 * coordinates, so a job that needs one must pass its own.
 */
#include "gen3d/user_routines.h"

#include "base/startup.h"
#include "gen2d/mesh/user_routines.h"

namespace gen3d {

void xyz23(std::int32_t, std::int32_t, std::int32_t, float, float, float&, float&, float&) {
    gen2d::user_routine_missing("XYZ23");
}

void xyz33(std::int32_t, std::int32_t, std::int32_t, float, float, float, float&, float&, float&) {
    gen2d::user_routine_missing("XYZ33");
}

void f2d3d(float, float, float&, float&, float&, std::int32_t) {
    base::arret(87);
}

} // namespace gen3d
