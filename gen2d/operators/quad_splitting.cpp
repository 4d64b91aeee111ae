/*
 * Copies a plane mesh record by record and cuts in two the quadrangles to which meselq gives a
 * status other than 0. sunoco checks the input level, counts its elements, builds new NOP3 and
 * NOP5 arrays beside the old ones, then installs them in the output level with corrected counts.
 * sunoc1 does one cut: it picks the diagonal and writes two triangle records. The input is walked
 * twice, first to count and refuse, so a bad element stops the run before the work arrays are
 * made.
 */
#include "gen2d/operators/quad_splitting.h"

#include <algorithm>
#include <array>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/plane_rewrite.h"
#include "gen2d/operators/quad_quality.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace ops {

namespace {

[[noreturn]] void refuse(const char* message) {
    rt::writef(printer(), "(A)", message);
    base::stop_error();
}

// The longest output of one quadrangle: two triangles of 14 words.
constexpr std::int32_t SPLIT_OUTPUT = 2 * 14;

// x and y of the four points of an unpacked quadrangle whose coordinates hold NDIM values each.
std::array<float, 8> plane_corners(std::span<const float> coor, std::int32_t ndim) {
    std::array<float, 8> xy{};
    for (std::size_t j = 0; j < 4; ++j) {
        // Points lie NDIM values apart and a third coordinate is skipped: for NDIM = 3 the second
        // point is read from places 3 and 4.
        xy[2 * j] = coor[static_cast<std::size_t>(ndim) * j];
        xy[2 * j + 1] = coor[static_cast<std::size_t>(ndim) * j + 1];
    }
    return xy;
}

} // namespace

void sunoc1(base::SuperArray& M, std::span<float> coor, std::int32_t ndim, std::int32_t& ia,
            std::int32_t& iw, std::int32_t& nref, std::int32_t ianop2, std::int32_t ianop4) {
    // Triangle t takes the points nst(3t-2 .. 3t); its first two sides are the quadrangle's
    // sides naq(2t-1) and naq(2t), its third the diagonal.
    static constexpr std::array<std::int32_t, 6> nst1 = {1, 2, 3, 3, 4, 1},
                                                 nst2 = {2, 3, 4, 4, 1, 2};
    static constexpr std::array<std::int32_t, 4> naq1 = {1, 2, 3, 4}, naq2 = {2, 3, 4, 1};
    std::int32_t ncge = 0, ndsde = 0, nno = 0, npo = 0;
    std::array<std::int32_t, 4> nodes{}, points{};
    std::array<std::int32_t, 8> refs{}; // the four vertex references, then the four side ones
    // clnopo moves IA on while it unpacks, so the start of the record is kept for the test of its
    // second word below.
    const std::int32_t at = ia;
    base::clnopo(M, ianop2, ianop4, ia, ncge, ndsde, nno, nodes, npo, points, coor, refs);
    if (ncge != 4) refuse(" %% ERREUR SUNOC1 : ELEMENT NON QUADRANGLE ");
    const bool with_refs = M[at + 1] != 0;
    const auto xy = plane_corners(coor, ndim);
    static constexpr std::array<std::int32_t, 6> halves = {1, 2, 3, 3, 4, 1};
    float q = 0, area = 0;
    std::int32_t s1 = 0, s2 = 0;
    // Diagonal 1-3 is tried first, through the halves 1-2-3 and 3-4-1. If either gets a status
    // other than 0 the cut goes along 2-4, which is not tested in its turn.
    tri::mesele(xy, halves, 1, q, area, s1);
    tri::mesele(xy, halves, 2, q, area, s2);
    const bool first = s1 == 0 && s2 == 0;
    const auto& nst = first ? nst1 : nst2;
    const auto& naq = first ? naq1 : naq2;
    nref = 0;
    for (std::size_t t = 0; t < 2; ++t) {
        std::array<std::int32_t, 3> v{}, vr{};
        for (std::size_t j = 0; j < 3; ++j) {
            v[j] = points[static_cast<std::size_t>(nst[3 * t + j] - 1)];
            vr[j] = refs[static_cast<std::size_t>(nst[3 * t + j] - 1)];
        }
        // Side references start at place 4 of REFS. The second triangle of diagonal 2-4 has points
        // 4, 1, 2 and sides 4 and 1, read from places 7 and 4; the diagonal itself gets reference
        // 0.
        const std::int32_t e1 = refs[static_cast<std::size_t>(4 + naq[2 * t] - 1)];
        const std::int32_t e2 = refs[static_cast<std::size_t>(4 + naq[2 * t + 1] - 1)];
        const std::array<std::int32_t, 3> none{};
        if (put_triangle_record(M, iw, ndsde, v, with_refs ? std::array{e1, e2, 0} : none,
                                with_refs ? vr : none))
            ++nref;
    }
}

void sunoco(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops) {
    base::Alnopo& table = base::alnopo;
    const int imp = printer();
    const std::int32_t bavard = print_level();
    if (bavard != 0) module_banner("SUNOCO");
    restore_nopo(M, nfe, ninope, table);
    // The checks on the input, all of them before the output level is touched.
    const PlaneWords w = plane_rewrite_checks(M, table, "SUNOCO", bavard, false);
    const std::int32_t ndim = w.ndim, ne = w.ne, np = w.np, nbegm = w.nbegm, lnop5 = w.lnop5;
    const auto n3 = nopo_array(M, table, 3, "SUNOCO");
    const auto n5 = nopo_array(M, table, 5, "SUNOCO");
    // The counts of the result come from the records themselves.
    std::int32_t triangles = 0, quadrangles = 0;
    walk_nop5(n5, ne, lnop5, 1, "SUNOCO", [&](std::int32_t e, const RecordView& r) {
        // Codes other than 3 fall in the quadrangle count, but the test that follows stops the run
        // unless the code is 4, so both counts hold after the walk.
        ++(r.code == 3 ? triangles : quadrangles);
        const bool plane = (r.code == 3 && r.nno == 3) || (r.code == 4 && r.nno == 4);
        if (!plane) {
            rt::writef(imp,
                       "(' %% ERREUR SUNOCO : L''ELEMENT ',I6,' N''EST NI UN ',"
                       "'TRIANGLE, NI UN QUADRANGLE')",
                       e);
            base::stop_error();
        }
        for (std::int32_t j = 0; j < r.npo; ++j) {
            const std::int32_t p = n5[static_cast<std::size_t>(r.ipo - 1 + j)];
            if (p < 1 || p > np) {
                rt::writef(imp,
                           "(' %% ERREUR SUNOCO : L''ELEMENT ',I6,' A UN POINT HORS DU MAILLAGE ',"
                           "I12)",
                           e, p);
                base::stop_error();
            }
        }
    });

    // Work arrays: the new NOP3, a copy of NOP4 and the new NOP5 in all the free memory.
    std::int32_t iexist = 0, a3 = 0, a4 = 0, a5 = 0, room = 0;
    if (nbegm != 0) {
        base::readre(1, "N3SS", a3, nbegm, M, iexist);
        std::ranges::fill(M.ints(a3, nbegm), 0);
    }
    const std::int32_t len4 = table.len(4);
    base::readre(2, "N4SS", a4, std::max(len4, 1), M, iexist);
    base::trtata(M, table.addr(4), a4, len4);
    std::int32_t ifree = 0;
    base::maxtam(M, ifree, room);
    if (room < lnop5 || room <= 0) refuse(" %% ERREUR SUNOCO : M TROP PETIT ");
    // The length of the new NOP5 depends on how many quadrangles are cut, so the array is opened
    // over all the free memory and asked for again at its used length after the walk.
    base::readre(1, "N5SS", a5, room, M, iexist);

    const std::int32_t old5 = table.addr(5), ianop2 = table.addr(2), ianop4 = table.addr(4);
    std::int32_t nef = 0, negm = 0, written = 0, splits = 0;
    std::array<float, 12> coor{};
    walk_nop5(n5, ne, lnop5, 1, "SUNOCO", [&](std::int32_t, const RecordView& r) {
        // Room for the largest write of one element: a split with side references.
        if (room - written < std::max(SPLIT_OUTPUT, r.next - r.at))
            refuse(" %% ERREUR SUNOCO : M TROP PETIT ");
        // NOP3 holds record addresses in NOP5; they must be in increasing order, since a single
        // cursor follows them during the walk. A record reached when 60 words are written gets the
        // new address 61.
        if (nbegm != 0 && negm < nbegm && n3[static_cast<std::size_t>(negm)] == r.at) {
            M[a3 + negm] = written + 1;
            ++negm;
        }
        bool keep = r.code == 3;
        if (r.code == 4) {
            std::int32_t ia = old5 + r.at - 1, ncge = 0, ndsde = 0, nno = 0, npo = 0;
            std::array<std::int32_t, 4> nodes{}, points{};
            std::array<std::int32_t, 8> refs{};
            base::clnopo(M, ianop2, ianop4, ia, ncge, ndsde, nno, nodes, npo, points, coor, refs);
            const auto xy = plane_corners(coor, ndim);
            float q = 0;
            std::int32_t istat = 0;
            // The corners were copied to places 1 to 4, so the element table passed is just 1, 2,
            // 3, 4.
            meselq(xy, std::array<std::int32_t, 4>{1, 2, 3, 4}, 1, q, istat);
            keep = istat == 0;
        }
        if (keep) {
            if (r.nref != 0) ++nef;
            base::trtata(M, old5 + r.at - 1, a5 + written, r.next - r.at);
            written += r.next - r.at;
        } else {
            std::int32_t ia = old5 + r.at - 1, iw = a5 + written, nr = 0;
            sunoc1(M, coor, ndim, ia, iw, nr, ianop2, ianop4);
            // sunoc1 moves IW past what it wrote; the difference from A5 gives the count without
            // assuming a record length.
            written = iw - a5;
            nef += nr;
            ++splits;
        }
    });
    if (written > 0)
        base::readre(1, "N5SS", a5, written, M, iexist);
    else
        base::tuer("N5SS", M);

    // The output level, given up only now that the new mesh is built.
    install_rewritten(M, table, ninope, ninops, nbegm, written);
    Nop2 out = nopo_nop2(M, table, "SUNOCO");
    // A cut removes one quadrangle and adds two triangles, one element more. With 4 triangles, 10
    // quadrangles and 3 cuts the result has 10 triangles, 7 quadrangles and 17 elements. No point
    // is created, so NP is kept.
    out(5) = quadrangles + triangles + splits;
    out(8) = triangles + 2 * splits;
    out(9) = quadrangles - splits;
    out(14) = nef;
    out(15) = np;
    out(24) = written > 0 ? gen2d::lpgdn(M.ints(table.addr(5), written), out(5), 1) : 0;
    out(26) = written;
    save_nopo(M, nfs, ninops, table);
    if (bavard > 0) module_end("SUNOCO", true);
}

} // namespace ops
