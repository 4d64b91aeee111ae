// Formatted output and input on numbered units: the records of a format go through the unit's
// formatted sequential records.
#include "runtime/format.h"
#include "runtime/format_program.h"

namespace rt {

int writef_list(int unit, std::string_view fmt, const OutList& items) {
    return format_write(parse_format(fmt), items,
                        [unit](std::string_view rec) { return write_record(unit, rec); });
}

int readf_list(int unit, std::string_view fmt, const InList& items) {
    return format_read(
        parse_format(fmt), items, [unit](std::string& rec) { return read_record(unit, rec); },
        blank_zero(unit));
}

} // namespace rt
