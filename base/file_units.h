// Unit numbers for files and the opening of files from a list of specifier words.
#pragma once

#include <cstdint>
#include <string_view>

namespace base {

// IUNIT (out): the first unit from 10 to 99 that is not open and can be opened as a scratch
// file and closed again. The unit is only probed, not reserved. When none is left: message and
// abort.
void trunit(std::int32_t& iunit);

// Opens UNIT on FILE (at most 80 characters; blank for a file without a name) with the
// comma-separated specifier words SPECS (status OLD, NEW, SCRATCH, UNKNOWN; access SEQUENTIAL,
// DIRECT; form FORMATTED, UNFORMATTED; blank handling NULL, ZERO) and the record length RECL
// (0 for none). IOSTAT: 0 on success, -1 for a bad specifier list, else the status of the open.
void ouvrir(std::int32_t unit, std::string_view file, std::string_view specs, std::int32_t recl,
            std::int32_t& iostat);

// ouvrir, then a coded stop with the status when the file could not be opened.
void ouvris(std::int32_t unit, std::string_view file, std::string_view specs, std::int32_t recl);

} // namespace base
