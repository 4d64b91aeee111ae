// grid2x run as a process on command files whose values lie at the edges of the integers and
// reals: each one ends with the system's own message and a clean stop (or runs through), never
// with a sanitizer report (the test build runs under the address and undefined-behaviour
// sanitizers, which abort on the first fault).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "curve_run_fixture.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int status;
    std::vector<std::string> lines; // message lines that must appear, in this order
};

// A triangle of the catalogue with its references, saved with one attached table and read
// back at level 2.
const std::string saved_with_table = "'TABLE'\nOBJE 0 1 3 1\nSAUV 0 1 1 'a.nopo'\n"
                                     "TAB1 1 1 7 'UN'\nINTR 0 2 'a.nopo'\n";

std::vector<Case> cases() {
    return {
        {"SAUV adding the largest count of tables to a mesh that has one",
         {{"job.cmd", saved_with_table + "SAUV 0 2 2147483647 'b.nopo'\nFIN\n"}},
         134,
         {" %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)", " **  LE SUPER TABLEAU EST PLEIN ",
          " ARRET ERRONE, CODE ", "86"}},
    };
}

using testsupport::expect_clean_run;

TEST(BadInputRuns, EndWithTheirMessageAndACleanStop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        curvetest::RunDirectory dir;
        EXPECT_EQ(dir.run(c.files), c.status);
        expect_clean_run(dir.listing(), c.lines);
    }
}

// The records of a saved file written back with their markers, after a change.
void write_records(const std::string& path, const std::vector<curvetest::Words>& recs) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& r : recs) {
        const auto bytes = static_cast<std::uint32_t>(4 * r.size());
        out.write(reinterpret_cast<const char*>(&bytes), 4);
        out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(bytes));
        out.write(reinterpret_cast<const char*>(&bytes), 4);
    }
}

struct Damage {
    const char* name;
    // Changes the records of the saved triangle: 0 the header (its words 3 to 7 the lengths of
    // NOP1 to NOP5), 1 the descriptor, 2 NOP2, then NOP4 and NOP5 (no NOP1, no NOP3); word 0
    // of each is its own word count.
    std::function<void(std::vector<curvetest::Words>&)> change;
    int status;
    std::vector<std::string> lines;
};

// A triangle of the catalogue saved, its file damaged, then read back and printed in full: the
// printer reads only the words of the arrays read back.
TEST(BadInputRuns, APrintedMeshReadBackFromADamagedFileStaysInsideItsArrays) {
    // Records that run past NOP5 are refused as the file is read, before the printer.
    auto beyond = [](int element) {
        return std::vector<std::string>{
            " %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         " +
            std::to_string(element) + " DEBORDE DU TABLEAU NOP5 OU A DES NOMBRES NEGATIFS"};
    };
    const std::vector<Damage> damages = {
        {"an element record announcing associated words beyond NOP5",
         [](auto& recs) { recs.back()[2] = 1000000; }, 1, beyond(1)},
        {"more elements than records", [](auto& recs) { recs[2][5] = 3; }, 1, beyond(2)},
        {"a dimension larger than the coordinates",
         [](auto& recs) { recs[2][1] = 1000; },
         1,
         {"(NDIM ) :   1000", " %% ERREUR IMNOPO : LE TABLEAU NOP4 EST TROP COURT"}},
        {"a length for the absent list of attached arrays",
         [](auto& recs) { recs[0][3] = 223; },
         0,
         {"TABLEAU  N O P 2", "TABLEAU  N O P 5", "| ELEMENT :      1 | TRIANGLE"}},
        {"a negative count of coarse elements",
         [](auto& recs) { recs[2][25] = -5; },
         0,
         {"(NBEGM ) :     -5", " | ELEMENT GROSSIER | ADRESSE (NOP5) |", "TABLEAU  N O P 5",
          "| ELEMENT :      1 | TRIANGLE"}},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        curvetest::RunDirectory dir;
        ASSERT_EQ(dir.run({{"save.cmd", "'TRIANGLE'\nOBJE 0 1 3 0\nSAUV 0 1 0 'tri.nopo'\nFIN\n"}}),
                  0);
        auto recs = curvetest::read_records(dir.path() + "/tri.nopo");
        ASSERT_EQ(recs.size(), 5u);
        ASSERT_EQ(recs.back().size(), 8u); // its count, then code, r, sub-domain, 3 and 3 nodes
        d.change(recs);
        write_records(dir.path() + "/tri.nopo", recs);
        EXPECT_EQ(dir.run({{"read.cmd", "'RELU'\nINTR 0 1 'tri.nopo'\nIMPR 10 1\nFIN\n"}}),
                  d.status);
        expect_clean_run(dir.listing(), d.lines);
    }
}

} // namespace
