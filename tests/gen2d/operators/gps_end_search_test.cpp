// The search of the two ends of a pseudo-diameter against the plain search that builds every
// candidate's level structure with gibb4 (each one abandoned at the width of the best end so
// far) on meshes whose candidates are many: the same start and end nodes, the same two level
// structures, the same depth and tie flag, whatever the numbering of the nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "gen2d/operators/gibbs.h"
#include "gen2d/operators/gps_steps.h"

namespace {

using V = std::vector<std::int32_t>;

struct Graph {
    std::int32_t noe = 0;
    V mune, nvoi, deg;
};

// The node lists as the renumbering builds them: the distinct nodes of the elements holding
// the node, itself included, in order of first occurrence.
Graph graph_of(std::int32_t noe, const std::vector<V>& elements) {
    std::vector<std::vector<std::size_t>> holding(static_cast<std::size_t>(noe) + 1);
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (std::int32_t n : elements[e])
            holding[static_cast<std::size_t>(n)].push_back(e);
    Graph g;
    g.noe = noe;
    g.mune.push_back(1);
    for (std::int32_t i = 1; i <= noe; ++i) {
        V list;
        for (std::size_t e : holding[static_cast<std::size_t>(i)])
            for (std::int32_t n : elements[e])
                if (std::ranges::find(list, n) == list.end()) list.push_back(n);
        g.nvoi.insert(g.nvoi.end(), list.begin(), list.end());
        g.mune.push_back(static_cast<std::int32_t>(g.nvoi.size()) + 1);
        g.deg.push_back(static_cast<std::int32_t>(list.size()) - 1);
    }
    return g;
}

// An NX x NY grid of quadrangles (or triangles, two a square) with the squares listed in
// HOLES left out; node numbers given by a permutation of the row order drawn from SEED (0: the
// row order itself).
Graph grid(int nx, int ny, bool triangles, unsigned seed,
           const std::vector<std::pair<int, int>>& holes = {}) {
    V number(static_cast<std::size_t>((nx + 1) * (ny + 1)));
    std::iota(number.begin(), number.end(), 1);
    if (seed != 0) std::shuffle(number.begin(), number.end(), std::mt19937(seed));
    auto p = [&](int i, int j) { return number[static_cast<std::size_t>(j * (nx + 1) + i)]; };
    std::vector<V> el;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            if (std::ranges::find(holes, std::pair{i, j}) != holes.end()) continue;
            if (triangles) {
                el.push_back({p(i, j), p(i + 1, j), p(i + 1, j + 1)});
                el.push_back({p(i, j), p(i + 1, j + 1), p(i, j + 1)});
            } else {
                el.push_back({p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)});
            }
        }
    return graph_of(static_cast<std::int32_t>(number.size()), el);
}

struct Ends {
    std::int32_t start = 0, end = 0, tie = 0, depth = 0;
    V lstart, lend;
    bool operator==(const Ends&) const = default;
};

// The plain search: every candidate's structure built by gibb4 on a cleared level array.
// LATE counts the deeper candidates found after the first one of a list.
Ends plain(const Graph& g, std::int32_t start, int* late = nullptr) {
    const auto noe = static_cast<std::size_t>(g.noe);
    V level(noe), lstart(noe), lend(noe), list(noe + 1), last(noe), cand(noe);
    std::int32_t limit = g.noe, candidate = start, startw = 0, endw = 0, ncand = 0, ci = 0, end = 0;
    bool first = true;
    for (;;) {
        std::ranges::fill(level, 0);
        std::int32_t lastw = 0, lastfirst = 0, nlev = 1, maxw = 0;
        ops::gibb4(candidate, g.nvoi, g.mune, level, list, lastw, lastfirst, nlev, maxw, limit);
        if (first || nlev - 1 > ops::gibbcc.depth()) {
            if (!first && ci > 1 && late != nullptr) ++*late;
            if (maxw >= limit && limit < g.noe) {
                std::ranges::fill(level, 0);
                nlev = 1;
                ops::gibb4(candidate, g.nvoi, g.mune, level, list, lastw, lastfirst, nlev, maxw,
                           g.noe);
            }
            first = false;
            start = candidate;
            ops::gibbcc.depth() = nlev - 1;
            limit = g.noe;
            startw = maxw;
            lstart = level;
            for (std::int32_t k = 1; k <= lastw; ++k)
                last[static_cast<std::size_t>(k - 1)] =
                    list[static_cast<std::size_t>(lastfirst + k - 2)];
            ncand = 0;
            ops::gibb5(cand, last, ncand, lastw, g.deg);
            ci = 1;
            candidate = cand[0];
            continue;
        }
        if (maxw < limit) {
            limit = maxw;
            end = candidate;
            endw = maxw;
            lend = level;
        }
        if (ci >= ncand)
            return {start, end, endw <= startw ? 2 : 1, ops::gibbcc.depth(), lstart, lend};
        candidate = cand[static_cast<std::size_t>(ci++)];
    }
}

Ends searched(const Graph& g, std::int32_t start) {
    const auto noe = static_cast<std::size_t>(g.noe);
    V level(noe, 7), lstart(noe, 7), lend(noe, 7), list(noe), last(noe), cand(noe);
    Ends r;
    r.start = start;
    ops::gibb3(g.noe, r.start, r.end, g.nvoi, g.mune, level, lstart, lend, g.deg, list, last, cand,
               r.tie);
    r.depth = ops::gibbcc.depth();
    r.lstart = lstart;
    r.lend = lend;
    return r;
}

// The node of least degree, the lowest of them, as the numbering starts.
std::int32_t lowest_of_least_degree(const Graph& g) {
    return static_cast<std::int32_t>(std::ranges::min_element(g.deg) - g.deg.begin()) + 1;
}

// The squares of an NX x NY grid left out at random, about one in EVERY.
std::vector<std::pair<int, int>> random_holes(int nx, int ny, int every, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> holes;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            if (rng() % static_cast<unsigned>(every) == 0) holes.emplace_back(i, j);
    return holes;
}

TEST(GpsEndSearch, SameEndsAsThePlainSearch) {
    struct Case {
        const char* name;
        Graph g;
    };
    const std::vector<Case> cases = {
        {"quadrangles 12 x 12", grid(12, 12, false, 0)},
        {"quadrangles 12 x 12 scrambled", grid(12, 12, false, 7)},
        {"quadrangles 25 x 9 scrambled", grid(25, 9, false, 11)},
        {"triangles 14 x 14 scrambled", grid(14, 14, true, 3)},
        {"triangles 30 x 4", grid(30, 4, true, 0)},
        {"quadrangles with holes",
         grid(16, 16, false, 5, {{3, 3}, {4, 3}, {8, 9}, {12, 2}, {7, 7}, {7, 8}})},
        {"L-shaped triangles",
         grid(10, 10, true, 9,
              {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {5, 6}, {6, 6}, {7, 6}, {8, 6},
               {9, 6}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {5, 8}, {6, 8}, {7, 8},
               {8, 8}, {9, 8}, {5, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}})},
        // Candidate lists long enough for their structures to be built ahead of the search,
        // several at a time.
        {"quadrangles 70 x 70", grid(70, 70, false, 0)},
        {"quadrangles 70 x 70 scrambled", grid(70, 70, false, 21)},
        {"quadrangles 120 x 25 scrambled", grid(120, 25, false, 22)},
        {"triangles 80 x 40 scrambled", grid(80, 40, true, 23)},
        {"quadrangles 60 x 60 with holes", grid(60, 60, false, 24, random_holes(60, 60, 9, 1))},
        {"triangles 60 x 60 with holes", grid(60, 60, true, 25, random_holes(60, 60, 7, 2))},
        {"quadrangles 50 x 50 with many holes", grid(50, 50, false, 0, random_holes(50, 50, 3, 3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From the numbering's own start, and from a few others.
        for (std::int32_t s : {lowest_of_least_degree(c.g), 1, c.g.noe / 3, c.g.noe / 2, c.g.noe}) {
            SCOPED_TRACE(s);
            EXPECT_EQ(searched(c.g, s), plain(c.g, s));
        }
    }
}

// A 100 x 80 quadrangle grid (nodes numbered row by row) with a path of 30 edges hanging from
// the middle of its bottom side. From the bottom left corner the candidates are the nodes of
// the right side, its two corners first, the bottom one before the top one; the top corner
// lies 110 edges from the end of the path, deeper than the start, and its levels stay
// narrower than those of the bottom corner, which the path widens by one node.
Graph hairy_grid() {
    const int nx = 100, ny = 80;
    auto p = [&](int i, int j) { return j * (nx + 1) + i + 1; };
    std::vector<V> el;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            el.push_back({p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)});
    std::int32_t noe = (nx + 1) * (ny + 1);
    std::int32_t tip = p(nx / 2, 0);
    for (int k = 0; k < 30; ++k) {
        el.push_back({tip, noe + 1});
        tip = ++noe;
    }
    return graph_of(noe, el);
}

TEST(GpsEndSearch, DeeperCandidateLateInALongList) {
    const Graph g = hairy_grid();
    int late = 0;
    const Ends p = plain(g, 1, &late);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(p.start, 81 * 101);
    EXPECT_EQ(searched(g, 1), p);
    // From the end of the path, and from a node of the right side.
    for (std::int32_t s : {g.noe, 40 * 101})
        EXPECT_EQ(searched(g, s), plain(g, s));
}

TEST(GpsEndSearch, StaysInThePartOfItsStart) {
    // Two separate grids in one graph: the search from a node of the second one leaves the
    // first one at level 0 in both structures.
    const Graph a = grid(6, 5, false, 0);
    std::vector<V> el;
    for (std::int32_t i = 1; i <= a.noe; ++i)
        for (std::int32_t n = 0; n < 2; ++n) {
            V e;
            for (auto p = a.mune[static_cast<std::size_t>(i - 1)];
                 p < a.mune[static_cast<std::size_t>(i)]; ++p)
                e.push_back(a.nvoi[static_cast<std::size_t>(p - 1)] + n * a.noe);
            el.push_back(e);
        }
    const Graph g = graph_of(2 * a.noe, el);
    for (std::int32_t s : {1, a.noe + 1, 2 * a.noe}) {
        SCOPED_TRACE(s);
        const Ends r = searched(g, s), p = plain(g, s);
        EXPECT_EQ(r, p);
        const std::int32_t off = s > a.noe ? 0 : a.noe;
        for (std::int32_t k = 0; k < a.noe; ++k) {
            EXPECT_EQ(r.lstart[static_cast<std::size_t>(k + off)], 0);
            EXPECT_EQ(r.lend[static_cast<std::size_t>(k + off)], 0);
        }
    }
}

} // namespace
