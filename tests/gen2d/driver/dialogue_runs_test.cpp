// Whole runs of the command-file dialogue on scripted answers: the file written for the QUAC
// unit square and its execution by the menu, the cancelling of keywords, LIRE, an existing
// file kept or emptied, the menu and the help, and bad answers: each gets the dialogue's own
// message and its question again, or the reader's end-of-input stop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "curve_run_fixture.h"
#include "dialogue_fixture.h"

namespace {

using dialoguetest::at41;
using dialoguetest::opening;
using dialoguetest::quoted68;
using dialoguetest::values;
using Lines = std::vector<std::string>;

// The comment lines and records below are compared character for character with the written file,
// so the blanks inside the strings and at their ends count as much as the words.
const std::string point_comment = " $   NOP   NOREF(NOP)     X(NOP).            Y(NOP).  $";
const std::string line_comment = " $   NOLIG NOELIG NEXTR1 NEXTR2 NOREFL NFFRON       RAISON $";

// The answers for the points and lines of the unit square (corners 1 to 4, sides of 3 nodes).
const std::string square_points = "POIN\nNON\n0 4\n1 0. 0.\n2 1. 0.\n3 1. 1.\n4 0. 1.\nNON\n";
// Each record answers NOELIG NEXTR1 NEXTR2 NOREFL NFFRON RAISON: 3 1 2 11 0 1. is a side of 3
// nodes from point 1 to point 2, with reference 11, type 0 and ratio 1. The ends are numbers of
// points already given, so these answers must come after square_points. The last NON declines the
// review of the table.
const std::string square_lines = "LIGN\nNON\n0 4\n3 1 2 11 0 1.\n3 2 3 12 0 1.\n3 3 4 13 0 1.\n"
                                 "3 4 1 14 0 1.\nNON\n";
// What they write.
Lines square_file_lines() {
    // A written record starts with its rank, which is not among the answers: the line answered 3 1
    // 2 11 0 1. becomes 1, 3, 1, 2, 11, 0, 0.100000E+01. A point has its rank, then its reference,
    // and the two are equal here because the references answered are 1 to 4.
    return {quoted68("POIN"),
            values({0, 4}, "$ IMPRE NPOINT  $"),
            point_comment,
            "     1       1         0.000000E+00     0.000000E+00",
            "     2       2         0.100000E+01     0.000000E+00",
            "     3       3         0.100000E+01     0.100000E+01",
            "     4       4         0.000000E+00     0.100000E+01",
            quoted68("LIGN"),
            values({0, 4}, "$ IMPRE  NDLM   $"),
            line_comment,
            "       1      3      1      2     11      0     0.100000E+01",
            "       2      3      2      3     12      0     0.100000E+01",
            "       3      3      3      4     13      0     0.100000E+01",
            "       4      3      4      1     14      0     0.100000E+01"};
}

// The lines of POIN alone (keyword, count, comment and the four points).
Lines square_points_written() {
    // Both iterators below must come from one object, hence the named copy: two calls of
    // square_file_lines would give iterators into two different vectors. The length 7 is tied to
    // the order of that list, so a line added among its first seven changes what the bodies of
    // QUAC, TRIA and LIGN cases expect.
    const Lines all = square_file_lines();
    return {all.begin(), all.begin() + 7};
}

// BODY is taken by value, so the title goes into a copy and the caller's list can be used again.
Lines with_title(const std::string& title, Lines body) {
    body.insert(body.begin(), quoted68(title));
    return body;
}

// Runs the dialogue on ANSWERS after the opening (title TITLE), then FIN accepted without SAUV
// and F: the run ends normally and the file holds BODY between the title and the FIN.
dialoguetest::Run expect_file(const std::string& title, const std::string& answers,
                              const Lines& body) {
    // ANSWERS must leave the dialogue at its keyword question, because FIN is the next thing read.
    // An answer too many or too few shifts everything after it, and the listing is then the
    // quickest way to see which question took which answer. The checks do not stop the test, so
    // the caller still gets the run and can look for its messages.
    auto r = dialoguetest::run(opening(title, "job.cmd") + answers + "FIN\nOUI\nF\n", "job.cmd");
    EXPECT_EQ(r.status, 0) << r.listing;
    Lines want = with_title(title, body);
    want.push_back(quoted68("FIN"));
    EXPECT_EQ(r.file, want) << r.listing;
    return r;
}

TEST(DialogueRuns, QuacUnitSquareWrittenThenExecuted) {
    // QUAC reads 0 1 1 4 1 as IMPRE, NIVEAU, NUDSD, NBRELI and NS1L, then the four contour lines,
    // then IMAX and NQUAD. SAUV reads IMPRE, the level, the file name and the number of attached
    // tables, here 0. With a SAUV given, FIN asks for no confirmation, so E follows it at once to
    // execute carre.cmd, and F leaves the menu.
    const std::string answers = opening("CARRE UNITE", "carre.cmd") + square_points + square_lines +
                                "QUAC\nNON\n0 1 1 4 1\n1\n2\n3\n4\n3 1\nNON\n" +
                                "SAUV\nNON\n0 1 'carre.nopo' 0\nNON\nFIN\nE\ncarre.cmd\nF\n";
    const auto r = dialoguetest::run(answers, "carre.cmd");
    EXPECT_EQ(r.status, 0) << r.listing;
    Lines want = square_file_lines();
    // The contour was answered as four separate lines and is written as one, and the file name
    // answered between two numbers of SAUV gets a line of its own after them. The temporary list
    // lives until the loop ends, so the references to its strings stay valid.
    for (const auto& l :
         Lines{quoted68("QUAC"), values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"),
               " $ LISTE DES LIGNES DU CONTOUR :", "     1     2     3     4",
               values({3, 1}, "$ IMAX NQUAD"), quoted68("SAUV"),
               values({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"), at41(" 'carre.nopo'", "$ NOM FICHIER"),
               quoted68("FIN")})
        want.push_back(l);
    EXPECT_EQ(r.file, with_title("CARRE UNITE", want));
    // Executed by the menu: the 3 x 3 nodes of the grid, the centre among them.
    const auto mesh = curvetest::read_saved_mesh(r.dir + "/carre.nopo");
    // The 3 x 3 nodes with an x and a y each make 18 values. A mesh of another size ends the test
    // here, since the search for the centre would say nothing more.
    ASSERT_EQ(mesh.coordinates.size(), 18u) << r.listing;
    bool centre = false;
    // The values go in pairs, x then y. Writing the bound as k + 1 < size keeps the second read in
    // range and also holds for an empty vector, where size - 1 would wrap round. The value 0.5 has
    // an exact binary form, which makes the strict comparison usable.
    for (std::size_t k = 0; k + 1 < mesh.coordinates.size(); k += 2)
        centre = centre || (mesh.coordinates[k] == 0.5f && mesh.coordinates[k + 1] == 0.5f);
    EXPECT_TRUE(centre);
    EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
}

// The values of a table of words, seen as T.
template <class T> std::vector<T> values_as(const curvetest::Words& w) {
    // A word counts for 4 bytes, so 4 words give 4 floats or 2 doubles, and words that do not fill
    // a whole T are dropped. The bytes are copied rather than read through a cast pointer, which
    // would break the aliasing rules and perhaps the alignment of a double.
    std::vector<T> v(w.size() * 4 / sizeof(T));
    std::memcpy(v.data(), w.data(), v.size() * sizeof(T));
    return v;
}

// The mesh saved in NAME by a run that ended normally, with its TABLES attached tables (an
// empty mesh when they are not there).
curvetest::SavedMesh saved(const dialoguetest::Run& r, const std::string& name,
                           std::size_t tables) {
    EXPECT_EQ(r.status, 0) << r.listing;
    auto mesh = curvetest::read_saved_mesh(r.dir + "/" + name);
    EXPECT_EQ(mesh.tables.size(), tables) << r.listing;
    // The callers index the tables straight away, so the list is brought to the expected length
    // even after a failed count. With 3 tables found for 4 expected, all are replaced by empty
    // ones: the comparisons that follow then fail as ordinary checks instead of reading past the
    // end.
    if (mesh.tables.size() != tables) mesh.tables.assign(tables, {});
    return mesh;
}

// A file written with the meshers, operators and utilities that the interpreter runs, with
// checks on: executed by the menu, it runs through, and the attached tables of every kind
// come back from the saved mesh as they were answered.
TEST(DialogueRuns, WrittenKeywordsRunThrough) {
    // The levels form a chain: QUAC makes 1, then TRAN, ROTA, SYMD, DILA, Q4T and NUME each take
    // the last level and make the next, up to 7, which SAUV saves. OBJE and MANU use 8 and 9 apart
    // from it. INTR reads tout.nopo back into level 10, so it must stay after SAUV. The two counts
    // before the values of a transformation announce its renumbering: 1 0 is followed by the pair
    // 11 21, while 0 0 has no such line.
    const std::string answers =
        opening("TOUT", "tout.cmd") + square_points + square_lines +
        "QUAC\nNON\n0 1 1 4 1\n1 2 3 4\n3 1\nNON\n"
        "TRAN\nNON\n0 1 2\n1 0\n11 21\n2.5 -1.\nNON\n"
        "ROTA\nNON\n0 2 3\n0 0\n90. 0. 0.\nNON\n"
        "SYMD\nNON\n0 3 4\n0 1\n1 2\n1. 0. -1.\nNON\n"
        "DILA\nNON\n0 4 5\n0 0\n2. 3. 0. 0.\nNON\n"
        "Q4T\nNON\n0 5 6\nNON\n"
        "NUME\nNON\n0 6 7\n1 0\n12 22\nNON\n"
        "OBJE\nNON\n0 8 4 1\nNON\n"
        "MANU\nNON\n0 9 2\n3 1\n1 2 3 1 2 3\n9 2\n1 2 3 4 5\nNON\n"
        "SAUV\nNON\n0 7 'tout.nopo' 4\n"
        "TI 1 2\n5\n-6\n'ENTIERS'\nNON\nTR 2 2\n1.5\n-2.5\n'REELS'\nNON\n"
        "TL 3 1\nT\n'LOGIQUE'\nNON\nTC 4 6\n'ABCDEF'\n'TEXTE'\nNON\nNON\n"
        "INTR\nNON\n0 'tout.nopo' 10\nNON\nIMPR\nNON\n2 10\nNON\nTUER\nNON\n0 1\nNON\n"
        "FIN\nE\ntout.cmd\nF\n";
    const auto r = dialoguetest::run(answers, "tout.cmd");
    EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
    EXPECT_EQ(r.listing.find("ARRET"), std::string::npos) << r.listing;
    // Four tables are expected because SAUV announced 4. Each was described by a name, a type and
    // a count, then its values and its title, and the NON after the title declines to describe it
    // again.
    const auto mesh = saved(r, "tout.nopo", 4);
    EXPECT_EQ(mesh.tables[0], (curvetest::Words{5, -6}));
    // Both values are exact in single precision, so equality needs no tolerance.
    EXPECT_EQ(values_as<float>(mesh.tables[1]), (std::vector<float>{1.5f, -2.5f}));
    EXPECT_EQ(mesh.tables[2], (curvetest::Words{1}));
    // For a text the count is in characters: the 6 of ABCDEF need two words of 4, and the two
    // places left come back as blanks.
    EXPECT_EQ(curvetest::word_text(mesh.tables[3], 0, 2), "ABCDEF  ");
}

// Values that the layout must not change: a double whose exponent has three digits (written
// with its letter, so that it does not read back as a sum), and texts with quotes (doubled).
TEST(DialogueRuns, TableValuesReadBackAsAnswered) {
    // CONT answered OUI turns off the checks on the order of keywords and leaves no line in the
    // file. In a type 4 answer the doubled quote counts for one character, so 'L''A' gives the
    // three characters L'A, followed by a blank up to the 4 announced.
    const std::string answers = opening("VALEURS", "v.cmd") +
                                "CONT\nOUI\nOBJE\nNON\n0 1 3 0\nNON\n"
                                "SAUV\nNON\n0 1 'v.nopo' 2\nTD 5 2\n1.D300\n-2.5D-200\n"
                                "'C''EST DOUBLE'\nNON\nTQ 4 4\n'L''A'\n'TEXTE'\nNON\nNON\n"
                                "FIN\nE\nv.cmd\nF\n";
    const auto r = dialoguetest::run(answers, "v.cmd");
    const auto mesh = saved(r, "v.nopo", 2);
    // The comparison is exact, so each number must survive being read, written in the command file
    // and read again without losing its last bit. A passage through single precision would fail
    // outright, since 1e300 is far beyond the range of a float.
    EXPECT_EQ(values_as<double>(mesh.tables[0]), (std::vector<double>{1e300, -2.5e-200}));
    EXPECT_EQ(curvetest::word_text(mesh.tables[1], 0, 1), "L'A ");
    // The title of the first table, as the attached-array list keeps it.
    EXPECT_EQ(curvetest::word_text(mesh.list, 4, 4), " C'EST DOUBLE   ");
}

// One case per keyword given up or refused. An empty body means that the file must hold its title
// and its FIN and nothing else.
struct Cancel {
    const char* name;
    std::string answers; // after the opening
    Lines body;          // the file between the title and the final FIN
    std::string message; // a line of the listing ("" none)
};

// The last answer of a keyword decides its fate, and OUI does not mean the same everywhere. After
// EXTR or DILA it cancels at once. After the tables of POIN and MANU it opens the review, where A
// or ANNULER drops the keyword. For an attached table it discards that description alone and asks
// for it again, so NTNOPO stays 1. A case must end back at the keyword question, because
// expect_file adds FIN directly.
std::vector<Cancel> cancels() {
    return {
        {"EXTR with three references cancelled: five lines go",
         "EXTR\nNON\n1 2 3\n7\n8\n9\nOUI\n",
         {},
         ""},
        {"DILA cancelled: levels, renumbering and both value lines go",
         "CONT\nOUI\nDILA\nNON\n0 1 2\n1 0\n3 4\n2. 3. 0. 0.\nOUI\n",
         {},
         ""},
        {"POIN dropped in its review",
         "POIN\nNON\n0 3\n1 0. 0.\n2 1. 0.\n3 1. 1.\nOUI\nA\n",
         {},
         ""},
        {"MANU dropped in its review",
         "CONT\nOUI\nMANU\nNON\n0 1 1\n3 1\n1 2 3 0 0 0\nOUI\nANNULER\n",
         {},
         ""},
        {"NPOINT 0 and the keyword given up", "POIN\nNON\n0 0\nOUI\n", {}, ""},
        {"LIGN before POIN", "LIGN\nNON\n", {}, " %%  PASSER PAR LE MOT CLEF POINT AVANT S.V.P."},
        {"QUAC before LIGN", square_points + "QUAC\nNON\n", square_points_written(),
         " %%  PASSER PAR LE MOT CLEF LIGNE AVANT S.V.P."},
        {"an unknown keyword", "XYZW\nNON\n", {}, " %% MOT CLE INCONNU "},
        // A point count below 1 drops LIGN and switches the checks off: QUAC then comes
        // without lines.
        {"LIGN dropped by a point count of 0",
         square_points + "LIGN\nNON\n0 2\n0\nQUAC\nNON\n0 1 1 1 1\n1\n3 1\nNON\n",
         [] {
             // LIGN announces two lines, but the 0 given as the first point count ends it, so the
             // next answer is already the keyword QUAC. The expected body therefore goes from the
             // points straight to QUAC.
             Lines b = square_points_written();
             for (const auto& l : Lines{
                      quoted68("QUAC"), values({0, 1, 1, 1, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"),
                      " $ LISTE DES LIGNES DU CONTOUR :", "     1", values({3, 1}, "$ IMAX NQUAD")})
                 b.push_back(l);
             return b;
         }(),
         ""},
        // FIN refused without SAUV, then a keyword, then FIN accepted.
        {"FIN without SAUV, first refused",
         "FIN\nNON\nIMPR\nNON\n6 1\nNON\n",
         {quoted68("IMPR"), values({6, 1}, "$ IMPRE NINOPO ")},
         ""},
        // The table described again: its first lines go, the second description stays.
        {"an attached table described again",
         "SAUV\nNON\n0 1 'a.nopo' 1\nTA 1 2\n5\n6\n'PREMIER'\nOUI\nTB 1 1\n7\n'SECOND'\nNON\nNON\n",
         {quoted68("SAUV"), values({0, 1, 1}, "$ IMPRE NINOPO NTNOPO"),
          at41(" 'a.nopo'", "$ NOM FICHIER"),
          at41("  'TB  '       1       1", "$ NOM TYPE NBREMOT"), at41("       7", "$ TB  (  1)"),
          "  ' SECOND" + std::string(56, ' ') + "'  $ CONTENU"},
         "   **  EN ELASTICITE : DOUBLE PRECISION => TYPE 5"},
    };
}

TEST(DialogueRuns, CancelledKeywordsLeaveNothing) {
    for (const auto& c : cancels()) {
        SCOPED_TRACE(c.name);
        const auto r = expect_file("ANNULER", c.answers, c.body);
        // Without this test an empty message would turn into a search for two line ends in a row,
        // that is for a blank line. A message given here must match a whole line of the listing,
        // trailing blanks included.
        if (!c.message.empty()) {
            EXPECT_NE(r.listing.find("\n" + c.message + "\n"), std::string::npos) << r.listing;
        }
    }
}

// The other file of LIRE: five lines.
const std::string other_file = "'AUTRE'\nPOIN 0\n1\n1 1 0. 0.\nFIN\n";

// S must have at most 80 characters: the subtraction is unsigned, so a longer one would wrap to a
// huge count and the string constructor would throw.
std::string as80(const std::string& s) {
    return s + std::string(80 - s.size(), ' ');
}

TEST(DialogueRuns, LireCopiesTheAskedLines) {
    // Lines 2 to 4 listed, then the copy asked from 0 to 99: the whole file, echoed even with
    // IMPRE 0; the checks are then off, so LIGN comes without POIN.
    const auto r = dialoguetest::run(opening("LIRE", "job.cmd") +
                                         "LIRE\nNON\n1 'autre.cmd'\n2 4\nOUI\n0 0 99\nNON\n" +
                                         "LIGN\nNON\n0 1\n2 1 2 11 0 1.\nNON\nFIN\nOUI\nF\n",
                                     "job.cmd", {{"autre.cmd", other_file}});
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find(" **  LE FICHIER CONTIENT      5 LIGNES\n"), std::string::npos)
        << r.listing;
    EXPECT_NE(r.listing.find("\n    2 : " + as80("POIN 0") + "\n    3 : " + as80("1") +
                             "\n    4 : " + as80("1 1 0. 0.") + "\n"),
              std::string::npos)
        << r.listing;
    EXPECT_NE(r.listing.find("\n " + as80("'AUTRE'") + "\n"), std::string::npos) << r.listing;
    // The first line is the title given to opening, which happens to be LIRE too; the keyword
    // leaves no line of its own. The title and the FIN of the other file are copied like the rest,
    // so a FIN stands in the middle, and the copied lines keep their padding to 80 columns.
    const Lines want = {
        quoted68("LIRE"),  as80("'AUTRE'"),
        as80("POIN 0"),    as80("1"),
        as80("1 1 0. 0."), as80("FIN"),
        quoted68("LIGN"),  values({0, 1}, "$ IMPRE  NDLM   $"),
        line_comment,      "       1      2      1      2     11      0     0.100000E+01",
        quoted68("FIN")};
    EXPECT_EQ(r.file, want);
}

TEST(DialogueRuns, LireOfAMissingOrEmptyFileCopiesNothing) {
    // Only vide.cmd is created, with no content; absent.cmd does not exist. In both cases LIRE
    // asks nothing more after the name, so the next answer is a keyword again. The LIRE expected
    // in the file is the title of the run.
    const auto r = dialoguetest::run(opening("LIRE", "job.cmd") + "LIRE\nNON\n0 'absent.cmd'\n" +
                                         "LIRE\nNON\n0 'vide.cmd'\nFIN\nOUI\nF\n",
                                     "job.cmd", {{"vide.cmd", ""}});
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find("\n %% LE FICHIER EST VIDE\n"), std::string::npos) << r.listing;
    EXPECT_EQ(r.file, (Lines{quoted68("LIRE"), quoted68("FIN")}));
}

// An old command file: its title, OBJE, FIN, and a line after FIN.
const std::string old_file = "'ANCIEN'\nOBJE 0 1 3 0\nFIN\n$ plus rien\n";

TEST(DialogueRuns, ExistingFileKeptGoesOnBeforeItsEnd) {
    // Kept: the new keywords take the place of the old FIN, under the old title, and the
    // whole file then runs.
    const auto r = dialoguetest::run(
        "C\n'NOUVEAU'\nold.cmd\nNON\nNON\nNON\nSAUV\nNON\n0 1 'a.nopo' 0\nNON\nFIN\n"
        "E\nold.cmd\nF\n",
        "old.cmd", {{"old.cmd", old_file}});
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find(" %%  LE FICHIER N'EST PAS VIDE ! : old.cmd"), std::string::npos);
    // The answered title 'NOUVEAU' appears nowhere, and both the old FIN and the line after it are
    // gone. Had the old FIN stayed in front of SAUV, the new keywords would stand after the end of
    // the file's commands.
    EXPECT_EQ(r.file, (Lines{"'ANCIEN'", "OBJE 0 1 3 0", quoted68("SAUV"),
                             values({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"),
                             at41(" 'a.nopo'", "$ NOM FICHIER"), quoted68("FIN")}));
    // Three nodes with two coordinates give 6 values. They come from the old OBJE line saved by
    // the new SAUV, so both halves of the joined file have been executed.
    EXPECT_EQ(curvetest::read_saved_mesh(r.dir + "/a.nopo").coordinates.size(), 6u) << r.listing;
}

// An old file without FIN and without an end of line on its last line: the new lines follow
// it, each on its own line.
TEST(DialogueRuns, ExistingFileWithoutEndKept) {
    // Without a line end added first, the new text would run on from the last line and give OBJE 0
    // 1 3 0'FIN and so on.
    const auto r = dialoguetest::run("C\n'NOUVEAU'\nold.cmd\nNON\nNON\nNON\nFIN\nOUI\nF\n",
                                     "old.cmd", {{"old.cmd", "'ANCIEN'\nOBJE 0 1 3 0"}});
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(r.file, (Lines{"'ANCIEN'", "OBJE 0 1 3 0", quoted68("FIN")}));
}

TEST(DialogueRuns, ExistingFileEmptied) {
    // PEUT-ETRE is neither yes nor no: it gets the error message and the question comes back, so
    // the OUI after it is what empties the file. The new title then takes the place of the old
    // one.
    const auto r =
        dialoguetest::run("C\n'NOUVEAU'\nold.cmd\nPEUT-ETRE\nOUI\nNON\nNON\nFIN\nOUI\nF\n",
                          "old.cmd", {{"old.cmd", old_file}});
    EXPECT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find(" %% ERREUR REPONS : REPONSE NON CONFORME : PEUT"), std::string::npos)
        << r.listing;
    EXPECT_EQ(r.file, (Lines{quoted68("NOUVEAU"), quoted68("FIN")}));
}

// Unlike the message of Cancel, each of these is only the beginning of a line, because no line end
// is required after it. Some hold several lines joined by their line ends, which also proves that
// nothing was printed between them.
struct Bad {
    const char* name;
    std::string answers; // after the opening
    Lines body;
    Lines messages; // lines of the listing, in order
};

// What is asked again depends on the question. After ABC 9 the whole group is given anew as 0 1,
// whereas a sub-domain of 0 for QUAC is replaced alone by 1 and its neighbours are kept. The
// replacement is simply the next value read, even on the same line: 'court.nopo' takes the place
// of the long name and the 0 after it is still the table count. A refused attached table does not
// count, so the 2 announced are TA and TB.
std::vector<Bad> bad_answers() {
    return {
        {"letters for a number",
         "POIN\nNON\nABC 9\n0 1\n1 0. 0.\nNON\n",
         {quoted68("POIN"), values({0, 1}, "$ IMPRE NPOINT  $"), point_comment,
          "     1       1         0.000000E+00     0.000000E+00"},
         {" --  IMPRE NPOINT ?", " ATTENTION: ABC           N'A PAS ETE AFFECTE",
          "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT UN ENTIER"}},
        {"a line end beyond the points, given again until it fits",
         square_points + "LIGN\nNON\n0 1\n3 1 9 11 0 1.\n7\n2\nNON\n",
         [] {
             // In 3 1 9 11 0 1. the second end is 9 while only 4 points exist. The value 7 is
             // refused in turn, then 2 is taken, and the record is written with ends 1 and 2 and
             // its other values unchanged.
             Lines b = square_points_written();
             for (const auto& l :
                  Lines{quoted68("LIGN"), values({0, 1}, "$ IMPRE  NDLM   $"), line_comment,
                        "       1      3      1      2     11      0     0.100000E+01"})
                 b.push_back(l);
             return b;
         }(),
         {" %%  LE NUMERO D' EXTREMITE   9 DOIT ETRE > 0 ET <=      4",
          " %%  LE NUMERO D' EXTREMITE   7 DOIT ETRE > 0 ET <=      4"}},
        {"a MANU code that does not exist, then a sub-domain of 0 for QUAC",
         "CONT\nOUI\nMANU\nNON\n0 1 1\n7 1\n2 1\n1 2\nNON\n"
         "QUAC\nNON\n0 1 0 4 1\n1\n1 2 3 4\n3 1\nNON\n",
         {quoted68("MANU"), values({0, 1, 1}, "$ IMPRE NIVEAU NE"),
          values({2, 1, 1, 2}, "$ TYPE NUDSD NS1 NS2"), quoted68("QUAC"),
          values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NS1L"),
          " $ LISTE DES LIGNES DU CONTOUR :", "     1     2     3     4",
          values({3, 1}, "$ IMAX NQUAD")},
         {" %% ERREUR CNVAPC : NCGE =      7 IMPOSSIBLE ", " --  NTYP NUDSD ? ",
          " %% LE NUMERO DE SOUS-DOMAINE DOIT ETRE POSITIF", "    REDONNER SA VALEUR (NUDSD) ?"}},
        {"a file name longer than the interpreter reads",
         "SAUV\nNON\n0 1 'un_nom_de_fichier_bien_trop_long_pour_zirede.nopo' 'court.nopo' 0\nNON\n",
         {quoted68("SAUV"), values({0, 1, 0}, "$ IMPRE NINOPO NTNOPO"),
          at41(" 'court.nopo'", "$ NOM FICHIER")},
         {" %% LE NOM DU FICHIER DOIT AVOIR AU PLUS 35 CARACTERES, SANS APOSTROPHE"}},
        {"attached tables that the interpreter would refuse: type 7, a name given twice, a "
         "text of 69 characters",
         "SAUV\nNON\n0 1 'a.nopo' 2\nTA 7 2\nTA 1 1\n5\n'A'\nNON\nTA 1 1\nTX 4 69\n"
         "TB 1 1\n6\n'B'\nNON\nNON\n",
         {quoted68("SAUV"), values({0, 1, 2}, "$ IMPRE NINOPO NTNOPO"),
          at41(" 'a.nopo'", "$ NOM FICHIER"),
          at41("  'TA  '       1       1", "$ NOM TYPE NBREMOT"), at41("       5", "$ TA  (  1)"),
          "  ' A" + std::string(61, ' ') + "'  $ CONTENU",
          at41("  'TB  '       1       1", "$ NOM TYPE NBREMOT"), at41("       6", "$ TB  (  1)"),
          "  ' B" + std::string(61, ' ') + "'  $ CONTENU"},
         {" %% ERREUR LITAB : NTYTAB =     7 ET NBVAR =     2 NON ADMIS",
          " %% ERREUR LITAB : LE TABLEAU TA   EST DEJA DECRIT",
          " %% ERREUR LITAB : NTYTAB =     4 ET NBVAR =    69 NON ADMIS"}},
        {"an element code that the catalogue does not hold",
         "OBJE\nNON\n0 1 11 1\n8\n3\nNON\n",
         {quoted68("OBJE"), values({0, 1, 3, 1}, "$ IMPRE NIVEAU NCGE IREF")},
         {" %% LE CODE NCGE =    11 N'EST PAS AU CATALOGUE",
          " %% LE CODE NCGE =     8 N'EST PAS AU CATALOGUE"}},
        {"component line counts beyond the contour, forced points beyond the points",
         square_points + "TRIA\nNON\n0 1 1 4 1\n1 2 3 4\n1\nOUI\n9\n1\nNON\nNON\nNON\n3\n2\n1 1\n"
                         "7 0.5\n2\nNON\n",
         [] {
             // For NBRINT, 9 exceeds the 4 points and gives way to 1. The first component takes 3
             // of the 4 contour lines, so 2 for the second is too many and 1 is written. The
             // forced point 7 does not exist either: only its number is asked again, so the 2 that
             // follows keeps the value 0.5 already given.
             Lines b = square_points_written();
             for (const auto& l :
                  Lines{quoted68("TRIA"),
                        values({0, 1, 1, 4, 1}, "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"),
                        " $ LISTE DES LIGNES DU CONTOUR :", "     1     2     3     4",
                        values({2, 1, 0}, "$ NCOMP NBRINT IOPT $"), values({3}, "$ COMPOSANTE $"),
                        values({1}, "$ COMPOSANTE $"),
                        at41("     2        0.50000E+00", "$ POINT INTERNE $")})
                 b.push_back(l);
             return b;
         }(),
         {" %%  ERREUR CNVAPH : NBRINT > NPOINT      4", "     REDONNER NBRINT ",
          " ** CE CONTOUR EST DEFINI PAR LES LIGNES SUIVANTES :", "     1     2     3",
          " ** PARCOURS DE LA LIGNE :      1 DANS LE SENS DIRECT",
          " %% ERREUR CNVAPH : CE NOMBRE DE LIGNES N'EST PAS COMPATIBLE AVEC LE NOMBRE TOTAL DE "
          "LIGNES (     4)",
          "    REDONNER CE NOMBRE ", "     4",
          " ** PARCOURS DE LA LIGNE :      4 DANS LE SENS DIRECT",
          " %% ERREUR CNVAPH : CE POINT INTERNE N'EST PAS UN POINT GROSSIER",
          "    REDONNER SON NUMERO <      4"}},
        {"a line type and a ratio that the interpreter refuses",
         square_points + "LIGN\nNON\n0 1\n3 1 2 11 -4 -1.\n0\n2.\nNON\n",
         [] {
             // The type and the ratio are refused one after the other, so the answers give 0 for
             // the type -4, then 2. for the ratio -1. The body shows both replacements in the same
             // record.
             Lines b = square_points_written();
             for (const auto& l :
                  Lines{quoted68("LIGN"), values({0, 1}, "$ IMPRE  NDLM   $"), line_comment,
                        "       1      3      1      2     11      0     0.200000E+01"})
                 b.push_back(l);
             return b;
         }(),
         {" %%  LE TYPE DE LIGNE  -4 DOIT ETRE >= -3", " %%  LA RAISON DOIT ETRE POSITIVE"}},
        // In the review, line 1 changed from 6 points given by hand to 2: no NOEL line; then
        // the table printed as it is written.
        {"a line changed in the review, then printed",
         square_points + "LIGN\nNON\n0 1\n6 1 2 11 -1 1.\n2 3 4 1\nOUI\nM\n1\n2 1 2 11 -1 1.\n"
                         "OUI\nI\nNON\n",
         [] {
             // With type -1 the inner nodes are given by hand: 6 nodes less the 2 ends leave the 4
             // values 2 3 4 1. Once the line has only 2 nodes, none are left to ask for or to
             // write. The last message runs on into the question of the review, which shows that
             // the record is printed there and not merely written to the file.
             Lines b = square_points_written();
             for (const auto& l :
                  Lines{quoted68("LIGN"), values({0, 1}, "$ IMPRE  NDLM   $"), line_comment,
                        "       1      2      1      2     11     -1     0.100000E+01"})
                 b.push_back(l);
             return b;
         }(),
         {" --  NOEL(  4) ?", " --  NUMERO DE LA LIGNE A MODIFIER ?",
          " -- LIGNE NUMERO      1 : NOELIG NEXTR1 NEXTR2 NOREFL NFFRON RAISON ?", line_comment,
          "       1      2      1      2     11     -1     0.100000E+01\n --  RESTER"}},
        {"an element changed in the review, then printed",
         "CONT\nOUI\nMANU\nNON\n0 1 1\n2 1\n1 2\nOUI\nM\n1\n3 2\n1 2 3\n7 8 9\nOUI\nI\nNON\n",
         {quoted68("MANU"), values({0, 1, 1}, "$ IMPRE NIVEAU NE"),
          values({3, 2, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3"),
          values({7, 8, 9}, "$ NFA1 NFA2 NFA3 ")},
         {" --  NUMERO DE L'ELEMENT A MODIFIER ?",
          " PAR ELEMENT : SON TYPE                       (I)  NTYP",
          " NUMERO DES         3 SOMMETS                 (I)  NSI ",
          " REFERENCE DES      3 ARETES                  (I)  NFAI ",
          values({3, 2, 1, 2, 3}, "$ TYPE NUDSD NS1 NS2 NS3")}},
        {"a point number out of range in the review",
         "POIN\nNON\n0 1\n1 0. 0.\nOUI\nM\n5\nOUI\nI\nNON\n",
         {quoted68("POIN"), values({0, 1}, "$ IMPRE NPOINT  $"), point_comment,
          "     1       1         0.000000E+00     0.000000E+00"},
         {" %%  ERREUR CNVAPP : NUM > NPOINT", " --  ANNULER - MODIFIER - IMPRIMER ?",
          "     1       1         0.000000E+00     0.000000E+00"}},
        {"a point changed in the review",
         "POIN\nNON\n0 1\n1 0. 0.\nOUI\nM\n1\n5 2. 3.\nNON\n",
         {quoted68("POIN"), values({0, 1}, "$ IMPRE NPOINT  $"), point_comment,
          "     1       5         0.200000E+01     0.300000E+01"},
         {" --  NUMERO DU POINT A MODIFIER ?", " --  POINT NUMERO      1 : NOREF X Y ? "}},
    };
}

TEST(DialogueRuns, BadAnswersAskedAgain) {
    for (const auto& c : bad_answers()) {
        SCOPED_TRACE(c.name);
        const auto r = expect_file("REPONSES", c.answers, c.body);
        // The position only moves forward, so the messages must come in the order of the list, and
        // a message listed twice needs two separate lines.
        std::size_t at = 0;
        for (const auto& m : c.messages) {
            const std::size_t found = r.listing.find("\n" + m, at);
            EXPECT_NE(found, std::string::npos) << m << "\n" << r.listing;
            // FOUND is the line end before the message, so starting one place later excludes this
            // match but still accepts the very next line. After a missing message the position
            // stays where it was, and the remaining ones are still looked for.
            if (found != std::string::npos) at = found + 1;
        }
    }
}

// The end of the answers in the middle of a question: the reader's stop, status 1, and a file
// without its FIN.
TEST(DialogueRuns, EndOfInputInAQuestionStops) {
    // POIN announces 2 points and only one is given, so the input ends at the question for the
    // second.
    const auto r = dialoguetest::run(
        opening("FIN DES REPONSES", "job.cmd") + "POIN\nNON\n0 2\n1 0. 0.\n", "job.cmd");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.listing.find(" FATAL ERROR :FIN DE FICHIER SUR SDT INPUT\n STOP SUBROUTINE LIBSCN"),
              std::string::npos)
        << r.listing;
    // Calling back on an empty vector is undefined, so the test must stop here if nothing was
    // written.
    ASSERT_FALSE(r.file.empty());
    EXPECT_NE(r.file.back(), quoted68("FIN"));
    // A sanitizer report can also end a program with a failing status; its absence helps to tell
    // the reader's own stop from a crash.
    EXPECT_EQ(r.listing.find("Sanitizer"), std::string::npos) << r.listing;
}

TEST(DialogueRuns, MenuWithoutAndWithDetails) {
    // MENU without explanations: the title, the keys, the closing line, no question.
    const std::string plain =
        " *****  LISTE DES     36 MOTS CLES DU PREPROCESSEUR  ***** \n\n"
        "    COUR    POIN    LIGN\n\n"
        "    QUAC    TRIC    TRIA    TRIH    MANU    BARR    OBJE\n\n"
        "    TRAN    ROTA    SYMD    DILA    RECO    Q4T     RETR    AFFL    REGU    AIGU\n\n"
        "    ADPO\n\n"
        "    RENC    RENE    COUL\n\n"
        "    NUME    SAUV    FIN     LIRE    CONT    INTR    TUER    IMPR    MENU    DESS\n"
        "    EXTR\n\n"
        " *****  RETOUR AU PREPROCESSEUR  ***** \n\n";
    // '?' with explanations: the headings and descriptions, stopped after the meshers.
    const std::string detailed = " *****  LISTE DES     36 MOTS CLES DU PREPROCESSEUR  ***** \n\n"
                                 " **  PREPARATION  **\n\n\n    COUR    POIN    LIGN\n\n"
                                 " -- COUR  : GENERATION DES COURBES CARACTERISTIQUES\n"
                                 " -- POIN  : GENERATION DES POINTS CARACTERISTIQUES\n"
                                 " -- LIGN  : GENERATION DES LIGNES CARACTERISTIQUES\n\n"
                                 " **  MAILLEURS  **\n\n\n"
                                 "    QUAC    TRIC    TRIA    TRIH    MANU    BARR    OBJE\n\n"
                                 " -- QUAC  : MAILLAGE D'UN 'QUADRANGLE' (TRANSPORT-PROJECTION)\n"
                                 " -- TRIC  : MAILLAGE D'UN 'TRIANGLE' (IDEM)\n"
                                 " -- TRIA  : MAILLAGE D'UN DOMAINE QUELCONQUE (FRONTAL)\n"
                                 " -- TRIH  : MAILLAGE D'UN DOMAINE QUELCONQUE (VORONOI)\n"
                                 " -- MANU  : MAILLAGE A LA MAIN\n"
                                 " -- BARR  : MAILLAGE EN SEGMENTS\n"
                                 " -- OBJE  : MAILLAGE D'UN OBJET EN CATALOGUE\n\n\n"
                                 " -- VOULEZ VOUS LA SUITE DE LA LISTE  (OUI-NON) ?\n\n"
                                 " *****  RETOUR AU PREPROCESSEUR  ***** \n\n";
    // MENU answered NON prints the bare list. The ? answered OUI prints the explained one, which
    // pauses after the meshers, and the last NON declines the rest.
    const auto r = dialoguetest::run(
        opening("MENU", "job.cmd") + "MENU\nNON\n?\nOUI\nNON\n" + "FIN\nOUI\nF\n", "job.cmd");
    EXPECT_EQ(r.status, 0) << r.listing;
    // The list is searched together with the question before it and the keyword question after it,
    // so an extra question or line in between would fail the test.
    EXPECT_NE(r.listing.find(" --  MOT CLEF ? \n --  DES DETAILS              (OUI-NON) ?\n" +
                             plain + " --  MOT CLEF ? \n"),
              std::string::npos)
        << r.listing;
    EXPECT_NE(r.listing.find(detailed), std::string::npos) << r.listing;
    // MENU here is the title of the run: neither the keyword nor ? writes anything to the file.
    EXPECT_EQ(r.file, (Lines{quoted68("MENU"), quoted68("FIN")}));
}

TEST(DialogueRuns, GeneralHelpAndInterpretedFunctions) {
    // The first OUI asks for the general help and the second for its continuation. The ? explains
    // the interpreted functions and brings their question back, and NON then declines them.
    const auto r =
        dialoguetest::run("C\n'AIDE'\njob.cmd\nOUI\nOUI\n?\nNON\nFIN\nOUI\nF\n", "job.cmd");
    EXPECT_EQ(r.status, 0) << r.listing;
    // Each text is searched from the start of the listing, so its presence is checked but not its
    // order.
    for (const char* line :
         {"\n\n * * * * * * HELP MAILLAGE 2D * * * * * * \n\n METHODOLOGIE :\n",
          "\n -- VOULEZ VOUS LA SUITE DES CONSEILS (OUI-NON) ? \n",
          "\n LA LISTE DES MOTS CLES S'OBTIENT EN TAPANT 'MENU' OU '?'.\n",
          "\n\n * * * * * * FIN : HELP MAILLAGE 2D * * * * * * \n\n",
          "\n **  POUR PROJETER SUR LES LIGNES DU CONTOUR\n",
          "\n     OU FOURNIR LA SUBROUTINE FFRONT(I,X,Y) \n"
          " --  UTILISER LES FONCTIONS INTERPRETEES (OUI-NON-?) ?\n",
          "\n **  JOINDRE LA FUNCTION FFRONT A L'APPEL DE ZIREDE SI BESOIN EST\n"})
        EXPECT_NE(r.listing.find(line), std::string::npos) << line << "\n" << r.listing;
    EXPECT_EQ(r.file, (Lines{quoted68("AIDE"), quoted68("FIN")}));
}

// Answering yes to the interpreted functions writes the line COURBES (without quotes) and the
// curves; the interpreter takes it for COUR and compiles the curve.
TEST(DialogueRuns, InterpretedFunctionsWriteTheirCurvesFirst) {
    // After the help is declined, OUI chooses the interpreted functions, and the curve is entered
    // before the first ordinary keyword. The formula is answered in small letters and written in
    // capitals.
    const auto r = dialoguetest::run("C\n'COURBE'\njob.cmd\nNON\nOUI\nNON\n1 1\nOUI\n"
                                     "'x**2+y**2-4;'\nFIN\nOUI\nE\njob.cmd\nF\n",
                                     "job.cmd");
    EXPECT_EQ(r.status, 0) << r.listing;
    std::string impre = "     1";
    impre.resize(39, ' ');
    // FIN is answered once but stands twice in the file: the bare one closes the curves, the
    // quoted one ends the commands.
    EXPECT_EQ(r.file, (Lines{quoted68("COURBE"), "COURBES", impre + "$ IMPRE",
                             " COURBE01(X,Y)=", "       X**2+Y**2-4;" + std::string(52, ' '), "FIN",
                             quoted68("FIN")}));
    // This line appears only if the execution recognised COURBES as COUR, which the content of the
    // file alone would not show.
    EXPECT_NE(r.listing.find(" ** TRAITEMENT DU MOT CLE COUR"), std::string::npos) << r.listing;
    EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
    EXPECT_EQ(r.listing.find("ARRET"), std::string::npos) << r.listing;
}

} // namespace
