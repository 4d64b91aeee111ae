// The meshing driver: turns the lines listed for a mesher keyword into the contour that the
// mesher takes (boundary points, their references, the references of the boundary sides and,
// for the triangulators, the imposed edges and the forced interior points), sizes the work
// arrays, calls the mesher, and frees its arrays. BARR is meshed here directly.
//
// Arrays seen through spans lie in M: ":LIG" (5 words per line), ":COL" (node coordinates,
// NOEMAX nodes per line), ":INT" (intermediate lists), ":COO" (X, Y per point), ":RPC" (the
// reference of each point), ":LSD" (the contour's line numbers), ":TAC" (lines per component,
// signed by the direction of its first line), ":WEI" and ":NUI" (sizes and numbers of the forced
// interior points).
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace gen2d {

// The methods, by their position among the mesher keywords.
inline constexpr std::int32_t METHOD_QUAC = 1;
inline constexpr std::int32_t METHOD_TRIC = 2;
inline constexpr std::int32_t METHOD_TRIA = 3;
inline constexpr std::int32_t METHOD_TRIH = 4;
inline constexpr std::int32_t METHOD_BARR = 6;

// Refuses a contour that lists a line number outside 1..NDLM (no line exists then): message
// and stop. Every contour is checked before its lines are read.
void check_contour_lines(std::span<const std::int32_t> lsd, std::int32_t ndlm);

// Builds the mesh of METHOD at level NIVEAU (file argument 0). NPCONT (in) the interpreter's
// contour estimate, (out) the boundary points assembled; IMAX (in/out) replaced for TRIC.
// LIG holds 5 NDLM words; NBRINT (in/out) is lowered for forced points that are skipped.
void automa(base::SuperArray& M, std::span<const std::int32_t> lig, std::span<const float> col,
            std::int32_t noemax, std::span<const std::int32_t> int_, std::span<const float> coo,
            std::span<const std::int32_t> rpc, std::int32_t npoint, std::int32_t nudsd,
            std::int32_t nbreli, std::span<const std::int32_t> lsd, std::int32_t ns1l,
            std::int32_t& npcont, std::int32_t ncomp, std::span<const std::int32_t> tac,
            std::int32_t npropa, std::int32_t& nbrint, std::span<float> wei,
            std::span<std::int32_t> nui, std::int32_t iopt, std::int32_t nquad, std::int32_t method,
            std::int32_t& imax, std::int32_t niveau, std::int32_t nfctl, std::int32_t nictl,
            std::int32_t nfb, std::int32_t nib);

// One contour for QUAC, TRIC and BARR from the NBRELI lines of LSD: NPCONT (out) its points,
// NS1L (in/out) the direction of the first line in, of the last line out, IDUP (out) 1 when a
// line number occurs more than once. NOF the point references, OFA the side references, COR the
// coordinates.
void autom1(std::int32_t method, std::span<const std::int32_t> lig, std::span<const float> col,
            std::int32_t noemax, std::span<const std::int32_t> int_,
            std::span<const std::int32_t> rpc, std::int32_t nbreli,
            std::span<const std::int32_t> lsd, std::int32_t& ns1l, std::int32_t& npcont,
            std::span<std::int32_t> nof, std::span<std::int32_t> ofa, std::span<float> cor,
            std::int32_t& idup);

// All the components of a TRIA or TRIH contour, then the forced interior points: NPCONT (out)
// the boundary points, NARE (out) the imposed edges ARE, NBRINT (in/out) the interior points
// kept. PPO gives each point of POIN its number in the contour.
void autom2(std::span<const std::int32_t> lig, std::span<const float> col, std::int32_t noemax,
            std::span<const std::int32_t> int_, std::span<const float> coo,
            std::span<const std::int32_t> rpc, std::int32_t npoint, std::int32_t nbreli,
            std::span<const std::int32_t> lsd, std::int32_t ncomp,
            std::span<const std::int32_t> tac, std::int32_t& npcont, std::int32_t& nbrint,
            std::span<float> wei, std::span<std::int32_t> nui, std::span<std::int32_t> nof,
            std::span<std::int32_t> ofa, std::span<float> cor, std::span<std::int32_t> are,
            std::int32_t& nare, std::span<std::int32_t> ppo);

// One component of NL lines whose first line runs in direction DIR (+1 from NEXTR1, -1 from
// NEXTR2); NP and NARE are the running counts of points and edges.
void autom3(std::span<const std::int32_t> lig, std::span<const float> col, std::int32_t noemax,
            std::span<const std::int32_t> int_, std::span<const std::int32_t> rpc, std::int32_t nl,
            std::span<const std::int32_t> lsd, std::int32_t dir, std::span<std::int32_t> nof,
            std::span<std::int32_t> ofa, std::span<float> cor, std::span<std::int32_t> ppo,
            std::int32_t npoint, std::int32_t& np, std::span<std::int32_t> are, std::int32_t& nare);

// Reads the TRIA/TRIH block: NCOMP, NBRINT, IOPT, the control files when IOPT asks for them,
// the component counts into ":TAC" and the forced points into ":NUI" and ":WEI". Returns their
// addresses (1 when not created) and the control units and levels (0 without control); the
// control files stay open for the mesher, and its caller closes them after it.
void lirher(base::SuperArray& M, std::int32_t& ncomp, std::int32_t& itac, std::int32_t& nbrint,
            std::int32_t& iwei, std::int32_t& inui, std::int32_t& iopt, std::int32_t& nfctl,
            std::int32_t& nictl, std::int32_t& nfb, std::int32_t& nib);

// Set N1 N2 N3 words of A to 0.0 (azeror) or 0 (azeroi); nothing when the product is 0 or less.
void azeror(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::span<float> a);
void azeroi(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::span<std::int32_t> a);

} // namespace gen2d
