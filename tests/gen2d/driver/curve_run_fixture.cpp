#include "curve_run_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace curvetest {

RunDirectory::RunDirectory() {
    char tmpl[] = "/tmp/grid2x_curves.XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    path_ = made ? made : "";
    EXPECT_FALSE(path_.empty());
}

RunDirectory::~RunDirectory() {
    if (path_.empty()) return;
    const int rc = std::system(("rm -rf " + path_).c_str());
    (void)rc;
}

int RunDirectory::run(const std::vector<std::pair<std::string, std::string>>& files) {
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

SavedMesh read_saved_mesh(const std::string& path) {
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
    for (std::int32_t w : arrays[2]) {
        float f = 0;
        std::memcpy(&f, &w, 4);
        m.coordinates.push_back(f);
    }
    return m;
}

std::string word_text(const Words& w, std::size_t first, std::size_t count) {
    std::string s;
    for (std::size_t k = first; k < first + count && k < w.size(); ++k) {
        char c[4];
        std::memcpy(c, &w[k], 4);
        s.append(c, 4);
    }
    return s;
}

} // namespace curvetest
