// Runs the program readcheck as a process in a fresh temporary directory, with a standard
// input and files of its own, and collects what it wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace readtest {

struct Run {
    std::string out;     // standard output, without the two start-up lines
    std::string err;     // standard error
    int status = -1;     // exit status (128 + the signal when killed by one)
    bool header = false; // whether the output began with the two start-up lines
    std::string dir;     // the directory it ran in
    // The owner of dir, which goes with the result.
    testsupport::TempDir folder{"readcheck_"};
};

// Runs readcheck with ARGS (one word each), INPUT as standard input and FILES (name, text)
// created in its directory first.
Run run_readcheck(const std::string& args, const std::string& input,
                  const std::map<std::string, std::string>& files = {});

// The text of a file written in the directory of a run ("" when it does not exist).
std::string file_text(const Run& run, const std::string& name);

// s blank-padded or cut to n characters; s right-aligned in n columns.
std::string pad(std::string s, std::size_t n);
std::string right(const std::string& s, std::size_t n);

// One level of the reader's unit stack as the traceback shows it.
struct Level {
    int cards;
    int unit;
    std::string name;
};
// The traceback of the reader's levels, with unit 6 as the only other open unit.
std::string traceback(const std::vector<Level>& levels);

// The two lines that every start-up writes first.
extern const std::string startup_lines;

} // namespace readtest
