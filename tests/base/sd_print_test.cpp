// Listings of a structure's descriptor, of its attached arrays and of arrays by type, line by
// line as their format texts lay them out.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_memory.h"
#include "base/sd_print.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "sd_fixture.h"
#include <cstring>

using namespace base;
using namespace sdtest;

namespace {

// Compares the text printed by imta01, imtasd and imptab with expected lines assembled from
// fixed-width pieces, which pad and rj fill with blanks on the right or left. Each test puts
// arrays in M, captures the printer unit while one routine runs, and checks the text or its number
// of lines. Array contents appear only when the print level held in trava1 is above 0, so tests
// raise it and the fixture puts it back to 0.
std::string pad(const std::string& s, std::size_t n) {
    return s + std::string(n - s.size(), ' ');
}
// Like pad, it needs s to be no longer than n: the unsigned difference would otherwise wrap to a
// huge length and the string constructor would throw.
std::string rj(const std::string& s, std::size_t n) {
    return std::string(n - s.size(), ' ') + s;
}

class SdPrint : public SdTest {
  protected:
    void SetUp() override {
        // Start-up has to come first, as trava1 is filled in on top of it. The date and user name
        // set here are the ones the expected heading contains.
        SdTest::SetUp();
        trava1.set_text(21, 22, "26/12/26");
        trava1.set_text(23, 28, "TESTEUR");
    }
    void TearDown() override {
        // trava1 outlives the fixture, so a raised print level would carry over into the next
        // test.
        trava1.bavard() = 0;
        SdTest::TearDown();
    }
};

TEST_F(SdPrint, DescriptorAndAttachedArrays) {
    Nopo n = build_nopo(M(), 3, 2);
    auto desc = M().ints(n.xtb[2], 32);
    // Two attached arrays at 22 words each give 44 words.
    auto entries = M().ints(n.xtb[5], 44);
    const std::string amp(78, '&');
    // The padded widths follow the descriptor: 80 characters of title are 20 words, the date takes
    // 2 and the name 24 characters or 6 words, 28 words before the type.
    const std::string head =
        " " + amp + "\n\n     IMPRESSION DE LA S.D. NOPO DE NIVEAU  3\n\n " + amp +
        "\n TITRE                           : " + pad("MAILLAGE D ESSAI", 80) +
        "\n DATE ET NOM UTILISATEUR         : 26/12/26  " + pad("TESTEUR", 24) +
        "\n TYPE DE LA STRUCTURE DE DONNEES : NOPO"
        "\n NIVEAU ET NUMERO D'ETAT         :      3     0"
        "\n NOMBRE DE TABLEAUX ASSOCIES     :      2\n\n";
    auto entry = [](int k, int len) {
        return " LE  TABLEAU  " + std::to_string(k) + " : AT0" + std::to_string(k) +
               " DE TYPE ENTIER      A " + rj(std::to_string(len), 6) + " MOTS\n" +
               " CONTENU DE CE TABLEAU  :   \n " + pad("TABLE ATTACHEE " + std::to_string(k), 72) +
               "\n";
    };
    // Level 2: the descriptor only; 8 and 9 do not list the attached arrays either.
    for (int niv : {2, -2, 8, 9})
        EXPECT_EQ(printed([&] { imta01(M(), desc, entries, niv); }), head) << niv;
    EXPECT_EQ(printed([&] { imta01(M(), desc, entries, -3); }), head + entry(1, 6) + entry(2, 7));
    // Above 3 the contents follow, when the print level lets arrays be printed.
    EXPECT_EQ(printed([&] { imtasd(M(), entries, 2, 4); }), entry(1, 6) + entry(2, 7));
    trava1.bavard() = 1;
    // Word j of attached array k holds 1000 * k + j, printed six to a line. AT01 has 6 words and
    // fills one line; AT02 has 7, so 2006 falls alone on a second line.
    auto ints = [](int k) {
        std::string s = "     ";
        for (int j = 0; j < 5 + k && j < 6; ++j)
            s += rj(std::to_string(1000 * k + j), 12);
        s += "\n";
        if (k == 2) s += "     " + rj("2006", 12) + "\n";
        return s;
    };
    EXPECT_EQ(printed([&] { imtasd(M(), entries, 2, 4); }),
              entry(1, 6) + " NOM  :   AT01 TYPE :  1 VALEURS : \n" + ints(1) + entry(2, 7) +
                  " NOM  :   AT02 TYPE :  1 VALEURS : \n" + ints(2));
    EXPECT_EQ(printed([&] { imtasd(M(), entries, 2, 2); }), "");
    EXPECT_EQ(printed([&] { imtasd(M(), entries, 0, 5); }), "");
}

TEST_F(SdPrint, AttachedArrayContentsLimitedTo20Words) {
    std::vector<std::int32_t> big(25);
    for (int k = 0; k < 25; ++k)
        big[static_cast<std::size_t>(k)] = k;
    make("LONG", 1, big);
    // One entry of 22 words: name, address, length and type, then 18 words of text left blank. The
    // address is 0, so the entry identifies its array by name only.
    std::vector<std::int32_t> e(22, ichar4("    "));
    e[0] = w4("LONG");
    e[1] = 0;
    e[2] = 25;
    e[3] = 1;
    trava1.bavard() = 1;
    auto count_values = [](const std::string& out) {
        int lines = 0;
        for (char c : out)
            lines += c == '\n';
        return lines;
    };
    // Header lines: 3 for the entry, 1 for the array; then 6 values a line.
    EXPECT_EQ(count_values(printed([&] { imtasd(M(), e, 1, 7); })), 4 + 4); // 20 values
    EXPECT_EQ(count_values(printed([&] { imtasd(M(), e, 1, 8); })), 4 + 5); // 25 values
}

TEST_F(SdPrint, ArraysByType) {
    trava1.bavard() = 1;
    struct Case {
        std::int32_t itype;
        std::vector<std::int32_t> words;
        std::string values;
    };
    // Keeps the bits of the float, since M stores words and a plain conversion would turn -0.5
    // into 0.
    auto f = [](float v) { return std::bit_cast<std::int32_t>(v); };
    std::int32_t d[2];
    const double dv = 1.5;
    std::memcpy(d, &dv, 8);
    // The length is counted in words, not values: a type 5 value takes two words and prints as one
    // number. For type 3 a nonzero word prints as T, so 5 gives T just as 1 does.
    const std::vector<Case> cases = {
        {0, {1, -2}, "     " + rj("1", 12) + rj("-2", 12) + "\n"},
        {1, {42}, "     " + rj("42", 12) + "\n"},
        {9, {7}, "     " + rj("7", 12) + "\n"},
        {2, {f(1.0f), f(-0.5f)}, "  " + rj("0.1000000E+01", 15) + rj("-0.5000000E+00", 15) + "\n"},
        {3, {1, 0, 5}, "   T   F   T\n"},
        {4, {w4("ABCD"), w4("EF  ")}, "ABCDEF  \n"},
        {5, {d[0], d[1]}, "  " + rj("0.15000000000000000D+01", 25) + "\n"},
        {6,
         {f(2.0f), f(0.0f)},
         std::string(17, ' ') + rj("0.2000000E+01", 15) + rj("0.0000000E+00", 15) + "\n"},
        {7, {d[0], d[1]}, std::string(27, ' ') + rj("0.15000000000000000D+01", 25) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itype);
        std::int32_t iadr = 0, iexist = 0;
        // imptab formats by the type it is passed, not by the type the array was reserved with, so
        // the types outside 5 to 7 can share an integer reservation.
        readre(c.itype >= 5 && c.itype <= 7 ? c.itype : 1, "ARR", iadr,
               static_cast<std::int32_t>(c.words.size()), M(), iexist);
        for (std::size_t k = 0; k < c.words.size(); ++k)
            M()[iadr + static_cast<std::int64_t>(k)] = c.words[k];
        const std::string out = printed(
            [&] { imptab(M(), c.itype, iadr, static_cast<std::int32_t>(c.words.size()), "ARR "); });
        EXPECT_EQ(out, " NOM  :   ARR  TYPE : " + rj(std::to_string(c.itype), 2) + " VALEURS : \n" +
                           c.values);
        // Frees the name so that the next case can reserve ARR with its own type and length.
        tuer("ARR", M());
    }
    // Nothing at print level 0.
    trava1.bavard() = 0;
    EXPECT_EQ(printed([&] { imptab(M(), 1, 10, 1, "ARR "); }), "");
}

} // namespace
