// List-directed output records and input cases.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "io_fixture.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace {

using rt_test::file_text;
using rt_test::write_file;

// A real field: the text right-aligned in 14 columns (one-word) or 24 (two-word).
std::string f14(const std::string& s) {
    // The subtraction is unsigned, so s may have at most 14 characters; "3.1415927" has 9 and gets
    // 5 blanks in front.
    return std::string(14 - s.size(), ' ') + s;
}
std::string f24(const std::string& s) {
    // The widest text used here, "-2.5000000000000000E-300", has exactly 24 characters and gets no
    // blank at all.
    return std::string(24 - s.size(), ' ') + s;
}

TEST(ListOutput, Records) {
    struct Case {
        rt::OutList items;
        std::string line;
    };
    // Every record starts with one blank. After it, each number or logical brings a blank of its
    // own while text brings none, so -5, 7, "X", 0 becomes "  -5 7X 0" and "A", "B" becomes " AB".
    // An empty list still leaves the first blank. A logical word of 3 prints as T, just as 1 does.
    const Case cases[] = {
        {rt::out_list("ARRET ERRONE, CODE ", 86), " ARRET ERRONE, CODE  86"},
        {rt::out_list(86), "  86"},
        {rt::out_list(" GRID2X: LM=", 8000000), "  GRID2X: LM= 8000000"},
        {rt::out_list("ARRET NORMAL"), " ARRET NORMAL"},
        {rt::out_list(-5, 7, "X", 0), "  -5 7X 0"},
        {rt::out_list(INT_MIN), "  -2147483648"},
        {rt::out_list(true, rt::Logical{0}, rt::Logical{3}), "  T F T"},
        {rt::out_list("A", "B"), " AB"},
        {rt::out_list(), " "},
        {rt::out_list("TAB(7)=", 12), " TAB(7)= 12"},
        {rt::out_list(1.0f, "X"), "  " + f14("1.0000000") + "X"},
        {rt::out_list(" XO ", 0.5f, -2.0),
         "  XO  " + f14("0.50000000") + " " + f24("-2.0000000000000000")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::list_record(c.items), c.line);
}

TEST(ListOutput, RealFields) {
    struct Case {
        rt::OutItem item;
        std::string text;
    };
    // The argument's type picks the field, so the two lambdas must not be merged: 0.1 as a float
    // gives 0.10000000 in 14 columns, as a double 0.10000000000000001 in 24.
    auto r = [](float v) { return rt::out_list(v)[0]; };
    auto d = [](double v) { return rt::out_list(v)[0]; };
    // The values sit on both sides of the switch to an exponent. 12345678 uses up all eight digits
    // before the point and ends in a bare point, while 1.0e8f needs a ninth and changes form.
    // 0.05f is below 0.1, and the nearest float lies slightly above it, hence the final 1 in
    // 5.0000001E-02. Zero is below 0.1 too but stays in fixed point.
    const Case cases[] = {
        // one-word reals: 8 significant digits, fixed point from 0.1 up to below 10**8
        {r(1.0f), f14("1.0000000")},
        {r(0.0f), f14("0.0000000")},
        {r(-2.5f), f14("-2.5000000")},
        {r(0.1f), f14("0.10000000")},
        {r(0.05f), f14("5.0000001E-02")},
        {r(3.14159265f), f14("3.1415927")},
        {r(12345678.0f), f14("12345678.")},
        {r(1.0e8f), f14("1.0000000E+08")},
        {r(1.0e10f), f14("1.0000000E+10")},
        {r(-1.0e-20f), f14("-9.9999997E-21")},
        {r(std::numeric_limits<float>::max()), f14("3.4028235E+38")},
        {r(std::nanf("")), f14("NaN")},
        {r(-std::numeric_limits<float>::infinity()), f14("-Infinity")},
        // two-word reals: 17 significant digits, fixed point from 0.1 up to below 10**17
        {d(1.0), f24("1.0000000000000000")},
        {d(0.1), f24("0.10000000000000001")},
        {d(-1.0 / 3.0), f24("-0.33333333333333331")},
        {d(1.0e100), f24("1.0000000000000000E+100")},
        {d(-2.5e-300), f24("-2.5000000000000000E-300")},
        {d(0.0), f24("0.0000000000000000")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::list_item_text(c.item), c.text);
    // Outside reals an item's text is bare: the blank before -12 in a record comes from
    // list_record, not from the item. Blanks inside a text are kept at both ends.
    EXPECT_EQ(rt::list_item_text(rt::out_list(rt::Logical{1})[0]), "T");
    EXPECT_EQ(rt::list_item_text(rt::out_list(-12)[0]), "-12");
    EXPECT_EQ(rt::list_item_text(rt::out_list("  a ")[0]), "  a ");
}

class ListUnits : public rt_test::TempDirTest {};

// Unit 20 is never opened here: the first write connects it to fort.20 in the current directory.
TEST_F(ListUnits, WriteMakesOneRecordPerStatement) {
    ASSERT_EQ(rt::writel(20, "FIRST", 1), rt::IO_OK);
    ASSERT_EQ(rt::writel(20, "SECOND"), rt::IO_OK);
    // Closing comes before the comparison so that lines still held by the unit are on the file.
    rt::close(20);
    EXPECT_EQ(file_text("fort.20"), " FIRST 1\n SECOND\n");
}

// One input and the whole state expected after the read. All five items are compared even when the
// read fails, which also pins down the ones that must stay untouched.
struct ReadCase {
    // Shown through SCOPED_TRACE with any check that fails in this case.
    const char* what;
    std::string input; // the file read
    int status;
    std::int32_t i;
    float r;
    double d;
    std::string s; // 6 characters
    std::int32_t l;
};

// Every case starts from i = -1, r = -1, d = -1, s = "??????", l = 7.
TEST_F(ListUnits, ReadCases) {
    // As long as s itself, so a full Q afterwards means that no character of the item was written.
    const std::string Q = "??????";
    // Items are filled from left to right, and a failure keeps those already set: "1 1E39 3"
    // leaves i at 1, while r and everything after it hold their starting values. A repeat count
    // spreads over items of different types, each reading the text in its own way: "5*1" gives 1,
    // 1, 1 and "1     ", then fails because 1 is no logical. A null such as the one in "1,,3.25/"
    // uses up an item without changing it. An exponent may lack its letter: 1.5+3 is 1500.
    const ReadCase cases[] = {
        {"blanks", "1 2.5 3.25 'AB' T\n", rt::IO_OK, 1, 2.5f, 3.25, "AB    ", 1},
        {"commas", "1,2.5,3.25,'AB',F\n", rt::IO_OK, 1, 2.5f, 3.25, "AB    ", 0},
        {"commas with blanks", "1 , 2.5 ,3.25, 'AB' ,.TRUE.\n", rt::IO_OK, 1, 2.5f, 3.25, "AB    ",
         1},
        {"tabs and a carriage return", "1\t2\t3\t'A'\tT\r\n", rt::IO_OK, 1, 2, 3, "A     ", 1},
        {"empty field keeps the item", "1,,3.25/\n", rt::IO_OK, 1, -1, 3.25, Q, 7},
        {"blank between commas keeps the item", "1, ,3.25/\n", rt::IO_OK, 1, -1, 3.25, Q, 7},
        {"leading comma", ",2.5 3 'A' T\n", rt::IO_OK, -1, 2.5f, 3, "A     ", 1},
        {"slash ends the read", "4 /5 6\n", rt::IO_OK, 4, -1, -1, Q, 7},
        {"slash alone", "/\n", rt::IO_OK, -1, -1, -1, Q, 7},
        {"repeated value", "2*7 1*4.5 'X' F\n", rt::IO_OK, 7, 7, 4.5, "X     ", 0},
        {"repeated null", "3*,'X' F\n", rt::IO_OK, -1, -1, -1, "X     ", 0},
        {"repeated null then blank", "2* 8.5 'Y' T\n", rt::IO_OK, -1, -1, 8.5, "Y     ", 1},
        {"repeat over items of all types", "5*1\n", rt::IO_BAD_VALUE, 1, 1, 1, "1     ", 7},
        {"repeat longer than the list", "1 2 3 'A' 9*T\n", rt::IO_OK, 1, 2, 3, "A     ", 1},
        {"doubled quote", "1 2 3 'IT''S' T\n", rt::IO_OK, 1, 2, 3, "IT'S  ", 1},
        {"double-quote strings", "1 2 3 \"A\"\"B\" T\n", rt::IO_OK, 1, 2, 3, "A\"B   ", 1},
        {"separators inside quotes", "1 2 3 'A/B,C' T\n", rt::IO_OK, 1, 2, 3, "A/B,C ", 1},
        {"long text is cut", "1 2 3 'ABCDEFGH' T\n", rt::IO_OK, 1, 2, 3, "ABCDEF", 1},
        {"text without quotes", "1 2 3 WORD T\n", rt::IO_OK, 1, 2, 3, "WORD  ", 1},
        {"quoted text over two records", "1 2 3 'AB\nCD' T\n", rt::IO_OK, 1, 2, 3, "ABCD  ", 1},
        {"values over several records", "1\n\n2.5\n 3.25 'AB'\nT\n", rt::IO_OK, 1, 2.5f, 3.25,
         "AB    ", 1},
        {"comma at the start of the next record", "1\n,2.5 3 'A' T\n", rt::IO_OK, 1, 2.5f, 3,
         "A     ", 1},
        {"exponents", "-12 1.5D2 1.5d-1 'A' .false.\n", rt::IO_OK, -12, 150, 0.15, "A     ", 0},
        {"signed exponent without letter", "+3 1.5+3 -2.-1 'A' t\n", rt::IO_OK, 3, 1500, -0.2,
         "A     ", 1},
        {"integer limits", "-2147483648 .5 5. 'A' F\n", rt::IO_OK, INT_MIN, 0.5f, 5, "A     ", 0},
        {"empty file", "", rt::IO_END, -1, -1, -1, Q, 7},
        {"file ends before the list", "1 2\n", rt::IO_END, 1, 2, -1, Q, 7},
        {"unclosed quote at the end", "1 2 3 'AB\n", rt::IO_END, 1, 2, 3, Q, 7},
        {"not an integer", "X 2 3 'A' T\n", rt::IO_BAD_VALUE, -1, -1, -1, Q, 7},
        {"real into an integer", "1.5 2 3 'A' T\n", rt::IO_BAD_VALUE, -1, -1, -1, Q, 7},
        {"integer too large", "2147483648 2 3 'A' T\n", rt::IO_BAD_VALUE, -1, -1, -1, Q, 7},
        {"integer far too large", "99999999999999999999999 2\n", rt::IO_BAD_VALUE, -1, -1, -1, Q,
         7},
        {"one-word real out of range", "1 1E39 3 'A' T\n", rt::IO_BAD_VALUE, 1, -1, -1, Q, 7},
        {"two-word real out of range", "1 2 1D999 'A' T\n", rt::IO_BAD_VALUE, 1, 2, -1, Q, 7},
        {"reals too small become zero", "1 1E-50 -1D-999 'A' T\n", rt::IO_OK, 1, 0, -0.0, "A     ",
         1},
        {"not a real", "1 2.5.1 3 'A' T\n", rt::IO_BAD_VALUE, 1, -1, -1, Q, 7},
        {"exponent without digits", "1 2E 3 'A' T\n", rt::IO_BAD_VALUE, 1, -1, -1, Q, 7},
        {"quoted text into a real", "1 'A' 3 'B' T\n", rt::IO_BAD_VALUE, 1, -1, -1, Q, 7},
        {"not a logical", "1 2 3 'A' X\n", rt::IO_BAD_VALUE, 1, 2, 3, "A     ", 7},
        {"repeat count zero", "0*5\n", rt::IO_BAD_VALUE, -1, -1, -1, Q, 7},
        {"repeat count too large", "99999999999*5\n", rt::IO_BAD_VALUE, -1, -1, -1, Q, 7},
        {"text glued to a quoted string", "1 2 3 'A'B T\n", rt::IO_BAD_VALUE, 1, 2, 3, Q, 7},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name serves every case, which is why the unit is closed at the end of each
        // turn: the next open must start at the first byte of the new content.
        write_file("in", c.input);
        // A failure here ends the whole test, not just this case; TearDown then closes the unit.
        ASSERT_EQ(rt::open(10, rt::OpenSpec{"in", "OLD", "SEQUENTIAL", "", "NULL", 0}), rt::IO_OK);
        std::int32_t i = -1;
        float r = -1;
        double d = -1;
        std::string s = Q;
        std::int32_t l = 7;
        // The text is filled in place through a pointer and a size, so s must have its six
        // characters before the call. LogicalRef tells l apart from i: both are std::int32_t, and
        // a bare l would be read as an integer.
        const int st = rt::readl(10, i, r, d, rt::Chars{s.data(), s.size()}, rt::LogicalRef{&l});
        EXPECT_EQ(st, c.status);
        if (st != rt::IO_OK) {
            EXPECT_FALSE(rt::iomsg().empty());
        }
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(r, c.r);
        // This comparison allows a few units in the last place and takes 0.0 and -0.0 as equal, so
        // the case with -1D-999 checks that the value is zero but not its sign.
        EXPECT_DOUBLE_EQ(d, c.d);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(l, c.l);
        rt::close(10);
    }
}

// Each read statement begins on a new record: the first takes 1 and drops 2 and 3, so the second
// finds 4.
TEST_F(ListUnits, ReadLeavesTheRestOfTheRecord) {
    write_file("in", "1 2 3\n4\n");
    ASSERT_EQ(rt::open(10, rt::OpenSpec{"in", "OLD", "SEQUENTIAL", "", "NULL", 0}), rt::IO_OK);
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_EQ(rt::readl(10, a), rt::IO_OK);
    ASSERT_EQ(rt::readl(10, b), rt::IO_OK);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(rt::readl(10, c), rt::IO_END);
    // Reaching the end leaves the item as it was.
    EXPECT_EQ(c, 0);
}

// A read without items uses up one record and does not parse it; otherwise the words of the header
// would be refused as values. At the end of the file it still reports IO_END.
TEST_F(ListUnits, ReadWithoutItemsPassesOverARecord) {
    write_file("in", "HEADER LINE\n5\n");
    ASSERT_EQ(rt::open(10, rt::OpenSpec{"in", "OLD", "SEQUENTIAL", "", "NULL", 0}), rt::IO_OK);
    std::int32_t a = 0;
    ASSERT_EQ(rt::readl(10), rt::IO_OK);
    ASSERT_EQ(rt::readl(10, a), rt::IO_OK);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(rt::readl(10), rt::IO_END);
}

// Equality is exact on purpose. 17 digits bring any double back unchanged; 8 digits do so for
// 0.1f, written as 0.10000000, but not for every float, so take care when choosing another value
// for r.
TEST_F(ListUnits, WrittenLinesReadBack) {
    const float r = 0.1f;
    const double d = -1.0 / 3.0;
    ASSERT_EQ(rt::writel(21, 17, r, d, rt::Logical{1}), rt::IO_OK);
    // The unit stays open between writing and reading; rewind alone puts the position back before
    // the line.
    ASSERT_EQ(rt::rewind(21), rt::IO_OK);
    std::int32_t i = 0, l = 0;
    float r2 = 0;
    double d2 = 0;
    ASSERT_EQ(rt::readl(21, i, r2, d2, rt::LogicalRef{&l}), rt::IO_OK);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(r2, r);
    EXPECT_EQ(d2, d);
    EXPECT_EQ(l, 1);
}

TEST(ListInternal, ReadFromACharacterVariable) {
    std::int32_t i = 0;
    float r = 0;
    EXPECT_EQ(rt::readli("12 3.5", i, r), rt::IO_OK);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(r, 3.5f);
    // The text is one record with nothing after it: i takes 99, then r finds only blanks and the
    // read ends with IO_END instead of moving on to another record.
    EXPECT_EQ(rt::readli("  99   ", i, r), rt::IO_END);
    EXPECT_EQ(i, 99);
    EXPECT_EQ(rt::readli("", i), rt::IO_END);
    EXPECT_EQ(rt::readli("7,", i), rt::IO_OK);
    EXPECT_EQ(i, 7);
    // A string item keeps the length it has on entry, here 4, so ab is filled up with two blanks.
    std::string s(4, '#');
    EXPECT_EQ(rt::readli("'ab'", s), rt::IO_OK);
    EXPECT_EQ(s, "ab  ");
    // Just above half-way between 1 and the next one-word real: rounded once, upwards (a
    // detour through a two-word real would land on the half-way point and round to 1).
    EXPECT_EQ(rt::readli("1.0000000596046447753906250000001", r), rt::IO_OK);
    EXPECT_EQ(r, std::nextafter(1.0f, 2.0f));
    // A span counts as one item per element, so a single repeated value can fill the array; the
    // last element shows that the repeat reached its end.
    std::int32_t v[3] = {0, 0, 0};
    EXPECT_EQ(rt::readli("3*4", std::span<std::int32_t>(v)), rt::IO_OK);
    EXPECT_EQ(v[2], 4);
}

} // namespace
