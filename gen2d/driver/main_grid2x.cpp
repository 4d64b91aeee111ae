// grid2x, the 2D mesh generator: start-up, the start line, the menu, the normal end.
#include "base/info.h"
#include "base/startup.h"
#include "base/super_array.h"
#include "gen2d/driver/menu.h"
#include "gen2d/mesh/user_routines.h"
#include "runtime/listio.h"
#include "runtime/process.h"

namespace {

constexpr std::int32_t LM = 8000000;

} // namespace

int main() {
    base::SuperArray M(LM);
    base::initis(M, LM, 0, 0);
    rt::writel(base::iinfo("IMPRIMANTE"), " GRID2X: LM=", LM);
    gen2d::apnopw(M, gen2d::ffront);
    rt::exit_process(0);
}
