// Colour tables: the basic table, the colour cube of larger tables, greys and the nearest
// entry.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/colours.h"

using namespace gfx;

namespace {

struct Table {
    std::vector<float> r, v, b;
    explicit Table(std::size_t n, float fill = -1) : r(n, fill), v(n, fill), b(n, fill) {}
    void expect(std::size_t k, float er, float ev, float eb) const {
        EXPECT_FLOAT_EQ(r[k], er) << "entry " << k;
        EXPECT_FLOAT_EQ(v[k], ev) << "entry " << k;
        EXPECT_FLOAT_EQ(b[k], eb) << "entry " << k;
    }
    // Entry k is the mean of basic colours a and z.
    void expect_mean(std::size_t k, int a, int z) const {
        float r1, v1, b1, r2, v2, b2;
        basic_colour(a, r1, v1, b1);
        basic_colour(z, r2, v2, b2);
        expect(k, (r1 + r2) / 2, (v1 + v2) / 2, (b1 + b2) / 2);
    }
};

TEST(ColourTables, SmallTablesAreTheFirstBasicColours) {
    Table t(8);
    zcolor(t.r, t.v, t.b, 8);
    const float want[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                              {0, 1, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    for (std::size_t k = 0; k < 8; ++k)
        t.expect(k, want[k][0], want[k][1], want[k][2]);
    Table two(2);
    zcolor(two.r, two.v, two.b, 2);
    two.expect(0, 1, 1, 1); // white first on a two-colour device
    two.expect(1, 0, 0, 0);
    Table sixteen(16);
    zcolor(sixteen.r, sixteen.v, sixteen.b, 16);
    sixteen.expect(8, 200.0f / 255, 200.0f / 255, 200.0f / 255);
    sixteen.expect(15, 88.0f / 255, 88.0f / 255, 88.0f / 255);
    Table none(3);
    zcolor(none.r, none.v, none.b, 0);
    none.expect(0, -1, -1, -1);
}

TEST(ColourTables, BasicTableRamps) {
    const float t = 1.0f / 13;
    struct Case {
        int k;
        float r, v, b;
    } cases[] = {
        {16, 11 * t, 1, 0},
        {27, 0, 1, 0},
        {28, 0, 1, t},
        {40, 0, 1, 1},
        {41, 0, 12 * t, 1},
        {53, 0, 0, 1},
        {54, t, 0, 1},
        {66, 1, 0, 1},
        {67, 1, 0, 12 * t},
        {78, 1, 0, t},
        {79, 1, 12 * t, 12 * t},
        {90, 1, t, t},
        {91, 1, 1, 12 * t},
        {102, 1, 1, t},
        {103, 12 * t, 1, 12 * t},
        {115, 12 * t, 1, 1},
        {127, 12 * t, 12 * t, 1},
        {139, 1, 12 * t, 1},
        {150, 1, t, 1},
        {151, t, 0, 0},
        {162, 12 * t, 0, 0},
        {163, t, t, 0},
        {175, 0, t, 0},
        {187, 0, t, t},
        {199, 0, 0, t},
        {211, t, 0, t},
        {222, 12 * t, 0, 12 * t},
        {223, 0, 0, 0},
        {224, t, t, t},
        {231, 8 * t, 8 * t, 8 * t},
        {232, 58.0f / 255, 137.0f / 255, 225.0f / 255},
        {255, 254.0f / 255, 209.0f / 255, 185.0f / 255},
    };
    for (const auto& c : cases) {
        float r = -1, v = -1, b = -1;
        basic_colour(c.k, r, v, b);
        EXPECT_FLOAT_EQ(r, c.r) << c.k;
        EXPECT_FLOAT_EQ(v, c.v) << c.k;
        EXPECT_FLOAT_EQ(b, c.b) << c.k;
    }
}

TEST(ColourTables, CubeOfSeventeen) {
    // c = 2, h = 2, g = 4: black, then 16 cube colours from white down to black.
    Table t(17);
    zcolor(t.r, t.v, t.b, 17);
    t.expect(0, 0, 0, 0);
    t.expect(1, 1, 1, 1);
    t.expect(2, 1, 1, 0);
    t.expect(3, 1, 2.0f / 3, 1);
    t.expect(16, 0, 0, 0);
}

TEST(ColourTables, CubeOf256EndsWithMeansOfBasicColours) {
    // c = 6, h = 6, g = 7: 252 cube colours, then the means of basic entries 254 and 255,
    // 253 and 254, 252 and 253.
    Table t(256);
    zcolor(t.r, t.v, t.b, 256);
    t.expect(1, 1, 1, 1);
    t.expect(2, 1, 1, 0.8f);
    t.expect(252, 0, 0, 0);
    t.expect_mean(253, 254, 255);
    t.expect_mean(254, 253, 254);
    t.expect_mean(255, 252, 253);
}

TEST(ColourTables, CubeOf64) {
    // c = 3, h = 4, g = 5: 60 cube colours, then three means.
    Table t(64);
    zcolor(t.r, t.v, t.b, 64);
    t.expect(1, 1, 1, 1);
    t.expect(2, 1, 1, 0.5f);
    t.expect(4, 1, 0.75f, 1);
    t.expect(60, 0, 0, 0);
    t.expect_mean(61, 254, 255);
    t.expect_mean(63, 252, 253);
}

TEST(ColourTables, CubeThatFillsTheTableLosesItsLastColour) {
    // n = 18: c = 2, h = 3, g = 3, 18 cube colours after black; the table keeps 18 entries.
    Table t(19, -1);
    zcolor(t.r, t.v, t.b, 18);
    t.expect(0, 0, 0, 0);
    t.expect(1, 1, 1, 1);
    t.expect(17, 0, 0, 1); // the 17th cube colour; the 18th (black) is not stored
    t.expect(18, -1, -1, -1);
}

TEST(ColourTables, TableNoLargerThanItsArrays) {
    Table t(5, -1);
    zcolor(t.r, t.v, t.b, 256);
    t.expect(0, 0, 0, 0);
    t.expect(4, 1, 1, 0.4f);
    Table g(3, -1);
    zgrey(g.r, g.v, g.b, 10);
    g.expect(2, 2.0f / 9, 2.0f / 9, 2.0f / 9);
}

TEST(ColourTables, Greys) {
    Table t(5);
    zgrey(t.r, t.v, t.b, 5);
    const float want[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (std::size_t k = 0; k < 5; ++k)
        t.expect(k, want[k], want[k], want[k]);
    Table one(1);
    zgrey(one.r, one.v, one.b, 1);
    one.expect(0, 1, 1, 1);
}

TEST(ColourTables, NearestEntry) {
    Table t(16);
    zcolor(t.r, t.v, t.b, 16);
    EXPECT_EQ(zfndtc(0.9f, 0.1f, 0.1f, t.r, t.v, t.b, 16), 1);
    EXPECT_EQ(zfndtc(0.5f, 0.5f, 0.5f, t.r, t.v, t.b, 16), 15); // dark grey, 0.155
    EXPECT_EQ(zfndtc(1, 1, 1, t.r, t.v, t.b, 16), 7);
    EXPECT_EQ(zfndtc(0, 0, 0, t.r, t.v, t.b, 16), 0);
    // Ties keep the earlier entry: black and entry 0 of a table of two equal colours.
    Table same(3, 0.5f);
    EXPECT_EQ(zfndtc(0.5f, 0.5f, 0.5f, same.r, same.v, same.b, 3), 0);
    EXPECT_EQ(zfndtc(0.5f, 0.5f, 0.5f, t.r, t.v, t.b, 0), 0);
}

TEST(ColourTables, NearestOfTwoIsExactOrNot) {
    Table two(2);
    zcolor(two.r, two.v, two.b, 2); // entry 0 white
    EXPECT_EQ(zfndtc(0, 0, 0, two.r, two.v, two.b, 2), 1);
    EXPECT_EQ(zfndtc(1, 1, 1, two.r, two.v, two.b, 2), 0);
    EXPECT_EQ(zfndtc(0.99f, 1, 1, two.r, two.v, two.b, 2), 1);
}

} // namespace
