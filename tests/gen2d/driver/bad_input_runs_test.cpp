// grid2x run as a process on command files whose values lie at the edges of the integers and
// reals: each one ends with the system's own message and a clean stop (or runs through), never
// with a sanitizer report (the test build runs under the address and undefined-behaviour
// sanitizers, which abort on the first fault).
#include <gtest/gtest.h>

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

TEST(BadInputRuns, EndWithTheirMessageAndACleanStop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        curvetest::RunDirectory dir;
        EXPECT_EQ(dir.run(c.files), c.status);
        const std::string& out = dir.listing();
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        std::size_t at = 0;
        for (const auto& line : c.lines) {
            const std::size_t found = out.find(line, at);
            EXPECT_NE(found, std::string::npos) << "missing: " << line << "\n" << out;
            if (found != std::string::npos) at = found + line.size();
        }
    }
}

} // namespace
