// A virtual X server of the test's own (Xvfb on a display it chooses itself, ended by its pid),
// a second connection that reads the window's pixels back, and xdotool to send keys and clicks.
#pragma once

#include <cstdint>
#include <string>

#include "tests/graphics/graphics_fixture.h"
#include "tests/support/xvfb_server.h"

namespace gfxtest {

class XvfbTest : public GfxTest {
  protected:
    // Starts the server with the given depth; DISPLAY names it for the rest of the test.
    void start_server(int depth);
    void TearDown() override;
    // Opens device 1 with its defaults (no questions).
    std::string open_x11();
    // The pixel (0xRRGGBB) of the graphics window at window pixel (x, y), read from a second
    // connection.
    std::uint32_t pixel(int x, int y);
    // Runs xdotool with the arguments (the window number replaces "%W").
    void xdotool(const std::string& args);
    std::string display_;

  private:
    testsupport::XvfbServer server_;
};

} // namespace gfxtest
