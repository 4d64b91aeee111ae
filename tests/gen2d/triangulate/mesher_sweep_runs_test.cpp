// TRIH (with interior points) and TRIA through grid2x over a fixed table of plain domains of
// the kind that make a mesher give up: unit squares whose four sides are divided unevenly
// (from 100 to 1,000 segments on one side and 2 to 500 on the others, among them straight
// sides far finer than their neighbours) and thin rectangles of aspect 10 to 1,000. Every run
// ends well, and its saved mesh, read back by the tests' own reader, holds together: its
// characteristics those of its records, every triangle counter-clockwise with a positive area,
// every inner edge run once each way, the boundary exactly the given segments with their
// references, the boundary points where they were given, the area of the domain, and no point
// outside every triangle. Each domain and
// mesher is a test of its own, so that the runs go side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/grid2x_run.h"
#include "tests/support/mesh_checker.h"

namespace {

using testsupport::BoundaryEdge;

// A rectangle [0, W] x [0, H] given by its four corners and four lines, the bottom, the
// right side, the top and the left side, divided into the given numbers of equal segments;
// side k has reference 11 + k. TRIH_ONLY for a domain whose fine interior needs more points
// than TRIA has room for: TRIA then stops with its room message, as it does from 357
// segments a side on the unit square, where TRIH keeps the mesh made so far.
struct Domain {
    const char* name;
    const char* w; // the sides as the command file writes them
    const char* h;
    std::array<int, 4> segments;
    bool trih_only = false;
};

// Unit squares: first those whose bottom is far finer than the other sides, then a fixed draw
// of one side from 100 to 1,000 segments and the three others from 2 to 500.
const Domain squares[] = {
    {"450_112", "1.", "1.", {450, 112, 112, 112}},
    {"600_300", "1.", "1.", {600, 300, 300, 300}, true},
    {"550_137", "1.", "1.", {550, 137, 137, 137}},
    {"600_150", "1.", "1.", {600, 150, 150, 150}},
    {"700_70", "1.", "1.", {700, 70, 70, 70}},
    {"750_187", "1.", "1.", {750, 187, 187, 187}},
    {"800_80", "1.", "1.", {800, 80, 80, 80}},
    {"800_200", "1.", "1.", {800, 200, 200, 200}},
    {"799_4", "1.", "1.", {799, 4, 4, 4}},
    {"1000_2", "1.", "1.", {1000, 2, 2, 2}},
    {"1000_5", "1.", "1.", {1000, 5, 5, 5}},
    {"1000_10", "1.", "1.", {1000, 10, 10, 10}},
    {"1000_20", "1.", "1.", {1000, 20, 20, 20}},
    {"1000_50", "1.", "1.", {1000, 50, 50, 50}},
    {"1000_100_2_100", "1.", "1.", {1000, 100, 2, 100}},
    {"3_436_21_109", "1.", "1.", {3, 436, 21, 109}},
    {"5_13_237_57", "1.", "1.", {5, 13, 237, 57}},
    {"474_500_62_11", "1.", "1.", {474, 500, 62, 11}},
    {"59_37_4_167", "1.", "1.", {59, 37, 4, 167}},
    {"103_16_39_88", "1.", "1.", {103, 16, 39, 88}},
    {"4_140_4_4", "1.", "1.", {4, 140, 4, 4}},
    {"5_122_142_10", "1.", "1.", {5, 122, 142, 10}},
    {"67_5_813_30", "1.", "1.", {67, 5, 813, 30}},
    {"5_16_7_489", "1.", "1.", {5, 16, 7, 489}},
    {"479_4_215_201", "1.", "1.", {479, 4, 215, 201}},
    {"2_125_625_210", "1.", "1.", {2, 125, 625, 210}},
    {"16_743_51_2", "1.", "1.", {16, 743, 51, 2}},
    {"3_848_3_55", "1.", "1.", {3, 848, 3, 55}},
    {"4_35_630_4", "1.", "1.", {4, 35, 630, 4}},
    {"157_13_8_115", "1.", "1.", {157, 13, 8, 115}},
    {"41_476_10_290", "1.", "1.", {41, 476, 10, 290}},
    {"262_2_10_8", "1.", "1.", {262, 2, 10, 8}},
    {"38_124_42_299", "1.", "1.", {38, 124, 42, 299}},
    {"70_143_411_10", "1.", "1.", {70, 143, 411, 10}},
    {"284_27_11_973", "1.", "1.", {284, 27, 11, 973}},
    {"51_12_253_101", "1.", "1.", {51, 12, 253, 101}},
    {"2_49_306_846", "1.", "1.", {2, 49, 306, 846}},
    {"5_53_418_3", "1.", "1.", {5, 53, 418, 3}},
    {"25_363_18_112", "1.", "1.", {25, 363, 18, 112}},
};

// Thin rectangles of aspect 10 to 1,000, with equal segments of 0.01 to 0.001 (and the same
// shapes at larger scales, which must not matter), down to strips one segment wide.
const Domain rectangles[] = {
    {"0_55x0_02_by_0_001", "0.55", "0.02", {550, 20, 550, 20}},
    {"0_5x0_02_by_0_001", "0.5", "0.02", {500, 20, 500, 20}},
    {"0_7x0_01_by_0_001", "0.7", "0.01", {700, 10, 700, 10}},
    {"0_8x0_04_by_0_002", "0.8", "0.04", {400, 20, 400, 20}},
    {"1x0_05_by_0_001", "1.", "0.05", {1000, 50, 1000, 50}},
    {"1x0_1_by_0_01", "1.", "0.1", {100, 10, 100, 10}},
    {"1x0_01_by_0_001", "1.", "0.01", {1000, 10, 1000, 10}},
    {"1x0_001_by_0_001", "1.", "0.001", {1000, 1, 1000, 1}},
    {"0_2x0_001_by_0_001", "0.2", "0.001", {200, 1, 200, 1}},
    {"0_3x0_003_by_0_001", "0.3", "0.003", {300, 3, 300, 3}},
    {"0_25x0_005_by_0_001", "0.25", "0.005", {250, 5, 250, 5}},
    {"0_5x0_01_by_0_005", "0.5", "0.01", {100, 2, 100, 2}},
    {"2x0_02_by_0_01", "2.", "0.02", {200, 2, 200, 2}},
    {"10x0_01_by_0_01", "10.", "0.01", {1000, 1, 1000, 1}},
    {"60x2_by_0_1", "60.", "2.", {600, 20, 600, 20}},
    {"600x1_by_1", "600.", "1.", {600, 1, 600, 1}},
};

enum class Mesher { trih, tria };

// The names in the test list.
void PrintTo(const Domain& d, std::ostream* os) {
    *os << d.name;
}
void PrintTo(Mesher m, std::ostream* os) {
    *os << (m == Mesher::trih ? "TRIH" : "TRIA");
}

// The command file: the corners, the four lines, the mesher's block (one component of the
// four lines, no given point; TRIH with interior points, TRIA with the normal choice of the
// front segment) and the saving of the mesh.
std::string command_file(const Domain& d, Mesher m) {
    std::ostringstream s;
    s << "'BALAYAGE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 " << d.w << " 0.\n3 3 " << d.w << " " << d.h
      << "\n4 4 0. " << d.h << "\nLIGN 0\n4\n";
    for (int k = 0; k < 4; ++k)
        s << k + 1 << " " << d.segments[static_cast<std::size_t>(k)] + 1 << " " << k + 1 << " "
          << (k + 1) % 4 + 1 << " " << 11 + k << " 0 1.\n";
    s << (m == Mesher::trih ? "TRIH" : "TRIA") << " 0\n1 1 4 1\n1 2 3 4\n1 0 "
      << (m == Mesher::trih ? 1 : 0) << "\n4\nSAUV 1\n1 0 'maillage.nopo'\nFIN\n";
    return s.str();
}

// The last lines of a listing, where a run that gave up says why.
std::string tail(const std::string& listing, int lines = 25) {
    std::size_t at = listing.size();
    for (int n = 0; n <= lines && at != std::string::npos && at > 0; ++n)
        at = listing.rfind('\n', at - 1);
    return at == std::string::npos ? listing : listing.substr(at + 1);
}

// The lines of a listing that hold TEXT, at most five of them.
std::string lines_holding(const std::string& listing, const std::string& text) {
    std::istringstream in(listing);
    std::string line, out;
    int n = 0;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos && n++ < 5) out += line + "\n";
    return out;
}

using Case = std::tuple<Domain, Mesher>;

// Each domain of TABLE by TRIH, and by TRIA unless it is too fine for TRIA's room.
template <std::size_t N> std::vector<Case> cases(const Domain (&table)[N]) {
    std::vector<Case> out;
    for (const Domain& d : table) {
        out.emplace_back(d, Mesher::trih);
        if (!d.trih_only) out.emplace_back(d, Mesher::tria);
    }
    return out;
}

class MesherSweep : public ::testing::TestWithParam<Case> {};

TEST_P(MesherSweep, MeshesTheWholeDomain) {
    const auto& [d, mesher] = GetParam();
    testsupport::RunDirectory dir;
    const int status = dir.run({{"job.cmd", command_file(d, mesher)}});
    const std::string& out = dir.listing();
    ASSERT_EQ(status, 0) << tail(out);
    EXPECT_EQ(lines_holding(out, "ERREUR"), "");
    EXPECT_EQ(lines_holding(out, "runtime error"), "");
    EXPECT_EQ(lines_holding(out, "Sanitizer"), "");

    const std::string path = dir.path() + "/maillage.nopo";
    const testsupport::SavedNopo m = testsupport::read_nopo_file(path);
    EXPECT_EQ(testsupport::check_plane_mesh(m), "");

    // The contour points come first in contour order from the corner (0, 0): side k holds
    // its points from its first corner on.
    const double w = std::stod(d.w), h = std::stod(d.h);
    const double corner[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    std::vector<BoundaryEdge> edges;
    std::vector<std::array<double, 2>> where;
    for (int k = 0; k < 4; ++k) {
        const int n = d.segments[static_cast<std::size_t>(k)];
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            where.push_back({corner[k][0] + t * (corner[k + 1][0] - corner[k][0]),
                             corner[k][1] + t * (corner[k + 1][1] - corner[k][1])});
        }
    }
    const auto nb = static_cast<std::int32_t>(where.size());
    for (std::int32_t p = 1, side = 0, left = d.segments[0]; p <= nb; ++p) {
        edges.push_back({p, p % nb + 1, 11 + side});
        if (--left == 0 && side < 3) left = d.segments[static_cast<std::size_t>(++side)];
    }
    const auto c = testsupport::check_triangle_mesh(m, edges, w * h, 1e-6 * w * h);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
    ASSERT_GE(m.coordinates.size(), 2 * where.size());
    int misplaced = 0;
    for (std::size_t p = 0; p < where.size(); ++p)
        for (int x = 0; x < 2; ++x)
            if (std::fabs(m.coordinates[2 * p + static_cast<std::size_t>(x)] -
                          where[p][static_cast<std::size_t>(x)]) > 1e-6 * std::max(w, h) &&
                ++misplaced <= 5)
                ADD_FAILURE() << "point " << p + 1 << " is not where the contour gives it";
    // A disc: NE = 2 NP - NB - 2 once every point is a vertex and the boundary is one loop.
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[4], 2 * m.nop2[21] - nb - 2);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const auto& [d, mesher] = info.param;
    return std::string(mesher == Mesher::trih ? "TRIH_" : "TRIA_") + d.name;
}

INSTANTIATE_TEST_SUITE_P(UnevenSquares, MesherSweep, ::testing::ValuesIn(cases(squares)),
                         case_name);

INSTANTIATE_TEST_SUITE_P(ThinRectangles, MesherSweep, ::testing::ValuesIn(cases(rectangles)),
                         case_name);

} // namespace
