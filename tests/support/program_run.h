// A program of the suite (grid2x by default, grid3x) run as a process in a fresh directory of
// its own: the command files are written there, the menu executes them in turn and finishes,
// and the listing (standard output and errors) is kept. Header-only, so that the tests of
// every library can start runs.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class RunDirectory {
  public:
    explicit RunDirectory(std::string program = "grid2x")
        : program_(std::move(program)), dir_("mesh_run."), path_(dir_.path()) {
        EXPECT_FALSE(path_.empty());
    }

    // One run of the program that executes the command files (name, text) in turn from its
    // menu and finishes. Returns the exit status (128 + the signal when it was killed).
    int run(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string answers;
        for (const auto& [name, text] : files) {
            std::ofstream(path_ + "/" + name) << text;
            answers += "E\n" + name + "\n";
        }
        answers += "F\n";
        return run_answers(answers);
    }
    // One run with ANSWERS as its standard input.
    int run_answers(const std::string& answers) {
        std::ofstream(path_ + "/stdin") << answers;
        const char* bin = std::getenv("MESH_BINARY_DIR");
        const std::string cmd = "cd " + path_ + " && USER=essai ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(bin ? bin : MESH_BINARY_DIR) + "/" + program_ +
                                " < stdin > listing.txt 2>&1";
        const int rc = std::system(cmd.c_str());
        std::stringstream s;
        s << std::ifstream(path_ + "/listing.txt").rdbuf();
        listing_ = s.str();
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    }
    const std::string& listing() const { return listing_; }
    const std::string& path() const { return path_; }

  private:
    std::string program_;
    TempDir dir_;
    std::string path_;
    std::string listing_;
};

// The listing OUT has no sanitizer report, no fault of the super-array's own check, and the
// message LINES in this order.
inline void expect_clean_run(const std::string& out, const std::vector<std::string>& lines) {
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("HORS DU SUPER TABLEAU"), std::string::npos) << out;
    std::size_t at = 0;
    for (const auto& line : lines) {
        const std::size_t found = out.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing: " << line << "\n" << out;
        if (found != std::string::npos) at = found + line.size();
    }
}

} // namespace testsupport
