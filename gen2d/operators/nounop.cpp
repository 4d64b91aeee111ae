/*
 * Applies a composed affine map to the points of a mesh and rewrites its element records with new
 * references, new sub-domains and, for a symmetry, a reversed point order. check_for_nounop
 * refuses the meshes that the rewriting cannot handle; modnop calls it before it touches the
 * output level, and nounop calls it again before its first change. The records are then rewritten
 * in place in a single walk, shrinking where reference groups vanish, and the totals in NOP2 and
 * the length of NOP5 are set at the end.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/element_codes.h"
#include "base/startup.h"
#include "gen2d/operators/element_reversal.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/modnop.h"
#include "gen2d/operators/transform_checks.h"
#include "runtime/format.h"

namespace ops {

namespace {

[[noreturn]] void incompatible() {
    rt::writef(printer(), "(1X,' %% ERREUR NOUNOP : ELEMENT INCOMPATIBLE',/)");
    base::stop_error();
}

// The new number of V through the first matching pair of the N pairs of PAIRS.
std::int32_t mapped(std::int32_t v, std::span<const std::int32_t> pairs, std::int32_t n) {
    // The result is not looked up again: with the pairs (1, 2) and (2, 1) the numbers 1 and 2
    // change places. A number without a pair is kept.
    for (std::int32_t k = 0; k < n; ++k)
        if (pairs[static_cast<std::size_t>(2 * k)] == v)
            return pairs[static_cast<std::size_t>(2 * k + 1)];
    return v;
}

// The pair count that the list holds.
std::int32_t pairs_held(std::int32_t n, std::span<const std::int32_t> pairs) {
    // Half pairs do not count: a list of 5 words holds 2 pairs. A negative count becomes 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(pairs.size() / 2)));
}

void print_pairs(const char* title, std::span<const std::int32_t> pairs, std::int32_t n) {
    const int imp = printer();
    rt::writef(imp, "(/,1X,A,/,2X,'ANCIEN NUMERO ----> NOUVEAU NUMERO')", title);
    if (n > 0)
        rt::writef(imp, "(3(I6,' --> ',I6,' ** '))", pairs.first(static_cast<std::size_t>(2 * n)));
}

// The references of each group that a record of CODE and KIND carries, given its reference
// length NREF; false when they do not add up.
bool reference_groups(std::int32_t code, std::int32_t kind, std::int32_t nref, std::int32_t& nf,
                      std::int32_t& na, std::int32_t& npr) {
    // Kind 1 carries faces, edges and points, kind 2 edges and points, kind 3 points only. NREF
    // also counts the kind word itself, so a record of kind 2 with 3 edges and NREF 7 has 7 - 1 -
    // 0 - 3 = 3 point references.
    nf = kind == 1 ? base::nbface(code) : 0;
    na = kind == 1 || kind == 2 ? base::nbaret(code) : 0;
    npr = nref - 1 - nf - na;
    return (kind >= 1 && kind <= 3) && npr >= 0;
}

} // namespace

// Reads the mesh without changing it and stops the run at the first thing that nounop could not
// rewrite. ISYM must be the final value, after the correction for mirroring dilatations, because
// some meshes are refused only when they are to be reversed.
void check_for_nounop(base::SuperArray& M, base::Alnopo& table, std::int32_t isym) {
    Nop2 nop2 = nopo_nop2(M, table, "NOUNOP");
    if (nop2(4) != 1) {
        rt::writef(printer(), "(1X,' %% ERREUR NOUNOP : IL Y A DES NOEUDS NON POINTS')");
        base::stop_error();
    }
    const std::int32_t ndim = nop2(1), np = nop2(22);
    if (ndim < 1 || ndim > 3 || np < 0) {
        rt::writef(printer(),
                   "(1X,' %% ERREUR NOUNOP : DIMENSION',I6,' OU NOMBRE DE POINTS',I12,"
                   "' NON TRAITES')",
                   ndim, np);
        base::stop_error();
    }
    // A coordinate takes one word when NOP2(23) is 2, else two: 1000 points of the plane need 2000
    // or 4000 words. The 64-bit product does not overflow for large point counts.
    const std::int64_t per = nop2(23) == 2 ? 1 : 2;
    if (static_cast<std::int64_t>(ndim) * np * per > table.len(4)) {
        rt::writef(printer(),
                   "(1X,' %% ERREUR NOUNOP : LE TABLEAU NOP4 NE CONTIENT PAS LES',I12,"
                   "' POINTS')",
                   np);
        base::stop_error();
    }
    (void)nopo_array(M, table, 4, "NOUNOP");
    const auto n5 = nopo_array(M, table, 5, "NOUNOP");
    walk_nop5(n5, nop2(5), nop2(26), 1, "NOUNOP", [&](std::int32_t, const RecordView& r) {
        if (r.code < 1 || r.code >= 8) incompatible();
        std::int32_t nf = 0, na = 0, npr = 0;
        if (r.nref > 0 && !reference_groups(r.code, r.kind, r.nref, nf, na, npr))
            record_fault("NOUNOP", r.at, "REFERENCES INCOMPATIBLES AVEC LE TYPE DE L'ELEMENT");
        // The reversal tables know the vertices of each kind only.
        if (isym == 1 && r.code > 2) {
            const std::int32_t nv = base::nbsome(r.code);
            // nounop reads one reversal row entry per node and one per point reference, so both
            // counts must equal the number of vertices. NPR is still 0 for a record without
            // references, hence the test on NREF.
            if (r.nno != nv || (r.nref > 0 && npr != nv)) {
                rt::writef(printer(),
                           "(1X,' %% ERREUR NOUNOP : SYMETRIE D''UN ELEMENT DONT LES NOEUDS',"
                           "' NE SONT PAS LES SOMMETS',/,' IA =',I10)",
                           r.at);
                base::stop_error();
            }
        }
    });
}

void nounop(base::SuperArray& M, std::span<const float, 9> a, std::span<const float, 3> b,
            std::int32_t isym, std::int32_t nbnnf, std::span<const std::int32_t> nnf,
            std::int32_t nbnnsd, std::span<const std::int32_t> nnsd, std::int32_t state) {
    base::Alnopo& table = base::alnopo;
    check_for_nounop(M, table, isym);
    const int imp = printer();
    const std::int32_t bavard = print_level();
    Nop2 nop2 = nopo_nop2(M, table, "NOUNOP");
    const std::int32_t ndim = nop2(1), np = nop2(22);

    // Coordinates.
    if (state < 3) {
        if (std::abs(bavard) >= 2) {
            rt::writef(imp, "(/,' MATRICE DE LA TRANSFORMATION A*X + B :')");
            for (int r = 0; r < 3; ++r)
                rt::writef(imp, "(2X,3(G10.4,1X),3X,G10.4)", a[static_cast<std::size_t>(r)],
                           a[static_cast<std::size_t>(3 + r)], a[static_cast<std::size_t>(6 + r)],
                           b[static_cast<std::size_t>(r)]);
        }
        // One-word coordinates, or two-word ones when NOP2 says so.
        const bool dble = nop2(23) != 2;
        const auto n4 = nopo_array(M, table, 4, "NOUNOP");
        auto get = [&](std::int64_t k) -> double {
            if (dble) {
                double v;
                // The words of NOP4 are integers, so the bits of a real are copied; a two-word
                // coordinate K starts at word 2K.
                std::memcpy(&v, &n4[static_cast<std::size_t>(2 * k)], 8);
                return v;
            }
            float v;
            std::memcpy(&v, &n4[static_cast<std::size_t>(k)], 4);
            return v;
        };
        auto put = [&](std::int64_t k, float v) {
            if (dble) {
                const double d = v;
                std::memcpy(&n4[static_cast<std::size_t>(2 * k)], &d, 8);
            } else {
                std::memcpy(&n4[static_cast<std::size_t>(k)], &v, 4);
            }
        };
        // The coordinates of a point are stored together: in two dimensions those of point 3,
        // counted from 0, are coordinates 6 and 7.
        for (std::int64_t p = 0; p < np; ++p) {
            float x[3] = {0, 0, 0};
            for (int d = 0; d < ndim; ++d)
                x[d] = static_cast<float>(get(p * ndim + d));
            float y[3] = {x[0], x[1], x[2]};
            // With STATE 1 the matrix is the identity and only B is added. Y is separate from X
            // because each row needs the old values of X.
            if (state == 0)
                for (int r = 0; r < ndim; ++r) {
                    float s = 0.0f;
                    for (int c = 0; c < ndim; ++c)
                        s += a[static_cast<std::size_t>(3 * c + r)] * x[c];
                    y[r] = s;
                }
            for (int r = 0; r < ndim; ++r)
                put(p * ndim + r, y[r] + b[static_cast<std::size_t>(r)]);
        }
    }

    // Element records.
    const std::int32_t nf_pairs = pairs_held(nbnnf, nnf), nsd_pairs = pairs_held(nbnnsd, nnsd);
    if (nbnnsd > 0 && bavard > 1)
        print_pairs("CORRESPONDANCE ENTRE LES NUMEROS DE SOUS DOMAINES :", nnsd, nsd_pairs);
    if (nbnnf > 0 && bavard > 1)
        print_pairs("CORRESPONDANCE ENTRE LES NUMEROS DE FRONTIERES :", nnf, nf_pairs);
    // Without pairs or reversal the records and their totals stay as they are.
    if (nbnnf == 0 && nbnnsd == 0 && isym == 0) return;

    const std::int32_t lnop5 = nop2(26);
    table.len(5) = lnop5;
    const auto n5 = nopo_array(M, table, 5, "NOUNOP");
    // WRITE is the next output word, counted from 1. A new record is never longer than the old
    // one, since groups are only dropped, so writing does not reach records still to be read.
    std::int32_t write = 1, maxref = 0, maxsd = 0, nef = 0;
    std::vector<std::int32_t> rec; // the new record, written over the old one once built
    walk_nop5(n5, nop2(5), lnop5, 1, "NOUNOP", [&](std::int32_t, const RecordView& r) {
        auto old = [&](std::int64_t k) { return n5[static_cast<std::size_t>(k - 1)]; };
        rec.clear();
        const std::int32_t code = r.code;
        const bool permute = isym == 1 && code > 2;
        const std::int32_t sd = mapped(r.sd, nnsd, nsd_pairs);
        maxsd = std::max(maxsd, sd);
        rec = {code, 0, sd, r.nno};
        for (std::int32_t i = 1; i <= r.nno; ++i) {
            // The row gives, for each new place, the old place to read. Codes 1 and 2 keep their
            // order even under a symmetry.
            const std::int32_t from =
                permute ? reversal_row(ReversalGroup::points, code)[static_cast<std::size_t>(i - 1)]
                        : i;
            rec.push_back(old(r.at + 3 + from));
        }
        if (r.nref > 0) {
            std::int32_t nf = 0, na = 0, npr = 0;
            (void)reference_groups(code, r.kind, r.nref, nf, na, npr);
            // KIND follows the groups that remain, while R.KIND still tells which groups the old
            // record holds. The references wait in REFS because the kind word precedes them and is
            // settled only after the last group.
            std::int32_t kind = r.kind;
            std::int64_t src = r.iref + 1;
            std::vector<std::int32_t> refs;
            // One group: mapped, in the reversal order of GROUP when permuting; returns whether
            // all its references are zero.
            auto group = [&](std::int32_t n, ReversalGroup which) {
                const auto row = reversal_row(which, code);
                std::vector<std::int32_t> g(static_cast<std::size_t>(n));
                bool zero = true;
                for (std::int32_t i = 1; i <= n; ++i) {
                    const std::int32_t from = permute ? row[static_cast<std::size_t>(i - 1)] : i;
                    const std::int32_t v = old(src + from - 1);
                    const std::int32_t m = v == 0 ? 0 : mapped(v, nnf, nf_pairs);
                    g[static_cast<std::size_t>(i - 1)] = m;
                    if (m != 0) zero = false;
                }
                src += n;
                return std::make_pair(g, zero);
            };
            auto keep = [&](const std::vector<std::int32_t>& g) {
                for (std::int32_t v : g)
                    maxref = std::max(maxref, v);
                refs.insert(refs.end(), g.begin(), g.end());
            };
            if (r.kind == 1) {
                auto [g, zero] = group(nf, ReversalGroup::faces);
                if (zero)
                    kind = 2;
                else
                    keep(g);
            }
            // Edges can go only when no faces are kept, because kind 1 implies all three groups.
            // With faces kept, zero edges are written as zeros; with zero faces and zero edges,
            // kind 1 becomes 2, then 3.
            if (r.kind == 1 || r.kind == 2) {
                auto [g, zero] = group(na, ReversalGroup::edges);
                if (zero && kind != 1)
                    kind += 1;
                else
                    keep(g);
            }
            auto [g, zero] = group(npr, ReversalGroup::points);
            // When the points are zero too and nothing else was kept, the record ends after its
            // nodes, with the reference length 0 set at the start. Otherwise the zero points are
            // written.
            if (!(zero && kind == 3)) {
                keep(g);
                rec.push_back(kind);
                rec.insert(rec.end(), refs.begin(), refs.end());
                // The length counts the kind word: 3 edges and 3 points give 7.
                rec[1] = static_cast<std::int32_t>(refs.size()) + 1;
                ++nef;
            }
        }
        // REC had to be complete first, as its destination may overlap the old record it was read
        // from.
        for (std::size_t k = 0; k < rec.size(); ++k)
            n5[static_cast<std::size_t>(write - 1) + k] = rec[k];
        write += static_cast<std::int32_t>(rec.size());
    });
    // Both maxima start from 0, so a mesh left without references gets 0 here. NOP2(14) counts the
    // records that still carry references.
    nop2(2) = maxref;
    nop2(3) = maxsd;
    nop2(14) = nef;
    nop2(26) = write - 1;
    table.len(5) = write - 1;
}

} // namespace ops
