/*
 * Meshes a four-sided contour with a structured grid and stores the result as a NOPO structure.
 * quacoo drives the work: it copies the contour points to their grid nodes, lets cocarr compute
 * the interior ones, then walks the cells, builds a quadrangle record for each and, unless IOPT is
 * 1, cuts it into two triangles along the diagonal that trianq picks. That choice may depend on
 * node coordinates, so the interior must be complete before the first cell is cut. The side
 * formulas in consn5 and quacoo must agree with the numbering in Grid.
 */
#include "gen2d/driver/quac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_checks.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/nopo_codec.h"
#include "gen2d/mesh/word_access.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

constexpr float PI = 3.1415925f;
constexpr float TWO_PI = 2.0f * PI;
// Directions of a vertical vector, a quarter and three quarters of a turn, for the case where dy /
// dx cannot be formed.
constexpr float UP = 1.5707963f;
constexpr float DOWN = 4.712389f;

// The grid of IMAX x JMAX nodes, numbered row index fastest.
struct Grid {
    std::int32_t imax, jmax;
    // The neighbour in j is 1 away and the neighbour in i is JMAX away; with JMAX = 4, node (2, 3)
    // is 3 + 4 = 7.
    std::int64_t node(std::int64_t i, std::int64_t j) const { return j + jmax * (i - 1); }
    std::int32_t npt() const { return 2 * (imax + jmax) - 4; }
    // The contour point at the boundary node (i, j).
    std::int64_t contour(std::int64_t i, std::int64_t j) const {
        // The order of the tests settles the corners: (1, 1) must give 1, where the last formula
        // would give NPT + 1. With IMAX = 4 and JMAX = 3, NPT is 10, the corners (4, 1), (4, 3)
        // and (1, 3) give 4, 6 and 9, and (1, 2) gives 10. Interior nodes must not be passed,
        // since they would fall into one of the side formulas.
        if (j == 1) return i;
        if (i == imax) return imax + j - 1;
        if (j == jmax) return 2LL * imax + jmax - 1 - i;
        return static_cast<std::int64_t>(npt()) - j + 2;
    }
};

// Node (i, j) of a coordinate array by node number.
struct Points {
    std::span<float> c;
    Grid g;
    // Node n has x at word 2n - 1 and y at word 2n, counted from 1. The span is a view, so writing
    // through these references changes the caller's array.
    float& x(std::int64_t i, std::int64_t j) { return wd(c, 2 * g.node(i, j) - 1, "COCARR"); }
    float& y(std::int64_t i, std::int64_t j) { return wd(c, 2 * g.node(i, j), "COCARR"); }
    float dist(std::int64_t i1, std::int64_t j1, std::int64_t i2, std::int64_t j2) {
        const float dx = x(i1, j1) - x(i2, j2), dy = y(i1, j1) - y(i2, j2);
        return std::sqrt(dx * dx + dy * dy);
    }
};

// A length in words, saturated at the largest one the allocator may be asked for.
std::int32_t saturated(std::int64_t n) {
    // A plain cast would wrap: a request for 2^32 + 5 words would turn into one for 5.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

} // namespace

void angle1(float xa, float xb, float ya, float yb, float& ang) {
    const float dx = xb - xa, dy = yb - ya;
    if (dx == 0) {
        ang = dy < 0 ? DOWN : UP;
        return;
    }
    // atan covers only the right half plane, so vectors pointing left get half a turn added and
    // those pointing down to the right a full turn: (-1, 1) gives 3 pi/4 and (1, -1) gives 7 pi/4.
    // Coincident points never get here; they have dx = 0 and receive UP.
    ang = std::atan(dy / dx);
    if (dx < 0)
        ang += PI;
    else if (ang < 0)
        ang += TWO_PI;
}

void angle2(float& ang, float xa, float xb, float xc, float ya, float yb, float yc) {
    float t1 = 0, t2 = 0;
    angle1(xa, xb, ya, yb, t1);
    angle1(xa, xc, ya, yc, t2);
    // Equal directions take the second branch and give a full turn, not zero. With AB at 0 and AC
    // at pi/2 the result is 3 pi/2.
    ang = t1 > t2 ? t1 - t2 : TWO_PI - t2 + t1;
}

// Three passes: chord lengths along the sides, their scaling to 0..1, then the interior. The last
// pass reads coordinates of side nodes only and writes interior ones only, so its visiting order
// does not matter.
void cocarr(std::int32_t imax, std::int32_t jmax, std::span<float> coor, std::span<float> u,
            std::span<float> v) {
    const Grid g{imax, jmax};
    Points p{coor, g};
    auto U = [&](std::int64_t i, std::int64_t j) -> float& {
        return wd(u, g.node(i, j), "COCARR");
    };
    auto V = [&](std::int64_t i, std::int64_t j) -> float& {
        return wd(v, g.node(i, j), "COCARR");
    };

    // Chord lengths along the sides.
    for (std::int64_t i : {std::int64_t{1}, std::int64_t{imax}}) {
        V(i, 1) = 0;
        for (std::int64_t j = 2; j <= jmax; ++j)
            V(i, j) = V(i, j - 1) + p.dist(i, j, i, j - 1);
    }
    for (std::int64_t j : {std::int64_t{1}, std::int64_t{jmax}}) {
        U(1, j) = 0;
        for (std::int64_t i = 2; i <= imax; ++i)
            U(i, j) = U(i - 1, j) + p.dist(i, j, i - 1, j);
    }
    // Normalised by the length of each side (a side of no length keeps its lengths).
    auto scale = [](float& t, float total) {
        if (total > 0) t /= total;
    };
    // The totals are copied first because the scaling loops overwrite the entries that hold them.
    const float v4 = V(1, jmax), v2 = V(imax, jmax), u1 = U(imax, 1), u3 = U(imax, jmax);
    for (std::int64_t j = 1; j <= jmax; ++j) {
        scale(V(1, j), v4);
        scale(V(imax, j), v2);
    }
    for (std::int64_t i = 1; i <= imax; ++i) {
        scale(U(i, 1), u1);
        scale(U(i, jmax), u3);
    }
    // The parameter that is constant on each side: U is 0 on side 4 and 1 on side 2, V is 0 on
    // side 1 and 1 on side 3. The last two loops leave out node (IMAX, JMAX), which keeps its
    // scaled lengths.
    for (std::int64_t j = 1; j <= jmax; ++j)
        U(1, j) = 0;
    for (std::int64_t i = 1; i <= imax; ++i)
        V(i, 1) = 0;
    for (std::int64_t j = 1; j < jmax; ++j)
        U(imax, j) = 1;
    for (std::int64_t i = 1; i < imax; ++i)
        V(i, jmax) = 1;

    // The point at parameter T on a side of K nodes, node k at (ik(k), jk(k)) with parameter
    // par(k): between the first node whose parameter is not below T and the node before it.
    auto on_side = [&](float t, std::int64_t count, auto ik, auto jk, auto par, float& x,
                       float& y) {
        // Starting at 2 guarantees a node before k. With parameters 0, 0.25, 1 and T = 0.4, k
        // stops at 3 and s = 0.15 / 0.75 = 0.2. When both nodes have the same parameter, s = 1
        // avoids a division by zero and takes node k.
        std::int64_t k = 2;
        while (k < count && par(k) < t)
            ++k;
        const float t0 = par(k - 1), t1 = par(k);
        const float s = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        const float x0 = p.x(ik(k - 1), jk(k - 1)), y0 = p.y(ik(k - 1), jk(k - 1));
        x = x0 + s * (p.x(ik(k), jk(k)) - x0);
        y = y0 + s * (p.y(ik(k), jk(k)) - y0);
    };
    const float x11 = p.x(1, 1), y11 = p.y(1, 1), x1j = p.x(1, jmax), y1j = p.y(1, jmax);
    const float xi1 = p.x(imax, 1), yi1 = p.y(imax, 1), xij = p.x(imax, jmax),
                yij = p.y(imax, jmax);
    for (std::int64_t i = 2; i < imax; ++i) {
        for (std::int64_t j = 2; j < jmax; ++j) {
            // In the unit square, the node is where the line joining its parameters on sides 1 and
            // 3 meets the line joining those on sides 4 and 2: u = a0 + da v and v = b0 + db u.
            // With a0 = 0.5, da = 0.2, b0 = 0.4 and db = 0.5, d is 0.9, u is 0.644 and v is 0.722.
            const float a0 = U(i, 1), da = U(i, jmax) - a0;
            const float b0 = V(1, j), db = V(imax, j) - b0;
            const float d = 1.0f - da * db;
            const float uu = (a0 + da * b0) / d;
            const float vv = (b0 + db * a0) / d;
            U(i, j) = uu;
            V(i, j) = vv;
            float xl, yl, xr, yr, xb, yb, xt, yt;
            auto fixed = [](std::int64_t c) { return [c](std::int64_t) { return c; }; };
            auto same = [](std::int64_t k) { return k; };
            on_side(
                vv, jmax, fixed(1), same, [&](std::int64_t k) { return V(1, k); }, xl, yl);
            on_side(
                vv, jmax, fixed(imax), same, [&](std::int64_t k) { return V(imax, k); }, xr, yr);
            on_side(
                uu, imax, same, fixed(1), [&](std::int64_t k) { return U(k, 1); }, xb, yb);
            on_side(
                uu, imax, same, fixed(jmax), [&](std::int64_t k) { return U(k, jmax); }, xt, yt);
            // Blending left with right and bottom with top counts the corners twice, so their
            // bilinear blend is taken off once. On a unit square with u = v = 0.5, x is 0.5 + 0.5
            // - 0.5 = 0.5.
            const float cu = 1.0f - uu, cv = 1.0f - vv;
            p.x(i, j) = cu * xl + uu * xr + cv * xb + vv * xt - cu * cv * x11 - cu * vv * x1j -
                        uu * cv * xi1 - uu * vv * xij;
            p.y(i, j) = cu * yl + uu * yr + cv * yb + vv * yt - cu * cv * y11 - cu * vv * y1j -
                        uu * cv * yi1 - uu * vv * yij;
        }
    }
}

void trianq(std::int32_t a, std::int32_t imax, std::int32_t jmax, std::span<const float> coor,
            std::int32_t iopta, std::int32_t& idiag) {
    // The inverse of Grid::node: with JMAX = 4, A = 7 gives i = 2 and j = 3.
    const std::int64_t i = (static_cast<std::int64_t>(a) - 1) / jmax + 1;
    const std::int64_t j = (static_cast<std::int64_t>(a) - 1) % jmax + 1;
    // The corner rule: the diagonal passes through the grid corner that the cell holds.
    std::int32_t corner = 0;
    // Cutting through the grid corner gives each triangle one of the two contour edges that meet
    // there; the other diagonal would leave both to one triangle. If IMAX or JMAX is 2, a cell
    // holds several corners and the first matching test decides.
    if (i == 1 && j == 1)
        corner = 2;
    else if (i == 1 && j == jmax - 1)
        corner = 1;
    else if (i == imax - 1 && j == 1)
        corner = 1;
    else if (i == imax - 1 && j == jmax - 1)
        corner = 2;

    auto largest_angle = [&]() {
        const std::int64_t s[4] = {a, a + jmax, a + jmax + 1, a + 1};
        float x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = wd(coor, 2 * s[k] - 1, "TRIANQ");
            y[k] = wd(coor, 2 * s[k], "TRIANQ");
        }
        float ang[4];
        // Each call takes a vertex, its predecessor and its successor, which gives the interior
        // angle when the vertices turn counter-clockwise. The angle at S2 is deduced from the sum
        // of 2 pi.
        angle2(ang[0], x[0], x[3], x[1], y[0], y[3], y[1]);
        angle2(ang[2], x[2], x[1], x[3], y[2], y[1], y[3]);
        angle2(ang[3], x[3], x[2], x[0], y[3], y[2], y[0]);
        ang[1] = TWO_PI - ang[0] - ang[2] - ang[3];
        int chosen = 0;
        float best = ang[0];
        for (int k = 1; k < 4; ++k) {
            // Within the margin of 0.001 the later vertex wins, so rounding does not decide
            // between equal angles. In a square S4 is chosen, which gives diagonal 1. The diagonal
            // returned is the one that splits the chosen angle.
            if (best < ang[k] + 0.001f) {
                best = ang[k];
                chosen = k;
            }
        }
        return chosen % 2 == 0 ? 2 : 1;
    };

    // Rule 0 measures every cell, even at the corners; 2 and 3 keep the corner rule and fix the
    // diagonal elsewhere; 4 and 5 fix it everywhere. Other values keep the corner rule and measure
    // the remaining cells.
    switch (iopta) {
    case 0:
        idiag = largest_angle();
        break;
    case 2:
        idiag = corner != 0 ? corner : 1;
        break;
    case 3:
        idiag = corner != 0 ? corner : 2;
        break;
    case 4:
        idiag = 1;
        break;
    case 5:
        idiag = 2;
        break;
    default:
        idiag = corner != 0 ? corner : largest_angle();
        break;
    }
}

void consn5(std::int32_t a, std::int32_t ndsde, std::int32_t imax, std::int32_t jmax,
            std::span<std::int32_t> quad, std::span<const std::int32_t> refp,
            std::span<const std::int32_t> refl, std::int32_t& long_) {
    const Grid g{imax, jmax};
    const std::int64_t i = (static_cast<std::int64_t>(a) - 1) / jmax + 1;
    const std::int64_t j = (static_cast<std::int64_t>(a) - 1) % jmax + 1;
    auto q = [&](std::int64_t k) -> std::int32_t& { return wd(quad, k, "CONSN5"); };
    auto rp = [&](std::int64_t ii, std::int64_t jj) {
        return wd(refp, g.contour(ii, jj), "CONSN5");
    };
    auto rl = [&](std::int64_t p) { return wd(refl, p, "CONSN5"); };
    // Words 5 to 8 hold the vertices, 10 to 13 the edge references and 14 to 17 the vertex
    // references; n5qn5t relies on these positions. References stay 0 for what lies inside the
    // contour.
    q(1) = 4;
    q(2) = 9;
    q(3) = ndsde;
    q(4) = 4;
    q(5) = a;
    q(6) = a + jmax;
    q(7) = a + jmax + 1;
    q(8) = a + 1;
    q(9) = 2;
    for (int k = 10; k <= 17; ++k)
        q(k) = 0;
    // The four tests are independent because a corner cell lies on two sides, or on more if IMAX
    // or JMAX is 2. A vertex shared by two sides is written twice with the same value.
    if (j == 1) { // side 1: edge 1, vertices S1 and S2
        q(10) = rl(i);
        q(14) = rp(i, 1);
        q(15) = rp(i + 1, 1);
    }
    if (i == imax - 1) { // side 2: edge 2, vertices S2 and S3
        q(11) = rl(static_cast<std::int64_t>(imax) + j - 1);
        q(15) = rp(imax, j);
        q(16) = rp(imax, j + 1);
    }
    if (j == jmax - 1) { // side 3: edge 3, vertices S3 and S4
        // Side 3 runs backwards, so the edge starts at node (i + 1, JMAX): with IMAX = 4, JMAX = 3
        // and i = 2, that is contour point 7.
        q(12) = rl(2LL * imax + jmax - 2 - i);
        q(16) = rp(i + 1, jmax);
        q(17) = rp(i, jmax);
    }
    if (i == 1) { // side 4: edge 4, vertices S4 and S1
        // Side 4 runs downwards from (1, j + 1). With NPT = 10 and j = 1 this is edge 10, which
        // closes the contour back to point 1.
        q(13) = rl(static_cast<std::int64_t>(g.npt()) - j + 1);
        q(17) = rp(1, j + 1);
        q(14) = rp(1, j);
    }
    long_ = 17;
}

void n5qn5t(std::span<const std::int32_t> quad, std::span<std::int32_t> tri, std::int32_t idiag) {
    auto q = [&](std::int64_t k) { return wd(quad, k, "N5QN5T"); };
    // Nodes (as quadrangle vertices 1..4) and edge references (quadrangle edges, 0 for the
    // diagonal) of the two triangles.
    struct Cut {
        int v[3];
        int e[3];
    };
    // Edge k of a triangle joins its vertex k to the next one, so both lists must change together.
    // In triangle S1, S2, S4 the edges are quadrangle edge 1, the diagonal and quadrangle edge 4.
    const Cut s24[2] = {{{1, 2, 4}, {1, 0, 4}}, {{2, 3, 4}, {2, 3, 0}}};
    const Cut s13[2] = {{{1, 2, 3}, {1, 2, 0}}, {{1, 3, 4}, {0, 3, 4}}};
    const Cut* cut = idiag == 1 ? s24 : s13;
    for (int t = 0; t < 2; ++t) {
        auto w = [&](std::int64_t k) -> std::int32_t& { return wd(tri, 14LL * t + k, "N5QN5T"); };
        w(1) = 3;
        w(2) = 7;
        w(3) = q(3);
        w(4) = 3;
        w(8) = 2;
        for (int k = 0; k < 3; ++k) {
            w(5 + k) = q(4 + cut[t].v[k]);
            w(9 + k) = cut[t].e[k] == 0 ? 0 : q(9 + cut[t].e[k]);
            w(12 + k) = q(13 + cut[t].v[k]);
        }
    }
}

void impco(std::span<const float> coor, std::int32_t n) {
    const int imp = base::iinfo("I");
    const char* head = "(/,1X,78('-'),/,2(' | SOMMET |      X       |      Y      '),/,1X,78('-'))";
    rt::writef(imp, "(/,' COORDONNEES DES SOMMETS :')");
    rt::writef(imp, head);
    // Two points go on a row; when N is odd the last one is printed alone.
    for (std::int64_t p = 1; p <= n; p += 2) {
        const float x1 = wd(coor, 2 * p - 1, "IMPCO"), y1 = wd(coor, 2 * p, "IMPCO");
        if (p + 1 <= n) {
            const float x2 = wd(coor, 2 * p + 1, "IMPCO"), y2 = wd(coor, 2 * p + 2, "IMPCO");
            rt::writef(imp, "(2(' | ',I6,' | ',G12.5,' | ',G12.5),' | ')", p, x1, y1, p + 1, x2,
                       y2);
        } else {
            rt::writef(imp, "(' | ',I6,' | ',G12.5,' | ',G12.5,' | ')", p, x1, y1);
        }
    }
    rt::writef(imp, head);
}

void quacoo(base::SuperArray& M, std::int32_t imax, std::int32_t jmax, std::int32_t iopt,
            std::span<const float> coor, std::span<const std::int32_t> refp,
            std::span<const std::int32_t> refl, std::int32_t ndsde, std::int32_t nfnopo,
            std::int32_t ninopo) {
    using base::alnopo;
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();
    const std::span<const std::int32_t> title(&base::trava1.w[1], 20);
    if (bavard != 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE QUACOO : ',20A4,/,1X,78('&'),/)", title);
    if (bavard > 1) {
        rt::writef(imp, "(' S.D.S. NOPO           (NFNOPO ET NINOPO) : ',2I6)", nfnopo, ninopo);
        rt::writef(imp, "(' NOMBRE DE POINTS DU COTE 1 ET 3   (IMAX) : ',I6)", imax);
        rt::writef(imp, "(' NOMBRE DE POINTS DU COTE 2 ET 4   (JMAX) : ',I6)", jmax);
        rt::writef(imp, "(' OPTION DE GENERATION DES ELEMENTS (IOPT) : ',I6)", iopt);
        rt::writef(imp, "(' NUMERO DE SOUS DOMAINE           (NDSDE) : ',I6)", ndsde);
    }
    base::tuersd(M, "NOPO", ninopo, 1);

    // The work arrays first, their lengths saturated: a grid that M cannot hold is refused by
    // the allocator before any count of it is formed.
    const Grid g{imax, jmax};
    const std::int64_t nnode64 = static_cast<std::int64_t>(imax) * jmax;
    std::int32_t ixpoi = 0, iypoi = 0, ino4s = 0, ino5s = 0, iexist = 0;
    base::readre(2, "XPOI", ixpoi, saturated(nnode64), M, iexist);
    base::readre(2, "YPOI", iypoi, saturated(nnode64), M, iexist);
    base::readre(2, "NO4S", ino4s, saturated(2 * nnode64), M, iexist);
    const std::int32_t nnode = static_cast<std::int32_t>(nnode64);
    const std::int32_t npt = g.npt();
    // Counts the cells that touch the contour: all of them when the grid is one cell wide,
    // otherwise the outer ring. A grid of 4 x 4 nodes has 9 cells and 16 - 8 = 8 in the ring. For
    // triangles the count is doubled below.
    std::int32_t nef = (imax == 2 || jmax == 2) ? std::max(imax, jmax) - 1 : 2 * (imax + jmax) - 8;
    const std::int32_t nc = (imax - 1) * (jmax - 1);
    std::int32_t nqua = 0, ntri = 0;
    if (iopt == 1) {
        nqua = nc;
    } else {
        ntri = 2 * nc;
        nef *= 2;
    }
    const std::int32_t ne = ntri + nqua;
    if (bavard > 2) {
        rt::writef(imp, "(' NOMBRE DE SOMMETS SUR LES COTES HORIZONTAUX (IMAX) :',I6)", imax);
        rt::writef(imp, "(' NOMBRE DE SOMMETS SUR LES COTES VERTICAUX   (JMAX) :',I6)", jmax);
        impco(coor, npt);
    }

    // The contour points at their grid nodes.
    const std::span<float> no4s = M.reals(ino4s, 2LL * nnode);
    auto put = [&](std::int64_t p, std::int64_t i, std::int64_t j) {
        wd(no4s, 2 * g.node(i, j) - 1, "QUACOO") = wd(coor, 2 * p - 1, "QUACOO");
        wd(no4s, 2 * g.node(i, j), "QUACOO") = wd(coor, 2 * p, "QUACOO");
    };
    // These loops invert Grid::contour, and each corner is placed once. With IMAX = 4 and JMAX = 3
    // they take points 1 to 4, 5 to 6, 7 to 8 and 9 to 10.
    for (std::int64_t p = 1; p <= imax; ++p)
        put(p, p, 1);
    for (std::int64_t p = imax + 1; p <= imax + jmax - 1; ++p)
        put(p, imax, p - imax + 1);
    for (std::int64_t p = imax + jmax; p <= 2LL * imax + jmax - 3; ++p)
        put(p, 2LL * imax + jmax - 1 - p, jmax);
    for (std::int64_t p = 2LL * imax + jmax - 2; p <= npt; ++p)
        put(p, 1, npt - p + 2);

    cocarr(imax, jmax, no4s, M.reals(ixpoi, nnode), M.reals(iypoi, nnode));
    // Contour points too far apart for the chord lengths in single precision give nodes that are
    // not finite numbers: such a mesh is refused.
    base::refuse_nonfinite_point("QUACOO", base::nonfinite_point(no4s, 2));
    base::tuer("XPOI", M);
    base::tuer("YPOI", M);

    // The element records, packed one after the other.
    const std::int32_t room = saturated((iopt == 1 ? 17LL : 28LL) * nc);
    base::readre(1, "NO5S", ino5s, room, M, iexist);
    const std::span<std::int32_t> no5s = M.ints(ino5s, room);
    // The absolute value is taken in 64 bits because that of the smallest 32-bit integer does not
    // fit in 32.
    const std::int32_t iopta = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::llabs(static_cast<std::int64_t>(iopt)), INT32_MAX));
    std::array<std::int32_t, 17> quad{};
    std::array<std::int32_t, 28> tri{};
    std::int32_t w = 0;
    // w is the number of words already filled, so each record starts where the previous one ended.
    auto pack = [&](std::span<const std::int32_t> rec) {
        std::int32_t len = 0;
        comno5(rec, 1, no5s.subspan(static_cast<std::size_t>(w)), len);
        w += len;
    };
    for (std::int32_t i = 1; i < imax; ++i) {
        for (std::int32_t j = 1; j < jmax; ++j) {
            const std::int32_t a = static_cast<std::int32_t>(g.node(i, j));
            std::int32_t len = 0;
            consn5(a, ndsde, imax, jmax, quad, refp, refl, len);
            if (iopt == 1) {
                pack(quad);
            } else {
                std::int32_t idiag = 0;
                trianq(a, imax, jmax, no4s, iopta, idiag);
                n5qn5t(quad, tri, idiag);
                pack(std::span<const std::int32_t>(tri).first(14));
                pack(std::span<const std::int32_t>(tri).subspan(14));
            }
        }
    }
    const std::int32_t lnop5 = w;
    base::readre(1, "NO5S", ino5s, lnop5, M, iexist);

    // The structure: descriptor, characteristics, then the two arrays renamed in place.
    const std::int32_t a2 = nopo_start(M, ninopo);
    auto name = [&](int k) { return base::char4(alnopo.name(k)); };
    auto nop2 = [&](int word) -> std::int32_t& { return M[a2 + word - 1]; };
    std::int32_t ndsr = 0;
    // The largest reference of points and edges; it starts from 0, so negative references do not
    // count.
    for (std::int64_t p = 1; p <= npt; ++p)
        ndsr = std::max({ndsr, wd(refp, p, "QUACOO"), wd(refl, p, "QUACOO")});
    nop2(1) = 2;
    nop2(2) = ndsr;
    nop2(3) = ndsde;
    nop2(4) = 1;
    nop2(5) = ne;
    nop2(8) = ntri;
    nop2(9) = nqua;
    nop2(14) = nef;
    nop2(15) = nnode;
    nop2(22) = nnode;
    nop2(23) = 2;
    nop2(24) = lpgdn(M.ints(ino5s, lnop5), ne, 1);
    nop2(26) = lnop5;
    nop2(27) = 1;
    alnopo.len(3) = 0;
    renomm("NO4S", name(4), alnopo.addr(4), alnopo.len(4), M);
    renomm("NO5S", name(5), alnopo.addr(5), alnopo.len(5), M);

    nopo_save(M, nfnopo, ninopo);

    if (bavard != 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE QUACOO ',/,1X,78('&'),/)");
}

} // namespace gen2d
