// The affine maps of the operators in process: rotation about an axis, composition of a list,
// and the plane symmetry of a tetrahedron mesh (the SYMP of grid3x).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/mesh_tables.h"
#include "base/sd_types.h"
#include "gen2d/operators/element_reversal.h"
#include "gen2d/operators/modnop.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

std::array<float, 4> apply(const std::array<float, 16>& t, float x, float y, float z) {
    std::array<float, 4> p{x, y, z, 1};
    base::trsfo1(p, t);
    return p;
}

TEST(Rotaxx, ZeroAngleLeavesTheMatrix) {
    std::array<float, 16> t{};
    for (int k = 0; k < 16; ++k)
        t[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
    const auto before = t;
    ops::rotaxx(1, 2, 3, 0.3f, 0.4f, 0.5f, 0.0f, t);
    EXPECT_EQ(t, before);
}

TEST(Rotaxx, QuarterTurnsAboutAxesThroughAPoint) {
    const float q = 3.1415927f / 2;
    struct Case {
        float dx, dy, dz;
        std::array<float, 3> from, to; // about the axis through (1, 1, 1)
    };
    const Case cases[] = {
        {0, 0, 1, {2, 1, 1}, {1, 2, 1}},  // about +z: x towards y
        {0, 0, -1, {2, 1, 1}, {1, 0, 1}}, // about -z: the other way
        {1, 0, 0, {1, 2, 1}, {1, 1, 2}},  // about +x: y towards z
        {0, 1, 0, {1, 1, 2}, {2, 1, 1}},  // about +y: z towards x
        {0, 2, 0, {1, 1, 2}, {2, 1, 1}},  // the length of the direction does not count
    };
    for (const auto& c : cases) {
        std::array<float, 16> t{};
        base::matuni(t);
        ops::rotaxx(1, 1, 1, c.dx, c.dy, c.dz, q, t);
        const auto p = apply(t, c.from[0], c.from[1], c.from[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[static_cast<std::size_t>(k)], c.to[static_cast<std::size_t>(k)], 1e-5)
                << c.dx << " " << c.dy << " " << c.dz << " coordinate " << k;
        // The points of the axis stay.
        const auto a = apply(t, 1 + c.dx, 1 + c.dy, 1 + c.dz);
        EXPECT_NEAR(a[0], 1 + c.dx, 1e-5);
        EXPECT_NEAR(a[1], 1 + c.dy, 1e-5);
        EXPECT_NEAR(a[2], 1 + c.dz, 1e-5);
    }
}

TEST(Matnop, TheFirstTransformationActsFirst) {
    // A translation by (1, 0) then a quarter turn about the origin: (0, 0) -> (1, 0) -> (0, 1).
    std::array<float, 24> param{};
    param[0] = 1;
    param[12 + 2] = 1;
    param[12 + 6] = 90;
    const std::int32_t codes[2] = {1, 3};
    std::array<float, 9> a{};
    std::array<float, 3> b{};
    std::int32_t state = -1;
    ops::matnop(2, codes, param, 2, a, b, state);
    EXPECT_EQ(state, 0);
    EXPECT_NEAR(b[0], 0, 1e-6);
    EXPECT_NEAR(b[1], 1, 1e-6);

    const std::int32_t only_translations[2] = {1, 0};
    ops::matnop(2, only_translations, param, 2, a, b, state);
    EXPECT_EQ(state, 1);
    const std::int32_t none[2] = {0, 7};
    ops::matnop(2, none, param, 2, a, b, state);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(a, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(Matnop, DilatationAndSymmetryIn3D) {
    std::array<float, 12> dil{2, 3, 4, 1, 1, 1};
    const std::int32_t d[1] = {4};
    std::array<float, 9> a{};
    std::array<float, 3> b{};
    std::int32_t state = 0;
    ops::matnop(1, d, dil, 3, a, b, state);
    EXPECT_EQ(a, (std::array<float, 9>{2, 0, 0, 0, 3, 0, 0, 0, 4}));
    EXPECT_EQ(b, (std::array<float, 3>{-1, -2, -3}));
    // The plane z - 1 = 0: z' = 2 - z.
    std::array<float, 12> sym{0, 0, 1, -1};
    const std::int32_t s[1] = {2};
    ops::matnop(1, s, sym, 3, a, b, state);
    EXPECT_EQ(a, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, -1}));
    EXPECT_EQ(b, (std::array<float, 3>{0, 0, 2}));
}

TEST(Matnop, SymmetryWhoseCoefficientsSquareBeyondOneWordReals) {
    // 1e30 squared overflows a one-word real and 1e-30 squared vanishes in it: either way the
    // map must stay the reflection x' = -x - 2 D / A.
    struct Case {
        float a, d, shift;
    };
    for (const Case c : {Case{1e30f, 0, 0}, Case{1e30f, 2e30f, -4}, Case{1e-30f, 1e-30f, -2}}) {
        SCOPED_TRACE(c.a);
        std::array<float, 12> sym{c.a, 0, 0, c.d};
        const std::int32_t s[1] = {2};
        std::array<float, 9> a{};
        std::array<float, 3> b{};
        std::int32_t state = 3;
        ops::matnop(1, s, sym, 3, a, b, state);
        EXPECT_EQ(state, 0);
        EXPECT_EQ(a, (std::array<float, 9>{-1, 0, 0, 0, 1, 0, 0, 0, 1}));
        EXPECT_FLOAT_EQ(b[0], c.shift);
        EXPECT_EQ(b[1], 0);
        EXPECT_EQ(b[2], 0);
    }
}

TEST(Matnop, DilatationsMirrorWithAnOddCountOfNegativeFactors) {
    struct Case {
        const char* name;
        std::int32_t ntrans, ndim;
        std::array<std::int32_t, 2> codes;
        std::array<float, 24> param;
        bool mirror;
    };
    const Case cases[] = {
        {"one negative factor in 2D", 1, 2, {4, 0}, {-1, 3, 0, 0}, true},
        {"two negative factors in 2D", 1, 2, {4, 0}, {-1, -3, 0, 0}, false},
        {"the third factor of a plane mesh", 1, 2, {4, 0}, {1, 3, -1, 0}, false},
        {"one negative factor in 3D", 1, 3, {4, 0}, {1, 1, -2, 0}, true},
        {"three negative factors in 3D", 1, 3, {4, 0}, {-1, -1, -1, 0}, true},
        {"no negative factor", 1, 3, {4, 0}, {2, 3, 4, -5, -6, -7}, false},
        {"a translation", 1, 3, {1, 0}, {-1, 0, 0}, false},
        {"two mirroring dilatations",
         2,
         3,
         {4, 4},
         {-1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 1},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ops::dilatations_mirror(c.ntrans, c.codes, c.param, c.ndim), c.mirror);
    }
}

TEST(ElementReversal, RecordsReversedWithTheirReferences) {
    using R = std::vector<std::int32_t>;
    struct Case {
        const char* name;
        R record, reversed;
    };
    const Case cases[] = {
        {"hexahedron with faces, edges and vertices",
         R{7,  27, 3,  8,  1,  2,  3,  4,  5,  6,  7,  8,  1,  61, 62, 63, 64, 65, 66, 31,
           32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 81, 82, 83, 84, 85, 86, 87, 88},
         R{7,  27, 3,  8,  1,  4,  3,  2,  5,  8,  7,  6,  1,  61, 63, 62, 64, 66, 65, 34,
           33, 32, 31, 35, 38, 37, 36, 42, 41, 40, 39, 81, 84, 83, 82, 85, 88, 87, 86}},
        {"pentahedron with edges and vertices",
         R{6,  16, 1,  6,  1,  2,  3,  4,  5,  6,  2,  31, 32,
           33, 34, 35, 36, 37, 38, 39, 81, 82, 83, 84, 85, 86},
         R{6,  16, 1,  6,  1,  3,  2,  4,  6,  5,  2,  33, 32,
           31, 34, 36, 35, 39, 38, 37, 81, 83, 82, 84, 86, 85}},
        {"quadrangle without references", R{4, 0, 1, 4, 1, 2, 3, 4}, R{4, 0, 1, 4, 1, 4, 3, 2}},
        {"segment, left alone", R{2, 0, 1, 2, 1, 2}, R{2, 0, 1, 2, 1, 2}},
        {"hexahedron with more nodes than vertices, left alone",
         R{7, 0, 1, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, R{7, 0, 1, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R rec = c.record;
        ops::reverse_record(rec);
        EXPECT_EQ(rec, c.reversed);
        // Twice is once too many: the element comes back as it was.
        ops::reverse_record(rec);
        EXPECT_EQ(rec, c.record);
    }
}

TEST(Modnop, PlaneSymmetryOfATetrahedron) {
    base::SuperArray M(200000);
    meshtest::init_super_array(M);
    // A tetrahedron with references on its faces (5 on face 1 only) and on its first vertex.
    const meshtest::MeshTable tet = {
        3,
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
        {{5, 1, {1, 2, 3, 4}, {8, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0}}},
    };
    meshtest::build_nopo(M, tet, 1);
    std::array<float, 12> plane{0, 0, 1, 0}; // z = 0
    const std::int32_t code[1] = {2};
    ops::modnop(M, 0, 1, 0, 2, 1, code, plane, 1, 0, {}, 0, {});

    base::Alnopo& t = base::alnopo;
    ASSERT_GT(t.len(5), 0);
    // Nodes (1, 3, 2, 4), faces in the order (1, 3, 2, 4), edges (3, 2, 1, 4, 6, 5), points
    // (1, 3, 2, 4); the zero edge references stay, since the face references do.
    EXPECT_EQ(meshtest::words(M, t.addr(5), t.len(5)),
              (meshtest::V{5, 15, 1, 4, 1, 3, 2, 4, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0}));
    const auto z = [&](int p) { return M.r(t.addr(4) + 3 * (p - 1) + 2); };
    EXPECT_FLOAT_EQ(z(4), -1.0f);
    EXPECT_FLOAT_EQ(z(2), 0.0f);
    // The descriptor of the new level says so.
    EXPECT_EQ(M[t.addr(0) + 29], 2);
}

} // namespace
