// A program of the suite run as a process in a directory of its own, several runs in the same
// directory, and the saved mesh files read back by the tests' own record reader.
// Header-only, so that the tests of every program can use it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/record_file.h"

namespace testsupport {

// A fresh directory, removed with the object, in which PROGRAM (grid2x, grid3x) runs.
class ProgramRun {
  public:
    explicit ProgramRun(std::string program) : program_(std::move(program)) {
        char tmpl[] = "/tmp/mesh_run.XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        path_ = made ? made : "";
        EXPECT_FALSE(path_.empty());
    }
    ~ProgramRun() {
        if (path_.empty()) return;
        const int rc = std::system(("rm -rf " + path_).c_str());
        (void)rc;
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // One run of the program that executes the command files (name, text) in turn from its
    // menu and finishes. Returns the exit status (128 + the signal when killed); the listing
    // (standard output and errors) is kept.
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

// A saved NOPO file taken apart: the descriptor, the attached-array list and tables, NOP2,
// NOP3, the coordinates of NOP4 and the element records of NOP5.
struct SavedMesh {
    Words descriptor;               // the 32 words of NOP0
    Words list;                     // NOP1: 22 words per attached table
    std::vector<Words> tables;      // the attached tables, in entry order
    Words nop2;                     // the 27 characteristics
    Words nop3;                     // the coarse-element addresses
    std::vector<float> coordinates; // NDIM values per point
    Words nop5;                     // the element records
};

inline SavedMesh read_saved_mesh(const std::string& path) {
    SavedMesh m;
    const auto recs = read_records(path);
    // Each record begins with its own word count, which is dropped here.
    auto body = [&](std::size_t r) {
        return r < recs.size() && !recs[r].empty() ? Words(recs[r].begin() + 1, recs[r].end())
                                                   : Words{};
    };
    if (recs.size() < 2) return m;
    const Words header = body(0);
    m.descriptor = body(1);
    if (header.size() < 7 || m.descriptor.size() < 32) return m;
    std::size_t r = 2;
    const std::int32_t nass = m.descriptor[31];
    if (nass > 0) {
        m.list = body(r++);
        for (std::int32_t k = 0; k < nass; ++k)
            m.tables.push_back(body(r++));
    }
    // NOP2 to NOP5 follow when their lengths (header words 4 to 7) are positive.
    std::vector<Words> arrays(4);
    for (int a = 0; a < 4; ++a)
        if (header[static_cast<std::size_t>(3 + a)] > 0)
            arrays[static_cast<std::size_t>(a)] = body(r++);
    m.nop2 = arrays[0];
    m.nop3 = arrays[1];
    for (std::int32_t w : arrays[2]) {
        float f = 0;
        std::memcpy(&f, &w, 4);
        m.coordinates.push_back(f);
    }
    m.nop5 = arrays[3];
    return m;
}

// The characters of a run of words.
inline std::string word_text(const Words& w, std::size_t first, std::size_t count) {
    std::string s;
    for (std::size_t k = first; k < first + count && k < w.size(); ++k) {
        char c[4];
        std::memcpy(c, &w[k], 4);
        s.append(c, 4);
    }
    return s;
}

} // namespace testsupport
