// grid2x run as a process on scripted answers to the command-file dialogue (menu C), in a
// directory of its own, and the lines of the command file it writes, in the layout that the
// interpreter reads: the title and each keyword between quotes on their own lines (68
// characters), integers in 6-column fields, '$' comments from column 41.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace dialoguetest {

struct Run {
    int status = -1;
    std::string listing;           // standard output and errors
    std::vector<std::string> file; // the lines of the command file asked for
    std::string dir;               // where it ran
    // The owner of dir, which goes with the object.
    testsupport::TempDir folder{"grid2x_dialogue."};
};

// Runs grid2x with ANSWERS as its standard input, the files FILES (name, text) made first;
// FILE names the command file whose lines are returned.
Run run(const std::string& answers, const std::string& file,
        const std::map<std::string, std::string>& files = {});

// The lines of a file written in the run's directory.
std::vector<std::string> lines_of(const std::string& path);

// A title or keyword line: the text between quotes, blank-padded to 68 characters.
std::string quoted68(const std::string& text);
// Integers right-aligned in 6 columns, then COMMENT from column 41.
std::string values(std::initializer_list<long> ints, const std::string& comment);
// TEXT blank-padded to column 40, then COMMENT from column 41.
std::string at41(const std::string& text, const std::string& comment);

// The answers that open the dialogue: menu C, the title, the file, no help, no functions.
std::string opening(const std::string& title, const std::string& file);

} // namespace dialoguetest
