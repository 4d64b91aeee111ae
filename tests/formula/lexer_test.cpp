// Tokens of formula lines, the number automaton, the classification of words and the line
// input from the reader's unit stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "formula/lexer.h"
#include "formula/tables.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;

// One token as the tests compare it. Code and text must both match, so a 7 read as real differs
// from a 7 read as integer.
struct Tok {
    std::int32_t token;
    std::string text;
    bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << t.token << " '" << t.text << "'";
}

// Turns a text into a list of tokens by calling fonsui repeatedly. The mode and the previous token
// live in the shared fonnum, so a mode set before tokens() holds for the whole scan.
class Lexer : public Session {
  protected:
    // The first N tokens of TEXT (fed as a file, followed by a FIN line so nothing reads on).
    std::vector<Tok> tokens(const std::string& text, int n) {
        feed(text + "\nFIN\n");
        fonerr(0, 0); // a fresh line, as after any statement
        std::vector<Tok> out;
        // If the text yields one token too few, the FIN line fills the gap with TK_FIN and the
        // comparison fails.
        for (int i = 0; i < n; ++i) {
            std::string t;
            std::int32_t len = 0;
            std::int32_t tok = 0;
            fonsui(t, len, tok);
            EXPECT_EQ(len, static_cast<std::int32_t>(t.size()));
            out.push_back({tok, t});
        }
        base::libcom("RETOUR"); // leave the rest of the file
        return out;
    }
};

// A sign right before a digit joins the constant unless the previous token is an operand: an
// identifier, a constant or a closing parenthesis. So -2**2 starts with the constant -2, while the
// blank in "- 2" makes the minus unary.
TEST_F(Lexer, SignsAfterOperandsAreInfixOtherwisePartOfTheConstant) {
    struct Case {
        std::string text;
        std::vector<Tok> want;
    };
    // In 1E no digit follows the exponent letter, so the constant ends at 1 and E becomes an
    // identifier. The signs <, > and = share TK_EQ and differ just in their text. A string keeps
    // its quotes and doubled apostrophe.
    const std::vector<Case> cases = {
        {"X-1", {{TK_IDENT, "X"}, {TK_MINUS, "-"}, {TK_REAL, "1"}}},
        {"X*-1", {{TK_IDENT, "X"}, {TK_TIMES, "*"}, {TK_REAL, "-1"}}},
        {"-1", {{TK_REAL, "-1"}}},
        {"(X)-1",
         {{TK_LPAREN, "("}, {TK_IDENT, "X"}, {TK_RPAREN, ")"}, {TK_MINUS, "-"}, {TK_REAL, "1"}}},
        {"-2**2", {{TK_REAL, "-2"}, {TK_POWER, "**"}, {TK_REAL, "2"}}},
        {"- 2", {{TK_UMINUS, "-"}, {TK_REAL, "2"}}},
        {"+X", {{TK_UPLUS, "+"}, {TK_IDENT, "X"}}},
        {"1+2", {{TK_REAL, "1"}, {TK_PLUS, "+"}, {TK_REAL, "2"}}},
        {"2X", {{TK_REAL, "2"}, {TK_IDENT, "X"}}},
        {"1.5E3 1E 1.5D0",
         {{TK_REAL_E, "1.5E3"}, {TK_REAL, "1"}, {TK_IDENT, "E"}, {TK_REAL_D, "1.5D0"}}},
        {"1.5E-3*2", {{TK_REAL_E, "1.5E-3"}, {TK_TIMES, "*"}, {TK_REAL, "2"}}},
        {"A<B>C=D",
         {{TK_IDENT, "A"},
          {TK_EQ, "<"},
          {TK_IDENT, "B"},
          {TK_EQ, ">"},
          {TK_IDENT, "C"},
          {TK_EQ, "="},
          {TK_IDENT, "D"}}},
        {"F(A,B);/",
         {{TK_IDENT, "F"},
          {TK_LPAREN, "("},
          {TK_IDENT, "A"},
          {TK_COMMA, ","},
          {TK_IDENT, "B"},
          {TK_RPAREN, ")"},
          {TK_SEMI, ";"},
          {TK_DIVIDE, "/"}}},
        {"SINH SINUS LOG10 MOD MODE FIN FORTRAN INT",
         {{UNARY + 17, "SINH"},
          {TK_IDENT, "SINUS"},
          {UNARY + 10, "LOG10"},
          {BINARY + 12, "MOD"},
          {TK_MODE, "MODE"},
          {TK_FIN, "FIN"},
          {TK_FORTRAN, "FORTRAN"},
          {TK_INT, "INT"}}},
        {"X_1 _A", {{TK_IDENT, "X_1"}, {TK_IDENT, "_A"}}},
        {"'AB''C' X", {{TK_STRING, "'AB''C'"}, {TK_IDENT, "X"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.text, static_cast<int>(c.want.size())), c.want) << c.text;
    EXPECT_TRUE(printed().empty());
}

// In MODE_REAL a bare 7 is TK_REAL. In these three modes it stays TK_INTEGER, sign included, while
// the point keeps 7.0 real.
TEST_F(Lexer, ModeOtherThanRealKeepsIntegerConstants) {
    for (std::int32_t mode : {MODE_FORTRAN, MODE_INT, MODE_DBLE}) {
        fonnum.mode() = mode;
        EXPECT_EQ(tokens("7,-7 7.0", 4),
                  (std::vector<Tok>{
                      {TK_INTEGER, "7"}, {TK_COMMA, ","}, {TK_INTEGER, "-7"}, {TK_REAL, "7.0"}}));
    }
}

// Characters outside the language are reported and skipped one by one, so "sin" costs three
// messages before X is reached. A string without its closing quote is still returned, up to the
// last non-blank character of the line.
TEST_F(Lexer, IgnoredCharactersAndUnfinishedStrings) {
    EXPECT_EQ(tokens("sin X", 1), (std::vector<Tok>{{TK_IDENT, "X"}}));
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONSUI: CARACTERE IGNORE : s",
                                                   " FONSUI: CARACTERE IGNORE : i",
                                                   " FONSUI: CARACTERE IGNORE : n"}));
    EXPECT_EQ(tokens("X $ Y", 2), (std::vector<Tok>{{TK_IDENT, "X"}, {TK_IDENT, "Y"}}));
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONSUI: CARACTERE IGNORE : $"}));
    EXPECT_EQ(tokens("'ABC", 1), (std::vector<Tok>{{TK_STRING, "'ABC"}}));
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONSUI: CHAINE DE CARACTERE INCOMPLETE"}));
}

TEST_F(Lexer, LinesBlankCommentsAndTheEndMark) {
    // Blank lines and "--" lines give no token; a "--" ends the useful part of a line.
    EXPECT_EQ(tokens("\n   \n-- a comment\nX -- Y\nZ", 2),
              (std::vector<Tok>{{TK_IDENT, "X"}, {TK_IDENT, "Z"}}));
    // A line of 72 characters gets its end mark in column 73; what lies beyond is never read.
    const std::string full(72, 'A');
    EXPECT_EQ(tokens(full + "BCD\nE", 2), (std::vector<Tok>{{TK_IDENT, full}, {TK_IDENT, "E"}}));
    feed("  X  \nFIN\n");
    fonerr(0, 0);
    std::string t;
    std::int32_t len = 0;
    std::int32_t tok = 0;
    fonsui(t, len, tok);
    // The end mark goes right after the last non-blank character, which cuts the trailing blanks.
    // X starts in column 3 and column() is already 4, the next character to read.
    EXPECT_EQ(fonlig(1), ' ');
    EXPECT_EQ(fonlig(4), '@');
    EXPECT_EQ(fonnum.token_start(), 3);
    EXPECT_EQ(fonnum.column(), 4);
    EXPECT_EQ(fonnum.previous(), TK_IDENT);
}

// fonaut gives the length of the longest number at the start of the text and its class: 1 for
// none, 2 for an integer, 3 for a real without exponent, 4 and 5 for an E or D exponent. An
// exponent without digits is given back: 1E+ has length 1, yet class 3 and not 2.
TEST(NumberAutomaton, LengthAndClass) {
    struct Case {
        const char* text;
        std::int32_t l, c;
    };
    const Case cases[] = {
        {"123", 3, 2}, {"12X", 2, 2},  {"+", 0, 1},      {"-5", 2, 2},      {"+.5", 3, 3},
        {"1.5", 3, 3}, {"1.", 2, 3},   {".5", 2, 3},     {"1.5E+3", 6, 4},  {"1E3", 3, 4},
        {"1E", 1, 3},  {"1E+", 1, 3},  {"1D", 1, 3},     {"1.5D-2;", 6, 5}, {"1D+", 1, 3},
        {"E1", 0, 1},  {"X", 0, 1},    {"1.5.2", 3, 3},  {"1+2", 1, 2},     {"1E3E", 3, 4},
        {"", 0, 1},    {"2**2", 1, 2}, {"1.5E3.", 5, 4}, {"--1", 0, 1},
    };
    for (const Case& k : cases) {
        std::int32_t l = -1;
        std::int32_t c = -1;
        formula::fonaut(k.text, l, c);
        EXPECT_EQ(l, k.l) << k.text;
        EXPECT_EQ(c, k.c) << k.text;
    }
}

// The whole word must match: AB falls short of ABS and SINUS runs past SIN, so both are
// identifiers.
TEST(WordClasses, KeywordsOperatorNamesAndIdentifiers) {
    struct Case {
        const char* word;
        std::int32_t token;
    };
    const Case cases[] = {
        {"FIN", TK_FIN},      {"MODE", TK_MODE},     {"FORTRAN", TK_FORTRAN}, {"INT", UNARY + 3},
        {"REAL", UNARY + 4},  {"DBLE", UNARY + 5},   {"ABS", UNARY + 6},      {"TANH", UNARY + 19},
        {"MOD", BINARY + 12}, {"MIN", BINARY + 13},  {"MAX", BINARY + 14},    {"PI", TK_IDENT},
        {"AB", TK_IDENT},     {"FINE", TK_IDENT},    {"FORTRANS", TK_IDENT},  {"SINUS", TK_IDENT},
        {"EXP", UNARY + 8},   {"LOG10", UNARY + 10},
    };
    for (const Case& k : cases) {
        std::int32_t tok = 0;
        const std::string w = k.word;
        formula::foncmr(w, static_cast<std::int32_t>(w.size()), tok);
        EXPECT_EQ(tok, k.token) << k.word;
    }
}

// liblig pads a line to 72 characters, and its echo puts the reader level and the card number
// before the text. Both switches live in the global lib001, so they are put back to 0 after use.
TEST_F(Lexer, LineInputCountsEchoesAndPrompts) {
    base::Lib001& b = base::lib001;
    feed("A\nB\n");
    b.echo() = 1;
    std::string line;
    liblig(line);
    EXPECT_EQ(line, std::string("A") + std::string(71, ' '));
    b.echo() = 0;
    b.prompter() = 1;
    liblig(line);
    b.prompter() = 0;
    EXPECT_EQ(b.level_cards(2), 2);
    EXPECT_EQ(printed(), (std::vector<std::string>{"  2,   1 :A", "ENTREZ UNE LIGNE"}));
    // The end of the pushed file goes back to the file below it.
    feed("C\n");
    feed("D\n");
    // D is on top of the stack and is read first; the second call meets its end, drops back and
    // reads C. The depth is then 3 because the first file, whose end was not yet met, still holds
    // level 2.
    liblig(line);
    liblig(line);
    EXPECT_EQ(line[0], 'C');
    EXPECT_EQ(b.depth(), 3);
}

TEST_F(Lexer, EndOfTheInitialReaderStops) {
    feed("X\n");
    // The second read finds X used up and nothing in the reader below it, which stops the program.
    run_to_stop([] {
        std::string line;
        liblig(line);
        liblig(line);
    });
    EXPECT_EQ(printed(), (std::vector<std::string>{" FATAL ERROR :FIN DE FICHIER SUR SDT INPUT"}));
    EXPECT_EQ(file_lines("stdout.txt"), (std::vector<std::string>{" STOP SUBROUTINE LIBLIG"}));
}

} // namespace
