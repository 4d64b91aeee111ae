// The virtual X server of the window tests: a display of its own served by the process whose
// pid it gives, the same state while short clients come and go, and its end by that pid, also
// when the process that started it ends without ending it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/xvfb_server.h"

namespace {

using testsupport::XvfbServer;

constexpr const char* SCREEN = "640x480x24";

// The pid of the process listening on display D (":N"), asked of a bare connection to its
// socket, the abstract one first as the X library does; -1 when nothing listens. No X
// connection is made: a display of another test may belong to a server that is just ending,
// and the X library ends the process whose connection breaks.
pid_t server_of(const std::string& d) {
    const std::string path = "/tmp/.X11-unix/X" + d.substr(1);
    for (const bool abstract : {true, false}) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::size_t at = abstract ? 1 : 0;
        if (at + path.size() >= sizeof a.sun_path) return -1;
        path.copy(a.sun_path + at, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size() +
                                                (abstract ? 0 : 1));
        ucred c{};
        socklen_t n = sizeof c;
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), len) == 0 &&
                        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &c, &n) == 0;
        ::close(fd);
        if (ok) return c.pid;
    }
    return -1;
}

// The start time of process PID (in clock ticks after boot), which tells it from a later
// process given the same number; -1 once it has ended (gone, or ended and not yet waited for
// by its parent).
long long started_at(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return -1;
    // The fields after the command name (in parentheses, maybe with blanks): the state, then
    // the start time as the nineteenth after it.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream f(text.substr(close + 1));
    std::string state, field;
    f >> state;
    for (int k = 0; k < 18; ++k)
        f >> field;
    long long start = -1;
    f >> start;
    return f && state != "Z" ? start : -1;
}

TEST(XvfbServer, ServersRunningTogetherHaveDisplaysOfTheirOwn) {
    std::array<XvfbServer, 3> servers;
    std::set<std::string> displays;
    for (XvfbServer& s : servers) {
        ASSERT_TRUE(s.start(SCREEN));
        displays.insert(s.display());
    }
    EXPECT_EQ(displays.size(), servers.size());
    for (const XvfbServer& s : servers)
        EXPECT_EQ(server_of(s.display()), s.pid()) << s.display();
    for (XvfbServer& s : servers) {
        const std::string d = s.display();
        const pid_t pid = s.pid();
        s.stop();
        EXPECT_EQ(s.pid(), -1);
        EXPECT_TRUE(s.display().empty());
        // Another test may have taken the number since: never from the ended server.
        EXPECT_NE(server_of(d), pid) << d;
    }
}

TEST(XvfbServer, KeepsItsStateWhenItsLastClientLeaves) {
    // A server that resets when its last client leaves refuses the clients that connect
    // meanwhile, and starts again without what the clients before had set: a property of the
    // root window shows whether it did.
    XvfbServer s;
    ASSERT_TRUE(s.start(SCREEN));
    Display* x = XOpenDisplay(s.display().c_str());
    ASSERT_NE(x, nullptr);
    const std::string value = "kept";
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "MESH_TEST_MARK", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(value.c_str()),
                    static_cast<int>(value.size()));
    XCloseDisplay(x);
    for (int k = 0; k < 5; ++k) {
        x = XOpenDisplay(s.display().c_str());
        ASSERT_NE(x, nullptr) << "connection " << k + 2 << " refused";
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom mark = XInternAtom(x, "MESH_TEST_MARK", True);
        std::string got;
        if (mark != None &&
            XGetWindowProperty(x, DefaultRootWindow(x), mark, 0, 16, False, XA_STRING, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            got.assign(reinterpret_cast<const char*>(data), count);
        }
        if (data) XFree(data);
        XCloseDisplay(x);
        EXPECT_EQ(got, value) << "connection " << k + 2;
    }
}

TEST(XvfbServer, EndsWithTheProcessThatStartedIt) {
    // A test process that ends without ending its server (a crash, an assertion that stops
    // it) takes its server with it. The server is known by its number and its start time:
    // once it is gone, a later process may get the same number.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        XvfbServer s;
        struct {
            pid_t pid;
            long long start;
        } got{-1, -1};
        if (s.start(SCREEN)) got = {s.pid(), started_at(s.pid())};
        const bool sent = ::write(fds[1], &got, sizeof got) == sizeof got;
        ::_exit(sent && got.start >= 0 ? 0 : 1); // no destructor runs: the server is not stopped
    }
    ::close(fds[1]);
    struct {
        pid_t pid;
        long long start;
    } server{-1, -1};
    const bool read = ::read(fds[0], &server, sizeof server) == sizeof server;
    ::close(fds[0]);
    int st = 0;
    ASSERT_EQ(::waitpid(child, &st, 0), child);
    ASSERT_TRUE(read && server.pid > 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0);
    const auto running = [&] { return started_at(server.pid) == server.start; };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (running() && std::chrono::steady_clock::now() < until)
        ::usleep(20000);
    EXPECT_FALSE(running()) << "server " << server.pid << " outlived the process that started it";
    if (running()) ::kill(server.pid, SIGKILL);
}

} // namespace
