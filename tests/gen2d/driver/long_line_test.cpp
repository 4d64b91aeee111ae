// grid2x reading lines far longer than the 72 columns of a card: only those columns are kept
// and the rest of the line is passed over, so the memory of the run does not grow with the
// length of a line, neither in a command file nor on the standard input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "curve_run_fixture.h"
#include "tests/support/peak_memory.h"

namespace {

constexpr std::size_t long_columns = 100'000'000;
// What a run may take beyond the same run with short lines: a few buffers, nowhere near the
// length of the long line.
constexpr long allowed_kbytes = 32 * 1024;

// COUNT times the character C, written a piece at a time: the test process itself stays small,
// since the child that runs the program starts with its memory.
void put_many(std::ofstream& f, std::size_t count, char c) {
    const std::string piece(64 * 1024, c);
    for (; count >= piece.size(); count -= piece.size())
        f << piece;
    f << piece.substr(0, count);
}

// A mesh of one triangle saved in a.nopo, with a comment line of COMMENT columns in between.
void write_job(const std::string& dir, std::size_t comment) {
    std::ofstream f(dir + "/job.cmd", std::ios::binary);
    f << "'LIGNE LONGUE'\nOBJE 0 1 3 1\n$";
    put_many(f, comment, 'X');
    f << "\nSAUV 0 1 0 'a.nopo'\nFIN\n";
}

// The menu answers, the first one followed by PAD blanks on its line.
void write_answers(const std::string& dir, std::size_t pad) {
    std::ofstream f(dir + "/stdin", std::ios::binary);
    f << "E";
    put_many(f, pad, ' ');
    f << "\njob.cmd\nF\n";
}

struct LongRun {
    testsupport::MeasuredRun measured;
    std::string listing;
    bool saved = false;
};

LongRun run_grid2x(std::size_t comment, std::size_t pad) {
    curvetest::RunDirectory dir;
    write_job(dir.path(), comment);
    write_answers(dir.path(), pad);
    const char* bin = std::getenv("MESH_BINARY_DIR");
    LongRun r;
    r.measured = testsupport::run_measured(
        "cd " + dir.path() + " && USER=essai ASAN_OPTIONS=detect_leaks=0 exec " +
        std::string(bin ? bin : MESH_BINARY_DIR) + "/grid2x < stdin > listing.txt 2>&1");
    std::stringstream s;
    s << std::ifstream(dir.path() + "/listing.txt").rdbuf();
    r.listing = s.str();
    r.saved = std::ifstream(dir.path() + "/a.nopo").good();
    return r;
}

TEST(LongLines, ReadInBoundedMemory) {
    const LongRun usual = run_grid2x(10, 0);
    ASSERT_EQ(usual.measured.status, 0) << usual.listing;
    ASSERT_TRUE(usual.saved);
    struct Case {
        const char* name;
        std::size_t comment, pad;
    };
    for (const Case c : {Case{"a comment line of the command file", long_columns, 0},
                         Case{"a menu answer on the standard input", 0, long_columns}}) {
        SCOPED_TRACE(c.name);
        const LongRun r = run_grid2x(c.comment, c.pad);
        EXPECT_EQ(r.measured.status, 0) << r.listing.substr(0, 4000);
        EXPECT_TRUE(r.saved);
        EXPECT_LT(r.measured.peak_kbytes, usual.measured.peak_kbytes + allowed_kbytes)
            << "usual run: " << usual.measured.peak_kbytes << " kB";
    }
}

} // namespace
