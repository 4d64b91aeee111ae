// The shared mesh operators run by grid3x on volume meshes, checked from the saved files: the
// coordinates the transformation gives, positive volumes and conforming faces, references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "volume_mesh_fixture.h"

namespace {

using gen3dtest::elements_of;
using gen3dtest::expect_conforming_volume_mesh;
using gen3dtest::unit_cube_job;
using testsupport::read_nopo_file;
using testsupport::SavedNopo;
using V = std::vector<std::int32_t>;

// The unit cube's corners in the order of its points.
const std::vector<std::array<float, 3>> corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                   {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

void expect_points(const SavedNopo& m, const std::vector<std::array<float, 3>>& want) {
    ASSERT_EQ(m.coordinates.size(), 3 * want.size());
    for (std::size_t p = 0; p < want.size(); ++p)
        for (std::size_t d = 0; d < 3; ++d)
            EXPECT_NEAR(m.coordinates[3 * p + d], want[p][d], 2e-6) << "point " << p + 1;
}

TEST(Grid3xOperators, SavedHexahedronTranslatedThenRotatedInANewRun) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"cube.cmd", unit_cube_job("SAUV 1 1 0 'cube.nopo'\nFIN\n")}}), 0);
    // Translated by (1, 2, 3) to level 2, then turned by 90 degrees about the z axis through
    // the origin to level 3: (x, y, z) goes to (-y, x, z).
    ASSERT_EQ(run.run({{"bouge.cmd", "'BOUGE'\nINTR 1 1 'cube.nopo'\n"
                                     "TRAN 1 1 2 0 0 1. 2. 3.\n"
                                     "ROTA 1 2 3 0 0 0. 0. 1. 90. 0. 0. 0.\n"
                                     "SAUV 1 3 0 'tourne.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/tourne.nopo");
    std::vector<std::array<float, 3>> want;
    for (const auto& c : corners)
        want.push_back({-(c[1] + 2), c[0] + 1, c[2] + 3});
    expect_points(m, want);
    expect_conforming_volume_mesh(m, 1.0);
    // The elements and their references do not change.
    const SavedNopo cube = read_nopo_file(run.path() + "/cube.nopo");
    EXPECT_EQ(m.nop5, cube.nop5);
}

// The unit cube mirrored in the plane x = 0: its points (-x, y, z), one conforming hexahedron of
// volume 1 whose nodes and references run in the reversed order REFS.
void expect_mirrored_cube(const SavedNopo& m, const V& refs) {
    std::vector<std::array<float, 3>> want;
    for (const auto& c : corners)
        want.push_back({-c[0], c[1], c[2]});
    expect_points(m, want);
    expect_conforming_volume_mesh(m, 1.0);
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].nodes, (V{1, 4, 3, 2, 5, 8, 7, 6}));
    EXPECT_EQ(e[0].refs, refs);
}

TEST(Grid3xOperators, SymmetryAboutAPlaneTurnsTheElementsBackAndRenumbers) {
    // The plane x = 0; the face reference 21 becomes 31, the sub-domain 1 becomes 4.
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"sym.cmd", unit_cube_job("SYMP 1 1 2 1 1 21 31 1 4 1. 0. 0. 0.\n"
                                                 "SAUV 1 2 0 'sym.nopo'\nFIN\n")}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/sym.nopo");
    // Faces, edges and vertices follow the points in the reversed order.
    expect_mirrored_cube(m, V{31, 23, 22, 24, 26, 25, 4, 3, 2, 1, 5, 8, 7,
                              6,  12, 11, 10, 9,  1,  4, 3, 2, 5, 8, 7, 6});
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].subdomain, 4);
}

TEST(Grid3xOperators, DilatationAboutAFixedPoint) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"dila.cmd", unit_cube_job("DILA 1 1 2 0 0 2. 3. 4. 1. 1. 1.\n"
                                                  "SAUV 1 2 0 'dila.nopo'\nFIN\n")}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/dila.nopo");
    std::vector<std::array<float, 3>> want;
    for (const auto& c : corners)
        want.push_back({1 + 2 * (c[0] - 1), 1 + 3 * (c[1] - 1), 1 + 4 * (c[2] - 1)});
    expect_points(m, want);
    expect_conforming_volume_mesh(m, 24.0);
}

TEST(Grid3xOperators, MapsThatMirrorTheCubeReverseItsElement) {
    // A plane symmetry whose coefficient squares beyond one-word reals and a dilatation by -1
    // along x both map (x, y, z) to (-x, y, z), and both reverse the hexahedron as SYMP 1 0 0 0
    // does, its references with it.
    for (const char* card :
         {"SYMP 1 1 2 0 0 1.E30 0. 0. 0.\n", "DILA 1 1 2 0 0 -1. 1. 1. 0. 0. 0.\n"}) {
        SCOPED_TRACE(card);
        testsupport::RunDirectory run("grid3x");
        ASSERT_EQ(
            run.run({{"job.cmd", unit_cube_job(std::string(card) + "SAUV 1 2 0 'm.nopo'\nFIN\n")}}),
            0)
            << run.listing();
        expect_mirrored_cube(read_nopo_file(run.path() + "/m.nopo"),
                             V{21, 23, 22, 24, 26, 25, 4, 3, 2, 1, 5, 8, 7,
                               6,  12, 11, 10, 9,  1,  4, 3, 2, 5, 8, 7, 6});
    }
}

TEST(Grid3xOperators, RenumberingOnlyWithPairs) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"nume.cmd", unit_cube_job("NUME 1 1 2 2 0 21 41 8 48\n"
                                                  "SAUV 1 2 0 'nume.nopo'\nFIN\n")}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/nume.nopo");
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].nodes, (V{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(e[0].refs, (V{41, 22, 23, 24, 25, 26, 1, 2, 3, 4, 5, 6, 7,
                            48, 9,  10, 11, 12, 1,  2, 3, 4, 5, 6, 7, 48}));
}

TEST(Grid3xOperators, QuadrangleInSpaceCutIntoFourTriangles) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(
        run.run({{"q4t.cmd", "'Q4T'\nOBJE 1 1 4 0\nQ4T 1 1 2\nSAUV 1 2 0 'q4t.nopo'\nFIN\n"}}), 0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/q4t.nopo");
    EXPECT_EQ(m.nop2[0], 3);
    EXPECT_EQ(m.nop2[4], 4);  // NE
    EXPECT_EQ(m.nop2[7], 4);  // NTRI
    EXPECT_EQ(m.nop2[8], 0);  // NQUA
    EXPECT_EQ(m.nop2[21], 5); // NP
    ASSERT_EQ(m.coordinates.size(), 15u);
    EXPECT_FLOAT_EQ(m.coordinates[12], 0.5f);
    EXPECT_FLOAT_EQ(m.coordinates[13], 0.5f);
    EXPECT_FLOAT_EQ(m.coordinates[14], 0.0f);
}

TEST(Grid3xOperators, ExtractionOfReferencedFaces) {
    // The catalogue cube numbers its faces 1 to 6: the bottom (1) and the top (4).
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"extr.cmd", "'EXTR'\nOBJE 1 1 7 1\nEXTR 1 2 2 1 4\n"
                                    "SAUV 1 2 0 'faces.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/faces.nopo");
    EXPECT_EQ(m.nop2[4], 2); // NE
    EXPECT_EQ(m.nop2[8], 2); // NQUA
    EXPECT_EQ(m.nop2[21], 8);
}

TEST(Grid3xOperators, ExtractionReadsAtMostAHundredReferences) {
    // With 150 announced, the 101st value is read as the next keyword.
    std::string job = "'EXTR'\nOBJE 1 1 7 1\nEXTR 1 2 150\n";
    for (int k = 1; k <= 101; ++k)
        job += std::to_string(k) + (k % 10 == 0 ? "\n" : " ");
    job += "\nFIN\n";
    testsupport::RunDirectory run("grid3x");
    EXPECT_EQ(run.run({{"extr.cmd", job}}), 1) << run.listing();
    testsupport::expect_clean_run(run.listing(), {" %% ERREUR APNOP3 : MOT CLE 101  INCONNU"});
}

} // namespace

namespace {

TEST(Grid3xOperators, HexahedronCutIntoEightByRetr) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"retr.cmd", "'RETR'\nOBJE 0 1 7 1\nRETR 0 1 2 2\n"
                                    "SAUV 0 2 0 'retr.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/retr.nopo");
    EXPECT_EQ(m.nop2[4], 8);   // NE
    EXPECT_EQ(m.nop2[11], 8);  // hexahedra
    EXPECT_EQ(m.nop2[14], 27); // NOE
    EXPECT_EQ(m.nop2[21], 27); // NP
    expect_conforming_volume_mesh(m, 1.0);
}

TEST(Grid3xOperators, NodesRenumberedAndAddedOnVolumeMeshes) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"cubes.cmd", gen3dtest::example_text("grid3x_deux_cubes.cmd")},
                       {"ops.cmd", "'OPS'\nINTR 0 1 'deux_cubes.nopo'\nRENE 0 1 2\n"
                                   "ADPO 0 1 3 1 0 0 0 0 0 1\nCOUL 0 1 4 0 0 'COUL'\n"
                                   "SAUV 0 2 0 'rene.nopo'\nSAUV 0 3 0 'adpo.nopo'\n"
                                   "SAUV 0 4 0 'coul.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo rene = read_nopo_file(run.path() + "/rene.nopo");
    expect_conforming_volume_mesh(rene, 2.0);
    // One node inside each of the 20 edges of the two cubes.
    const SavedNopo adpo = read_nopo_file(run.path() + "/adpo.nopo");
    EXPECT_EQ(adpo.nop2[3], 0);   // nodes are no longer the points
    EXPECT_EQ(adpo.nop2[14], 32); // NOE: 12 vertices and 20 edge nodes
    EXPECT_EQ(adpo.nop2[21], 12); // NP
    // The colours of the elements travel as a table attached to the mesh.
    const SavedNopo coul = read_nopo_file(run.path() + "/coul.nopo");
    ASSERT_FALSE(coul.tables.empty());
    EXPECT_EQ(coul.list[0], testsupport::text_word("COUL"));
}

} // namespace

namespace {

TEST(Grid3xOperators, TwoCubesGluedAlongTheirCommonFace) {
    // The unit cube and its translation by x + 1, glued with renumbered sub-domains.
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"reco.cmd", unit_cube_job("TRAN 0 1 2 0 0 1. 0. 0.\n"
                                                  "RECO 0 1 2 3 0.001 0 0 1 1 6\n"
                                                  "SAUV 0 3 0 'reco.nopo'\nFIN\n")}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/reco.nopo");
    EXPECT_EQ(m.nop2[11], 2);
    EXPECT_EQ(m.nop2[14], 12); // the four points of the common face once
    expect_conforming_volume_mesh(m, 2.0);
    for (const auto& e : elements_of(m))
        EXPECT_EQ(e.subdomain, 6);
}

} // namespace
