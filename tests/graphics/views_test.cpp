// The matrix stack, the working matrices, the look-at transform, the inverse and perspective.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "drawing_fixture.h"
#include "graphics/blocks.h"
#include "graphics/polygons.h"
#include "graphics/views.h"
#include "graphics/windows.h"

using namespace gfx;
using namespace gfxtest;

namespace {

class Views : public DrawingTest {
  protected:
    // The device point of a world point through M2D.
    static std::array<float, 3> m2d(float x, float y, float z) {
        // M2D occupies zeb1[1] to zeb1[16] by columns, so the translation sits at 13 to 15. The
        // fourth row is not read, so the result holds for matrices without a perspective division.
        std::array<float, 3> r{};
        for (int i = 0; i < 3; ++i)
            r[static_cast<std::size_t>(i)] =
                zeb1[1 + i] * x + zeb1[5 + i] * y + zeb1[9 + i] * z + zeb1[13 + i];
        return r;
    }
};

TEST_F(Views, PushThenPreparGivesScale) {
    // Five units across the 10 cm viewport give a factor of 2, so (1, 2) lands on (2, 4). The
    // level that push opens adds nothing of its own, which leaves SCALE alone in the product.
    masqu2(0, 5, 0, 5); // SCALE doubles
    push();
    prepar();
    const auto p = m2d(1, 2, 7);
    EXPECT_FLOAT_EQ(p[0], 2);
    EXPECT_FLOAT_EQ(p[1], 4);
    pull();
    EXPECT_EQ(zeb2.level, 0);
}

TEST_F(Views, UpperLevelActsFirst) {
    push();
    trsl(1, 0, 0);
    prepar();
    push();
    rot(3, 3.14159265f / 2);
    prepar();
    // The rotation of level 2 turns (1, 0, 0) into (0, 1, 0), then the translation of level 1
    // moves it to (1, 1, 0). In the opposite order the result would be (0, 2, 0).
    const auto p = m2d(1, 0, 0);
    EXPECT_NEAR(p[0], 1, 1e-6);
    EXPECT_NEAR(p[1], 1, 1e-6);
    EXPECT_NEAR(p[2], 0, 1e-6);
    // Level 1 holds the translation alone; back to level 0 its working matrices stay.
    pull();
    pull();
    const auto q = m2d(1, 0, 0);
    EXPECT_NEAR(q[0], 2, 1e-6);
    EXPECT_NEAR(q[1], 0, 1e-6);
}

TEST_F(Views, LookAtAlongZ) {
    push();
    // Eye, viewed point, then the axis taken as vertical: 2 is y. Looking down z from 10 needs no
    // rotation, so the identity remains with -10 as the z translation, in element 14 of the
    // column-major array.
    nrmlst(0, 0, 10, 0, 0, 0, 2);
    std::array<float, 16> a{};
    ldmat(a);
    const std::array<float, 16> want = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_NEAR(a[k], want[k], 1e-5) << k;
}

TEST_F(Views, LookAtPutsTheViewedPointOnMinusZ) {
    push();
    nrmlst(3, 4, 5, -1, 2, 0.5f, 3);
    std::array<float, 16> a{};
    ldmat(a);
    const float t[4] = {-1, 2, 0.5f, 1};
    float r[4] = {};
    // Column-major product: element (i, j) is at 4 * j + i.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i] += a[static_cast<std::size_t>(4 * j + i)] * t[j];
    // Eye minus viewed point is (4, 2, 4.5), so the distance is the root of 40.25, about 6.34. The
    // viewed point must land that far down the negative z axis.
    const float d = std::sqrt(16.0f + 4.0f + 20.25f);
    EXPECT_NEAR(r[0], 0, 1e-5);
    EXPECT_NEAR(r[1], 0, 1e-5);
    EXPECT_NEAR(r[2], -d, 1e-4);
}

TEST_F(Views, VerticalAlongTheLineOfSightStaysFinite) {
    push();
    // The line of sight runs along y and y is also the vertical, so their cross product is zero
    // and cannot be normalised. What is asked here is finite elements, not a particular
    // orientation.
    nrmlst(0, 10, 0, 0, 0, 0, 2);
    std::array<float, 16> a{};
    ldmat(a);
    for (float v : a)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Views, Inverse) {
    // The matrix can be inverted but has zeros on its diagonal: after the first elimination step
    // the second pivot is 0, so a method without row or column exchange would divide by zero.
    const std::array<float, 16> a = {2, 1, 0, 0, 0, 0, 3, 0, 1, 0, 0, 0, 4, 5, 6, 1};
    std::array<float, 16> b{};
    ASSERT_TRUE(invmat(a, b));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Element (i, j) of a times b, both stored by columns; it must be that of the
            // identity.
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s +=
                    a[static_cast<std::size_t>(4 * k + i)] * b[static_cast<std::size_t>(4 * j + k)];
            EXPECT_NEAR(s, i == j ? 1 : 0, 1e-5) << i << j;
        }
}

TEST_F(Views, SingularMatrixIsReported) {
    std::array<float, 16> a{};
    a[0] = 1;
    a[5] = 2;
    a[15] = 1; // no z
    std::array<float, 16> b{};
    bool ok = true;
    const std::string out = printed([&] { ok = invmat(a, b); });
    EXPECT_FALSE(ok);
    const auto lines = lines_of(out);
    // One message line and then the four rows of the matrix.
    ASSERT_EQ(lines.size(), 5u) << out;
    EXPECT_EQ(lines[0], " ERROR: NO INVERSIBLE MATRIX");
    EXPECT_EQ(lines[1], "  MAT(1, 1)=      1.0000000 MAT(1, 2)=      0.0000000 MAT(1, 3)=      "
                        "0.0000000 MAT(1, 4)=      0.0000000");
    EXPECT_EQ(lines[2].substr(0, 28), "  MAT(2, 1)=      0.0000000 ");
}

TEST_F(Views, SingularTopDrawsNoPolygon) {
    push();
    std::array<float, 16> flat{};
    ldmat(flat);
    // top refers to the matrix on the stack, not to a copy, so writing top[10] changes what the
    // next prepar works from. Each change needs its own prepar before poly3f sees it.
    Mat top = zeb2.mat(zeb2.level);
    top[10] = 0; // z squashed: the inverse is undefined
    (void)printed([] { prepar(); });
    // In front of the viewer (z below -near), inside the window.
    const float x[3] = {1, 2, 1}, y[3] = {1, 1, 2}, z[3] = {-1, -1, -1};
    poly3f(x, y, z, 3, -1, -1, 2);
    // With no usable inverse poly3f drops the polygon without sending anything, although the same
    // points are drawn once top[10] is 1 again.
    EXPECT_TRUE(rec_->ops.empty());
    // A usable top again: the polygon is drawn.
    top[10] = 1;
    prepar();
    poly3f(x, y, z, 3, -1, -1, 2);
    EXPECT_FALSE(rec_->ops.empty());
}

TEST_F(Views, StackLimits) {
    // Each closure runs apart from the test itself, since it ends in an abort. The nine pushes
    // therefore leave no trace here, and the pull that follows still starts from level 0 and
    // underflows.
    const std::string over = abort_output([] {
        for (int k = 0; k < 9; ++k)
            push();
    });
    EXPECT_TRUE(over.find("  OVERFLOW PILE DES MATRICES") != std::string::npos) << over;
    const std::string under = abort_output([] { pull(); });
    EXPECT_TRUE(under.find("  UNDERFLOW PILE DES MATRICES") != std::string::npos) << under;
}

TEST_F(Views, PerspectiveSwitches) {
    // The angles are halves: the window becomes minus to plus the tangent, about 0.546 in x and
    // 0.255 in y.
    prspct(0.5f, 0.25f);
    EXPECT_EQ(zeb3[2], 1);
    EXPECT_FLOAT_EQ(zeb5[11], std::tan(0.5f));
    EXPECT_FLOAT_EQ(zeb5[1], -std::tan(0.5f));
    EXPECT_FLOAT_EQ(zeb5[4], std::tan(0.25f));
    // The argument says "no perspective": a non-zero value such as 3 switches it off, 0 switches
    // it on again.
    nopers(3);
    EXPECT_EQ(zeb3[2], 0);
    nopers(0);
    EXPECT_EQ(zeb3[2], 1);
}

} // namespace
