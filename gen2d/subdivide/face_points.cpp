// The points inside the coarse faces, blended from the points on their sides over a
// parametrisation by normalised arc length, so that curved and unevenly spaced sides carry
// into the face.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/info.h"
#include "gen2d/subdivide/coarse_mesh.h"
#include "runtime/format.h"

namespace subdiv {

namespace {

struct P3 {
    float x, y, z;
};
P3 operator+(P3 a, P3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P3 operator-(P3 a, P3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P3 operator*(float s, P3 a) {
    return {s * a.x, s * a.y, s * a.z};
}

// One side: its points, ends included, and its arc-length scale.
struct Side {
    std::vector<P3> q;
    std::vector<float> u;

    // Takes packed x, y, z triples and builds the cumulative chord length, then divides by the
    // total so that the scale runs from 0 to 1. An empty input gives an empty side, on which
    // first(), last() and at() must not be called.
    explicit Side(std::span<const float> c) {
        const std::size_t n = c.size() / 3;
        for (std::size_t k = 0; k < n; ++k)
            q.push_back({c[3 * k], c[3 * k + 1], c[3 * k + 2]});
        u.assign(n, 0.0f);
        float total = 0;
        for (std::size_t k = 1; k < n; ++k) {
            const P3 d = q[k] - q[k - 1];
            total += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            u[k] = total;
        }
        for (std::size_t k = 1; k < n; ++k)
            // A side of no length is parametrised by its point count.
            u[k] = total > 0 ? u[k] / total : float(k) / float(n - 1);
    }
    // Numbers the points from 1, as the lattice loops do, whereas q and u count from 0; an index
    // outside the side throws.
    float U(std::int64_t k) const { return u.at(static_cast<std::size_t>(k - 1)); }
    const P3& first() const { return q.front(); }
    const P3& last() const { return q.back(); }

    // The point at parameter T, from the first interval U(k) <= T < U(k+1); a parameter outside
    // the scale takes the nearer end.
    P3 at(float t) const {
        const std::size_t n = q.size();
        // Written as a negation so that a NaN parameter also gives the first point.
        if (!(t > 0)) return q.front();
        for (std::size_t k = 0; k + 1 < n; ++k) {
            // The interval is half open, so two coincident points, whose scale values are equal,
            // never match and the division below cannot be by zero.
            if (u[k] <= t && t < u[k + 1]) {
                const float w = (t - u[k]) / (u[k + 1] - u[k]);
                return q[k] + w * (q[k + 1] - q[k]);
            }
        }
        return q.back();
    }
};

bool finite(float a) {
    return std::isfinite(a);
}

// The intersection of two lines; false when they are parallel.
bool meet(float a1, float b1, float c1, float a2, float b2, float c2, float& x, float& y) {
    // Cramer's rule for a x + b y + c = 0. Only an exactly zero determinant is caught here; nearly
    // parallel lines that overflow are caught by the finite test, after x and y have been written.
    const float det = a1 * b2 - a2 * b1;
    if (det == 0) return false;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return finite(x) && finite(y);
}

// Point p occupies entries 3p - 2 to 3p of TPOG, counted from 1.
void store(std::span<float> tpog, std::int64_t p, P3 v) {
    at(tpog, 3 * p - 2, "COLCFA") = v.x;
    at(tpog, 3 * p - 1, "COLCFA") = v.y;
    at(tpog, 3 * p, "COLCFA") = v.z;
}

} // namespace

// Coefficients of the line a x + b y + c = 0 through two points. Coincident points give three
// zeros, which meet then reports as parallel.
void cordro(float x1, float y1, float x2, float y2, float& a, float& b, float& c) {
    a = y2 - y1;
    b = x1 - x2;
    c = y1 * (x2 - x1) - x1 * (y2 - y1);
}

// Fills the inside of a triangle whose corners w1, w2, w3 sit at (0,0), (1,0), (0,1) of the
// parameter plane. The sides must run w1 to w2, w2 to w3 and w1 to w3, and n counts the points of
// a side with its ends. Points get consecutive numbers from first, row by row away from side 1,
// which is the order factet indexes.
void corfa3(std::int32_t n, std::span<const float> s1, std::span<const float> s2,
            std::span<const float> s3, std::span<float> tpog, std::int32_t first) {
    const Side A(s1), B(s2), C(s3);
    // A side with fewer than n points leaves the whole face uncomputed; this comes before first()
    // and last(), which need a point to exist.
    if (static_cast<std::int64_t>(A.q.size()) < n || static_cast<std::int64_t>(B.q.size()) < n ||
        static_cast<std::int64_t>(C.q.size()) < n)
        return;
    const P3 w1 = A.first(), w2 = B.first(), w3 = C.last();
    std::int64_t stored = 0;
    // Boundary positions are skipped, so n = 4 gives the single pair i = j = 2 and n = 3 gives
    // none.
    for (std::int64_t i = 2; i <= n - 2; ++i) {
        for (std::int64_t j = 2; j <= n - i; ++j) {
            float a1, b1, c1, a2, b2, c2, a3, b3, c3;
            // Three lines join matching side points: nearly constant xi, nearly constant eta and
            // nearly constant xi + eta. On even scales with n = 5 and i = j = 2 they are xi =
            // 0.25, eta = 0.25 and xi + eta = 0.5, all through (0.25, 0.25).
            cordro(A.U(j), 0, 1 - B.U(n + 1 - j), B.U(n + 1 - j), a1, b1, c1);
            cordro(1 - B.U(i), B.U(i), 0, C.U(i), a2, b2, c2);
            cordro(A.U(i + j - 1), 0, 0, C.U(i + j - 1), a3, b3, c3);
            float x12, y12, x13, y13, x32, y32;
            float xi, eta;
            if (meet(a1, b1, c1, a2, b2, c2, x12, y12) && meet(a1, b1, c1, a3, b3, c3, x13, y13) &&
                meet(a3, b3, c3, a2, b2, c2, x32, y32)) {
                // With uneven scales the three lines need not share a point, so the mean of their
                // pairwise crossings is taken.
                xi = (x12 + x13 + x32) / 3.0f;
                eta = (y12 + y13 + y32) / 3.0f;
            } else {
                // Degenerate scales: the even lattice parameters.
                xi = float(j - 1) / float(n - 1);
                eta = float(i - 1) / float(n - 1);
            }
            // The blend divides by xi + eta, 1 - eta and 1 - xi, so a parameter on or beyond these
            // limits is replaced by the even one. The negated form also catches NaN.
            if (!(xi > 0 && eta > 0 && xi < 1 && eta < 1 && xi + eta > 0)) {
                xi = float(j - 1) / float(n - 1);
                eta = float(i - 1) / float(n - 1);
            }
            const float lambda = 1 - xi - eta;
            const P3 pa = A.at(xi), pb = B.at(eta), pc = C.at(xi + eta);
            // Each term strips one corner's share from a side point and rescales the rest. For
            // straight sides the three terms reduce to eta w3, xi w2 and lambda w1, so a flat
            // triangle gets its plain barycentric point.
            const P3 v = (eta / (xi + eta)) * (pc - lambda * w1) +
                         (xi / (1 - eta)) * (pb - eta * w3) + (lambda / (1 - xi)) * (pa - xi * w2);
            store(tpog, static_cast<std::int64_t>(first) + stored++, v);
        }
    }
}

// Fills the inside of a quadrilateral. Sides 1 and 3 run w1 to w2 and w4 to w3, sides 2 and 4 run
// w2 to w3 and w1 to w4; p1 and p2 count the ends. The index along side 1 varies fastest, which
// gives the row order fachex expects.
void corfa4(std::int32_t p1, std::int32_t p2, std::span<const float> s1, std::span<const float> s2,
            std::span<const float> s3, std::span<const float> s4, std::span<float> tpog,
            std::int32_t first) {
    const Side S1(s1), S2(s2), S3(s3), S4(s4);
    if (static_cast<std::int64_t>(S1.q.size()) < p1 ||
        static_cast<std::int64_t>(S3.q.size()) < p1 ||
        static_cast<std::int64_t>(S2.q.size()) < p2 || static_cast<std::int64_t>(S4.q.size()) < p2)
        return;
    const P3 w1 = S4.first(), w2 = S1.last(), w3 = S2.last(), w4 = S3.first();
    std::int64_t stored = 0;
    for (std::int64_t k = 2; k <= p2 - 1; ++k) {
        for (std::int64_t l = 2; l <= p1 - 1; ++l) {
            float a1, b1, c1, a2, b2, c2, xi, eta;
            // One line joins the k-th points of sides 4 and 2, the other the l-th points of sides
            // 1 and 3; their crossing gives the parameters of the new point.
            cordro(1, S2.U(k), 0, S4.U(k), a1, b1, c1);
            cordro(S1.U(l), 0, S3.U(l), 1, a2, b2, c2);
            if (!meet(a1, b1, c1, a2, b2, c2, xi, eta)) {
                xi = float(l - 1) / float(p1 - 1);
                eta = float(k - 1) / float(p2 - 1);
            }
            const P3 q1 = S1.at(xi), q3 = S3.at(xi), q2 = S2.at(eta), q4 = S4.at(eta);
            // The two side blends together count the corners twice, so the bilinear blend of the
            // corners is taken off once. On a side, for example at eta = 0, the formula returns
            // the point of side 1 itself, provided the sides share their corners.
            const P3 v = (1 - eta) * q1 + xi * q2 + eta * q3 + (1 - xi) * q4 -
                         ((1 - xi) * (1 - eta) * w1 + xi * (1 - eta) * w2 + xi * eta * w3 +
                          (1 - xi) * eta * w4);
            store(tpog, static_cast<std::int64_t>(first) + stored++, v);
        }
    }
}

// Puts each face into a frame fixed by its point numbers alone, copies its sides in the directions
// that corfa3 or corfa4 expects, and lets them write the coordinates. The edge points must already
// have theirs in TPOG.
void colcfa(IntCols tfag, std::int32_t nbfac, std::span<const std::int32_t> arfa, IntCols targ,
            std::int32_t nbaret, std::span<float> tpog, std::int32_t level) {
    (void)nbaret;
    const int imp = base::iinfo("IMPRIMANTE");
    auto side = [&](std::int32_t f, std::int32_t k) {
        return at(arfa, 4LL * (f - 1) + k, "COLCFA");
    };
    // A negative side number means the edge is walked from its second end, so the corner it starts
    // at is in column 2.
    auto start = [&](std::int32_t e) { return e < 0 ? targ(-e, 2) : targ(e, 1); };
    // The coordinates of edge I from its end A to its other end, ends included.
    auto copy_side = [&](std::int32_t i, std::int32_t a) {
        const std::int32_t lo = targ(i, 1), hi = targ(i, 2), p = targ(i, 4);
        std::vector<std::int32_t> pts{lo};
        for (std::int32_t m = 1; m <= p; ++m)
            pts.push_back(targ(i, 5 + m));
        pts.push_back(hi);
        // TARG lists the points from the end in column 1; starting from the other end turns the
        // whole list, ends included.
        if (a != lo) std::reverse(pts.begin(), pts.end());
        std::vector<float> c;
        for (std::int64_t q : pts)
            for (int x = 2; x >= 0; --x)
                c.push_back(at(tpog, 3 * q - x, "COLCFA"));
        return c;
    };
    // The side of face F joining A and B (its TARG row), 0 when none.
    auto joining = [&](std::int32_t f, std::int32_t n, std::int32_t a, std::int32_t b) {
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t i = std::abs(side(f, k));
            if (i == 0) continue;
            // Relies on TARG holding the smaller end in column 1; an edge stored the other way
            // round would not be found.
            if (std::min(a, b) == targ(i, 1) && std::max(a, b) == targ(i, 2)) return i;
        }
        return 0;
    };

    for (std::int32_t f = 1; f <= nbfac; ++f) {
        const std::int32_t n = tfag(f, 1);
        if (n == 1) continue; // the face of a segment has no inside
        if (n != 3 && n != 4) {
            rt::writef(imp, "(' %% COLCFA : FACE ',I6,' DE CODE ',I6,' IMPOSSIBLE')", f, n);
            continue;
        }
        // Without interior points there is nothing to compute, and column 8 is not read.
        if (tfag(f, 3) <= 0) continue;
        std::array<std::int32_t, 4> c{};
        for (std::int32_t k = 1; k <= n; ++k)
            c[static_cast<std::size_t>(k - 1)] = start(side(f, k));
        // Only the first point number is passed on; the coordinates go to consecutive points from
        // there, so the interior numbers of a face must be consecutive.
        const std::int32_t first = tfag(f, 8);
        if (n == 3) {
            // Corners 20, 10, 30 become w = 10, 20, 30 whichever side the face starts with, which
            // is the ranking factet undoes for each element.
            std::array<std::int32_t, 3> w{c[0], c[1], c[2]};
            std::sort(w.begin(), w.end());
            const std::int32_t A = joining(f, 3, w[0], w[1]), B = joining(f, 3, w[1], w[2]),
                               C = joining(f, 3, w[0], w[2]);
            if (A == 0 || B == 0 || C == 0) continue;
            const auto s1 = copy_side(A, w[0]), s2 = copy_side(B, w[1]), s3 = copy_side(C, w[0]);
            // The count of side A stands for all three sides, plus 2 for the ends.
            corfa3(targ(A, 4) + 2, s1, s2, s3, tpog, first);
        } else {
            // Corners 7, 3, 9, 5 give w1 = 3, its opposite w3 = 5, and neighbours 9 and 7, so w2 =
            // 7 and w4 = 9. The smaller neighbour sets the first direction, as in fachex.
            int p = 0;
            for (int k = 1; k < 4; ++k)
                if (c[static_cast<std::size_t>(k)] < c[static_cast<std::size_t>(p)]) p = k;
            const std::int32_t w1 = c[static_cast<std::size_t>(p)];
            const std::int32_t nx = c[static_cast<std::size_t>((p + 1) % 4)];
            const std::int32_t pv = c[static_cast<std::size_t>((p + 3) % 4)];
            const std::int32_t w3 = c[static_cast<std::size_t>((p + 2) % 4)];
            const std::int32_t w2 = std::min(nx, pv), w4 = std::max(nx, pv);
            const std::int32_t A = joining(f, 4, w1, w2), B = joining(f, 4, w2, w3),
                               C = joining(f, 4, w4, w3), D = joining(f, 4, w1, w4);
            if (A == 0 || B == 0 || C == 0 || D == 0) continue;
            // Side C starts at w4 and side D at w1, so that opposite sides run the same way and
            // equal indices face each other.
            const auto s1 = copy_side(A, w1), s2 = copy_side(B, w2), s3 = copy_side(C, w4),
                       s4 = copy_side(D, w1);
            corfa4(targ(A, 4) + 2, targ(B, 4) + 2, s1, s2, s3, s4, tpog, first);
        }
    }

    if (level < 0) {
        rt::writef(imp,
                   "(/,' ******************************************** ',/,"
                   "' ** COLCFA : CREATION DES POINTS INTERNES AUX ',I6,"
                   "' FACES GROSSIERES ** ',/,' ******************************************** ',/)",
                   nbfac);
        rt::writef(imp, "(' *  FACE  *  LISTE NOEUDS INTERNES ')");
        for (std::int32_t f = 1; f <= nbfac; ++f) {
            const std::int32_t nf = std::max(tfag(f, 3), 0);
            std::vector<std::int32_t> pts;
            for (std::int32_t m = 1; m <= nf; ++m)
                pts.push_back(tfag(f, 7 + m));
            rt::writef(imp, "(' FACE ',I6,8I6,/,(9X,8I6))", f, std::span<const std::int32_t>(pts));
            for (std::int64_t q : pts) {
                const float xyz[3] = {at(tpog, 3 * q - 2, "COLCFA"), at(tpog, 3 * q - 1, "COLCFA"),
                                      at(tpog, 3 * q, "COLCFA")};
                rt::writef(imp, "(10X,I6,' : ',3G15.7)", static_cast<std::int32_t>(q),
                           std::span<const float>(xyz));
            }
        }
    }
}

} // namespace subdiv
