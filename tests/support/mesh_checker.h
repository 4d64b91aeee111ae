// The tests' own reading of a saved NOPO file and an independent check of a plane triangle
// mesh: every triangle counter-clockwise, every inner edge shared by exactly two triangles
// that run it in opposite directions, the total area, the boundary edges exactly the ones
// expected with their references, and every point a vertex of some triangle. Header-only, for
// the tests of every mesher.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/record_file.h"

namespace testsupport {

// The arrays of a saved NOPO as the file holds them (each without its leading count).
struct SavedNopo {
    Words descriptor;               // NOP0, 32 words
    Words list;                     // NOP1: 22 words per attached table
    std::vector<Words> tables;      // the attached tables, in entry order
    Words nop2;                     // the 27 characteristics
    std::vector<float> coordinates; // NOP4
    Words nop5;                     // the element records
};

// Header record: its length, NBTAB, the lengths of the arrays, their types; then one record
// per array of positive length, the attached tables after NOP1.
inline SavedNopo read_nopo_file(const std::string& path) {
    SavedNopo m;
    const auto recs = read_records(path);
    auto body = [&](std::size_t r) {
        return r < recs.size() && !recs[r].empty() ? Words(recs[r].begin() + 1, recs[r].end())
                                                   : Words{};
    };
    if (recs.size() < 2) return m;
    const Words header = body(0);
    m.descriptor = body(1);
    if (header.size() < 7 || m.descriptor.size() < 32) return m;
    std::size_t r = 2;
    const std::int32_t nass = m.descriptor[31];
    if (nass > 0) {
        m.list = body(r++);
        for (std::int32_t k = 0; k < nass; ++k)
            m.tables.push_back(body(r++));
    }
    std::vector<Words> arrays(4);
    for (int a = 0; a < 4; ++a)
        if (header[static_cast<std::size_t>(3 + a)] > 0)
            arrays[static_cast<std::size_t>(a)] = body(r++);
    m.nop2 = arrays[0];
    for (std::int32_t w : arrays[2]) {
        float f = 0;
        std::memcpy(&f, &w, 4);
        m.coordinates.push_back(f);
    }
    m.nop5 = arrays[3];
    return m;
}

// One decoded element: code, sub-domain, nodes, and the edge and vertex references (0 where
// the record carries none).
struct MeshElement {
    std::int32_t code = 0, sd = 0;
    std::int32_t nref = 0; // the record's reference length
    std::vector<std::int32_t> nodes, edge_refs, vertex_refs;
};

// The elements of a plane mesh whose nodes are its points (NCOPNP 1), decoded from NOP5 with
// the record layout: code, associated words r, sub-domain, n, n nodes, then when r > 0 the
// kind (1 faces+edges+vertices, 2 edges+vertices, 3 vertices) and r - 1 references. Only
// points, segments, triangles and quadrangles are expected here. ERR receives what is wrong.
inline std::vector<MeshElement> decode_elements(const SavedNopo& m, std::string& err) {
    std::vector<MeshElement> out;
    if (m.nop2.size() < 27) {
        err += "NOP2 missing\n";
        return out;
    }
    const auto& n5 = m.nop5;
    std::size_t i = 0;
    for (std::int32_t e = 0; e < m.nop2[4]; ++e) {
        if (i + 4 > n5.size()) {
            err += "NOP5 ends inside element " + std::to_string(e + 1) + "\n";
            break;
        }
        MeshElement el;
        el.code = n5[i];
        const std::int32_t r = n5[i + 1], n = n5[i + 3];
        el.sd = n5[i + 2];
        el.nref = r;
        const std::int32_t nv = el.code <= 1 ? 1 : el.code == 2 ? 2 : el.code == 3 ? 3 : 4;
        const std::int32_t ne = el.code == 3 ? 3 : el.code == 4 ? 4 : 0;
        if (n != nv ||
            i + 4 + static_cast<std::size_t>(n) + static_cast<std::size_t>(r) > n5.size()) {
            err += "bad record of element " + std::to_string(e + 1) + "\n";
            break;
        }
        el.nodes.assign(n5.begin() + static_cast<std::ptrdiff_t>(i + 4),
                        n5.begin() + static_cast<std::ptrdiff_t>(i + 4 + n));
        el.edge_refs.assign(static_cast<std::size_t>(ne), 0);
        el.vertex_refs.assign(static_cast<std::size_t>(nv), 0);
        if (r > 0) {
            const std::size_t k0 = i + 4 + static_cast<std::size_t>(n);
            const std::int32_t kind = n5[k0];
            std::size_t k = k0 + 1;
            const std::int32_t want = kind == 2 ? ne + nv : kind == 3 ? nv : -1;
            if (want != r - 1) {
                err += "reference kind " + std::to_string(kind) + " of element " +
                       std::to_string(e + 1) + " does not match its " + std::to_string(r) +
                       " words\n";
            } else {
                if (kind == 2)
                    for (auto& x : el.edge_refs)
                        x = n5[k++];
                for (auto& x : el.vertex_refs)
                    x = n5[k++];
            }
        }
        i += 4 + static_cast<std::size_t>(n) + static_cast<std::size_t>(r);
        out.push_back(el);
    }
    if (i != n5.size() && err.empty()) err += "NOP5 longer than its records\n";
    return out;
}

// A boundary edge expected in the mesh, walked with the domain on its left: its two point
// numbers and its reference.
struct BoundaryEdge {
    std::int32_t a, b, ref;
};

// What the check found.
struct MeshCheck {
    std::string faults; // empty when the mesh is sound
    double area = 0;    // sum of the triangle areas
    std::int32_t triangles = 0;
    std::vector<BoundaryEdge> boundary;   // the edges used by one triangle only, sorted
    std::vector<BoundaryEdge> inner_refs; // inner edges that carry a reference, as run
};

// Checks the triangles of a plane mesh. EXPECTED lists its boundary edges (domain on the
// left) with their references; AREA is the domain's area, compared with a relative tolerance.
// Inner edges that carry a reference are listed apart (a sound mesh of a domain has none). A
// point that no triangle uses is a fault.
inline MeshCheck check_triangle_mesh(const SavedNopo& m, std::vector<BoundaryEdge> expected,
                                     double area, double tolerance = 1e-5) {
    MeshCheck c;
    std::ostringstream f;
    std::string err;
    const auto elems = decode_elements(m, err);
    f << err;
    const std::size_t np = m.coordinates.size() / 2;
    if (m.nop2.size() >= 27 && (m.nop2[0] != 2 || static_cast<std::size_t>(m.nop2[21]) != np))
        f << "NOP2 gives dimension " << m.nop2[0] << " and " << m.nop2[21] << " points for " << np
          << " coordinate pairs\n";
    // Directed edge (a, b) -> (count, reference).
    std::map<std::pair<std::int32_t, std::int32_t>, std::pair<int, std::int32_t>> edges;
    for (std::size_t e = 0; e < elems.size(); ++e) {
        const auto& el = elems[e];
        if (el.code != 3) {
            f << "element " << e + 1 << " has code " << el.code << "\n";
            continue;
        }
        ++c.triangles;
        double xy[3][2];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const std::int32_t p = el.nodes[static_cast<std::size_t>(k)];
            if (p < 1 || static_cast<std::size_t>(p) > np) {
                f << "element " << e + 1 << " has point " << p << "\n";
                ok = false;
                break;
            }
            xy[k][0] = m.coordinates[2 * static_cast<std::size_t>(p) - 2];
            xy[k][1] = m.coordinates[2 * static_cast<std::size_t>(p) - 1];
        }
        if (!ok) continue;
        const double a2 = (xy[1][0] - xy[0][0]) * (xy[2][1] - xy[0][1]) -
                          (xy[1][1] - xy[0][1]) * (xy[2][0] - xy[0][0]);
        if (!(a2 > 0)) f << "triangle " << e + 1 << " is not counter-clockwise\n";
        c.area += a2 / 2;
        for (int k = 0; k < 3; ++k) {
            const auto key = std::make_pair(el.nodes[static_cast<std::size_t>(k)],
                                            el.nodes[static_cast<std::size_t>((k + 1) % 3)]);
            auto& slot = edges[key];
            ++slot.first;
            slot.second = el.edge_refs[static_cast<std::size_t>(k)];
        }
    }
    for (const auto& [key, use] : edges) {
        if (use.first > 1)
            f << "edge " << key.first << "-" << key.second << " run " << use.first
              << " times in one direction\n";
        const auto back = edges.find({key.second, key.first});
        if (back == edges.end()) {
            c.boundary.push_back({key.first, key.second, use.second});
        } else if (use.second != 0) {
            c.inner_refs.push_back({key.first, key.second, use.second});
        }
    }
    auto order = [](const BoundaryEdge& x, const BoundaryEdge& y) {
        return std::tie(x.a, x.b, x.ref) < std::tie(y.a, y.b, y.ref);
    };
    std::sort(c.boundary.begin(), c.boundary.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    auto text = [](const std::vector<BoundaryEdge>& v) {
        std::ostringstream s;
        for (const auto& b : v)
            s << " " << b.a << "-" << b.b << ":" << b.ref;
        return s.str();
    };
    if (text(c.boundary) != text(expected))
        f << "boundary edges" << text(c.boundary) << "\n expected" << text(expected) << "\n";
    if (std::fabs(c.area - area) > tolerance * std::max(1.0, std::fabs(area)))
        f << "area " << c.area << " instead of " << area << "\n";
    // Every point is a vertex of some triangle: a point of no element makes a solver's
    // system singular.
    std::vector<char> used(np + 1, 0);
    for (const auto& el : elems)
        for (std::int32_t p : el.nodes)
            if (p >= 1 && static_cast<std::size_t>(p) <= np) used[static_cast<std::size_t>(p)] = 1;
    std::size_t unused = 0;
    for (std::size_t p = 1; p <= np; ++p)
        if (used[p] == 0 && ++unused <= 5) f << "point " << p << " is in no triangle\n";
    if (unused > 5) f << unused << " points are in no triangle\n";
    c.faults = f.str();
    return c;
}

// The points of a mesh whose nodes are its points that no element names, in increasing order.
inline std::vector<std::int32_t> unused_points(const SavedNopo& m) {
    std::string err;
    std::vector<char> used(m.coordinates.size() / 2 + 1, 0);
    for (const auto& el : decode_elements(m, err))
        for (std::int32_t p : el.nodes)
            if (p >= 1 && static_cast<std::size_t>(p) < used.size())
                used[static_cast<std::size_t>(p)] = 1;
    std::vector<std::int32_t> out;
    for (std::size_t p = 1; p < used.size(); ++p)
        if (used[p] == 0) out.push_back(static_cast<std::int32_t>(p));
    return out;
}

// Checks a plane mesh of points, segments, triangles and quadrangles whose nodes are its
// points against its own characteristics: every count of NOP2 (elements by kind, elements
// with references, nodes, points, highest reference and sub-domain, NOP5 length, node spread)
// is the one its records give, every node names a point, and every triangle and quadrangle is
// counter-clockwise. AREA (out) the sum of the element areas.
inline std::string check_plane_mesh(const SavedNopo& m, double* area = nullptr) {
    std::ostringstream f;
    std::string err;
    const auto elems = decode_elements(m, err);
    f << err;
    if (m.nop2.size() < 27) return f.str();
    auto w = [&](int k) { return m.nop2[static_cast<std::size_t>(k - 1)]; };
    const std::size_t np = m.coordinates.size() / 2;
    if (w(1) != 2 || w(4) != 1) f << "NDIM " << w(1) << " NCOPNP " << w(4) << "\n";
    std::int32_t bykind[9] = {}, nef = 0, maxref = 0, maxsd = 0, spread = 0;
    double total = 0;
    for (std::size_t e = 0; e < elems.size(); ++e) {
        const auto& el = elems[e];
        if (el.code >= 1 && el.code <= 8) ++bykind[el.code];
        if (el.nref > 0) ++nef;
        for (std::int32_t r : el.edge_refs)
            maxref = std::max(maxref, r);
        for (std::int32_t r : el.vertex_refs)
            maxref = std::max(maxref, r);
        maxsd = std::max(maxsd, el.sd);
        bool inside = true;
        for (std::int32_t p : el.nodes)
            if (p < 1 || static_cast<std::size_t>(p) > np) {
                f << "element " << e + 1 << " has node " << p << "\n";
                inside = false;
            }
        if (!el.nodes.empty()) {
            const auto [lo, hi] = std::minmax_element(el.nodes.begin(), el.nodes.end());
            spread = std::max(spread, *hi - *lo + 1);
        }
        if (!inside || (el.code != 3 && el.code != 4)) continue;
        double a2 = 0;
        const std::size_t n = el.nodes.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t p = static_cast<std::size_t>(el.nodes[k]) - 1;
            const std::size_t q = static_cast<std::size_t>(el.nodes[(k + 1) % n]) - 1;
            a2 += static_cast<double>(m.coordinates[2 * p]) * m.coordinates[2 * q + 1] -
                  static_cast<double>(m.coordinates[2 * q]) * m.coordinates[2 * p + 1];
        }
        if (!(a2 > 0)) f << "element " << e + 1 << " is not counter-clockwise\n";
        total += a2 / 2;
    }
    const std::pair<const char*, std::pair<std::int32_t, std::int32_t>> counts[] = {
        {"NE", {w(5), static_cast<std::int32_t>(elems.size())}},
        {"NEPO", {w(6), bykind[1]}},
        {"NSEG", {w(7), bykind[2]}},
        {"NTRI", {w(8), bykind[3]}},
        {"NQUA", {w(9), bykind[4]}},
        {"NEF", {w(14), nef}},
        {"NOE", {w(15), static_cast<std::int32_t>(np)}},
        {"NP", {w(22), static_cast<std::int32_t>(np)}},
        {"NDSR", {w(2), maxref}},
        {"NDSD", {w(3), maxsd}},
        {"LNOP5", {w(26), static_cast<std::int32_t>(m.nop5.size())}},
        {"spread", {w(24), spread}},
    };
    for (const auto& [name, v] : counts)
        if (v.first != v.second) f << name << " is " << v.first << " for " << v.second << "\n";
    if (area) *area = total;
    return f.str();
}

} // namespace testsupport
