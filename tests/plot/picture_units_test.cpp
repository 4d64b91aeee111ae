// The pieces of the plane pictures that work on arrays and blocks alone: the edge list and
// its sort, the reference colours, the view windows and the zooms, the frames.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "plot/colours.h"
#include "plot/edge_list.h"
#include "plot/frames.h"
#include "plot/state.h"
#include "plot/view_memory.h"
#include "runtime/units.h"

namespace {

using V = std::vector<std::int32_t>;

std::string printed(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

// Triangle records (nodes are the points), with the references of their three edges.
V triangles(const std::vector<std::array<std::int32_t, 6>>& t) {
    V n5;
    for (const auto& e : t) {
        const bool refs = e[3] != 0 || e[4] != 0 || e[5] != 0;
        // Reference kind 2: the three edges, then the three vertices.
        n5.insert(n5.end(), {3, refs ? 7 : 0, 1, 3, e[0], e[1], e[2]});
        if (refs) n5.insert(n5.end(), {2, e[3], e[4], e[5], 0, 0, 0});
    }
    return n5;
}

struct Edges {
    V list, marks;
    std::int32_t nbar = 0;
    bool ok = false;
    std::string said;
};
Edges build(const V& n5, std::int32_t ne, std::int32_t np, std::int32_t nbmax = 100) {
    Edges r;
    r.list.assign(static_cast<std::size_t>(4 * nbmax), 0);
    r.marks.assign(static_cast<std::size_t>(np), -1);
    r.said = printed([&] { r.ok = plot::consar(ne, np, 1, n5, r.list, nbmax, r.nbar, r.marks); });
    r.list.resize(static_cast<std::size_t>(4 * r.nbar));
    return r;
}

TEST(EdgeList, ASingleTriangleGivesItsThreeBoundaryEdges) {
    const Edges e = build(triangles({{1, 2, 3, 7, 0, 9}}), 1, 3);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.nbar, 3);
    // Sorted by (larger point, smaller point): (1,2), (3,1), (2,3).
    EXPECT_EQ(e.list, (V{1, 2, 7, 1, 3, 1, 9, 1, 2, 3, 0, 0}));
    EXPECT_EQ(e.marks, (V{1, 1, 1}));
}

TEST(EdgeList, ASharedEdgeIsKeptOnceAsInterior) {
    const Edges e = build(triangles({{1, 2, 3, 0, 0, 5}, {1, 3, 4, 5, 0, 0}}), 2, 4);
    ASSERT_EQ(e.nbar, 5);
    int interior = 0;
    for (std::int32_t i = 0; i < e.nbar; ++i) {
        const std::size_t a = static_cast<std::size_t>(4 * i);
        if (e.list[a + 3] >= 2) {
            ++interior;
            EXPECT_EQ(std::min(e.list[a], e.list[a + 1]), 1);
            EXPECT_EQ(std::max(e.list[a], e.list[a + 1]), 3);
            EXPECT_EQ(e.list[a + 3], 3); // with its reference 5
        }
    }
    EXPECT_EQ(interior, 1);
    EXPECT_EQ(e.marks, (V{1, 1, 1, 1}));
}

TEST(EdgeList, AnEdgeOfThreeOrFourElements) {
    // Three triangles on the edge (1, 2): two entries for it.
    const Edges three =
        build(triangles({{1, 2, 3, 0, 0, 0}, {2, 1, 4, 0, 0, 0}, {1, 2, 5, 0, 0, 0}}), 3, 5);
    int on12 = 0;
    for (std::int32_t i = 0; i < three.nbar; ++i)
        if (three.list[static_cast<std::size_t>(4 * i)] +
                three.list[static_cast<std::size_t>(4 * i + 1)] ==
            3)
            ++on12;
    EXPECT_EQ(on12, 2);
    // Four: the warning, four entries of reference 100 and code 3.
    const Edges four = build(
        triangles({{1, 2, 3, 0, 0, 0}, {2, 1, 4, 0, 0, 0}, {1, 2, 5, 0, 0, 0}, {2, 1, 6, 0, 0, 0}}),
        4, 6);
    EXPECT_NE(four.said.find(" %% WARNING CONSAR : MAILLAGE INCORRECT LES ARETES "
                             "    D'EXTREMITES CI DESSOUS SONT SUSPECTES\n"),
              std::string::npos);
    EXPECT_NE(four.said.find(" LA REFERENCE 100 EST AFFECTEES A CES ARETES "), std::string::npos);
    int suspect = 0;
    for (std::int32_t i = 0; i < four.nbar; ++i)
        if (four.list[static_cast<std::size_t>(4 * i + 2)] == 100 &&
            four.list[static_cast<std::size_t>(4 * i + 3)] == 3)
            ++suspect;
    EXPECT_EQ(suspect, 4);
}

TEST(EdgeList, MoreEdgesThanTheCapacityAreRefused) {
    const Edges e = build(triangles({{1, 2, 3, 0, 0, 0}, {1, 3, 4, 0, 0, 0}}), 2, 4, 5);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.said, " %% ERREUR CONSAR : TAILLE DE M INSUFFISANTE \n");
}

TEST(EdgeList, PointNumbersBeyondThirtyTwoBitKeys) {
    // 50000 points: the key max * (NP + 1) + min overflows 32 bits; edges still sort apart.
    const std::int32_t np = 50000;
    const Edges e =
        build(triangles({{49998, 49999, 50000, 0, 0, 0}, {49998, 50000, 1, 0, 0, 0}}), 2, np);
    EXPECT_EQ(e.nbar, 5);
}

TEST(EdgeList, HeapSortOrdersKeysWithTheirEntries) {
    std::vector<std::int64_t> k = {5, 1, 4, 1, 3};
    V m = {1, 2, 3, 4, 5};
    V e = {50, 0, 0, 0, 10, 0, 0, 0, 40, 0, 0, 0, 11, 0, 0, 0, 30, 0, 0, 0};
    plot::trirec(k, m, e, 5);
    EXPECT_EQ(k, (std::vector<std::int64_t>{1, 1, 3, 4, 5}));
    EXPECT_EQ(e[8], 30);
    EXPECT_EQ(e[12], 40);
    EXPECT_EQ(m[4], 1);
}

TEST(Colours, ReferenceColoursOfAChangeableDevice) {
    plot::clear_blocks();
    // Without a device the table has one colour; references map to a defined index.
    for (int k = 1; k <= 20; ++k)
        plot::ctabco[k] = k - 1;
    EXPECT_EQ(plot::coulrf(-1), 1);
    EXPECT_EQ(plot::coulrf(-2), 1);
    EXPECT_EQ(plot::coulrf(0), 2);
    EXPECT_EQ(plot::coulrf(17), 19);
    EXPECT_EQ(plot::coulrf(18), 2);
    EXPECT_EQ(plot::coulrf(-5), plot::coulrf(5));
}

TEST(Colours, ContrastAndGreyTables) {
    float r = 0, g = 0, b = 0;
    plot::zivrvb(0, 1, 0.5f, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 1);
    const std::vector<float> grey = {0, 0.5f, 1}, red = {0, 1, 1};
    EXPECT_EQ(plot::zlintm(grey, grey, grey, 3), 1);
    EXPECT_EQ(plot::zlintm(red, grey, grey, 3), 0);
    // Two colours are never taken as grey.
    EXPECT_EQ(plot::zlintm(grey, grey, grey, 2), 0);
}

// Slot 1 shown in frame 1 (legend) of 20 x 10 cm from the origin.
void one_slot_in_frame(float xmin, float xmax, float ymin, float ymax) {
    plot::clear_blocks();
    plot::comtro.current() = 1;
    plot::comtro.slots() = 1;
    plot::comtro.xmin(1) = xmin;
    plot::comtro.xmax(1) = xmax;
    plot::comtro.ymin(1) = ymin;
    plot::comtro.ymax(1) = ymax;
    plot::comtrf.r(1) = 0;
    plot::comtrf.r(7) = 20;
    plot::comtrf.r(13) = 0;
    plot::comtrf.r(19) = 10;
    plot::comtrm.refit() = 1;
}

TEST(ViewMemory, TheFirstPictureShowsTheWholeMeshWithMarginsInEveryView) {
    one_slot_in_frame(0, 2, 0, 2);
    plot::rempma(-1, 1);
    EXPECT_EQ(plot::comtrm.view(1), 1);
    plot::trnoma(1, -1);
    // Frame half sizes 10 x 5, window half sizes 1 x 1: s = 5, shown 1.1 * (2, 1) about (1, 1).
    for (int v = 1; v <= 5; ++v) {
        const int e = plot::view_entry(1, v);
        EXPECT_FLOAT_EQ(plot::comtrm.xmin(e), 1 - 2.2f);
        EXPECT_FLOAT_EQ(plot::comtrm.xmax(e), 1 + 2.2f);
        EXPECT_FLOAT_EQ(plot::comtrm.ymin(e), 1 - 1.1f);
        EXPECT_FLOAT_EQ(plot::comtrm.ymax(e), 1 + 1.1f);
    }
    // With the refit flag 0 the window shown stays, and the flag comes back to 1.
    plot::comtrm.refit() = 0;
    plot::comvra.r(1) = 100;
    plot::trnoma(1, 0);
    EXPECT_FLOAT_EQ(plot::comtrm.xmin(1), 1 - 2.2f);
    EXPECT_EQ(plot::comtrm.refit(), 1);
}

TEST(ViewMemory, AZoomOutDoublesTheWindowAboutTheRectangle) {
    one_slot_in_frame(0, 2, 0, 2);
    plot::rempma(-1, 1);
    plot::trnoma(1, -1);
    const float r[4] = {0.5f, 0.5f, 1.5f, 1.5f};
    float w[4] = {0, 0, 4, 2};
    plot::zomtrn(r, w);
    // R half as wide and half as high as W: W doubles about R's centre.
    EXPECT_FLOAT_EQ(w[0], 1 - 4);
    EXPECT_FLOAT_EQ(w[2], 1 + 4);
    EXPECT_FLOAT_EQ(w[1], 1 - 2);
    EXPECT_FLOAT_EQ(w[3], 1 + 2);
    EXPECT_EQ(plot::next_view(5), 1);
    EXPECT_EQ(plot::previous_view(1), 5);
}

TEST(Frames, SoftCopySaveAndRestoreGiveBackTheScreenState) {
    one_slot_in_frame(0, 2, 0, 2);
    plot::comtrm.view(1) = 2;
    const int e = plot::view_entry(1, 2);
    plot::comtrm.xmin(e) = -1;
    plot::comtrm.ymax(e) = 7;
    plot::comtrz.xmax(1) = 3;
    plot::comtrt.r(3) = 12;
    for (int k = 1; k <= 14; ++k)
        plot::comtru[k] = 100 + k;
    plot::trsauv();
    const plot::Comtru device = plot::comtru;
    const plot::Comtrf frames = plot::comtrf;
    for (int k = 1; k <= 11; ++k)
        plot::comtru[k] = 0;
    plot::comtrf = {};
    plot::comtrm.xmin(e) = 0;
    plot::comtrm.ymax(e) = 0;
    plot::comtrz.xmax(1) = 0;
    plot::comtrt.r(3) = 0;
    plot::trrest();
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(plot::comtru[k], device.w[k]) << k;
    for (int k = 1; k <= 24; ++k)
        EXPECT_EQ(plot::comtrf[k], frames.w[k]) << k;
    EXPECT_EQ(plot::comtrm.xmin(e), -1);
    EXPECT_EQ(plot::comtrm.ymax(e), 7);
    EXPECT_EQ(plot::comtrz.xmax(1), 3);
    EXPECT_EQ(plot::comtrt.r(3), 12);
}

} // namespace
