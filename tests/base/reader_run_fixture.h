// Runs the program readcheck as a process in a fresh temporary directory, with a standard
// input and files of its own, and collects what it wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace readtest {

struct Run {
    std::string out;     // standard output, without the two start-up lines
    std::string err;     // standard error
    int status = -1;     // exit status (128 + the signal when killed by one)
    bool header = false; // whether the output began with the two start-up lines
    std::string dir;     // the directory it ran in
};

// Runs readcheck with ARGS (one word each), INPUT as standard input and FILES (name, text)
// created in its directory first.
Run run_readcheck(const std::string& args, const std::string& input,
                  const std::map<std::string, std::string>& files = {});

// The text of a file written in the directory of a run ("" when it does not exist).
std::string file_text(const Run& run, const std::string& name);

// The two lines that every start-up writes first.
extern const std::string startup_lines;

} // namespace readtest
