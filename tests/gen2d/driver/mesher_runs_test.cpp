// grid2x run as a process: the file that SAUV writes for the QUAC example, read back here by
// a record reader of its own, and faulty lines and contours: each fault gets its message on
// the printer unit and a clean stop (exit status 1; an abort only where the contour of a
// triangulator is broken), never a read or write outside an array (the test build runs under
// the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curve_run_fixture.h"
#include "tests/support/record_file.h"

namespace {

// What one run leaves behind, copied out of its directory so that the tests can compare it after
// run() has returned. The status stays -1, which no test here expects, until the run supplies one.
struct Outcome {
    int status = -1;
    std::string listing;
    std::string saved; // the bytes of the file asked for
};

// Runs grid2x in a fresh directory on the command file TEXT; SAVED names a file it writes.
Outcome run(const std::string& text, const std::string& saved = "") {
    curvetest::RunDirectory dir;
    Outcome o;
    o.status = dir.run({{"job.cmd", text}});
    o.listing = dir.listing();
    // The file is read in binary because it holds record lengths and raw words. If the program did
    // not write it, nothing is inserted into the stream and saved stays empty, so a caller checks
    // the status before it looks at the records.
    if (!saved.empty()) {
        std::stringstream f;
        f << std::ifstream(dir.path() + "/" + saved, std::ios::binary).rdbuf();
        o.saved = f.str();
    }
    return o;
}

// The unit square: corners 1..4 (references 1..4), then point 5 on the first corner.
const std::string points = "'DEFAUTS'\nPOIN 0 5\n1 1 0. 0.\n2 2 2. 0.\n3 3 2. 2.\n4 4 0. 2.\n"
                           "5 5 2. 0.\n";
// Lines 1..4 of 3 nodes around the square, line 5 of 3 nodes from point 2 to point 5 (no
// length), line 6 of 2 nodes from point 4 to point 1.
const std::string lines = "LIGN 0 6\n1 3 1 2 11 0 1.\n2 3 2 3 12 0 1.\n3 3 3 4 13 0 1.\n"
                          "4 3 4 1 14 0 1.\n5 3 2 5 15 0 1.\n6 2 4 1 16 0 1.\n";

// One command file and what it must produce. Status 1 is a stop after a message, 0 a normal end,
// and 134 an abort as a shell reports it: 128 plus 6, the number of SIGABRT.
struct Case {
    const char* name;
    std::string file;
    int status;
    // An entry is a whole line without its newline, and "" stands for an empty line that the
    // listing must show at that place. An empty list asks for no message, which leaves the status
    // and the sanitizer checks to decide.
    std::vector<std::string> lines; // the message lines, in order
};

// Builds the table on call, since its texts are joined from the shared points and lines. A case
// about a contour starts from valid lines and adds its keyword; a case about line records puts its
// own LIGN after the points.
std::vector<Case> cases() {
    // The points stand before LIGN because the line records are checked against their count, the
    // NPOINT of 5 in the messages. Changing points or lines shifts numbers quoted in many of the
    // expected messages.
    const std::string head = points + lines;
    return {
        {"odd contour for QUAC",
         head + "QUAC 0 1 1 4 1\n1 2 3 6\n3 1\nFIN\n",
         1,
         {" %%  ERREUR AUTOMA : POUR QUACOO LE NOMBRE DE POINTS SUR  LE CONTOUR      7 EST "
          "IMPAIR . A REVOIR "}},
        {"contour not continuous",
         head + "QUAC 0 1 1 4 1\n1 3 2 4\n3 1\nFIN\n",
         1,
         {" %% ERREUR AUTOM1 : LA LIGNE      3 D' EXTREMITES  0.2000000E+01  0.2000000E+01"
          "       0.0000000E+00  0.2000000E+01",
          "           2-IEME LIGNE DU CONTOUR N' EST PAS LA SUITE DE LA PRECEDENTE D' EXTREMITES"
          "  0.2000000E+01  0.0000000E+00"}},
        {"contour not closed",
         head + "QUAC 0 1 1 3 1\n1 2 3\n3 1\nFIN\n",
         1,
         {" %% ERREUR AUTOM1 : LE CONTOUR N'EST PAS FERME : LA LIGNE     3 FINIT AU POINT     4",
          "         ET LE CONTOUR COMMENCE AU POINT     1"}},
        {"undefined line in a contour",
         head + "QUAC 0 1 1 4 1\n1 2 3 7\n3 1\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : LA LIGNE     7 DU CONTOUR N'EXISTE PAS", ""}},
        {"lines listed without LIGN",
         points + "BARR 0 1 1 2 1\n1 2\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : LA LIGNE     1 DU CONTOUR N'EXISTE PAS", "",
          " %% ERREUR AUTOMA : LA LIGNE     2 DU CONTOUR N'EXISTE PAS"}},
        {"contour without lines",
         head + "BARR 0 1 1 0 1\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : LE CONTOUR NE CONTIENT AUCUNE LIGNE"}},
        {"IMAX below 2",
         head + "QUAC 0 1 1 4 1\n1 2 3 4\n1 1\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : POUR QUACOO IMAX =     1 ET JMAX =     5 DOIVENT ETRE AU MOINS 2 "}},
        {"coincident contour points",
         head + "QUAC 0 1 1 5 1\n1 5 2 3 4\n3 1\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : POUR QUACOO LES POINTS     3 ET     4 DU CONTOUR SONT CONFONDUS"}},
        {"line closed on itself inside a QUAC contour",
         head + "LIGN 0 3\n1 3 1 2 11 0 1.\n2 3 2 2 12,-2 1.\n3 3 2 1 13 0 1.\n"
                "QUAC 0 1 1 3 1\n1 2 3\n2 1\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : LA LIGNE     2 EST FERMEE SUR LE POINT     2 ET LE CONTOUR A "
          "D'AUTRES LIGNES",
          "         UNE LIGNE FERMEE DOIT ETRE SEULE DANS SON CONTOUR", ""}},
        {"more lines than M can hold",
         points + "LIGN 0 1000000000\nFIN\n",
         134,
         {" %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)"}},
        {"grid that M cannot hold",
         points + "LIGN 0 4\n1 30001 1 2 11 0 1.\n2 30001 2 3 12 0 1.\n3 30001 3 4 13 0 1.\n"
                  "4 30001 4 1 14 0 1.\nQUAC 0 1 1 4 1\n1 2 3 4\n30001 1\nFIN\n",
         134,
         {" %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)"}},
        {"intermediate point beyond the points",
         points + "LIGN 0 1\n1 4 1 2 11,-1 1. 3 9\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LE POINT      9 DE LA LIGNE     1 < 0 OU > NPOINT :     5", ""}},
        {"intermediate point 0",
         points + "LIGN 0 1\n1 3 1 2 11,-1 1. 0\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LE POINT      0 DE LA LIGNE     1 < 0 OU > NPOINT :     5", ""}},
        {"centre beyond the points",
         points + "LIGN 0 1\n1 3 1 2 11,-3 1. 6\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LE CENTRE      6 DE LA LIGNE     1 < 0 OU > NPOINT :     5", ""}},
        {"ends beyond the points",
         points + "LIGN 0 1\n1 3 1 9 11 0 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LES EXTREMITES      1     9 < 0 OU > NPOINT :     5", ""}},
        {"zero nodes",
         points + "LIGN 0 1\n1 0 1 2 11 0 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LE NOMBRE DE NOEUDS DE LA LIGNE :     0<2", ""}},
        {"negative node count on a line given point by point",
         points + "LIGN 0 1\n1,-4 1 2 11,-1 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LE NOMBRE DE NOEUDS DE LA LIGNE :    -4<2", ""}},
        {"negative ratio",
         points + "LIGN 0 1\n1 3 1 2 11 0,-1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : RAISON :    -1.00000     < 0", ""}},
        {"unknown line type",
         points + "LIGN 0 1\n1 3 1 2 11,-4 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LA LIGNE     1 EST D'UN TYPE INCONNU :    -4", ""}},
        {"wrong line number, every record reported",
         points + "LIGN 0 2\n3 2 1 2 11 0 1.\n1 1 1 2 11 0 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : NUMERO DE LIGNE ERRONE :     3", "",
          " %% ERREUR LIRLIG : LE NOMBRE DE NOEUDS DE LA LIGNE :     1<2", ""}},
        {"line given twice, another missing",
         points + "LIGN 0 2\n1 2 1 2 11 0 1.\n1 2 2 3 12 0 1.\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : LA LIGNE     2 N'EXISTE PAS", ""}},
        {"negative line count",
         points + "LIGN 0,-2\nFIN\n",
         1,
         {" %% ERREUR LIRLIG : NOMBRE DE LIGNES NEGATIF :    -2", ""}},
        {"forced points 0 and beyond the points, the one left on a contour point",
         head + "TRIA 0 1 1 4 0\n1 2 3 4\n1 3 0 4\n0 0.5 9 0.5 3 0.5\nFIN\n",
         1,
         {" -- LE POINT      0 N'A PAS ETE DEFINI DANS LA GEOMETRIE",
          " -- LE POINT      9 N'A PAS ETE DEFINI DANS LA GEOMETRIE",
          " %% ERREUR TRIFRO: LE POINT     9 EST CONFONDU AVEC LE POINT     5 (NUMEROS DU "
          "CONTOUR PUIS DES POINTS DONNES)"}},
        {"TRIH on the square, option 21 (the whole box), runs to its end",
         head + "TRIH 0 1 1 4 0\n1 2 3 4\n1 0 21 4\nFIN\n",
         0,
         {}},
        {"TRIC on a contour of four sides",
         head + "TRIC 0 1 1 4 1\n1 2 3 4\n9\nFIN\n",
         1,
         {" %% ERREUR AUTOMA : POUR TRICOO LE CONTOUR A     8 POINTS : CE N'EST PAS UN MULTIPLE "
          "DE 3"}},
        {"control mesh file missing (its message at print levels above 0)",
         head + "TRIA 2 1 1 4 0\n1 2 3 4\n1 0 10 'controle.nopo' 2 'tailles.b' 3\n4\nFIN\n",
         134,
         {" OUVRIR : ERREUR A L'OUVERTURE DU FICHIER :"}},
        {"components ask for more lines than listed",
         head + "TRIA 0 1 1 4 0\n1 2 3 4\n2 0 0 4 1\nFIN\n",
         1,
         {" %% ERREUR AUTOM2 : LES COMPOSANTES DEMANDENT           5 LIGNES ET LE CONTOUR "
          "N'EN A QUE     4",
          ""}},
        {"triangulator contour not continuous",
         head + "TRIA 0 1 1 4 0\n1 3 2 4\n1 0 0 4\nFIN\n",
         134,
         {" %% ERREUR AUTOM3 : LA LIGNE      3 D' EXTREMITES  0.2000000E+01  0.2000000E+01"
          "       0.0000000E+00  0.2000000E+01"}},
        {"negative component count",
         head + "TRIA 0 1 1 4 0\n1 2 3 4,-1 0 0\nFIN\n",
         1,
         {" %% ERREUR LIRHER : NCOMP =    -1 ET NBRINT =     0 NE PEUVENT ETRE NEGATIFS", ""}},
    };
}

TEST(MesherErrors, MessageAndCleanStop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.file);
        // An EXPECT and not an ASSERT, so that a failing case does not keep the later ones from
        // running.
        EXPECT_EQ(o.status, c.status);
        // The message lines stand together, in order, in the listing.
        std::string block;
        // Each entry gets its newline back, so the block matches only if the lines follow one
        // another directly and the last one ends where expected. Text after a message on the same
        // line makes the search fail.
        for (const auto& l : c.lines)
            block += l + "\n";
        EXPECT_NE(o.listing.find(block), std::string::npos) << o.listing;
        // The undefined-behaviour sanitizer by default prints this phrase and lets the program go
        // on, so the exit status alone could still look right.
        EXPECT_EQ(o.listing.find("runtime error"), std::string::npos) << o.listing;
        // The address sanitizer by default ends the process with status 1, the same as a stop
        // after a message; its name in the listing tells the two apart.
        EXPECT_EQ(o.listing.find("AddressSanitizer"), std::string::npos) << o.listing;
    }
}

TEST(MesherErrors, UnknownTriangulatorOption) {
    // The last numbers are one component, no interior point, option 5, and the 4 lines of that
    // component. The case on the square with option 21 has the same layout, so the option is the
    // one thing that differs in this record.
    const Outcome o = run(points + lines + "TRIA 0 1 1 4 0\n1 2 3 4\n1 0 5 4\nFIN\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.listing.find("%% LIRHER : OPTION INCONNUE"), std::string::npos) << o.listing;
    // A keyword that is not available also stops with status 1, and its message contains these
    // words. Their absence shows that TRIA itself was reached and refused the option.
    EXPECT_EQ(o.listing.find("NON DISPONIBLE"), std::string::npos);
}

TEST(QuacSaved, RecordsOfTheExampleSquare) {
    std::stringstream example;
    // The example comes from the source tree, and the title, sizes and tables below belong to it:
    // a change to that command file has to be carried over here.
    example << std::ifstream(std::string(MESH_SOURCE_DIR) + "/examples/quac_carre.cmd").rdbuf();
    const Outcome o = run(example.str(), "carre.nopo");
    // An ASSERT, because after a failed run there may be no records to index below.
    ASSERT_EQ(o.status, 0) << o.listing;
    const auto recs = testsupport::records_of(o.saved);
    // Header, descriptor, NOP2, NOP4, NOP5: NOP1 and NOP3 are empty and have no record.
    ASSERT_EQ(recs.size(), 5u);
    // The first word of a record counts the words after it, here 13. Words 2 to 7 then give the
    // lengths of the descriptor and of NOP1 to NOP5: 32, 0, 27, 0, 18 and 68. The two zeros are
    // the tables without a record, and the others must agree with the first words of the records
    // that follow.
    EXPECT_EQ(recs[0], (std::vector<std::int32_t>{13, 6, 32, 0, 27, 0, 18, 68, 1, 1, 1, 1, 2, 1}));

    const auto& desc = recs[1];
    // Since word 0 is the count, an index into desc is also the word's number, 1 to 32. The size
    // is asserted first because the checks below index up to word 29 and then take the rest.
    ASSERT_EQ(desc.size(), 33u);
    EXPECT_EQ(desc[0], 32);
    // Padded to 24 characters, which makes exactly six words of four. The title field has 20
    // words, so words 7 to 20 must be blank.
    const char* title = "CARRE MAILLE PAR QUAC   ";
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(desc[static_cast<std::size_t>(1 + k)], testsupport::text_word(title + 4 * k));
    for (int k = 6; k < 20; ++k)
        EXPECT_EQ(desc[static_cast<std::size_t>(1 + k)], testsupport::text_word("    "));
    // The name essai takes two words, the second filled up with blanks. The date words before it
    // change from day to day and are not compared; words 25 to 28 are not compared either.
    EXPECT_EQ(desc[23], testsupport::text_word("essa")); // words 21-22 hold the date
    EXPECT_EQ(desc[24], testsupport::text_word("i   "));
    EXPECT_EQ(desc[29], testsupport::text_word("NOPO"));
    EXPECT_EQ(std::vector<std::int32_t>(desc.begin() + 30, desc.end()),
              (std::vector<std::int32_t>{1, 0, 0}));

    // The 68 near the end must stay equal to the NOP5 length in the header and to the first word
    // of the last record.
    EXPECT_EQ(recs[2], (std::vector<std::int32_t>{27, 2, 14, 1, 1, 4, 0, 0, 0, 4, 0, 0, 0,  0,
                                                  4,  9, 0,  0, 0, 0, 0, 0, 9, 2, 5, 0, 68, 1}));
    // X and Y of the 9 points, with Y running fastest: point 2 is (0,1) and point 4 is (1,0). The
    // vertex numbers in NOP5 follow this order.
    const float coor[18] = {0, 0, 0, 1, 0, 2, 1, 0, 1, 1, 1, 2, 2, 0, 2, 1, 2, 2};
    ASSERT_EQ(recs[3].size(), 19u);
    EXPECT_EQ(recs[3][0], 18);
    for (std::size_t k = 0; k < 18; ++k) {
        float x = 0;
        // The record is held as integers, so the four bytes are copied into a float; converting
        // the integer would give another value. The exact comparison works because 0, 1 and 2 have
        // exact float forms.
        std::memcpy(&x, &recs[3][k + 1], 4);
        EXPECT_EQ(x, coor[k]) << "coordinate " << k + 1;
    }
    // After the count come four elements of 17 words, 4*17 = 68. Words 5 to 8 of an element are
    // its vertices: 1 4 5 2 in the first, which are (0,0), (1,0), (1,1) and (0,1),
    // counter-clockwise around a unit cell. The next ones have 2 5 6 3, 4 7 8 5 and 5 8 9 6.
    const std::vector<std::int32_t> nop5{
        68, 4, 9,  1, 4,  1, 4,  5,  2,  2, 11, 0, 0, 14, 1, 11, 0,  14, 4, 9, 1,  4,  2,
        5,  6, 3,  2, 0,  0, 13, 14, 14, 0, 13, 4, 4, 9,  1, 4,  4,  7,  8, 5, 2,  11, 12,
        0,  0, 11, 2, 12, 0, 4,  9,  1,  4, 5,  8, 9, 6,  2, 0,  12, 13, 0, 0, 12, 3,  13};
    EXPECT_EQ(recs[4], nop5);
}

} // namespace
