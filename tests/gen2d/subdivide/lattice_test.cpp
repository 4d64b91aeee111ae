// The lattice of one coarse element: the numbering of its positions from the element's slots,
// the sub-element records of each kind in creation order, the references they inherit, and
// the interior points of the volume kinds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "gen2d/subdivide/lattice.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

// The information keys take their defaults (printer unit 6) on their first use: before any
// capture of the printer unit.
const bool keys_ready = (base::iinfo("I"), true);

using subdiv::IntCols;
using V = std::vector<std::int32_t>;

// One coarse element with its slots and the arrays that the lattice routines fill.
struct Coarse {
    std::int32_t code;
    V row = V(11, 0);
    V vrefs = V(400, 0); // by point number
    V arete, face;
    std::int32_t ne, nf;
    std::int32_t next;
    V matr, ncge, elem;
    std::vector<float> coor = std::vector<float>(3 * 400, 0.0f);
    std::int32_t count = 0;

    Coarse(std::int32_t c, V verts, std::int32_t width, std::int32_t nsub, std::int64_t lattice)
        : code(c), arete(static_cast<std::size_t>(12 * width), 0),
          face(static_cast<std::size_t>(6 * width), 0), ne(subdiv::edge_count(c)),
          nf(c == 2 ? 1 : subdiv::face_count(c)), next(300),
          matr(static_cast<std::size_t>(lattice), 0), ncge(static_cast<std::size_t>(nsub), 0),
          elem(static_cast<std::size_t>(36 * nsub), 0) {
        row[0] = row[1] = c;
        row[2] = 7;
        for (std::size_t v = 0; v < verts.size(); ++v)
            row[3 + v] = verts[v];
    }
    IntCols A() { return IntCols{arete, ne}; }
    IntCols F() { return IntCols{face, nf}; }
    void xyz(std::int32_t p, float x, float y, float z) {
        coor[static_cast<std::size_t>(3 * (p - 1))] = x;
        coor[static_cast<std::size_t>(3 * (p - 1) + 1)] = y;
        coor[static_cast<std::size_t>(3 * (p - 1) + 2)] = z;
    }
    subdiv::LatticeJob job(std::int32_t ndim = 3) {
        return subdiv::LatticeJob{row,  vrefs, A(),  F(),   next, matr,
                                  coor, ncge,  elem, count, ndim, 0};
    }
    // Record K: vertices, kind, vertex, edge and face references.
    V verts(int k, int n) const {
        return V(elem.begin() + 36 * (k - 1), elem.begin() + 36 * (k - 1) + n);
    }
    std::int32_t word(int k, int w) const {
        return elem[static_cast<std::size_t>(36 * (k - 1) + w - 1)];
    }
    V words(int k, int first, int n) const {
        return V(elem.begin() + 36 * (k - 1) + first - 1,
                 elem.begin() + 36 * (k - 1) + first - 1 + n);
    }
};

TEST(Numtri, TwoSegmentsPerSideAndTheirReferences) {
    Coarse t(3, {1, 2, 3}, 4, 4, 3 * 9);
    for (int v = 1; v <= 3; ++v)
        t.vrefs[static_cast<std::size_t>(v - 1)] = 30 + v;
    for (int e = 1; e <= 3; ++e) {
        t.A()(e, 1) = 10 + e;
        t.A()(e, 2) = 1;
        t.A()(e, 3) = 3 + e;
    }
    t.F()(1, 1) = 20;
    const float xy[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
    for (int p = 0; p < 6; ++p)
        t.xyz(p + 1, xy[p][0], xy[p][1], 0);
    meshtest::PrinterCapture cap;
    auto job = t.job(2);
    subdiv::numtri(job, 1);
    EXPECT_TRUE(cap.lines().empty()); // every sub-triangle counter-clockwise
    ASSERT_EQ(t.count, 4);
    EXPECT_EQ(t.verts(1, 3), (V{1, 4, 6}));
    EXPECT_EQ(t.verts(2, 3), (V{4, 2, 5}));
    EXPECT_EQ(t.verts(3, 3), (V{6, 5, 3}));
    EXPECT_EQ(t.verts(4, 3), (V{4, 5, 6})); // the middle triangle, second family
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(t.ncge[static_cast<std::size_t>(k - 1)], 3);
        EXPECT_EQ(t.word(k, 9), 7);  // sub-domain
        EXPECT_EQ(t.word(k, 10), 2); // edge and vertex references
    }
    // The corner at vertex 1: ER(1) along edge 1, FR(1) inside, ER(3) along edge 3.
    EXPECT_EQ(t.words(1, 11, 3), (V{31, 11, 13}));
    EXPECT_EQ(t.words(1, 19, 3), (V{11, 20, 13}));
    EXPECT_EQ(t.words(2, 11, 3), (V{11, 32, 12}));
    EXPECT_EQ(t.words(2, 19, 3), (V{11, 12, 20}));
    // The middle triangle joins points of two different edges on each of its edges.
    EXPECT_EQ(t.words(4, 11, 3), (V{11, 12, 13}));
    EXPECT_EQ(t.words(4, 19, 3), (V{20, 20, 20}));
}

TEST(Numtri, OrientationChecksOfASpaceMesh) {
    // Clockwise in the plane: in a mesh of dimension 3 only the second family is checked.
    Coarse t(3, {1, 3, 2}, 5, 9, 3 * 16);
    // Vertex 1 at (0,0), vertex 2 (point 3) at (0,1), vertex 3 (point 2) at (1,0): every
    // sub-triangle turns clockwise. Edge points at thirds, the face point at the centroid.
    const float xy[10][2] = {{0, 0},
                             {1, 0},
                             {0, 1},
                             {0, 1.f / 3},
                             {0, 2.f / 3},
                             {1.f / 3, 2.f / 3},
                             {2.f / 3, 1.f / 3},
                             {2.f / 3, 0},
                             {1.f / 3, 0},
                             {1.f / 3, 1.f / 3}};
    for (int p = 0; p < 10; ++p)
        t.xyz(p + 1, xy[p][0], xy[p][1], 0);
    for (int e = 1; e <= 3; ++e) {
        t.A()(e, 2) = 2;
        t.A()(e, 3) = 2 + 2 * e;
        t.A()(e, 4) = 3 + 2 * e;
    }
    t.F()(1, 2) = 10;
    meshtest::PrinterCapture cap;
    auto job = t.job(3);
    subdiv::numtri(job, 2);
    EXPECT_EQ(t.count, 9);
    int diagnosed = 0;
    for (const auto& l : cap.lines())
        if (l.find("%% VERVOL : ELEMENT") != std::string::npos) {
            ++diagnosed;
            const int k = std::stoi(l.substr(21, 6));
            EXPECT_GE(k, 7) << l; // only the family-2 triangles 7, 8, 9
        }
    EXPECT_EQ(diagnosed, 3);
}

// Each kind cut with no new point gives back the coarse element with its own references.
TEST(Lattices, OneSegmentPerEdgeGivesTheCoarseElement) {
    const std::vector<std::pair<std::int32_t, V>> kinds = {
        {2, {1, 2}},       {3, {1, 2, 3}},          {4, {1, 2, 3, 4}},
        {5, {1, 2, 3, 4}}, {6, {1, 2, 3, 4, 5, 6}}, {7, {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const auto& [code, verts] : kinds) {
        Coarse c(code, verts, 3, 1, 3 * 8);
        for (std::size_t v = 1; v <= verts.size(); ++v)
            c.vrefs[v - 1] = 40 + static_cast<std::int32_t>(v);
        for (int e = 1; e <= c.ne; ++e)
            c.A()(e, 1) = 100 + e;
        for (int d = 1; d <= c.nf; ++d)
            c.F()(d, 1) = 200 + d;
        meshtest::PrinterCapture cap;
        auto job = c.job(3);
        switch (code) {
        case 2:
            subdiv::numseg(job, 0);
            break;
        case 3:
            subdiv::numtri(job, 0);
            break;
        case 4:
            subdiv::numqua(job, 0, 0);
            break;
        case 5:
            subdiv::numtet(job, 0);
            break;
        case 6:
            subdiv::numpen(job, 0, 0);
            break;
        default:
            subdiv::numhex(job, 0, 0, 0);
            break;
        }
        ASSERT_EQ(c.count, 1) << code;
        const int n = static_cast<int>(verts.size());
        EXPECT_EQ(c.verts(1, n), verts) << code;
        V vr, er, fr;
        for (int v = 1; v <= n; ++v)
            vr.push_back(40 + v);
        const int na = code == 2 ? 0 : c.ne, nfv = code >= 5 ? c.nf : 0;
        for (int e = 1; e <= na; ++e)
            er.push_back(100 + e);
        for (int d = 1; d <= nfv; ++d)
            fr.push_back(200 + d);
        EXPECT_EQ(c.words(1, 11, n), vr) << code;
        EXPECT_EQ(c.words(1, 19, na), er) << code;
        EXPECT_EQ(c.words(1, 31, nfv), fr) << code;
        EXPECT_EQ(c.word(1, 10), code == 2 ? 3 : code <= 4 ? 2 : 1) << code;
    }
}

// The unit tetrahedron with the midpoints of its edges.
Coarse tetrahedron_in_two() {
    Coarse t(5, {1, 2, 3, 4}, 3, 8, 3 * 27);
    t.xyz(1, 0, 0, 0);
    t.xyz(2, 1, 0, 0);
    t.xyz(3, 0, 1, 0);
    t.xyz(4, 0, 0, 1);
    const int ends[6][2] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
    for (int e = 1; e <= 6; ++e) {
        const int a = ends[e - 1][0], b = ends[e - 1][1];
        t.A()(e, 1) = 100 + e;
        t.A()(e, 2) = 1;
        t.A()(e, 3) = 4 + e;
        t.xyz(4 + e, (t.coor[3 * (a - 1)] + t.coor[3 * (b - 1)]) / 2,
              (t.coor[3 * (a - 1) + 1] + t.coor[3 * (b - 1) + 1]) / 2,
              (t.coor[3 * (a - 1) + 2] + t.coor[3 * (b - 1) + 2]) / 2);
    }
    for (int d = 1; d <= 4; ++d)
        t.F()(d, 1) = 200 + d;
    return t;
}

TEST(Numtet, EightTetrahedraInTheirFamilies) {
    Coarse t = tetrahedron_in_two();
    meshtest::PrinterCapture cap;
    auto job = t.job();
    subdiv::numtet(job, 1);
    EXPECT_TRUE(cap.lines().empty()); // all positively oriented
    ASSERT_EQ(t.count, 8);
    const std::array<V, 8> expected{{{1, 5, 7, 8},    // A1 at (0,0,0)
                                     {8, 10, 9, 5},   // A2
                                     {5, 10, 7, 8},   // A3
                                     {5, 2, 6, 9},    // A1 at (1,0,0)
                                     {7, 6, 3, 10},   // A1 at (0,1,0)
                                     {8, 9, 10, 4},   // A1 at (0,0,1)
                                     {5, 10, 9, 6},   // B3 at (0,0,0)
                                     {5, 7, 10, 6}}}; // D2
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(t.verts(k, 4), expected[static_cast<std::size_t>(k - 1)]) << k;
    // A3: the face on the coarse edges 1, 3 and 6 lies inside and takes 0; the face on the
    // edges 3, 4 and 6 lies on the coarse face 2.
    EXPECT_EQ(t.word(3, 10), 1);
    EXPECT_EQ(t.words(3, 31, 4), (V{0, 0, 0, 202}));
    // A1 at (0,0,0) sits in the corner of faces 1, 2 and 3.
    EXPECT_EQ(t.words(1, 31, 4), (V{201, 202, 203, 0}));
}

TEST(References, SubEdgesThroughTheInsideOrAlongAFace) {
    // A sub-tetrahedron with a point of coarse edge 1, the point inside coarse face 4, the point
    // inside coarse face 1 and an interior point.
    V elem(36, 0);
    const V er{11, 12, 13, 14, 15, 16}, fr{21, 22, 23, 24}, vr{1, 2, 3, 4};
    subdiv::reftet(elem, 1, V{2, 3, 3, 4}, V{1, 4, 1, 1}, vr, er, fr);
    EXPECT_EQ(elem[9], 2); // edge and vertex references
    EXPECT_EQ(V(elem.begin() + 10, elem.begin() + 14), (V{11, 24, 21, 0}));
    // Edge 1 to the point of face 4 crosses the inside; edge 3 joins the point of face 1 to a
    // point of one of its sides.
    EXPECT_EQ(V(elem.begin() + 18, elem.begin() + 24), (V{0, 0, 21, 0, 0, 0}));
    EXPECT_EQ(V(elem.begin() + 30, elem.begin() + 34), (V{0, 0, 0, 0}));
    // Touching no referenced entity: kind 0 and no reference words.
    V none(36, 0);
    subdiv::reftri(none, 1, V{1, 2, 2}, V{1, 1, 3}, V{0, 0, 0}, V{0, 0, 0}, V{0});
    EXPECT_EQ(none, V(36, 0));
}

TEST(Numpen, PrismsUpwardThenDownwardAndTheLatticeOfTheSlots) {
    // P1 = 2 on the triangle edges, P2 = 1 on the vertical ones; every slot point numbered
    // 100 + 10 e + m (edges) or 200 + 10 d + k (faces).
    Coarse t(6, {1, 2, 3, 4, 5, 6}, 6, 18, 3 * 5 * 5 * 4);
    for (int e = 1; e <= 9; ++e) {
        const int p = (e >= 4 && e <= 6) ? 1 : 2;
        t.A()(e, 2) = p;
        for (int m = 1; m <= p; ++m)
            t.A()(e, 2 + m) = 100 + 10 * e + m;
    }
    for (int d = 1; d <= 5; ++d)
        for (int k = 1; k <= 2; ++k)
            t.F()(d, 1 + k) = 200 + 10 * d + k;
    meshtest::PrinterCapture cap;
    auto job = t.job();
    subdiv::numpen(job, 2, 1);
    ASSERT_EQ(t.count, 18);
    // The lattice, extents 4 x 4 x 3, steps from vertex 1.
    auto M = [&](int a, int b, int c) {
        return t.matr[static_cast<std::size_t>(3 * (a + 4 * (b + 4 * c)))];
    };
    EXPECT_EQ(M(1, 0, 0), 111);
    EXPECT_EQ(M(2, 0, 0), 112);
    EXPECT_EQ(M(3, 0, 1), 151); // edge 5, from vertex 2 up to vertex 5
    EXPECT_EQ(M(1, 1, 0), 211); // face 1, its one point
    EXPECT_EQ(M(0, 1, 1), 221); // face 2 (1, 4, 6, 3): rows along 1-4, then towards 3
    EXPECT_EQ(M(0, 2, 1), 222);
    EXPECT_EQ(M(1, 1, 1), 300); // the interior point
    // Records 1..12 upward (6 per layer), 13..18 downward; record 13 at (0,0,0).
    EXPECT_EQ(t.verts(1, 6), (V{1, M(1, 0, 0), M(0, 1, 0), M(0, 0, 1), M(1, 0, 1), M(0, 1, 1)}));
    EXPECT_EQ(t.verts(13, 6),
              (V{M(1, 0, 0), M(1, 1, 0), M(0, 1, 0), M(1, 0, 1), M(1, 1, 1), M(0, 1, 1)}));
    EXPECT_EQ(t.verts(7, 6), (V{M(0, 0, 1), M(1, 0, 1), M(0, 1, 1), 4, M(1, 0, 2), M(0, 1, 2)}));
}

TEST(Numhex, InteriorPointsNumberedLayerByLayer) {
    Coarse t(7, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 24, 3 * 5 * 4 * 6);
    const float cube[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int v = 0; v < 8; ++v)
        t.xyz(v + 1, cube[v][0], cube[v][1], cube[v][2]);
    for (int e = 1; e <= 12; ++e)
        for (int m = 1; m <= 3; ++m)
            t.A()(e, 2 + m) = 1;
    for (int d = 1; d <= 6; ++d)
        for (int k = 1; k <= 6; ++k)
            t.F()(d, 1 + k) = 1;
    meshtest::PrinterCapture cap;
    auto job = t.job();
    subdiv::numhex(job, 2, 1, 3);
    EXPECT_EQ(t.count, 24);
    EXPECT_EQ(t.next, 306);
    auto M = [&](int a, int b, int c, int w) {
        return t.matr[static_cast<std::size_t>(3 * (a + 4 * (b + 3 * c)) + w - 1)];
    };
    const int order[6][3] = {{1, 1, 1}, {2, 1, 1}, {1, 1, 2}, {2, 1, 2}, {1, 1, 3}, {2, 1, 3}};
    for (int q = 0; q < 6; ++q) {
        EXPECT_EQ(M(order[q][0], order[q][1], order[q][2], 1), 300 + q);
        EXPECT_EQ(M(order[q][0], order[q][1], order[q][2], 2), 4);
        EXPECT_EQ(M(order[q][0], order[q][1], order[q][2], 3), 1);
    }
    // Every coordinate computed is a number, the boundary points all lying on one corner.
    for (int p = 300; p < 306; ++p)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isfinite(t.coor[static_cast<std::size_t>(3 * (p - 1) + c)]));
}

// The lattice of a tetrahedron with P points per edge whose every boundary point lies at the
// straight image of its position (shifted by D for the points that are not vertices); the
// unit tetrahedron, or the one whose fourth vertex is FOURTH.
struct TetLattice {
    std::int32_t p;
    V matr;
    std::vector<float> coor;
    std::int32_t target = 0;
    TetLattice(std::int32_t pp, std::array<float, 3> d, std::array<float, 3> fourth = {0, 0, 1})
        : p(pp) {
        const int e = p + 2, n = p + 1;
        matr.assign(static_cast<std::size_t>(3 * e * e * e), 0);
        std::int32_t next = 1;
        for (int k = 0; k <= n; ++k)
            for (int j = 0; j <= n - k; ++j)
                for (int i = 0; i <= n - j - k; ++i) {
                    const bool interior = i >= 1 && j >= 1 && k >= 1 && i + j + k <= p;
                    const std::int32_t q = next++;
                    matr[static_cast<std::size_t>(3 * (i + e * (j + e * k)))] = q;
                    const float xi = float(i) / n, eta = float(j) / n, zeta = float(k) / n;
                    const bool vertex = (i == n) || (j == n) || (k == n) || (i + j + k == 0);
                    const float s = interior || vertex ? 0.0f : 1.0f;
                    coor.push_back(xi + zeta * fourth[0] + s * d[0]);
                    coor.push_back(eta + zeta * fourth[1] + s * d[1]);
                    coor.push_back(zeta * fourth[2] + s * d[2]);
                    if (interior && target == 0) target = q;
                }
    }
};

TEST(Tetint, InteriorPointOfAStraightTetrahedron) {
    TetLattice t(3, {0, 0, 0});
    ASSERT_NE(t.target, 0);
    meshtest::PrinterCapture quiet;
    subdiv::tetint(3, t.coor, t.target, t.matr, 1, 1, 1, 0);
    const float* x = &t.coor[static_cast<std::size_t>(3 * (t.target - 1))];
    EXPECT_NEAR(x[0], 0.25f, 1e-6f);
    EXPECT_NEAR(x[1], 0.25f, 1e-6f);
    EXPECT_NEAR(x[2], 0.25f, 1e-6f);
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(Tetint, BoundaryDisplacedByOneVectorMovesTheInsideLess) {
    TetLattice t(3, {0.01f, 0, 0});
    meshtest::PrinterCapture trace;
    subdiv::tetint(3, t.coor, t.target, t.matr, 1, 1, 1, -1);
    const float* x = &t.coor[static_cast<std::size_t>(3 * (t.target - 1))];
    EXPECT_GT(x[0], 0.25f);
    EXPECT_LT(x[0], 0.26f);
    EXPECT_NEAR(x[1], 0.25f, 1e-6f);
    EXPECT_NEAR(x[2], 0.25f, 1e-6f);
    const auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 45),
              " TETINT : POINT INTERNE     " + std::to_string(t.target) + " (      1     1");
}

TEST(Tetint, FlatTetrahedronGivesANumber) {
    // The fourth vertex in the plane of the three others: boundary images fall on the image of
    // the inside position.
    TetLattice t(3, {0, 0, 0}, {0, 0, 0});
    subdiv::tetint(3, t.coor, t.target, t.matr, 1, 1, 1, 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(std::isfinite(t.coor[static_cast<std::size_t>(3 * (t.target - 1) + c)]));
}

TEST(Hexint, InteriorPointOfTheUnitCube) {
    // P1 = 2, P2 = 1, P3 = 3: every boundary point at its trilinear image.
    const int e1 = 4, e2 = 3, e3 = 5;
    V matr(static_cast<std::size_t>(3 * e1 * e2 * e3), 0);
    std::vector<float> coor;
    std::int32_t next = 1, target = 0;
    for (int k = 0; k < e3; ++k)
        for (int j = 0; j < e2; ++j)
            for (int i = 0; i < e1; ++i) {
                const std::int32_t q = next++;
                matr[static_cast<std::size_t>(3 * (i + e1 * (j + e2 * k)))] = q;
                coor.push_back(float(i) / 3);
                coor.push_back(float(j) / 2);
                coor.push_back(float(k) / 4);
                if (i == 1 && j == 1 && k == 1) target = q;
            }
    coor[static_cast<std::size_t>(3 * (target - 1))] = 9; // overwritten by the call
    subdiv::hexint(2, 1, 3, coor, target, matr, 1, 1, 1, 0);
    EXPECT_NEAR(coor[static_cast<std::size_t>(3 * (target - 1))], 1.0f / 3, 1e-6f);
    EXPECT_NEAR(coor[static_cast<std::size_t>(3 * (target - 1) + 1)], 0.5f, 1e-6f);
    EXPECT_NEAR(coor[static_cast<std::size_t>(3 * (target - 1) + 2)], 0.25f, 1e-6f);
}

TEST(Maps, CornersGoToTheirVertices) {
    std::vector<float> coor;
    for (int p = 1; p <= 8; ++p)
        for (int c = 0; c < 3; ++c)
            coor.push_back(float(p * 10 + c));
    const V is{1, 2, 3, 4, 5, 6, 7, 8};
    float x[3];
    subdiv::tranq1(1, 1, 0, is, coor, x);
    EXPECT_EQ(x[0], 30.0f);
    subdiv::tranr1(0, 1, 1, is, coor, x);
    EXPECT_EQ(x[1], 61.0f);
    subdiv::tranp1(0, 0, 1, is, coor, x);
    EXPECT_EQ(x[2], 42.0f);
}

} // namespace
