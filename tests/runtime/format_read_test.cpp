// Formatted input: fields of every kind, blanks, short records, further records and faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/format.h"

namespace {

// Reads through fmt from the given records; the status of the read.
int read_records(std::string_view fmt, const std::vector<std::string>& recs,
                 const rt::InList& items, bool blank_zero = false) {
    std::size_t k = 0;
    return rt::format_read(
        rt::parse_format(fmt), items,
        [&](std::string& r) {
            if (k >= recs.size()) return static_cast<int>(rt::IO_END);
            r = recs[k++];
            return 0;
        },
        blank_zero);
}

// One field read into an item of type T: the status and the value (the item starts at -1).
template <class T> struct FieldCase {
    const char* fmt;
    const char* field;
    int status;
    T value;
};

template <class T> void check_fields(const std::vector<FieldCase<T>>& cases) {
    for (const auto& c : cases) {
        T v = -1;
        EXPECT_EQ(rt::readi(c.field, c.fmt, v), c.status) << c.fmt << " '" << c.field << "'";
        if constexpr (std::is_same_v<T, double>)
            EXPECT_DOUBLE_EQ(v, c.value) << c.fmt << " '" << c.field << "'";
        else
            EXPECT_EQ(v, c.value) << c.fmt << " '" << c.field << "'";
    }
}

TEST(FormatRead, IntegerFields) {
    const std::vector<FieldCase<std::int32_t>> cases = {
        {"(I4)", "  12", 0, 12},
        {"(I4)", "-12 ", 0, -12},
        {"(I4)", "+7", 0, 7},
        {"(I4)", "    ", 0, 0},
        {"(I4)", "", 0, 0}, // a short record reads as blanks
        {"(I4)", " 1 2", 0, 12},
        {"(BZ,I4)", " 1 2", 0, 102},
        {"(BZ,I4)", "1", 0, 1000},
        {"(BN,I8)", "   42   ", 0, 42},
        {"(BN,I16)", "12345678901", rt::IO_BAD_VALUE, -1}, // beyond 32 bits
        {"(I11)", "-2147483648", 0, std::numeric_limits<std::int32_t>::min()},
        {"(I11)", " 2147483648", rt::IO_BAD_VALUE, -1},
        {"(I24)", "999999999999999999999999", rt::IO_BAD_VALUE, -1}, // beyond 64 bits
        {"(I4)", "12AB", rt::IO_BAD_VALUE, -1},
        {"(I4)", "1.0 ", rt::IO_BAD_VALUE, -1},
        {"(I4)", "  - ", rt::IO_BAD_VALUE, -1},
        {"(I4)", "1-2 ", rt::IO_BAD_VALUE, -1},
        {"(T5,I2)", "1234567", 0, 56},
        {"(2X,I2)", "1234567", 0, 34},
        {"(G10.0)", "42", 0, 42},
    };
    check_fields(cases);
}

TEST(FormatRead, RealFields) {
    const std::vector<FieldCase<double>> cases = {
        {"(BN,E16.0)", "1.5", 0, 1.5},
        {"(BN,E16.0)", "15", 0, 15},
        {"(BN,E16.0)", "  1.5E3", 0, 1500},
        {"(BN,E16.0)", "1.5d3", 0, 1500},
        {"(BN,E16.0)", "1.5+3", 0, 1500},
        {"(BN,E16.0)", "1.5E-3", 0, 0.0015},
        {"(BN,E16.0)", "-.25e-1", 0, -0.025},
        {"(BN,E16.0)", "1.E2", 0, 100},
        {"(BN,E16.0)", "", 0, 0},
        {"(BN,E16.0)", "1 . 5", 0, 1.5},
        {"(BN,E16.0)", "1.5E", rt::IO_BAD_VALUE, -1},
        {"(BN,E16.0)", "1.2.3", rt::IO_BAD_VALUE, -1},
        {"(BN,E16.0)", "E5", rt::IO_BAD_VALUE, -1},
        {"(BN,E16.0)", "ABC", rt::IO_BAD_VALUE, -1},
        {"(BN,E16.0)", "1E99999999999", rt::IO_BAD_VALUE, -1}, // too large for a real
        {"(BN,E16.0)", "1E-99999999999", 0, 0},
        // implied decimal point: without one the last d digits are decimals
        {"(F6.2)", "  1234", 0, 12.34},
        {"(F6.2)", "12.5", 0, 12.5},
        {"(E10.3)", "12345E2", 0, 1234.5},
        {"(BZ,F6.2)", "  1 5 ", 0, 10.5},
        {"(BN,G32.16)", "12.", 0, 12},
        {"(BN,G32.16)", "3.E2", 0, 300},
        {"(BN,G32.16)", "12", 0, 12e-16},
        {"(D25.17)", "0.12345678901234567D+01", 0, 1.2345678901234567},
        // scale factor: divides a value without exponent only
        {"(1P,F10.0)", "5", 0, 0.5},
        {"(1P,E10.0)", "5E0", 0, 5},
        {"(-2P,F10.0)", "5", 0, 500},
    };
    check_fields(cases);
    // A one-word real gets the value rounded once from the decimal text.
    float f = 0;
    EXPECT_EQ(rt::readi("0.1", "(F10.0)", f), 0);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(rt::readi("16777217", "(F10.0)", f), 0);
    EXPECT_EQ(f, 16777216.0f);
}

TEST(FormatRead, BlankHandlingFollowsTheUnitUntilBnOrBz) {
    std::int32_t v = 0;
    EXPECT_EQ(read_records("(I4)", {"1   "}, rt::in_list(v), true), 0);
    EXPECT_EQ(v, 1000);
    EXPECT_EQ(read_records("(BN,I4)", {"1   "}, rt::in_list(v), true), 0);
    EXPECT_EQ(v, 1);
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(read_records("(I2,BZ,I2)", {"1 1 "}, rt::in_list(a, b)), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 10);
}

TEST(FormatRead, LogicalFields) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"   T", 1}, {"   F", 0}, {".TRUE.", 1}, {"  .false.", 0}, {"t", 1},
        {"  .f", 0}, {"FAUX", 0}, {"", -1},      {"   X", -1},     {"  . ", -1},
    };
    for (const auto& [field, want] : cases) {
        std::int32_t v = -1;
        const int st = rt::readi(field, "(L9)", rt::LogicalRef{&v});
        EXPECT_EQ(st, want < 0 ? rt::IO_BAD_VALUE : 0) << "'" << field << "'";
        EXPECT_EQ(v, want) << "'" << field << "'";
    }
}

TEST(FormatRead, TextFields) {
    std::string s(6, '?');
    EXPECT_EQ(rt::readi("ABCDEFGH", "(A8)", s), 0);
    EXPECT_EQ(s, "CDEFGH"); // a wider field gives its rightmost characters
    EXPECT_EQ(rt::readi("ABCDEFGH", "(A4)", s), 0);
    EXPECT_EQ(s, "ABCD  "); // a narrower one is padded
    EXPECT_EQ(rt::readi("ABC", "(A)", s), 0);
    EXPECT_EQ(s, "ABC   "); // the short record reads as blanks
    char buf[3] = {'x', 'x', 'x'};
    EXPECT_EQ(rt::readi("12345", "(2X,A)", rt::Chars{buf, 3}), 0);
    EXPECT_EQ(std::string(buf, 3), "345");
}

TEST(FormatRead, WordsOfFourCharacters) {
    // (20A4) into an array of words from a short record.
    std::vector<std::int32_t> w(20, 0);
    EXPECT_EQ(rt::readi("C1(X,Y)=X*X+Y*Y-1;", "(20A4)", std::span<std::int32_t>(w)), 0);
    const char* expect = "C1(X,Y)=X*X+Y*Y-1;  ";
    for (int i = 0; i < 5; ++i) {
        char got[4];
        std::memcpy(got, &w[static_cast<std::size_t>(i)], 4);
        EXPECT_EQ(std::string(got, 4), std::string(expect + 4 * i, 4)) << i;
    }
    char blank[4];
    std::memcpy(blank, &w[19], 4);
    EXPECT_EQ(std::string(blank, 4), "    ");
    std::int32_t one = 0;
    EXPECT_EQ(rt::readi("AB", "(A2)", one), 0);
    std::memcpy(blank, &one, 4);
    EXPECT_EQ(std::string(blank, 4), "AB  ");
    // The count of lines held in a word as "(I4)".
    std::int32_t n = 0;
    EXPECT_EQ(rt::readi("   3", "(I4)", n), 0);
    EXPECT_EQ(n, 3);
}

TEST(FormatRead, FurtherRecordsAndTheEnd) {
    std::int32_t a = 0, b = 0, c = 0;
    EXPECT_EQ(read_records("(I4/I4)", {"   1", "   2"}, rt::in_list(a, b)), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Reversion reads the next record.
    EXPECT_EQ(read_records("(2I2)", {" 1 2 9", " 3"}, rt::in_list(a, b, c)), 0);
    EXPECT_EQ(c, 3);
    // The end of the input.
    EXPECT_EQ(read_records("(I4/I4)", {"   7"}, rt::in_list(a, b)), rt::IO_END);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(read_records("(I4)", {}, rt::in_list(a)), rt::IO_END);
    // A read takes one record even with no items; '/' skips records.
    EXPECT_EQ(read_records("(A)", {"x"}, {}), 0);
    EXPECT_EQ(read_records("(/,I2)", {"99", " 5"}, rt::in_list(a)), 0);
    EXPECT_EQ(a, 5);
    // An item that does not suit its descriptor.
    float f = 0;
    EXPECT_EQ(read_records("(I4)", {"   1"}, rt::in_list(f)), rt::IO_BAD_VALUE);
    EXPECT_EQ(read_records("(L4)", {"   T"}, rt::in_list(f)), rt::IO_BAD_VALUE);
    EXPECT_EQ(read_records("(F4.0)", {"   1"}, rt::in_list(a)), rt::IO_BAD_VALUE);
    // A literal passes over its columns.
    EXPECT_EQ(read_records("('ab',I2)", {"xx12"}, rt::in_list(a)), 0);
    EXPECT_EQ(a, 12);
}

} // namespace
