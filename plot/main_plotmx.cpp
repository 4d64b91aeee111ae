// plotmx, the mesh viewer: start-up, the driver, the normal end.
#include "base/startup.h"
#include "base/super_array.h"
#include "plot/driver.h"
#include "runtime/process.h"

namespace {

constexpr std::int32_t LM = 2000000;

} // namespace

int main() {
    base::SuperArray M(LM);
    base::initis(M, LM, 0, 0);
    std::int32_t status = plot::STATUS_FIRST;
    plot::trnopw(M, status);
    rt::exit_process(0);
}
