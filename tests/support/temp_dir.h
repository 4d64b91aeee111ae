// A temporary directory owned by one object: made fresh under the tests' temporary root
// (TEST_TMPDIR, else TMPDIR, else /tmp) and removed with everything in it when its owner goes,
// whether the test passed or failed. Movable, so that a result read after a run can own the
// directory of the run for as long as it is read; never copied.
//
// Only the process that made the directory removes it: a child forked by a death test that
// ends through exit() leaves the directory of its parent alone.
//
// With MESH_KEEP_TEST_FILES set in the environment, the directory of a failing test is kept
// for a look afterwards and its path written on standard error.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace testsupport {

class TempDir {
  public:
    // A fresh directory named PREFIX followed by six random characters; path() is empty when
    // it could not be made.
    explicit TempDir(const std::string& prefix = "mesh_test.") {
        std::string name = ::testing::TempDir() + prefix + "XXXXXX";
        if (::mkdtemp(name.data()) != nullptr) path_ = std::move(name);
    }
    // The directory shared by the tests of one test program, removed when the program ends.
    static const TempDir& of_program() {
        static const TempDir dir("mesh_tests.");
        return dir;
    }
    ~TempDir() { release(); }
    TempDir(TempDir&& o) noexcept
        : path_(std::exchange(o.path_, std::string())), owner_(o.owner_) {}
    TempDir& operator=(TempDir&& o) noexcept {
        if (this != &o) {
            release();
            path_ = std::exchange(o.path_, std::string());
            owner_ = o.owner_;
        }
        return *this;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of NAME inside the directory.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    // Whether the directory stays: asked for, and the running test (or, outside a test, the
    // test program) has failed.
    static bool kept() {
        const char* keep = std::getenv("MESH_KEEP_TEST_FILES");
        if (keep == nullptr || *keep == '\0') return false;
        const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
        const ::testing::TestInfo* test = unit->current_test_info();
        return test != nullptr ? test->result()->Failed() : unit->Failed();
    }
    void release() noexcept {
        if (path_.empty() || ::getpid() != owner_) return;
        if (kept()) {
            std::fprintf(stderr, "test files kept in %s\n", path_.c_str());
        } else {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
        path_.clear();
    }

    std::string path_;
    pid_t owner_ = ::getpid();
};

} // namespace testsupport
