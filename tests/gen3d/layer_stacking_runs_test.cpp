// MA23 run by grid3x on small 2D meshes, checked from the saved files: node heights, element
// kinds, positive volumes, conforming faces and the references the rules give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "volume_mesh_fixture.h"

namespace {

using gen3dtest::elements_of;
using gen3dtest::expect_conforming_volume_mesh;
using testsupport::read_nopo_file;
using testsupport::SavedNopo;
using V = std::vector<std::int32_t>;

// Runs JOB (title first) in a fresh directory; the listing is kept in the run.
struct Stack : testsupport::RunDirectory {
    Stack() : RunDirectory("grid3x") {}
    SavedNopo saved(const std::string& name) { return read_nopo_file(path() + "/" + name); }
};

// The z of every point.
std::vector<float> heights(const SavedNopo& m) {
    std::vector<float> z;
    for (std::size_t k = 2; k < m.coordinates.size(); k += 3)
        z.push_back(m.coordinates[k]);
    return z;
}

TEST(LayerStacking, UnitSquareInTwoLayersWithItsReferenceRules) {
    // The catalogue square numbers its edges 1 to 4 and its vertices 5 to 8.
    Stack run;
    ASSERT_EQ(run.run({{"job.cmd", "'EMPILE'\nOBJE 0 1 4 1\nMA23\n0 1 2\nTRAN 2 0. 0. 1.\nFIN\n"
                                   "REF\nGLOB 0 2\nSDSD 0 2 1 5\nFASU 30\nFAIN 40\nFIN\nGO\n"
                                   "SAUV 0 2 0 'cubes.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = run.saved("cubes.nopo");
    EXPECT_EQ(heights(m), (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
    expect_conforming_volume_mesh(m, 2.0);
    EXPECT_EQ(m.nop2[1], 40); // the highest reference
    EXPECT_EQ(m.nop2[2], 5);  // the highest sub-domain
    EXPECT_EQ(m.nop2[11], 2); // two hexahedra
    EXPECT_EQ(m.nop2[14], 12);
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 2u);
    // Layer 1: GLOB carries the edges to the lateral faces, the sections' edges and the
    // vertical edges; FAIN covers its lower face with its edges and vertices.
    EXPECT_EQ(e[0].nodes, (V{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(e[0].subdomain, 5);
    EXPECT_EQ(e[0].kind, 1);
    EXPECT_EQ(e[0].refs, (V{40, 4,  1,  0,  2, 3,                   // faces
                            40, 40, 40, 40, 5, 6, 7, 8, 1, 2, 3, 4, // edges
                            40, 40, 40, 40, 5, 6, 7, 8}));          // vertices
    // Layer 2: FASU covers its upper face.
    EXPECT_EQ(e[1].nodes, (V{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(e[1].refs, (V{0, 4, 1, 30, 2,  3,                         //
                            1, 2, 3, 4,  5,  6,  7,  8, 30, 30, 30, 30, //
                            5, 6, 7, 8,  30, 30, 30, 30}));
}

TEST(LayerStacking, BannerAndEndLineAtAPositivePrintLevel) {
    // Between rows of 78 '&': " MODULE MA2D3E : " with the title; at the end an empty line,
    // then " FIN DU MODULE MA2D3E " with its trailing blank.
    Stack run;
    ASSERT_EQ(run.run({{"job.cmd", "'EMPILE'\nOBJE 0 1 4 1\nMA23\n1 1 2\nTRAN 1 0. 0. 1.\nFIN\n"
                                   "GO\nFIN\n"}}),
              0)
        << run.listing();
    const std::string rule = " " + std::string(78, '&') + "\n";
    EXPECT_NE(run.listing().find(rule + " MODULE MA2D3E : EMPILE "), std::string::npos)
        << run.listing();
    EXPECT_NE(run.listing().find("\n\n" + rule + " FIN DU MODULE MA2D3E \n" + rule),
              std::string::npos)
        << run.listing();
}

TEST(LayerStacking, TrianglesGivePentahedraAndSegmentsQuadrangles) {
    Stack run;
    ASSERT_EQ(run.run({{"job.cmd", "'TRI'\nOBJE 0 1 3 0\nOBJE 0 5 2 1\n"
                                   "MA23\n0 1 2\nTRAN 3 0. 0. 0.5\nFIN\nGO\n"
                                   "MA23\n0 5 6\nTRAN 2 0. 0. 0.5\nFIN\n"
                                   "REF\nPOPO 0 2 1 9\nFIN\nGO\n"
                                   "SAUV 0 2 0 'penta.nopo'\nSAUV 0 6 0 'quad.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo p = run.saved("penta.nopo");
    EXPECT_EQ(p.nop2[10], 3); // pentahedra
    expect_conforming_volume_mesh(p, 0.75);
    const SavedNopo q = run.saved("quad.nopo");
    EXPECT_EQ(q.nop2[8], 2); // quadrangles
    const auto e = elements_of(q);
    ASSERT_EQ(e.size(), 2u);
    // (b1, b2, t2, t1); the vertex of reference 1 (the first) marked below and above.
    EXPECT_EQ(e[0].nodes, (V{1, 2, 4, 3}));
    EXPECT_EQ(e[0].kind, 3);
    EXPECT_EQ(e[0].refs, (V{9, 0, 0, 9}));
    EXPECT_EQ(e[1].nodes, (V{3, 4, 6, 5}));
    EXPECT_EQ(q.coordinates,
              (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 0.5, 1, 0, 0.5, 0, 0, 1, 1, 0, 1}));
}

TEST(LayerStacking, FormulasOfAPieceReproduceATranslation) {
    Stack run;
    ASSERT_EQ(run.run({{"job.cmd", "'FORMULES'\nOBJE 0 1 4 0\n"
                                   "MA23\n0 1 2\nTRAN 3 0. 0. 0.25\nFIN\nGO\n"
                                   "MA23\n0 1 3\nXYZ2 3 1\n X01(N,X,Y)=\n       X;\n"
                                   " Y01(N,X,Y)=\n       Y;\n Z01(N,X,Y)=\n       N*0.25;\n FIN\n"
                                   "FIN\nGO\n"
                                   "SAUV 0 2 0 'tran.nopo'\nSAUV 0 3 0 'xyz2.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo a = run.saved("tran.nopo"), b = run.saved("xyz2.nopo");
    EXPECT_EQ(b.nop5, a.nop5);
    ASSERT_EQ(b.coordinates.size(), a.coordinates.size());
    for (std::size_t k = 0; k < a.coordinates.size(); ++k)
        EXPECT_NEAR(b.coordinates[k], a.coordinates[k], 1e-6) << k;
    expect_conforming_volume_mesh(b, 0.75);
}

TEST(LayerStacking, RevolutionWithColumnsOnTheAxisGivesPentahedra) {
    // The square's side x = 0 lies on the axis: its two columns collapse in every layer.
    for (const bool coller : {false, true}) {
        SCOPED_TRACE(coller);
        Stack run;
        const std::string options = coller ? "COLLER\n" : "";
        ASSERT_EQ(run.run({{"job.cmd", "'TOUR'\nOBJE 0 1 4 0\nMA23\n0 1 2\n"
                                       "ROTA 4 90. 0. 0. 0. 0. -1. 0.\nFIN\n" +
                                           options + "GO\nSAUV 0 2 0 'tour.nopo'\nFIN\n"}}),
                  0)
            << run.listing();
        EXPECT_NE(run.listing().find(" WARNING MA23EL : ELEMENT QUADRANGLE DEGENERE 2"),
                  std::string::npos);
        const SavedNopo m = run.saved("tour.nopo");
        EXPECT_EQ(m.nop2[10], 4); // pentahedra
        EXPECT_EQ(m.nop2[11], 0);
        // The axis keeps its two nodes; the other side gets two per section, none for the
        // last one when the stack closes onto section 0.
        EXPECT_EQ(m.nop2[14], coller ? 10 : 12);
        expect_conforming_volume_mesh(m, 2.0);
        const auto e = elements_of(m);
        ASSERT_EQ(e.size(), 4u);
        // (bK1, bCp, tK1, bK2, bCn, tK2) with the columns 2 and 3 kept.
        EXPECT_EQ(e[0].nodes, (V{2, 1, 5, 3, 4, 6}));
    }
}

TEST(LayerStacking, ALayerOfZeroHeightAddsNothing) {
    Stack run;
    ASSERT_EQ(run.run({{"job.cmd", "'PLAT'\nOBJE 0 1 4 0\nMA23\n0 1 2\nTRAN 1 0. 0. 0.\nFIN\nGO\n"
                                   "SAUV 0 2 0 'plat.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    EXPECT_NE(run.listing().find(" WARNING MA23EL : ELEMENT COMPLETEMENT DEGENERE"),
              std::string::npos);
    const SavedNopo m = run.saved("plat.nopo");
    EXPECT_EQ(m.nop2[4], 0);  // no element
    EXPECT_EQ(m.nop2[14], 4); // the nodes of section 0 only
    EXPECT_TRUE(m.nop5.empty());
}

TEST(LayerStacking, TheDefaultThresholdStandsAndATypedOneIsSquared) {
    // Over the segment (0, 0) - (1, 0) the columns rise by 0.01 N and N: squared lengths in
    // the ratio 1e-4. The default threshold 0.001 (a length ratio of about 0.0316) and a typed
    // EPS of 0.1 (squared, 0.01) collapse the short column into triangles; a typed EPS of 0.001
    // (squared, 1e-6) keeps the quadrangles.
    const std::string rise = "XYZ2 2 1\n X01(N,X,Y)=\n       X;\n Y01(N,X,Y)=\n       Y;\n"
                             " Z01(N,X,Y)=\n       N*(0.01+0.99*X);\n FIN\nFIN\n";
    struct Case {
        const char* options;
        std::int32_t quadrangles, triangles;
    };
    for (const Case c : {Case{"", 0, 2}, Case{"EPS 0.001\n", 2, 0}, Case{"EPS 0.1\n", 0, 2}}) {
        SCOPED_TRACE(c.options);
        Stack run;
        ASSERT_EQ(run.run({{"job.cmd", "'SEUIL'\nOBJE 0 1 2 0\nMA23\n0 1 2\n" + rise + c.options +
                                           "GO\nSAUV 0 2 0 's.nopo'\nFIN\n"}}),
                  0)
            << run.listing();
        const SavedNopo m = run.saved("s.nopo");
        EXPECT_EQ(m.nop2[8], c.quadrangles);
        EXPECT_EQ(m.nop2[7], c.triangles);
    }
}

TEST(LayerStacking, PlaneMeshOfGrid2xOnItsBase) {
    testsupport::RunDirectory plane("grid2x");
    ASSERT_EQ(plane.run({{"manu_obje.cmd", gen3dtest::example_text("manu_obje.cmd")}}), 0)
        << plane.listing();
    Stack run;
    std::filesystem::copy_file(plane.path() + "/deux_triangles.nopo",
                               run.path() + "/deux_triangles.nopo");
    ASSERT_EQ(run.run({{"job.cmd", "'BASE'\nINTR 0 1 'deux_triangles.nopo'\n"
                                   "MA23\n0 1 2\nTRAN 1 0. 0. 2.\nFIN\nBAS 5.\nGO\n"
                                   "SAUV 0 2 0 'base.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = run.saved("base.nopo");
    EXPECT_EQ(heights(m), (std::vector<float>{5, 5, 5, 5, 7, 7, 7, 7}));
    expect_conforming_volume_mesh(m, 2.0);
}

} // namespace

namespace {

TEST(LayerStacking, ExampleOfTheReadmeStacksFourHexahedra) {
    Stack run;
    ASSERT_EQ(run.run({{"empile.cmd", gen3dtest::example_text("grid3x_empile.cmd")}}), 0)
        << run.listing();
    const SavedNopo m = run.saved("colonne.nopo");
    EXPECT_EQ(m.nop2[11], 4);
    expect_conforming_volume_mesh(m, 1.0);
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].refs[0], 10); // the lower face of the first layer
    EXPECT_EQ(e[3].refs[3], 20); // the upper face of the last
}

} // namespace

namespace {

TEST(LayerStacking, VolumeCheckDropsElementsTurnedInsideOut) {
    // Stacked downwards, the square's corner volumes are negative: with VERVOL every element
    // is dropped as wholly degenerate; without it the hexahedra are made as they come.
    struct Case {
        const char* options;
        std::int32_t hexahedra;
    };
    for (const Case c : {Case{"VERVOL\n", 0}, Case{"VERVOL\nNON_VERVOL\n", 1}}) {
        SCOPED_TRACE(c.options);
        Stack run;
        ASSERT_EQ(run.run({{"job.cmd", std::string("'BAS'\nOBJE 0 1 4 0\nMA23\n0 1 2\n"
                                                   "TRAN 1 0. 0. -1.\nFIN\n") +
                                           c.options + "GO\nSAUV 0 2 0 'b.nopo'\nFIN\n"}}),
                  0)
            << run.listing();
        EXPECT_EQ(run.saved("b.nopo").nop2[11], c.hexahedra);
    }
}

} // namespace
