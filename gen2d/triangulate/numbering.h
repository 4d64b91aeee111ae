// Finishing a triangulation of the kernel before it becomes a mesh: the swap of corner
// triangles and the smoothing of created points (regtri, swacoi, regpof), the removal of the
// box points from the numbering with the caller's coordinates written back (trifr3), and the
// references of the vertices and sides of the final elements (trihe4). The table conventions
// are those of gen2d/triangulate/kernel.h; a boundary side here is one whose neighbour entry
// is below 1.
#pragma once

#include <cstdint>
#include <span>

namespace tri {

// Corner swaps, then, when the worst 1/Q exceeds QTHR, one smoothing of every point above NPB
// (points 1 to NPB stay fixed). MARK is an integer work table over the points.
void regtri(std::int32_t nt, std::int32_t np, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::int32_t npb, std::span<std::int32_t> mark,
            float qthr);

// Swaps the common diagonal of T1 and T2 when both new triangles are counter-clockwise and
// their worse quality is at least a fifth of the worse one before. IRES 0 when swapped and the
// new diagonal joins IA and IB, -1 otherwise. Circumcircles are not updated.
void swacoi(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<const float> xy, std::int32_t ia,
            std::int32_t ib, std::int32_t& ires);

// Moves point IP, whose ball is LIST(1..N), towards the quality-weighted mean of the ideal
// apexes of its triangles; IMOVED 1 when it moved.
void regpof(std::span<const std::int32_t> geo, std::span<const std::int32_t> list, std::int32_t n,
            std::span<float> xy, std::int32_t ip, std::int32_t maxit, float qthr,
            std::int32_t& imoved);

// Created points that no triangle uses leave the numbering before the output: a point whose
// insertion failed, or one kept by a pass that the point budget cut short, would stay in the
// mesh without an element. Points FIRST to NP (kernel numbering) that no triangle of GEO (NT
// triangles, all live) uses are dropped; the others move down in their order, with their
// coordinates in XY, and the triangles follow. Points below FIRST keep their numbers. Returns
// the number of points dropped; NP drops by as many.
std::int32_t drop_unused_points(std::span<float> xy, std::span<std::int32_t> geo, std::int32_t nt,
                                std::int32_t& np, std::int32_t first);

// The box points leave the numbering: vertex numbers lowered by 4 (created points by 8 more),
// XYOUT the caller's NP0 points (unscaled from the kernel with FLAG 1, from SAV with FLAG 0)
// then the created points unscaled; NP drops by 12.
void trifr3(std::int32_t flag, std::span<const float> xy, std::span<std::int32_t> geo,
            std::span<const float> sav, std::span<float> xyout, std::int32_t nt, std::int32_t& np,
            std::int32_t np0);

// References of the NE elements of ELEMS (per element: vertex count, sub-domain, vertices):
// RES one per vertex slot, REA one per side slot (side i joins vertices i and i+1), NSLOT
// words of each cleared first. The NPT contour points come first, then NBPTS given points;
// NOF their vertex references, OFA the side reference of each imposed edge by its entry in the
// imposed-edge hash (NLIB, TCAR, NHEAD, TCA2). IOFF is subtracted from the vertex numbers.
void trihe4(std::span<const std::int32_t> elems, std::int32_t ne, std::span<std::int32_t> rea,
            std::span<std::int32_t> res, std::int32_t nslot, std::int32_t npt, std::int32_t nbpts,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t iflag, std::int32_t ioff, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

} // namespace tri
