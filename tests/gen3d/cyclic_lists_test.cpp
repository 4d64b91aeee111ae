// The cyclic-list helpers of the element builder and of the reference transfer.
#include <gtest/gtest.h>

#include <vector>

#include "gen3d/layer_stacking.h"

namespace {

using V = std::vector<std::int32_t>;

TEST(CyclicLists, RunsForwardThenBackwardWithWrapAround) {
    const V list = {4, 7, 9, 2};
    struct Case {
        V pat;
        std::int32_t r_in, r_out;
    };
    const Case cases[] = {
        {{7, 9}, 0, 2},  // forward
        {{2, 4}, 0, 4},  // forward across the end
        {{9, 7}, 0, 0},  // backward only, not asked
        {{9, 7}, -1, 2}, // backward, asked
        {{4, 2}, -1, 4}, // backward across the end
        {{4, 9}, -1, 0}, // no run either way
    };
    for (const Case& c : cases) {
        std::int32_t r = c.r_in;
        gen3d::memsui(c.pat, list, 2, 4, r);
        EXPECT_EQ(r, c.r_out) << c.pat[0] << " " << c.pat[1] << " " << c.r_in;
    }
}

TEST(CyclicLists, IcycleAndTheSmallestAndLargest) {
    const V list = {10, 20, 30, 40};
    EXPECT_EQ(gen3d::icycle(list, 4, 1, 1), 10);
    EXPECT_EQ(gen3d::icycle(list, 4, 3, 2), 40);
    EXPECT_EQ(gen3d::icycle(list, 4, 3, 3), 10);  // 5 wraps to 1
    EXPECT_EQ(gen3d::icycle(list, 4, 2, -1), 40); // 0 is the last
    std::int32_t mn = 0, mx = 0;
    gen3d::mimaxi(V{5, -2, 9, 3}, 4, mn, mx);
    EXPECT_EQ(mn, -2);
    EXPECT_EQ(mx, 9);
}

} // namespace
