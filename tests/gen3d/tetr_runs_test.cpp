// TETR run by grid3x, checked from the saved files: the tetrahedra of volume meshes with
// positive volumes and conforming faces, the triangles of quadrangles, the references the
// faces and edges pass on, and the refused element kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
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

TEST(Tetr, TwoHexahedraSharingAFaceGiveTwelveConformingTetrahedra) {
    // The example's two cubes; the faces carry the references 1, 2 (bottom and top) and 3 (the
    // right side of the second cube).
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"cubes.cmd", gen3dtest::example_text("grid3x_deux_cubes.cmd")},
                       {"tetr.cmd", "'TETR'\nINTR 0 1 'deux_cubes.nopo'\nTETR 0 1 2\n"
                                    "SAUV 0 2 0 'tetra.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/tetra.nopo");
    EXPECT_EQ(m.nop2[4], 12);
    EXPECT_EQ(m.nop2[9], 12);
    EXPECT_EQ(m.nop2[11], 0);
    expect_conforming_volume_mesh(m, 2.0);
    // Every boundary triangle carries the reference of the face of the cube it lies in: 1 at
    // z = 0, 2 at z = 1, 3 at x = 2, none elsewhere.
    const auto e = elements_of(m);
    const std::vector<std::array<int, 3>> faces = {{1, 2, 3}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}};
    int bottom = 0, top = 0, right = 0;
    for (const auto& t : e) {
        if (t.kind != 1) continue;
        for (int f = 0; f < 4; ++f) {
            const std::int32_t ref = t.refs[static_cast<std::size_t>(f)];
            if (ref == 0) continue;
            // The coordinate shared by the face's three points tells where it lies.
            auto coord = [&](int k, int d) {
                return m.coordinates
                    [3 * static_cast<std::size_t>(
                             t.nodes[static_cast<std::size_t>(
                                 faces[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] -
                                 1)] -
                             1) +
                     static_cast<std::size_t>(d)];
            };
            const bool z0 = coord(0, 2) == 0 && coord(1, 2) == 0 && coord(2, 2) == 0;
            const bool z1 = coord(0, 2) == 1 && coord(1, 2) == 1 && coord(2, 2) == 1;
            const bool x2 = coord(0, 0) == 2 && coord(1, 0) == 2 && coord(2, 0) == 2;
            EXPECT_EQ(ref, z0 ? 1 : z1 ? 2 : x2 ? 3 : -1);
            bottom += ref == 1;
            top += ref == 2;
            right += ref == 3;
        }
    }
    EXPECT_EQ(bottom, 4);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(right, 2);
}

TEST(Tetr, RevolvedMeshOfPentahedra) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"tour.cmd", "'TOUR'\nOBJE 0 1 4 0\nMA23\n0 1 2\n"
                                    "ROTA 4 90. 0. 0. 0. 0. -1. 0.\nFIN\nGO\n"
                                    "TETR 0 2 2\nSAUV 0 2 0 'tour.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/tour.nopo");
    EXPECT_EQ(m.nop2[9], 12); // 4 pentahedra, 3 tetrahedra each, in place
    EXPECT_EQ(m.nop2[10], 0);
    expect_conforming_volume_mesh(m, 2.0);
}

TEST(Tetr, QuadrangleCutAlongTheDiagonalOfItsSmallestNode) {
    // A triangle on the points 3, 9, 12 of POIN, then the quadrangle on 7, 3, 9, 12 with edge
    // references 21 to 24. Nodes are numbered in order of first use (3, 9, 12, 7 become 1, 2,
    // 3, 4), so the quadrangle is (4, 1, 2, 3) with its smallest node at its vertex 2: the
    // diagonal 2-4 gives (4, 1, 3) and (1, 2, 3), the diagonal without reference.
    std::string job = "'Q'\nPOIN 0 12\n";
    for (int p = 1; p <= 12; ++p) {
        const char* xy = p == 7    ? "0. 0."
                         : p == 3  ? "1. 0."
                         : p == 9  ? "1. 1."
                         : p == 12 ? "0. 1."
                                   : "5. 5.";
        job += std::to_string(p) + " " + std::to_string(p) + " " + xy + " 0.\n";
    }
    job += "MANU 0 1 2\n3 1 3 9 12\n0 0 0\n4 1 7 3 9 12\n21 22 23 24\n"
           "TETR 0 1 2\nSAUV 0 2 0 'q.nopo'\nFIN\n";
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"q.cmd", job}}), 0) << run.listing();
    const SavedNopo m = read_nopo_file(run.path() + "/q.nopo");
    EXPECT_EQ(m.nop2[7], 3);
    const auto e = elements_of(m);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].nodes, (V{1, 2, 3}));
    EXPECT_EQ(e[0].kind, 3);
    EXPECT_EQ(e[0].refs, (V{3, 9, 12}));
    EXPECT_EQ(e[1].nodes, (V{4, 1, 3}));
    EXPECT_EQ(e[1].refs, (V{21, 0, 24, 7, 3, 12}));
    EXPECT_EQ(e[2].nodes, (V{1, 2, 3}));
    EXPECT_EQ(e[2].refs, (V{22, 23, 0, 3, 9, 12}));
}

TEST(Tetr, AMeshOfTetrahedraIsCopiedUnchanged) {
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"t.cmd", "'T'\nOBJE 0 1 5 1\nSAUV 0 1 0 'a.nopo'\nTETR 0 1 2\n"
                                 "SAUV 0 2 0 'b.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const SavedNopo a = read_nopo_file(run.path() + "/a.nopo");
    const SavedNopo b = read_nopo_file(run.path() + "/b.nopo");
    EXPECT_EQ(b.nop2, a.nop2);
    EXPECT_EQ(b.nop5, a.nop5);
    EXPECT_EQ(b.coordinates, a.coordinates);
}

TEST(Tetr, ElementKindsItDoesNotCutStop) {
    testsupport::RunDirectory run("grid3x");
    // A segment beside a quadrangle.
    EXPECT_EQ(run.run({{"s.cmd", "'S'\nPOIN 0 4\n1 0 0. 0. 0.\n2 0 1. 0. 0.\n3 0 1. 1. 0.\n"
                                 "4 0 0. 1. 0.\nMANU 0 1 2\n4 1 1 2 3 4\n0 0 0 0\n2 1 1 2\n"
                                 "TETR 0 1 2\nFIN\n"}}),
              134);
    testsupport::expect_clean_run(run.listing(), {" FATAL ERROR DE3DT2 : ANS LE MAILLAGE IL Y A UN",
                                                  " ELEMENT DE TYPE ", " ARRET ERRONE, CODE  84"});
}

} // namespace
