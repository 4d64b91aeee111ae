// 4x4 transforms, the general product and the polar angle, against values worked out by hand.
#include "base/transforms.h"

#include <array>
#include <cmath>
#include <csignal>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Mat = std::array<float, 16>;
using Vec = std::array<float, 4>;

constexpr float PI = 3.1415927f;

// Entry (i, j), from 1, of a column-major 4x4 matrix.
float& at(Mat& m, int i, int j) {
    return m[static_cast<std::size_t>(4 * (j - 1) + i - 1)];
}

Mat identity() {
    Mat m{};
    base::matuni(m);
    return m;
}

Vec transformed(const Mat& a, Vec p) {
    base::trsfo1(p, a);
    return p;
}

void expect_vec(const Vec& got, const Vec& want, float tol = 1e-6f) {
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], tol) << "component " << k;
}

TEST(Transforms, IdentityAndProductOrder) {
    Mat id{};
    id.fill(7.0f);
    base::matuni(id);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(at(id, i, j), i == j ? 1.0f : 0.0f);

    // A has (i, j) = 10 i + j, B has (i, j) = i - j; (A.B)(i, j) = sum_k (10 i + k)(k - j).
    Mat a{}, b{};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            at(a, i, j) = static_cast<float>(10 * i + j);
            at(b, i, j) = static_cast<float>(i - j);
        }
    Mat c = b;
    base::prdmat(a, c);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            float s = 0;
            for (int k = 1; k <= 4; ++k)
                s += static_cast<float>((10 * i + k) * (k - j));
            EXPECT_EQ(at(c, i, j), s) << i << "," << j;
        }
    // The operand may be the result: A.A.
    Mat aa = a;
    base::prdmat(aa, aa);
    Mat a2 = a;
    base::prdmat(a, a2);
    EXPECT_EQ(aa, a2);
}

TEST(Transforms, TranslationMovesPointsNotDirections) {
    Mat t = identity();
    base::trsll(1, 2, 3, t);
    expect_vec(transformed(t, {0, 0, 0, 1}), {1, 2, 3, 1});
    expect_vec(transformed(t, {1, 0, 0, 0}), {1, 0, 0, 0});
    expect_vec(transformed(t, {4, 5, 6, 2}), {6, 9, 12, 2});
    // The translation is kept in the shared block.
    EXPECT_EQ(base::zebdum.r[12], 1.0f);
    EXPECT_EQ(base::zebdum.r[13], 2.0f);
    EXPECT_EQ(base::zebdum.r[14], 3.0f);
}

struct RotCase {
    int axis;
    float angle;
    Vec in, out;
};

TEST(Transforms, RotationsAboutEachAxis) {
    const std::vector<RotCase> cases = {
        {3, PI / 2, {1, 0, 0, 1}, {0, 1, 0, 1}},
        {3, PI / 2, {0, 1, 0, 1}, {-1, 0, 0, 1}},
        {3, PI, {1, 2, 3, 1}, {-1, -2, 3, 1}},
        {2, PI / 2, {0, 0, 1, 1}, {1, 0, 0, 1}}, // R(1,3) = s
        {2, PI / 2, {1, 0, 0, 1}, {0, 0, -1, 1}},
        {1, PI / 2, {0, 1, 0, 1}, {0, 0, 1, 1}},
        {1, PI / 2, {0, 0, 1, 1}, {0, -1, 0, 1}},
        {7, PI / 2, {0, 1, 0, 1}, {0, 0, 1, 1}}, // any other axis number is x
        {0, -PI / 2, {0, 1, 0, 1}, {0, 0, -1, 1}},
        {3, 5 * PI / 2, {1, 0, 0, 1}, {0, 1, 0, 1}}, // taken modulo 2 pi
        {3, -3 * PI / 2, {1, 0, 0, 1}, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " angle " << c.angle);
        Mat r = identity();
        base::rott(c.axis, c.angle, r);
        expect_vec(transformed(r, c.in), c.out, 2e-6f);
    }
}

TEST(Transforms, RotationEdgeAngles) {
    Mat b{};
    for (std::size_t k = 0; k < 16; ++k)
        b[k] = static_cast<float>(k) + 0.5f;
    Mat kept = b;
    base::rott(2, 0.0f, kept);
    EXPECT_EQ(kept, b);

    Mat full = identity();
    base::rott(1, 6.2831854820251465f, full);
    const Mat id = identity();
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_NEAR(full[k], id[k], 1e-6f);
}

TEST(Transforms, CompositionAppliesTheRightOperandFirst) {
    // First the translation by (1, 0, 0), then the quarter turn about z: (0,0,0) -> (1,0,0)
    // -> (0,1,0). rott multiplies on the left, so it is built after the translation.
    Mat m = identity();
    base::trsll(1, 0, 0, m);
    base::rott(3, PI / 2, m);
    expect_vec(transformed(m, {0, 0, 0, 1}), {0, 1, 0, 1});
    // The other order: the turn leaves the origin, the translation moves it to (1, 0, 0).
    Mat n = identity();
    base::rott(3, PI / 2, n);
    base::trsll(1, 0, 0, n);
    expect_vec(transformed(n, {0, 0, 0, 1}), {1, 0, 0, 1});
    expect_vec(transformed(n, {1, 0, 0, 1}), {1, 1, 0, 1});
}

TEST(Transforms, GeneralProduct) {
    // A 2x3 matrix (column-major) by a column of 3: [1 2 3; 4 5 6] . (1, 0, -1) = (-2, -2).
    const std::vector<float> a = {1, 4, 2, 5, 3, 6};
    const std::vector<float> b = {1, 0, -1};
    std::vector<float> c(2, 99.0f);
    base::ab0r(2, 3, 1, a, b, c);
    EXPECT_EQ(c, (std::vector<float>{-2, -2}));
    // [1 2 3; 4 5 6] . [1 0; 0 1; 1 1] = [4 5; 10 11].
    const std::vector<float> b2 = {1, 0, 1, 0, 1, 1};
    std::vector<float> c2(4);
    base::ab0r(2, 3, 2, a, b2, c2);
    EXPECT_EQ(c2, (std::vector<float>{4, 10, 5, 11}));
}

TEST(Transforms, GeneralProductRefusesArraysTooShort) {
    const std::vector<float> a = {1, 4, 2, 5, 3};
    const std::vector<float> b = {1, 0, -1};
    std::vector<float> c(2);
    EXPECT_EXIT(base::ab0r(2, 3, 1, a, b, c), testing::KilledBySignal(SIGABRT), "");
}

struct AngleCase {
    float y, x, angle;
};

TEST(Transforms, PolarAngleQuadrants) {
    const std::vector<AngleCase> cases = {
        {0, 0, 0},
        {1e-25f, 1e-25f, 0},
        {1, 1, PI / 4},
        {1, -1, 3 * PI / 4},
        {-1, -1, 5 * PI / 4},
        {-1, 1, 7 * PI / 4},
        {0, -5, PI},
        {0, 5, 0},
        {2, 0, PI / 2},
        {-2, 0, 3 * PI / 2},
        {2, 1e-21f, PI / 2}, // |x| below 1e-20 counts as 0
        {1e-21f, -3, PI},    // |y| below 1e-20 counts as 0
        {std::sqrt(3.0f), 1, PI / 3},
        {-1, -std::sqrt(3.0f), 7 * PI / 6},
    };
    for (const auto& c : cases) {
        const float a = base::atang(c.y, c.x);
        EXPECT_NEAR(a, c.angle, 1e-6f) << "y " << c.y << " x " << c.x;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 2 * PI);
    }
}

} // namespace
