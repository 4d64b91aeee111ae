// A virtual X server of a test's own: Xvfb started on a free display it chooses itself and
// ended by its pid. Header-only, so that the X11 tests of every folder share it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

struct XvfbServer {
    pid_t pid = -1;
    std::string display; // ":N"
};

// Starts Xvfb with a screen of DEPTH bits; ready once its lock file names it and READY (when
// given) accepts the display. Display numbers are tried from one that depends on the process,
// so that tests running at the same time seldom meet; a number in use makes the server end,
// and the next is tried. False when no server could be started.
inline bool start_xvfb(XvfbServer& server, int depth,
                       const std::function<bool(const std::string&)>& ready = {}) {
    const std::string screen = "1280x1024x" + std::to_string(depth);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int number = 200 + static_cast<int>((::getpid() * 7 + attempt * 13) % 700);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (::access(lock.c_str(), F_OK) == 0) continue;
        const std::string name = ":" + std::to_string(number);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            // The server ends with the test process and writes nothing into its output.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            // -noreset: the server stays up when its last client leaves (a device closed and
            // opened again finds it).
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                     "tcp", "+bs", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int wait = 0; wait < 200; ++wait) {
            int st = 0;
            if (::waitpid(pid, &st, WNOHANG) == pid) break;
            std::ifstream in(lock);
            long owner = -1;
            in >> owner;
            if (owner == pid && (!ready || ready(name))) {
                server.pid = pid;
                server.display = name;
                return true;
            }
            ::usleep(50000);
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    return false;
}

// Ends the server by its pid.
inline void stop_xvfb(XvfbServer& server) {
    if (server.pid <= 0) return;
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    server.pid = -1;
}

} // namespace testsupport
