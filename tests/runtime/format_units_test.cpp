// Formatted records on a file unit.
#include <gtest/gtest.h>

#include <string>

#include "io_fixture.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace {

class FormatUnits : public rt_test::TempDirTest {};

rt::OpenSpec formatted(const char* file, const char* blank = "NULL") {
    rt::OpenSpec s;
    s.file = file;
    s.blank = blank;
    return s;
}

TEST_F(FormatUnits, WrittenLinesAreReadBack) {
    ASSERT_EQ(rt::open(20, formatted("data")), 0);
    EXPECT_EQ(rt::writef(20, "(/,' ZALDY2 : ESPACE DEJA LIBRE :',I12)", 57), 0);
    // Two descriptors for three values: the format starts again on a new record, which puts the 3
    // on its own line.
    EXPECT_EQ(rt::writef(20, "(2I4)", 1, 2, 3), 0);
    ASSERT_EQ(rt::close(20), 0);
    EXPECT_EQ(rt_test::file_text("data"),
              "\n ZALDY2 : ESPACE DEJA LIBRE :          57\n   1   2\n   3\n");

    ASSERT_EQ(rt::open(20, formatted("data")), 0);
    std::int32_t a = 0, b = 0, c = 0;
    std::string text(30, ' ');
    // The slash skips the empty first record. The literal has 29 characters, so A30 also takes the
    // first blank of the number's field. I12 then covers columns 31 to 42 of a 41-column record;
    // the missing column reads as a blank, which must be ignored to give 57 and not 570.
    EXPECT_EQ(rt::readf(20, "(/,A30,I12)", text, a), 0);
    EXPECT_EQ(text, " ZALDY2 : ESPACE DEJA LIBRE : ");
    EXPECT_EQ(a, 57);
    EXPECT_EQ(rt::readf(20, "(2I4)", a, b, c), 0);
    EXPECT_EQ(a + b + c, 6);
    EXPECT_EQ(rt::readf(20, "(I4)", a), rt::IO_END);
}

TEST_F(FormatUnits, BlankZeroOfTheUnit) {
    // The same four columns give 1000 when blanks count as zeros and 1 when they are ignored.
    rt_test::write_file("nums", "1   \n");
    ASSERT_EQ(rt::open(21, formatted("nums", "ZERO")), 0);
    std::int32_t v = 0;
    EXPECT_EQ(rt::readf(21, "(I4)", v), 0);
    EXPECT_EQ(v, 1000);
    ASSERT_EQ(rt::close(21), 0);
    ASSERT_EQ(rt::open(22, formatted("nums")), 0);
    EXPECT_EQ(rt::readf(22, "(I4)", v), 0);
    EXPECT_EQ(v, 1);
}

} // namespace
