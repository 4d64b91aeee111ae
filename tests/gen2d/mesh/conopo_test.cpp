// The mesh builder: every word of NOP2, the coordinates and the element records of small
// meshes, the arrays and the saved table it leaves in M, and its print lines.
#include "gen2d/mesh/conopo.h"

#include <gtest/gtest.h>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/sd_types.h"
#include "gen2d/mesh/nopo_alloc.h"
#include "gen2d/mesh/nopo_codec.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using meshtest::V;

// Two quadrangles side by side, with references on their boundary sides and two corners.
//   4 --- 5 --- 6
//   |  A  |  B  |
//   1 --- 2 --- 3
const meshtest::MeshTable quads = {
    2,
    {0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 1},
    {{4, 1, {1, 2, 5, 4}, {5, 0, 0, 0}, {1, 0, 3, 4}},
     {4, 2, {2, 3, 6, 5}, {0, 6, 0, 0}, {1, 2, 3, 0}}},
};

// nop2() and nop5() find their arrays through base::alnopo, a global table that build_nopo
// refills, so a test must build first and then sees the last mesh built. M itself is new for each
// test.
class ConopoTest : public ::testing::Test {
  protected:
    base::SuperArray M{20000};
    void SetUp() override { meshtest::init_super_array(M); }
    V nop2() { return meshtest::words(M, base::alnopo.addr(2), 27); }
    V nop5() { return meshtest::words(M, base::alnopo.addr(5), base::alnopo.len(5)); }
};

// Both records have 4 + 4 + 9 = 17 words, hence LNOP5 = 34. The spread of 5 is the largest
// difference of node numbers inside one element plus one: 5 - 1 + 1 for A, 6 - 2 + 1 for B.
TEST_F(ConopoTest, QuadrangleGrid) {
    meshtest::build_nopo(M, quads, 3);
    //          NDIM NDSR NDSD NCOPNP NE NEPO..NSUP             NEF NOE 16..21          NP
    EXPECT_EQ(nop2(), (V{2, 6, 2, 1, 2, 0, 0, 0, 2, 0, 0, 0, 0, 2, 6, 0, 0, 0, 0, 0, 0, 6,
                         // NTYCOO spread NBEGM LNOP5 NTACOO
                         2, 5, 0, 34, 1}));
    // The mesh table lists vertex references before edge references, while a record stores the
    // edges first: element A has 2, 1 0 3 4, 5 0 0 0, where the leading 2 marks an edge part
    // followed by a vertex part.
    EXPECT_EQ(nop5(), (V{4, 9, 1, 4, 1, 2, 5, 4, 2, 1, 0, 3, 4, 5, 0, 0, 0,
                         4, 9, 2, 4, 2, 3, 6, 5, 2, 1, 2, 3, 0, 0, 6, 0, 0}));
    ASSERT_EQ(base::alnopo.len(4), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(M.r(base::alnopo.addr(4) + k), quads.coor[k]);
}

TEST_F(ConopoTest, MixedTrianglesAndSegments) {
    meshtest::build_nopo(M, meshtest::mixed, 0);
    // The spread of 4 comes from the last segment, nodes 4 and 1. The record lengths 14 + 7 + 9 +
    // 6 add up to 36.
    EXPECT_EQ(nop2(), (V{2, 9, 3, 1, 4, 0, 2, 2, 0, 0, 0, 0,  0, 2,
                         4, 0, 0, 0, 0, 0, 0, 4, 2, 4, 0, 36, 1}));
    EXPECT_EQ(nop5(), (V{3, 7, 1, 3, 1, 2, 3, 2, 9, 0, 0, 0, 0, 0, //
                         3, 0, 1, 3, 1, 3, 4,                      //
                         2, 3, 3, 2, 1, 2, 3, 7, 8,                //
                         2, 0, 3, 2, 4, 1}));
}

// Level 12 appears in the array names as the single character C.
TEST_F(ConopoTest, ArraysDescriptorAndSavedTable) {
    meshtest::build_nopo(M, quads, 12);
    auto& t = base::alnopo;
    const char* names[6] = {"NOC0", "NOC1", "NOC2", "NOC3", "NOC4", "NOC5"};
    const std::int32_t lengths[6] = {32, 0, 27, 0, 12, 34};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(base::char4(t.name(i)), names[i]);
        EXPECT_EQ(t.len(i), lengths[i]);
        std::int32_t type = 0, iadr = 0, lon = 0, ierr = 0;
        base::trouve(type, names[i], iadr, lon, ierr, M);
        EXPECT_EQ(lon, lengths[i]);
        // NOC1 and NOC3 are empty, so only their length of 0 is checked; address and type are
        // compared just for arrays that hold words.
        if (lengths[i] > 0) {
            EXPECT_EQ(iadr, t.addr(i));
            EXPECT_EQ(type, i == 4 ? 2 : 1);
        }
    }
    const V desc = meshtest::words(M, t.addr(0), 32);
    EXPECT_EQ(base::char4(desc[0]), "ESSA");
    EXPECT_EQ(base::char4(desc[28]), "NOPO");
    EXPECT_EQ(desc[29], 12);
    EXPECT_EQ(desc[30], 0);
    EXPECT_EQ(desc[31], 0);
    // The saved table holds the table as built.
    std::int32_t type = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(type, "NOC%", iadr, lon, ierr, M);
    ASSERT_EQ(lon, 19);
    // Positions in the table and addresses in M both count from 1, hence the - 1. Word 1 is left
    // out of the comparison.
    for (int k = 2; k <= 19; ++k)
        EXPECT_EQ(M[iadr + k - 1], t[k]) << "word " << k;
}

// A mesh with points but no element is accepted: NOP5 gets length 0 and the spread falls back to
// 1.
TEST_F(ConopoTest, NoElementLeavesNoNop5) {
    std::int32_t before = 0, ipos = 0;
    base::maxtam(M, ipos, before);
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 0, 1}, {}}, 1);
    const V w = nop2();
    EXPECT_EQ(w[4], 0);  // NE
    EXPECT_EQ(w[23], 1); // spread
    EXPECT_EQ(w[25], 0); // LNOP5
    EXPECT_EQ(base::alnopo.len(5), 0);
    std::int32_t type = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(type, "NO15", iadr, lon, ierr, M);
    EXPECT_EQ(lon, 0);
    // The memory taken for encoding is free again: what is left is what M had, less the
    // structure's three arrays and its saved table.
    std::int32_t after = 0;
    base::maxtam(M, ipos, after);
    // The structure keeps 32 + 27 + 6 words and the saved table 19, together 84. The bound of 200
    // leaves a margin for the allocator's own words, yet a forgotten work array larger than that
    // margin would fail here.
    EXPECT_GT(after, before - 200);
}

// The second mesh has a longer NOP5 (36 words after 34) and a shorter NOP4 (8 after 12), so
// lengths kept from the first build would show in either direction.
TEST_F(ConopoTest, RebuildingALevelReplacesTheMesh) {
    meshtest::build_nopo(M, quads, 5);
    meshtest::build_nopo(M, meshtest::mixed, 5);
    EXPECT_EQ(nop2()[4], 4);
    EXPECT_EQ(base::alnopo.len(5), 36);
    EXPECT_EQ(base::alnopo.len(4), 8);
}

TEST_F(ConopoTest, PrintLinesByLevel) {
    const std::string amps = " " + std::string(78, '&');
    auto trimmed = [](std::vector<std::string> lines) {
        // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased and compares equal to "".
        for (auto& l : lines)
            l.erase(l.find_last_not_of(' ') + 1);
        return lines;
    };
    {
        meshtest::PrinterCapture cap;
        base::trava1.bavard() = 0;
        meshtest::build_nopo(M, meshtest::mixed, 3);
        EXPECT_TRUE(cap.lines().empty());
    }
    {
        meshtest::PrinterCapture cap;
        base::trava1.bavard() = 1;
        meshtest::build_nopo(M, meshtest::mixed, 3);
        EXPECT_EQ(trimmed(cap.lines()),
                  (std::vector<std::string>{amps, " MODULE CONOPO : ESSAI", amps, "", amps,
                                            " FIN DU MODULE CONOPO", amps}));
    }
    {
        meshtest::PrinterCapture cap;
        base::trava1.bavard() = 2;
        meshtest::build_nopo(M, meshtest::mixed, 3);
        EXPECT_EQ(trimmed(cap.lines()),
                  (std::vector<std::string>{amps, " MODULE CONOPO : ESSAI", amps, "",
                                            " DIMENSION DE L' ESPACE        ( NDIM )   :     2",
                                            " FICHIER DE LA S.D.S. NOPO      ( NFNOPO ) :     0",
                                            " NIVEAU  DE LA S.D.S. NOPO      ( NINOPO ) :     3",
                                            amps, " FIN DU MODULE CONOPO", amps}));
    }
    // The print level is global and outlives the fixture. The checks above are EXPECTs, which do
    // not leave the test on failure, so this reset is still reached.
    base::trava1.bavard() = 0;
}

// Positions start at 1 and move 1, 15, 22, 31, 37 over the four records, ending one past the 36
// words.
TEST_F(ConopoTest, Nop5WalkEndsAtItsLength) {
    meshtest::build_nopo(M, meshtest::mixed, 0);
    const auto n5 = M.ints(base::alnopo.addr(5), base::alnopo.len(5));
    std::int32_t p = 1;
    for (int e = 0; e < 4; ++e)
        p = gen2d::isnop5(n5, p, 1);
    EXPECT_EQ(p, base::alnopo.len(5) + 1);
}

} // namespace

namespace {

class AllocFrontTest : public ::testing::Test {
  protected:
    base::SuperArray M{4000};
    void SetUp() override { meshtest::init_super_array(M); }
    // Gives the length in words of M, not in values, which is why the tests below multiply by the
    // size of the type.
    std::int32_t length(const char* name) {
        std::int32_t type = 0, iadr = 0, lon = 0, ierr = 0;
        base::trouve(type, name, iadr, lon, ierr, M);
        return lon;
    }
};

TEST_F(AllocFrontTest, AlloueCountsWordsByType) {
    const struct {
        const char* name;
        std::int32_t type, nval, words;
    } cases[] = {{"AI", 1, 10, 10}, {"AR", 2, 10, 10}, {"AC", 4, 3, 3},
                 {"AD", 5, 10, 20}, {"AZ", 6, 4, 8},   {"AQ", 7, 5, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t iadr = 0;
        gen2d::alloue(M, c.name, c.nval, c.type, iadr);
        EXPECT_EQ(length(c.name), c.words);
        if (c.type >= 5) {
            // Addresses count from 1, so a two-word type must start at 1, 3, 5 and so on, and a
            // four-word type at 1, 5, 9.
            EXPECT_EQ((iadr - 1) % (c.type == 7 ? 4 : 2), 0);
        }
    }
}

TEST_F(AllocFrontTest, AllmaxTakesAllThatIsLeft) {
    const struct {
        std::int32_t type;
        const char* name;
    } cases[] = {{1, "BIGI"}, {2, "BIGR"}, {5, "BIGD"}, {6, "BIGZ"}, {7, "BIGQ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t ipos = 0, l = 0;
        base::maxtam(M, ipos, l);
        l -= base::nbmcha(c.name);
        std::int32_t nval = 0, iadr = 0;
        gen2d::allmax(M, c.name, nval, c.type, iadr);
        // With l = 100 this expects 103 one-word values, 51 two-word values (102 words) or 25
        // four-word values (100 words); the divisions round down.
        const std::int32_t want = c.type <= 4 ? l + 3 : c.type <= 6 ? (l + 2) / 2 : l / 4;
        EXPECT_EQ(nval, want);
        EXPECT_EQ(length(c.name), c.type <= 4 ? nval : c.type <= 6 ? 2 * nval : 4 * nval);
        std::int32_t after = 0;
        base::maxtam(M, ipos, after);
        EXPECT_EQ(after, 0); // nothing of any size is left
        // The array holds all the room there was, so it must be freed before the next type can be
        // tried.
        base::tuer(c.name, M);
    }
}

// Unlike an empty NOP5, an empty coordinate array is an error: no point means 2 x 0 words asked of
// the allocator. The death check matches only stderr, so the child process first sends its stdout
// there.
TEST_F(AllocFrontTest, NoPointStopsInTheAllocator) {
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            meshtest::build_nopo(M, {2, {}, {}}, 1);
        },
        "LA LONGUEUR DU TABLEAU EST NEGATIVE OU NULLE.*ARRET ERRONE, CODE +86");
}

} // namespace
