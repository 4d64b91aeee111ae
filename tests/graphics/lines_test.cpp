// Pen lines: the 2D mapping and clipping, the 3D pipeline with perspective, pyramid and depth
// clipping, stereo copies, and the segment clippers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "drawing_fixture.h"
#include "graphics/blocks.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/views.h"
#include "graphics/windows.h"

using namespace gfx;
using namespace gfxtest;

namespace {

using Seg = std::vector<float>;

class Lines : public DrawingTest {
  protected:
    // Perspective with tan a = tan b = 1 (world window -1..1 onto the viewport 0..10, so a
    // device x is 5 x + 5), camera space equal to world space.
    void perspective(float znear, float zfar) {
        prspct(std::atan(1.0f), std::atan(1.0f));
        masqu3(znear, zfar);
        push();
        prepar();
        rec_->clear();
    }
    static void expect_segment(const Seg& got, const Seg& want) {
        ASSERT_EQ(got.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], want[k], 1e-4) << k;
    }
};

TEST_F(Lines, SegmentClippedToTheRectangle) {
    mov2to(-5, 1);
    lin2to(5, 1);
    ASSERT_EQ(segments().size(), 1u);
    expect_segment(segments()[0], {0, 1, 5, 1});
    EXPECT_EQ(zeb3[4], 0);
}

TEST_F(Lines, HiddenSegmentStillMovesThePen) {
    segt2d(-5, 1, -1, 2);
    EXPECT_TRUE(segments().empty());
    EXPECT_EQ(zeb3[4], 1);
    EXPECT_EQ(zeb13[5], -1.0f);
    lin2to(3, 2); // from the pen, which is outside: cut at the edge
    expect_segment(segments().at(0), {0, 2, 3, 2});
}

TEST_F(Lines, InvisiblePenMovesWithoutDrawing) {
    draw3(-1);
    rec_->clear();
    segt2d(1, 1, 2, 2);
    mov3to(1, 1, 0);
    lin3to(3, 4, 0);
    EXPECT_TRUE(segments().empty());
    EXPECT_EQ(zeb13[5], 2.0f);
    EXPECT_EQ(zeb4[10], 4.0f);
}

TEST_F(Lines, ThreeDimensionalWithoutPerspective) {
    push();
    trsl(1, 2, 0);
    prepar();
    mov3to(0, 0, 5);
    lin3to(1, 1, -5);
    expect_segment(segments().at(0), {1, 2, 2, 3});
}

TEST_F(Lines, SegmentFromBehindTheViewerIsCutAtTheNearPlane) {
    perspective(2, 100);
    // Behind the viewer (camera z 5) to in front of it (z -10), at x = 1.
    mov3to(1, 0, 5);
    lin3to(1, 0, -10);
    // Cut by the pyramid at z = -1 then by the near plane at z = -2: x 1/2 and 1/10.
    expect_segment(segments().at(0), {7.5f, 5, 5.5f, 5});
}

TEST_F(Lines, WithoutPyramidClippingThePointIsDividedAsItIs) {
    perspective(2, 100);
    clip3(0, 0);
    mov3to(1, 0, 5);
    lin3to(1, 0, -10);
    expect_segment(segments().at(0), {4, 5, 5.5f, 5});
}

TEST_F(Lines, SegmentBehindTheViewerIsHidden) {
    perspective(1e-16f, 1e16f);
    mov3to(0, 0, 5);
    lin3to(1, 1, 3);
    EXPECT_TRUE(segments().empty());
    EXPECT_EQ(zeb3[4], 1);
}

TEST_F(Lines, DepthClipping) {
    const std::array<float, 6> c = {0, 0, 1, 1, 1, 10};
    std::array<float, 4> p = {0, 0, 0.5f, 1}, q = {0, 0, 20, 1};
    std::int32_t hidden = -1;
    scso3d(p, q, c, 1, hidden);
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(p[2], 1);
    EXPECT_FLOAT_EQ(q[2], 10);
    p = {0, 0, 0.5f, 1};
    q = {0, 0, 0.8f, 1};
    scso3d(p, q, c, 1, hidden);
    EXPECT_EQ(hidden, 1);
    p = {0, 0, 0.5f, 1};
    q = {0, 0, 0.8f, 1};
    scso3d(p, q, c, 0, hidden); // no depth clipping
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
}

TEST_F(Lines, PyramidClipping) {
    const std::array<float, 6> c = {0, 0, 1, 1, 1e-16f, 1e16f};
    struct Case {
        std::array<float, 4> p, q;
        int hidden;
        std::array<float, 3> p_after, q_after;
    } cases[] = {
        {{-4, 0, 2, 1}, {0, 0, 2, 1}, 0, {-2, 0, 2}, {0, 0, 2}},
        {{0, 0, 2, 1}, {0, 5, 2, 1}, 0, {0, 0, 2}, {0, 2, 2}},
        {{3, 0, 2, 1}, {5, 1, 2, 1}, 1, {3, 0, 2}, {5, 1, 2}},         // both right of x = z
        {{-1, 0, 2, 1}, {1, 0.5f, 2, 1}, 0, {-1, 0, 2}, {1, 0.5f, 2}}, // inside
    };
    for (const auto& k : cases) {
        auto p = k.p;
        auto q = k.q;
        std::int32_t hidden = -1;
        scso3d(p, q, c, 0, hidden);
        EXPECT_EQ(hidden, k.hidden);
        if (hidden == 0) {
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(p[i], k.p_after[i], 1e-6);
                EXPECT_NEAR(q[i], k.q_after[i], 1e-6);
            }
        }
    }
}

TEST_F(Lines, RectangleClipping) {
    const std::array<float, 4> r = {0, 10, 0, 10};
    struct Case {
        std::array<float, 2> p, q;
        int hidden;
        std::array<float, 2> p_after, q_after;
    } cases[] = {
        {{-5, 1}, {5, 1}, 0, {0, 1}, {5, 1}},
        {{5, 1}, {-5, 1}, 0, {5, 1}, {0, 1}}, // the order of the points is kept
        {{-5, -5}, {15, 15}, 0, {0, 0}, {10, 10}},
        {{0, 0}, {10, 0}, 0, {0, 0}, {10, 0}}, // on the boundary: inside
        {{-3, 5}, {-1, 5}, 1, {}, {}},
        {{11, 12}, {11, 20}, 1, {}, {}}, // parallel to y, outside, no division
        {{9, 13}, {13, 9}, 1, {}, {}},   // passes the corner outside
    };
    for (const auto& k : cases) {
        auto p = k.p;
        auto q = k.q;
        std::int32_t hidden = -1;
        scso2d(p, q, r, hidden);
        EXPECT_EQ(hidden, k.hidden);
        if (hidden == 0) {
            EXPECT_NEAR(p[0], k.p_after[0], 1e-6);
            EXPECT_NEAR(p[1], k.p_after[1], 1e-6);
            EXPECT_NEAR(q[0], k.q_after[0], 1e-6);
            EXPECT_NEAR(q[1], k.q_after[1], 1e-6);
        }
    }
}

TEST_F(Lines, StereoCopiesWithoutPerspective) {
    rec_->stereo_answer = 0;
    stereo(1, 0.5f);
    push();
    prepar();
    rec_->clear();
    mov3to(2, 2, 0);
    lin3to(4, 3, 0);
    ASSERT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_LIGH3, OP_LINSRN, OP_LIGH3, OP_LINSRN}));
    EXPECT_EQ(rec_->ops[0].i2[0], 4);
    EXPECT_EQ(rec_->ops[2].i2[0], 2);
    expect_segment(segments()[0], {1.5f, 2, 3.5f, 3});
    expect_segment(segments()[1], {2.5f, 2, 4.5f, 3});
    EXPECT_FLOAT_EQ(zebsrt[1], 3.5f);
    EXPECT_FLOAT_EQ(zebsrt[5], 4.5f);
    // The plane selections are sent even with an invisible pen.
    draw3(-1);
    rec_->clear();
    lin3to(5, 5, 0);
    EXPECT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_LIGH3, OP_LIGH3}));
    // 2D lines: two copies at the same place.
    draw3(0);
    rec_->clear();
    segt2d(1, 1, 2, 2);
    ASSERT_EQ(segments().size(), 2u);
    EXPECT_EQ(segments()[0], segments()[1]);
}

TEST_F(Lines, StereoShiftShrinksWithDistance) {
    perspective(1e-16f, 1e16f);
    rec_->stereo_answer = 0;
    stereo(1, 0.2f);
    rec_->clear();
    mov3to(0, 0, -2);
    lin3to(0, 0, -4);
    const auto s = segments();
    ASSERT_EQ(s.size(), 2u);
    // k = 5: shifts k e / z, -0.5 at z = -2 and -0.25 at z = -4.
    expect_segment(s[0], {5.5f, 5, 5.25f, 5});
    expect_segment(s[1], {4.5f, 5, 4.75f, 5});
}

TEST_F(Lines, Polyline) {
    const float x[3] = {1, 2, 3}, y[3] = {1, 3, 1};
    poly2(x, y, 3);
    EXPECT_EQ(segments().size(), 2u);
    rec_->clear();
    const float fx[2] = {20, 30}, fy[2] = {1, 2};
    mov2to(7, 7);
    poly2(fx, fy, 2); // outside the window: nothing, the pen stays
    EXPECT_TRUE(rec_->ops.empty());
    EXPECT_EQ(zeb13[5], 7.0f);
    const float ox[1] = {4}, oy[1] = {5};
    poly2(ox, oy, 1); // one point inside: the pen moves only
    EXPECT_TRUE(rec_->ops.empty());
    EXPECT_EQ(zeb13[5], 4.0f);
    poly2(x, y, 7); // a count beyond the arrays is held to them
    EXPECT_EQ(segments().size(), 2u);
}

TEST_F(Lines, CoordinatesSentAreBounded) {
    clip(0);
    rec_->clear();
    segt2d(0, 0, 1e30f, -1e30f);
    ASSERT_EQ(segments().size(), 1u);
    EXPECT_EQ(segments()[0][2], 1e5f);
    EXPECT_EQ(segments()[0][3], -1e5f);
    rec_->clear();
    segt2d(0, 0, std::nanf(""), 1);
    EXPECT_TRUE(segments().empty());
}

} // namespace
