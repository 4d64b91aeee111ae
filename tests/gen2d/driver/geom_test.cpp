// The topology GEOM of meshes made by the builder: counts, faces, edges, boundary flags,
// components and references, the compression of meshes whose nodes are not their points,
// and the faults.
#include "base/geom.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using meshtest::V;

class GeomTest : public ::testing::Test {
  protected:
    base::SuperArray M{200000};
    void SetUp() override { meshtest::init_super_array(M); }
    // Builds the mesh at level 1 and its GEOM at level 2; returns IOPT after the call.
    std::int32_t geom(const meshtest::MeshTable& t, std::int32_t iopt = 0) {
        meshtest::build_nopo(M, t, 1);
        base::nopgeo(M, 0, 1, 0, 2, iopt);
        return iopt;
    }
    V arr(int i) { return meshtest::words(M, base::algeom.addr(i), base::algeom.len(i)); }
    // A triangle at level 1 whose record has the nodes 7, 8, 9 carried by the points 1, 2, 3,
    // with a reference on its second edge.
    void with_separate_points() {
        meshtest::build_nopo(M, {2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}}}}, 1);
        auto& t = base::alnopo;
        const V rec = {3, 7, 4, 3, 7, 8, 9, 3, 1, 2, 3, 2, 0, 5, 0, 0, 0, 0};
        std::int32_t iexist = 0;
        t.len(5) = static_cast<std::int32_t>(rec.size());
        base::readre(1, base::char4(t.name(5)), t.addr(5), t.len(5), M, iexist);
        for (std::size_t k = 0; k < rec.size(); ++k)
            M[t.addr(5) + static_cast<std::int64_t>(k)] = rec[k];
        M[t.addr(2) + 3] = 0;
        M[t.addr(2) + 14] = 9;
        M[t.addr(2) + 25] = t.len(5);
        std::int32_t nomxtb = 0, iadxtb = 0;
        base::saucsd(M, "NOPO", 1, base::sd_table(t), base::NTAB_NOPO, nomxtb, iadxtb);
    }
    V geo2() {
        const V g = arr(2);
        return V(g.begin(), g.begin() + 15);
    }
};

TEST_F(GeomTest, OneTriangleWithAnEdgeReference) {
    const std::int32_t iopt =
        geom({2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}, {0, 0, 0}, {0, 5, 0}}}});
    //   NDIM NBSOM NBARET NBFAC NBVOL NTRI NQUA NTET NPEN NHEX NBSF NBAF NBFF comp bcomp
    EXPECT_EQ(geo2(), (V{2, 3, 3, 1, 1, 1, 0, 0, 0, 0, 3, 3, 1, 1, 1}));
    EXPECT_EQ(iopt, 1);
    EXPECT_EQ(arr(3), (V{1, 1, 4}));
    EXPECT_EQ(arr(4), (V{1, 3, -1, -2, 3, 0}));
    EXPECT_EQ(arr(5), (V{2, 1, 0, 3, 2, 5, 3, 1, 0}));
    EXPECT_EQ(arr(7), (V{0, 0, 0}));
    ASSERT_EQ(base::algeom.len(6), 6);
    EXPECT_EQ(M.r(base::algeom.addr(6) + 5), 1.0f);
    EXPECT_EQ(base::algeom.len(1), 0);
}

TEST_F(GeomTest, TwoTrianglesShareAnInteriorEdge) {
    geom({2, {0, 0, 1, 0, 0, 1, 1, 1}, {{3, 1, {1, 2, 3}, {7, 0, 0}}, {3, 1, {2, 4, 3}}}});
    EXPECT_EQ(geo2(), (V{2, 4, 5, 2, 2, 2, 0, 0, 0, 0, 4, 4, 2, 1, 1}));
    EXPECT_EQ(arr(4), (V{1, 3, -1, -2, 3, 0, 2, 3, -4, 5, 2, 0}));
    EXPECT_EQ(arr(5), (V{2, 1, 0, -3, 2, 0, 3, 1, 0, 4, 2, 0, 4, 3, 0}));
    EXPECT_EQ(arr(7), (V{7, 0, 0, 0}));
}

TEST_F(GeomTest, TwoTetrahedraShareAFace) {
    meshtest::MeshTable t = {
        3,
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1},
        {{5, 1, {1, 2, 3, 4}, {21, 22, 23, 24}, {11, 12, 13, 14, 15, 16}, {7, 0, 0, 0}},
         {5, 2, {5, 2, 3, 4}}}};
    geom(t);
    EXPECT_EQ(geo2(), (V{3, 5, 9, 7, 2, 0, 0, 2, 0, 0, 5, 9, 6, 1, 1}));
    // The shared face (2, 3, 4) is created by the first element at 19 and found by the second.
    EXPECT_EQ(arr(3), (V{4, 1, 7, 13, 19, 1, 4, 25, 31, 37, -19, 2}));
    const V geo4 = arr(4);
    ASSERT_EQ(geo4.size(), 42u);
    EXPECT_EQ(V(geo4.begin(), geo4.begin() + 6), (V{1, 3, -1, 2, 3, 7}));
    EXPECT_EQ(V(geo4.begin() + 18, geo4.begin() + 24), (V{4, -3, -2, -5, 6, 0}));
    EXPECT_EQ(V(geo4.begin() + 36, geo4.begin() + 42), (V{7, 3, 8, -6, -9, 0}));
    // Edge references: the second element, without references, writes its three shared edges
    // last.
    EXPECT_EQ(arr(5), (V{3, 1, 13, 3, 2, 0, 2, 1, 11, 4, 1, 14, 4, 3,
                         0, 4, 2,  0, 5, 3, 0, 5, 2,  0, 5, 4,  0}));
    EXPECT_EQ(arr(7), (V{21, 0, 0, 0, 0}));
}

TEST_F(GeomTest, HexahedronWithFaceReferences) {
    meshtest::MeshTable t = {
        3,
        {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
        {{7, 3, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {1, 2, 3, 4, 5, 6}}}};
    geom(t);
    EXPECT_EQ(geo2(), (V{3, 8, 12, 6, 1, 0, 0, 0, 0, 1, 8, 12, 6, 1, 1}));
    EXPECT_EQ(arr(3), (V{6, 1, 8, 15, 22, 29, 36, 3}));
    const V geo4 = arr(4);
    ASSERT_EQ(geo4.size(), 42u);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(geo4[7 * f], f + 1);
        EXPECT_EQ(geo4[7 * f + 1], 4);
        EXPECT_EQ(geo4[7 * f + 6], f + 1) << "reference of face " << f + 1;
    }
    // Face 1 (1, 4, 3, 2): edges (4,1) (4,3) (3,2) (2,1), all new.
    EXPECT_EQ(V(geo4.begin() + 2, geo4.begin() + 6), (V{-1, 2, 3, 4}));
    EXPECT_EQ(arr(7), V(8, 0));
}

TEST_F(GeomTest, GivenBoundaryComponentsSkipTheCount) {
    const std::int32_t iopt = geom({2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}}}}, 2);
    EXPECT_EQ(iopt, 2);
    const V g = geo2();
    EXPECT_EQ(g[10], 3); // NBSF by the boundary-vertex count
    EXPECT_EQ(g[13], 1);
    EXPECT_EQ(g[14], 2);
}

TEST_F(GeomTest, SeparateComponents) {
    // Two triangles apart and a segment: three components of the mesh and of its boundary.
    geom({2,
          {0, 0, 1, 0, 0, 1, 5, 5, 6, 5, 5, 6, 9, 9, 9, 8},
          {{3, 1, {1, 2, 3}}, {3, 1, {4, 5, 6}}, {2, 1, {7, 8}}}});
    const V g = geo2();
    EXPECT_EQ(g[4], 3); // NBVOL
    EXPECT_EQ(g[3], 3); // NBFAC: the segment's face too
    EXPECT_EQ(g[2], 7); // NBARET
    EXPECT_EQ(g[13], 3);
    EXPECT_EQ(g[14], 3);
    // The segment's face holds its edge, which it goes along from 7 up to 8: -7.
    const V geo4 = arr(4);
    EXPECT_EQ(V(geo4.end() - 4, geo4.end()), (V{3, 1, -7, 0}));
    const V geo5 = arr(5);
    EXPECT_EQ(V(geo5.end() - 3, geo5.end()), (V{8, 7, 0}));
}

TEST_F(GeomTest, SegmentsBetweenPointsOfHighNumbers) {
    // Keys of faces of two vertices exceed 32 bits beyond point 21,474.
    meshtest::MeshTable t{2, std::vector<float>(2 * 30002, 0.0f), {}};
    t.elems = {{2, 1, {30001, 30002}, {9, 0}}, {2, 1, {30002, 29999}}};
    geom(t);
    const V geo5 = arr(5);
    EXPECT_EQ(geo5, (V{30002, 30001, 0, 30002, 29999, 0}));
    EXPECT_EQ(arr(4), (V{1, 1, -1, 0, 2, 1, 2, 0}));
    EXPECT_EQ(arr(7)[30000], 9);
    EXPECT_EQ(geo2()[10], 3); // NBSF
}

TEST(GeomLarge, SegmentsWithVertexNumbersOf100000AndMore) {
    // A second vertex of 100000 or more does not fit beside the first in a key of base 100000:
    // the edges still join the segments' own vertices.
    base::SuperArray M{1500000};
    meshtest::init_super_array(M);
    meshtest::MeshTable t{2, std::vector<float>(2 * 150001, 0.0f), {}};
    t.elems = {{2, 1, {3, 150000}, {0, 9}}, {2, 1, {100000, 150001}}};
    meshtest::build_nopo(M, t, 1);
    std::int32_t iopt = 0;
    {
        meshtest::PrinterCapture cap; // the count of vertices met differs from NP: a warning
        base::nopgeo(M, 0, 1, 0, 2, iopt);
    }
    auto arr = [&](int i) { return meshtest::words(M, base::algeom.addr(i), base::algeom.len(i)); };
    // Both faces go up along their edges: items -1 and -2.
    EXPECT_EQ(arr(4), (V{1, 1, -1, 0, 2, 1, -2, 0}));
    EXPECT_EQ(arr(5), (V{150000, 3, 0, 150001, 100000, 0}));
    const V geo2 = arr(2);
    EXPECT_EQ(geo2[2], 2);  // NBARET
    EXPECT_EQ(geo2[10], 4); // NBSF
    EXPECT_EQ(geo2[11], 2); // NBAF
    EXPECT_EQ(geo2[14], 2); // components of the boundary
    EXPECT_EQ(arr(7)[149999], 9);
}

TEST_F(GeomTest, NodesApartFromPointsAreCompressedFirst) {
    with_separate_points();
    meshtest::PrinterCapture cap;
    std::int32_t iopt = 0;
    base::nopgeo(M, 0, 1, 0, 2, iopt);
    const auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "  ** WARNING NOPGEO :NCOPNP = 0 ==> COMPRESSION DE LA S.D");
    EXPECT_EQ(geo2(), (V{2, 3, 3, 1, 1, 1, 0, 0, 0, 0, 3, 3, 1, 1, 1}));
    EXPECT_EQ(arr(5), (V{2, 1, 0, 3, 2, 5, 3, 1, 0}));
    // The copy at the free level 35 is gone again.
    std::int32_t type = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(type, "NOZ%", iadr, lon, ierr, M);
    EXPECT_EQ(lon, 0);
    base::trouve(type, "NOZ5", iadr, lon, ierr, M);
    EXPECT_EQ(lon, 0);
}

TEST_F(GeomTest, CompressionKeepsTheReferencePart) {
    with_separate_points();
    const auto& t = base::alnopo;
    base::compre(M, 1, 0, 4, 0);
    EXPECT_EQ(meshtest::words(M, t.addr(5), t.len(5)),
              (V{3, 7, 4, 3, 1, 2, 3, 2, 0, 5, 0, 0, 0, 0}));
    const V nop2 = meshtest::words(M, t.addr(2), 27);
    EXPECT_EQ(nop2[3], 1);
    EXPECT_EQ(nop2[14], 3);
    EXPECT_EQ(nop2[23], 3);
    EXPECT_EQ(nop2[25], 14);
}

TEST_F(GeomTest, DoublePrecisionCoordinatesAreConvertedForGeo6) {
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}}}}, 1);
    // Give the mesh two-word coordinates.
    auto& t = base::alnopo;
    const double coor[6] = {0.25, -1.5, 3.0, 0.0, 1e-3, 7.0};
    std::int32_t iexist = 0;
    t.len(4) = 12;
    base::readre(5, base::char4(t.name(4)), t.addr(4), t.len(4), M, iexist);
    for (int k = 0; k < 6; ++k)
        M.d(t.addr(4) + 2 * k) = coor[k];
    M[t.addr(2) + 22] = 5;
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::saucsd(M, "NOPO", 1, base::sd_table(t), base::NTAB_NOPO, nomxtb, iadxtb);
    std::int32_t iopt = 0;
    base::nopgeo(M, 0, 1, 0, 2, iopt);
    ASSERT_EQ(base::algeom.len(6), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(M.r(base::algeom.addr(6) + k), static_cast<float>(coor[k]));
}

TEST_F(GeomTest, SavedOnAFileAndReadBack) {
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}, {}, {0, 5, 0}}}}, 1);
    const std::string file =
        ::testing::TempDir() + "geom_saved_" + std::to_string(getpid()) + ".dat";
    rt::OpenSpec spec;
    spec.file = file;
    spec.status = "REPLACE";
    spec.form = "UNFORMATTED";
    ASSERT_EQ(rt::open(33, spec), 0);
    std::int32_t iopt = 0;
    base::nopgeo(M, 0, 1, 33, 2, iopt);
    const V geo5 = arr(5), geo4 = arr(4);
    base::tuersd(M, "GEOM", 2, 0);
    rt::rewind(33);
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "GEOM", 33, 7, base::sd_table(base::algeom), base::NTAB_GEOM, nomxtb, iadxtb);
    rt::close(33, "DELETE");
    EXPECT_EQ(arr(5), geo5);
    EXPECT_EQ(arr(4), geo4);
    EXPECT_EQ(geo2(), (V{2, 3, 3, 1, 1, 1, 0, 0, 0, 0, 3, 3, 1, 1, 1}));
}

TEST_F(GeomTest, RebuildingALevelReplacesTheTopology) {
    geom({2, {0, 0, 1, 0, 0, 1, 1, 1}, {{3, 1, {1, 2, 3}, {7, 0, 0}}, {3, 1, {2, 4, 3}}}});
    geom({2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}, {0, 0, 0}, {0, 5, 0}}}});
    EXPECT_EQ(geo2(), (V{2, 3, 3, 1, 1, 1, 0, 0, 0, 0, 3, 3, 1, 1, 1}));
    EXPECT_EQ(arr(4), (V{1, 3, -1, -2, 3, 0}));
    EXPECT_EQ(arr(5), (V{2, 1, 0, 3, 2, 5, 3, 1, 0}));
    EXPECT_EQ(arr(7), (V{0, 0, 0}));
}

TEST_F(GeomTest, FaultsStop) {
    struct Bad {
        const char* what;
        meshtest::MeshTable t;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {"hinge, counted as a super-element",
         {2, {0, 0, 1, 0, 1, 1}, {{9, 1, {1, 2, 3}}}},
         "NSUP DOIT ETRE NUL"},
        {"no face", {2, {0, 0, 1, 1}, {{1, 1, {1}}, {1, 1, {2}}}}, "SONT NULLES"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EXIT(
            {
                meshtest::stdout_to_stderr();
                geom(b.t);
            },
            ::testing::ExitedWithCode(1), b.message);
    }
}

TEST(GeomRoom, FacesAndEdgesBeyondTheirRoomStop) {
    // A quadrangle face record takes 7 words; with 6 words of room the face builder stops.
    V geo4(6), geo5(9), work(4);
    std::int32_t lgeo5 = 9, nbaret = 0, nbaf = 0;
    V square = {1, 4, 1, 2, 3, 4, 0};
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            base::coar3d(2, square, 1, geo5, lgeo5, nbaret, work, 4, nbaf);
        },
        ::testing::ExitedWithCode(1), "PLACE MEMOIRE INSUFFISANTE");
    V room(12);
    lgeo5 = 12;
    base::coar3d(2, square, 1, room, lgeo5, nbaret, work, 4, nbaf);
    EXPECT_EQ(nbaret, 4);
    EXPECT_EQ(lgeo5, 12);
    EXPECT_EQ(square, (V{1, 4, -1, -2, -3, 4, 0}));
}

TEST(Coarbr, CountsComponentsOverTheEdgesConsidered) {
    // Edges (+2,1) (-3,2) (+5,4) over 6 vertices; vertex 6 is on no edge.
    const V geo5 = {2, 1, 0, -3, 2, 0, 5, 4, 0};
    V work(6);
    std::int32_t ncomp = 0, nbs = 0;
    base::coarbr(geo5, 3, work, 6, ncomp, nbs, 0);
    EXPECT_EQ(nbs, 5);
    EXPECT_EQ(ncomp, 2);
    base::coarbr(geo5, 3, work, 6, ncomp, nbs, 1);
    EXPECT_EQ(nbs, 4);
    EXPECT_EQ(ncomp, 2);
}

} // namespace
