// grid3x, the 3D mesh builder: start-up, the menu, the normal end.
#include "base/startup.h"
#include "base/super_array.h"
#include "gen3d/menu.h"
#include "gen3d/user_routines.h"
#include "runtime/process.h"

namespace {

constexpr std::int32_t LM = 5000000;

} // namespace

int main() {
    base::SuperArray M(LM);
    base::initis(M, LM, 0, 0);
    gen3d::apno3w(M, gen3d::xyz23, gen3d::xyz33, gen3d::f2d3d);
    rt::exit_process(0);
}
