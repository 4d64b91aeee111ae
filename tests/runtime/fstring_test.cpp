// Fixed-length, blank-padded character data.
#include <gtest/gtest.h>

#include <string>

#include "runtime/fstring.h"

namespace {

TEST(FixedStrings, PadTrimAndAssign) {
    EXPECT_EQ(rt::pad("AB", 4), "AB  ");
    EXPECT_EQ(rt::pad("ABCDEF", 4), "ABCD");
    EXPECT_EQ(rt::pad("", 2), "  ");
    EXPECT_EQ(rt::pad("AB", 0), "");
    EXPECT_EQ(rt::len_trim("AB  "), 2u);
    EXPECT_EQ(rt::len_trim(" A B "), 4u);
    EXPECT_EQ(rt::len_trim("    "), 0u);
    EXPECT_EQ(rt::len_trim(""), 0u);
    EXPECT_EQ(rt::trim("  X  "), "  X");
    EXPECT_EQ(rt::trim("   "), "");

    // The view covers five of the six bytes; the '!' after them shows any write past the declared
    // length.
    char buf[6] = {'#', '#', '#', '#', '#', '!'};
    rt::Chars c{buf, 5};
    c.assign("AB");
    EXPECT_EQ(std::string(buf, 6), "AB   !");
    c.assign("ABCDEFGH");
    EXPECT_EQ(std::string(buf, 6), "ABCDE!"); // cut to the declared length, nothing beyond
    // An empty text still overwrites all five characters with blanks.
    c.assign("");
    EXPECT_EQ(c.view(), "     ");
}

TEST(FixedStrings, Comparisons) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The shorter text compares as if padded with blanks, so "AB" comes before "ABC" but after
    // nothing shorter than itself padded. The "\x80" case needs bytes compared as unsigned: as a
    // signed char it would be -128 and come before 'z'.
    const Case cases[] = {
        {"ABC", "ABC   ", 0}, {"", "   ", 0},    {"ABC", "ABD", -1},
        {"ABD", "ABC", 1},    {"AB", "ABC", -1}, {"AB!", "AB", 1}, // '!' comes after the blank
        {"a", "B", 1},        {" A", "A", -1},   {"\x80", "z", 1}, // codes above 127 last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(rt::fcompare(c.a, c.b), c.order);
        // Swapping the operands must flip the sign exactly, so the padding has to work on either
        // side.
        EXPECT_EQ(rt::fcompare(c.b, c.a), -c.order);
        EXPECT_EQ(rt::feq(c.a, c.b), c.order == 0);
    }
}

TEST(FixedStrings, CaseAndSearch) {
    EXPECT_EQ(rt::upper("abc-XYZ 09_z"), "ABC-XYZ 09_Z");
    EXPECT_EQ(rt::lower("ABC-xyz 09_Z"), "abc-xyz 09_z");
    EXPECT_EQ(rt::upper("\xe9t\xe9"), "\xe9T\xe9"); // bytes beyond ASCII stay as they are
    EXPECT_EQ(rt::upper('q'), 'Q');
    // '{' follows 'z' and '`' precedes 'a' in ASCII, so these two check both ends of the converted
    // range.
    EXPECT_EQ(rt::upper('{'), '{');
    EXPECT_EQ(rt::upper('`'), '`');
    // Positions count from 1, which leaves 0 to mean not found; an empty pattern is found at 1,
    // even in an empty text.
    EXPECT_EQ(rt::index("HELLO", "LL"), 3u);
    EXPECT_EQ(rt::index("HELLO", "H"), 1u);
    EXPECT_EQ(rt::index("HELLO", "O"), 5u);
    EXPECT_EQ(rt::index("HELLO", "X"), 0u);
    EXPECT_EQ(rt::index("HELLO", "HELLO!"), 0u);
    EXPECT_EQ(rt::index("HELLO", ""), 1u);
    EXPECT_EQ(rt::index("", ""), 1u);
    EXPECT_EQ(rt::index("A,B,C", ","), 2u);
}

} // namespace
