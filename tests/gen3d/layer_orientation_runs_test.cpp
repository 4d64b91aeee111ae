// MA23 over the square of examples/quac_carre.cmd when the sweep turns the elements over: every
// element written has a positive volume and its references stay on the sides they came from;
// the default degeneracy threshold; and a level that the volume check leaves empty, which the
// keywords after it take as any other mesh.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/element_mesh_check.h"
#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "volume_mesh_fixture.h"

namespace {

using gen3dtest::elements_of;
using gen3dtest::expect_conforming_volume_mesh;
using testsupport::read_nopo_file;
using testsupport::SavedNopo;
using V = std::vector<std::int32_t>;

// A run of grid3x beside the file carre.nopo that grid2x saves for the example: the square
// [0, 2] x [0, 2] of four quadrangles, sides y = 0, x = 2, y = 2, x = 0 of references 11 to 14,
// corners (0, 0), (2, 0), (2, 2), (0, 2) of references 1 to 4.
struct Square : testsupport::RunDirectory {
    Square() : RunDirectory("grid3x") {
        testsupport::RunDirectory plane("grid2x");
        EXPECT_EQ(plane.run({{"quac.cmd", gen3dtest::example_text("quac_carre.cmd")}}), 0)
            << plane.listing();
        std::filesystem::copy_file(plane.path() + "/carre.nopo", path() + "/carre.nopo");
    }
    std::string file(const std::string& name) const { return path() + "/" + name; }
    SavedNopo saved(const std::string& name) const { return read_nopo_file(file(name)); }
};

std::string job(const std::string& body) {
    return "'EMPILE'\nINTR 0 1 'carre.nopo'\n" + body + "FIN\n";
}

using Point = std::array<double, 3>;
// Whether the point lies on the image of the side of reference R (11 to 14).
using OnSide = std::function<bool(std::int32_t r, const Point& p)>;

// The faces and edges of the pentahedron and hexahedron in the order of their references.
const std::vector<std::vector<int>> penta_faces = {
    {1, 2, 3}, {1, 3, 4, 6}, {1, 2, 4, 5}, {4, 5, 6}, {2, 3, 5, 6}};
const std::vector<std::vector<int>> hexa_faces = {{1, 2, 3, 4}, {1, 4, 5, 8}, {1, 2, 5, 6},
                                                  {5, 6, 7, 8}, {2, 3, 6, 7}, {3, 4, 7, 8}};
const std::vector<std::vector<int>> penta_edges = {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 5},
                                                   {3, 6}, {4, 5}, {5, 6}, {4, 6}};
const std::vector<std::vector<int>> hexa_edges = {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {1, 5}, {2, 6},
                                                  {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {5, 8}};

// Every face, edge and vertex reference of the elements of M lies where it belongs: a side's
// reference on that side, a corner's on both of its sides. Returns the references checked.
int expect_references_on_their_sides(const SavedNopo& m, const OnSide& on_side) {
    int checked = 0;
    auto at = [&](std::int32_t node) {
        const std::size_t k = 3 * static_cast<std::size_t>(node - 1);
        return Point{m.coordinates.at(k), m.coordinates.at(k + 1), m.coordinates.at(k + 2)};
    };
    auto expect_on = [&](std::int32_t r, const std::vector<std::int32_t>& nodes) {
        if (r == 0) return;
        ++checked;
        std::vector<std::int32_t> sides;
        if (r >= 11 && r <= 14) sides = {r};
        if (r >= 1 && r <= 4) sides = {10 + r, 10 + (r + 2) % 4 + 1};
        ASSERT_FALSE(sides.empty()) << "reference " << r;
        for (std::int32_t side : sides)
            for (std::int32_t n : nodes)
                EXPECT_TRUE(on_side(side, at(n))) << "reference " << r << " at node " << n;
    };
    for (const auto& e : elements_of(m)) {
        if (e.code != 6 && e.code != 7) continue;
        const auto& faces = e.code == 6 ? penta_faces : hexa_faces;
        const auto& edges = e.code == 6 ? penta_edges : hexa_edges;
        std::size_t k = 0;
        auto group = [&](const std::vector<std::vector<int>>& parts) {
            for (const auto& part : parts) {
                std::vector<std::int32_t> nodes;
                for (int v : part)
                    nodes.push_back(e.nodes.at(static_cast<std::size_t>(v - 1)));
                expect_on(e.refs.at(k++), nodes);
            }
        };
        if (e.kind == 1) group(faces);
        if (e.kind == 1 || e.kind == 2) group(edges);
        for (std::size_t v = 0; v < e.nodes.size() && e.kind >= 1; ++v)
            expect_on(e.refs.at(k++), {e.nodes[v]});
    }
    return checked;
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-4;
}

TEST(LayerOrientation, SweepsThatTurnTheSquareOverGivePositiveElements) {
    struct Case {
        const char* name;
        std::string rise; // pieces of the rise function
        std::int32_t layers, hexahedra;
        double volume;
        OnSide on_side;
    };
    const double pi = 3.14159;
    const Case cases[] = {
        {"a translation downwards", "TRAN 2 0. 0. -1.\n", 2, 8, 8.0,
         [](std::int32_t r, const Point& p) {
             return r == 11   ? near(p[1], 0)
                    : r == 12 ? near(p[0], 2)
                    : r == 13 ? near(p[1], 2)
                              : near(p[0], 0);
         }},
        // About the axis through (-1, 0, 0) along +y the sections go towards -z; the sides
        // x = 0 and x = 2 become cylinders of radius 1 and 3 about the axis.
        {"a rotation towards -z", "ROTA 9 10. -1. 0. 0. 0. 1. 0.\n", 9, 36,
         9 * 8 * std::sin(10 * pi / 180),
         [](std::int32_t r, const Point& p) {
             const double radius = std::hypot(p[0] + 1, p[2]);
             return r == 11   ? near(p[1], 0)
                    : r == 12 ? near(radius, 3)
                    : r == 13 ? near(p[1], 2)
                              : near(radius, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Square run;
        const std::string layers = std::to_string(c.layers);
        ASSERT_EQ(run.run({{"job.cmd", job("MA23\n0 1 2\n" + c.rise + "FIN\nREF\nGLOB 0 " + layers +
                                           "\nFIN\nGO\nSAUV 0 2 0 'volume.nopo'\n"
                                           "TETR 0 2 3\nSAUV 0 3 0 'tetra.nopo'\n")}}),
                  0)
            << run.listing();
        const SavedNopo m = run.saved("volume.nopo");
        EXPECT_EQ(m.nop2[11], c.hexahedra);
        EXPECT_EQ(m.nop2[14], 9 * (c.layers + 1));
        elementcheck::check_element_mesh(run.file("volume.nopo"));
        expect_conforming_volume_mesh(m, c.volume);
        EXPECT_GT(expect_references_on_their_sides(m, c.on_side), 0);
        // The cut into tetrahedra keeps them positive.
        const SavedNopo t = run.saved("tetra.nopo");
        EXPECT_EQ(t.nop2[9], 6 * c.hexahedra);
        elementcheck::check_element_mesh(run.file("tetra.nopo"));
        expect_conforming_volume_mesh(t, c.volume);
    }
}

TEST(LayerOrientation, AnElementTurnedOverIsReversedAndItsNodesKeepTheirNumbers) {
    // The first quadrangle (1, 4, 5, 2) moved down by 1 makes the nodes 10, 11, 12, 13 above
    // (below) its vertices, in that order; the hexahedron is (1, 2, 5, 4, 10, 13, 12, 11).
    Square run;
    ASSERT_EQ(run.run({{"job.cmd",
                        job("MA23\n0 1 2\nTRAN 1 0. 0. -1.\nFIN\nGO\nSAUV 0 2 0 'h.nopo'\n")}}),
              0)
        << run.listing();
    const auto e = elements_of(run.saved("h.nopo"));
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].nodes, (V{1, 2, 5, 4, 10, 13, 12, 11}));
    EXPECT_EQ(e[0].refs, V{}); // no rule, no references
}

TEST(LayerOrientation, TheDefaultThresholdStandsAsItIs) {
    // One turn of 10 degrees about the axis 0.02 below the bottom side: the bottom columns
    // rise by about 0.0035, the middle ones by 0.178 and the top ones by 0.353. Against the
    // default 0.001 the squared ratio 3.8e-4 of the bottom quadrangles collapses their lower
    // columns into pentahedra; against a typed 0.001 (squared, 1e-6) they stay hexahedra.
    struct Case {
        const char* options;
        std::int32_t pentahedra, hexahedra, nodes;
    };
    for (const Case c : {Case{"", 2, 2, 15}, Case{"EPS 0.001\n", 0, 4, 18}}) {
        SCOPED_TRACE(c.options);
        Square run;
        ASSERT_EQ(run.run({{"job.cmd", job(std::string("MA23\n0 1 2\n"
                                                       "ROTA 1 10. 0. -0.02 0. 1. 0. 0.\nFIN\n") +
                                           c.options + "GO\nSAUV 0 2 0 'r.nopo'\n")}}),
                  0)
            << run.listing();
        const SavedNopo m = run.saved("r.nopo");
        EXPECT_EQ(m.nop2[10], c.pentahedra);
        EXPECT_EQ(m.nop2[11], c.hexahedra);
        EXPECT_EQ(m.nop2[14], c.nodes);
        elementcheck::check_element_mesh(run.file("r.nopo"));
    }
}

// The characteristics of a mesh of the 9 nodes of the square at section 0 and no element.
void expect_empty_mesh(const SavedNopo& m) {
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[0], 3);  // NDIM
    EXPECT_EQ(m.nop2[4], 0);  // NE
    EXPECT_EQ(m.nop2[14], 9); // NOE
    EXPECT_EQ(m.nop2[21], 9); // NP
    EXPECT_EQ(m.nop2[25], 0); // LNOP5
    EXPECT_TRUE(m.nop5.empty());
    ASSERT_EQ(m.coordinates.size(), 27u);
    for (std::size_t k = 2; k < 27; k += 3)
        EXPECT_EQ(m.coordinates[k], 0.0f);
}

TEST(LayerOrientation, ALevelEmptiedByTheVolumeCheckIsAMeshLikeAnyOther) {
    // Stacked downwards with VERVOL, every element is dropped: the level holds the nodes of
    // section 0 and no element. It prints, saves, cuts into tetrahedra and reads back.
    Square run;
    ASSERT_EQ(run.run({{"job.cmd", job("MA23\n0 1 2\nTRAN 2 0. 0. -1.\nFIN\nVERVOL\nGO\n"
                                       "IMPR 10 2\nSAUV 0 2 0 'vide.nopo'\n"
                                       "TETR 1 2 3\nIMPR 10 3\nSAUV 0 3 0 'tetra.nopo'\n")}}),
              0)
        << run.listing();
    testsupport::expect_clean_run(run.listing(),
                                  {" WARNING MA23EL : ELEMENT COMPLETEMENT DEGENERE",
                                   " NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0",
                                   " NOMBRE DE NOEUDS                       (NOE  ) :      9",
                                   " NOMBRE DE MOTS DU TABLEAU NOP5        (LNOP5 ) :      0",
                                   " MODULE DTRI3D : EMPILE",
                                   " NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0",
                                   " ** FIN NORMALE DU MODULE DTRI3D"});
    expect_empty_mesh(run.saved("vide.nopo"));
    expect_empty_mesh(run.saved("tetra.nopo"));

    // A new run reads it back and goes on with it.
    testsupport::RunDirectory again("grid3x");
    std::filesystem::copy_file(run.file("vide.nopo"), again.path() + "/vide.nopo");
    ASSERT_EQ(again.run({{"job.cmd", "'RELU'\nINTR 0 1 'vide.nopo'\nIMPR 10 1\nTETR 0 1 2\n"
                                     "SAUV 0 2 0 'relu.nopo'\nFIN\n"}}),
              0)
        << again.listing();
    testsupport::expect_clean_run(again.listing(),
                                  {" NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0"});
    expect_empty_mesh(read_nopo_file(again.path() + "/relu.nopo"));
}

TEST(LayerOrientation, TheOperatorsTakeTheEmptiedLevel) {
    // Each operator makes of the level without elements another one without elements.
    for (const char* op : {"TRAN 0 2 4 0 0 1. 0. 0.\n", "SYMD 0 2 4 0 0 1. 0. 0. 0.\n",
                           "DILA 0 2 4 0 0 -1. 1. 1. 0. 0. 0.\n", "RENC 0 2 4\n", "RENE 0 2 4\n",
                           "Q4T 0 2 4\n", "ADPO 0 2 4 1 0 0 0 0 0 1\n", "NUME 0 2 4 1 0 5 6\n",
                           "COUL 0 2 4 100 0 'COUL'\n", "TETR 0 2 4\n"}) {
        SCOPED_TRACE(op);
        Square run;
        ASSERT_EQ(run.run({{"job.cmd", job(std::string("MA23\n0 1 2\nTRAN 2 0. 0. -1.\nFIN\n"
                                                       "VERVOL\nGO\n") +
                                           op + "IMPR 10 4\nSAUV 0 4 0 'o.nopo'\n")}}),
                  0)
            << run.listing();
        testsupport::expect_clean_run(run.listing(),
                                      {" NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0"});
        expect_empty_mesh(run.saved("o.nopo"));
    }
}

} // namespace
