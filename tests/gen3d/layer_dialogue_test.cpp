// The MA23 block asked at the terminal and written into a command file (the write mode that the
// command-file dialogue uses), then run by grid3x: the file holds the values as typed and gives
// the mesh that the same block written by hand gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/startup.h"
#include "gen3d/layer_stacking.h"
#include "runtime/units.h"
#include "tests/support/interpreter_run.h"
#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the write mode on ANSWERS (the first one taken as a title) and returns the lines written
// and the count that the driver kept.
std::vector<std::string> written_block(const std::string& answers, std::int32_t& lines,
                                       std::string& listing) {
    base::SuperArray& M = testsupport::started_array();
    const std::string path = testsupport::TempDir::of_program().file("ma23_block.cmd");
    lines = 0;
    listing = testsupport::run_command_file("'TITRE'\n" + answers, 80, [&] {
        rt::OpenSpec spec;
        spec.file = path;
        spec.status = "REPLACE";
        rt::open(41, spec);
        gen3d::ma23dw(M, 1, 41, lines, gen3d::xyz23, gen3d::xyz33);
        rt::close(41);
    });
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The lines of a block as one text.
std::string joined(const std::vector<std::string>& block) {
    std::string text;
    for (const auto& l : block)
        text += l + "\n";
    return text;
}

TEST(LayerDialogue, WrittenBlockRunsAsTheBlockWrittenByHand) {
    std::int32_t lines = 0;
    std::string listing;
    const auto block = written_block("0\n1 2\nTRAN\n2\n0. 0. 1.\nFIN\n"
                                     "REF\nGLOB\n0 2\nSDSD\n0 2\n1\n1 5\nFASU\n30\nFAIN\n40\nFIN\n"
                                     "GO\nFIN\n",
                                     lines, listing);
    EXPECT_NE(listing.find(" TAUX D'IMPRESSION ENTRE 0 ET 10             (I) IMPRE "),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find(" %% OPTION IMPOSSIBLE DANS CE MODE "), std::string::npos);
    ASSERT_GE(block.size(), 3u);
    EXPECT_EQ(block[0], "     0     1     2                      $ IMPRE NIVO2D NIVO3D");
    EXPECT_EQ(block[1], "$ ===  DEFINITION DE LA FONCTION  ===");
    EXPECT_EQ(block[2], " TRAN");
    EXPECT_EQ(block[3], "     2                                            $ SECTION SUPERIEUR");
    EXPECT_EQ(block.back(), " GO ");
    EXPECT_EQ(lines, static_cast<std::int32_t>(block.size()));

    const std::string text = joined(block);
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(run.run({{"ecrit.cmd",
                        "'ECRIT'\nOBJE 0 1 4 1\nMA23\n" + text + "SAUV 0 2 0 'ecrit.nopo'\nFIN\n"},
                       {"main.cmd", "'MAIN'\nOBJE 0 1 4 1\nMA23\n0 1 2\nTRAN 2 0. 0. 1.\nFIN\n"
                                    "REF\nGLOB 0 2\nSDSD 0 2 1 5\nFASU 30\nFAIN 40\nFIN\nGO\n"
                                    "SAUV 0 2 0 'main.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    const auto a = testsupport::read_nopo_file(run.path() + "/ecrit.nopo");
    const auto b = testsupport::read_nopo_file(run.path() + "/main.nopo");
    EXPECT_EQ(a.nop2, b.nop2);
    EXPECT_EQ(a.nop5, b.nop5);
    EXPECT_EQ(a.coordinates, b.coordinates);
}

TEST(LayerDialogue, TypedThresholdIsWrittenAsTypedAndAFormulaPieceWithItsFormulas) {
    std::int32_t lines = 0;
    std::string listing;
    const auto block =
        written_block("2\n1 2\nXYZ2\n3\nOUI\nX;\nY;\nN*0.5;\nFIN\nEPS\n0.1\nFIN\n", lines, listing);
    const std::string text = joined(block);
    EXPECT_NE(text.find(" XYZ23 \n     3"), std::string::npos) << text;
    EXPECT_NE(text.find("$ VIA F. INTERPRETEE"), std::string::npos) << text;
    EXPECT_NE(text.find(" X01(N,X,Y)=\n       X;"), std::string::npos) << text;
    EXPECT_NE(text.find(" Z01(N,X,Y)=\n       N*0.5;"), std::string::npos) << text;
    EXPECT_NE(text.find("  EPS      0.10000000\n"), std::string::npos) << text;
    // Run back, the block stacks the square with the formulas compiled from the file.
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(
        run.run({{"f.cmd", "'F'\nOBJE 0 1 4 0\nMA23\n" + text + "SAUV 0 2 0 'f.nopo'\nFIN\n"}}), 0)
        << run.listing();
    const auto m = testsupport::read_nopo_file(run.path() + "/f.nopo");
    EXPECT_EQ(m.nop2[11], 3);
    ASSERT_EQ(m.coordinates.size(), 48u);
    EXPECT_FLOAT_EQ(m.coordinates[47], 1.5f);
}

} // namespace

namespace {

TEST(LayerDialogue, RulesWithSeveralPairsAndCancelledOnes) {
    std::int32_t lines = 0;
    std::string listing;
    const auto block = written_block("0\n1 2\nTRAN\n1\n0. 0. 1.\nFIN\nREF\n"
                                     "ARAR\n0 1\n2\n1 11\n2 12\nPOPO\n0 1\n1\n3 13\nANNULE\n"
                                     "XXXX\nFIN\nFIN\n",
                                     lines, listing);
    const std::string text = joined(block);
    EXPECT_NE(text.find(" ARAR     0     1     1    11           $ TYPE : DE .. A .. , .. 2D "
                        "DONNE .. 3D\n ARAR     0     1     2    12"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" POPO     0     1     3    13"), std::string::npos) << text;
    EXPECT_NE(text.find("\n ANNULE"), std::string::npos) << text;
    EXPECT_NE(listing.find(" %% ERREUR REFCOW : MAUVAIS CHOIX"), std::string::npos) << listing;
    EXPECT_EQ(lines, static_cast<std::int32_t>(block.size()));
    // Run back, the two ARAR rules remain and the cancelled POPO does not.
    testsupport::RunDirectory run("grid3x");
    ASSERT_EQ(
        run.run({{"r.cmd", "'R'\nOBJE 0 1 4 1\nMA23\n" + text + "SAUV 0 2 0 'r.nopo'\nFIN\n"}}), 0)
        << run.listing();
    const auto m = testsupport::read_nopo_file(run.path() + "/r.nopo");
    // The catalogue square's edges 1 and 2 give the lower and upper edges 1, 2 and 9, 10.
    ASSERT_GE(m.nop5.size(), 4u);
    // Kind 2: the 12 edges, then the 8 vertices.
    const std::vector<std::int32_t> want = {2, 11, 12, 0, 0, 0, 0, 0, 0, 11, 12,
                                            0, 0,  0,  0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> got(m.nop5.begin() + 12, m.nop5.end());
    EXPECT_EQ(got, want);
}

} // namespace
