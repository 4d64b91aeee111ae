// The quadrangle quality: the worked shapes, each corner measured as a triangle.
#include <gtest/gtest.h>

#include <vector>

#include "gen2d/operators/quad_quality.h"

namespace {

struct Shape {
    const char* name;
    std::vector<float> xy;
    float quality;
    int status;
};

TEST(Meselq, WorkedShapes) {
    const std::vector<Shape> shapes = {
        {"unit square", {0, 0, 1, 0, 1, 1, 0, 1}, 1.0000001f, 0},
        {"rectangle 2 x 1", {0, 0, 2, 0, 2, 1, 0, 1}, 0.8247939f, 0},
        {"one re-entrant corner", {0, 0, 1, 0, 0.3f, 0.3f, 0, 1}, -0.3719307f, 1},
        {"unit square clockwise", {0, 0, 0, 1, 1, 1, 1, 0}, -1.0000001f, 2},
    };
    const std::vector<std::int32_t> qua = {1, 2, 3, 4};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        float q = 0;
        std::int32_t istat = -1;
        ops::meselq(s.xy, qua, 1, q, istat);
        EXPECT_NEAR(q, s.quality, 2e-7f);
        EXPECT_EQ(istat, s.status);
    }
}

TEST(Meselq, FlatConvexQuadrangleIsRefused) {
    // Every corner area is positive, but the thin corners score at most 1/15.
    const std::vector<float> xy = {0, 0, 10, 0, 10, 0.1f, 0, 0.1f};
    float q = 0;
    std::int32_t istat = -1;
    ops::meselq(xy, std::vector<std::int32_t>{1, 2, 3, 4}, 1, q, istat);
    EXPECT_GT(q, 0.0f);
    EXPECT_NE(istat, 0);
}

TEST(Meselq, EmptyElementAndPointsOutsideTheTable) {
    const std::vector<float> xy = {0, 0, 1, 0, 1, 1, 0, 1};
    // Element 2 is empty (first point 0), element 3 names a point beyond the coordinates and
    // element 4 does not exist: all are empty, none is read outside its array.
    const std::vector<std::int32_t> qua = {1, 2, 3, 4, 0, 2, 3, 4, 1, 2, 3, 9};
    for (std::int32_t k : {2, 3, 4, 0}) {
        float q = 5;
        std::int32_t istat = -1;
        ops::meselq(xy, qua, k, q, istat);
        EXPECT_EQ(q, 0.0f) << k;
        EXPECT_EQ(istat, 4) << k;
    }
}

} // namespace
