// Shrinking a named array in place and looking one up.
#include <gtest/gtest.h>

#include "base/allocator.h"
#include "gen3d/tetr.h"
#include "tests/support/interpreter_run.h"

namespace {

// Checks that gen3d::ajuste gives back the tail of a named array only when enough words are freed,
// and that gen3d::cherch reports a length in values, not words. The helpers create an array under
// a name and read its length back in words, so both views of one array can be compared. Names made
// in a test are removed again by its end.
struct Made {
    std::int32_t iadr, words;
};

Made make(base::SuperArray& M, const char* name, std::int32_t type, std::int32_t words) {
    std::int32_t iadr = 0, iexist = 0;
    base::tuer(name, M);
    base::readre(type, name, iadr, words, M, iexist);
    return {iadr, words};
}

std::int32_t words_of(base::SuperArray& M, const char* name) {
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(itype, name, iadr, lon, ierr, M);
    return lon;
}

TEST(ArrayLookup, ShrinksOnlyWhenMoreThanTenWordsAreFreed) {
    base::SuperArray& M = testsupport::started_array();
    struct Case {
        std::int32_t type, words, new_values, words_after;
    };
    const Case cases[] = {
        {1, 1000, 995, 1000}, // 5 words: kept as it is
        {1, 1000, 989, 989},  // 11 words given back
        {5, 200, 90, 180},    // two words per value
    };
    for (const Case& c : cases) {
        const Made a = make(M, "ESSAI_AJUSTE", c.type, c.words);
        gen3d::ajuste(M, "ESSAI_AJUSTE", c.new_values);
        EXPECT_EQ(words_of(M, "ESSAI_AJUSTE"), c.words_after) << c.new_values;
        std::int32_t nval = 0, itype = 0, iadr = 0;
        gen3d::cherch(M, "ESSAI_AJUSTE", nval, itype, iadr);
        EXPECT_EQ(iadr, a.iadr);
        EXPECT_EQ(itype, c.type);
        // Halving fits this table, where 5 is the only type above 4; type 7 takes four words per
        // value, as the 40 words giving 10 values below show.
        EXPECT_EQ(nval, c.type > 4 ? c.words_after / 2 : c.words_after);
        base::tuer("ESSAI_AJUSTE", M);
    }
}

TEST(ArrayLookup, LengthsInValuesAndAbsentArrays) {
    base::SuperArray& M = testsupport::started_array();
    make(M, "ESSAI_C7", 7, 40);
    std::int32_t nval = 0, itype = 0, iadr = 0;
    gen3d::cherch(M, "ESSAI_C7", nval, itype, iadr);
    EXPECT_EQ(nval, 10);
    EXPECT_EQ(itype, 7);
    base::tuer("ESSAI_C7", M);
    gen3d::cherch(M, "ESSAI_C7", nval, itype, iadr);
    EXPECT_EQ(iadr, 0);
}

TEST(ArrayLookup, TheTailOfTheLastArrayIsReused) {
    base::SuperArray& M = testsupport::started_array();
    const Made a = make(M, "ESSAI_FIN", 1, 5000);
    gen3d::ajuste(M, "ESSAI_FIN", 100);
    std::int32_t iadr = 0, iexist = 0;
    base::readre(1, "ESSAI_SUITE", iadr, 100, M, iexist);
    // An address below the old end a.iadr + 5000 means the new array does not start past the 4900
    // released words.
    EXPECT_LT(iadr, a.iadr + 5000);
    base::tuer("ESSAI_SUITE", M);
    base::tuer("ESSAI_FIN", M);
}

TEST(ArrayLookupDeathTest, AGrowthOrAMissingArrayStops) {
    base::SuperArray& M = testsupport::started_array();
    make(M, "ESSAI_GRAND", 1, 100);
    // Each death statement runs in a child process, so the array here keeps its 100 words and
    // still has to be removed.
    EXPECT_DEATH(gen3d::ajuste(M, "ESSAI_GRAND", 200), "");
    EXPECT_DEATH(gen3d::ajuste(M, "ESSAI_GRAND", 0), "");
    EXPECT_DEATH(gen3d::ajuste(M, "ESSAI_ABSENT", 10), "");
    base::tuer("ESSAI_GRAND", M);
}

} // namespace
