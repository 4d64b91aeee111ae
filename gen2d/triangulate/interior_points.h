// Interior points of TRIH on its normal road: the triangles of the current triangulation are
// subdivided (points along their sides spaced by the sizes of the vertices, points inside on
// the lattice or fan the side points span), each candidate is kept only when the spacing
// filter finds no point too close to it, and the kept points are inserted one by one, in at
// most three passes. Coordinates and sizes are in the kernel's scale.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "gen2d/triangulate/point_grid.h"

namespace tri {

// Creates and inserts the interior points (none with IOPT 0); NT and NP grow; on return the
// triangle table holds no free or exterior slot. AAZ and DET are the kernel's work areas; ARE
// the NBARE imposed edges, NBRINT the given points; NLIB, TCAR, NHEAD, TCA2 the imposed-edge
// hash.
void trihe2(std::int32_t ntmax, std::int32_t npmax, std::span<float> xy, std::span<float> poi,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<std::int32_t> det,
            std::int32_t iopt, std::int32_t npropa, std::span<const std::int32_t> are,
            std::int32_t nbare, std::int32_t& nt, std::int32_t& np, std::int32_t nbrint,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

// Swaps the corner triangles (two sides without a live neighbour) with swacoi; true when one
// was met.
bool corner_swaps(std::span<float> xy, std::span<std::int32_t> geo, std::span<std::int32_t> voi,
                  std::int32_t nt);

// Smooths the points FIRST to LAST that lie in the triangulation (regpoi over their balls,
// ITMAX 64, QREF 1.0); TRIANGLE_OF is a work table of one word per point from FIRST; MOVED is
// told of each point smoothed.
void smooth_points(std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
                   std::span<std::int32_t> voi, std::span<float> xy, std::span<float> poi,
                   std::int32_t nt, std::int32_t first, std::int32_t last,
                   std::span<std::int32_t> triangle_of,
                   const std::function<void(std::int32_t)>& moved);

// From triangle IT on, the first live triangle whose candidates the filter keeps: STATUS
// "INSERT" with IT at that triangle and its NNEW kept points stored at the old NP + 1 to NP;
// "FIN   " when IT passes NT; "RIEN  " after a lack of room. KIND 1 arithmetic progression,
// 0 geometric. GRID is the point cell grid with its filter.
void strate(std::span<float> xy, std::span<float> poi, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::int32_t& it, std::int32_t kind, float raison,
            std::int32_t nt, std::int32_t& np, std::int32_t npass0, std::int32_t ntmax,
            std::int32_t npmax, std::string& status, std::int32_t& nnew, PointFilter& grid,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

// N points from point IP on along the segment that starts at vertex VA and follows D x S
// (S the side vector, L its length), with sizes from HA to HB, steps growing linearly
// (arithm) or geometrically (geomet); RAISE nonzero multiplies the sizes by RAISON towards the
// middle. VB, the end vertex, is not read.
void arithm(std::int32_t ip, std::span<float> xy, std::int32_t va, std::int32_t vb, float ha,
            float hb, std::int32_t n, float d, std::span<const float> s, float l,
            std::int32_t raise, float raison, std::span<float> h);
void geomet(std::int32_t ip, std::span<float> xy, std::int32_t va, std::int32_t vb, float ha,
            float hb, std::int32_t n, float d, std::span<const float> s, float l,
            std::int32_t raise, float raison, std::span<float> h);

// Interior points of the lattice case: the NDIV points of the sides start at points IPA (side
// LS), IPB (apex to vertex LS + 2) and IPC (apex to vertex LS + 1); the points go from IPNEW
// on, which returns past the last one. NS1 to NS3 are the triangle's vertices.
void calcon(std::int32_t ndiv, std::int32_t ipa, std::int32_t ipb, std::int32_t ipc,
            std::span<float> xy, std::int32_t& ipnew, std::int32_t ns1, std::int32_t ns2,
            std::int32_t ns3, std::int32_t raise, float raison, std::span<float> poi);

// Interior points of the fan case: IPA, IPB, IPC the first points of sides 1 (V2 to V3), 2 (V1
// to V3) and 3 (V1 to V2), side MODE holding NMIN points and the others NMAX; PV1 to PV3 the
// coordinates of the vertices.
void calcom(std::int32_t nmax, std::int32_t nmin, std::int32_t ipa, std::int32_t ipb,
            std::int32_t ipc, std::int32_t mode, std::span<const float> pv1,
            std::span<const float> pv2, std::span<const float> pv3, std::span<float> xy,
            std::int32_t& ipnew, std::int32_t ns1, std::int32_t ns2, std::int32_t ns3,
            std::int32_t raise, float raison, std::span<float> poi);

} // namespace tri
