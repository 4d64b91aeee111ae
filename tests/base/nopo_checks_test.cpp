// The checks of a mesh read from a file (every record of a code of the catalogue, its nodes
// and points among those of the mesh, within NOP5) and the search of coordinates that are not
// finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/nopo_checks.h"
#include "sd_fixture.h"

namespace {

using namespace sdtest;

// Damages a small mesh held in the super array and checks that the element check and the search of
// non-finite coordinates find the fault. Each case below replaces the NOP5 records, sets the
// matching words of NOP2 and calls check_read_nopo, which returns for a sound mesh and otherwise
// ends the process with a message. The last test writes infinities and NaNs among the coordinates
// and expects the number of the point, counted from 1, or 0 when there is none.
struct Damage {
    const char* what;
    std::vector<std::int32_t> nop5; // the records of the hand-built mesh (3 nodes and points)
    std::int32_t ncopnp;            // NOP2 word 4
    const char* message;            // empty: the mesh is accepted
};

class ReadMesh : public SdTest, public testing::WithParamInterface<Damage> {};

TEST_P(ReadMesh, RecordsOutsideTheMeshAreRefusedByElement) {
    const Damage& c = GetParam();
    Nopo n = build_nopo(M(), 2, 0);
    std::int32_t iexist = 0;
    // The new length goes into the table first, because readre is given this word; the loop then
    // uses the address found in xtb[17] after the call.
    n.xtb[18] = static_cast<std::int32_t>(c.nop5.size());
    base::readre(1, "NO25", n.xtb[17], n.xtb[18], M(), iexist);
    for (std::size_t k = 0; k < c.nop5.size(); ++k)
        M()[n.xtb[17] + static_cast<std::int64_t>(k)] = c.nop5[k];
    // xtb[8] is the address of NOP2, so offset 3 is its word 4.
    const std::int32_t a2 = n.xtb[8];
    M()[a2 + 3] = c.ncopnp;
    M()[a2 + 4] = 2; // two elements
    if (std::string(c.message).empty()) {
        // A sound mesh passes simply because the call returns.
        base::check_read_nopo(M(), n.xtb, "ESSAI");
        return;
    }
    const std::string out = exit1_output([&] { base::check_read_nopo(M(), n.xtb, "ESSAI"); });
    // The first record is the same sound triangle in all cases, so the element named is the
    // second.
    EXPECT_EQ(out, std::string("\n %% ERREUR ESSAI : S.D. NOPO DEFECTUEUSE, L'ELEMENT         2 ") +
                       c.message + "\n\n");
}

// A record holds the code, the count of reference words, one more word, the node count and the
// nodes, then the points if ncopnp is 0, then the references. In past_the_array the second record
// starts at word 8 and announces 3 nodes from word 12, but the array ends at word 13. The names
// become part of the test names, so they must be unique and use letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMesh,
    testing::Values(
        Damage{"sound", {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, 2, 3, 1}, 1, ""},
        Damage{"sound_with_references", {3, 0, 1, 3, 1, 2, 3, 2, 3, 1, 2, 3, 1, 3, 5, 6}, 1, ""},
        Damage{"node_zero",
               {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, 2, 0, 1},
               1,
               "A LE NOEUD           0 HORS DE 1 A         3"},
        Damage{"node_negative",
               {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, 2, -1, 1},
               1,
               "A LE NOEUD          -1 HORS DE 1 A         3"},
        Damage{"node_above_noe",
               {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, 2, 4, 1},
               1,
               "A LE NOEUD           4 HORS DE 1 A         3"},
        Damage{"code_zero",
               {3, 0, 1, 3, 1, 2, 3, 0, 0, 1, 2, 3, 1},
               1,
               "A LE CODE           0 HORS DU CATALOGUE DES ELEMENTS"},
        Damage{"code_eleven",
               {3, 0, 1, 3, 1, 2, 3, 11, 0, 1, 2, 3, 1},
               1,
               "A LE CODE          11 HORS DU CATALOGUE DES ELEMENTS"},
        Damage{"past_the_array",
               {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, 3, 3, 1},
               1,
               "DEBORDE DU TABLEAU NOP5 OU A DES NOMBRES NEGATIFS"},
        Damage{"references_past_the_array",
               {3, 0, 1, 3, 1, 2, 3, 2, 4, 1, 2, 3, 1, 3, 0},
               1,
               "DEBORDE DU TABLEAU NOP5 OU A DES NOMBRES NEGATIFS"},
        Damage{"negative_node_count",
               {3, 0, 1, 3, 1, 2, 3, 2, 0, 1, -2, 3, 1},
               1,
               "DEBORDE DU TABLEAU NOP5 OU A DES NOMBRES NEGATIFS"},
        // Nodes apart from points: the points are numbers of NOP4 entries.
        Damage{"points_apart", {3, 0, 1, 3, 1, 2, 3, 3, 1, 2, 3, 2, 0, 1, 2, 1, 2, 2, 3, 2}, 0, ""},
        Damage{"point_above_np",
               {3, 0, 1, 3, 1, 2, 3, 3, 1, 2, 3, 2, 0, 1, 2, 1, 2, 2, 3, 4},
               0,
               "A LE POINT           4 HORS DE 1 A         3"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SdTest, NonFinitePointsAreFoundByNumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(base::nonfinite_point(std::vector<float>{0, 1, 2, 3}, 2), 0);
    // Index 3 with 2 coordinates per point belongs to point 3 / 2 + 1 = 2.
    EXPECT_EQ(base::nonfinite_point(std::vector<float>{0, 1, 2, nan, 4, 5}, 2), 2);
    EXPECT_EQ(base::nonfinite_point(std::vector<float>{0, 1, 2, 3, 4, 5, -inf, 7, 8}, 3), 3);
    // Large values of either sign are still finite and must not be reported.
    EXPECT_EQ(base::nonfinite_point(std::vector<float>{3e38f, -3e38f}, 2), 0);
    // The coordinates of a mesh, in one-word and in two-word reals.
    Nopo n = build_nopo(M(), 2, 0);
    EXPECT_EQ(base::nonfinite_point(M(), n.xtb), 0);
    M().r(n.xtb[14] + 3) = inf;
    EXPECT_EQ(base::nonfinite_point(M(), n.xtb), 2);
    std::int32_t iexist = 0;
    // Three points of two coordinates, each in two words, need 12 words.
    n.xtb[15] = 12;
    base::readre(5, "NO24", n.xtb[14], 12, M(), iexist);
    // Each real takes two words, hence the step of 2.
    for (int k = 0; k < 6; ++k)
        M().d(n.xtb[14] + 2 * k) = k;
    // Offset 22 of NOP2 tells the search to read two-word reals; it holds the same 5 that was
    // given to readre.
    M()[n.xtb[8] + 22] = 5;
    EXPECT_EQ(base::nonfinite_point(M(), n.xtb), 0);
    // Word 10 is where the sixth real starts, the second coordinate of point 3.
    M().d(n.xtb[14] + 10) = std::nan("");
    EXPECT_EQ(base::nonfinite_point(M(), n.xtb), 3);
    const std::string out = exit1_output([] { base::refuse_nonfinite_point("ESSAI", 3); });
    EXPECT_EQ(out, "\n %% ERREUR ESSAI : LE POINT         3 A UNE COORDONNEE NON FINIE\n\n");
}

} // namespace
