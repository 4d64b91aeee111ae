// Front stores over plain vectors for the tests, and a reference binary search tree that walks
// from the root like a textbook tree, against which the trees' shapes and lookups are checked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gen2d/triangulate/front_step.h"

namespace fronttest {

// The arrays of a point tree and a segment tree of NMAX nodes, with a grid of cells 0..DENSE-1.
struct Stores {
    explicit Stores(std::int32_t nmax, std::int32_t dense = 64);
    std::vector<std::int32_t> pcl, pin, pfg, pfd, pts, pca, psu;
    std::vector<std::int32_t> scl, sin, sfg, sfd, se1, se2, ssu, pil;
    tri::FrontStores st;
};

// The node of KEY and the last node before it, found by walking from the root.
void walk(const tri::KeyTree& t, std::int32_t key, std::int32_t& node, std::int32_t& parent);

// The keys of the tree in order, each with its depth, from a walk of the arrays.
struct Shape {
    std::vector<std::int32_t> keys, depths;
    bool operator==(const Shape&) const = default;
};
Shape shape(const tri::KeyTree& t);

// What F writes on the standard output.
std::string printed(const std::function<void()>& f);

// A grid of 10 x 10 cells of side 1 from (0, 0).
tri::SearchGrid unit_grid();

} // namespace fronttest
