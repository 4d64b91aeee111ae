// Whatever is typed, the reader answers with its own messages and, where it stops, a clean
// stop: long lines, deep nesting, full stacks and tables, extreme numbers, broken strings and
// random bytes. The programs run under the sanitizers, whose reports would show on the
// standard error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "reader_run_fixture.h"

namespace {

using readtest::run_readcheck;

std::string entier(long v) {
    return " ENTIER = " + std::to_string(v) + "\n";
}
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int k = 0; k < n; ++k)
        r += s;
    return r;
}
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
std::string pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}
const std::string T_INT = pad(" UN ENTIER", 27);
const std::string SYNTAX_INT = "ERREUR DE LECTURE DANS LA SYNTAXE ,ON ATTENDAIT " + T_INT + "\n\n";

TEST(ReaderRobustness, LongLinesAreCutAtColumn72) {
    // A number of 72 digits is limited; a name of 72 letters is one unknown name.
    auto run = run_readcheck("I", std::string(100000, '9') + "\n");
    EXPECT_EQ(run.out, entier(2147483647));
    EXPECT_EQ(run.err, "");
    run = run_readcheck("I", std::string(5000, 'A') + "\n3\n");
    EXPECT_EQ(run.out, " ATTENTION: AAAAAAAAAAAA  N'A PAS ETE AFFECTE\n"
                       "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" +
                           T_INT + "\n\n" + entier(3));
    EXPECT_EQ(run.err, "");
}

TEST(ReaderRobustness, DeepParenthesesOverflowTheGrammarStack) {
    const std::string card = std::string(72, '(');
    const auto run = run_readcheck("I", card + "\n4\n");
    EXPECT_TRUE(contains(run.out, " LIBANA:OVERFLOW DE LA PILE\n"));
    EXPECT_TRUE(contains(run.out, "ERREUR DANS LES INSTRUCTIONS\n" + SYNTAX_INT + entier(4)));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Inside a file the overflow is a syntax error of the file: the program stops.
    const auto in_file = run_readcheck("I", "!LIRE f.d\n", {{"f.d", card + "\n4\n"}});
    EXPECT_TRUE(contains(in_file.out, " LIBANA:OVERFLOW DE LA PILE\n"));
    EXPECT_TRUE(contains(in_file.out, " STOP FUNCTION LIBACT FATAL ERROR\n"));
    EXPECT_EQ(in_file.status, 1);
    EXPECT_EQ(in_file.err, "");
}

TEST(ReaderRobustness, NestingWithinTheStacksIsEvaluated) {
    // Sixteen nested parentheses and thirty signs stay within the stacks.
    const auto run = run_readcheck("I I", std::string(16, '(') + "2" + std::string(16, ')') + " " +
                                              repeat("-+", 15) + "3\n");
    EXPECT_EQ(run.out, entier(2) + entier(-3));
}

TEST(ReaderRobustness, FullValueAndOperatorStacks) {
    // 60 unary signs: the 51st pending operator does not fit.
    auto run = run_readcheck("I", repeat("-+", 30) + "1\n5\n");
    EXPECT_TRUE(contains(run.out, " LIBACT:OVERFLOW DE LA PILE DES OPERATEURS\n"));
    EXPECT_TRUE(contains(run.out, "ERREUR DANS LES INSTRUCTIONS\n" + SYNTAX_INT + entier(5)));
    EXPECT_EQ(run.err, "");
    // A function call with 120 arguments, over several cards: the 101st value does not fit.
    std::string call = "MOD(";
    for (int k = 0; k < 120; ++k)
        call += (k % 20 == 19) ? "1,\n" : "1,";
    call += "1)\n6\n";
    run = run_readcheck("I", call);
    EXPECT_TRUE(contains(run.out, " LIBACT:OVERFLOW DE LA PILE DES VALEURS\n"));
    EXPECT_TRUE(contains(run.out, "ERREUR DANS LES INSTRUCTIONS\n"));
    // The rest of the call, on the next card, is the next answer.
    EXPECT_EQ(run.out.substr(run.out.size() - 12), entier(1));
    EXPECT_EQ(run.err, "");
}

TEST(ReaderRobustness, TwoHundredIdentifiersAtMost) {
    std::string input;
    for (int k = 1; k <= 300; ++k)
        input += "!V" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    input += "1\n";
    const auto run = run_readcheck("I", input);
    EXPECT_EQ(run.out, " TROP D'IDENTIFICATEURS (<MXID) 200\n STOP FATAL ERROR DCLID\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    // Two hundred are usable, and an unknown name then is only an unknown name.
    input.clear();
    for (int k = 1; k <= 200; ++k)
        input += "!V" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    input += "V200+V1 W\n7\n";
    const auto full = run_readcheck("I I", input);
    EXPECT_EQ(full.out, entier(201) + " ATTENTION: W             N'A PAS ETE AFFECTE\n" +
                            "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" + T_INT + "\n\n" +
                            entier(7));
}

TEST(ReaderRobustness, ExtremeNumbers) {
    const auto run = run_readcheck(
        "D D D D D D D D I I I",
        "1E99999999999999 1E-99999999999 1.E400 2**(-2000)\n10**400 (-1)**1E300 0/0 1/0\n"
        "-1/0 1E400 -3.0E12\n");
    EXPECT_EQ(run.out, " DOUBLE =  0.1000000000000000+301\n"
                       " DOUBLE =  0.0000000000000000E+00\n"
                       " DOUBLE =  0.1000000000000000+301\n"
                       " DOUBLE =  0.0000000000000000E+00\n"
                       " DOUBLE =                Infinity\n"
                       " DOUBLE =  0.1000000000000000E+01\n"
                       " DOUBLE =                     NaN\n"
                       " DOUBLE =                Infinity\n" +
                           entier(-2147483647) + entier(2147483647) + entier(-2147483647));
    EXPECT_EQ(run.err, "");
}

TEST(ReaderRobustness, NotANumberIsNoInteger) {
    const auto run = run_readcheck("I L", "0/0\n(-8)**0.5\n3\nOUI\n");
    const std::string sem = "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" + T_INT + "\n\n";
    EXPECT_EQ(run.out, sem + sem + entier(3) + " LOGIQUE = T\n");
}

TEST(ReaderRobustness, RandomBytes) {
    // Pseudo-random cards of any byte but '!' (whose shell commands would run whatever the
    // bytes spell); the reads go on until the end of the input or a reader's stop.
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fffu;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::string input;
        const int n = 200 + static_cast<int>(next() % 4000);
        for (int k = 0; k < n; ++k) {
            auto c = static_cast<char>(next() % 256);
            if (round % 3 == 0) c = "()+-*/|,.=?$'% 0123456789EDXPI\n"[next() % 31];
            if (c == '!') c = '?';
            input += c;
        }
        input += "\n";
        std::string args;
        for (int k = 0; k < 150; ++k)
            args += (k % 4 == 0) ? "I " : (k % 4 == 1) ? "C " : (k % 4 == 2) ? "D " : "L ";
        const auto run = run_readcheck(args, input);
        EXPECT_TRUE(run.header);
        EXPECT_EQ(run.err, "");
        if (run.status != 0) {
            EXPECT_EQ(run.status, 1);
            const std::size_t last = run.out.rfind("\n", run.out.size() - 2);
            const std::string last_line = run.out.substr(last == std::string::npos ? 0 : last + 1);
            EXPECT_EQ(last_line.substr(0, 6), " STOP ") << last_line;
        }
    }
}

} // namespace
