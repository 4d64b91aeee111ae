// A virtual X server of a test's own. Xvfb chooses its display number itself (-displayfd): it
// takes the first number whose socket it can bind (the abstract socket of a display binds
// once only), so that two tests starting a server at the same moment never pick the same one,
// and it writes the number down once it accepts connections. The server never resets
// (-noreset): a server resets whenever its last client leaves, and a client that connects
// during the reset is refused, so a short client (xdotool looking for a window) leaving just
// as the program under test connects would make the program fail to open its display. The
// server ends with the thread that started it (so start it from the test's own thread), or
// earlier by its pid. Header-only, so that the tests of every library can start one.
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
        end(pid_);
        pid_ = -1;
        display_.clear();
    }

    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

  private:
    // How long a server may take to come up on a loaded machine.
    static constexpr int READY_SECONDS = 60;
    // How long a server may take to end once asked to; then it is killed.
    static constexpr int END_SECONDS = 30;

    // Ends the server PID, a child of this process not yet waited for (so that the number
    // cannot name another process): asked first, killed when it does not end in time.
    static void end(pid_t pid) {
        ::kill(pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(END_SECONDS);
        for (;;) {
            const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
            if (r == pid || (r < 0 && errno != EINTR)) return;
            if (std::chrono::steady_clock::now() >= until) break;
            ::usleep(20000);
        }
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    void start_once(const std::string& screen, const std::vector<std::string>& options) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid == 0) {
            // The server ends with the thread that started it (also when that ended before
            // the request took effect) and writes nothing into its output; only the write end
            // of the pipe stays open across exec.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(127);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::fcntl(fds[1], F_SETFD, 0);
            const std::string fd = std::to_string(fds[1]);
            std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen", "0",
                                             screen, "-nolisten",  "tcp", "-noreset"};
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
            end(pid);
            return;
        }
        pid_ = pid;
        display_ = ":" + got.substr(0, eol);
    }

    pid_t pid_ = -1;
    std::string display_;
};

} // namespace testsupport
