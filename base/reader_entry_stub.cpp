// Stand-in until the command reader is linked in: the start-up file is not read.
#include "base/reader_entry.h"

namespace base {
void reader_startup(std::int32_t) {}
void lecteu(std::int32_t) {}
} // namespace base
