// Drawing code of the viewer run against the null device in its trace mode: the device is
// opened with its defaults and its facet file closed, so that every operation writes its trace
// line on the printer unit, and the texts drawn are read back from those lines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace plottest {

class NullTrace : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    testsupport::TempDir folder_{"plot_trace_"}; // removed with the test
    std::string dir_, old_cwd_;
};

// What the printer unit receives while F runs.
std::string traced(const std::function<void()>& f);

// One text of the trace: the characters sent, their count and the place in cm of the device.
struct TracedText {
    std::string text;
    int n = 0;
    float x = 0, y = 0;
};
std::vector<TracedText> traced_texts(const std::string& trace);

} // namespace plottest
