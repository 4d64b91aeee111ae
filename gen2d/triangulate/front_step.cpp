#include "gen2d/triangulate/front_step.h"

#include <algorithm>
#include <cmath>

#include "runtime/listio.h"

namespace tri {

void chxseg(std::int32_t nbrnoe, std::int32_t iopt, const SegmentTree& segs,
            std::span<const float> xy, std::int32_t& i, float& xi, float& yi, std::int32_t& j,
            float& xj, float& yj, float& xm, float& ym, float& l) {
    if (segs.root == 0) {
        rt::writel(6, "(CHXSEG) : L'ARBRE DES SEGMENTS EST VIDE !");
        return;
    }
    std::int32_t item = 0;
    if (nbrnoe > 1000 && iopt != 0) {
        // Fast choice: the first segment of the root's cell.
        item = KeyTree::w(segs.first, segs.root);
    } else {
        // The oldest segment: smallest lower end, then smallest upper end, first met in the
        // walk of the tree in key order and of each list in its order.
        item = segs.order.begin()->item;
    }
    i = KeyTree::w(segs.se1, item);
    j = KeyTree::w(segs.se2, item);
    xi = xcoord(xy, i);
    yi = ycoord(xy, i);
    xj = xcoord(xy, j);
    yj = ycoord(xy, j);
    xm = (xi + xj) / 2;
    ym = (yi + yj) / 2;
    l = std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi));
}

void ideal_points(float xi, float yi, float xj, float yj, float xm, float ym, float l, float hm,
                  float px[3], float py[3]) {
    const float h2 = hm * hm - l * l / 4;
    const float ht = h2 <= hm * hm / 4 ? hm * std::sqrt(3.0f) / 2 : std::sqrt(h2);
    float nx = -(yj - yi) / l, ny = (xj - xi) / l;
    if (!(l > 0)) nx = ny = 0;
    px[0] = xm + ht * nx;
    py[0] = ym + ht * ny;
    if ((xj - xi) * (py[0] - yi) - (px[0] - xi) * (yj - yi) < 0) {
        nx = -nx;
        ny = -ny;
        px[0] = xm + ht * nx;
        py[0] = ym + ht * ny;
    }
    px[1] = xi + hm * nx;
    py[1] = yi + hm * ny;
    px[2] = xj + hm * nx;
    py[2] = yj + hm * ny;
}

void somide(float xi, float yi, float xj, float yj, float& xm, float& ym, float l,
            const SearchGrid& g, const SizeGrid& s, std::span<const float> gri, float& hp,
            float px[3], float py[3]) {
    const float hm = taille(xm, ym, g, s, gri);
    ideal_points(xi, yi, xj, yj, xm, ym, l, hm, px, py);
    hp = taille(px[0], py[0], g, s, gri);
}

void rchcan(std::int32_t i, std::int32_t j, float xc, float yc, float rad, const SearchGrid& g,
            std::span<const float> xy, const PointTree& pts, Candidates& cand) {
    const CellRange r = cell_range(g, xc, yc, rad);
    // Three places stay for the ideal points.
    const std::int32_t room = cand.cap - 3;
    for (std::int32_t ci = r.i1; ci <= r.i2; ++ci) {
        for (std::int32_t cj = r.j1; cj <= r.j2; ++cj) {
            const std::int32_t node = pts.index.find(
                static_cast<std::int32_t>(ci + static_cast<std::int64_t>(cj) * g.nx));
            if (node == 0) continue;
            for (std::int32_t k = KeyTree::w(pts.first, node); k != 0; k = KeyTree::w(pts.psu, k)) {
                const std::int32_t q = KeyTree::w(pts.pts, k);
                if (q == i || q == j) continue;
                const float dx = xcoord(xy, q) - xc, dy = ycoord(xy, q) - yc;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > rad) continue;
                std::size_t c = static_cast<std::size_t>(cand.count);
                if (cand.count >= room) {
                    // No room left: the nearest points are kept, the farthest gives way.
                    if (room <= 0) continue;
                    std::size_t far = 0;
                    for (std::size_t m = 1; m < static_cast<std::size_t>(room); ++m)
                        if (cand.dis[m] > cand.dis[far]) far = m;
                    if (!(d < cand.dis[far])) continue;
                    c = far;
                    --cand.count;
                }
                cand.noc[c] = q;
                cand.xyc[2 * c] = xcoord(xy, q);
                cand.xyc[2 * c + 1] = ycoord(xy, q);
                cand.dis[c] = d;
                ++cand.count;
            }
        }
    }
}

void trican(Candidates& cand) {
    const std::int32_t n = cand.count;
    for (std::int32_t gap = n / 2; gap >= 1; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (std::int32_t k = 0; k + gap < n; ++k) {
                const auto a = static_cast<std::size_t>(k), b = static_cast<std::size_t>(k + gap);
                if (cand.dis[b] < cand.dis[a]) {
                    std::swap(cand.dis[a], cand.dis[b]);
                    std::swap(cand.noc[a], cand.noc[b]);
                    std::swap(cand.xyc[2 * a], cand.xyc[2 * b]);
                    std::swap(cand.xyc[2 * a + 1], cand.xyc[2 * b + 1]);
                    swapped = true;
                }
            }
        }
    }
}

void rajcan(const float px[3], const float py[3], Candidates& cand) {
    for (int k = 0; k < 3 && cand.count < cand.cap; ++k) {
        const auto c = static_cast<std::size_t>(cand.count);
        cand.noc[c] = 0;
        cand.xyc[2 * c] = px[k];
        cand.xyc[2 * c + 1] = py[k];
        cand.dis[c] = 0;
        ++cand.count;
    }
}

bool flat_triangle(double xi, double yi, double xj, double yj, double xq, double yq) {
    const double a2 = (xj - xi) * (yq - yi) - (xq - xi) * (yj - yi);
    const double l2 = std::max({(xj - xi) * (xj - xi) + (yj - yi) * (yj - yi),
                                (xq - xi) * (xq - xi) + (yq - yi) * (yq - yi),
                                (xq - xj) * (xq - xj) + (yq - yj) * (yq - yj)});
    const double h = flat_height(std::max({std::fabs(xi), std::fabs(yi), std::fabs(xj),
                                           std::fabs(yj), std::fabs(xq), std::fabs(yq)}));
    return !(a2 > 1e-7 * l2) || !(a2 * a2 > h * h * l2);
}

void poiadm(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj, float rs,
            const SearchGrid& g, const FrontStores& st, std::span<const float> xy,
            const Candidates& cand, std::int32_t np, float costet, float sintet, bool& found,
            bool& newpt, std::int32_t& p, float& xp, float& yp, std::int32_t flat_from) {
    found = newpt = false;
    const float ij2 = (xj - xi) * (xj - xi) + (yj - yi) * (yj - yi);
    for (std::int32_t k = 0; k < cand.count; ++k) {
        const auto c = static_cast<std::size_t>(k);
        const std::int32_t q = cand.noc[c];
        const float xq = cand.xyc[2 * c], yq = cand.xyc[2 * c + 1];
        const float left = (xj - xi) * (yq - yi) - (xq - xi) * (yj - yi);
        if (!(left > 0)) continue;
        if (triiso(i, xi, yi, j, xj, yj, q, xq, yq, g, xy, st.pts) == 0) continue;
        if (segiso(i, xi, yi, q, xq, yq, rs, g, xy, st.segs) == 0) continue;
        if (segiso(j, xj, yj, q, xq, yq, rs, g, xy, st.segs) == 0) continue;
        if (bonang(i, xi, yi, q, xq, yq, rs, g, xy, st.segs, costet, sintet) == 0) continue;
        if (bonang(j, xj, yj, q, xq, yq, rs, g, xy, st.segs, costet, sintet) == 0) continue;
        // A triangle whose left test passes a millionth of IJ^2 + IQ^2, more than twice the
        // error of single precision, and whose height passes the flat height over twice that sum,
        // which bounds the square of its longest side, is not flat; only the others are
        // measured.
        const float iq2 = (xq - xi) * (xq - xi) + (yq - yi) * (yq - yi);
        const float h = static_cast<float>(
            flat_height(std::max({std::fabs(xi), std::fabs(yi), std::fabs(xj), std::fabs(yj),
                                  std::fabs(xq), std::fabs(yq)})));
        const bool clear = left > 1e-6f * (ij2 + iq2) && left * left > 2 * h * h * (ij2 + iq2);
        if (!clear && flat_triangle(xi, yi, xj, yj, xq, yq) &&
            !(flat_from > 0 && std::max({i, j, q}) >= flat_from))
            continue;
        found = true;
        // The last three candidates are the ideal points.
        newpt = k >= cand.count - 3;
        p = newpt ? np + 1 : q;
        xp = xq;
        yp = yq;
        return;
    }
}

} // namespace tri
