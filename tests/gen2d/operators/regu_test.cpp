// The barycentric smoothing sweeps on hand-made balls of elements.
#include <gtest/gtest.h>

#include <vector>

#include "gen2d/operators/regu.h"

namespace {

// Point 1 at (-1, -1) is a corner of three copies of the quadrangle (1, 2, 3, 4) and the
// corner of the triangle (1, 5, 6). Moved to the mean of the centres it would land at about
// (-0.12, -0.12): the quadrangles improve but the triangle turns over.
const std::vector<float> xy = {-1, -1, 1, 0, 1, 1, 0, 1, 0.6f, -1, -1, 0.6f};
const std::vector<std::int32_t> npel = {4, 1, 2, 3, 4, 4, 1, 2, 3, 4, 4, 1, 2, 3, 4, 3, 1, 5, 6, 0};
const std::vector<std::int32_t> npoi = {1, 0, 0, 0, 0, 0};

TEST(Regbar, NoMoveTurnsATriangleOfAMixedBall) {
    const std::vector<std::int32_t> nume = {4, 1, 2, 3, 4};
    std::vector<float> coor(xy.size());
    ops::regbar(xy, nume, npoi, 6, npel, 4, 2, 1, coor);
    EXPECT_EQ(coor, xy);
}

TEST(Regbar, QuadranglesAloneMoveThePoint) {
    // Without the triangle the point goes to the mean of the centres (2 P + A + B + C) / 5,
    // the corner of the unit square.
    const std::vector<std::int32_t> nume = {3, 1, 2, 3};
    std::vector<float> coor(xy.size());
    ops::regbar(xy, nume, npoi, 6, npel, 3, 2, 1, coor);
    EXPECT_NEAR(coor[0], 0.0f, 1e-6f);
    EXPECT_NEAR(coor[1], 0.0f, 1e-6f);
    EXPECT_EQ(std::vector<float>(coor.begin() + 2, coor.end()),
              std::vector<float>(xy.begin() + 2, xy.end()));
}

TEST(Regbar, NoSweepLeavesTheCoordinates) {
    const std::vector<std::int32_t> nume = {3, 1, 2, 3};
    std::vector<float> coor(xy.size());
    ops::regbar(xy, nume, npoi, 6, npel, 3, 2, 0, coor);
    EXPECT_EQ(coor, xy);
}

// Point 5 inside the ring 1, 2, 3, 6, 9, 8, 7, 4 of four quadrangles, the worst of them with a
// re-entrant corner. Moved to the mean of the centres, (1.005, .9), it would lift the worst
// quality a little but make the quadrangle 2, 3, 6, 5 cross itself: it stays.
TEST(Regbar, NoMoveFoldsAQuadrangle) {
    const std::vector<float> ring = {-0.4f, 0.5f, 1.6f, -0.4f, 1.4f, -0.1f, -0.5f, 1.6f, 0.9f,
                                     0.6f,  2.6f, 0.7f, 0.5f,  2.3f, 1.2f,  2.3f,  1.6f, 2.1f};
    const std::vector<std::int32_t> quads = {4, 1, 2, 5, 4, 4, 2, 3, 6, 5,
                                             4, 5, 6, 9, 8, 4, 4, 5, 8, 7};
    const std::vector<std::int32_t> fixed = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<std::int32_t> nume = {4, 1, 2, 3, 4};
    std::vector<float> coor(ring.size());
    ops::regbar(ring, nume, fixed, 9, quads, 4, 2, 1, coor);
    EXPECT_EQ(coor, ring);
}

} // namespace
