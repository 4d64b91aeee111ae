// Triangle quality: Q = 2 sqrt(3) inradius / longest side, and its summary over a range.
#include <algorithm>
#include <cmath>

#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace tri {

void mesele(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t, float& q,
            float& area, std::int32_t& istat) {
    // A slot outside the table, or a vertex outside the coordinates, counts as empty.
    const std::size_t npoints = xy.size() / 2;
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
    q = ((area / ((l1 + l2 + l3) * 0.5f)) * 6.0f / hmax) / std::sqrt(3.0f);
}

void mesqua(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t1,
            std::int32_t t2, float& qmin, float& qmax) {
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t level = base::iinfo("BAVARD");
    static constexpr float bound[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1.0e10f};
    std::int32_t count[10] = {};
    qmin = 1.0e10f;
    qmax = 0.0f;
    for (std::int32_t t = t1; t <= t2; ++t) {
        float q = 0, area = 0;
        std::int32_t istat = 0;
        mesele(xy, geo, t, q, area, istat);
        if (istat == 4) continue;
        const float v = 1.0f / q;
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
