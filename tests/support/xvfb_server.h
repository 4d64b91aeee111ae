// A virtual X server of a test's own. Xvfb chooses its display number itself (-displayfd): it
// takes the first number whose lock file it can create, so that two tests starting a server at
// the same moment never pick the same one, and it writes the number down once it accepts
// connections. The server ends with the test process (or earlier, by its pid). Header-only, so
// that the tests of every library can start one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb with the screen SCREEN ("1280x1024x24") and the options OPTIONS; true once it
    // accepts connections, DISPLAY() then naming it (":N"). A server that ends before it is
    // ready is started again, a few times.
    bool start(const std::string& screen, const std::vector<std::string>& options = {}) {
        for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt)
            start_once(screen, options);
        return pid_ > 0;
    }

    // Ends the server and waits for its end.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int st = 0;
        while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        display_.clear();
    }

    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

  private:
    // How long a server may take to come up on a loaded machine.
    static constexpr int READY_SECONDS = 60;

    void start_once(const std::string& screen, const std::vector<std::string>& options) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid == 0) {
            // The server ends with the test process and writes nothing into its output; only
            // the write end of the pipe stays open across exec.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::fcntl(fds[1], F_SETFD, 0);
            const std::string fd = std::to_string(fds[1]);
            std::vector<std::string> args = {"Xvfb", "-displayfd", fd,          "-screen",
                                             "0",    screen,       "-nolisten", "tcp"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp("Xvfb", argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // The number comes as a line once the server is ready; the end of the pipe without
        // one means that the server ended.
        std::string got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(READY_SECONDS);
        while (got.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  until - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) break;
            pollfd p{fds[0], POLLIN, 0};
            const int r = ::poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            char buf[32];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        const auto eol = got.find('\n');
        if (eol == std::string::npos || eol == 0 || got.find_first_not_of("0123456789") != eol) {
            ::kill(pid, SIGTERM);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        pid_ = pid;
        display_ = ":" + got.substr(0, eol);
    }

    pid_t pid_ = -1;
    std::string display_;
};

} // namespace testsupport
