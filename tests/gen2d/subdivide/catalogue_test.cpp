// The element catalogue: the orientation measure of each kind, the face key, the placing of a
// coarse edge and of coarse faces into an element's slots in every orientation, and the
// diagnosis of a badly oriented sub-element.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "gen2d/subdivide/catalogue.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using subdiv::IntCols;
using V = std::vector<std::int32_t>;

struct Measure {
    const char* name;
    std::int32_t code;
    std::vector<float> xyz; // the vertices 1, 2, ... in order
    float value;
    std::int32_t flag;
};

TEST(Sigvol, MeasureAndSignOfEachKind) {
    const std::vector<Measure> cases = {
        {"unit triangle", 3, {0, 0, 0, 1, 0, 0, 0, 1, 0}, 0.5f, 0},
        {"clockwise triangle", 3, {0, 0, 0, 0, 1, 0, 1, 0, 0}, -0.5f, 1},
        {"three points on a line", 3, {0, 0, 0, 1, 1, 0, 2, 2, 0}, 0.0f, -1},
        {"triangle in the plane x = 0", 3, {0, 0, 0, 0, 1, 0, 0, 0, 1}, -0.5f, 1},
        {"unit square", 4, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 1.0f, 0},
        {"unit tetrahedron", 5, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 1.0f / 6.0f, 0},
        {"flat tetrahedron", 5, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 0.0f, -1},
        {"unit prism", 6, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1}, 1.0f, 0},
        {"unit cube",
         7,
         {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
         1.0f,
         0},
        {"cube upside down",
         7,
         {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0},
         -1.0f,
         1},
    };
    for (const auto& c : cases) {
        V is;
        for (std::size_t k = 0; k < c.xyz.size() / 3; ++k)
            is.push_back(static_cast<std::int32_t>(k + 1));
        std::int32_t flag = 7;
        const float v = subdiv::sigvol(c.code, is, c.xyz, flag);
        EXPECT_FLOAT_EQ(v, c.value) << c.name;
        EXPECT_EQ(flag, c.flag) << c.name;
    }
    // Codes outside the cut kinds give flag 0.
    const std::vector<float> xyz(30, 0.0f);
    for (std::int32_t code : {1, 2, 8, 9, 10}) {
        std::int32_t flag = 7;
        (void)subdiv::sigvol(code, V{1, 2, 3}, xyz, flag);
        EXPECT_EQ(flag, 0) << code;
    }
}

TEST(Tri4, FaceKeys) {
    EXPECT_EQ(subdiv::tri4({5, 3, 9, 0}), (std::array<std::int32_t, 4>{3, 5, 9, 0}));
    EXPECT_EQ(subdiv::tri4({7, 2, 9, 4}), (std::array<std::int32_t, 4>{2, 4, 7, 9}));
    // No value larger than the three others: a copy.
    EXPECT_EQ(subdiv::tri4({4, 9, 2, 9}), (std::array<std::int32_t, 4>{4, 9, 2, 9}));
    std::int32_t a = 1, b = 2;
    subdiv::swapi(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

// The slots of one element, large enough for the cases here.
struct SlotSet {
    V nb = V(36, 0), arete, face, ka = V(12, 0), kf = V(6, 0);
    subdiv::Slots s;
    SlotSet(std::int32_t ne, std::int32_t nf, std::int32_t width)
        : arete(static_cast<std::size_t>(ne * width), 0),
          face(static_cast<std::size_t>(nf * width), 0), s{IntCols{nb, 12}, IntCols{arete, ne},
                                                           IntCols{face, nf}, ka, kf} {}
};

TEST(Areper, EdgeTurnedIntoTheElementsDirection) {
    // A tetrahedron whose local edge 6 runs from its vertex 3 (point 8) to its vertex 4
    // (point 3): the coarse edge (3, 8) comes reversed.
    const V is{1, 2, 8, 3};
    SlotSet t(6, 4, 8);
    subdiv::areper(5, is, 44, 3, 8, V{101, 102}, 2, t.s);
    EXPECT_EQ(t.ka[5], 1);
    EXPECT_EQ(t.s.arete(6, 1), 44);
    EXPECT_EQ(t.s.arete(6, 2), 2);
    EXPECT_EQ(t.s.arete(6, 3), 102);
    EXPECT_EQ(t.s.arete(6, 4), 101);
    EXPECT_EQ(t.s.nb(6, 1), 2);
    EXPECT_EQ(t.s.nb(6, 2), 3);
    EXPECT_EQ(t.s.nb(6, 3), 8);
    // A second placing of the same slot changes nothing, not even nb.
    subdiv::areper(5, is, 55, 3, 8, V{201, 202}, 2, t.s);
    EXPECT_EQ(t.s.arete(6, 1), 44);
    EXPECT_EQ(t.s.arete(6, 3), 102);
    // The edge (1, 2) in its own direction.
    subdiv::areper(5, is, 7, 1, 2, V{301}, 1, t.s);
    EXPECT_EQ(t.s.arete(1, 3), 301);
    // Codes outside 2..7 do nothing.
    SlotSet u(6, 4, 8);
    subdiv::areper(8, is, 9, 1, 2, V{1}, 1, u.s);
    EXPECT_EQ(u.ka[0], 0);
}

TEST(Areper, EdgeNotInTheElementAborts) {
    SlotSet t(3, 1, 8);
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            subdiv::areper(3, V{1, 2, 3}, 0, 4, 5, V{}, 0, t.s);
        },
        "AREPER : PAS D'ARETE RETROUVEE");
}

// Local place k of a triangular face of P points per side turned from stored order; the
// stored points are 1 .. (P-1)P/2.
V turned_triangle(V u, std::int32_t p) {
    const std::int32_t n = (p - 1) * p / 2;
    V stored(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k)
        stored[static_cast<std::size_t>(k)] = k + 1;
    V face(static_cast<std::size_t>(n + 1), 0);
    subdiv::factet(IntCols{face, 1}, stored, 1, u, p);
    return V(face.begin() + 1, face.end());
}

TEST(Factet, TriangularFaceInEachOrientation) {
    // P = 3: stored places 1, 2 in row 1 (from w1 towards w2) and 3 in row 2.
    EXPECT_EQ(turned_triangle({10, 20, 30}, 3), (V{1, 2, 3})); // straight copy
    EXPECT_EQ(turned_triangle({20, 10, 30}, 3), (V{2, 1, 3})); // every row reversed
    // P = 4, the transposition: local row g takes place g of every stored row.
    EXPECT_EQ(turned_triangle({10, 30, 20}, 4), (V{1, 4, 6, 2, 5, 3}));
    // Each of the six orders puts every stored point at the local place of the same lattice
    // point: the point next to the smallest vertex stays next to it.
    const std::array<V, 6> orders{
        {{10, 20, 30}, {10, 30, 20}, {20, 10, 30}, {30, 10, 20}, {20, 30, 10}, {30, 20, 10}}};
    for (const V& u : orders) {
        const V f = turned_triangle(u, 4);
        V sorted = f;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (V{1, 2, 3, 4, 5, 6}));
        // Local place of the point with barycentric (3, 1, 1) at the smallest vertex.
        const int at10 = static_cast<int>(std::find(u.begin(), u.end(), 10) - u.begin());
        const std::array<int, 3> local_corner{1, 3, 6}; // (3,1,1) at u1, u2, u3
        EXPECT_EQ(f[static_cast<std::size_t>(local_corner[static_cast<std::size_t>(at10)] - 1)], 1);
    }
    // Two equal numbers: nothing is written.
    EXPECT_EQ(turned_triangle({10, 10, 30}, 3), (V{0, 0, 0}));
}

V turned_quadrangle(V u, std::int32_t p1, std::int32_t p2) {
    const std::int32_t n = p1 * p2;
    V stored(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k)
        stored[static_cast<std::size_t>(k)] = k + 1;
    V face(static_cast<std::size_t>(n + 1), 0);
    subdiv::fachex(IntCols{face, 1}, stored, 1, u, p1, p2);
    return V(face.begin() + 1, face.end());
}

TEST(Fachex, QuadrangularFaceInEachOrientation) {
    EXPECT_EQ(turned_quadrangle({10, 20, 30, 40}, 2, 3), (V{1, 2, 3, 4, 5, 6}));
    // The smallest vertex last, its smaller neighbour u1: the stored rows run along u4 u1.
    EXPECT_EQ(turned_quadrangle({20, 30, 40, 10}, 2, 3), (V{3, 6, 2, 5, 1, 4}));
    // The eight local orders of one face: the stored first point is always the local point
    // next to the smallest-numbered vertex.
    const std::array<V, 8> orders{{{10, 20, 30, 40},
                                   {10, 40, 30, 20},
                                   {20, 10, 40, 30},
                                   {40, 10, 20, 30},
                                   {30, 20, 10, 40},
                                   {30, 40, 10, 20},
                                   {20, 30, 40, 10},
                                   {40, 30, 20, 10}}};
    for (const V& u : orders) {
        const V f = turned_quadrangle(u, 3, 3);
        const int c = static_cast<int>(std::find(u.begin(), u.end(), 10) - u.begin());
        // Local places next to u1, u2, u3, u4 with 3 x 3 points.
        const std::array<int, 4> next_to{1, 3, 9, 7};
        EXPECT_EQ(f[static_cast<std::size_t>(next_to[static_cast<std::size_t>(c)] - 1)], 1);
        V sorted = f;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (V{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST(Facper, FacesOfAHexahedronFoundByTheirKey) {
    // A hexahedron of points 1..8; its face 4 (5, 6, 7, 8) comes with 2 x 2 points.
    const V is{1, 2, 3, 4, 5, 6, 7, 8};
    SlotSet t(12, 6, 8);
    // The sides of the face in its own cyclic order, each 2 points.
    const std::array<std::array<std::int32_t, 3>, 4> sides{
        {{2, 5, 6}, {2, 6, 7}, {2, 7, 8}, {2, 5, 8}}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            t.s.nb(r + 1, c + 1) = sides[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    const std::array<std::int32_t, 4> key{5, 6, 7, 8};
    subdiv::facper(7, is, 66, key, V{91, 92, 93, 94}, t.s);
    EXPECT_EQ(t.kf[3], 1);
    EXPECT_EQ(t.s.face(4, 1), 66);
    // In face-table order (5, 6, 7, 8) the local frame is the stored frame.
    EXPECT_EQ((V{t.s.face(4, 2), t.s.face(4, 3), t.s.face(4, 4), t.s.face(4, 5)}),
              (V{91, 92, 93, 94}));
    // A key of no face of the element aborts.
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            subdiv::facper(7, is, 0, std::array<std::int32_t, 4>{1, 2, 7, 8}, V{}, t.s);
        },
        "FACPER : PAS DE FACE RETROUVEE");
}

TEST(Vervol, DiagnosisOfAnInvertedSubElement) {
    base::SuperArray M(1000);
    meshtest::init_super_array(M);
    subdiv::coldeb[1] = 3;
    subdiv::coldeb[2] = 9;
    subdiv::coldeb[3] = 10;
    // Points 1 (coarse vertex), 5 (on an edge), 10 (inside a face), clockwise.
    std::vector<float> xyz(30, 0.0f);
    xyz[3 * 4] = 0;
    xyz[3 * 4 + 1] = 1; // point 5 at (0, 1)
    xyz[3 * 9] = 1;     // point 10 at (1, 0)
    V elem(72, 0);
    elem[36 + 0] = 1;
    elem[36 + 1] = 5;
    elem[36 + 2] = 10;
    meshtest::PrinterCapture cap;
    std::int32_t flag = 0;
    subdiv::vervol(elem, 2, 3, xyz, flag);
    EXPECT_EQ(flag, 1);
    const auto lines = cap.lines();
    const std::vector<std::string> expected = {
        "",
        "",
        " ++++++++++++++++++++++++++++++++++++++++++++++++++ ",
        " %% VERVOL : ELEMENT      2 CODE     3 DE SOMMETS      1     5    10",
        "           : VOLUME NEGATIF ",
        " %% VERVOL : ++++++   PROVENANCE DE L'ERREUR   ++++++ ",
        " %% VERVOL : ERREUR DE DONNEES SUR LES POINTS GROSSIERS ",
        " %% VERVOL : ERREUR DE DONNEES SUR LES POINTS INTERNES AUX ARETES GROSSIERES ",
        " %% VERVOL : ERREUR DE CALCUL SUR LES POINTS INTERNES AUX FACES GROSSIERES ",
        "           : SI ERREUR DONNEES , REVOIR CELLES-CI ",
        "             LES POINTS SONT NUMEROTES DANS L'ORDRE ",
        "             - SOMMETS GROSSIERS      1 A      3",
        "             - POINTS ARETES          4 A      9",
        "             - POINTS FACES          10 A     10",
        "             - POINTS INTERNES       11 ET PLUS",
        "           : SI ERREUR CALCUL , BUG DANS LE PROGRAMME ",
        " ++++++++++++++++++++++++++++++++++++++++++++++++++ ",
        "",
        "",
        " %% EN DIMENSION 3 , TRIANGLES ET QUADRANGLES SONT  ORIENTES COMME LE BLOC DE DEPART : "
        "CE DIAGNOSTIC  N'A PAS NECESSAIREMENT LE SENS D'UNE ERREUR ",
    };
    EXPECT_EQ(lines, expected);

    // A positive one prints nothing.
    meshtest::PrinterCapture quiet;
    elem[36 + 1] = 10;
    elem[36 + 2] = 5;
    subdiv::vervol(elem, 2, 3, xyz, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(quiet.lines().empty());
}

} // namespace
