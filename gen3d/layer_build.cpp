// The build of the layer stacking: the 2D mesh restored, the 3D structure sized and made,
// the layers stacked element after element, and the result saved at its level.
#include <algorithm>
#include <limits>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen3d/layer_internal.h"
#include "runtime/format.h"

namespace gen3d {

namespace {

constexpr std::string_view routine = "MA2D3E";

std::int32_t clamp_words(std::int64_t n) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

// A named array of N words of TYPE; its words.
std::span<std::int32_t> work_array(base::SuperArray& M, std::int32_t type, const char* name,
                                   std::int32_t n) {
    std::int32_t iadr = 0, iexist = 0;
    base::readre(type, name, iadr, n, M, iexist);
    return n > 0 ? M.ints(iadr, n) : std::span<std::int32_t>{};
}

// The parameters of the build at print levels above 4.
void print_parameters(const StackState& s, std::int32_t section0, std::int32_t ndim, float zinf) {
    const int imp = base::iinfo("I");
    if (section0 != 0)
        rt::writef(imp, "(/,' BASE INFERIEURE DEFINIE PAR XYZ23 ')");
    else if (ndim == 2)
        rt::writef(imp, "(/,' COTE DE LA BASE INFERIEURE : ',E15.7)", zinf);
    if (s.options.coller) rt::writef(imp, "(/,' RECOLLEMENT DES SECTIONS EXTREMES')");
    if (s.options.vervol) rt::writef(imp, "(/,' VERIFICATION DES VOLUMES')");
    rt::writef(imp, "(/,' NOMBRE DE TRANSFORMATIONS GEOMETRIQUES : ',I6)", s.rise.count);
    rt::writef(imp, "(/,' LISTE DES TRANSFORMATIONS : ')");
    for (std::int32_t k = 1; k <= s.rise.count; ++k) {
        const RisePiece& p = s.rise.pieces[static_cast<std::size_t>(k)];
        rt::writef(imp, "('    SECTION ',I6,' A ',I6,' TYPE DE TRANSFORMATION ',I6)", p.lower,
                   p.upper, p.type);
    }
    rt::writef(imp, "(/,' NOMBRE DE TRANSFERTS DE NUMEROS        : ',I6)", s.rules.count);
    if (s.rules.count > 0) {
        rt::writef(imp, "(/,' LISTE DES TRANSFERTS      : ')");
        for (std::int32_t k = 0; k < s.rules.count; ++k) {
            const Rule& r = s.rules.rule[static_cast<std::size_t>(k)];
            rt::writef(imp,
                       "('    SECTION ',I6,' A ',I6,' TYPE DU TRANSFERT      ',I6,' : ',I6,"
                       "' DONNE ',I6)",
                       r.nsinf, r.nssup, r.type, r.numold, r.numnew);
        }
    }
}

// The counts that the layer loop returns.
struct StackCounts {
    std::array<std::int32_t, 8> by_code{};
    std::int32_t spread = 0, lnop5 = 0, highest_ref = 0, highest_sd = 0, referenced = 0;
};

// The layers: section 0, then for each layer the element over each 2D element in order.
void ma23ma(StackState& s, std::int32_t ne, std::int32_t noe, std::int32_t nbcou,
            std::int32_t section0, std::span<const std::int32_t> pnel, StackCounts& counts) {
    // Section 0: the 2D nodes at the base height (their own z in a 3D input), or the rise
    // function at section 0.
    const float zinf = s.tabz.empty() ? 0.0F : s.tabz[0];
    for (std::int32_t k = 1; k <= noe; ++k) {
        const std::size_t a2 = static_cast<std::size_t>(s.ndim2) * static_cast<std::size_t>(k - 1);
        const std::array<float, 3> base = {s.coo2[a2], s.coo2[a2 + 1],
                                           s.ndim2 == 3 ? s.coo2[a2 + 2] : zinf};
        std::array<float, 3> p = base;
        if (section0 != 0) {
            const std::array<float, 3> x = {s.coo2[a2], s.coo2[a2 + 1],
                                            s.ndim2 == 3 ? s.coo2[a2 + 2] : 0.0F};
            ma23fo(s.M, 0, k, s.refp[static_cast<std::size_t>(k - 1)], x, base, p, s.tabz, s.rise,
                   s.xyz23, s.xyz33);
        }
        const std::size_t a3 = 3 * static_cast<std::size_t>(k - 1);
        for (int d = 0; d < 3; ++d) {
            s.coo3[a3 + static_cast<std::size_t>(d)] = p[static_cast<std::size_t>(d)];
            if (s.options.vervol)
                s.virt[a3 + static_cast<std::size_t>(d)] = p[static_cast<std::size_t>(d)];
        }
        s.pnpo[static_cast<std::size_t>(k - 1)] = k;
    }
    s.nnode = noe;

    std::int32_t w = 1;
    for (std::int32_t n = 1; n <= nbcou; ++n) {
        const bool closes = s.options.coller && n == nbcou;
        for (std::int32_t k = 1; k <= noe; ++k)
            s.pnpn[static_cast<std::size_t>(k - 1)] = closes ? k : 0;
        for (std::int32_t e = 1; e <= ne; ++e) {
            std::int32_t length = 0, code = 0, spread = 0, highest = 0;
            ma23el(s, pnel[static_cast<std::size_t>(e - 1)], n, w, length, code, spread, highest);
            if (code == 0) continue;
            if (code < 1 || code > 8) {
                rt::writef(base::iinfo("I"), "(' %% ERREUR MA23MA : NCGE = ',I6,' IMPOSSIBLE ')",
                           code);
                base::stop_error();
            }
            const auto rec = s.n53.subspan(static_cast<std::size_t>(w - 1));
            counts.highest_sd = std::max(counts.highest_sd, rec[2]);
            counts.spread = std::max(counts.spread, spread);
            counts.highest_ref = std::max(counts.highest_ref, highest);
            if (rec[1] > 0) ++counts.referenced;
            ++counts.by_code[static_cast<std::size_t>(code - 1)];
            w += length;
        }
        std::copy(s.pnpn.begin(), s.pnpn.end(), s.pnpo.begin());
    }
    counts.lnop5 = w - 1;
}

} // namespace

void ma2d3e(base::SuperArray& M, std::int32_t nf2, std::int32_t nivo2d, std::int32_t nf3,
            std::int32_t nivo3d, std::int32_t nbcou, const LayerOptions& options,
            const RiseFunction& rise, const RuleTable& rules, std::span<const float> tabz,
            std::int32_t section0, Xyz23 xyz23, Xyz33 xyz33) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();
    if (bavard > 0) ops::module_banner(routine);
    // The result is built beside its input: the same level would destroy the 2D mesh while it
    // is read.
    if (nivo2d == nivo3d && nf2 == nf3) {
        rt::writef(imp, "(' %% ERREUR MA2D3E : NIVEAUX IDENTIQUES : ',I6,' ET ',I6)", nivo2d,
                   nivo3d);
        base::stop_error();
    }
    base::Alnopo in{};
    ops::restore_nopo(M, nf2, nivo2d, in);
    ops::Nop2 nop2 = ops::nopo_nop2(M, in, routine);
    const std::int32_t ndim = nop2(1), ncopnp = nop2(4), ne = nop2(5), noe = nop2(15);
    if (ncopnp != 1) {
        rt::writef(imp, "(' %% ERREUR MA2D3E : NCOPNP  = ',I6,' MAILLAGE NON TRAITABLE ')", ncopnp);
        base::stop_error();
    }
    const auto n52 = ops::nopo_array(M, in, 5, routine);
    const auto coo2w = ops::nopo_array(M, in, 4, routine);
    const std::span<const float> coo2 =
        coo2w.empty() ? std::span<const float>{}
                      : std::span<const float>(M.reals(in.addr(4), std::ssize(coo2w)));
    if ((ndim != 2 && ndim != 3) || noe < 0 ||
        coo2.size() < static_cast<std::size_t>(ndim) * static_cast<std::size_t>(noe)) {
        rt::writef(imp,
                   "(' %% ERREUR MA2D3E : MAILLAGE DE DIMENSION ',I6,' AVEC ',I9,' NOEUDS "
                   "NON TRAITABLE')",
                   ndim, noe);
        base::stop_error();
    }

    // Every element must be a point, a segment, a triangle or a quadrangle on the nodes of the
    // mesh; REFP takes the vertex references of the last element through each node.
    auto refp = work_array(M, 1, "REFP", noe);
    std::ranges::fill(refp, 0);
    std::array<std::int32_t, 4> sizes{};
    std::vector<std::int32_t> pnel_v;
    pnel_v.reserve(static_cast<std::size_t>(std::max(ne, 0)));
    ops::walk_nop5(n52, ne, nop2(26), 1, routine, [&](std::int32_t e, const ops::RecordView& r) {
        if (r.code < 1 || r.code > 4 || r.nno != r.code) {
            rt::writef(imp,
                       "(' %% ERREUR MA2D3E : L''ELEMENT ',I9,' DE CODE ',I6,' N''EST PAS UN "
                       "ELEMENT 2D : LE MAILLAGE NE PEUT ETRE EMPILE')",
                       e, r.code);
            base::stop_error();
        }
        for (std::int32_t j = 0; j < r.nno; ++j) {
            const std::int32_t v = n52[static_cast<std::size_t>(r.at + 3 + j)];
            if (v < 1 || v > noe) ops::record_fault(routine, r.at, "NOEUD HORS DU MAILLAGE");
        }
        ++sizes[static_cast<std::size_t>(r.code - 1)];
        pnel_v.push_back(r.at);
        const std::int32_t ned = r.kind == 3 ? 0 : base::nbaret(r.code);
        const bool refs = r.kind >= 1 && r.kind <= 3 && r.nref >= 1 + ned + r.nno;
        for (std::int32_t j = 0; j < r.nno; ++j) {
            const std::int32_t v = n52[static_cast<std::size_t>(r.at + 3 + j)];
            refp[static_cast<std::size_t>(v - 1)] =
                refs ? n52[static_cast<std::size_t>(r.iref + ned + j)] : 0;
        }
    });

    // Room for every node of every section and the longest record of each kind.
    const std::int64_t lcoo = std::int64_t{noe} * (3 * std::int64_t{nbcou} + 3);
    const std::int64_t l5 = std::int64_t{nbcou} * (10 * std::int64_t{sizes[0]} + 17 * sizes[1] +
                                                   31 * std::int64_t{sizes[2]} + 41 * sizes[3]);

    // An occupied output level is destroyed first, so that none of its arrays stays behind;
    // the attached arrays that the input shares are kept.
    ops::destroy_output(M, nivo3d, true, in);
    base::Alnopo out{};
    ops::copy_nopo(M, 4, nivo2d, nivo3d, out);
    std::int32_t iexist = 0;
    out.len(4) = clamp_words(lcoo);
    base::readre(2, base::char4(out.name(4)), out.addr(4), out.len(4), M, iexist);
    out.len(5) = clamp_words(l5);
    base::readre(1, base::char4(out.name(5)), out.addr(5), out.len(5), M, iexist);
    const bool records_made = out.len(5) > 0;

    auto pnel = work_array(M, 1, "PNEL", ne);
    std::copy(pnel_v.begin(), pnel_v.end(), pnel.begin());
    auto pnpo = work_array(M, 1, "PNPO", noe);
    auto pnpn = work_array(M, 1, "PNPN", noe);
    std::span<float> virt;
    if (options.vervol) {
        std::int32_t iv = 0;
        base::readre(2, "VIRT", iv, clamp_words(3 * std::int64_t{noe}), M, iexist);
        virt = M.reals(iv, 3 * std::int64_t{noe});
    }
    StackState s{M,
                 ndim,
                 coo2.first(static_cast<std::size_t>(ndim) * static_cast<std::size_t>(noe)),
                 n52,
                 out.len(4) > 0 ? M.reals(out.addr(4), out.len(4)) : std::span<float>{},
                 out.len(5) > 0 ? M.ints(out.addr(5), out.len(5)) : std::span<std::int32_t>{},
                 refp,
                 pnpo,
                 pnpn,
                 virt,
                 0,
                 options,
                 rise,
                 rules,
                 tabz,
                 xyz23,
                 xyz33};
    if (bavard > 4) print_parameters(s, section0, ndim, tabz.empty() ? 0.0F : tabz[0]);

    StackCounts counts;
    ma23ma(s, ne, noe, nbcou, section0, pnel, counts);

    // The arrays shrunk to what was used.
    out.len(4) = 3 * s.nnode;
    base::readre(2, base::char4(out.name(4)), out.addr(4), out.len(4), M, iexist);
    out.len(5) = counts.lnop5;
    if (out.len(5) > 0) {
        base::readre(1, base::char4(out.name(5)), out.addr(5), out.len(5), M, iexist);
    } else {
        // No element was made: the mesh has no records, and no array stays behind for them.
        if (records_made) base::tuer(base::char4(out.name(5)), M);
        out.addr(5) = 0;
    }
    if (bavard > 1) rt::writef(imp, "(/,' MAILLAGE EFFECTUE : SAUVEGARDE DE LA SD',/)");

    ops::Nop2 n2 = ops::nopo_nop2(M, out, routine);
    n2(1) = 3;
    n2(2) = counts.highest_ref;
    n2(3) = counts.highest_sd;
    n2(4) = 1;
    std::int32_t total = 0;
    for (int c = 0; c < 8; ++c) {
        n2(6 + c) = counts.by_code[static_cast<std::size_t>(c)];
        total += counts.by_code[static_cast<std::size_t>(c)];
    }
    n2(5) = total;
    // The elements with references are those of the new mesh, not of the 2D one.
    n2(14) = counts.referenced;
    n2(15) = s.nnode;
    n2(22) = s.nnode;
    n2(24) = counts.spread + 1;
    n2(26) = counts.lnop5;
    if (bavard > 1) base::imnop2(n2.words());
    ops::save_nopo(M, nf3, nivo3d, out);

    for (const char* name : {"REFP", "PNEL", "PNPO", "PNPN", "VIRT", "TABZ"})
        base::tuer(name, M);
    if (bavard > 0) {
        rt::writef(imp, "(A)", "");
        ops::module_end("MA2D3E "); // " FIN DU MODULE MA2D3E ", trailing blank kept
    }
}

} // namespace gen3d
