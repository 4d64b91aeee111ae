// Runs command files through the interpreter inside the test process, and reads the NOPO
// structures it leaves in M.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/super_array.h"

namespace drivertest {

// The super-array of the tests, started once (start-up, reader, allocator).
base::SuperArray& started_array();

// Writes TEXT (title first) to a file, executes it as the menu does and returns what the
// printer unit received. The interpreter's stops end the process: only files that reach FIN.
std::string run_file(const std::string& text);

// COUNT lines of LISTING from the first one that begins with FIRST, their trailing blanks
// removed (fewer when the listing ends first, none when no line begins so).
std::vector<std::string> listing_lines(const std::string& listing, const std::string& first,
                                       std::size_t count);

// The words of array I (0..5) of the NOPO at LEVEL, empty when it does not exist.
std::vector<std::int32_t> nopo_array(std::int32_t level, int i);
std::vector<float> nopo_coordinates(std::int32_t level);

} // namespace drivertest
