// The two regular grids of the front method, in the scaled coordinates of the Delaunay kernel:
// the search grid, whose cell numbers key the front stores and bound every neighbourhood
// search of a front step, and the size grid, whose nodes carry the wanted element size
// interpolated over the background triangulation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace tri {

// The x and y of point P (from 1) of a coordinate array of (x, y) pairs.
inline float xcoord(std::span<const float> xy, std::int64_t p) {
    return xy[static_cast<std::size_t>(2 * p - 2)];
}
inline float ycoord(std::span<const float> xy, std::int64_t p) {
    return xy[static_cast<std::size_t>(2 * p - 1)];
}

// Search grid: corners (X0, Y0), (X1, Y1), NX x NY cells of sides DMX, DMY, and the shortest,
// longest and mean length of the boundary edges.
struct SearchGrid {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float dmx = 0, dmy = 0;
    std::int32_t nx = 0, ny = 0;
    float segmin = 0, segmax = 0, segmoy = 0;
    // 1 / DMX and 1 / DMY once known (0 before), for the searches that need only cover a box.
    float rdx = 0, rdy = 0;
};

// The cells of the search grid that the square of half-side R around (XC, YC) covers:
// columns I1 to I2 and rows J1 to J2 (I1 > I2 when none).
struct CellRange {
    std::int32_t i1, i2, j1, j2;
};
CellRange cell_range(const SearchGrid& g, float xc, float yc, float r);
// The cells that the box from (XLO, YLO) to (XHI, YHI) covers.
inline CellRange cell_box(const SearchGrid& g, float xlo, float ylo, float xhi, float yhi) {
    auto index = [](float v) -> std::int32_t {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0f) return 2147483647;
        if (v <= -2147483648.0f) return -2147483647;
        return static_cast<std::int32_t>(v);
    };
    CellRange c;
    c.i1 = std::max(0, index((xlo - g.x0) / g.dmx));
    c.i2 = std::min(g.nx - 1, index((xhi - g.x0) / g.dmx));
    c.j1 = std::max(0, index((ylo - g.y0) / g.dmy));
    c.j2 = std::min(g.ny - 1, index((yhi - g.y0) / g.dmy));
    return c;
}

// Size grid over the same box: steps DC (x, y), CX x CY cells, node (i, j) at word
// (CX + 1) j + i + 1 of the node values.
struct SizeGrid {
    float dc[2] = {0, 0};
    std::int32_t cx = 0, cy = 0;
};

// Search grid of the NBRNOE boundary points (kernel numbers 5 to NBRNOE + 4) and the NEDGE
// edges (two point numbers each) of XY.
void espvoi(std::int32_t nbrnoe, std::span<const float> xy, std::span<const std::int32_t> edges,
            std::int32_t nedge, SearchGrid& g);

// Size grid from the sizes POI of points 1 to NP interpolated over the NT background triangles
// GEO, VOI; SMIN enters as SEGMIN and leaves as the smallest size. Point NP + 1 of XY is a
// scratch slot. GRI holds at most 2 x CAP node values; WORK at least NT integers.
void espcon(std::int32_t np, std::span<float> xy, std::int32_t nt, std::int32_t ntmax,
            std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
            std::span<const float> poi, float& smin, const SearchGrid& g, SizeGrid& s,
            std::int32_t npropa, std::span<float> gri, std::int32_t cap,
            std::span<std::int32_t> work);

// The size at (x, y), which are clamped into the box in place.
float taille(float& x, float& y, const SearchGrid& g, const SizeGrid& s,
             std::span<const float> gri);

} // namespace tri
