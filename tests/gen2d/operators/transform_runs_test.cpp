// TRAN, ROTA, SYMD, DILA and NUME through grid2x: each result saved, read back from its file and
// checked against its own characteristics (counts, references, orientation), with the
// coordinates and element records worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::check_plane_mesh;

// The element records of the QUAC square: four quadrangles of kind 2, with the edge references
// of the sides they lie on and the point references of their vertices.
const Words quac_records = {4, 9, 1, 4, 1, 4, 5, 2, 2, 11, 0,  0,  14, 1,  11, 0,  14,
                            4, 9, 1, 4, 2, 5, 6, 3, 2, 0,  0,  13, 14, 14, 0,  13, 4,
                            4, 9, 1, 4, 4, 7, 8, 5, 2, 11, 12, 0,  0,  11, 2,  12, 0,
                            4, 9, 1, 4, 5, 8, 9, 6, 2, 0,  12, 13, 0,  0,  12, 3,  13};
const float quac_xy[9][2] = {{0, 0},   {0, .5f}, {0, 1},   {.5f, 0}, {.5f, .5f},
                             {.5f, 1}, {1, 0},   {1, .5f}, {1, 1}};

std::string file(const std::string& body) {
    return "'OPERATEURS'\n" + body + "FIN\n";
}

void expect_sound(const SavedNopo& m, double area) {
    double a = 0;
    EXPECT_EQ(check_plane_mesh(m, &a), "");
    EXPECT_NEAR(a, area, 1e-5);
}

TEST(TransformRuns, QuacSquareAsSaved) {
    // The starting mesh itself, so that the records the other tests compare with are checked.
    const auto r = run_operators(file(quac_square + sauv(1, "q.nopo")), {"q.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("q.nopo");
    EXPECT_EQ(m.nop5, quac_records);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_FLOAT_EQ(point(m, k).x, quac_xy[k - 1][0]);
        EXPECT_FLOAT_EQ(point(m, k).y, quac_xy[k - 1][1]);
    }
    expect_sound(m, 1.0);
}

struct Affine {
    const char* name;
    std::string card; // the keyword, from level 1 to level 2
    float a, b, c, d; // x' = a x + b y + e, y' = c x + d y + f
    float e, f;
    double area;
};

TEST(TransformRuns, AffineMapsOfTheQuacSquare) {
    const Affine cases[] = {
        {"translation", "TRAN 0 1 2 0 0 10. 20.\n", 1, 0, 0, 1, 10, 20, 1},
        // 90 degrees about (1, 0): (x, y) -> (1 - y, x - 1), so (2, 0) would go to (1, 1).
        {"rotation", "ROTA 0 1 2 0 0 90. 1. 0.\n", 0, -1, 1, 0, 1, -1, 1},
        // factors 2 and 3 about (1, 1): x' = 2x - 1, y' = 3y - 2.
        {"dilatation", "DILA 0 1 2 0 0 2. 3. 1. 1.\n", 2, 0, 0, 3, -1, -2, 6},
        // a factor 1 leaves its coordinate alone whatever the fixed point.
        {"dilatation along x", "DILA 0 1 2 0 0 4. 1. 5. 7.\n", 4, 0, 0, 1, -15, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            run_operators(file(quac_square + c.card + sauv(1, "in.nopo") + sauv(2, "out.nopo")),
                          {"in.nopo", "out.nopo"});
        ASSERT_EQ(r.status, 0) << r.listing;
        const auto& in = r.saved.at("in.nopo");
        const auto& out = r.saved.at("out.nopo");
        // The input stays as it was; the output keeps the records and moves the points.
        EXPECT_EQ(in.nop5, quac_records);
        EXPECT_EQ(out.nop5, quac_records);
        ASSERT_EQ(out.coordinates.size(), 18u);
        for (int k = 1; k <= 9; ++k) {
            const float x = quac_xy[k - 1][0], y = quac_xy[k - 1][1];
            EXPECT_FLOAT_EQ(point(in, k).x, x);
            EXPECT_NEAR(point(out, k).x, c.a * x + c.b * y + c.e, 1e-5) << "point " << k;
            EXPECT_NEAR(point(out, k).y, c.c * x + c.d * y + c.f, 1e-5) << "point " << k;
        }
        ASSERT_GE(out.descriptor.size(), 30u);
        EXPECT_EQ(out.descriptor[29], 2); // the level of the new mesh
        expect_sound(out, c.area);
    }
}

TEST(TransformRuns, InPlaceWhenBothLevelsAreOne) {
    const auto r = run_operators(
        file(quac_square + "TRAN 0 1 1 0 0 1. 0.\nTRAN 0 1 1 0 0 1. 2.\n" + sauv(1, "q.nopo")),
        {"q.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("q.nopo");
    for (int k = 1; k <= 9; ++k) {
        EXPECT_FLOAT_EQ(point(m, k).x, quac_xy[k - 1][0] + 2);
        EXPECT_FLOAT_EQ(point(m, k).y, quac_xy[k - 1][1] + 2);
    }
    expect_sound(m, 1.0);
}

TEST(TransformRuns, SymmetryReversesTheElements) {
    // About the line x = 0: (x, y) -> (-x, y); a triangle (a, b, c) becomes (a, c, b), its edge
    // references (e1, e2, e3) become (e3, e2, e1) and its point references (p1, p3, p2).
    const auto r =
        run_operators(file(two_triangles + "SYMD 0 1 2 0 0 1. 0. 0.\n" + sauv(2, "t.nopo") +
                           quac_square + "SYMD 0 1 3 0 0 1. 0. 0.\n" + sauv(3, "q.nopo")),
                      {"t.nopo", "q.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& t = r.saved.at("t.nopo");
    EXPECT_EQ(t.nop5, (Words{3, 7, 1, 3, 1, 3, 2, 2, 0, 1, 1, 7, 0, 0, //
                             3, 7, 1, 3, 1, 4, 3, 2, 1, 1, 0, 7, 0, 0}));
    const float txy[4][2] = {{0, 0}, {-1, 0}, {-1, 1}, {0, 1}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(point(t, k).x, txy[k - 1][0]);
        EXPECT_FLOAT_EQ(point(t, k).y, txy[k - 1][1]);
    }
    expect_sound(t, 1.0);

    // A quadrangle (a, b, c, d) becomes (a, d, c, b), its edges (e4, e3, e2, e1).
    const auto& q = r.saved.at("q.nopo");
    EXPECT_EQ(q.nop5, (Words{4, 9, 1, 4, 1, 2, 5, 4, 2, 14, 0,  0,  11, 1,  14, 0,  11,
                             4, 9, 1, 4, 2, 3, 6, 5, 2, 14, 13, 0,  0,  14, 4,  13, 0,
                             4, 9, 1, 4, 4, 5, 8, 7, 2, 0,  0,  12, 11, 11, 0,  12, 2,
                             4, 9, 1, 4, 5, 6, 9, 8, 2, 0,  13, 12, 0,  0,  13, 3,  12}));
    expect_sound(q, 1.0);
}

TEST(TransformRuns, MapsThatMirrorReverseTheElements) {
    // A symmetry whose coefficient squares beyond one-word reals is still the reflection about
    // x = 0; a dilatation by -1 along x mirrors the square as well. Both reverse the elements,
    // as SYMD 1 0 0 does, so that none is turned over.
    struct Case {
        const char* name;
        std::string mesh, card;
        Words records;
        float sx, sy; // x' = sx x, y' = sy y
        double area;
    };
    const Case cases[] = {
        {"symmetry with a huge coefficient", two_triangles, "SYMD 0 1 2 0 0 1.E30 0. 0.\n",
         Words{3, 7, 1, 3, 1, 3, 2, 2, 0, 1, 1, 7, 0, 0, //
               3, 7, 1, 3, 1, 4, 3, 2, 1, 1, 0, 7, 0, 0},
         -1, 1, 1.0},
        {"dilatation with one negative factor", quac_square, "DILA 0 1 2 0 0 -1. 3. 0. 0.\n",
         Words{4,  9,  1, 4,  1,  2, 5, 4,  2, 14, 0, 0, 11, 1, 14, 0,  11, 4, 9, 1,  4, 2, 3,
               6,  5,  2, 14, 13, 0, 0, 14, 4, 13, 0, 4, 9,  1, 4,  4,  5,  8, 7, 2,  0, 0, 12,
               11, 11, 0, 12, 2,  4, 9, 1,  4, 5,  6, 9, 8,  2, 0,  13, 12, 0, 0, 13, 3, 12},
         -1, 3, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            run_operators(file(c.mesh + sauv(1, "in.nopo") + c.card + sauv(2, "out.nopo")),
                          {"in.nopo", "out.nopo"});
        ASSERT_EQ(r.status, 0) << r.listing;
        const auto& in = r.saved.at("in.nopo");
        const auto& out = r.saved.at("out.nopo");
        EXPECT_EQ(out.nop5, c.records);
        ASSERT_EQ(out.coordinates.size(), in.coordinates.size());
        for (int k = 1; 2 * k <= static_cast<int>(in.coordinates.size()); ++k) {
            EXPECT_FLOAT_EQ(point(out, k).x, c.sx * point(in, k).x) << "point " << k;
            EXPECT_FLOAT_EQ(point(out, k).y, c.sy * point(in, k).y) << "point " << k;
        }
        expect_sound(out, c.area);
    }
}

TEST(TransformRuns, SymmetryAboutASlantedLine) {
    // The line x + y - 1 = 0 swaps (0, 0) and (1, 1) and keeps (1, 0) and (0, 1).
    const auto r = run_operators(
        file(two_triangles + "SYMD 0 1 2 0 0 1. 1. -1.\n" + sauv(2, "t.nopo")), {"t.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& t = r.saved.at("t.nopo");
    const float txy[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(point(t, k).x, txy[k - 1][0], 1e-6);
        EXPECT_NEAR(point(t, k).y, txy[k - 1][1], 1e-6);
    }
    expect_sound(t, 1.0);
}

TEST(TransformRuns, RenumberingOfReferencesAndSubDomains) {
    // 5 -> 0 empties both triangles of references: their reference parts go, and NOP5 and the
    // highest reference shrink with them; sub-domain 1 -> 7.
    const std::string refs5 = "POIN 0 4\n1 5 0. 0.\n2 0 1. 0.\n3 0 1. 1.\n4 0 0. 1.\n"
                              "MANU 0 1 2\n3 1 1 2 3 5 0 0\n3 1 1 3 4 0 0 5\n";
    const auto r = run_operators(
        file(refs5 + sauv(1, "in.nopo") + "NUME 0 1 2 1 1 5 0 1 7\n" + sauv(2, "out.nopo")),
        {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    ASSERT_EQ(in.nop2.size(), 27u);
    EXPECT_EQ(in.nop2[1], 5);
    EXPECT_EQ(in.nop2[25], 28);
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(out.nop5, (Words{3, 0, 7, 3, 1, 2, 3, 3, 0, 7, 3, 1, 3, 4}));
    ASSERT_EQ(out.nop2.size(), 27u);
    EXPECT_EQ(out.nop2[2], 7);
    expect_sound(out, 1.0);
}

TEST(TransformRuns, FirstMatchingPairOnly) {
    // 11 -> 20 and 11 -> 30: the first pair wins; 20 -> 40 does not map 11 twice. 12 -> 0 drops
    // its edge reference but the quadrangle keeps its other references.
    const auto r = run_operators(
        file(quac_square + "NUME 0 1 1 4 0 11 20 11 30 20 40 12 0\n" + sauv(1, "q.nopo")),
        {"q.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& q = r.saved.at("q.nopo");
    EXPECT_EQ(q.nop5,
              (Words{4, 9,  1, 4, 1, 4,  5,  2,  2, 20, 0, 0, 14, 1, 20, 0, 14, 4, 9, 1, 4,  2, 5,
                     6, 3,  2, 0, 0, 13, 14, 14, 0, 13, 4, 4, 9,  1, 4,  4, 7,  8, 5, 2, 20, 0, 0,
                     0, 20, 2, 0, 0, 4,  9,  1,  4, 5,  8, 9, 6,  2, 0,  0, 13, 0, 0, 0, 3,  13}));
    expect_sound(q, 1.0);
}

TEST(TransformRuns, NumeWithoutPairsBuildsNothing) {
    const auto r = run_operators(file(quac_square + "NUME 0 1 2 0 0\nIMPR 0 2\n"));
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(r.listing.find("MODULE MODNOP"), std::string::npos);
}

TEST(TransformRuns, ListingOfTheMapAndThePairs) {
    // At level 3 (run at 2) the transformation, its matrix and the pairs are echoed.
    const auto r = run_operators(file(quac_square + "ROTA 3 1 2 1 1 11 21 1 5 90. 1. 0.\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    const std::string block =
        " TRANSFORMATION   1 : ROTATION\n"
        "  DIRECTION DE L'AXE DE ROTATION   :  0.000      0.000      1.000    \n"
        "  COORDONNEES D'UN POINT INVARIANT :  1.000      0.000      0.000    \n"
        "  ANGLE DE LA ROTATION (RADIANS)   :  1.571    \n"
        "\n"
        " MATRICE DE LA TRANSFORMATION A*X + B :\n";
    EXPECT_NE(r.listing.find(block), std::string::npos) << r.listing;
    const std::string pairs = "\n CORRESPONDANCE ENTRE LES NUMEROS DE SOUS DOMAINES :\n"
                              "  ANCIEN NUMERO ----> NOUVEAU NUMERO\n"
                              "     1 -->      5 ** \n"
                              "\n CORRESPONDANCE ENTRE LES NUMEROS DE FRONTIERES :\n"
                              "  ANCIEN NUMERO ----> NOUVEAU NUMERO\n"
                              "    11 -->     21 ** \n";
    EXPECT_NE(r.listing.find(pairs), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" MODULE MODNOP : OPERATEURS"), std::string::npos);
    EXPECT_NE(r.listing.find(" FIN DU MODULE MODNOP\n"), std::string::npos);
}

} // namespace
