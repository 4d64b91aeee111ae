// What the program prints on standard output (unit 6 and everything else) while F runs, with
// what was pending before flushed out of the way first. Header-only, so that the tests of every
// library can use it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/units.h"

namespace testsupport {

inline std::string printed(const std::function<void()>& f) {
    rt::flush_all();
    testing::internal::CaptureStdout();
    f();
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

} // namespace testsupport
