// ADPO: the nodes added on the edges, faces and insides of the elements of a mesh.
#include "gen2d/operators/adpnop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/edge_face_tables.h"
#include "gen2d/operators/frame.h"
#include "gen2d/subdivide/catalogue.h"
#include "runtime/format.h"

namespace ops {

namespace {

using subdiv::at;

// Brings a 64-bit size into the range 0 to INT32_MAX, so that a sum too large for one word becomes
// the largest request instead of wrapping to a negative one.
std::int32_t saturated(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}

// The added-node counts of one kind: on edges (per edge), on faces (per triangular and per
// quadrangular face), inside.
struct Counts {
    // For a segment element (code 2) the seg nodes count as inside nodes, and on_edges gives 0 for
    // that code, so added does not count them twice.
    std::int32_t seg, tri, qua, tet, pen, hex;
    std::int32_t inside(std::int32_t code) const {
        return code == 2   ? seg
               : code == 3 ? tri
               : code == 4 ? qua
               : code == 5 ? tet
               : code == 6 ? pen
               : code == 7 ? hex
                           : 0;
    }
    // Nodes of one element of CODE on its edges, on its faces, inside.
    std::int64_t on_edges(std::int32_t code) const {
        return code >= 3 && code <= 7 ? static_cast<std::int64_t>(seg) * subdiv::edge_count(code)
                                      : 0;
    }
    // Only volume elements have faces here; the nodes of a triangle or quadrangle count as inside.
    // With tri = 1 and qua = 4, a pentahedron gets 2 * 1 + 3 * 4 = 14 face nodes.
    std::int64_t on_faces(std::int32_t code) const {
        if (code < 5 || code > 7) return 0;
        std::int64_t n = 0;
        for (std::int32_t f = 1; f <= subdiv::face_count(code); ++f)
            n += subdiv::face_size(code, f) == 3 ? tri : qua;
        return n;
    }
    std::int64_t added(std::int32_t code) const {
        return on_edges(code) + on_faces(code) + inside(code);
    }
};

void refuse(std::int32_t iseg, std::int32_t iset, std::int32_t iseq, std::int32_t isete,
            std::int32_t isepe, std::int32_t isehe) {
    rt::writef(printer(),
               "(/,' %% ERREUR ADPNOP : DONNEES ERRONEES :',/,12X,' ISEG  :',I6,"
               "' ISET  :',I6,' ISEQ  :',I6,/,12X,' ISETE :',I6,' ISEPE :',I6,"
               "' ISEHE :',I6)",
               iseg, iset, iseq, isete, isepe, isehe);
    base::stop_error();
}

} // namespace

// Gives consecutive numbers and moves base past them: from base 100, a count of 3 gives 101, 102,
// 103 and leaves 103. Inside nodes belong to one element, so the moving base alone keeps them
// distinct.
void numint(std::int32_t count, std::span<std::int32_t> nodes, std::int32_t& base) {
    for (std::int32_t k = 1; k <= count; ++k)
        at(nodes, k, "NUMINT") = base + k;
    base += count;
}

// Fills the edge nodes of one element, edge by edge. The number of an edge node depends only on
// the edge's rank |g|, so elements sharing the edge get the same nodes; the sign of g tells
// whether this element runs along it the same way. With iseg = 3, base = 10 and |g| = 2 the nodes
// are 14, 15, 16, stored in that order for g > 0 and as 16, 15, 14 otherwise.
void numlig(std::int32_t iseg, std::span<std::int32_t> nodes, std::int32_t code,
            std::span<const std::int32_t> are, std::span<const std::int32_t> heads,
            std::span<const std::int32_t> edges, std::int32_t base) {
    for (std::int32_t j = 1; j <= subdiv::edge_count(code); ++j) {
        std::int32_t g = 0;
        nosnar(are, heads, at(edges, 2LL * j - 1, "NUMLIG"), at(edges, 2LL * j, "NUMLIG"), g);
        const std::int64_t first = base + static_cast<std::int64_t>(iseg) * (std::abs(g) - 1);
        for (std::int32_t l = 1; l <= iseg; ++l) {
            const std::int64_t place =
                static_cast<std::int64_t>(iseg) * (j - 1) + (g > 0 ? l : iseg + 1 - l);
            at(nodes, place, "NUMLIG") = static_cast<std::int32_t>(first + l);
        }
    }
}

// Fills the face nodes of one element in the order of its faces. w counts the places already
// filled; a face whose kind receives no node is skipped without moving it. A fourth vertex of 0
// marks a triangle, which selects both the count and the base of the numbering.
void numfac(std::int32_t iset, std::int32_t iseq, std::span<std::int32_t> nodes, std::int32_t code,
            std::span<const std::int32_t> fac, std::span<const std::int32_t> heads,
            std::span<const std::int32_t> faces, std::int32_t tbase, std::int32_t qbase) {
    std::int64_t w = 0;
    for (std::int32_t f = 1; f <= subdiv::face_count(code); ++f) {
        auto F = [&](int k) { return at(faces, 4LL * (f - 1) + k, "NUMFAC"); };
        const int nv = F(4) == 0 ? 3 : 4;
        const std::int32_t e = nv == 3 ? iset : iseq;
        const std::int64_t base = nv == 3 ? tbase : qbase;
        if (e <= 0) continue;
        std::int32_t isens = 0, num = 0;
        nosfac(fac, heads, F(1), F(2), F(3), nv == 3 ? 0 : F(4), isens, num);
        // A single node in the middle of a face is the same from every side, so the orientation
        // isens is not needed.
        if (e == 1) {
            at(nodes, ++w, "NUMFAC") = static_cast<std::int32_t>(base + num);
            continue;
        }
        // |isens| gives the starting vertex as a shift of e / nv nodes per vertex, and the sign
        // gives the turning direction. For e = 3 on a triangle with isens = 2, h is 1 and the
        // places receive nodes 2, 3, 1 of the face; with isens = -2 they receive 1, 3, 2. The
        // shift is a whole number of nodes per vertex only when e is a multiple of nv, which
        // adpnop checks beforehand.
        const std::int64_t h = static_cast<std::int64_t>(e) * (std::abs(isens) - 1) / nv;
        for (std::int64_t l = 1; l <= e; ++l) {
            const std::int64_t node =
                base + static_cast<std::int64_t>(e) * (num - 1) + ((l + h - 1) % e) + 1;
            at(nodes, w + (isens > 0 ? l : e + 1 - l), "NUMFAC") = static_cast<std::int32_t>(node);
        }
        w += e;
    }
}

// Works in two walks over the element records. The first measures the new records and counts edges
// and faces; the shared-edge and shared-face tables and the bases of the numbering follow, and the
// second walk writes the records into N5SS. The structure of level ninops is touched only after
// that, because ninops may equal ninope and the walks still read the old arrays.
void adpnop(base::SuperArray& M, std::int32_t iseg, std::int32_t iset, std::int32_t iseq,
            std::int32_t isete, std::int32_t isepe, std::int32_t isehe, std::int32_t noesom,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops) {
    const std::int32_t level = base::iinfo("BAVARD");
    const int imp = printer();
    if (level != 0) {
        module_banner("ADPNOP");
        rt::writef(imp, "(/)");
    }
    // At least one count must be positive and none negative; a call with six zeros is refused as
    // well, since it would add nothing.
    const std::array<std::int32_t, 6> want{iseg, iset, iseq, isete, isepe, isehe};
    if (std::ranges::none_of(want, [](std::int32_t v) { return v > 0; }) ||
        std::ranges::any_of(want, [](std::int32_t v) { return v < 0; }))
        refuse(iseg, iset, iseq, isete, isepe, isehe);

    base::Alnopo t;
    restore_nopo(M, nfe, ninope, t);
    Nop2 in2 = nopo_nop2(M, t, "ADPNOP");
    const std::int32_t ne = in2(5), nseg = in2(7), ntri = in2(8), nqua = in2(9), ntet = in2(10),
                       npen = in2(11), nhex = in2(12), nsup = in2(13), noe = in2(15),
                       nbegm = in2(25), lnop5 = in2(26), ncopnp = in2(4);
    const std::array<std::int32_t, 6> old{in2(16), in2(17), in2(18), in2(19), in2(20), in2(21)};
    const bool volumes = static_cast<std::int64_t>(ntet) + npen + nhex > 0;

    if (level > 1) {
        const char* f = "(A,I6)";
        rt::writef(imp, f,
                   " NOMBRE DE NOEUDS SUR CHAQUE SEGMENT ( EXTREMITES EXCLUES ) (ISEG) :", iseg);
        if (!volumes) {
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS INTERNES A CHAQUE TRIANGLE                (ISET) :", iset);
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS INTERNES A CHAQUE QUADRANGLE              (ISEQ) :", iseq);
        } else {
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS SUR CHAQUE FACE TRIANGULAIRE              (ISET) :", iset);
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS SUR CHAQUE FACE QUADRANGULAIRE            (ISEQ) :", iseq);
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS INTERNES A CHAQUE TETRAEDRE              (ISETE) :", isete);
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS INTERNES A CHAQUE PENTAEDRE              (ISEPE) :", isepe);
            rt::writef(
                imp, f,
                " NOMBRE DE NOEUDS INTERNES A CHAQUE HEXAEDRE               (ISEHE) :", isehe);
        }
        rt::writef(imp, f,
                   noesom != 0
                       ? " LES SOMMETS SONT DES NOEUDS                              (NOESOM) :"
                       : " LES SOMMETS NE SONT PAS DES NOEUDS                       (NOESOM) :",
                   noesom);
    }

    // Nodes of one kind are added once.
    std::int64_t twice = 0;
    // The sum is non-zero as soon as one kind is both present and wanted again. Segment nodes 1
    // and wanted 2 give 2 and are refused; segment nodes 1 with only triangle nodes wanted give 0
    // and pass.
    for (int k = 0; k < 6; ++k)
        twice += static_cast<std::int64_t>(old[static_cast<std::size_t>(k)]) *
                 want[static_cast<std::size_t>(k)];
    if (twice != 0) refuse(iseg, iset, iseq, isete, isepe, isehe);
    // A count for a shape the mesh lacks is dropped before the multiple-of-3-or-4 test, so it
    // cannot cause a refusal, and before add is built, so it enters neither the lengths nor the
    // counts saved at the end.
    if (static_cast<std::int64_t>(ntri) + ntet + npen == 0) iset = 0;
    if (static_cast<std::int64_t>(nqua) + npen + nhex == 0) iseq = 0;
    if (nsup > 0) {
        rt::writef(imp, "(/,' %% ERREUR ADPNOP : IL Y A',I6,' SUPER(S) ELEMENT(S)')", nsup);
        base::stop_error();
    }
    const bool faces = volumes && (iset > 0 || iseq > 0);
    // Shared face nodes must match under rotation, so each face takes none, one, or a multiple of
    // its vertex count: iset = 6 passes, iset = 2 stops the run. Plane meshes are exempt, as their
    // triangle and quadrangle nodes are not shared.
    if (faces && !((iseq == 1 || iseq % 4 == 0) && (iset == 1 || iset % 3 == 0))) {
        rt::writef(imp,
                   "(1X,' %% ERREUR ADPNOP : DONNEES ERRONEES:',/,12X,' ISET :',I6,"
                   "' ISEQ  :',I6,/,12X,' AU LIEU DE 1 OU MULTIPLE DE 3 OU 4 ')",
                   iset, iseq);
        base::stop_error();
    }
    // Vertices that are no longer nodes under nodes already added would keep numbers of the
    // old numbering among the new ones.
    if (noesom == 0 && std::ranges::any_of(old, [](std::int32_t v) { return v > 0; })) {
        rt::writef(imp, "(/,' %% ERREUR ADPNOP : LE MAILLAGE A DEJA DES NOEUDS AJOUTES : ',"
                        "'SES SOMMETS RESTENT DES NOEUDS (NOESOM = 1)')");
        base::stop_error();
    }
    const Counts add{iseg, iset, iseq, isete, isepe, isehe};
    const Counts had{old[0], old[1], old[2], old[3], old[4], old[5]};

    // The new records' length, and whether the input's vertices are nodes (from its first
    // element), every record checked.
    const auto n5 = nopo_array(M, t, 5, "ADPNOP");
    bool vertex_nodes = true, first = true;
    std::int64_t length = 0, edges = 0, sides = 0;
    walk_nop5(n5, ne, lnop5, ncopnp, "ADPNOP", [&](std::int32_t, const RecordView& r) {
        const std::int32_t nv = base::nbsome(r.code);
        // The first element decides for the whole mesh: its vertices are nodes when its node count
        // equals its vertices plus the nodes already added.
        if (first) vertex_nodes = r.nno == nv + had.added(r.code);
        first = false;
        const std::int64_t nodes = (noesom != 0 ? r.nno : 0) + add.added(r.code);
        // Four leading words (code, nref, sd, node count), the nodes, the point count, the points
        // and the references. This must agree with what the second walk puts. A triangle with 3
        // vertex nodes, 3 points, no reference and iseg = iset = 1 has 3 + 4 = 7 nodes and takes 4
        // + 7 + 1 + 3 = 15 words.
        length += 4 + nodes + 1 + r.npo + r.nref;
        // Edges and faces are counted once per element, so a shared one counts several times; the
        // sums are upper bounds that size the tables below.
        if (r.code >= 3 && r.code <= 7) edges += subdiv::edge_count(r.code);
        if (r.code >= 5 && r.code <= 7) sides += subdiv::face_count(r.code);
        if (r.npo < nv) record_fault("ADPNOP", r.at, "POINTS MANQUANTS");
    });

    // The edge and face tables.
    const std::int32_t np = in2(22);
    std::int32_t ipoi1 = 1, iare3 = 1, ipoi2 = 1, ifac3 = 1, iexist = 0, nar = 0, nfac = 0, ntf = 0,
                 nqf = 0, nfb = 0;
    // A mesh made only of segments needs no edge table, since their nodes are numbered as inside
    // nodes.
    if (iseg > 0 && nseg != ne) {
        base::readre(1, "POI1", ipoi1, np, M, iexist);
        base::readre(1, "ARE3", iare3, saturated(2 * edges), M, iexist);
        // nar starts as the upper bound and is then used as the number of distinct edges: the
        // second request cuts ARE3 to two words per edge, and the numbering counts on it.
        nar = saturated(edges);
        caret2(M, t, M.ints(iare3, saturated(2 * edges)), nar, M.ints(ipoi1, np));
        base::readre(1, "ARE3", iare3, std::max(2 * nar, 1), M, iexist);
    }
    if (faces) {
        base::readre(1, "POI2", ipoi2, np, M, iexist);
        // Five words per face entry, again sized for unshared faces first and requested a second
        // time with the length left in lface by cface3.
        std::int32_t lface = saturated(5 * sides);
        base::readre(1, "FAC3", ifac3, std::max(lface, 1), M, iexist);
        cface3(M, t, 0, M.ints(ifac3, std::max(lface, 1)), lface, nfac, ntf, nqf, nfb,
               M.ints(ipoi2, np));
        base::readre(1, "FAC3", ifac3, std::max(lface, 1), M, iexist);
    }
    const std::span<const std::int32_t> are =
        nar > 0 ? M.ints(iare3, 2 * nar) : std::span<std::int32_t>{};
    const std::span<const std::int32_t> heads1 =
        nar > 0 ? M.ints(ipoi1, np) : std::span<std::int32_t>{};
    const std::span<const std::int32_t> fac =
        nfac > 0 ? M.ints(ifac3, 5 * nfac) : std::span<std::int32_t>{};
    const std::span<const std::int32_t> heads2 =
        nfac > 0 ? M.ints(ipoi2, np) : std::span<std::int32_t>{};

    // Bases of the numbering.
    const std::int64_t ebase = noesom != 0 ? noe : 0;
    const std::int64_t tbase = ebase + static_cast<std::int64_t>(iseg) * nar;
    const std::int64_t qbase = tbase + static_cast<std::int64_t>(iset) * ntf;
    std::int64_t ibase64 = qbase + static_cast<std::int64_t>(iseq) * nqf;
    // Tested in 64 bits before the narrowing below, and for the record length too, because record
    // positions are stored in one word.
    if (ibase64 > INT32_MAX || length > INT32_MAX) {
        rt::writef(imp, "(/,' %% ERREUR ADPNOP : TROP DE NOEUDS POUR UN MOT : ',I12)",
                   static_cast<long long>(std::max(ibase64, length)));
        base::stop_error();
    }
    std::int32_t ibase = static_cast<std::int32_t>(ibase64);

    // The new records, and the new position of each coarse element.
    std::int32_t i5 = 1, i3 = 1;
    base::readre(1, "N5SS", i5, std::max(saturated(length), 1), M, iexist);
    const auto out = M.ints(i5, std::max(saturated(length), 1));
    const auto n3 = nopo_array(M, t, 3, "ADPNOP");
    std::map<std::int32_t, std::int32_t> moved;
    std::int64_t w = 0;
    auto put = [&](std::int32_t v) { at(out, ++w, "ADPNOP") = v; };
    walk_nop5(n5, ne, lnop5, ncopnp, "ADPNOP", [&](std::int32_t, const RecordView& r) {
        // Noted before the first put, so it is the position of the record's leading word; the
        // coarse element list is translated through it afterwards.
        moved[r.at] = static_cast<std::int32_t>(w + 1);
        const std::int32_t code = r.code, nv = base::nbsome(code);
        // r.at counts from 1, so the offset r.at + 3 skips the four leading words and lands on the
        // first node.
        const auto old_nodes =
            n5.subspan(static_cast<std::size_t>(r.at + 3), static_cast<std::size_t>(r.nno));
        const auto points =
            n5.subspan(static_cast<std::size_t>(r.ipo - 1), static_cast<std::size_t>(r.npo));
        // 24 words suffice for the largest element: 12 edges of 2 vertices or 6 faces of 4 for a
        // hexahedron.
        std::array<std::int32_t, 24> ev{};
        std::array<std::int32_t, 24> fv{};
        if (code >= 2 && code <= 7) listen(code, points, ev, fv);
        put(code);
        put(r.nref);
        put(r.sd);
        const std::int64_t count = (noesom != 0 ? r.nno : 0) + add.added(code);
        put(static_cast<std::int32_t>(count));
        // Starts after the vertex nodes when the old record has them, so that copy_old first meets
        // the old edge nodes.
        std::int64_t from = vertex_nodes ? nv : 0; // the old node being read
        if (noesom != 0 && vertex_nodes)
            for (std::int32_t k = 0; k < nv; ++k)
                put(at(old_nodes, k + 1, "ADPNOP"));
        // Copies the next n old nodes and moves the cursor, so the calls must keep the order
        // edges, faces, inside.
        auto copy_old = [&](std::int64_t n) {
            for (std::int64_t k = 1; k <= n; ++k)
                put(at(old_nodes, from + k, "ADPNOP"));
            from += n;
        };
        auto fresh = [&](std::int64_t n) {
            return std::vector<std::int32_t>(static_cast<std::size_t>(n), 0);
        };
        if (code >= 3 && code <= 7) {
            // New edge nodes are wanted only where none existed, as checked above, so the cursor
            // need not move in this branch.
            if (iseg > 0) {
                auto v = fresh(add.on_edges(code));
                numlig(iseg, v, code, are, heads1, ev, static_cast<std::int32_t>(ebase));
                for (std::int32_t x : v)
                    put(x);
            } else {
                copy_old(had.on_edges(code));
            }
        }
        if (code >= 5 && code <= 7) {
            if (iset > 0 || iseq > 0) {
                auto v = fresh(add.on_faces(code));
                numfac(iset, iseq, v, code, fac, heads2, fv, static_cast<std::int32_t>(tbase),
                       static_cast<std::int32_t>(qbase));
                for (std::int32_t x : v)
                    put(x);
            } else {
                copy_old(had.on_faces(code));
            }
        }
        if (add.inside(code) > 0) {
            auto v = fresh(add.inside(code));
            // ibase runs on across the elements, so after the walk it holds the highest node
            // number, saved below as the node count.
            numint(add.inside(code), v, ibase);
            for (std::int32_t x : v)
                put(x);
        } else {
            copy_old(had.inside(code));
        }
        put(r.npo);
        for (std::int32_t p : points)
            put(p);
        for (std::int32_t k = 0; k < r.nref; ++k)
            put(at(n5, static_cast<std::int64_t>(r.iref) + k, "ADPNOP"));
    });

    // The coarse elements follow their records.
    const bool coarse = nbegm != 0 && !n3.empty();
    if (coarse) {
        base::readre(1, "N3SS", i3, static_cast<std::int32_t>(n3.size()), M, iexist);
        const auto new3 = M.ints(i3, static_cast<std::int32_t>(n3.size()));
        for (std::size_t k = 0; k < n3.size(); ++k) {
            // Each entry is the position of an element record. One that matches no record start
            // becomes 0.
            const auto it = moved.find(n3[k]);
            new3[k] = it == moved.end() ? 0 : it->second;
        }
    }

    base::tuer("ARE3", M);
    base::tuer("POI1", M);
    base::tuer("POI2", M);
    base::tuer("FAC3", M);
    const std::int32_t written = static_cast<std::int32_t>(w);
    // Cut to the words really written, but at least one word is kept reserved for an empty mesh.
    base::readre(1, "N5SS", i5, std::max(written, 1), M, iexist);
    base::Alnopo o;
    // With another output level, its former content goes and the input is copied there. With the
    // same level, the old arrays 5 and 3 are removed so that the new ones can take their names; n5
    // and n3 must not be read after this.
    if (ninops != ninope) {
        destroy_output(M, ninops, false, t);
        copy_nopo(M, 5, ninope, ninops, o);
    } else {
        base::tuer(base::char4(t.name(5)), M);
        base::tuer(base::char4(t.name(3)), M);
        o = t;
    }
    gen2d::renomm("N5SS", base::char4(o.name(5)), o.addr(5), o.len(5), M);
    // Set after the renaming, since the reserved length is 1 even when nothing was written.
    o.len(5) = written;
    if (coarse) {
        gen2d::renomm("N3SS", base::char4(o.name(3)), o.addr(3), o.len(3), M);
    } else {
        base::tuer(base::char4(o.name(3)), M);
        o.addr(3) = o.len(3) = 0;
    }

    Nop2 out2 = nopo_nop2(M, o, "ADPNOP");
    out2(15) = ibase;
    // For each kind the old or the new count is 0, as checked above, so the maximum simply picks
    // the one in use.
    for (int k = 0; k < 6; ++k)
        out2(16 + k) = std::max(old[static_cast<std::size_t>(k)],
                                std::array<std::int32_t, 6>{iseg, iset, iseq, isete, isepe,
                                                            isehe}[static_cast<std::size_t>(k)]);
    out2(26) = written;
    out2(25) = coarse ? nbegm : 0;
    out2(24) = written > 0 ? gen2d::lpgdn(M.ints(o.addr(5), written), ne, 0) : 0;
    out2(4) = 0;
    save_nopo(M, nfs, ninops, o);
    if (level != 0) {
        if (level > 1) base::imnopo(M, 0, ninops, level);
        rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE ADPNOP ',/,1X,78('&'),/)");
    }
}

} // namespace ops
