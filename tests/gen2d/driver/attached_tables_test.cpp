// The tables that SAUV attaches to a mesh, as they stay in M after the save: their list
// entries (name, address, length, type, title) and their values by type, and the listing of a
// second SAUV of the same level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "interpreter_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::int32_t>;
using drivertest::nopo_array;
using drivertest::run_file;
using drivertest::started_array;

// A directory of its own for the saved files, removed at the end.
struct SaveDir {
    testsupport::TempDir folder{"zt."};
    std::string path = folder.path();
};

// The words of the array NAME (4 characters) in M.
V array_words(const char* name, std::int32_t* type = nullptr) {
    base::SuperArray& M = started_array();
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(itype, name, iadr, lon, ierr, M);
    if (type) *type = itype;
    if (iadr == 0) return {};
    const auto w = M.ints(iadr, lon);
    return {w.begin(), w.end()};
}

std::string padded(const std::string& s, std::size_t n) {
    return s + std::string(n - s.size(), ' ');
}

TEST(AttachedTables, ValuesTypesAndTitlesAsRead) {
    const SaveDir dir;
    base::trava1.bavard() = 0;
    const std::string out = run_file("'TABLES'\nOBJE 0 61 3 0\nSAUV 0 61 5 '" + dir.path +
                                     "/a.nopo'\n"
                                     "T4A 4 3 'ABCDEFGHIJKLMNOPQRST' 'TEXTE LONG'\n"
                                     "T4B 4 3 'CINQ.' 'TEXTE COURT'\n"
                                     "T7 7 8 1. 2. 3. 4. 'COMPLEXES'\n"
                                     "T9 9 2 5 6 'NEUF'\n"
                                     "TV 4 0 'IGNORE' 'VIDE'\n"
                                     "FIN\n");
    const V nop0 = nopo_array(61, 0);
    ASSERT_EQ(nop0.size(), 32u);
    EXPECT_EQ(nop0[31], 5);
    const V nop1 = nopo_array(61, 1);
    ASSERT_GE(nop1.size(), 5u * 22);

    struct Entry {
        const char* name;
        std::int32_t length, type;
        const char* title;
    };
    const Entry entries[] = {
        {"T4A ", 3, 4, "TEXTE LONG"}, {"T4B ", 3, 4, "TEXTE COURT"}, {"T7  ", 8, 7, "COMPLEXES"},
        {"T9  ", 2, 9, "NEUF"},       {"TV  ", 0, 4, "VIDE"},
    };
    for (int e = 0; e < 5; ++e) {
        const auto* w = &nop1[static_cast<std::size_t>(22 * e)];
        EXPECT_EQ(base::char4(w[0]), entries[e].name) << e;
        EXPECT_EQ(w[2], entries[e].length) << e;
        EXPECT_EQ(w[3], entries[e].type) << e;
        std::string title;
        for (int k = 4; k < 22; ++k)
            title += base::char4(w[k]);
        EXPECT_EQ(title, padded(entries[e].title, 72)) << e;
    }
    // A table of length 0 has the address 1 and its text answer was still consumed.
    EXPECT_EQ(nop1[22 * 4 + 1], 1);

    // A 20-character text in 3 words keeps its first 12 characters; a 5-character one is
    // followed by seven blanks.
    const auto text = [](const V& w) {
        std::string s;
        for (auto x : w)
            s += base::char4(x);
        return s;
    };
    EXPECT_EQ(text(array_words("T4A ")), "ABCDEFGHIJKL");
    EXPECT_EQ(text(array_words("T4B ")), "CINQ.       ");
    // Type 7 of 8 words: four two-word reals, read in pairs (two complex values).
    base::SuperArray& M = started_array();
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(itype, "T7  ", iadr, lon, ierr, M);
    ASSERT_EQ(lon, 8);
    EXPECT_EQ(itype, 7);
    const auto d = M.dbles(iadr, lon);
    EXPECT_EQ(std::vector<double>(d.begin(), d.end()), (std::vector<double>{1, 2, 3, 4}));
    // A type code beyond 7 is kept and its values are read as integers.
    std::int32_t t9 = 0;
    EXPECT_EQ(array_words("T9  ", &t9), (V{5, 6}));
    EXPECT_EQ(t9, 9);
    EXPECT_EQ(out.find("ERREUR"), std::string::npos) << out;
}

TEST(AttachedTables, SecondSaveAddsItsTablesAndNumbersItsListingFromOne) {
    const SaveDir dir;
    base::trava1.bavard() = 0;
    (void)run_file("'TABLES'\nOBJE 0 62 2 0\nSAUV 0 62 1 '" + dir.path +
                   "/a.nopo'\nTA 1 1 7 'PREMIERE'\nFIN\n");
    const std::string out =
        run_file("'TABLES'\nSAUV 4 62 1 '" + dir.path + "/b.nopo'\nTS 1 1 8 'SECONDE'\nFIN\n");
    base::trava1.bavard() = 0;
    const V nop0 = nopo_array(62, 0);
    ASSERT_EQ(nop0.size(), 32u);
    EXPECT_EQ(nop0[31], 2);
    const V nop1 = nopo_array(62, 1);
    ASSERT_GE(nop1.size(), 44u);
    EXPECT_EQ(base::char4(nop1[0]), "TA  ");
    EXPECT_EQ(base::char4(nop1[22]), "TS  ");
    // The values line at print level 3, then the listing of the first table of this call,
    // which is the second entry of the list.
    EXPECT_NE(out.find("\n NOM  TS   VALEURS            8\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n\n LE TABLEAU     1 CONTIENT : " + padded("SECONDE", 72) + "\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("LE TABLEAU     2"), std::string::npos) << out;
}

} // namespace
