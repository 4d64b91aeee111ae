// plotmx run as a process in a directory of its own, on meshes that grid2x and grid3x save
// there first; every run chooses the null device without questions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace plottest {

class Viewer : public testsupport::RunDirectory {
  public:
    Viewer() : RunDirectory("plotmx") {}

    // Runs PROGRAM (grid2x or grid3x) here on the command file NAME holding TEXT.
    void make(const std::string& program, const std::string& name, const std::string& text);
    // The same on an example command file of the working copy.
    void make_example(const std::string& program, const std::string& example);
    // Copies a file of this directory.
    void copy(const std::string& from, const std::string& to);
    // Writes a file of unformatted records, each given as its words.
    void write_records(const std::string& name, const std::vector<std::vector<std::int32_t>>& recs);
    // plotmx with the null device chosen by "-3" and then ANSWERS.
    int view(const std::string& answers) { return run_answers("-3\n" + answers); }
};

// The settings-table line of ITEM with its 26-character label text and VALUE, as the table
// lays it out (a blank, a bar, the item, a bar, the label, a bar, nine blanks, the value),
// without trailing blanks.
std::string row(int item, const std::string& text, const std::string& value);
// OUT with the trailing blanks of every line removed.
std::string trimmed(const std::string& out);
// A B file of node values: the structure (type "B   ", five arrays: descriptor, none,
// characteristics, none, values) and then the values record the viewer reads itself: ND
// components per node, one load case, one-word reals.
void write_b_file(Viewer& run, const std::string& name, const std::vector<float>& values,
                  std::int32_t noe, std::int32_t nd = 2);
// The texts a PostScript file PS writes, in their order, with the escapes of its strings
// undone.
std::vector<std::string> ps_strings(const std::string& ps);
// The whole of the file PATH ("" when it cannot be read).
std::string file_text(const std::string& path);
// The colour, segment and facet lines of the picture of a PostScript file PS (before its
// frame), in their order; its texts are left out.
std::vector<std::string> picture_colours(const std::string& ps);
// How many times TEXT stands in OUT.
int count(const std::string& out, const std::string& text);
// The word of four characters.
std::int32_t word4(const char* s);

} // namespace plottest
