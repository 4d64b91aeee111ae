// RETR: the subdivision of a whole mesh. RETR N describes the mesh as a coarse mesh (from its
// topology GEOM), places the new points on its edges and inside its faces and volumes, cuts
// every element and writes the result; RETR -1 cuts each triangle into three about its
// centroid.
#include "gen2d/operators/retr.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/geom.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/operators/frame.h"
#include "gen2d/subdivide/coarse_mesh.h"
#include "gen2d/subdivide/lattice.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Lengths are worked out in 64 bits and brought back to 32 bits here: a negative size becomes 0
// and one beyond 2147483647 stays at that bound, where a plain cast could wrap to a small or
// negative length.
std::int32_t saturated(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}

// A work array of M created by name and cleared.
std::int32_t make(base::SuperArray& M, std::string_view name, std::int32_t type, std::int64_t n,
                  std::int32_t& len) {
    std::int32_t addr = 1, iexist = 0;
    // LEN goes back to the caller, which needs the clamped length, not N, to take views of the
    // array. It is 0 when the mesh has no item of the kind, and the clearing is then skipped.
    len = saturated(n);
    base::readre(type, name, addr, len, M, iexist);
    if (len > 0) std::ranges::fill(M.ints(addr, len), 0);
    return addr;
}

// An empty array gives an empty span without a range being asked of M, so the steps below need no
// special case for a count of zero.
std::span<std::int32_t> ints(base::SuperArray& M, std::int32_t addr, std::int32_t len) {
    return len > 0 ? M.ints(addr, len) : std::span<std::int32_t>{};
}
std::span<float> reals(base::SuperArray& M, std::int32_t addr, std::int32_t len) {
    return len > 0 ? M.reals(addr, len) : std::span<float>{};
}

std::span<const std::int32_t> title() {
    return {&base::trava1.w[1], 20};
}

} // namespace

// The refusals come first, then the loss of the output level, GEOM, the coarse tables (retcol),
// the edge points (retare), the faces (colcfa), the cutting (coldec) and the new mesh (colnop).
// Later steps read tables filled by earlier ones, so the order is fixed.
void retrin(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops, std::int32_t unused, std::int32_t n,
            std::span<const std::int32_t> curves, std::int32_t icourb, formula::Ffront ffront) {
    (void)unused;
    const std::int32_t level = base::iinfo("BAVARD");
    const int imp = base::iinfo("IMPRIMANTE");
    if (level != 0) module_banner("RETRIN");
    if (ninops == ninope) {
        rt::writef(imp, "(' %% ERREUR RETRIN : NIVEAUX IDENTIQUES : ',I6,' ET ',I6)", ninope,
                   ninops);
        base::tilt();
    }
    // This state belongs to the subdiv namespace and outlives a call. Clearing it keeps a second
    // subdivision from starting with the values of the first; its entry 3 enters the size of TPOG
    // below.
    subdiv::coldeb = {};

    // The input, checked before the output level is given up.
    base::Alnopo t;
    std::int32_t nomxtb = 0, iadxtb = 0;
    restore_nopo(M, nfe, ninope, t);
    Nop2 nop2 = nopo_nop2(M, t, "RETRIN");
    const std::int32_t ne = nop2(5), ndim = nop2(1), ncopnp = nop2(4);
    if (ncopnp == 0) {
        rt::writef(imp, "(' %% ERREUR RETRIN : POINTS ET NOEUDS NE COINCIDENT PAS.')");
        base::stop_error();
    }
    if (n <= 0) {
        rt::writef(imp, "(' %% ERREUR RETRIN : PARAMETRE DE DECOUPE : ',I6)", n);
        base::stop_error();
    }
    if (ndim != 2 && ndim != 3) {
        rt::writef(imp, "(' %% ERREUR RETRIN : DIMENSION DE L''ESPACE NON TRAITEE : ',I6)", ndim);
        base::stop_error();
    }
    // Only the kinds from the segment to the hexahedron are cut: any other is refused as the
    // element of no known shape that it is for the cutting.
    walk_nop5(nopo_array(M, t, 5, "RETRIN"), ne, nop2(26), ncopnp, "RETRIN",
              [](std::int32_t, const RecordView& r) {
                  if (r.code < 2 || r.code > 7) (void)base::nbsome(0);
              });
    base::tuersd(M, "NOPO", ninops, 0);

    // The topology of the mesh, built silently at the same level number.
    gen2d::bavard(0);
    std::int32_t iopt = 1;
    base::nopgeo(M, 0, ninope, 0, ninope, iopt);
    // LEVEL was read on entry, before the output was silenced; without this line the program would
    // stay silent after the subdivision.
    gen2d::bavard(level);
    base::Algeom gt;
    base::sdrest(M, "GEOM", 0, ninope, base::sd_table(gt), base::NTAB_GEOM, nomxtb, iadxtb);
    const auto geo2 = M.ints(gt.addr(2), gt.len(2));
    // The counts are copied out because array 2 of GEOM is destroyed after retcol, while they
    // serve until the cutting.
    const std::int32_t nbsom = geo2[1], nbaret = geo2[2], nbfac = geo2[3], neg = geo2[4];
    auto geo = [&](int i) { return std::span<const std::int32_t>(ints(M, gt.addr(i), gt.len(i))); };

    // The coarse mesh.
    const std::int64_t k = static_cast<std::int64_t>(n) - 1;
    std::int32_t ltelg = 0, ltarg = 0, ltfag = 0, larfa = 0, lfavo = 0;
    const std::int32_t itelg = make(M, "TELG", 1, 11LL * neg, ltelg);
    // The words per edge and per face grow with N: for N = 3 an edge takes 2 * 7 = 14 words of
    // TARG and a face 4 + 7 = 11 words of TFAG.
    const std::int32_t itarg = make(M, "TARG", 1, 2 * (n + 4LL) * nbaret, ltarg);
    const std::int32_t itfag = make(M, "TFAG", 1, (k * k + 7) * nbfac, ltfag);
    const std::int32_t iarfa = make(M, "ARFA", 1, 4LL * nbfac, larfa);
    const std::int32_t ifavo = make(M, "FAVO", 1, 6LL * neg, lfavo);
    // The first index of these views is the item and the second its word, as in telg(j, 1), the
    // code of element j. The row count is kept at 1 or more for a mesh without faces or edges.
    const subdiv::IntCols telg{ints(M, itelg, ltelg), std::max(neg, 1), "TELG"};
    const subdiv::IntCols targ{ints(M, itarg, ltarg), std::max(nbaret, 1), "TARG"};
    const subdiv::IntCols tfag{ints(M, itfag, ltfag), std::max(nbfac, 1), "TFAG"};
    // Numbers 1 to NBSOM belong to the coarse vertices, so NBSOM + 1 is the first free one. The
    // same variable goes to retcol and then to the cutting.
    std::int32_t next = nbsom + 1;
    subdiv::retcol(geo(3), geo(4), geo(5), telg, neg, ints(M, ifavo, lfavo), ints(M, iarfa, larfa),
                   nbsom, targ, nbaret, tfag, nbfac, next, static_cast<std::int32_t>(k), level);
    // Arrays 6 and 7 of GEOM must outlive this loop: retare reads the first and coldec the second.
    for (int i = 2; i <= 5; ++i)
        base::tuer(base::char4(gt.name(i)), M);

    // Sizes of the cutting: the volumes' interior points, the sub-elements, the lattice.
    std::int64_t nvol = 0, nsub = 0, lmatr = 0;
    // Sub-elements add up over the mesh, but the lattice is sized by its largest case, since one
    // MATR serves the elements in turn. Codes from 5 up are the volumes, which alone have interior
    // points.
    for (std::int32_t j = 1; j <= neg; ++j) {
        const std::int32_t code = telg(j, 1);
        if (code >= 5) ++nvol;
        nsub += subdiv::sub_element_count(code, k, k, k);
        lmatr = std::max(lmatr, subdiv::lattice_words(code, k, k, k));
    }
    std::int32_t ltpog = 0;
    // A point takes three reals, in a plane mesh too. With k = 2 and two volumes the interior adds
    // 8 * 2 = 16 points, or 48 reals. coldeb[3] was cleared on entry, so this size can be formed
    // only after retcol.
    const std::int32_t itpog = make(
        M, "TPOG", 2, 3 * (static_cast<std::int64_t>(subdiv::coldeb[3]) + k * k * k * nvol), ltpog);
    // TPOG must hold the edge points before colcfa is called on it. The coordinates in array 6 of
    // GEOM have no further reader and are freed at once.
    subdiv::retare(M, nbsom, targ, nbaret, std::span<const float>(reals(M, gt.addr(6), gt.len(6))),
                   reals(M, itpog, ltpog), ndim, curves, icourb, ffront);
    base::tuer(base::char4(gt.name(6)), M);
    subdiv::colcfa(tfag, nbfac, ints(M, iarfa, larfa), targ, nbaret, reals(M, itpog, ltpog), level);

    std::int32_t lmat = 0, lelem = 0, lncge = 0;
    const std::int32_t imatr = make(M, "MATR", 1, lmatr, lmat);
    const std::int32_t ielem = make(M, "ELEM", 1, subdiv::ELEM_WORDS * nsub, lelem);
    const std::int32_t incge = make(M, "NCGE", 1, nsub, lncge);
    std::array<std::int32_t, 27> work{};
    // COUNT enters coldec as the number of input elements; the value it has afterwards sets the
    // length of NCGE and is passed to colnop.
    std::int32_t count = ne;
    {
        // The members are set by position, so this list must follow the order of their
        // declaration. The enclosing block ends the life of these views before NCGE is resized and
        // the tables are destroyed.
        subdiv::Cutting c{telg,
                          ints(M, ifavo, lfavo),
                          ints(M, iarfa, larfa),
                          geo(7),
                          targ,
                          tfag,
                          next,
                          ints(M, imatr, lmat),
                          reals(M, itpog, ltpog),
                          work,
                          ints(M, incge, lncge),
                          ints(M, ielem, lelem),
                          ndim,
                          level};
        subdiv::coldec(c, neg, count);
    }
    // GEOM can go only now, because the cutting still read its array 7.
    base::tuersd(M, "GEOM", ninope, 1);
    std::int32_t iexist = 0, incge2 = incge;
    // NCGE was made for NSUB words and is now given COUNT; colnop takes a fresh view from the
    // address returned here, not the earlier one.
    base::readre(1, "NCGE", incge2, count, M, iexist);
    for (std::string_view name : {"MATR", "TARG", "TELG", "TFAG", "FAVO", "ARFA"})
        base::tuer(name, M);

    subdiv::colnop(M, nfs, ninops, nfe, ninope, work, ints(M, incge2, count), ints(M, ielem, lelem),
                   count, reals(M, itpog, ltpog), ndim);
    for (std::string_view name : {"ELEM", "NCGE", "TPOG"})
        base::tuer(name, M);
    // The end line keeps its trailing blank: " FIN DU MODULE RETRIN ".
    if (level != 0) module_end("RETRIN ");
}

// With nodes 4, 9, 6, NOE = 20 and K = 2 the centroid is point 22 and the triangles are (4, 9,
// 22), (9, 6, 22) and (6, 4, 22), which keep the orientation of the parent. W is the last word
// written, so a first call starts from 0.
void trtr3t(std::span<const std::int32_t> rec, std::span<float> coor, std::span<std::int32_t> n5,
            std::int64_t& w, std::int32_t k, std::int32_t noe) {
    auto R = [&](std::int64_t i) { return subdiv::at(rec, i, "TRTR3T"); };
    const std::int32_t lref = R(2), sd = R(3);
    const std::array<std::int32_t, 3> a{R(5), R(6), R(7)};
    std::array<std::int32_t, 3> eref{}, pref{};
    if (lref > 0) {
        const std::int32_t kind = R(8);
        // A reference beyond the length given in word 2 counts as 0, so a shortened reference part
        // is not read past its end.
        auto ref = [&](std::int64_t i) { return i <= lref ? R(7 + i) : 0; };
        // Kind 3 carries vertex references alone, in words 9 to 11. Otherwise the edges come in
        // words 9 to 11 and the vertices in 12 to 14.
        if (kind == 3) {
            for (int p = 0; p < 3; ++p)
                pref[static_cast<std::size_t>(p)] = ref(2 + p);
        } else {
            for (int p = 0; p < 3; ++p) {
                eref[static_cast<std::size_t>(p)] = ref(2 + p);
                pref[static_cast<std::size_t>(p)] = ref(5 + p);
            }
        }
    }
    // The vertex that follows vertex j around the triangle: 2, 3, then back to 1.
    static constexpr int ip[4] = {2, 3, 1, 2};
    const std::int32_t c = noe + k;
    auto put = [&](std::int32_t v) { subdiv::at(n5, ++w, "TRTR3T") = v; };
    for (int j = 1; j <= 3; ++j) {
        const std::int32_t e = eref[static_cast<std::size_t>(j - 1)];
        const std::int32_t p1 = pref[static_cast<std::size_t>(j - 1)];
        const std::int32_t p2 = pref[static_cast<std::size_t>(ip[j - 1] - 1)];
        // The shortest form that loses nothing is chosen: edge and vertex references if the outer
        // edge has one, vertex references alone if only an end has one, else none. The length
        // written next, 7, 4 or 0, must match the words put below, since notr3t steps through the
        // records by it.
        const std::int32_t kind = e != 0 ? 2 : (p1 != 0 || p2 != 0) ? 3 : 0;
        put(3);
        put(kind == 2 ? 7 : kind == 3 ? 4 : 0);
        put(sd);
        put(3);
        put(a[static_cast<std::size_t>(j - 1)]);
        put(a[static_cast<std::size_t>(ip[j - 1] - 1)]);
        put(c);
        if (kind != 0) put(kind);
        if (kind == 2) {
            // Only the first edge lies on the parent; the two that meet at the centroid are
            // interior and get reference 0, as does the centroid itself below.
            put(e);
            put(0);
            put(0);
        }
        if (kind != 0) {
            put(p1);
            put(p2);
            put(0);
        }
    }
    auto X = [&](std::int64_t p, int x) -> float& {
        return subdiv::at(coor, 2 * (p - 1) + x, "TRTR3T");
    };
    // The corners are read from COOR itself, so the input coordinates must be there before the
    // call. Point 22 fills positions 43 and 44.
    for (int x = 1; x <= 2; ++x)
        X(c, x) = ((X(a[0], x) + X(a[1], x)) + X(a[2], x)) / 3.0f;
}

void notr3t(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops) {
    const std::int32_t level = base::iinfo("BAVARD");
    const int imp = base::iinfo("I");
    if (level > 0) rt::writef(imp, "(1X,78('&'),/,' MODULE NOTR3T : ',20A4,/)", title());
    base::Alnopo t;
    restore_nopo(M, nfe, ninope, t);
    if (ninops == ninope) {
        rt::writef(imp, "(1X,' ERREUR NOTR3T : LE NUMERO DE NIVEAU DE LA SDE NOPO',"
                        "'DOIT ETRE DIFFERENT DE CELUI DE LA SDS NOPO')");
        base::stop_error();
    }
    // Only plane meshes of three-node triangles whose nodes are their points are cut.
    Nop2 in2 = nopo_nop2(M, t, "NOTR3T");
    if (in2(1) != 2) {
        rt::writef(imp,
                   "(' %% ERREUR NOTR3T : NDIM = ',I6,' : SEULS LES MAILLAGES PLANS "
                   "SONT DECOUPES')",
                   in2(1));
        base::stop_error();
    }
    if (in2(4) != 1) {
        rt::writef(imp, "(' %% ERREUR NOTR3T : POINTS ET NOEUDS NE COINCIDENT PAS.')");
        base::stop_error();
    }
    const std::int32_t lnop5 = in2(26);
    // This first walk only checks. A wrong element at the very end of the mesh is thus refused
    // while the output level is still intact.
    walk_nop5(nopo_array(M, t, 5, "NOTR3T"), in2(5), lnop5, 1, "NOTR3T",
              [&](std::int32_t e, const RecordView& r) {
                  if (r.code != 3 || r.nno != 3) {
                      rt::writef(imp,
                                 "(' %% ERREUR NOTR3T : L''ELEMENT ',I6,"
                                 "' N''EST PAS UN TRIANGLE')",
                                 e);
                      base::stop_error();
                  }
              });

    // Level 2 given up with its own attached arrays (not those it shares with the input).
    destroy_output(M, ninops, true, t);
    base::Alnopo o;
    copy_nopo(M, 4, ninope, ninops, o);
    // The input table is read again after the output level has been destroyed and copied, so the
    // addresses kept for NOP4 and NOP5 are those in force from here on.
    restore_nopo(M, 0, ninope, t);
    const std::int32_t a4in = t.addr(4), l4in = t.len(4), a5in = t.addr(5), l5in = t.len(5);
    std::int32_t iexist = 0;
    for (int i = 0; i <= 3; ++i) {
        std::int32_t ty = 0, ad = 0, ln = 0, ierr = 0;
        base::trouve(ty, base::char4(o.name(i)), ad, ln, ierr, M);
        o.addr(i) = ln > 0 ? ad : 0;
        o.len(i) = ln;
    }
    // N2 counts from 0, so n2[4] is word 5 of NOP2. NE and NOE must be taken before those words
    // are overwritten. With 100 nodes and 180 triangles the new mesh has 280 points, or 560 reals.
    const auto n2 = M.ints(o.addr(2), 27);
    const std::int32_t ne = n2[4], noe = n2[14];
    const std::int32_t np = saturated(static_cast<std::int64_t>(noe) + ne);
    n2[21] = np;
    o.len(4) = saturated(2LL * np);
    base::readre(2, base::char4(o.name(4)), o.addr(4), o.len(4), M, iexist);
    const auto coor = M.reals(o.addr(4), std::max(o.len(4), 1));
    std::fill(coor.begin(), coor.end(), 0.0f);
    // The input points keep their numbers at the head of the array, and the centroids follow from
    // NOE + 1.
    base::trtata(M, a4in, o.addr(4), std::min(l4in, o.len(4)));
    // At most 14 words for each of the three sub-triangles of a triangle.
    o.len(5) = saturated(42LL * ne);
    base::readre(1, base::char4(o.name(5)), o.addr(5), o.len(5), M, iexist);
    const auto n5 = M.ints(o.addr(5), std::max(o.len(5), 1));
    n2[3] = 1;
    n2[4] = saturated(3LL * ne);
    n2[7] = saturated(3LL * ne);
    n2[14] = np;

    std::int64_t w = 0;
    const auto in5 = M.ints(a5in, std::max(l5in, 1));
    // E numbers the triangle and so fixes its centroid, NOE + E.
    walk_nop5(in5, ne, std::min(lnop5, l5in), 1, "NOTR3T",
              [&](std::int32_t e, const RecordView& r) {
                  trtr3t(in5.subspan(static_cast<std::size_t>(r.at - 1),
                                     static_cast<std::size_t>(r.next - r.at)),
                         coor, n5, w, e, noe);
              });
    // The references and the node spread of the new records.
    std::int32_t nef = 0;
    // P is the position of a record counted from 1, so n5[p] is its second word, the reference
    // length. A step is 7, 11 or 14 words.
    for (std::int64_t p = 1; p <= w; p += 7 + n5[static_cast<std::size_t>(p)])
        if (n5[static_cast<std::size_t>(p)] > 0) ++nef;
    n2[13] = nef;
    n2[23] = gen2d::lpgdn(n5.first(static_cast<std::size_t>(w)), 3 * ne, 1);
    n2[25] = static_cast<std::int32_t>(w);
    o.len(5) = static_cast<std::int32_t>(w);
    // The array was sized for the longest records and is cut to the W words written: a triangle
    // without references used 21 of its 42.
    base::readre(1, base::char4(o.name(5)), o.addr(5), o.len(5), M, iexist);
    save_nopo(M, nfs, ninops, o);
    if (level > 0) rt::writef(imp, "(' FIN DU MODULE NOTR3T',/,1X,78('&'))");
}

} // namespace ops
