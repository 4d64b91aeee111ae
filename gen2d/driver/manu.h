// Meshes given element by element (MANU) and the mesh of one element of the catalogue (OBJE).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// The entry value of a removed entry of a vertex list.
inline constexpr std::int32_t REMOVED = -100;

// NUM is an element list of NE elements (code, sub-domain, vertices). NUC (out) the vertex
// numbers in order of first appearance, each once, its length NPU, the entries after NPU left
// at -100; NUMOUT (out, may be NUM itself) the element list with every vertex replaced by its
// position in NUC. NUC must hold as many words as the elements have vertices in all.
void renus(std::span<const std::int32_t> num, std::int32_t ne, std::span<std::int32_t> nuc,
           std::int32_t& npu, std::span<std::int32_t> numout);

// Removes from LIST(1..N) the entries equal to -100, keeping the order of the others; the
// freed tail up to the old N is set to -100; N the new count, NREM the number removed.
void compr2(std::span<std::int32_t> list, std::int32_t& n, std::int32_t& nrem);

// The mesh given element by element after MANU's print level, in dimension NDIM (2 or 3):
// the level, NE, then per element its code, sub-domain and vertices (numbers of the NPOINT
// points of POIN in ":RPC" and ":COO"), its edge references and, in space, its face
// references. Errors are written under the name ROUTINE and stop the run.
void manu(base::SuperArray& M, std::int32_t ndim, std::string_view routine, std::int32_t npoint);

// Builds the one-element NOPO of code NCGE at level NINOPO (file argument NFNOPO): the
// reference element, in dimension 2 (3 for volume codes) raised to NDIMIN, with the
// references 1, 2, 3, ... when IREF is 1 and none otherwise.
void maobje(base::SuperArray& M, std::int32_t ncge, std::int32_t ndimin, std::int32_t iref,
            std::int32_t nfnopo, std::int32_t ninopo);

} // namespace gen2d
