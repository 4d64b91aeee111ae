// grid2x run as a process on command files that would save a mesh that cannot be read back or
// that is wrong: two attached tables of one name and different types or lengths, a table
// named like the structure's own arrays, coordinates that are not finite, a contour where a
// line closed on itself comes with other lines. Each is refused with its message and a plain
// stop (exit status 1) before the mesh file is opened, so that no file is written and an
// existing one stays as it was. A table of a name already attached, with the same type and
// length, is the same array: accepted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curve_run_fixture.h"

namespace {

std::string file_bytes(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

struct Case {
    const char* name;
    std::string file;
    std::string message; // lines that stand together in the listing
};

// Points 1 to 3 on the x axis, point 4 above point 3; line 1 an open line from (0,0) to
// (2,0), line 2 a line of 5 nodes closed on point 2 about point 3, line 3 from point 2 back
// to point 1.
const std::string geometry = "'REFUS'\nPOIN 0 4\n1 1 0. 0.\n2 2 2. 0.\n3 3 3. 0.\n4 4 3. 1.\n"
                             "LIGN 0 3\n1 3 1 2 11 0 1.\n2 5 2 2 12,-3 1. 3\n3 3 2 1 13 0 1.\n";

std::string loop_message(int line, int point) {
    std::ostringstream s;
    s << " %% ERREUR AUTOMA : LA LIGNE" << std::string(6 - std::to_string(line).size(), ' ') << line
      << " EST FERMEE SUR LE POINT" << std::string(6 - std::to_string(point).size(), ' ') << point
      << " ET LE CONTOUR A D'AUTRES LIGNES\n"
      << "         UNE LIGNE FERMEE DOIT ETRE SEULE DANS SON CONTOUR\n\n";
    return s.str();
}

// The table NAME listed before with the type TYPE and the length LENGTH.
std::string duplicate_message(const std::string& name, const std::string& type,
                              const std::string& length) {
    return " %% ERREUR COTASD : LE TABLEAU " + name + " EST DEJA ASSOCIE A LA S.D.\n AVEC LE TYPE" +
           std::string(6 - type.size(), ' ') + type + " ET LA LONGUEUR" +
           std::string(12 - length.size(), ' ') + length + "\n";
}

std::vector<Case> cases() {
    const std::string save = "SAUV 0 1 0 'a.nopo'\nFIN\n";
    return {
        {"two tables of one name with different lengths",
         "'T'\nOBJE 0 1 3 0\nSAUV 0 1 2 'a.nopo'\nTA 1 2 5 6 'PREMIER'\nTA 1 3 7 8 9 'SECOND'\n"
         "FIN\n",
         duplicate_message("TA  ", "1", "2")},
        {"two tables of one name with different types",
         "'T'\nOBJE 0 1 3 0\nSAUV 0 1 3 'a.nopo'\nTA 1 1 5 'A'\nTB 2 1 1. 'B'\nTA 2 1 6. 'C'\n"
         "FIN\n",
         duplicate_message("TA  ", "1", "1")},
        {"a table named like one that a first SAUV attached, with another length",
         "'T'\nOBJE 0 1 3 0\nSAUV 0 1 1 'b.nopo'\nTA 1 1 5 'A'\nSAUV 0 1 1 'a.nopo'\n"
         "TA 1 2 6 7 'B'\nFIN\n",
         duplicate_message("TA  ", "1", "1")},
        {"a table named like an array of the structure",
         "'T'\nOBJE 0 1 3 0\nSAUV 0 1 1 'a.nopo'\nNO12 1 2 5 5 'MEME NOM'\nFIN\n",
         " %% ERREUR COTASD : LE TABLEAU NO12 PORTE LE NOM D'UN TABLEAU DE LA S.D.\n"},
        {"SAUV of a level without a mesh",
         "'T'\nOBJE 0 1 3 0\nSAUV 0 2 1 'a.nopo'\nTA 1 1 5 'A'\nFIN\n",
         "\n %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU      2 N'EXISTE PAS \n\n"},
        {"QUAC: a corner so far that the nodes are not finite",
         "'T'\nPOIN 0 4\n1 1 0. 0.\n2 2 1e30 0.\n3 3 2. 2.\n4 4 0. 2.\nLIGN 0 4\n"
         "1 3 1 2 11 0 1.\n2 3 2 3 12 0 1.\n3 3 3 4 13 0 1.\n4 3 4 1 14 0 1.\n"
         "QUAC 0 1 1 4 1\n1 2 3 4\n3 1\n" +
             save,
         "\n %% ERREUR QUACOO : LE POINT         5 A UNE COORDONNEE NON FINIE\n\n"},
        {"SAUV of a mesh moved beyond the largest reals",
         "'T'\nOBJE 0 1 3 0\nTRAN 0 1 1 0 0 3e38 0.\nTRAN 0 1 1 0 0 3e38 0.\n" + save,
         "\n %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU      1 A UNE COORDONNEE NON FINIE AU "
         "POINT         1\n\n"},
        {"BARR: an open line followed by a loop", geometry + "BARR 0 1 1 2 1\n1 2\n" + save,
         loop_message(2, 2)},
        {"QUAC: an open line followed by a loop", geometry + "QUAC 0 1 1 3 1\n1 2 3\n2 1\n" + save,
         loop_message(2, 2)},
        {"QUAC: a loop followed by a line", geometry + "QUAC 0 1 1 2 1\n2 3\n2 1\n" + save,
         loop_message(2, 2)},
        {"TRIC: an open line followed by a loop", geometry + "TRIC 0 1 1 3 1\n1 2 3\n9\n" + save,
         loop_message(2, 2)},
    };
}

TEST(RefusedBeforeSaving, MessagePlainStopAndNoFile) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        curvetest::RunDirectory dir;
        EXPECT_EQ(dir.run({{"job.cmd", c.file}}), 1);
        EXPECT_NE(dir.listing().find(c.message), std::string::npos) << dir.listing();
        EXPECT_EQ(dir.listing().find("runtime error"), std::string::npos) << dir.listing();
        EXPECT_EQ(dir.listing().find("Sanitizer"), std::string::npos) << dir.listing();
        EXPECT_FALSE(exists(dir.path() + "/a.nopo"));
    }
}

// A mesh saved with a table, read back in a second run and saved again on the same file with
// a second table of that name: refused, and the file keeps the bytes of the first save.
TEST(RefusedBeforeSaving, ExistingFileLeftAsItWas) {
    curvetest::RunDirectory dir;
    ASSERT_EQ(dir.run({{"one.cmd", "'T'\nOBJE 0 1 3 0\nSAUV 0 1 1 'a.nopo'\nTA 1 1 5 'A'\nFIN\n"}}),
              0)
        << dir.listing();
    const std::string first = file_bytes(dir.path() + "/a.nopo");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(dir.run({{"two.cmd",
                        "'T'\nINTR 0 1 'a.nopo'\nSAUV 0 1 1 'a.nopo'\nTA 1 2 6 7 'B'\nFIN\n"}}),
              1);
    EXPECT_NE(dir.listing().find(duplicate_message("TA  ", "1", "1")), std::string::npos)
        << dir.listing();
    EXPECT_EQ(file_bytes(dir.path() + "/a.nopo"), first);
}

// Tables of distinct names are accepted, and the file they are saved in reads back.
TEST(RefusedBeforeSaving, DistinctTablesSavedAndReadBack) {
    curvetest::RunDirectory dir;
    EXPECT_EQ(dir.run({{"job.cmd", "'T'\nOBJE 0 1 3 0\nSAUV 0 1 2 'a.nopo'\nTA 1 2 5 6 'A'\n"
                                   "TB 1 3 7 8 9 'B'\nINTR 0 2 'a.nopo'\nFIN\n"}}),
              0)
        << dir.listing();
    const curvetest::SavedMesh m = curvetest::read_saved_mesh(dir.path() + "/a.nopo");
    ASSERT_EQ(m.tables.size(), 2u);
    EXPECT_EQ(m.tables[0], (curvetest::Words{5, 6}));
    EXPECT_EQ(m.tables[1], (curvetest::Words{7, 8, 9}));
    EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
}

// A level saved with a table, then saved again with a table of that name, type and length
// and new values (as stored command files do): the array is the same, the second file holds
// the new values in both entries, and it reads back in a new run and saves again.
TEST(RefusedBeforeSaving, TableOfTheSameNameTypeAndLengthTakesTheNewValues) {
    curvetest::RunDirectory dir;
    const std::string triangle = "'T'\nPOIN 0 3\n1 1 0. 0.\n2 2 1. 0.\n3 3 0. 1.\n"
                                 "MANU 0 1 1\n3 1 1 2 3 0 0 0\n";
    ASSERT_EQ(dir.run({{"job.cmd", triangle + "SAUV 0\n1 1 'd1a.nopo'\nTAB1 1 2 7 8 'PREMIERE'\n"
                                              "SAUV 0\n1 1 'd1b.nopo'\nTAB1 1 2 9 10 'SECONDE'\n"
                                              "FIN\n"}}),
              0)
        << dir.listing();
    EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
    const curvetest::SavedMesh a = curvetest::read_saved_mesh(dir.path() + "/d1a.nopo");
    ASSERT_EQ(a.tables.size(), 1u);
    EXPECT_EQ(a.tables[0], (curvetest::Words{7, 8}));
    const curvetest::SavedMesh b = curvetest::read_saved_mesh(dir.path() + "/d1b.nopo");
    ASSERT_EQ(b.tables.size(), 2u);
    EXPECT_EQ(b.tables[0], (curvetest::Words{9, 10}));
    EXPECT_EQ(b.tables[1], (curvetest::Words{9, 10}));
    // Within one SAUV as well: the later values stand.
    ASSERT_EQ(dir.run({{"two.cmd", triangle + "SAUV 0 1 3 'd2.nopo'\nTA 1 1 5 'A'\n"
                                              "TB 2 1 1. 'B'\nTA 1 1 6 'C'\nFIN\n"}}),
              0)
        << dir.listing();
    const curvetest::SavedMesh d2 = curvetest::read_saved_mesh(dir.path() + "/d2.nopo");
    ASSERT_EQ(d2.tables.size(), 3u);
    EXPECT_EQ(d2.tables[0], (curvetest::Words{6}));
    EXPECT_EQ(d2.tables[2], (curvetest::Words{6}));
    // Read back in a new run and saved again with one more table of that name.
    ASSERT_EQ(dir.run({{"three.cmd", "'T'\nINTR 0 2 'd1b.nopo'\nSAUV 0 2 1 'd1c.nopo'\n"
                                     "TAB1 1 2 11 12 'TROISIEME'\nFIN\n"}}),
              0)
        << dir.listing();
    const curvetest::SavedMesh c = curvetest::read_saved_mesh(dir.path() + "/d1c.nopo");
    ASSERT_EQ(c.tables.size(), 3u);
    for (const auto& t : c.tables)
        EXPECT_EQ(t, (curvetest::Words{11, 12}));
    EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
}

// A line closed on itself that is the whole contour is meshed: the square of side 2 given as
// one line of 9 nodes through its corners and the middles of its sides, 2 x 2 quadrangles by
// QUAC; the same line alone as the chain of BARR.
TEST(RefusedBeforeSaving, LoopAloneInItsContourIsMeshed) {
    const std::string square = "'BOUCLE'\nPOIN 0 8\n1 1 0. 0.\n2 2 1. 0.\n3 3 2. 0.\n4 4 2. 1.\n"
                               "5 5 2. 2.\n6 6 1. 2.\n7 7 0. 2.\n8 8 0. 1.\n"
                               "LIGN 0 1\n1 9 1 1 11,-1 1. 2 3 4 5 6 7 8\n";
    for (const std::string mesher : {"QUAC 0 1 1 1 1\n1\n3 1\n", "BARR 0 1 1 1 1\n1\n"}) {
        SCOPED_TRACE(mesher);
        curvetest::RunDirectory dir;
        EXPECT_EQ(dir.run({{"job.cmd", square + mesher + "SAUV 0 1 0 'a.nopo'\nFIN\n"}}), 0)
            << dir.listing();
        const curvetest::SavedMesh m = curvetest::read_saved_mesh(dir.path() + "/a.nopo");
        // QUAC: the 9 nodes of the grid; BARR: the 8 points of the line.
        EXPECT_EQ(m.coordinates.size(), mesher[0] == 'Q' ? 18u : 16u);
        EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
    }
}

} // namespace
