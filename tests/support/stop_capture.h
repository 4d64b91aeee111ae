// What a piece of code prints on the standard output before it stops the process: the code
// runs in a GoogleTest death-test child whose standard output goes to a file, the child must
// end as pred says (an exit status or a signal), and the parent returns what was written.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "runtime/units.h"
#include "tests/support/record_file.h"

namespace testsupport {

inline std::string stop_output(const std::function<void()>& f,
                               const std::function<bool(int)>& pred) {
    static int serial = 0;
    const std::string path = testing::TempDir() + "stop_" + std::to_string(getpid()) + "_" +
                             std::to_string(++serial) + ".txt";
    EXPECT_EXIT(
        {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) ::dup2(fd, 1);
            f();
            rt::flush_all();
            std::_Exit(0); // reaching this line is a failure of the test
        },
        pred, "");
    std::string out = file_bytes(path);
    std::remove(path.c_str());
    return out;
}

// The run must end with SIGABRT (arret with a code, tilt).
inline std::string abort_output(const std::function<void()>& f) {
    return stop_output(f, testing::KilledBySignal(SIGABRT));
}

// The run must end with exit status 1 (the plain stop after an error message).
inline std::string exit1_output(const std::function<void()>& f) {
    return stop_output(f, testing::ExitedWithCode(1));
}

} // namespace testsupport
