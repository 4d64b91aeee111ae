/*
 * Turns flat element lists and coordinates held in M into one NOPO structure. conopo clears the
 * level, has nopo_start lay down NOP0 and a zeroed NOP2, copies the coordinates into NOP4, encodes
 * the elements into NOP5 and ends with nopo_save. Addresses and lengths pass between these steps
 * through the shared table base::alnopo, so two structures cannot be built at the same time. NOP2
 * is filled in two rounds, because the element counts are known only once NOP5 is encoded, and it
 * must be complete before nopo_save.
 */
#include "gen2d/mesh/conopo.h"

#include <algorithm>
#include <span>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_checks.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/nopo_alloc.h"
#include "gen2d/mesh/nopo_codec.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The words of M from an address to its end: the caller's arrays are read through it, every
// access checked against M.
std::span<const std::int32_t> from(base::SuperArray& M, std::int32_t addr) {
    // Addresses count from 1, hence the + 1: in an M of 1000 words, address 901 gives the 100
    // words 901 to 1000.
    return M.ints(addr, static_cast<std::int64_t>(M.size()) - addr + 1);
}

} // namespace

// The level should be cleared first, as conopo does with tuersd. Lengths already in the table are
// raised to the minimum if needed, but never reduced.
std::int32_t nopo_start(base::SuperArray& M, std::int32_t ninopo) {
    using base::alnopo;
    const auto table = base::sd_table(alnopo);
    std::int32_t nomxtb = 0, iadxtb = 0, iexist = 0;
    base::inicsd(M, "NOPO", ninopo, table, base::NTAB_NOPO, nomxtb, iadxtb);
    auto name = [&](int i) { return base::char4(alnopo.name(i)); };

    // NOP0, the descriptor.
    alnopo.len(0) = std::max(alnopo.len(0), 32);
    base::readre(1, name(0), alnopo.addr(0), alnopo.len(0), M, iexist);
    base::intab0("NOPO", ninopo, 0, M.ints(alnopo.addr(0), 32));

    // NOP2, the characteristics, cleared.
    alnopo.len(2) = std::max(alnopo.len(2), 27);
    base::readre(1, name(2), alnopo.addr(2), alnopo.len(2), M, iexist);
    const std::int32_t a2 = alnopo.addr(2);
    std::ranges::fill(M.ints(a2, 27), 0);
    return a2;
}

void nopo_save(base::SuperArray& M, std::int32_t nfnopo, std::int32_t ninopo) {
    const auto table = base::sd_table(base::alnopo);
    std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
    base::sdsauv(M, "NOPO", nfnopo, ninopo, table, base::NTAB_NOPO, nomxtb, iadxtb, nbmots);
}

void conopo(base::SuperArray& M, std::int32_t ndim, std::int32_t ne, std::int32_t np,
            std::int32_t ades, std::int32_t arsom, std::int32_t arare, std::int32_t arfac,
            std::int32_t acoo, std::int32_t nfnopo, std::int32_t ninopo) {
    using base::alnopo;
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();
    const std::span<const std::int32_t> title(&base::trava1.w[1], 20);
    if (bavard > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE CONOPO : ',20A4,/,1X,78('&'),/)", title);
    if (bavard > 1) {
        rt::writef(imp, "(' DIMENSION DE L'' ESPACE        ( NDIM )   :',I6)", ndim);
        rt::writef(imp, "(' FICHIER DE LA S.D.S. NOPO      ( NFNOPO ) :',I6)", nfnopo);
        rt::writef(imp, "(' NIVEAU  DE LA S.D.S. NOPO      ( NINOPO ) :',I6)", ninopo);
    }

    // Coordinates that are not finite numbers would make a mesh that nothing can use.
    const std::int64_t ncoo = static_cast<std::int64_t>(ndim) * np;
    // This comes before tuersd, so coordinates that are refused here have not yet cost the level
    // its previous mesh. The product is formed in 64 bits, and the check is made only when the
    // whole array lies inside M.
    if (ncoo > 0 && M.holds(acoo, ncoo))
        base::refuse_nonfinite_point("CONOPO", base::nonfinite_point(M.reals(acoo, ncoo), ndim));

    std::int32_t iexist = 0;
    base::tuersd(M, "NOPO", ninopo, 1);
    const std::int32_t a2 = nopo_start(M, ninopo);
    auto name = [&](int i) { return base::char4(alnopo.name(i)); };
    // Words are numbered from 1, so nop2(1) is M[a2]. a2 is still used after NOP4 and NOP5 are
    // allocated, which relies on NOP2 staying where it is.
    auto nop2 = [&](int word) -> std::int32_t& { return M[a2 + word - 1]; };
    nop2(1) = ndim;
    nop2(4) = 1;
    nop2(5) = ne;
    nop2(15) = np;
    nop2(22) = np;
    nop2(23) = 2;
    nop2(27) = 1;

    // No coarse elements.
    alnopo.len(3) = 0;

    // NOP4, the coordinates.
    alnopo.len(4) = static_cast<std::int32_t>(std::clamp<std::int64_t>(ncoo, INT32_MIN, M.size()));
    alloue(M, name(4), alnopo.len(4), 2, alnopo.addr(4));
    base::trtata(M, acoo, alnopo.addr(4), alnopo.len(4));

    // NOP5: all the free memory, encoded in one pass, then shrunk to its length.
    std::int32_t lmax = 0;
    // The encoded length is not known beforehand, so the block is taken at its largest, lmax
    // words, and conop5 receives that limit along with the span.
    allmax(M, name(5), lmax, 1, alnopo.addr(5));
    std::int32_t lnop5 = 0, ndsr = 0, ndsd = 0;
    std::int32_t nepo = 0, nseg = 0, ntri = 0, nqua = 0, ntet = 0, npent = 0, nhex = 0, nsup = 0,
                 nef = 0;
    const std::int32_t a5 = alnopo.addr(5);
    conop5(M.ints(a5, lmax), lmax, ne, from(M, ades), from(M, arsom), from(M, arare),
           from(M, arfac), lnop5, ndsr, ndsd, nepo, nseg, ntri, nqua, ntet, npent, nhex, nsup, nef);
    nop2(2) = ndsr;
    nop2(3) = ndsd;
    const std::int32_t counts[8] = {nepo, nseg, ntri, nqua, ntet, npent, nhex, nsup};
    // The eight counts fill words 6 to 13 in the order of the array: nepo goes to word 6 and nsup
    // to word 13.
    for (int k = 0; k < 8; ++k)
        nop2(6 + k) = counts[k];
    nop2(14) = nef;
    nop2(24) = lpgdn(M.ints(a5, lnop5), ne, 1);
    nop2(26) = lnop5;
    alnopo.len(5) = lnop5;
    if (lnop5 > 0) {
        // Asking again for the same name with lnop5 words gives the rest of the free memory back.
        base::readre(1, name(5), alnopo.addr(5), lnop5, M, iexist);
    } else {
        // With nothing encoded the block is freed, and the address is zeroed so that the table
        // does not point at released words.
        base::tuer(name(5), M);
        alnopo.addr(5) = 0;
    }

    nopo_save(M, nfnopo, ninopo);

    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE CONOPO ',/,1X,78('&'))");
}

} // namespace gen2d
