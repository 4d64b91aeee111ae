// The control mesh and its node sizes read back, checked and glued to the exterior triangles
// of the first triangulation.
#include "gen2d/triangulate/control_road.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_checks.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/driver_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/recovery.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace tri {

namespace {

// Words of the table of a B structure: the count, then five triples.
constexpr std::int32_t kNtabB = 16;

std::string prefix(const ControlFiles& f) {
    return std::string(" %% ERREUR ") + f.routine + ":";
}

[[noreturn]] void fail(const ControlFiles& f, const std::string& text) {
    rt::writel(base::iinfo("IMPRIMANTE"), prefix(f) + text);
    base::stop_error();
}

// The one more record of the node values after a B file: a count N, then N words stored
// from the first word of the values. A record cut short or longer than the values: a stop.
void read_extra_values(base::SuperArray& M, const ControlFiles& f, std::int32_t ival,
                       std::int32_t lval) {
    std::vector<std::byte> rec;
    const int st = rt::read_unformatted(f.nfb, rec);
    // The count starts at -1 so that a failed read or a record under four bytes is refused by the
    // test on n. With n = 3 the record must hold exactly 16 bytes: four for the count and twelve
    // for the values.
    std::int32_t n = -1;
    if (st == 0 && rec.size() >= 4) std::memcpy(&n, rec.data(), 4);
    if (st != 0 || n < 0 || rec.size() != 4 + 4 * static_cast<std::size_t>(n))
        fail(f, " B : ENREGISTREMENT DES VALEURS ILLISIBLE");
    if (n > lval) fail(f, " B : " + std::to_string(n) + " VALEURS POUR " + std::to_string(lval));
    // Fewer than lval values are accepted, and the words past the n-th keep what they held. The
    // bits are copied unchanged, since the words are reals kept in an array that is also read as
    // integers.
    for (std::int32_t k = 0; k < n; ++k)
        std::memcpy(&M[ival + k], rec.data() + 4 + 4 * static_cast<std::size_t>(k), 4);
}

// A size per node is a length: a finite positive number.
void check_sizes(const ControlFiles& f, std::span<const float> sizes) {
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (std::isfinite(sizes[k]) && sizes[k] > 0.0f) continue;
        rt::writel(base::iinfo("IMPRIMANTE"), prefix(f) + " B : LA TAILLE DU NOEUD ",
                   static_cast<std::int32_t>(k + 1),
                   " N'EST PAS UN NOMBRE FINI POSITIF : ", sizes[k]);
        base::stop_error();
    }
}

// The sizes in the kernel's frame, where coordinates lie below 2^24, are squared and weighted
// by products of two coordinate differences (up to 2^49) in single precision: a size above 2^63
// there, more than 2^39 times the frame's extent, would give values that are not finite, and
// means no more than the extent itself. Such a size is refused as it was given (SIZES), the
// scaled one being SCALED.
void check_scaled_sizes(const ControlFiles& f, std::span<const float> sizes,
                        std::span<const float> scaled) {
    constexpr float largest = 0x1p63f;
    for (std::size_t k = 0; k < scaled.size(); ++k) {
        if (std::isfinite(scaled[k]) && scaled[k] <= largest) continue;
        rt::writel(base::iinfo("IMPRIMANTE"), prefix(f) + " B : LA TAILLE DU NOEUD ",
                   static_cast<std::int32_t>(k + 1),
                   " EST TROP GRANDE POUR LE DOMAINE : ", sizes[k]);
        base::stop_error();
    }
}

// The neighbours of the N triangles of GEO into VOI.
void neighbours(base::SuperArray& M, std::int32_t n, std::span<const std::int32_t> geo,
                std::span<std::int32_t> voi, std::int32_t npmax, const char* routine) {
    if (base::iinfo("BAVARD") > 2) {
        rt::writel(base::iinfo("IMPRIMANTE"));
        rt::writel(base::iinfo("IMPRIMANTE"),
                   std::string("(") + routine + ") : CONSTRUCTION DES VOISINS EXT");
    }
    // With no triangle, voi is left as it was and no work array is made.
    if (n <= 0) return;
    // Both work arrays live only for this call. :ART has room for three edges per triangle, so 10
    // triangles need 30 words.
    const std::int32_t icod = create(M, 1, ":COD", 3LL * npmax);
    const std::int32_t iart = create(M, 1, ":ART", 3LL * n);
    tabvoi(n, geo, words(3LL * npmax), M.ints(icod, 3LL * npmax), M.ints(iart, 3LL * n), voi);
    base::tuer(":COD", M);
    base::tuer(":ART", M);
}

} // namespace

// Works in three stages: the control mesh and sizes are restored and checked, then :GEO is
// rearranged with the exterior triangles in front and the control ones behind, then recoei joins
// the two. The element, point and size checks come before the first write to :GEO. nt and np are
// both input and output: they come in describing the first triangulation and go out describing the
// glued one.
void glue_control(base::SuperArray& M, const ControlFiles& f, std::span<float> cor,
                  std::int32_t igeo, std::int32_t ivoi, std::int32_t ipoi, std::int32_t ntmax,
                  std::int32_t npmax, std::int32_t& nt, std::int32_t& np) {
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const std::string who = std::string(" (") + f.routine + ")";

    // The control mesh.
    if (bavard > 2) rt::writel(imp, who + " RESTAURATION NOPO CONTROLE ", f.nfctl, f.nictl);
    base::Alnopo& nopo = base::alnopo;
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "NOPO", f.nfctl, f.nictl, base::sd_table(nopo), base::NTAB_NOPO, nomxtb,
                 iadxtb);
    if (nopo.len(2) < 27 || nopo.addr(2) <= 0) fail(f, " NOPO DE CONTROLE INCOMPLET");
    base::check_read_nopo(M, base::sd_table(nopo), f.routine);
    const std::int32_t a2 = nopo.addr(2);
    const std::int32_t ndim = M[a2], ne = M[a2 + 4], ntri = M[a2 + 7], nqua = M[a2 + 8];
    const std::int32_t npc = M[a2 + 21];
    // The product is taken in 64 bits, so a large point count cannot wrap round and slip past the
    // length check. The coordinates are stored with a stride of ndim words per point.
    if (ndim < 2 || npc < 0 || ne < 0 || ntri < 0 || nqua < 0 ||
        static_cast<std::int64_t>(nopo.len(4)) < static_cast<std::int64_t>(ndim) * npc)
        fail(f, " NOPO DE CONTROLE INCOMPLET");

    // Its node sizes.
    if (bavard > 2) rt::writel(imp, who + " RESTAURATION B CONTROLE    ", f.nfb, f.nib);
    std::array<std::int32_t, kNtabB> xb{};
    base::sdrest(M, "B   ", f.nfb, f.nib, xb, kNtabB, nomxtb, iadxtb);
    // Array i has its address at word 3i-1 and its length at word 3i, counted from zero. Array 3
    // thus uses words 8 and 9, and array 5 uses words 14 and 15, the last two of the 16.
    auto addr = [&](int i) { return xb[std::size_t(3 * i - 1)]; };
    auto len = [&](int i) { return xb[std::size_t(3 * i)]; };
    // Words 8 and 9 of array 3 are read just below, hence at least ten words.
    if (len(3) < 10 || addr(3) <= 0) fail(f, " B DE CONTROLE INCOMPLET");
    const std::int32_t nd = M[addr(3) + 8], nnode = M[addr(3) + 9];
    if (nd != 1) {
        rt::writel(imp, prefix(f) + " ND = ", nd, " CAS NON TRAITE");
        base::stop_error();
    }
    if (nnode != npc) {
        rt::writel(imp, prefix(f) + " NOPO ET B ", " NON COMPATIBLES ", npc, nnode);
        base::stop_error();
    }
    // An upper bound, since a quadrangle gives two triangles and nt still counts the triangles
    // that will be dropped for not being exterior. With 100 triangles, 20 quadrangles and nt = 60,
    // net is 200. The sum is done in 64 bits.
    const std::int64_t net = static_cast<std::int64_t>(ntri) + 2LL * nqua + nt;
    if (net > ntmax) {
        rt::writel(imp, prefix(f) + " NET = ", static_cast<long long>(net), " POUR ", ntmax,
                   " ELEMENTS MAXIMUM");
        base::stop_error();
    }
    if (static_cast<std::int64_t>(npc) + np > npmax) {
        rt::writel(imp, prefix(f) + " NPT = ", static_cast<long long>(npc) + np, " POUR ", npmax,
                   " POINTS MAXIMUM");
        base::stop_error();
    }
    // This has to come before check_sizes, because the record overwrites the values that are
    // checked and then scaled.
    if (f.nfb > 0) read_extra_values(M, f, addr(5), len(5));
    if (len(5) < npc || (npc > 0 && addr(5) <= 0)) fail(f, " B DE CONTROLE INCOMPLET");
    check_sizes(f, M.reals(addr(5), npc));

    // The control coordinates and sizes in the kernel's frame.
    const std::int32_t ico2 = create(M, 2, ":CO2", 2LL * npc);
    const std::int32_t iva2 = create(M, 2, ":VA2", npc);
    {
        auto co2 = M.reals(ico2, 2LL * npc);
        auto va2 = M.reals(iva2, npc);
        // Just the first two coordinates of a point are kept. With ndim = 3, point k = 2 is read
        // from words 6 and 7 of the coordinates and goes to words 4 and 5 of co2.
        for (std::int32_t k = 0; k < npc; ++k) {
            co2[2 * std::size_t(k)] = M.r(nopo.addr(4) + std::int64_t(ndim) * k);
            co2[2 * std::size_t(k) + 1] = M.r(nopo.addr(4) + std::int64_t(ndim) * k + 1);
            va2[std::size_t(k)] = M.r(addr(5) + k);
        }
        // Coordinates and sizes go through echenb together so that they end up in the same scale.
        // The sizes in B are not touched, which lets the check that follows print the value the
        // user gave.
        echenb(co2, npc, va2);
        check_scaled_sizes(f, M.reals(addr(5), npc), va2);
    }

    // The exterior triangles to the front of :GEO, made positive, in their order.
    auto geo = M.ints(igeo, 3LL * ntmax);
    auto voi = M.ints(ivoi, 3LL * ntmax);
    // The triangles are packed in place. The target d is never beyond the source w, and the three
    // vertices are read before they are written, so no unread triangle is lost. If just triangles
    // 2 and 5 have a negative first vertex, they become triangles 1 and 2.
    std::int32_t next = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        const std::size_t w = 3 * std::size_t(t) - 3;
        if (geo[w] >= 0) continue;
        const std::size_t d = 3 * std::size_t(next++);
        const std::int32_t v1 = -geo[w], v2 = geo[w + 1], v3 = geo[w + 2];
        geo[d] = v1, geo[d + 1] = v2, geo[d + 2] = v3;
    }
    // Packing has renumbered the triangles, so the old contents of :VOI no longer match and the
    // neighbours are built again.
    neighbours(M, next, geo, voi, npmax, f.routine);
    // The points of the first triangulation have no control size, so recoei receives zeros for
    // them.
    const std::int32_t ipof = create(M, 2, ":POF", np);
    {
        auto pof = M.reals(ipof, np);
        std::fill(pof.begin(), pof.end(), 0.0f);
    }

    // The control elements after them: triangles as they are, quadrangles split in two.
    geo = M.ints(igeo, 3LL * ntmax);
    voi = M.ints(ivoi, 3LL * ntmax);
    std::int32_t nctri = 0;
    std::int32_t ia = nopo.addr(5);
    const std::int64_t end5 = static_cast<std::int64_t>(nopo.addr(5)) + nopo.len(5);
    std::array<std::int32_t, 64> nodes{}, points{}, nref{};
    std::array<float, 3 * 64> coor{};
    auto add = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::size_t d = 3 * (std::size_t(next) + std::size_t(nctri));
        // The earlier bound on net relied on the triangle and quadrangle counts in the descriptor.
        // The elements actually read may differ from those counts, so the room is tested again
        // before each write.
        if (std::int64_t(next) + nctri >= ntmax) fail(f, " NOPO DE CONTROLE INCOMPLET");
        geo[d] = a, geo[d + 1] = b, geo[d + 2] = c;
        ++nctri;
    };
    for (std::int32_t e = 1; e <= ne; ++e) {
        // ia is tested before each element is read: at least four words must remain before the end
        // of array 5, otherwise clnopo would start on words outside it.
        if (ia < nopo.addr(5) || ia + 4 > end5)
            base::nop5_fault(f.routine, ia, "ENREGISTREMENT AU-DELA DU TABLEAU");
        std::int32_t ncge = 0, ndsde = 0, nno = 0, npo = 0;
        base::clnopo(M, a2, nopo.addr(4), ia, ncge, ndsde, nno, nodes, npo, points, coor, nref);
        // Just the corner nodes are used: an element with extra nodes is accepted and the extra
        // ones are ignored.
        if (ncge == 3 && nno >= 3) {
            add(nodes[0], nodes[1], nodes[2]);
        } else if (ncge == 4 && nno >= 4) {
            // The cut follows the diagonal from the first to the third node. A quadrangle 1 2 3 4
            // gives 1 2 3 and 1 3 4, and both keep its direction of rotation.
            add(nodes[0], nodes[1], nodes[2]);
            add(nodes[0], nodes[2], nodes[3]);
        } else {
            // Any other kind of element is left out with a warning, and the run goes on.
            rt::writel(imp, " ** WARNING TRIHER: NCGE = ", ncge, e);
        }
    }
    // The control triangles get a neighbour table of their own, right behind that of the exterior
    // triangles. The two sets stay unconnected until the gluing.
    neighbours(M, nctri, geo.subspan(3 * std::size_t(next)), voi.subspan(3 * std::size_t(next)),
               npmax, "TRIHER");

    // The gluing.
    if (bavard > 2) rt::writel(imp, who + " DEBUT RECOLLEMENT ");
    geo = M.ints(igeo, 3LL * ntmax);
    voi = M.ints(ivoi, 3LL * ntmax);
    std::int32_t ierr = 0;
    // The count of incoming points is copied because recoei receives np as an output as well, and
    // also takes cor, geo and voi both as input and as result.
    const std::int32_t np1 = np;
    recoei(M, ntmax, npmax, next, np1, cor, geo, voi, M.reals(ipof, np1), nctri, npc,
           M.reals(ico2, 2LL * npc), geo.subspan(3 * std::size_t(next)),
           voi.subspan(3 * std::size_t(next)), M.reals(iva2, npc), nt, np, cor, geo, voi,
           M.reals(ipoi, npmax), ierr);
    // The work arrays and both structures are released before ierr is looked at, so this happens
    // on failure too.
    base::tuersd(M, "NOPO", f.nictl, 1);
    base::tuersd(M, "B   ", f.nib, 1);
    for (const char* name : {":POF", ":CO2", ":VA2"})
        base::tuer(name, M);
    if (ierr != 0) base::stop_error();
}

std::span<std::int32_t> found_ints(base::SuperArray& M, const char* name) {
    // These starting values describe an empty array. The test on iadr below keeps the index given
    // to M.ints at 1 or more.
    std::int32_t itype = 0, iadr = 1, len = 0, ierr = 0;
    base::trouve(itype, name, iadr, len, ierr, M);
    return M.ints(iadr > 0 ? iadr : 1, len);
}

void build_control_mesh(base::SuperArray& M, std::int32_t nt, std::int32_t np, std::int32_t ndsde,
                        std::int32_t ng, std::int32_t nbrint, const EdgeHash& hash,
                        std::int32_t icor, std::int32_t nfnopo, std::int32_t ninopo,
                        const char* routine, bool keep) {
    build_triangle_mesh(M, found_ints(M, ":GEO"), nt, np, ndsde, ng, nbrint, found_ints(M, ":NRS"),
                        hash, icor, nfnopo, ninopo, routine, keep);
    // The mesh is built from :NRS, so the two arrays can be freed only after the call above.
    if (keep) return;
    base::tuer(":NRS", M);
    base::tuer(":NRA", M);
}

EdgeHash glued_hash(base::SuperArray& M, std::span<std::int32_t> baz, std::int32_t ng,
                    std::int32_t nph, std::span<const std::int32_t> nra) {
    base::tuer("TCA2", M);
    base::tuer("TCAR", M);
    EdgeHash h;
    // One-word arrays give both addresses a valid value even when there is no glued edge.
    std::int32_t itca2 = create(M, 1, "TCA2", 1), itcar = create(M, 1, "TCAR", 1);
    if (ng >= 1) {
        h.nhead = words(2LL * nph + 8);
        itca2 = create(M, 1, "TCA2", h.nhead);
        itcar = create(M, 1, "TCAR", 2LL * ng);
        std::int32_t nare = ng;
        trih00(baz, nare, h.nlib, M.ints(itcar, 2LL * ng), M.ints(itca2, h.nhead), h.nhead);
        // The number of words needed is known only once trih00 has set nlib. The address is taken
        // again here, and the view of TCAR is made after this call.
        itcar = create(M, 1, "TCAR", 2LL * h.nlib);
    }
    h.tcar = M.ints(itcar, std::max(2LL * h.nlib, 1LL));
    h.tca2 = M.ints(itca2, h.nhead);
    // The references are copied, so the caller may free :NRA afterwards. tcar and tca2 are views
    // into M and hold only as long as TCAR and TCA2 stay in place.
    h.ofa.assign(nra.begin(), nra.begin() + std::min<std::int64_t>(ng, std::int64_t(nra.size())));
    return h;
}

} // namespace tri
