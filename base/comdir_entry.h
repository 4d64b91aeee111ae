// What the start-up asks of the direct-access layer.
#pragma once

namespace base {

// Clears words 1 to 100 of the table of direct-access units: no such unit is known yet.
void comdir_clear();

} // namespace base
