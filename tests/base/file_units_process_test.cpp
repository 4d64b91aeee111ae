// Free units and the opening of files from specifier lists, watched on the start-up check
// program run as a process.
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startcheck_fixture.h"

namespace {

using meshtest::lines_of;
using meshtest::run_startcheck;
using meshtest::version_lines;

// Starts the check program as a process with chosen arguments and environment, then compares what
// it printed after the version lines, together with its exit code or signal. The first argument
// picks the routine under test: trunit looks for a free unit, ouvrir opens a file and prints the
// status, ouvris stops the program when the opening fails. Runs that need an existing file pass
// make_file as the step that prepares their directory, and runs on missing.txt leave it out. Every
// run sets USER through this shared list.
const std::vector<std::string> USER_SET = {"USER=tester"};

// s must not be longer than n: the subtraction is unsigned and would wrap round to a huge count.
std::string pad(const std::string& s, std::size_t n) {
    return s + std::string(n - s.size(), ' ');
}

// The temporary stream is destroyed at the end of the statement, so the file is written and closed
// before the program starts.
void make_file(const std::string& dir) {
    std::ofstream(dir + "/f.txt") << "line\n";
}

struct TrunitCase {
    // Unit numbers passed after the word trunit, which the program is to count as open.
    std::vector<std::string> open;
    int expected;
};

TEST(FileUnits, TrunitGivesTheFirstUnitThatIsNotOpen) {
    // The search takes the lowest gap: with 10 and 12 open the answer is 11, not 13. Units outside
    // the range play no part, so 9 and 13 still leave 10.
    const std::vector<TrunitCase> cases = {
        {{}, 10}, {{"10", "11", "12"}, 13}, {{"10", "12"}, 11}, {{"11"}, 10}, {{"9", "13"}, 10},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"trunit"};
        args.insert(args.end(), c.open.begin(), c.open.end());
        const auto r = run_startcheck(args, USER_SET);
        EXPECT_EQ(r.out, version_lines() + " TRUNIT " + std::to_string(c.expected) + "\n")
            << testing::PrintToString(c.open);
    }
}

TEST(FileUnits, TrunitAbortsWhenEveryUnitIsTaken) {
    std::vector<std::string> args = {"trunit"};
    // These are the 90 units from 10 to 99, both ends included, so the search has nothing left to
    // return.
    for (int u = 10; u <= 99; ++u)
        args.push_back(std::to_string(u));
    const auto r = run_startcheck(args, USER_SET);
    EXPECT_EQ(r.out, version_lines() +
                         "  %%  ERREUR TRUNIT : IL N'Y A PLUS D'ETIQUETTE LIBRE ENTRE 10 ET 99\n");
    // The process ends by a signal, so the check is on r.signal and not on an exit code.
    EXPECT_EQ(r.signal, SIGABRT);
}

struct OpenCase {
    // Given to the program as one argument, commas and blanks included.
    std::string specs;
    // 0 stands for no record length; the other values appear again at the end of unit_line.
    int recl;
    std::string unit_line; // access, form, blank handling and record length after opening
};

TEST(FileUnits, AcceptedSpecifierLists) {
    // Blanks inside words are ignored, the order of the words is free and an empty list takes the
    // defaults. Blank handling is NULL for a formatted unit unless ZERO is asked, and UNDEFINED
    // for an unformatted one. "OLD" with length 16 ends up direct yet stays formatted, because no
    // access word asked for DIRECT.
    const std::vector<OpenCase> cases = {
        {"OLD", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"OLD,FORMATTED", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"FORMATTED,OLD", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"OLD,SEQUENTIAL,FORMATTED", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"OLD,UNFORMATTED", 0, " UNIT SEQUENTIAL UNFORMATTED UNDEFINED 0"},
        {"OLD,ZERO", 0, " UNIT SEQUENTIAL FORMATTED ZERO 0"},
        {" O L D , ZERO ", 0, " UNIT SEQUENTIAL FORMATTED ZERO 0"},
        {"UNKNOWN,NULL,SEQUENTIAL,FORMATTED", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        {"    ", 0, " UNIT SEQUENTIAL FORMATTED NULL 0"},
        // The form follows the access word; a record length makes the access direct.
        {"OLD,DIRECT", 16, " UNIT DIRECT UNFORMATTED UNDEFINED 16"},
        {"OLD", 16, " UNIT DIRECT FORMATTED NULL 16"},
        {"OLD,SEQUENTIAL,UNFORMATTED", 8, " UNIT DIRECT UNFORMATTED UNDEFINED 8"},
    };
    for (const auto& c : cases) {
        // The brackets make an empty or blank list visible in a failure message.
        SCOPED_TRACE("[" + c.specs + "] " + std::to_string(c.recl));
        // The arguments after ouvrir are the unit, the file name, the specifiers, the record
        // length and the print level.
        const auto r = run_startcheck(
            {"ouvrir", "20", "f.txt", c.specs, std::to_string(c.recl), "0"}, USER_SET, make_file);
        EXPECT_EQ(r.out, version_lines() + " IOSTAT 0\n" + c.unit_line + "\n");
    }
}

TEST(FileUnits, RefusedSpecifierLists) {
    // The refusals cover two words of the same kind, an empty item beside a comma, lower case,
    // unknown words and known words with extra characters. A lone comma is refused although an
    // empty list is accepted.
    const std::vector<std::string> refused = {
        "OLD,NEW",
        "OLD,",
        ",OLD",
        "OLD,,FORMATTED",
        "old",
        "FORMATTEDXYZ",
        "SEQUENTIALLY",
        "OLD,FORMATTED,UNFORMATTED",
        "OLD,DIRECT,SEQUENTIAL",
        "NULL,ZERO",
        "KEEP",
        ",",
        "UNFORMATTED1",
    };
    for (const std::string& specs : refused) {
        SCOPED_TRACE(specs);
        // The message is written whatever the print level; nothing is opened.
        for (const char* bavard : {"0", "3"}) {
            // The file is there in each run, so the status -1 can only come from the list.
            const auto r =
                run_startcheck({"ouvrir", "20", "f.txt", specs, "0", bavard}, USER_SET, make_file);
            EXPECT_EQ(r.out, version_lines() +
                                 "\n OUVRIR : ERREUR DANS LA LISTE DE SPECIFIEURS : " + specs +
                                 "\n\n IOSTAT -1\n");
            EXPECT_EQ(r.err, "");
        }
    }
}

// Four fields of 11 characters, each after one blank, make a line of 48 characters.
std::string words_line(const std::string& status, const std::string& access,
                       const std::string& form, const std::string& blank) {
    return " " + pad(status, 11) + " " + pad(access, 11) + " " + pad(form, 11) + " " +
           pad(blank, 11);
}

TEST(FileUnits, FailedOpenIsSilentAtLevelZero) {
    const auto r = run_startcheck({"ouvrir", "20", "missing.txt", "OLD", "0", "0"}, USER_SET);
    const auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n", version_lines());
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // prefix has 8 characters, and the number is read from there.
    EXPECT_EQ(lines[2].rfind(" IOSTAT ", 0), 0u);
    // A failed opening gives a positive status, which sets it apart from the -1 of a refused list.
    EXPECT_GT(std::stoi(lines[2].substr(8)), 0);
    EXPECT_EQ(r.err, "");
}

TEST(FileUnits, FailedOpenReportsAtOtherLevels) {
    for (const char* bavard : {"1", "-2"}) {
        SCOPED_TRACE(bavard);
        const auto r =
            run_startcheck({"ouvrir", "20", "missing.txt", "OLD", "0", bavard}, USER_SET);
        const auto lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 9u) << r.out;
        // The status is taken from the last line first, because the expected text of lines[6] is
        // built from it.
        const std::string status = lines[8].substr(8);
        EXPECT_GT(std::stoi(status), 0);
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], " OUVRIR : ERREUR A L'OUVERTURE DU FICHIER :");
        EXPECT_EQ(lines[4], " " + pad("missing.txt", 80));
        // Only OLD was given; the other three words are the defaults filled in.
        EXPECT_EQ(lines[5], words_line("OLD", "SEQUENTIAL", "FORMATTED", "NULL"));
        // The numbers are right-aligned in 12 columns: a one-digit status is preceded by 11
        // blanks.
        EXPECT_EQ(lines[6], " UNIT =          20   RECL =           0   IOSTAT =" +
                                std::string(12 - status.size(), ' ') + status);
        EXPECT_EQ(lines[7], "");
        EXPECT_EQ(r.err.rfind("OUVRIR: Erreur open", 0), 0u) << r.err;
    }
}

TEST(FileUnits, OpeningLinesAboveLevelSix) {
    auto r =
        run_startcheck({"ouvrir", "21", "f.txt", "OLD,DIRECT", "12", "7"}, USER_SET, make_file);
    // The report shows NULL for blank handling while the opened unit answers UNDEFINED, as it is
    // unformatted.
    EXPECT_EQ(r.out, version_lines() + "\n OUVRIR : OUVERTURE DU FICHIER :\n " + pad("f.txt", 80) +
                         "\n" + words_line("OLD", "DIRECT", "UNFORMATTED", "NULL") +
                         "\n UNIT =          21   RECL =          12\n\n IOSTAT 0\n"
                         " UNIT DIRECT UNFORMATTED UNDEFINED 12\n");
    // Level 6 is silent.
    r = run_startcheck({"ouvrir", "21", "f.txt", "OLD", "0", "6"}, USER_SET, make_file);
    EXPECT_EQ(r.out, version_lines() + " IOSTAT 0\n UNIT SEQUENTIAL FORMATTED NULL 0\n");
}

TEST(FileUnits, OuvrisStopsWithTheStatus) {
    auto r = run_startcheck({"ouvris", "20", "f.txt", "OLD", "0"}, USER_SET, make_file);
    EXPECT_EQ(r.out, version_lines() + " OPENED\n");
    EXPECT_EQ(r.code, 0);

    r = run_startcheck({"ouvris", "20", "f.txt", "OLD,NEW", "0"}, USER_SET, make_file);
    // The message about the list comes first, then the stop line with the same -1 that ouvrir
    // gives as status.
    EXPECT_EQ(r.out, version_lines() +
                         "\n OUVRIR : ERREUR DANS LA LISTE DE SPECIFIEURS : OLD,NEW\n\n"
                         " ARRET ERRONE, CODE  -1\n");
    EXPECT_EQ(r.signal, SIGABRT);

    r = run_startcheck({"ouvris", "20", "missing.txt", "OLD", "0"}, USER_SET);
    const auto lines = lines_of(r.out);
    // Two version lines and the stop line: a failed opening adds no report of its own here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind(" ARRET ERRONE, CODE  ", 0), 0u);
    // The prefix checked above is 21 characters long, so the number starts at index 21.
    EXPECT_GT(std::stoi(lines[2].substr(21)), 0);
    EXPECT_EQ(r.signal, SIGABRT);
}

} // namespace

namespace {

TEST(FileUnits, FileNameBlankOrLongerThan80) {
    // A blank name: the unit's default file.
    auto r = run_startcheck({"ouvrir", "20", "   ", "NEW", "0", "0"}, USER_SET, {}, "fort.20");
    EXPECT_EQ(r.out, version_lines() + " IOSTAT 0\n UNIT SEQUENTIAL FORMATTED NULL 0\n");
    EXPECT_TRUE(r.made_file);
    // Only the first 80 characters of the name count.
    const std::string name80(80, 'n');
    // The name passed has 84 characters, but the file looked for afterwards has the 80 n's alone,
    // so "tail" must have been dropped.
    r = run_startcheck({"ouvrir", "20", name80 + "tail", "NEW", "0", "0"}, USER_SET, {}, name80);
    EXPECT_EQ(r.out, version_lines() + " IOSTAT 0\n UNIT SEQUENTIAL FORMATTED NULL 0\n");
    EXPECT_TRUE(r.made_file);
}

} // namespace
