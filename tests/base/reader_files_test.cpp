// The command reader with files: the start-up file, files read by !LIRE and their ends,
// errors inside files, the printer and trace redirections.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reader_run_fixture.h"

namespace {

using readtest::file_text;
using readtest::Level;
using readtest::pad;
using readtest::run_readcheck;
using readtest::traceback;

std::string entier(long v) {
    return " ENTIER = " + std::to_string(v) + "\n";
}

const std::string T_INT = pad(" UN ENTIER", 27);
const std::string END_OF_INPUT =
    " FATAL ERROR :FIN DE FICHIER SUR SDT INPUT\n STOP SUBROUTINE LIBSCN\n";

const std::string FATAL_LIBACT_STOP = " STOP FUNCTION LIBACT FATAL ERROR\n";

TEST(ReaderFiles, StartupFileIsReadFirst) {
    // "!ECHO" in the start-up file makes the next card, the first of the terminal, echo.
    auto run = run_readcheck("I I", "12\n13\n", {{"VORMELK.D", "!ECHO\n"}});
    EXPECT_EQ(run.out, "  1,   1 :12 \n" + entier(12) + "  1,   2 :13 \n" + entier(13));
    EXPECT_EQ(run.status, 0);
    // Its values are the first answers; the terminal follows at its end.
    run = run_readcheck("I I S", "2\n", {{"VORMELK.D", "1\n"}});
    EXPECT_EQ(run.out,
              entier(1) + entier(2) + " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 1\n");
    // Without it nothing is said.
    run = run_readcheck("I", "3\n");
    EXPECT_EQ(run.out, entier(3));
}

TEST(ReaderFiles, LireReadsAFileThenComesBack) {
    auto run = run_readcheck("I S I I S", "!LIRE f.d\n3\n", {{"f.d", "1\n2\n"}});
    EXPECT_EQ(run.out, entier(1) + " UNITES = 10 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 2\n" +
                           entier(2) + entier(3) +
                           " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 1\n");
    EXPECT_EQ(run.status, 0);
    // The rest of the !LIRE card is dropped; the file name may be quoted.
    run = run_readcheck("I I", "!LIRE 'f.d' 7\n8\n", {{"f.d", "1\n"}});
    EXPECT_EQ(run.out, entier(1) + entier(8));
    // !RETOUR leaves the file at once.
    run = run_readcheck("I I I", "!LIRE f.d\n3\n", {{"f.d", "1\n!RETOUR 9\n2\n"}});
    EXPECT_EQ(run.out, entier(1) + entier(3) + END_OF_INPUT);
    // Files within files.
    run =
        run_readcheck("I I I I", "!LIRE a.d\n4\n", {{"a.d", "1\n!LIRE b.d\n3\n"}, {"b.d", "2\n"}});
    EXPECT_EQ(run.out, entier(1) + entier(2) + entier(3) + entier(4));
}

TEST(ReaderFiles, TwentyLevelsAtMost) {
    // f0.d reads f1.d ... each file pushes the next; 19 files on top of the terminal fill the
    // stack, the 20th push is refused and stops the program.
    std::map<std::string, std::string> files;
    for (int k = 0; k < 19; ++k)
        files["f" + std::to_string(k) + ".d"] = "!LIRE f" + std::to_string(k + 1) + ".d\n";
    files["f19.d"] = "5\n";
    auto run = run_readcheck("I", "!LIRE f0.d\n", files);
    std::vector<Level> levels{{1, 5, ""}};
    for (int k = 0; k < 19; ++k)
        levels.push_back({1, 10 + k, "f" + std::to_string(k) + ".d"});
    EXPECT_EQ(run.out, "LA PILE DES ETIQUETTES EST PLEINE ,IL Y A PLUS DE           20 "
                       "IMBRICATIONS \n FATAL ERROR LIBACT !LIRE\n FATAL ERROR LIBACT\n" +
                           traceback(levels) + FATAL_LIBACT_STOP);
    EXPECT_EQ(run.status, 1);
    // One file less: twenty levels are allowed.
    files.erase("f19.d");
    files["f18.d"] = "5\n";
    run = run_readcheck("I", "!LIRE f0.d\n", files);
    EXPECT_EQ(run.out, entier(5));
}

TEST(ReaderFiles, SyntaxErrorInAFileStops) {
    const auto run = run_readcheck("I I I", "!LIRE f.d\n", {{"f.d", "1\n2,,3\n"}});
    EXPECT_EQ(run.out, entier(1) + entier(2) + " 2,,3 \n   !\n" +
                           " POSITION DE L'ERREUR SYNTAXIQUE TYPE =          44\n"
                           "ERREUR DANS LES INSTRUCTIONS\n FATAL ERROR LIBACT\n" +
                           traceback({{1, 5, ""}, {2, 10, "f.d"}}) + FATAL_LIBACT_STOP);
    EXPECT_EQ(run.status, 1);
}

TEST(ReaderFiles, SemanticErrorInAFileGoesOn) {
    const auto run = run_readcheck("I", "!LIRE f.d\n", {{"f.d", "Y 1\n2\n"}});
    EXPECT_EQ(run.out, " ATTENTION: Y             N'A PAS ETE AFFECTE\n"
                       "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" +
                           T_INT + "\n\nLIGNE:Y 1 \n\n" + traceback({{1, 5, ""}, {1, 10, "f.d"}}) +
                           "FATALE ERREUR LIBLEC\n" + entier(2));
    EXPECT_EQ(run.status, 0);
}

TEST(ReaderFiles, FailedLireInsideAFileStops) {
    const auto run = run_readcheck("I", "!LIRE f.d\n", {{"f.d", "!LIRE missing.d\n"}});
    EXPECT_EQ(run.out, "ERREUR            3 DANS L'OPEN DU FICHIER missing.d\n"
                       " FATAL ERROR LIBACT !LIRE\n FATAL ERROR LIBACT\n" +
                           traceback({{1, 5, ""}, {1, 10, "f.d"}}) + FATAL_LIBACT_STOP);
    EXPECT_EQ(run.status, 1);
}

TEST(ReaderFiles, UnclosedStringInAFileStops) {
    const auto run = run_readcheck("C", "!LIRE f.d\n", {{"f.d", "'abc\n"}});
    EXPECT_EQ(run.out, "  ERREUR SCAN CHAINE A CHEVAL SUR 2 CARTES\n"
                       "  FATAL ERROR FORMAT LIBRE DANS :LIBSCN \n" +
                           traceback({{1, 5, ""}, {1, 10, "f.d"}}) +
                           " STOP FATAL ERROR LIBSCN FORMAT LIBRE \n");
    EXPECT_EQ(run.status, 1);
}

TEST(ReaderFiles, PrinterRedirection) {
    // Messages go to the file until !ECRIRE * brings them back and closes it.
    auto run = run_readcheck("I I I", "!ECRIRE listing.txt Y\n1\n!ECRIRE * Z\n2\n3\n");
    EXPECT_EQ(run.out, entier(1) + " ATTENTION: Z             N'A PAS ETE AFFECTE\n" +
                           "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" + T_INT + "\n\n" +
                           entier(2) + entier(3));
    EXPECT_EQ(file_text(run, "listing.txt"), " ATTENTION: Y             N'A PAS ETE AFFECTE\n"
                                             "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" +
                                                 T_INT + "\n\n");
    // A file that cannot be opened changes nothing.
    run = run_readcheck("I S", "!IMPRIMANTE nodir/x.txt 4\n");
    EXPECT_EQ(run.out, "ERREUR LIBACT ECRIRE            5 DANS L'OPEN DU FICHIER nodir/x.txt\n"
                       "ON NE REDIRIGE PAS LES SORTIES \n" +
                           entier(4) + " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 1\n");
    // %I sets the printer unit without opening it: unit 7 writes to fort.7.
    run = run_readcheck("I I", "%I 7 Y\n5\n");
    EXPECT_EQ(run.out, entier(5) + END_OF_INPUT.substr(END_OF_INPUT.find(" STOP")));
    EXPECT_EQ(file_text(run, "fort.7"), " ATTENTION: Y             N'A PAS ETE AFFECTE\n"
                                        "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" +
                                            T_INT +
                                            "\n\n FATAL ERROR :FIN DE FICHIER SUR SDT INPUT\n");
}

TEST(ReaderFiles, TraceFile) {
    // Every card read from the terminal after !TRACE, blank cards as one blank, "--" cards
    // too; cards of pushed files are not traced.
    const auto run = run_readcheck(
        "I I I I I", "!TRACE t.txt 1\n\n-- note\n2\n!LIRE f.d\n!NOTRACE 4\n5\n", {{"f.d", "3\n"}});
    EXPECT_EQ(run.out, entier(1) + entier(2) + entier(3) + entier(4) + entier(5));
    EXPECT_EQ(file_text(run, "t.txt"), " \n-- note \n2 \n!LIRE f.d \n!NOTRACE 4 \n");
    // A trace file that cannot be opened.
    const auto bad = run_readcheck("I", "!TRACE nodir/t.txt 1\n");
    EXPECT_EQ(bad.out, "WARNING LIBACT TRACE \n"
                       "ERREUR            5 DANS L'OPEN DU FICHIER nodir/t.txt\n"
                       "PAS DE TRACE\n" +
                           entier(1));
}

} // namespace
