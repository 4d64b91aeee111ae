// A formula session as the programs run one: a started super-array, the formula tables, a
// curve table of 99 entries, formula text fed through the reader's unit stack from files,
// and the printer unit sent to a file whose lines the tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/super_array.h"
#include "tests/support/temp_dir.h"

namespace fontest {

class Session : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    base::SuperArray& M() { return *m_; }
    // Pushes TEXT (a file of that content) on the reader's stack.
    void feed(const std::string& text);
    // Creates the curve table ":COU" of 99 entries, all -1, as the interpreter does.
    void make_curve_table();
    // Opens the curve-record file, as the first COUR does.
    void start_recording();
    // Compiles the definitions up to FIN into the curve table; returns fonden's IERR.
    std::int32_t compile(const std::string& text);
    // Entry n of the curve table.
    std::int32_t curve(int n);
    // The code words of the function of number FNUM, from its first word to its 50002.
    std::vector<std::int32_t> code(std::int32_t fnum);
    // The value of curve N at (X, Y) through fon2rr; IERR returned.
    float value(int n, float x, float y, std::int32_t* ierr = nullptr);
    // The lines printed since the last call.
    std::vector<std::string> printed();
    std::string printed_text();
    // Runs F in a child process that must stop with exit status CODE, its standard input
    // empty and its standard output in the file "stdout.txt" of the session.
    void run_to_stop(const std::function<void()>& f, int code = 1);
    // The lines of a file of the session's directory.
    std::vector<std::string> file_lines(const std::string& name) const;
    // A path in the session's directory.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    static constexpr int PRINTER = 30;
    static constexpr std::int32_t LM = 10400;

  private:
    std::unique_ptr<base::SuperArray> m_;
    testsupport::TempDir folder_{"fontest_"}; // removed with the test
    std::string dir_;
    int next_unit_ = 40;
    std::size_t seen_ = 0;
    std::string pending_; // what a stopped child printed
};

// The lines of a text (without their end-of-line characters), trailing blanks removed.
std::vector<std::string> lines_of(const std::string& text);

} // namespace fontest
