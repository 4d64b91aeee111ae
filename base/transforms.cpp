// Homogeneous 4x4 transforms and the polar angle.
#include "base/transforms.h"

#include <array>
#include <cmath>

#include "base/info.h"
#include "base/startup.h"
#include "runtime/listio.h"

namespace base {

// Builds rotation and translation matrices and multiplies them into a caller's matrix, and also
// offers a point transform, a general matrix product and a polar angle. rott and trsll share one
// work matrix, zebdum.r: matuni resets it, the few entries that differ from the identity are set,
// and prdmat multiplies the caller's matrix by it on the left. Each build overwrites the one
// before, so the matrix passed in must not be zebdum.r itself.
Zebdum zebdum;

namespace {

constexpr float TWO_PI_SINGLE = 6.2831854820251465f;
constexpr float PI_SINGLE = 3.1415927f;
constexpr float ATANG_EPS = 1.0e-20f;

// Entry (i, j), from 1, of a column-major matrix of 4 rows.
constexpr std::size_t at(int i, int j) {
    // Entry (2, 3) is 4 * 2 + 2 - 1 = 9, counted from 0.
    return static_cast<std::size_t>(4 * (j - 1) + i - 1);
}

} // namespace

void matuni(Mat4 a) {
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 4; ++i)
            a[at(i, j)] = i == j ? 1.0f : 0.0f;
}

void prdmat(CMat4 a, Mat4 b) {
    // The product is made in a copy first, so that A and B may be the same matrix.
    std::array<float, 16> c{};
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 4; ++i) {
            float s = 0.0f;
            for (int k = 1; k <= 4; ++k)
                s += a[at(i, k)] * b[at(k, j)];
            c[at(i, j)] = s;
        }
    for (std::size_t k = 0; k < 16; ++k)
        b[k] = c[k];
}

void rott(std::int32_t iaxe, float angle, Mat4 b) {
    // An exact zero leaves zebdum as it was too, so it still holds the previous transform.
    if (angle == 0.0f) return;
    // fmod keeps the sign of the angle: -7 becomes about -0.717, which has the same sine and
    // cosine.
    const float theta = std::fmod(angle, TWO_PI_SINGLE);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    Mat4 r(zebdum.r);
    matuni(r);
    // About y the signs are the reverse of the other two axes: a positive quarter turn takes z
    // onto x.
    if (iaxe == 2) {
        r[at(1, 1)] = c;
        r[at(1, 3)] = s;
        r[at(3, 1)] = -s;
        r[at(3, 3)] = c;
    } else if (iaxe == 3) {
        r[at(1, 1)] = c;
        r[at(1, 2)] = -s;
        r[at(2, 1)] = s;
        r[at(2, 2)] = c;
    } else {
        r[at(2, 2)] = c;
        r[at(2, 3)] = -s;
        r[at(3, 2)] = s;
        r[at(3, 3)] = c;
    }
    prdmat(r, b);
}

void trsll(float tx, float ty, float tz, Mat4 b) {
    Mat4 t(zebdum.r);
    matuni(t);
    // The shift sits in the fourth column and is thus multiplied by w: a column with w = 0 is not
    // moved.
    t[at(1, 4)] = tx;
    t[at(2, 4)] = ty;
    t[at(3, 4)] = tz;
    prdmat(t, b);
}

void trsfo1(std::span<float, 4> p, CMat4 a) {
    // The result is collected apart because every row still reads all four old values of p.
    std::array<float, 4> q{};
    for (int i = 1; i <= 4; ++i) {
        float s = 0.0f;
        for (int k = 1; k <= 4; ++k)
            s += a[at(i, k)] * p[static_cast<std::size_t>(k - 1)];
        q[static_cast<std::size_t>(i - 1)] = s;
    }
    for (std::size_t k = 0; k < 4; ++k)
        p[k] = q[k];
}

void ab0r(std::int32_t n, std::int32_t k, std::int32_t l, std::span<const float> a,
          std::span<const float> b, std::span<float> c) {
    if (n <= 0 || l <= 0) return;
    const std::size_t nn = static_cast<std::size_t>(n);
    // With k zero or negative the sums are empty and c is filled with zeros.
    const std::size_t kk = k > 0 ? static_cast<std::size_t>(k) : 0;
    const std::size_t ll = static_cast<std::size_t>(l);
    if (a.size() < nn * kk || b.size() < kk * ll || c.size() < nn * ll) {
        rt::writel(iinfo("I"), " %% ERREUR AB0R : TABLEAUX TROP COURTS POUR N, K, L =", n, k, l);
        tilt();
    }
    // c is written while a and b are still being read, so it must not overlap either of them.
    for (std::size_t j = 0; j < ll; ++j)
        for (std::size_t i = 0; i < nn; ++i) {
            float s = 0.0f;
            for (std::size_t m = 0; m < kk; ++m)
                s += a[i + nn * m] * b[m + kk * j];
            c[i + nn * j] = s;
        }
}

float atang(float y, float x) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    if (ax < ATANG_EPS && ay < ATANG_EPS) return 0.0f;
    if (ax < ATANG_EPS) return y >= 0.0f ? PI_SINGLE / 2.0f : 3.0f * PI_SINGLE / 2.0f;
    if (ay < ATANG_EPS) return x >= 0.0f ? 0.0f : PI_SINGLE;
    // Left half-plane: (-1, 1) gives pi - 0.785 = 2.356 and (-1, -1) gives pi + 0.785 = 3.927. On
    // the right, (1, -1) gives -0.785, which the next test turns into 5.498.
    float a = x > 0.0f ? std::atan(y / x) : PI_SINGLE - std::atan(y / ax);
    const float two_pi = 2.0f * PI_SINGLE;
    if (a < 0.0f) a += two_pi;
    if (a > two_pi) a -= two_pi;
    return a;
}

} // namespace base
