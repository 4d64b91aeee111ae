// The dialogue of each keyword, with its explanations asked for: the questions are answered by
// a script, and the lines written after the keyword line are those that the interpreter reads
// for that keyword, in the layout of the dialogue. The checks are switched off first (CONT),
// so that each keyword can be asked alone; the file then ends with FIN, without SAUV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_fixture.h"

namespace {

using dialoguetest::at41;
using dialoguetest::quoted68;
using dialoguetest::values;

// One keyword asked alone in a run of its own. The answers and after fields go into the script of
// grid2x, while explanation and lines are what must come out, the first in the listing and the
// second in the command file. A keyword may have several cases, one for each path through its
// questions: TRIA has one with four contour lines and one with none, and POIN one with points
// given and one with a negative count.
struct Case {
    // Used twice: typed as an answer, and expected back in quotes, padded to 68 characters, as the
    // second line of the command file.
    std::string key;                // the keyword answer
    // Answers come in the order of the questions, which may differ from the order written: SAUV is
    // answered 0 1 'a.nopo' 0, but its integers 0 1 0 go on one line and the name on the next.
    // Values may share a line or be spread over several: QUAC gets its four contour lines one by
    // one, TRIC its 23 on a single line. The string has no final newline, since the test adds it.
    std::string answers;            // the answers after the explanations question
    // When this is empty the test adds no line at all, not a blank one, so the next thing read is
    // the FIN that closes the script. The POIN case with -5 and the COUR case are of this kind.
    std::string after;              // the answer to the cancel or review question ("" none)
    // Must be the whole line, with its leading and trailing blanks, because the test searches for
    // it between two newlines. The text for SAUV, for example, ends with a blank after the 0.
    std::string explanation;        // a line of the explanations, in the listing
    // Holds the exact text, blanks included, without the title, the keyword line or the final FIN,
    // which the test adds. Some values written were never typed: TUER answered 0 4 gives a line
    // with 0 and the count 1, then a line with 4, and the points of POIN are numbered 1 and 2 in
    // the order given. The values function covers only 6-column integers; lines in another layout
    // are spelled out, such as that of RECO, whose first integers take 5 columns each.
    std::vector<std::string> lines; // the lines written after the keyword line
};

// Comes before the numbers of the contour lines, which are written ten to a line in 6 columns: the
// 23 lines of TRIC take rows of 10, 10 and 3. With a count of 0, as in the second TRIA case,
// neither this comment nor a row of numbers is expected.
const std::string contour = " $ LISTE DES LIGNES DU CONTOUR :";

// The order of the cases is free, since each has its own process and directory. The list uses
// contour, which is constructed before the test body calls this function; a list turned into a
// global object would have to stay below contour in this file.
std::vector<Case> cases() {
    return {
        {"SAUV",
         "0 1 'a.nopo' 0",
         "NON",
         " **  GENERALEMENT NTNOPO = 0 ",
         {values({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"), at41(" 'a.nopo'", "$ NOM FICHIER")}},
        {"INTR",
         "2 'b.nopo' 3",
         "NON",
         " **  NINOPO EST EVIDEMMENT UNE VALEUR NON DEJA EMPLOYEE",
         {values({2, 3}, "$ IMPRE NINOPO ( SD EXTERIEURE )"), at41(" 'b.nopo'", "$ NOM FICHIER")}},
        {"TUER",
         "0 4",
         "NON",
         " NIVEAU DE LA S.D. A TUER EN M.C.            (I)  NINOPO",
         {values({0, 1}, "$ IMPRE  NOMBRE DE SD NOPO EN MC A TUER"), values({4}, "$ NIVEAU")}},
        {"IMPR",
         "6 1",
         "NON",
         " **  LA SD EST EVIDEMMENT EN MEMOIRE CENTRALE",
         {values({6, 1}, "$ IMPRE NINOPO ")}},
        {"DESS",
         "1 2 3 4",
         "NON",
         " OPTION DE TRACE ( 1 A 4 )                   (I)  IOPT ",
         {values({1, 2, 3, 4}, "$ ITERM1 ITERM2 IOPT NINOPO")}},
        {"EXTR",
         "1 2 3\n7\n8\n9",
         "NON",
         " NOMBRE DE NUMEROS DE REFERENCE A EXTRAIRE  (I)  NBREF ",
         {values({1, 2, 3}, "$ NINOPE NINOPS NBREF ?"), values({7}, "$ REFERENCE ?"),
          values({8}, "$ REFERENCE ?"), values({9}, "$ REFERENCE ?")}},
        {"OBJE",
         "0 1 3 1",
         "NON",
         " PAS DE REFERENCE (0) OU REFERENCE (1)       (I)  IREF",
         {values({0, 1, 3, 1}, "$ IMPRE NIVEAU NCGE IREF")}},
        {"Q4T",
         "0 1 2",
         "NON",
         " NIVEAU DU MAILLAGE INITIAL                  (I)  NIVEAU",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 ")}},
        {"RETR",
         "0 1 2 3",
         "NON",
         " PARAMETRE DE SUBDIVISION DE CHAQUE ELEMENT  (I)  N",
         {values({0, 1, 2, 3}, "$ IMPRE NIVEA1 NIVEA2 N")}},
        {"AFFL",
         "0 1 2 1\n2\n5\n6",
         "NON",
         " POUR CHACUN : NUMERO DU SOMMET A TRAITER    (I)  NOSAT",
         {values({0, 1, 2, 1}, "$ IMPRE NIVEA1 NIVEA2 NQUAD"), values({2}, "$ NSAT"),
          values({5}, "$ NOSAT"), values({6}, "$ NOSAT")}},
        {"ADPO",
         "0 1 2 1 0 0 1",
         "NON",
         " LES SOMMETS NE SONT PAS DES NOEUDS ==> 0 ",
         {values({0, 1, 2, 1, 0}, "$ IMPRE NIVEA1 NIVEA2 N1 ISET"),
          values({0, 1}, "$ ISEQ NOESOM")}},
        {"RENE",
         "0 1 2",
         "NON",
         " NIVEAU DU MAILLAGE RESULTAT                 (I)  NIVEAU",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 ")}},
        {"RENC",
         "0 3 4",
         "NON",
         " PARAMETRE D'IMPRESSION                      (I)  IMPRE",
         {values({0, 3, 4}, "$ IMPRE NIVEA1 NIVEA2 ")}},
        {"REGU",
         "1 3 4",
         "NON",
         " NIVEAU DU MAILLAGE INITIAL                  (I)  NIVEAU",
         {values({1, 3, 4}, "$ IMPRE NIVEA1 NIVEA2 ")}},
        {"AIGU",
         "2 3 4",
         "NON",
         " NIVEAU DU MAILLAGE RESULTAT                 (I)  NIVEAU",
         {values({2, 3, 4}, "$ IMPRE NIVEA1 NIVEA2 ")}},
        {"COUL",
         "0 1 2 100 'colo' 2\n5\n6",
         "NON",
         " NOMBRE DE LIGNES COURBES                    (I)  NLC",
         {values({0, 1, 2, 100, 2}, "$ IMPRE NIVEA1 NIVEA2 LVECT NLC"),
          at41("'COLO'", "$ NOM DU TABLEAU"), "     5", "     6"}},
        {"TRAN",
         "0 1 2\n1 0\n3 4\n1.5 -2.",
         "NON",
         " ANCIEN NUMERO DE REFERENCE             (I)  L",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), values({1, 0}, "$ NBNNF NBNNSD"),
          values({3, 4}, "$ L NNF(L)"), at41("  0.15000E+01 -0.20000E+01", "$  X. Y.")}},
        {"ROTA",
         "0 1 2\n0 0\n90. 1. 0.",
         "NON",
         " ANGLE DE ROTATION EN DEGRES            (R)  TETA ",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), values({0, 0}, "$ NBNNF NBNNSD"),
          at41("  0.90000E+02  0.10000E+01  0.00000E+00", "$ TETA. X. Y.")}},
        {"SYMD",
         "0 1 2\n0 0\n1. 0. -2.",
         "NON",
         " COEFFICIENTS DE LA DROITE DE SYMETRIE AX+BY+C=0  (3R) ",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), values({0, 0}, "$ NBNNF NBNNSD"),
          at41("  0.10000E+01  0.00000E+00 -0.20000E+01", "$ A. B. C.")}},
        {"DILA",
         "0 1 2\n0 1\n2 3\n2. 3. 0. -1.",
         "NON",
         " ABSCISSE D'UN POINT INVARIANT          (R)  XINV",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), values({0, 1}, "$ NBNNF NBNNSD"),
          values({2, 3}, "$ L NNDSD(L)"), at41("  0.2000000E+01    0.3000000E+01", "$  DILX DILY"),
          at41("  0.0000000E+00   -0.1000000E+01", "$  XINV YINV")}},
        {"RECO",
         "0 1 2\n3 0.001 1\n0 0",
         "NON",
         " PRECISION DU RECOLLEMENT               (R)  EPS",
         {at41("    0    1    2    3  0.10000E-02    1", "$ IMP NIV1 NIV2 NIV3 EPS IOPT"),
          values({0, 0}, "$ NBNNF NBNNSD")}},
        {"NUME",
         "0 1 2\n0 1\n5 6",
         "NON",
         " NOMBRE DE NUMEROS DE SOUS-DOMAINE A CHANGER (I)  NBNNSD",
         {values({0, 1, 2}, "$ IMPRE NIVEA1 NIVEA2 "), values({0, 1}, "$ NBNNF NBNNSD"),
          values({5, 6}, "$ L NNDSD(L)")}},
        {"QUAC",
         "0 1 1 4 1\n1\n2\n3\n4\n3 1",
         "NON",
         "          EN QUADRANGLES  ( 1 )",
         {values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"), contour,
          "     1     2     3     4", values({3, 1}, "$ IMAX NQUAD")}},
        {"TRIC",
         "0 1 1 23 1\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n9",
         "NON",
         " NOMBRE DE POINTS SUR LES COTES DU TRIANGLE  (I)  IMAX",
         {values({0, 1, 1, 23, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"), contour,
          "     1     2     3     4     5     6     7     8     9    10",
          "    11    12    13    14    15    16    17    18    19    20", "    21    22    23",
          values({9}, "$ IMAX")}},
        {"BARR",
         "0 1 1 2 1\n1 2",
         "NON",
         " SENS DE PARCOURS DE LA LIGNE 1 DU CONTOUR   (I)  NS1L",
         {values({0, 1, 1, 2, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"), contour, "     1     2"}},
        // Fast search, quadrangles and a control mesh: option 31 and the two files.
        {"TRIA",
         "0 1 1 4 1\n1 2 3 4\n0\nNON\nOUI\nOUI\nOUI\n'm.nopo' 2\n'b.b' 3",
         "NON",
         "         (TROUS)                            (I) NCOMP",
         {values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"), contour,
          "     1     2     3     4", values({1, 0, 31}, "$ NCOMP NBRINT IOPT $"),
          at41("'m.nopo'   2", "$ NOM ET NIVEAU DU MAILLAGE INITIAL"),
          at41("'b.b'   3", "$ NOM ET NIVEAU DE LA B DE CONTROLE"), values({4}, "$ COMPOSANTE $")}},
        // Forced points, other points and a control mesh: the option the interpreter takes
        // for these (11), the two files, two components and the forced point.
        {"TRIH",
         "0 1 1 4 1\n1 2 3 4\n1\nOUI\n1\nOUI\nOUI\n'm.nopo' 2\n'b.b' 3\n3\n1 1\n5 0.25",
         "NON",
         "         (TROUS + ARETES FORCEES)           (I) NCOMP",
         {values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"), contour,
          "     1     2     3     4", values({2, 1, 11}, "$ NCOMP NBRINT IOPT $"),
          at41("'m.nopo'   2", "$ NOM ET NIVEAU DU MAILLAGE INITIAL"),
          at41("'b.b'   3", "$ NOM ET NIVEAU DE LA B DE CONTROLE"), values({3}, "$ COMPOSANTE $"),
          values({1}, "$ COMPOSANTE $"), at41("     5        0.25000E+00", "$ POINT INTERNE $")}},
        // No contour line: neither the comment nor a number line; inner components, which
        // would have no line to take, are asked again.
        {"TRIA",
         "0 1 1 0 1\n2\n0\nNON\nNON\nNON\nNON",
         "NON",
         " NOMBRE DE COMPOSANTES INTERNES ",
         {values({0, 1, 1, 0, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"),
          values({1, 0, 0}, "$ NCOMP NBRINT IOPT $"), values({0}, "$ COMPOSANTE $")}},
        // One component with a fifth value of 0: its line count negated.
        {"TRIH",
         "0 1 1 4 0\n1 2 3 4\n0\nNON\nNON\nNON",
         "NON",
         " PROPAGATION: TYPE ET COEFFICIENT            (I)  NPROPA",
         {values({0, 1, 1, 4, 0}, "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"), contour,
          "     1     2     3     4", values({1, 0, 0}, "$ NCOMP NBRINT IOPT $"),
          values({-4}, "$ COMPOSANTE $")}},
        // The hinge (9) with the references of its two edges, which the interpreter reads.
        {"MANU",
         "0 1 2\n3 1\n1 2 3 10 11 12\n9 1\n1 2 3 20 21",
         "NON",
         " ( 1 POINT , 2 SEGMENT , 3 TRIANGLE , 4 QUADRANGLE ...) ",
         {values({0, 1, 2}, "$ IMPRE NIVEAU NE"),
          values({3, 1, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3"),
          values({10, 11, 12}, "$ NFA1 NFA2 NFA3 "),
          values({9, 1, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3"), values({20, 21}, "$ NFA1 NFA2 ")}},
        // A negative coordinate keeps its digits.
        {"POIN",
         "0 2\n1 0. 0.\n2 -1.5 2.",
         "NON",
         " ** NPOINT < 0 : LES -NPOINT POINTS SONT FOURNIS VIA SPDPTS() ",
         {values({0, 2}, "$ IMPRE NPOINT  $"),
          " $   NOP   NOREF(NOP)     X(NOP).            Y(NOP).  $",
          "     1       1         0.000000E+00     0.000000E+00",
          "     2       2        -0.150000E+01     0.200000E+01"}},
        {"POIN",
         "0 -5",
         "",
         " PARAMETRE D'IMPRESSION                      (I) IMPRE",
         {values({0, -5}, "$ IMPRE NPOINT  $")}},
        {"LIGN",
         "0 3\n3 1 2 11 0 1.\n4 2 1 12 -1 1.\n5\n6\n3 1 2 13 -3 1.\n7",
         "NON",
         "  =-3 : CERCLE DE CENTRE DONNE",
         {values({0, 3}, "$ IMPRE  NDLM   $"),
          " $   NOLIG NOELIG NEXTR1 NEXTR2 NOREFL NFFRON       RAISON $",
          "       1      3      1      2     11      0     0.100000E+01",
          "       2      4      2      1     12     -1     0.100000E+01", values({5}, "$ NOEL"),
          values({6}, "$ NOEL"), "       3      3      1      2     13     -3     0.100000E+01",
          values({7}, "$ NOCE")}},
        // Curve 7 named on two digits.
        {"COUR",
         "0 2\nNON\n7\n'x*x-1.;'\n12\n'y-2.;'",
         "",
         " NOMBRE DE COURBES A DEFINIR   (I)  NFONC",
         {"     0                                 $ IMPRE",
          " COURBE07(X,Y)=", "       X*X-1.;" + std::string(57, ' '),
          " COURBE12(X,Y)=", "       Y-2.;" + std::string(59, ' '), "FIN"}},
    };
}

// Each case is played from the opening of the dialogue to its end, then checked on three points:
// exit status, explanation and command file. The checks do not stop the loop, so one failing
// keyword does not hide the others.
TEST(DialogueKeywords, ExplanationsAndLinesWritten) {
    for (const Case& c : cases()) {
        // The answers are part of the trace because the keyword alone does not tell apart the two
        // cases of TRIA, TRIH or POIN.
        SCOPED_TRACE(c.key + " " + c.answers);
        // For OBJE the script reads C, 'MOTS CLES', job.cmd, NON, NON, then CONT, OUI, then OBJE,
        // OUI, 0 1 3 1, NON, and last FIN, OUI, F. The OUI after the keyword asks for its
        // explanations. Everything comes from one input stream, so an answer too many or too few
        // in a case shifts all those that follow it.
        const std::string answers = dialoguetest::opening("MOTS CLES", "job.cmd") + "CONT\nOUI\n" +
                                    c.key + "\nOUI\n" + c.answers + "\n" +
                                    (c.after.empty() ? "" : c.after + "\n") + "FIN\nOUI\nF\n";
        const auto r = dialoguetest::run(answers, "job.cmd");
        EXPECT_EQ(r.status, 0) << r.listing;
        EXPECT_NE(r.listing.find("\n" + c.explanation + "\n"), std::string::npos) << r.listing;
        // CONT is answered in the script but leaves no line in the file, so the keyword comes
        // straight after the title.
        std::vector<std::string> want = {quoted68("MOTS CLES"), quoted68(c.key)};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        // For COUR this follows an unquoted FIN, the last of the case's own lines, which closes
        // the curve definitions; the quoted one closes the command file.
        want.push_back(quoted68("FIN"));
        // Whole vectors are compared, so an extra line, a missing one or a single blank of
        // difference fails the case. A command file that was not written shows up here as an empty
        // list.
        EXPECT_EQ(r.file, want) << r.listing;
    }
}

} // namespace
