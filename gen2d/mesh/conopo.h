// The mesh builder: turns flat element lists and a coordinate array into a complete NOPO
// structure at a level.
#pragma once

#include <cstdint>

#include "base/super_array.h"

namespace gen2d {

// Builds the NOPO at level NINOPO from NE elements and NP points of dimension NDIM, and saves
// it with file argument NFNOPO (0: kept in M only). ADES, ARSOM, ARARE, ARFAC and ACOO are
// addresses in M of the caller's arrays: the element list (code, sub-domain, vertices per
// element), the vertex, edge and face references, and the NDIM one-word coordinates per point.
void conopo(base::SuperArray& M, std::int32_t ndim, std::int32_t ne, std::int32_t np,
            std::int32_t ades, std::int32_t arsom, std::int32_t arare, std::int32_t arfac,
            std::int32_t acoo, std::int32_t nfnopo, std::int32_t ninopo);

// Starts the NOPO of level NINOPO in M: its table, the descriptor NOP0 and the 27 words of
// NOP2, cleared. Returns the address of NOP2. The caller fills the rest.
std::int32_t nopo_start(base::SuperArray& M, std::int32_t ninopo);
// Stores the table of the NOPO of level NINOPO and saves it with file argument NFNOPO.
void nopo_save(base::SuperArray& M, std::int32_t nfnopo, std::int32_t ninopo);

} // namespace gen2d
