// The command files shipped in examples/ run as the README says: the QUAC example saves
// carre.nopo, and the INTR example run after it in the same folder reads that file back and
// prints the very mesh that the first run printed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/grid2x_run.h"

namespace {

std::string example(const std::string& name) {
    std::stringstream s;
    s << std::ifstream(std::string(MESH_SOURCE_DIR) + "/examples/" + name).rdbuf();
    return s.str();
}

// The mesh listing of IMPR that starts at the N-th (0-based) "IMPRESSION DE LA S.D." of the
// listing, up to the next keyword header (its line of dashes, keyword and line of dashes).
std::string mesh_listing(const std::string& listing, int n) {
    std::size_t at = 0;
    for (int k = 0; k <= n; ++k) {
        at = listing.find("IMPRESSION DE LA S.D. NOPO", at == 0 ? 0 : at + 1);
        if (at == std::string::npos) return "";
    }
    std::size_t end = listing.find("** TRAITEMENT DU MOT CLE", at);
    if (end == std::string::npos) return "";
    for (int line = 0; line < 4 && end > at; ++line)
        end = listing.rfind('\n', end - 1);
    return listing.substr(at, end - at);
}

TEST(Examples, MeshSavedByQuacReadBackByIntr) {
    testsupport::RunDirectory dir;
    ASSERT_EQ(dir.run({{"quac_carre.cmd", example("quac_carre.cmd")},
                       {"intr_carre.cmd", example("intr_carre.cmd")}}),
              0)
        << dir.listing();
    EXPECT_TRUE(std::ifstream(dir.path() + "/carre.nopo").good());
    const std::string saved = mesh_listing(dir.listing(), 0);
    const std::string read_back = mesh_listing(dir.listing(), 1);
    ASSERT_NE(saved.find("NOMBRE DE NOEUDS"), std::string::npos) << dir.listing();
    EXPECT_EQ(read_back, saved);
    EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
}

} // namespace
