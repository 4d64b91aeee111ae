// AFFL run through grid2x: local refinement around listed vertices of a structured square,
// read back from the saved file and checked by the tests' own reader (conforming, every element
// counter-clockwise, the area kept); nested refinement, quadrangles allowed and forbidden, new
// boundary points on a curve, and the input it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gen2d/operators/operator_run.h"

namespace {

using operatortest::Outcome;
using operatortest::run;

// The square of side 2 meshed by QUAC into 2 x 2 cells: nodes 1..9 row by row from (0, 0),
// the centre node 5; quadrangles when NQUAD is 1, triangles when 0.
std::string square(int nquad) {
    return "'AFFL'\nPOIN 0\n 4\n 1 1 0. 0.\n 2 2 2. 0.\n 3 3 2. 2.\n 4 4 0. 2.\nLIGN 0\n 4\n"
           " 1 3 1 2 11 0 1.\n 2 3 2 3 12 0 1.\n 3 3 3 4 13 0 1.\n 4 3 4 1 14 0 1.\nQUAC 0\n"
           " 1 1 4 1\n 1 2 3 4\n 3 " +
           std::to_string(nquad) + "\n";
}
const std::string save = "SAUV 0\n 2 0 'result.nopo'\nFIN\n";

std::int32_t word(const Outcome& r, int w) {
    return operatortest::nop2_word(r, w);
}

double area(const elementcheck::ElementMesh& m) {
    double total = 0;
    for (const auto& e : m.elements) {
        const auto& v = e.points;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::int32_t a = v[k], b = v[(k + 1) % v.size()];
            total += (m.x(a, 1) * m.x(b, 2) - m.x(b, 1) * m.x(a, 2)) / 2;
        }
    }
    return total;
}

struct Case {
    const char* name;
    int nquad_mesh;
    std::string affl; // NQUAD, LSAT and the vertices
    int elements, nodes, quadrangles;
};

TEST(AfflRuns, RefinementAroundTheCentre) {
    const std::vector<Case> cases = {
        {"quadrangles, the centre once", 1, "0 1 5", 12, 17, 12},
        {"quadrangles, the centre twice", 1, "0 2 5 5", 20, 25, 20},
        {"a corner once", 1, "0 1 1", 6, 12, 6},
        // Nodes 1 (0, 0) and 2 (0, 1): the cell (1, 4, 5, 2) holds both, next to each other
        // (three quadrangles and a triangle), the cell (2, 5, 6, 3) only node 2.
        {"two neighbouring vertices of one quadrangle", 1, "0 2 1 2", 9, 15, 8},
        // Nodes 4 and 2, opposite in the cell (1, 4, 5, 2): four quadrangles there, and the
        // cells (4, 7, 8, 5) and (2, 5, 6, 3) cut at one corner each.
        {"opposite vertices of one quadrangle", 1, "0 2 4 2", 11, 18, 11},
        {"corners of two cells", 1, "0 2 1 9", 8, 15, 8},
        {"triangles only", 0, "0 1 5", 20, 15, 0},
        {"triangles keeping quadrangles", 0, "1 1 5", 14, 15, 6},
        {"triangles, the centre twice", 0, "0 2 5 5", 32, 21, 0},
        {"a number that no element uses", 1, "0 1 9", 6, 12, 6},
    };
    for (const auto& c : cases) {
        const Outcome r = run(square(c.nquad_mesh) + "AFFL 0\n 1 2 " + c.affl + "\n" + save);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.listing;
        EXPECT_EQ(word(r, 5), c.elements) << c.name;
        EXPECT_EQ(word(r, 15), c.nodes) << c.name;
        EXPECT_EQ(word(r, 9), c.quadrangles) << c.name;
        EXPECT_EQ(word(r, 25), 0) << c.name;
        EXPECT_NEAR(area(r.mesh), 4.0, 1e-5) << c.name;
    }
}

TEST(AfflRuns, NewBoundaryPointsOnTheCurve) {
    // The sector of the ring between the radii 1 (curve 1) and 2 (curve 2), refined at its
    // corner (1, 0): the midpoint made on the inner arc lies on it.
    const std::string job = "'SECTEUR'\nCOUR 0\nC1(X,Y) = X*X + Y*Y - 1. ;\n"
                            "C2(X,Y) = X*X + Y*Y - 4. ;\nFIN\n"
                            "POIN 0\n 4\n 1 1 1. 0.\n 2 2 2. 0.\n 3 3 0. 2.\n 4 4 0. 1.\n"
                            "LIGN 0\n 4\n 1 3 1 2 11 0 1.\n 2 5 2 3 2 1 1.\n 3 3 3 4 13 0 1.\n"
                            " 4 5 1 4 1 1 1.\nQUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 1\n"
                            "AFFL 0\n 1 2 0 1 1\n" +
                            save;
    const Outcome r = run(job);
    ASSERT_EQ(r.status, 0) << r.listing;
    int on_arc = 0;
    for (const auto& e : r.mesh.elements)
        for (std::size_t k = 0; k < e.erefs.size(); ++k)
            if (e.erefs[k] == 1)
                for (std::int32_t p : {e.points[k], e.points[(k + 1) % e.points.size()]}) {
                    EXPECT_NEAR(std::hypot(r.mesh.x(p, 1), r.mesh.x(p, 2)), 1.0, 2e-5) << p;
                    ++on_arc;
                }
    EXPECT_GE(on_arc, 4);
}

TEST(AfflRuns, PointElementIsLeftAlone) {
    const Outcome r = run("'POINT'\nOBJE 0\n 1 1 1\nAFFL 0\n 1 2 0 1 1\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(word(r, 5), 1);
    testsupport::expect_clean_run(r.listing,
                                  {" ** WARNING AFFNOP : ON NE FAIT RIEN CAR NCGE =      1"});
}

TEST(AfflRuns, RefusedInput) {
    struct Refusal {
        const char* name;
        std::string job, line;
    };
    const std::vector<Refusal> cases = {
        {"a volume mesh", "'VOLUME'\nOBJE 0\n 1 5 1\nAFFL 0\n 1 2 0 1 1\n" + save,
         " %% ERREUR AFFNOP : NDIM =     3 AU LIEU DE 2 "},
        {"nodes that are not the points",
         square(1) + "ADPO 0\n 1 3 1 0 0 1\nAFFL 0\n 3 2 0 1 5\n" + save,
         " %% ERREUR AFFNOP : NCOPNP =     0 AU LIEU DE 1 "},
        {"a vertex beyond the mesh", square(1) + "AFFL 0\n 1 2 0 2 5 99\n" + save,
         " %% ERREUR AFFNOP : LE SOMMET     99 N'EST PAS UN POINT DU MAILLAGE (NOE =     9)"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.job);
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.listing;
        EXPECT_FALSE(r.saved) << c.name;
        testsupport::expect_clean_run(r.listing, {c.line});
    }
}

} // namespace
