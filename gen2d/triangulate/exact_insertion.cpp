// Insertion of one point with exact orientation and in-circle tests. The tolerance road of
// the insertion (point_insertion.cpp) refuses some points that are distinct from every vertex:
// a point on a long straight side sees the sides of its neighbours along that line exactly
// aligned with it, and the single-precision circumcircles let triangles join its cavity that
// do not hold it. This road inserts such a point all the same. Its cavity starts from the
// triangle that holds the point (with the neighbour across the side it lies on) and grows
// across a side only into a triangle whose circumcircle holds the point strictly and whose two
// other sides the point sees strictly; so the cavity stays star-shaped from the point and
// every new triangle has a positive area. It never crosses an imposed edge. On a Delaunay
// triangulation it is exactly the cavity of the triangles whose circumcircle holds the point.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/startup.h"
#include "gen2d/triangulate/exact_predicates.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/locator.h"
#include "runtime/format.h"

namespace tri {

namespace {

constexpr int kUnit = 6;

// A face of the cavity's boundary: the new triangle (P, u, v) turns counter-clockwise; OUT is
// the triangle beyond it (0 on the box boundary) and SIDE the side of OUT that faces the
// cavity. The faces form a ring, counter-clockwise around the point.
struct Face {
    std::int32_t u, v, out;
    int side;
    std::int32_t next, prev;
    bool live;
};

// Work areas kept from one insertion to the next.
std::vector<Face> ring;
std::vector<std::int32_t> pending, cavity, slots;

inline int after(int i, int k) {
    return (i - 1 + k) % 3 + 1;
}

template <class S> struct Exact {
    S& s;
    double xp, yp;

    double px(std::int32_t v) const { return s.xy[2 * std::size_t(v) - 2]; }
    double py(std::int32_t v) const { return s.xy[2 * std::size_t(v) - 1]; }
    std::int32_t vertex(std::int32_t t, int i) const { return std::abs(s.g(t, i)); }
    // Twice the area of (P, a, b), with its exact sign.
    double seen(std::int32_t a, std::int32_t b) const {
        return exact::orient(xp, yp, px(a), py(a), px(b), py(b));
    }
    // The side of T whose vertices are A and B (0 when T has not both).
    int side_between(std::int32_t t, std::int32_t a, std::int32_t b) const {
        for (int i = 1; i <= 3; ++i) {
            const std::int32_t p = vertex(t, after(i, 1)), q = vertex(t, after(i, 2));
            if ((p == a && q == b) || (p == b && q == a)) return i;
        }
        return 0;
    }
    // Which sides of T the point lies beyond (negative), on (zero) or inside of (positive).
    void sides(std::int32_t t, double (&o)[3]) const {
        for (int i = 1; i <= 3; ++i) {
            const std::int32_t a = vertex(t, after(i, 1)), b = vertex(t, after(i, 2));
            o[i - 1] = exact::orient(px(a), py(a), px(b), py(b), xp, yp);
        }
    }
};

// The triangle that holds the point, by a walk with exact orientations, and the side it lies
// on (0 inside). Among the sides the point lies beyond, the walk tries them from a rotating
// first one, so that it does not go round in circles in a triangulation that is not quite
// Delaunay; a walk longer than the triangle count gives way to a search of every triangle.
// False when no triangle holds the point or the point is a vertex.
template <class S>
bool exact_locate(Exact<S>& e, std::int32_t nt, std::int32_t start, std::int32_t& t, int& on) {
    S& s = e.s;
    auto usable = [&](std::int32_t n) { return n >= 1 && n <= nt && s.g(n, 1) != 0; };
    auto classify = [&](std::int32_t tt, const double(&o)[3]) {
        int zeros = 0;
        on = 0;
        for (int i = 0; i < 3; ++i) {
            if (o[i] < 0) return false;
            if (o[i] == 0) ++zeros, on = i + 1;
        }
        if (zeros > 1) return false; // the point is a vertex of tt
        t = tt;
        return true;
    };
    double o[3];
    std::int32_t cur = start;
    int turn = 0;
    if (usable(cur)) {
        for (std::int64_t step = 0; step <= std::int64_t(nt) + 3; ++step) {
            e.sides(cur, o);
            int side = 0;
            for (int k = 0; k < 3 && side == 0; ++k) {
                const int i = (turn + k) % 3;
                if (o[i] < 0) side = i + 1;
            }
            turn = (turn + 1) % 3;
            if (side == 0) return classify(cur, o);
            const std::int32_t n = s.n(cur, side);
            if (!usable(n)) break;
            cur = n;
        }
    }
    for (std::int32_t k = 1; k <= nt; ++k) {
        if (s.g(k, 1) == 0) continue;
        e.sides(k, o);
        if (o[0] >= 0 && o[1] >= 0 && o[2] >= 0) return classify(k, o);
    }
    return false;
}

} // namespace

template <class S>
void insert_exact(S& s, std::int32_t ip, std::int32_t& itime, std::int32_t& istart,
                  std::int32_t& nt, std::int32_t& iok, std::int32_t ntmax, std::int32_t npmax,
                  std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
                  std::span<const std::int32_t> tca2) {
    iok = 0;
    Exact<S> e{s, s.xy[2 * std::size_t(ip) - 2], s.xy[2 * std::size_t(ip) - 1]};
    if (istart > nt) istart = nt;
    while (istart >= 1 && s.g(istart, 1) < 1)
        --istart;
    std::int32_t start = near_start(s, nt, e.xp, e.yp, istart);
    if (start == 0) start = istart;
    std::int32_t t = 0;
    int on = 0;
    if (!exact_locate(e, nt, start, t, on) || s.g(t, 1) < 1) return;

    // Cavity triangles carry the stamp of this insertion.
    if (itime >= npmax - 2) {
        s.clear_stamps(std::size_t(std::max(ntmax, 0)), nt);
        itime = 1;
    }
    const std::int32_t mark = ++itime;
    const bool imposed = nhead >= 2;
    auto is_imposed = [&](std::int32_t a, std::int32_t b) {
        const std::int32_t edge[2] = {a, b};
        return imposed && std::int64_t(a) + b <= nhead &&
               peauas(tcar, nlib, tca2, nhead, edge) != 0;
    };
    ring.clear();
    pending.clear();
    cavity.clear();
    // The faces of triangle TT from the side after ENTRY on, counter-clockwise.
    auto add_faces = [&](std::int32_t tt, int entry, int count) {
        for (int k = 1; k <= count; ++k) {
            const int i = after(entry, k);
            const std::int32_t u = e.vertex(tt, after(i, 1)), v = e.vertex(tt, after(i, 2));
            const std::int32_t out = s.n(tt, i);
            const int side = out > 0 ? e.side_between(out, u, v) : 0;
            ring.push_back({u, v, out, side, 0, 0, true});
        }
    };
    cavity.push_back(t);
    s.st(t) = mark;
    if (on == 0) {
        add_faces(t, 3, 3); // sides 1, 2, 3
    } else {
        // On a side: the triangle across it is a seed too, unless the side may not be crossed.
        const std::int32_t n = s.n(t, on);
        const std::int32_t a = e.vertex(t, after(on, 1)), b = e.vertex(t, after(on, 2));
        if (n < 1 || s.g(n, 1) < 1 || is_imposed(a, b)) return;
        const int back = e.side_between(n, a, b);
        if (back == 0) return;
        cavity.push_back(n);
        s.st(n) = mark;
        add_faces(t, on, 2);
        add_faces(n, back, 2);
    }
    const std::int32_t nring = std::int32_t(ring.size());
    for (std::int32_t k = 0; k < nring; ++k) {
        ring[std::size_t(k)].next = (k + 1) % nring;
        ring[std::size_t(k)].prev = (k + nring - 1) % nring;
        pending.push_back(k);
    }
    // Every face must be seen strictly: a point on a side is inside the pair of seeds.
    for (const Face& f : ring)
        if (!(e.seen(f.u, f.v) > 0)) return;

    // Growth across the faces that allow it.
    while (!pending.empty()) {
        const std::int32_t k = pending.back();
        pending.pop_back();
        const Face f = ring[std::size_t(k)];
        const std::int32_t n = f.out;
        if (n < 1 || f.side == 0 || s.g(n, 1) < 1 || s.st(n) == mark || is_imposed(f.u, f.v))
            continue;
        const std::int32_t c = e.vertex(n, f.side);
        const std::int32_t n1 = e.vertex(n, 1), n2 = e.vertex(n, 2), n3 = e.vertex(n, 3);
        // A triangle that is not counter-clockwise exactly has no circle to compare with.
        if (!(exact::orient(e.px(n1), e.py(n1), e.px(n2), e.py(n2), e.px(n3), e.py(n3)) > 0))
            continue;
        if (!(exact::in_circle(e.px(n1), e.py(n1), e.px(n2), e.py(n2), e.px(n3), e.py(n3), e.xp,
                               e.yp) > 0))
            continue;
        if (!(e.seen(f.u, c) > 0) || !(e.seen(c, f.v) > 0)) continue;
        s.st(n) = mark;
        cavity.push_back(n);
        // (u, v) gives way to (u, c) and (c, v), across the sides of n opposite v and u.
        const std::int32_t o1 = s.n(n, after(f.side, 1)), o2 = s.n(n, after(f.side, 2));
        const std::int32_t k1 = std::int32_t(ring.size()), k2 = k1 + 1;
        ring[std::size_t(k)].live = false;
        ring.push_back({f.u, c, o1, o1 > 0 ? e.side_between(o1, f.u, c) : 0, k2, f.prev, true});
        ring.push_back({c, f.v, o2, o2 > 0 ? e.side_between(o2, c, f.v) : 0, f.next, k1, true});
        ring[std::size_t(f.prev)].next = k1;
        ring[std::size_t(f.next)].prev = k2;
        pending.push_back(k2);
        pending.push_back(k1);
    }

    // The boundary in order; it must close with two faces more than the cavity has triangles,
    // every face with its triangle beyond known, none of them in the cavity.
    std::int32_t first = 0;
    while (!ring[std::size_t(first)].live)
        ++first;
    std::vector<std::int32_t>& order = pending;
    order.clear();
    const std::size_t nf = cavity.size() + 2;
    for (std::int32_t k = first; order.size() <= nf;) {
        order.push_back(k);
        k = ring[std::size_t(k)].next;
        if (k == first) break;
    }
    if (order.size() != nf) return;
    for (std::int32_t k : order) {
        const Face& f = ring[std::size_t(k)];
        if (f.out != 0 && (f.side == 0 || s.st(f.out) == mark)) return;
    }
    if (std::int64_t(nt) + 2 > s.capacity()) {
        rt::writef(kUnit, "(' %% ERREUR TRIAN2 : TABLEAU DES TRIANGLES PLEIN ',I10)", nt);
        base::stop_error();
    }

    // The fan: the cavity's slots in order, then two new ones.
    slots.assign(cavity.begin(), cavity.end());
    slots.push_back(nt + 1);
    slots.push_back(nt + 2);
    nt += 2;
    for (std::size_t m = 0; m < nf; ++m) {
        const Face& f = ring[std::size_t(order[m])];
        const std::int32_t tt = slots[m];
        if (m + 2 >= nf) s.st(tt) = 0; // a slot never used before carries no stamp
        s.set_vertices(tt, ip, f.u, f.v);
        s.n(tt, 1) = f.out;
        if (f.out != 0) s.n(f.out, f.side) = tt;
        s.n(tt, 2) = slots[(m + 1) % nf];
        s.n(tt, 3) = slots[(m + nf - 1) % nf];
        // Circumcircle in double precision, from the point.
        const double bx = e.px(f.u) - e.xp, by = e.py(f.u) - e.yp;
        const double cx = e.px(f.v) - e.xp, cy = e.py(f.v) - e.yp;
        double d = bx * cy - by * cx;
        if (!(d > 0)) d = e.seen(f.u, f.v);
        const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
        const double ux = (cy * b2 - by * c2) / (2 * d), uy = (bx * c2 - cx * b2) / (2 * d);
        s.cx(tt) = float(e.xp + ux);
        s.cy(tt) = float(e.yp + uy);
        s.r2(tt) = float(ux * ux + uy * uy);
    }
    v2dini.last = slots[nf - 1];
    locator::note(float(e.xp), float(e.yp), v2dini.last);
    iok = 1;
}

template void insert_exact<SplitStore>(SplitStore&, std::int32_t, std::int32_t&, std::int32_t&,
                                       std::int32_t&, std::int32_t&, std::int32_t, std::int32_t,
                                       std::int32_t, std::span<const std::int32_t>, std::int32_t,
                                       std::span<const std::int32_t>);
template void insert_exact<PackedStore>(PackedStore&, std::int32_t, std::int32_t&, std::int32_t&,
                                        std::int32_t&, std::int32_t&, std::int32_t, std::int32_t,
                                        std::int32_t, std::span<const std::int32_t>, std::int32_t,
                                        std::span<const std::int32_t>);

} // namespace tri
