// grid2x run as a process on command files that save meshes; the files are read back here by
// a record reader of their own: 4-byte little-endian byte counts around each record.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curve_run_fixture.h"
#include "tests/support/damaged_mesh.h"
#include "tests/support/program_run.h"
#include "tests/support/record_file.h"

namespace {

using V = std::vector<std::int32_t>;
using testsupport::read_records;
using testsupport::text_word;

std::int32_t real_word(float f) {
    std::int32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

std::string example() {
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/manu_obje.cmd");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SavedFile, ExampleMeshRecords) {
    curvetest::RunDirectory run;
    ASSERT_EQ(run.run({{"manu_obje.cmd", example()}}), 0) << run.listing();
    const std::string& dir = run.path();
    const auto recs = read_records(dir + "/deux_triangles.nopo");
    ASSERT_EQ(recs.size(), 7u);
    // The header: 13 words, six arrays, their lengths and type codes.
    EXPECT_EQ(recs[0], (V{13, 6, 32, 22, 27, 0, 8, 28, 1, 1, 1, 1, 2, 1}));
    // The descriptor: title, type, level, state, one attached array.
    ASSERT_EQ(recs[1].size(), 33u);
    EXPECT_EQ(recs[1][0], 32);
    EXPECT_EQ(recs[1][1], text_word("DEUX"));
    EXPECT_EQ(recs[1][29], text_word("NOPO"));
    EXPECT_EQ(recs[1][30], 1);
    EXPECT_EQ(recs[1][31], 0);
    EXPECT_EQ(recs[1][32], 1);
    // The attached-array list: TAB1, its length 3, integer type, its title.
    ASSERT_EQ(recs[2].size(), 23u);
    EXPECT_EQ(recs[2][0], 22);
    EXPECT_EQ(recs[2][1], text_word("TAB1"));
    EXPECT_EQ(recs[2][3], 3);
    EXPECT_EQ(recs[2][4], 1);
    EXPECT_EQ(recs[2][5], text_word("UNE "));
    EXPECT_EQ(recs[2][22], text_word("    "));
    // The table itself, then NOP2, NOP4, NOP5 (NOP3 is empty and has no record).
    EXPECT_EQ(recs[3], (V{3, 7, 8, 9}));
    EXPECT_EQ(recs[4], (V{27, 2, 15, 1, 1, 2, 0, 0, 2, 0, 0, 0, 0,  0,
                          2,  4, 0,  0, 0, 0, 0, 0, 4, 2, 4, 0, 28, 1}));
    EXPECT_EQ(recs[5], (V{8, real_word(0), real_word(0), real_word(1), real_word(0), real_word(1),
                          real_word(1), real_word(0), real_word(1)}));
    EXPECT_EQ(recs[6], (V{28, 3, 7, 1, 3, 1, 2, 3, 2,  10, 11, 12, 1, 2, 3, //
                          3,  7, 1, 3, 1, 3, 4, 2, 13, 14, 15, 1,  3, 4}));
}

TEST(SavedFile, TablesOfEveryTypeAddedToThoseAlreadyAttached) {
    const std::string first = "'TABLES'\nOBJE 0 1 3 0\n"
                              "SAUV 0 1 1 'un.nopo'\nTABA 2 2 1.5 -2. 'REELS'\n"
                              "SAUV 0 1 3 'trois.nopo'\n"
                              "TABB 4 3 'CINQ.' 'TEXTE'\n"
                              "TABC 5 4 0.25D0 3 'DOUBLES'\n"
                              "TABD 3 2 OUI NON 'LOGIQUES'\n"
                              "FIN\n";
    curvetest::RunDirectory run;
    ASSERT_EQ(run.run({{"tables.cmd", first}}), 0) << run.listing();
    const std::string& dir = run.path();
    const auto one = read_records(dir + "/un.nopo");
    ASSERT_GE(one.size(), 4u);
    EXPECT_EQ(one[1][32], 1);
    EXPECT_EQ(one[3], (V{2, real_word(1.5f), real_word(-2.0f)}));

    const auto three = read_records(dir + "/trois.nopo");
    // 1 + 3 attached tables: descriptor count 4, list of 88 words, the tables in entry order.
    ASSERT_EQ(three.size(), 1u + 1 + 1 + 4 + 3);
    EXPECT_EQ(three[1][32], 4);
    ASSERT_EQ(three[2].size(), 89u);
    const char* names[] = {"TABA", "TABB", "TABC", "TABD"};
    const std::int32_t types[] = {2, 4, 5, 3};
    const std::int32_t lengths[] = {2, 3, 4, 2};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(three[2][1 + 22 * e], text_word(names[e])) << e;
        EXPECT_EQ(three[2][3 + 22 * e], lengths[e]) << e;
        EXPECT_EQ(three[2][4 + 22 * e], types[e]) << e;
    }
    EXPECT_EQ(three[3], (V{2, real_word(1.5f), real_word(-2.0f)}));
    // A 5-character text in 3 words: the five characters and seven blanks.
    EXPECT_EQ(three[4], (V{3, text_word("CINQ"), text_word(".   "), text_word("    ")}));
    V dbl(5);
    dbl[0] = 4;
    const double d[2] = {0.25, 3.0};
    std::memcpy(&dbl[1], d, 16);
    EXPECT_EQ(three[5], dbl);
    EXPECT_EQ(three[6], (V{2, 1, 0}));
}

TEST(SavedFile, ReadBackInASecondRunAndSavedAgain) {
    curvetest::RunDirectory run;
    ASSERT_EQ(run.run({{"manu_obje.cmd", example()}}), 0) << run.listing();
    const std::string& dir = run.path();
    // A second run of the program reads the file back and saves it unchanged.
    const std::string again = "'RELECTURE'\nINTR 0 7 'deux_triangles.nopo'\n"
                              "SAUV 0 7 0 'copie.nopo'\nFIN\n";
    ASSERT_EQ(run.run({{"again.cmd", again}}), 0) << run.listing();
    auto original = read_records(dir + "/deux_triangles.nopo");
    auto copy = read_records(dir + "/copie.nopo");
    ASSERT_EQ(copy.size(), original.size());
    // Everything is the same but the address in M of the attached table.
    original[2][2] = copy[2][2] = 0;
    EXPECT_EQ(copy, original);
}

// A mesh file whose element records name nodes outside the mesh or codes outside the
// catalogue is refused by INTR, naming the element: the operators and SAUV after it never
// see it, and nothing is saved.
TEST(SavedFile, DamagedElementRecordsAreRefusedAtIntr) {
    curvetest::RunDirectory run;
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/quac_carre.cmd");
    std::stringstream s;
    s << in.rdbuf();
    ASSERT_EQ(run.run({{"quac_carre.cmd", s.str()}}), 0) << run.listing();
    for (const auto& d : testsupport::quac_square_damages()) {
        SCOPED_TRACE(d.what);
        testsupport::write_damaged(run.path() + "/carre.nopo", run.path() + "/abime.nopo", d);
        EXPECT_EQ(run.run({{"job.cmd", "'T'\nINTR 0 1 'abime.nopo'\nTRAN 0 1 2 0 0 1. 0.\n"
                                       "RENC 2 2 3\nSAUV 0 3 0 'sortie.nopo'\nFIN\n"}}),
                  1);
        testsupport::expect_clean_run(run.listing(), {"\n %% ERREUR INTRNO" + d.message + "\n"});
        EXPECT_FALSE(std::ifstream(run.path() + "/sortie.nopo").good());
    }
}

} // namespace
