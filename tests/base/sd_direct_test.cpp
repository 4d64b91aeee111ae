// Direct-access files of structures: the page layout read back byte by byte, a restore of
// every word, partial pages, the table of known units, refused types and units, and damaged
// files.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_direct.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "runtime/units.h"
#include "sd_fixture.h"

using namespace base;
using namespace sdtest;

namespace {

// A node-value structure B at level 0, table of 16 words: descriptor, no attached arrays,
// array 3 of 10 words (word 1: the values are two-word reals), array 4 of 250 words, array 5
// of 6 words (beyond the 4 arrays stored on files).
class SdDirect : public SdTest {
  protected:
    // Word 0 holds the number of pages once the structure is saved or restored. Then come three
    // words for each array i: name at 3i-2, address at 3i-1, length at 3i. Five arrays make 1 + 3
    // x 5 = 16 words.
    std::vector<std::int32_t> xtb = std::vector<std::int32_t>(16, 0);
    std::vector<std::int32_t> desc, b3, b4;

    // inicsd has to come first, since put takes the array names from the table. Array 2 is left
    // out and keeps length 0. The values of array 4 are all different, so that a word restored at
    // the wrong place shows.
    void build() {
        std::int32_t nomxtb = 0, iadxtb = 0;
        inicsd(M(), "B", 0, xtb, 16, nomxtb, iadxtb);
        desc.assign(32, 0);
        intab0("B   ", 0, 0, desc);
        b3 = {5, 0, 0, 0, 0, 0, 0, 0, 1, 3};
        for (int k = 0; k < 250; ++k)
            b4.push_back(10000 + k);
        put(1, 1, desc);
        put(3, 1, b3);
        put(4, 1, b4);
        put(5, 5, std::vector<std::int32_t>(6, 0));
    }
    // Reserves array i under the name already in the table, fills it with vals and records its
    // length and address.
    void put(int i, std::int32_t itype, const std::vector<std::int32_t>& vals) {
        const std::size_t s = static_cast<std::size_t>(i);
        xtb[3 * s] = static_cast<std::int32_t>(vals.size());
        xtb[3 * s - 1] = make(char4(xtb[3 * s - 2]), itype, vals);
    }
    // The minus sign before the unit selects direct access. The file is replaced and stays open,
    // so a test that reads its bytes or opens it on another unit closes it first. Returns the
    // number of words written.
    std::int32_t save(int unit, const std::string& path, int recl) {
        open_direct(unit, path, "REPLACE", recl);
        std::int32_t nomxtb = 0, iadxtb = 0, nbmots = -1;
        sdsauv(M(), "B", -unit, 0, xtb, 16, nomxtb, iadxtb, nbmots);
        return nbmots;
    }
    // Reads into a fresh table, so that lengths and addresses can come only from the restore.
    std::vector<std::int32_t> restore(int unit, std::string_view nom, std::int32_t level) {
        std::vector<std::int32_t> x(16, 0);
        std::int32_t nomxtb = 0, iadxtb = 0;
        sdrest(M(), nom, -unit, level, x, 16, nomxtb, iadxtb);
        return x;
    }
    // What ouvdir answers for a unit: page length, record count at first use, highest record.
    using Known = std::array<std::int32_t, 3>;
    static Known known(int unit) {
        // The values -1 would show an answer that ouvdir failed to set.
        std::int32_t nr0 = -1, lpage = -1, nrmax = -1;
        ouvdir(-unit, nr0, lpage, nrmax);
        return {lpage, nr0, nrmax};
    }
    // Writes pages 1 to n, of 100 words, on a known unit.
    static void write_pages(int unit, int n) {
        const std::vector<std::int32_t> page(100, 1);
        for (int r = 1; r <= n; ++r)
            ecrdir(-unit, r, page);
    }
    // Word k (from 1) of page p (from 1) of a file of 100-word pages.
    static std::int32_t page_word(const std::string& bytes, int p, int k) {
        // Pages are 400 bytes and words 4 bytes: word 32 of page 2 starts at byte 400 + 124 = 524.
        std::int32_t w = 0;
        std::memcpy(&w, bytes.data() + 400 * (p - 1) + 4 * (k - 1), 4);
        return w;
    }
};

TEST_F(SdDirect, PagesOfFourHundredBytes) {
    build();
    // The 11 words are the header: one count, five lengths and five types. Array 5 is missing from
    // the sum because only its length and type are stored, not its 6 words.
    EXPECT_EQ(save(31, "b.da", 400), 11 + 32 + 10 + 250);
    // Each array starts on a new page: one page for the header, one for the descriptor, one for
    // array 3 and three for the 250 words of array 4. The empty array 2 takes none.
    EXPECT_EQ(xtb[0], 6);
    EXPECT_EQ(comdir.lpage(31), 100);
    EXPECT_EQ(comdir.nrmax(31), 6);
    EXPECT_EQ(comdir.nr0(31), 0);
    rt::close(31);

    const std::string f = read_bytes("b.da");
    // The last page is written whole although it holds only 50 words of data.
    ASSERT_EQ(f.size(), 6u * 400u);
    // Page 1: NBTAB, the five lengths, the five type codes.
    const std::vector<std::int32_t> hdr = {4, 32, 0, 10, 250, 6, 1, 1, 1, 1, 5};
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(page_word(f, 1, k), hdr[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= 32; ++k)
        EXPECT_EQ(page_word(f, 2, k), desc[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(page_word(f, 3, k), b3[static_cast<std::size_t>(k - 1)]);
    // 250 words: pages 4 and 5 full, 50 words on page 6.
    for (int k = 0; k < 250; ++k)
        EXPECT_EQ(page_word(f, 4 + k / 100, 1 + k % 100), 10000 + k);
}

TEST_F(SdDirect, RestoreEveryWord) {
    build();
    save(31, "b.da", 400);
    // The structure is removed from memory, so what is compared below must come from the file.
    tuersd(M(), "B", 0, 0);
    // The level is chosen by the reader: saved at level 0, the structure comes back at level 7.
    const auto x = restore(31, "B", 7);
    EXPECT_EQ(x[0], 6);
    ASSERT_EQ(x[3], 32);
    EXPECT_EQ(words(x[2], 32), desc);
    EXPECT_EQ(x[6], 0);
    ASSERT_EQ(x[9], 10);
    EXPECT_EQ(words(x[8], 10), b3);
    ASSERT_EQ(x[12], 250);
    EXPECT_EQ(words(x[11], 250), b4);
    // Array 5 comes back empty, reserved with its type.
    EXPECT_EQ(x[15], 6);
    // The name is made of the type, the level 7 and the digit 4 for array 5, the digits counting
    // from 0. The type found is the 5 that build gave.
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, "B 74", iadr, lon, ierr, M());
    EXPECT_EQ(itype, 5);
    EXPECT_EQ(iadr, x[14]);
}

TEST_F(SdDirect, AttachedArraysOnPages) {
    build();
    // 120 words need two pages of 100, so the attached array also crosses a page boundary.
    std::vector<std::int32_t> att(120);
    for (int k = 0; k < 120; ++k)
        att[static_cast<std::size_t>(k)] = -k;
    // An entry of array 2 takes 22 words, beginning with the name, address, length and type of the
    // attached array; the others are blank here.
    std::vector<std::int32_t> entry(22, w4("    "));
    entry[0] = w4("ATTB");
    entry[1] = make("ATTB", 1, att);
    entry[2] = 120;
    entry[3] = 1;
    put(2, 1, entry);
    // Word 32 of the descriptor counts the attached arrays and has to agree with the entries in
    // array 2. It is set in memory, since build has already copied desc there.
    M()[xtb[2] + 31] = 1; // one attached array
    EXPECT_EQ(save(31, "b.da", 400), 11 + 32 + 22 + 120 + 10 + 250);
    // Header, descriptor, entries, 2 pages of the attached array, array 3, 3 pages of array 4.
    EXPECT_EQ(xtb[0], 9);
    tuersd(M(), "B", 0, 1);
    // The filler pushes ATTB to another address. Otherwise the address saved in the entry could be
    // right by chance and the test would prove nothing.
    make("FILL", 1, std::vector<std::int32_t>(200, 0)); // the old room is taken
    const auto x = restore(31, "B", 0);
    EXPECT_EQ(x[0], 9);
    ASSERT_EQ(x[6], 22);
    const auto e = words(x[5], 22);
    EXPECT_EQ(e[0], w4("ATTB"));
    // The address in the file belongs to the old memory; the restore has to replace it by the new
    // one, which trouve confirms below.
    EXPECT_NE(e[1], entry[1]);
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, "ATTB", iadr, lon, ierr, M());
    EXPECT_EQ(e[1], iadr);
    EXPECT_EQ(words(iadr, 120), att);
    EXPECT_EQ(words(x[11], 250), b4);
}

TEST_F(SdDirect, PartialPageKeepsTheRestOfAnExistingRecord) {
    open_direct(32, "p.da", "REPLACE", 400);
    std::int32_t nr0 = -1, lpage = -1, nrmax = -1;
    ouvdir(-32, nr0, lpage, nrmax);
    EXPECT_EQ(lpage, 100);
    EXPECT_EQ(nr0, 0);
    // The work page starts at -1, a value found in neither the data nor the file, so that any of
    // it reaching a record would show.
    std::vector<std::int32_t> full(100), part(50, 7), page(100, -1);
    for (int k = 0; k < 100; ++k)
        full[static_cast<std::size_t>(k)] = k + 1;
    ecrdir(-32, 1, full);
    // Replaces words 1 to 50 of a record that exists; words 51 to 100 must keep their values from
    // the file.
    ecpdir(-32, 1, part, 50, 100, page);
    ecpdir(-32, 2, part, 50, 100, page); // a new record: zeros after the data
    EXPECT_EQ(comdir.nrmax(32), 2);
    std::vector<std::int32_t> back(100, -1);
    lecdir(-32, 1, back);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(back[static_cast<std::size_t>(k)], k < 50 ? 7 : k + 1);
    // The second half must be zeros, and not what the call for record 1 left in the shared work
    // page.
    lecdir(-32, 2, back);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(back[static_cast<std::size_t>(k)], k < 50 ? 7 : 0);
    std::vector<std::int32_t> first(3, -1);
    lepdir(-32, 1, first, 3);
    EXPECT_EQ(first, (std::vector<std::int32_t>{7, 7, 7}));
    std::int32_t nrec = -1;
    // With no words and an empty buffer, the call serves here only to obtain the highest record
    // number.
    retpag(-32, 0, {}, 0, nrec);
    EXPECT_EQ(nrec, 2);
}

TEST_F(SdDirect, PartialPageBufferShorterThanAPage) {
    open_direct(32, "p.da", "REPLACE", 400);
    std::int32_t nr0 = 0, lpage = 0, nrmax = 0;
    // ouvdir makes the unit known with its page length of 100 words, against which ecpdir checks
    // the buffer.
    ouvdir(-32, nr0, lpage, nrmax);
    const std::string out = abort_output([&] {
        // Ten words would fit in the buffer of 50, but a whole page has to be assembled there, so
        // the buffer is refused all the same.
        std::vector<std::int32_t> part(10, 7), page(50, 0);
        ecpdir(-32, 1, part, 10, 50, page);
    });
    // A search that may match only at position 0 tests the beginning of the output; other text may
    // follow before the line with the stop code.
    EXPECT_EQ(
        out.rfind("\n ERREUR ACCES DIRECT NUMERO  3\n    NUMERO D'UNITE DU FICHIER          32\n"
                  "    DANS LE S.P. ECPDIR, LONGUEUR DU BUFFER =          50\n"
                  "    < LONGUEUR D'UNE PAGE =         100\n",
                  0),
        0u)
        << out;
    EXPECT_NE(out.find(" ARRET ERRONE, CODE  3\n"), std::string::npos) << out;
}

TEST_F(SdDirect, UnitAbove99) {
    build();
    // The unit number alone causes the stop: the test opens no file on unit 100.
    const std::string out = abort_output([&] {
        std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
        sdsauv(M(), "B", -100, 0, xtb, 16, nomxtb, iadxtb, nbmots);
    });
    EXPECT_EQ(
        out.rfind("\n ERREUR ACCES DIRECT NUMERO  1\n    NUMERO D'UNITE DU FICHIER         100\n"
                  "    CE NUMERO EST SUPERIEUR A          99\n",
                  0),
        0u)
        << out;
    EXPECT_NE(out.find(" ARRET ERRONE, CODE  1\n"), std::string::npos) << out;
}

TEST_F(SdDirect, KnownUnitKeepsItsPageLengthUntilClosed) {
    open_direct(33, "k.da", "REPLACE", 400);
    EXPECT_EQ(known(33)[0], 100);
    // The highest record follows the writes and becomes 2, while the count at first use remains 0.
    write_pages(33, 2);
    // Known: the same length, the records written since.
    EXPECT_EQ(known(33), (Known{100, 0, 2}));
    // Closed and reopened with another record length: counted afresh.
    rt::close(33);
    // The two pages of 400 bytes make 800 bytes, seen now as 4 records of 200 bytes, each 50 words
    // long.
    open_direct(33, "k.da", "OLD", 200);
    EXPECT_EQ(known(33), (Known{50, 4, 4}));
}

TEST_F(SdDirect, UnitReopenedOnAnotherFileWithTheSameRecordLength) {
    // A unit handed out again for the next file: first a file of 2 pages, closed, then a saved
    // structure of 6 pages on the same unit with the same record length.
    build();
    save(31, "b.da", 400);
    rt::close(31);
    open_direct(37, "small.da", "REPLACE", 400);
    EXPECT_EQ(known(37)[0], 100);
    write_pages(37, 2);
    rt::close(37);
    // The page length is again 100 words, so it cannot reveal that the file has changed. The count
    // must come from the new file: a remembered 2 would be wrong for its 6 pages.
    open_direct(37, "b.da", "OLD", 400);
    EXPECT_EQ(known(37), (Known{100, 6, 6}));
    const auto x = restore(37, "B", 3);
    EXPECT_EQ(x[0], 6);
    ASSERT_EQ(x[12], 250);
    EXPECT_EQ(words(x[11], 250), b4);
}

TEST_F(SdDirect, UnitNotOpenIsOpenedWithTheDefaultRecordLength) {
    // fort.34 is the name the unit gets when it is opened without one, so the pages written here
    // are those that ouvdir has to find.
    open_direct(34, "fort.34", "REPLACE", SD_DEFAULT_RECL);
    std::vector<std::int32_t> page(SD_DEFAULT_RECL / 4, 3);
    for (int r = 1; r <= 3; ++r)
        ASSERT_EQ(rt::write_direct(34, r, std::as_bytes(std::span<const std::int32_t>(page))), 0);
    // Closed on purpose: ouvdir must open the unit itself.
    rt::close(34);
    std::int32_t nr0 = 0, lpage = 0, nrmax = 0;
    ouvdir(-34, nr0, lpage, nrmax);
    EXPECT_EQ(lpage, SD_DEFAULT_RECL / 4);
    EXPECT_EQ(nr0, 3);
    rt::Inquiry q;
    // The unit must stay open after ouvdir, with the default record length, for the page reads and
    // writes that follow.
    ASSERT_EQ(rt::inquire(34, q), 0);
    EXPECT_TRUE(q.opened);
    EXPECT_EQ(q.recl, SD_DEFAULT_RECL);
}

TEST_F(SdDirect, TypesRefusedByKindOfFile) {
    struct Case {
        const char* nom;
        std::int32_t nfsd;
        const char* line;
    };
    // A negative unit means direct access and a positive one sequential access. HYMA is refused
    // only in sequential access, while NOPO and GEOM are refused here in direct access.
    const std::vector<Case> cases = {
        {"NOPO", -3, " %% ERREUR SDDESC : LA S.D NOPO N'EST PAS TRAITEE EN ACCES DIRECT\n"},
        {"GEOM", -3, " %% ERREUR SDDESC : LA S.D GEOM N'EST PAS TRAITEE EN ACCES DIRECT\n"},
        {"HYMA", 7, " %% ERREUR SDDESC : LA S.D HYMA N'EST PAS TRAITEE EN ACCES SEQUENTIEL\n"},
        {"XXXX", 7, " %% ERREUR SDDESC : LE NOM ENTRE XXXX N'EST PAS CELUI D'UNE S.D\n"},
        // Type names are 4-character arguments: shorter ones are shown blank-padded.
        {"TAE", -3, " %% ERREUR SDDESC : LA S.D TAE  N'EST PAS TRAITEE EN ACCES DIRECT\n"},
        {"XY", 7, " %% ERREUR SDDESC : LE NOM ENTRE XY   N'EST PAS CELUI D'UNE S.D\n"},
    };
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        // Saving and reading must stop with the same line. No file is opened on units 3 or 7, so
        // the type is checked before the file is needed.
        EXPECT_EQ(exit1_output([&] {
                      std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
                      sdsauv(M(), c.nom, c.nfsd, 0, xtb, 16, nomxtb, iadxtb, nbmots);
                  }),
                  c.line);
        EXPECT_EQ(exit1_output([&] {
                      std::vector<std::int32_t> x(16, 0);
                      sdlect(M(), c.nfsd, c.nom, x, 16);
                  }),
                  c.line);
    }
    // On direct-access files the five first types, HYMA included.
    for (const char* nom : {"ATRI", "B", "HYMA", "MUA", "VVPR"}) {
        // Preset to -1, so that only a count really set by sddesc passes.
        std::int32_t nbtab = -1;
        std::vector<std::int32_t> nt(8, 0);
        sddesc(M(), nt, -3, nom, xtb, 16, nbtab, 1);
        EXPECT_GT(nbtab, 0) << nom;
    }
}

TEST_F(SdDirect, ReadingAnotherTypeStops) {
    build();
    save(31, "b.da", 400);
    // The type is asked for by the caller and compared with the one in the file, so a structure of
    // type B cannot be loaded as ATRI.
    EXPECT_EQ(exit1_output([&] { restore(31, "ATRI", 0); }),
              "  **ERREUR SDLECT:VOUS VOULEZ LIRE UNE S.D DE TYPE ATRI\n"
              " ALORS QUE LE FICHIER CONTIENT UNE S.D DE TYPE B   \n");
}

TEST_F(SdDirect, DamagedFilesStopCleanly) {
    build();
    save(31, "b.da", 400);
    rt::close(31);
    // The undamaged bytes serve as the model: each case changes a copy, so damages do not add up.
    const std::string good = read_bytes("b.da");
    struct Damage {
        const char* what;
        std::function<void(std::string&)> change;
        int recl;
    };
    // The counterpart of page_word, with the same numbering from 1. Page 1 holds NBTAB in word 1
    // and the lengths of arrays 1 to 5 in words 2 to 6; word 32 of page 2 is the count of attached
    // arrays.
    auto set = [](std::string& b, int p, int k, std::int32_t v) {
        std::memcpy(b.data() + 400 * (p - 1) + 4 * (k - 1), &v, 4);
    };
    std::vector<Damage> cases;
    // The whole file has six pages, so each of these sizes lacks at least the last one.
    for (int pages : {0, 1, 2, 3, 4, 5})
        cases.push_back({"cut",
                         [pages](std::string& b) { b.resize(400u * static_cast<unsigned>(pages)); },
                         400});
    // 2200 bytes are five pages and a half. The 50 words of data on page 6 are all there, but its
    // record is incomplete and must be refused.
    cases.push_back({"cut inside a page", [](std::string& b) { b.resize(2200); }, 400});
    // The right count is 4, so 5 is the nearest value too high; the others are negative and the
    // largest integer.
    for (std::int32_t v : {-1, 5, 2147483647})
        cases.push_back({"NBTAB", [&, v](std::string& b) { set(b, 1, 1, v); }, 400});
    // The right length is 32: 31 is one word short, the others negative or far too large.
    for (std::int32_t v : {-10, 31, 100001})
        cases.push_back({"descriptor length", [&, v](std::string& b) { set(b, 1, 2, v); }, 400});
    for (std::int32_t v : {-250, 100001, 2147483647})
        cases.push_back({"length of array 4", [&, v](std::string& b) { set(b, 1, 5, v); }, 400});
    // Each length is below the 100001 refused alone above, but together they ask for 120000 words.
    cases.push_back({"lengths together",
                     [&](std::string& b) {
                         set(b, 1, 5, 60000);
                         set(b, 1, 6, 60000);
                     },
                     400});
    // A count of 1 is plausible by itself, but contradicts array 2, which has length 0 in this
    // file.
    for (std::int32_t v : {-1, 1, 1000000})
        cases.push_back({"NASS", [&, v](std::string& b) { set(b, 2, 32, v); }, 400});
    // The bytes are unchanged; only the record length differs, giving pages of 20 words, fewer
    // than the 29 that writing requires.
    cases.push_back({"pages too short", [](std::string&) {}, 80});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        c.change(bad);
        write_bytes("bad.da", bad);
        // Opening is part of the captured code, so that each case starts with a fresh unit 35 on
        // the file just rewritten.
        const std::string out = exit1_output([&] {
            open_direct(35, "bad.da", "OLD", c.recl);
            restore(35, "B", 0);
        });
        EXPECT_NE(out.find(" %% ERREUR SDLECT : FICHIER DE LA S.D. DEFECTUEUX, UNITE  35"),
                  std::string::npos)
            << out;
    }
}

TEST_F(SdDirect, WritingWithPagesTooShortIsRefused) {
    build();
    // Records of 80 bytes give pages of 20 words. The exact comparison below also shows that
    // nothing else is printed before the stop.
    const std::string out = exit1_output([&] { save(36, "s.da", 80); });
    EXPECT_EQ(out, "\n %% ERREUR SDECRI : UNITE  36 : PAGE DE 20 MOTS, IL EN FAUT AU MOINS 29\n");
}

} // namespace
