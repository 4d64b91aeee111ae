// The search grid of the front and the reading of a size anywhere in the size grid.
#include <algorithm>
#include <cmath>

#include "gen2d/triangulate/front_grids.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// INT of a single-precision quotient of grid extents, saturated (a cell count).
std::int32_t cells(float v) {
    if (!(v > 0)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    return static_cast<std::int32_t>(v);
}

// Five cells each way over the box, for the cases where the boundary gives no cell side: no
// grid fits them, and every later search still sees whole cells.
void fallback_grid(SearchGrid& g) {
    if (!(g.x1 > g.x0) || !(g.y1 > g.y0)) {
        g.x0 = g.y0 = 0;
        g.x1 = g.y1 = 16777215.0f;
    }
    g.nx = g.ny = 5;
    g.dmx = (g.x1 - g.x0) / 5;
    g.dmy = (g.y1 - g.y0) / 5;
    g.x1 = g.x0 + 5 * g.dmx;
    g.y1 = g.y0 + 5 * g.dmy;
}

} // namespace

void espvoi(std::int32_t nbrnoe, std::span<const float> xy, std::span<const std::int32_t> edges,
            std::int32_t nedge, SearchGrid& g) {
    const std::int64_t npts = static_cast<std::int64_t>(xy.size() / 2);
    // Bounding box of the boundary points; the scaled coordinates are not negative.
    float xmin = 1.0E38f, ymin = 1.0E38f, xmax = 0, ymax = 0;
    for (std::int64_t p = 5; p <= std::min<std::int64_t>(nbrnoe + 4LL, npts); ++p) {
        xmin = std::min(xmin, xcoord(xy, p));
        xmax = std::max(xmax, xcoord(xy, p));
        ymin = std::min(ymin, ycoord(xy, p));
        ymax = std::max(ymax, ycoord(xy, p));
    }
    g.x0 = xmin - 0.1f * (xmax - xmin);
    g.x1 = xmax + 0.1f * (xmax - xmin);
    g.y0 = ymin - 0.1f * (ymax - ymin);
    g.y1 = ymax + 0.1f * (ymax - ymin);

    float sum = 0;
    g.segmin = 1.0E38f;
    g.segmax = 0;
    for (std::int64_t e = 1; e <= nedge; ++e) {
        const std::int64_t a = edges[static_cast<std::size_t>(2 * e - 2)];
        const std::int64_t b = edges[static_cast<std::size_t>(2 * e - 1)];
        if (a < 1 || b < 1 || a > npts || b > npts) continue;
        const float dx = xcoord(xy, b) - xcoord(xy, a);
        const float dy = ycoord(xy, b) - ycoord(xy, a);
        const float l = std::sqrt(dx * dx + dy * dy);
        sum += l;
        g.segmin = std::min(g.segmin, l);
        g.segmax = std::max(g.segmax, l);
    }
    if (nbrnoe <= 0) {
        rt::writel(6, "ERREUR (ESPVOI) : LE NOMBRE DE NOEUDS EST NUL !");
        g.segmoy = 0;
        fallback_grid(g);
        return;
    }
    g.segmoy = sum / static_cast<float>(nbrnoe);
    const float side = 4.5f * g.segmoy;
    if (side == 0) {
        rt::writel(6, " %% ERREUR ESPVOI : LE PAS DU MAILLAGE EST NUL ");
        fallback_grid(g);
        return;
    }
    g.nx = std::max(cells((g.x1 - g.x0) / side), 5);
    g.ny = std::max(cells((g.y1 - g.y0) / side), 5);
    g.dmx = (g.x1 - g.x0) / static_cast<float>(g.nx);
    g.x1 = g.x0 + static_cast<float>(g.nx) * g.dmx;
    g.dmy = (g.y1 - g.y0) / static_cast<float>(g.ny);
    g.y1 = g.y0 + static_cast<float>(g.ny) * g.dmy;
    if (!(g.dmx > 0) || !(g.dmy > 0)) fallback_grid(g);
}

CellRange cell_range(const SearchGrid& g, float xc, float yc, float r) {
    return cell_box(g, xc - r, yc - r, xc + r, yc + r);
}

float taille(float& x, float& y, const SearchGrid& g, const SizeGrid& s,
             std::span<const float> gri) {
    x = std::clamp(x, g.x0, g.x1);
    y = std::clamp(y, g.y0, g.y1);
    if (std::isnan(x)) x = g.x0;
    if (std::isnan(y)) y = g.y0;
    const float u = (x - g.x0) / s.dc[0];
    const float v = (y - g.y0) / s.dc[1];
    const std::int32_t i = std::clamp(cells(u), 0, std::max(s.cx - 1, 0));
    const std::int32_t j = std::clamp(cells(v), 0, std::max(s.cy - 1, 0));
    const float fu = u - static_cast<float>(i);
    const float fv = v - static_cast<float>(j);
    const std::int64_t row = static_cast<std::int64_t>(s.cx) + 1;
    const std::int64_t k = row * j + i + 1;
    const std::int64_t pos[4] = {k, k + 1, k + row, k + row + 1};
    const float wt[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
    float h[4];
    float sz = 0, t = 0;
    for (int c = 0; c < 4; ++c) {
        h[c] = pos[c] <= static_cast<std::int64_t>(gri.size())
                   ? gri[static_cast<std::size_t>(pos[c] - 1)]
                   : 0.0f;
        if (h[c] == 0)
            sz += wt[c];
        else
            t += wt[c] * h[c];
    }
    if (sz < 1) return t / (1 - sz);
    rt::writel(6, "ERREUR (TAILLE) : FACT =", sz);
    rt::writel(6, "  1 = POINT BAS GAUCHE : NO", static_cast<std::int32_t>(k));
    for (std::int32_t c = 1; c <= 4; ++c)
        rt::writel(6, "  H (", c, ") =", h[c - 1]);
    // No size is known around the point: the smallest size of the grid, its step, stands in.
    return std::max(s.dc[0], s.dc[1]);
}

} // namespace tri
