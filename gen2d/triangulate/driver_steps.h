// The steps that the drivers of TRIA and TRIH share: the work arrays created by name, the
// checks of the points and sizes given, the imposed-edge hash, the checks after the edge
// recovery, and the mesh structure built from the final triangles. Each driver's messages
// start with its own prefix (" %% ERREUR TRIHER : ", " %% ERREUR TRIFRO: ").
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/super_array.h"

namespace tri {

// The banner of the module NAME when the print level is not 0, its result and sub-domain lines
// above 1; the end banner.
void module_banner(const char* name, std::int32_t nfnopo, std::int32_t ninopo, std::int32_t ndsde);
void module_end(const char* name);

// Length in words of a count, saturated so that the allocator refuses what cannot be held.
std::int32_t words(std::int64_t n);

// Creates (or resizes) the array NOM of type ITYPE and N words and returns its address.
std::int32_t create(base::SuperArray& M, std::int32_t itype, const char* nom, std::int64_t n);

// The triangulation needs a contour of at least three points and no two points at one place
// (a point met twice could never be inserted): each fault gets its message and a clean stop.
void check_points(std::span<const float> cor, std::int32_t nbrnoe, std::int32_t np0,
                  std::string_view prefix);

// A size wanted around a forced point is a length: a negative one (or one that is not a
// number) gets its message and a clean stop.
void check_sizes(std::span<const float> wei, std::int32_t nbrint, std::string_view prefix);

// The imposed-edge hash (TCA2, TCAR) of the NBARE edges of ARE, whose point numbers are first
// raised by 4 to the kernel's numbering; NBARE drops to the distinct edges. OFA holds the side
// reference of each edge in the order of the hash entries (trih00 keeps the first of equal
// edges and moves the others down: the references follow).
struct EdgeHash {
    std::int32_t nlib = 1, nhead = 1;
    std::span<std::int32_t> tcar, tca2;
    std::vector<std::int32_t> ofa;
};
EdgeHash edge_hash(base::SuperArray& M, std::span<std::int32_t> are, std::int32_t& nbare,
                   std::int32_t nbrnoe, std::span<const std::int32_t> ofa, const char* routine);

// After the recovery of mode 1, edges still lost (MODE 3) leave no mesh of the domain: message
// and clean stop.
void check_edges_recovered(std::int32_t mode, std::string_view prefix);

// A forced point that is no vertex of the live triangles (first word positive) of GEO lies
// outside the domain and would stay in the mesh as a point of no element: message and clean
// stop. The NBRNOE contour points and NBRINT forced points come first among the NP points,
// after the 4 box corners.
void check_forced_points(std::span<const std::int32_t> geo, std::int32_t nt, std::int32_t nbrnoe,
                         std::int32_t nbrint, std::int32_t np, std::string_view prefix);

// After the recovery of mode 1: the edges recovered, the domain separated by the exterior
// removal (each imposed edge with the domain on its left only) and the forced points inside.
void check_recovery(std::int32_t mode, std::span<const std::int32_t> geo,
                    std::span<const std::int32_t> voi, std::int32_t nt,
                    std::span<const std::int32_t> are, std::int32_t nbare, std::int32_t nbrnoe,
                    std::int32_t nbrint, std::int32_t np, std::string_view prefix);

// The mesh structure NOPO at level NINOPO (file argument NFNOPO) of the NT triangles of GEO
// (":GEO", freed), sub-domain NDSDE, references from NOF and the hash, coordinates at ICOR;
// the hash arrays are freed. With KEEP, ":GEO" and the hash stay for the quadrangle road.
void build_triangle_mesh(base::SuperArray& M, std::span<const std::int32_t> geo, std::int32_t nt,
                         std::int32_t np, std::int32_t ndsde, std::int32_t nbrnoe,
                         std::int32_t nbrint, std::span<const std::int32_t> nof,
                         const EdgeHash& hash, std::int32_t icor, std::int32_t nfnopo,
                         std::int32_t ninopo, const char* routine, bool keep = false);

} // namespace tri
