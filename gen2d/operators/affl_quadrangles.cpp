// AFFL: the cutting of quadrangles towards one listed vertex, two consecutive ones, or two
// opposite, three or four; every cut makes the quadrangle's centroid.
#include "gen2d/operators/affl_internal.h"

namespace ops::affl {

namespace {

int first_of(const Counts& c) {
    for (int v = 1; v <= 4; ++v)
        if (c[static_cast<std::size_t>(v - 1)] != 0) return v;
    return 1;
}
// Neighbours round the quadrangle in local numbers 1 .. 4: the next of 4 is 1.
int next(int v) {
    return v % 4 + 1;
}
// Adding 2 before the remainder avoids a negative value: 1 gives 4, and 2 gives 1.
int previous(int v) {
    return (v + 2) % 4 + 1;
}

} // namespace

// Only the two edges at A are cut, so the neighbours across B-CC and CC-D are not affected. The
// centroid joins both midpoints and CC, giving three quadrangles for one. The corner starts at A
// because deeper() goes on at its first vertex.
void Refiner::quadun(int slot, Counts& c, bool& again) {
    const Piece p = at(slot);
    const int a = first_of(c), b = next(a), cc = next(b), d = previous(a);
    const std::int32_t count = c[static_cast<std::size_t>(a - 1)];
    auto node = [&](int v) { return p.nodes[static_cast<std::size_t>(v - 1)]; };
    const std::int32_t mab = midpoint(p, a);
    const std::int32_t g = centroid(p);
    const std::int32_t mda = midpoint(p, d);
    const Piece corner =
        child(p, 4, {{'V', a, node(a)}, {'E', a, mab}, {'C', 0, g}, {'E', d, mda}});
    put(slot, corner);
    append(child(p, 4, {{'V', b, node(b)}, {'V', cc, node(cc)}, {'C', 0, g}, {'E', a, mab}}));
    append(child(p, 4, {{'V', cc, node(cc)}, {'V', d, node(d)}, {'E', d, mda}, {'C', 0, g}}));
    nqua += 2;
    again = deeper(corner, c, count);
}

void Refiner::quadde(int slot, Counts c) {
    const Piece p = at(slot);
    // The first of the two listed vertices in cyclic order.
    const int a = c[0] != 0 && c[3] != 0 ? 4 : first_of(c);
    const int b = next(a), cc = next(b), d = previous(a);
    const std::int32_t ca = c[static_cast<std::size_t>(a - 1)],
                       cb = c[static_cast<std::size_t>(b - 1)];
    auto node = [&](int v) { return p.nodes[static_cast<std::size_t>(v - 1)]; };
    const std::int32_t mab = midpoint(p, a);
    const std::int32_t g = centroid(p);
    const std::int32_t mda = midpoint(p, d);
    const std::int32_t mbc = midpoint(p, b);
    put(slot, child(p, 4, {{'V', a, node(a)}, {'E', a, mab}, {'C', 0, g}, {'E', d, mda}}));
    const int second =
        append(child(p, 4, {{'V', b, node(b)}, {'E', b, mbc}, {'C', 0, g}, {'E', a, mab}}));
    append(child(p, 4, {{'E', b, mbc}, {'V', cc, node(cc)}, {'V', d, node(d)}, {'C', 0, g}}));
    // Edge CC-D stays whole, so the part between D, the midpoint of D-A and the centroid is a
    // triangle. It is made whatever NQUAD_ says.
    append(child(p, 3, {{'V', d, node(d)}, {'E', d, mda}, {'C', 0, g}}));
    nqua += 2;
    ntri += 1;
    // Both corners were built with their listed vertex first, hence place 1 in each.
    if (ca > 1) nested(slot, 1, ca - 1);
    if (cb > 1) nested(second, 1, cb - 1);
}

// Two opposite vertices already touch all four edges, so they are cut like three or four. The
// order of the calls below sets the numbers of the new points.
void Refiner::quadtr(int slot, Counts c) {
    const Piece p = at(slot);
    auto node = [&](int v) { return p.nodes[static_cast<std::size_t>(v - 1)]; };
    const std::int32_t m12 = midpoint(p, 1);
    const std::int32_t g = centroid(p);
    const std::int32_t m41 = midpoint(p, 4);
    const std::int32_t m23 = midpoint(p, 2);
    const std::int32_t m34 = midpoint(p, 3);
    put(slot, child(p, 4, {{'V', 1, node(1)}, {'E', 1, m12}, {'C', 0, g}, {'E', 4, m41}}));
    const int s2 =
        append(child(p, 4, {{'E', 1, m12}, {'V', 2, node(2)}, {'E', 2, m23}, {'C', 0, g}}));
    const int s3 =
        append(child(p, 4, {{'E', 2, m23}, {'V', 3, node(3)}, {'E', 3, m34}, {'C', 0, g}}));
    const int s4 =
        append(child(p, 4, {{'V', 4, node(4)}, {'E', 4, m41}, {'C', 0, g}, {'E', 3, m34}}));
    nqua += 3;
    // Places in the new pieces: vertices 1 and 4 stand first, 2 and 3 second. An unlisted vertex
    // has count 0 and gets no further cut.
    if (c[0] > 1) nested(slot, 1, c[0] - 1);
    if (c[1] > 1) nested(s2, 2, c[1] - 1);
    if (c[2] > 1) nested(s3, 2, c[2] - 1);
    if (c[3] > 1) nested(s4, 1, c[3] - 1);
}

} // namespace ops::affl
