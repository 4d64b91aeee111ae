// What the operators that rewrite the element records of a plane mesh into work arrays share
// (Q4T, the splitting of refused quadrangles): their checks on the input and the installation
// of the work arrays "N3SS", "N4SS" and "N5SS" as the output level's NOP3 to NOP5.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// The NOP2 words these operators read.
struct PlaneWords {
    std::int32_t ndim = 0, ncopnp = 0, ne = 0, ntri = 0, nqua = 0, np = 0, nbegm = 0, lnop5 = 0;
};

// Prints the words at negative print levels (BAVARD), then checks, each with ROUTINE's
// message and a stop: NDIM 2 (a warning for 3), nodes that are points, NBEGM equal to the
// length of NOP3, single-precision coordinates when SINGLE, and NOP4 holding every point.
PlaneWords plane_rewrite_checks(base::SuperArray& M, base::Alnopo& table, std::string_view routine,
                                std::int32_t bavard, bool single);

// Gives up the output level NINOPS (with its own attached arrays) when it is not NINOPE,
// copies NOP0 to NOP2 and renames "N3SS" (when NBEGM is not 0), "N4SS" and "N5SS" (when
// WRITTEN is not 0) onto NOP3 to NOP5; an array not renamed is left empty.
// Writes at M[IW] (and moves IW on) the record of a triangle of sub-domain NDSDE with the
// vertices V: after the seven head words, the edge and vertex references when an edge has one
// (kind 2, seven words), the vertex references alone when only a vertex has one (kind 3, four
// words), nothing when none has. Returns whether references were written.
bool put_triangle_record(base::SuperArray& M, std::int32_t& iw, std::int32_t ndsde,
                         const std::array<std::int32_t, 3>& v,
                         const std::array<std::int32_t, 3>& edge_refs,
                         const std::array<std::int32_t, 3>& vertex_refs);

void install_rewritten(base::SuperArray& M, base::Alnopo& table, std::int32_t ninope,
                       std::int32_t ninops, std::int32_t nbegm, std::int32_t written);

} // namespace ops
