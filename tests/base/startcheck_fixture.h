// Runs the start-up check program as a process in a fresh temporary directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace meshtest {

struct Run {
    bool exited = false;    // ended by exit (code below) rather than by a signal
    int code = -1;          // exit status
    int signal = 0;         // the signal that ended it
    std::string out;        // standard output
    std::string err;        // standard error
    bool made_file = false; // whether the file asked about by run_startcheck exists afterwards
};

// Runs startcheck with the arguments; env is a list of NAME=VALUE settings, or -NAME to
// remove a variable; prepare may write files into the directory before the run; watch names a
// file whose existence after the run is reported in made_file.
Run run_startcheck(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   const std::function<void(const std::string& dir)>& prepare = {},
                   const std::string& watch = {});

// The two lines that every run begins with.
std::string version_lines();

// The lines of a text, without their newline characters.
std::vector<std::string> lines_of(const std::string& text);

} // namespace meshtest
