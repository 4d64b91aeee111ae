// The steps of the insertion, written once for both table layouts (kernel_store.h): the
// kernel's entries (tridep, voitri, vertak, trian2) run them on their own arrays, trihe0 on
// its packed records.
#pragma once

#include <cstdint>
#include <span>

#include "gen2d/triangulate/kernel_store.h"

namespace tri {

// Circumcentre and squared radius of (x1, y1), (x2, y2), (x3, y3) with the doubled signed
// area supplied (calrce).
void circle(float x1, float y1, float x2, float y2, float x3, float y3, float area2, float& cx,
            float& cy, float& r2);

// The walk of tridep.
template <class S>
void walk(S& s, std::int32_t nt, std::int32_t ip, std::int32_t istart, std::int32_t& t,
          std::int32_t& is, std::int32_t itime, std::int32_t level);

// The triangles visited by the walks so far, a measure of their work.
std::int64_t walk_steps();

// The triangle that holds point IP when the walk's answer is certain, 0 otherwise.
template <class S> std::int32_t locate(S& s, std::int32_t nt, std::int32_t ip, std::int32_t istart);

// The triangle the fast location starts from for a point at (XP, YP): a recent triangle of
// its cell, or ISTART when that is nearer; 0 when the cells cannot be used.
template <class S>
std::int32_t near_start(S& s, std::int32_t nt, double xp, double yp, std::int32_t istart);

// A hint for a later insertion of (X, Y): starts fetching the triangle the fast location would
// start from, and returns it (0 when there is none, or when (X, Y) is near (XNEAR, YNEAR), the
// point whose triangles the insertion will start from) for the walk ahead. Changes nothing.
template <class S>
std::int32_t prefetch_start(S& s, double x, double y, double xnear, double ynear);
// Starts fetching the neighbours of T (0: none).
template <class S> void prefetch_around(S& s, std::int32_t t);
// One step of a walk ahead towards (X, Y) from T: starts fetching the neighbour across a side
// that sees the point and returns it; at the point, starts fetching the neighbours of T and
// returns 0 (0 too when T is no triangle).
template <class S> std::int32_t prefetch_step(S& s, std::int32_t t, double x, double y);

// voitri: the connected part of the cavity that holds the seeds and its boundary faces.
template <class S>
void cavity_part(S& s, std::int32_t& ncav, std::span<std::int32_t> list, std::int32_t nseed,
                 std::span<const std::int32_t> seeds, std::int32_t itime, std::int32_t big,
                 std::span<std::int32_t> sidestk, std::span<std::int32_t> tristk, std::int32_t ip,
                 std::int32_t& nf, std::span<std::int32_t> facout);

// voitri for a cavity known to be connected (grown from its seeds and not cut since): every
// triangle gets the label of the first part and the boundary faces are listed.
template <class S>
void cavity_whole(S& s, std::int32_t ncav, std::span<const std::int32_t> list, std::int32_t itime,
                  std::int32_t big, std::int32_t& nf, std::span<std::int32_t> facout);

// vertak: visibility of the faces and the fan of new triangles.
template <class S>
void fan(S& s, std::int32_t& nt, std::int32_t ip, std::int32_t ncav, std::span<std::int32_t> list,
         std::int32_t nf, std::span<std::int32_t> facout, std::int32_t& ires);

// trian2 from its step 1 on.
template <class S>
void insert(S& s, std::int32_t ip, std::int32_t& itime, std::int32_t& istart, std::int32_t& nt,
            std::int32_t& iok, std::span<std::int32_t> list, std::span<std::int32_t> wvert,
            std::int32_t ntmax, std::int32_t npmax, std::int32_t level, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

// The insertion with exact predicates (exact_insertion.cpp), for a point the steps above
// refuse: IOK 1 when inserted, 0 when the point is a vertex already or lies on an imposed edge
// or outside the live triangles (the tables are then unchanged). No fixed limit on the cavity.
template <class S>
void insert_exact(S& s, std::int32_t ip, std::int32_t& itime, std::int32_t& istart,
                  std::int32_t& nt, std::int32_t& iok, std::int32_t ntmax, std::int32_t npmax,
                  std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
                  std::span<const std::int32_t> tca2);

} // namespace tri
