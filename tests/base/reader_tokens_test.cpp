// The tokenizer, the number reader, the keyword hash and the small text routines, on cards
// put straight into the reader's blocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/reader.h"
#include "base/reader_blocks.h"

namespace {

using base::lib001;
using base::lib002;
using base::Lib002;

// Puts a card into the reader as if it had just been read.
void load_card(const std::string& card) {
    // The card area is blanked first, so nothing of the previous card remains behind a shorter
    // one. Characters past column 72 are dropped.
    lib001.card_reads() = 1;
    lib002.fill(Lib002::card + 1, Lib002::area, ' ');
    int last = 0;
    for (int j = 0; j < static_cast<int>(card.size()) && j < 72; ++j) {
        lib002(Lib002::card + 1 + j) = card[static_cast<std::size_t>(j)];
        if (card[static_cast<std::size_t>(j)] != ' ') last = j + 1;
    }
    // The end is one column past the last character that is not blank: 8 for "ABC DEF", 1 for an
    // empty or blank card. Trailing blanks therefore give no token.
    lib001.card_end() = last + 1;
    // Column 0 stands before the card, so the first libscn starts at column 1.
    lib001.scan() = 0;
}

// The text is read from the shared token block with the current length, so it must be taken before
// the next libscn call replaces it.
std::string token_text() {
    return std::string(lib002.text(Lib002::token + 1, lib001.token_length()));
}

// The tokens of one card up to its end: code and text (the text of blanks and ends of card
// is not kept by the tokenizer, so it is left empty here).
std::vector<std::pair<int, std::string>> tokens(const std::string& card) {
    load_card(card);
    std::vector<std::pair<int, std::string>> out;
    // The bound ends the loop even if code 10, the end of the card, never comes; 72 columns cannot
    // give 200 tokens.
    for (int guard = 0; guard < 200; ++guard) {
        std::int32_t t = 0;
        base::libscn(t);
        // The code is delivered twice, as the argument and in the shared block, and both must
        // agree.
        EXPECT_EQ(t, lib001.token());
        out.emplace_back(t, t == 10 || t == 32 ? std::string() : token_text());
        if (t == 10) break;
    }
    return out;
}

using Tokens = std::vector<std::pair<int, std::string>>;

TEST(ReaderTokens, CardsSplitIntoTokens) {
    // In these cases 10 is the end of the card, 32 a blank or a comment, 300 a number, 400 a name
    // and 500 a text; single-character operators carry their ASCII code. Lower-case letters do not
    // form names: "log10" gives three texts of one letter and the number 10. A comment closed by a
    // second $ counts as one blank, so with the blanks on either side it gives three codes 32.
    const std::vector<std::pair<std::string, Tokens>> cases{
        {"ABC DEF", {{400, "ABC"}, {32, ""}, {400, "DEF"}, {10, ""}}},
        {"LOG10(X)", {{508, "LOG10"}, {40, "("}, {400, "X"}, {41, ")"}, {10, ""}}},
        {"log10", {{500, "l"}, {500, "o"}, {500, "g"}, {300, "10"}, {10, ""}}},
        {"'IT''S'", {{500, "IT'S"}, {10, ""}}},
        {"''", {{500, " "}, {10, ""}}},
        {"1.5E+3", {{300, "1.5E+3"}, {10, ""}}},
        {"1.5E", {{300, "1.5"}, {400, "E"}, {10, ""}}},
        {"12E", {{300, "12"}, {400, "E"}, {10, ""}}},
        {"2**3", {{300, "2"}, {124, "**"}, {300, "3"}, {10, ""}}},
        {"2|3", {{300, "2"}, {124, "|"}, {300, "3"}, {10, ""}}},
        {"A//B", {{400, "A"}, {257, "//"}, {400, "B"}, {10, ""}}},
        {"X $ COMMENT $ Y", {{400, "X"}, {32, ""}, {32, ""}, {32, ""}, {400, "Y"}, {10, ""}}},
        {"X $ REST", {{400, "X"}, {32, ""}, {10, ""}}},
        {"X -- REST", {{400, "X"}, {32, ""}, {10, ""}}},
        {"A-B", {{400, "A"}, {45, "-"}, {400, "B"}, {10, ""}}},
        {"%B !ECHO", {{1, "%"}, {400, "B"}, {32, ""}, {2, "!"}, {5007, "ECHO"}, {10, ""}}},
        {"TRACES TRACE PI BATCH",
         {{400, "TRACES"},
          {32, ""},
          {5001, "TRACE"},
          {32, ""},
          {990, "PI"},
          {32, ""},
          {991, "BATCH"},
          {10, ""}}},
        {"A_1 _B", {{400, "A_1"}, {32, ""}, {400, "_B"}, {10, ""}}},
        {"LONGIDENTIFIER12", {{400, "LONGIDENTIFIER12"}, {10, ""}}},
        {"?.=+,;\t",
         {{63, "?"},
          {46, "."},
          {61, "="},
          {43, "+"},
          {44, ","},
          {500, ";"},
          {500, "\t"},
          {10, ""}}},
        {".5 1.2.3", {{300, ".5"}, {32, ""}, {300, "1.2"}, {300, ".3"}, {10, ""}}},
        {"1E+-5X", {{300, "1E+-5"}, {400, "X"}, {10, ""}}},
        {std::string(71, ' ') + "7", {{32, ""}, {300, "7"}, {10, ""}}},
    };
    for (const auto& [card, expected] : cases) {
        SCOPED_TRACE(card);
        EXPECT_EQ(tokens(card), expected);
    }
}

TEST(ReaderTokens, NumberValues) {
    struct Num {
        const char* text;
        double value;
        int integer; // word 415 for an integer, -1 for a real
    };
    // Integers too large for the word are limited to 2147483647, while the real value stays exact.
    // For the exponent limit, 12E999 has two integer digits, so the exponent becomes 299 and the
    // value 12 x 10^299 = 1.2E300. Leading zeros count as digits too: 001E305 is cut to exponent
    // 298, and 0.001E305, with one digit, to 300, which gives 1E297.
    const std::vector<Num> cases{
        {"42", 42.0, 42},
        {"0", 0.0, 0},
        {"99999999999", 99999999999.0, 2147483647},
        {"2147483646", 2147483646.0, 2147483646},
        {"1.5E+3", 1500.0, -1},
        {"1.E5", 1.0e5, -1},
        {"1D3", 1000.0, -1},
        {"1d3", 1000.0, -1},
        {".5", 0.5, -1},
        {"0.3", 0.3, -1},
        {"2.5E-3", 2.5e-3, -1},
        // The exponent is at most 301 less the count of integer-part digits.
        {"1D300", 1.0e300, -1},
        {"1E999", 1.0e300, -1},
        {"1E305", 1.0e300, -1},
        {"12E999", 1.2e300, -1},
        {"10D299", 1.0e300, -1},
        {"1.5E300", 1.5e300, -1},
        {"123E300", 1.23e300, -1},
        {"001E305", 1.0e298, -1},
        {"0.001E305", 1.0e297, -1},
        {"9.99E-300", 9.99e-300, -1},
        {"1E-999", 0.0, -1},
        {"5.", 5.0, -1},
    };
    for (const Num& n : cases) {
        SCOPED_TRACE(n.text);
        // Preset to -1, which must still be there after a real number: libnmb sets this word only
        // for integers.
        lib001.int_number() = -1;
        load_card(n.text);
        // libnmb starts at the current column, which has to be the first character of the number;
        // load_card leaves it at 0.
        lib001.scan() = 1;
        ASSERT_TRUE(base::libnmb());
        EXPECT_EQ(lib001.number(), n.value);
        EXPECT_EQ(lib001.int_number(), n.integer);
        // After success the scan stands on the last character of the number, not behind it.
        EXPECT_EQ(lib001.scan(), static_cast<int>(std::string(n.text).size()));
    }
    // A point or an exponent without digits is no number. The scan must not move, so that the same
    // characters can be read as another token.
    for (const char* text : {".", "E5", ".E5", "A1"}) {
        SCOPED_TRACE(text);
        load_card(text);
        lib001.scan() = 1;
        EXPECT_FALSE(base::libnmb());
        EXPECT_EQ(lib001.scan(), 1);
    }
}

TEST(ReaderTokens, KeywordHash) {
    // The hash is the length plus the character codes, modulo 255. TRACE gives 5 + 367 = 372,
    // hence 117.
    EXPECT_EQ(base::libhcd("A", 1), (1 + 65) % 255);
    EXPECT_EQ(base::libhcd("TRACE", 5), (5 + 84 + 82 + 65 + 67 + 69) % 255);
    const std::vector<std::pair<const char*, int>> words{
        {"TRACE", 5001},
        {"LIRE", 5002},
        {"ECRIRE", 5003},
        {"IDEM", 5004},
        {"NOTRACE", 5005},
        {"RETOUR", 5006},
        {"ECHO", 5007},
        {"NOECHO", 5008},
        {"DUMP", 5009},
        {"SOUFFLEUR", 5010},
        {"NOSOUFFLEUR", 5011},
        {"TRACEBACK", 5012},
        {"ADRESSAGE", 5013},
        {"BAVARDAGE", 5014},
        {"IMPRIMANTE", 5015},
        {"TERMINAL", 5016},
        {"NOADRESSAGE", 5017},
        {"DEBUGING", 5018},
        {"SIN", 501},
        {"COS", 502},
        {"TAN", 503},
        {"ATAN", 504},
        {"ATAN2", 505},
        {"EXP", 506},
        {"LOG", 507},
        {"LOG10", 508},
        {"SQRT", 509},
        {"MOD", 510},
        {"ABS", 511},
        {"SIGN", 512},
        {"INT", 513},
        {"NINT", 514},
        {"ASIN", 515},
        {"ACOS", 516},
        {"PI", 990},
        {"BATCH", 991},
        {"ALPHANUMERIQUE", 992},
        {"GRAPHIQUE", 993},
    };
    for (const auto& [w, code] : words)
        EXPECT_EQ(base::keyword_code(w), code) << w;
    // Near misses return 0: the whole word has to match, in length and in case, not only its
    // beginning.
    for (const char* w : {"TRACES", "LIR", "PIE", "sin", "", "ATAN3"})
        EXPECT_EQ(base::keyword_code(w), 0) << w;
}

TEST(ReaderTokens, TextRoutines) {
    EXPECT_EQ(base::majusc('a'), 'A');
    EXPECT_EQ(base::majusc('Z'), 'Z');
    EXPECT_EQ(base::majusc('1'), '1');
    EXPECT_EQ(base::minusc('A'), 'a');
    EXPECT_EQ(base::minusc('z'), 'z');
    EXPECT_EQ(base::minusc('%'), '%');
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  OUI   ", "OUI     "}, {"oui ", "OUI "}, {"    ", "    "}, {" a1b", "A1B "}, {"", ""}};
    // The pair is copied because correc works in place. It moves the text to the left, turns it
    // into capitals and fills with blanks up to the same length.
    for (auto [in, out] : cases) {
        base::correc(rt::Chars{in.data(), in.size()});
        EXPECT_EQ(in, out);
    }
}

TEST(ReaderTokens, ControlCommandArgument) {
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"B          2", 2, 0}, {"LECTEUR   12", 12, 0}, {"B         -9999    ", -9999, 0},
        {"B", 77, 1},           {"B    X", 77, 1},       {"B 12345678999", 12345678, 0}};
    for (const auto& [cmd, value, err] : cases) {
        SCOPED_TRACE(cmd);
        // The value 77 shows that a missing or unreadable argument leaves v as it was and sets
        // only the error to 1. Of the eleven digits in the last case, the first eight are taken.
        std::int32_t v = 77;
        std::int32_t e = -1;
        base::libarg(cmd, v, e);
        EXPECT_EQ(v, value);
        EXPECT_EQ(e, err);
    }
}

TEST(ReaderTokens, IdentifierDeclaration) {
    // The identifier table is shared by the whole process, so it is emptied before the test and
    // again at its end.
    lib001.ident_count() = 0;
    std::int32_t k = 0;
    std::int32_t res = -1;
    // k receives the place of the name in the table; res is 1 when the name was added and 0 when
    // it was already known.
    base::libdcl("ALPHA", k, res);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(res, 1);
    base::libdcl("BETA_LONGER_THAN_12", k, res);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(res, 1);
    // Names take 12 characters each, so the second starts at 13. What lies beyond is cut, which
    // makes BETA_LONGER_XYZ the same identifier as BETA_LONGER_THAN_12.
    EXPECT_EQ(lib002.text(13, 12), "BETA_LONGER_");
    base::libdcl("BETA_LONGER_XYZ", k, res);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(res, 0);
    base::libdcl("ALPHA", k, res);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(res, 0);
    EXPECT_EQ(lib001.ident_count(), 2);
    // Values stand in the word pairs 2k+1, 2k+2.
    lib001.set_valeur(2, 2.5);
    double d = 0;
    // For k = 2 the pair is words 5 and 6. The bytes are copied because a double cannot be read
    // directly through integer words.
    std::memcpy(&d, &lib001.w[5], sizeof d);
    EXPECT_EQ(d, 2.5);
    lib001.ident_count() = 0;
}

} // namespace
