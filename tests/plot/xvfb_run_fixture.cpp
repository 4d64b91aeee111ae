#include "xvfb_run_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
    testsupport::stop_xvfb(server_);
}

bool XViewer::start_server() {
    if (!testsupport::start_xvfb(server_, 24)) return false;
    display_ = server_.display;
    return true;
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
    for (int wait = 0; wait < 100; ++wait) {
        window_ = output_of("DISPLAY=" + display_ + " xdotool search --name 'Zeb' 2>/dev/null");
        if (!window_.empty()) {
            window_ = window_.substr(0, window_.find('\n'));
            std::istringstream g(
                output_of("DISPLAY=" + display_ + " xdotool getwindowgeometry --shell " + window_));
            std::string line;
            while (std::getline(g, line)) {
                if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(6));
                if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(7));
            }
            ::usleep(300000);
            return true;
        }
        ::usleep(100000);
    }
    return false;
}

void XViewer::xdotool(const std::string& args) {
    std::string a = args;
    for (auto p = a.find("%W"); p != std::string::npos; p = a.find("%W"))
        a.replace(p, 2, window_);
    const std::string cmd = "DISPLAY=" + display_ + " xdotool " + a + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    (void)rc;
    ::usleep(300000);
}

int XViewer::wait(int seconds) {
    int status = -1;
    for (int k = 0; k < 10 * seconds; ++k) {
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
