// The ways a run ends: the coded stop, the abort, and the plain stop after an error message.
// Every end goes through the process services so that the units are flushed first.
#include "base/info.h"
#include "base/startup.h"
#include "runtime/listio.h"
#include "runtime/process.h"

namespace base {

void arret(std::int32_t icode) {
    if (icode == 0) {
        rt::writel(iinfo("I"), "ARRET NORMAL");
        rt::exit_process(0);
    }
    rt::writel(iinfo("I"), "ARRET ERRONE, CODE ", icode);
    tilt();
}

void tilt() {
    rt::abort_process();
}

// A failure is never reported as success: the message is already written, the status is 1.
void stop_error() {
    rt::exit_process(1);
}

} // namespace base
