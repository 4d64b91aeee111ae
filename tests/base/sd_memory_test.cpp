// Structures in M: tables and saved tables, descriptors, free levels, destruction and copies
// between levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "sd_fixture.h"

using namespace base;
using namespace sdtest;

namespace {

// Runs the routines that save, find, destroy and copy structures held in the super-array M, and
// checks the words they leave there. A structure is reached through a table of words that inicsd
// prepares and saucsd saves in M under a name built from type and level. Tests build a structure,
// usually with saved_nopo, call tuersd, copisd or nivlib, then look arrays up again by name
// through exists and address. Calls that must stop the program run in a child process, so the M of
// the test itself goes on unchanged.
class SdMemory : public SdTest {
  protected:
    // trouve reports a missing array by an address of 0, so a nonzero address is the test of
    // existence; type and length are ignored.
    bool exists(std::string_view nom) {
        std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
        trouve(itype, nom, iadr, lon, ierr, M());
        return iadr != 0;
    }
    std::int32_t address(std::string_view nom) {
        std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
        trouve(itype, nom, iadr, lon, ierr, M());
        return iadr;
    }
    // A hand-built mesh at LEVEL whose table is saved in M.
    Nopo saved_nopo(std::int32_t level, std::int32_t nass) {
        // The returned copy keeps the original names, addresses and lengths, so a test can still
        // compare against them after M has changed.
        Nopo n = build_nopo(M(), level, nass);
        std::int32_t nomxtb = 0, iadxtb = 0;
        saucsd(M(), "NOPO", level, n.xtb, 19, nomxtb, iadxtb);
        return n;
    }
    // Saves a table whose arrays have no address or length yet. The table alone is enough for
    // nivlib to count the level as taken.
    void save_table(std::string_view nom, std::int32_t level) {
        std::vector<std::int32_t> x(19, 0);
        std::int32_t nomxtb = 0, iadxtb = 0;
        inicsd(M(), nom, level, x, 19, nomxtb, iadxtb);
        saucsd(M(), nom, level, x, 19, nomxtb, iadxtb);
    }
};

TEST_F(SdMemory, TablesAndSavedTables) {
    // The fill of 5 and the address of -1 show that inicsd overwrites the whole table and returns
    // 0 when no table has been saved.
    std::vector<std::int32_t> x(19, 5);
    std::int32_t nomxtb = 0, iadxtb = -1;
    inicsd(M(), "NOPO", 12, x, 19, nomxtb, iadxtb);
    EXPECT_EQ(nomxtb, w4("NOC%"));
    EXPECT_EQ(iadxtb, 0);
    // Word 0 stands alone, then array i takes three words: name at 3i-2, address at 3i-1, length
    // at 3i. Six arrays give 1 + 3 * 6 = 19 words. Level 12 appears as the character C in each
    // name.
    EXPECT_EQ(x, (std::vector<std::int32_t>{0, w4("NOC0"), 0, 0, w4("NOC1"), 0, 0, w4("NOC2"), 0, 0,
                                            w4("NOC3"), 0, 0, w4("NOC4"), 0, 0, w4("NOC5"), 0, 0}));
    x[2] = 123;
    x[3] = 32;
    x[0] = 5;
    saucsd(M(), "NOPO", 12, x, 19, nomxtb, iadxtb);
    EXPECT_EQ(nomxtb, w4("NOC%"));
    EXPECT_EQ(iadxtb, address("NOC%"));
    EXPECT_EQ(words(iadxtb, 19), x);
    // A second save of the same length stays in place.
    std::int32_t again = 0;
    saucsd(M(), "NOPO", 12, x, 19, nomxtb, again);
    EXPECT_EQ(again, iadxtb);
    std::vector<std::int32_t> y(19, 0);
    std::int32_t iad2 = 0;
    // With a saved table present, inicsd reads it back instead of preparing an empty one, so y
    // receives the values stored through x.
    inicsd(M(), "NOPO", 12, y, 19, nomxtb, iad2);
    EXPECT_EQ(iad2, iadxtb);
    EXPECT_EQ(y, x);
}

TEST_F(SdMemory, LevelsAbove222Stop) {
    std::vector<std::int32_t> x(19, 0);
    std::int32_t nomxtb = 0, iadxtb = 0;
    inicsd(M(), "NOPO", 100, x, 19, nomxtb, iadxtb);
    EXPECT_EQ(char4(nomxtb), std::string("NO") + static_cast<char>(134) + "%");
    EXPECT_EQ(exit1_output([&] { inicsd(M(), "NOPO", 223, x, 19, nomxtb, iadxtb); }),
              " %% ERREUR INICSD : LE NIVEAU DE LA S.D.NOPO DEPASSE 35 \n");
}

TEST_F(SdMemory, Descriptor) {
    trava1.set_text(21, 22, "26/12/26");
    trava1.set_text(23, 28, "TESTEUR");
    // Filling with -1 makes a word that intab0 leaves untouched show up. trava1 counts its words
    // from 1 and d from 0, hence the k - 1 below.
    std::vector<std::int32_t> d(32, -1);
    intab0("GEOM", 7, 3, d);
    for (int k = 1; k <= 28; ++k)
        EXPECT_EQ(d[static_cast<std::size_t>(k - 1)], trava1[k]) << k;
    EXPECT_EQ(d[28], w4("GEOM"));
    EXPECT_EQ(d[29], 7);
    EXPECT_EQ(d[30], 0);
    EXPECT_EQ(d[31], 3);
}

TEST_F(SdMemory, FreeLevels) {
    save_table("NOPO", 35);
    save_table("NOPO", 33);
    save_table("GEOM", 34); // another type does not count
    std::int32_t level = -1;
    // nivlib looks for a run of free levels, starting from the top, and returns the lowest level
    // of the run. With 33 and 35 taken, two levels fit first at 31 and 32, while a single one fits
    // at 34.
    nivlib(M(), "NOPO", level, 2);
    EXPECT_EQ(level, 31);
    nivlib(M(), "NOPO", level, 1);
    EXPECT_EQ(level, 34);
    nivlib(M(), "GEOM", level, 1);
    EXPECT_EQ(level, 35);
    nivlib(M(), "NOPO", level, 33);
    EXPECT_EQ(level, 0); // 0 to 32
    // Levels 0 to 32 and 34 make 34 free levels, but they are not adjacent, so a run of 34 does
    // not exist and the program stops.
    EXPECT_EQ(exit1_output([&] { nivlib(M(), "NOPO", level, 34); }),
              "\n %% ERREUR NIVLIB : 0 NIVEAU LIBRE POUR LA S.D. NOPO\n");
}

TEST_F(SdMemory, DestroyKeepsOrFreesAttachedArrays) {
    Nopo n = saved_nopo(0, 2);
    // The last argument chooses what happens to the attached arrays: 0 keeps them, 1 frees them
    // along with the structure.
    tuersd(M(), "NOPO", 0, 0);
    for (const char* a : {"NO00", "NO01", "NO02", "NO04", "NO05", "NO0%"})
        EXPECT_FALSE(exists(a)) << a;
    EXPECT_TRUE(exists("AT01"));
    EXPECT_TRUE(exists("AT02"));

    n = saved_nopo(1, 2);
    // Word 5 is the address of array 2, which holds 22 words for each attached array with the
    // address in the second. Offsets 1 and 23 below are therefore the address words of AT01 and
    // AT02.
    const std::int32_t entries = n.xtb[5];
    tuersd(M(), "NOPO", 1, 1);
    EXPECT_FALSE(exists("AT01"));
    EXPECT_FALSE(exists("AT02"));
    EXPECT_FALSE(exists("NO1%"));
    // The entries had their addresses zeroed before array 2 itself was freed.
    EXPECT_EQ(M()[entries + 1], 0);
    EXPECT_EQ(M()[entries + 23], 0);
    // A structure that does not exist: nothing happens, nothing is printed.
    EXPECT_EQ(printed([&] { tuersd(M(), "NOPO", 9, 1); }), "");
}

TEST_F(SdMemory, DestroyTrace) {
    travai.trace_level() = 1;
    // No structure exists at level 4 yet, so the trace consists of the heading alone.
    const std::string out = printed([&] { tuersd(M(), "NOPO", 4, 1); });
    travai.trace_level() = 0;
    const std::string stars(78, '*');
    EXPECT_EQ(out,
              "\n " + stars +
                  "\n  DESTRUCTION EN MEMOIRE CENTRALE DE LA S.D. NOPO ( NIVEAU  4 OPTION  1 )\n " +
                  stars + "\n");
    travai.trace_level() = 1;
    saved_nopo(4, 0);
    const std::string out2 = printed([&] { tuersd(M(), "NOPO", 4, 0); });
    travai.trace_level() = 0;
    EXPECT_EQ(out2.rfind("\n " + stars + "\n  DESTRUCTION", 0), 0u) << out2;
    // The tail is 81 characters long: one blank, 78 stars and two newlines.
    EXPECT_EQ(out2.substr(out2.size() - 81), " " + stars + "\n\n");
}

TEST_F(SdMemory, CopyToANewLevelSharesTheAttachedArrays) {
    Nopo n = saved_nopo(0, 2);
    std::int32_t n1 = 0, i1 = 0, n2 = 0, i2 = 0;
    copisd(M(), "NOPO", 6, 0, n1, i1, 3, n2, i2);
    EXPECT_EQ(n1, w4("NO0%"));
    EXPECT_EQ(i1, address("NO0%"));
    EXPECT_EQ(n2, w4("NO3%"));
    // An ASSERT, because the words read next would come from a wrong address if the table were not
    // found.
    ASSERT_EQ(i2, address("NO3%"));
    const auto t = words(i2, 19);
    EXPECT_EQ(t[0], 0);
    for (int i = 1; i <= 6; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        EXPECT_EQ(t[3 * s - 2], sd_array_name("NOPO", 3, i));
        EXPECT_EQ(t[3 * s], n.xtb[3 * s]);
        // An array of length 0 is not reserved in the copy: its name is set but its address stays
        // 0.
        if (n.xtb[3 * s] == 0) {
            EXPECT_EQ(t[3 * s - 1], 0);
            continue;
        }
        EXPECT_EQ(t[3 * s - 1], address(char4(t[3 * s - 2])));
        auto a = words(t[3 * s - 1], t[3 * s]);
        auto b = words(n.xtb[3 * s - 1], n.xtb[3 * s]);
        if (i == 1) {
            EXPECT_EQ(a[29], 3); // the level of the copy
            EXPECT_EQ(a[30], 0);
            // The descriptor differs from its source only by the level, so that word is evened out
            // before the whole arrays are compared.
            a[29] = b[29];
        }
        EXPECT_EQ(a, b) << "array " << i;
    }
    // The copy's entries point at the source's attached arrays.
    EXPECT_EQ(M()[t[5] + 1], address("AT01"));
    EXPECT_EQ(M()[t[5] + 23], address("AT02"));
}

TEST_F(SdMemory, CopyOntoLongerArraysKeepsTheirLength) {
    Nopo n = saved_nopo(0, 0);
    std::int32_t nomxtb = 0, iadxtb = 0;
    // Level 2 holds a longer NOP5.
    std::vector<std::int32_t> x(19, 0);
    inicsd(M(), "NOPO", 2, x, 19, nomxtb, iadxtb);
    // Words 17 and 18 are the address and length of array 6, named NO25 because the last character
    // counts from 0. The copy writes the 7 source words at its start, and the remaining 13 keep
    // the value 99.
    x[18] = 20;
    x[17] = make("NO25", 1, std::vector<std::int32_t>(20, 99));
    saucsd(M(), "NOPO", 2, x, 19, nomxtb, iadxtb);
    std::int32_t n1 = 0, i1 = 0, n2 = 0, i2 = 0;
    copisd(M(), "NOPO", 6, 0, n1, i1, 2, n2, i2);
    EXPECT_EQ(M()[i2 + 18], 20);
    auto w = words(address("NO25"), 20);
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(w[k], k < 7 ? n.nop5[k] : 99) << k;
    // NBCOPY limits the copied arrays.
    copisd(M(), "NOPO", 3, 0, n1, i1, 5, n2, i2);
    EXPECT_TRUE(exists("NO52"));
    EXPECT_FALSE(exists("NO54"));
}

TEST_F(SdMemory, CopyBetweenTablesOfDifferentLengths) {
    Nopo n = saved_nopo(0, 0);
    std::int32_t nomxtb = 0, iadxtb = 0;
    // 16 words are 1 + 3 * 5, room for five arrays. The difference from the 19 words of the source
    // gives a warning, and the copy still goes ahead.
    std::vector<std::int32_t> x(16, 0);
    inicsd(M(), "NOPO", 2, x, 16, nomxtb, iadxtb);
    saucsd(M(), "NOPO", 2, x, 16, nomxtb, iadxtb);
    std::int32_t n1 = 0, i1 = 0, n2 = 0, i2 = 0;
    const std::string out = printed([&] { copisd(M(), "NOPO", 6, 0, n1, i1, 2, n2, i2); });
    EXPECT_EQ(out,
              " ** WARNING COPISD : LE TABLEAU NO0% N'A PAS LE MEME NOMBRE DE MOTS :           "
              "19 QUE NO2% :           16\n");
    // Only the five arrays the shorter table describes.
    EXPECT_TRUE(exists("NO24"));
    EXPECT_FALSE(exists("NO25"));
}

TEST_F(SdMemory, CopyFromAMissingStructure) {
    std::int32_t n1 = 0, i1 = -1, n2 = 0, i2 = -1;
    const std::string out = printed([&] { copisd(M(), "NOPO", 6, 5, n1, i1, 6, n2, i2); });
    // The address of the source table comes back as 0 instead of the initial -1, which is how a
    // caller learns that nothing was copied.
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(out.rfind(" %% ERREUR COPISD : NO5% TABLEAU DE SAUVEGARDE DU COMMON DE LA S.D. NOPO "
                        "NIVEAU     5 ABSENT DES TABLES\n",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("IMPRESSION ALLOCATION DYNAMIQUE"), std::string::npos);
    EXPECT_FALSE(exists("NO6%"));
}

} // namespace
