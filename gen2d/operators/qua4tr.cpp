/*
 * Splits quadrangles at their centroid in two walks over the old element records. The first walk
 * refuses unsupported elements and counts the rest, which sizes the new point array; the second
 * writes the new records, the centroids and the moved NOP3 positions into work arrays. The two
 * walks share no state but the counts, and the input level is only read until the work arrays are
 * complete. The installation then puts them in place, and the NOP2 words that changed are set
 * before the mesh is saved.
 */
#include "gen2d/operators/qua4tr.h"

#include <algorithm>
#include <array>

#include "base/allocator.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/plane_rewrite.h"
#include "runtime/format.h"

namespace ops {

namespace {

[[noreturn]] void refuse(const char* message) {
    rt::writef(printer(), "(A)", message);
    base::stop_error();
}

// The longest output of one quadrangle: four triangles of 14 words.
constexpr std::int32_t QUAD_OUTPUT = 4 * 14;

} // namespace

void qua4t1(base::SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::span<float> coor,
            std::int32_t ndim, std::int32_t& ia, std::int32_t& iw, std::int32_t newpt, float& xc,
            float& yc, float& zc, std::int32_t& nref) {
    // Side t runs from vertex nstr(1, t) to vertex nstr(2, t).
    constexpr std::int32_t nstr[2][4] = {{1, 2, 3, 4}, {2, 3, 4, 1}};
    std::int32_t ncge = 0, ndsde = 0, nno = 0, npo = 0;
    std::array<std::int32_t, 4> nodes{}, points{};
    std::array<std::int32_t, 8> refs{}; // the four point references, then the four edge ones
    base::clnopo(M, ianop2, ianop4, ia, ncge, ndsde, nno, nodes, npo, points, coor, refs);
    if (ncge != 4) refuse(" %% ERREUR QUA4T1 : ELEMENT NON QUADRANGLE ");
    float c[3] = {0, 0, 0};
    for (std::int32_t d = 0; d < ndim && d < 3; ++d) {
        auto x = [&](int v) { return coor[static_cast<std::size_t>(ndim * v + d)]; };
        // The mean of the four vertices, with coordinates interleaved by point: x values 0, 2, 2,
        // 0 give 1. The order of the additions affects single-precision rounding, so regrouping
        // them can change the last bits.
        c[d] = (((x(1) + x(0)) + x(2)) + x(3)) * 0.25f;
    }
    xc = c[0];
    yc = c[1];
    // ZC is left as the caller set it for a plane mesh.
    if (ndim == 3) zc = c[2];
    nref = 0;
    for (int t = 0; t < 4; ++t) {
        const std::int32_t a = nstr[0][t], b = nstr[1][t];
        const std::int32_t pa = refs[static_cast<std::size_t>(a - 1)];
        const std::int32_t pb = refs[static_cast<std::size_t>(b - 1)];
        const std::int32_t edge = refs[static_cast<std::size_t>(4 + t)];
        const std::array<std::int32_t, 3> v = {points[static_cast<std::size_t>(a - 1)],
                                               points[static_cast<std::size_t>(b - 1)], newpt};
        // Only the first side of the triangle is a side of the quadrangle, so the two sides that
        // meet at the centroid, and the centroid itself, take reference 0. Points 10, 11, 12, 13
        // with centroid 50 give (10, 11, 50), (11, 12, 50), (12, 13, 50) and (13, 10, 50), which
        // keeps the vertex order.
        if (put_triangle_record(M, iw, ndsde, v, {edge, 0, 0}, {pa, pb, 0})) ++nref;
    }
}

void qua4tr(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops) {
    base::Alnopo& table = base::alnopo;
    const int imp = printer();
    const std::int32_t bavard = print_level();
    if (bavard != 0) module_banner("QUA4TR");
    restore_nopo(M, nfe, ninope, table);
    // The checks on the input, all of them before the output level is touched.
    const PlaneWords w = plane_rewrite_checks(M, table, "QUA4TR", bavard, true);
    const std::int32_t ndim = w.ndim, ne = w.ne, np = w.np, nbegm = w.nbegm, lnop5 = w.lnop5;
    const auto n3 = nopo_array(M, table, 3, "QUA4TR");
    const auto n5 = nopo_array(M, table, 5, "QUA4TR");
    std::int32_t nt = 0, nq = 0;
    // NQ has to be known before any work array is requested, since it fixes the number of
    // centroids.
    walk_nop5(n5, ne, lnop5, 1, "QUA4TR", [&](std::int32_t e, const RecordView& r) {
        if (r.code == 3) {
            ++nt;
        } else if (r.code == 4) {
            ++nq;
            // The triangles are written with three vertices and no other nodes, so extra nodes of
            // a quadrangle would be lost.
            if (r.nno != 4) {
                rt::writef(imp,
                           "(' %% ERREUR QUA4TR : L''ELEMENT ',I6,' A DES NOEUDS QUI NE SONT ',"
                           "'PAS SES SOMMETS')",
                           e);
                base::stop_error();
            }
        } else {
            rt::writef(imp,
                       "(' %% ERREUR QUA4TR : L''ELEMENT ',I6,' N''EST NI UN ',"
                       "'TRIANGLE, NI UN QUADRANGLE')",
                       e);
            base::stop_error();
        }
    });

    // Work arrays: the new NOP3, the new NOP4 (old points, then one centroid per quadrangle)
    // and the new NOP5 in all the free memory.
    std::int32_t iexist = 0, a3 = 0, a4 = 0, a5 = 0, room = 0;
    if (nbegm != 0) {
        base::readre(1, "N3SS", a3, nbegm, M, iexist);
        std::ranges::fill(M.ints(a3, nbegm), 0);
    }
    const std::int32_t len4 = table.len(4);
    // The sum is formed in 64 bits and capped at the size of M before it is narrowed for the
    // request.
    const std::int64_t new4 =
        static_cast<std::int64_t>(len4) + static_cast<std::int64_t>(ndim) * nq;
    base::readre(2, "N4SS", a4, static_cast<std::int32_t>(std::min<std::int64_t>(new4, M.size())),
                 M, iexist);
    base::trtata(M, table.addr(4), a4, len4);
    std::int32_t ifree = 0;
    base::maxtam(M, ifree, room);
    // This is only an early test, as cutting can make the records longer than LNOP5; the second
    // walk tests the room again before each record.
    if (room < lnop5 || room <= 0) refuse(" %% ERREUR QUA4TR : M TROP PETIT ");
    base::readre(1, "N5SS", a5, room, M, iexist);

    // The old records stay where sdrest found them: the work arrays never move them.
    const std::int32_t old5 = table.addr(5), ianop2 = table.addr(2), ianop4 = table.addr(4);
    std::int32_t newpt = np, nref = 0, negm = 0, written = 0;
    std::int32_t at = 1; // position in the old NOP5
    std::array<float, 12> coor{};
    walk_nop5(n5, ne, lnop5, 1, "QUA4TR", [&](std::int32_t, const RecordView& r) {
        // A quadrangle is counted at its longest, 56 words, because its real length is known only
        // once it is written; a triangle needs exactly its old length.
        const std::int32_t need = r.code == 4 ? QUAD_OUTPUT : r.next - r.at;
        if (room - written < need) refuse(" %% ERREUR QUA4TR : M TROP PETIT ");
        // NOP3 entries are matched in ascending order against the old record starts. This must
        // come before the record is written, while WRITTEN + 1 is still its new 1-based start:
        // after 56 words the entry becomes 57.
        if (nbegm != 0 && negm < nbegm && n3[static_cast<std::size_t>(negm)] == r.at) {
            M[a3 + negm] = written + 1;
            ++negm;
        }
        if (r.code == 4) {
            ++newpt;
            // Record positions are 1-based while OLD5 is the address of the first word, hence the
            // - 1; A5 + WRITTEN is already the next free word.
            std::int32_t ia = old5 + r.at - 1, iw = a5 + written, nr = 0;
            float xc = 0, yc = 0, zc = 0;
            qua4t1(M, ianop2, ianop4, coor, ndim, ia, iw, newpt, xc, yc, zc, nr);
            written = iw - a5;
            // NEWPT has already been advanced, so the first centroid has offset 0 and directly
            // follows the copied NOP4; in a plane mesh the third has offset 4.
            const std::int64_t c = a4 + len4 + static_cast<std::int64_t>(ndim) * (newpt - np - 1);
            M.r(c) = xc;
            M.r(c + 1) = yc;
            if (ndim == 3) M.r(c + 2) = zc;
            nref += nr;
        } else {
            if (r.nref != 0) ++nref;
            base::trtata(M, old5 + r.at - 1, a5 + written, r.next - r.at);
            written += r.next - r.at;
        }
        at = r.next;
    });
    (void)at;
    // N5SS took all the free room, so it is requested again at the length really used; with no
    // records it is dropped, and the installation then leaves NOP5 empty.
    if (written > 0)
        base::readre(1, "N5SS", a5, written, M, iexist);
    else
        base::tuer("N5SS", M);

    // The output level, given up only now that the new mesh is built.
    install_rewritten(M, table, ninope, ninops, nbegm, written);
    Nop2 out = nopo_nop2(M, table, "QUA4TR");
    // Two triangles and three quadrangles give 2 + 4 * 3 = 14 elements, all triangles, and three
    // more points.
    out(5) = out(8) = nt + 4 * nq;
    out(9) = 0;
    out(14) = nref;
    out(15) = out(22) = np + nq;
    out(24) = written > 0 ? gen2d::lpgdn(M.ints(table.addr(5), written), out(5), 1) : 0;
    out(26) = written;
    save_nopo(M, nfs, ninops, table);
    if (bavard > 1) base::imnopo(M, 0, ninops, bavard);
    if (bavard != 0) module_end("QUA4TR", true);
}

} // namespace ops
