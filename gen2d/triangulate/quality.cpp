// Triangle quality: Q = 2 sqrt(3) inradius / longest side, and its summary over a range.
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace tri {

// Measures triangle t. The status istat is 0 for a counterclockwise triangle, 2 for a flat or
// clockwise one, whose q is still computed and is not positive, and 4 for an empty slot, where q
// and area keep the caller's values.
void mesele(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t, float& q,
            float& area, std::int32_t& istat) {
    // A slot outside the table, or a vertex outside the coordinates, counts as empty.
    const std::size_t npoints = xy.size() / 2;
    // t < 1 is tested before the conversion, since a negative number would turn into a huge
    // unsigned index.
    if (t < 1 || std::size_t(t) > geo.size() / 3) {
        istat = 4;
        return;
    }
    const std::size_t b = 3 * std::size_t(t) - 3;
    const std::int32_t v1 = geo[b], v2 = geo[b + 1], v3 = geo[b + 2];
    if (v1 < 1 || v2 < 1 || v3 < 1 || std::size_t(v1) > npoints || std::size_t(v2) > npoints ||
        std::size_t(v3) > npoints) {
        istat = 4;
        return;
    }
    const float x1 = xy[2 * v1 - 2], y1 = xy[2 * v1 - 1];
    const float x2 = xy[2 * v2 - 2], y2 = xy[2 * v2 - 1];
    const float x3 = xy[2 * v3 - 2], y3 = xy[2 * v3 - 1];
    const float d = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    istat = d > 0.0f ? 0 : 2;
    area = d * 0.5f;
    const float l1 = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const float l2 = std::sqrt((x3 - x1) * (x3 - x1) + (y3 - y1) * (y3 - y1));
    const float l3 = std::sqrt((x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2));
    const float hmax = std::max({l1, l2, l3});
    // Area over half the perimeter is the inradius. Sides 3, 4, 5 give 6 / 6 = 1, then 1 * 6 / 5 =
    // 1.2, and 1.2 / 1.732 is about 0.69; an equilateral triangle gives 1. The sign follows that
    // of the area.
    q = ((area / ((l1 + l2 + l3) * 0.5f)) * 6.0f / hmax) / std::sqrt(3.0f);
}

// Summarises 1/Q, not Q, over triangles t1 to t2: qmin belongs to the best shapes (about 1) and
// larger values mean worse ones. Empty slots are skipped. If nothing is measured, qmin stays at
// 1e10 and qmax at 0.
void mesqua(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t1,
            std::int32_t t2, float& qmin, float& qmax) {
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t level = base::iinfo("BAVARD");
    static constexpr float bound[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1.0e10f};
    std::int32_t count[10] = {};
    qmin = 1.0e10f;
    qmax = 0.0f;
    const std::size_t npoints = xy.size() / 2;
    float ahead[4];      // 1/Q of triangles AT to AT + 3, measured together
    std::int32_t at = 0; // 0 for none
    for (std::int32_t t = t1; t <= t2; ++t) {
#if defined(__SSE2__)
        // A new group of four starts only once the previous one is used up and when all four
        // numbers lie within both the range and the table. The last one to three triangles
        // therefore go through mesele.
        if ((at == 0 || t >= at + 4) && t >= 1 && t <= t2 - 3 &&
            std::size_t(t) + 3 <= geo.size() / 3) {
            // Four triangles with their vertices in the table: their qualities together, with
            // the operations of mesele lane by lane.
            float c[6][4];
            // One bad vertex drops the whole group and leaves at unchanged, so t is measured alone
            // and the next t tries a new group. If only triangle 6 is empty, 5 is measured alone,
            // 6 is skipped and 7 can start a group.
            bool whole = true;
            for (int k = 0; k < 4 && whole; ++k) {
                const std::size_t b = 3 * (std::size_t(t) + std::size_t(k)) - 3;
                for (int i = 0; i < 3 && whole; ++i) {
                    const std::int32_t v = geo[b + std::size_t(i)];
                    whole = v >= 1 && std::size_t(v) <= npoints;
                    if (whole) {
                        // Each row of c holds one coordinate for four triangles, ready to load as
                        // one register.
                        c[2 * i][k] = xy[2 * std::size_t(v) - 2];
                        c[2 * i + 1][k] = xy[2 * std::size_t(v) - 1];
                    }
                }
            }
            if (whole) {
                const __m128 x1 = _mm_loadu_ps(c[0]), y1 = _mm_loadu_ps(c[1]);
                const __m128 x2 = _mm_loadu_ps(c[2]), y2 = _mm_loadu_ps(c[3]);
                const __m128 x3 = _mm_loadu_ps(c[4]), y3 = _mm_loadu_ps(c[5]);
                const __m128 half = _mm_set1_ps(0.5f);
                const __m128 d = _mm_sub_ps(_mm_mul_ps(_mm_sub_ps(x2, x1), _mm_sub_ps(y3, y1)),
                                            _mm_mul_ps(_mm_sub_ps(y2, y1), _mm_sub_ps(x3, x1)));
                const __m128 area = _mm_mul_ps(d, half);
                auto length = [](__m128 xa, __m128 ya, __m128 xb, __m128 yb) {
                    const __m128 dx = _mm_sub_ps(xb, xa), dy = _mm_sub_ps(yb, ya);
                    return _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
                };
                const __m128 l1 = length(x1, y1, x2, y2);
                const __m128 l2 = length(x1, y1, x3, y3);
                const __m128 l3 = length(x2, y2, x3, y3);
                // The first largest, as max takes it: a later length only when it is larger.
                const __m128 hmax = _mm_max_ps(l3, _mm_max_ps(l2, l1));
                const __m128 per = _mm_mul_ps(_mm_add_ps(_mm_add_ps(l1, l2), l3), half);
                // The order of the operations matches mesele, because another grouping could round
                // differently and make a value depend on which path measured it.
                const __m128 q = _mm_div_ps(
                    _mm_div_ps(_mm_mul_ps(_mm_div_ps(area, per), _mm_set1_ps(6.0f)), hmax),
                    _mm_set1_ps(std::sqrt(3.0f)));
                _mm_storeu_ps(ahead, _mm_div_ps(_mm_set1_ps(1.0f), q));
                at = t;
            }
        }
#endif
        float v = 0;
        if (at != 0 && t >= at && t < at + 4) {
            v = ahead[t - at];
        } else {
            float q = 0, area = 0;
            std::int32_t istat = 0;
            mesele(xy, geo, t, q, area, istat);
            if (istat == 4) continue;
            v = 1.0f / q;
        }
        // Each bin excludes its lower bound and includes its upper one, so 2.0 counts in the
        // second bin and 2.1 in the third. Values at or below 0, or above 1e10, enter no bin but
        // still take part in qmin and qmax.
        for (int k = 0; k < 10; ++k) {
            if (bound[k] < v && v <= bound[k + 1]) {
                ++count[k];
                break;
            }
        }
        qmin = std::min(qmin, v);
        qmax = std::max(qmax, v);
    }
    if (level > 1) {
        rt::writef(imp, "(' ** MESQUA :  QUALITES MINI ET MAXI : ',2F15.7)", qmin, qmax);
        rt::writef(imp, "(' ** REPARTITION PAR TRANCHE : ',5I8/30X,5I8)", count[0], count[1],
                   count[2], count[3], count[4], count[5], count[6], count[7], count[8], count[9]);
    }
}

} // namespace tri
