// Renaming arrays in place, and the typed value readers fed from a command file.
#include "gen2d/mesh/typed_readers.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "base/allocator.h"
#include "base/reader.h"
#include "base/sd_types.h"
#include "gen2d/mesh/array_services.h"
#include "runtime/units.h"
#include "tests/gen2d/driver/mesh_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using meshtest::V;

// GoogleTest builds a new fixture for each test, so each one starts from its own freshly
// initialised 5000-word array and no name created by one test is seen by the next.
class RenommTest : public ::testing::Test {
  protected:
    base::SuperArray M{5000};
    void SetUp() override { meshtest::init_super_array(M); }
    // base::travai is global and outlives the fixture. Without this reset, the level set by the
    // tests that raise it would still apply in later tests that check printed lines.
    void TearDown() override { base::travai[4] = 0; }
    // Returns the index in M of the first word. The consecutive fill makes the block recognisable
    // by its contents: make(":WK5", 12, 100) stores 100 to 111.
    std::int32_t make(const char* name, std::int32_t len, std::int32_t first) {
        std::int32_t iadr = 0, iexist = 0;
        base::readre(1, name, iadr, len, M, iexist);
        for (std::int32_t k = 0; k < len; ++k)
            M[iadr + k] = first + k;
        return iadr;
    }
    // The address starts at 0, and the tests read a result of 0 as "no array of that name". The
    // length comes back through lon.
    std::int32_t find(const char* name, std::int32_t& lon) {
        std::int32_t type = 0, iadr = 0, ierr = 0;
        base::trouve(type, name, iadr, lon, ierr, M);
        return iadr;
    }
};

TEST_F(RenommTest, RenamesInPlace) {
    const std::int32_t a = make(":WK5", 12, 100);
    std::int32_t iadr = -1, lon = -1;
    // Both names have four characters, so they take the same number of name words and the block
    // can keep its layout. Starting the results at -1 shows that the call sets them.
    gen2d::renomm(":WK5", "NO05", iadr, lon, M);
    EXPECT_EQ(iadr, a);
    EXPECT_EQ(lon, 12);
    std::int32_t l = 0;
    EXPECT_EQ(find(":WK5", l), 0);
    EXPECT_EQ(find("NO05", l), a);
    EXPECT_EQ(l, 12);
    EXPECT_EQ(meshtest::words(M, a, 3), (V{100, 101, 102}));
}

TEST_F(RenommTest, AnExistingNewNameIsFreedFirst) {
    make("NO05", 40, 0);
    const std::int32_t a = make(":WK5", 12, 100);
    std::int32_t before = 0, after = 0, ipos = 0;
    // Read once both arrays exist, so that neither allocation counts in the comparison with the
    // second reading.
    base::maxtam(M, ipos, before);
    std::int32_t iadr = 0, lon = 0;
    gen2d::renomm(":WK5", "NO05", iadr, lon, M);
    std::int32_t l = 0;
    // The name must now lead to the 12-word block that was :WK5, not to the 40-word block that
    // held the name before.
    EXPECT_EQ(find("NO05", l), a);
    EXPECT_EQ(l, 12);
    base::maxtam(M, ipos, after);
    EXPECT_GE(after, before); // the former NO05 went back to the free chain
}

TEST_F(RenommTest, AMissingOldNameChangesNothing) {
    const std::int32_t n = make("NO05", 8, 7);
    base::travai[4] = 2;
    std::int32_t iadr = -1, lon = -1;
    // Capturing starts after make, so the single line expected below can only come from the rename
    // and the lookup.
    meshtest::PrinterCapture cap;
    gen2d::renomm(":WK5", "NO05", iadr, lon, M);
    EXPECT_EQ(iadr, 0);
    EXPECT_EQ(lon, 0);
    std::int32_t l = 0;
    EXPECT_EQ(find("NO05", l), n);
    EXPECT_EQ(l, 8);
    const auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("RENOMM:   LE TABLEAU :WK5 N'EXISTE PAS ! NO05"), std::string::npos)
        << lines[0];
}

TEST_F(RenommTest, ANewNameOfMoreWordsIsCutToFit) {
    // ":WK5" takes two name words, room for 7 characters: "NOPO5LONG" becomes "NOPO5LO".
    const std::int32_t a = make(":WK5", 6, 1);
    std::int32_t iadr = 0, lon = 0;
    gen2d::renomm(":WK5", "NOPO5LONG", iadr, lon, M);
    EXPECT_EQ(iadr, a);
    std::int32_t l = 0;
    EXPECT_EQ(find("NOPO5LO", l), a);
    EXPECT_EQ(l, 6);
    EXPECT_EQ(find(":WK5", l), 0);
}

TEST_F(RenommTest, ANewNameOfFewerWordsStops) {
    // A block keeps the number of its name words: a shorter encoding would shift its type and
    // length words, so the rename is refused.
    make(":WK5", 6, 1);
    std::int32_t iadr = 0, lon = 0;
    // EXPECT_DEATH runs the block in a child process and matches only its standard error, hence
    // the redirection inside the block. In the pattern, " +" accepts one or more spaces before the
    // code.
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            gen2d::renomm(":WK5", "AB", iadr, lon, M);
        },
        "ERREUR RENOMM : LE NOM AB PREND MOINS DE MOTS QUE :WK5.*ARRET ERRONE, CODE +86");
}

TEST_F(RenommTest, TraceLineAtLevel3) {
    const std::int32_t a = make(":WK5", 12, 0);
    base::travai[4] = 3;
    meshtest::PrinterCapture cap;
    std::int32_t iadr = 0, lon = 0;
    gen2d::renomm(":WK5", "NO05", iadr, lon, M);
    const auto lines = cap.lines();
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // printed.
    ASSERT_FALSE(lines.empty());
    char want[100];
    std::snprintf(want, sizeof want,
                  " RENOMM:   :WK5 ===>  NO05   LONGUEUR = %10d   ADRESSE  = %10d", 12, a);
    // Only the last line is compared, which leaves room for other trace lines before it. Both
    // numbers are right-aligned in ten columns, so 12 is preceded by eight padding spaces.
    EXPECT_EQ(lines.back(), want);
}

// The readers take their answers from a command file pushed on the reader's unit stack.
class ReaderTest : public ::testing::Test {
  protected:
    // One array serves the whole suite and is set up once, before the first test. The readers are
    // never handed it; they get at most a type code, a destination and a count.
    static inline base::SuperArray M{20000};
    static void SetUpTestSuite() { base::initis(M, M.size(), 0, 0); }
    // Each test reads its own file on its own unit, pushed over the files of the tests before,
    // which are left with nothing more to read.
    void feed(const std::string& text) {
        // The counter is static, so it keeps rising across tests: the first feed uses unit 41, the
        // next 42, and no unit or file name comes back within a process.
        static int unit = 40;
        ++unit;
        const std::string file = testsupport::TempDir::of_program().file(
            "answers" + std::to_string(getpid()) + "_" + std::to_string(unit) + ".txt");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened for reading.
        std::ofstream(file) << text;
        rt::OpenSpec spec;
        spec.file = file;
        spec.status = "OLD";
        // A failed ASSERT returns from feed only; the calling test would carry on without its
        // answers.
        ASSERT_EQ(rt::open(unit, spec), 0);
        base::lecteu(unit);
    }
    // Reinterprets the bits of a word as a single-precision real; memcpy does this without
    // breaking the aliasing rules.
    static float real(std::int32_t w) {
        float r;
        std::memcpy(&r, &w, 4);
        return r;
    }
};

TEST_F(ReaderTest, OneValueOfEachType) {
    feed("17\n2.5\nOUI\nABCDEF\n1.25D0\n3.0\n-4.0\n");
    // Sizes are in 32-bit words: the double and the complex value need two each, the others one.
    V i(1), r(1), l(1, 0), h(1), d(2), c(2);
    gen2d::lectu1(1, i);
    gen2d::lectu1(2, r);
    gen2d::lectu1(3, l);
    gen2d::lectu1(4, h);
    {
        meshtest::PrinterCapture cap;
        gen2d::lectu1(5, d);
        EXPECT_EQ(cap.lines(),
                  (std::vector<std::string>{
                      " => LECTU1 : LE PASSAGE DU 2E PARAMETRE RISQUE D'ETRE INCORRECT.",
                      " => UTILISER PLUTOT LIBRDP, LIBCSP, OU LIBCDP."}));
    }
    gen2d::lectu1(6, c);
    EXPECT_EQ(i[0], 17);
    EXPECT_EQ(real(r[0]), 2.5f);
    EXPECT_EQ(l[0], 1);
    // One word holds four characters, so "EF" is dropped from the answer, and the next read starts
    // at the following line.
    EXPECT_EQ(h[0], base::ichar4("ABCD"));
    double dv;
    std::memcpy(&dv, d.data(), 8);
    EXPECT_EQ(dv, 1.25);
    EXPECT_EQ(real(c[0]), 3.0f);
    EXPECT_EQ(real(c[1]), -4.0f);
}

TEST_F(ReaderTest, SeveralValuesWarnOncePerValue) {
    feed("1\n2\n3\n4\n5\n6\n");
    V a(2), b(2), c(2);
    meshtest::PrinterCapture cap;
    gen2d::lectu3(6, a, b, c);
    // Each of the three values prints the two-line warning, 3 x 2 = 6 lines, and takes two
    // answers: a gets 1 and 2, b gets 3 and 4, c gets 5 and 6.
    EXPECT_EQ(cap.lines().size(), 6u);
    EXPECT_EQ(real(a[0]), 1.0f);
    EXPECT_EQ(real(b[1]), 4.0f);
    EXPECT_EQ(real(c[1]), 6.0f);
}

TEST_F(ReaderTest, LectuOfTwoToFiveIntegers) {
    feed("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n");
    V v(5);
    // Gives a one-word window on v, so the values land side by side and a single comparison also
    // shows that the words after them were not touched.
    auto w = [&](int k) {
        return std::span<std::int32_t>(v).subspan(static_cast<std::size_t>(k), 1);
    };
    gen2d::lectu2(1, w(0), w(1));
    EXPECT_EQ(v, (V{1, 2, 0, 0, 0}));
    gen2d::lectu3(1, w(0), w(1), w(2));
    EXPECT_EQ(v, (V{3, 4, 5, 0, 0}));
    gen2d::lectu4(1, w(0), w(1), w(2), w(3));
    EXPECT_EQ(v, (V{6, 7, 8, 9, 0}));
    gen2d::lectu5(1, w(0), w(1), w(2), w(3), w(4));
    EXPECT_EQ(v, (V{10, 11, 12, 13, 14}));
}

TEST_F(ReaderTest, ArraysByWords) {
    feed("1\n2\n3\n0.5\n1.5\nABCDEFGHIJ\nABCDEFGHIJ\n!IDEM\nXYZ\n");
    V ints(3), dbl(4, -1);
    gen2d::lectut(1, ints, 3);
    EXPECT_EQ(ints, (V{1, 2, 3}));
    gen2d::lectut(5, dbl, 3); // (3 + 1) / 2 = 2 values, 4 words
    double d0, d1;
    std::memcpy(&d0, &dbl[0], 8);
    std::memcpy(&d1, &dbl[2], 8);
    EXPECT_EQ(d0, 0.5);
    EXPECT_EQ(d1, 1.5);
    V two(4, 0);
    // For characters the count is in words: 2 words take "ABCDEFGH", "IJ" is lost and the last two
    // words stay 0. With 4 words, the ten characters are padded with blanks to sixteen.
    gen2d::lectut(4, two, 2);
    EXPECT_EQ(two, (V{base::ichar4("ABCD"), base::ichar4("EFGH"), 0, 0}));
    V four(4, 0);
    gen2d::lectut(4, four, 4);
    EXPECT_EQ(four, (V{base::ichar4("ABCD"), base::ichar4("EFGH"), base::ichar4("IJ  "),
                       base::ichar4("    ")}));
    V kept(2, 5);
    gen2d::lectut(4, kept, 2); // an answer without characters (IDEM) leaves TAB as it was
    EXPECT_EQ(kept, (V{5, 5}));
    gen2d::lectut(4, kept, 0); // consumed although N is 0
    EXPECT_EQ(kept, (V{5, 5}));
}

TEST_F(ReaderTest, LogicalsComplexAndLargeDoubles) {
    feed("NON\nOUI\n1.0D300\n0.5\n-2\n");
    // 7 is neither logical value, so the 0 below must have been written by the call.
    std::int32_t l = 7;
    gen2d::liblog(l);
    EXPECT_EQ(l, 0);
    gen2d::liblog(l);
    EXPECT_EQ(l, 1);
    double d = 0;
    gen2d::librdp(d); // no clamping to the largest one-word real
    EXPECT_EQ(d, 1.0e300);
    float c[2] = {9, 9};
    gen2d::libcsp(c);
    EXPECT_EQ(c[0], 0.5f);
    EXPECT_EQ(c[1], -2.0f);
}

TEST_F(ReaderTest, WrongTypesStop) {
    // 0 and 8 lie just outside the codes 1 to 7. Code 7 is tested separately below because it
    // stops with another number, 99 instead of 100.
    for (std::int32_t code : {0, 8}) {
        V v(4);
        EXPECT_DEATH(
            {
                meshtest::stdout_to_stderr();
                gen2d::lectu1(code, v);
            },
            "=> TYPE ERRONE =.*ARRET ERRONE, CODE +100");
        EXPECT_DEATH(
            {
                meshtest::stdout_to_stderr();
                gen2d::lectut(code, v, 1);
            },
            "=> TYPE ERRONE =");
    }
    V v(4);
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            gen2d::lectut(7, v, 4);
        },
        "ARRET ERRONE, CODE +99");
    EXPECT_DEATH(
        {
            meshtest::stdout_to_stderr();
            gen2d::lectu1(7, v);
        },
        "UTILISER PLUTOT.*ARRET ERRONE, CODE +99");
}

} // namespace
