// The tests' own checker of a saved mesh file (the NOPO structure written by SAUV), independent
// of the programs: it takes the file apart with the tests' record reader and checks that the
// mesh holds together.
//
//   NOP2 counts      NE = the records of NOP5; the counts by kind; NEF = the records with
//                    references; NOE = NP; LNOP5 the words of NOP5; word 24 the largest node
//                    spread of an element plus one; NDSR and NDSD at least the largest
//                    reference and sub-domain met
//   records          point counts of their kind, nodes within 1..NOE and points within 1..NP
//                    (the nodes are the points when NCOPNP is 1), reference lengths of their
//                    reference kind (3: vertices; 2: edges and vertices; 1: faces, edges and
//                    vertices)
//   points           every point is a node of some element; NOP4 holds NDIM x NP values
//   orientation      every triangle and quadrangle of a plane mesh and every volume element has
//                    a positive measure
//   conformity       an edge of a plane mesh lies in at most two elements, a face of a volume
//                    mesh in at most two volumes
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/record_file.h"

namespace elementcheck {
using testsupport::read_records;
using testsupport::text_word;
using testsupport::Words;

struct MeshRecord {
    std::int32_t code = 0, sd = 0, kind = 0;
    std::vector<std::int32_t> nodes, points;       // the points are the nodes when NCOPNP is 1
    std::vector<std::int32_t> frefs, erefs, vrefs; // by the reference kind, empty when absent
};

struct ElementMesh {
    Words descriptor, nop2, nop3;
    std::vector<float> coor;
    std::vector<MeshRecord> elements;
    std::int32_t ndim = 0, np = 0;
    // Coordinate C (1..NDIM) of point P (1..NP).
    float x(std::int32_t p, int c) const {
        return coor.at(static_cast<std::size_t>(ndim) * (p - 1) + (c - 1));
    }
};

// Vertices, edges and faces of the element codes 1 to 7 as the records carry references.
inline int mesh_vertices(int code) {
    static const int n[] = {0, 1, 2, 3, 4, 4, 6, 8};
    return code >= 1 && code <= 7 ? n[code] : -1;
}
inline int mesh_edges(int code) {
    static const int n[] = {0, 0, 0, 3, 4, 6, 9, 12};
    return code >= 1 && code <= 7 ? n[code] : 0;
}
inline int mesh_faces(int code) {
    static const int n[] = {0, 0, 0, 0, 0, 4, 5, 6};
    return code >= 1 && code <= 7 ? n[code] : 0;
}

// Reads the file at PATH (a NOPO without attached tables or with them) and checks it; every
// fault is a failure of the calling test.
inline ElementMesh check_element_mesh(const std::string& path) {
    ElementMesh m;
    const auto recs = read_records(path);
    auto body = [&](std::size_t r) {
        return r < recs.size() && !recs[r].empty() ? Words(recs[r].begin() + 1, recs[r].end())
                                                   : Words{};
    };
    if (recs.size() < 2) {
        ADD_FAILURE() << path << ": not a saved structure";
        return m;
    }
    const Words header = body(0);
    m.descriptor = body(1);
    if (header.size() < 13 || m.descriptor.size() < 32) {
        ADD_FAILURE() << path << ": header or descriptor too short";
        return m;
    }
    EXPECT_EQ(m.descriptor[28], text_word("NOPO"));
    std::size_t r = 2;
    const std::int32_t nass = m.descriptor[31];
    if (nass > 0) r += 1 + static_cast<std::size_t>(nass);
    // The lengths of NOP0 .. NOP5 are header words 2 .. 7.
    std::array<Words, 6> arrays;
    for (int a = 2; a < 6; ++a)
        if (header[static_cast<std::size_t>(1 + a)] > 0)
            arrays[static_cast<std::size_t>(a)] = body(r++);
    m.nop2 = arrays[2];
    m.nop3 = arrays[3];
    const Words& n5 = arrays[5];
    if (m.nop2.size() != 27) {
        ADD_FAILURE() << path << ": NOP2 of " << m.nop2.size() << " words";
        return m;
    }
    auto W = [&](int w) { return m.nop2[static_cast<std::size_t>(w - 1)]; };
    m.ndim = W(1);
    m.np = W(22);
    for (std::int32_t w : arrays[4]) {
        float f = 0;
        std::memcpy(&f, &w, 4);
        m.coor.push_back(f);
    }
    const bool same = W(4) == 1;
    if (same) {
        EXPECT_EQ(W(15), W(22)) << "NOE = NP";
    }
    EXPECT_EQ(static_cast<std::int64_t>(m.coor.size()), static_cast<std::int64_t>(m.ndim) * m.np)
        << "NOP4 holds NDIM x NP values";
    EXPECT_EQ(W(26), static_cast<std::int32_t>(n5.size())) << "LNOP5";
    EXPECT_EQ(W(25), static_cast<std::int32_t>(m.nop3.size())) << "NBEGM and NOP3";

    // The records.
    std::size_t at = 0;
    std::array<std::int32_t, 9> by_code{};
    std::int32_t nef = 0, spread = 0, maxref = 0, maxsd = 0;
    auto word = [&](std::size_t k) { return k < n5.size() ? n5[k] : 0; };
    while (at < n5.size()) {
        MeshRecord e;
        e.code = word(at);
        const std::int32_t len = word(at + 1);
        e.sd = word(at + 2);
        const std::int32_t nn = word(at + 3);
        const std::size_t pc = at + 4 + static_cast<std::size_t>(std::max(nn, 0));
        const std::int32_t n = same ? nn : word(pc);
        const std::size_t first_point = same ? at + 4 : pc + 1;
        const std::size_t after = first_point + static_cast<std::size_t>(std::max(n, 0));
        if (mesh_vertices(e.code) != n || (same ? 0 : nn < n) || len < 0 ||
            after + static_cast<std::size_t>(std::max(len, 0)) > n5.size()) {
            ADD_FAILURE() << path << ": record " << m.elements.size() + 1 << " does not fit";
            break;
        }
        for (std::int32_t k = 0; k < nn; ++k)
            e.nodes.push_back(word(at + 4 + static_cast<std::size_t>(k)));
        for (std::int32_t k = 0; k < n; ++k)
            e.points.push_back(word(first_point + static_cast<std::size_t>(k)));
        std::size_t q = after;
        if (len > 0) {
            ++nef;
            e.kind = word(q++);
            const int nf = e.kind == 1 ? mesh_faces(e.code) : 0;
            const int na = e.kind == 1 || e.kind == 2 ? mesh_edges(e.code) : 0;
            EXPECT_EQ(len, 1 + nf + na + n)
                << "reference length of record " << m.elements.size() + 1;
            for (int k = 0; k < nf; ++k)
                e.frefs.push_back(word(q++));
            for (int k = 0; k < na; ++k)
                e.erefs.push_back(word(q++));
            for (int k = 0; k < n; ++k)
                e.vrefs.push_back(word(q++));
            for (auto* v : {&e.frefs, &e.erefs, &e.vrefs})
                for (std::int32_t x : *v)
                    maxref = std::max(maxref, x);
        }
        maxsd = std::max(maxsd, e.sd);
        if (e.code >= 1 && e.code <= 8) ++by_code[static_cast<std::size_t>(e.code)];
        const auto [lo, hi] = std::minmax_element(e.nodes.begin(), e.nodes.end());
        if (nn > 0) spread = std::max(spread, *hi - *lo);
        m.elements.push_back(e);
        at = after + static_cast<std::size_t>(len);
    }
    EXPECT_EQ(W(5), static_cast<std::int32_t>(m.elements.size())) << "NE";
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(W(5 + c), by_code[static_cast<std::size_t>(c)]) << "count of code " << c;
    EXPECT_EQ(W(14), nef) << "NEF";
    EXPECT_EQ(W(24), spread + 1) << "node spread";
    EXPECT_GE(W(2), maxref) << "NDSR";
    EXPECT_GE(W(3), maxsd) << "NDSD";

    // Points: each one a node, each node a point.
    std::vector<int> used(static_cast<std::size_t>(std::max(m.np, 0)) + 1, 0);
    for (const auto& e : m.elements) {
        for (std::int32_t p : e.nodes)
            if (p < 1 || p > W(15))
                ADD_FAILURE() << path << ": node " << p << " outside 1.." << W(15);
        for (std::int32_t p : e.points) {
            if (p < 1 || p > m.np)
                ADD_FAILURE() << path << ": point " << p << " outside 1.." << m.np;
            else
                used[static_cast<std::size_t>(p)] = 1;
        }
    }
    for (std::int32_t p = 1; p <= m.np; ++p)
        if (!used[static_cast<std::size_t>(p)])
            ADD_FAILURE() << path << ": point " << p << " unused";
    if (::testing::Test::HasFailure()) return m;

    // Orientation.
    using V3 = std::array<double, 3>;
    auto X = [&](std::int32_t p) {
        V3 v{0, 0, 0};
        for (int c = 1; c <= std::min(m.ndim, 3); ++c)
            v[static_cast<std::size_t>(c - 1)] = m.x(p, c);
        return v;
    };
    auto sub = [](V3 a, V3 b) { return V3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto tet = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        const V3 u = sub(X(b), X(a)), v = sub(X(c), X(a)), w = sub(X(d), X(a));
        return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                u[2] * (v[0] * w[1] - v[1] * w[0])) /
               6.0;
    };
    auto area = [&](const std::vector<std::int32_t>& v) {
        double s = 0;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const V3 a = X(v[k]), b = X(v[(k + 1) % v.size()]);
            s += a[0] * b[1] - a[1] * b[0];
        }
        return s / 2;
    };
    for (std::size_t k = 0; k < m.elements.size(); ++k) {
        const auto& e = m.elements[k];
        const auto& v = e.points;
        auto N = [&](int i) { return v[static_cast<std::size_t>(i - 1)]; };
        std::vector<double> parts;
        if ((e.code == 3 || e.code == 4) && m.ndim == 2) parts.push_back(area(v));
        if (e.code == 5) parts.push_back(tet(N(1), N(2), N(3), N(4)));
        if (e.code == 6)
            parts = {tet(N(1), N(2), N(3), N(4)), tet(N(2), N(3), N(4), N(5)),
                     tet(N(3), N(4), N(5), N(6))};
        if (e.code == 7)
            parts = {tet(N(1), N(2), N(3), N(7)), tet(N(1), N(3), N(4), N(7)),
                     tet(N(1), N(4), N(8), N(7)), tet(N(1), N(8), N(5), N(7)),
                     tet(N(1), N(5), N(6), N(7)), tet(N(1), N(6), N(2), N(7))};
        for (double part : parts)
            if (!(part > 0)) {
                ADD_FAILURE() << path << ": element " << k + 1 << " of code " << e.code
                              << " is not positively oriented (" << part << ")";
                break;
            }
    }

    // Conformity: edges of plane elements, faces of volumes, in at most two elements.
    std::map<std::vector<std::int32_t>, int> seen;
    static const std::vector<std::vector<int>> tet_faces{
        {1, 3, 2}, {1, 4, 3}, {1, 2, 4}, {2, 3, 4}};
    static const std::vector<std::vector<int>> pen_faces{
        {1, 3, 2}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6}, {2, 3, 6, 5}};
    static const std::vector<std::vector<int>> hex_faces{{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5},
                                                         {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}};
    for (const auto& e : m.elements) {
        std::vector<std::vector<int>> parts;
        if (e.code == 3) parts = {{1, 2}, {2, 3}, {3, 1}};
        if (e.code == 4) parts = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
        if (e.code == 5) parts = tet_faces;
        if (e.code == 6) parts = pen_faces;
        if (e.code == 7) parts = hex_faces;
        for (const auto& part : parts) {
            std::vector<std::int32_t> key;
            for (int i : part)
                key.push_back(e.points[static_cast<std::size_t>(i - 1)]);
            std::sort(key.begin(), key.end());
            if (++seen[key] > 2) ADD_FAILURE() << path << ": a side lies in three elements";
        }
    }
    return m;
}

} // namespace elementcheck
