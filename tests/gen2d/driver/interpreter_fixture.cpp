/*
 * Runs command text through gen2d::zirede on one shared super-array, then looks up by name the
 * arrays the run left there. Because that array outlives each run, the readers see meshes from
 * earlier runs too, until something destroys or replaces them.
 */
#include "interpreter_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/reader.h"
#include "base/reader_entry.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/driver/zirede.h"
#include "gen2d/mesh/user_routines.h"
#include "runtime/units.h"
#include "tests/support/interpreter_run.h"

namespace drivertest {

base::SuperArray& started_array() {
    return testsupport::started_array();
}

std::string run_file(const std::string& text) {
    base::SuperArray& M = started_array();
    return testsupport::run_command_file(text, 72, [&] { gen2d::zirede(M, gen2d::ffront); });
}

std::vector<std::string> listing_lines(const std::string& listing, const std::string& first,
                                       std::size_t count) {
    std::vector<std::string> out;
    // A match must start a line: either the listing's very first characters or text right after a
    // newline, which the increment below steps over.
    std::size_t at = listing.compare(0, first.size(), first) == 0 ? 0 : listing.find("\n" + first);
    if (at == std::string::npos) return out;
    if (at != 0) ++at;
    while (out.size() < count && at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string::npos) end = listing.size();
        std::string l = listing.substr(at, end - at);
        // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
        // becomes empty.
        l.erase(l.find_last_not_of(' ') + 1);
        out.push_back(l);
        at = end + 1;
    }
    return out;
}

std::vector<std::int32_t> nopo_array(std::int32_t level, int i) {
    base::SuperArray& M = started_array();
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    // Names count arrays from 1, so I = 5 asks for number 6.
    base::trouve(itype, base::char4(base::sd_array_name("NOPO", level, i + 1)), iadr, lon, ierr, M);
    if (iadr == 0) return {};
    const auto w = M.ints(iadr, lon);
    return {w.begin(), w.end()};
}

std::vector<float> nopo_coordinates(std::int32_t level) {
    base::SuperArray& M = started_array();
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    // Number 5 here is I = 4 of nopo_array, read as reals.
    base::trouve(itype, base::char4(base::sd_array_name("NOPO", level, 5)), iadr, lon, ierr, M);
    if (iadr == 0) return {};
    const auto r = M.reals(iadr, lon);
    return {r.begin(), r.end()};
}

} // namespace drivertest
