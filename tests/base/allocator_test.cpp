// Layout of the super-array and the allocator's placement rules: set-up, data addresses and
// alignment, first fit and its split threshold, shrink, growth and change of type, merging
// of freed neighbours, name coding, the largest free block and word copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "allocator_support.h"
#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"

using namespace base;
using alloctest::Block;
using alloctest::chain;

namespace {

class Alloc : public alloctest::AllocTest {
  protected:
    static std::vector<std::int32_t> words(const SuperArray& M) {
        std::vector<std::int32_t> w;
        for (std::int32_t i = 1; i <= M.size(); ++i)
            w.push_back(M[i]);
        return w;
    }
};

std::int32_t w4(const char (&s)[5]) {
    return chars_word(std::string_view(s, 4));
}

TEST_F(Alloc, SetUpMakesOneFreeBlock) {
    auto M = fresh(100);
    EXPECT_EQ((*M)[1], 100);
    EXPECT_EQ((*M)[2], 5);
    EXPECT_EQ((*M)[3], 1);
    EXPECT_EQ((*M)[4], w4("    "));
    EXPECT_EQ((*M)[5], -101);
    std::int32_t iadr = -1, lmax = -1;
    maxtam(*M, iadr, lmax);
    EXPECT_EQ(lmax, 80);
    EXPECT_EQ(iadr, 6);
}

TEST_F(Alloc, FirstArrayLayout) {
    auto M = fresh(1000);
    EXPECT_EQ(reserve(*M, "ABCD", 1, 10), 10);
    EXPECT_EQ((*M)[5], 20);         // link to the free rest
    EXPECT_EQ((*M)[6], w4("$ABC")); // length character (4+32) and 3 characters
    EXPECT_EQ((*M)[7], w4("D   ")); // the last character, blank-padded
    EXPECT_EQ((*M)[8], 1);          // type
    EXPECT_EQ((*M)[9], 10);         // length
    EXPECT_EQ((*M)[20], -1001);     // the free rest up to the end
    EXPECT_EQ((*M)[2], 20);
}

// Data addresses in a fresh M: the block is at 5, the name takes (L+4)/4 words.
struct PlaceCase {
    const char* nom;
    std::int32_t itype;
    std::int32_t iadr;
};
class Placement : public Alloc, public testing::WithParamInterface<PlaceCase> {};
TEST_P(Placement, DataAddress) {
    const PlaceCase& c = GetParam();
    auto M = fresh(1000);
    const std::int32_t iadr = reserve(*M, c.nom, c.itype, 8);
    EXPECT_EQ(iadr, c.iadr);
    const std::int32_t nbmot = nbmcha(c.nom);
    EXPECT_EQ((*M)[5 + nbmot + 1], c.itype); // type and length stay right after the name
    EXPECT_EQ((*M)[5 + nbmot + 2], 8);
    EXPECT_EQ((*M)[5], iadr + 8); // split: the free rest starts right after the data
    std::int32_t t = 0, a = 0, l = 0, ierr = 9;
    trouve(t, c.nom, a, l, ierr, *M);
    EXPECT_EQ(a, c.iadr);
    EXPECT_EQ(t, c.itype);
    EXPECT_EQ(l, 8);
    EXPECT_EQ(ierr, 0);
}
INSTANTIATE_TEST_SUITE_P(
    TypesAndNames, Placement,
    testing::Values(PlaceCase{"ABCD", 0, 10}, PlaceCase{"ABCD", 1, 10}, PlaceCase{"ABCD", 2, 10},
                    PlaceCase{"ABCD", 3, 10}, PlaceCase{"ABCD", 4, 10},
                    PlaceCase{"ABCD", 5, 11},                           // one alignment word
                    PlaceCase{"ABCD", 6, 11}, PlaceCase{"ABCD", 7, 13}, // three words
                    PlaceCase{"ABC", 1, 9}, PlaceCase{"ABC", 5, 9}, PlaceCase{"ABC", 7, 9},
                    PlaceCase{"ABCDEFG", 1, 10}, PlaceCase{"ABCDEFG", 5, 11},
                    PlaceCase{"ABCDEFG", 7, 13}, PlaceCase{"ABCDEFGH", 1, 11},
                    PlaceCase{"ABCDEFGH", 5, 11}, PlaceCase{"ABCDEFGH", 7, 13},
                    PlaceCase{"ABCD", 8, 13},  // codes above 7 are aligned like 7
                    PlaceCase{"ABCD", 12, 13}, // ...
                    PlaceCase{"ABCD", -3, 10}, // negative codes like 1
                    PlaceCase{"AB", 7, 9}, PlaceCase{"ABCDEFGHIJK", 7, 13}));

TEST_F(Alloc, AlignmentAfterOtherBlocks) {
    // A second array starts where the first one's block ends; its data are aligned again.
    auto M = fresh(1000);
    EXPECT_EQ(reserve(*M, "A", 1, 3), 9); // block 5..11, rest at 12 (R large: split)
    EXPECT_EQ((*M)[5], 12);
    EXPECT_EQ(reserve(*M, "BBBB", 5, 4), 17); // P=12, first 17 (odd)
    EXPECT_EQ(reserve(*M, "CCCC", 7, 4), 29); // P=21, first 26 -> 29
    EXPECT_EQ(reserve(*M, "DDDD", 5, 2), 39); // P=33, first 38 -> 39
    for (std::int32_t a : {17, 29, 39})
        EXPECT_EQ((a - 1) % 2, 0);
    EXPECT_EQ((29 - 1) % 4, 0);
    // The double view reads what was written at an aligned address.
    M->d(17) = 2.5;
    EXPECT_EQ(M->d(17), 2.5);
    chain(*M);
}

TEST_F(Alloc, SameTypeAndLengthExists) {
    auto M = fresh(1000);
    std::int32_t iadr = 0, iexist = -1;
    readre(1, "ABCD", iadr, 10, *M, iexist);
    EXPECT_EQ(iexist, 0);
    const auto before = words(*M);
    std::int32_t again = 0;
    readre(1, "ABCD", again, 10, *M, iexist);
    EXPECT_EQ(iexist, 1);
    EXPECT_EQ(again, iadr);
    EXPECT_EQ(words(*M), before);
}

// The split threshold on the last free block: NTOT 100, name of 4 characters (IADR 10), so
// R = 101 - (10 + LONG).
struct SplitCase {
    std::int32_t lon;
    std::int32_t spare; // R
    bool split;
};
class SplitEnd : public Alloc, public testing::WithParamInterface<SplitCase> {};
TEST_P(SplitEnd, ThresholdFifteen) {
    const SplitCase& c = GetParam();
    auto M = fresh(100);
    ASSERT_EQ(101 - (10 + c.lon), c.spare);
    EXPECT_EQ(reserve(*M, "ABCD", 1, c.lon), 10);
    const auto blocks = chain(*M);
    if (c.split) {
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ((*M)[5], 10 + c.lon);
        EXPECT_EQ((*M)[10 + c.lon], -101);
        EXPECT_EQ((*M)[2], 10 + c.lon);
    } else {
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ((*M)[5], 101); // the spare words stay inside the block
        EXPECT_EQ((*M)[2], 100);
    }
    EXPECT_EQ((*M)[9], c.lon); // the length word keeps the length asked for
}
INSTANTIATE_TEST_SUITE_P(Spare, SplitEnd,
                         testing::Values(SplitCase{91, 0, false}, SplitCase{90, 1, false},
                                         SplitCase{77, 14, false}, SplitCase{76, 15, true},
                                         SplitCase{75, 16, true}, SplitCase{10, 81, true}));

// The same threshold on a hole between used blocks: A(10) at 5, B(40) at 20, C(10) at 65;
// B is freed, leaving the hole 20..64, where a 4-character name gets IADR 25, R = 40 - LONG.
TEST_F(Alloc, SplitThresholdInsideTheChain) {
    for (const SplitCase c :
         {SplitCase{26, 14, false}, SplitCase{25, 15, true}, SplitCase{40, 0, false}}) {
        SCOPED_TRACE(c.lon);
        auto M = fresh(1000);
        reserve(*M, "AAAA", 1, 10);
        EXPECT_EQ(reserve(*M, "BBBB", 1, 40), 25);
        EXPECT_EQ(reserve(*M, "CCCC", 1, 10), 70);
        tuer("BBBB", *M);
        EXPECT_EQ((*M)[20], -65);
        EXPECT_EQ(reserve(*M, "DDDD", 1, c.lon), 25);
        if (c.split) {
            EXPECT_EQ((*M)[20], 25 + c.lon);
            EXPECT_EQ((*M)[25 + c.lon], -65);
        } else {
            EXPECT_EQ((*M)[20], 65);
        }
        EXPECT_EQ((*M)[65], 80); // C untouched
        chain(*M);
    }
}

TEST_F(Alloc, FirstFitTakesTheFirstHoleThatFits) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 10);                // 5..19
    reserve(*M, "BBBB", 1, 30);                // 20..54
    reserve(*M, "CCCC", 1, 10);                // 55..69
    reserve(*M, "DDDD", 1, 60);                // 70..134
    reserve(*M, "EEEE", 1, 10);                // 135..149
    tuer("BBBB", *M);                          // hole of 35 words
    tuer("DDDD", *M);                          // hole of 65 words
    EXPECT_EQ(reserve(*M, "FFFF", 1, 40), 75); // too big for the first hole
    EXPECT_EQ(reserve(*M, "GGGG", 1, 5), 25);  // fits the first hole
    chain(*M);
}

// Shrinks of an array of 100 words at 5 (IADR 10, block up to 109, free rest from 110).
struct ShrinkCase {
    std::int32_t to;
    bool tail_freed;
};
class Shrink : public Alloc, public testing::WithParamInterface<ShrinkCase> {};
TEST_P(Shrink, KeepsContents) {
    const ShrinkCase& c = GetParam();
    auto M = fresh(1000);
    ASSERT_EQ(reserve(*M, "ABCD", 1, 100), 10);
    for (std::int32_t k = 0; k < 100; ++k)
        (*M)[10 + k] = 1000 + k;
    std::int32_t iadr = 0, iexist = -1;
    readre(1, "ABCD", iadr, c.to, *M, iexist);
    EXPECT_EQ(iadr, 10);
    EXPECT_EQ(iexist, 0);
    EXPECT_EQ((*M)[9], c.to);
    for (std::int32_t k = 0; k < c.to; ++k)
        ASSERT_EQ((*M)[10 + k], 1000 + k);
    const auto blocks = chain(*M);
    ASSERT_EQ(blocks.size(), 2u);
    if (c.tail_freed) {
        EXPECT_EQ((*M)[5], 10 + c.to);
        EXPECT_EQ(blocks[1].pos, 10 + c.to); // the tail joined the free rest
        EXPECT_EQ((*M)[10 + c.to], -1001);
    } else {
        EXPECT_EQ((*M)[5], 110);
        EXPECT_EQ((*M)[110], -1001);
    }
    EXPECT_EQ((*M)[2], 110); // min(NTOT, 110 + 5) is not M(2): the high-water word stays
}
INSTANTIATE_TEST_SUITE_P(By, Shrink,
                         testing::Values(ShrinkCase{99, false}, ShrinkCase{95, false},
                                         ShrinkCase{91, false}, ShrinkCase{90, true},
                                         ShrinkCase{80, true}, ShrinkCase{1, true}));

TEST_F(Alloc, ShrinkBeforeAUsedBlockLeavesAFreeTail) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 100); // 5..109
    reserve(*M, "BBBB", 1, 10);  // 110..124
    std::int32_t iadr = 0, iexist = 0;
    readre(1, "AAAA", iadr, 80, *M, iexist);
    EXPECT_EQ((*M)[5], 90);
    EXPECT_EQ((*M)[90], -110); // a free block of 20 words before B
    EXPECT_EQ((*M)[110], 125);
    chain(*M);
}

TEST_F(Alloc, ShrinkOfTheLastWholeBlockLowersTheHighWaterWord) {
    // NTOT 120: an array of 100 words leaves 11 spare words and takes the block whole, M(2)
    // becomes 120; shrinking it to 80 frees the tail and brings M(2) back to 90.
    auto M = fresh(120);
    EXPECT_EQ(reserve(*M, "ABCD", 1, 100), 10);
    EXPECT_EQ((*M)[5], 121);
    EXPECT_EQ((*M)[2], 120);
    std::int32_t iadr = 0, iexist = 0;
    readre(1, "ABCD", iadr, 80, *M, iexist);
    EXPECT_EQ((*M)[5], 90);
    EXPECT_EQ((*M)[90], -121);
    EXPECT_EQ((*M)[2], 90);
    chain(*M);
}

TEST_F(Alloc, GrowthOfTheOnlyArrayComesBackInPlace) {
    auto M = fresh(1000);
    ASSERT_EQ(reserve(*M, "ABCD", 1, 10), 10);
    std::int32_t iadr = 0, iexist = -1;
    readre(1, "ABCD", iadr, 11, *M, iexist);
    EXPECT_EQ(iadr, 10);
    EXPECT_EQ(iexist, 0);
    EXPECT_EQ((*M)[5], 21);
    EXPECT_EQ((*M)[9], 11);
    EXPECT_EQ((*M)[21], -1001);
    chain(*M);
}

TEST_F(Alloc, GrowthMovesAndNothingIsCopied) {
    auto M = fresh(1000);
    ASSERT_EQ(reserve(*M, "AAAA", 1, 10), 10); // 5..19
    ASSERT_EQ(reserve(*M, "BBBB", 1, 10), 25); // 20..34
    (*M)[40] = 777;                            // a word of the free space
    (*M)[10] = 123;
    std::int32_t iadr = 0, iexist = 0;
    readre(1, "AAAA", iadr, 20, *M, iexist);
    EXPECT_EQ(iadr, 40);      // the freed hole (15 words) is too small; next free block at 35
    EXPECT_EQ((*M)[40], 777); // new arrays are not cleared, old contents are not copied
    EXPECT_EQ((*M)[5], -20);  // the old place is free
    const auto blocks = chain(*M);
    ASSERT_EQ(blocks.size(), 4u);
    std::int32_t t = 0, a = 0, l = 0, e = 0;
    trouve(t, "AAAA", a, l, e, *M);
    EXPECT_EQ(a, 40);
    EXPECT_EQ(l, 20);
}

TEST_F(Alloc, ChangeOfTypeRecreates) {
    auto M = fresh(1000);
    ASSERT_EQ(reserve(*M, "ABCD", 1, 10), 10);
    std::int32_t iadr = 0, iexist = -1;
    readre(5, "ABCD", iadr, 10, *M, iexist); // same length, other type
    EXPECT_EQ(iadr, 11);
    EXPECT_EQ(iexist, 0);
    EXPECT_EQ((*M)[8], 5);
    readre(2, "ABCD", iadr, 4, *M, iexist); // shorter, other type: recreated too
    EXPECT_EQ(iadr, 10);
    EXPECT_EQ((*M)[8], 2);
    EXPECT_EQ((*M)[9], 4);
    EXPECT_EQ(chain(*M).size(), 2u);
}

// Three adjacent arrays A, B, C between a used D and the free rest are freed in every order:
// one free block 5..49 remains before D.
TEST_F(Alloc, ThreeFreedNeighboursMergeInEveryOrder) {
    std::array<int, 3> order = {0, 1, 2};
    const char* names[3] = {"AAAA", "BBBB", "CCCC"};
    do {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        auto M = fresh(1000);
        for (const char* n : names)
            reserve(*M, n, 1, 10);  // 5, 20, 35
        reserve(*M, "DDDD", 1, 10); // 50
        for (int i : order) {
            tuer(names[i], *M);
            chain(*M); // contiguous, no two free blocks side by side after each step
        }
        const auto blocks = chain(*M);
        ASSERT_EQ(blocks.size(), 3u);
        EXPECT_EQ((*M)[5], -50);
        EXPECT_EQ((*M)[50], 65);
        EXPECT_EQ((*M)[65], -1001);
        for (const char* n : names) {
            std::int32_t t = 1, a = 1, l = 1, e = 1;
            trouve(t, n, a, l, e, *M);
            EXPECT_EQ(a, 0);
        }
        std::int32_t iadr = 0, lmax = 0;
        maxtam(*M, iadr, lmax);
        EXPECT_EQ(lmax, 1001 - 65 - 16);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Alloc, FreeingNextToTheEndAndTheStart) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 10);
    reserve(*M, "BBBB", 1, 10);
    tuer("BBBB", *M); // joins the free rest
    EXPECT_EQ((*M)[20], -1001);
    tuer("AAAA", *M); // the first block: predecessor is word 1
    EXPECT_EQ((*M)[5], -1001);
    EXPECT_EQ(chain(*M).size(), 1u);
    // The last block taken whole: its successor is the end, seen as used.
    auto N = fresh(100);
    reserve(*N, "ABCD", 1, 85); // R = 6: whole block up to 100
    EXPECT_EQ((*N)[5], 101);
    tuer("ABCD", *N);
    EXPECT_EQ((*N)[5], -101);
}

TEST_F(Alloc, ReleaseOfAFreeBlockChangesNothing) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 10);
    reserve(*M, "BBBB", 1, 10);
    tuer("AAAA", *M);
    const auto before = words(*M);
    const std::string out = alloctest::capture_printer([&] { zaldy2(*M, 5, 1); });
    EXPECT_EQ(out, "\n ZALDY2 : ESPACE DEJA LIBRE :" + alloctest::num(5, 12) + "\n");
    EXPECT_EQ(words(*M), before);
}

TEST_F(Alloc, LookupGivesPositionAndPredecessor) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 10);
    reserve(*M, "BBBB", 7, 10);
    std::int32_t lon = 0, itype = 0, iadr = 0, ipos = 0, iprev = 0;
    zaldy3(*M, "AAAA", lon, itype, iadr, ipos, iprev);
    EXPECT_EQ(ipos, 5);
    EXPECT_EQ(iprev, 1);
    zaldy3(*M, "BBBB", lon, itype, iadr, ipos, iprev);
    EXPECT_EQ(ipos, 20);
    EXPECT_EQ(iprev, 5);
    EXPECT_EQ(itype, 7);
    EXPECT_EQ(iadr, 25); // 20 + 2 + 3 is already of the form 4k+1
    EXPECT_EQ(lon, 10);
    zaldy3(*M, "CCCC", lon, itype, iadr, ipos, iprev);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(itype, 0);
    EXPECT_EQ(iadr, 0);
    EXPECT_EQ(ipos, 0);
    EXPECT_EQ(iprev, 35); // the last block: the free rest after BBBB (25 + 10)
    std::int32_t l = 0;
    std::string nom(8, '?');
    zaldy6(*M, 20, l, nom, itype, lon, iadr);
    EXPECT_EQ(nom, "BBBB    ");
    EXPECT_EQ(l, 4);
    EXPECT_EQ(itype, 7);
    EXPECT_EQ(lon, 10);
    EXPECT_EQ(iadr, 25); // 20 + 2 + 3 is already of the form 4k+1
}

TEST_F(Alloc, ZeroLengthGivesAddressOne) {
    auto M = fresh(1000);
    const auto empty = words(*M);
    std::int32_t iadr = 0, iexist = 7;
    readre(1, "ABCD", iadr, 0, *M, iexist);
    EXPECT_EQ(iadr, 1);
    EXPECT_EQ(iexist, 7); // left as it was
    EXPECT_EQ(words(*M), empty);
    // An existing array of that name survives.
    reserve(*M, "ABCD", 1, 10);
    const auto one = words(*M);
    readre(1, "ABCD", iadr, 0, *M, iexist);
    EXPECT_EQ(iadr, 1);
    EXPECT_EQ(words(*M), one);
}

TEST_F(Alloc, ZeroLengthWarnsWhenVerbose) {
    auto M = fresh(1000);
    std::int32_t iadr = 0, iexist = 0;
    EXPECT_EQ(alloctest::capture_printer([&] { readre(1, "ABCD", iadr, 0, *M, iexist); }), "");
    trava1.bavard() = 1;
    EXPECT_EQ(alloctest::capture_printer([&] { readre(1, "XY Z", iadr, 0, *M, iexist); }),
              "\n ** WARNING READRE : TABLEAU XY Z DE LONGUEUR NULLE SON ADRESSE EST MISE A 1\n\n");
}

TEST_F(Alloc, AdressUsesTheFirstFourCharacters) {
    auto M = fresh(1000);
    std::int32_t iadr = 0;
    adress(1, "ABCDEFG", iadr, 10, *M);
    EXPECT_EQ(iadr, 10);
    std::int32_t t = 0, a = 0, l = 0, e = 0;
    trouve(t, "ABCD", a, l, e, *M);
    EXPECT_EQ(a, 10);
    trouve(t, "ABCDEFG", a, l, e, *M);
    EXPECT_EQ(a, 0);
}

TEST_F(Alloc, MissingNames) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 10);
    const auto before = words(*M);
    std::int32_t t = 9, a = 9, l = 9, e = 9;
    trouve(t, "ZZZZ", a, l, e, *M);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(e, 0);
    tuer("ZZZZ", *M);
    tuer("AAA", *M); // a prefix is another name
    EXPECT_EQ(words(*M), before);
}

TEST_F(Alloc, TrailingBlankMakesAnotherName) {
    auto M = fresh(1000);
    const std::int32_t a = reserve(*M, "ABCD", 1, 10);
    const std::int32_t b = reserve(*M, "ABCD ", 1, 10);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, 25); // second block at 20; five characters take 2 words
    std::int32_t t = 0, ad = 0, l = 0, e = 0;
    trouve(t, "ABCD ", ad, l, e, *M);
    EXPECT_EQ(ad, b);
    tuer("ABCD", *M);
    trouve(t, "ABCD ", ad, l, e, *M);
    EXPECT_EQ(ad, b);
}

TEST_F(Alloc, LongNamesAreCutTo79Characters) {
    auto M = fresh(1000);
    std::string n79(79, 'x');
    for (std::size_t k = 0; k < n79.size(); ++k)
        n79[k] = static_cast<char>('A' + k % 26);
    const std::string n85 = n79 + "123456";
    const std::string n80 = n79 + "Q";
    EXPECT_EQ(nbmcha(n79), 20);
    EXPECT_EQ(nbmcha(n85), 20);
    std::int32_t iadr = 0, iexist = 0;
    readre(1, n79, iadr, 10, *M, iexist);
    EXPECT_EQ(iadr, 5 + 20 + 3);
    EXPECT_EQ((*M)[6] & 0xff, 79 + 32); // the length character
    std::int32_t again = 0;
    readre(1, n85, again, 10, *M, iexist); // the same array
    EXPECT_EQ(again, iadr);
    EXPECT_EQ(iexist, 1);
    readre(1, n80, again, 10, *M, iexist);
    EXPECT_EQ(again, iadr);
    std::int32_t t = 0, a = 0, l = 0, e = 0;
    trouve(t, n85, a, l, e, *M);
    EXPECT_EQ(a, iadr);
    // A name of 256 characters is accepted and cut; its block follows at 38.
    std::string n256(256, 'Z');
    EXPECT_EQ(reserve(*M, n256, 1, 5), 38 + 23);
    chain(*M);
}

TEST_F(Alloc, NameCoding) {
    std::array<std::int32_t, 64> w{};
    std::int32_t nbmot = 0;
    chaint("ABCDEFGH", w, 64, nbmot);
    EXPECT_EQ(nbmot, 3);
    EXPECT_EQ(w[0], w4("(ABC")); // 8 + 32 = '('
    EXPECT_EQ(w[1], w4("DEFG"));
    EXPECT_EQ(w[2], w4("H   "));
    EXPECT_EQ(w[19], w4("    ")); // 20 words are filled
    EXPECT_EQ(w[20], 0);
    // Two words: the name is cut to 7 characters.
    std::array<std::int32_t, 2> s{};
    chaint("ABCDEFGH", s, 2, nbmot);
    EXPECT_EQ(nbmot, 2);
    EXPECT_EQ(s[0], w4("'ABC"));
    EXPECT_EQ(s[1], w4("DEFG"));
    // Empty name: the length character is a blank.
    chaint("", s, 2, nbmot);
    EXPECT_EQ(nbmot, 1);
    EXPECT_EQ(s[0], w4("    "));
    // Decoding into variables of several declared lengths.
    chaint("ABCDEFGH", w, 64, nbmot);
    std::int32_t l = 0;
    std::string ten(10, '?'), three(3, '?');
    intcha(std::span<const std::int32_t>(w.data(), 3), ten, l);
    EXPECT_EQ(ten, "ABCDEFGH  ");
    EXPECT_EQ(l, 8);
    intcha(std::span<const std::int32_t>(w.data(), 3), three, l);
    EXPECT_EQ(three, "ABC");
    EXPECT_EQ(l, 3);
    EXPECT_EQ(nbmcha(""), 1);
    EXPECT_EQ(nbmcha("ABC"), 1);
    EXPECT_EQ(nbmcha("ABCD"), 2);
    EXPECT_EQ(nbmcha(std::string(200, 'A')), 20);
}

TEST_F(Alloc, MaxtamWithOnlySmallFreeBlocks) {
    // NTOT 100: A(11) takes 5..20, B(60) takes 21..85, the rest 86..100 (15 words) is split
    // off; freeing A leaves blocks of 16 and 15 words: nothing beyond the margin.
    auto M = fresh(100);
    EXPECT_EQ(reserve(*M, "AAAA", 1, 11), 10);
    EXPECT_EQ(reserve(*M, "BBBB", 1, 60), 26);
    EXPECT_EQ((*M)[86], -101);
    tuer("AAAA", *M);
    EXPECT_EQ((*M)[5], -21);
    std::int32_t iadr = -1, lmax = -1;
    maxtam(*M, iadr, lmax);
    EXPECT_EQ(lmax, 0);
    EXPECT_EQ(iadr, 0);
    // One word more in the first hole (17 words): LMAX 1 at 6.
    auto N = fresh(100);
    reserve(*N, "AAAA", 1, 12); // 5..21
    reserve(*N, "BBBB", 1, 60); // 22..86, R = 14: taken whole up to 100
    EXPECT_EQ((*N)[22], 101);
    tuer("AAAA", *N);
    maxtam(*N, iadr, lmax);
    EXPECT_EQ(lmax, 1);
    EXPECT_EQ(iadr, 6);
}

TEST_F(Alloc, MaxtamFirstOfEqualBlocksWins) {
    auto M = fresh(1000);
    reserve(*M, "AAAA", 1, 30);  // 5..39
    reserve(*M, "BBBB", 1, 10);  // 40..54
    reserve(*M, "CCCC", 1, 30);  // 55..89
    reserve(*M, "DDDD", 1, 906); // 90..1000, taken whole (R = 0)
    tuer("AAAA", *M);
    tuer("CCCC", *M);
    std::int32_t iadr = 0, lmax = 0;
    maxtam(*M, iadr, lmax);
    EXPECT_EQ(lmax, 35 - 16);
    EXPECT_EQ(iadr, 6);
}

TEST_F(Alloc, AnArrayOfLmaxWordsFitsTheReportedBlock) {
    // Names up to 39 characters with any type fit into the block maxtam reports.
    for (const std::int32_t itype : {1, 5, 7}) {
        for (const std::size_t len : {1u, 4u, 8u, 39u}) {
            SCOPED_TRACE(std::to_string(itype) + "/" + std::to_string(len));
            auto M = fresh(500);
            reserve(*M, "AAAA", 1, 10);
            reserve(*M, "BBBB", 1, 300); // 20..324
            reserve(*M, "CCCC", 1, 10);  // 325..339
            tuer("BBBB", *M);            // hole of 305 words, larger than the rest (161)
            std::int32_t iadr = 0, lmax = 0;
            maxtam(*M, iadr, lmax);
            EXPECT_EQ(iadr, 21);
            EXPECT_EQ(lmax, 325 - 20 - 16);
            const std::int32_t got = reserve(*M, std::string(len, 'N'), itype, lmax);
            EXPECT_GE(got, iadr);
            EXPECT_LE(got + lmax, 325); // inside the hole
        }
    }
}

TEST_F(Alloc, WordCopies) {
    auto M = fresh(100);
    for (std::int32_t k = 1; k <= 10; ++k)
        (*M)[20 + k] = k;
    trtata(*M, 21, 51, 10);
    for (std::int32_t k = 1; k <= 10; ++k)
        EXPECT_EQ((*M)[50 + k], k);
    // Towards lower addresses over an overlap: correct.
    trtata(*M, 21, 18, 10);
    for (std::int32_t k = 1; k <= 10; ++k)
        EXPECT_EQ((*M)[17 + k], k);
    // Towards higher addresses over an overlap: the first words repeat, first word first.
    for (std::int32_t k = 1; k <= 10; ++k)
        (*M)[60 + k] = k;
    trtata(*M, 61, 63, 6);
    const std::vector<std::int32_t> want = {1, 2, 1, 2, 1, 2, 1, 2, 9, 10};
    for (std::int32_t k = 0; k < 10; ++k)
        EXPECT_EQ((*M)[61 + k], want[static_cast<std::size_t>(k)]);
    // Nothing for N <= 0.
    (*M)[90] = 5;
    trtata(*M, 21, 90, 0);
    trtata(*M, 21, 90, -3);
    EXPECT_EQ((*M)[90], 5);
    // Between local arrays and M.
    std::vector<std::int32_t> src = {7, 8, 9};
    trtata(src, M->ints(80, 3), 3);
    EXPECT_EQ((*M)[82], 9);
}

} // namespace
