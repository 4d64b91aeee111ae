#include "xvfb_run_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace plottest {

namespace {

std::string output_of(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        ::pclose(p);
    }
    return out;
}

} // namespace

XViewer::~XViewer() {
    if (program_ > 0) {
        ::kill(program_, SIGTERM);
        ::waitpid(program_, nullptr, 0);
    }
    server_.stop();
}

bool XViewer::start_server() {
    if (!server_.start("1280x1024x24")) return false;
    display_ = server_.display();
    return true;
}

// The state letter and the processor time (in ticks) of process PID; false once it is gone.
bool XViewer::process_state(pid_t pid, char& state, long long& ticks) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return false;
    // The command name stands in parentheses and may hold blanks: the fields follow the last
    // parenthesis (state, then eleven fields, then user and system time).
    const auto close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream f(text.substr(close + 1));
    std::string field;
    f >> state;
    for (int k = 0; k < 10; ++k)
        f >> field;
    long long user = 0, system = 0;
    f >> user >> system;
    ticks = user + system;
    return static_cast<bool>(f);
}

bool XViewer::settle() {
    // Quiet: the program and the server both asleep and using no processor time for half a
    // second. The program is then blocked on the events of its window, with none left.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SETTLE_SECONDS);
    long long last_program = -1, last_server = -1;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < until) {
        char ps = '?', ss = '?';
        long long tp = 0, ts = 0;
        if (!process_state(program_, ps, tp) || ps == 'Z') return false;
        if (!process_state(server_.pid(), ss, ts)) return false;
        const bool asleep = ps == 'S' && ss == 'S';
        quiet = asleep && tp == last_program && ts == last_server ? quiet + 1 : 0;
        if (quiet >= 10) return true;
        last_program = tp;
        last_server = ts;
        ::usleep(50000);
    }
    return false;
}

bool XViewer::read_size() {
    std::istringstream g(output_of("DISPLAY=" + display_ +
                                   " timeout 10 xdotool getwindowgeometry --shell " + window_ +
                                   " 2>/dev/null"));
    width_ = height_ = 0;
    std::string line;
    while (std::getline(g, line)) {
        const auto digits = line.find_first_of("0123456789");
        if (digits == std::string::npos || line.size() - digits > 6) continue;
        if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(digits));
        if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(digits));
    }
    return width_ > 0 && height_ > 0;
}

bool XViewer::start(const std::string& answers) {
    std::ofstream(path() + "/stdin") << answers;
    const char* bin = std::getenv("MESH_BINARY_DIR");
    const std::string prog = std::string(bin ? bin : MESH_BINARY_DIR) + "/plotmx";
    program_ = ::fork();
    if (program_ < 0) return false;
    if (program_ == 0) {
        if (::chdir(path().c_str()) != 0) ::_exit(126);
        const int in = ::open("stdin", O_RDONLY);
        const int out = ::open("listing.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::unsetenv("WINDOWID");
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::setenv("USER", "essai", 1);
        ::execl(prog.c_str(), "plotmx", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The window is looked for among the mapped ones; the program is ready for keys once it
    // has drawn and waits for its events (the first exposure empties the queue of events).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SETTLE_SECONDS);
    while (std::chrono::steady_clock::now() < until) {
        int st = 0;
        if (::waitpid(program_, &st, WNOHANG) == program_) {
            program_ = -1;
            return false;
        }
        if (find_window()) return settle();
        ::usleep(100000);
    }
    return false;
}

bool XViewer::find_window() {
    // On a loaded machine a search may hang on a window being made: it is given up after a
    // while, and the caller tries again.
    window_ = output_of("DISPLAY=" + display_ +
                        " timeout 10 xdotool search --onlyvisible --name 'Zeb' 2>/dev/null");
    window_ = window_.substr(0, window_.find('\n'));
    // The clicks are placed from the size of the window: it must have been read.
    return !window_.empty() && read_size();
}

bool XViewer::window_again() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SETTLE_SECONDS);
    while (std::chrono::steady_clock::now() < until) {
        if (settle() && find_window()) return true;
        ::usleep(100000);
    }
    return false;
}

void XViewer::xdotool(const std::string& args) {
    // Each action waits for the program to have done with the one before.
    (void)settle();
    std::string a = args;
    for (auto p = a.find("%W"); p != std::string::npos; p = a.find("%W"))
        a.replace(p, 2, window_);
    const std::string cmd = "DISPLAY=" + display_ + " timeout 30 xdotool " + a + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
}

int XViewer::wait(int seconds) {
    int status = -1;
    for (int k = 0; k < 10 * seconds && program_ > 0; ++k) {
        int st = 0;
        if (::waitpid(program_, &st, WNOHANG) == program_) {
            program_ = -1;
            status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        ::usleep(100000);
    }
    if (program_ > 0) {
        ::kill(program_, SIGTERM);
        ::waitpid(program_, nullptr, 0);
        program_ = -1;
    }
    std::stringstream s;
    s << std::ifstream(path() + "/listing.txt").rdbuf();
    listing_x_ = s.str();
    return status;
}

} // namespace plottest
