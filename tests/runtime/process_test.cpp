// Process services.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <type_traits>
#include <vector>

#include "io_fixture.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace {

using rt_test::file_text;

TEST(Process, Environment) {
    ::unsetenv("MESH_RT_UNDEFINED_VARIABLE");
    EXPECT_FALSE(rt::getenv("MESH_RT_UNDEFINED_VARIABLE").has_value());
    ASSERT_EQ(::setenv("MESH_RT_VARIABLE", "a value", 1), 0);
    EXPECT_EQ(rt::getenv("MESH_RT_VARIABLE"), "a value");
    // The final 1 lets setenv replace the value set above; with 0 the old one would stay.
    ASSERT_EQ(::setenv("MESH_RT_VARIABLE", "", 1), 0);
    EXPECT_EQ(rt::getenv("MESH_RT_VARIABLE"), ""); // defined but empty is not undefined
    ::unsetenv("MESH_RT_VARIABLE");
    // Neither can name a variable, since a name is not empty and holds no equals sign; the answer
    // must be the same as for an undefined one.
    EXPECT_FALSE(rt::getenv("").has_value());
    EXPECT_FALSE(rt::getenv("A=B").has_value());
}

TEST(Process, HostAndTime) {
    const auto host = rt::hostname();
    ASSERT_TRUE(host.has_value());
    EXPECT_FALSE(host->empty());

    // A signed 32-bit count of seconds runs out in 2038, so the width is checked at compile time.
    static_assert(std::is_same_v<decltype(rt::wall_seconds()), std::int64_t>);
    const std::int64_t t = rt::wall_seconds();
    EXPECT_GT(t, std::int64_t{1600000000}); // later than 2020
    const rt::LocalTime lt = rt::local_time();
    EXPECT_GE(lt.year, 2020);
    EXPECT_GE(lt.month, 1);
    EXPECT_LE(lt.month, 12);
    EXPECT_GE(lt.day, 1);
    EXPECT_LE(lt.day, 31);
    EXPECT_LE(lt.hour, 23);
    EXPECT_LE(lt.minute, 59);
    // 60 leaves room for a leap second.
    EXPECT_LE(lt.second, 60);

    const double c0 = rt::cpu_seconds();
    EXPECT_GE(c0, 0.0);
    // volatile keeps the loop from being optimized away, so that processor time is really spent
    // between the two readings. The check still accepts equal readings, as a coarse clock may not
    // have moved.
    volatile double x = 0;
    for (int i = 0; i < 20000000; ++i)
        x = x + 1.0 / (i + 1);
    EXPECT_GE(rt::cpu_seconds(), c0);
}

TEST(Process, ErrorText) {
    errno = ENOENT;
    EXPECT_EQ(rt::last_error_text(), "No such file or directory");
    // With no error pending there must still be some text to print.
    errno = 0;
    EXPECT_FALSE(rt::last_error_text().empty());
}

// The advice for large pages changes nothing that can be seen: a zeroed block stays zero and
// takes what is written, whatever its size and place; no block at all is no fault.
TEST(Process, LargePagesChangeNothing) {
    rt::prefer_large_pages(nullptr, 0);
    rt::prefer_large_pages(nullptr, std::size_t(1) << 24);
    for (const std::size_t bytes :
         {std::size_t(1), std::size_t(4096), std::size_t(3) << 20, (std::size_t(9) << 20) + 12}) {
        std::vector<unsigned char> block(bytes); // zeroed
        unsigned char* c = block.data();
        // Starts off any page boundary, and for the block of one byte passes a length of 0.
        rt::prefer_large_pages(c + 1, bytes - 1);
        rt::prefer_large_pages(c, bytes);
        std::size_t nonzero = 0;
        for (std::size_t k = 0; k < bytes; k += 509)
            nonzero += c[k] != 0;
        EXPECT_EQ(nonzero, 0u) << bytes;
        // The values run from 1 to 251, so they fit in a byte and never look like an untouched
        // zero: k = 4093 gives 78.
        for (std::size_t k = 0; k < bytes; k += 4093)
            c[k] = static_cast<unsigned char>(k % 251 + 1);
        block.back() = 7;
        // Stops before the last byte, which now holds 7; for the block of one byte the loop does
        // not run.
        for (std::size_t k = 0; k + 1 < bytes; k += 4093)
            EXPECT_EQ(c[k], k % 251 + 1) << bytes;
        EXPECT_EQ(block.back(), 7);
    }
}

class ProcessFiles : public rt_test::TempDirTest {};

TEST_F(ProcessFiles, SystemReturnsTheStatusAndSeesFlushedUnits) {
    // The result is a wait status and not the exit code itself, so 3 has to be unpacked with the
    // macros. Only success can be compared directly, with 0.
    int st = rt::system("exit 3");
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 3);
    EXPECT_EQ(rt::system("true"), 0);
    EXPECT_EQ(rt::system(""), 0);
    // A line still buffered on a unit is on the file when the command runs.
    ASSERT_EQ(rt::write_record(20, "BUFFERED LINE"), rt::IO_OK);
    st = rt::system("cp fort.20 copy");
    EXPECT_EQ(st, 0);
    EXPECT_EQ(file_text("copy"), "BUFFERED LINE\n");
}

TEST_F(ProcessFiles, ExitFlushesUnits) {
    // The statement runs in a child process, and unit 21 is written only there. The parent sees
    // just what reached the disk, so the check below fails if the exit drops buffered lines.
    EXPECT_EXIT(
        {
            rt::write_record(21, "BEFORE EXIT");
            rt::exit_process(4);
        },
        ::testing::ExitedWithCode(4), "");
    EXPECT_EQ(file_text("fort.21"), "BEFORE EXIT\n");
}

TEST_F(ProcessFiles, AbortFlushesUnitsAndRaisesSigabrt) {
    // SIGABRT ends a process without running its exit handlers, so the units must be flushed
    // before the signal is raised.
    EXPECT_EXIT(
        {
            rt::write_record(22, "BEFORE ABORT");
            rt::abort_process();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(file_text("fort.22"), "BEFORE ABORT\n");
}

// No runtime call ends the child here: flushing has to happen as part of an ordinary std::exit.
TEST_F(ProcessFiles, NormalEndFlushesUnits) {
    EXPECT_EXIT(
        {
            rt::write_record(23, "AT THE END");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text("fort.23"), "AT THE END\n");
}

TEST_F(ProcessFiles, PerrorLine) {
    // EXPECT_EXIT matches its pattern against standard error, so the line must go there and not to
    // standard output.
    EXPECT_EXIT(
        {
            errno = ENOENT;
            rt::perror_line("OUVRIR: Erreur open");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "OUVRIR: Erreur open: No such file or directory\n");
}

} // namespace
