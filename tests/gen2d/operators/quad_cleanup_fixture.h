// Small element tables of quadrangles and triangles for the clean-up passes of the pairing:
// the tables the passes work on, built from a list of points and elements, an independent check
// of what every pass must leave behind, and a generator of rings of triangles around a polygon
// of quadrangles whose vertices lie in chosen numbers of elements.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cleanuptest {

using Element = std::array<std::int32_t, 4>; // fourth point 0 for a triangle

struct Tables {
    std::int32_t nb1 = 0, nb2 = 0, np = 0, npmax = 0, nt = 0, ne = 0, nq = 0;
    std::vector<float> cor;
    std::vector<std::int32_t> qua, noe, mpt, els, mel, nno;

    // Points XY (x, y each), ELEMS with the quadrangles first; the balls list the elements in
    // table order. NB1 contour points and NB2 given points come first in the numbering.
    Tables(std::vector<float> xy, const std::vector<Element>& elems, std::int32_t nb1,
           std::int32_t nb2);

    Element element(std::int32_t e) const;
    std::vector<Element> elements() const;
    // The elements in the ball of P, in their order.
    std::vector<std::int32_t> ball(std::int32_t p) const;
    std::pair<float, float> point(std::int32_t p) const;

    void suppr1();
    void suppr2();
    void suppr3();
    void suppr4();
    void suppr5();
    void suppr6();
};

// What a pass must leave: NQ quadrangles, then triangles with a fourth point 0; every vertex a
// point of 1..NP and every point a vertex; every ball listing exactly the elements of its point
// (counting them all and listing nine of them when there are more);
// every element of positive area and unfolded (a quadrangle with one re-entrant corner at
// most); no side run twice in one direction; the total AREA. Returns
// the faults found, empty when none.
std::string check(const Tables& t, double area);
// The summed signed area of the elements.
double total_area(const Tables& t);

// The triangles GEO (three points each, counter-clockwise) on the points XY paired into
// quadrangles and cleaned, with room for NPMAX points; NB1 contour points and NB2 given points.
Tables paired(const std::vector<float>& xy, std::vector<std::int32_t> geo, std::int32_t nb1,
              std::int32_t nb2, std::int32_t npmax);

// A convex polygon of points on the unit circle (angles in degrees, counter-clockwise), cut by
// INNER elements given by indexes into the polygon (quadrangles first), inside a ring of
// triangles out to radius 6. Polygon point i gets FANS[i] ring points (two consecutive ones
// never both 1), so that it lies in (its inner elements) + FANS[i] + 1 elements. The ring
// points are numbered first (the contour), then the polygon points in their order.
struct Ring {
    std::vector<float> xy;
    std::vector<Element> elems;
    std::int32_t contour = 0;
    // The number of polygon point I.
    std::int32_t inner(std::size_t i) const { return contour + 1 + static_cast<std::int32_t>(i); }
};
Ring ring(const std::vector<double>& angles, const std::vector<std::vector<std::int32_t>>& inner,
          const std::vector<std::int32_t>& fans);

} // namespace cleanuptest
