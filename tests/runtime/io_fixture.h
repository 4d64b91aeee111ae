// Test helpers for the unit layer: each test works in its own temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace rt_test {

// Makes a fresh temporary directory the current one for the test and removes it afterwards;
// every unit the test left open (other than 5 and 6) is closed first.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    testsupport::TempDir folder_{"rtio"}; // removed with the test
    std::string dir_;

  private:
    std::string old_cwd_;
};

std::string file_text(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);
// The bytes of a 4-byte little-endian count.
std::string le32(unsigned n);

} // namespace rt_test
