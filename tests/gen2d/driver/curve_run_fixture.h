// grid2x run as a process in a directory of its own, several runs in the same directory, and
// the saved mesh files read back by a record reader of the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/record_file.h"

namespace curvetest {

// A fresh directory, removed with the object.
class RunDirectory {
  public:
    RunDirectory();
    ~RunDirectory();
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    // One run of grid2x that executes the command files (name, text) in turn from its menu
    // and finishes. Returns the exit status; the listing (standard output and errors) is kept.
    int run(const std::vector<std::pair<std::string, std::string>>& files);
    const std::string& listing() const { return listing_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string listing_;
};

using testsupport::read_records;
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
