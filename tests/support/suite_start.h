// The start-up of the suite (units, information keys, printers) run once per test process,
// with what it prints dropped, for unit tests of routines that need it. Header-only, so that
// the tests of every library can use it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/startup.h"
#include "base/super_array.h"
#include "runtime/units.h"

namespace testsupport {

inline void start_suite_once() {
    static bool started = false;
    if (started) return;
    started = true;
    static auto M = std::make_unique<base::SuperArray>(20000);
    testing::internal::CaptureStdout();
    base::initis(*M, 20000, 0, 0);
    rt::flush_all();
    (void)testing::internal::GetCapturedStdout();
}

} // namespace testsupport
