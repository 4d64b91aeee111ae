// Q4T in a super-array too small for the triangles of its quadrangles: the message and a clean
// stop once the new records no longer fit, before the output level is touched.
#include <gtest/gtest.h>

#include "gen2d/operators/qua4tr.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

// A grid of N x N unit quadrangles without references.
meshtest::MeshTable grid(int n) {
    meshtest::MeshTable t{2, {}, {}};
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            t.coor.push_back(static_cast<float>(i));
            t.coor.push_back(static_cast<float>(j));
        }
    auto p = [&](int i, int j) { return i * (n + 1) + j + 1; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            t.elems.push_back({4, 1, {p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)}});
    return t;
}

TEST(Q4tMemory, SuperArrayTooSmall) {
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            base::SuperArray M(8000);
            meshtest::init_super_array(M);
            meshtest::build_nopo(M, grid(14), 1);
            ops::qua4tr(M, 0, 1, 0, 2);
        },
        testing::ExitedWithCode(1), " %% ERREUR QUA4TR : M TROP PETIT ");
}

} // namespace
