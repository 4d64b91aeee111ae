// Saving and restoring structures on sequential unformatted files: the record sequence read by
// an independent reader, every word restored, attached arrays, the type check and damaged
// files, which must end with a message and a plain stop, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/units.h"
#include "sd_fixture.h"

using namespace base;
using namespace sdtest;

namespace {

class SdFiles : public SdTest {
  protected:
    // Saves the structure of table xtb at level 0 on unit 21 into path; returns NBMOTS.
    std::int32_t save(std::vector<std::int32_t>& xtb, const std::string& path) {
        open_seq(21, path, "REPLACE");
        std::int32_t nomxtb = 0, iadxtb = 0, nbmots = -1;
        sdsauv(M(), "NOPO", 21, 0, xtb, 19, nomxtb, iadxtb, nbmots);
        rt::close(21);
        return nbmots;
    }
    // Restores the mesh of path at LEVEL into a fresh table.
    std::vector<std::int32_t> restore(const std::string& path, std::int32_t level) {
        open_seq(22, path, "OLD");
        std::vector<std::int32_t> xtb(19, 0);
        std::int32_t nomxtb = 0, iadxtb = 0;
        sdrest(M(), "NOPO", 22, level, xtb, 19, nomxtb, iadxtb);
        rt::close(22);
        return xtb;
    }
    // The data address of an array of M, 0 when absent.
    std::int32_t address_of(std::string_view nom) {
        std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
        trouve(itype, nom, iadr, lon, ierr, M());
        return iadr;
    }
    void expect_array(const std::vector<std::int32_t>& xtb, int i,
                      const std::vector<std::int32_t>& want) {
        ASSERT_EQ(xtb[static_cast<std::size_t>(3 * i)], static_cast<std::int32_t>(want.size()))
            << "array " << i;
        ASSERT_NE(xtb[static_cast<std::size_t>(3 * i - 1)], 0) << "array " << i;
        EXPECT_EQ(
            words(xtb[static_cast<std::size_t>(3 * i - 1)], static_cast<std::int32_t>(want.size())),
            want)
            << "array " << i;
    }
};

TEST_F(SdFiles, MeshWithoutAttachedArraysRecordByRecord) {
    Nopo n = build_nopo(M(), 0, 0);
    const auto desc = words(n.xtb[2], 32);
    EXPECT_EQ(save(n.xtb, "mesh.nopo"), 14 + 33 + 28 + 7 + 8);
    EXPECT_EQ(n.xtb[0], 5);

    const Records r = parse_records(read_bytes("mesh.nopo"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 5u);
    // Record 1: LXTB = 13, NBTAB 6, the six lengths, the six type codes (coordinates: word 23
    // of NOP2, 2).
    EXPECT_EQ(r.recs[0], (std::vector<std::int32_t>{13, 6, 32, 0, 27, 0, 6, 7, 1, 1, 1, 1, 2, 1}));
    std::vector<std::int32_t> rec2 = {32};
    rec2.insert(rec2.end(), desc.begin(), desc.end());
    EXPECT_EQ(r.recs[1], rec2);
    EXPECT_EQ(r.recs[1][29], w4("NOPO"));
    EXPECT_EQ(r.recs[1][32], 0);
    auto counted = [](const std::vector<std::int32_t>& v) {
        std::vector<std::int32_t> c = {static_cast<std::int32_t>(v.size())};
        c.insert(c.end(), v.begin(), v.end());
        return c;
    };
    EXPECT_EQ(r.recs[2], counted(n.nop2));
    EXPECT_EQ(r.recs[3], counted(n.nop4));
    EXPECT_EQ(r.recs[4], counted(n.nop5));

    // Read back at another level after the original is gone.
    tuersd(M(), "NOPO", 0, 0);
    const auto x = restore("mesh.nopo", 4);
    EXPECT_EQ(x[0], 5);
    expect_array(x, 1, desc);
    expect_array(x, 3, n.nop2);
    expect_array(x, 5, n.nop4);
    expect_array(x, 6, n.nop5);
    EXPECT_EQ(x[6], 0);  // NOP1 absent
    EXPECT_EQ(x[12], 0); // NOP3 absent
    EXPECT_EQ(x[1], sd_array_name("NOPO", 4, 1));
    // The arrays carry the names of the new level and the real type of the coordinates.
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, "NO44", iadr, lon, ierr, M());
    EXPECT_EQ(itype, 2);
    EXPECT_EQ(iadr, x[14]);
    // The saved table of level 4 is the caller's table.
    trouve(itype, "NO4%", iadr, lon, ierr, M());
    ASSERT_EQ(lon, 19);
    EXPECT_EQ(words(iadr, 19), x);
}

TEST_F(SdFiles, MeshWithTwoAttachedArrays) {
    Nopo n = build_nopo(M(), 0, 2);
    const auto desc = words(n.xtb[2], 32);
    const auto entries = words(n.xtb[5], 44);
    EXPECT_EQ(save(n.xtb, "mesh2.nopo"), 14 + 33 + 45 + 7 + 8 + 28 + 7 + 8);
    EXPECT_EQ(n.xtb[0], 8);

    const Records r = parse_records(read_bytes("mesh2.nopo"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 8u);
    EXPECT_EQ(r.recs[0][3], 44); // length of NOP1 in the header
    EXPECT_EQ(r.recs[1][32], 2);
    ASSERT_EQ(r.recs[2].size(), 45u);
    EXPECT_EQ(r.recs[2][0], 44);
    EXPECT_EQ(r.recs[3], (std::vector<std::int32_t>{6, 1000, 1001, 1002, 1003, 1004, 1005}));
    EXPECT_EQ(r.recs[4], (std::vector<std::int32_t>{7, 2000, 2001, 2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(r.recs[5][0], 27);

    tuersd(M(), "NOPO", 0, 1); // the attached arrays go too
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, "AT01", iadr, lon, ierr, M());
    ASSERT_EQ(iadr, 0);
    // Occupy the freed room so that the restored arrays land elsewhere.
    make("FILL", 1, std::vector<std::int32_t>(300, 7));
    const auto x = restore("mesh2.nopo", 0);
    EXPECT_EQ(x[0], 8);
    expect_array(x, 1, desc);
    ASSERT_EQ(x[6], 44);
    const auto e = words(x[5], 44);
    for (int k = 0; k < 2; ++k) {
        const std::size_t b = static_cast<std::size_t>(22 * k);
        EXPECT_EQ(e[b], entries[b]);
        EXPECT_EQ(e[b + 2], entries[b + 2]);
        EXPECT_EQ(e[b + 3], entries[b + 3]);
        for (std::size_t j = 4; j < 22; ++j)
            EXPECT_EQ(e[b + j], entries[b + j]);
        // A new address, found again by name, holding the saved words.
        trouve(itype, char4(e[b]), iadr, lon, ierr, M());
        EXPECT_EQ(e[b + 1], iadr);
        EXPECT_NE(e[b + 1], entries[b + 1]);
        EXPECT_EQ(words(iadr, lon), n.attached[static_cast<std::size_t>(k)]);
    }
    expect_array(x, 3, n.nop2);
    expect_array(x, 5, n.nop4);
    expect_array(x, 6, n.nop5);
}

TEST_F(SdFiles, AttachedTableListedTwiceIsOneArray) {
    // A table saved again under a name the structure already lists, with the same type and
    // length (as a re-save of a restored mesh can leave it): both entries name one array.
    Nopo n = build_nopo(M(), 0, 2);
    const std::int32_t e0 = n.xtb[5];
    tuer("AT02", M());
    M()[e0 + 22] = w4("AT01");
    M()[e0 + 23] = M()[e0 + 1];
    M()[e0 + 24] = 6;
    EXPECT_EQ(save(n.xtb, "twice.nopo"), 14 + 33 + 45 + 7 + 7 + 28 + 7 + 8);
    const Records r = parse_records(read_bytes("twice.nopo"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 8u);
    const std::vector<std::int32_t> rec = {6, 1000, 1001, 1002, 1003, 1004, 1005};
    EXPECT_EQ(r.recs[3], rec);
    EXPECT_EQ(r.recs[4], rec);

    tuersd(M(), "NOPO", 0, 1);
    make("FILL", 1, std::vector<std::int32_t>(300, 7));
    const auto x = restore("twice.nopo", 0);
    EXPECT_EQ(x[0], 8);
    ASSERT_EQ(x[6], 44);
    const auto e = words(x[5], 44);
    const std::int32_t at01 = address_of("AT01");
    ASSERT_NE(at01, 0);
    EXPECT_EQ(e[1], at01);
    EXPECT_EQ(e[23], at01);
    EXPECT_EQ(words(at01, 6), n.attached[0]);
    expect_array(x, 6, n.nop5);
}

TEST_F(SdFiles, AttachedListLongerThanItsCount) {
    // Two entries in NOP1 but a count of 1 (a save that lowered the count): record 3 holds the
    // whole list, one attached array follows; reading keeps the list and restores one array.
    Nopo n = build_nopo(M(), 0, 2);
    const auto entries = words(n.xtb[5], 44);
    M()[n.xtb[2] + 31] = 1;
    EXPECT_EQ(save(n.xtb, "count.nopo"), 14 + 33 + 45 + 7 + 28 + 7 + 8);
    EXPECT_EQ(n.xtb[0], 7);
    const Records r = parse_records(read_bytes("count.nopo"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 7u);
    EXPECT_EQ(r.recs[2][0], 44);
    EXPECT_EQ(r.recs[3], (std::vector<std::int32_t>{6, 1000, 1001, 1002, 1003, 1004, 1005}));

    tuersd(M(), "NOPO", 0, 1);
    tuer("AT02", M());
    const auto x = restore("count.nopo", 0);
    EXPECT_EQ(x[0], 7);
    ASSERT_EQ(x[6], 44);
    const auto e = words(x[5], 44);
    EXPECT_EQ(e[1], address_of("AT01"));
    EXPECT_EQ(words(e[1], 6), n.attached[0]);
    EXPECT_EQ(address_of("AT02"), 0); // beyond the count: not restored
    for (std::size_t k = 22; k < 44; ++k)
        EXPECT_EQ(e[k], entries[k]) << k;
    expect_array(x, 3, n.nop2);
    expect_array(x, 6, n.nop5);
}

TEST_F(SdFiles, SaveInMemoryOnlyWritesNothing) {
    Nopo n = build_nopo(M(), 3, 0);
    std::int32_t nomxtb = 0, iadxtb = 0, nbmots = -1;
    n.xtb[0] = 77;
    sdsauv(M(), "NOPO", 0, 3, n.xtb, 19, nomxtb, iadxtb, nbmots);
    EXPECT_EQ(nbmots, 0);
    EXPECT_EQ(nomxtb, w4("NO3%"));
    EXPECT_EQ(words(iadxtb, 19), n.xtb);
}

TEST_F(SdFiles, ReadingAnotherTypeStopsWithTheTypeMessage) {
    // A topology file (table of 25 words: 8 arrays, header of 17 words).
    std::vector<std::int32_t> hdr = {17, 8, 32, 0, 8, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 1};
    std::vector<std::int32_t> desc(33, w4("    "));
    desc[0] = 32;
    desc[29] = w4("GEOM");
    desc[30] = 0;
    desc[31] = 0;
    desc[32] = 0;
    std::vector<std::int32_t> geo3 = {8, 1, 2, 3, 4, 5, 6, 7, 8};
    write_bytes("topo.geom", make_records({hdr, desc, geo3}));
    const std::string out = exit1_output([&] { restore("topo.geom", 0); });
    EXPECT_EQ(out, "  **ERREUR SDLECT:VOUS VOULEZ LIRE UNE S.D DE TYPE NOPO\n"
                   " ALORS QUE LE FICHIER CONTIENT UNE S.D DE TYPE GEOM\n");
}

TEST_F(SdFiles, StructuresThatWouldMakeUnreadableFilesAreNotWritten) {
    struct Case {
        const char* what;
        std::function<void(SuperArray&, std::vector<std::int32_t>&)> change;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"NASS without entries",
         [](SuperArray& m, std::vector<std::int32_t>& x) { m[x[2] + 31] = 3; },
         "\n %% ERREUR SDECRI : LA S.D. NOPO A        3 TABLEAUX ASSOCIES POUR UN TABLEAU 2 "
         "DE       44 MOTS\n"},
        {"short descriptor", [](SuperArray&, std::vector<std::int32_t>& x) { x[3] = 20; },
         "\n %% ERREUR SDECRI : LA S.D. NOPO A UN DESCRIPTEUR DE       20 MOTS\n"},
        {"negative length", [](SuperArray&, std::vector<std::int32_t>& x) { x[12] = -4; },
         "\n %% ERREUR SDECRI : LA S.D. NOPO A UN TABLEAU   4 DE LONGUEUR          -4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nopo n = build_nopo(M(), 0, 2);
        c.change(M(), n.xtb);
        EXPECT_EQ(exit1_output([&] { save(n.xtb, "no.nopo"); }), c.line);
        tuersd(M(), "NOPO", 0, 1);
    }
}

// ---- damaged files

struct Damage {
    const char* what;
    std::function<void(std::string&)> change;
};

void set_word(std::string& b, std::size_t at, std::int32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] =
            static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xff);
}

TEST_F(SdFiles, DamagedFilesStopCleanly) {
    Nopo n = build_nopo(M(), 0, 2);
    save(n.xtb, "good.nopo");
    const std::string good = read_bytes("good.nopo");
    const Records r = parse_records(good);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recs.size(), 8u);

    std::vector<Damage> cases;
    // Cut at every record boundary, inside each record's data, and inside its markers.
    for (std::size_t k = 0; k < r.starts.size(); ++k) {
        const std::size_t s = r.starts[k], len = 4 * r.recs[k].size();
        for (std::size_t cut : {s, s + 2, s + 4 + len / 2, s + 4 + len, s + 6 + len}) {
            cases.push_back({"cut", [cut](std::string& b) { b.resize(cut); }});
        }
    }
    // Word w (0-based) of the data of record k.
    auto word_at = [&](std::size_t k, std::size_t w) { return r.starts[k] + 4 + 4 * w; };
    const std::size_t h = word_at(0, 0);
    for (std::int32_t v : {-1, 0, 12, 14, 2147483647})
        cases.push_back({"count of record 1", [h, v](std::string& b) { set_word(b, h, v); }});
    for (std::int32_t v : {-1, 7, 2147483647})
        cases.push_back({"NBTAB", [h, v](std::string& b) { set_word(b, h + 4, v); }});
    for (std::int32_t v : {-32, 31, 33, 2000000000})
        cases.push_back({"descriptor length", [h, v](std::string& b) { set_word(b, h + 8, v); }});
    for (std::int32_t v : {-5, 28, 26, 100001, 2147483647})
        cases.push_back({"NOP2 length", [h, v](std::string& b) { set_word(b, h + 16, v); }});
    // Lengths that M could hold one by one but not together.
    cases.push_back({"total", [h](std::string& b) {
                         set_word(b, h + 24, 60000);
                         set_word(b, h + 28, 60000);
                     }});
    for (std::int32_t v : {-1, 1, 3, 1000000})
        cases.push_back({"NASS", [&, v](std::string& b) { set_word(b, word_at(1, 32), v); }});
    cases.push_back({"count of record 2", [&](std::string& b) { set_word(b, word_at(1, 0), 31); }});
    cases.push_back(
        {"count of an attached array", [&](std::string& b) { set_word(b, word_at(3, 0), 7); }});
    for (std::int32_t v : {-6, 100001})
        cases.push_back(
            {"length in an entry", [&, v](std::string& b) { set_word(b, word_at(2, 3), v); }});
    cases.push_back(
        {"attached name twice", [&](std::string& b) { set_word(b, word_at(2, 23), w4("AT01")); }});
    cases.push_back({"attached name of the structure",
                     [&](std::string& b) { set_word(b, word_at(2, 1), w4("NO05")); }});
    // Restored at level 0, its saved table is NO0%, stored after the attached arrays.
    cases.push_back({"attached name of the saved table",
                     [&](std::string& b) { set_word(b, word_at(2, 23), w4("NO0%")); }});
    cases.push_back({"count of NOP5", [&](std::string& b) { set_word(b, word_at(7, 0), 70000); }});

    for (const auto& c : cases) {
        std::string bad = good;
        c.change(bad);
        write_bytes("bad.nopo", bad);
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bad.size()) + " bytes");
        const std::string out = exit1_output([&] { restore("bad.nopo", 0); });
        const bool reported =
            out.find(" %% ERREUR SDLECT : FICHIER DE LA S.D. DEFECTUEUX, UNITE  22") !=
                std::string::npos ||
            out.find(" %% ERREUR LETASD : FICHIER DE LA S.D. DEFECTUEUX, UNITE  22") !=
                std::string::npos;
        EXPECT_TRUE(reported) << out;
    }
}

TEST_F(SdFiles, DamageMessageNamesRecordAndFault) {
    Nopo n = build_nopo(M(), 0, 0);
    save(n.xtb, "good.nopo");
    std::string b = read_bytes("good.nopo");
    const Records r = parse_records(b);
    set_word(b, r.starts[2] + 4, 26); // NOP2's count word says 26, the header 27
    write_bytes("bad.nopo", b);
    EXPECT_EQ(exit1_output([&] { restore("bad.nopo", 0); }),
              "\n %% ERREUR SDLECT : FICHIER DE LA S.D. DEFECTUEUX, UNITE  22 ENREGISTREMENT"
              "         3\n    MOT DE COMPTE 26 AU LIEU DE 27\n");
}

TEST_F(SdFiles, ListOfAttachedArraysWithoutCountComesBackEmpty) {
    // The list of attached arrays has its 22 words but the descriptor counts none: the list is
    // not written, and restored it is an absent array of length 0, never an address 0 with a
    // length.
    Nopo n = build_nopo(M(), 0, 1);
    M()[n.xtb[2] + 31] = 0;
    ASSERT_EQ(n.xtb[6], 22);
    save(n.xtb, "nolist.nopo");
    const auto x = restore("nolist.nopo", 3);
    EXPECT_EQ(x[5], 0);
    EXPECT_EQ(x[6], 0);
    expect_array(x, 3, n.nop2);
}

TEST_F(SdFiles, HeaderLargerThanTheFreeSpaceIsAFaultOfTheFile) {
    // A first record of 60000 words after its count word, while M, of 100000
    // words, holds a 50000-word array: the header cannot be reserved.
    std::int32_t iadr = 0, iexist = 0;
    base::readre(1, "FULL", iadr, 50000, M(), iexist);
    std::string rec(4 * 60001, '\0');
    set_word(rec, 0, 60000);
    std::string b(4, '\0');
    set_word(b, 0, static_cast<std::int32_t>(rec.size()));
    b += rec + b.substr(0, 4);
    write_bytes("big.nopo", b);
    const std::string out = exit1_output([&] { restore("big.nopo", 0); });
    EXPECT_NE(out.find(" %% ERREUR SDLECT : FICHIER DE LA S.D. DEFECTUEUX, UNITE  22"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("MOT DE COMPTE 60000 PLUS GRAND QUE LA PLACE LIBRE"), std::string::npos)
        << out;
}

// ---- restoring from memory

TEST_F(SdFiles, RestoreFromMemory) {
    Nopo n = build_nopo(M(), 2, 0);
    std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
    // Only the names are known to the new table: the arrays are found by name.
    std::vector<std::int32_t> x(19, 0);
    sdrest(M(), "NOPO", 0, 2, x, 19, nomxtb, iadxtb);
    for (int i : {1, 3, 5, 6}) {
        EXPECT_EQ(x[static_cast<std::size_t>(3 * i - 1)],
                  n.xtb[static_cast<std::size_t>(3 * i - 1)]);
        EXPECT_EQ(x[static_cast<std::size_t>(3 * i)], n.xtb[static_cast<std::size_t>(3 * i)]);
    }
    EXPECT_EQ(x[11], 0); // NOP3 absent and word 25 of NOP2 is 0
    EXPECT_EQ(x[12], 0);
    (void)nbmots;
}

TEST_F(SdFiles, RestoreFromMemoryWithDefaultNames) {
    // Arrays named by the type alone, and a table whose name words are 0.
    std::vector<std::int32_t> desc(32, 0);
    intab0("NOPO", 0, 0, desc);
    const std::int32_t a0 = make("NOP0", 1, desc);
    std::vector<std::int32_t> nop2(27, 0);
    const std::int32_t a2 = make("NOP2", 1, nop2);
    const std::int32_t a4 = make("NOP4", 2, {0, 0, 0, 0});
    const std::int32_t a5 = make("NOP5", 1, {1, 2, 3});
    std::vector<std::int32_t> z(19, 0);
    sdrech(M(), "NOPO", 0, z, 19);
    EXPECT_EQ(z, (std::vector<std::int32_t>{0, w4("NOP0"), a0, 32, 0, 0, 0, w4("NOP2"), a2, 27, 0,
                                            0, 0, w4("NOP4"), a4, 4, w4("NOP5"), a5, 3}));
}

TEST_F(SdFiles, RestoreFromMemoryWithAMissingArrayStops88) {
    build_nopo(M(), 2, 0);
    std::int32_t iadr = 0, itype = 0, lon = 0, ierr = 0;
    trouve(itype, "NO22", iadr, lon, ierr, M());
    M()[iadr + 24] = 1; // word 25: there are coarse elements, but no NOP3
    const std::string out = abort_output([&] {
        std::vector<std::int32_t> x(19, 0);
        std::int32_t nomxtb = 0, iadxtb = 0;
        sdrest(M(), "NOPO", 0, 2, x, 19, nomxtb, iadxtb);
    });
    EXPECT_EQ(out.rfind("  %% ERREUR SDRECH: UN DES TABLEAUX DE LA SD NOPO N'EST PAS EN MEMOIRE "
                        "CENTRALE\n",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("IMPRESSION ALLOCATION DYNAMIQUE"), std::string::npos);
    EXPECT_NE(out.find(" ARRET ERRONE, CODE  88\n"), std::string::npos) << out;
}

TEST_F(SdFiles, RestoreFromMemoryWithAFileUnitStops88) {
    const std::string out = abort_output([&] {
        std::vector<std::int32_t> x(19, 0);
        sdrech(M(), "NOPO", 12, x, 19);
    });
    EXPECT_EQ(out, "  %% ERREUR SDRECH: LE SP EST ACTIVE AVEC UN NUMERO DE FICHIER NON NUL POUR "
                   "LA S.D  NOPO\n ARRET ERRONE, CODE  88\n");
}

TEST_F(SdFiles, MissingAttachedArrayInMemory) {
    Nopo n = build_nopo(M(), 2, 2);
    tuer("AT02", M());
    M()[n.xtb[5] + 22 + 1] = 0; // its address is forgotten
    const std::string out = exit1_output([&] { sdrech(M(), "NOPO", 0, n.xtb, 19); });
    EXPECT_EQ(out.rfind(" %% ERREUR RETASD :UN TABLEAU ASSOCIE N EST PAS EN M.C\n", 0), 0u) << out;
    EXPECT_NE(out.find("IMPRESSION ALLOCATION DYNAMIQUE"), std::string::npos);
}

// An empty mesh (no point, no element) has no coordinates and no records, and an attached
// array of length 0 need not exist: both are found complete. Their absence is a fault only
// where the mesh says it has points, elements or values.
struct EmptyParts {
    const char* what;
    std::int32_t np, lnop5;    // NOP2 words 22 and 26
    bool drop_nop4, drop_nop5; // arrays removed from M
    std::int32_t attached_len; // length of the forgotten attached array's entry (-1: none)
    int outcome;               // 0 restored, 88 the SDRECH stop, 1 the RETASD stop
};

class EmptyArrays : public SdTest, public testing::WithParamInterface<EmptyParts> {};

TEST_P(EmptyArrays, AreFoundCompleteOnlyWhenTheMeshSaysSo) {
    const EmptyParts& c = GetParam();
    Nopo n = build_nopo(M(), 2, c.attached_len >= 0 ? 1 : 0);
    const std::int32_t a2 = n.xtb[8];
    M()[a2 + 21] = c.np;
    M()[a2 + 25] = c.lnop5;
    if (c.drop_nop4) {
        tuer("NO24", M());
        n.xtb[14] = n.xtb[15] = 0;
    }
    if (c.drop_nop5) {
        tuer("NO25", M());
        n.xtb[17] = n.xtb[18] = 0;
    }
    if (c.attached_len >= 0) {
        tuer("AT01", M());
        M()[n.xtb[5] + 1] = 0; // its address is forgotten
        M()[n.xtb[5] + 2] = c.attached_len;
    }
    std::int32_t nomxtb = 0, iadxtb = 0;
    saucsd(M(), "NOPO", 2, n.xtb, 19, nomxtb, iadxtb);
    auto restore = [&] {
        std::vector<std::int32_t> x(19, 0);
        sdrest(M(), "NOPO", 0, 2, x, 19, nomxtb, iadxtb);
        return x;
    };
    if (c.outcome == 88) {
        const std::string out = abort_output([&] { (void)restore(); });
        EXPECT_NE(out.find("  %% ERREUR SDRECH: UN DES TABLEAUX DE LA SD NOPO N'EST PAS EN "
                           "MEMOIRE CENTRALE\n"),
                  std::string::npos)
            << out;
    } else if (c.outcome == 1) {
        const std::string out = exit1_output([&] { (void)restore(); });
        EXPECT_EQ(out.rfind(" %% ERREUR RETASD :UN TABLEAU ASSOCIE N EST PAS EN M.C\n", 0), 0u)
            << out;
    } else {
        const auto x = restore();
        if (c.drop_nop4) {
            EXPECT_EQ(x[14], 0);
        }
        if (c.drop_nop5) {
            EXPECT_EQ(x[17], 0);
        }
        if (c.attached_len == 0) {
            EXPECT_EQ(M()[x[5] + 1], 0);
            EXPECT_EQ(M()[x[5] + 2], 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyArrays,
    testing::Values(EmptyParts{"no_point_no_element", 0, 0, true, true, -1, 0},
                    EmptyParts{"no_element", 3, 0, false, true, -1, 0},
                    EmptyParts{"empty_attached_array", 3, 7, false, false, 0, 0},
                    EmptyParts{"points_without_coordinates", 3, 0, true, true, -1, 88},
                    EmptyParts{"records_missing", 0, 7, true, true, -1, 88},
                    EmptyParts{"attached_values_missing", 3, 7, false, false, 6, 1}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
