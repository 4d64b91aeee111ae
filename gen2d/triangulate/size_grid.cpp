// The size grid of the front: the point sizes interpolated over the background Delaunay
// triangulation at the nodes of a regular grid, with an optional growth away from small sizes.
#include <algorithm>
#include <cmath>

#include "base/startup.h"
#include "gen2d/triangulate/front_grids.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// Sizes of 0.0001 or less count as no size.
constexpr float kNoSize = 0.0001f;

// Truncates to a cell count. The negated test also sends NaN to 0, and the upper limit is needed
// because converting a float outside the integer range is undefined.
std::int32_t cells(float v) {
    if (!(v > 0)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    return static_cast<std::int32_t>(v);
}

// Common end for a grid that cannot be stored; base::tilt is relied on not to return.
[[noreturn]] void no_room() {
    rt::writel(6, " %% ERREUR ESPCON : PAS DE PLACE POUR LA GRILLE ");
    base::tilt();
}

} // namespace

// Fills GRI with one size per grid node, read from the triangle of the background mesh around it.
// A node left at 0 has no known size, and taille leaves such nodes out of its weighting. SMIN is
// lowered to the smallest usable size, never raised.
void espcon(std::int32_t np, std::span<float> xy, std::int32_t nt, std::int32_t ntmax,
            std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
            std::span<const float> poi, float& smin, const SearchGrid& g, SizeGrid& s,
            std::int32_t npropa, std::span<float> gri, std::int32_t cap,
            std::span<std::int32_t> work) {
    // WORK is cleared once; the new STAMP given to each walk avoids clearing it for every node.
    std::fill(work.begin(), work.end(), 0);
    std::int32_t stamp = 1;

    for (std::int64_t p = 1; p <= np && p <= static_cast<std::int64_t>(poi.size()); ++p) {
        const float h = poi[static_cast<std::size_t>(p - 1)];
        if (h > kNoSize) smin = std::min(smin, h);
    }
    s.dc[0] = s.dc[1] = 1.15f * smin;

    // The steps, coarsened until the nodes fit twice the capacity given.
    std::int32_t enlarged = 0;
    for (;;) {
        if (s.dc[0] == 0 || s.dc[1] == 0) {
            rt::writel(6, " %% ERREUR ESPCON : LE PAS DE LA GRILLE EST NUL ");
            base::tilt();
        }
        // Cell counts are truncated and the step recomputed to fit the box exactly. For an extent
        // of 100 and SMIN 2, the step 2.3 gives 43 cells and becomes about 2.326. With more than
        // five cells, each enlargement by 1.15 removes at least one, so the loop ends.
        s.cx = std::max(cells((g.x1 - g.x0) / s.dc[0]), 5);
        s.cy = std::max(cells((g.y1 - g.y0) / s.dc[1]), 5);
        s.dc[0] = (g.x1 - g.x0) / static_cast<float>(s.cx);
        s.dc[1] = (g.y1 - g.y0) / static_cast<float>(s.cy);
        const double nodes = (static_cast<double>(s.cx) + 1) * (static_cast<double>(s.cy) + 1);
        if (nodes <= 2.0 * cap) break;
        // Five cells each way is the floor, 36 nodes, so a CAP below 18 can never be met.
        if (s.cx == 5 && s.cy == 5) no_room();
        s.dc[0] *= 1.15f;
        s.dc[1] *= 1.15f;
        rt::writel(6, " ** WARNING ESPCON : PAS DE LA GRILLE GROSSI.");
        rt::writel(6, "            ", s.dc[0], s.dc[1], s.cx, s.cy, cap, enlarged);
        rt::writel(6, "            ", static_cast<double>(s.cx) + 1, static_cast<double>(s.cy) + 1,
                   static_cast<double>(cap));
        rt::writel(6, "            ", g.x0, g.y0, g.x1, g.y1);
        ++enlarged;
    }
    if (enlarged > 11) {
        rt::writel(6, " ** WARNING TRIFRO : QUADTREE PREFERABLE");
        rt::writel(6, " NON PREVU, ON CONTINUE NEANMOINS !! ");
    }
    const std::int64_t row = static_cast<std::int64_t>(s.cx) + 1;
    // The limit of twice CAP says nothing about the real length of GRI, so it is checked here. XY
    // needs a free slot after point NP, and the first walk starts from triangle 1.
    if (row * (s.cy + 1LL) > static_cast<std::int64_t>(gri.size()) ||
        2LL * (np + 1) > static_cast<std::int64_t>(xy.size()) || nt < 1)
        no_room();

    // Nodes row by row in serpentine order, each located from the previous node's triangle.
    const std::int32_t scratch = np + 1;
    std::int32_t start = 1;
    for (std::int32_t j = 0; j <= s.cy; ++j) {
        for (std::int32_t n = 0; n <= s.cx; ++n) {
            // Odd rows run backwards so that the next node is always one step away; storage still
            // goes by I, in plain row order.
            const std::int32_t i = j % 2 == 0 ? n : s.cx - n;
            const float x = static_cast<float>(i) * s.dc[0] + g.x0;
            const float y = static_cast<float>(j) * s.dc[1] + g.y0;
            // tridep takes its point by number, so the node is written into slot NP + 1,
            // overwriting what was there.
            xy[static_cast<std::size_t>(2 * scratch - 2)] = x;
            xy[static_cast<std::size_t>(2 * scratch - 1)] = y;
            std::int32_t t = 0, is = 0;
            tridep(xy, nt, geo, voi, scratch, start, t, is, work, stamp, ntmax, -20);
            ++stamp;
            float value = 0;
            // A node on a vertex is read in the triangle found (IS is then minus that triangle,
            // which for triangle 1 is also the code of a failed walk: both keep T).
            if (t >= 1 && t <= nt) {
                // Only a successful walk moves the start, so after a failure the next one begins
                // at the last triangle found.
                start = t;
                std::int32_t v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = std::abs(geo[static_cast<std::size_t>(3 * (t - 1) + k)]);
                float dx[3], dy[3], h[3];
                for (int k = 0; k < 3; ++k) {
                    dx[k] = xcoord(xy, v[k]) - x;
                    dy[k] = ycoord(xy, v[k]) - y;
                    h[k] = v[k] <= static_cast<std::int64_t>(poi.size())
                               ? poi[static_cast<std::size_t>(v[k] - 1)]
                               : 0.0f;
                }
                float sw = 0, swh = 0, swr = 0;
                for (int k = 0; k < 3; ++k) {
                    // Vertices without a size drop out and the rest are rescaled by SW: at the
                    // centroid, sizes 2, 4 and 0 give 3.
                    if (h[k] == 0) continue;
                    const int a = (k + 1) % 3, b = (k + 2) % 3;
                    // Twice the area of the triangle formed by the node and the two other
                    // vertices, the unscaled barycentric weight of vertex K.
                    const float wk = dx[a] * dy[b] - dx[b] * dy[a];
                    sw += wk;
                    swh += wk * h[k];
                    // Distance to the vertex counted in its own sizes; the weighted mean R drives
                    // the growth.
                    swr += wk * std::sqrt(dx[k] * dx[k] + dy[k] * dy[k]) / h[k];
                }
                if (sw != 0) value = swh / sw;
                if (std::abs(static_cast<std::int64_t>(npropa)) > 1) {
                    const float r = sw != 0 ? swr / sw : 0;
                    if (r > 1) {
                        // Growth starts beyond one size of distance, as a power for positive
                        // NPROPA and linearly for negative. With R = 2, NPROPA 3 gives 1.1
                        // squared, 1.21, and -3 gives 1.2.
                        if (npropa > 0)
                            value *= std::pow(
                                1 + static_cast<float>(static_cast<std::int64_t>(npropa) - 1) / 20,
                                r);
                        else
                            value *= 1 + r *
                                             static_cast<float>(
                                                 std::abs(static_cast<std::int64_t>(npropa)) - 1) /
                                             20;
                    }
                }
            }
            gri[static_cast<std::size_t>(row * j + i)] = value;
        }
    }
}

} // namespace tri
