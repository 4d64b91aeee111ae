// What the allocator prints: the allocation trace at each level, the directory listing, and
// every fault with its message and the stop code 86.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "allocator_support.h"
#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"

using namespace base;
using alloctest::abort_output;
using alloctest::capture_printer;
using alloctest::num;
using alloctest::rep;
using alloctest::rj;

namespace {

using AllocOut = alloctest::AllocTest;

const std::string kStab = "    "; // the name of M: four blanks
const std::string kArret86 = " ARRET ERRONE, CODE  86\n";

// The five driver lines: caller, label, STAB, name, type, length, address.
std::string driver_line(const std::string& caller, const std::string& label, const std::string& nom,
                        long long itype, long long lon, long long iadr) {
    return " " + rj(caller, 6) + ": (" + label + " )     " + kStab + "  " + rj(nom, 16) + " " +
           num(itype, 1) + " " + num(lon, 9) + " " + num(iadr, 9) + "\n";
}
std::string found_line(const std::string& who, const std::string& nom, long long itype,
                       long long lon, long long iadr) {
    return " " + who + ":" + rep(' ', 26) + kStab + "  " + rj(nom, 16) + " " + num(itype, 1) + " " +
           num(lon, 9) + " " + num(iadr, 9) + "\n";
}

// One traced event: what to prepare (untraced), the traced action, its line, and the levels
// at which it is printed.
struct TraceCase {
    const char* what;
    std::function<void(SuperArray&)> prepare;
    std::function<void(SuperArray&)> act;
    std::string line;
    std::function<bool(int)> printed;
};

std::vector<TraceCase> trace_cases() {
    auto ge = [](int n) { return [n](int lv) { return lv >= n; }; };
    auto none = [](SuperArray&) {};
    auto rd = [](std::int32_t t, std::string nom, std::int32_t lon) {
        return [=](SuperArray& M) {
            std::int32_t a = 0, e = 0;
            readre(t, nom, a, lon, M, e);
        };
    };
    return {
        {"created", none, rd(1, "ABCD", 10),
         driver_line("READRE", "ADRESSE SEULEMENT", "ABCD", 1, 10, 10), ge(3)},
        {"created by adress", none,
         [](SuperArray& M) {
             std::int32_t a = 0;
             adress(2, "WXYZ--", a, 7, M);
         },
         driver_line("ADRESS", "ADRESSE SEULEMENT", "WXYZ", 2, 7, 10), ge(3)},
        {"created, long name and wide type", none, rd(12, "ABCDEFGHIJKLMNOPQRST", 3),
         driver_line("READRE", "ADRESSE SEULEMENT", "ABCDEFGHIJKLMNOP", 12, 3, 17), ge(3)},
        {"same", rd(1, "ABCD", 10), rd(1, "ABCD", 10),
         driver_line("READRE", "NE FAIT RIEN     ", "ABCD", 1, 10, 10), ge(3)},
        {"small shrink", rd(1, "ABCD", 100), rd(1, "ABCD", 95),
         // This label is one column shorter than the others, as its format text stands.
         driver_line("READRE", "PAS D'AJUSTEMENT", "ABCD", 1, 95, 10), ge(2)},
        {"shrink", rd(1, "ABCD", 100), rd(1, "ABCD", 80),
         driver_line("READRE", "AJUSTE LA TAILLE ", "ABCD", 1, 80, 10), ge(2)},
        {"growth",
         [](SuperArray& M) {
             std::int32_t a = 0, e = 0;
             readre(1, "ABCD", a, 10, M, e);
             readre(1, "EFGH", a, 10, M, e);
         },
         rd(1, "ABCD", 20), driver_line("READRE", "TUE PUIS ADRESSE ", "ABCD", 1, 20, 40),
         [](int lv) { return lv != 0; }},
        {"other type", rd(1, "ABCD", 10), rd(5, "ABCD", 10),
         driver_line("READRE", "TUE PUIS ADRESSE ", "ABCD", 5, 10, 11),
         [](int lv) { return lv != 0; }},
        {"trouve found", rd(1, "ABCD", 10),
         [](SuperArray& M) {
             std::int32_t t = 0, a = 0, l = 0, e = 0;
             trouve(t, "ABCD", a, l, e, M);
         },
         found_line("TROUVE", "ABCD", 1, 10, 10), ge(3)},
        {"trouve absent", none,
         [](SuperArray& M) {
             std::int32_t t = 0, a = 0, l = 0, e = 0;
             trouve(t, "ZZZZ", a, l, e, M);
         },
         " TROUVE:" + rep(' ', 26) + kStab + "  LE TABLEAU " + rj("ZZZZ", 16) + " N EXISTE PAS\n",
         [](int lv) { return lv != 0 && lv != 1; }},
        {"tuer found", rd(7, "ABCD", 10), [](SuperArray& M) { tuer("ABCD", M); },
         found_line("LIBERE", "ABCD", 7, 10, 13), ge(2)},
        {"tuer absent", none, [](SuperArray& M) { tuer("ZZZZ", M); },
         " LIBERE:" + rep(' ', 25) + kStab + "  LE TABLEAU " + rj("ZZZZ", 16) + " N'EXISTE PAS\n",
         [](int lv) { return lv != 0; }},
        {"maxtam", rd(1, "ABCD", 10),
         [](SuperArray& M) {
             std::int32_t a = 0, l = 0;
             maxtam(M, a, l);
         },
         " MAXTAM:" + rep(' ', 26) + kStab + rep(' ', 21) + num(1001 - 20 - 16, 9) + " " +
             num(21, 9) + "\n",
         ge(2)},
    };
}

TEST_F(AllocOut, TraceAtEachLevel) {
    for (const TraceCase& c : trace_cases()) {
        for (const int level : {-2, -1, 0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(level));
            auto M = fresh(1000);
            travai.trace_level() = 0;
            c.prepare(*M);
            travai.trace_level() = level;
            const std::string out = capture_printer([&] { c.act(*M); });
            travai.trace_level() = 0;
            EXPECT_EQ(out, c.printed(level) ? c.line : "");
        }
    }
}

TEST_F(AllocOut, TraceLineShowsTheLengthAfterTheAction) {
    // A growth that stays in place and a shrink of the only array: the new length, the
    // resulting address.
    auto M = fresh(1000);
    reserve(*M, "ABCD", 5, 10);
    travai.trace_level() = 3;
    const std::string out = capture_printer([&] {
        reserve(*M, "ABCD", 5, 30);
        reserve(*M, "ABCD", 5, 12);
    });
    EXPECT_EQ(out, driver_line("READRE", "TUE PUIS ADRESSE ", "ABCD", 5, 30, 11) +
                       driver_line("READRE", "AJUSTE LA TAILLE ", "ABCD", 5, 12, 11));
}

// ---- the directory listing

std::string listing_head(long long m2) {
    return "\n " + rep('+', 67) + "\n " + rep('+', 10) + rep(' ', 8) +
           "IMPRESSION ALLOCATION DYNAMIQUE" + rep(' ', 8) + rep('+', 10) + "\n " + rep('+', 67) +
           "\n" + "\n LONGUEUR EST LE NOMBRE DE MOTS DEMANDES\n" +
           " ADRESSE  EST L'ADRESSE RETOURNEE\n" +
           " IAMARQUE EST L'ADRESSE DU DESCRIPTEUR DE TABLEAU " + kStab + "\n" +
           " NB  MOTS EST LE NOMBRE DE MOTS REELLEMENT UTILISES\n" +
           " LE DERNIER MOT UTILISE DANS LE SUPER-TABLEAU EST :" + num(m2, 12) + "\n\n " +
           rep('-', 68) +
           "\n | ESPACE | TYPE | LONGUEUR | ADRESSE  | IAMARQUE | NB  MOTS | NOM  \n " +
           rep('-', 68) + "\n";
}
std::string listing_tail() {
    return " " + rep('-', 68) +
           "\n | ESPACE | TYPE | LONGUEUR | ADRESSE  | IAMARQUE | NB  MOTS | NOM  \n " +
           rep('-', 68) + "\n";
}
std::string used_row(long long itype, long long lon, long long iadr, long long pos, long long words,
                     const std::string& nom) {
    std::string n32 = nom.substr(0, 32);
    n32.resize(32, ' ');
    return " | OCCUPE | " + num(itype, 4) + " |" + " " + num(lon, 8) + " |" + " " + num(iadr, 8) +
           " |" + " " + num(pos, 8) + " |" + " " + num(words, 8) + " |" + " " + n32 + "\n";
}
std::string free_row(long long pos, long long words) {
    return " | LIBRE  | .... | ........ | ........ | " + num(pos, 8) + " | " + num(words, 8) +
           " |  ....\n";
}
const std::string kBreak =
    " " + rep('-', 68) + "\n" +
    "  ERREUR DANS LES POINTEURS (IL Y A CERTAINEMENT UN DEPASSEMENT DE LONGUEUR D UN TABLEAU \n" +
    " STOP DANS LE SOUS PROGRAMME: IMALDY\n";

TEST_F(AllocOut, DirectoryListingLineForLine) {
    // A(10) at 5 (freed), a 36-character name of type 5 at 20 (10 name words, IADR 33,
    // block up to 36), "CC" of type 7 at 37 (IADR 41, up to 48), the free rest from 49.
    auto M = fresh(200);
    const std::string b36 = "B23456789012345678901234567890123456";
    reserve(*M, "AAAA", 1, 10);
    ASSERT_EQ(reserve(*M, b36, 5, 4), 33);
    ASSERT_EQ(reserve(*M, "CC", 7, 8), 41);
    tuer("AAAA", *M);
    const std::string out = capture_printer([&] { imaldy(*M); });
    EXPECT_EQ(out, listing_head(49) + free_row(5, 14) + used_row(5, 4, 33, 20, 16, b36) +
                       used_row(7, 8, 41, 37, 11, "CC") + free_row(49, 151) + listing_tail());
    EXPECT_EQ(capture_printer([&] { imatab(*M); }), out);
}

TEST_F(AllocOut, DirectoryOfAFreshArray) {
    auto M = fresh(100);
    EXPECT_EQ(capture_printer([&] { imaldy(*M); }),
              listing_head(5) + free_row(5, 95) + listing_tail());
}

TEST_F(AllocOut, DirectoryShowsSpareWordsOfAWholeBlock) {
    // NTOT 100, LONG 80: 11 spare words stay in the block; words used = 101 - 5 - 1.
    auto M = fresh(100);
    reserve(*M, "ABCD", 1, 80);
    EXPECT_EQ(capture_printer([&] { imaldy(*M); }),
              listing_head(100) + used_row(1, 80, 10, 5, 95, "ABCD") + listing_tail());
}

// ---- faults: message on the printer unit, then stop 86 with an abort

using AllocDeath = AllocOut;

TEST_F(AllocDeath, SetUpOfATooSmallArray) {
    for (const std::int32_t ntot : {10, 0, -4}) {
        SCOPED_TRACE(ntot);
        const std::string out = abort_output([&] {
            SuperArray M(20);
            praldy(M, ntot);
        });
        EXPECT_EQ(out, " NE POURIEZ VOUS PAS DIMENSIONNER CORRECTEMENT LE TABLEAU\n"
                       " LA LONGUEUR DU TABLEAU EST : " +
                           num(ntot, 12) + " STOP DANS PRALDY\n" + kArret86);
    }
    // A size beyond the words of M gets the same message.
    EXPECT_EQ(abort_output([&] {
                  SuperArray M(20);
                  praldy(M, 21);
              }),
              " NE POURIEZ VOUS PAS DIMENSIONNER CORRECTEMENT LE TABLEAU\n"
              " LA LONGUEUR DU TABLEAU EST : " +
                  num(21, 12) + " STOP DANS PRALDY\n" + kArret86);
    SuperArray M(11);
    praldy(M, 11); // 11 words are enough
    EXPECT_EQ(M[5], -12);
}

std::string length_fault(const std::string& caller, long long itype, const std::string& nom,
                         long long iadr, long long lon) {
    return "\n  %% ERREUR DANS L'ALLOCATION DYNAMIQUE\n\n\n " + caller +
           ": LA LONGUEUR DU TABLEAU EST NEGATIVE OU NULLE\n TYPE     : " + num(itype, 6) +
           "  NOM : " + rj(nom, 20) + "  ADRESSE DONNEE : " + num(iadr, 11) +
           "\n LONGUEUR : " + num(lon, 11) + "\n ===> STOP \n" + kArret86;
}

TEST_F(AllocDeath, NegativeOrNullLength) {
    EXPECT_EQ(abort_output([&] {
                  auto M = fresh(100);
                  std::int32_t iadr = 123, iexist = 0;
                  readre(1, "ABCD", iadr, -5, *M, iexist);
              }),
              length_fault("READRE", 1, "ABCD", 123, -5));
    EXPECT_EQ(abort_output([&] {
                  auto M = fresh(100);
                  std::int32_t iadr = 0;
                  adress(2, "ABCDEF", iadr, 0, *M);
              }),
              length_fault("ADRESS", 2, "ABCD", 0, 0));
}

TEST_F(AllocDeath, NameLengthOutOfRange) {
    EXPECT_EQ(abort_output([&] {
                  auto M = fresh(100);
                  reserve(*M, "", 1, 5);
              }),
              " %% ERREUR ZALDY4 : LE NOM DU TABLEAU \n A      0 CARACTERES \n" + kArret86);
    const std::string n257(257, 'N');
    EXPECT_EQ(abort_output([&] {
                  auto M = fresh(100);
                  reserve(*M, n257, 1, 5);
              }),
              " %% ERREUR ZALDY4 : LE NOM DU TABLEAU " + n257 + "\n A    257 CARACTERES \n" +
                  kArret86);
}

TEST_F(AllocDeath, SuperArrayFull) {
    // NTOT 100: A(50) at 5..59, the free rest 60..100 holds 41 words; 60 more do not fit.
    const std::string out = abort_output([&] {
        auto M = fresh(100);
        reserve(*M, "AAAA", 1, 50);
        reserve(*M, "BBBB", 1, 60);
    });
    EXPECT_EQ(
        out, "\n %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)\n\n ZALDY4  :             " + kStab +
                 "  " + rj("BBBB", 16) + " 1 " + num(60, 9) + "\n" +
                 " **  LE SUPER TABLEAU EST PLEIN \n\n" + listing_head(60) +
                 used_row(1, 50, 10, 5, 54, "AAAA") + free_row(60, 40) + listing_tail() + kArret86);
    // The rest fits exactly (R = 0) and one word more does not.
    auto M = fresh(100);
    reserve(*M, "AAAA", 1, 50);
    EXPECT_EQ(reserve(*M, "BBBB", 1, 36), 65);
    EXPECT_EQ((*M)[60], 101);
    EXPECT_NE(abort_output([&] {
                  auto N = fresh(100);
                  reserve(*N, "AAAA", 1, 50);
                  reserve(*N, "BBBB", 1, 37);
              }).find("LE SUPER TABLEAU EST PLEIN"),
              std::string::npos);
}

// A(10) at 5, B(10) at 20, the free rest from 35 in M of 200 words; damage is done to one
// word, then an entry point walks the chain.
std::unique_ptr<SuperArray> damaged(std::int32_t word, std::int32_t value) {
    auto M = std::make_unique<SuperArray>(200);
    praldy(*M, 200);
    std::int32_t a = 0, e = 0;
    readre(1, "AAAA", a, 10, *M, e);
    readre(1, "BBBB", a, 10, *M, e);
    (*M)[word] = value;
    return M;
}

TEST_F(AllocDeath, BrokenChainInALookup) {
    // B's link leads back to 10: the rows of A and B, then the break.
    const std::string rows = listing_head(35) + used_row(1, 10, 10, 5, 14, "AAAA") +
                             used_row(1, 10, 25, 20, 10 - 20 - 1, "BBBB") + kBreak + kArret86;
    EXPECT_EQ(abort_output([&] {
                  auto M = damaged(20, 10);
                  std::int32_t t = 0, a = 0, l = 0, e = 0;
                  trouve(t, "ZZZZ", a, l, e, *M);
              }),
              rows);
    EXPECT_EQ(abort_output([&] {
                  auto M = damaged(20, 10);
                  tuer("BBBB", *M);
              }),
              rows);
    // A link beyond NTOT+1.
    EXPECT_EQ(abort_output([&] {
                  auto M = damaged(20, 5000);
                  std::int32_t a = 0, e = 0;
                  readre(1, "CCCC", a, 5, *M, e);
              }),
              listing_head(35) + used_row(1, 10, 10, 5, 14, "AAAA") +
                  used_row(1, 10, 25, 20, 5000 - 20 - 1, "BBBB") + kBreak + kArret86);
}

TEST_F(AllocDeath, BrokenChainInTheFirstFit) {
    EXPECT_EQ(abort_output([&] {
                  auto M = damaged(20, 10);
                  std::int32_t iadr = 0;
                  zaldy4(*M, "CCCC", 5, 1, iadr);
              }),
              "\n %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)\n\n ZALDY4  :             " + kStab +
                  "  " + rj("CCCC", 16) + " 1 " + num(5, 9) + "\n" +
                  " **  PROBLEME DANS LES POINTEURS \n" + listing_head(35) +
                  used_row(1, 10, 10, 5, 14, "AAAA") +
                  used_row(1, 10, 25, 20, 10 - 20 - 1, "BBBB") + kBreak + kArret86);
    // A free block leading beyond the end is never taken: the array is full, and the
    // listing shows the damage.
    EXPECT_EQ(abort_output([&] {
                  auto M = damaged(35, -5000);
                  std::int32_t iadr = 0;
                  zaldy4(*M, "CCCC", 5, 1, iadr);
              }),
              "\n %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)\n\n ZALDY4  :             " + kStab +
                  "  " + rj("CCCC", 16) + " 1 " + num(5, 9) + "\n" +
                  " **  LE SUPER TABLEAU EST PLEIN \n\n" + listing_head(35) +
                  used_row(1, 10, 10, 5, 14, "AAAA") + used_row(1, 10, 25, 20, 14, "BBBB") +
                  free_row(35, 5000 - 35 - 1) + kBreak + kArret86);
}

TEST_F(AllocDeath, BrokenChainInMaxtam) {
    EXPECT_EQ(
        abort_output([&] {
            auto M = damaged(20, 0);
            std::int32_t a = 0, l = 0;
            maxtam(*M, a, l);
        }),
        " " +
            [] {
                std::string s;
                for (int k = 0; k < 6; ++k)
                    s += ".ERREUR ALDY.";
                return s;
            }() +
            "\n\n MAXTAM: PB DE POINTEUR\n" + listing_head(35) +
            used_row(1, 10, 10, 5, 14, "AAAA") + free_row(20, -21) + kBreak + kArret86);
}

TEST_F(AllocDeath, BrokenLinkInARelease) {
    // A release of a block whose link leads nowhere does not merge through garbage.
    const std::string out = abort_output([&] {
        auto M = damaged(20, 0);
        zaldy2(*M, 20, 5);
    });
    EXPECT_NE(out.find("ERREUR DANS LES POINTEURS"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - kArret86.size()), kArret86);
}

TEST_F(AllocDeath, DirectoryOfABlockWhoseHeaderCrossesTheEnd) {
    // The free rest at 35 is made to read as a used block (its words are zeros: an empty
    // name, type 0, length 0) leading to 190, where a block of a 79-character name would
    // need its name words beyond word 200: its row is not printed, the chain is broken.
    const std::string out = abort_output([&] {
        auto M = damaged(35, 190);
        (*M)[190] = 201;
        (*M)[191] = chars_word("o   "); // 'o' = 79 + 32
        imaldy(*M);
    });
    EXPECT_EQ(out, listing_head(35) + used_row(1, 10, 10, 5, 14, "AAAA") +
                       used_row(1, 10, 25, 20, 14, "BBBB") +
                       used_row(0, 0, 39, 35, 190 - 35 - 1, "") + kBreak + kArret86);
}

} // namespace
