// Polygon clipping plane by plane (each plane keeps a x + b y + c z + d >= 0), then the facet
// and the outline through the pen.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "graphics/blocks.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/polygons.h"
#include "graphics/views.h"
#include "graphics/windows.h"

namespace gfx {

namespace {

struct Vertex {
    float x, y, z;
};
using Polygon = std::vector<Vertex>; // grows as clipping adds vertices
using Plane = std::array<float, 4>;

float value(const Plane& pl, const Vertex& v) {
    return pl[0] * v.x + pl[1] * v.y + pl[2] * v.z + pl[3];
}

// One clipping stage, the edges taken from the last vertex to the first one on; OUT is made
// anew from IN.
void clip_plane(const Polygon& in, const Plane& pl, Polygon& out) {
    out.clear();
    if (in.empty()) return;
    Vertex prev = in.back();
    float fp = value(pl, prev);
    for (const Vertex& cur : in) {
        const float fc = value(pl, cur);
        if ((fp < 0 && fc > 0) || (fp > 0 && fc < 0)) {
            const float t = fp / (fp - fc);
            out.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y),
                           prev.z + t * (cur.z - prev.z)});
        }
        if (fc >= 0) out.push_back(cur);
        prev = cur;
        fp = fc;
    }
}

// The polygon clipped by each plane in turn; the two buffers are kept from one polygon to the
// next, so that clipping the many facets of a picture allocates nothing.
void clip_all(Polygon& poly, std::span<const Plane> planes) {
    static Polygon spare;
    for (const Plane& pl : planes) {
        clip_plane(poly, pl, spare);
        poly.swap(spare);
        if (poly.empty()) return;
    }
}

// The buffer the vertices of a polygon are put into, emptied.
Polygon& polygon_buffer() {
    static Polygon poly;
    poly.clear();
    return poly;
}

std::size_t count(std::int32_t n, std::initializer_list<std::size_t> sizes) {
    std::size_t m = static_cast<std::size_t>(std::max(n, 0));
    for (std::size_t s : sizes)
        m = std::min(m, s);
    return m;
}

void select(std::int32_t icol) {
    if (icol >= 0) ligh3(-1, -1, icol);
}

// The facet (when filled and may_fill) then the outline, each drawn by the closed chain.
template <class Chain>
void facet_and_outline(std::int32_t mode, bool may_fill, std::int32_t icolf, std::int32_t icolb,
                       Chain&& chain) {
    if ((mode == 0 || mode == 2) && may_fill) {
        select(icolf);
        debfac(0);
        chain();
        finfac();
    }
    if (mode == 1 || mode == 2) {
        select(icolb);
        chain();
    }
}

} // namespace

void poly2f(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t icolf,
            std::int32_t icolb, std::int32_t mode) {
    const std::size_t m = count(n, {x.size(), y.size()});
    if (n < 2 || m < 2) return;
    if (mode < 0 || mode > 2) return;
    const auto [xmin, xmax, ymin, ymax] = bounding_box(x, y, m);
    float mx1, mx2, my1, my2;
    inqmsq(mx1, mx2, my1, my2);
    const float dx = 0.001f * (mx2 - mx1), dy = 0.001f * (my2 - my1);
    if (!(xmin < mx2 + dx && mx1 - dx < xmax && ymin < my2 + dy && my1 - dy < ymax)) return;
    if (xmin >= mx1 - dx && xmax <= mx2 + dx && ymin >= my1 - dy && ymax <= my2 + dy) {
        auto chain = [&] {
            mov2to(x[0], y[0]);
            for (std::size_t k = 1; k < m; ++k)
                lin2to(x[k], y[k]);
            lin2to(x[0], y[0]);
        };
        facet_and_outline(mode, true, icolf, icolb, chain);
        return;
    }
    Polygon& poly = polygon_buffer();
    for (std::size_t k = 0; k < m; ++k)
        poly.push_back({x[k], y[k], 0});
    const Plane planes[4] = {{1, 0, 0, -mx1}, {-1, 0, 0, mx2}, {0, 1, 0, -my1}, {0, -1, 0, my2}};
    clip_all(poly, planes);
    if (poly.empty()) return;
    const std::int32_t clip_was = zeb3[1];
    zeb3[1] = 0; // the library's switch only: the device keeps clipping
    auto chain = [&] {
        mov2to(poly.back().x, poly.back().y);
        for (const Vertex& v : poly)
            lin2to(v.x, v.y);
    };
    facet_and_outline(mode, poly.size() > 2, icolf, icolb, chain);
    zeb3[1] = clip_was;
}

void poly3f(std::span<const float> x, std::span<const float> y, std::span<const float> z,
            std::int32_t n, std::int32_t icolf, std::int32_t icolb, std::int32_t mode) {
    const std::size_t m = count(n, {x.size(), y.size(), z.size()});
    if (n < 2 || m < 2) return;
    if (mode < 0 || mode > 2) return;
    // The inverse of the top brings the clipped vertices back: without it nothing is drawn.
    if (!top_inverse_usable()) return;
    float mx1, mx2, my1, my2;
    inqmsq(mx1, mx2, my1, my2);
    const float znear = zeb5[13], zfar = zeb5[14];
    std::array<Plane, 6> planes{};
    if (zeb3[2] == 0) {
        planes[0] = {1, 0, 0, -mx1};
        planes[1] = {-1, 0, 0, mx2};
        planes[2] = {0, 1, 0, -my1};
        planes[3] = {0, -1, 0, my2};
    } else {
        planes[0] = {-1, 0, -mx2, 0};
        planes[1] = {1, 0, mx1, 0};
        planes[2] = {0, -1, -my2, 0};
        planes[3] = {0, 1, my1, 0};
    }
    planes[4] = {0, 0, -1, -znear};
    planes[5] = {0, 0, 1, zfar};
    const float* top = &zebpol.w[1];
    const float* inv = &zebpol.w[17];
    auto apply = [](const float* mat, const Vertex& v) {
        const float in[4] = {v.x, v.y, v.z, 1};
        float out[4];
        for (int i = 0; i < 4; ++i) {
            out[i] = 0;
            for (int j = 0; j < 4; ++j)
                out[i] += mat[4 * j + i] * in[j];
        }
        return Vertex{out[0], out[1], out[2]};
    };
    Polygon& poly = polygon_buffer();
    for (std::size_t k = 0; k < m; ++k)
        poly.push_back(apply(top, {x[k], y[k], z[k]}));
    std::size_t first = 0, last = 0;
    if (zeb3[3] != 0 && zeb7 != 0) {
        first = 0;
        last = 6;
    } else if (zeb3[3] != 0) {
        first = 0;
        last = 4;
    } else if (zeb7 != 0) {
        first = 4;
        last = 6;
    }
    clip_all(poly, std::span<const Plane>(planes).subspan(first, last - first));
    if (poly.empty()) return;
    const std::int32_t clip_was = zeb3[1], clip3_was = zeb3[3], depth_was = zeb7;
    zeb3[1] = 0;
    clip3(0, 0);
    for (Vertex& v : poly)
        v = apply(inv, v);
    auto chain = [&] {
        mov3to(poly[0].x, poly[0].y, poly[0].z);
        for (std::size_t k = 1; k < poly.size(); ++k)
            lin3to(poly[k].x, poly[k].y, poly[k].z);
        lin3to(poly[0].x, poly[0].y, poly[0].z);
    };
    facet_and_outline(mode, poly.size() > 2, icolf, icolb, chain);
    zeb3[1] = clip_was;
    clip3(clip3_was, depth_was);
}

} // namespace gfx
