// The GEOM module: restores a mesh, makes its nodes equal to its points when they are not,
// builds, prints and saves its topology.
#include <algorithm>

#include "base/allocator.h"
#include "base/geom.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// nfnopo and nvnopo locate the input NOPO, nfgeom and nvgeom the GEOM to produce. All steps share
// the tables alnopo and algeom, so a restore or an initialisation changes what later addr() calls
// refer to. iopt is handed on to cogeo1.
void nopgeo(SuperArray& M, std::int32_t nfnopo, std::int32_t nvnopo, std::int32_t nfgeom,
            std::int32_t nvgeom, std::int32_t& iopt) {
    const int imp = iinfo("I");
    const std::int32_t bavard = trava1.bavard();
    if (bavard != 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE NOPGEO : ',20A4,/,1X,78('&'),/)",
                   std::span<const std::int32_t>(&trava1.w[1], 20));
    std::int32_t nomxtb = 0, iadxtb = 0;
    sdrest(M, "NOPO", nfnopo, nvnopo, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb);

    // Nodes apart from points: the topology is built on a copy whose nodes are the points.
    std::int32_t copy_level = -1;
    // A 1 in the fourth word of array 2 lets the mesh be used as it stands, and copy_level then
    // stays at -1.
    if (M[alnopo.addr(2) + 3] != 1) {
        if (iinfo("LANGUE") == 1)
            rt::writef(imp, "('  ** WARNING NOPGEO :NCOPNP = 0 ==> COMPRESSION OF THE',' D.S')");
        else
            rt::writef(imp, "('  ** WARNING NOPGEO :NCOPNP = 0 ==> COMPRESSION DE LA S.D')");
        nivlib(M, "NOPO", copy_level, 1);
        compre(M, nvnopo, 0, copy_level, 0);
        // File number 0 goes with a structure found by level. After this call alnopo describes the
        // compressed copy, which is what cogeo1 reads.
        sdrest(M, "NOPO", 0, copy_level, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb);
    }

    auto table = sd_table(algeom);
    inicsd(M, "GEOM", nvgeom, table, NTAB_GEOM, nomxtb, iadxtb);
    algeom.len(0) = 32;
    std::int32_t iexist = 0;
    readre(1, char4(algeom.name(0)), algeom.addr(0), 32, M, iexist);
    intab0("GEOM", nvgeom, 0, M.ints(algeom.addr(0), 32));

    cogeo1(M, sd_table(alnopo).subspan(4), table.subspan(4), iopt);

    // The copy can go only now, because cogeo1 reads its arrays through alnopo.
    if (copy_level >= 0) tuersd(M, "NOPO", copy_level, 0);

    // The saved table follows the arrays just built, so that the structure is found by level.
    saucsd(M, "GEOM", nvgeom, table, NTAB_GEOM, nomxtb, iadxtb);
    imgeom(M, 0, nvgeom, bavard);
    // With nfgeom at 0 or below, GEOM stays at level nvgeom and no file is written.
    if (nfgeom > 0) {
        std::int32_t nbmots = 0;
        sdsauv(M, "GEOM", nfgeom, nvgeom, table, NTAB_GEOM, nomxtb, iadxtb, nbmots);
    }
    if (bavard != 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE NOPGEO ',/,1X,78('&'))");
}

// Writes at level nivnew a NOPO whose nodes are its points, by rewriting the records of array 5. A
// mesh already flagged 1 is copied without rewriting.
void compre(SuperArray& M, std::int32_t niv, std::int32_t nf, std::int32_t nivnew,
            std::int32_t nfnew) {
    std::int32_t nomxtb = 0, iadxtb = 0, nomxtb2 = 0, iad2 = 0;
    sdrest(M, "NOPO", nf, niv, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb);
    if (M[alnopo.addr(2) + 3] == 1) {
        copisd(M, "NOPO", 6, niv, nomxtb, iadxtb, nivnew, nomxtb2, iad2);
        return;
    }
    // inicsd below refills alnopo for the new level, so the address and length of the source
    // records are kept here.
    Alnopo old = alnopo;
    copisd(M, "NOPO", 5, niv, nomxtb, iadxtb, nivnew, nomxtb2, iad2);
    inicsd(M, "NOPO", nivnew, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb);
    const std::int32_t a2 = alnopo.addr(2);
    M[a2 + 3] = 1;
    M[a2 + 14] = M[a2 + 21];
    // Clears words 16 to 21. Word 22 must survive, as it is copied to word 15 above and to word 24
    // after the loop.
    for (int w = 16; w <= 21; ++w)
        M[a2 + w - 1] = 0;

    // The new records: code, r and sub-domain as they were, the old points as nodes, the
    // reference part unchanged.
    const std::string name5 = char4(alnopo.name(5));
    std::int32_t ipos = 0, room = 0, iexist = 0;
    // The final length is known only after the loop, so array 5 first takes all the room reported.
    maxtam(M, ipos, room);
    readre(1, name5, alnopo.addr(5), room, M, iexist);
    const std::int32_t ne = M[a2 + 4];
    const auto in = M.ints(old.addr(5), old.len(5));
    const std::int64_t out0 = alnopo.addr(5);
    auto get = [&](std::int64_t i) { // word i (from 1) of the old records
        if (i < 1 || i > static_cast<std::int64_t>(in.size())) {
            rt::writef(iinfo("I"), "('  %% ERREUR COMPRE : ENREGISTREMENT INCOHERENT DE NOP5')");
            arret(87);
        }
        return in[static_cast<std::size_t>(i - 1)];
    };
    std::int64_t r = 1, w = 0;
    auto put = [&](std::int32_t v) {
        if (w + 1 > room) {
            rt::writef(iinfo("I"), "('  %% ERREUR COMPRE : TAILLE MEMOIRE INSUFFISANTE ')");
            arret(87);
        }
        M[out0 + w++] = v;
    };
    // An old record holds code, ra, sd, n, n nodes, p, p points and ra references. With n = 6, p =
    // 3 and ra = 4 it takes 5 + 6 + 3 + 4 = 18 words, and the new one 4 + 3 + 4 = 11.
    for (std::int32_t e = 0; e < ne; ++e) {
        const std::int32_t code = get(r), ra = get(r + 1), sd = get(r + 2), n = get(r + 3);
        const std::int32_t p = n < 0 ? -1 : get(r + 4 + n);
        // Index 0 lies outside the records, so this call goes straight to the error branch of get.
        if (p < 0 || ra < 0) get(0); // counts that no record can have
        put(code);
        put(ra);
        put(sd);
        put(p);
        for (std::int32_t k = 1; k <= p; ++k)
            put(get(r + 4 + n + k));
        for (std::int32_t k = 1; k <= ra; ++k)
            put(get(r + 4 + n + p + k));
        r += 5 + static_cast<std::int64_t>(n) + p + std::max(ra, 0);
    }
    M[a2 + 25] = static_cast<std::int32_t>(w);
    M[a2 + 23] = M[a2 + 21];
    alnopo.len(5) = static_cast<std::int32_t>(w);
    // Array 5 is declared again at its real length w, or removed when no word was written.
    if (w > 0)
        readre(1, name5, alnopo.addr(5), static_cast<std::int32_t>(w), M, iexist);
    else
        tuer(name5, M);
    std::int32_t nbmots = 0;
    sdsauv(M, "NOPO", nfnew, nivnew, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb, nbmots);
}

} // namespace base
