// The Gibbs-Poole-Stockmeyer numbering on small graphs whose numbering is worked out by hand,
// and its sorts and measures. A graph is given by its elements (lists of nodes); the node
// lists are built here as the renumbering describes them: the distinct nodes of the elements
// holding the node, itself included, in order of first occurrence.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "gen2d/operators/gibbs.h"
#include "gen2d/operators/gps_steps.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;

struct Graph {
    V mune, nvoi;
};

Graph graph_of(std::int32_t noe, const std::vector<V>& elements) {
    Graph g;
    g.mune.push_back(1);
    for (std::int32_t i = 1; i <= noe; ++i) {
        V list;
        for (const auto& e : elements)
            if (std::ranges::find(e, i) != e.end())
                for (std::int32_t n : e)
                    if (std::ranges::find(list, n) == list.end()) list.push_back(n);
        g.nvoi.insert(g.nvoi.end(), list.begin(), list.end());
        g.mune.push_back(static_cast<std::int32_t>(g.nvoi.size()) + 1);
    }
    return g;
}

// The new numbers (NOE + 1 words) that the numbering gives.
V numbering(std::int32_t noe, const Graph& g) {
    base::SuperArray M(100000);
    meshtest::init_super_array(M);
    V nnew(static_cast<std::size_t>(noe) + 1, 0);
    ops::gibb1(M, noe, g.mune, g.nvoi, nnew);
    nnew.pop_back();
    return nnew;
}

// The half-bandwidth of a numbering of the graph: over the rows with another node, the
// largest new(i) - the smallest new(j) of its list, plus 1.
std::int32_t half_band(std::int32_t noe, const Graph& g, const V& nnew) {
    std::int32_t b = 0;
    for (std::int32_t i = 1; i <= noe; ++i) {
        const auto first = g.mune[static_cast<std::size_t>(i - 1)];
        const auto end = g.mune[static_cast<std::size_t>(i)];
        if (end - first < 2) continue;
        std::int32_t m = nnew[static_cast<std::size_t>(i - 1)];
        for (auto p = first; p < end; ++p)
            m = std::min(
                m, nnew[static_cast<std::size_t>(g.nvoi[static_cast<std::size_t>(p - 1)] - 1)]);
        b = std::max(b, nnew[static_cast<std::size_t>(i - 1)] - m + 1);
    }
    return b;
}

TEST(GpsNumbering, PathNumberedAlongItself) {
    // The path 2 - 4 - 1 - 3: from the end 2 of least degree, one node a level.
    const Graph g = graph_of(4, {{2, 4}, {4, 1}, {1, 3}});
    EXPECT_EQ(g.nvoi, (V{4, 1, 3, 2, 4, 1, 3, 2, 4, 1}));
    EXPECT_EQ(numbering(4, g), (V{3, 1, 4, 2}));
}

TEST(GpsNumbering, PathAlreadyInOrderStays) {
    // Equal half-bandwidths: the new numbering is used, and it is the same.
    EXPECT_EQ(numbering(4, graph_of(4, {{1, 2}, {2, 3}, {3, 4}})), (V{1, 2, 3, 4}));
}

TEST(GpsNumbering, TwoPartsAndANodeWithoutElement) {
    // Node 5 belongs to no element: it takes the last number before any pass. Each part is one
    // pass from its lowest node of least degree.
    const Graph g = graph_of(5, {{1, 3}, {2, 4}});
    EXPECT_EQ(numbering(5, g), (V{1, 3, 2, 4, 5}));
}

TEST(GpsNumbering, NodesAloneTakeTheLastNumbers) {
    // Nodes 2 and 4 are elements of their own (degree 0): they get 5 and 4 in increasing order
    // before the pass numbers the segment (1, 3) from the front.
    const Graph g = graph_of(5, {{1, 3}, {2}, {4}, {3, 5}});
    const V n = numbering(5, g);
    EXPECT_EQ(n[1], 5);
    EXPECT_EQ(n[3], 4);
    EXPECT_EQ((V{n[0], n[2], n[4]}), (V{1, 2, 3}));
}

TEST(GpsNumbering, GridNumberedAcrossItsShortSide) {
    // A strip of 1 x 6 quadrangles numbered along its length on one side, then the other:
    // half-bandwidth 8. The new numbering runs across the strip: 2 columns of nodes a level.
    std::vector<V> quads;
    for (std::int32_t k = 1; k <= 6; ++k)
        quads.push_back({k, k + 7, k + 8, k + 1});
    const Graph g = graph_of(14, quads);
    V identity(14);
    std::iota(identity.begin(), identity.end(), 1);
    EXPECT_EQ(half_band(14, g, identity), 9);
    const V n = numbering(14, g);
    V sorted = n;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, identity);
    EXPECT_EQ(half_band(14, g, n), 4);
    // Nodes k and k + 7 of one cross-section get consecutive numbers.
    for (std::int32_t k = 1; k <= 7; ++k)
        EXPECT_EQ(std::abs(n[static_cast<std::size_t>(k - 1)] - n[static_cast<std::size_t>(k + 6)]),
                  1)
            << k;
}

TEST(Gibb5, AppendsByDegreeKeepingTheOrderOfEquals) {
    // Lists of every length up to 40 (short neighbour lists and long last levels), with few
    // distinct degrees so that equal ones abound: appended after two nodes already there, in
    // the order of a stable sort by degree.
    std::mt19937 rng(5);
    V deg(60);
    for (auto& d : deg)
        d = static_cast<std::int32_t>(rng() % 4) - 1;
    for (std::int32_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        V src(static_cast<std::size_t>(n));
        for (auto& v : src)
            v = static_cast<std::int32_t>(rng() % deg.size()) + 1;
        V dest(static_cast<std::size_t>(n) + 2, -7);
        dest[0] = 60;
        dest[1] = 59;
        std::int32_t ndest = 2;
        ops::gibb5(dest, src, ndest, n, deg);
        EXPECT_EQ(ndest, n + 2);
        V expected = src;
        std::ranges::stable_sort(expected, [&](std::int32_t x, std::int32_t y) {
            return deg[static_cast<std::size_t>(x - 1)] < deg[static_cast<std::size_t>(y - 1)];
        });
        expected.insert(expected.begin(), {60, 59});
        EXPECT_EQ(dest, expected);
    }
}

TEST(Shell, OrdersByKeyWithoutMovingThem) {
    const V key = {5, 3, 9, 3, 1, 7, 2, 8, 6, 4, 0, 11, 10, 12, 5, 3};
    V perm(key.size());
    ops::shell(key, static_cast<std::int32_t>(key.size()), perm);
    for (std::size_t i = 1; i < perm.size(); ++i)
        EXPECT_LE(key[static_cast<std::size_t>(perm[i - 1] - 1)],
                  key[static_cast<std::size_t>(perm[i] - 1)]);
    V sorted = perm;
    std::ranges::sort(sorted);
    V identity(key.size());
    std::iota(identity.begin(), identity.end(), 1);
    EXPECT_EQ(sorted, identity);
    // One key: PERM(1) = 1.
    V one(1);
    ops::shell(V{7}, 1, one);
    EXPECT_EQ(one, V{1});
}

TEST(Taipro, ProfilesCountTheDiagonal) {
    // The path 2 - 4 - 1 - 3 and its numbering along the path.
    const Graph g = graph_of(4, {{2, 4}, {4, 1}, {1, 3}});
    const V nnew = {3, 1, 4, 2, 0};
    std::int64_t before = 0, after = 0;
    ops::taipro(4, g.mune, g.nvoi, nnew, before, after);
    // Rows before: 1 - 1, 2 - 2, 3 - 1, 4 - 1 = 5, plus 4 diagonals.
    EXPECT_EQ(before, 9);
    // After: new rows 3 - 2, 1 - 1, 4 - 3, 2 - 1 = 3, plus 4.
    EXPECT_EQ(after, 7);
    const V kept = {0, 0, 0, 0, 0};
    ops::taipro(4, g.mune, g.nvoi, kept, before, after);
    EXPECT_EQ(after, before);
}

} // namespace
