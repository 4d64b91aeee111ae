// The pieces of the painter's routines that work on arrays alone: the heap sort of the
// distances and the choice of a face from the marks of its edges.
#include <gtest/gtest.h>

#include <vector>

#include "plot/space_view.h"

namespace {

using V = std::vector<std::int32_t>;

TEST(PainterSort, DistancesInIncreasingOrderWithTheirFaces) {
    std::vector<float> d = {5, 1, 4, 1.5f, 9, 0, 3};
    V faces = {50, 10, 40, 15, 90, 0, 30};
    plot::trire1(d, faces, 7);
    EXPECT_EQ(d, (std::vector<float>{0, 1, 1.5f, 3, 4, 5, 9}));
    EXPECT_EQ(faces, (V{0, 10, 15, 30, 40, 50, 90}));
    // One value, and a count beyond the arrays, are harmless.
    std::vector<float> one = {2};
    V f1 = {7};
    plot::trire1(one, f1, 1);
    plot::trire1(one, f1, 5);
    EXPECT_EQ(f1, (V{7}));
}

struct Choice {
    V geo4, marks;
    V expected; // a, b, c
};

TEST(PainterChoice, AFaceFromTheMarksOfItsEdges) {
    const std::vector<Choice> cases = {
        // A quadrangle with its four edges marked, then with one unmarked.
        {{1, 4, 1, -2, 3, 4, 0}, {1, 2, 3, 4}, {1, 1, 0}},
        {{1, 4, 1, -2, 3, 4, 0}, {1, 0, 3, 4}, {1, 0, 0}},
        // No edges: nothing.
        {{1, 0, 0}, {}, {0, 0, 0}},
        // A curved face of eight edges, sides made of pairs: all four sides marked, two of
        // them, and a single one.
        {{1, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {1, 0, 1, 0, 0, 1, 0, 1}, {1, 1, 0}},
        {{1, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {1, 0, 0, 1, 0, 0, 0, 0}, {1, 1, 1}},
        {{1, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        std::int32_t a = -9, b = -9, cc = -9;
        plot::tstffv(1, c.geo4, c.marks, a, b, cc);
        EXPECT_EQ((V{a, b, cc}), c.expected);
    }
}

TEST(SurfaceTable, TwoTrianglesOfASquareAndOneTurnedOver) {
    // Vertices 1-4 of a square, five edges (the diagonal 1-3 is edge 5), all on the boundary.
    const V geo2 = {3, 4, 5, 2, 0, 0, 0, 0, 0, 0, 0, 5, 2};
    const V geo5 = {1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 0, 1, 3, 0};
    const std::vector<float> geo6 = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // Triangle 1-2-3 (edges 1, 2, -5) and triangle 1-3-4 (edges 5, 3, 4): consistent.
    const V right = {1, 3, 1, 2, -5, 0, 2, 3, 5, 3, 4, 0};
    // The second one turned over runs the diagonal the same way as the first.
    const V turned = {1, 3, 1, 2, -5, 0, 2, 3, -4, -3, -5, 0};
    V index(5), table(10);
    plot::SpaceMesh mesh{geo2, {}, right, geo5, geo6, {}};
    EXPECT_EQ(plot::conarf(mesh, index, table), 0);
    EXPECT_EQ(index, (V{1, 2, 3, 4, 5}));
    // The diagonal: run forwards by the second face (record at 7), backwards by the first.
    EXPECT_EQ(table[8], 7);
    EXPECT_EQ(table[9], 1);
    // Feature edges: the flat diagonal is none; the border edges are free.
    V marks(5);
    const float eye[3] = {0.5f, 0.5f, 5};
    plot::defarv(eye, mesh, index, marks, table, geo6, 1);
    EXPECT_EQ(marks, (V{-1, -1, -1, -1, 0}));
    plot::defarv(eye, mesh, index, marks, table, geo6, -1);
    EXPECT_EQ(marks[4], 5);
    testing::internal::CaptureStdout();
    plot::SpaceMesh bad{geo2, {}, turned, geo5, geo6, {}};
    EXPECT_EQ(plot::conarf(bad, index, table), 1);
    (void)testing::internal::GetCapturedStdout();
    EXPECT_EQ(table[9], -1);
}

} // namespace
