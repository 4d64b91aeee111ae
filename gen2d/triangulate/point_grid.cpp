// Point cell grid and spacing filter.
#include "gen2d/triangulate/point_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/triangle_tables.h"

namespace tri {

using gen2d::wd;

namespace {

constexpr float kRange = 16777216.0f; // 2^24, the scaled range of the grids

// The cell of a coordinate V for a step STEP and N cells; a value outside the range (or not a
// number) takes the nearest cell of the table, which has N + 1 of them.
std::int32_t cell_of(float v, float step, std::int32_t n) {
    const float q = v / step;
    if (!(q >= 0)) return 0;
    if (q >= static_cast<float>(n)) return n;
    return static_cast<std::int32_t>(q);
}

// The number of rings searched around a candidate of size H.
std::int32_t rings(float h, float dx, float dy, std::int32_t na, std::int32_t nb) {
    const float q = h / std::min(dx, dy);
    const std::int32_t most = std::max(na, nb);
    if (!(q < static_cast<float>(most))) return std::isnan(q) ? 1 : most;
    return std::max(1, static_cast<std::int32_t>(q));
}

bool finite_point(float x, float y, float h) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(h);
}

// Whether point K of the grid conflicts with a candidate at (X, Y) of size H.
bool conflict(std::span<const float> xy, std::span<const float> poi, std::int32_t k, float x,
              float y, float h) {
    const float pk = wd(poi, k, "MJSCON");
    if (pk == 0) return false;
    const float ddx = px(xy, k) - x, ddy = py(xy, k) - y;
    return std::sqrt(ddx * ddx + ddy * ddy) <= 0.345f * (pk + h);
}

} // namespace

void inicon(std::span<const float> xy, std::int32_t np, std::span<std::int32_t> head,
            std::int32_t na, std::int32_t nb, std::span<std::int32_t> link, std::int32_t npmax) {
    for (std::int32_t k = 1; k <= npmax; ++k)
        wd(link, k, "INICON") = 0;
    const std::int64_t nhead = static_cast<std::int64_t>(na + 1) * (nb + 1);
    for (std::int64_t k = 1; k <= nhead; ++k)
        wd(head, k, "INICON") = 0;
    const float dx = static_cast<float>(16777216 / na), dy = static_cast<float>(16777216 / nb);
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int64_t c = cell_of(px(xy, p), dx, na) +
                               static_cast<std::int64_t>(cell_of(py(xy, p), dy, nb)) * (na + 1) + 1;
        wd(link, p, "INICON") = wd(head, c, "INICON");
        wd(head, c, "INICON") = p;
    }
}

void mjscon(std::span<const float> xy, std::span<const float> poi, std::int32_t ic,
            std::int32_t npass0, std::span<std::int32_t> head, std::int32_t na, std::int32_t nb,
            std::span<std::int32_t> link, std::string& status, std::int32_t idest) {
    (void)npass0;
    status = "RIEN  ";
    const float x = px(xy, ic), y = py(xy, ic), h = wd(poi, ic, "MJSCON");
    // A candidate without a place or a size (a degenerate construction) is never kept.
    if (!finite_point(x, y, h)) return;
    const float dx = static_cast<float>(16777216 / na), dy = static_cast<float>(16777216 / nb);
    const std::int32_t ix = cell_of(x, dx, na), iy = cell_of(y, dy, nb);
    const std::int32_t r = rings(h, dx, dy, na, nb);
    auto cell_conflicts = [&](std::int32_t cx, std::int32_t cy) {
        for (std::int32_t k = wd(head, cx + static_cast<std::int64_t>(cy) * (na + 1) + 1, "MJSCON");
             k != 0; k = wd(link, k, "MJSCON"))
            if (conflict(xy, poi, k, x, y, h)) return true;
        return false;
    };
    if (cell_conflicts(ix, iy)) return;
    for (std::int32_t i = 1; i <= r; ++i)
        for (std::int32_t ddx = std::max(-i, -ix); ddx <= std::min(i, na - ix); ++ddx)
            for (std::int32_t ddy = std::max(-i, -iy); ddy <= std::min(i, nb - iy); ++ddy)
                if ((std::abs(ddx) == i || std::abs(ddy) == i) &&
                    cell_conflicts(ix + ddx, iy + ddy))
                    return;
    status = "INSERT";
    const std::int64_t c = ix + static_cast<std::int64_t>(iy) * (na + 1) + 1;
    wd(link, idest, "MJSCON") = wd(head, c, "MJSCON");
    wd(head, c, "MJSCON") = idest;
}

PointFilter::PointFilter(std::span<std::int32_t> head, std::int32_t na, std::int32_t nb,
                         std::span<std::int32_t> link, std::int32_t npmax)
    : head_(head), link_(link), na_(na), nb_(nb), npmax_(npmax),
      dx_(static_cast<float>(16777216 / na)), dy_(static_cast<float>(16777216 / nb)) {}

std::int32_t PointFilter::fine_cell(float v) const {
    return std::min(cell_of(v, fs_, nf_), nf_ - 1);
}

void PointFilter::build(std::span<const float> xy, std::span<const float> poi, std::int32_t np) {
    inicon(xy, np, head_, na_, nb_, link_, npmax_);
    // The fine step: the power of two at or above the median size of the points, so that a
    // cell holds about one point of a mesh of that size.
    std::vector<float> sizes;
    for (std::int32_t p = 1; p <= np; ++p) {
        const float h = wd(poi, p, "PTGRID");
        if (h > 0 && std::isfinite(h)) sizes.push_back(h);
    }
    fs_ = kRange / 2048;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(),
                         sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                         sizes.end());
        const float median = sizes[sizes.size() / 2];
        while (fs_ < median && fs_ < kRange / 128)
            fs_ *= 2;
    } else {
        fs_ = kRange / 128;
    }
    nf_ = static_cast<std::int32_t>(kRange / fs_);
    fhead_.assign(static_cast<std::size_t>(nf_) * static_cast<std::size_t>(nf_), 0);
    levels_ = 0;
    while ((nf_ >> levels_) > 1)
        ++levels_;
    level_at_.assign(static_cast<std::size_t>(levels_) + 2, 0);
    for (std::int32_t l = kBottom; l <= levels_; ++l) {
        const auto n = static_cast<std::size_t>(nf_ >> l);
        level_at_[static_cast<std::size_t>(l) + 1] = level_at_[static_cast<std::size_t>(l)] + n * n;
    }
    block_h_.assign(level_at_.back(), -std::numeric_limits<float>::infinity());
    const std::size_t n = static_cast<std::size_t>(std::max(npmax_, np)) + 1;
    fnext_.assign(n, 0);
    fprev_.assign(n, 0);
    fcell_.assign(n, -1);
    cx_.assign(n, -1);
    cy_.assign(n, -1);
    hmax_ = 0;
    for (std::int32_t p = 1; p <= np; ++p) {
        cx_[static_cast<std::size_t>(p)] = cell_of(px(xy, p), dx_, na_);
        cy_[static_cast<std::size_t>(p)] = cell_of(py(xy, p), dy_, nb_);
        const float h = wd(poi, p, "PTGRID");
        hmax_ = std::max(hmax_, h);
        index(xy, p, h);
    }
}

// Puts point P of size H in its fine cell and raises the largest sizes of the blocks that hold
// that cell.
void PointFilter::index(std::span<const float> xy, std::int32_t p, float h) {
    const auto up = static_cast<std::size_t>(p);
    const float x = px(xy, p), y = py(xy, p);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const std::int32_t fx = fine_cell(x), fy = fine_cell(y);
    const std::int32_t c = fx + fy * nf_;
    auto& first = fhead_[static_cast<std::size_t>(c)];
    fnext_[up] = first;
    fprev_[up] = 0;
    if (first != 0) fprev_[static_cast<std::size_t>(first)] = p;
    first = p;
    fcell_[up] = c;
    // A size that is not a number never conflicts and raises nothing.
    for (std::int32_t l = kBottom; l <= levels_; ++l) {
        float& top = block_h_[level_at_[static_cast<std::size_t>(l)] +
                              static_cast<std::size_t>((fx >> l) + (fy >> l) * (nf_ >> l))];
        if (!(h > top)) break; // the blocks above hold at least as much
        top = h;
    }
}

void PointFilter::unindex(std::int32_t p) {
    const auto up = static_cast<std::size_t>(p);
    const std::int32_t c = fcell_[up];
    if (c < 0) return;
    const std::int32_t next = fnext_[up], prev = fprev_[up];
    if (prev != 0)
        fnext_[static_cast<std::size_t>(prev)] = next;
    else
        fhead_[static_cast<std::size_t>(c)] = next;
    if (next != 0) fprev_[static_cast<std::size_t>(next)] = prev;
    fcell_[up] = -1;
}

bool PointFilter::accepts(std::span<const float> xy, std::span<const float> poi,
                          std::int32_t ic) const {
    const float x = px(xy, ic), y = py(xy, ic), h = wd(poi, ic, "MJSCON");
    if (!finite_point(x, y, h)) return false;
    const float reach = 0.345f * (hmax_ + h);
    if (!(reach >= 0)) return true; // no point can be close enough
    const std::int32_t ix = cell_of(x, dx_, na_), iy = cell_of(y, dy_, nb_);
    const std::int32_t r = rings(h, dx_, dy_, na_, nb_);
    const float margin = reach * 1.001f + 1.0f;
    const std::int32_t fx0 = fine_cell(x - margin), fx1 = fine_cell(x + margin);
    const std::int32_t fy0 = fine_cell(y - margin), fy1 = fine_cell(y + margin);
    return !conflict_below(xy, poi, x, y, h, fx0, fx1, fy0, fy1, ix, iy, r);
}

// Whether a point of the fine cells FX0..FX1 x FY0..FY1 (the window), chained within R coarse
// rings of (IX, IY), conflicts with the candidate (X, Y) of size H. A small window is scanned
// cell by cell. A larger one is searched through the blocks, from the smallest level at
// which it spans at most 2 x 2 of them; a block is left out when even its largest size
// cannot reach the candidate from the nearest place of the block. That bound is taken with a
// margin well above the rounding of the single precision test, so that no block holding a
// conflicting point is ever left out: the answer is that of a scan of the whole window.
bool PointFilter::conflict_below(std::span<const float> xy, std::span<const float> poi, float x,
                                 float y, float h, std::int32_t fx0, std::int32_t fx1,
                                 std::int32_t fy0, std::int32_t fy1, std::int32_t ix,
                                 std::int32_t iy, std::int32_t r) const {
    const auto scan = [&](std::int32_t cx0, std::int32_t cx1, std::int32_t cy0, std::int32_t cy1) {
        for (std::int32_t fy = cy0; fy <= cy1; ++fy)
            for (std::int32_t fx = cx0; fx <= cx1; ++fx)
                for (std::int32_t k = fhead_[static_cast<std::size_t>(fx + fy * nf_)]; k != 0;
                     k = fnext_[static_cast<std::size_t>(k)]) {
                    const auto uk = static_cast<std::size_t>(k);
                    if (std::abs(cx_[uk] - ix) > r || std::abs(cy_[uk] - iy) > r) continue;
                    if (conflict(xy, poi, k, x, y, h)) return true;
                }
        return false;
    };
    std::int32_t l0 = 0;
    while ((fx1 >> l0) - (fx0 >> l0) > 1 || (fy1 >> l0) - (fy0 >> l0) > 1)
        ++l0;
    if (l0 <= kBottom) return scan(fx0, fx1, fy0, fy1);

    struct Block {
        std::int32_t level, bx, by;
    };
    // Depth-first: at most 4 blocks to start with, and each level below adds at most 3.
    std::array<Block, 4 + 3 * 32> stack{};
    std::size_t top = 0;
    for (std::int32_t by = fy0 >> l0; by <= fy1 >> l0; ++by)
        for (std::int32_t bx = fx0 >> l0; bx <= fx1 >> l0; ++bx)
            stack[top++] = {l0, bx, by};
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double fs = fs_;
    // The distance from the candidate to the span of fine cells [C0, C1] along one axis; the
    // first and the last cell also hold the points beyond the range.
    const auto gap = [&](double v, std::int32_t c0, std::int32_t c1) {
        const double lo = c0 == 0 ? -inf : c0 * fs, hi = c1 + 1 >= nf_ ? inf : (c1 + 1) * fs;
        return v < lo ? lo - v : v > hi ? v - hi : 0.0;
    };
    while (top > 0) {
        const Block b = stack[--top];
        const std::int32_t n = nf_ >> b.level;
        const float most =
            block_h_[level_at_[static_cast<std::size_t>(b.level)] + static_cast<std::size_t>(b.bx) +
                     static_cast<std::size_t>(b.by) * n];
        if (most == -std::numeric_limits<float>::infinity()) continue; // never held a point
        // No point of the block has a size above MOST, so none lies within this reach.
        const float most_reach = 0.345f * (most + h);
        const double bound = most_reach + std::fabs(static_cast<double>(most_reach)) * 1.0e-5 + 1.0;
        if (bound < 0) continue;
        const std::int32_t c0x = b.bx << b.level, c1x = ((b.bx + 1) << b.level) - 1;
        const std::int32_t c0y = b.by << b.level, c1y = ((b.by + 1) << b.level) - 1;
        const double gx = gap(x, c0x, c1x), gy = gap(y, c0y, c1y);
        if (gx * gx + gy * gy > bound * bound) continue;
        if (b.level == kBottom) {
            if (scan(std::max(c0x, fx0), std::min(c1x, fx1), std::max(c0y, fy0),
                     std::min(c1y, fy1)))
                return true;
            continue;
        }
        // The quarters of the block that meet the window.
        const std::int32_t lc = b.level - 1;
        for (std::int32_t qy = 2 * b.by; qy <= 2 * b.by + 1; ++qy)
            for (std::int32_t qx = 2 * b.bx; qx <= 2 * b.bx + 1; ++qx)
                if ((qx << lc) <= fx1 && ((qx + 1) << lc) - 1 >= fx0 && (qy << lc) <= fy1 &&
                    ((qy + 1) << lc) - 1 >= fy0)
                    stack[top++] = {lc, qx, qy};
    }
    return false;
}

void PointFilter::chain(std::span<const float> xy, std::span<const float> poi, std::int32_t idest) {
    const float x = px(xy, idest), y = py(xy, idest);
    const std::int32_t ix = cell_of(x, dx_, na_), iy = cell_of(y, dy_, nb_);
    const std::int64_t c = ix + static_cast<std::int64_t>(iy) * (na_ + 1) + 1;
    wd(link_, idest, "MJSCON") = wd(head_, c, "MJSCON");
    wd(head_, c, "MJSCON") = idest;
    const auto up = static_cast<std::size_t>(idest);
    if (up >= cx_.size()) return;
    unindex(idest);
    cx_[up] = ix;
    cy_[up] = iy;
    const float h = wd(poi, idest, "MJSCON");
    hmax_ = std::max(hmax_, h);
    index(xy, idest, h);
}

void PointFilter::moved(std::span<const float> xy, std::span<const float> poi, std::int32_t p) {
    const auto up = static_cast<std::size_t>(p);
    if (up >= cx_.size() || cx_[up] < 0) return; // not in the grid
    unindex(p);
    const float h = wd(poi, p, "MJSCON");
    hmax_ = std::max(hmax_, h);
    index(xy, p, h);
}

} // namespace tri
