// EXTR through grid2x: the referenced edges of a plane mesh as a mesh of segments, with the
// attached table of the initial node numbers, read back from the saved file.
#include <gtest/gtest.h>

#include "operator_runs_fixture.h"
#include "tests/support/grid2x_run.h"

namespace {

using namespace opstest;
using testsupport::check_plane_mesh;
using testsupport::text_word;

std::string file(const std::string& body) {
    return "'EXTRACTION'\n" + body + "FIN\n";
}

// The title of the attached table, 18 words.
Words table_title(const std::string& text) {
    std::string t = text;
    t.resize(72, ' ');
    Words w;
    for (std::size_t k = 0; k < 72; k += 4)
        w.push_back(text_word(t.c_str() + k));
    return w;
}

TEST(ExtrRuns, SidesOfTwoTriangles) {
    // The four sides carry reference 1: four segments, nodes numbered 1 to 4 in order of first
    // use; point 1 has reference 7, so the two segments that end there are of kind 3.
    const auto r =
        run_operators(file(two_triangles + "EXTR 1 8 1 1\n" + sauv(8, "s.nopo")), {"s.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("s.nopo");
    EXPECT_EQ(m.nop5, (Words{2, 3, 1, 2, 1, 2, 3, 7, 0, //
                             2, 0, 1, 2, 2, 3,          //
                             2, 0, 1, 2, 3, 4,          //
                             2, 3, 1, 2, 4, 1, 3, 0, 7}));
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[6], 4); // NSEG
    EXPECT_EQ(m.nop2[7], 0); // no triangle left
    EXPECT_EQ(m.nop2[24], 0);
    EXPECT_EQ(m.coordinates, (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(check_plane_mesh(m), "");
    // The attached table "/NO8": the input number of each new node.
    ASSERT_EQ(m.descriptor.size(), 32u);
    EXPECT_EQ(m.descriptor[31], 1);
    ASSERT_EQ(m.list.size(), 22u);
    EXPECT_EQ(m.list[0], text_word("/NO8"));
    EXPECT_EQ(m.list[2], 4);
    EXPECT_EQ(m.list[3], 1);
    EXPECT_EQ(Words(m.list.begin() + 4, m.list.end()), table_title("NUMEROS INITIAUX DES NOEUDS"));
    ASSERT_EQ(m.tables.size(), 1u);
    EXPECT_EQ(m.tables[0], (Words{1, 2, 3, 4}));
}

TEST(ExtrRuns, TwoSidesOfTheQuacSquare) {
    // References 11 (bottom) and 13 (top): the bottom segments (1, 4), (4, 7) and the top ones
    // (6, 3), (9, 6) in element order, renumbered in order of first use.
    const auto r =
        run_operators(file(quac_square + "EXTR 1 2 2 11 13\n" + sauv(2, "s.nopo")), {"s.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("s.nopo");
    EXPECT_EQ(m.nop5, (Words{2, 3, 1, 2, 1, 2, 3, 1,  11, //
                             2, 3, 1, 2, 3, 4, 3, 13, 4,  //
                             2, 3, 1, 2, 2, 5, 3, 11, 2,  //
                             2, 3, 1, 2, 6, 3, 3, 3,  13}));
    ASSERT_EQ(m.tables.size(), 1u);
    EXPECT_EQ(m.tables[0], (Words{1, 4, 6, 3, 7, 9}));
    EXPECT_EQ(m.coordinates, (std::vector<float>{0, 0, .5f, 0, .5f, 1, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(check_plane_mesh(m), "");
}

TEST(ExtrRuns, NoEdgeWithTheReferences) {
    // Nothing carries 99 or 98: the two-part message, then an empty mesh at level 2.
    const auto r =
        run_operators(file(quac_square + "EXTR 1 2 2 99 98\n" + sauv(2, "s.nopo")), {"s.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find(" AUCUNE ARETE EN 2 D OU AUCUNE FACE EN 3 D A LA REFERENCE     99\n"
                             "    98\n"),
              std::string::npos)
        << r.listing;
    const auto& m = r.saved.at("s.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    for (int k : {5, 7, 8, 9, 14, 15, 22, 26})
        EXPECT_EQ(m.nop2[static_cast<std::size_t>(k - 1)], 0) << "NOP2 word " << k;
    EXPECT_TRUE(m.coordinates.empty());
    ASSERT_EQ(m.list.size(), 22u);
    EXPECT_EQ(m.list[2], 0);
}

TEST(ExtrRuns, TheEmptyMeshPrintsSavesAndReadsBack) {
    // The empty mesh of EXTR is printed in full, saved with its attached table of no value, read
    // back in a new run and taken by the operators like any other mesh.
    testsupport::RunDirectory dir;
    ASSERT_EQ(dir.run({{"extr.cmd",
                        file(quac_square + "EXTR 1 3 1 99\nIMPR 10 3\n" + sauv(3, "vide.nopo"))}}),
              0)
        << dir.listing();
    testsupport::expect_clean_run(
        dir.listing(), {" AUCUNE ARETE EN 2 D OU AUCUNE FACE EN 3 D A LA REFERENCE     99\n",
                        " LE  TABLEAU  1 : /NO3 DE TYPE ENTIER      A      0 MOTS\n",
                        " NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0\n",
                        " NOMBRE DE NOEUDS                       (NOE  ) :      0\n",
                        "TABLEAU  N O P 4", "TABLEAU  N O P 5"});
    EXPECT_EQ(dir.listing().find("RETASD"), std::string::npos) << dir.listing();
    auto expect_empty = [](const SavedNopo& m, std::int32_t level) {
        ASSERT_EQ(m.descriptor.size(), 32u);
        EXPECT_EQ(m.descriptor[29], level);
        EXPECT_EQ(m.descriptor[31], 1);
        ASSERT_EQ(m.list.size(), 22u);
        EXPECT_EQ(m.list[0], text_word("/NO3"));
        EXPECT_EQ(m.list[2], 0);
        ASSERT_EQ(m.tables.size(), 1u);
        EXPECT_TRUE(m.tables[0].empty());
        ASSERT_EQ(m.nop2.size(), 27u);
        for (int k : {5, 15, 22, 26})
            EXPECT_EQ(m.nop2[static_cast<std::size_t>(k - 1)], 0) << "NOP2 word " << k;
        EXPECT_TRUE(m.coordinates.empty());
        EXPECT_EQ(m.nop5, (Words{0}));
    };
    expect_empty(testsupport::read_nopo_file(dir.path() + "/vide.nopo"), 3);

    ASSERT_EQ(dir.run({{"intr.cmd", file("INTR 0 5 'vide.nopo'\nIMPR 10 5\n"
                                         "TRAN 0 5 6 0 0 1. 2.\nEXTR 6 7 1 11\n" +
                                         sauv(6, "v6.nopo"))}}),
              0)
        << dir.listing();
    testsupport::expect_clean_run(
        dir.listing(), {" NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      0\n",
                        " AUCUNE ARETE EN 2 D OU AUCUNE FACE EN 3 D A LA REFERENCE     11\n"});
    expect_empty(testsupport::read_nopo_file(dir.path() + "/v6.nopo"), 6);

    // The other operators take it too and give an empty mesh.
    for (const char* op :
         {"ROTA 0 5 6 0 0 90. 1. 0.\n", "DILA 0 5 6 0 0 2. 3. 1. 1.\n", "REGU 0 5 6\n",
          "AIGU 0 5 6\n", "RENC 2 5 6\n", "RENE 2 5 6\n", "Q4T 0 5 6\n"}) {
        SCOPED_TRACE(op);
        ASSERT_EQ(dir.run({{"op.cmd", file("INTR 0 5 'vide.nopo'\n" + std::string(op) +
                                           sauv(6, "op.nopo"))}}),
                  0)
            << dir.listing();
        testsupport::expect_clean_run(dir.listing(), {});
        const SavedNopo m = testsupport::read_nopo_file(dir.path() + "/op.nopo");
        ASSERT_EQ(m.nop2.size(), 27u);
        for (int k : {5, 15, 22})
            EXPECT_EQ(m.nop2[static_cast<std::size_t>(k - 1)], 0) << "NOP2 word " << k;
        // No point (REGU keeps its work array of one word as the coordinates).
        EXPECT_LT(m.coordinates.size(), 2u);
    }
}

TEST(ExtrRuns, PointReferencesAloneGiveNoSegment) {
    // Triangles without edge references have records of kind 3: whatever the list holds, they
    // give nothing.
    const std::string kind3 = "POIN 0 3\n1 5 0. 0.\n2 5 1. 0.\n3 5 0. 1.\n"
                              "MANU 0 1 1\n3 1 1 2 3 0 0 0\n";
    const auto r = run_operators(file(kind3 + "EXTR 1 2 2 5 0\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find("A LA REFERENCE      5\n     0\n"), std::string::npos) << r.listing;
}

TEST(ExtrRuns, AtMostAHundredReferences) {
    // 150 announced, 100 given: the hundred are read, the keyword after them is FIN.
    std::string refs;
    for (int k = 1; k <= 100; ++k)
        refs += (k % 10 == 1 ? "\n" : " ") + std::to_string(k);
    const auto r = run_operators(
        file(quac_square + "EXTR 1 2 150" + refs + "\n" + sauv(2, "s.nopo")), {"s.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("s.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[6], 8); // the eight sides of the square
    EXPECT_EQ(check_plane_mesh(m), "");
}

TEST(ExtrRuns, CountZeroDoesNothing) {
    const auto r = run_operators(file(quac_square + "EXTR 1 2 0\nEXTR 1 3 1 11\nIMPR 0 3\n"));
    EXPECT_EQ(r.status, 0) << r.listing;
}

} // namespace
