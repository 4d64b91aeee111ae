// The cavity of an insertion: its connected part around the seeds, its boundary faces, their
// visibility from the new point and the fan of new triangles that replaces it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/startup.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/vertex_scratch.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

constexpr int kUnit = 6;
constexpr int nface[3][2] = {{3, 2}, {1, 3}, {2, 1}};

VertexScratch face_of_b;

// Labels BIG x part + T0; the arithmetic wraps rather than overflows for huge capacities.
inline std::int32_t label_of(std::int32_t big, std::int32_t part, std::int32_t t0) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(big) *
                                         static_cast<std::uint32_t>(part) +
                                     static_cast<std::uint32_t>(t0));
}

// The faces in chain order around the point, starting from the smallest b, each followed by
// the face whose b is its a: what the sort and bisection give when no two faces share their
// b. Returns false when two do (the sort's order then decides) or a number is out of range.
bool chain_faces(std::int32_t nf, std::span<const std::int32_t> facout, std::size_t npoints,
                 std::int32_t* order) {
    auto b_of = [&](std::int32_t k) { return facout[4 * std::size_t(k) + 1]; };
    if (nf <= 8) {
        // Very few faces: plain scans.
        std::int32_t first = 0;
        for (std::int32_t k = 0; k < nf; ++k) {
            const std::int32_t b = b_of(k);
            if (b < 1) return false;
            for (std::int32_t j = 0; j < k; ++j)
                if (b_of(j) == b) return false;
            if (b < b_of(first)) first = k;
        }
        std::int32_t cur = first;
        for (std::int32_t m = 0; m < nf; ++m) {
            order[m] = cur;
            const std::int32_t a = facout[4 * std::size_t(cur)];
            std::int32_t next = 0;
            while (next < nf && b_of(next) != a)
                ++next;
            if (next == nf) {
                rt::writef(kUnit, "(' %% VERTAK : ERREUR CHAINAGE 1 ')");
                base::tilt();
            }
            cur = next;
        }
        return true;
    }
    if (nf <= 16) {
        // Few faces: a small open-addressed table of the b values.
        std::int32_t key[32] = {}, val[32];
        auto slot = [](std::int32_t v) { return (std::uint32_t(v) * 2654435761u) >> 27; };
        std::int32_t first = 0;
        for (std::int32_t k = 0; k < nf; ++k) {
            const std::int32_t b = facout[4 * std::size_t(k) + 1];
            if (b < 1) return false;
            std::uint32_t h = slot(b);
            while (key[h] != 0) {
                if (key[h] == b) return false;
                h = (h + 1) & 31;
            }
            key[h] = b, val[h] = k;
            if (b < facout[4 * std::size_t(first) + 1]) first = k;
        }
        std::int32_t cur = first;
        for (std::int32_t m = 0; m < nf; ++m) {
            order[m] = cur;
            const std::int32_t a = facout[4 * std::size_t(cur)];
            std::uint32_t h = slot(a);
            while (key[h] != 0 && key[h] != a)
                h = (h + 1) & 31;
            if (key[h] == 0) {
                rt::writef(kUnit, "(' %% VERTAK : ERREUR CHAINAGE 1 ')");
                base::tilt();
            }
            cur = val[h];
        }
        return true;
    }
    face_of_b.begin(npoints + 1);
    std::int32_t first = -1;
    for (std::int32_t k = 0; k < nf; ++k) {
        const std::int32_t b = facout[4 * std::size_t(k) + 1];
        if (!face_of_b.in_range(b) || face_of_b.has(b)) return false;
        face_of_b.set(b, k);
        if (first < 0 || b < facout[4 * std::size_t(first) + 1]) first = k;
    }
    std::int32_t cur = first;
    for (std::int32_t m = 0; m < nf; ++m) {
        order[m] = cur;
        const std::int32_t a = facout[4 * std::size_t(cur)];
        if (!face_of_b.in_range(a) || !face_of_b.has(a)) {
            rt::writef(kUnit, "(' %% VERTAK : ERREUR CHAINAGE 1 ')");
            base::tilt();
        }
        cur = face_of_b.get(a);
    }
    return true;
}

// The chain by the heap sort of the faces by b and a bisection for each next face.
void chain_sorted(std::int32_t nf, std::span<const std::int32_t> facout, std::int32_t* order) {
    std::int32_t keys[kFacoutFaces];
    std::int32_t faces[kFacoutFaces];
    for (std::int32_t k = 0; k < nf; ++k)
        keys[k] = facout[4 * std::size_t(k) + 1], faces[k] = k;
    trien2(std::span<std::int32_t>(keys, std::size_t(nf)),
           std::span<std::int32_t>(faces, std::size_t(nf)), nf);
    std::int32_t cur = faces[0];
    for (std::int32_t m = 0; m < nf; ++m) {
        order[m] = cur;
        const std::int32_t a = facout[4 * std::size_t(cur)];
        std::int32_t lo = 0, hi = nf - 1, found = -1;
        while (lo <= hi) {
            const std::int32_t mid = (lo + hi) / 2;
            if (keys[mid] == a) {
                found = mid;
                break;
            }
            if (keys[mid] < a)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (found < 0) {
            rt::writef(kUnit, "(' %% VERTAK : ERREUR CHAINAGE 1 ')");
            base::tilt();
        }
        cur = faces[found];
    }
}

// The faces of the kept cavity triangles (those labelled KEPT) towards any other triangle.
template <class S>
void boundary_faces(S& s, std::int32_t ncav, std::span<const std::int32_t> list, std::int32_t kept,
                    std::int32_t& nf, std::span<std::int32_t> facout) {
    nf = 0;
    const std::int32_t capacity = std::int32_t(facout.size() / 4);
    for (std::int32_t k = 0; k < ncav; ++k) {
        const std::int32_t t = list[k];
        for (int j = 1; j <= 3; ++j) {
            const std::int32_t n = s.n(t, j);
            if (n > 0 && s.st(n) == kept) continue;
            if (nf >= capacity) {
                // More faces than the table holds: the caller refuses the insertion.
                nf = capacity + 1;
                return;
            }
            std::int32_t* f = &facout[4 * std::size_t(nf)];
            f[0] = s.g(t, nface[j - 1][0]);
            f[1] = s.g(t, nface[j - 1][1]);
            f[2] = j;
            f[3] = t;
            ++nf;
        }
    }
}

} // namespace

template <class S>
void cavity_part(S& s, std::int32_t& ncav, std::span<std::int32_t> list, std::int32_t nseed,
                 std::span<const std::int32_t> seeds, std::int32_t itime, std::int32_t big,
                 std::span<std::int32_t> sidestk, std::span<std::int32_t> tristk, std::int32_t ip,
                 std::int32_t& nf, std::span<std::int32_t> facout) {
    const std::int32_t t0 = itime;
    std::int32_t parts = 0;
    for (std::int32_t k = 0; k < ncav; ++k) {
        if (s.st(list[k]) != t0) continue;
        ++parts;
        const std::int32_t label = label_of(big, parts, t0);
        std::int32_t depth = 0;
        tristk[0] = list[k];
        sidestk[0] = 3;
        s.st(list[k]) = label;
        while (depth >= 0) {
            const std::int32_t t = tristk[depth];
            const std::int32_t side = sidestk[depth];
            if (side < 1) {
                --depth;
                continue;
            }
            sidestk[depth] = side - 1;
            const std::int32_t n = s.n(t, side);
            if (n > 0 && s.st(n) == t0) {
                s.st(n) = label;
                ++depth;
                tristk[depth] = n;
                sidestk[depth] = 3;
            }
        }
    }
    std::int32_t kept = label_of(big, 1, t0);
    if (parts > 1) {
        std::int32_t chosen = 0;
        bool split = false;
        for (std::int32_t k = 0; k < ncav && !split; ++k) {
            const std::int32_t t = list[k];
            bool seed = false;
            for (std::int32_t j = 0; j < nseed; ++j)
                seed = seed || seeds[j] == t;
            if (!seed) continue;
            if (chosen == 0)
                chosen = s.st(t);
            else if (s.st(t) != chosen)
                split = true;
        }
        if (split || chosen == 0) {
            rt::writel(kUnit, split ? " %% VOITRI : DEPART NON CONNEXE"
                                    : " %% VOITRI : DEPART NON CONTENU ");
            rt::writel(kUnit, " DEPART ", seeds.first(std::size_t(nseed)));
            rt::writel(kUnit, " POINT ", ip);
            rt::writel(kUnit, " AVANT ", list.first(std::size_t(ncav)));
            std::vector<std::int32_t> labels(static_cast<std::size_t>(ncav), 0);
            for (std::int32_t k = 0; k < ncav; ++k)
                labels[std::size_t(k)] = s.st(list[k]);
            rt::writel(kUnit, " COMPO ", labels);
            rt::writel(kUnit, chosen);
            nf = 0;
            return;
        }
        kept = chosen;
        std::int32_t m = 0;
        for (std::int32_t k = 0; k < ncav; ++k)
            if (s.st(list[k]) == kept) list[m++] = list[k];
        ncav = m;
    }
    boundary_faces(s, ncav, list, kept, nf, facout);
}

template <class S>
void cavity_whole(S& s, std::int32_t ncav, std::span<const std::int32_t> list, std::int32_t itime,
                  std::int32_t big, std::int32_t& nf, std::span<std::int32_t> facout) {
    const std::int32_t kept = label_of(big, 1, itime);
    for (std::int32_t k = 0; k < ncav; ++k)
        s.st(list[k]) = kept;
    boundary_faces(s, ncav, list, kept, nf, facout);
}

template <class S>
void fan(S& s, std::int32_t& nt, std::int32_t ip, std::int32_t ncav, std::span<std::int32_t> list,
         std::int32_t nf, std::span<std::int32_t> facout, std::int32_t& ires) {
    const std::span<const float> xy = s.xy;
    const float eps = v2dini.eps;
    const double flat = 1.0 + 0.00512 * double(eps);
    const double margin = std::max(1.0e-3, 100.0 * (flat - 1.0));
    const float xp = xy[2 * std::size_t(ip) - 2], yp = xy[2 * std::size_t(ip) - 1];
    float areas[kFacoutFaces];
    float fx[kFacoutFaces][2], fy[kFacoutFaces][2]; // a then b of each face
    for (std::int32_t k = 0; k < nf; ++k) {
        std::int32_t* f = &facout[4 * std::size_t(k)];
        // The face's vertices are those of its cavity triangle, whose record holds them.
        const std::int32_t ta = f[3], ja = nface[f[2] - 1][0], jb = nface[f[2] - 1][1];
        const float xa = s.x(ta, ja), ya = s.y(ta, ja);
        const float xb = s.x(ta, jb), yb = s.y(ta, jb);
        fx[k][0] = xa, fx[k][1] = xb, fy[k][0] = ya, fy[k][1] = yb;
        const float l2 = (xa - xb) * (xa - xb) + (ya - yb) * (ya - yb);
        const float sa = (xb - xp) * (ya - yp) - (yb - yp) * (xa - xp);
        if (sa < l2 * eps) {
            ires = sa > -l2 * eps ? -(k + 1) : k + 1;
            return;
        }
        const float qa = (xp - xa) * (xp - xa) + (yp - ya) * (yp - ya);
        const float qb = (xp - xb) * (xp - xb) + (yp - yb) * (yp - yb);
        // The two shorter sides exceed the longest one, m, by at least h^2 / m with h = S / m
        // the height on it: a triangle with S^2 above 1.0E-3 m^4 is far from the flatness
        // bound (1 + 1.0E-5 with the usual tolerance) and needs no lengths.
        const double m2 = std::max({qa, qb, l2});
        if (!(double(sa) * double(sa) > margin * m2 * m2)) {
            const float la = std::sqrt(qa);
            const float lb = std::sqrt(qb);
            const float lab = std::sqrt(l2);
            const float m = std::max({la, lb, lab});
            if ((la + lb + lab - m) / m <= flat) {
                ires = -(k + 1);
                return;
            }
        }
        areas[k] = sa;
        const std::int32_t t = f[3];
        const std::int32_t n = s.n(t, f[2]);
        f[3] = n;
        if (n != 0) {
            // The last side that names the cavity triangle (there is one in a sound table).
            for (int j = 3; j >= 1; --j) {
                if (std::abs(s.n(n, j)) == t) {
                    f[2] = j;
                    break;
                }
            }
        }
    }
    ires = 0;
    // Room for the triangles beyond the cavity.
    const std::int32_t extra = std::max(nf - ncav, 0);
    if (std::int64_t(nt) + extra > s.capacity()) {
        rt::writef(kUnit, "(' %% ERREUR TRIAN2 : TABLEAU DES TRIANGLES PLEIN ',I10)", nt);
        base::stop_error();
    }
    for (std::int32_t k = 0; k < nf; ++k) {
        const std::int32_t* f = &facout[4 * std::size_t(k)];
        const std::int32_t t = k < ncav ? list[k] : ++nt;
        // A slot never used before carries no stamp.
        if (k >= ncav) s.st(t) = 0;
        const std::int32_t a = f[0], b = f[1], n = f[3];
        const float vx[3] = {xp, fx[k][1], fx[k][0]}, vy[3] = {yp, fy[k][1], fy[k][0]};
        s.set_vertices(t, ip, b, a, vx, vy);
        s.n(t, 1) = n;
        if (n != 0) s.n(n, f[2]) = t;
        circle(vx[0], vy[0], vx[1], vy[1], vx[2], vy[2], areas[k], s.cx(t), s.cy(t), s.r2(t));
    }
    auto tri_of = [&](std::int32_t k) { return k < ncav ? list[k] : nt - (nf - 1 - k); };
    if (nf >= 1) v2dini.last = tri_of(nf - 1);
    // Chain the new triangles around the point: the face after (a, b) is the one whose b is a.
    std::int32_t chain[kFacoutFaces];
    if (!chain_faces(nf, facout, xy.size() / 2, chain)) chain_sorted(nf, facout, chain);
    for (std::int32_t m = 0; m < nf; ++m)
        chain[m] = tri_of(chain[m]);
    for (std::int32_t m = 0; m < nf; ++m) {
        const std::int32_t t = chain[m];
        s.n(t, 2) = chain[m + 1 < nf ? m + 1 : 0];
        s.n(t, 3) = chain[m > 0 ? m - 1 : nf - 1];
    }
    for (std::int32_t k = nf; k < ncav; ++k)
        s.g(list[k], 1) = 0;
}

#define TRI_CAVITY_STEPS(S)                                                                        \
    template void cavity_part<S>(S&, std::int32_t&, std::span<std::int32_t>, std::int32_t,         \
                                 std::span<const std::int32_t>, std::int32_t, std::int32_t,        \
                                 std::span<std::int32_t>, std::span<std::int32_t>, std::int32_t,   \
                                 std::int32_t&, std::span<std::int32_t>);                          \
    template void cavity_whole<S>(S&, std::int32_t, std::span<const std::int32_t>, std::int32_t,   \
                                  std::int32_t, std::int32_t&, std::span<std::int32_t>);           \
    template void fan<S>(S&, std::int32_t&, std::int32_t, std::int32_t, std::span<std::int32_t>,   \
                         std::int32_t, std::span<std::int32_t>, std::int32_t&);
TRI_CAVITY_STEPS(SplitStore)
TRI_CAVITY_STEPS(PackedStore)
#undef TRI_CAVITY_STEPS

void voitri(std::int32_t& ncav, std::span<std::int32_t> list, std::int32_t nseed,
            std::span<const std::int32_t> seeds, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t itime, std::int32_t big,
            std::span<std::int32_t> sidestk, std::span<std::int32_t> tristk,
            std::span<std::int32_t> stamp, std::int32_t ip, std::int32_t& nf,
            std::span<std::int32_t> facout) {
    // The routine reads the triangle and neighbour tables and writes labels into the stamps.
    SplitStore s{{},
                 {const_cast<std::int32_t*>(geo.data()), geo.size()},
                 {const_cast<std::int32_t*>(voi.data()), voi.size()},
                 {},
                 {},
                 stamp};
    cavity_part(s, ncav, list, nseed, seeds, itime, big, sidestk, tristk, ip, nf, facout);
}

void vertak(std::int32_t& nt, std::int32_t ip, std::int32_t ncav, std::span<std::int32_t> list,
            std::span<const float> xy, std::span<std::int32_t> geo, std::span<std::int32_t> voi,
            std::span<float> cen, std::span<float> ray, std::int32_t /*iflag*/, std::int32_t nf,
            std::span<std::int32_t> facout, std::int32_t& ires, std::int32_t /*ntmax*/,
            std::int32_t /*npmax*/) {
    SplitStore s{xy, geo, voi, cen, ray, {}};
    fan(s, nt, ip, ncav, list, nf, facout, ires);
}

} // namespace tri
