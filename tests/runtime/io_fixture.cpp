/*
 * Runs each test inside a scratch directory, so that bare names such as fort.20 land there, and
 * moves file bytes untranslated.
 */
#include "io_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "runtime/units.h"

namespace rt_test {

void TempDirTest::SetUp() {
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    old_cwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
}

void TempDirTest::TearDown() {
    for (int u = 1; u <= rt::MAX_UNIT; ++u)
        if (u != 5 && u != 6) rt::close(u);
    // Leave the directory before folder_ is destroyed, which happens after TearDown.
    std::filesystem::current_path(old_cwd_);
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool file_exists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string le32(unsigned n) {
    std::string s;
    // Lowest byte first, whatever the host's order: 258 gives the bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return s;
}

} // namespace rt_test
