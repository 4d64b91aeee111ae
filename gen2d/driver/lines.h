// The lines of the domain: reading the line records of LIGN and computing the nodes of every
// line (the nodes of curved lines are placed on their curves by gen2d/mesh/line_projection.h).
//
// ":LIG" holds 5 words per line L at 5L-4 .. 5L: NOELIG (node count, ends included), NEXTR1,
// NEXTR2 (point numbers of the ends), NOREFL (reference, also the curve number), NFFRON (above
// 0 on curve NOREFL; 0 straight; -1 intermediate points given; -2 arc centred at the origin;
// -3 arc centred at point NOCE). ":RAI" the ratio of consecutive spacings per line, ":CLI" the
// centre point of the -3 lines, ":INT" the intermediate lists (words 1..NDLM the position of the
// list of line L, 0 without one; the lists from NDLM+1 on). ":COL" the node coordinates:
// node j of line L has X at word 2(NOEMAX(L-1)+j)-1 and Y at the next word.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// Reads NDLM line records into LIG, RAI, CLI and INT (LMAX words on entry, the words used on
// return). NOEMAX (out) the largest node count, NCURV (out) the largest reference of a line on a
// curve. Every point number read is checked against the NPOINT points; any fault is reported and
// the run stops once all records have been read.
void lirlig(base::SuperArray& M, std::int32_t ndlm, std::int32_t& noemax, std::int32_t npoint,
            std::span<std::int32_t> lig, std::span<std::int32_t> int_, std::int32_t& lmax,
            std::span<float> rai, std::span<std::int32_t> cli, std::int32_t& ncurv);

// Fills COL (2 NOEMAX NDLM reals) with the nodes of every line from the point coordinates COO
// (X, Y per point) and the line data.
void colign(base::SuperArray& M, std::int32_t ndlm, std::int32_t noemax, std::int32_t npoint,
            std::span<const float> coo, std::span<const std::int32_t> lig,
            std::span<const std::int32_t> int_, std::span<const float> rai, std::span<float> col,
            std::span<const std::int32_t> cli, std::int32_t icourb, Ffront ffront);

} // namespace gen2d
