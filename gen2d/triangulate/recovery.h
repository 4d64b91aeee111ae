// Recovery of the imposed edges after the first triangulation, and the separation of the
// domain from the rest of the box.
//
// Imposed edges come as pairs of kernel point numbers (the caller's numbers plus 4); the domain
// lies to the left of each edge run from its first vertex to its second. The imposed-edge hash
// (TCA2: NHEAD heads indexed by the sum of the two vertex numbers; TCAR: per distinct edge its
// smaller vertex and the next entry of its chain) lets the insertion refuse to cross an
// imposed edge. The table conventions are those of gen2d/triangulate/kernel.h.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace tri {

// Drops duplicate imposed edges from ARE (NARE decreases, each of the first 31 duplicates is
// reported) and fills the hash; NLIB the number of distinct edges. TCAR holds 2 x NARE words,
// TCA2 NHEAD words; NHEAD exceeds the largest vertex sum.
void trih00(std::span<std::int32_t> are, std::int32_t& nare, std::int32_t& nlib,
            std::span<std::int32_t> tcar, std::span<std::int32_t> tca2, std::int32_t nhead);

// Edge recovery and exterior removal after trihe0. MODE 1: the missing imposed edges are
// forced, ARE is sorted by edge key, the triangles outside the domain come back with a negative
// first vertex; when edges stay lost MODE becomes 3 and mode 3 is performed. MODE 2: the plain
// Delaunay triangulation of the caller's points (box triangles removed, numbers lowered by 4,
// XYOUT the caller's points from SAV). MODE 3: XYOUT receives every point in the caller's
// coordinates, the box corners first. SAV holds the NP0 caller's points as given.
void trihe1(base::SuperArray& M, std::int32_t ntmax, std::int32_t npmax, std::span<float> xy,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<const float> sav,
            std::span<float> xyout, std::int32_t& mode, std::span<std::int32_t> are,
            std::int32_t nare, std::int32_t& nt, std::int32_t& np, std::int32_t np0);

// Forces the edge IA-IB by diagonal swaps; IERR 0 when the edge exists at the end, 1 when the
// forcing failed.
void forare(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
            std::span<float> cen, std::span<float> ray, std::int32_t nt, std::int32_t np,
            std::span<std::int32_t> aaz, std::int32_t ia, std::int32_t ib, std::int32_t& ierr);

// From triangle T (which has IA or IB) the first two adjacent triangles T1, T2 whose common side
// the segment IA-IB crosses, T1 holding the end point. IRES 0 found, 1 the edge is a side, -1
// nothing found.
void tuyau(std::int32_t nt, std::int32_t ia, std::int32_t ib, std::int32_t t,
           std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
           std::int32_t& t1, std::int32_t& t2, std::int32_t& ires);

// Keeps T when it has vertex IV, otherwise the first live triangle that has it; stops the
// program (code 2) when none has it.
void boule(std::int32_t nt, std::int32_t& t, std::int32_t iv, std::span<std::int32_t> voi,
           std::span<std::int32_t> geo, std::int32_t& ierr);

// Swaps the common diagonal of T1 and T2 when both new triangles have a doubled area above S.
// IRES -1 not swapped, 1 swapped, 0 swapped and the new diagonal is IA-IB. Circumcircles are
// not updated.
void swapar(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<const float> xy, std::int32_t ia,
            std::int32_t ib, float s, std::int32_t& ires);

// Follow-up swap of forare when T1-T2 cannot be swapped: IEND the current end, ENDS the two
// ends of the edge. IRES 0 a swap was made (circumcircles updated), 1 none could be made,
// unchanged when the line crosses no further triangle.
void swasui(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
            std::span<float> cen, std::span<float> ray, std::int32_t nt, std::int32_t np,
            std::span<std::int32_t> aaz, std::int32_t t1, std::int32_t t2, std::int32_t iend,
            std::span<const std::int32_t> ends, float s, std::int32_t& ires);

// Twice the signed area of P1 P2 P3 (positive counter-clockwise), single precision; each
// argument is a coordinate pair.
float trisur(std::span<const float> p1, std::span<const float> p2, std::span<const float> p3);
// The same for three points of XY by number.
float trisur(std::span<const float> xy, std::int32_t p1, std::int32_t p2, std::int32_t p3);

// Exterior removal: floods the domain from the left of every marked imposed edge (of each
// triangle, the one EDGEOF names), so that every region given is kept; the triangles outside
// end with a negative first vertex and the marks are cleared. EDGEOF gives per triangle its
// imposed edge in ARE, STACK has 2 x NT words. IFLAG returns 0.
void rchfr2(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<float> cen,
            std::span<float> ray, std::int32_t nt, std::span<std::int32_t> edgeof,
            std::span<std::int32_t> stack, std::span<const std::int32_t> are, std::int32_t& iflag);

// Checks the domain left by the exterior removal: every imposed edge of ARE (NARE edges) has a
// domain triangle on its left and none on its right, and no domain triangle touches a box
// point (numbers up to 4 and NP0 + 5 to NP0 + 12). Each fault gets a line on unit 6; returns
// the number of faults (0: the domain is sound). An outer contour that runs clockwise, or a
// contour inside another that runs the same way (a hole walked counter-clockwise), shows here;
// contours that cross each other lose edges in the recovery before.
std::int32_t chkdom(std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
                    std::int32_t nt, std::span<const std::int32_t> are, std::int32_t nare,
                    std::int32_t np0);

} // namespace tri
