// grid2x run as a process in a fresh directory of its own: the command files are written
// there, the menu executes them in turn and finishes, and the listing (standard output and
// errors) is kept. Header-only, so that the tests of every library can start runs.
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

namespace testsupport {

class RunDirectory {
  public:
    RunDirectory() {
        char tmpl[] = "/tmp/grid2x_run.XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        path_ = made ? made : "";
        EXPECT_FALSE(path_.empty());
    }
    ~RunDirectory() {
        if (path_.empty()) return;
        const int rc = std::system(("rm -rf " + path_).c_str());
        (void)rc;
    }
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    // One run of grid2x that executes the command files (name, text) in turn from its menu
    // and finishes. Returns the exit status (128 + the signal when it was killed).
    int run(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string answers;
        for (const auto& [name, text] : files) {
            std::ofstream(path_ + "/" + name) << text;
            answers += "E\n" + name + "\n";
        }
        answers += "F\n";
        std::ofstream(path_ + "/stdin") << answers;
        const char* bin = std::getenv("MESH_BINARY_DIR");
        const std::string cmd = "cd " + path_ + " && USER=essai ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(bin ? bin : MESH_BINARY_DIR) +
                                "/grid2x < stdin > listing.txt 2>&1";
        const int rc = std::system(cmd.c_str());
        std::stringstream s;
        s << std::ifstream(path_ + "/listing.txt").rdbuf();
        listing_ = s.str();
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    }
    const std::string& listing() const { return listing_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string listing_;
};

} // namespace testsupport
