// The splits of pentahedra and hexahedra into tetrahedra, over every combination of the
// diagonal codes of their quadrilateral faces: positive volumes that sum to the element's, and
// on each quadrilateral face the diagonal that its code names.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "gen3d/tetr.h"

namespace {

using P = std::array<double, 3>;
using Pieces = std::array<std::array<std::int32_t, 4>, 6>;

// The reference elements with their local numbering.
const std::vector<P> cube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<P> prism = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
// Their quadrilateral faces in element order (positions 1 to 4).
const std::vector<std::array<int, 4>> cube_quads = {{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5},
                                                    {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}};
const std::vector<std::array<int, 4>> prism_quads = {{1, 4, 6, 3}, {1, 2, 5, 4}, {2, 3, 6, 5}};

double volume(const std::vector<P>& x, const std::array<std::int32_t, 4>& t) {
    P a{}, b{}, c{};
    for (int d = 0; d < 3; ++d) {
        a[d] = x[t[1] - 1][d] - x[t[0] - 1][d];
        b[d] = x[t[2] - 1][d] - x[t[0] - 1][d];
        c[d] = x[t[3] - 1][d] - x[t[0] - 1][d];
    }
    return (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
            a[2] * (b[0] * c[1] - b[1] * c[0])) /
           6;
}

// Every split that a combination holds; each tetrahedron positive, the sum the element's, and
// each face cut along the diagonal of its code (the other diagonal appears in no piece).
void check(const std::vector<P>& x, const std::vector<std::array<int, 4>>& quads, double total,
           int npieces, bool hexahedron) {
    const int n = static_cast<int>(quads.size());
    int with_split = 0;
    for (int index = 0; index < (1 << n); ++index) {
        SCOPED_TRACE(index);
        std::array<std::int32_t, 6> codes{};
        for (int k = 0; k < n; ++k)
            codes[static_cast<std::size_t>(k)] = 1 + ((index >> k) & 1);
        Pieces pieces{};
        std::int32_t count = 0;
        if (hexahedron)
            gen3d::dhext1(codes, pieces, count, 0);
        else
            gen3d::dpent1(codes, pieces, count);
        if (count == 0) continue;
        ++with_split;
        ASSERT_EQ(count, npieces);
        double sum = 0;
        std::set<std::pair<int, int>> edges;
        for (int p = 0; p < count; ++p) {
            const auto& t = pieces[static_cast<std::size_t>(p)];
            const double v = volume(x, t);
            EXPECT_GT(v, 1e-12) << "piece " << p;
            sum += v;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    edges.insert(std::minmax(t[static_cast<std::size_t>(i)],
                                             t[static_cast<std::size_t>(j)]));
        }
        EXPECT_NEAR(sum, total, 1e-12);
        for (int f = 0; f < n; ++f) {
            const auto& q = quads[static_cast<std::size_t>(f)];
            const auto d13 = std::minmax(q[0], q[2]), d24 = std::minmax(q[1], q[3]);
            const bool first = codes[static_cast<std::size_t>(f)] == 1;
            EXPECT_EQ(edges.count(first ? d13 : d24), 1u) << "face " << f + 1;
            EXPECT_EQ(edges.count(first ? d24 : d13), 0u) << "face " << f + 1;
        }
    }
    EXPECT_EQ(with_split, hexahedron ? 46 : 6);
}

TEST(TetraSplits, EveryPentahedronSplit) {
    check(prism, prism_quads, 0.5, 3, false);
}

TEST(TetraSplits, EveryHexahedronSplit) {
    check(cube, cube_quads, 1.0, 6, true);
}

TEST(TetraSplits, ElementsNumberedInOrderTakeTheFirstCombination) {
    Pieces pieces{};
    std::int32_t count = 0;
    const std::vector<std::int32_t> hex = {1, 2, 3, 4, 5, 6, 7, 8};
    gen3d::de3dt2(hex, 7, pieces, count, 0);
    ASSERT_EQ(count, 6);
    const Pieces want = {
        {{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 8}, {1, 8, 3, 4}, {1, 5, 7, 8}, {1, 6, 7, 5}}};
    EXPECT_EQ(pieces, want);
    const std::vector<std::int32_t> pent = {11, 12, 13, 14, 15, 16};
    gen3d::de3dt2(pent, 6, pieces, count, 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pieces[0], (std::array<std::int32_t, 4>{1, 6, 2, 3}));
    EXPECT_EQ(pieces[1], (std::array<std::int32_t, 4>{1, 5, 2, 6}));
    EXPECT_EQ(pieces[2], (std::array<std::int32_t, 4>{1, 6, 4, 5}));
}

} // namespace
