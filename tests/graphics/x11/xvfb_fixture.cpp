// The virtual X server of the X11 tests.
#include "xvfb_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>

#include "graphics/devices.h"
#include "graphics/x11/x11_window.h"

namespace gfxtest {

void XvfbTest::start_server(int depth) {
    // The server never resets, so a device closed and opened again finds it as it was.
    ASSERT_TRUE(server_.start("1280x1024x" + std::to_string(depth), {"+bs"}))
        << "no virtual X server could be started";
    display_ = server_.display();
    Display* d = XOpenDisplay(display_.c_str());
    ASSERT_NE(d, nullptr) << "the virtual X server " << display_ << " takes no connection";
    XCloseDisplay(d);
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::unsetenv("WINDOWID");
}

void XvfbTest::TearDown() {
    if (gfx::x11open()) gfx::x11enddev(1);
    server_.stop();
    GfxTest::TearDown();
}

std::string XvfbTest::open_x11() {
    gfx::DeviceDescription d;
    d.number = -1;
    return printed([&] { gfx::defdev(d); });
}

std::uint32_t XvfbTest::pixel(int x, int y) {
    gfx::viderbuff();
    // A question answered on the drawing connection: the server has drawn all that was sent
    // before it, which a flush alone does not say (the server may serve the reading
    // connection first).
    std::int32_t width = 0, height = 0;
    gfx::x11szscrn(width, height);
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
