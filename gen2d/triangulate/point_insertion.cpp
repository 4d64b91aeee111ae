// Insertion of one point into the Delaunay triangulation: location, cavity of the triangles
// whose circumcircle holds the point (never across an imposed edge), corrections until the
// cavity is star-shaped around the point, and the fan of new triangles.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/locator.h"
#include "gen2d/triangulate/vertex_scratch.h"
#include "runtime/format.h"

namespace tri {

namespace {

constexpr int kUnit = 6;
constexpr int nface[3][2] = {{3, 2}, {1, 3}, {2, 1}};
// Fixed limits of one insertion.
constexpr std::int32_t kMaxCavity = 1024;
constexpr std::int32_t kMaxQueue = 2045;
constexpr std::int32_t kMaxFaces = 1024;
constexpr std::size_t kListWords = 5 * 1023;
constexpr std::size_t kBoundaryOffset = 4096;
constexpr std::size_t kVertexWords = kBoundaryOffset + 2 * 1024;

// Work areas of the insertion used when the caller's are shorter than the limits need.
std::array<std::int32_t, kListWords> spare_list;
std::array<std::int32_t, kVertexWords> spare_vertices;
// The face table: the two vertices, the side and the triangle of each cavity boundary face.
std::array<std::int32_t, 4 * kFacoutFaces> facout;
VertexScratch boundary_marks;

// The smallest vertex of the cavity triangles that is on none of the NF faces, 0 when there is
// none: what poiare and poitra give, since every face is a side of a cavity triangle, without
// sorting. A vertex number outside the table sends the caller to the sorting lists.
template <class S>
bool interior_vertex(S& s, std::int32_t nf, std::span<const std::int32_t> faces, std::int32_t ncav,
                     std::span<const std::int32_t> list, std::size_t npoints, std::int32_t& iv) {
    if (nf <= 16) {
        // Few faces: scans of the face table, which is at hand.
        iv = 0;
        for (std::int32_t k = 0; k < ncav; ++k) {
            const std::int32_t t = list[k];
            const std::int32_t label = s.st(t);
            // A side of t towards a triangle without its label is a face.
            auto face = [&](int side) {
                const std::int32_t n = s.n(t, side);
                return n <= 0 || s.st(n) != label;
            };
            for (int j = 1; j <= 3; ++j) {
                const std::int32_t v = s.g(t, j);
                // On a face of its own triangle: on the boundary.
                bool on = face(j % 3 + 1) || face((j + 1) % 3 + 1);
                for (std::int32_t f = 0; f < nf && !on; ++f)
                    on = faces[4 * std::size_t(f)] == v || faces[4 * std::size_t(f) + 1] == v;
                if (!on && (iv == 0 || v < iv)) iv = v;
            }
        }
        return true;
    }
    boundary_marks.begin(npoints + 1);
    for (std::int32_t k = 0; k < nf; ++k) {
        const std::int32_t a = faces[4 * std::size_t(k)], b = faces[4 * std::size_t(k) + 1];
        if (!boundary_marks.in_range(a) || !boundary_marks.in_range(b)) return false;
        boundary_marks.set(a, 1);
        boundary_marks.set(b, 1);
    }
    iv = 0;
    for (std::int32_t k = 0; k < ncav; ++k) {
        for (int j = 1; j <= 3; ++j) {
            const std::int32_t v = s.g(list[k], j);
            if (!boundary_marks.in_range(v)) return false;
            if (!boundary_marks.has(v) && (iv == 0 || v < iv)) iv = v;
        }
    }
    return true;
}

// Whether the NF faces (few) end at NF different vertices: then the boundary passes each of
// its vertices once.
bool distinct_heads(std::int32_t nf, std::span<const std::int32_t> faces) {
    if (nf > 16) return false;
    for (std::int32_t i = 1; i < nf; ++i) {
        const std::int32_t b = faces[4 * std::size_t(i) + 1];
        for (std::int32_t j = 0; j < i; ++j)
            if (faces[4 * std::size_t(j) + 1] == b) return false;
    }
    return true;
}

// The sorting lists of poiare and poitra on a copy of the cavity's vertices.
template <class S>
void sorted_interior_vertex(S& s, std::int32_t nf, std::span<const std::int32_t> faces,
                            std::int32_t ncav, std::span<const std::int32_t> list,
                            std::span<std::int32_t> wvert, std::int32_t& nv, std::int32_t& iv) {
    std::array<std::int32_t, 3 * kMaxCavity> cavity;
    std::array<std::int32_t, kMaxCavity> order;
    for (std::int32_t k = 0; k < ncav; ++k) {
        for (int j = 1; j <= 3; ++j)
            cavity[3 * std::size_t(k) + std::size_t(j) - 1] = s.g(list[k], j);
        order[std::size_t(k)] = k + 1;
    }
    std::span<std::int32_t> boundary = wvert.subspan(kBoundaryOffset);
    poiare(nf, faces, nv, boundary);
    if (nv == 0) return;
    poitra(ncav, order, cavity, iv, wvert, 4096, boundary, nv);
}

} // namespace

std::int32_t peauas(std::span<const std::int32_t> tcar, std::int32_t nlib,
                    std::span<const std::int32_t> tca2, std::int32_t nhead,
                    std::span<const std::int32_t> edge) {
    const std::int64_t sum = std::int64_t(edge[0]) + edge[1];
    if (sum < 1 || sum > nhead || std::size_t(sum) > tca2.size()) return 0;
    const std::int32_t lo = std::min(edge[0], edge[1]);
    const std::int32_t limit = std::min<std::int32_t>(nlib, std::int32_t(tcar.size() / 2));
    std::int32_t e = tca2[std::size_t(sum) - 1];
    // A chain longer than the table is broken; it ends there.
    for (std::int32_t steps = 0; e >= 1 && e <= limit && steps <= limit; ++steps) {
        if (tcar[2 * std::size_t(e) - 2] == lo) return e;
        e = tcar[2 * std::size_t(e) - 1];
    }
    return 0;
}

template <class S>
void insert(S& s, std::int32_t ip, std::int32_t& itime, std::int32_t& istart, std::int32_t& nt,
            std::int32_t& iok, std::span<std::int32_t> list, std::span<std::int32_t> wvert,
            std::int32_t ntmax, std::int32_t npmax, std::int32_t level, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    iok = 1;
    const std::size_t nreset = std::size_t(std::max(ntmax, 0));
    auto reset_stamps = [&](bool with_list) {
        s.clear_stamps(nreset, nt);
        if (with_list) std::fill_n(list.begin(), std::min(nreset, list.size()), 0);
        itime = 1;
    };
    if (itime >= npmax - 2) reset_stamps(true);
    if (list.size() < kListWords) list = spare_list;
    if (wvert.size() < kVertexWords) wvert = spare_vertices;
    const std::span<const float> xy = s.xy;

    if (istart > nt) istart = nt;
    while (istart >= 1 && s.g(istart, 1) < 1)
        --istart;
    std::int32_t t = 0, is = -1;
    // Where the walk's answer is certain a short search gives it; otherwise walk.
    if (istart >= 1) {
        t = locate(s, nt, ip, istart);
        if (t != 0)
            is = 0;
        else
            walk(s, nt, ip, istart, t, is, itime, level);
    }
    ++itime;
    if (is < 0) {
        rt::writef(kUnit, "(' %% TRIAN2 : PB DANS TETDEP POUR ',I6)", ip);
        iok = 0;
        return;
    }

    // Seeds: the triangle found, and its neighbour when the point lies on their common side.
    std::int32_t seeds[2] = {t, 0};
    std::int32_t nseed = 1, minfaces = 3;
    if (is > 0) {
        seeds[1] = s.n(t, is);
        nseed = 2;
        minfaces = 4;
    }
    auto is_seed = [&](std::int32_t tt) {
        return tt == seeds[0] || (nseed == 2 && tt == seeds[1]);
    };

    // Cavity: the triangles reached from the seeds whose circumcircle holds the point.
    const double xp = xy[2 * std::size_t(ip) - 2], yp = xy[2 * std::size_t(ip) - 1];
    std::int32_t queue[kMaxQueue + 3];
    // Vertex numbers start at 1: with fewer than 2 heads no side is ever looked up.
    const bool imposed = nhead >= 2;
    std::int32_t nqueue = 0, ncav = 0;
    for (std::int32_t k = 0; k < nseed; ++k) {
        s.st(seeds[k]) = itime;
        queue[nqueue++] = seeds[k];
    }
    for (std::int32_t q = 0; q < nqueue; ++q) {
        const std::int32_t c = queue[q];
        if (!is_seed(c)) {
            if (s.g(c, 1) < 0) continue;
            const double dx = xp - double(s.cx(c));
            const double dy = yp - double(s.cy(c));
            if (!(dx * dx + dy * dy <= double(s.r2(c)))) continue;
        }
        if (ncav >= kMaxCavity) {
            rt::writef(kUnit, "(' %% WARNING TRIAN2 : PILE SOUS DIMENSIONNEE (1) ')");
            iok = 0;
            return;
        }
        list[std::size_t(ncav++)] = c;
        if (nqueue > kMaxQueue) {
            rt::writef(kUnit, "(' %% WARNING TRIAN2 : PILE TROP PETITE (2)')");
            iok = 0;
            return;
        }
        // Fetch the three neighbours together rather than one after the other.
        const std::int32_t nb[3] = {s.n(c, 1), s.n(c, 2), s.n(c, 3)};
        for (std::int32_t n : nb)
            if (n > 0) s.prefetch(n);
        for (int j = 1; j <= 3; ++j) {
            const std::int32_t n = nb[j - 1];
            if (n <= 0 || s.g(n, 1) <= 0 || s.st(n) == itime) continue;
            if (imposed) {
                const std::int32_t edge[2] = {s.g(c, nface[j - 1][0]), s.g(c, nface[j - 1][1])};
                if (std::int64_t(edge[0]) + edge[1] <= nhead &&
                    peauas(tcar, nlib, tca2, nhead, edge) != 0)
                    continue;
            }
            s.st(n) = itime;
            queue[nqueue++] = n;
        }
    }

    // Corrections until the cavity is a star-shaped region around the point.
    const std::int32_t limit = std::max(20, 20 * std::abs(ncav - nseed));
    if (itime >= npmax - limit) reset_stamps(false);
    const std::int32_t big = npmax + 1;
    std::int32_t ncorr = 0, last_removed = 0;
    bool additions = true;
    bool connected = true; // grown from the seeds through common sides, nothing removed yet
    auto remove = [&](std::int32_t tt) {
        std::int32_t m = 0;
        for (std::int32_t k = 0; k < ncav; ++k)
            if (list[k] != tt) list[m++] = list[k];
        ncav = m;
        last_removed = tt;
        connected = false;
    };
    std::span<std::int32_t> faces(facout);
    for (;;) {
        ++itime;
        if (ncav >= kMaxCavity) break;
        std::int32_t nf = 0;
        if (connected) {
            cavity_whole(s, ncav, list, itime, big, nf, faces);
        } else {
            for (std::int32_t k = 0; k < ncav; ++k)
                s.st(list[k]) = itime;
            cavity_part(s, ncav, list, nseed, seeds, itime, big,
                        list.subspan(2 * std::size_t(ncav)), list.subspan(4 * std::size_t(ncav)),
                        ip, nf, faces);
        }
        if (nf < minfaces || nf > kMaxFaces) break;
        std::int32_t nv = 1, iv = 0;
        if (ncav == nf - 2 && distinct_heads(nf, faces)) {
            // A connected set of triangles whose boundary passes each of its vertices once
            // has V - E + T <= 1; with T = NF - 2 this leaves no vertex off the boundary.
        } else if (!interior_vertex(s, nf, faces, ncav, list, xy.size() / 2, iv)) {
            sorted_interior_vertex(s, nf, faces, ncav, list, wvert, nv, iv);
            if (nv == 0) break;
        }
        if (iv != 0) {
            // A cavity vertex off its boundary: the first triangle around it that is not a
            // seed leaves the cavity (seled3).
            std::int32_t trem = 0;
            for (std::int32_t k = 0; k < ncav && trem == 0; ++k) {
                const std::int32_t c = list[k];
                if ((s.g(c, 1) == iv || s.g(c, 2) == iv || s.g(c, 3) == iv) && !is_seed(c))
                    trem = c;
            }
            ++ncorr;
            if (trem == 0) break;
            remove(trem);
            additions = false;
            continue;
        }
        std::int32_t ires = 0;
        fan(s, nt, ip, ncav, list, nf, faces, ires);
        if (ires == 0) {
            locator::note(xy[2 * std::size_t(ip) - 2], xy[2 * std::size_t(ip) - 1], v2dini.last);
            return;
        }
        if (ncorr >= limit) break;
        ++ncorr;
        if (!additions && ires < 0) ires = -ires;
        const std::int32_t* f = &facout[4 * std::size_t(std::abs(ires) - 1)];
        const std::int32_t tc = f[3];
        if (ires > 0) {
            // Face seen from behind: its cavity triangle leaves.
            if (is_seed(tc)) break;
            remove(tc);
            additions = false;
            continue;
        }
        // Face nearly aligned with the point: the triangle across it joins, or its own leaves.
        const std::int32_t n = s.n(tc, f[2]);
        if (n == 0 || n == last_removed) {
            if (is_seed(tc)) break;
            remove(tc);
        } else if (s.g(n, 1) <= 0) {
            remove(tc);
            additions = false;
        } else {
            list[std::size_t(ncav++)] = n;
        }
    }
    iok = 0;
}

#define TRI_INSERT(S)                                                                              \
    template void insert<S>(S&, std::int32_t, std::int32_t&, std::int32_t&, std::int32_t&,         \
                            std::int32_t&, std::span<std::int32_t>, std::span<std::int32_t>,       \
                            std::int32_t, std::int32_t, std::int32_t, std::int32_t,                \
                            std::span<const std::int32_t>, std::int32_t,                           \
                            std::span<const std::int32_t>);
TRI_INSERT(SplitStore)
TRI_INSERT(PackedStore)
#undef TRI_INSERT

void trian2(std::int32_t ip, std::int32_t& itime, std::int32_t& istart, std::int32_t /*np*/,
            std::int32_t& nt, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<float> cen, std::span<float> ray,
            std::int32_t& iok, std::span<std::int32_t> list, std::span<std::int32_t> stamp,
            std::span<std::int32_t> wvert, std::int32_t ntmax, std::int32_t npmax,
            std::int32_t /*iflag*/, std::int32_t level, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    SplitStore s{xy, geo, voi, cen, ray, stamp};
    // Every triangle needs its stamp and its place in the tables.
    if (nt > s.capacity() || ip < 1 || std::size_t(ip) > xy.size() / 2) {
        rt::writef(kUnit, "(' %% ERREUR TRIAN2 : TABLEAUX TROP PETITS POUR ',I10,' ELEMENTS')", nt);
        base::stop_error();
    }
    insert(s, ip, itime, istart, nt, iok, list, wvert, ntmax, npmax, level, nlib, tcar, nhead,
           tca2);
}

} // namespace tri
