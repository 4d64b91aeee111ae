// The help of the MA23 dialogue: one section of the help file of a module, found through the
// information key HELP (the directories QR and QV); a missing file or item is reported and
// the dialogue goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "gen3d/layer_stacking.h"
#include "tests/support/interpreter_run.h"
#include "tests/support/temp_dir.h"

namespace {

// What HELP prints for ITEM with the help directories below ROOT.
std::string shown(const std::string& root, std::string_view item, std::int32_t& result) {
    (void)testsupport::started_array();
    ::setenv("QR", root.c_str(), 1);
    ::setenv("QV", "v1", 1);
    return testsupport::run_command_file("'T'\n", 80,
                                         [&] { result = gen3d::help("H", "LAYRMX", item); });
}

TEST(LayerHelp, ShowsTheSectionOfTheItemUpToTheNextOne) {
    // A folder of its own: the tests of this program may run side by side.
    const testsupport::TempDir folder("help_root_");
    const std::string root = folder.path();
    std::filesystem::create_directories(root + "/ascii/v1/s/ppad");
    std::ofstream(root + "/ascii/v1/s/ppad/layrmx.help")
        << "$$OPTION\n  COLLER, EPS, BASE\n$$EPS\n  LE RAPPORT DE DEGENERESCENCE\n"
           "  AU CARRE\n$$REFERENCE\n  LES TRANSFERTS\n$$EOF\n";
    std::int32_t result = 0;
    EXPECT_EQ(shown(root, "EPS", result), " $$EPS\n   LE RAPPORT DE DEGENERESCENCE\n   AU CARRE\n");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown(root, "GO", result), " >> PAS DE HELP POUR : GO\n");
    EXPECT_EQ(result, 1);
    // Only a command that asks for help is one.
    EXPECT_EQ(gen3d::help("X", "LAYRMX", "EPS"), 0);
}

TEST(LayerHelp, AMissingFileIsReported) {
    std::int32_t result = 0;
    const std::string out = shown(testing::TempDir() + "no_such_root", "OPTION", result);
    EXPECT_EQ(result, 1);
    EXPECT_NE(out.find(" >> ERREUR HELP : FICHIER "), std::string::npos) << out;
    EXPECT_NE(out.find("layrmx.help INEXISTANT OU ATTACHE"), std::string::npos) << out;
}

} // namespace
