// The window-to-viewport mapping, its repairs, the clip rectangle, and picks mapped back
// through the interactive window pair.
#include <gtest/gtest.h>

#include <string>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/input.h"
#include "graphics/recording_driver.h"
#include "graphics/windows.h"
#include "graphics_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// Opens the recording device, number 9, with a surface of 30 by 26 cm. The driver must exist
// before device() is called, and the record is emptied afterwards so that the tests count just
// their own operations.
class Windows : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        rec_ = std::make_unique<RecordingDriver>(9);
        std::string name(72, ' ');
        std::int32_t v[10] = {};
        (void)printed([&] { device(9, Ints(v, 10), name); });
        rec_->clear();
    }
    void TearDown() override {
        rec_.reset();
        GfxTest::TearDown();
    }
    // The device point of world point (x, y) by SCALE.
    static void map(float x, float y, float& xd, float& yd) {
        // SCALE occupies zeb1[37] to zeb1[52] by columns: the factors are its elements 0 and 5,
        // the offsets its elements 12 and 13.
        xd = zeb1[37] * x + zeb1[49];
        yd = zeb1[42] * y + zeb1[50];
    }
    std::unique_ptr<RecordingDriver> rec_;
};

// Window and viewport both start as the whole 30 by 26 surface, so SCALE is the identity: every
// fifth of the 16 elements is 1 and a world unit is a centimetre.
TEST_F(Windows, DeviceStartsWithCentimetres) {
    float x1, x2, y1, y2;
    inqmsq(x1, x2, y1, y2);
    EXPECT_EQ(x2, 30.0f);
    EXPECT_EQ(y2, 26.0f);
    inqfnt(x1, x2, y1, y2);
    EXPECT_EQ(x1, 0.0f);
    EXPECT_EQ(y2, 26.0f);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(zeb1[37 + k], (k % 5 == 0) ? 1.0f : 0.0f) << k;
}

TEST_F(Windows, WindowOntoViewport) {
    // Ten units onto ten centimetres and five onto five: both factors are 1 and the offsets are 2
    // and 1, so (10, 5) goes to (12, 6).
    masqu2(0, 10, 0, 5);
    fentr2(2, 12, 1, 6);
    float xd, yd;
    map(0, 0, xd, yd);
    EXPECT_FLOAT_EQ(xd, 2);
    EXPECT_FLOAT_EQ(yd, 1);
    map(10, 5, xd, yd);
    EXPECT_FLOAT_EQ(xd, 12);
    EXPECT_FLOAT_EQ(yd, 6);
    // fentr2 tells the device the new clip rectangle with the current switch.
    const auto clips = rec_->of(OP_CLIPHD);
    // A single operation also shows that masqu2, called before fentr2, sent no clip rectangle.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].r1, (std::vector<float>{2, 12, 1, 6}));
    EXPECT_EQ(clips[0].i1[0], 1);
}

TEST_F(Windows, ViewportLargerThanScreenIsClippedToIt) {
    masqu2(0, 1, 0, 1);
    // Two things are kept apart here. The clip rectangle is cut to the surface, 0 to 30 and 0 to
    // 26, while SCALE keeps the viewport as given: x = 1 maps to -5 + 45 = 40, beyond the edge.
    fentr2(-5, 40, -5, 30);
    EXPECT_EQ(zeb1[33], 0.0f);
    EXPECT_EQ(zeb1[34], 30.0f);
    EXPECT_EQ(zeb1[35], 0.0f);
    EXPECT_EQ(zeb1[36], 26.0f);
    float xd, yd;
    map(1, 1, xd, yd);
    EXPECT_FLOAT_EQ(xd, 40);
    EXPECT_FLOAT_EQ(yd, 30);
}

TEST_F(Windows, ReversedWindowMirrors) {
    // The bounds are taken in the order given. From 10 down to 0 over 10 cm the factor is -1 and
    // the offset 10, so x = 10 goes to 0 and x = 0 to 10.
    masqu2(10, 0, 0, 5);
    fentr2(0, 10, 0, 5);
    float xd, yd;
    map(10, 0, xd, yd);
    EXPECT_FLOAT_EQ(xd, 0);
    map(0, 0, xd, yd);
    EXPECT_FLOAT_EQ(xd, 10);
}

TEST_F(Windows, EmptyWorldWindowTakesTheViewport) {
    fentr2(2, 12, 1, 6);
    // A window from 1 to 1 has no width to divide by, so masqu2 prints both rectangles and puts
    // the viewport in its place. The factors become 1, whatever the viewport is.
    const std::string out = printed([] { masqu2(1, 1, 0, 5); });
    EXPECT_TRUE(out.find(" MASQUE DE COTE NUL  (ON LE PRENS EGAL A LA FENETRE)") !=
                std::string::npos)
        << out;
    EXPECT_TRUE(has_line(out, "      MASQUE =      1.0000000      1.0000000      0.0000000      "
                              "5.0000000"))
        << out;
    EXPECT_TRUE(has_line(out, "      FENETRE=      2.0000000      12.000000      1.0000000      "
                              "6.0000000"))
        << out;
    // World coordinates are now centimetres on the surface.
    float xd, yd;
    map(3, 4, xd, yd);
    EXPECT_FLOAT_EQ(xd, 3);
    EXPECT_FLOAT_EQ(yd, 4);
}

TEST_F(Windows, EmptyViewportTakesTheScreen) {
    masqu2(0, 10, 0, 10);
    // The same repair one step further out: a viewport without width is replaced by the whole
    // surface, and inqfnt gives back the replacement, not the values passed in.
    const std::string out = printed([] { fentr2(3, 3, 0, 5); });
    EXPECT_TRUE(out.find(" FENETRE DE COTE NUL  (ON L'A PREND EGALE A L'ECRAN)") !=
                std::string::npos)
        << out;
    float x1, x2, y1, y2;
    inqfnt(x1, x2, y1, y2);
    EXPECT_EQ(x2, 30.0f);
    EXPECT_EQ(y2, 26.0f);
}

TEST_F(Windows, NoRepairWithoutDevice) {
    masqu2(0, 10, 0, 5);
    const float a = zeb1[37];
    // zeb6 = 0 stands for no open device. The empty window is still stored, as zeb5[2] shows, but
    // nothing is printed and SCALE keeps its earlier factors.
    zeb6 = 0;
    const std::string out = printed([] { masqu2(1, 1, 0, 5); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(zeb1[37], a);
    EXPECT_EQ(zeb5[2], 1.0f);
}

TEST_F(Windows, EmptyScreenStopsAfterThreeRepairs) {
    const std::string out = abort_output([] {
        // With the surface itself empty, the rectangle put in place of the empty viewport is empty
        // too, so repairing cannot succeed. The routine has to stop with its message instead of
        // trying for ever.
        for (int k = 1; k <= 4; ++k)
            zeb13[k] = 0;
        fentr2(1, 1, 0, 0);
    });
    EXPECT_TRUE(out.find("######## BUG IN BUG3D????  L= 2222") != std::string::npos) << out;
}

TEST_F(Windows, ClipSwitches) {
    clip(0);
    ASSERT_EQ(rec_->of(OP_CLIPHD).size(), 1u);
    EXPECT_EQ(rec_->of(OP_CLIPHD)[0].i1[0], 0); // still sent, so the device stops clipping
    EXPECT_EQ(zeb3[1], 0);
    // A non-zero switch such as 5 reaches the device as 1.
    clip(5);
    EXPECT_EQ(rec_->of(OP_CLIPHD)[1].i1[0], 1);
    clip3(0, 1);
    EXPECT_EQ(zeb3[3], 0);
    EXPECT_EQ(zeb7, 1);
    // The two depth limits are stored as given, next to the 2D window in zeb5.
    masqu3(0.5f, 100);
    EXPECT_EQ(zeb5[13], 0.5f);
    EXPECT_EQ(zeb5[14], 100.0f);
}

TEST_F(Windows, ScreenSizeIsAskedAgain) {
    // The surface grows from 30 to 40 cm after the device was opened. szscrn asks the driver again
    // and refreshes zeb13, so the later fentr2 cuts its viewport at 40, not at 30.
    rec_->surface[1] = 40;
    float x1, x2, y1, y2;
    szscrn(x1, x2, y1, y2);
    EXPECT_EQ(x2, 40.0f);
    EXPECT_EQ(zeb13[2], 40.0f);
    fentr2(0, 50, 0, 10);
    EXPECT_EQ(zeb1[34], 40.0f);
}

class Picks : public GfxTest {};

// The pick arrives at (10, 15) on an input area of 30 by 26. With equal rectangles it comes back
// unchanged; the second window then shows scaling and reversal together.
TEST_F(Picks, NullInputThroughTheWindowPair) {
    std::string name(72, ' ');
    std::int32_t out[10] = {}, in[10] = {};
    std::int32_t n = -3;
    (void)printed([&] { defdev(n, Ints(out, 10), Ints(in, 10), name); });
    // The null device has no cursor: the pair is set by hand.
    zeb10.device = 3;
    (void)printed([] {
        fentri(0, 30, 0, 26);
        masqui(0, 30, 0, 26);
    });
    float x = 0, y = 0;
    char key = ' ';
    std::string trace = printed([&] { getxyc(x, y, key); });
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 15);
    EXPECT_EQ(static_cast<unsigned char>(key), 251);
    // Key 251 is byte 0xFB, printed raw between the quotes.
    EXPECT_EQ(trace, "  GETXYC      10.000000      15.000000 '\xFB'\n");
    (void)printed([] { masqui(0, 300, 100, 0); });
    (void)printed([&] { getxyc(x, y, key); });
    // x is 10 / 30 of 300, so 100. The y window runs from 100 down to 0, which gives 100 - 15 / 26
    // * 100, about 42.3.
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 100 - 1500.0f / 26);
}

TEST_F(Picks, EmptyInteractiveViewportTakesTheInputArea) {
    std::string name(72, ' ');
    std::int32_t out[10] = {}, in[10] = {};
    std::int32_t n = -3;
    (void)printed([&] { defdev(n, Ints(out, 10), Ints(in, 10), name); });
    zeb10.device = 3;
    // A viewport from 2 to 2 has no width, so the input area takes its place. The message lists
    // that area, and zeb10.w[7] holds its right edge afterwards.
    const std::string text = printed([] { fentri(2, 2, 0, 5); });
    EXPECT_TRUE(text.find(" FENTRI DE COTE NUL (ON L'A PREND EGALE A L'ECRAN)") !=
                std::string::npos)
        << text;
    EXPECT_TRUE(has_line(text, "  SZSCRI      0.0000000      30.000000      0.0000000      "
                               "26.000000"))
        << text;
    EXPECT_EQ(zeb10.w[7], 30.0f);
}

TEST_F(Picks, RecordedPicksAreMapped) {
    RecordingDriver rec(9);
    // An answer of 0 tells defdev that this device has a cursor, so the window pair is set up
    // without the calls by hand that the null device needs. The number passed is negative, the
    // stored one positive.
    rec.cursor_answer = 0;
    rec.picks.push_back({3, 4, 'a'});
    std::string name(72, ' ');
    std::int32_t out[10] = {}, in[10] = {};
    std::int32_t n = -9;
    (void)printed([&] { defdev(n, Ints(out, 10), Ints(in, 10), name); });
    EXPECT_EQ(zeb10.device, 9);
    masqui(0, 60, 0, 52); // twice the input area
    float x = 0, y = 0;
    // The pick at (3, 4) doubles to (6, 8), since 60 by 52 units lie over 30 by 26 cm.
    char key = ' ';
    getxyc(x, y, key);
    EXPECT_FLOAT_EQ(x, 6);
    EXPECT_FLOAT_EQ(y, 8);
    EXPECT_EQ(key, 'a');
}

} // namespace
