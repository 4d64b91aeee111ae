// ADPO: nodes added to a mesh of vertex elements, without coordinates of their own: ISEG inside
// each edge, ISET on each triangular face (in the plane inside each triangle), ISEQ on each
// quadrangular face (inside each quadrangle), ISETE, ISEPE, ISEHE inside each tetrahedron,
// pentahedron, hexahedron. Nodes of a shared edge or face are numbered once; the result's nodes
// are no longer its points.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace ops {

// The mesh of (NFE, NINOPE) with the nodes added, into (NFS, NINOPS). NOESOM nonzero: the
// vertices are nodes.
void adpnop(base::SuperArray& M, std::int32_t iseg, std::int32_t iset, std::int32_t iseq,
            std::int32_t isete, std::int32_t isepe, std::int32_t isehe, std::int32_t noesom,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops);

// The ISEG nodes of each local edge of an element (EDGES: its edge end points, 2 per edge) into
// NODES, from the edge table.
void numlig(std::int32_t iseg, std::span<std::int32_t> nodes, std::int32_t code,
            std::span<const std::int32_t> are, std::span<const std::int32_t> heads,
            std::span<const std::int32_t> edges, std::int32_t base);
// The nodes of each local face (FACES: 4 words per face) into NODES, from the face table.
void numfac(std::int32_t iset, std::int32_t iseq, std::span<std::int32_t> nodes, std::int32_t code,
            std::span<const std::int32_t> fac, std::span<const std::int32_t> heads,
            std::span<const std::int32_t> faces, std::int32_t tbase, std::int32_t qbase);
// BASE + 1 .. BASE + COUNT into NODES; BASE grows by COUNT.
void numint(std::int32_t count, std::span<std::int32_t> nodes, std::int32_t& base);

} // namespace ops
