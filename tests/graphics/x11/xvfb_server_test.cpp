// The virtual X server of the window tests: a display of its own served by the process whose
// pid it gives, the same state while short clients come and go, and its end by that pid, also
// when the process that started it ends without ending it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/xvfb_server.h"

namespace {

using testsupport::XvfbServer;

constexpr const char* SCREEN = "640x480x24";

// The pid of the process that answers on display D (the peer of the connection's socket);
// -1 when the display takes no connection.
pid_t server_of(const std::string& d) {
    Display* x = XOpenDisplay(d.c_str());
    if (!x) return -1;
    ucred c{};
    socklen_t n = sizeof c;
    const int rc = ::getsockopt(ConnectionNumber(x), SOL_SOCKET, SO_PEERCRED, &c, &n);
    XCloseDisplay(x);
    return rc == 0 ? c.pid : -1;
}

// True once process PID has ended (gone, or ended and not yet waited for by its parent).
bool ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return true;
    const auto close = text.rfind(')');
    return close != std::string::npos && text.compare(close, 3, ") Z") == 0;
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
    // it) takes its server with it.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        XvfbServer s;
        pid_t pid = s.start(SCREEN) ? s.pid() : -1;
        if (::write(fds[1], &pid, sizeof pid) != sizeof pid) pid = -1;
        ::_exit(pid > 0 ? 0 : 1); // no destructor runs: the server is not stopped
    }
    ::close(fds[1]);
    pid_t server = -1;
    const bool read = ::read(fds[0], &server, sizeof server) == sizeof server;
    ::close(fds[0]);
    int st = 0;
    ASSERT_EQ(::waitpid(child, &st, 0), child);
    ASSERT_TRUE(read && server > 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended(server) && std::chrono::steady_clock::now() < until)
        ::usleep(20000);
    EXPECT_TRUE(ended(server)) << "server " << server << " outlived the process that started it";
    if (!ended(server)) ::kill(server, SIGKILL);
}

} // namespace
