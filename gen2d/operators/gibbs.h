// RENC and RENE: the nodes of a mesh renumbered by the Gibbs-Poole-Stockmeyer method, so that
// the nodes of each element get close numbers (small bandwidth and profile); RENE also orders
// the elements by their smallest node.
//
// The node graph: MUNE (NOE + 1 words) and NVOI; the list of node i is NVOI(MUNE(i)) ..
// NVOI(MUNE(i+1) - 1): the distinct nodes of the elements that hold i, i itself included, in
// order of first occurrence. Arrays are 1-based: word k of a span is element k - 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/super_array.h"

namespace ops {

// The three words of the numbering's state: 1 the depth of the current level structure,
// 2 the largest degree, 3 the number of components of the combination.
struct Gibbcc {
    std::int32_t w[4] = {};
    std::int32_t& depth() { return w[1]; }
    std::int32_t& maxdeg() { return w[2]; }
    std::int32_t& ncomp() { return w[3]; }
};
extern Gibbcc gibbcc;

// ---- driver and node graph
// Renumbers the mesh of (NFE, NINOPE) into (NFS, NINOPS); IOPT 0 for RENC, 1 for RENE. Returns
// the name of the array of the new numbers (":GI1", NOE + 1 words, word 1 = 0 when the old
// numbering remains), NOE and its address; the caller frees it.
void gibbs(base::SuperArray& M, std::int32_t iopt, std::int32_t nfe, std::int32_t ninope,
           std::int32_t nfs, std::int32_t ninops, std::string& nomtab, std::int32_t& noe,
           std::int32_t& iadr);
// Restores the mesh of (NF, NIV) and builds its node graph: ":VO1" (MUNE) and ":VO3" (NVOI).
void tavois(base::SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t& iamune,
            std::int32_t& ianvoi);
// The three passes of the graph: occurrence counts, the elements of each node, the lists.
void tavoi1(std::int32_t ne, std::int32_t noe, std::int32_t ncopnp,
            std::span<const std::int32_t> n5, std::span<std::int32_t> mune, std::int32_t& lnecn);
void tavoi2(std::int32_t ne, std::int32_t ncopnp, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> n5, std::span<std::int32_t> necn, std::int32_t lnecn);
void tavoi3(std::span<std::int32_t> mune, std::span<const std::int32_t> necn,
            std::span<const std::int32_t> n5, std::span<std::int32_t> nvoi, std::int32_t& lvois,
            std::int32_t noe);

// ---- numbering
// Fills NEW (NOE + 1 words) from the graph; NEW(1) = 0 when the old numbering is kept.
void gibb1(base::SuperArray& M, std::int32_t noe, std::span<const std::int32_t> mune,
           std::span<const std::int32_t> nvoi, std::span<std::int32_t> nnew);

// ---- application
// Writes the renumbered mesh at (NFS, NINOPS) and reports bandwidth and profile.
void renum1(base::SuperArray& M, std::int32_t iopt, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> nvoi, std::span<const std::int32_t> nnew,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops);
// Renumbers the nodes of the mesh of base::alnopo (and permutes its coordinates), recomputes
// NOP2 word 24 and, for RENE, orders the element records by their smallest node.
void renum2(base::SuperArray& M, std::int32_t iopt, std::span<const std::int32_t> nnew);
// The profiles of the graph before and after the new numbering (each row counts its diagonal).
void taipro(std::int32_t noe, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> nvoi, std::span<const std::int32_t> nnew,
            std::int64_t& before, std::int64_t& after);
// PERM (N words) := the order of increasing KEY (Shell sort with the gaps 1, 4, 13, ...); the
// keys are not moved.
void shell(std::span<const std::int32_t> key, std::int32_t n, std::span<std::int32_t> perm);

} // namespace ops
