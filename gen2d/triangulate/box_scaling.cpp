// The enclosing box of the first triangulation, its auxiliary points, the integer scaling of
// the coordinates and the circumcircles of triangles.
#include <algorithm>
#include <cmath>

#include "base/info.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace tri {

namespace {

// Coordinates of point k (1-based).
inline float& px(std::span<float> xy, std::int32_t k) {
    return xy[2 * std::size_t(k) - 2];
}
inline float& py(std::span<float> xy, std::int32_t k) {
    return xy[2 * std::size_t(k) - 1];
}

} // namespace

// Builds the square box around the centre, writes its corners as points 1 to 4 and maps the first
// np points to the range 0 to 16777215. np must therefore count the corners. The limits kept in
// boitev stay in the original units.
void echeli(std::span<float> coef, std::span<float> xy, std::int32_t np,
            std::span<const float> centre, float half, float factor) {
    const std::int32_t level = base::iinfo("BAVARD");
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const float d = half * factor;
    const float xmin = centre[0] - d, xmax = centre[0] + d;
    const float ymin = centre[1] - d, ymax = centre[1] + d;
    boitev.xmin() = xmin;
    boitev.xmax() = xmax;
    boitev.ymin() = ymin;
    boitev.ymax() = ymax;
    px(xy, 1) = xmin, py(xy, 1) = ymin;
    px(xy, 2) = xmax, py(xy, 2) = ymin;
    px(xy, 3) = xmax, py(xy, 3) = ymax;
    px(xy, 4) = xmin, py(xy, 4) = ymax;

    const float dx = xmax - xmin, dy = ymax - ymin;
    const float e = std::max(dx, dy);
    // Starts from the identity, which is what the caller gets when no scaling is done.
    coef[0] = 1.0f, coef[1] = 0.0f, coef[2] = 1.0f, coef[3] = 0.0f;
    // Coordinates whose box already spans about 2^24 units are taken as scaled.
    if (e <= 8387583.0f || e >= 16777280.0f) {
        // Single precision holds whole numbers exactly up to 2^24, so this range keeps units
        // distinct. One factor serves both axes and preserves shapes. For a box from -4 to 4, e =
        // 8 and bx = 8388607.5, so -4 maps to 0 and 4 to 16777215.
        const float a = 16777215.0f / e;
        const float bx = -(xmin * 16777215.0f) / e;
        const float by = -(ymin * 16777215.0f) / e;
        coef[0] = a, coef[1] = bx, coef[2] = a, coef[3] = by;
        boitev.ax() = a, boitev.bx() = bx, boitev.ay() = a, boitev.by() = by;
        if (level > 3) {
            rt::writef(imp, "(' ** ECHELI : NORMALISATION DES COORDONNES DE 0 A ',I12)", 16777215);
            rt::writef(imp, "(' ** ECHELI : DX ET DY DE LA BOITE ',2E15.7)", dx, dy);
            rt::writef(imp, "(' ** ECHELI : COEFS ',4E15.7)", a, bx, a, by);
            rt::writef(imp, "(' ** ECHELI : COEFFICIENTS DE NORMALISATION ',4E15.7)", a, bx, a, by);
        }
        for (std::int32_t k = 1; k <= np; ++k) {
            px(xy, k) = a * px(xy, k) + bx;
            py(xy, k) = a * py(xy, k) + by;
        }
    } else {
        // With identity coefficients stored, later users of boitev such as echenb leave the values
        // unchanged.
        boitev.ax() = 1.0f, boitev.bx() = 0.0f, boitev.ay() = 1.0f, boitev.by() = 0.0f;
        if (level > 3) rt::writef(imp, "(' ** ECHELI : ON NE RENORMALISE PAS ')");
    }
}

// Reads the corners from points 1 to 4 and appends after np, so xy needs room for 8 more points.
void raffin(std::span<float> xy, std::int32_t& np) {
    // Two points on each side of the box, at 0.3 and 0.7 of it, pulled towards the centre.
    static constexpr int from[8] = {2, 2, 3, 3, 4, 4, 1, 1};
    static constexpr int to[8] = {1, 1, 2, 2, 3, 3, 4, 4};
    static constexpr float wfrom[8] = {0.7f, 0.3f, 0.7f, 0.3f, 0.7f, 0.3f, 0.7f, 0.3f};
    static constexpr float wto[8] = {0.3f, 0.7f, 0.3f, 0.7f, 0.3f, 0.7f, 0.3f, 0.7f};
    const float cx = (px(xy, 1) + px(xy, 2) + px(xy, 3) + px(xy, 4)) * 0.25f;
    const float cy = (py(xy, 1) + py(xy, 2) + py(xy, 3) + py(xy, 4)) * 0.25f;
    for (int k = 0; k < 8; ++k) {
        const float x = wfrom[k] * px(xy, from[k]) + wto[k] * px(xy, to[k]);
        const float y = wfrom[k] * py(xy, from[k]) + wto[k] * py(xy, to[k]);
        // Whole units, truncated towards zero.
        px(xy, np + 1 + k) = std::trunc(0.85f * x + 0.15f * cx);
        py(xy, np + 1 + k) = std::trunc(0.85f * y + 0.15f * cy);
    }
    np += 8;
}

// The corners must be scaled before the circles and the auxiliary points are computed from them.
// The auxiliary points are only appended to xy; no triangle uses them yet.
void boite4(std::int32_t& np, std::int32_t& nt, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<float> cen, std::span<float> ray, float factor,
            float half, std::span<const float> centre) {
    echeli(std::span<float>(coefn.w + 1, 4), xy, np, centre, half, factor);
    // The box is cut along the diagonal 2-4 into triangles (1, 2, 4) and (2, 3, 4). Side j faces
    // vertex j, so the diagonal is side 1 of the first and side 2 of the second; 0 marks the
    // outside.
    static constexpr std::int32_t g[6] = {1, 2, 4, 2, 3, 4};
    static constexpr std::int32_t v[6] = {2, 0, 0, 0, 1, 0};
    std::copy_n(g, 6, geo.begin());
    std::copy_n(v, 6, voi.begin());
    for (int t = 0; t < 2; ++t)
        boul2(xy, geo.subspan(3 * t, 3), cen.subspan(2 * t, 2), ray[t]);
    nt = 2;
    raffin(xy, np);
}

// Applies the scaling left by echeli. Sizes are lengths, so they take the factor without the
// offset. A second call on the same arrays would scale them again.
void echenb(std::span<float> xy, std::int32_t n, std::span<float> h) {
    const float ax = boitev.ax(), bx = boitev.bx(), ay = boitev.ay(), by = boitev.by();
    for (std::int32_t k = 1; k <= n; ++k) {
        h[k - 1] = ax * h[k - 1];
        px(xy, k) = ax * px(xy, k) + bx;
        py(xy, k) = ay * py(xy, k) + by;
    }
}

// Solves the two perpendicular bisector equations of sides 1-2 and 1-3. area2 must be the nonzero
// determinant computed as in boul2, sign included, and r2 is the squared radius. For (0, 0), (4,
// 0), (0, 2), a = -8, b = -2 and area2 = 8 give centre (2, 1) and r2 = 5.
void circle(float x1, float y1, float x2, float y2, float x3, float y3, float area2, float& cx,
            float& cy, float& r2) {
    // The differences of squares are factored, which loses less precision than subtracting two
    // large squares.
    const float a = ((x2 + x1) * (x1 - x2) + (y2 + y1) * (y1 - y2)) * 0.5f;
    const float b = ((x3 + x1) * (x1 - x3) + (y3 + y1) * (y1 - y3)) * 0.5f;
    cx = ((y1 - y3) * a - (y1 - y2) * b) / area2;
    cy = ((x1 - x2) * b - (x1 - x3) * a) / area2;
    r2 = (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy);
}

void calrce(std::span<const float> xy, std::span<const std::int32_t> v, float area2,
            std::span<float> c, float& r2) {
    circle(xy[2 * v[0] - 2], xy[2 * v[0] - 1], xy[2 * v[1] - 2], xy[2 * v[1] - 1], xy[2 * v[2] - 2],
           xy[2 * v[2] - 1], area2, c[0], c[1], r2);
}

void boul2(std::span<const float> xy, std::span<const std::int32_t> v, std::span<float> c,
           float& r2) {
    const float x1 = xy[2 * v[0] - 2], y1 = xy[2 * v[0] - 1];
    const float x2 = xy[2 * v[1] - 2], y2 = xy[2 * v[1] - 1];
    const float x3 = xy[2 * v[2] - 2], y3 = xy[2 * v[2] - 1];
    // Twice the signed area, positive when the vertices run counterclockwise.
    const float d = (y1 - y3) * (x1 - x2) - (x1 - x3) * (y1 - y2);
    calrce(xy, v, d, c, r2);
}

} // namespace tri
