// The points strictly inside a volume element: the straight map of the element kind, corrected
// by a weighted mean of the displacements of the boundary points from their straight images,
// each weighted by the local spacing divided by the fourth power of the distance.
#include <cmath>
#include <functional>
#include <vector>

#include "base/info.h"
#include "gen2d/subdivide/lattice.h"
#include "runtime/format.h"

namespace subdiv {

namespace {

// A position on the integer lattice of the element, counted from 0 at the first corner; boundary
// positions include 0 and the full extent.
struct Pos {
    std::int64_t i, j, k;
};

// The position function is also called with 0 and count + 1, where it must give the corners v1 and
// v2; the spacing at the first and last edge points depends on this. Corner numbers count from 1.
struct Edge {
    std::int32_t v1, v2; // corner at a = 0, corner at a = count + 1
    std::int64_t count;
    std::function<Pos(std::int64_t)> at;
};

// The position function is also called one step outside the loop ranges, where it must land on the
// edges of the face, because the spacing of a face point is measured to its neighbours there.
struct Face {
    bool triangle;
    std::function<std::int64_t()> outer;             // outer loop 1..outer()
    std::function<std::int64_t(std::int64_t)> inner; // inner loop 1..inner(o)
    std::function<Pos(std::int64_t, std::int64_t)> at;
};

// One volume lattice: its extents, map, corners, edges and faces.
struct Volume {
    const char* text;
    // Together with k these turn a position into an index of MATR, so they count positions 0 to p
    // + 1, that is p + 2 for p interior points on an edge.
    std::int64_t ei, ej; // i and j extents of MATR
    float si, sj, sk;    // divisors of the reference coordinates
    std::vector<Pos> corners;
    std::vector<Edge> edges;
    std::vector<Face> faces;
    void (*map)(float, float, float, std::span<const std::int32_t>, std::span<const float>,
                float[3]);
};

// Describes a tetrahedron with p points inside each edge. The valid positions satisfy i + j + k <=
// p + 1, yet MATR is addressed as a full cube of p + 2 positions a side.
Volume tetrahedron(std::int64_t p) {
    const std::int64_t n = p + 1;
    Volume v{
        " TETINT : POINT INTERNE ", n + 1, n + 1, float(n), float(n), float(n), {}, {}, {}, tranp1};
    // The order of the corners must be that of the weights in tranp1, since the point numbers read
    // here are handed to the map in this order.
    v.corners = {{0, 0, 0}, {n, 0, 0}, {0, n, 0}, {0, 0, n}};
    v.edges = {{1, 2, p,
                [](std::int64_t a) {
                    return Pos{a, 0, 0};
                }},
               {2, 3, p,
                [n](std::int64_t a) {
                    // At a = 0 this is corner 2 and at a = n corner 3, matching the pair 2, 3
                    // given above.
                    return Pos{n - a, a, 0};
                }},
               {1, 3, p,
                [](std::int64_t a) {
                    return Pos{0, a, 0};
                }},
               {1, 4, p,
                [](std::int64_t a) {
                    return Pos{0, 0, a};
                }},
               {2, 4, p,
                [n](std::int64_t a) {
                    return Pos{n - a, 0, a};
                }},
               {3, 4, p, [n](std::int64_t a) {
                    return Pos{0, n - a, a};
                }}};
    // Row o of a triangular face has p - o interior points, so p = 3 gives rows of 2 and 1 and the
    // outer loop stops at p - 1.
    auto out = [p] { return p - 1; };
    auto in = [p](std::int64_t o) { return p - o; };
    v.faces = {{true, out, in,
                [](std::int64_t i, std::int64_t j) {
                    return Pos{i, j, 0};
                }},
               {true, out, in,
                [](std::int64_t k, std::int64_t j) {
                    return Pos{0, j, k};
                }},
               {true, out, in,
                [](std::int64_t i, std::int64_t k) {
                    return Pos{i, 0, k};
                }},
               {true, out, in, [n](std::int64_t k, std::int64_t j) {
                    return Pos{n - j - k, j, k};
                }}};
    return v;
}

// Describes a prism with p1 points inside the triangle edges and p2 inside the upright ones. The
// triangle lies in i and j, so both have the extent p1 + 2, and k runs from 0 to p2 + 1.
Volume pentahedron(std::int64_t p1, std::int64_t p2) {
    const std::int64_t n1 = p1 + 1, n2 = p2 + 1;
    Volume v{" PENINT : POINT INTERNE ",
             n1 + 1,
             n1 + 1,
             float(n1),
             float(n1),
             float(n2),
             {},
             {},
             {},
             tranr1};
    // The upper corners 4 to 6 stand over 1 to 3, the order in which tranr1 lays out its weights.
    v.corners = {{0, 0, 0}, {n1, 0, 0}, {0, n1, 0}, {0, 0, n2}, {n1, 0, n2}, {0, n1, n2}};
    v.edges = {{1, 2, p1,
                [](std::int64_t a) {
                    return Pos{a, 0, 0};
                }},
               {2, 3, p1,
                [n1](std::int64_t a) {
                    return Pos{n1 - a, a, 0};
                }},
               {1, 3, p1,
                [](std::int64_t a) {
                    return Pos{0, a, 0};
                }},
               {1, 4, p2,
                [](std::int64_t a) {
                    return Pos{0, 0, a};
                }},
               {2, 5, p2,
                [n1](std::int64_t a) {
                    return Pos{n1, 0, a};
                }},
               {3, 6, p2,
                [n1](std::int64_t a) {
                    return Pos{0, n1, a};
                }},
               {4, 5, p1,
                [n2](std::int64_t a) {
                    return Pos{a, 0, n2};
                }},
               {5, 6, p1,
                [n1, n2](std::int64_t a) {
                    return Pos{n1 - a, a, n2};
                }},
               {4, 6, p1, [n2](std::int64_t a) {
                    return Pos{0, a, n2};
                }}};
    // Two sets of loop bounds are needed: shrinking rows for the triangles, and a full p1 by p2
    // grid for the upright faces.
    auto tout = [p1] { return p1 - 1; };
    auto tin = [p1](std::int64_t o) { return p1 - o; };
    auto qout = [p1] { return p1; };
    auto qin = [p2](std::int64_t) { return p2; };
    v.faces = {{true, tout, tin,
                [](std::int64_t i, std::int64_t j) {
                    return Pos{i, j, 0};
                }},
               {false, qout, qin,
                [](std::int64_t j, std::int64_t k) {
                    return Pos{0, j, k};
                }},
               {false, qout, qin,
                [](std::int64_t i, std::int64_t k) {
                    return Pos{i, 0, k};
                }},
               {true, tout, tin,
                [n2](std::int64_t i, std::int64_t j) {
                    return Pos{i, j, n2};
                }},
               {false, qout, qin, [n1](std::int64_t i, std::int64_t k) {
                    // The slanted face keeps i + j = n1, so one index fixes both coordinates.
                    return Pos{i, n1 - i, k};
                }}};
    return v;
}

// Describes a hexahedron with its own point count in each direction, so the extents of MATR and
// the divisors differ by axis.
Volume hexahedron(std::int64_t p1, std::int64_t p2, std::int64_t p3) {
    const std::int64_t n1 = p1 + 1, n2 = p2 + 1, n3 = p3 + 1;
    Volume v{" HEXINT : POINT INTERNE ",
             n1 + 1,
             n2 + 1,
             float(n1),
             float(n2),
             float(n3),
             {},
             {},
             {},
             tranq1};
    // Corners go round the lower face and then round the upper one, so corner 3 is (n1, n2, 0);
    // the weights of tranq1 follow the same cycle.
    v.corners = {{0, 0, 0},  {n1, 0, 0},  {n1, n2, 0},  {0, n2, 0},
                 {0, 0, n3}, {n1, 0, n3}, {n1, n2, n3}, {0, n2, n3}};
    // Each edge runs with its index rising, which is why some pairs read 4, 3 or 8, 7 instead of
    // following the cycle of corners.
    v.edges = {{1, 2, p1,
                [](std::int64_t a) {
                    return Pos{a, 0, 0};
                }},
               {2, 3, p2,
                [n1](std::int64_t a) {
                    return Pos{n1, a, 0};
                }},
               {4, 3, p1,
                [n2](std::int64_t a) {
                    return Pos{a, n2, 0};
                }},
               {1, 4, p2,
                [](std::int64_t a) {
                    return Pos{0, a, 0};
                }},
               {1, 5, p3,
                [](std::int64_t a) {
                    return Pos{0, 0, a};
                }},
               {2, 6, p3,
                [n1](std::int64_t a) {
                    return Pos{n1, 0, a};
                }},
               {3, 7, p3,
                [n1, n2](std::int64_t a) {
                    return Pos{n1, n2, a};
                }},
               {4, 8, p3,
                [n2](std::int64_t a) {
                    return Pos{0, n2, a};
                }},
               {5, 6, p1,
                [n3](std::int64_t a) {
                    return Pos{a, 0, n3};
                }},
               {6, 7, p2,
                [n1, n3](std::int64_t a) {
                    return Pos{n1, a, n3};
                }},
               {8, 7, p1,
                [n2, n3](std::int64_t a) {
                    return Pos{a, n2, n3};
                }},
               {5, 8, p2, [n3](std::int64_t a) {
                    return Pos{0, a, n3};
                }}};
    // Makers of constant loop bounds: c gives the outer count, and d an inner count that ignores
    // the row.
    auto c = [](std::int64_t n) { return [n] { return n; }; };
    auto d = [](std::int64_t n) { return [n](std::int64_t) { return n; }; };
    v.faces = {{false, c(p1), d(p2),
                [](std::int64_t i, std::int64_t j) {
                    return Pos{i, j, 0};
                }},
               {false, c(p2), d(p3),
                [](std::int64_t j, std::int64_t k) {
                    return Pos{0, j, k};
                }},
               {false, c(p1), d(p3),
                [](std::int64_t i, std::int64_t k) {
                    return Pos{i, 0, k};
                }},
               {false, c(p1), d(p2),
                [n3](std::int64_t i, std::int64_t j) {
                    return Pos{i, j, n3};
                }},
               {false, c(p2), d(p3),
                [n1](std::int64_t j, std::int64_t k) {
                    return Pos{n1, j, k};
                }},
               {false, c(p1), d(p3), [n2](std::int64_t i, std::int64_t k) {
                    return Pos{i, n2, k};
                }}};
    return v;
}

struct P3 {
    float x, y, z;
};

// Computes one interior point from the boundary alone. All corner, edge and face points must
// already have coordinates and be entered in MATR. Since no interior position is read, the
// interior points can be computed in any order.
void interior_point(const Volume& v, std::span<float> coor, std::int32_t np,
                    std::span<const std::int32_t> matr, Pos t, std::int32_t level) {
    auto point_at = [&](Pos q) -> std::int32_t {
        // MATR has three entries per position and the first is the point number. With ei = ej = 5,
        // position (1, 2, 0) gives 3 * (1 + 5 * 2) + 1 = 34.
        return at(matr, 3 * (q.i + v.ei * (q.j + v.ej * q.k)) + 1, "VOLINT");
    };
    auto X = [&](std::int64_t p) {
        return P3{at(coor, 3 * p - 2, "VOLINT"), at(coor, 3 * p - 1, "VOLINT"),
                  at(coor, 3 * p, "VOLINT")};
    };
    std::vector<std::int32_t> corner_points;
    for (const Pos& c : v.corners)
        corner_points.push_back(point_at(c));
    const std::span<const std::int32_t> cs(corner_points);
    const std::span<const float> cc(coor.data(), coor.size());
    auto phi = [&](Pos q) {
        float x[3];
        // Dividing by the extents turns the lattice position into reference coordinates from 0 to
        // 1, from which the map gives the straight-sided image.
        v.map(float(q.i) / v.si, float(q.j) / v.sj, float(q.k) / v.sk, cs, cc, x);
        return P3{x[0], x[1], x[2]};
    };
    auto dist = [](P3 a, P3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const bool squared = v.map == tranq1; // the hexahedron forms d^4 without a root
    auto fourth = [&](P3 a, P3 b) {
        // Distances are taken between straight images and not between actual points, so the
        // weights do not depend on how far the boundary is bent.
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (squared) return d2 * d2;
        const float d = std::sqrt(d2);
        return (d * d) * (d * d);
    };

    const P3 phit = phi(t);
    float W = 0;
    P3 C{0, 0, 0};
    // A boundary position whose image falls on the new position's image (a flat or folded
    // element) would take an infinite weight: the point then takes that position's
    // displacement alone, the limit of the mean.
    bool pinned = false;
    P3 pin{0, 0, 0};
    // Adds one boundary position to the sums: h its spacing, image its place under the straight
    // map, disp its actual offset from there. Once a position has pinned the result, later ones
    // are ignored, so the first in the order vertices, edges, faces decides.
    auto term = [&](float h, P3 image, P3 disp) {
        if (pinned) return;
        const float d4 = fourth(phit, image);
        // With h = 1, an image at distance 1 weighs 1 and one at distance 2 weighs 1/16, so near
        // boundary points dominate. The spacing factor keeps finely divided parts of the boundary
        // from counting more through sheer number of points.
        const float w = h / d4;
        // The zero test also covers underflow: a distance of 1e-12 has a fourth power of 1e-48,
        // which a float holds as 0.
        if (d4 == 0 || !std::isfinite(w)) {
            pinned = true;
            pin = disp;
            return;
        }
        W += w;
        C = {C.x + w * disp.x, C.y + w * disp.y, C.z + w * disp.z};
    };

    // Vertices: the spacing is the mean of the three edge steps from the corner.
    std::vector<std::vector<Pos>> steps(v.corners.size());
    for (const Edge& e : v.edges) {
        // The first position of an edge is next to v1 and the last is next to v2, so each edge
        // gives one neighbour to both of its corners.
        steps[static_cast<std::size_t>(e.v1 - 1)].push_back(e.at(1));
        steps[static_cast<std::size_t>(e.v2 - 1)].push_back(e.at(e.count));
    }
    for (std::size_t c = 0; c < v.corners.size(); ++c) {
        const P3 xq = X(corner_points[c]);
        float h = 0;
        for (const Pos& s : steps[c])
            h += dist(xq, X(point_at(s)));
        // In all three volumes exactly three edges meet at each corner, so the fixed divisor
        // holds; an element kind with another corner valence would need its own.
        h /= 3.0f;
        // The straight map sends a corner to itself, so its displacement is zero. The term still
        // adds to W and draws the correction towards zero near the corners.
        term(h, xq, P3{0, 0, 0});
    }
    // Edge positions.
    for (const Edge& e : v.edges) {
        for (std::int64_t a = 1; a <= e.count; ++a) {
            const Pos q = e.at(a);
            const P3 xq = X(point_at(q)), img = phi(q);
            // Mean of the steps to both neighbours; at a = 1 and a = count one of them is a
            // corner.
            const float h =
                (dist(xq, X(point_at(e.at(a - 1)))) + dist(xq, X(point_at(e.at(a + 1))))) / 2.0f;
            term(h, img, P3{xq.x - img.x, xq.y - img.y, xq.z - img.z});
        }
    }
    // Face positions.
    static constexpr std::int64_t tri_nb[6][2] = {{-1, 0}, {1, 0},  {0, -1},
                                                  {0, 1},  {1, -1}, {-1, 1}};
    // The first four offsets are the neighbours along the two lattice directions and serve
    // quadrilaterals. Triangles add the two diagonal ones, since each interior point of a
    // triangular lattice has six neighbours.
    for (const Face& f : v.faces) {
        const std::int64_t no = f.outer();
        for (std::int64_t o = 1; o <= no; ++o) {
            const std::int64_t ni = f.inner(o);
            for (std::int64_t n = 1; n <= ni; ++n) {
                const Pos q = f.at(o, n);
                const P3 xq = X(point_at(q)), img = phi(q);
                const int count = f.triangle ? 6 : 4;
                float h = 0;
                for (int m = 0; m < count; ++m)
                    h += dist(xq, X(point_at(f.at(o + tri_nb[m][0], n + tri_nb[m][1]))));
                h /= float(count);
                // The displacement is the actual point minus its straight image; on a flat, evenly
                // divided face it vanishes up to rounding.
                term(h, img, P3{xq.x - img.x, xq.y - img.y, xq.z - img.z});
            }
        }
    }

    // The straight image stands unless a correction applies: the pinned displacement first,
    // otherwise the weighted mean C / W. An overflowed or zero W leaves the point uncorrected.
    P3 x = phit;
    if (pinned)
        x = {phit.x + pin.x, phit.y + pin.y, phit.z + pin.z};
    else if (W > 0 && std::isfinite(W))
        x = {phit.x + C.x / W, phit.y + C.y / W, phit.z + C.z / W};
    // Only the entries of point np are changed. The 3LL makes the index 64 bits wide before the
    // product is formed.
    at(coor, 3LL * np - 2, "VOLINT") = x.x;
    at(coor, 3LL * np - 1, "VOLINT") = x.y;
    at(coor, 3LL * np, "VOLINT") = x.z;
    // A negative level prints the point with its lattice position and coordinates.
    if (level < 0) {
        const std::int32_t ijk[3] = {static_cast<std::int32_t>(t.i), static_cast<std::int32_t>(t.j),
                                     static_cast<std::int32_t>(t.k)};
        const float xyz[3] = {x.x, x.y, x.z};
        rt::writef(base::iinfo("IMPRIMANTE"), "(A,I6,' ( ',3I6,' ) : ',3G15.7)", v.text, np,
                   std::span<const std::int32_t>(ijk), std::span<const float>(xyz));
    }
}

// Coordinates of vertex N of IS.
P3 vertex(std::span<const std::int32_t> is, std::span<const float> coor, int n) {
    // Vertex numbers count from 1 within IS, and the number found there then selects the
    // coordinate triple.
    const std::int64_t p = at(is, n, "TRAN");
    return {at(coor, 3 * p - 2, "TRAN"), at(coor, 3 * p - 1, "TRAN"), at(coor, 3 * p, "TRAN")};
}

// Weighted sum of the first n vertices, w[0] going with vertex 1. The weights are not normalised
// here, so the maps below must supply ones that add up to 1.
void combine(std::span<const std::int32_t> is, std::span<const float> coor, const float* w, int n,
             float x[3]) {
    x[0] = x[1] = x[2] = 0;
    for (int k = 0; k < n; ++k) {
        const P3 v = vertex(is, coor, k + 1);
        x[0] += w[k] * v.x;
        x[1] += w[k] * v.y;
        x[2] += w[k] * v.z;
    }
}

} // namespace

// Linear map of the tetrahedron; the weights are the barycentric coordinates, so (1, 0, 0) gives
// vertex 2 and the origin vertex 1.
void tranp1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]) {
    const float w[4] = {1 - xi - eta - zeta, xi, eta, zeta};
    combine(is, coor, w, 4, x);
}

void tranr1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]) {
    const float l = 1 - xi - eta;
    const float w[6] = {(1 - zeta) * l, (1 - zeta) * xi, (1 - zeta) * eta,
                        zeta * l,       zeta * xi,       zeta * eta};
    combine(is, coor, w, 6, x);
}

// Trilinear map: each weight is a product of three factors, one per direction. Vertex 3 has xi *
// eta * c, which is 1 at (1, 1, 0), in line with the corner cycle of hexahedron(). Its address
// also tells interior_point which form of the fourth power to use.
void tranq1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]) {
    const float a = 1 - xi, b = 1 - eta, c = 1 - zeta;
    const float w[8] = {a * b * c,    xi * b * c,    xi * eta * c,    a * eta * c,
                        a * b * zeta, xi * b * zeta, xi * eta * zeta, a * eta * zeta};
    combine(is, coor, w, 8, x);
}

// The position must lie strictly inside: i, j, k at least 1 and i + j + k at most p, so p = 3
// leaves only (1, 1, 1).
void tetint(std::int32_t p, std::span<float> coor, std::int32_t np,
            std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j, std::int32_t k,
            std::int32_t level) {
    interior_point(tetrahedron(p), coor, np, matr, {i, j, k}, level);
}

// Inside means i and j at least 1 with i + j at most p1, and k from 1 to p2.
void penint(std::int32_t p1, std::int32_t p2, std::span<float> coor, std::int32_t np,
            std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j, std::int32_t k,
            std::int32_t level) {
    interior_point(pentahedron(p1, p2), coor, np, matr, {i, j, k}, level);
}

// Inside means i, j and k from 1 to p1, p2 and p3. The lattice description is built anew on each
// call, as in the two functions above.
void hexint(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::span<float> coor,
            std::int32_t np, std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j,
            std::int32_t k, std::int32_t level) {
    interior_point(hexahedron(p1, p2, p3), coor, np, matr, {i, j, k}, level);
}

} // namespace subdiv
