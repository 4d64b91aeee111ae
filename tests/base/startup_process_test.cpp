// The start-up lines, the stops and their exit statuses, the shell and environment services,
// watched on the start-up check program run as a process.
#include <csignal>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startcheck_fixture.h"

namespace {

using meshtest::lines_of;
using meshtest::run_startcheck;
using meshtest::version_lines;

// Fixes USER whatever the caller's environment holds. Without it the program prints two more lines
// after the version lines, and the exact comparisons of output below would fail.
const std::vector<std::string> USER_SET = {"USER=tester"};

TEST(StartupProcess, PrintsTheTwoVersionLinesAndNothingElse) {
    const auto r = run_startcheck({}, USER_SET);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, version_lines());
    EXPECT_EQ(r.err, "");
}

// The program is asked for the version a second time, yet the output must still hold the two lines
// once.
TEST(StartupProcess, SecondVersionCallPrintsNothing) {
    const auto r = run_startcheck({"zizavo", "GRAPHE"}, USER_SET);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, version_lines());
}

// One way of stopping. The last field is compared with the exit status when exited is true and
// with the signal number otherwise.
struct StopCase {
    std::vector<std::string> args;
    std::string printed; // after the version lines
    bool exited;
    int code_or_signal;
};

TEST(StartupProcess, StopsPrintTheirLineAndEndWithTheirStatus) {
    const std::vector<StopCase> cases = {
        {{"arret", "0"}, " ARRET NORMAL\n", true, 0},
        {{"arret", "86"}, " ARRET ERRONE, CODE  86\n", false, SIGABRT},
        {{"arret", "1"}, " ARRET ERRONE, CODE  1\n", false, SIGABRT},
        {{"arret", "-1"}, " ARRET ERRONE, CODE  -1\n", false, SIGABRT},
        {{"tilt"}, "", false, SIGABRT},
        // The plain stop after an error message: nothing more, and never the status of success.
        {{"error"}, "", true, 1},
    };
    // The trace names the arguments, as the cases share the same assertions; the second argument
    // is optional, since "tilt" and "error" have none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const auto r = run_startcheck(c.args, USER_SET);
        EXPECT_EQ(r.out, version_lines() + c.printed);
        EXPECT_EQ(r.exited, c.exited);
        // Only the field that matches the kind of ending is compared, because run_startcheck
        // leaves signal at 0 after an exit.
        if (c.exited)
            EXPECT_EQ(r.code, c.code_or_signal);
        else
            EXPECT_EQ(r.signal, c.code_or_signal);
    }
}

TEST(StartupProcess, BlocksAfterStartUp) {
    // The clock is read on both sides of the run, so that the date printed by the program can be
    // compared with either day.
    const std::time_t before = std::time(nullptr);
    const auto r = run_startcheck({"state"}, USER_SET);
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(r.code, 0);
    const auto lines = lines_of(r.out);
    // Two version lines and six lines of state. This has to be an assertion that ends the test,
    // since the lines are indexed up to 7 below.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], " UNITES 5 6 2 99 0");
    EXPECT_EQ(lines[3], " TRAVAI 1 2000000 0 0");
    EXPECT_EQ(lines[4], " TRAVA1 1 0 0 0");
    EXPECT_EQ(lines[5], " TITLE [" + std::string(80, ' ') + "]");
    // day/month/year, two digits each, on either side of a midnight during the run.
    std::vector<std::string> dates;
    for (std::time_t t : {before, after}) {
        char buf[16];
        // The date takes 8 characters and its terminator, well within the 16 of buf.
        std::strftime(buf, sizeof buf, "%d/%m/%y", std::localtime(&t));
        dates.push_back(" DATE [" + std::string(buf) + "]");
    }
    EXPECT_TRUE(lines[6] == dates[0] || lines[6] == dates[1]) << lines[6];
    // The name is padded with blanks to 24 characters: 6 for "tester" and 18 blanks.
    EXPECT_EQ(lines[7], " USER [tester" + std::string(18, ' ') + "]");
}

TEST(StartupProcess, UserIsCutAt24CharactersAndUnknownWhenUnset) {
    // The value has 30 characters, 26 letters and 4 digits; the 24th is x, so "yz0123" is dropped.
    auto r = run_startcheck({"state"}, {"USER=abcdefghijklmnopqrstuvwxyz0123"});
    EXPECT_EQ(lines_of(r.out).back(), " USER [abcdefghijklmnopqrstuvwx]");
    // Without USER the start-up says so through the environment service.
    r = run_startcheck({"state"}, {"-USER"});
    const auto lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], " GETENVS : VARIABLE NON DEFINIE OU VIDE :");
    EXPECT_EQ(lines[3], " USER");
    // The default name is padded to the same width of 24: 7 characters and 17 blanks.
    EXPECT_EQ(lines.back(), " USER [UNKNOWN" + std::string(17, ' ') + "]");
}

TEST(StartupProcess, StartUpFileIsOpenedOnTheFirstFreeUnit) {
    // Without the file the first free unit stays 10; with it, unit 10 holds the file.
    auto r = run_startcheck({"trunit"}, USER_SET);
    EXPECT_EQ(r.out, version_lines() + " TRUNIT 10\n");
    // The callback runs before the process starts. The temporary stream is destroyed at the end of
    // its statement, which closes the file, so the program finds the whole text.
    r = run_startcheck({"trunit"}, USER_SET, [](const std::string& dir) {
        std::ofstream(dir + "/VORMELK.D") << "%B 0\n";
    });
    EXPECT_EQ(r.out, version_lines() + " TRUNIT 11\n");
}

// One command given to the shell service. The file "made" is a trace of execution that does not
// depend on what is printed.
struct ExecCase {
    std::string name;
    std::string cmd;
    std::string printed; // after the version lines
    bool made;           // whether the file "made" exists afterwards
};

TEST(StartupProcess, ShellCommands) {
    // The prefix ":>made;" has 7 characters and creates the file if the shell runs it, while the #
    // signs after it would be only a shell comment. A missing file therefore shows that the
    // command was refused before any part of it ran.
    const std::string long_refused = ":>made;" + std::string(293, '#'); // 300 non-blank
    // 7 + 249 = 256, the shortest length that is refused.
    const std::string exactly_256 = ":>made;" + std::string(249, '#');
    const std::string a250(250, 'A');
    // The limits are met from both sides. "echo " and 250 letters make 255 characters, so the
    // blank after them is the 256th and ";:>made" falls beyond the cut: the letters are printed
    // but no file appears. ":>made;echo " has 12 characters, and with 243 letters it reaches 255
    // and runs whole.
    const std::vector<ExecCase> cases = {
        {"trailing blanks removed", ":>made; echo RAN" + std::string(260, ' '), "RAN\n", true},
        {"300 non-blank characters", long_refused,
         " EXEC : PLUS DE 255 CARACTERES\n \"" + long_refused + "\"\n", false},
        {"256 non-blank characters", exactly_256,
         " EXEC : PLUS DE 255 CARACTERES\n \"" + exactly_256 + "\"\n", false},
        // A blank 256th character: the command is cut there and runs.
        {"blank 256th character", "echo " + a250 + " ;:>made", a250 + "\n", false},
        {"255 characters run", ":>made;echo " + std::string(243, 'C'), std::string(243, 'C') + "\n",
         true},
        {"blank command", "    ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own fresh directory, so a file made by one command cannot be seen by
        // the next. The status is 0 for refused commands too.
        const auto r = run_startcheck({"exec", c.cmd}, USER_SET, {}, "made");
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, version_lines() + c.printed);
        EXPECT_EQ(r.made_file, c.made);
    }
}

// One call of the environment service, with the variables set or removed for it. The third
// argument, where given, is the room for the value.
struct EnvCase {
    std::string name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string printed;
    bool aborted;
};

TEST(StartupProcess, EnvironmentVariables) {
    // Undefined and empty variables print the same message and differ only in LEN, -1 against 0.
    // With a room of 5, "abc" is padded to "abc  " and "abcde" just fits, while the 8 characters
    // of "abcdefgh" stop the program after it prints the first 5 and the two lengths.
    const std::vector<EnvCase> cases = {
        {"undefined",
         {"USER=tester", "-MESH_NOT_THERE"},
         {"getenvs", "MESH_NOT_THERE"},
         " GETENVS : VARIABLE NON DEFINIE OU VIDE :\n MESH_NOT_THERE\n LEN -1\n VALUE [" +
             std::string(80, ' ') + "]\n",
         false},
        {"empty",
         {"USER=tester", "MESH_EMPTY="},
         {"getenvs", "MESH_EMPTY"},
         " GETENVS : VARIABLE NON DEFINIE OU VIDE :\n MESH_EMPTY\n LEN 0\n VALUE [" +
             std::string(80, ' ') + "]\n",
         false},
        {"fits",
         {"USER=tester", "MESH_VAR=abc"},
         {"getenvs", "MESH_VAR", "5"},
         " LEN 3\n VALUE [abc  ]\n",
         false},
        {"exactly the room",
         {"USER=tester", "MESH_VAR=abcde"},
         {"getenvs", "MESH_VAR", "5"},
         " LEN 5\n VALUE [abcde]\n",
         false},
        {"too long",
         {"USER=tester", "MESH_VAR=abcdefgh"},
         {"getenvs", "MESH_VAR", "5"},
         " GETENVS : VARIABLE TROP LONGUE :\n MESH_VAR\n abcde\n  5 8\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's own list is passed instead of USER_SET, so each one has to set USER itself to
        // keep the start-up message out of the output.
        const auto r = run_startcheck(c.args, c.env);
        EXPECT_EQ(r.out, version_lines() + c.printed);
        if (c.aborted) {
            EXPECT_EQ(r.signal, SIGABRT);
        } else {
            EXPECT_TRUE(r.exited);
            EXPECT_EQ(r.code, 0);
        }
    }
}

} // namespace
