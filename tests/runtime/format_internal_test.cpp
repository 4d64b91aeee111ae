// Internal files: a character variable is one record of its declared length, an array of them
// a file of records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.h"

namespace {

TEST(FormatInternal, OneRecordBlankPadded) {
    std::string buf(10, '?');
    EXPECT_EQ(rt::writei(buf, "(I4)", 42), 0);
    EXPECT_EQ(buf, "  42      ");
    // A positioning at the end does not lengthen the record: the command text of a control
    // command holds a value in its characters 12 to 16.
    std::string cmd(20, '?');
    EXPECT_EQ(rt::writei(rt::Chars{cmd.data() + 10, 10}, "(1X,I5,10X)", 42), 0);
    EXPECT_EQ(cmd, std::string(10, '?') + "    42    ");
    // The count of lines of a curve text as one word of four characters.
    char word[4];
    EXPECT_EQ(rt::writei(rt::Chars{word, 4}, "(I4)", 3), 0);
    EXPECT_EQ(std::string(word, 4), "   3");
}

TEST(FormatInternal, OverflowOfTheRecord) {
    std::string buf(10, '?');
    EXPECT_EQ(rt::writei(buf, "(I12)", 42), rt::IO_RECORD_OVERFLOW);
    EXPECT_EQ(buf, "          "); // cut to the declared length
    EXPECT_EQ(rt::writei(buf, "(I4/I4)", 1, 2), rt::IO_RECORD_OVERFLOW);
    EXPECT_EQ(buf, "   1      ");
    EXPECT_EQ(rt::writei(buf, "(I4)", 1, 2), rt::IO_RECORD_OVERFLOW); // reversion: a 2nd record
}

TEST(FormatInternal, ArrayOfRecords) {
    std::vector<std::string> recs(3, std::string(6, '?'));
    EXPECT_EQ(rt::writei_list(recs, "(I4/I4)", rt::out_list(1, 2)), 0);
    EXPECT_EQ(recs[0], "   1  ");
    EXPECT_EQ(recs[1], "   2  ");
    EXPECT_EQ(recs[2], "??????"); // not written
    EXPECT_EQ(rt::writei_list(recs, "(I6)", rt::out_list(1, 2, 3, 4)), rt::IO_RECORD_OVERFLOW);
    EXPECT_EQ(recs[2], "     3");
    EXPECT_EQ(rt::writei_list(recs, "(I7)", rt::out_list(1)), rt::IO_RECORD_OVERFLOW);
}

TEST(FormatInternal, ReadingOneRecord) {
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(rt::readi(" 12 34", "(2I3)", a, b), 0);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    // Past the only record is the end of the file.
    EXPECT_EQ(rt::readi(" 12", "(I3/I3)", a, b), rt::IO_END);
    EXPECT_EQ(rt::readi(" 12", "(I3)", a, b), rt::IO_END);
}

TEST(FormatInternal, LinesOfAFormat) {
    EXPECT_EQ(rt::lines("(2I3)", 1, 2, 3), (std::vector<std::string>{"  1  2", "  3"}));
    EXPECT_EQ(rt::format_lines("(I3)", {}), std::vector<std::string>{""});
}

} // namespace
