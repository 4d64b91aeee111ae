/*
 * Runs grid2x through the shell, its input and output redirected to files of a temporary
 * directory, and returns the exit status, the listing and the lines of the command file. The text
 * functions serve both ends of a test: opening starts the script of answers, while quoted68,
 * values and at41 build expected lines.
 */
#include "dialogue_fixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dialoguetest {

// A file that cannot be opened gives no lines, just as an empty one does.
std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream f(path);
    for (std::string l; std::getline(f, l);)
        lines.push_back(l);
    return lines;
}

Run run(const std::string& answers, const std::string& file,
        const std::map<std::string, std::string>& files) {
    Run r;
    EXPECT_FALSE(r.folder.path().empty());
    if (r.folder.path().empty()) return r;
    r.dir = r.folder.path();
    for (const auto& [name, text] : files)
        std::ofstream(r.dir + "/" + name, std::ios::binary) << text;
    std::ofstream(r.dir + "/stdin", std::ios::binary) << answers;
    const char* bin = std::getenv("MESH_BINARY_DIR");
    const std::string cmd = "cd " + r.dir + " && USER=essai ASAN_OPTIONS=detect_leaks=0 " +
                            std::string(bin ? bin : MESH_BINARY_DIR) +
                            "/grid2x < stdin > listing.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    // An end by a signal becomes 128 plus its number, so signal 11 gives 139 and cannot pass for
    // status 0.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    std::stringstream s;
    s << std::ifstream(r.dir + "/listing.txt").rdbuf();
    r.listing = s.str();
    r.file = lines_of(r.dir + "/" + file);
    return r;
}

std::string quoted68(const std::string& text) {
    std::string t = text;
    t.resize(68, ' ');
    return "'" + t + "'";
}

std::string at41(const std::string& text, const std::string& comment) {
    std::string t = text;
    // Longer text is cut to 40 characters, which keeps the comment at column 41; six values take
    // 36.
    t.resize(40, ' ');
    return t + comment;
}

std::string values(std::initializer_list<long> ints, const std::string& comment) {
    std::string s;
    for (const long v : ints) {
        char f[32];
        std::snprintf(f, sizeof f, "%6ld", v);
        s += f;
    }
    return at41(s, comment);
}

std::string opening(const std::string& title, const std::string& file) {
    return "C\n'" + title + "'\n" + file + "\nNON\nNON\n";
}

} // namespace dialoguetest
