// One run of grid2x on a command file whose result is saved in result.nopo: its exit status,
// its listing, and the saved mesh read back and checked by the tests' own reader.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/support/element_mesh_check.h"
#include "tests/support/grid2x_run.h"

namespace operatortest {

struct Outcome {
    int status = -1;
    std::string listing;
    bool saved = false;
    elementcheck::ElementMesh mesh;
};

// Runs TEXT; FILE is the mesh file it saves, read back when the run ended normally.
inline Outcome run(const std::string& text, const std::string& file = "result.nopo") {
    testsupport::RunDirectory dir;
    Outcome r;
    r.status = dir.run({{"job.cmd", text}});
    r.listing = dir.listing();
    const std::string path = dir.path() + "/" + file;
    r.saved = std::ifstream(path).good();
    if (r.saved && r.status == 0) r.mesh = elementcheck::check_element_mesh(path);
    testsupport::expect_clean_run(r.listing, {});
    return r;
}

// Word W (1..27) of the saved mesh's NOP2.
inline std::int32_t nop2_word(const Outcome& r, int w) {
    return r.mesh.nop2.at(static_cast<std::size_t>(w - 1));
}

} // namespace operatortest
