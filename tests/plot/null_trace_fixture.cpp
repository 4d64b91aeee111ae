/*
 * Runs drawing code with standard output captured, then parses the text records out of what was
 * printed. The set-up has to come first, because it puts device 3 into the mode that prints them.
 */
#include "null_trace_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "base/startup.h"
#include "base/super_array.h"
#include "graphics/devices.h"
#include "runtime/units.h"
#include "tests/support/suite_start.h"

namespace plottest {

void NullTrace::SetUp() {
    namespace fs = std::filesystem;
    old_cwd_ = fs::current_path().string();
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    fs::current_path(dir_);
    testsupport::start_suite_once();
    (void)traced([] {
        gfx::DeviceDescription d;
        d.number = -3;
        gfx::defdev(d);
        gfx::enddev(3); // the facet file closed: trace mode from here on
    });
}

void NullTrace::TearDown() {
    rt::flush_all();
    // The temporary folder goes with the fixture object, after this call, so the process must
    // leave it here.
    std::filesystem::current_path(old_cwd_);
}

std::string traced(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    // Lines still buffered in the units would otherwise miss the capture.
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

std::vector<TracedText> traced_texts(const std::string& trace) {
    std::vector<TracedText> out;
    std::istringstream in(trace);
    const std::string mark = " TXTSRN '";
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        // The last quote closes the text, so quotes inside survive: 'it's' 4 1 2 gives it's, 4, 1,
        // 2. With the opening quote alone, to is from - 1 and the line is skipped.
        const std::size_t from = at + mark.size(), to = line.rfind('\'');
        if (to == std::string::npos || to < from) continue;
        TracedText t;
        t.text = line.substr(from, to - from);
        std::istringstream rest(line.substr(to + 1));
        rest >> t.n >> t.x >> t.y;
        out.push_back(t);
    }
    return out;
}

} // namespace plottest
