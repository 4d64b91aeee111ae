/*
 * Rebuilds a SavedMesh from what the tests' record reader returns for a saved file, and turns runs
 * of words back into the characters stored in them.
 */
#include "curve_run_fixture.h"

#include <cstring>
#include <utility>

#include "tests/support/mesh_checker.h"

namespace curvetest {

SavedMesh read_saved_mesh(const std::string& path) {
    auto saved = testsupport::read_nopo_file(path);
    return {std::move(saved.descriptor), std::move(saved.list), std::move(saved.tables),
            std::move(saved.nop2), std::move(saved.coordinates)};
}

std::string word_text(const Words& w, std::size_t first, std::size_t count) {
    std::string s;
    // A run that goes past the end of w gives a shorter text.
    for (std::size_t k = first; k < first + count && k < w.size(); ++k) {
        char c[4];
        std::memcpy(c, &w[k], 4);
        s.append(c, 4);
    }
    return s;
}

} // namespace curvetest
