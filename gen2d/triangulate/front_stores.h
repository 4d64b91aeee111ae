// The front of the front method and its triangle store.
//
// The front is the set of oriented segments that separate the meshed part of the domain from
// the part still to mesh, the unmeshed part on the left of each segment. Its points and its
// segments are kept in two key trees (key_trees.h), each item in the list of the cell of the
// search grid where it lies: a point under the key of its position, a segment under the key of
// its midpoint. A point item counts the front segments that end at the point (2 more for a
// given interior point, which never leaves the store); it leaves the store at 0.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "gen2d/triangulate/front_grids.h"
#include "gen2d/triangulate/key_trees.h"

namespace tri {

// The store of points: its tree and the items (point number, count, next item).
struct PointTree : KeyTree {
    std::span<std::int32_t> pts, pca, psu;
};

// The store of segments: its tree and the items (first end, second end, next item), with the
// order in which the normal choice of the front segment takes them: the smallest lower end,
// then the smallest upper end, then the segment met first in the lists (the latest stored).
struct SegmentTree : KeyTree {
    std::span<std::int32_t> se1, se2, ssu;
    struct Order {
        std::int32_t lo, hi;
        std::int64_t late; // minus the rank of the storing
        std::int32_t item;
        bool operator<(const Order& o) const {
            if (lo != o.lo) return lo < o.lo;
            if (hi != o.hi) return hi < o.hi;
            return late < o.late;
        }
    };
    std::set<Order> order;
    // The number of segments in the store.
    std::size_t size() const { return order.size(); }
    std::vector<std::int64_t> rank; // per item, the rank of its storing
    std::int64_t stored = 0;

    // The neighbourhood searches of a front step find a segment by the cell of its midpoint,
    // which lies within half its length of every point of it. The segments longer than REACH
    // are kept in LONGS besides their cell, so that a search around a place need only widen
    // by REACH / 2 and look through LONGS. Without coordinates every segment counts as long.
    std::span<const float> xy;
    float reach = 0;
    std::vector<std::int32_t> longs;
    std::vector<std::int32_t> long_at; // per item, its place in LONGS plus 1, or 0
    // Forgets the long segments; later ones are measured on XY against REACH.
    void measure(std::span<const float> xy_, float reach_);
};

// Adds INCR to the count of POINT in the cell KEY, inserting it with INCR when absent.
void inspnt(std::int32_t key, std::int32_t point, std::int32_t incr, PointTree& t);
// Subtracts DECR from the count of POINT in the cell KEY; at 0 the item leaves the store.
void suppnt(std::int32_t key, std::int32_t point, std::int32_t decr, PointTree& t);
// Stores the oriented segment A to B in the cell KEY, at the head of its list.
void insseg(std::int32_t key, std::int32_t a, std::int32_t b, SegmentTree& t);
// Removes the oriented segment A to B from the cell KEY.
void supseg(std::int32_t key, std::int32_t a, std::int32_t b, SegmentTree& t);
// The oriented segment A to B in the cell KEY: node and parent of the cell, its item (0 when
// absent) and the item before it in the list (0 when it is the first).
void rchseg(std::int32_t key, std::int32_t a, std::int32_t b, const SegmentTree& t,
            std::int32_t& node, std::int32_t& parent, std::int32_t& item, std::int32_t& prev);

// Sets NT to 0 and fills both stores: points 5 to NP - 8 with count 2, then the NEDGE boundary
// edges in their order.
void initri(std::int32_t nbrnoe, std::int32_t np, std::int32_t npmax, std::span<const float> xy,
            std::span<const std::int32_t> edges, std::int32_t nedge, std::int32_t& nt,
            const SearchGrid& g, PointTree& pts, SegmentTree& segs);

// Records the triangle I, J, P of a front step; a new point (NEWPT) is stored as point NP + 1.
void majtri(std::int32_t i, std::int32_t j, std::int32_t p, float xp, float yp, bool newpt,
            std::int32_t& np, std::int32_t npmax, std::span<float> xy, std::int32_t& nt,
            std::int32_t ntmax, std::span<std::int32_t> geo);

// Updates the front after the triangle I, J, P made on the left of the segment I to J.
void majfro(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj, std::int32_t p,
            float xp, float yp, bool newpt, const SearchGrid& g, PointTree& pts, SegmentTree& segs);

} // namespace tri
