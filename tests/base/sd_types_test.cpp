// Four-character words, level characters, array names, type and element names, and the check
// of a type against a file argument with the type codes of its arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sd_types.h"
#include "base/startup.h"
#include "sd_fixture.h"

using namespace base;
using namespace sdtest;

namespace {

// Checks how names and codes are formed, from the single character that stands for a level up to
// the type codes sddesc assigns to the arrays of a structure. The naming tests call plain
// functions and need no fixture, whereas the sddesc tests build tables in M whose arrays 3 and 5
// steer the result. Expected values sit in tables of cases that one loop runs through, with filler
// values in the output showing which words were written.
TEST(SdNaming, LevelCharacters) {
    struct Case {
        std::int32_t num;
        char c;
    };
    // Digits cover 0 to 9, letters 10 to 35 and punctuation 36 to 56. From 57 the character code
    // is the number plus 34: 57 gives 91, the bracket, 100 gives 134, and 222 gives 256, which
    // wraps to 0 in a char. -1 stands for the percent sign that ends table names; numbers outside
    // -1 to 222 give a star.
    const std::vector<Case> cases = {{0, '0'},
                                     {9, '9'},
                                     {10, 'A'},
                                     {35, 'Z'},
                                     {36, ' '},
                                     {37, '!'},
                                     {41, '&'},
                                     {45, '+'},
                                     {49, '/'},
                                     {50, ':'},
                                     {56, '@'},
                                     {57, '['},
                                     {-1, '%'},
                                     {223, '*'},
                                     {-2, '*'},
                                     {1000, '*'},
                                     {100, static_cast<char>(134)},
                                     {222, '\0'}};
    for (const auto& c : cases)
        EXPECT_EQ(numalp(c.num), c.c) << c.num;
    // 36 to 56: codes 32 to 64 without '%', '*' and the digits.
    std::string s;
    // The 33 codes from 32 to 64, less ten digits and two reserved signs, leave the 21 characters
    // for 36 to 56. Skipping the percent sign and the star keeps a level from looking like a table
    // mark or an out-of-range number.
    for (int n = 36; n <= 56; ++n)
        s += numalp(n);
    EXPECT_EQ(s, " !\"#$&'()+,-./:;<=>?@");
}

TEST(SdNaming, WordsAndNames) {
    EXPECT_EQ(char4(ichar4("AB")), "AB  ");
    EXPECT_EQ(char4(ichar4("ABCDEF")), "ABCD");
    // incapa counts positions from 1 and pads the word to four characters first, so position 4 of
    // AB is written after a blank. Position 5 lies outside the word and changes nothing.
    EXPECT_EQ(char4(incapa("ABCD", 'X', 2)), "AXCD");
    EXPECT_EQ(char4(incapa("AB", 'X', 4)), "AB X");
    EXPECT_EQ(char4(incapa("ABCD", 'X', 5)), "ABCD");
    // incano takes a number and writes its level character: 12 becomes C at position 3.
    EXPECT_EQ(char4(incano("NOPO", 12, 3)), "NOCO");
    std::int32_t iw = 0;
    nom(iw, "GEOM");
    EXPECT_EQ(char4(iw), "GEOM");
    // nom fills a word only while it is 0, so the second call leaves GEOM in place.
    nom(iw, "NOPO");
    EXPECT_EQ(char4(iw), "GEOM");

    for (int i = 1; i <= 6; ++i) {
        // The third character is the level and the fourth the array number less one, because
        // arrays are counted from 1 but named from 0.
        EXPECT_EQ(char4(sd_array_name("NOPO", 0, i)), "NO0" + std::to_string(i - 1));
        EXPECT_EQ(char4(sd_array_name("NOPO", 12, i)), "NOC" + std::to_string(i - 1));
    }
    EXPECT_EQ(char4(sd_table_name("NOPO", 0)), "NO0%");
    EXPECT_EQ(char4(sd_table_name("NOPO", 12)), "NOC%");
    // A one-letter type keeps its padding blank in second place. Array 11 is number 10 in the
    // name, which is the character A.
    EXPECT_EQ(char4(sd_array_name("B", 3, 11)), "B 3A");
    // Types with the same first two letters share names at one level.
    EXPECT_EQ(sd_array_name("TAE", 1, 2), sd_array_name("TABM", 1, 2));
    // A default name carries no level: three letters of the type, blank-padded, are followed by
    // the array number less one.
    EXPECT_EQ(char4(sd_default_name("NOPO", 3)), "NOP2");
    EXPECT_EQ(char4(sd_default_name("B", 1)), "B  0");

    EXPECT_EQ(sd_type_index("ATRI"), 0);
    EXPECT_EQ(sd_type_index("B"), 1);
    EXPECT_EQ(sd_type_index("B   "), 1);
    // Only the first four characters count, after blank padding. NOPOX is therefore found as NOPO,
    // while NOP becomes a different word and gives -1.
    EXPECT_EQ(sd_type_index("NOPOX"), 12);
    EXPECT_EQ(sd_type_index("CTFR"), 17);
    EXPECT_EQ(sd_type_index("NOP"), -1);
}

std::string two(std::int32_t a, std::int32_t b) {
    return char4(a) + char4(b);
}

TEST(SdNaming, TypeAndElementNames) {
    const std::vector<std::string> types = {"QUELCONQ", "ENTIER  ", "REEL1MOT", "LOGIQUE ",
                                            "CARACTER", "REEL2MOT", "COMPLEXE", "COMPLEX2"};
    std::int32_t w1 = 0, w2 = 0, w3 = 0;
    // A type name fills two words of four characters. An unknown type such as 8 still sets both
    // words, to question marks, and prints a message without stopping.
    for (int t = 0; t < 8; ++t) {
        typcla(t, w1, w2);
        EXPECT_EQ(two(w1, w2), types[static_cast<std::size_t>(t)]);
    }
    const std::string out = printed([&] { typcla(8, w1, w2); });
    EXPECT_EQ(two(w1, w2), "????????");
    EXPECT_EQ(out, " %% ERREUR TYPCLA : TYPE                    8 INCONNU \n\n");

    const std::vector<std::string> elements = {
        "NOEUD       ", "SEGMENT     ", "TRIANGLE    ", "QUADRANGLE  ", "TETRAEDRE   ",
        "PENTAEDRE   ", "HEXAEDRE    ", "SUPER-ELMENT", "CHARNIERE   ", "CHARNIERE   "};
    // Element names take three words. Codes 9 and 10 share one name, and 11 is the first code past
    // the known ones.
    for (int c = 1; c <= 10; ++c) {
        typgel(c, w1, w2, w3);
        EXPECT_EQ(two(w1, w2) + char4(w3), elements[static_cast<std::size_t>(c - 1)]);
    }
    typgel(11, w1, w2, w3);
    EXPECT_EQ(two(w1, w2) + char4(w3), "????????????");
}

// ---- sddesc: the number of arrays on files and their type codes

class SdDesc : public SdTest {
  protected:
    // A table of 22 arrays whose array 3 holds W3 and array 5 holds W5.
    std::vector<std::int32_t> table(const std::vector<std::int32_t>& w3,
                                    const std::vector<std::int32_t>& w5) {
        // 67 words are 1 + 3 * 22. Array 3 has its address in word 8 and its length in word 9,
        // array 5 in words 14 and 15. An empty w5 leaves array 5 with address and length 0.
        std::vector<std::int32_t> x(67, 0);
        x[8] = make("ARR3", 1, w3);
        x[9] = static_cast<std::int32_t>(w3.size());
        if (!w5.empty()) {
            x[14] = make("ARR5", 1, w5);
            x[15] = static_cast<std::int32_t>(w5.size());
        }
        return x;
    }
};

// Builds 30 zero words and sets the listed ones. Word numbers count from 1 and must stay within 1
// to 30, as nothing checks the index.
std::vector<std::int32_t> word3(std::initializer_list<std::pair<int, std::int32_t>> set) {
    std::vector<std::int32_t> w(30, 0);
    for (auto [k, v] : set)
        w[static_cast<std::size_t>(k - 1)] = v;
    return w;
}

TEST_F(SdDesc, ArraysOnFilesAndTheirTypes) {
    struct Case {
        const char* nom;
        std::vector<std::int32_t> w3, w5;
        std::int32_t precision;
        std::int32_t nbtab;
        std::vector<std::int32_t> nt; // the codes set; the rest of NT stays -9
    };
    const std::vector<std::int32_t> ones6 = {1, 1, 1, 1, 1, 1};
    // Many codes are fixed, others are read from array 3: for ATRI its word 1, here 5, becomes the
    // last code. For BDCL word 4 changes the count, 3 arrays when it is 1 and 7 when it is 0. The
    // first TAE case has 3 in word 3, so three groups of four words in array 5 count, with second
    // words 4, 9 and 2; the code is 9, the largest, and 77 in a fourth group is ignored.
    const std::vector<Case> cases = {
        {"ATRI", word3({{1, 5}}), {}, 1, 4, {1, 1, 1, 1, 5}},
        {"B", word3({{1, 2}}), {}, 1, 4, {1, 1, 1, 1, 2}},
        {"COOR", word3({{1, 5}}), {}, 1, 4, {1, 1, 1, 1, 5}},
        {"HYMA", word3({}), {}, 1, 4, {1, 1, 1, 1}},
        {"MUA", word3({{1, 2}}), {}, 1, 5, {1, 1, 1, 1, 1, 2}},
        {"VVPR", word3({{1, 2}, {3, 5}}), {}, 1, 3, {1, 1, 1, 2, 5}},
        {"AMAT", word3({{2, 7}}), {}, 1, 6, {1, 1, 1, 1, 1, 1, 7}},
        {"BDCL", word3({{1, 2}, {4, 1}}), {}, 1, 3, {1, 1, 1, 1, 2, 1, 2}},
        {"BDCL", word3({{1, 5}, {4, 0}}), {}, 1, 7, {1, 1, 1, 1, 5, 1, 5}},
        {"FORC", word3({}), {}, 1, 11, std::vector<std::int32_t>(11, 1)},
        {"MILI", word3({}), {}, 1, 11, std::vector<std::int32_t>(11, 1)},
        {"MAIL", word3({{12, 0}}), {}, 1, 22, {1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1,
                                               1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 7}},
        {"MAIL", word3({{12, 3}}), {}, 2, 21, {1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1,
                                               1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 7}},
        {"MPLR", word3({{1, 5}}), {}, 1, 5, {1, 1, 1, 1, 1, 5}},
        {"NOPO", word3({{23, 2}}), {}, 1, 6, {1, 1, 1, 1, 2, 1}},
        {"TAE",
         word3({{3, 3}}),
         {0, 4, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 77},
         1,
         5,
         {1, 1, 1, 1, 1, 1, 9}},
        {"TAE", word3({{3, 0}}), {0, 4}, 1, 5, {1, 1, 1, 1, 1, 1, 0}},
        {"TYNO", word3({}), {}, 1, 7, std::vector<std::int32_t>(8, 1)},
        {"GEOM", word3({}), {}, 1, 8, {1, 1, 1, 1, 1, 1, 2, 1}},
        {"TABM", word3({}), {}, 1, 8, {1, 1, 1, 1, 1, 1, 2, 2}},
        {"CTFR", word3({}), {}, 1, 14, {1, 1, 1, 1, 5, 1, 1, 5, 1, 2, 1, 5, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        // The precision has to be in place before sddesc runs. In the MAIL cases it turns code 21
        // from 2 into 5.
        trava1[29] = c.precision;
        auto x = table(c.w3, c.w5);
        // -9 is not a code used in the cases, so comparing the whole array also proves that sddesc
        // wrote nothing past the expected codes. Their number can exceed nbtab, as for ATRI with
        // five codes and a count of 4.
        std::vector<std::int32_t> nt(22, -9);
        std::int32_t nbtab = -1;
        const std::int32_t nfsd = std::string(c.nom) == "HYMA" ? -5 : 5; // HYMA: direct only
        sddesc(M(), nt, nfsd, c.nom, x, 67, nbtab, 1);
        EXPECT_EQ(nbtab, c.nbtab);
        std::vector<std::int32_t> want = c.nt;
        want.resize(22, -9);
        EXPECT_EQ(nt, want);
        // Checking only leaves everything as it was.
        std::vector<std::int32_t> nt2(22, -9);
        std::int32_t nb2 = -1;
        // The last argument of -1 asks for the check alone, so the count and codes must keep their
        // starting values.
        sddesc(M(), nt2, nfsd, c.nom, x, 67, nb2, -1);
        EXPECT_EQ(nb2, -1);
        EXPECT_EQ(nt2, std::vector<std::int32_t>(22, -9));
    }
    // trava1 is shared with later tests, so the precision goes back to 1 after the MAIL case that
    // used 2.
    trava1[29] = 1;
    // A type-code array shorter than the type's arrays is filled only as far as it goes.
    auto x = table(word3({}), {});
    // CTFR has 14 codes but only three words are offered, so sddesc has to take its limit from the
    // size of nt.
    std::vector<std::int32_t> nt(3, -9);
    std::int32_t nbtab = -1;
    sddesc(M(), nt, 5, "CTFR", x, 67, nbtab, 1);
    EXPECT_EQ(nt, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(SdDesc, ZeroFileArgumentStops) {
    std::vector<std::int32_t> x(19, 0), nt(6, 0);
    std::int32_t nbtab = 0;
    // A file argument of 0 is refused with exit code 1, whatever the type. The message shows the
    // name padded to four characters, hence the blanks after B in the second check.
    EXPECT_EQ(exit1_output([&] { sddesc(M(), nt, 0, "NOPO", x, 19, nbtab, 1); }),
              " %% ERREUR SDDESC : LA S.D. NOPO A UN SUPPORT NFSD EGALE A   0\n");
    EXPECT_EQ(exit1_output([&] { sddesc(M(), nt, 0, "B", x, 19, nbtab, 1); }),
              " %% ERREUR SDDESC : LA S.D. B    A UN SUPPORT NFSD EGALE A   0\n");
}

} // namespace
