// The matrix stack: levels of 4x4 transforms, each added transform acting last on points; the
// working matrices derived from the top; the look-at construction and the 4x4 inverse.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/info.h"
#include "base/transforms.h"
#include "graphics/blocks.h"
#include "graphics/errors.h"
#include "graphics/views.h"
#include "graphics/windows.h"
#include "runtime/listio.h"

namespace gfx {

namespace {

constexpr float PI = 3.14159265f;

bool inverse_usable = true;

Mat top() {
    return zeb2.mat(std::clamp(zeb2.level, 1, 8));
}

Mat block16(RealBlock<52>& b, int first) {
    return Mat(&b.w[first], 16);
}

void rebuild() {
    const int l = std::clamp(zeb2.level, 1, 8);
    Mat m2d = block16(zeb1, 1);
    Mat m3d = block16(zeb1, 17);
    Mat scale = block16(zeb1, 37);
    Mat t = zeb2.mat(l);
    if (zeb3[2] == 0) {
        std::copy(t.begin(), t.end(), m2d.begin());
        base::prdmat(scale, m2d); // M2D := SCALE . top
    } else {
        std::copy(scale.begin(), scale.end(), m2d.begin());
        std::copy(t.begin(), t.end(), m3d.begin());
    }
    std::copy(t.begin(), t.end(), &zebpol.w[1]);
    inverse_usable = invmat(t, Mat(&zebpol.w[17], 16));
}

// The last step of a look-at on the matrix A: turns the image of the chosen world axis to
// point up. On the top of the stack (nrmlst) it is the step `verti` does.
void vertii(std::int32_t iaxe, float ex, float ey, float ez, float tx, float ty, float tz, Mat a) {
    const float d =
        std::sqrt((tx - ex) * (tx - ex) + (ty - ey) * (ty - ey) + (tz - ez) * (tz - ez));
    std::array<float, 4> p0 = {tx, ty, tz, 1};
    std::array<float, 4> p1 = p0;
    const int axis = iaxe == 2 ? 1 : iaxe == 1 ? 0 : 2;
    p1[static_cast<std::size_t>(axis)] += d / 10;
    base::trsfo1(p0, a);
    base::trsfo1(p1, a);
    const float a3 = base::atang(p1[1] - p0[1], p1[0] - p0[0]);
    base::rott(3, PI / 2 - a3, a);
}

} // namespace

bool top_inverse_usable() {
    return inverse_usable;
}

void push() {
    ++zeb2.level;
    if (zeb2.level > 8) bug3d(1);
    base::matuni(top());
}

void pull() {
    --zeb2.level;
    if (zeb2.level < 0) bug3d(2);
    if (zeb2.level == 0) return;
    rebuild();
}

void prepar() {
    const int l = std::clamp(zeb2.level, 1, 8);
    if (l != 1) base::prdmat(zeb2.mat(l - 1), zeb2.mat(l)); // the level below acts after
    rebuild();
}

void rot(std::int32_t iaxe, float angle) {
    base::rott(iaxe, angle, top());
}

void trsl(float dx, float dy, float dz) {
    base::trsll(dx, dy, dz, top());
}

void ldmat(Mat a) {
    Mat t = top();
    std::copy(t.begin(), t.end(), a.begin());
}

bool invmat(std::span<const float, 16> a, Mat b) {
    // Gauss-Jordan elimination with the pivot searched along the row, columns exchanged.
    std::array<double, 16> m{};
    std::array<double, 16> inv{};
    for (int k = 0; k < 16; ++k)
        m[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)];
    auto M = [&](int i, int j) -> double& { return m[static_cast<std::size_t>(4 * j + i)]; };
    auto I = [&](int i, int j) -> double& { return inv[static_cast<std::size_t>(4 * j + i)]; };
    for (int i = 0; i < 4; ++i)
        I(i, i) = 1;
    std::array<int, 4> col = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        int pc = k;
        double big = 0;
        for (int j = k; j < 4; ++j)
            if (std::fabs(M(k, j)) > big) {
                big = std::fabs(M(k, j));
                pc = j;
            }
        if (!(big >= 1e-31)) {
            const std::int32_t pr = base::iinfo("I");
            rt::writel(pr, "ERROR: NO INVERSIBLE MATRIX");
            for (int i = 1; i <= 4; ++i) {
                const std::string label = " MAT(" + std::to_string(i) + ",";
                rt::OutList items;
                for (int j = 1; j <= 4; ++j) {
                    rt::add_out(items, label);
                    rt::add_out(items, j);
                    rt::add_out(items, ")=");
                    rt::add_out(items, a[static_cast<std::size_t>(4 * (j - 1) + i - 1)]);
                }
                rt::writel_list(pr, items);
            }
            return false;
        }
        if (pc != k) {
            // Exchanging columns of A: the unknowns (rows of the inverse) are exchanged.
            for (int i = 0; i < 4; ++i)
                std::swap(M(i, k), M(i, pc));
            std::swap(col[static_cast<std::size_t>(k)], col[static_cast<std::size_t>(pc)]);
        }
        const double p = M(k, k);
        for (int j = 0; j < 4; ++j) {
            M(k, j) /= p;
            I(k, j) /= p;
        }
        for (int i = 0; i < 4; ++i) {
            if (i == k) continue;
            const double f = M(i, k);
            if (f == 0) continue;
            for (int j = 0; j < 4; ++j) {
                M(i, j) -= f * M(k, j);
                I(i, j) -= f * I(k, j);
            }
        }
    }
    // A with exchanged columns is A.P; its inverse is P^T.A^-1: undo by moving rows.
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
            b[static_cast<std::size_t>(4 * j + col[static_cast<std::size_t>(k)])] =
                static_cast<float>(I(k, j));
    return true;
}

void nrmlst(float ex, float ey, float ez, float tx, float ty, float tz, std::int32_t iaxe) {
    reperr(ex, ey, ez, tx, ty, tz, iaxe, top());
}

void reperr(float ex, float ey, float ez, float tx, float ty, float tz, std::int32_t iaxe, Mat a) {
    const float h = std::sqrt((tx - ex) * (tx - ex) + (tz - ez) * (tz - ez));
    const float a1 = base::atang(h, ty - ey);
    base::trsll(-ex, -ey, -ez, a);
    const float a2 = base::atang(tx - ex, tz - ez);
    base::rott(2, -a2, a);
    base::rott(1, -PI / 2 - a1, a);
    vertii(iaxe, ex, ey, ez, tx, ty, tz, a);
}

void prspct(float a, float b) {
    zeb5[9] = a;
    zeb5[10] = b;
    zeb5[11] = std::tan(a);
    zeb5[12] = std::tan(b);
    masqu2(-zeb5[11], zeb5[11], -zeb5[12], zeb5[12]);
    zeb3[2] = 1;
}

void nopers(std::int32_t flag) {
    zeb3[2] = flag == 0 ? 1 : 0;
}

} // namespace gfx
