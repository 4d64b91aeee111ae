// plotmx run on an X11 window of a virtual X server of the test's own: the server is started
// on a free display and ended by its pid; the program runs in the background on its answers
// while xdotool sends keys and clicks to its window.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/xvfb_server.h"
#include "viewer_run_fixture.h"

namespace plottest {

class XViewer : public Viewer {
  public:
    ~XViewer();
    // Starts the server; false when none could be started.
    bool start_server();
    // Starts plotmx on ANSWERS; true once its window is there.
    bool start(const std::string& answers);
    // Looks for the window again once the program is waiting (a soft copy closes the window
    // and opens a new one); false when there is none.
    bool window_again();
    // Runs xdotool with ARGS, "%W" standing for the window.
    void xdotool(const std::string& args);
    // Waits for the program's end (at most SECONDS); its exit status, -1 when it had to be
    // stopped; the listing is read.
    int wait(int seconds);
    // The size of the window in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The listing of the last run that wait() ended.
    const std::string& xlisting() const { return listing_x_; }

  private:
    // How long the program may take to come to wait for its events on a loaded machine.
    static constexpr int SETTLE_SECONDS = 60;
    // Takes the program's window and its size from the server; false when it is not mapped.
    bool find_window();
    static bool process_state(pid_t pid, char& state, long long& ticks);
    // Waits until the program waits for the events of its window; false when it ended or the
    // bound passed.
    bool settle();
    // Reads the size of the window; false when it could not be read.
    bool read_size();
    testsupport::XvfbServer server_;
    pid_t program_ = -1;
    std::string display_, window_;
    int width_ = 0, height_ = 0;
    std::string listing_x_;
};

} // namespace plottest
