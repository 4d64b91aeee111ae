// The interpreter run inside the test process: the print-level rule, the meshes of MANU and
// OBJE as their element records, and the renumbering of the vertices given by MANU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/startup.h"
#include "gen2d/driver/manu.h"
#include "gen2d/mesh/sauver.h"
#include "gen2d/mesh/user_routines.h"
#include "interpreter_fixture.h"

namespace {

using V = std::vector<std::int32_t>;
using drivertest::nopo_array;
using drivertest::nopo_coordinates;
using drivertest::run_file;

// The level a file leaves in trava1 word 30.
struct LevelCase {
    const char* keywords;
    std::int32_t level;
};

TEST(PrintLevel, AdjustedAfterEveryKeywordIncludingThoseWithoutLevel) {
    const LevelCase cases[] = {
        {"TUER 0 0", 0},              // 0 stays 0, FIN leaves it
        {"TUER 1 0", 1},              // 1 stays 1
        {"TUER 2 0", 1},              // 2 runs at 1
        {"TUER 3 0", 1},              // 3 runs at 2, FIN lowers it to 1
        {"TUER 5 0", 3},              // 5 runs at 4, FIN leaves 3
        {"TUER 5 0 DESS 1 2 3 4", 2}, // DESS lowers the 4 left before it
        {"TUER 5 0 EXTR 1 2 0", 2},   // so does EXTR
        {"TUER 5 0 F", 3},            // F ends the file like FIN (the FIN after it is not read)
        {"TUER 10 0", 10},            // 10 stays 10
        {"TUER 11 0", 10},            // 11 runs at 10
        {"TUER -3 0", -3},            // negative levels are left alone
    };
    for (const auto& c : cases) {
        base::trava1.bavard() = 0;
        // The listing at levels up to 10 is not looked at here.
        (void)run_file(std::string("'NIVEAUX'\n") + c.keywords + "\nFIN\n");
        EXPECT_EQ(base::trava1.bavard(), c.level) << c.keywords;
    }
    base::trava1.bavard() = 0;
}

TEST(Interpreter, KeywordsAreUpperCasedAndComparedOnFourCharacters) {
    base::trava1.bavard() = 0;
    (void)run_file("'MOTS'\npoin 0 1\n1 1 0. 0.\nobjet 0 31 3 1\nfin\n");
    const V nop2 = nopo_array(31, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[7], 1); // NTRI: OBJET selected OBJE
}

TEST(Interpreter, NumeWithoutPairsBuildsNothing) {
    (void)run_file("'NUME'\nNUME 0 32 33 0 0\nFIN\n");
    EXPECT_TRUE(nopo_array(33, 0).empty());
}

TEST(Manu, TwoTrianglesWithEdgeReferences) {
    const std::string out =
        run_file("'MANU'\nPOIN 0 4\n1 11 0. 0.\n2 12 1. 0.\n3 13 1. 1.\n"
                 "4 14 0. 1.\nMANU 0 1 2\n3 1 1 2 3 5 6 7\n3 2 3 2 4 0 0 0\nFIN\n");
    EXPECT_EQ(out, "");
    const V nop2 = nopo_array(1, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[0], 2);  // NDIM
    EXPECT_EQ(nop2[1], 14); // NDSR: highest vertex reference of the second triangle
    EXPECT_EQ(nop2[2], 2);  // NDSD
    EXPECT_EQ(nop2[4], 2);  // NE
    EXPECT_EQ(nop2[13], 2); // NEF
    EXPECT_EQ(nop2[21], 4); // NP
    // Element 1: edge references and the point references of POIN (kind 2); element 2: no
    // edge reference, vertex references only (kind 3).
    EXPECT_EQ(nopo_array(1, 5), (V{3, 7, 1, 3, 1, 2, 3, 2, 5,  6,  7, 11, 12, 13, //
                                   3, 4, 2, 3, 3, 2, 4, 3, 13, 12, 14}));
    EXPECT_EQ(nopo_coordinates(1), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
}

TEST(Manu, NodesNumberedInOrderOfFirstUse) {
    (void)run_file("'MANU'\nPOIN 0 30\n" + [] {
        std::string cards;
        for (int p = 1; p <= 30; ++p)
            cards += std::to_string(p) + " 0 " + std::to_string(p) + ". " + std::to_string(2 * p) +
                     ".\n";
        return cards;
    }() + "MANU 0 2 2\n2 1 30 10\n3 1 20 10 30 0 0 0\nFIN\n");
    EXPECT_EQ(nopo_array(2, 5), (V{2, 0, 1, 2, 1, 2, 3, 0, 1, 3, 3, 2, 1}));
    EXPECT_EQ(nopo_coordinates(2), (std::vector<float>{30, 60, 10, 20, 20, 40}));
}

TEST(Manu, ElementsWithMoreThanFourVerticesAndEdges) {
    // Two hexahedra need 10 words of element list and 12 edge references each: more than the
    // usual room of 6 and 4 words per element. The edge references also serve as face
    // references, taken 6 per element from the start of the same list.
    std::string cards = "'HEXA'\nPOIN 0 12\n";
    for (int p = 1; p <= 12; ++p)
        cards += std::to_string(p) + " " + std::to_string(100 + p) + " 0. 0.\n";
    cards += "MANU 0 3 2\n7 1 1 2 3 4 5 6 7 8  1 2 3 4 5 6 7 8 9 10 11 12\n"
             "7 2 5 6 7 8 9 10 11 12  0 0 0 0 0 0 0 0 0 0 0 0\nFIN\n";
    (void)run_file(cards);
    V expected = {7, 27, 1, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 2, 3, 4, 5, 6};
    for (int k = 1; k <= 12; ++k)
        expected.push_back(k);
    for (int k = 101; k <= 108; ++k)
        expected.push_back(k);
    for (int k : {7, 27, 2, 8, 5, 6, 7, 8, 9, 10, 11, 12, 1, 7, 8, 9, 10, 11, 12})
        expected.push_back(k);
    for (int k = 0; k < 12; ++k)
        expected.push_back(0);
    for (int k = 105; k <= 112; ++k)
        expected.push_back(k);
    EXPECT_EQ(nopo_array(3, 5), expected);
    EXPECT_EQ(nopo_array(3, 2)[11], 2); // NHEX
}

TEST(Renus, CompactNumberingTable) {
    struct Case {
        V num;
        std::int32_t ne;
        V nuc;
        V renumbered;
    };
    const Case cases[] = {
        {{3, 1, 1, 2, 3, 3, 1, 3, 2, 4},
         2,
         {1, 2, 3, 4, -100, -100},
         {3, 1, 1, 2, 3, 3, 1, 3, 2, 4}},
        {{2, 1, 3, 7, 1, 1, 7}, 2, {3, 7, -100}, {2, 1, 1, 2, 1, 1, 2}},
        {{3, 5, 10, 20, 30}, 1, {10, 20, 30}, {3, 5, 1, 2, 3}},
        {{1, 1, 9, 1, 1, 9, 1, 1, 9}, 3, {9, -100, -100}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        V num = c.num;
        V nuc(c.nuc.size(), 0);
        std::int32_t npu = 0;
        gen2d::renus(num, c.ne, nuc, npu, num);
        EXPECT_EQ(nuc, c.nuc);
        EXPECT_EQ(npu, static_cast<std::int32_t>(std::count_if(c.nuc.begin(), c.nuc.end(),
                                                               [](int v) { return v != -100; })));
        EXPECT_EQ(num, c.renumbered);
    }
}

TEST(Renus, Compr2RemovesMarkedEntries) {
    V list = {5, -100, -100, 6};
    std::int32_t n = 4, nrem = 0;
    gen2d::compr2(list, n, nrem);
    EXPECT_EQ(list, (V{5, 6, -100, -100}));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nrem, 2);
    V none = {1, 2};
    n = 2;
    gen2d::compr2(none, n, nrem);
    EXPECT_EQ(none, (V{1, 2}));
    EXPECT_EQ(nrem, 0);
}

TEST(Typmot, WordsPerValue) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 2}, {6, 2}, {7, 4}, {0, 1}, {1, 1},
                                                           {2, 1}, {4, 1}, {9, 1}, {-1, 1}};
    for (auto [type, words] : cases) {
        std::int32_t nw = 0;
        gen2d::typmot(type, nw);
        EXPECT_EQ(nw, words) << type;
    }
}

TEST(Obje, CatalogueElements) {
    struct Case {
        const char* params; // level, code, IREF
        std::int32_t level;
        std::int32_t ndim, ndsr;
        V nop5;
        std::vector<float> coor;
    };
    const Case cases[] = {
        // The unit square, edge references 1 to 4 and vertex references 5 to 8.
        {"40 4 1",
         40,
         2,
         8,
         {4, 9, 1, 4, 1, 2, 3, 4, 2, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 0, 1, 0, 1, 1, 0, 1}},
        // The unit cube without references: dimension 3, no reference part.
        {"41 7 0", 41, 3, 0, {7, 0, 1, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 1, 0, 0, 1, 1,
                                                                    0, 0, 1, 0, 0, 0, 1, 1,
                                                                    0, 1, 1, 1, 1, 0, 1, 1}},
        // The tetrahedron with references: faces 1-4, edges 5-10, vertices 11-14 (kind 1).
        {"42 5 1",
         42,
         3,
         14,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
        // The hinge: (-1, 0), (0, 1), (1, 0); vertex references only, its edges being 2.
        {"43 9 1", 43, 2, 5, {9, 4, 1, 3, 1, 2, 3, 3, 3, 4, 5}, {-1, 0, 0, 1, 1, 0}},
        // The segment with vertex references 1 and 2.
        {"44 2 1", 44, 2, 2, {2, 3, 1, 2, 1, 2, 3, 1, 2}, {0, 0, 1, 0}},
        // The point: its vertex reference 1.
        {"45 1 1", 45, 2, 1, {1, 2, 1, 1, 1, 3, 1}, {0, 0}},
        // The unit triangle: edges 1 to 3, vertices 4 to 6.
        {"46 3 1", 46, 2, 6, {3, 7, 1, 3, 1, 2, 3, 2, 1, 2, 3, 4, 5, 6}, {0, 0, 1, 0, 0, 1}},
        // The unit prism without references: dimension 3.
        {"47 6 0",
         47,
         3,
         0,
         {6, 0, 1, 6, 1, 2, 3, 4, 5, 6},
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        (void)run_file(std::string("'OBJE'\nOBJE 0 ") + c.params + "\nFIN\n");
        const V nop2 = nopo_array(c.level, 2);
        ASSERT_EQ(nop2.size(), 27u) << c.params;
        EXPECT_EQ(nop2[0], c.ndim) << c.params;
        EXPECT_EQ(nop2[1], c.ndsr) << c.params;
        EXPECT_EQ(nopo_array(c.level, 5), c.nop5) << c.params;
        EXPECT_EQ(nopo_coordinates(c.level), c.coor) << c.params;
    }
}

TEST(Obje, HingeWithSixVerticesHasAllItsVerticesAtTheOrigin) {
    const std::string out = run_file("'OBJE'\nOBJE 0 48 10 0\nFIN\n");
    EXPECT_EQ(out, " %% ERREUR MAOBJE : CAS NON PREVU   (NCGE) :     10\n");
    EXPECT_EQ(nopo_array(48, 5), (V{10, 0, 1, 6, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nopo_coordinates(48), std::vector<float>(12, 0.0f));
}

TEST(Obje, LowestDimensionRaisesPlaneElementsToThree) {
    // As the 3D program calls it: plane elements get z = 0.
    struct Case {
        std::int32_t ncge, level;
        std::vector<float> coor;
    };
    const Case cases[] = {
        {3, 70, {0, 0, 0, 1, 0, 0, 0, 1, 0}},
        {9, 71, {-1, 0, 0, 1, 1, 0, 0, 0, 0}},
        {7, 72, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}},
    };
    base::trava1.bavard() = 0;
    for (const auto& c : cases) {
        gen2d::maobje(drivertest::started_array(), c.ncge, 3, 0, 0, c.level);
        const V nop2 = nopo_array(c.level, 2);
        ASSERT_EQ(nop2.size(), 27u) << c.ncge;
        EXPECT_EQ(nop2[0], 3) << c.ncge;
        EXPECT_EQ(nopo_coordinates(c.level), c.coor) << c.ncge;
    }
}

TEST(Interpreter, FinFreesTheDescriptionAndKeepsTheMeshes) {
    // Points, lines, a mesh given by hand: after FIN only the mesh is left in M.
    (void)run_file("'ETAT'\nPOIN 0 3\n1 1 0. 0.\n2 2 1. 0.\n3 3 0. 1.\n"
                   "LIGN 0 2\n1 3 1 2 11 0 1.\n2 2 2 3 12 0 1.\n"
                   "MANU 0 34 1\n3 1 1 2 3 0 0 0\nFIN\n");
    base::SuperArray& M = drivertest::started_array();
    for (const char* name : {":COO", ":RPC", ":POI", ":LIG", ":INT", ":RAI", ":COL", ":CLI", ":NUM",
                             ":RES", ":REA", ":COP", ":NUC", ":COU"}) {
        std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
        base::trouve(itype, name, iadr, lon, ierr, M);
        EXPECT_EQ(iadr, 0) << name;
    }
    EXPECT_EQ(nopo_array(34, 2).size(), 27u);
}

TEST(Tuer, DestroysTheListedLevels) {
    (void)run_file("'TUER'\nOBJE 0 50 3 0\nOBJE 0 51 3 0\nTUER 0 1 50\nFIN\n");
    EXPECT_TRUE(nopo_array(50, 0).empty());
    EXPECT_FALSE(nopo_array(51, 0).empty());
}

} // namespace

namespace {

TEST(Titre, CutAtEightyAndBlankPadded) {
    const std::pair<std::string, std::string> cases[] = {
        {"COURT", "COURT" + std::string(75, ' ')},
        {std::string(90, 'X'), std::string(80, 'X')},
        {"", std::string(80, ' ')},
    };
    for (const auto& [title, stored] : cases) {
        gen2d::titre(title);
        EXPECT_EQ(base::trava1.title(), stored);
    }
}

TEST(Bavard, SetsThePrintLevelThroughTheReader) {
    for (std::int32_t n : {3, 0, 10, -2, 1234}) {
        gen2d::bavard(n);
        EXPECT_EQ(base::trava1.bavard(), n);
    }
    gen2d::bavard(0);
}

} // namespace
