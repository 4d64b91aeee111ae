// grid3x run as a process on command files that build, read back and save meshes; the saved
// files are read back by the tests' own record reader and checked element by element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
using gen3dtest::unit_cube_job;
using testsupport::read_nopo_file;
using testsupport::SavedNopo;
using testsupport::Words;
using V = std::vector<std::int32_t>;

struct Grid3x : testsupport::RunDirectory {
    Grid3x() : RunDirectory("grid3x") {}
};

// The 27 words of NOP2 with the given words (1-based) set, all others 0.
V nop2_with(const std::vector<std::pair<int, std::int32_t>>& set) {
    V w(27, 0);
    for (auto [k, v] : set)
        w[static_cast<std::size_t>(k - 1)] = v;
    return w;
}

TEST(Grid3xRuns, HexahedronGivenByHandIsSavedWithItsReferences) {
    Grid3x run;
    ASSERT_EQ(run.run({{"cube.cmd", unit_cube_job("SAUV 1 1 0 'cube.nopo'\nFIN\n")}}), 0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/cube.nopo");
    EXPECT_EQ(m.descriptor[0], testsupport::text_word("UN C"));
    EXPECT_EQ(m.descriptor[1], testsupport::text_word("UBE "));
    EXPECT_EQ(m.descriptor[29], 1); // level
    // Dimension 3, highest reference 26, one sub-domain, one hexahedron with references, 8
    // nodes and points, one-word coordinates, 39 words of records.
    EXPECT_EQ(m.nop2, nop2_with({{1, 3},
                                 {2, 26},
                                 {3, 1},
                                 {4, 1},
                                 {5, 1},
                                 {12, 1},
                                 {14, 1},
                                 {15, 8},
                                 {22, 8},
                                 {23, 2},
                                 {24, 8},
                                 {26, 39},
                                 {27, 1}}));
    EXPECT_EQ(m.coordinates, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0,
                                                 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}));
    // Code, 27 reference words, sub-domain 1, 8 nodes; kind 1: 6 faces, 12 edges, then the
    // references of the 8 vertex points as POIN gave them.
    EXPECT_EQ(m.nop5, (V{7, 27, 1, 8, 1, 2, 3, 4, 5,  6,  7,  8, 1, 21, 22, 23, 24, 25, 26, 1,
                         2, 3,  4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3,  4,  5,  6,  7,  8}));
    expect_conforming_volume_mesh(m, 1.0);
}

TEST(Grid3xRuns, SavedMeshReadBackInANewRunAndSavedAgain) {
    Grid3x run;
    ASSERT_EQ(run.run({{"cube.cmd", unit_cube_job("SAUV 1 1 0 'cube.nopo'\nFIN\n")}}), 0);
    ASSERT_EQ(
        run.run({{"relu.cmd", "'RELU'\nINTR 3 4 'cube.nopo'\nSAUV 1 4 0 'copie.nopo'\nFIN\n"}}), 0)
        << run.listing();
    // At level 3 (run at 2) INTR names the file and the level, and prints no structure.
    EXPECT_NE(run.listing().find(" MISE EN MEMOIRE CENTRALE DE LA SD NOPO DE NOM : cube.nopo"),
              std::string::npos)
        << run.listing();
    EXPECT_NE(run.listing().find(" DE NIVEAU :     4"), std::string::npos);
    EXPECT_EQ(run.listing().find("IMPRESSION DE LA S.D."), std::string::npos);
    const SavedNopo one = read_nopo_file(run.path() + "/cube.nopo");
    const SavedNopo two = read_nopo_file(run.path() + "/copie.nopo");
    EXPECT_EQ(two.nop2, one.nop2);
    EXPECT_EQ(two.coordinates, one.coordinates);
    EXPECT_EQ(two.nop5, one.nop5);
}

TEST(Grid3xRuns, ElementsOnSomePointsNumberThemInOrderOfFirstUse) {
    // A tetrahedron on POIN points 9, 3, 7, 10 of ten, with face and edge references.
    std::string job = "'TETRA'\nPOIN 1 10\n";
    for (int p = 1; p <= 10; ++p) {
        const char* xyz = p == 9    ? "0. 0. 0."
                          : p == 3  ? "1. 0. 0."
                          : p == 7  ? "0. 1. 0."
                          : p == 10 ? "0. 0. 1."
                                    : "5. 5. 5.";
        job += std::to_string(p) + " " + std::to_string(100 + p) + " " + xyz + "\n";
    }
    job += "MANU 1 2 1\n5 4 9 3 7 10\n11 12 13 14 15 16\n1 2 3 4\nSAUV 1 2 0 'tetra.nopo'\nFIN\n";
    Grid3x run;
    ASSERT_EQ(run.run({{"tetra.cmd", job}}), 0) << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/tetra.nopo");
    EXPECT_EQ(m.nop2[14], 4); // NOE
    EXPECT_EQ(m.nop2[21], 4); // NP
    EXPECT_EQ(m.nop2[9], 1);  // one tetrahedron
    EXPECT_EQ(m.coordinates, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(m.nop5, (V{5, 15, 4,  4,  1,  2,  3,  4,   1,   1,   2,  3,
                         4, 11, 12, 13, 14, 15, 16, 109, 103, 107, 110}));
    expect_conforming_volume_mesh(m, 1.0 / 6);
}

TEST(Grid3xRuns, ExampleOfTheReadmeSavesTwoConformingHexahedraAndAPrism) {
    Grid3x run;
    ASSERT_EQ(run.run({{"deux_cubes.cmd", gen3dtest::example_text("grid3x_deux_cubes.cmd")}}), 0)
        << run.listing();
    const SavedNopo cubes = read_nopo_file(run.path() + "/deux_cubes.nopo");
    EXPECT_EQ(cubes.nop2[11], 2); // NHEX
    expect_conforming_volume_mesh(cubes, 2.0);
    // The shared face (2, 3, 7, 6) is inside; the right face of the second cube carries 3.
    const auto e = elements_of(cubes);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].subdomain, 2);
    EXPECT_EQ(e[1].refs[4], 3);
    const SavedNopo prism = read_nopo_file(run.path() + "/prisme.nopo");
    expect_conforming_volume_mesh(prism, 0.5);
}

TEST(Grid3xRuns, CatalogueElementsInDimensionThree) {
    struct Case {
        int code;
        double volume;
        std::int32_t ndsr; // faces + edges + vertices, numbered in that order
    };
    for (const Case c : {Case{5, 1.0 / 6, 14}, Case{6, 0.5, 20}, Case{7, 1.0, 26}}) {
        SCOPED_TRACE(c.code);
        Grid3x run;
        const std::string job =
            "'OBJET'\nOBJE 1 3 " + std::to_string(c.code) + " 1\nSAUV 1 3 0 'objet.nopo'\nFIN\n";
        ASSERT_EQ(run.run({{"objet.cmd", job}}), 0) << run.listing();
        const SavedNopo m = read_nopo_file(run.path() + "/objet.nopo");
        EXPECT_EQ(m.descriptor[29], 3);
        EXPECT_EQ(m.nop2[1], c.ndsr);
        expect_conforming_volume_mesh(m, c.volume);
        const auto e = elements_of(m);
        ASSERT_EQ(e.size(), 1u);
        V numbered(static_cast<std::size_t>(c.ndsr));
        for (std::int32_t k = 0; k < c.ndsr; ++k)
            numbered[static_cast<std::size_t>(k)] = k + 1;
        EXPECT_EQ(e[0].kind, 1);
        EXPECT_EQ(e[0].refs, numbered);
    }
    // A triangle of the catalogue has a z of 0 at its three points.
    Grid3x run;
    ASSERT_EQ(run.run({{"t.cmd", "'T'\nOBJE 1 1 3 0\nSAUV 1 1 0 't.nopo'\nFIN\n"}}), 0);
    const SavedNopo t = read_nopo_file(run.path() + "/t.nopo");
    EXPECT_EQ(t.nop2[0], 3);
    EXPECT_EQ(t.coordinates, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST(Grid3xRuns, MeshOfGrid2xReadBackAndSavedWithItsTable) {
    testsupport::RunDirectory plane("grid2x");
    ASSERT_EQ(plane.run({{"manu_obje.cmd", gen3dtest::example_text("manu_obje.cmd")}}), 0)
        << plane.listing();
    Grid3x run;
    std::filesystem::copy_file(plane.path() + "/deux_triangles.nopo",
                               run.path() + "/deux_triangles.nopo");
    ASSERT_EQ(run.run({{"plan.cmd", "'PLAN'\nINTR 1 5 'deux_triangles.nopo'\nIMPR 1 5\n"
                                    "SAUV 1 5 0 'encore.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo one = read_nopo_file(plane.path() + "/deux_triangles.nopo");
    const SavedNopo two = read_nopo_file(run.path() + "/encore.nopo");
    EXPECT_EQ(two.nop2, one.nop2);
    EXPECT_EQ(two.nop2[0], 2);
    EXPECT_EQ(two.coordinates, one.coordinates);
    EXPECT_EQ(two.nop5, one.nop5);
    // The table attached in grid2x travels with the mesh.
    EXPECT_EQ(two.descriptor[31], 1);
    ASSERT_EQ(two.tables.size(), 1u);
    EXPECT_EQ(two.tables[0], (V{7, 8, 9}));
}

} // namespace

namespace {

TEST(Grid3xRuns, SavedWithATableReadFromTheCommandFile) {
    Grid3x run;
    ASSERT_EQ(run.run({{"t.cmd", "'TABLE'\nOBJE 1 1 7 0\nSAUV 3 1 1 'table.nopo'\n"
                                 "TABR 2 2 1.5 -2. 'DEUX REELS'\nFIN\n"}}),
              0)
        << run.listing();
    // At level 3 (run at 2) SAUV echoes its three values.
    testsupport::expect_clean_run(run.listing(),
                                  {" NIVEAU DU FICHIER NOPO          ( NINOPO ) :     1",
                                   " NOM DU FICHIER NOPO           ( NOM_NOPO ) : table.nopo",
                                   " NOMBRE DE TABLEAUX ASSOCIES     ( NTNOPO ) :     1"});
    const SavedNopo m = read_nopo_file(run.path() + "/table.nopo");
    EXPECT_EQ(m.descriptor[31], 1);
    ASSERT_EQ(m.list.size(), 22u);
    EXPECT_EQ(m.list[0], testsupport::text_word("TABR"));
    EXPECT_EQ(m.list[2], 2); // length
    EXPECT_EQ(m.list[3], 2); // one-word reals
    ASSERT_EQ(m.tables.size(), 1u);
    float values[2];
    std::memcpy(values, m.tables[0].data(), sizeof values);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], -2.0f);
    expect_conforming_volume_mesh(m, 1.0);
}

} // namespace
