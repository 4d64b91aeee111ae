// The prompted line dialogue: answers with defaults, comments, wrong answers asked again, the
// end of input, and the text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/dialogue.h"
#include "graphics_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// Runs the prompted questions on scripted input: answers() queues the lines, the routine prints
// its prompt and reads them, and the test checks the caller's variable and the captured text. The
// variable goes in holding the default, which an empty line selects. A refused answer prints a
// message and reads the next line, so a case with a wrong answer has to queue a good one after it;
// once the input is used up the program stops.
class Dialogue : public GfxTest {};

TEST_F(Dialogue, TextHelpers) {
    // longg moves the text to the left in place and returns its length without trailing blanks;
    // the string keeps its 7 characters.
    std::string s = "   ab  ";
    EXPECT_EQ(longg(s), 2);
    EXPECT_EQ(s, "ab     ");
    std::string blank = "    ";
    EXPECT_EQ(longg(blank), 0);
    std::string none;
    EXPECT_EQ(longg(none), 0);
    // nextb counts from 1 and gives the position of the first blank, or one past the end if there
    // is none: 3 for "ab c", 4 for "abc", 1 for an empty text.
    EXPECT_EQ(nextb("abc"), 4);
    EXPECT_EQ(nextb("ab c"), 3);
    EXPECT_EQ(nextb(""), 1);
}

TEST_F(Dialogue, DecodeNumbers) {
    struct Case {
        const char* text;
        double value;
        int ierr;
    } cases[] = {
        {"12", 12, 0},   // a point is put after an integer: not scaled by the decimals
        {"3E2", 300, 0}, // and before the exponent
        {"  -1.5 ", -1.5, 0}, {"2.5e-1", 0.25, 0}, {"1d1", 10, 0},
        {"", 0, 0},           {"abc", 0, 1},       {"1.2.3", 0, 1},
    };
    for (const auto& c : cases) {
        // Starts at a value that is neither result, so decod must write ierr on success as well.
        // An empty text counts as 0 without an error, and a d is accepted as exponent letter.
        std::int32_t ierr = -7;
        const double v = decod(c.text, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.text;
        EXPECT_NEAR(v, c.value, 1e-12) << c.text;
    }
}

TEST_F(Dialogue, IntegerWriter) {
    const std::string out = printed([] { wchari(7, " EST"); });
    // The number takes 7 columns and a blank follows it; the second blank belongs to the text
    // passed in.
    EXPECT_EQ(out, "      7  EST\n");
    EXPECT_EQ(printed([] { wchars("UN MOT"); }), " UN MOT\n");
}

TEST_F(Dialogue, IntegerAnswers) {
    struct Case {
        const char* lines;
        std::int32_t expected;
        const char* message; // a line the wrong answers produce, or ""
    } cases[] = {
        {"  12 ! un mot\n", 12, ""},
        {"1.9\n", 1, ""},
        {"-1.9\n", -1, ""},
        {"2E1\n", 20, ""},
        {"\n", 5, ""},
        {"! un mot\n", 5, ""},
        {"abc\n7\n", 7, " MAUVAISE SYNTAXE pour un entier: \"abc\""},
        {"500\n3\n", 3, "  RECOMMENCEZ!"},
        // A huge answer is refused by the range before any conversion.
        {"1e30\n4\n", 4, "  RECOMMENCEZ!"},
        {"-1e30\n4\n", 4, "  RECOMMENCEZ!"},
    };
    // Fractions are cut towards zero, so 1.9 gives 1 and -1.9 gives -1. A line holding only a
    // comment counts as empty and takes the default 5.
    for (const auto& c : cases) {
        answers(c.lines);
        std::int32_t v = 5;
        const std::string out = printed([&] { rintg("COMBIEN ?", v, -100, 100); });
        EXPECT_EQ(v, c.expected) << c.lines;
        EXPECT_TRUE(has_line(out, " COMBIEN ?")) << out;
        EXPECT_TRUE(has_line(out, "  { -100 ... 100}   (RC) ===> Par defaut: 5 ?? ")) << out;
        if (*c.message) {
            EXPECT_TRUE(has_line(out, c.message)) << c.lines << out;
        }
    }
}

TEST_F(Dialogue, IntegerRangeMessage) {
    answers("500\n3\n");
    std::int32_t v = 5;
    const std::string out = printed([&] { rintg("N", v, -2, 3); });
    EXPECT_TRUE(
        has_line(out, " Valeur erronee, elle doit etre comprise entre -2 et 3 on a lu: 500"))
        << out;
    answers("abc\n1\n");
    const std::string bad = printed([&] { rintg("N", v, -2, 3); });
    EXPECT_TRUE(has_line(bad, "    EN LECTURE sur l'etiquette: 60   RECOMMENCEZ!")) << bad;
}

TEST_F(Dialogue, DefaultOutsideRangeIsNotTaken) {
    // The empty line selects the default 9, which goes through the same range check as a typed
    // answer: it is refused for 0 to 3, and the next line gives 2.
    answers("\n2\n");
    std::int32_t v = 9;
    const std::string out = printed([&] { rintg("N", v, 0, 3); });
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(has_line(out, " Valeur erronee, elle doit etre comprise entre 0 et 3 on a lu: 9"))
        << out;
}

TEST_F(Dialogue, RealAnswers) {
    struct Case {
        const char* lines;
        float expected;
    } cases[] = {
        {"5\n", 5.0f},    {"2.5e-1\n", 0.25f}, {"\n", 1.5f},         {" 3 ! trois\n", 3.0f},
        {"x\n7\n", 7.0f}, {"1e39\n2\n", 2.0f}, {"500\n-4\n", -4.0f},
    };
    // The expected values are exact in a float, so plain equality holds. 1e39 is beyond the range
    // of a float and is refused like 500, after which the next line is read.
    for (const auto& c : cases) {
        answers(c.lines);
        float v = 1.5f;
        const std::string out = printed([&] { rreal("LONGUEUR", v, -100, 100); });
        EXPECT_EQ(v, c.expected) << c.lines << out;
    }
    answers("x\n1\n");
    float v = 1.5f;
    const std::string out = printed([&] { rreal("L", v, 0, 2); });
    // The message has 43 characters and 37 blanks after it, 80 in all, behind the leading blank.
    EXPECT_TRUE(has_line(out, " " + std::string("MAUVAISE SYNTAXE pour un real. Recommencez!") +
                                  std::string(37, ' ')))
        << out;
}

TEST_F(Dialogue, StringAnswers) {
    struct Case {
        const char* lines;
        const char* dflt;
        std::int32_t n;
        std::string expected; // the first n characters after the answer
        std::int32_t n_after;
    } cases[] = {
        {"\n", "abc", 3, "abc", 3},
        {"  xy\n", "abc", 3, "  xy", 4},
        {"a!b\n", "abc", 3, "a!b", 3}, // no comment in a string answer
        {"%%\n", "q", 1, "%", 1},
        {"%9\n", "q", 1, "\t", 1},
        {"%\n", "q", 1, std::string(1, '\0'), 1},
        {"%65\n", "q", 1, "%65", 3},
        {"%x\nz\n", "q", 1, "z", 1}, // no code can be read: the question again
        {"\n", "q", 1, "q", 1},
        {"abcdefghij\n", "abc", 3, "abcdef", 6}, // cut to the declared length
    };
    for (const auto& c : cases) {
        answers(c.lines);
        std::string s = c.dflt;
        // The size of the string is the declared length, here 6, and bounds the answer: ten typed
        // characters are cut to "abcdef".
        s.resize(6, ' ');
        // Goes in as the length of the default and comes out as the length of the answer, which
        // may be longer: "  xy" over "abc" gives 4, leading blanks included.
        std::int32_t n = c.n;
        const std::string out = printed([&] { rchars("NOM", s, n); });
        EXPECT_EQ(n, c.n_after) << c.lines;
        EXPECT_EQ(s.substr(0, static_cast<std::size_t>(n)), c.expected) << c.lines << out;
    }
}

TEST_F(Dialogue, StringPrompts) {
    answers("\n");
    std::string s = "q";
    std::int32_t n = 1;
    const std::string single = printed([&] { rchars("TOUCHE", s, n); });
    // A default of one character is also shown by its code, 113 for q in ASCII.
    EXPECT_TRUE(has_line(single, " (RC) ===> Par defaut:\"q\"  = 113  ????????")) << single;
    EXPECT_TRUE(has_line(single, " Pour entrer un seul caracter sous forme decimale precedez le"
                                 " nombre par %"))
        << single;
    EXPECT_TRUE(has_line(single, " (Pour entrer le caracter % en position 1, tapez %% )"));
    answers("\n");
    std::string t = "abcdef";
    n = 3;
    const std::string many = printed([&] { rchars("NOM", t, n); });
    EXPECT_TRUE(has_line(many, " (RC) ===> Par defaut:\"abc\" ????????")) << many;
    answers("z\n");
    std::string u = "abcdef";
    // With length 0 the default is shown as a single blank, whatever the string holds.
    n = 0;
    const std::string empty = printed([&] { rchars("NOM", u, n); });
    EXPECT_TRUE(has_line(empty, " (RC) ===> Par defaut:\" \" ????????")) << empty;
    EXPECT_EQ(n, 1);
    // Only the typed character is replaced here and the old tail stays, so a caller must go by n
    // and not by the string's contents.
    EXPECT_EQ(u, "zbcdef");
}

TEST_F(Dialogue, EndOfInputStops) {
    // No line at all differs from an empty line: there is no default to take, and each routine
    // names itself and ends the run with status 1.
    answers("");
    const std::string i = exit_output(
        [] {
            std::int32_t v = 0;
            rintg("N", v, 0, 3);
        },
        1);
    EXPECT_TRUE(has_line(i, " RINTG:END OF FILE sur l'etiquette: 60 STOP")) << i;
    EXPECT_TRUE(has_line(i, " STOP RINTG:END OF FILE")) << i;
    const std::string r = exit_output(
        [] {
            float v = 0;
            rreal("X", v, 0, 3);
        },
        1);
    EXPECT_TRUE(has_line(r, " RREAL:END OF FILE sur l'etiquette:       60  STOP")) << r;
    EXPECT_TRUE(has_line(r, " STOP RREAL:END OF FILE")) << r;
    const std::string c = exit_output(
        [] {
            std::string s = "abc";
            std::int32_t n = 3;
            rchars("S", s, n);
        },
        1);
    EXPECT_TRUE(has_line(c, " RCHARS: END OF FILE ON STOP")) << c;
    EXPECT_TRUE(has_line(c, " STOP RCHARS:END OF FILE")) << c;
}

} // namespace
