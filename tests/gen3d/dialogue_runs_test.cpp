// grid3x run as a process on scripted answers to its command-file dialogue (menu C): the file
// written, line by line, in the layout the interpreter reads; its execution by menu E; the
// cancelling of paragraphs; the checks of the keyword order; and bad answers, which get the
// dialogue's messages and never a line that the interpreter cannot read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::read_nopo_file;

// A title or keyword line: the text between quotes, blank-padded to 68 characters.
std::string q68(const std::string& text) {
    std::string t = text;
    t.resize(68, ' ');
    return "'" + t + "'";
}

// TEXT blank-padded to column COLUMN - 1, then COMMENT.
std::string at(const std::string& text, std::size_t column, const std::string& comment) {
    std::string t = text;
    t.resize(column - 1, ' ');
    return t + comment;
}

// Integers in 6 columns, then COMMENT from column COLUMN.
std::string ints(std::initializer_list<long> v, const std::string& comment,
                 std::size_t column = 41) {
    std::string s;
    for (const long x : v) {
        char f[32];
        std::snprintf(f, sizeof f, "%6ld", x);
        s += f;
    }
    return at(s, column, comment);
}

struct Dialogue : testsupport::RunDirectory {
    Dialogue() : RunDirectory("grid3x") {}
    int status = -1;
    Lines file;
    // Menu C with the title TITLE and the file job.cmd, no advice, then ANSWERS; then the
    // menu answers AFTER (by default F).
    void run(const std::string& answers, const std::string& after = "F\n",
             const std::string& title = "ESSAI") {
        status = run_answers("C\n'" + title + "'\njob.cmd\nNON\n" + answers + after);
        file = lines_of("job.cmd");
    }
    Lines lines_of(const std::string& name) const {
        Lines out;
        std::ifstream in(path() + "/" + name);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path() + "/" + name) << text;
    }
};

// The file of a dialogue whose paragraphs wrote BODY, ended by FIN.
Lines job(const Lines& body, const std::string& title = "ESSAI") {
    Lines l = {q68(title)};
    l.insert(l.end(), body.begin(), body.end());
    l.push_back(q68("FIN"));
    return l;
}

// FIN accepted without SAUV.
const std::string fin = "FIN\nOUI\n";

const std::string opening_square = "OBJE\nNON\n0 1 4 1\nNON\n";
const Lines square_lines = {q68("OBJE"), ints({0, 1, 4, 1}, "$ IMPRE NIVEAU NCGE IREF")};

TEST(Grid3xDialogue, TwoLayerStackingWrittenThenExecutedGivesTheStackedMesh) {
    Dialogue d;
    d.run(opening_square +
              "MA23\nNON\n0\n1 2\nTRAN\n2\n0. 0. 0.5\nFIN\nREF\nGLOB\n0 2\nFASU\n30\nFAIN\n40\n"
              "FIN\nFIN\nNON\nSAUV\nNON\n0 2 'couches.nopo' 0\nNON\nFIN\n",
          "E\njob.cmd\nF\n", "DEUX COUCHES");
    ASSERT_EQ(d.status, 0) << d.listing();
    Lines want = {q68("DEUX COUCHES")};
    want.insert(want.end(), square_lines.begin(), square_lines.end());
    for (const auto& l :
         Lines{q68("MA23"),
               ints({0, 1, 2}, "$ IMPRE NIVO2D NIVO3D"),
               "$ ===  DEFINITION DE LA FONCTION  ===",
               " TRAN",
               ints({2}, "$ SECTION SUPERIEUR", 51),
               at("  0.0000000E+00  0.0000000E+00  0.5000000E+00", 51, "$ VECTEUR TRANSLATION"),
               " FIN",
               "$ FIN DE LA DEFINITION DE LA FONCTION",
               "$ ===========  LES OPTIONS  =========",
               "$ ===  DESCRIPTION DES REFERENCES ===",
               " REF ",
               at(" GLOB     0     2     0     0", 41, "$ TYPE : DE .. A .. , BIDON , BIDON"),
               at(" FASU    30", 41, "$ TYPE : NUMERO AFFECTE "),
               at(" FAIN    40", 41, "$ TYPE : NUMERO AFFECTE "),
               at(" FIN", 102, ""),
               "$ FIN DE DESCRIPTION DES REFERENCES",
               "$ =======  APPEL DU MAILLEUR  =======",
               " GO ",
               q68("SAUV"),
               ints({0, 2, 0}, "$ IMPRE NINOPO NTNOPO"),
               " 'couches.nopo'",
               "$ NOM DU FICHIER",
               q68("FIN")})
        want.push_back(l);
    EXPECT_EQ(d.file, want) << d.listing();

    // The executed file stacks the square into two hexahedra of 12 points at heights 0, 0.5
    // and 1, as the same block written by hand does.
    const auto m = read_nopo_file(d.path() + "/couches.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[0], 3);   // dimension
    EXPECT_EQ(m.nop2[4], 2);   // elements
    EXPECT_EQ(m.nop2[21], 12); // points
    ASSERT_EQ(m.coordinates.size(), 36u);
    for (std::size_t k = 0; k < 12; ++k) {
        const float z = m.coordinates[3 * k + 2];
        EXPECT_TRUE(z == 0.f || z == 0.5f || z == 1.f) << z;
    }
    testsupport::RunDirectory hand("grid3x");
    ASSERT_EQ(hand.run({{"main.cmd", "'DEUX COUCHES'\nOBJE 0 1 4 1\nMA23\n0 1 2\nTRAN 2 0. 0. 0.5\n"
                                     "FIN\nREF\nGLOB 0 2\nFASU 30\nFAIN 40\nFIN\nGO\n"
                                     "SAUV 0 2 0 'main.nopo'\nFIN\n"}}),
              0)
        << hand.listing();
    const auto h = read_nopo_file(hand.path() + "/main.nopo");
    EXPECT_EQ(m.nop2, h.nop2);
    EXPECT_EQ(m.nop5, h.nop5);
    EXPECT_EQ(m.coordinates, h.coordinates);
    // The references of the bottom and top sections are there.
    EXPECT_NE(std::find(m.nop5.begin(), m.nop5.end(), 30), m.nop5.end());
    EXPECT_NE(std::find(m.nop5.begin(), m.nop5.end(), 40), m.nop5.end());
}

TEST(Grid3xDialogue, JustFinGivesTheTitleAndTheFinLine) {
    Dialogue d;
    d.run(fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    EXPECT_EQ(d.file, job({}));
    // Refusing to leave without SAUV takes the FIN line back.
    Dialogue r;
    r.run("FIN\nNON\n" + fin);
    EXPECT_EQ(r.file, job({}));
}

TEST(Grid3xDialogue, CancelledParagraphsLeaveTheFileAsBefore) {
    struct Case {
        const char* what;
        std::string answers;
    };
    const std::vector<Case> cases = {
        {"EXTR with 3 references (5 lines)", "EXTR\nNON\n1 2 3\n11\n12\n13\nOUI\n"},
        {"IMPR", "IMPR\nNON\n0 1\nOUI\n"},
        {"TUER of no level", "TUER\nNON\n0 0\n"},
        {"SAUV", "SAUV\nNON\n0 1 'x.nopo' 0\nOUI\n"},
        {"INTR", "INTR\nNON\n0 'x.nopo' 3\nOUI\n"},
        {"TRAN", "TRAN\nNON\n0 1 2\n1 0\n5 6\n1. 2. 3.\nOUI\n"},
        {"RECO", "RECO\nNON\n0 1 2\n3 0.001 1\n0 0\nOUI\n"},
        {"POIN abandoned with A", "POIN\nNON\n0 3\n1 0. 0. 0.\n2 1. 0. 0.\n3 0. 1. 0.\nOUI\nA\n"},
        {"POIN with a negative reference", "POIN\nNON\n0 3\n1 0. 0. 0.\n-1\n"},
        {"MANU abandoned with A",
         "POIN\nNON\n0 2\n1 0. 0. 0.\n2 1. 0. 0.\nNON\nMANU\nNON\n0 1 1\n2 1\n1 2\nOUI\nA\n"},
        {"NPOINT 0 given up", "POIN\nNON\n0 0\nOUI\n"},
        {"NE 0 given up", "CONT\nOUI\nMANU\nNON\n0 1 0\nOUI\n"},
        {"LIRE copy", "LIRE\nNON\n0 'autre.cmd'\nOUI\n1 1 2\nOUI\n"},
    };
    for (const auto& c : cases) {
        Dialogue d;
        d.write("autre.cmd", "'AUTRE'\nIMPR 0 1\nFIN\n");
        d.run(c.answers + fin);
        EXPECT_EQ(d.status, 0) << c.what << "\n" << d.listing();
        // The two POIN points of the MANU case stay; everything else is gone.
        Lines want = job({});
        if (std::string(c.what).rfind("MANU", 0) == 0)
            want =
                job({q68("POIN"), ints({0, 2}, "$ IMPRE NPOINT  $"), "$   NOP   NOREF   X   Y   Z ",
                     "     1       1         0.000000E+00     0.000000E+00     0.000000E+00",
                     "     2       2         0.100000E+01     0.000000E+00     0.000000E+00"});
        EXPECT_EQ(d.file, want) << c.what << "\n" << d.listing();
    }
    // TUER of no level asks no cancel question.
    Dialogue t;
    t.run("TUER\nNON\n0 0\n" + fin);
    EXPECT_EQ(t.listing().find("ANNULER CE PARAGRAPHE"), std::string::npos) << t.listing();
}

TEST(Grid3xDialogue, ExtrWritesItsReferencesWithoutPrintLevel) {
    Dialogue d;
    d.run("EXTR\nNON\n1 2 3\n11\n12\n13\nNON\n" + fin);
    EXPECT_EQ(d.file, job({q68("EXTR"), ints({1, 2, 3}, "$ NINOPE NINOPS NBREF ?"),
                           ints({11}, "$ REFERENCE ?"), ints({12}, "$ REFERENCE ?"),
                           ints({13}, "$ REFERENCE ?")}));
}

TEST(Grid3xDialogue, KeywordOrderIsChecked) {
    // MANU before POIN and MA23 or SU23 before any mesh are refused and leave no line.
    Dialogue d;
    d.run("MANU\nNON\nMA23\nNON\nSU23\nNON\n" + fin);
    testsupport::expect_clean_run(d.listing(), {" %%  PASSER PAR LE MOT CLEF  POIN  AVANT S.V.P.",
                                                " %%  PASSER PAR LE MOT CLEF  INTR  AVANT S.V.P.",
                                                " %%  PASSER PAR LE MOT CLEF  INTR  AVANT S.V.P."});
    EXPECT_EQ(d.file, job({}));

    // A mesh made earlier in the file (here OBJE) lets MA23 and SU23 work on it; a cancelled
    // one does not.
    Dialogue o;
    o.run("OBJE\nNON\n0 1 4 1\nOUI\nSU23\nNON\n" + opening_square + "SU23\nNON\n0 1 2\nNON\nNON\n" +
          fin);
    EXPECT_NE(o.listing().find("PASSER PAR LE MOT CLEF  INTR"), std::string::npos);
    Lines want = square_lines;
    for (const auto& l : Lines{q68("SU23"), ints({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "),
                               ints({0}, "$ INTERPRETATION SI 1")})
        want.push_back(l);
    EXPECT_EQ(o.file, job(want)) << o.listing();
    EXPECT_NE(o.listing().find(" ** FOURNIR LA SUBROUTINE F2D3D A L'EXECUTION"), std::string::npos);

    // After a negative reference in POIN the checks are off: MANU is accepted.
    Dialogue p;
    p.run("POIN\nNON\n0 2\n1 0. 0. 0.\n-3\nMANU\nNON\n0 1 0\nOUI\n" + fin);
    EXPECT_EQ(p.listing().find("PASSER PAR LE MOT CLEF"), std::string::npos) << p.listing();
    // CONT turns them off and on again.
    Dialogue c;
    c.run("CONT\nOUI\nCONT\nNON\nMANU\nNON\n" + fin);
    EXPECT_NE(c.listing().find("PASSER PAR LE MOT CLEF  POIN"), std::string::npos);
    EXPECT_EQ(c.file, job({}));
}

// The points and the hexahedron of the unit cube: references 1 to 8, edges 1 to 12, faces 21
// to 26.
const std::string cube_points = "POIN\nNON\n0 8\n1 0. 0. 0.\n2 1. 0. 0.\n3 1. 1. 0.\n4 0. 1. 0.\n"
                                "5 0. 0. 1.\n6 1. 0. 1.\n7 1. 1. 1.\n8 0. 1. 1.\nNON\n";
const std::string cube_element = "7 1\n1 2 3 4 5 6 7 8\n1 2 3 4 5 6 7 8 9 10 11 12\n"
                                 "21 22 23 24 25 26\n";

Lines cube_file() {
    Lines l = {q68("POIN"), ints({0, 8}, "$ IMPRE NPOINT  $"), "$   NOP   NOREF   X   Y   Z "};
    const char* xyz[] = {"0.000000E+00", "0.100000E+01"};
    const int c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) {
        char line[128];
        std::snprintf(line, sizeof line, "%6d  %6d         %s     %s     %s", k + 1, k + 1,
                      xyz[c[k][0]], xyz[c[k][1]], xyz[c[k][2]]);
        l.push_back(line);
    }
    for (const auto& s : Lines{
             q68("MANU"), ints({0, 1, 1}, "$ IMPRE NIVEAU NE"),
             ints({7, 1, 1, 2, 3, 4}, "$ TYPE NUDSD NS1 ... NS8"), "     5     6     7     8",
             ints({1, 2, 3, 4, 5, 6}, "$ NAR1 .... NAR12 "), "     7     8     9    10    11    12",
             ints({21, 22, 23, 24, 25, 26}, "$ NFA1 .... NFA6 ")})
        l.push_back(s);
    return l;
}

TEST(Grid3xDialogue, HexahedronByHandWrittenInFiveLinesAndExecuted) {
    Dialogue d;
    d.run(cube_points + "MANU\nNON\n0 1 1\n" + cube_element +
              "NON\nSAUV\nNON\n0 1 'cube.nopo' 0\nNON\nFIN\n",
          "E\njob.cmd\nF\n");
    ASSERT_EQ(d.status, 0) << d.listing();
    Lines want = cube_file();
    for (const auto& l : Lines{q68("SAUV"), ints({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"),
                               " 'cube.nopo'", "$ NOM DU FICHIER"})
        want.push_back(l);
    EXPECT_EQ(d.file, job(want)) << d.listing();
    const auto m = read_nopo_file(d.path() + "/cube.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[4], 1);
    EXPECT_EQ(m.nop2[21], 8);
    // Code, 27 reference words, sub-domain 1, 8 nodes, kind 1: faces, edges, vertices.
    EXPECT_EQ(m.nop5, (testsupport::Words{7,  27, 1,  8,  1,  2,  3, 4, 5, 6, 7, 8, 1,
                                          21, 22, 23, 24, 25, 26, 1, 2, 3, 4, 5, 6, 7,
                                          8,  9,  10, 11, 12, 1,  2, 3, 4, 5, 6, 7, 8}));
}

TEST(Grid3xDialogue, ElementsAreListedChangedAndTheirTypesChecked) {
    // A type without lines (8) and a vertex beyond the points are refused; M changes the
    // element (a bad element number asked again), I lists it as it will be written.
    Dialogue d;
    d.run(cube_points + "MANU\nNON\n0 1 1\n8 1\n7 1\n1 2 3 4 5 6 7 9\n8\n" +
          "1 2 3 4 5 6 7 8 9 10 11 12\n21 22 23 24 25 26\nOUI\nM\n2\n1\n3 4\n1 2 3\n7 8 9\nOUI\n"
          "I\nNON\n" +
          fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    testsupport::expect_clean_run(
        d.listing(), {" %% ERREUR CNVA3C : TYPE      8 NON ADMIS ( 2 A 7 ) : REDONNER NTYP NUDSD",
                      " %%  LE NUMERO DU POINT  9 DOIT ETRE > 0 OU <= ",
                      ints({3, 4, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3")});
    Lines want = cube_file();
    want.resize(want.size() - 5);
    want.push_back(ints({3, 4, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3"));
    want.push_back(ints({7, 8, 9}, "$ NAR1 NAR2 NAR3 "));
    EXPECT_EQ(d.file, job(want)) << d.listing();
}

TEST(Grid3xDialogue, PointsAreListedAndChanged) {
    std::string answers = "POIN\nNON\n0 20\n";
    for (int k = 1; k <= 20; ++k)
        answers += std::to_string(k) + " " + std::to_string(k) + ". -1.5 0.\n";
    answers += "OUI\nI\n0 30\nOUI\nM\n25\n2\n7 0.5 0.5 -2.\nNON\n";
    Dialogue d;
    d.run(answers + fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    testsupport::expect_clean_run(
        d.listing(), {" --  PREMIER ET DERNIER POINTS A IMPRIMER ?",
                      "     1       1         0.100000E+01     -.150000E+01     0.000000E+00",
                      "    20      20         0.200000E+02     -.150000E+01     0.000000E+00",
                      " %% ERREUR CNVA3P : LE POINT     25 N'EST PAS ENTRE 1 ET     20"});
    ASSERT_EQ(d.file.size(), 25u);
    // In the file a negative value keeps its leading digit (it reads back as a number).
    EXPECT_EQ(d.file[4], "     1       1         0.100000E+01    -0.150000E+01     0.000000E+00");
    EXPECT_EQ(d.file[5], "     2       7         0.500000E+00     0.500000E+00    -0.200000E+01");

    // NPOINT negative: one line, the points come from SPDPTS.
    Dialogue u;
    u.run("POIN\nNON\n0 -5\n" + fin);
    EXPECT_EQ(u.file, job({q68("POIN"), ints({0, -5}, "$ IMPRE NPOINT  $")}));
    EXPECT_NE(u.listing().find(" **  LES      5 POINTS SERONT DONNES VIA SPDPTS(*)"),
              std::string::npos);
}

TEST(Grid3xDialogue, TransformationLinesInTheOrderTheInterpreterReads) {
    Dialogue d;
    d.run(opening_square + "ROTA\nNON\n0 1 2\n0 1\n1 5\n90. 0. 0. 0. 0. 0. 1.\nNON\n" +
              "DILA\nNON\n0 2 3\n0 0\n2. 2. -1. 0. 0. 0.\nNON\n" +
              "SYMP\nNON\n0 3 4\n0 0\n0. 0. 1. -0.5\nNON\n" +
              "NUME\nNON\n0 4 5\n1 0\n30 31\nNON\n" + "RECO\nNON\n0 4 5 6\n0.001 1\n0 0\nNON\n" +
              "SAUV\nNON\n0 6 'r.nopo' 0\nNON\nFIN\n",
          "E\njob.cmd\nF\n");
    ASSERT_EQ(d.status, 0) << d.listing();
    Lines want = square_lines;
    for (const auto& l : Lines{
             q68("ROTA"),
             ints({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 ", 61),
             ints({0, 1}, "$ NBNNF NBNNSD", 61),
             ints({1, 5}, "$ L NNDSD(L)", 61),
             at("  0.0000000E+00  0.0000000E+00  0.1000000E+01", 61, "$ AXE DE ROTATION"),
             "  0.9000000E+02  0.0000000E+00  0.0000000E+00  0.0000000E+00$ TETA. X. Y. Z. ",
             q68("DILA"),
             ints({0, 2, 3}, "$ IMPRE NIVEA1 NIVEA2 ", 61),
             ints({0, 0}, "$ NBNNF NBNNSD", 61),
             at("  0.2000000E+01    0.2000000E+01   -0.1000000E+01", 61, "$  DILX DILY DILZ"),
             at("  0.0000000E+00    0.0000000E+00    0.0000000E+00", 61, "$  XINV YINV ZINV"),
             q68("SYMP"),
             ints({0, 3, 4}, "$ IMPRE NIVEA1 NIVEA2 ", 61),
             ints({0, 0}, "$ NBNNF NBNNSD", 61),
             "  0.0000000E+00  0.0000000E+00  0.1000000E+01 -0.5000000E+00$ A. B. C. D.",
             q68("NUME"),
             ints({0, 4, 5}, "$ IMPRE NIVEA1 NIVEA2 ", 61),
             ints({1, 0}, "$ NBNNF NBNNSD", 61),
             ints({30, 31}, "$ L NNF(L)", 61),
             q68("RECO"),
             at("     0     4     5     6  0.10000E-02     1", 51, "$ IMP NIV1 NIV2 NIV3 EPS IOPT"),
             ints({0, 0}, "$ NBNNF NBNNSD", 61),
             q68("SAUV"),
             ints({0, 6, 0}, "$ IMPRE NINOPO NTNOPO"),
             " 'r.nopo'",
             "$ NOM DU FICHIER"})
        want.push_back(l);
    EXPECT_EQ(d.file, job(want)) << d.listing();
    // The file runs to its end and saves the glued mesh.
    EXPECT_FALSE(read_nopo_file(d.path() + "/r.nopo").nop2.empty()) << d.listing();
}

TEST(Grid3xDialogue, UtilityParagraphs) {
    Dialogue d;
    d.run(opening_square + "TETR\nNON\n0 1 2\nNON\nRETR\nNON\n0 1 3 0\n2\nNON\n" +
          "ADPO\nNON\n0 1 4 1 0 0 0 0 0 1\nNON\n" + "COUL\nNON\n0 4 5 100 cou 2\n7\n8\nNON\n" +
          "DESS\nNON\n1 2 3 4\nNON\nTUER\nNON\n0 2\n1\n4\nNON\n" + fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    testsupport::expect_clean_run(d.listing(),
                                  {" %% LE PARAMETRE DE SUBDIVISION DOIT ETRE > 0 : REDONNER N",
                                   " --  REFERENCE DE LA SURFACE   1 ? "});
    Lines want = square_lines;
    for (const auto& l : Lines{q68("TETR"), ints({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), q68("RETR"),
                               ints({0, 1, 3, 2}, "$ IMPRE NIVEA1 NIVEA2 N "), q68("ADPO"),
                               ints({0, 1, 4, 1, 0, 0}, "$ IMPRE NIVEA1 NIVEA2 N1 ISET ISEQ"),
                               ints({0, 0, 0, 1}, "$ ISETE ISEPE ISEHE NOESOM"), q68("COUL"),
                               ints({0, 4, 5, 100, 2}, "$ IMPRE NIVEA1 NIVEA2 LVECT NLC"),
                               at("'COU'", 41, "$ NOM DU TABLEAU"), "     7", "     8", q68("DESS"),
                               ints({1, 2, 3, 4}, "$ ITERM1 ITERM2 IOPT NINOPO"), q68("TUER"),
                               ints({0, 2}, "$ IMPRE  NOMBRE DE SD NOPO EN MC A TUER"),
                               ints({1}, "$ NIVEAU"), ints({4}, "$ NIVEAU")})
        want.push_back(l);
    EXPECT_EQ(d.file, job(want)) << d.listing();
}

TEST(Grid3xDialogue, BadCountsAndNamesAreAskedAgain) {
    // EXTR of 150 references (the interpreter reads 100), negative counts, a file name that
    // does not fit on its line: each is asked again, and the file executes.
    Dialogue d;
    // The reader takes the quoted name of 70 characters, which then needs column 73.
    const std::string long_name(70, 'n');
    d.run(opening_square + "EXTR\nNON\n1 2 150\n-1\n1\n1\nNON\n" +
              "NUME\nNON\n0 1 1\n-2 0\n0\nNON\n" + "SAUV\nNON\n0 1\n'" + long_name +
              "'\n'mon cube.nopo'\n-1\n0\nNON\nFIN\n",
          "E\njob.cmd\nF\n");
    ASSERT_EQ(d.status, 0) << d.listing();
    testsupport::expect_clean_run(d.listing(),
                                  {" %% CE NOMBRE NE PEUT DEPASSER    100 : REDONNER SA VALEUR",
                                   " %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR",
                                   " %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR",
                                   " %% LE NOM DU FICHIER EST VIDE OU NE TIENT PAS SUR LA LIGNE",
                                   " %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR"});
    Lines want = square_lines;
    for (const auto& l :
         Lines{q68("EXTR"), ints({1, 2, 1}, "$ NINOPE NINOPS NBREF ?"), ints({1}, "$ REFERENCE ?"),
               q68("NUME"), ints({0, 1, 1}, "$ IMPRE NIVEA1 NIVEA2 ", 61),
               ints({0, 0}, "$ NBNNF NBNNSD", 61), q68("SAUV"),
               ints({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"), " 'mon cube.nopo'", "$ NOM DU FICHIER"})
        want.push_back(l);
    EXPECT_EQ(d.file, job(want)) << d.listing();
    // The name with its blank reads back as typed.
    EXPECT_FALSE(read_nopo_file(d.path() + "/mon cube.nopo").nop2.empty()) << d.listing();
}

TEST(Grid3xDialogue, LireCopiesTheLinesAskedForWithinTheFile) {
    std::string ten;
    for (int k = 1; k <= 10; ++k)
        ten += "$ LIGNE " + std::to_string(k) + "\n";
    Dialogue d;
    d.write("dix.txt", ten);
    d.run("LIRE\nNON\n1 'dix.txt'\n2 3\nOUI\n0 0 12\nNON\nLIRE\nNON\n0 'absent.txt'\n" + fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    testsupport::expect_clean_run(d.listing(),
                                  {" LE FICHIER CONTIENT     10 LIGNES", "    2 : $ LIGNE 2",
                                   "    3 : $ LIGNE 3", " $ LIGNE 1", " $ LIGNE 10",
                                   " %% ERREUR CNVAP3 : MAUVAISE OUVERTURE DE FICHIER"});
    Lines body;
    for (int k = 1; k <= 10; ++k)
        body.push_back(at("$ LIGNE " + std::to_string(k), 81, ""));
    EXPECT_EQ(d.file, job(body));
    // The ten lines are one paragraph for the cancel question.
    Dialogue c;
    c.write("dix.txt", ten);
    c.run("LIRE\nNON\n0 'dix.txt'\nOUI\n0 0 12\nOUI\n" + fin);
    EXPECT_EQ(c.file, job({}));
}

TEST(Grid3xDialogue, MenuAndAdvice) {
    Dialogue d;
    d.run("MENU\nNON\n?\nOUI\nNON\nXYZ\nNON\n" + fin);
    EXPECT_EQ(d.file, job({}));
    const std::string& out = d.listing();
    testsupport::expect_clean_run(
        out,
        {" ***  LISTE DES     29 MOTS CLES DU PREPROCESSEUR  *** ", "    POIN\n",
         "    MANU    OBJE    INTR    MA23    SU23\n",
         "    NUME    SAUV    FIN     LIRE    CONT    INTR    TUER    IMPR    DESS    EXTR\n"
         "MENU    ?   \n",
         " *****  RETOUR AU PREPROCESSEUR  ***** ",
         // With the details: the headings and descriptions, ended after MAILLEURS.
         " **  PREPARATION  **", " -- POIN  : GENERATION DES POINTS CARACTERISTIQUES",
         " -- SU23  : SURFACE DANS L'ESPACE ", " -- VOULEZ VOUS LA SUITE DE LA LISTE  (OUI-NON) ?",
         " *****  RETOUR AU PREPROCESSEUR  ***** ", " %% MOT CLE INCONNU ",
         " *****  RETOUR AU PREPROCESSEUR  ***** "});
    const std::size_t details = out.find(" **  PREPARATION  **");
    EXPECT_EQ(out.find(" **  MODIFICATIONS", details), std::string::npos) << out;

    Dialogue a;
    a.status = a.run_answers("C\n'T'\njob.cmd\nOUI\nOUI\n" + fin + "F\n");
    testsupport::expect_clean_run(
        a.listing(),
        {" * * * * * * HELP MAILLAGE 3D * * * * * * ",
         " >> UNE PIECE COMPLEXE EST DECOUPEE EN MORCEAUX 'SIMPLES'",
         " -- VOULEZ VOUS LA SUITE DES CONSEILS (OUI-NON) ? ",
         "        ------ ( DE 0 A 35 )             --- ( 1 A 80 CARACTERES )",
         " EN TAPANT 'MENU' OU '?' ", " * * * * * * FIN : HELP MAILLAGE 3D * * * * * * "});
}

TEST(Grid3xDialogue, FormulasOfSu23AreWrittenAndRun) {
    Dialogue d;
    d.run(opening_square + "SU23\nNON\n0 1 2\nOUI\nX;\nY;\nX*Y;\nNON\n" +
              "SAUV\nNON\n0 2 's.nopo' 0\nNON\nFIN\n",
          "E\njob.cmd\nF\n");
    ASSERT_EQ(d.status, 0) << d.listing();
    Lines want = square_lines;
    for (const auto& l : Lines{q68("SU23"), ints({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "),
                               ints({1}, "$ INTERPRETATION SI 1")})
        want.push_back(l);
    ASSERT_GE(d.file.size(), want.size() + 1);
    EXPECT_EQ(Lines(d.file.begin() + 1, d.file.begin() + 1 + static_cast<long>(want.size())), want);
    // The three formulas: header and expression each, then FIN (7 lines), then SAUV.
    EXPECT_EQ(d.file[want.size() + 1], " X01(X,Y)=");
    EXPECT_EQ(d.file[want.size() + 7], " FIN");
    EXPECT_EQ(d.file[want.size() + 8], q68("SAUV"));
    const auto m = read_nopo_file(d.path() + "/s.nopo");
    ASSERT_EQ(m.coordinates.size(), 12u) << d.listing();
    // The corner (1, 1) goes to z = 1.
    EXPECT_FLOAT_EQ(m.coordinates[8], 1.f);
}

} // namespace

namespace {

TEST(Grid3xDialogue, LongParagraphsCancelledWholeAndKeywordsUpperCased) {
    // The MA23 block and the SU23 formulas count every line they write: cancelled, they leave
    // the file as it was after OBJE. A keyword in lower case is written upper-cased.
    Dialogue d;
    d.run(opening_square +
          "ma23\nNON\n0\n1 2\nTRAN\n2\n0. 0. 0.5\nFIN\nREF\nGLOB\n0 2\nFIN\nEPS\n0.1\nFIN\nOUI\n"
          "SU23\nNON\n0 1 2\nOUI\nX;\nY;\nX*Y;\nOUI\nimpr\nNON\n0 1\nNON\n" +
          fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    Lines want = square_lines;
    want.push_back(q68("IMPR"));
    want.push_back(ints({0, 1}, "$ IMPRE NINOPO "));
    EXPECT_EQ(d.file, job(want)) << d.listing();
}

TEST(Grid3xDialogue, CancelledSauvStillSparesTheExitQuestion) {
    Dialogue d;
    d.run("SAUV\nNON\n0 1 'x.nopo' 0\nOUI\nFIN\n");
    EXPECT_EQ(d.status, 0) << d.listing();
    EXPECT_EQ(d.file, job({}));
    EXPECT_EQ(d.listing().find("SORTIR SANS APPELER"), std::string::npos) << d.listing();
    // Without SAUV the question comes.
    Dialogue q;
    q.run(fin);
    EXPECT_NE(q.listing().find(" --  SORTIR SANS APPELER 'SAUV' (OUI-NON) ?"), std::string::npos);
}

} // namespace

namespace {

TEST(Grid3xDialogue, MANUTakesThePointsOfTheLastPoinKept) {
    // A second POIN of 2 points thrown away leaves the 8 points of the first one to MANU.
    Dialogue d;
    d.run(cube_points + "POIN\nNON\n0 2\n1 0. 0. 0.\n2 1. 0. 0.\nOUI\nA\nMANU\nNON\n0 1 1\n" +
          cube_element + "NON\n" + fin);
    EXPECT_EQ(d.status, 0) << d.listing();
    EXPECT_EQ(d.listing().find("LE NUMERO DU POINT"), std::string::npos) << d.listing();
    EXPECT_EQ(d.file, job(cube_file())) << d.listing();
}

} // namespace
