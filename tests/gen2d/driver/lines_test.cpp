// The lines of the domain: the line records read from a command file, the nodes of straight
// lines with equal and geometric spacings, of lines given point by point, of arcs, and of
// lines whose nodes are moved onto a curve of the user boundary function.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/reader.h"
#include "base/reader_entry.h"
#include "base/startup.h"
#include "gen2d/driver/lines.h"
#include "gen2d/mesh/line_projection.h"
#include "interpreter_fixture.h"
#include "mesh_fixture.h"
#include "runtime/units.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::int32_t>;
using F = std::vector<float>;

// Points 1..6: (0,0) (4,0) (1,0) (0,1) (1,1) (2,3).
const F points{0, 0, 4, 0, 1, 0, 0, 1, 1, 1, 2, 3};

// One line: its five words, its ratio, its centre and its intermediate points.
struct LineDef {
    V rec;
    float ratio = 1.0f;
    std::int32_t centre = 0;
    V given = {};
};

// The nodes that colign computes for the given lines, NOEMAX the largest node count.
F nodes(const std::vector<LineDef>& lines, gen2d::Ffront f = gen2d::ffront) {
    (void)drivertest::started_array();
    const std::int32_t ndlm = static_cast<std::int32_t>(lines.size());
    V lig, cli, in(static_cast<std::size_t>(ndlm), 0);
    F rai;
    std::int32_t noemax = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        lig.insert(lig.end(), lines[l].rec.begin(), lines[l].rec.end());
        rai.push_back(lines[l].ratio);
        cli.push_back(lines[l].centre);
        noemax = std::max(noemax, lines[l].rec[0]);
        if (!lines[l].given.empty()) {
            in[l] = static_cast<std::int32_t>(in.size()) + 1;
            in.insert(in.end(), lines[l].given.begin(), lines[l].given.end());
        }
    }
    F col(static_cast<std::size_t>(2 * noemax * ndlm), -99.0f);
    gen2d::colign(drivertest::started_array(), ndlm, noemax, 6, points, lig, in, rai, col, cli, 0,
                  f);
    return col;
}

void expect_nodes(const F& got, const F& want, float tol = 1e-6f) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], tol) << "word " << k + 1;
}

TEST(LineNodes, StraightLinesWithEqualAndGeometricSpacing) {
    struct Case {
        const char* what;
        LineDef line;
        F want;
    };
    const Case cases[] = {
        {"two nodes", {{2, 1, 2, 7, 0}}, {0, 0, 4, 0}},
        {"quarters", {{5, 1, 2, 7, 0}}, {0, 0, 1, 0, 2, 0, 3, 0, 4, 0}},
        {"ratio within 0.001 of 1", {{5, 1, 2, 7, 0}, 1.0009f}, {0, 0, 1, 0, 2, 0, 3, 0, 4, 0}},
        // Spacings 1/15, 2/15, 4/15 and 8/15 of the chord of length 4.
        {"ratio 2", {{5, 1, 2, 7, 0}, 2.0f}, {0, 0, 4.f / 15, 0, 12.f / 15, 0, 28.f / 15, 0, 4, 0}},
        {"ratio 1/2 backwards",
         {{4, 2, 1, 7, 0}, 0.5f},
         {4, 0, 4 - 16.f / 7, 0, 4 - 24.f / 7, 0, 0, 0}},
        {"oblique", {{3, 1, 6, 7, 0}}, {0, 0, 1, 1.5f, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_nodes(nodes({c.line}), c.want);
    }
}

TEST(LineNodes, GivenPointsInTheirOrder) {
    // Line 2 from point 1 to point 2 through points 5 and 3; a ratio of 0 is accepted here.
    const F got = nodes({{{2, 4, 6, 3, 0}}, {{4, 1, 2, 8, -1}, 0.0f, 0, {5, 3}}});
    // NOEMAX 4: line 1 takes words 1..8 (its nodes 3 and 4 unused), line 2 words 9..16.
    expect_nodes(F(got.begin() + 8, got.end()), {0, 0, 1, 1, 1, 0, 4, 0});
    expect_nodes(F(got.begin(), got.begin() + 4), {0, 1, 2, 3});
}

TEST(LineNodes, Arcs) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        LineDef line;
        F want;
    };
    const Case cases[] = {
        {"quarter about the origin", {{3, 3, 4, 9, -2}}, {1, 0, h, h, 0, 1}},
        {"three quarters the other way", {{3, 4, 3, 9, -2}}, {0, 1, -h, -h, 1, 0}},
        {"equal ends: no arc", {{3, 3, 3, 9, -2}}, {1, 0, 1, 0, 1, 0}},
        // About point 5 (1,1): from (0,1) to (1,0) counter-clockwise through (1-h, 1-h).
        {"about a point", {{3, 4, 3, 9, -3}, 1.0f, 5}, {0, 1, 1 - h, 1 - h, 1, 0}},
        // Angular steps of ratio 2 over a quarter: pi/6 then pi/3.
        {"ratio 2", {{3, 3, 4, 9, -2}, 2.0f}, {1, 0, std::cos(0.5235988f), 0.5f, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_nodes(nodes({c.line}), c.want, 2e-6f);
    }
}

// The unit circle as curve 5, a line y = 1 as curve 6.
float circle(std::int32_t i, float x, float y) {
    return i == 5 ? x * x + y * y - 1 : y - 1;
}

TEST(LineNodes, NodesMovedOntoTheirCurve) {
    const float h = std::sqrt(0.5f);
    // The chord from (1,0) to (0,1): its middle node goes to the circle along the normal.
    expect_nodes(nodes({{{3, 3, 4, 5, 5}}}, circle), {1, 0, h, h, 0, 1}, 1e-5f);
    // A node already on its curve stays where it is.
    expect_nodes(nodes({{{3, 4, 5, 6, 6}}}, circle), {0, 1, 0.5f, 1, 1, 1});
}

TEST(LineProjection, StopsWithTheirMessages) {
    (void)drivertest::started_array();
    // A projection of node J = 2 of line 3 onto curve 5: from the chord (X1, Y1)-(X2, Y2) and
    // its node, by prolig or projec (K = -3), through FFRONT or the compiled curves.
    struct Case {
        const char* what;
        bool by_prolig;
        float x1, y1, x2, y2, xn, yn;
        std::int32_t icourb;
        const char* message;
    };
    const Case cases[] = {
        // The circle of curve 5 seen from far away: no crossing within a half chord.
        {"no crossing", false, 10, 0, 12, 0, 11, 0, 0,
         "ERREUR PROJEC : LA PROJECTION SUR LA FRONTIERE   5 DU POINT   2 DE LA LIGNE   3 "
         "EST IMPOSSIBLE \n LA DISTANCE  POINT - FRONTIERE EST TROP GRANDE \n  \\*\\*  "
         "REVOIR"},
        {"prolig falls back on projec", true, 10, 0, 12, 0, 11, 0, 0,
         "WARNING PROLIG : LA PROJECTION SUR LA FRONTIERE   5 DU POINT   2 DE LA LIGNE   3 "
         "EST AMBIGUE (.|\n)*ERREUR PROJEC"},
        // The compiled curves stand for FFRONT: with no curve table, curve 5 is out of range.
        {"compiled curves", true, 1, 0, 0, 1, 0.5f, 0.5f, 1,
         " FFRON1: NUMERO DE COURBE =      5 <= 0 OU >      0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float x = 0, y = 0;
        EXPECT_EXIT(
            {
                meshtest::stdout_to_stderr();
                if (c.by_prolig)
                    gen2d::prolig(drivertest::started_array(), x, y, c.x1, c.y1, c.x2, c.y2, c.xn,
                                  c.yn, 5, 2, 3, c.icourb, circle);
                else
                    gen2d::projec(drivertest::started_array(), x, y, c.x1, c.y1, c.x2, c.y2, c.xn,
                                  c.yn, 5, 2, -3, c.icourb, circle);
            },
            testing::ExitedWithCode(1), c.message);
    }
}

TEST(LineProjection, ProjecTakesTheNearerCrossing) {
    (void)drivertest::started_array();
    // The chord from (0,0) to (2,0), node (1,0), trial points (1,-1) and (1,1): the circle
    // of radius 0.9 about (1,0.5) holds the node and (1,1), so only the side below brackets
    // a crossing, at y = 0.5 - 0.9.
    auto f = [](std::int32_t, float x, float y) {
        return (x - 1) * (x - 1) + (y - 0.5f) * (y - 0.5f) - 0.81f;
    };
    float x = 0, y = 0;
    gen2d::projec(drivertest::started_array(), x, y, 0, 0, 2, 0, 1, 0, 1, 2, -1, 0, f);
    EXPECT_NEAR(x, 1.0f, 1e-6);
    EXPECT_NEAR(y, -0.4f, 1e-4);
}

// Pushes CARDS on the reader as a command file and reads them with lirlig.
struct Read {
    V lig, in;
    F rai;
    V cli;
    std::int32_t noemax = -1, ncurv = -1, lmax = 0;
};
Read read_lines(const std::string& cards, std::int32_t ndlm, std::int32_t lmax = 40) {
    base::SuperArray& M = drivertest::started_array();
    const std::string path = testsupport::TempDir::of_program().file("lirlig_") +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(path) << cards;
    rt::OpenSpec spec;
    spec.file = path;
    spec.status = "OLD";
    constexpr int unit = 41;
    EXPECT_EQ(rt::open(unit, spec), 0);
    base::lecteu(unit);
    Read r;
    r.lig.assign(static_cast<std::size_t>(5 * ndlm), -1);
    r.in.assign(static_cast<std::size_t>(lmax), -1);
    r.rai.assign(static_cast<std::size_t>(ndlm), -1);
    r.cli.assign(static_cast<std::size_t>(ndlm), -1);
    r.lmax = lmax;
    gen2d::lirlig(M, ndlm, r.noemax, 6, r.lig, r.in, r.lmax, r.rai, r.cli, r.ncurv);
    base::libcom("RETOUR");
    rt::close(unit);
    return r;
}

TEST(LineRecords, AnyOrderListsCentresAndCurves) {
    // Line 3 first; line 1 given point by point (a ratio of 0 or less is accepted there);
    // line 2 an arc about point 5; line 4 on curve 7. A blank ends a value: "11 -1 -1." is
    // three values (a sign after a blank starts the next one), as is "20,-3 1." with a comma.
    const Read r = read_lines("3 2 1 2 30 0 1.\n"
                              "2 3 3 4 20,-3 1. 5\n"
                              "1 4 2 1 11 -1 -1. 4 6\n"
                              "4 5 4 1 7 7 2.\n",
                              4);
    EXPECT_EQ(r.lig, (V{4, 2, 1, 11, -1, 3, 3, 4, 20, -3, 2, 1, 2, 30, 0, 5, 4, 1, 7, 7}));
    EXPECT_EQ(r.rai, (F{-1.0f, 1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(r.cli, (V{0, 5, 0, 0}));
    EXPECT_EQ(r.noemax, 5);
    EXPECT_EQ(r.ncurv, 7);
    EXPECT_EQ(r.lmax, 6); // 4 positions, then the list 4 6 of line 1
    EXPECT_EQ(V(r.in.begin(), r.in.begin() + 6), (V{5, 0, 0, 0, 4, 6}));
}

TEST(LineRecords, NoLineAtAll) {
    const Read r = read_lines("", 0, 3);
    EXPECT_EQ(r.noemax, 0);
    EXPECT_EQ(r.ncurv, 0);
    EXPECT_EQ(r.lmax, 0);
}

} // namespace

namespace {

TEST(LineListing, DescriptionAndNodesThreeToALine) {
    // LIGN at level 5 runs at 4: the description of each line, then its nodes. Line 1 joins
    // (0,0) to (4,0) with 5 nodes of ratio 2: at 4/15, 12/15 and 28/15 of the chord's 4.
    const std::string listing = drivertest::run_file("'LISTE'\nPOIN 0 2\n1 1 0. 0.\n2 2 4. 0.\n"
                                                     "LIGN 5 1\n1 5 1 2 7 0 2.\nFIN\n");
    const std::vector<std::string> want{
        " " + std::string(79, '-'),
        " DESCRIPTION DE LA LIGNE :      1",
        " " + std::string(78, '-'),
        " | NOMBRE DE |    EXTREMITES    | REFERENCE |  TYPE  |  RAISON      |",
        " | NOEUDS    |    1   |     2   |           |        |              |",
        " " + std::string(68, '-'),
        " |      5    |      1         2 |      7    |      0 |   2.0000     |",
        " COORDONNEES DES POINTS :",
        // Each line begins with its label, up to three nodes: I4, then X and Y as G12.5.
        " POINT :   1  0.0000      0.0000         2 0.26667      0.0000         3 0.80000"
        "      0.0000",
        " POINT :   4  1.8667      0.0000         5  4.0000      0.0000",
    };
    EXPECT_EQ(drivertest::listing_lines(listing, want[0], want.size()), want) << listing;
}

} // namespace
