// Two layouts of the triangle tables for the insertion. SplitStore works on the kernel's own
// arrays (vertices, neighbours, circumcircles and stamps apart, as the drivers hold them).
// PackedStore keeps everything an insertion reads of one triangle in one 64-byte record, its
// vertex coordinates included, so that a first triangulation touches one cache line per
// triangle; trihe0 fills it from the arrays and writes the arrays back at its end. Both give
// the same numbers: the coordinates are copies, the arithmetic is the same code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace tri {

struct SplitStore {
    std::span<const float> xy;
    std::span<std::int32_t> geo, voi;
    std::span<float> cen, ray;
    std::span<std::int32_t> stamp;

    // Triangles the tables hold (the stamps too, when there are any).
    std::int32_t capacity() const {
        std::size_t n = std::min({geo.size() / 3, voi.size() / 3, cen.size() / 2, ray.size()});
        if (!stamp.empty()) n = std::min(n, stamp.size());
        return std::int32_t(std::min<std::size_t>(n, 0x7fffffff));
    }
    std::int32_t& g(std::int32_t t, int i) { return geo[3 * std::size_t(t) - 4 + std::size_t(i)]; }
    std::int32_t& n(std::int32_t t, int i) { return voi[3 * std::size_t(t) - 4 + std::size_t(i)]; }
    float& cx(std::int32_t t) { return cen[2 * std::size_t(t) - 2]; }
    float& cy(std::int32_t t) { return cen[2 * std::size_t(t) - 1]; }
    float& r2(std::int32_t t) { return ray[std::size_t(t) - 1]; }
    std::int32_t& st(std::int32_t t) { return stamp[std::size_t(t) - 1]; }
    // Coordinates of vertex i of t (the first word may carry a mark).
    float x(std::int32_t t, int i) { return xy[2 * vertex(t, i) - 2]; }
    float y(std::int32_t t, int i) { return xy[2 * vertex(t, i) - 1]; }
    void set_vertices(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c) {
        g(t, 1) = a, g(t, 2) = b, g(t, 3) = c;
    }
    // The same with the coordinates of the three vertices at hand.
    void set_vertices(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c,
                      const float (&)[3], const float (&)[3]) {
        set_vertices(t, a, b, c);
    }
    void prefetch(std::int32_t t) {
        __builtin_prefetch(&geo[3 * std::size_t(t) - 3]);
        __builtin_prefetch(&stamp[std::size_t(t) - 1]);
        __builtin_prefetch(&cen[2 * std::size_t(t) - 2]);
        __builtin_prefetch(&ray[std::size_t(t) - 1]);
    }
    // Clears the stamps of the first n slots, as the tables hold them for the callers.
    void clear_stamps(std::size_t n, std::int32_t /*nt*/) {
        std::fill_n(stamp.begin(), std::min(n, stamp.size()), 0);
    }

  private:
    std::size_t vertex(std::int32_t t, int i) {
        const std::int32_t v = g(t, i);
        return std::size_t(i == 1 ? std::abs(v) : v);
    }
};

struct alignas(64) PackedTriangle {
    std::int32_t v[3];
    std::int32_t nb[3];
    float cx, cy, r2;
    std::int32_t stamp;
    float x[3], y[3];
};

struct PackedStore {
    std::span<const float> xy;
    std::span<PackedTriangle> tri;
    std::int32_t clears = 0; // times the stamps were cleared

    std::int32_t capacity() const { return std::int32_t(tri.size()); }
    std::int32_t& g(std::int32_t t, int i) { return tri[std::size_t(t) - 1].v[i - 1]; }
    std::int32_t& n(std::int32_t t, int i) { return tri[std::size_t(t) - 1].nb[i - 1]; }
    float& cx(std::int32_t t) { return tri[std::size_t(t) - 1].cx; }
    float& cy(std::int32_t t) { return tri[std::size_t(t) - 1].cy; }
    float& r2(std::int32_t t) { return tri[std::size_t(t) - 1].r2; }
    std::int32_t& st(std::int32_t t) { return tri[std::size_t(t) - 1].stamp; }
    float x(std::int32_t t, int i) { return tri[std::size_t(t) - 1].x[i - 1]; }
    float y(std::int32_t t, int i) { return tri[std::size_t(t) - 1].y[i - 1]; }
    void set_vertices(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c) {
        PackedTriangle& p = tri[std::size_t(t) - 1];
        p.v[0] = a, p.v[1] = b, p.v[2] = c;
        const std::size_t w[3] = {std::size_t(std::abs(a)), std::size_t(b), std::size_t(c)};
        for (int k = 0; k < 3; ++k)
            p.x[k] = xy[2 * w[k] - 2], p.y[k] = xy[2 * w[k] - 1];
    }
    void set_vertices(std::int32_t t, std::int32_t a, std::int32_t b, std::int32_t c,
                      const float (&x3)[3], const float (&y3)[3]) {
        PackedTriangle& p = tri[std::size_t(t) - 1];
        p.v[0] = a, p.v[1] = b, p.v[2] = c;
        for (int k = 0; k < 3; ++k)
            p.x[k] = x3[k], p.y[k] = y3[k];
    }
    void prefetch(std::int32_t t) { __builtin_prefetch(&tri[std::size_t(t) - 1]); }
    // Clears the stamps of the slots in use: a slot above them gets its stamp cleared when an
    // insertion first takes it, so the records beyond need no visit.
    void clear_stamps(std::size_t n, std::int32_t nt) {
        const std::size_t m = std::min({n, tri.size(), std::size_t(std::max(nt, 0))});
        for (std::size_t t = 0; t < m; ++t)
            tri[t].stamp = 0;
        ++clears;
    }
};

} // namespace tri
