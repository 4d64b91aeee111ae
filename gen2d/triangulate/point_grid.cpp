// Point cell grid and spacing filter.
#include "gen2d/triangulate/point_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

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

// The class of a size H: 0 up to FS (and for no size at all), else the first C whose step
// FS 2^C holds it, the last class taking all larger sizes.
std::int32_t PointFilter::size_class(float h) const {
    std::int32_t c = 0;
    for (float step = fs_; c + 1 < nclass_ && h > step; step *= 2)
        ++c;
    return c;
}

std::int32_t PointFilter::fine_cell(float v, std::int32_t c) const {
    const std::int32_t n = nf_ >> c;
    return std::min(cell_of(v, fs_ * static_cast<float>(1 << c), n), n - 1);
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
    // One class per step from FS to the whole range, whose grid is a single cell.
    nclass_ = 1;
    while ((nf_ >> (nclass_ - 1)) > 1)
        ++nclass_;
    first_cell_.assign(static_cast<std::size_t>(nclass_) + 1, 0);
    for (std::int32_t c = 0; c < nclass_; ++c) {
        const auto n = static_cast<std::size_t>(nf_ >> c);
        first_cell_[static_cast<std::size_t>(c) + 1] =
            first_cell_[static_cast<std::size_t>(c)] + n * n;
    }
    fhead_.assign(first_cell_.back(), 0);
    hmax_.assign(static_cast<std::size_t>(nclass_), 0.0f);
    const std::size_t n = static_cast<std::size_t>(std::max(npmax_, np)) + 1;
    fnext_.assign(n, 0);
    fprev_.assign(n, 0);
    fcell_.assign(n, -1);
    cx_.assign(n, -1);
    cy_.assign(n, -1);
    for (std::int32_t p = 1; p <= np; ++p) {
        cx_[static_cast<std::size_t>(p)] = cell_of(px(xy, p), dx_, na_);
        cy_[static_cast<std::size_t>(p)] = cell_of(py(xy, p), dy_, nb_);
        index(xy, p, wd(poi, p, "PTGRID"));
    }
}

// Puts point P of size H in the grid of its class, whose largest size it may raise.
void PointFilter::index(std::span<const float> xy, std::int32_t p, float h) {
    const auto up = static_cast<std::size_t>(p);
    const std::int32_t k = size_class(h);
    auto& hmax = hmax_[static_cast<std::size_t>(k)];
    hmax = std::max(hmax, h);
    const float x = px(xy, p), y = py(xy, p);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const std::int32_t c = static_cast<std::int32_t>(first_cell_[static_cast<std::size_t>(k)]) +
                           fine_cell(x, k) + fine_cell(y, k) * (nf_ >> k);
    auto& first = fhead_[static_cast<std::size_t>(c)];
    fnext_[up] = first;
    fprev_[up] = 0;
    if (first != 0) fprev_[static_cast<std::size_t>(first)] = p;
    first = p;
    fcell_[up] = c;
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
    const std::int32_t ix = cell_of(x, dx_, na_), iy = cell_of(y, dy_, nb_);
    const std::int32_t r = rings(h, dx_, dy_, na_, nb_);
    for (std::int32_t c = 0; c < nclass_; ++c) {
        const float hmax = hmax_[static_cast<std::size_t>(c)];
        if (c > 0 && hmax == 0) continue; // a class that never had a point
        const float reach = 0.345f * (hmax + h);
        if (!(reach >= 0)) continue; // no point of this class can be close enough
        const float margin = reach * 1.001f + 1.0f;
        const std::int32_t fx0 = fine_cell(x - margin, c), fx1 = fine_cell(x + margin, c);
        const std::int32_t fy0 = fine_cell(y - margin, c), fy1 = fine_cell(y + margin, c);
        const std::size_t base = first_cell_[static_cast<std::size_t>(c)];
        const std::int32_t n = nf_ >> c;
        for (std::int32_t fy = fy0; fy <= fy1; ++fy)
            for (std::int32_t fx = fx0; fx <= fx1; ++fx)
                for (std::int32_t k = fhead_[base + static_cast<std::size_t>(fx + fy * n)]; k != 0;
                     k = fnext_[static_cast<std::size_t>(k)]) {
                    const auto uk = static_cast<std::size_t>(k);
                    if (std::abs(cx_[uk] - ix) > r || std::abs(cy_[uk] - iy) > r) continue;
                    if (conflict(xy, poi, k, x, y, h)) return false;
                }
    }
    return true;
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
    index(xy, idest, wd(poi, idest, "MJSCON"));
}

void PointFilter::moved(std::span<const float> xy, std::span<const float> poi, std::int32_t p) {
    const auto up = static_cast<std::size_t>(p);
    if (up >= cx_.size() || cx_[up] < 0) return; // not in the grid
    unindex(p);
    index(xy, p, wd(poi, p, "MJSCON"));
}

} // namespace tri
