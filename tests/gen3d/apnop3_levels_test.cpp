// The print level through the keywords of a grid3x command file, run inside the test process:
// each keyword's level is stored lowered by one when above 1, and the keywords that read none
// lower the level left before them once more.
#include <gtest/gtest.h>

#include <string>

#include "base/startup.h"
#include "base/super_array.h"
#include "gen3d/apnop3.h"
#include "tests/support/interpreter_run.h"

namespace {

using testsupport::started_array;

std::string run(const std::string& text) {
    base::SuperArray& M = started_array();
    base::trava1.bavard() = 0;
    return testsupport::run_command_file(
        text, 80, [&] { gen3d::apnop3(M, gen3d::xyz23, gen3d::xyz33, gen3d::f2d3d); });
}

TEST(Apnop3Levels, LoweredAfterEveryKeyword) {
    struct Case {
        const char* keywords; // after the title, before FIN
        std::int32_t after_fin;
    };
    const Case cases[] = {
        {"OBJE 0 1 7 0\n", 0},
        {"OBJE 1 1 7 0\n", 1},
        {"OBJE 3 1 7 0\n", 1},               // 3 runs at 2, FIN lowers to 1
        {"OBJE 5 1 7 0\n", 3},               // 5 runs at 4, FIN at 3
        {"OBJE 5 1 7 0\nEXTR 1 2 0\n", 2},   // EXTR at 3, FIN at 2
        {"OBJE 5 1 7 0\nDESS 1 2 3 4\n", 2}, // DESS the same
        {"OBJE 10 1 7 0\n", 8},              // no level is kept as it stands
        {"IMPR 4 1\n", 2},                   // no mesh: the printer says so and goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords);
        run(std::string("'NIVEAUX'\n") + c.keywords + "FIN\n");
        EXPECT_EQ(base::trava1.bavard(), c.after_fin);
    }
}

TEST(Apnop3Levels, KeywordEchoAndBannerFromLevelOne) {
    const std::string quiet = run("'QUIET'\nOBJE 0 1 7 0\nFIN\n");
    EXPECT_EQ(quiet.find("TRAITEMENT DU MOT CLE"), std::string::npos) << quiet;
    // The level stays at 1 for the next file, whose interpreter then prints its banner.
    run("'UN'\nOBJE 1 1 7 0\nFIN\n");
    base::SuperArray& M = started_array();
    const std::string loud = testsupport::run_command_file("'DEUX'\nEXTR 1 2 0\nFIN\n", 80, [&] {
        gen3d::apnop3(M, gen3d::xyz23, gen3d::xyz33, gen3d::f2d3d);
    });
    EXPECT_NE(loud.find(" MODULE APNOP3 : DEUX"), std::string::npos) << loud;
    EXPECT_NE(loud.find(" ** TRAITEMENT DU MOT CLE EXTR"), std::string::npos) << loud;
    EXPECT_NE(loud.find(" ** TRAITEMENT DU MOT CLE FIN "), std::string::npos) << loud;
}

} // namespace
