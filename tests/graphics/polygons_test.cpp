// Filled polygons: facets and outlines, clipping as a whole to the window or the view volume,
// polygons of any size.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "drawing_fixture.h"
#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/polygons.h"
#include "graphics/views.h"
#include "graphics/windows.h"

using namespace gfx;
using namespace gfxtest;

namespace {

class Polygons : public DrawingTest {};

TEST_F(Polygons, TriangleFilledAndOutlined) {
    const float x[3] = {1, 4, 2}, y[3] = {1, 1, 3};
    poly2f(x, y, 3, 5, 6, 2);
    EXPECT_EQ(rec_->codes(),
              (std::vector<std::int32_t>{OP_LIGH3, OP_DEBFAC, OP_LINSRN, OP_LINSRN, OP_LINSRN,
                                         OP_FINFAC, OP_LIGH3, OP_LINSRN, OP_LINSRN, OP_LINSRN}));
    EXPECT_EQ(rec_->ops[0].i3[0], 5);
    EXPECT_EQ(rec_->ops[1].i1[0], 0);
    EXPECT_EQ(rec_->ops[6].i3[0], 6);
    const auto s = segments();
    EXPECT_EQ(s[2], (std::vector<float>{2, 3, 1, 1})); // the third closes the triangle
}

TEST_F(Polygons, ModesAndDegenerateInput) {
    const float x[3] = {1, 4, 2}, y[3] = {1, 1, 3};
    poly2f(x, y, 3, -1, -1, 3);
    poly2f(x, y, 1, -1, -1, 2);
    EXPECT_TRUE(rec_->ops.empty());
    poly2f(x, y, 3, -1, -1, 1); // outline only, colour kept
    EXPECT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_LINSRN, OP_LINSRN, OP_LINSRN}));
    rec_->clear();
    poly2f(x, y, 2, -1, -1, 2); // two vertices inside: the degenerate facet, there and back
    EXPECT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_DEBFAC, OP_LINSRN, OP_LINSRN, OP_FINFAC,
                                                        OP_LINSRN, OP_LINSRN}));
    rec_->clear();
    const float z[3] = {-1, -1, -1};
    push();
    prepar();
    poly3f(x, y, z, 2, -1, -1, 2); // no facet for fewer than three vertices
    EXPECT_EQ(rec_->codes(), (std::vector<std::int32_t>{OP_LINSRN, OP_LINSRN}));
}

TEST_F(Polygons, SquareHalfOutsideIsCutAtTheWindowEdge) {
    const float x[4] = {5, 15, 15, 5}, y[4] = {2, 2, 8, 8};
    poly2f(x, y, 4, -1, -1, 0);
    const auto s = segments();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], (std::vector<float>{5, 8, 5, 2}));
    EXPECT_EQ(s[1], (std::vector<float>{5, 2, 10, 2}));
    EXPECT_EQ(s[2], (std::vector<float>{10, 2, 10, 8}));
    EXPECT_EQ(s[3], (std::vector<float>{10, 8, 5, 8}));
    EXPECT_EQ(zeb3[1], 1); // the clipping switch is back
}

TEST_F(Polygons, TouchingTheEdgeIsNotClipped) {
    const float x[3] = {1, 10.005f, 1}, y[3] = {1, 1, 5};
    poly2f(x, y, 3, -1, -1, 1);
    const auto s = segments();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0][0], 1.0f);        // drawn from vertex 1 as given (the device clips the rest)
    EXPECT_FLOAT_EQ(s[0][2], 10.0f); // the pen line itself is cut by the clip rectangle
    const float fx[3] = {10.02f, 12, 11}, fy[3] = {1, 1, 5};
    rec_->clear();
    poly2f(fx, fy, 3, -1, -1, 2);
    EXPECT_TRUE(rec_->ops.empty());
}

TEST_F(Polygons, ManyVertices) {
    // A circle of 150 vertices around the right edge of the window: clipping adds vertices.
    std::vector<float> x, y;
    for (int k = 0; k < 150; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 150;
        x.push_back(10 + 3 * std::cos(a));
        y.push_back(5 + 3 * std::sin(a));
    }
    poly2f(x, y, 150, -1, -1, 0);
    const auto s = segments();
    ASSERT_GT(s.size(), 70u);
    for (const auto& seg : s) {
        EXPECT_LE(seg[0], 10.0f + 1e-5f);
        EXPECT_LE(seg[2], 10.0f + 1e-5f);
    }
    // Closed: the chain ends where it began.
    EXPECT_EQ(s.front()[0], s.back()[2]);
    EXPECT_EQ(s.front()[1], s.back()[3]);
}

TEST_F(Polygons, FaceCrossingTheNearPlaneIsCut) {
    prspct(std::atan(1.0f), std::atan(1.0f));
    masqu3(1, 100);
    push();
    prepar();
    rec_->clear();
    // A face from z = 0 (too near) to z = -4, its x inside the pyramid.
    const float x[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, y[4] = {0, 0, 0.5f, 0.5f}, z[4] = {0, 0, -4, -4};
    poly3f(x, y, z, 4, -1, -1, 0);
    const auto s = segments();
    ASSERT_EQ(s.size(), 4u);
    // The edges at z = 0 are replaced by the cut at z = -1; nothing is divided by z = 0.
    for (const auto& seg : s)
        for (float v : seg)
            EXPECT_TRUE(std::isfinite(v));
    // The cut points are at z = -1 on y = 0.5 / 4: x = 5 +- 2.5, y = 5 + 5 * 0.125.
    bool found = false;
    for (const auto& seg : s)
        if (std::fabs(seg[0] - 2.5f) < 1e-4 && std::fabs(seg[1] - 5.625f) < 1e-4) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(zeb3[3], 1);
    EXPECT_EQ(zeb7, 1);
}

TEST_F(Polygons, ThreeDimensionalFaceOutsideDrawsNothing) {
    push();
    prepar();
    const float x[3] = {20, 30, 25}, y[3] = {1, 1, 2}, z[3] = {-1, -1, -1};
    poly3f(x, y, z, 3, 4, 4, 2);
    EXPECT_TRUE(rec_->ops.empty());
}

class PolygonFacets : public GfxTest {};

TEST_F(PolygonFacets, ClippedSquareInTheFacetFile) {
    DeviceDescription d;
    d.number = -3;
    (void)printed([&] { defdev(d); });
    masqu2(0, 10, 0, 10);
    fentr2(0, 10, 0, 10);
    const float x[4] = {5, 15, 15, 5}, y[4] = {2, 2, 8, 8};
    (void)printed([&] {
        poly2f(x, y, 4, -1, -1, 0);
        enddev(1);
    });
    std::istringstream in(file_text(dir_ + "/PERIFX.XXX"));
    std::string word;
    int n = 0;
    in >> word >> n;
    std::vector<float> xy;
    float v;
    while (in >> v)
        xy.push_back(v);
    EXPECT_EQ(word, "Face");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(xy, (std::vector<float>{5, 8, 5, 2, 10, 2, 10, 8}));
}

} // namespace
