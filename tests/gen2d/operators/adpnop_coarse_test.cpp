// ADPO on a mesh whose NOP3 lists coarse elements: the new NOP3 gives the positions of the
// same records in the new NOP5.
#include <gtest/gtest.h>

#include <vector>

#include "base/allocator.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "gen2d/operators/adpnop.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

TEST(AdpnopCoarse, CoarseElementsFollowTheirRecords) {
    base::SuperArray M(200000);
    meshtest::init_super_array(M);
    // Two triangles without references: records of 7 words at positions 1 and 8.
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 1, 1, 0, 1}, {{3, 1, {1, 2, 3}}, {3, 1, {1, 3, 4}}}},
                         1);
    base::Alnopo t;
    std::int32_t nom = 0, iad = 0, iexist = 0;
    base::sdrest(M, "NOPO", 0, 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);
    ASSERT_EQ(M[t.addr(5) + 7], 3); // the second record starts at position 8
    // The second record is the one coarse element.
    t.len(3) = 1;
    base::readre(1, base::char4(t.name(3)), t.addr(3), 1, M, iexist);
    M[t.addr(3)] = 8;
    M[t.addr(2) + 24] = 1; // NBEGM
    base::saucsd(M, "NOPO", 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);

    ops::adpnop(M, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2);

    base::Alnopo o;
    base::sdrest(M, "NOPO", 0, 2, base::sd_table(o), base::NTAB_NOPO, nom, iad);
    ASSERT_EQ(o.len(3), 1);
    EXPECT_EQ(M[o.addr(2) + 24], 1);
    // Each record now holds 6 nodes, a point count and 3 points: 4 + 6 + 1 + 3 = 14 words.
    EXPECT_EQ(M[o.addr(3)], 15);
    EXPECT_EQ(M[o.addr(5) + 14], 3);
    EXPECT_EQ(M[o.addr(2) + 25], 28); // LNOP5
}

} // namespace
