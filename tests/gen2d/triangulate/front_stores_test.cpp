// The stores of the front: point counts, oriented segments, the updates of a front step and
// the choice of the front segment, checked against the walk of the whole segment tree.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "front_fixture.h"

namespace {

using tri::KeyTree;
using W = std::int32_t;

// The count of POINT in the cell KEY, -1 when absent.
W count_of(const tri::PointTree& t, W key, W point) {
    W node = 0, parent = 0;
    tri::rchcle(key, t, node, parent);
    if (node == 0) return -1;
    // Points of one cell form a list from first through psu, ended by 0. A missing cell and a
    // missing point both give -1.
    for (W k = KeyTree::w(t.first, node); k != 0; k = KeyTree::w(t.psu, k))
        if (KeyTree::w(t.pts, k) == point) return KeyTree::w(t.pca, k);
    return -1;
}

bool has_segment(const tri::SegmentTree& t, W key, W a, W b) {
    W node = 0, parent = 0, item = 0, prev = 0;
    // The search compares the ends in the order given, so a stored 2-1 does not answer for 1-2.
    tri::rchseg(key, a, b, t, node, parent, item, prev);
    return item != 0;
}

// Every segment of the store, in the order of the walk of the tree in key order.
std::vector<std::pair<W, W>> all_segments(fronttest::Stores& s) {
    std::vector<std::pair<W, W>> out;
    const auto& t = s.st.segs;
    W top = 0;
    // The walk borrows the fixture's stack array as scratch space and overwrites what it held.
    std::vector<W>& pile = s.pil;
    if (t.root != 0) tri::empile(t.root, pile, top, t.nmax);
    while (top > 0) {
        W n = 0;
        tri::depile(n, pile, top, t.nmax);
        // A negative entry is a node whose left side is already listed, so its own segments come
        // out now; a positive entry still has to be opened.
        if (n < 0) {
            for (W k = KeyTree::w(t.first, -n); k != 0; k = KeyTree::w(t.ssu, k))
                out.emplace_back(KeyTree::w(t.se1, k), KeyTree::w(t.se2, k));
            continue;
        }
        // Pushed in reverse, because the last entry pushed is the first one out. A root 1 with
        // left child 2 and right child 3 pushes 3, -1, 2, and the nodes are listed as 2, 1, 3.
        if (KeyTree::w(t.right, n) != 0) tri::empile(KeyTree::w(t.right, n), pile, top, t.nmax);
        tri::empile(-n, pile, top, t.nmax);
        if (KeyTree::w(t.left, n) != 0) tri::empile(KeyTree::w(t.left, n), pile, top, t.nmax);
    }
    return out;
}

// The segment that the full walk chooses: smallest lower end, then upper end, first met.
std::pair<W, W> walked_choice(fronttest::Stores& s) {
    W lo = INT_MAX, hi = INT_MAX;
    std::pair<W, W> best{0, 0};
    for (auto [a, b] : all_segments(s)) {
        const W l = std::min(a, b), h = std::max(a, b);
        // The strict comparison keeps the first of two equals: 1-2 and 2-1 both compare as (1, 2),
        // so the order of the walk decides which orientation is returned. An empty store gives {0,
        // 0}.
        if (l < lo || (l == lo && h < hi)) {
            lo = l;
            hi = h;
            best = {a, b};
        }
    }
    return best;
}

TEST(PointStore, SecondInsertionAddsToTheCountAndRemovalAtZeroEmptiesTheCell) {
    fronttest::Stores s(10);
    auto& t = s.st.pts;
    tri::inspnt(7, 3, 2, t);
    tri::inspnt(7, 3, 1, t);
    EXPECT_EQ(count_of(t, 7, 3), 3);
    tri::inspnt(7, 4, 2, t);
    // Takes off the whole count of 2 + 1. Point 4 shares cell 7, so the node must outlive point 3
    // and the root stays set.
    tri::suppnt(7, 3, 3, t);
    EXPECT_EQ(count_of(t, 7, 3), -1);
    EXPECT_NE(t.root, 0);
    tri::suppnt(7, 4, 2, t);
    EXPECT_EQ(t.root, 0);
    // Point 3 had item 1 and point 4 item 2; they were freed in that order.
    EXPECT_EQ(t.free_item, 2); // the last item freed heads the chain
}

TEST(PointStore, MissingKeyPointAndFullStoreAreReported) {
    fronttest::Stores s(1);
    auto& t = s.st.pts;
    EXPECT_EQ(fronttest::printed([&] { tri::suppnt(5, 1, 1, t); }),
              " ERREUR (SUPPNT) : LA CLE 5 N'EXISTE PAS !\n");
    // Uses up the only item of this store. The next insertion goes to the same cell, so it needs
    // no new node and fails for want of an item alone.
    tri::inspnt(5, 1, 2, t);
    EXPECT_EQ(fronttest::printed([&] { tri::suppnt(5, 2, 1, t); }),
              " ERREUR (SUPPNT) : LE POINT 2 N'EXISTE PAS !\n");
    EXPECT_EQ(fronttest::printed([&] { tri::inspnt(5, 2, 2, t); }),
              " ERREUR (INSPNT) : LE TABLEAU PSUIV EST PLEIN !\n");
    // The refused insertion must leave no trace: point 2 is absent and point 1 keeps its count.
    EXPECT_EQ(count_of(t, 5, 2), -1);
    EXPECT_EQ(count_of(t, 5, 1), 2);
}

TEST(SegmentStore, OppositeOrientationsAreTwoItemsAndRemovalNamesTheOrientation) {
    fronttest::Stores s(10);
    auto& t = s.st.segs;
    tri::insseg(4, 1, 2, t);
    tri::insseg(4, 2, 1, t);
    EXPECT_TRUE(has_segment(t, 4, 1, 2));
    EXPECT_TRUE(has_segment(t, 4, 2, 1));
    W node = 0, parent = 0, item = 0, prev = 0;
    tri::rchseg(4, 1, 2, t, node, parent, item, prev);
    // Segment 1-2 is item 1 and 2-1 is item 2, put in front of it, so the item before 1-2 is 2.
    EXPECT_EQ(prev, 2); // the later one heads the list
    tri::supseg(4, 1, 2, t);
    EXPECT_FALSE(has_segment(t, 4, 1, 2));
    EXPECT_TRUE(has_segment(t, 4, 2, 1));
    // Cell 4 still exists because it holds 2-1, so the message is about the segment and not about
    // the key.
    EXPECT_EQ(fronttest::printed([&] { tri::supseg(4, 1, 2, t); }),
              " ERREUR (SUPSEG) : LE SEG 1 2 N'EXISTE PAS !\n");
}

TEST(SegmentStore, FullItemStoreIsReported) {
    fronttest::Stores s(1); // 3 items
    auto& t = s.st.segs;
    // All three segments go under key 0 and share the single node, which makes the items run out
    // rather than the nodes.
    for (W k = 0; k < 3; ++k)
        tri::insseg(0, k + 1, k + 2, t);
    EXPECT_EQ(fronttest::printed([&] { tri::insseg(0, 8, 9, t); }),
              " ERREUR (INSSEG) : LE TABLEAU SSUIV EST PLEIN !\n");
    EXPECT_FALSE(has_segment(t, 0, 8, 9));
}

// A square 1-2-3-4 of side 2 from (1, 1), kernel numbering: four box points first.
struct SquareFront : testing::Test {
    fronttest::Stores s{40};
    tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy = std::vector<float>(2 * 40, 0.0f);
    std::vector<W> edges{5, 6, 6, 7, 7, 8, 8, 5};
    // Starts at a value other than 0 so that the tests can see initri reset it.
    W nt = 7;
    void SetUp() override {
        const float c[4][2] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
        for (int k = 0; k < 4; ++k) {
            xy[2 * (4 + k)] = c[k][0];
            xy[2 * (4 + k) + 1] = c[k][1];
        }
        tri::initri(4, 4 + 12, 40, xy, edges, 4, nt, g, s.st.pts, s.st.segs);
    }
    W key(W p) { return tri::cle(xy[2 * p - 2], xy[2 * p - 1], 0, 0, 1, 10, 1); }
    // Segments are filed under the cell of their midpoint, not of an end: 5-6 runs from (1, 1) to
    // (3, 1) and is looked up at (2, 1).
    W mid(W a, W b) {
        return tri::cle((xy[2 * a - 2] + xy[2 * b - 2]) / 2, (xy[2 * a - 1] + xy[2 * b - 1]) / 2, 0,
                        0, 1, 10, 1);
    }
};

TEST_F(SquareFront, BoundaryEntersWithCountTwoAndItsEdges) {
    EXPECT_EQ(nt, 0);
    for (W p = 5; p <= 8; ++p)
        EXPECT_EQ(count_of(s.st.pts, key(p), p), 2);
    EXPECT_EQ(all_segments(s).size(), 4u);
    for (W e = 0; e < 4; ++e)
        EXPECT_TRUE(has_segment(s.st.segs, mid(edges[2 * e], edges[2 * e + 1]), edges[2 * e],
                                edges[2 * e + 1]));
}

TEST_F(SquareFront, NewPointOpensTwoSegmentsAndClosingStepsEmptyTheFront) {
    // A point at the centre on the left of 5-6, then the three triangles that close the front.
    xy[2 * 16] = 2;
    xy[2 * 16 + 1] = 2;
    // Four boundary points and twelve more numbers after them are taken, so the new point becomes
    // 17 and its coordinates start at xy[2 * 16].
    W np = 16;
    std::vector<W> geo(3 * 10);
    tri::majtri(5, 6, 17, 2, 2, true, np, 40, xy, nt, 10, geo);
    EXPECT_EQ(np, 17);
    EXPECT_EQ(nt, 1);
    tri::majfro(5, 1, 1, 6, 3, 1, 17, 2, 2, true, g, s.st.pts, s.st.segs);
    EXPECT_FALSE(has_segment(s.st.segs, mid(5, 6), 5, 6));
    EXPECT_TRUE(has_segment(s.st.segs, mid(5, 17), 5, 17));
    EXPECT_TRUE(has_segment(s.st.segs, mid(17, 6), 17, 6));
    EXPECT_EQ(count_of(s.st.pts, key(17), 17), 2);
    // A point's count is the number of front segments that end at it. Point 5 lost 5-6 and gained
    // 5-17, so it stays at 2.
    EXPECT_EQ(count_of(s.st.pts, key(5), 5), 2);

    // 6-7 with the centre: 17-6 closes, 17-7 opens.
    tri::majfro(6, 3, 1, 7, 3, 3, 17, 2, 2, false, g, s.st.pts, s.st.segs);
    EXPECT_FALSE(has_segment(s.st.segs, mid(17, 6), 17, 6));
    EXPECT_TRUE(has_segment(s.st.segs, mid(17, 7), 17, 7));
    EXPECT_FALSE(has_segment(s.st.segs, mid(7, 17), 7, 17));
    // Point 6 has lost both 6-7 and 17-6, so it leaves the store.
    EXPECT_EQ(count_of(s.st.pts, key(6), 6), -1);
    // One segment closed and one opened at the centre, which now ends 5-17 and starts 17-7.
    EXPECT_EQ(count_of(s.st.pts, key(17), 17), 2);
    // 7-8 with the centre.
    tri::majfro(7, 3, 3, 8, 1, 3, 17, 2, 2, false, g, s.st.pts, s.st.segs);
    // 8-5 against the two segments 17 to 8 and 5 to 17: three removed, none added.
    ASSERT_EQ(all_segments(s).size(), 3u);
    tri::majfro(8, 1, 3, 5, 1, 1, 17, 2, 2, false, g, s.st.pts, s.st.segs);
    EXPECT_TRUE(all_segments(s).empty());
    EXPECT_EQ(s.st.segs.root, 0);
    EXPECT_EQ(s.st.pts.root, 0);
    // The segment store keeps this record beside the tree, and the two must run empty together.
    EXPECT_TRUE(s.st.segs.order.empty());
}

// Two triangles of boundary 5-6-7 and 5-8-9 that meet at point 5: the point counts its four
// edges and stays in the store until the second triangle closes.
TEST(PointStore, PointWhereTwoContoursMeetCountsItsFourEdges) {
    fronttest::Stores s(40);
    const tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy(2 * 40, 0.0f);
    const float c[5][2] = {{3, 3}, {5, 3}, {5, 5}, {1, 1}, {3, 1}};
    for (int k = 0; k < 5; ++k) {
        xy[2 * (4 + k)] = c[k][0];
        xy[2 * (4 + k) + 1] = c[k][1];
    }
    const std::vector<W> edges{5, 6, 6, 7, 7, 5, 5, 8, 8, 9, 9, 5};
    W nt = 0;
    tri::initri(5, 5 + 12, 40, xy, edges, 6, nt, g, s.st.pts, s.st.segs);
    auto key = [&](W p) { return tri::cle(xy[2 * p - 2], xy[2 * p - 1], 0, 0, 1, 10, 1); };
    // Two edges from each contour: 5-6 and 7-5, then 5-8 and 9-5.
    EXPECT_EQ(count_of(s.st.pts, key(5), 5), 4);
    for (W p = 6; p <= 9; ++p)
        EXPECT_EQ(count_of(s.st.pts, key(p), p), 2);
    const std::string out = fronttest::printed([&] {
        // Closes 5-6-7 with an existing point. Point 5 gives up two of its four edges and must
        // survive, since the second triangle still needs it; the output is captured because any
        // removal error would be printed.
        tri::majfro(5, 3, 3, 6, 5, 3, 7, 5, 5, false, g, s.st.pts, s.st.segs);
        EXPECT_EQ(count_of(s.st.pts, key(5), 5), 2);
        EXPECT_EQ(count_of(s.st.pts, key(7), 7), -1);
        tri::majfro(5, 3, 3, 8, 1, 1, 9, 3, 1, false, g, s.st.pts, s.st.segs);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(s.st.pts.root, 0);
    EXPECT_EQ(s.st.segs.root, 0);
}

TEST(SegmentChoice, NormalChoiceIsTheOneOfTheFullWalk) {
    // A fixed seed repeats the same operations on each run, so a reported operation number can be
    // found again.
    std::mt19937 rng(11);
    for (int round = 0; round < 30; ++round) {
        fronttest::Stores s(400);
        auto& t = s.st.segs;
        std::vector<std::pair<W, W>> live;
        std::vector<W> keys;
        std::vector<float> xy(2 * 60);
        for (auto& v : xy)
            v = static_cast<float>(rng() % 1000) / 100.0f;
        for (int op = 0; op < 600; ++op) {
            // Inserts about two times in three, so the store grows while removals stay frequent.
            // At most 600 insertions are made, well below its 1200 items.
            if (live.empty() || rng() % 3 != 0) {
                // Only 12 points are drawn from, so repeated segments, both orientations and
                // segments with equal ends turn up and put the handling of ties to the test.
                W a = static_cast<W>(rng() % 12) + 1, b = static_cast<W>(rng() % 12) + 1;
                // Stored under the cell of its midpoint, as the front does.
                const W k = tri::cle((xy[2 * a - 2] + xy[2 * b - 2]) / 2,
                                     (xy[2 * a - 1] + xy[2 * b - 1]) / 2, 0, 0, 1, 10, 1);
                tri::insseg(k, a, b, t);
                live.emplace_back(a, b);
                keys.push_back(k);
            } else {
                const std::size_t pick = rng() % live.size();
                // Removal needs the key used at insertion. Which of several identical copies is
                // picked does not matter, as they share key and ends.
                tri::supseg(keys[pick], live[pick].first, live[pick].second, t);
                live.erase(live.begin() + static_cast<long>(pick));
                // live and keys are parallel: both must lose the same position or later removals
                // would use a wrong key.
                keys.erase(keys.begin() + static_cast<long>(pick));
            }
            // With no segment left there is no choice to compare.
            if (live.empty()) continue;
            W i = 0, j = 0;
            float xi, yi, xj, yj, xm, ym, l;
            tri::chxseg(20, 0, t, xy, i, xi, yi, j, xj, yj, xm, ym, l);
            ASSERT_EQ(std::make_pair(i, j), walked_choice(s)) << "operation " << op;
        }
    }
}

TEST(SegmentChoice, FastChoiceTakesTheRootsFirstSegmentAboveAThousandPoints) {
    fronttest::Stores s(10);
    auto& t = s.st.segs;
    std::vector<float> xy(2 * 10, 1.0f);
    xy[2 * 3] = 4;           // point 4 at (4, 1)
    // Inserted first, so cell 5 becomes the root and cell 2 goes to its left. The normal choice is
    // 1-2, the fast one 3-4, which tells the two apart.
    tri::insseg(5, 3, 4, t); // root cell
    tri::insseg(2, 1, 2, t);
    W i = 0, j = 0;
    float xi, yi, xj, yj, xm, ym, l;
    // The fast choice needs both more than 1000 points and the option set to 1. This call fails
    // the first condition, being exactly at the limit, and the next one fails the second.
    tri::chxseg(1000, 1, t, xy, i, xi, yi, j, xj, yj, xm, ym, l);
    EXPECT_EQ(i, 1);
    tri::chxseg(1001, 0, t, xy, i, xi, yi, j, xj, yj, xm, ym, l);
    EXPECT_EQ(i, 1);
    tri::chxseg(1001, 1, t, xy, i, xi, yi, j, xj, yj, xm, ym, l);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 4);
    // Point 3 is at (1, 1) and point 4 at (4, 1): the middle is (1 + 4) / 2 = 2.5 and the length
    // 3.
    EXPECT_FLOAT_EQ(xm, 2.5f);
    EXPECT_FLOAT_EQ(l, 3.0f);
    fronttest::Stores empty(2);
    EXPECT_EQ(fronttest::printed(
                  [&] { tri::chxseg(4, 0, empty.st.segs, xy, i, xi, yi, j, xj, yj, xm, ym, l); }),
              " (CHXSEG) : L'ARBRE DES SEGMENTS EST VIDE !\n");
    // On an empty tree the outputs are left alone, so i still holds the answer of the call before.
    EXPECT_EQ(i, 3);
}

} // namespace
