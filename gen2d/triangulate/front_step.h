// The front method of TRIA: from the boundary (points and oriented edges, the unmeshed domain
// on their left), the given interior points and the size of every point, one front step after
// another takes a front segment, places the ideal point of a triangle of the wanted size on its
// inner side, gathers the front points near that place and accepts the first candidate
// (existing points nearest first, then the new points) that makes a valid triangle.
//
// Every geometric test scans only the cells of the search grid that its neighbourhood covers.
#pragma once

#include <cstdint>
#include <span>

#include "gen2d/triangulate/front_grids.h"
#include "gen2d/triangulate/front_stores.h"

namespace tri {

// The stores of the front: both key trees and the stack that walks them.
struct FrontStores {
    PointTree pts;
    SegmentTree segs;
    std::span<std::int32_t> pil;
};

// The candidate points of one front step: point number (0 for a point to create), x and y,
// distance; CAP entries each.
struct Candidates {
    std::int32_t cap = 0;
    std::int32_t count = 0;
    std::span<std::int32_t> noc;
    std::span<float> xyc, dis;
};

// How a front run ended.
enum class FrontEnd { closed, stopped, unfinished };

// Meshes the front: the NBRNOE boundary points and NEDGE edges, the NBRINT given points, with
// the sizes POI. XYIN holds the boundary, given and box points (copied into XY first; it may be
// XY itself). GEO and VOI hold the NT background triangles on entry, GEO the NT triangles of
// the front on return; NP counts the points, the created ones appended to XY.
FrontEnd trifr2(std::int32_t nbrnoe, std::int32_t nbrint, std::int32_t& np, std::span<float> xy,
                std::span<const float> xyin, std::int32_t npropa, std::int32_t iopt,
                std::span<const std::int32_t> edges, std::int32_t nedge, std::int32_t& nt,
                std::int32_t ntmax, std::span<std::int32_t> geo, std::span<const std::int32_t> voi,
                std::int32_t npmax, std::span<float> poi, std::span<float> gri, std::int32_t gricap,
                FrontStores& st, Candidates& cand);

// The front segment to treat: I to J with their coordinates, midpoint M and length L.
void chxseg(std::int32_t nbrnoe, std::int32_t iopt, const SegmentTree& segs,
            std::span<const float> xy, std::int32_t& i, float& xi, float& yi, std::int32_t& j,
            float& xj, float& yj, float& xm, float& ym, float& l);

// The three ideal points P0, P1, P2 of the segment I J of midpoint M and length L for the size
// HM: P0 at the apex of the triangle of sides HM on I J (of height HM sqrt(3) / 2 when L is
// at least HM sqrt(3)), P1 and P2 at HM from I and J, on the left of I J.
void ideal_points(float xi, float yi, float xj, float yj, float xm, float ym, float l, float hm,
                  float px[3], float py[3]);

// The three ideal points P0, P1, P2 of the segment I J and the size HP at P0.
void somide(float xi, float yi, float xj, float yj, float& xm, float& ym, float l,
            const SearchGrid& g, const SizeGrid& s, std::span<const float> gri, float& hp,
            float px[3], float py[3]);

// The front points other than I and J within RAD of (XC, YC), appended to the candidates; three
// places stay for the ideal points, and when the others are full the nearest points are kept.
void rchcan(std::int32_t i, std::int32_t j, float xc, float yc, float rad, const SearchGrid& g,
            std::span<const float> xy, const PointTree& pts, Candidates& cand);

// Sorts the candidates by increasing distance.
void trican(Candidates& cand);

// Appends the three ideal points, number 0 and distance 0 each.
void rajcan(const float px[3], const float py[3], Candidates& cand);

// The first admissible candidate P on the left of I to J: FOUND, NEWPT (an ideal point, to be
// numbered NP + 1) and its coordinates. A flat triangle is refused, unless FLAT_FROM is not 0
// and one of its points is numbered FLAT_FROM or more.
void poiadm(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj, float rs,
            const SearchGrid& g, const FrontStores& st, std::span<const float> xy,
            const Candidates& cand, std::int32_t np, float costet, float sintet, bool& found,
            bool& newpt, std::int32_t& p, float& xp, float& yp, std::int32_t flat_from = 0);

// The height below which a triangle is flat whatever its size, in units of the last place of
// its largest coordinate: every point of the caller came into the scaled frame rounded by
// about such a unit in each coordinate, so three points on one line of the caller's frame can
// make there a triangle of a height of a few units, which turns over or flattens when they go
// back.
constexpr double kFlatUlps = 16;

// The flat height of the triangle whose largest coordinate, in absolute value, is C.
inline double flat_height(double c) {
    return kFlatUlps * 0x1p-24 * c;
}

// Whether the triangle I J Q is flat: its height over its longest side, in double precision,
// is not above 1e-7 of that side, about the resolution of single precision, nor above its
// flat height. The test on the left of I J is made in single precision, which can take a
// point on the line I J, seen from far, for one on its left; such a triangle can turn over
// when the points return to the caller's coordinates.
bool flat_triangle(double xi, double yi, double xj, double yj, double xq, double yq);

// When the front segment I to J runs through one of the candidates Q, an existing front point
// that only a flat triangle joins to I J: the triangle behind I J is cut at Q in two and the
// front runs from I to Q and from Q to J instead, the triangle count growing by one. False,
// with nothing changed, when there is no such point or the cut would not leave two triangles
// of positive area.
bool split_at_point(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj,
                    const Candidates& cand, std::int32_t& nt, std::span<std::int32_t> geo,
                    std::span<const float> xy, const SearchGrid& g, FrontStores& st);

// 1 when no front point lies in the triangle I J P, else 0.
std::int32_t triiso(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj,
                    std::int32_t p, float xp, float yp, const SearchGrid& g,
                    std::span<const float> xy, const PointTree& pts);
// 1 when the segment A P crosses no front segment, else 0.
std::int32_t segiso(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs);
// 1 when the segment A P makes no angle below THETA with a front segment at A, else 0.
std::int32_t bonang(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs, float costet, float sintet);

// Cosine and sine of the signed angle at (X0, Y0) from (X1, Y1) to (X2, Y2).
float cosang(float x0, float y0, float x1, float y1, float x2, float y2);
float sinang(float x0, float y0, float x1, float y1, float x2, float y2);

} // namespace tri
