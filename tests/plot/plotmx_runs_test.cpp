// plotmx run as a process on the null device: reading plane and volume meshes saved by grid2x
// and grid3x, the refusals of unreadable files, the ten slots, the settings table and its
// items, the mesh questions, the area check and the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/damaged_mesh.h"
#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "tests/support/record_file.h"
#include "viewer_run_fixture.h"

namespace {

using plottest::count;
using plottest::row;
using plottest::trimmed;
using plottest::Viewer;
using testsupport::expect_clean_run;

// A title line: PREFIX, TEXT padded to 44 characters and " :".
std::string title(const std::string& prefix, std::string text) {
    // A name shorter than 44 characters is filled with blanks and a longer one would be cut, so
    // the colon lands in the same column for all titles. The text is taken by value, so the
    // caller's string keeps its length.
    text.resize(44, ' ');
    return prefix + text + " :";
}

// One blank and 78 dashes. The line break is left out so that each expected table adds its own
// between a rule and the next row.
const std::string RULE = " " + std::string(78, '-');
// Ends at the question mark without a line break. Cases that expect something right after the
// question add the break themselves, and the length of this text is used to cut the end of a
// listing.
const std::string PROMPT = " -- TRACE : 0 ,  ETAT ACTUEL : VOIR , FINIR : FIN\n"
                           " --         OU  NUMERO DE L'ITEM A MODIFIER ?";

// Four points of the unit square with references 1 to 4 and two triangles given by hand; the
// triangles turn the way WAY says ("1 2 3" / "1 3 4" counter-clockwise).
std::string two_triangles(const std::string& file, const std::string& t1, const std::string& t2) {
    // A point line holds number, reference, x and y. An element line holds the vertex count 3, the
    // sub-domain 1, the three vertices and the references of the three edges, taken from the first
    // vertex onwards. The references stay put when the vertices are turned: with "1 2 3" reference
    // 10 falls on edge 1-2, with "1 3 2" it falls on edge 1-3.
    return "'DEUX TRIANGLES'\n"
           "POIN 1\n  4\n  1 1 0. 0.\n  2 2 1. 0.\n  3 3 1. 1.\n  4 4 0. 1.\n"
           "MANU 1\n  1 2\n  3 1 " +
           t1 + " 10 11 12\n  3 1 " + t2 +
           " 13 14 15\n"
           "SAUV 1\n  1 0 '" +
           file + "'\nFIN\n";
}

// googletest builds a new fixture for each TEST_F and calls SetUp before its body, so each test
// has its own Viewer and its own freshly made ccw.nopo. The cases inside one test share that mesh
// and must leave it as it is.
struct PlaneMesh : ::testing::Test {
    Viewer run;
    void SetUp() override {
        run.make("grid2x", "ccw.cmd", two_triangles("ccw.nopo", "1 2 3", "1 3 4"));
    }
};

// Only the mesh name and FIN are answered, so the table printed is the one of the starting
// settings. It is built here as one string with its rules, which fixes the order of the rows as
// well as their values.
TEST_F(PlaneMesh, IsReadIntoSlotOneAndShowsThePlaneTable) {
    ASSERT_EQ(run.view("ccw.nopo\nFIN\n"), 0) << run.listing();
    const std::string out = trimmed(run.listing());
    const std::string table =
        RULE + "\n" + row(10, "TYPE DU DESSIN", "MAILLAGE SEUL") + "\n" + RULE + "\n" +
        row(11, "NUMERO DU PERIPHERIQUE", "     3") + "\n" + RULE + "\n" +
        row(20, "MAILLAGE A DESSINER", "ccw.nopo") + "\n" + RULE + "\n" +
        row(31, "QUESTIONS SUR CE MAILLAGE", " NON") + "\n" + RULE + "\n" +
        row(30, "TAILLE DU DESSIN", "AUTO") + "\n" + RULE + "\n" +
        row(40, "TYPE DES CARACTERES", "HARD") + "\n" + RULE + "\n" +
        row(50, "ITEMS TRACES", "TRIANGULATION") + "\n" + RULE + "\n" + row(60, "LEGENDE", "OUI") +
        "\n" + RULE + "\n" + row(70, "NUMERO", "AUCUN") + "\n" + RULE + "\n" +
        row(80, "TYPE DES TRAITS", "CONTINU") + "\n" + RULE + "\n" + PROMPT + "\n";
    // The name question, the restoring message and the whole table form a single expected text, so
    // nothing may be printed between them.
    expect_clean_run(out, {" NOM DU FICHIER DE MAILLAGE       ?\n"
                           "  ** LA S.D.   NOPO , MAILLAGE :      1 EST RESTAUREE\n" +
                           table});
    // Nothing follows the answer FIN: the run ends at once, without the end question.
    EXPECT_EQ(out.substr(out.size() - PROMPT.size() - 1), PROMPT + "\n");
}

// Each case is a new run on the same mesh, so a setting changed by one case cannot reach the next.
// In the answers V shows the table again, and the expected rows are those of the changed table or
// the questions met on the way.
TEST_F(PlaneMesh, ItemsChangeTheTable) {
    struct Case {
        std::string answers;
        std::vector<std::string> lines;
    };
    // Several cases pin down what happens to an answer out of range. A shrink coefficient of 2.
    // comes back as 0.95 and 0.1 comes back as 0.25, so the value is held between these bounds. A
    // line type of 9 gives CONTINU, the type of number 1. An item number of 99 is refused with a
    // message and the prompt is asked again. Items 40 and 60 take no value: choosing them switches
    // the setting.
    const std::vector<Case> cases = {
        {"50\n4\nV\n",
         {title("  -- ", "MAILLAGE INITIAL") + "\n     RIEN                    : 0",
          "     SHRINK                  : 4  ?", row(50, "ITEMS TRACES", "MAILLAGE SHRINKE"),
          row(23, "COEFFICIENT DE SHRINK", "  0.8000000")}},
        {"50\n-3\nV\n", {row(50, "ITEMS TRACES", "FRONTIERE REFERENCEE")}},
        {"50\n4\n23\n2.\nV\n23\n0.1\nV\n",
         {" COEFFICIENT DE SHRINK            ?", row(23, "COEFFICIENT DE SHRINK", "  0.9500000"),
          row(23, "COEFFICIENT DE SHRINK", "  0.2500000")}},
        // Without shrunk elements item 23 asks nothing and the row is not shown.
        {"23\nV\n", {PROMPT + "\n" + PROMPT + "\n" + RULE}},
        {"30\n12.5\nV\n30\nV\n",
         {" TAILLE EN CM. OU 0.              ?", row(30, "TAILLE DU DESSIN", "   12.50000"),
          row(30, "TAILLE DU DESSIN", "AUTO")}},
        {"40\n60\nV\n", {row(40, "TYPE DES CARACTERES", "SOFT"), row(60, "LEGENDE", "NON")}},
        {"70\n12\n0\nV\n",
         {" PAS DE NUMERO : 0\n ELEMENT : 1 - POINT : 2 - NOEUD : 3\n SOUS-DOMAINE       : 4\n"
          " REFERENCE (TOUTES) : 5\n REFERENCE POINTS   : 6 - NOEUDS : 7\n"
          " REFERENCE ARETES   : 8",
          title("  --  ", " REFERENCE") + "\n  POUR TOUS NUMEROS  :  0\n"
                                          "  DE NUMERO N DONNE  :  N ?",
          row(70, "NUMERO", "REFERENCE DES ARETES")}},
        {"70\n4\n3\nV\n", {title("  --  ", " SOUS-DOMAINE"), row(70, "NUMERO", "SOUS-DOMAINES")}},
        {"80\n3\nV\n80\n9\nV\n",
         {title(" ", " MAILLAGE INITIAL") + "\n CONTINU  : 1  --   POINTILLE : 2\n"
                                            " TIRETE   : 3  --   MIXTE     : 4 ?",
          row(80, "TYPE DES TRAITS", "TIRETE"), row(80, "TYPE DES TRAITS", "CONTINU")}},
        {"99\n", {PROMPT + "\n ERREUR DE CHOIX : RETAPER LE NUMERO\n" + PROMPT}},
        // A blank name leaves the deformed drawing off; item 10 goes on as item 21.
        {"21\n' '\n10\n' '\nV\n",
         {" FICHIER DES DEPLACEMENTS ?   ' '->QUITTER\n BLANK NAME: GO BACK TO MAIN CHOICE",
          " FICHIER DES DEPLACEMENTS ?   ' '->QUITTER\n BLANK NAME: GO BACK TO MAIN CHOICE",
          row(10, "TYPE DU DESSIN", "MAILLAGE SEUL")}},
        // A displacement file that does not exist is asked again.
        {"21\nabsent.b\n' '\n",
         {"  %% ERREUR TRNOPW : MAUVAIS NOM DE FICHIER OU FICHIER", " DEJA ATTACHE : absent.b",
          " FICHIER DES DEPLACEMENTS ?   ' '->QUITTER\n BLANK NAME"}},
        // The load case needs a displacement file.
        {"24\n",
         {PROMPT + "\n %% ERREUR TRNOPW : PAS DE FICHIER DES DEPLACEMENTS (ITEM 21)\n" + PROMPT}},
    };
    for (const auto& c : cases) {
        // The trace below is not yet set at this point, so the answers are added to the message by
        // hand; without them a bad status would not tell which case failed.
        ASSERT_EQ(run.view("ccw.nopo\n" + c.answers + "FIN\n"), 0) << c.answers << run.listing();
        const std::string out = trimmed(run.listing());
        SCOPED_TRACE(c.answers);
        expect_clean_run(out, c.lines);
    }
}

// Item 31 opens a second dialogue about the mesh, with its own menu. Each case asks one thing
// there and then leaves by the same two answers, so the path back out is checked along with the
// printed result.
TEST_F(PlaneMesh, QuestionsAboutTheMesh) {
    struct Case {
        std::string answers; // after item 31, ended by FIN and the end question
        std::vector<std::string> lines;
    };
    // The menu of a plane mesh. It is written out once and joined to the first case, where the
    // question that follows it must come directly after the blank of FIN (7).
    const std::string menu =
        "  **  NOM DU FICHIER CONTENANT LA S.D. : ccw.nopo\n\n  --  INFORMATIONS SOUHAITEES :\n"
        "      TABLEAU 'NOP2'    (0) ,       ELEMENT(S)        (1) ,\n"
        "      REFERENCE         (2) ,       SOUS-DOMAINE      (3) ,\n"
        "      COORDONNEES       (4) ,       CONTENU (IMNOPO)  (5) ,\n"
        "      AIRES OU VOLUMES  (6) ,       FIN               (7) .\n";
    // A question is chosen by its number or by a word: 4 or COORDONNEES, 2 or RE, 3 or
    // SOUS-DOMAINE, 1 or EL, 6 or SURFACE. Under references, a second answer of 0 looks among the
    // points and 1 among the nodes. Numbers that are not in the mesh are part of the rules too:
    // point 9 of a mesh of four gives code 11, and an unknown reference or sub-domain gives the
    // message that nothing was found.
    const std::vector<Case> cases = {
        {"4\n3\n",
         {menu + "  --  NUMERO DU POINT          (NUMPOI) ?\n"
                 " COORDONNEES DU POINT         3 :    1.000000         1.000000\n"}},
        {"COORDONNEES\n9\n", {"  %%  ERREUR INFONO, CODE    11"}},
        {"2\n0\n3\n",
         {"  --  NUMERO DE REFERENCE     (NREF ) ?\n"
          " POINTS DE REFERENCE          3 :      3\n"}},
        {"RE\n0\n99\n", {"  **  PAS D'ITEM RETROUVE"}},
        {"RE\n1\n4\n", {" NOEUDS DE REFERENCE          4 :      4\n"}},
        {"2\n2\n99\n", {"  --  NUMERO DE REFERENCE     (NREF ) ?\n  **  PAS D'ITEM RETROUVE"}},
        {"SOUS-DOMAINE\n7\n",
         {"  --  ELEMENTS DE SOUS-DOMAINE DONNE   :\n      NUMERO DE SOUS-DOMAINE  (NUDSD) ?\n"
          "  **  PAS D'ITEM RETROUVE"}},
        {"1\n1\n2\n",
         {"      AYANT UN POINT DE NUMERO DONNE    (1)\n"
          "      AYANT UN POINT DE POSITION DONNEE (2)\n"
          "      AYANT UN NOEUD DE NUMERO DONNE    (3)\n"
          "  --  NUMERO DU POINT          (NUMPOI) ?\n"
          " COORDONNEES DU POINT         2 :    1.000000         0.000000\n"}},
        // The nearest point to (0.9, 0.9) is point 3.
        {"EL\n2\n0.9\n0.9\n",
         {"  --  POSITION VOISINE DU POINT (X,Y)   ?\n"
          " POINT RETROUVE               3 :    1.000000         1.000000\n"}},
        // There is no element 5: nothing is printed before the menu comes again.
        {"1\n0\n5\n", {"  --  NUMERO DE L'ELEMENT       (NUMEL)  ?\n\n  **  NOM DU FICHIER"}},
        {"SURFACE\n", {" ** INFO GEODET : TEST OK"}},
    };
    for (const auto& c : cases) {
        // FIN leaves the questions and OUI answers the end question that follows. A NON there
        // would go back to the table, as the area checks further down do.
        ASSERT_EQ(run.view("ccw.nopo\n31\n" + c.answers + "FIN\nOUI\n"), 0) << run.listing();
        SCOPED_TRACE(c.answers);
        const std::string out = trimmed(run.listing());
        expect_clean_run(out, c.lines);
        // The questions end with FIN, then the end question ends the run.
        EXPECT_NE(out.find(" -- FINIR                     (OUI-NON) ?\n"), std::string::npos);
        // The search for a new prompt starts at the end question, so the prompts printed before
        // item 31 do not count. It means something only if that question was printed, which the
        // expectation before it makes certain.
        EXPECT_EQ(out.find(" -- TRACE", out.find(" -- FINIR    ")), std::string::npos);
    }
}

// The value reported is the cross product of two sides, twice the signed area. For triangle 1-3-2
// it is (1,1) x (1,0) = 1*0 - 1*1 = -1, and for 1-4-3 it is (0,1) x (1,1) = 0*1 - 1*1 = -1,
// although each triangle covers only half a unit.
TEST(PlotmxAreaCheck, ClockwiseElementsAreReportedWithTheirNegativeArea) {
    Viewer run;
    run.make("grid2x", "cw.cmd", two_triangles("cw.nopo", "1 3 2", "1 4 3"));
    // Item 6 makes the check, 7 leaves the questions, NON refuses to end the run and FIN then ends
    // it from the table. A mesh with wrong elements is a result of the check and not a failure of
    // the program, so the status stays 0.
    ASSERT_EQ(run.view("cw.nopo\n31\n6\n7\nNON\nFIN\n"), 0) << run.listing();
    expect_clean_run(trimmed(run.listing()),
                     {" %% ERREUR VOLU2D : ELEMENTS DE SURFACE NEGATIVE\n"
                      " L'ELEMENT     1 DE CODE      3 A POUR SURFACE :   -1.000000\n"
                      " L'ELEMENT     2 DE CODE      3 A POUR SURFACE :   -1.000000\n"
                      "  %% ERREUR GEODET : UN ELEMENT AU MOINS EST FAUX\n"});
}

TEST(PlotmxAreaCheck, AReentrantCornerOfAQuadrangleIsFoundAtAnyCorner) {
    Viewer run;
    // The corner at point 1 turns counter-clockwise; the one at point 3 does not:
    // (P4 - P3) x (P2 - P3) = (-0.5)(-0.5) - (1.5)(1.5) = -2.
    run.make(
        "grid2x", "q.cmd",
        "'QUADRANGLE RENTRANT'\nPOIN 1\n  4\n  1 1 0. 0.\n  2 2 2. 0.\n  3 3 0.5 0.5\n"
        "  4 4 0. 2.\nMANU 1\n  1 1\n  4 1 1 2 3 4 10 11 12 13\nSAUV 1\n  1 0 'q.nopo'\nFIN\n");
    ASSERT_EQ(run.view("q.nopo\n31\nAIRES\nFIN\nOUI\n"), 0) << run.listing();
    // The number is that of the bad corner, not of the element. The quadrangle as a whole has the
    // positive area 1 (half of 0 + 1 + 1 + 0 by its vertices in turn), so a check of the total
    // area would let it pass; only the product taken at point 3 is negative.
    expect_clean_run(trimmed(run.listing()),
                     {" L'ELEMENT     1 DE CODE      4 A POUR SURFACE :   -2.000000\n"
                      "  %% ERREUR GEODET : UN ELEMENT AU MOINS EST FAUX"});
}

TEST(PlotmxAreaCheck, AClockwiseTriangleFarFromTheOriginIsFound) {
    Viewer run;
    // Twice its area is 1e60 - 2e60: both products lie beyond the single-precision range.
    run.make("grid2x", "far.cmd",
             "'LOIN'\nPOIN 1\n  3\n  1 1 0. 0.\n  2 2 1e30 2e30\n  3 3 1e30 1e30\n"
             "MANU 1\n  1 1\n  3 1 1 2 3 10 11 12\nSAUV 1\n  1 0 'far.nopo'\nFIN\n");
    // A float ends near 3.4e38. If the products 1e30 * 1e30 and 2e30 * 1e30 were kept in single
    // precision, both would be infinite and their difference a NaN, which does not compare as less
    // than zero. The expected -0.1E+61 is the difference -1e60 worked out in a wider type.
    ASSERT_EQ(run.view("far.nopo\n31\n6\n7\nNON\nFIN\n"), 0) << run.listing();
    const std::string out = trimmed(run.listing());
    expect_clean_run(out, {" %% ERREUR VOLU2D : ELEMENTS DE SURFACE NEGATIVE\n"
                           " L'ELEMENT     1 DE CODE      3 A POUR SURFACE :  -0.1000000E+61\n"
                           "  %% ERREUR GEODET : UN ELEMENT AU MOINS EST FAUX\n"});
    // The report of the element and the message of success exclude each other, so finding the
    // first is not enough.
    EXPECT_EQ(out.find("TEST OK"), std::string::npos) << out;
}

// Comparisons with a NaN are false, so a plain test for a negative area would call such a triangle
// right. Infinity needs care as well: with x = infinity at point 3, the product from point 1 is
// 1*1 - 0*inf, a NaN, for triangle 1-2-3, but inf*1 - 1*0, a positive infinity, for triangle
// 1-3-4. Both have to be reported.
TEST(PlotmxAreaCheck, CoordinatesThatAreNotFiniteAreNeverRight) {
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Viewer run;
        // The mesh is made again for each value, because the file is changed in place below.
        run.make("grid2x", "ccw.cmd", two_triangles("ccw.nopo", "1 2 3", "1 3 4"));
        // The file damaged afterwards: the first coordinate of point 3 in its NOP4 record.
        const std::string path = run.path() + "/ccw.nopo";
        // The sound file is read twice: once as a mesh, to know its coordinates, and once as raw
        // records, to find which of them holds these coordinates and to write them all back.
        const testsupport::SavedNopo mesh = testsupport::read_nopo_file(path);
        auto recs = testsupport::read_records(path);
        bool patched = false;
        for (auto& r : recs) {
            // The record is known by its content: one leading word and then exactly the
            // coordinates, compared byte by byte. The size is tested first, so the comparison
            // never reads past the end of a shorter record.
            if (r.size() != mesh.coordinates.size() + 1 ||
                std::memcmp(r.data() + 1, mesh.coordinates.data(), 4 * mesh.coordinates.size()))
                continue;
            // Word 0 is the leading word of the record and the coordinates follow as x, y for each
            // point. Points 1 and 2 take four of them, so x of point 3 is word 1 + 4 = 5. The bits
            // of the float are copied as they are into the integer word, without a conversion.
            std::memcpy(&r[1 + 4], &bad, 4);
            patched = true;
        }
        // If no record matched, the file would be written back sound and the messages expected
        // below could not come; stopping here shows the real reason.
        ASSERT_TRUE(patched);
        testsupport::write_records(path, recs);
        // The two triangles are named one by one, but point 3, which they share, is counted as a
        // single point. The expected lines stop at the colon because the text printed for the area
        // differs between a NaN and an infinity.
        ASSERT_EQ(run.view("ccw.nopo\n31\n6\n7\nNON\nFIN\n"), 0) << run.listing();
        const std::string out = trimmed(run.listing());
        // Both triangles hold point 3.
        expect_clean_run(out, {" %% ERREUR VOLU2D : ELEMENTS DE SURFACE NEGATIVE\n"
                               " L'ELEMENT     1 DE CODE      3 A POUR SURFACE :",
                               " L'ELEMENT     2 DE CODE      3 A POUR SURFACE :",
                               " %% ERREUR GEODET :       1 POINT(S) NON FINI(S), LE PREMIER :"
                               "       3\n"
                               "  %% ERREUR GEODET : UN ELEMENT AU MOINS EST FAUX\n"});
        // A count of bad points must also keep the message of success from being printed.
        EXPECT_EQ(out.find("TEST OK"), std::string::npos) << out;
    }
}

// The counterpart of the cases above: elements that turn the right way give the message of success
// and no element is named. Here OUI to the end question ends the run straight away.
TEST(PlotmxAreaCheck, TheQuadranglesOfQuacAreRight) {
    Viewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_EQ(run.view("carre.nopo\n31\n6\n7\nOUI\n"), 0) << run.listing();
    expect_clean_run(trimmed(run.listing()), {"  ** INFO GEODET : TEST OK\n"});
}

// A volume mesh gets other rows in the table (observation, coplanar edges, faces, stereoscopy) and
// a menu naming GEO2 and IMGEOM where a plane mesh has NOP2 and IMNOPO. One run goes through
// several questions in a row. The 12 vertices are those of two hexahedra with a common face: 8 + 8
// - 4.
TEST(PlotmxVolumeMesh, IsViewedThroughItsTopology) {
    Viewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_EQ(
        run.view("deux_cubes.nopo\n31\n0\n4\n7\nRE\n0\n5\n3\n2\n6\nCONTENU\n0\n7\nNON\nFIN\n"), 0)
        << run.listing();
    const std::string out = trimmed(run.listing());
    expect_clean_run(
        out,
        {"  ** LA S.D.   NOPO , MAILLAGE :      1 EST RESTAUREE\n",
         row(15, "MODE D'OBSERVATION", "LONGITUDE / OX  LATITUDE  OUVERTURE") + "\n" + RULE + "\n" +
             row(16, "LONGIT. LATIT.  OUVERTURE", "   30.00000       30.00000       10.00000"),
         row(50, "ITEMS TRACES", "ARETES DE LA PEAU (TOUTES)"),
         row(51, "ARETES COPLANAIRES", "ELIMINEES") + "\n" + RULE + "\n" +
             row(53, "CRITERE DE COPLANERITE", "  0.1000000E-04") + "\n" + RULE + "\n" +
             row(54, "REMPLISSAGE DES FACES", " FACES COLOREES") + "\n" + RULE + "\n" +
             // Two hexahedra: no triangle or quadrangle, so the faces are oriented.
             row(56, "ORIENTATION DES FACES", "ORIENTEES") + "\n" + RULE + "\n" +
             row(88, "STEREOSCOPIE", " NON"),
         "      TABLEAU 'GEO2'    (0) ,       ELEMENT(S)        (1) ,",
         "      COORDONNEES       (4) ,       CONTENU (IMGEOM)  (5) ,",
         " NOMBRE DE SOMMETS                       (NBSOM) :     12",
         " COORDONNEES DU POINT         7 :    1.000000         1.000000         1.000000\n",
         " POINTS DE REFERENCE          5 :      5\n", " ELEMENTS DE SOUS DOMAINE     2 :      2\n",
         " UTILISER QUERMX\n"});
    // Item 50 stands at the edges of the skin, so nothing is shrunk and the row of the coefficient
    // has to be absent, as in the plane table.
    EXPECT_EQ(out.find(row(23, "COEFFICIENT DE SHRINK", "")), std::string::npos);
}

// Each case is a new run on the same two cubes, so each starts from the default volume table. An
// item chosen twice in one case shows whether it switches back, as the coplanar edges do with 51,
// V, 51, V.
TEST(PlotmxVolumeMesh, ItemsOfTheVolumeTable) {
    Viewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    struct Case {
        std::string answers;
        std::vector<std::string> lines;
    };
    // The answers out of range matter here too. A choice of 12 for item 50 lies beyond the last
    // number 8 of its menu and gives the shrunk elements. A coplanarity criterion of -1 is refused
    // and the question is repeated until 0.001 is given. For item 55, 12 numbers are announced but
    // ten are read before V is taken as the next item, so the selection holds at most ten.
    // Choosing item 17 also changes the mode of observation in row 15.
    const std::vector<Case> cases = {
        {"50\n12\nV\n",
         {"  ** TOUS LES ELEMENTS         : 7\n     TOUS LES ELEMENTS SHRINKES: 8 ?",
          row(50, "ITEMS TRACES", "TOUS LES ELEMENTS (SHRINK)"),
          row(23, "COEFFICIENT DE SHRINK", "  0.8000000")}},
        {"51\nV\n51\nV\n",
         {row(51, "ARETES COPLANAIRES", "TRACEES"), row(51, "ARETES COPLANAIRES", "ELIMINEES")}},
        // The coplanar-edge choice survives a new choice of items.
        {"51\n50\n2\nV\n",
         {row(50, "ITEMS TRACES", "ARETES DE LA PEAU (VISIBLES)"),
          row(51, "ARETES COPLANAIRES", "TRACEES")}},
        {"54\n56\nV\n",
         {row(54, "REMPLISSAGE DES FACES", " FACES COULEUR DU FOND"),
          row(56, "ORIENTATION DES FACES", "NON ORIENTEES")}},
        {"53\n-1\n0.001\nV\n",
         {" CRITERE DE COPLANERITE           ?\n CRITERE DE COPLANERITE           ?",
          row(53, "CRITERE DE COPLANERITE", "  0.1000000E-02")}},
        {"88\n15\n", {" PREMIER PASSAGE : IMPOSSIBLE", " PREMIER PASSAGE : VALEUR FIXE"}},
        {"16\n45\n20\n15\nV\n",
         {" LONGIT. LATIT. OUVERTURE (DEGRE) ?",
          row(16, "LONGIT. LATIT.  OUVERTURE", "   45.00000       20.00000       15.00000")}},
        {"17\n1\n2\n3\nV\n",
         {" POINT REGARDE        ( X Y Z )   ?",
          row(15, "MODE D'OBSERVATION", "POINT REGARDE   POINT OBSERVATEUR") + "\n" + RULE + "\n" +
              row(17, "POINT REGARDE", "   1.000000       2.000000       3.000000")}},
        {"70\n7\n0\nV\n",
         {" ELEMENT : 1 - POINT : 2 - NOEUD : 3\n SOUS-DOMAINE       : 4\n"
          " REFERENCE (TOUTES) : 5\n REFERENCE POINTS   : 6\n"
          " REFERENCE ARETES   : 8 - FACES  : 9",
          row(70, "NUMERO", "REFERENCE DES POINTS")}},
        // Nodes can be numbered on the edges of the skin only.
        {"70\n3\n50\n2\nV\n",
         {" ATTENTION ON NE PEUT PAS VISUALISER LES NOEUDS", row(70, "NUMERO", "POINTS")}},
        {"50\n3\n55\n12\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nV\n",
         {" NOMBRE DE NUMERO SELECTIONNES\n  NUMERO DE LA REFERENCE",
          row(55, "SELECTION DES FACES", "OUI")}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run.view("deux_cubes.nopo\n" + c.answers + "FIN\n"), 0) << run.listing();
        SCOPED_TRACE(c.answers);
        expect_clean_run(trimmed(run.listing()), c.lines);
    }
}

// A name that cannot be opened costs nothing but a new question. The mesh read afterwards is still
// number 1, which shows that the failed attempt used up no slot.
TEST(PlotmxFiles, AMissingFileIsAskedAgain) {
    Viewer run;
    run.make("grid2x", "ccw.cmd", two_triangles("ccw.nopo", "1 2 3", "1 3 4"));
    ASSERT_EQ(run.view("absent.nopo\nccw.nopo\nFIN\n"), 0) << run.listing();
    const std::string out = trimmed(run.listing());
    expect_clean_run(out, {" NOM DU FICHIER DE MAILLAGE       ?\n"
                           "  %% ERREUR TRNOPW : MAUVAIS NOM DE FICHIER OU FICHIER",
                           " DEJA ATTACHE : absent.nopo\n NOM DU FICHIER DE MAILLAGE       ?\n"
                           "  ** LA S.D.   NOPO , MAILLAGE :      1 EST RESTAUREE",
                           row(20, "MAILLAGE A DESSINER", "ccw.nopo")});
}

// A structure of the wrong type is read and announced before its type is refused. All three files
// are announced as number 1, so a refused structure gives its slot back to the next one.
TEST(PlotmxFiles, FilesOfAnotherTypeAreRefused) {
    Viewer run;
    run.make("grid2x", "ccw.cmd", two_triangles("ccw.nopo", "1 2 3", "1 3 4"));
    // A structure of type TAE: the header (3 arrays), the descriptor, its third array.
    std::vector<std::int32_t> desc(33, 0);
    // The first word of a record is the count of the words after it: 7 in the header, 32 here in a
    // vector of 33, and 2 in the last record. A count that did not match would make the file
    // unreadable before its type was looked at.
    desc[0] = 32;
    // The type is four characters held in one word, hence the blank that fills up TAE to four.
    desc[29] = plottest::word4("TAE ");
    desc[30] = 4;
    run.write_records("tae.sd", {{7, 3, 32, 0, 2, 1, 1, 1}, desc, {2, 5, 6}});
    // The stream is a temporary, destroyed at the end of this statement, so the text is written
    // and the file closed before the program is started.
    std::ofstream(run.path() + "/texte.txt") << "pas une structure\n";
    ASSERT_EQ(run.view("tae.sd\ntexte.txt\nccw.nopo\nFIN\n"), 0) << run.listing();
    expect_clean_run(trimmed(run.listing()),
                     {"  ** LA S.D.   TAE  , MAILLAGE :      1 EST RESTAUREE\n"
                      " %% ERREUR TRNOPW : TYPE DE S.D. :\n TAE\n NOM DU FICHIER DE MAILLAGE",
                      "  ** LA S.D.   ???? , MAILLAGE :      1 EST RESTAUREE\n"
                      " %% ERREUR TRNOPW : TYPE DE S.D. :\n ????\n NOM DU FICHIER DE MAILLAGE",
                      "  ** LA S.D.   NOPO , MAILLAGE :      1 EST RESTAUREE"});
}

// A mesh file whose element records name nodes outside the mesh or codes outside the
// catalogue is refused as it is read, naming the element, and the run ends with status 1.
TEST(PlotmxFiles, DamagedElementRecordsAreRefused) {
    // The sound mesh is made once and stays untouched: each damage is written from it into a
    // second file, so the damages do not add up.
    Viewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    for (const auto& d : testsupport::quac_square_damages()) {
        SCOPED_TRACE(d.what);
        testsupport::write_damaged(run.path() + "/carre.nopo", run.path() + "/abime.nopo", d);
        // EXPECT instead of ASSERT lets the loop go on, so one damage that is handled badly does
        // not hide the others. The status 1 differs from the refusal of another type of file,
        // after which the name is asked again.
        EXPECT_EQ(run.view("abime.nopo\nFIN\n"), 1) << run.listing();
        expect_clean_run(trimmed(run.listing()),
                         {"  ** LA S.D.   NOPO , MAILLAGE :      1 EST RESTAUREE\n\n"
                          " %% ERREUR TRNOPW" +
                          d.message});
    }
}

// The two files have the same content and different names, so a second reading can only come from
// the name. Going back to a.nopo finds its slot by name: three names are given and two files are
// restored.
TEST(PlotmxFiles, AMeshChosenAgainByNameIsNotReadAgain) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    run.copy("a.nopo", "b.nopo");
    ASSERT_EQ(run.view("a.nopo\n20\nb.nopo\n20\na.nopo\nFIN\n"), 0) << run.listing();
    const std::string out = trimmed(run.listing());
    EXPECT_EQ(count(out, "EST RESTAUREE"), 2) << out;
    expect_clean_run(out, {"  ** LA S.D.   NOPO , MAILLAGE :      2 EST RESTAUREE",
                           row(20, "MAILLAGE A DESSINER", "b.nopo"),
                           " --  FICHIER DEJA TRAITE  :          a.nopo\n"
                           " --  FICHIER DEJA TRAITE  :          b.nopo\n"
                           " NOM DU FICHIER DE MAILLAGE       ?\n" +
                               RULE,
                           row(20, "MAILLAGE A DESSINER", "a.nopo")});
}

// m1 and the copies m2 to m11 make eleven names for ten slots. The names have to differ, since a
// name already known takes no new slot.
TEST(PlotmxFiles, AnEleventhFileEndsTheRunWithStatusOne) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("m1.nopo", "1 2 3", "1 3 4"));
    std::string answers = "m1.nopo\n";
    for (int k = 2; k <= 11; ++k) {
        run.copy("m1.nopo", "m" + std::to_string(k) + ".nopo");
        answers += "20\nm" + std::to_string(k) + ".nopo\n";
    }
    // The eleventh name is still asked for, and the run then ends with status 1. The limit is thus
    // met when a slot is needed, after the ten meshes have been read normally.
    ASSERT_EQ(run.view(answers + "FIN\n"), 1) << run.listing();
    const std::string out = trimmed(run.listing());
    EXPECT_EQ(count(out, "EST RESTAUREE"), 10);
    expect_clean_run(out,
                     {"  ** LA S.D.   NOPO , MAILLAGE :     10 EST RESTAUREE",
                      " NOM DU FICHIER DE MAILLAGE       ?\n %% ERREUR TRNOPW : 10 S.D. MAXI\n"});
    // The message has to be the last text of the listing, so neither a table nor another question
    // may follow it, although the answers still hold a FIN.
    const std::string last = " %% ERREUR TRNOPW : 10 S.D. MAXI\n";
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

// The answers in order: the mesh, 0 to draw, NON to the zoom, PEUT and then OUI to the question
// whether to go on, then 0 and NON for a second picture and NON to stop. PEUT is neither yes nor
// no and only repeats the question. The colours are loaded with the first picture, so their
// message is absent from the second.
TEST(PlotmxRun, APlotAsksToGoOnAndNoEndsTheRun) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    ASSERT_EQ(run.view("a.nopo\n0\nNON\nPEUT\nOUI\n0\nNON\nNON\n"), 0) << run.listing();
    const std::string out = trimmed(run.listing());
    // Without a cursor the zoom is asked first; the second plot comes after the table.
    expect_clean_run(out, {PROMPT +
                               "\n -- ZOOM +                    (OUI-NON) ?\n"
                               // The first picture of the run loads the device colours.
                               " INICOL: TERMINAL COULEUR MODIFIABLE NBCOL= 256\n"
                               "  --  CONTINUER (OUI-NON) ?\n"
                               " %% ERREUR REPONS : REPONSE NON CONFORME : PEUT\n"
                               "  --  CONTINUER (OUI-NON) ?\n" +
                               RULE,
                           PROMPT + "\n -- ZOOM +                    (OUI-NON) ?\n"
                                    "  --  CONTINUER (OUI-NON) ?\n"});
    // Two for the first picture, because PEUT was refused, and one for the second.
    EXPECT_EQ(count(out, "CONTINUER (OUI-NON)"), 3);
}

// After OUI the four numbers are the smallest x and y and then the largest x and y of the window.
// They are read before the colours are loaded, so the picture begins only once the window is
// known.
TEST(PlotmxRun, TheTypedZoomIsAskedAfterYes) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    ASSERT_EQ(run.view("a.nopo\n0\nOUI\n0 0 1 1\nOUI\nE\n"), 0) << run.listing();
    expect_clean_run(trimmed(run.listing()), {" -- ZOOM +                    (OUI-NON) ?\n"
                                              " EXTREMA      (X,Y MIN  X,Y MAX)   ?\n"
                                              " INICOL: TERMINAL COULEUR MODIFIABLE NBCOL= 256\n"
                                              "  --  CONTINUER (OUI-NON) ?\n" +
                                              RULE});
}

} // namespace

namespace {

// The segments of the picture in a PostScript file: its "sgm" lines before the frame.
int picture_segments(const std::string& ps) {
    // The two marks enclose the drawing itself. Without them the lines of the frame and the legend
    // would be counted as edges.
    const std::size_t from = ps.find("%  Dessin :");
    const std::size_t to = ps.find("DEBUT LIMITS");
    // -1 stands for a file without a picture. It has to differ from 0, which is the right count
    // for a picture with no items drawn.
    if (from == std::string::npos || to == std::string::npos) return -1;
    return plottest::count(ps.substr(from, to - from), " sgm\n");
}

// For item 50, 2 draws the boundary, 3 the edges with a reference and 0 nothing. Here 3 gives five
// and not four, because the shared edge has references too and counts once, not once per triangle.
TEST(PlotmxPostScript, TheEdgesOfEachPictureKind) {
    struct Case {
        std::string items;
        int segments;
    };
    // Two triangles: four boundary edges and one shared edge, all with references.
    const std::vector<Case> cases = {{"", 5}, {"50\n2\n", 4}, {"50\n3\n", 5}, {"50\n0\n", 0}};
    for (const auto& c : cases) {
        Viewer run;
        run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
        // run_answers is given the whole dialogue, starting with the device 2 and its line of
        // options, which holds the name of the file after the letter f. The items of the case come
        // after the mesh name; 0 draws, the first NON declines the zoom and the second ends the
        // run.
        ASSERT_EQ(
            run.run_answers("2\nfdessin np ndelete color\na.nopo\n" + c.items + "0\nNON\nNON\n"), 0)
            << run.listing();
        std::ifstream in(run.path() + "/dessin.ps");
        std::stringstream s;
        s << in.rdbuf();
        SCOPED_TRACE(c.items);
        EXPECT_EQ(picture_segments(s.str()), c.segments) << s.str();
        // Ghostscript reads the whole file without an error.
        const std::string gs = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + run.path() +
                               "/dessin.ps > /dev/null 2>&1";
        // The command returns 0 only if Ghostscript could interpret the file up to its end. This
        // finds broken PostScript that a count of lines would not notice.
        EXPECT_EQ(std::system(gs.c_str()), 0);
    }
}

TEST(PlotmxPostScript, AFileThatCannotBeMadeLeavesTheDeviceClosedAndTheRunGoesOn) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    // The first file lies in a directory that does not exist: the picture goes nowhere, the
    // dialogue goes on, and a change of device draws it into a file that can be made.
    const std::string absent = run.path() + "/absent/x";
    // First a device whose file cannot be made, with a picture drawn on it, then OUI to go on.
    // Item 11 changes the device, a new option line names a file that can be made, and the same
    // mesh is drawn again without being read again.
    ASSERT_EQ(run.run_answers("2\nf" + absent + " np ndelete color\na.nopo\n0\nNON\nOUI\n" +
                              "11\n2\nfdessin np ndelete color\n0\nNON\nNON\n"),
              0)
        << run.listing();
    const std::string out = trimmed(run.listing());
    expect_clean_run(out, {" GETUNF:FATAL ERREUR PAS DE DROITS EN ECRITURE\n " + absent +
                               "0009.ps\n NOM DU FICHIER DE MAILLAGE       ?\n",
                           " -- ZOOM +                    (OUI-NON) ?\n"
                           " INICOL: TERMINAL COULEUR NON MODIFIABLE NBCOL= 4096\n"
                           "  --  CONTINUER (OUI-NON) ?\n",
                           "Generation sur fichier \"dessin.ps\"", "  --  CONTINUER (OUI-NON) ?\n",
                           " le PostScript est dans dessin.ps\n"});
    // Drawing on a device that was never opened must stay silent; a message from the plotting
    // routines would show that calls still reached it.
    EXPECT_EQ(out.find("ERROR IN ZEB"), std::string::npos) << out;
    // Only the second device wrote a file and ended it.
    EXPECT_EQ(count(out, "le PostScript est dans"), 1) << out;
    // The directory must not have been created on the way to the failed file.
    EXPECT_FALSE(std::ifstream(run.path() + "/absent").good());
    // The second file holds the complete picture, the same five edges as in a run without the
    // failure.
    EXPECT_EQ(picture_segments(plottest::file_text(run.path() + "/dessin.ps")), 5);
}

// The remainder can be traced: 18 * 119304647 = 2147483646, so 2147483647 leaves 1. It is also the
// largest 32-bit integer, so adding 5 or 1 to it before taking the remainder would overflow. Equal
// colours for both references show that the sum is formed without this.
TEST(PlotmxPostScript, TheLargestReferenceTakesTheColourOfItsRemainder) {
    // Edge references and a sub-domain of 2147483647: the colours of lines (reference + 5) and
    // of sub-domains (sub-domain + 1) are those of 1, which leaves the same remainder by 18.
    const std::string text = "'GRANDES REFERENCES'\n"
                             "POIN 1\n  4\n  1 1 0. 0.\n  2 2 1. 0.\n  3 3 1. 1.\n  4 4 0. 1.\n"
                             "MANU 1\n  1 2\n  3 R 1 2 3 R R 1\n  3 1 1 3 4 1 1 1\n"
                             "SAUV 1\n  1 0 'm.nopo'\nFIN\n";
    // The blank belongs to the text searched for and stays in place; only the letter after it is
    // replaced. The digits put in never form a new match, so the loop comes to an end although it
    // searches from the start each time.
    auto with = [&](const std::string& r) {
        std::string t = text;
        for (auto p = t.find(" R"); p != std::string::npos; p = t.find(" R"))
            t.replace(p + 1, 1, r);
        return t;
    };
    // The first pass draws the edges alone and so tests the colours of lines. The second numbers
    // the sub-domains, which also fills the elements and so tests the colours of the fills.
    for (const std::string numbers : {"", "70\n4\n0\n"}) {
        SCOPED_TRACE(numbers);
        std::vector<std::string> pictures;
        for (const std::string r : {"2147483647", "1"}) {
            Viewer run;
            run.make("grid2x", "m.cmd", with(r));
            ASSERT_EQ(run.run_answers("2\nfdessin np ndelete color\nm.nopo\n" + numbers +
                                      "0\nNON\nNON\n"),
                      0)
                << run.listing();
            // The empty list asks for no particular text; only the general conditions of a clean
            // run are applied.
            expect_clean_run(run.listing(), {});
            pictures.push_back(plottest::file_text(run.path() + "/dessin.ps"));
        }
        const auto big = plottest::picture_colours(pictures[0]);
        // Two pictures without a colour would compare as equal, so the first one must have some.
        EXPECT_FALSE(big.empty());
        EXPECT_EQ(big, plottest::picture_colours(pictures[1]));
        // One fill for each of the two triangles when sub-domains are numbered, and none
        // otherwise.
        EXPECT_EQ(count(pictures[0], " fc\n"), numbers.empty() ? 0 : 2);
    }
}

TEST(PlotmxPostScript, ShrunkElementsAreOutlinedPolygons) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    ASSERT_EQ(run.run_answers("2\nfdessin np ndelete color\na.nopo\n50\n4\n0\nNON\nNON\n"), 0)
        << run.listing();
    std::ifstream in(run.path() + "/dessin.ps");
    std::stringstream s;
    s << in.rdbuf();
    // Each triangle is outlined as one polygon of its three shrunk points and the first one
    // again: four segments per triangle (the last from that point to itself), none of them
    // the edges of the edge list.
    EXPECT_EQ(picture_segments(s.str()), 8);
}

} // namespace

namespace {

// The answer file given as an example is run as it stands, so it has to stay in step with the
// questions of the program. It chooses the device and the file carre.ps itself. The 12 edges are
// three rows of two and three columns of two.
TEST(PlotmxPostScript, TheExampleAnswerFileDrawsTheQuacSquare) {
    Viewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/plotmx_carre.rep");
    std::stringstream answers;
    answers << in.rdbuf();
    ASSERT_EQ(run.run_answers(answers.str()), 0) << run.listing();
    std::ifstream ps(run.path() + "/carre.ps");
    std::stringstream s;
    s << ps.rdbuf();
    // 2 x 2 quadrangles: 12 distinct edges, each drawn once.
    EXPECT_EQ(picture_segments(s.str()), 12) << s.str();
}

} // namespace

namespace {

// A file that does not exist gives an empty string. The functions that look for the picture find
// no marks in it and report that, so the failure appears in the test that called them.
std::string ps_file(const Viewer& run, const std::string& name) {
    std::ifstream in(run.path() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The segment lines of the picture ("sgm", or "sge" for the dotted lines of the deformed
// mesh), each cut to its four numbers.
std::vector<std::string> segments(const std::string& ps) {
    // The numbers are kept as text, so two pictures are equal only if the same digits were written
    // in the same order. An empty list means that the marks of the picture were not found or that
    // it has no segments.
    std::vector<std::string> out;
    const std::size_t from = ps.find("%  Dessin :"), to = ps.find("DEBUT LIMITS");
    if (from == std::string::npos || to == std::string::npos) return out;
    std::istringstream in(ps.substr(from, to - from));
    std::string line;
    while (std::getline(in, line)) {
        // A line is tried as a full segment first and as a dotted one after that; all other lines
        // of the picture are passed over.
        std::size_t at = line.find(" sgm");
        if (at == std::string::npos) at = line.find(" sge");
        if (at == std::string::npos) continue;
        std::istringstream w(line.substr(0, at));
        std::vector<std::string> words;
        for (std::string t; w >> t;)
            words.push_back(t);
        // The last four words before the operator are taken because other words may stand ahead of
        // them on the line. Lines with fewer than four are left out.
        if (words.size() >= 4)
            out.push_back(words[words.size() - 4] + " " + words[words.size() - 3] + " " +
                          words[words.size() - 2] + " " + words[words.size() - 1]);
    }
    return out;
}

// Item 21 names the displacement file and 22 the ratio by which the displacements are multiplied.
// The file gives the values 1 and 0 for each of the four nodes. With ratio 0.5 the second drawing
// is moved; with ratio 0. it must repeat the first digit for digit, which shows that nothing else
// is added to the coordinates.
TEST(PlotmxDeformed, TheDeformedMeshIsDrawnOverTheInitialOne) {
    struct Case {
        std::string ratio;
        bool same;
    };
    for (const Case& c : {Case{"0.5", false}, Case{"0.", true}}) {
        Viewer run;
        run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
        plottest::write_b_file(run, "b.sd", {1, 0, 1, 0, 1, 0, 1, 0}, 4);
        ASSERT_EQ(run.run_answers("2\nfdessin np ndelete color\na.nopo\n21\nb.sd\n22\n" + c.ratio +
                                  "\nV\n0\nNON\nNON\n"),
                  0)
            << run.listing();
        const std::string out = trimmed(run.listing());
        expect_clean_run(out,
                         {row(10, "TYPE DU DESSIN", "MAILLAGE ET SA DEFORMEE"),
                          row(21, "S.D. B UTILISEE", "b.sd"), row(24, "CAS DE CHARGE", "     1"),
                          row(50, "ITEMS TRACES ( DEFORMEE )", "TRIANGULATION"),
                          row(80, "TYPE DES TRAITS", "CONTINU")});
        const std::vector<std::string> s = segments(ps_file(run, "dessin.ps"));
        // This has to stop the test: the comparison below reads elements 5 to 9 and would run past
        // the end of a shorter list.
        ASSERT_EQ(s.size(), 10u) << ps_file(run, "dessin.ps");
        SCOPED_TRACE(c.ratio);
        // The five edges of the initial mesh, then those of the deformed one.
        EXPECT_EQ(std::equal(s.begin(), s.begin() + 5, s.begin() + 5), c.same);
    }
}

// The file holds six values for three nodes while the mesh has four. The message gives both
// counts, and the run ends with status 1 instead of asking for another file.
TEST(PlotmxDeformed, ABFileForAnotherNodeCountStopsWithStatusOne) {
    Viewer run;
    run.make("grid2x", "a.cmd", two_triangles("a.nopo", "1 2 3", "1 3 4"));
    plottest::write_b_file(run, "b.sd", {1, 0, 1, 0, 1, 0}, 3);
    ASSERT_EQ(run.view("a.nopo\n21\nb.sd\n0\nNON\n"), 1) << run.listing();
    expect_clean_run(trimmed(run.listing()),
                     {" %% ERREUR TRNOMM : NOE (NOPO) :      4 NOE (B) :      3\n"});
}

} // namespace

namespace {

// Each case checks the texts and their total. The total catches numbers that should not be there:
// with reference 14 alone one string may be written, although the other edges have references too.
TEST(PlotmxPostScript, NumbersAreWrittenOnceEach) {
    struct Case {
        std::string answers; // item 70
        std::vector<std::string> texts;
        int count;
    };
    // Edges: (1,2) 10, (2,3) 11, (3,1) 12 and 13, (3,4) 14, (4,1) 15; points 1..4 with
    // references 1..4.
    const std::vector<Case> cases = {
        {"70\n1\n", {"(1) dwrstring", "(2) dwrstring"}, 2},
        {"70\n2\n", {"(1) dwrstring", "(2) dwrstring", "(3) dwrstring", "(4) dwrstring"}, 4},
        {"70\n8\n14\n", {"(14) dwrstring"}, 1},
        {"70\n6\n0\n", {"(1) dwrstring", "(2) dwrstring", "(3) dwrstring", "(4) dwrstring"}, 4},
        // Both elements are of sub-domain 1: each is filled and numbered at its centre.
        {"70\n4\n0\n", {}, 2},
    };
    for (const auto& c : cases) {
        Viewer run;
        run.make("grid2x", "a.cmd",
                 "'DEUX TRIANGLES'\nPOIN 1\n  4\n  1 1 0. 0.\n  2 2 1. 0.\n  3 3 1. 1.\n"
                 "  4 4 0. 1.\nMANU 1\n  1 2\n  3 1 1 2 3 10 11 12\n  3 1 1 3 4 13 14 15\n"
                 "SAUV 1\n  1 0 'a.nopo'\nFIN\n");
        ASSERT_EQ(
            run.run_answers("2\nfdessin np ndelete color\na.nopo\n" + c.answers + "0\nNON\nNON\n"),
            0)
            << run.listing();
        const std::string all = ps_file(run, "dessin.ps");
        // The picture: from its start to the frame drawn around it.
        const std::size_t from = all.find("%  Dessin :"), to = all.find("DEBUT LIMITS");
        // The search is limited to the picture because the legend writes its texts with the same
        // operator and would add to the count.
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << all;
        const std::string ps = all.substr(from, to - from);
        SCOPED_TRACE(c.answers);
        // The line break put before each text ties it to the start of a line, so it cannot match
        // the end of a longer one.
        for (const auto& t : c.texts)
            EXPECT_EQ(plottest::count(ps, "\n" + t), 1) << t << ps;
        EXPECT_EQ(plottest::count(ps, " dwrstring\n"), c.count) << ps;
    }
}

} // namespace

namespace {

// The legend is written outside the drawing, so the whole file is searched. The texts are padded
// with blanks inside their brackets, and brackets that belong to a text are escaped, as PostScript
// strings require.
TEST(PlotmxPostScript, TheLegendBoxesOfAPlanePicture) {
    Viewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_EQ(run.run_answers("2\nfdessin np ndelete color\ncarre.nopo\n70\n1\n0\nNON\nNON\n"), 0)
        << run.listing();
    const std::string ps = ps_file(run, "dessin.ps");
    // The information box: the product, the user, the title, the file, the counts (4
    // quadrangles of 9 points, 12 edges: 0 + 1 + 12 - 4 - 9 + 0 = 0 holes), the corners of
    // the window shown; then the numbers box.
    const std::vector<std::string> texts = {"(VORMELK : )",
                                            "(essai     )",
                                            "(CARRE MAILLE PAR QUAC                   )",
                                            "(carre.nopo                              )",
                                            "(     9   POINTS)",
                                            "(     9   NOEUDS)",
                                            "(     4   ELEMENTS)",
                                            "(     4   QUADRANGLES)",
                                            "(     0   TROU\\(S\\))",
                                            "(COIN BAS GAUCHE :    )",
                                            "(COIN HAUT DROIT :    )",
                                            "( NUMERO ELEMENT     )"};
    // Each search starts where the last text was found, so the texts must come in the order
    // listed. A missing text leaves the position as it was, and the ones after it are still looked
    // for from there.
    std::size_t at = 0;
    for (const auto& t : texts) {
        const std::size_t found = ps.find("\n" + t + " dwrstring\n", at);
        EXPECT_NE(found, std::string::npos) << t << ps;
        if (found != std::string::npos) at = found;
    }
}

} // namespace

namespace {

// A second picture on the same device loads no colours again. Item 11 sets this back: the first
// device reports 256 colours that can be changed, the PostScript device 4096 that cannot, and both
// messages have to appear in one run.
TEST(PlotmxPostScript, AfterAChangeOfDeviceTheColoursAreLoadedAgain) {
    Viewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_EQ(run.view("carre.nopo\n0\nNON\nOUI\n11\n2\nfdessin np ndelete color\n0\nNON\nNON\n"),
              0)
        << run.listing();
    expect_clean_run(trimmed(run.listing()),
                     {" INICOL: TERMINAL COULEUR MODIFIABLE NBCOL= 256\n",
                      " INICOL: TERMINAL COULEUR NON MODIFIABLE NBCOL= 4096\n"});
}

TEST(PlotmxPostScript, TheZoomTypedWithoutACursorIsDrawn) {
    std::vector<std::string> pictures;
    // The first pass draws the whole mesh and the second the window from (0,0) to (1,1), each in
    // its own Viewer, since both write dessin.ps.
    for (const std::string zoom : {"NON\n", "OUI\n0 0 1 1\n"}) {
        Viewer run;
        run.make_example("grid2x", "quac_carre.cmd");
        ASSERT_EQ(run.run_answers("2\nfdessin np ndelete color\ncarre.nopo\n0\n" + zoom + "NON\n"),
                  0)
            << run.listing();
        const std::vector<std::string> s = segments(ps_file(run, "dessin.ps"));
        std::string all;
        for (const auto& t : s)
            all += t + "\n";
        pictures.push_back(all);
    }
    // The lower left quarter of the square fills the picture: the edges are drawn elsewhere,
    // those beyond the window cut at its border.
    EXPECT_NE(pictures[0], pictures[1]);
    // An empty picture would differ from the first one as well, so the zoomed one must be shown to
    // hold segments.
    EXPECT_FALSE(pictures[1].empty());
}

} // namespace
