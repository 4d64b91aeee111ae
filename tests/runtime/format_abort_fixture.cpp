// Ends the test process when a format text does not parse, until the process services of the
// runtime layer are linked in.
#include <cstdlib>

#include "runtime/process.h"

namespace rt {
[[noreturn]] void abort_process() {
    std::abort();
}
} // namespace rt
