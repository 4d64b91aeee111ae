// Output edge cases: extreme numbers, scale factors, positioning, stops, reversion and faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/format.h"

namespace {

using Lines = std::vector<std::string>;

struct Field {
    const char* fmt;
    rt::OutList items;
    std::string expected;
};

TEST(FormatWrite, NumberFields) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Field> cases = {
        // zero and negative zero
        {"(E15.7)", rt::out_list(-0.0), " -0.0000000E+00"},
        {"(F8.3)", rt::out_list(-0.0f), "  -0.000"},
        {"(G12.6)", rt::out_list(-0.0), "-0.00000    "},
        {"(D13.7)", rt::out_list(0.0), "0.0000000D+00"},
        // huge and tiny exponents: three digits drop the letter, Ew.dEe widens the exponent
        {"(E15.7)", rt::out_list(1.0e100), "  0.1000000+101"},
        {"(E15.7)", rt::out_list(-1.0e-100), " -0.1000000E-99"},
        {"(E15.7)", rt::out_list(1.0e-310), "  0.1000000-309"},
        {"(E16.7E3)", rt::out_list(1.0e100), "  0.1000000E+101"},
        {"(E16.7E3)", rt::out_list(1.0), "  0.1000000E+001"},
        {"(E15.7E1)", rt::out_list(1.0e10), "***************"},
        {"(E15.7E1)", rt::out_list(1.0), "   0.1000000E+1"},
        {"(G15.7E3)", rt::out_list(1.0e200), " 0.1000000E+201"},
        {"(G15.7E3)", rt::out_list(1.0), "  1.000000     "},
        // a one-word real is written from its own value
        {"(E15.8)", rt::out_list(1.0e-5f), " 0.99999997E-05"},
        {"(E15.8)", rt::out_list(1.0e-5), " 0.10000000E-04"},
        // correct rounding, ties to even on exact binary values
        {"(F5.1)", rt::out_list(0.25), "  0.2"},
        {"(F5.1)", rt::out_list(0.35), "  0.3"}, // 0.35 is 0.34999... in binary
        {"(E10.3)", rt::out_list(9.9996), " 0.100E+02"},
        // fields too narrow
        {"(F4.1)", rt::out_list(-10.0), "****"},
        {"(F4.2)", rt::out_list(-0.5), "-.50"},
        {"(E9.3)", rt::out_list(-1.0), "-.100E+01"},
        {"(E8.3)", rt::out_list(-1.0), "********"},
        {"(F10.3)", rt::out_list(1.0e300), "**********"},
        {"(F3.0)", rt::out_list(7.0), " 7."},
        // scale factors
        {"(1P,E15.7)", rt::out_list(1.0), "  1.0000000E+00"},
        {"(2PE15.7)", rt::out_list(1.0), "  10.000000E-01"},
        {"(-1P,E15.7)", rt::out_list(1.0), "  0.0100000E+02"},
        {"(1P,F8.3)", rt::out_list(1.5), "  15.000"},
        {"(1P,D13.5)", rt::out_list(-123.456), " -1.23456D+02"},
        // not numbers
        {"(E15.7)", rt::out_list(std::nan("")), "            NaN"},
        {"(F10.3)", rt::out_list(-inf), " -Infinity"},
        {"(F4.1)", rt::out_list(inf), " Inf"},
        {"(F2.1)", rt::out_list(inf), "**"},
        // integers, 64-bit ones too
        {"(I20)", rt::out_list(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"(I19)", rt::out_list(std::numeric_limits<std::int64_t>::min()), std::string(19, '*')},
        {"(I14)", rt::out_list(1LL << 40), " 1099511627776"},
        {"(I4.0)", rt::out_list(0), "    "},
        {"(I4.4)", rt::out_list(-7), "****"},
        // the general descriptor on other items
        {"(G6.2)", rt::out_list(42), "    42"},
        {"(G3.1)", rt::out_list(true), "  T"},
        {"(G5.1)", rt::out_list("AB"), "   AB"},
        {"(L1)", rt::out_list(rt::Logical{7}), "T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::format_lines(c.fmt, c.items), Lines{c.expected}) << c.fmt;
    }
}

TEST(FormatWrite, TextAndWordFields) {
    const std::int32_t abcd = 'A' | ('B' << 8) | ('C' << 16) | ('D' << 24);
    EXPECT_EQ(rt::lines("(A)", abcd), Lines{"ABCD"});
    EXPECT_EQ(rt::lines("(A6)", abcd), Lines{"  ABCD"});
    EXPECT_EQ(rt::lines("(A2)", abcd), Lines{"AB"});
    EXPECT_EQ(rt::lines("(A,A3,A)", "", "", "X"), Lines{"   X"});
    const std::vector<int> ws = {abcd, abcd};
    EXPECT_EQ(rt::lines("(20A4)", ws), Lines{"ABCDABCD"});
}

TEST(FormatWrite, Positioning) {
    EXPECT_EQ(rt::lines("(T10,'B',T1,'A')"), Lines{"A        B"});
    EXPECT_EQ(rt::lines("(5X,'A',TL3,'B')"), Lines{"   B A"});
    EXPECT_EQ(rt::lines("(TL5,'A')"), Lines{"A"});
    EXPECT_EQ(rt::lines("('A',TR2,'B')"), Lines{"A  B"});
    // Moving without writing afterwards does not lengthen the record.
    EXPECT_EQ(rt::lines("('A',5X)"), Lines{"A"});
    EXPECT_EQ(rt::lines("('A',T30)"), Lines{"A"});
    EXPECT_EQ(rt::lines("(1X)"), Lines{""});
    // Blanks, lower case and commas left out around '/' and ':'.
    EXPECT_EQ(rt::lines(" ( i 3 , 2 x , 'B' / 'C' : i2 ) ", 5), (Lines{"  5  B", "C"}));
    EXPECT_EQ(rt::lines("(8(a,a/))", "a", "b"), (Lines{"ab", ""}));
    EXPECT_EQ(rt::lines("(1PE10.3)", 2.0), Lines{" 2.000E+00"});
    EXPECT_EQ(rt::lines("(3HA'B,'C')"), Lines{"A'BC"});
}

TEST(FormatWrite, StopsAndReversion) {
    // No items: the literals up to the first data descriptor.
    EXPECT_EQ(rt::lines("(A)"), Lines{""});
    EXPECT_EQ(rt::lines("(' X=',I3,' Y=',I3)"), Lines{" X="});
    EXPECT_EQ(rt::lines("(I3,:,' END')", 1), Lines{"  1"});
    EXPECT_EQ(rt::lines("(I3,' END')", 1), Lines{"  1 END"});
    // Reversion to the last group of the outermost list, with its repeat count.
    EXPECT_EQ(rt::lines("('X',2(I2),'Y')", 1, 2, 3, 4, 5), (Lines{"X 1 2Y", " 3 4Y", " 5"}));
    EXPECT_EQ(rt::lines("(I2,(I3,(I1)))", 1, 2, 3, 4, 5), (Lines{" 1  23", "  45"}));
    EXPECT_EQ(rt::lines("(2I3)", 1, 2, 3), (Lines{"  1  2", "  3"}));
    // Records from '/' and repeat counts on it.
    EXPECT_EQ(rt::lines("(I1,2/,I1)", 1, 2), (Lines{"1", "", "2"}));
    EXPECT_EQ(rt::lines("(//)"), (Lines{"", ""}));
    EXPECT_EQ(rt::lines("()"), Lines{""});
}

TEST(FormatWrite, FaultsAreStatuses) {
    auto write = [](std::string_view fmt, const rt::OutList& items, Lines& out) {
        out.clear();
        std::string err;
        const rt::Format* f = rt::try_parse_format(fmt, &err);
        EXPECT_NE(f, nullptr) << err;
        return rt::format_write(*f, items, [&out](std::string_view r) {
            out.emplace_back(r);
            return 0;
        });
    };
    Lines out;
    // An item that does not suit its descriptor; what was built before is kept.
    EXPECT_EQ(write("(' N=',I4)", rt::out_list(1.5), out), rt::IO_BAD_VALUE);
    EXPECT_EQ(out, Lines{" N="});
    EXPECT_EQ(write("(F8.2)", rt::out_list(3), out), rt::IO_BAD_VALUE);
    EXPECT_EQ(write("(L2)", rt::out_list("T"), out), rt::IO_BAD_VALUE);
    EXPECT_EQ(write("(A)", rt::out_list(1.0), out), rt::IO_BAD_VALUE);
    // Items and no data descriptor to take them.
    EXPECT_EQ(write("(' X')", rt::out_list(1), out), rt::IO_BAD_FORMAT);
    EXPECT_EQ(write("(I2,(' X'))", rt::out_list(1, 2), out), rt::IO_BAD_FORMAT);
    // The sink's first fault stops the writing.
    int calls = 0;
    const int st = rt::format_write(rt::parse_format("(I2)"), rt::out_list(1, 2, 3),
                                    [&calls](std::string_view) {
                                        ++calls;
                                        return static_cast<int>(rt::IO_SYSTEM);
                                    });
    EXPECT_EQ(st, rt::IO_SYSTEM);
    EXPECT_EQ(calls, 1);
}

TEST(FormatWrite, ParsedOncePerText) {
    const rt::Format* a = rt::try_parse_format("(I12)", nullptr);
    const rt::Format* b = rt::try_parse_format(std::string("(I") + "12)", nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(&rt::parse_format("(I12)"), a);
}

} // namespace
