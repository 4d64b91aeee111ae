// Helpers for the graphics library tests: each test runs in a fresh temporary directory after
// the start-up, with no device chosen; answers to the dialogue come from a file on the reader
// unit; what the printer unit receives is captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace gfxtest {

class GfxTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The reader unit gives these lines (each ended by a newline) as the dialogue's answers.
    void answers(const std::string& lines);
    // Opens every unit from 7 to 99 on a scratch file, so that no output file can be opened.
    void occupy_units();
    testsupport::TempDir folder_{"gfx_"}; // removed with the test
    std::string dir_;

  private:
    std::string old_cwd_;
};

// What the standard output (the printer unit) receives while f runs.
std::string printed(const std::function<void()>& f);
// The same, with the standard error as well (kept apart).
struct Streams {
    std::string out, err;
};
Streams printed_both(const std::function<void()>& f);

// Runs f in a child process that must end with the given exit status; returns its standard
// output.
std::string exit_output(const std::function<void()>& f, int status);
// Runs f in a child process that must end with SIGABRT; returns its standard output.
std::string abort_output(const std::function<void()>& f);

// The lines of a text, without their newlines.
std::vector<std::string> lines_of(const std::string& text);
// Whether some line of the text equals line.
bool has_line(const std::string& text, const std::string& line);
// The whole of a file ("" when it cannot be read).
std::string file_text(const std::string& path);

} // namespace gfxtest
