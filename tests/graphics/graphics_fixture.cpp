// Helpers for the graphics library tests.
#include "graphics_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/startup.h"
#include "base/super_array.h"
#include "graphics/blocks.h"
#include "runtime/units.h"
#include "tests/support/printed.h"
#include "tests/support/stop_capture.h"
#include "tests/support/suite_start.h"

namespace gfxtest {

namespace {

// Gives each graphics test its own working directory, a reset drawing state and control of the
// numbered units 7 to 99. SetUp and TearDown bracket the test; answers puts a text file on unit 60
// and points the reader entry, base::unites[1], at it until TearDown sets 5 again. The free
// functions run a callback and return its output as text, or split and search such text.
constexpr int ANSWER_UNIT = 60;

} // namespace

void GfxTest::SetUp() {
    namespace fs = std::filesystem;
    // Saved before the first assertion, because TearDown runs even when SetUp fails and needs it.
    old_cwd_ = fs::current_path().string();
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    fs::current_path(dir_);
    testsupport::start_suite_once();
    gfx::zeb6 = 0;
    gfx::zeb10 = gfx::Zeb10{};
    gfx::zebstr = gfx::Zebstr{};
}

void GfxTest::TearDown() {
    rt::flush_all();
    for (int u = 7; u <= 99; ++u)
        rt::close(u);
    base::unites[1] = 5;
    gfx::zeb6 = 0;
    gfx::zeb10 = gfx::Zeb10{};
    std::filesystem::current_path(old_cwd_);
}

void GfxTest::answers(const std::string& lines) {
    const std::string path = dir_ + "/answers.txt";
    {
        // The inner block closes the stream, so the text is written out before unit 60 opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out << lines;
    }
    // Frees the unit, so that a test can give answers more than once.
    rt::close(ANSWER_UNIT);
    rt::OpenSpec spec;
    spec.file = path;
    spec.status = "OLD";
    ASSERT_EQ(rt::open(ANSWER_UNIT, spec), 0);
    base::unites[1] = ANSWER_UNIT;
}

void GfxTest::occupy_units() {
    for (int unit = 7; unit <= 99; ++unit) {
        rt::OpenSpec spec;
        spec.status = "SCRATCH";
        ASSERT_EQ(rt::open(unit, spec), 0);
    }
}

std::string printed(const std::function<void()>& f) {
    return testsupport::printed(f);
}

Streams printed_both(const std::function<void()>& f) {
    // Without this flush, output still buffered from before would count as f's; the second flush
    // brings in f's own.
    rt::flush_all();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f();
    rt::flush_all();
    Streams s;
    s.out = testing::internal::GetCapturedStdout();
    s.err = testing::internal::GetCapturedStderr();
    return s;
}

std::string exit_output(const std::function<void()>& f, int status) {
    return testsupport::stop_output(f, testing::ExitedWithCode(status));
}

std::string abort_output(const std::function<void()>& f) {
    return testsupport::abort_output(f);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    // A final newline adds no empty line, but a blank line in the text is kept as "".
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

bool has_line(const std::string& text, const std::string& line) {
    for (const auto& l : lines_of(text))
        if (l == line) return true;
    return false;
}

std::string file_text(const std::string& path) {
    return testsupport::file_bytes(path);
}

} // namespace gfxtest
