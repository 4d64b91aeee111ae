// The driver of AIGU: checks on the input, the tables of the repair, the iterations, and the
// result written at its level with the vertex references attached.
#include <algorithm>
#include <limits>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/aigu.h"
#include "gen2d/operators/frame.h"
#include "runtime/format.h"

namespace ops {

namespace {

constexpr const char* IFRO_TITLE =
    "1ERECOMP.=NBRE MAX DE VOISINS.I-EME COMP.=NO. DE REFERENCE DU SOMMET I-1";

std::int32_t clamp32(std::int64_t n) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

// A named work array of TYPE (1 integer, 2 real, 3 logical) and LEN words, cleared; its
// address in ADDR.
std::span<std::int32_t> ints(base::SuperArray& M, const char* name, std::int64_t len,
                             std::int32_t& addr, std::int32_t type = 1) {
    std::int32_t iexist = 0;
    const std::int32_t l = clamp32(len);
    addr = 0;
    base::readre(type, name, addr, l, M, iexist);
    if (l == 0) return {};
    const auto s = M.ints(addr, l);
    std::ranges::fill(s, 0);
    return s;
}
std::span<float> reals(base::SuperArray& M, const char* name, std::int64_t len,
                       std::int32_t& addr) {
    const auto s = ints(M, name, len, addr, 2);
    return s.empty() ? std::span<float>{} : M.reals(addr, static_cast<std::int64_t>(s.size()));
}

bool refuse(const char* format) {
    rt::writef(printer(), format);
    return false;
}

// The checks on the input mesh, all of them before anything is changed: a mesh of triangles
// whose nodes are their points, with plane cartesian coordinates of one word, every vertex a
// point of NOP4. A refusal writes its message and leaves every level as it stood.
bool repairable(base::SuperArray& M, base::Alnopo& in) {
    Nop2 w = nopo_nop2(M, in, "AIGUNO");
    if (w(8) != w(5)) return refuse("(/,' ** ERREUR AIGUNO : NTRI ET NE DIFFERENTS ')");
    if (w(4) != 1) return refuse("(/,' ** ERREUR AIGUNO : NCOPNP NUL ')");
    if (w(1) != 2) {
        rt::writef(printer(), "(/,' ** ERREUR AIGUNO : DIMENSION',I6,' NON TRAITEE')", w(1));
        return false;
    }
    if (w(23) != 2)
        return refuse(
            "(/,' ** ERREUR AIGUNO : LES COORDONNEES DOIVENT ETRE DES REELS SIMPLE PRECISION')");
    if (w(27) != 1)
        return refuse("(/,' ** ERREUR AIGUNO : LES COORDONNEES DOIVENT ETRE CARTESIENNES')");
    const std::int32_t np = w(22);
    if (np < 0 || 2 * static_cast<std::int64_t>(np) > in.len(4))
        return refuse("(/,' ** ERREUR AIGUNO : LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES POINTS')");
    const auto n5 = nopo_array(M, in, 5, "AIGUNO");
    bool ok = true;
    walk_nop5(n5, w(5), w(26), 1, "AIGUNO", [&](std::int32_t e, const RecordView& r) {
        if (!ok) return;
        if (r.code != 3 || r.nno < 3) {
            rt::writef(printer(),
                       "(/,' ** ERREUR AIGUNO : L''ELEMENT ',I6,' N''EST PAS UN TRIANGLE')", e);
            ok = false;
            return;
        }
        for (std::int32_t j = 0; j < 3; ++j) {
            const std::int32_t p = n5[static_cast<std::size_t>(r.ipo - 1 + j)];
            if (p < 1 || p > np) {
                rt::writef(printer(),
                           "(/,' ** ERREUR AIGUNO : L''ELEMENT ',I6,' A UN SOMMET HORS DU "
                           "MAILLAGE :',I12)",
                           e, p);
                ok = false;
                return;
            }
        }
    });
    return ok;
}

// The vertex references of an earlier repair stay in M under the name "IFRO", which this one
// takes for its own: the earlier array gets a name of its own, and the meshes that list it
// (by that name at that address) are told its new name.
void keep_earlier_vertex_refs(base::SuperArray& M) {
    std::int32_t itype = 0, iad = 0, len = 0, ierr = 0;
    base::trouve(itype, "IFRO", iad, len, ierr, M);
    if (iad == 0) return;
    std::string fresh;
    for (const char ch : std::string_view("0123456789ABCDEFGHIJKLMNPQRSTUVWXYZ")) {
        const std::string name = std::string("IFR") + ch;
        std::int32_t a = 0;
        base::trouve(itype, name, a, len, ierr, M);
        if (a == 0) {
            fresh = name;
            break;
        }
    }
    if (fresh.empty()) return;
    std::int32_t addr = 0, length = 0;
    gen2d::renomm("IFRO", fresh, addr, length, M);
    const std::int32_t old_word = base::ichar4("IFRO"), new_word = base::ichar4(fresh);
    for (std::int32_t level = 0; level <= 222; ++level) {
        std::int32_t ta = 0, tl = 0;
        base::trouve(itype, base::char4(base::sd_table_name("NOPO", level)), ta, tl, ierr, M);
        if (ta == 0 || tl < 7) continue;
        const std::int32_t a0 = M[ta + 2], l0 = M[ta + 3], a1 = M[ta + 5], l1 = M[ta + 6];
        if (l0 < base::SD_DESC_WORDS || !M.holds(a0, l0) || l1 <= 0 || !M.holds(a1, l1)) continue;
        const std::int32_t nass = std::min<std::int32_t>(M[a0 + 31], l1 / base::SD_ENTRY_WORDS);
        for (std::int32_t k = 0; k < nass; ++k) {
            const std::int32_t e = a1 + base::SD_ENTRY_WORDS * k;
            if (M[e] == old_word && M[e + 1] == iad) M[e] = new_word;
        }
    }
}

} // namespace

void aiguno(base::SuperArray& M, std::int32_t iopt, std::int32_t niter, std::int32_t nf1,
            std::int32_t level1, std::int32_t nf2, std::int32_t level2) {
    (void)iopt; // 1, the repair, is the only option
    const int imp = printer();
    const std::int32_t bavard = print_level();
    if (bavard > 0) module_banner("AIGUNO");
    base::Alnopo in{};
    restore_nopo(M, nf1, level1, in);
    if (!repairable(M, in)) return;

    Nop2 w = nopo_nop2(M, in, "AIGUNO");
    const std::int32_t ne = w(5), np = w(22);
    const std::int64_t ntmax = 2 * static_cast<std::int64_t>(ne);
    const std::int64_t npmax = 2 * static_cast<std::int64_t>(np);
    keep_earlier_vertex_refs(M);

    // The tables, built from the records.
    std::int32_t a = 0;
    const auto simp = ints(M, "SIMP", 3 * ntmax, a);
    const auto vois = ints(M, "VOIS", 3 * ntmax, a);
    const auto elem = ints(M, "ELEM", 7 * ntmax, a);
    aigun0(M, in, ne, np, simp, elem, vois);
    const auto angl = reals(M, "ANGL", 3 * ntmax, a);
    std::int32_t nobt = 0;
    const auto nop4 = M.reals(in.addr(4), 2 * static_cast<std::int64_t>(np));
    calang(ne, np, nop4, simp, angl, 1, nobt);
    std::int32_t aifro = 0;
    const auto ifro = ints(M, "IFRO", npmax + 1, aifro);
    const auto aigi = ints(M, "AIGI", npmax, a, 3);
    const auto aig4 = reals(M, "AIG4", 2 * npmax, a);
    std::copy(nop4.begin(), nop4.end(), aig4.begin());
    aigint(np, clamp32(npmax), ne, ifro, simp, elem, vois, aigi);

    // The iterations, until one leaves the count as it was.
    AiguCounts c{ne, clamp32(ntmax), np, clamp32(npmax), ne, nobt};
    for (std::int32_t it = 1;; ++it) {
        const std::int32_t before = c.nobt;
        if (bavard > 4) rt::writef(imp, "(/,' ***   ITERATION NUMERO ',I6,/)", it);
        aigu11(c, aig4, simp, elem, vois, angl, ifro);
        aigu12(c, aig4, aigi, simp, elem, vois, angl, ifro);
        for (std::int32_t mode = 0; mode <= 2; ++mode)
            aigu13(mode, c, aig4, simp, elem, vois, angl, ifro);
        aigu14(c, aig4, aigi, simp, elem, vois, angl, ifro);
        calang(c.nt, c.np, aig4, simp, angl, 0, c.nobt);
        if (c.nobt == before || it >= niter || c.nobt <= 0) break;
    }
    aigu11(c, aig4, simp, elem, vois, angl, ifro);
    calang(c.nt, c.np, aig4, simp, angl, 0, c.nobt);
    base::tuer("ANGL", M);

    // The records and the coordinates of the result, in arrays of their own until the input
    // has been read to the end.
    std::int64_t live = 0;
    for (std::int32_t t = 0; t < c.nt; ++t)
        if (simp[static_cast<std::size_t>(3 * t)] > 0) ++live;
    std::int32_t a2 = 0, a5 = 0, a4 = 0, a0 = 0, a1 = 0;
    const auto out2 = ints(M, "AIN2", 27, a2);
    std::copy_n(w.words().begin(), 27, out2.begin());
    const auto out5 = ints(M, "AIN5", std::max<std::int64_t>(14 * live, 1), a5);
    const auto aigp = ints(M, "AIGP", npmax, a);
    std::int32_t nt = c.nt, npr = c.np, ntri = c.ntri, lnop5 = 0;
    const std::int32_t np_repair = c.np;
    aigun2(nt, npr, ntri, simp, vois, elem, out2, out5, lnop5, aigi, ifro, aigp);
    for (const char* name : {"VOIS", "AIGI", "SIMP", "ELEM"})
        base::tuer(name, M);
    const auto out4 = reals(M, "AIN4", 2 * static_cast<std::int64_t>(npr), a4);
    aigun3(np_repair, aig4, out4, aigp);
    base::tuer("AIGP", M);
    base::tuer("AIG4", M);
    std::int32_t iexist = 0;
    base::readre(1, "IFRO", aifro, npr + 1, M, iexist);
    if (lnop5 > 0)
        base::readre(1, "AIN5", a5, lnop5, M, iexist);
    else
        base::tuer("AIN5", M);

    // The descriptor and the attached-array list: the input's entries, then "IFRO".
    const auto in0 = nopo_array(M, in, 0, "AIGUNO");
    const auto in1 = nopo_array(M, in, 1, "AIGUNO");
    const std::int32_t nass =
        in0.size() >= 32
            ? std::clamp<std::int32_t>(in0[31], 0, static_cast<std::int32_t>(in1.size() / 22))
            : 0;
    const auto out0 = ints(M, "AIN0", 32, a0);
    base::intab0("NOPO", level2, nass + 1, out0);
    const auto out1 = ints(M, "AIN1", 22 * (static_cast<std::int64_t>(nass) + 1), a1);
    std::copy_n(in1.begin(), 22 * nass, out1.begin());
    const auto entry = out1.subspan(22 * static_cast<std::size_t>(nass), 22);
    entry[0] = base::ichar4("IFRO");
    entry[1] = aifro;
    entry[2] = npr + 1;
    entry[3] = 1;
    gen2d::trchta(IFRO_TITLE, entry.subspan(4, 18), 18);

    // The result takes the place of what stood at its level (the input itself when the levels
    // are equal); attached arrays stay, since the result keeps listing them.
    if (level2 != level1)
        destroy_output(M, level2, false, in);
    else
        base::tuersd(M, "NOPO", level1, 0);
    base::Alnopo out{};
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::inicsd(M, "NOPO", level2, base::sd_table(out), base::NTAB_NOPO, nomxtb, iadxtb);
    auto rename = [&](const char* work, int i) {
        gen2d::renomm(work, base::char4(out.name(i)), out.addr(i), out.len(i), M);
    };
    rename("AIN0", 0);
    rename("AIN1", 1);
    rename("AIN2", 2);
    out.addr(3) = 0;
    out.len(3) = 0;
    rename("AIN4", 4);
    if (lnop5 > 0) {
        rename("AIN5", 5);
    } else {
        out.addr(5) = 0;
        out.len(5) = 0;
    }
    save_nopo(M, nf2, level2, out);
    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE AIGUNO ',/,1X,78('&'))");
}

} // namespace ops
