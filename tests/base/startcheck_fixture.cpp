/*
 * Turns one run of a program into a Run record through a single shell command line. The
 * environment list is first reduced to one setting per name, then each name, value, argument and
 * path is quoted into the command. The wait status gives the exit code or the signal, and the two
 * redirected output files are read back once the process has ended.
 */
#include "startcheck_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace meshtest {

namespace {

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens, and it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

Run run_startcheck(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::function<void(const std::string& dir)>& prepare,
                   const std::string& watch) {
    const testsupport::TempDir folder("startcheck.");
    if (folder.path().empty()) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path dir = folder.path();
    if (prepare) prepare(dir.string());

    // The last setting of a name wins; env takes its removals before its assignments.
    std::map<std::string, std::string> settings; // name -> "-" or "NAME=VALUE"
    // Both forms are stored under the bare name, so "-USER" after "USER=tester" leaves only the
    // removal.
    for (const std::string& e : env) {
        if (!e.empty() && e[0] == '-')
            settings[e.substr(1)] = "-";
        else
            settings[e.substr(0, e.find('='))] = e;
    }
    // exec puts env in the shell's place, so a signal that ends the program can reach the status
    // of std::system directly.
    std::string cmd = "cd " + quoted(dir.string()) + " && ulimit -c 0; exec env";
    for (const auto& [name, s] : settings)
        if (s == "-") cmd += " -u " + quoted(name);
    for (const auto& [name, s] : settings)
        if (s != "-") cmd += " " + quoted(s);
    cmd += " " + quoted(std::string(MESH_BINARY_DIR) + "/startcheck");
    for (const std::string& a : args)
        cmd += " " + quoted(a);
    cmd += " >" + quoted((dir / "stdout.txt").string()) + " 2>" +
           quoted((dir / "stderr.txt").string()) + " </dev/null";

    const int status = std::system(cmd.c_str());
    Run r;
    if (WIFEXITED(status)) {
        r.exited = true;
        r.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
    }
    // A shell that reports a signal of its child as 128 + the signal.
    if (r.exited && r.code > 128 && r.code < 160) {
        // Status 134 becomes signal 6; code keeps the 134, so callers must look at exited first.
        r.exited = false;
        r.signal = r.code - 128;
    }
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    if (!watch.empty()) r.made_file = std::filesystem::exists(dir / watch);
    return r;
}

std::string version_lines() {
    return " ZIZAVO: VERSION VORMELK  DU 4 Octobre 1999\n"
           "         APPELLE PAR \"INITIS\"\n";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A newline at the end adds no empty last line, but an empty line in the middle is kept.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace meshtest
