/*
 * Decodes the element words of a saved mesh and checks that its volume elements fit together, and
 * supplies job texts for the tests. The element list read from NOP5 feeds both the volume sum and
 * the face comparison, which share the face tables below. Those tables hold positions in an
 * element, counted from 1, and their turning order decides the sign of a volume. Problems are
 * recorded as test failures, so the helpers return normally and a caller goes on with what was
 * read.
 */
#include "volume_mesh_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace gen3dtest {

namespace {

// The faces of each volume kind, counter-clockwise seen from outside (0 ends a triangle).
using Face = std::array<int, 4>;
const std::vector<Face> tetra_faces = {{1, 3, 2, 0}, {1, 4, 3, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}};
const std::vector<Face> penta_faces = {
    {1, 3, 2, 0}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6, 0}, {2, 3, 6, 5}};
const std::vector<Face> hexa_faces = {{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5},
                                      {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}};

// Any other code gets an empty list, so such an element has volume 0 and fails the positive volume
// check. The list is static because a reference to it is returned.
const std::vector<Face>& faces_of(std::int32_t code) {
    static const std::vector<Face> none;
    return code == 5 ? tetra_faces : code == 6 ? penta_faces : code == 7 ? hexa_faces : none;
}

// The point numbers of face F of element E, in its turning order.
Words face_points(const Element& e, const Face& f) {
    Words p;
    for (int v : f)
        if (v != 0) p.push_back(e.nodes[static_cast<std::size_t>(v - 1)]);
    return p;
}

struct Vec {
    double x, y, z;
};

// Point numbers start at 1: point 2 is read from words 3 to 5. A number outside the array records
// a failure and stands at the origin, so the sum can be completed without reading past the end.
Vec point(const std::vector<float>& xyz, std::int32_t p) {
    const std::size_t at = 3 * static_cast<std::size_t>(p - 1);
    if (p < 1 || at + 2 >= xyz.size()) {
        ADD_FAILURE() << "point " << p << " has no coordinates";
        return {0, 0, 0};
    }
    return {xyz[at], xyz[at + 1], xyz[at + 2]};
}

// a . (b x c)
double triple(const Vec& a, const Vec& b, const Vec& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

} // namespace

// Each element is a run of words: code, length of the reference block, subdomain, number of nodes,
// the nodes, then the reference block. With 3 nodes and a block of 7, an element takes 4 + 3 + 7 =
// 14 words. The lengths vary, so an element can only be found by walking through those before it.
std::vector<Element> elements_of(const testsupport::SavedNopo& m) {
    std::vector<Element> out;
    const Words& w = m.nop5;
    if (m.nop2.size() < 27) return out;
    // The node numbers are used directly as point numbers to find coordinates, which is right only
    // under this condition.
    EXPECT_EQ(m.nop2[3], 1) << "nodes and points must coincide";
    std::size_t at = 0;
    for (std::int32_t k = 0; k < m.nop2[4]; ++k) {
        if (at + 4 > w.size()) {
            ADD_FAILURE() << "element " << k + 1 << " runs past NOP5";
            break;
        }
        Element e;
        e.code = w[at];
        const std::int32_t lref = w[at + 1];
        e.subdomain = w[at + 2];
        const std::int32_t n = w[at + 3];
        // Negative counts are refused before the cast to an unsigned size, which would turn them
        // into huge values.
        if (n < 0 || lref < 0 || at + 4 + static_cast<std::size_t>(n + lref) > w.size()) {
            ADD_FAILURE() << "element " << k + 1 << " runs past NOP5";
            break;
        }
        e.nodes.assign(w.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       w.begin() + static_cast<std::ptrdiff_t>(at + 4 + n));
        at += 4 + static_cast<std::size_t>(n);
        // The first word of the block is the kind, so a block of lref words holds lref - 1
        // references. A length of 0 means that even the kind is absent.
        if (lref > 0) {
            e.kind = w[at];
            e.refs.assign(w.begin() + static_cast<std::ptrdiff_t>(at + 1),
                          w.begin() + static_cast<std::ptrdiff_t>(at + lref));
            at += static_cast<std::size_t>(lref);
        }
        out.push_back(e);
    }
    // Catches an element count that is too small for the words, which the checks inside the loop
    // cannot see.
    EXPECT_EQ(at, w.size()) << "words left after the last element";
    return out;
}

// Positive only if the nodes are ordered so that the faces turn counter-clockwise from outside.
// For the unit cube with node 1 at the origin, the three faces that start there add 0 and the
// other three add two triangles of 1 each: 6 / 6 = 1.
double volume(const Element& e, const std::vector<float>& xyz) {
    // The divergence theorem over the faces split into triangles (a, b, c), (a, c, d).
    double six = 0;
    for (const Face& f : faces_of(e.code)) {
        const Words p = face_points(e, f);
        for (std::size_t t = 1; t + 1 < p.size(); ++t)
            six += triple(point(xyz, p[0]), point(xyz, p[t]), point(xyz, p[t + 1]));
    }
    return six / 6;
}

void expect_conforming_volume_mesh(const testsupport::SavedNopo& m, double total) {
    ASSERT_GE(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[0], 3);
    const auto elements = elements_of(m);
    double sum = 0;
    // Each face by its sorted points: the turning orders it was seen in.
    std::map<Words, std::vector<Words>> seen;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const Element& e = elements[k];
        const double v = volume(e, m.coordinates);
        EXPECT_GT(v, 0) << "element " << k + 1;
        sum += v;
        for (const Face& f : faces_of(e.code)) {
            Words p = face_points(e, f);
            // The sorted copy makes both neighbours reach the same entry, while the unsorted one
            // keeps the turning order for the comparison below.
            Words key = p;
            std::sort(key.begin(), key.end());
            seen[key].push_back(p);
        }
    }
    // The tolerance is relative to the total, but does not shrink below 1e-5 for totals under 1.
    EXPECT_NEAR(sum, total, 1e-5 * std::max(1.0, total));
    for (const auto& [key, turns] : seen) {
        ASSERT_LE(turns.size(), 2u) << "a face of more than two elements";
        // A face seen once lies on the boundary and has no partner to compare with.
        if (turns.size() < 2) continue;
        // The second turning is the first read backwards, from some start.
        Words back(turns[0].rbegin(), turns[0].rend());
        bool opposite = false;
        // Two elements on either side of a face turn it in opposite directions, though they may
        // start at different points. Turning (1, 4, 3, 2) reads backwards as (2, 3, 4, 1), so (1,
        // 2, 3, 4) is accepted after three rotations. The last rotation restores the unrotated
        // order, so each start is tried.
        for (std::size_t s = 0; s < back.size() && !opposite; ++s) {
            std::rotate(back.begin(), back.begin() + 1, back.end());
            opposite = back == turns[1];
        }
        EXPECT_TRUE(opposite) << "a shared face turned the same way from both elements";
    }
}

std::string example_text(const std::string& name) {
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A single hexahedron whose points follow the numbering of hexa_faces. All its references differ,
// so a value found in a result points back to one entry. The tail goes straight after the mesh and
// has to bring the remaining commands, the final FIN included.
std::string unit_cube_job(const std::string& tail) {
    return "'UN CUBE'\n"
           "POIN 1 8\n"
           "1 1 0. 0. 0.\n2 2 1. 0. 0.\n3 3 1. 1. 0.\n4 4 0. 1. 0.\n"
           "5 5 0. 0. 1.\n6 6 1. 0. 1.\n7 7 1. 1. 1.\n8 8 0. 1. 1.\n"
           "MANU 1 1 1\n"
           "7 1 1 2 3 4 5 6 7 8\n"
           "1 2 3 4 5 6 7 8 9 10 11 12\n"
           "21 22 23 24 25 26\n" +
           tail;
}

} // namespace gen3dtest
