// grid2x run as a process in a directory of its own, several runs in the same directory, and
// the saved mesh files read back by a record reader of the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/grid2x_run.h"
#include "tests/support/record_file.h"

namespace curvetest {

using testsupport::read_records;
using testsupport::RunDirectory;
using testsupport::text_word;
using testsupport::Words;

// A saved NOPO file taken apart: the descriptor, the attached-array list and tables, NOP2 and
// the coordinates of NOP4.
struct SavedMesh {
    Words descriptor;               // the 32 words of NOP0
    Words list;                     // NOP1: 22 words per attached table
    std::vector<Words> tables;      // the attached tables, in entry order
    Words nop2;                     // the 27 characteristics
    std::vector<float> coordinates; // X, Y of every point
};
SavedMesh read_saved_mesh(const std::string& path);

// The characters of a run of words.
std::string word_text(const Words& w, std::size_t first, std::size_t count);

} // namespace curvetest
