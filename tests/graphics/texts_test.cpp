// Device texts at 2D and 3D points, and stroke texts from the built-in font.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "drawing_fixture.h"
#include "graphics/blocks.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/texts.h"
#include "graphics/views.h"
#include "graphics/windows.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// The list lives in a static because collect is a plain function and has no object to keep its
// segments in. It outlasts a test, so SetUp empties it.
std::vector<std::array<float, 4>>& collected() {
    static std::vector<std::array<float, 4>> segs;
    return segs;
}

// Stands in for segt2d as the pen handed to strsft: four floats, the start and the end of one
// segment, kept in the order they are drawn.
void collect(float x1, float y1, float x2, float y2) {
    collected().push_back({x1, y1, x2, y2});
}

class Texts : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        collected().clear();
    }
    // Writes along x from the origin with one character every 1.4. The last two numbers before the
    // pen give a cell 1 wide and 1.4 high, which is why the "A" below spans 0 to 1 by 0 to 1.4.
    static void stroke(std::string_view text, std::int32_t n) {
        const std::array<float, 3> pos = {0, 0, 0}, step = {1.4f, 0, 0}, dir = {1, 0, 0};
        strsft(text, n, pos, step, dir, 0, 1, 1.4f, collect, polic3);
    }
};

// The point of the text decides whether it is sent: x = 10 lies on the edge and still passes, x =
// 10.001 is dropped whole. A count of 0 sends nothing even at an inside point.
TEST_F(Texts, TwoDimensionalTextOnTheWindowEdge) {
    txt2d("BORD", 4, 10, 5);
    ASSERT_EQ(rec_->of(OP_TXTSRN).size(), 1u);
    const auto op = rec_->of(OP_TXTSRN)[0];
    EXPECT_EQ(op.r1, (std::vector<float>{10, 5}));
    EXPECT_EQ(op.i1[0], 4);
    EXPECT_EQ(op.text, "BORD");
    rec_->clear();
    txt2d("BORD", 4, 10.001f, 5);
    txt2d("BORD", 0, 5, 5);
    EXPECT_TRUE(rec_->ops.empty());
    clip(0);
    // clip(0) itself sends an operation to the device, so the record is emptied again before the
    // text.
    rec_->clear();
    txt2d("HORS", 4, 20, 5); // without clipping the device gets it
    EXPECT_EQ(rec_->of(OP_TXTSRN).size(), 1u);
}

// Both half-angles have tangent 1, so the window runs from -1 to 1 over 10 cm. The point (0.5, 0,
// -2) divides to x = 0.5 / 2 = 0.25, and 5 + 0.25 * 5 = 6.25; y = 0 lands in the middle, at 5.
// push and prepar come after prspct because prepar builds the working matrices from the settings
// of that moment.
TEST_F(Texts, ThreeDimensionalText) {
    prspct(std::atan(1.0f), std::atan(1.0f));
    push();
    prepar();
    rec_->clear();
    txt3d("P", 1, 0.5f, 0, -2);
    EXPECT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_DRAW3, OP_DRAW3, OP_TXTSRN}));
    EXPECT_EQ(rec_->ops[0].i1[0], -1);
    EXPECT_EQ(rec_->ops[1].i1[0], 0);
    EXPECT_FLOAT_EQ(rec_->ops[2].r1[0], 6.25f);
    EXPECT_FLOAT_EQ(rec_->ops[2].r1[1], 5);
    EXPECT_EQ(zeb8, 0);
    rec_->clear();
    txt3d("B", 1, 0, 0, 3); // behind the viewer
    EXPECT_TRUE(rec_->of(OP_TXTSRN).empty());
    // An answer of 0 means that the device accepts stereo. The text then goes out twice, half a
    // centimetre to either side of the 5 it would have without stereo.
    rec_->stereo_answer = 0;
    stereo(1, 0.2f);
    rec_->clear();
    txt3d("S", 1, 0, 0, -2);
    const auto texts = rec_->of(OP_TXTSRN);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].r1[0], 5.5f); // the same shifts as lines
    EXPECT_FLOAT_EQ(texts[1].r1[0], 4.5f);
}

TEST_F(Texts, TextSettings) {
    drw3tx(0.5f, 1, 2);
    float h, a;
    std::int32_t f;
    inqptx(h, a, f);
    EXPECT_EQ(h, 0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(f, 2);
}

TEST_F(Texts, StrokeA) {
    stroke("A", 1);
    ASSERT_EQ(collected().size(), 3u);
    // Two legs meet at the top of the cell, (0.5, 1.4), and the bar follows at half the height,
    // 0.7. The order is part of what is checked.
    const float want[3][4] = {{0, 0, 0.5f, 1.4f}, {0.5f, 1.4f, 1, 0}, {0.257f, 0.7f, 0.757f, 0.7f}};
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(collected()[k][j], want[k][j], 1e-5) << k << " " << j;
}

TEST_F(Texts, StrokeCountsAndCodes) {
    // 257 characters is the longest text drawn; one more and the whole text is refused, not cut.
    // Each "I" takes three segments, so 257 of them give 771.
    std::string long_text(258, 'I');
    stroke(long_text, 258);
    EXPECT_TRUE(collected().empty());
    stroke(long_text, 257);
    EXPECT_EQ(collected().size(), 257u * 3);
    // The position is the sum of 257 float additions, about 359.8, so rounding builds up and the
    // tolerance is wider than for the short text below.
    EXPECT_NEAR(zxposi[1], 257 * 1.4f, 1e-2); // summed step by step
    collected().clear();
    // Built from a character list because a C string would end at the zero. None of the three
    // codes draws, yet each advances the position by one step: 3 * 1.4 = 4.2.
    const std::string odd = {static_cast<char>(200), '\0', ' '};
    stroke(odd, 3);
    EXPECT_TRUE(collected().empty());
    EXPECT_NEAR(zxposi[1], 3 * 1.4f, 1e-5);
    // polic3 takes the code by reference and replaces one outside its table, here 300, by 1, which
    // has no glyph.
    std::int32_t code = 300;
    std::array<float, 16> g{};
    polic3(code, collect, g);
    EXPECT_EQ(code, 1);
}

TEST_F(Texts, StrokeGoesThroughThePen) {
    // The text direction is y, so the height of the cell points to -x. The bar at height 0.5
    // therefore lies at x = 1 - 0.5 and runs one cell width up, from y = 1 to y = 2.
    const std::array<float, 3> pos = {1, 1, 0}, step = {1, 0, 0}, dir = {0, 1, 0};
    strsft("-", 1, pos, step, dir, 0, 1, 1, segt2d, polic3);
    // Upwards: the bar of "-" at height 0.5 of the cell becomes a vertical segment.
    const auto s = segments();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0][0], 0.5f, 1e-6);
    EXPECT_NEAR(s[0][1], 1, 1e-6);
    EXPECT_NEAR(s[0][2], 0.5f, 1e-6);
    EXPECT_NEAR(s[0][3], 2, 1e-6);
}

TEST_F(Texts, EveryPrintableCharacterHasAGlyph) {
    const auto& v = stroke_values();
    for (int code = 1; code <= 128; ++code) {
        // Codes 33 to 126 have a glyph. The blank at 32 and the control codes give index 0, and
        // polic3 draws nothing for them.
        const bool printable = code >= 33 && code <= 126;
        EXPECT_EQ(glyph_index(code) != 0, printable) << code;
        collected().clear();
        std::int32_t c = code;
        std::array<float, 16> g{};
        // A column-major 4 x 4 matrix that scales the cell to 10 by 14; g[15] is the homogeneous
        // 1. The entries left at zero flatten z.
        g[0] = 10;
        g[5] = 14;
        g[15] = 1;
        polic3(c, collect, g);
        EXPECT_EQ(!collected().empty(), printable) << code;
        // The strokes stay near the cell.
        for (const auto& s : collected())
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_TRUE(s[k] >= -5 && s[k] <= 15) << code;
        // Every glyph ends with its end value.
        if (printable) {
            // Walks from the first value of the glyph to one of magnitude 800 or more, which
            // closes it. Reaching the end of the table instead would mean that the glyph has no
            // end value.
            std::size_t k = static_cast<std::size_t>(glyph_index(code));
            while (k < v.size() && std::fabs(v[k]) < 800)
                ++k;
            EXPECT_LT(k, v.size()) << code;
        }
    }
    EXPECT_EQ(v[static_cast<std::size_t>(blank_glyph_index())], 314.0f);
}

TEST_F(Texts, KnownGlyphValues) {
    const auto& v = stroke_values();
    // Copies one glyph out of the table, end value included. The end is recognised by its size,
    // not by one fixed number: the four glyphs below close with 850, 844, 846 and 921.
    auto glyph = [&](char c) {
        std::vector<float> out;
        for (std::size_t k = static_cast<std::size_t>(glyph_index(c)); k < v.size(); ++k) {
            out.push_back(v[k]);
            if (std::fabs(v[k]) >= 800) break;
        }
        return out;
    };
    EXPECT_EQ(glyph('1'), (std::vector<float>{210, -108, 10, 3, 4, -414, 309, 850}));
    EXPECT_EQ(glyph('+'), (std::vector<float>{507, 210, -105, 5, -410, 109, -2, 844}));
    EXPECT_EQ(glyph('-'), (std::vector<float>{507, 210, 104, -7, 846}));
    EXPECT_EQ(glyph('x'), (std::vector<float>{5, 7, -305, 5, -7, 304, 921}));
}

} // namespace
