// Names and opens the output files of the drivers without ever overwriting a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

// Opens a new formatted file named from the prefix `name` and `suffix` on a free unit (99 down
// to 7): prefix + suffix, else prefix + a counter 0001..9999 + suffix, the first that does not
// exist. The file is created exclusively: an existing file or link is never written through.
// On return unit is the open unit and name the file's name; unit 0 after a message when no
// unit, no name or no writable file was found.
void getunf(std::int32_t& unit, std::string& name, std::string_view suffix);

} // namespace gfx
