// Numbers and strings as the PostScript file holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/postscript/ps_text.h"

using namespace gfx;

namespace {

TEST(PsText, ShortestNumbers) {
    struct Case {
        float x;
        const char* text;
        int l;
    } cases[] = {
        {0.3f, ".3", 3},
        {-0.25f, "-.25", 5},
        {12, "12.", 4},
        {0, "0.", 3},
        {1, "1.", 3},
        {-1, "-1.", 4},
        {1.5f, "1.5", 4},
        {123.456f, "123.5", 6},
        {0.0004f, "0.", 3},
        {-0.0001f, "0.", 3}, // never "-."
        {12345, "1234.5E+01", 11},
        {1e13f, "1000.0E+10", 11}, // an exponent keeps its zeros
        {9999.6f, "9999.6E+00", 11},
        {-5000.5f, "-5000.", 7},
        {std::nanf(""), "0.", 3},
        {INFINITY, "0.", 3},
    };
    for (const auto& c : cases) {
        std::int32_t l = 0;
        EXPECT_EQ(cvreel(c.x, l), c.text) << c.x;
        EXPECT_EQ(l, c.l) << c.x;
    }
}

TEST(PsText, EscapedStrings) {
    std::int32_t n = 0;
    EXPECT_EQ(spstg("a(b)", n), "a\\(b\\)");
    EXPECT_EQ(n, 6);
    EXPECT_EQ(spstg("c:\\d", n), "c:\\\\d");
    EXPECT_EQ(spstg(std::string("x\ny\r", 4), n), "x\\012y\\015");
    // Full: an escaped character is dropped, and the copy ends, when fewer than two places
    // are left.
    const std::string s = spstg(std::string(254, 'a') + "(b", n);
    EXPECT_EQ(n, 254);
    EXPECT_EQ(spstg(std::string(300, 'z'), n).size(), 255u);
    EXPECT_EQ(comment_text(std::string("a\nb", 3)), "a b");
}

} // namespace
