// The virtual X server of the X11 tests.
#include "xvfb_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "graphics/devices.h"
#include "graphics/x11/x11_window.h"

namespace gfxtest {

void XvfbTest::start_server(int depth) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = "1280x1024x" + std::to_string(depth);
        // The server picks a free display number and writes it on the pipe.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "+bs", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::unsetenv("WINDOWID");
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
