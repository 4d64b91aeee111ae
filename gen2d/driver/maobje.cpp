// The mesh of one element of the catalogue: the reference element of a code as a one-element
// NOPO.
#include <algorithm>
#include <array>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/driver/manu.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/keyword_values.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The plane elements have z = 0, which is stored only when the space has three dimensions.
struct Vertex {
    float x, y, z;
};

// The vertices of the reference elements of codes 1 to 7.
constexpr std::array<Vertex, 1> point = {{{0, 0, 0}}};
constexpr std::array<Vertex, 2> segment = {{{0, 0, 0}, {1, 0, 0}}};
constexpr std::array<Vertex, 3> triangle = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
constexpr std::array<Vertex, 4> square = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
constexpr std::array<Vertex, 4> tetrahedron = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// The triangle at z = 0 comes first, then the same one at z = 1, so vertex k + 3 lies above vertex
// k.
constexpr std::array<Vertex, 6> prism = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
// Vertex k + 4 lies above vertex k.
constexpr std::array<Vertex, 8> cube = {
    {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};

// The spans view constants with static storage, so they stay valid after the return. An empty span
// tells maobje that the code has no table here.
std::span<const Vertex> reference_vertices(std::int32_t ncge) {
    switch (ncge) {
    case 1:
        return point;
    case 2:
        return segment;
    case 3:
        return triangle;
    case 4:
        return square;
    case 5:
        return tetrahedron;
    case 6:
        return prism;
    case 7:
        return cube;
    default:
        return {};
    }
}

} // namespace

void maobje(base::SuperArray& M, std::int32_t ncge, std::int32_t ndimin, std::int32_t iref,
            std::int32_t nfnopo, std::int32_t ninopo) {
    const int imp = base::iinfo("I");
    std::int32_t& bavard = base::trava1.bavard();
    if (bavard > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE MAOBJE : ',20A4,/,1X,78('&'))",
                   std::span<const std::int32_t>(&base::trava1.w[1], 20));
    if (bavard > 1) {
        rt::writef(imp, "(/,' MAILLAGE D''UN ELEMENT UNITE DE CODE (NCGE) : ',I6)", ncge);
        std::int32_t w1 = 0, w2 = 0, w3 = 0;
        base::typgel(ncge, w1, w2, w3);
        rt::writef(imp, "(' TYPE DE L''ELEMENT    : ',3A4)", w1, w2, w3);
    }

    const std::int32_t nbs = base::nbsome(ncge);
    const std::int32_t nba = base::nbaret(ncge);
    const std::int32_t nbf = base::nbface(ncge);
    // ndimin can raise the dimension but not lower it: code 5 with ndimin = 2 still gives 3, while
    // code 3 with ndimin = 3 gives a flat triangle in space.
    const std::int32_t ndim = std::max(ncge >= 5 && ncge <= 7 ? 3 : 2, ndimin);
    if (bavard > 1) rt::writef(imp, "(' DIMENSION DE L''ESPACE               (NDIM) : ',I6)", ndim);

    std::int32_t ixcoo = 0, iaux = 0, iexist = 0;
    const std::int32_t lxcoo = words_of(ndim, nbs);
    // AUX holds the code, the sub-domain and the vertices, then the references of faces, edges and
    // vertices. A cube with 8 vertices, 12 edges and 6 faces needs 6 + 12 + 16 + 2 = 36 words.
    const std::int32_t laux = nbf + nba + 2 * nbs + 2;
    base::readre(2, "XCOO", ixcoo, lxcoo, M, iexist);
    base::readre(1, "AUX ", iaux, laux, M, iexist);
    // The code below relies on these zeros for what it does not set. The integer 0 has the same
    // bits as the real 0.0, so it also clears the coordinates.
    for (std::int32_t k = 0; k < lxcoo; ++k)
        M[ixcoo + k] = 0;
    for (std::int32_t k = 0; k < laux; ++k)
        M[iaux + k] = 0;
    M[iaux] = ncge;
    M[iaux + 1] = 1;
    for (std::int32_t k = 1; k <= nbs; ++k)
        M[iaux + 1 + k] = k;
    // One numbering runs on through faces, edges and vertices: on a cube the faces get 1 to 6, the
    // edges 7 to 18 and the vertices 19 to 26.
    if (iref == 1)
        for (std::int32_t k = 1; k <= nbf + nba + nbs; ++k)
            M[iaux + nbs + 1 + k] = k;

    const auto vertices = reference_vertices(ncge);
    if (!vertices.empty()) {
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            const std::int64_t at = ixcoo + static_cast<std::int64_t>(v) * ndim;
            M.r(at) = vertices[v].x;
            M.r(at + 1) = vertices[v].y;
            if (ndim == 3) M.r(at + 2) = vertices[v].z;
        }
    } else if (ncge == 9) {
        // The hinge: words 1, 4 and 5.
        M.r(ixcoo) = -1;
        M.r(ixcoo + 3) = 1;
        M.r(ixcoo + 4) = 1;
    } else {
        rt::writef(imp, "(' %% ERREUR MAOBJE : CAS NON PREVU   (NCGE) : ',I6)", ncge);
    }

    // The builder runs quieter than the module that calls it.
    const std::int32_t saved = bavard;
    // bavard refers to the shared print level, so conopo sees the lowered value: 7 becomes 2, and
    // 5 or less becomes 0.
    bavard = bavard > 5 ? bavard - 5 : 0; // no overflow for the lowest levels
    const std::int32_t ades = iaux;
    const std::int32_t arfac = iaux + 2 + nbs;
    const std::int32_t arare = arfac + nbf;
    const std::int32_t arsom = arare + nba;
    // conopo takes the references as vertices, edges, faces, the reverse of their order in AUX.
    // For a cube arfac, arare and arsom are iaux + 10, iaux + 16 and iaux + 28.
    conopo(M, ndim, 1, nbs, ades, arsom, arare, arfac, ixcoo, nfnopo, ninopo);
    // Restored before the closing message, which depends on the caller's print level.
    bavard = saved;

    base::tuer("XCOO", M);
    base::tuer("AUX ", M);
    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE MAOBJE',/,1X,78('&'))");
}

// The input gives the level, the code and the reference choice in that order. The smallest
// dimension is 2, so only the volume codes are built in space.
void kw_obje(base::SuperArray& M) {
    const std::int32_t niveau = read_int();
    const std::int32_t ncge = read_int();
    const std::int32_t iref = read_int();
    maobje(M, ncge, 2, iref, 0, niveau);
}

} // namespace gen2d
