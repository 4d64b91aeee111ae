// The printers of NOPO and GEOM, line for line, at their print levels.
#include "base/mesh_printers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/allocator.h"
#include "base/geom.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using meshtest::V;

// Lines without their trailing blanks.
Lines trimmed(Lines lines) {
    // A line of blanks alone gives npos, and npos + 1 wraps to 0, so the erase empties it; " AB  "
    // has its last non-blank at 2 and is cut from 3 on.
    for (auto& l : lines)
        l.erase(l.find_last_not_of(' ') + 1);
    return lines;
}
// Gives n + 1 characters, since a blank precedes the dashes. Two rules joined therefore keep a
// gap: dashes(39) + dashes(39) is 80 characters, as long as dashes(79). N must not be negative, as
// the cast would turn it into a huge length.
std::string dashes(int n) {
    return " " + std::string(static_cast<std::size_t>(n), '-');
}

// The NOP2 text for meshtest::mixed, whose elements are spelled out in nop45_lines. LNOP5 is the
// sum of the record lengths: three leading words, a node count, the nodes and the associated
// words, so 3+1+3+7 = 14, 3+1+3+0 = 7, 3+1+2+3 = 9 and 3+1+2+0 = 6, in all 36. The 4 for the node
// difference comes from element 2, with nodes 1 and 4: 4 - 1 + 1.
const Lines nop2_lines = {
    "",
    " TABLEAU  N O P 2",
    " ----------------",
    " CARACTERISTIQUES DU MAILLAGE :",
    "",
    " DIMENSION DE L'ESPACE                  (NDIM ) :      2",
    " MAXIMUM DES NUMEROS DE REFERENCE       (NDSR ) :      9",
    " MAXIMUM DES NUMEROS DE SOUS-DOMAINE    (NDSD ) :      3",
    " NOEUDS ET POINTS COINCIDENT PARTOUT   (NCOPNP) :      1",
    " NOMBRE D'ELEMENTS DU MAILLAGE          (NE   ) :      4",
    " NOMBRE DE SEGMENTS                     (NSEG ) :      2",
    " NOMBRE DE TRIANGLES                    (NTRI ) :      2",
    " NOMBRE D'ELEMENTS FRONTALIERS          (NEF  ) :      2",
    " NOMBRE DE NOEUDS                       (NOE  ) :      4",
    " NOMBRE DE NOEUDS PAR SEGMENT (HORS EXTREMITES) :      0",
    " TYPE DES VALEURS DES COORDONNEES      (NTYCOO) : REEL1MOT",
    " DIFFERENCE MAX + 1 ENTRE 2 NOEUDS D'UN ELEMENT :      4",
    " NOMBRE D'ELEMENTS GROSSIERS           (NBEGM ) :      0",
    " NOMBRE DE MOTS DU TABLEAU NOP5        (LNOP5 ) :     36",
    " AXES DE REFERENCE X,Y,Z               (NTACOO) :      1",
};

// Stands before nop45_lines because that list copies it while being initialised, and objects of
// one source file are initialised in their order of definition.
const std::string point_head =
    " | POINT |     X        |     Y       |   | POINT |     X        |     Y       |";

// What level 5 adds straight after nop2_lines. The 7 associated words of element 1 are one word
// telling which references follow, three for edges and three for vertices; the 3 of element 3 are
// that word and two vertices. A record with 0 prints no reference lines. The titles here have no
// leading blank, unlike that of NOP2, and the comparison is exact.
const Lines nop45_lines = {
    "",
    "TABLEAU  N O P 4",
    " ----------------",
    "  COORDONNEES DES POINTS",
    "",
    "",
    dashes(79),
    point_head,
    dashes(79),
    " |     1 |   0.00000    |  0.00000    |   |     2 |   1.00000    |  0.00000    |",
    " |     3 |   1.00000    |  1.00000    |   |     4 |   0.00000    |  1.00000    |",
    dashes(39) + dashes(39),
    "",
    "",
    "",
    "TABLEAU  N O P 5",
    " ----------------",
    "  DESCRIPTIF DES ELEMENTS",
    "",
    "",
    " | ELEMENT :      1 | TRIANGLE     | S-D :   1 | NOMBRE DE MOTS ASSOCIES :  7",
    "",
    " NOMBRE DE  NOEUDS :  3 :        1        2        3",
    "  REFERENCE DES ARETES  :        9        0        0",
    "  REFERENCE DES SOMMETS :        0        0        0",
    "",
    " | ELEMENT :      2 | TRIANGLE     | S-D :   1 | NOMBRE DE MOTS ASSOCIES :  0",
    "",
    " NOMBRE DE  NOEUDS :  3 :        1        3        4",
    "",
    " | ELEMENT :      3 | SEGMENT      | S-D :   3 | NOMBRE DE MOTS ASSOCIES :  3",
    "",
    " NOMBRE DE  NOEUDS :  2 :        1        2",
    "  REFERENCE DES SOMMETS :        7        8",
    "",
    " | ELEMENT :      4 | SEGMENT      | S-D :   3 | NOMBRE DE MOTS ASSOCIES :  0",
    "",
    " NOMBRE DE  NOEUDS :  2 :        4        1",
};

// Gives every test a new array M, as gtest constructs one fixture object per test. The tables
// alnopo, algeom and trava1 belong to namespace base and not to the fixture, so a test builds its
// mesh in M before it uses their addresses.
class PrinterTest : public ::testing::Test {
  protected:
    base::SuperArray M{100000};
    // Runs before each test body, so M is initialised before build_nopo or readre places anything
    // in it.
    void SetUp() override { meshtest::init_super_array(M); }
    // Prints the mesh built under number 1 and returns the text. The capture must exist before
    // imnopo runs, and it ends with the call, so successive levels can be compared without mixing
    // their output.
    Lines nopo(std::int32_t impre) {
        meshtest::PrinterCapture cap;
        base::imnopo(M, 0, 1, impre);
        return trimmed(cap.lines());
    }
    // Builds the mesh and its topology at the print level BAVARD; the lines printed.
    Lines topology(const meshtest::MeshTable& t, std::int32_t bavard) {
        // Built before the capture starts, so the result holds just what nopgeo prints.
        meshtest::build_nopo(M, t, 1);
        // The print level reaches nopgeo through this shared variable, since its argument list
        // carries none.
        base::trava1.bavard() = bavard;
        meshtest::PrinterCapture cap;
        std::int32_t iopt = 0;
        // Reads the mesh 0, 1 and builds the topology as 0, 2, the pair the tests hand to imgeom
        // afterwards.
        base::nopgeo(M, 0, 1, 0, 2, iopt);
        // Back to silence, because trava1 outlives this fixture and a level left here would carry
        // over to later calls of nopgeo.
        base::trava1.bavard() = 0;
        return trimmed(cap.lines());
    }
    // The lines from the first one equal to the first of EXPECTED, at most as many as it holds.
    static Lines run_from(const Lines& l, const Lines& expected) {
        // EXPECTED must not be empty, as its front is the line searched for. The match is on the
        // whole line.
        const auto first = std::find(l.begin(), l.end(), expected.front());
        // Clamping keeps the copy inside L. If the first line is not found, n is 0 and an empty
        // list comes back; if it stands two lines before the end, n is 2. The caller's comparison
        // then fails with a readable difference.
        const auto n = std::min(l.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
        return Lines(first, first + n);
    }
};

// The sign of the level makes no difference in this printer: -1 prints what 1 prints, and -5 ends
// with the same tables as 5.
TEST_F(PrinterTest, NopoLevels) {
    meshtest::build_nopo(M, meshtest::mixed, 1);
    EXPECT_TRUE(nopo(0).empty());
    EXPECT_EQ(nopo(1), nop2_lines);
    EXPECT_EQ(nopo(-1), nop2_lines);
    // Level 2 puts the descriptor first; 3 and 4 add nothing without coarse elements.
    for (std::int32_t level : {2, 3, 4}) {
        const Lines l = nopo(level);
        // Guards the subtraction from end() below; with fewer lines the iterator would fall before
        // the beginning.
        ASSERT_GE(l.size(), nop2_lines.size());
        EXPECT_NE(l[0].find('&'), std::string::npos);
        // Only the tail is compared, since the descriptor above it is not spelled out here.
        EXPECT_EQ(Lines(l.end() - static_cast<std::ptrdiff_t>(nop2_lines.size()), l.end()),
                  nop2_lines);
    }
    Lines all = nop2_lines;
    all.insert(all.end(), nop45_lines.begin(), nop45_lines.end());
    const Lines five = nopo(-5);
    ASSERT_GE(five.size(), all.size());
    EXPECT_EQ(Lines(five.end() - static_cast<std::ptrdiff_t>(all.size()), five.end()), all);
    // The mesh has 4 points and 4 elements, under the limit of ten that applies below level 9, so
    // both levels show everything.
    EXPECT_EQ(nopo(9), nopo(5));
}

TEST_F(PrinterTest, TenPointsAndElementsBelowLevel9) {
    // 12 points on a line, 11 segments.
    meshtest::MeshTable t{2, {}, {}};
    // Two values are pushed per point, x = k and y = 0, to match the dimension 2 given above.
    for (int k = 0; k < 12; ++k) {
        t.coor.push_back(static_cast<float>(k));
        t.coor.push_back(0);
    }
    // Node numbers start at 1: the segments run from (1, 2) to (11, 12), one more than the ten
    // allowed.
    for (int k = 1; k < 12; ++k)
        t.elems.push_back({2, 1, {k, k + 1}});
    meshtest::build_nopo(M, t, 1);
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    auto count = [](const Lines& l, const std::string& start) {
        return std::count_if(l.begin(), l.end(),
                             [&](const std::string& s) { return s.rfind(start, 0) == 0; });
    };
    const Lines five = nopo(5), nine = nopo(9);
    EXPECT_EQ(count(five, " | ELEMENT :"), 10);
    EXPECT_EQ(count(nine, " | ELEMENT :"), 11);
    // The prefix has four blanks, so it matches one-digit and two-digit point numbers alike but
    // not the heading or the element lines. Ten points, two to a row, make 5 rows; all twelve make
    // 6.
    EXPECT_EQ(count(five, " |    "), 5); // rows of two points
    EXPECT_EQ(count(nine, " |    "), 6);
    // Rows begin with the odd numbers 1, 3, 5, 7, 9 and 11, so point 11 opens the sixth row, the
    // one missing at level 5.
    EXPECT_EQ(count(nine, " |    11 |"), 1);
}

TEST_F(PrinterTest, OddPointAndOtherAxes) {
    meshtest::build_nopo(M, {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {{1, 1, {1}}}}, 1);
    meshtest::PrinterCapture cap;
    // After the address come the number of points, the dimension, the type of the values and the
    // axes: 3 points in 3 dimensions, type 2 for single precision, axes 1.
    base::imcoo1(M, base::alnopo.addr(4), 3, 3, 2, 1);
    const Lines l = trimmed(cap.lines());
    // Asserted first because the lines are then read by index.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], dashes(107));
    EXPECT_EQ(l[1], " | POINT |     X        |     Y       |     Z       |   | POINT |     X    "
                    "    |     Y       |     Z       |");
    EXPECT_EQ(l[3], " |     1 |   1.00000    |  2.00000    |  3.00000    |   |     2 |   4.00000"
                    "    |  5.00000    |  6.00000    |");
    // With an odd count the last row has no right half, but its opening bar is still printed; the
    // blanks after it are removed by trimmed.
    EXPECT_EQ(l[4], " |     3 |   7.00000    |  8.00000    |  9.00000    |   |");
    EXPECT_EQ(l[5], dashes(53) + dashes(53));
}

TEST_F(PrinterTest, OneDimensionPrintsTheFirstCoordinateAlone) {
    meshtest::build_nopo(M, {1, {1.5f, -2}, {{2, 1, {1, 2}}}}, 1);
    meshtest::PrinterCapture cap;
    base::imcoo1(M, base::alnopo.addr(4), 2, 1, 2, 1);
    // The heading stops after the point column, and the values follow one to a line without point
    // numbers.
    EXPECT_EQ(trimmed(cap.lines()),
              (Lines{dashes(9), " | POINT |", dashes(9), "  0.15000000E+01", " -0.20000000E+01"}));
}

TEST_F(PrinterTest, RecordWithSeparatePoints) {
    // Code 4, 5 associated words, sub-domain 2; 4 nodes 11 to 14; 4 points 1 to 4; then 3, which
    // announces vertex references alone, and 7 0 0 8. That makes 3 + 5 + 5 + 5 = 18 words.
    const V rec = {4, 5, 2, 4, 11, 12, 13, 14, 4, 1, 2, 3, 4, 3, 7, 0, 0, 8};
    std::int32_t at = 0, iexist = 0;
    // The address is taken from AT after the call, so the copy into M has to come second.
    base::readre(1, ":REC", at, static_cast<std::int32_t>(rec.size()), M, iexist);
    for (std::size_t k = 0; k < rec.size(); ++k)
        M[at + static_cast<std::int64_t>(k)] = rec[k];
    meshtest::PrinterCapture cap;
    // The printer expects the position just before the record and leaves it on the last word read,
    // so a following record could be printed with the same variable.
    std::int32_t ip = at - 1;
    // The 0 goes with a record that carries its own list of points; the 7 is the element number
    // shown in the heading.
    base::imnop5(0, 7, M, ip);
    EXPECT_EQ(ip, at - 1 + 18);
    EXPECT_EQ(
        trimmed(cap.lines()),
        (Lines{"", " | ELEMENT :      7 | QUADRANGLE   | S-D :   2 | NOMBRE DE MOTS ASSOCIES :  5",
               "", " NOMBRE DE  NOEUDS :  4 :       11       12       13       14",
               " NOMBRE DE  POINTS :  4 :        1        2        3        4",
               "  REFERENCE DES SOMMETS :        7        0        0        8"}));
}

TEST_F(PrinterTest, CoarseElementsFromLevel3) {
    meshtest::build_nopo(M, meshtest::mixed, 1);
    auto& t = base::alnopo;
    std::int32_t iexist = 0;
    // The length is set first, then space for the two words is obtained and its address stored in
    // the same table entry.
    t.len(3) = 2;
    base::readre(1, base::char4(t.name(3)), t.addr(3), 2, M, iexist);
    M[t.addr(3)] = 1;
    // Addresses in NOP5 count from 1. The record of element 1 takes 14 words, so element 2 begins
    // at 15.
    M[t.addr(3) + 1] = 15;
    // Offset 24 is the 25th word of NOP2, the number of coarse elements, which must agree with the
    // two addresses stored above.
    M[t.addr(2) + 24] = 2;
    std::int32_t nomxtb = 0, iadxtb = 0;
    // Comes after all the edits, so that the structure nopo(3) prints includes the new table and
    // count.
    base::saucsd(M, "NOPO", 1, base::sd_table(t), base::NTAB_NOPO, nomxtb, iadxtb);
    const Lines three = nopo(3);
    const Lines table = {"",
                         "TABLEAU  N O P 3",
                         " ----------------",
                         "",
                         " ADRESSE DANS NOP5 DU DEBUT DES ELEMENTS GROSSIERS",
                         "",
                         dashes(38),
                         dashes(38),
                         " | ELEMENT GROSSIER | ADRESSE (NOP5) |",
                         dashes(38),
                         " |         1    |         1    |",
                         " |         2    |        15    |",
                         dashes(38)};
    ASSERT_GE(three.size(), table.size());
    EXPECT_EQ(Lines(three.end() - static_cast<std::ptrdiff_t>(table.size()), three.end()), table);
    EXPECT_NE(std::find(three.begin(), three.end(),
                        " NOMBRE D'ELEMENTS GROSSIERS           (NBEGM ) :      2"),
              three.end());
    // Level 2 does not show them.
    const Lines two = nopo(2);
    EXPECT_EQ(std::find(two.begin(), two.end(), "TABLEAU  N O P 3"), two.end());
}

TEST_F(PrinterTest, DoublePrecisionCylindricalCoordinates) {
    std::int32_t at = 0, iexist = 0;
    // Type 5 is double precision, and the 8 words hold four values of two words each.
    base::readre(5, ":DCO", at, 8, M, iexist);
    const double c[4] = {0.5, 1.0, -0.5, 0.0};
    // An index into M counts words, hence the stride of 2: the values start at at, at + 2, at + 4
    // and at + 6.
    for (int k = 0; k < 4; ++k)
        M.d(at + 2 * k) = c[k];
    meshtest::PrinterCapture cap;
    // Axes 2 select the starred layout, with R and TETA as headings in place of X and Y.
    base::imcoo1(M, at, 2, 2, 5, 2);
    // Each half is 50 characters wide: 8 blanks and 42 stars here, 18 characters of number column
    // and the 32 of CELLS in the rows below.
    const std::string stars = std::string(8, ' ') + std::string(42, '*');
    const std::string cells = std::string(15, ' ') + "*" + std::string(15, ' ') + "*";
    // A negative value loses the zero before its point, so -.5000000D+00 takes the same 13
    // characters as 0.5000000D+00.
    EXPECT_EQ(trimmed(cap.lines()),
              (Lines{stars + stars, "        * NUMERO *" + cells + "        * NUMERO *" + cells,
                     "        *   DU   *             R *           TETA*        *   DU   *  "
                     "           R *           TETA*",
                     "        *  POINT *" + cells + "        *  POINT *" + cells, stars + stars,
                     "        *      1 * 0.5000000D+00 * 0.1000000D+01 *        *      2 * "
                     "-.5000000D+00 * 0.0000000D+00 *",
                     dashes(39) + dashes(39), "", ""}));
}

TEST_F(PrinterTest, GeomOfOneTriangle) {
    // The first list after the nodes holds vertex references, the second edge references. The 5 is
    // on the second edge, from 2 to 3, and comes back in the GEO 5 table as edge 2.
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}, {0, 0, 0}, {0, 5, 0}}}}, 1);
    std::int32_t iopt = 0;
    base::nopgeo(M, 0, 1, 0, 2, iopt);
    meshtest::PrinterCapture cap;
    base::imgeom(M, 0, 2, 10);
    const Lines l = trimmed(cap.lines());
    // Edges are stored with the larger vertex first: 2 1, 3 2 and 3 1. The triangle runs 1 2 3 1,
    // so it crosses the first two backwards and the third forwards, which gives the signed list -1
    // -2 3 in GEO 4.
    const Lines expected = {
        "",
        " TABLEAU  G E O 2",
        " ----------------",
        "  CARACTERISTIQUES DU MAILLAGE",
        "",
        " DIMENSION DE L'ESPACE                    (NDIM) :      2",
        " NOMBRE DE SOMMETS                       (NBSOM) :      3",
        " NOMBRE D'ARETES                        (NBARET) :      3",
        " NOMBRE DE FACES                         (NBFAC) :      1",
        " NOMBRE D' ELEMENTS                         (NE) :      1",
        "   NOMBRE DE TRIANGLES                    (NTRI) :      1",
        " NOMBRE DE SOMMETS FRONTALIERS            (NBSF) :      3",
        " NOMBRE D'ARETES FRONTALIERES             (NBAF) :      3",
        " NOMBRE DE FACES FRONTALIERES             (NBFF) :      1",
        " ** INFORMATIONS DE CONTROLE :",
        "    NOMBRE DE COMPOSANTES CONNEXES DE L'OUVERT     :      1",
        "    NOMBRE DE COMPOSANTES CONNEXES DE LA FRONTIERE :      1",
        "    NOMBRE D'EULER DE LA TRIANGULATION             :      0",
        "    NOMBRE D'EULER DE LA FRONTIERE                 :     -1",
        " %% SI CES 2 NOMBRES SONT NON NULS , L'OUVERT N'EST PAS SIMPLEMENT CONNEXE",
        "",
        "",
        " TABLEAU  G E O 3",
        " ----------------",
        " DESCRIPTION DES VOLUMES",
        "",
        dashes(63),
        " | ELEMENT | POINTEUR | NB FACE | S-D  |  FACES DE L'ELEMENT   |",
        dashes(63),
        " |       1 |        1 |       1 |    4 |     1",
        dashes(63),
        "",
        "",
        "",
        " TABLEAU  G E O 4",
        " ----------------",
        "  DESCRIPTION DES FACES",
        "",
        dashes(63),
        " |  FACE   | POINTEUR | NB ARET | NREF |   ARETES DE LA FACE   |",
        dashes(63),
        " |       1 |        1 |       3 |    0 |    -1    -2     3",
        dashes(63),
        "",
        "",
        "",
        " TABLEAU G E O 5",
        " ----------------",
        " DESCRIPTION DES ARETES",
        "",
        dashes(77),
        " | ARETE   | SOMMETS  1  ET  2 | NREF | | ARETE   | SOMMETS  1  ET  2 | NREF |",
        dashes(77),
        " |       1 |        2        1 |    0 | |       2 |        3        2 |    5 |",
        " |       3 |        3        1 |    0 | |",
        dashes(77),
        "",
        "",
        "",
        " TABLEAUX  G E O 6  ET  G E O 7",
        dashes(30),
        " DESCRIPTION DES SOMMETS",
        "",
        dashes(74),
        " | SOMMET | REFERENCE | COORDONNEES",
        dashes(74),
        " |      1 |       0   |   0.0000000E+00 |  0.0000000E+00 |",
        " |      2 |       0   |   0.1000000E+01 |  0.0000000E+00 |",
        " |      3 |       0   |   0.0000000E+00 |  0.1000000E+01 |",
        dashes(74),
        "",
    };
    ASSERT_GE(l.size(), expected.size());
    EXPECT_NE(std::find(l.begin(), l.end(), "     IMPRESSION DE LA S.D. GEOM DE NIVEAU  2"),
              l.end());
    EXPECT_EQ(Lines(l.end() - static_cast<std::ptrdiff_t>(expected.size()), l.end()), expected);

    // Level 1 prints nothing; 4 only the descriptor and the characteristics.
    {
        // The inner block ends this capture before the next one begins.
        meshtest::PrinterCapture c1;
        base::imgeom(M, 0, 2, 1);
        EXPECT_TRUE(c1.lines().empty());
    }
    meshtest::PrinterCapture c4;
    base::imgeom(M, 0, 2, 4);
    const Lines four = trimmed(c4.lines());
    ASSERT_GE(four.size(), 21u);
    // The 21 lines go from the blank above the GEO 2 title to the first blank after the %% line,
    // so nothing of GEO 3 may follow at level 4.
    EXPECT_EQ(Lines(four.end() - 21, four.end()), Lines(expected.begin(), expected.begin() + 21));
}

TEST_F(PrinterTest, TopologyTracesAtNegativeLevels) {
    // No references are given, so every NREF of a face is 0; the 4 in the element table is the
    // sub-domain.
    const Lines l = topology({2, {0, 0, 1, 0, 0, 1}, {{3, 4, {1, 2, 3}}}}, -6);
    const std::string plus = " " + std::string(76, '+'), minus = " " + std::string(76, '-');
    const std::string d25 = dashes(25) + dashes(25) + dashes(25);
    // In the edge table, IP links edges with the same S1. Edges 2 and 3 both have S1 = 3, so edge
    // 2 points to 3, and 0 ends the chain. Edge 1 is alone with S1 = 2 and has 0 at once.
    const Lines expected = {
        " NOMBRE D'ELEMENT :      1 CODE NCGE :  3 NDSDE :      4",
        "      3 SOMMET DE LA FACE  1 =     1     2     3",
        "           CREATION DE LA FACE      1 DEFINIE EN         1",
        "",
        "",
        " NB FACES               =         1 NB FACES FRONTIERES      =         1",
        " NB FACES TRIANGULAIRES =         1 NB FACES QUADRANGULAIRES =         0",
        plus,
        " NO ELEM | POINTEUR | NB FACE | NREF | FACE DE L ELEMENT",
        minus,
        "       1 |        1 |       1 |    4 |     1",
        plus,
        "",
        plus,
        "",
        " NO FACE | POINTEUR | NB ARET | NREF | SOMMET DE LA FACE",
        minus,
        "       1 |        1 |       3 |    0 |     1     2     3",
        plus,
        "",
        "",
        "",
        " NB ARETES =         3 NB ARETE FRONTIERE =         3",
        "",
        d25,
        " |  NB    S1    S2   IP  | |  NB    S1    S2   IP  | |  NB    S1    S2   IP  |",
        " |     1     2    1    0 | |     2     3    2    3 | |     3     3    1    0 |",
        d25,
        "",
        plus,
        " NO FACE | POINTEUR | NB ARET | NREF | ARETES DE LA FACE",
        minus,
        "       1 |        1 |       3 |    0 |    -1    -2     3",
        plus,
        "",
        "",
    };
    // The trace lies between other lines of the run, so it is located by its first line and not
    // counted from either end.
    EXPECT_EQ(run_from(l, expected), expected);
    EXPECT_EQ(l.back(), " " + std::string(78, '&'));
}

TEST_F(PrinterTest, FaceTraceShowsTheTwoVerticesOfASegment) {
    // At level -2 the face builder lists its faces; a segment's face shows its two vertices,
    // in the segment's order, in place of its single item.
    const Lines l = topology({2, {0, 0, 1, 0, 2, 0, 3, 0, 4, 0}, {{2, 3, {5, 2}}}}, -2);
    // The segment is given as 5, 2, larger number first, so a printer that sorted the vertices
    // would show 2 5 and fail here.
    const Lines expected = {
        " NO FACE | POINTEUR | NB ARET | NREF | SOMMET DE LA FACE", " " + std::string(76, '-'),
        "       1 |        1 |       1 |    0 |     5     2", " " + std::string(76, '+')};
    EXPECT_EQ(run_from(l, expected), expected);
}

TEST_F(PrinterTest, GeomLevel7PrintsHalfOfEachTableButTenVertices) {
    // A strip of 8 triangles over 10 points.
    meshtest::MeshTable t{2, {}, {}};
    // Points are numbered column by column: the one at (k, j) gets 2k + j + 1, so (1, 0) is 3.
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 2; ++j) {
            t.coor.push_back(static_cast<float>(k));
            t.coor.push_back(static_cast<float>(j));
        }
    for (int k = 0; k < 4; ++k) {
        // A is the lower left node of cell k. For k = 0 the cell is 1 3 4 2, cut along 1-4 into
        // (1, 3, 4) and (1, 4, 2).
        const int a = 2 * k + 1;
        t.elems.push_back({3, 1, {a, a + 2, a + 3}});
        t.elems.push_back({3, 1, {a, a + 3, a + 1}});
    }
    meshtest::build_nopo(M, t, 1);
    std::int32_t iopt = 0;
    base::nopgeo(M, 0, 1, 0, 2, iopt);
    meshtest::PrinterCapture cap;
    // The tables are passed directly, each followed by its count. The 17 edges are 5 upright, 4
    // along the bottom, 4 along the top and 4 diagonals; the last three numbers are the dimension,
    // the vertices and the level.
    base::imgeo2(M.ints(base::algeom.addr(2), 20),
                 M.ints(base::algeom.addr(3), base::algeom.len(3)), 8,
                 M.ints(base::algeom.addr(4), base::algeom.len(4)), 8,
                 M.ints(base::algeom.addr(5), base::algeom.len(5)), 17,
                 M.reals(base::algeom.addr(6), base::algeom.len(6)),
                 M.ints(base::algeom.addr(7), base::algeom.len(7)), 2, 10, 7);
    const Lines l = trimmed(cap.lines());
    // Counts the rows of one table. From the title, 5 lines on skips the title, a blank, a rule,
    // the heading and a second rule; the count ends at the closing rule, which lacks the prefix.
    auto rows = [&](const std::string& after, const std::string& prefix) {
        auto it = std::find(l.begin(), l.end(), after);
        int n = 0;
        for (it += 5; it < l.end() && it->rfind(prefix, 0) == 0; ++it)
            ++n;
        return n;
    };
    EXPECT_EQ(rows(" DESCRIPTION DES VOLUMES", " |  "), 4);
    EXPECT_EQ(rows("  DESCRIPTION DES FACES", " |  "), 4);
    EXPECT_EQ(rows(" DESCRIPTION DES ARETES", " |  "), 4); // 8 of 17 edges, two per line
    // All 10 vertices are listed, where half would give 5.
    EXPECT_EQ(rows(" DESCRIPTION DES SOMMETS", " |  "), 10);
}

} // namespace
