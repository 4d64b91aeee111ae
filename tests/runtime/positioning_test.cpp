// Rewind, backspace, endfile, and the cutting of a sequential file by a write.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace {

using rt_test::file_text;
using rt_test::le32;
using rt_test::write_file;

class Positioning : public rt_test::TempDirTest {
  protected:
    void open_text(const char* status = "UNKNOWN") {
        ASSERT_EQ(rt::open(10, rt::OpenSpec{"f", status, "SEQUENTIAL", "FORMATTED", "NULL", 0}),
                  rt::IO_OK);
    }
    std::string read() {
        std::string rec;
        last_ = rt::read_record(10, rec);
        return rec;
    }
    int last_ = 0;
};

TEST_F(Positioning, BackspaceTwiceAndRewrite) {
    open_text();
    for (const char* l : {"A", "B", "C"})
        ASSERT_EQ(rt::write_record(10, l), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, "D"), rt::IO_OK);
    rt::flush(10);
    EXPECT_EQ(file_text("f"), "A\nD\n");
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);
    EXPECT_EQ(read(), "A");
    EXPECT_EQ(read(), "D");
    read();
    EXPECT_EQ(last_, rt::IO_END);
}

TEST_F(Positioning, BackspaceAtTheStart) {
    write_file("f", "ONE\nTWO\n");
    open_text("OLD");
    EXPECT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_EQ(read(), "ONE");
    EXPECT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_EQ(read(), "ONE");
    EXPECT_EQ(read(), "TWO");
}

TEST_F(Positioning, RewindThenWriteCuts) {
    open_text();
    ASSERT_EQ(rt::write_record(10, "A"), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, "B"), rt::IO_OK);
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, "C"), rt::IO_OK);
    rt::close(10);
    EXPECT_EQ(file_text("f"), "C\n");
}

TEST_F(Positioning, WriteAfterReadCutsTheRest) {
    write_file("f", "A\nB\nC\n");
    open_text("OLD");
    EXPECT_EQ(read(), "A");
    ASSERT_EQ(rt::write_record(10, "X"), rt::IO_OK);
    rt::close(10);
    EXPECT_EQ(file_text("f"), "A\nX\n");
}

TEST_F(Positioning, BackspaceAfterTheEndAppends) {
    write_file("f", "A\nB\nC\n");
    open_text("OLD");
    EXPECT_EQ(read(), "A");
    EXPECT_EQ(read(), "B");
    EXPECT_EQ(read(), "C");
    read();
    EXPECT_EQ(last_, rt::IO_END);
    EXPECT_FALSE(rt::iomsg().empty());
    // Back over the end of the file only: the next write goes after the last line.
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, "D"), rt::IO_OK);
    rt::close(10);
    EXPECT_EQ(file_text("f"), "A\nB\nC\nD\n");
}

TEST_F(Positioning, LinesAsTheyStand) {
    // A final line without its end-of-line still counts; a carriage return is kept.
    write_file("f", "A\r\n\nLAST");
    open_text("OLD");
    EXPECT_EQ(read(), "A\r");
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "LAST");
    EXPECT_EQ(last_, rt::IO_OK);
    read();
    EXPECT_EQ(last_, rt::IO_END);
    read();
    EXPECT_EQ(last_, rt::IO_END);
    // Backspace over the end, then over the unterminated line.
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_EQ(read(), "LAST");
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_EQ(read(), "");
}

TEST_F(Positioning, LongLines) {
    const std::string big(200000, 'x');
    const std::string other = std::string(70000, 'y') + "END";
    open_text();
    ASSERT_EQ(rt::write_record(10, big), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, other), rt::IO_OK);
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);
    // Compared as truth values so that a failure does not print the long lines.
    EXPECT_TRUE(read() == big);
    EXPECT_TRUE(read() == other);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    EXPECT_TRUE(read() == big);
}

// Lines read keeping only their first columns: lines shorter than a read buffer, lines of
// several buffers, a last line without its end-of-line character, then the end of the file;
// backspace still finds the line boundaries.
TEST_F(Positioning, LinesCutToTheirFirstColumns) {
    const std::string big = "abc" + std::string(200000, 'x');
    write_file("f", "short\n" + big + "\n\n" + std::string(70000, 'y') + "END\nlast");
    open_text("OLD");
    std::string rec;
    for (const char* want : {"shor", "abcx", "", "yyyy", "last"}) {
        ASSERT_EQ(rt::read_record_columns(10, rec, 4), rt::IO_OK);
        EXPECT_EQ(rec, want);
    }
    EXPECT_EQ(rt::read_record_columns(10, rec, 4), rt::IO_END);
    // Back over the end of the file, the last line and the long one.
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::read_record_columns(10, rec, 80000), rt::IO_OK);
    EXPECT_EQ(rec.size(), 70003u);
}

TEST_F(Positioning, EndfileCutsAtThePosition) {
    open_text();
    for (const char* l : {"A", "B", "C"})
        ASSERT_EQ(rt::write_record(10, l), rt::IO_OK);
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);
    EXPECT_EQ(read(), "A");
    ASSERT_EQ(rt::endfile(10), rt::IO_OK);
    read();
    EXPECT_EQ(last_, rt::IO_END);
    EXPECT_EQ(file_text("f"), "A\n");
    // The position stays after the end: backspace goes back over the end only.
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::write_record(10, "B2"), rt::IO_OK);
    rt::close(10);
    EXPECT_EQ(file_text("f"), "A\nB2\n");
}

TEST_F(Positioning, UnformattedBackspaceAndRewrite) {
    ASSERT_EQ(rt::open(10, rt::OpenSpec{"u", "NEW", "SEQUENTIAL", "UNFORMATTED", "NULL", 0}),
              rt::IO_OK);
    const std::byte r1[] = {std::byte{1}, std::byte{2}};
    const std::byte r2[] = {std::byte{3}};
    const std::byte r3[] = {std::byte{4}, std::byte{5}, std::byte{6}};
    const std::byte r4[] = {std::byte{9}};
    ASSERT_EQ(rt::write_unformatted(10, r1), rt::IO_OK);
    ASSERT_EQ(rt::write_unformatted(10, r2), rt::IO_OK);
    ASSERT_EQ(rt::write_unformatted(10, r3), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    std::vector<std::byte> rec;
    ASSERT_EQ(rt::read_unformatted(10, rec), rt::IO_OK);
    EXPECT_EQ(rec, std::vector<std::byte>(std::begin(r3), std::end(r3)));
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::backspace(10), rt::IO_OK);
    ASSERT_EQ(rt::write_unformatted(10, r4), rt::IO_OK);
    rt::close(10);
    EXPECT_EQ(file_text("u"), le32(2) + "\x01\x02" + le32(2) + le32(1) + "\x09" + le32(1));
}

TEST_F(Positioning, UnformattedBackspaceOverABrokenMarker) {
    ASSERT_EQ(rt::open(10, rt::OpenSpec{"u", "NEW", "SEQUENTIAL", "UNFORMATTED", "NULL", 0}),
              rt::IO_OK);
    const std::byte r1[] = {std::byte{'a'}, std::byte{'b'}};
    ASSERT_EQ(rt::write_unformatted(10, r1), rt::IO_OK);
    rt::flush(10);
    {
        // The trailing marker is made to say 5 while the leading one says 2.
        std::fstream f("u", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(6);
        f.write(le32(5).data(), 4);
    }
    EXPECT_EQ(rt::backspace(10), rt::IO_BAD_RECORD);
    EXPECT_FALSE(rt::iomsg().empty());
    {
        // A trailing marker larger than everything before it.
        std::fstream f("u", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(6);
        f.write(le32(0xFFFFFFF0u).data(), 4);
    }
    EXPECT_EQ(rt::backspace(10), rt::IO_BAD_RECORD);
    // Backspace at the start of an unformatted file stays there.
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);
    EXPECT_EQ(rt::backspace(10), rt::IO_OK);
    std::vector<std::byte> rec;
    EXPECT_EQ(rt::read_unformatted(10, rec), rt::IO_BAD_RECORD);
}

} // namespace

namespace {

TEST_F(Positioning, FileGrownByAShellCommandIsReadOn) {
    write_file("f", "A\n");
    open_text("OLD");
    EXPECT_EQ(read(), "A");
    ASSERT_EQ(rt::system("echo MORE >> f"), 0);
    EXPECT_EQ(read(), "MORE");
    read();
    EXPECT_EQ(last_, rt::IO_END);
}

} // namespace
