// Output file naming: the first free name, numbered names after it, files created new and
// never through an existing file or link, and the reports when no unit or no name is found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/file_naming.h"
#include "graphics_fixture.h"
#include "runtime/units.h"

using namespace gfx;
using namespace gfxtest;

namespace fs = std::filesystem;

namespace {

class FileNaming : public GfxTest {
  protected:
    void touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
};

TEST_F(FileNaming, FirstNameThenNumbered) {
    std::int32_t u1 = 0, u2 = 0;
    std::string n1 = dir_ + "/laser", n2 = dir_ + "/laser   ";
    getunf(u1, n1, ".ps");
    EXPECT_EQ(u1, 99);
    EXPECT_EQ(n1, dir_ + "/laser.ps");
    EXPECT_TRUE(fs::exists(n1));
    getunf(u2, n2, ".ps"); // trailing blanks of the prefix are trimmed
    EXPECT_EQ(u2, 98);     // the open unit is not handed out twice
    EXPECT_EQ(n2, dir_ + "/laser0001.ps");
    EXPECT_TRUE(fs::exists(n2));
}

TEST_F(FileNaming, BlankSuffixAddsNothing) {
    std::int32_t u = 0;
    std::string n = "PLAIN";
    getunf(u, n, "   ");
    EXPECT_NE(u, 0);
    EXPECT_EQ(n, "PLAIN ");
    EXPECT_TRUE(fs::exists(dir_ + "/PLAIN"));
}

TEST_F(FileNaming, HundredthTryIsReported) {
    touch("f.ps");
    for (int k = 1; k <= 99; ++k) {
        char d[8];
        std::snprintf(d, sizeof d, "%04d", k);
        touch(std::string("f") + d + ".ps");
    }
    std::int32_t u = 0;
    std::string n = "f";
    const std::string out = printed([&] { getunf(u, n, ".ps"); });
    EXPECT_EQ(out, "    100  ESSAIS DE CRATION DE NOMS DANS GETUNF\n");
    EXPECT_EQ(n, "f0100.ps");
    EXPECT_NE(u, 0);
}

TEST_F(FileNaming, NeverWritesThroughALink) {
    // A link in place of the first name, pointing at a file that does not exist yet.
    fs::create_symlink(dir_ + "/target", dir_ + "/PERIFX.XXX");
    std::int32_t u = 0;
    std::string n = "PERIFX";
    const std::string out = printed([&] { getunf(u, n, ".XXX"); });
    EXPECT_NE(u, 0);
    EXPECT_EQ(n, "PERIFX0001.XXX");
    EXPECT_FALSE(fs::exists(dir_ + "/target"));
    EXPECT_TRUE(has_line(out, " ## VERIFICATION LOUPEE, INQUIRE PAS FIABLE POUR \"PERIFX.XXX\""))
        << out;
    EXPECT_TRUE(has_line(out, "       OU PAS DE DROITS EN ECRITURE ......")) << out;
}

TEST_F(FileNaming, UncreatableFileGivesUpAfterNineTries) {
    // The directory does not exist: every open fails although no name exists.
    std::int32_t u = 5;
    std::string n = dir_ + "/missing/out";
    const std::string out = printed([&] { getunf(u, n, ".ps"); });
    EXPECT_EQ(u, 0);
    EXPECT_TRUE(has_line(out, " GETUNF:FATAL ERREUR PAS DE DROITS EN ECRITURE")) << out;
    EXPECT_TRUE(has_line(out, " " + dir_ + "/missing/out0009.ps")) << out;
    EXPECT_TRUE(has_line(out, " ## VERIFICATION LOUPEE, INQUIRE PAS FIABLE POUR \"" + dir_ +
                                  "/missing/out0009.ps\""))
        << out;
    EXPECT_FALSE(has_line(out, " ## VERIFICATION LOUPEE, INQUIRE PAS FIABLE POUR \"" + dir_ +
                                   "/missing/out0010.ps\""));
}

TEST_F(FileNaming, NoFreeUnit) {
    occupy_units();
    std::int32_t u = 5;
    std::string n = "PERIFX";
    const std::string out = printed([&] { getunf(u, n, ".XXX"); });
    EXPECT_EQ(u, 0);
    EXPECT_EQ(out, " GETUNF:FATAL ERREUR PAS D'ETIQUETTE LIBRE\n PERIFX\n");
    EXPECT_FALSE(fs::exists(dir_ + "/PERIFX.XXX"));
}

TEST_F(FileNaming, NoNameAtAll) {
    std::int32_t u = 5;
    std::string n = "  ";
    const std::string out = printed([&] { getunf(u, n, " "); });
    EXPECT_EQ(u, 0);
    EXPECT_EQ(out, " GETUNF:FATAL ERREUR PAS DE NOM DE FICHIER\n");
    EXPECT_FALSE(fs::exists(dir_ + "/fort.99"));
}

} // namespace
