// Stand-in until the direct-access layer is linked in: there is no table of direct-access
// units to clear yet.
#include "base/comdir_entry.h"

namespace base {
void comdir_clear() {}
} // namespace base
