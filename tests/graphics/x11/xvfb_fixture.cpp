// The virtual X server of the X11 tests.
#include "xvfb_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "graphics/devices.h"
#include "graphics/x11/x11_window.h"

namespace gfxtest {

void XvfbTest::start_server(int depth) {
    // Display numbers are tried from one that depends on the process, so that tests running
    // at the same time seldom meet; a number in use makes the server end, and the next is
    // tried.
    const std::string screen = "1280x1024x" + std::to_string(depth);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int number = 200 + static_cast<int>((::getpid() * 7 + attempt * 13) % 700);
        if (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
        const std::string name = ":" + std::to_string(number);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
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
        // Ready when its lock file names it and a client can connect; gone when the number
        // was taken (another server answering on it is not this one).
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        for (int wait = 0; wait < 200; ++wait) {
            int st = 0;
            if (::waitpid(pid, &st, WNOHANG) == pid) break;
            std::ifstream in(lock);
            long owner = -1;
            in >> owner;
            if (owner != pid) {
                ::usleep(50000);
                continue;
            }
            if (Display* d = XOpenDisplay(name.c_str())) {
                XCloseDisplay(d);
                server_ = pid;
                display_ = name;
                ::setenv("DISPLAY", display_.c_str(), 1);
                ::unsetenv("WINDOWID");
                return;
            }
            ::usleep(50000);
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    FAIL() << "no virtual X server could be started";
}

void XvfbTest::TearDown() {
    if (gfx::x11open()) gfx::x11enddev(1);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int st = 0;
        ::waitpid(server_, &st, 0);
    }
    GfxTest::TearDown();
}

std::string XvfbTest::open_x11() {
    gfx::DeviceDescription d;
    d.number = -1;
    return printed([&] { gfx::defdev(d); });
}

std::uint32_t XvfbTest::pixel(int x, int y) {
    gfx::viderbuff();
    Display* d = XOpenDisplay(display_.c_str());
    if (!d) return 0xdeadbeef;
    XSync(d, False);
    const Window w = gfx::x11windowid();
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    std::uint32_t rgb = 0xdeadbeef;
    if (img) {
        const unsigned long p = XGetPixel(img, 0, 0);
        XWindowAttributes a{};
        XGetWindowAttributes(d, w, &a);
        XColor col{};
        col.pixel = p;
        XQueryColor(d, a.colormap, &col);
        rgb = (static_cast<std::uint32_t>(col.red >> 8) << 16) |
              (static_cast<std::uint32_t>(col.green >> 8) << 8) | (col.blue >> 8);
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return rgb;
}

void XvfbTest::xdotool(const std::string& args) {
    std::string a = args;
    const std::string id = std::to_string(gfx::x11windowid());
    for (auto p = a.find("%W"); p != std::string::npos; p = a.find("%W"))
        a.replace(p, 2, id);
    gfx::viderbuff();
    const std::string cmd = "DISPLAY=" + display_ + " xdotool " + a + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

} // namespace gfxtest
