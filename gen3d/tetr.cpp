// TETR: the driver, the checks and new arrays, the element records and the characteristics
// of the cut mesh.
#include <algorithm>
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/nopo_alloc.h"
#include "gen2d/mesh/nopo_codec.h"
#include "gen2d/operators/frame.h"
#include "gen3d/tetr.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

namespace {

// Counts of vertices, edges and faces by element code: code 7 has 8, 12 and 6, together the 26
// places of a refs array. NF is 0 below code 5, so plane elements carry no face references.
constexpr std::int32_t NS[8] = {0, 1, 2, 3, 4, 4, 6, 8};
constexpr std::int32_t NA[8] = {0, 0, 1, 3, 4, 6, 9, 12};
constexpr std::int32_t NF[8] = {0, 0, 0, 0, 0, 4, 5, 6};

// Faces and edges of the tetrahedron as sorted local vertices; those of the pentahedron and
// hexahedron, whose k-th face and edge carry the element's k-th face and edge reference.
constexpr std::array<std::array<std::int32_t, 3>, 4> facete = {
    {{1, 2, 3}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}}};
// This order is also the order of the edge references in a tetrahedron record: the edge 1-2 goes
// to rr[4], the edge 3-4 to rr[9].
constexpr std::array<std::array<std::int32_t, 2>, 6> arette = {
    {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}};
// The first five rows are the pentahedron's faces, the other six the hexahedron's. A triangle is
// filled up with 0, which matches no vertex because local vertices start at 1.
constexpr std::array<std::array<std::int32_t, 4>, 11> faceph = {{{1, 2, 3, 0},
                                                                 {1, 3, 4, 6},
                                                                 {1, 2, 4, 5},
                                                                 {4, 5, 6, 0},
                                                                 {2, 3, 5, 6},
                                                                 {1, 2, 3, 4},
                                                                 {1, 4, 5, 8},
                                                                 {1, 2, 5, 6},
                                                                 {5, 6, 7, 8},
                                                                 {2, 3, 6, 7},
                                                                 {3, 4, 7, 8}}};
// Nine edges of the pentahedron, then twelve of the hexahedron. Each pair has its smaller vertex
// first, so a pair must be sorted before it is compared with these rows.
constexpr std::array<std::array<std::int32_t, 2>, 21> aretph = {
    {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {4, 6}, {1, 2}, {2, 3},
     {3, 4}, {1, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {5, 8}}};
// Bounds of the rows of faceph and aretph: range r uses the rows from entry r - 1 up to, but not
// including, entry r. The hexahedron, r = 2, has faces 5 to 10 and edges 9 to 20.
constexpr std::int32_t pfph[3] = {0, 5, 11};
constexpr std::int32_t paph[3] = {0, 9, 21};

bool face_has(const std::array<std::int32_t, 4>& face, std::int32_t v) {
    return std::find(face.begin(), face.end(), v) != face.end();
}

// The record of one piece in BUF; its length after the all-zero reference groups are dropped
// (from the front) by comno5.
std::int32_t piece_record(std::span<std::int32_t> buf, std::int32_t code, std::int32_t nsd,
                          std::span<const std::int32_t> nodes, std::int32_t kind,
                          std::span<const std::int32_t> refs) {
    // The longest record made here is a tetrahedron's: 4 heading words, 4 nodes, the kind and 14
    // references, 23 words in all.
    std::array<std::int32_t, 40> rec{};
    std::size_t k = 0;
    rec[k++] = code;
    // The length of the reference block includes the kind word, so a triangle with 6 references
    // has 7 here. clnoq5 adds this same length to step over the block.
    rec[k++] = static_cast<std::int32_t>(1 + refs.size());
    rec[k++] = nsd;
    rec[k++] = static_cast<std::int32_t>(nodes.size());
    for (std::int32_t v : nodes)
        rec[k++] = v;
    rec[k++] = kind;
    for (std::int32_t r : refs)
        rec[k++] = r;
    std::int32_t len = 0;
    gen2d::comno5(std::span<const std::int32_t>(rec.data(), k), 1, buf, len);
    return len;
}

} // namespace

// Decodes the record that starts at word ip, counted from 1, and moves ip to the next one, so that
// repeated calls walk through the array. A triangle with a reference block of 7 words and no
// separate points takes 4 + 3 + 7 = 14 words. Whatever groups the record holds, refs comes back in
// one fixed layout: vertices, then edges, then faces. nodes and points have 8 places, which the
// counts in the record must not exceed.
void clnoq5(std::span<const std::int32_t> n5, std::int32_t& ip, std::int32_t ncopnp,
            std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nbn,
            std::span<std::int32_t, 8> nodes, std::int32_t& nbp, std::span<std::int32_t, 8> points,
            std::span<std::int32_t, 26> refs) {
    auto at = [&](std::int64_t p) { return n5[static_cast<std::size_t>(p - 1)]; };
    ncge = at(ip);
    const std::int32_t lref = at(ip + 1);
    nsd = at(ip + 2);
    nbn = at(ip + 3);
    for (std::int32_t k = 0; k < nbn; ++k)
        nodes[static_cast<std::size_t>(k)] = at(ip + 4 + k);
    // p is the first word of the reference block. A separate point list, present unless ncopnp is
    // 1, pushes it further by the list's count word and its points.
    std::int64_t p = ip + 4 + nbn;
    if (ncopnp == 1) {
        nbp = nbn;
        std::copy_n(nodes.begin(), nbn, points.begin());
    } else {
        nbp = at(p);
        for (std::int32_t k = 0; k < nbp; ++k)
            points[static_cast<std::size_t>(k)] = at(p + 1 + k);
        p += 1 + nbp;
    }
    // The caller uses the same array for each element, so old values must go; a group that the
    // record leaves out then reads as 0.
    std::ranges::fill(refs, 0);
    // With a length of 0 there is not even a kind word to read, and a code above 7 has no entry in
    // the count tables. In both cases the block is stepped over and the references stay 0.
    if (lref == 0 || ncge > 7) {
        ip = static_cast<std::int32_t>(p + lref);
        return;
    }
    const std::int32_t ns = NS[ncge], na = NA[ncge], nf = NF[ncge];
    // The kind tells where the references begin: 1 with the faces, 2 with the edges, 3 with the
    // vertices alone. Any other value is taken as 1.
    std::int32_t kind = at(p);
    if (kind != 2 && kind != 3) kind = 1;
    // A kind that the code cannot carry: faces on an element without faces, edges on one
    // without edges.
    if ((kind == 1 && nf == 0) || (kind == 2 && na == 0)) {
        rt::writef(base::iinfo("I"),
                   "(' IL Y A UNE INCOMPATIBILITE ENTRE LES NUMEROS DE ','REFERENCES ET LE TYPE "
                   "DE L ELEMENT',/,/,' INING =',I9,/,' NCGE =',I9,/,/,'STOP DANS "
                   "CLNOQ5',/,132('&'))",
                   at(p), ncge);
        base::stop_error();
    }
    // The record holds faces, edges, vertices, the reverse of the groups in refs. For a hexahedron
    // of kind 1 the first 6 values go to refs[20] to refs[25], the next 12 to refs[8] to refs[19]
    // and the last 8 to refs[0] to refs[7].
    std::int64_t q = p + 1;
    if (kind == 1)
        for (std::int32_t k = 0; k < nf; ++k)
            refs[static_cast<std::size_t>(ns + na + k)] = at(q++);
    if (kind <= 2)
        for (std::int32_t k = 0; k < na; ++k)
            refs[static_cast<std::size_t>(ns + k)] = at(q++);
    for (std::int32_t k = 0; k < ns; ++k)
        refs[static_cast<std::size_t>(k)] = at(q++);
    ip = static_cast<std::int32_t>(p + lref);
}

namespace {

// The records of the cut elements, from word 1 of OUT (CAPACITY words); CAPACITY (out) the
// words written.
void crno5d(std::span<const std::int32_t> n5, std::int32_t ne, std::span<std::int32_t> out,
            std::int32_t& capacity, std::int32_t& ntet, std::int32_t& ntri, std::int32_t& nef,
            std::int32_t option) {
    ntet = ntri = nef = 0;
    std::int32_t w = 0, ip = 1;
    std::array<std::int32_t, 8> nodes{}, points{};
    std::array<std::int32_t, 26> refs{};
    std::array<std::int32_t, 40> buf{};
    auto append = [&](std::int32_t len) {
        // The room is tested before the copy, so no word is written past the capacity; the message
        // gives the capacity and the length that was needed.
        if (w + len > capacity) {
            rt::writel(base::iinfo("I"), " NOPO5 SORTIE EST TROP COURT STOP ", capacity, w + len);
            rt::writel(base::iinfo("I"), " FATAL ERREUR : CRNO5D");
            base::arret(99);
        }
        std::copy_n(buf.begin(), len, out.begin() + w);
        w += len;
        // Word 2 is the length of the reference block after packing, so nef counts the pieces that
        // still carry references.
        if (buf[1] != 0) ++nef;
    };
    for (std::int32_t e = 1; e <= ne; ++e) {
        std::int32_t ncge = 0, nsd = 0, nbn = 0, nbp = 0;
        // The 1 says that records have no separate point list; dtr13d has already refused meshes
        // where points and nodes differ.
        clnoq5(n5, ip, 1, ncge, nsd, nbn, nodes, nbp, points, refs);
        const std::int32_t ns = NS[std::clamp(ncge, 0, 7)], na = NA[std::clamp(ncge, 0, 7)];
        if (ncge == 3 || ncge == 4) {
            // The diagonal from the smallest node: 1-3 from vertex 1 or 3, 2-4 from 2 or 4.
            int low = 0;
            // Global node numbers are compared, not local positions, so the diagonal does not
            // depend on which vertex the element starts from. Nodes 12, 7, 9, 15 give low = 1,
            // that is vertex 2, and so the diagonal 2-4.
            if (ncge == 4)
                for (int j = 1; j < 4; ++j)
                    if (nodes[static_cast<std::size_t>(j)] < nodes[static_cast<std::size_t>(low)])
                        low = j;
            struct Piece {
                std::array<int, 3> v;
                std::array<int, 3> edge; // edge of the element on the piece's edge, 0 none
            };
            std::array<Piece, 2> pieces{};
            int np = 1;
            if (ncge == 3) {
                pieces[0] = {{1, 2, 3}, {1, 2, 3}};
            } else if (low == 0 || low == 2) {
                // Edge j of a piece runs from its vertex j to the next one, the last back to the
                // first. In 1-3-4 the side 1-3 is the diagonal, hence 0, and the sides 3-4 and 4-1
                // are the element's edges 3 and 4.
                pieces = {Piece{{1, 2, 3}, {1, 2, 0}}, Piece{{1, 3, 4}, {0, 3, 4}}};
                np = 2;
            } else {
                pieces = {Piece{{1, 2, 4}, {1, 0, 4}}, Piece{{2, 3, 4}, {2, 3, 0}}};
                np = 2;
            }
            ntri += np;
            for (int k = 0; k < np; ++k) {
                const Piece& pc = pieces[static_cast<std::size_t>(k)];
                std::array<std::int32_t, 3> nn{};
                std::array<std::int32_t, 6> rr{};
                for (int j = 0; j < 3; ++j) {
                    const int v = pc.v[static_cast<std::size_t>(j)];
                    nn[static_cast<std::size_t>(j)] = nodes[static_cast<std::size_t>(v - 1)];
                    const int ed = pc.edge[static_cast<std::size_t>(j)];
                    // The new diagonal gets reference 0, so the cut adds no boundary inside the
                    // quadrilateral.
                    rr[static_cast<std::size_t>(j)] =
                        ed == 0 ? 0 : refs[static_cast<std::size_t>(ns + ed - 1)];
                    rr[static_cast<std::size_t>(3 + j)] = refs[static_cast<std::size_t>(v - 1)];
                }
                // Kind 2 fits the order of rr, three edges and then three vertices; a triangle has
                // no face group.
                append(piece_record(buf, 3, nsd, nn, 2, rr));
            }
            continue;
        }
        std::array<std::array<std::int32_t, 4>, 6> pieces{};
        std::int32_t np = 0;
        // The pieces come back as local vertex numbers from 1, not as mesh nodes. They serve
        // twice: through nodes to get the mesh nodes, and directly to look up the references of
        // faces, edges and vertices.
        de3dt2(std::span<const std::int32_t>(nodes.data(), static_cast<std::size_t>(nbn)), ncge,
               pieces, np, option);
        ntet += np;
        const int range = ncge - 5; // 0 tetrahedron, 1 pentahedron, 2 hexahedron
        for (std::int32_t k = 0; k < np; ++k) {
            const auto& lv = pieces[static_cast<std::size_t>(k)];
            std::array<std::int32_t, 4> nn{};
            for (int j = 0; j < 4; ++j)
                nn[static_cast<std::size_t>(j)] =
                    nodes[static_cast<std::size_t>(lv[static_cast<std::size_t>(j)] - 1)];
            std::array<std::int32_t, 14> rr{}; // 4 faces, 6 edges, 4 vertices
            // The references are copied by position, from vertices, edges, faces in refs to faces,
            // edges, vertices in rr. This relies on the piece keeping the vertex order of the
            // tetrahedron it comes from.
            if (ncge == 5) {
                for (int f = 0; f < 4; ++f)
                    rr[static_cast<std::size_t>(f)] = refs[static_cast<std::size_t>(4 + 6 + f)];
                for (int a = 0; a < 6; ++a)
                    rr[static_cast<std::size_t>(4 + a)] = refs[static_cast<std::size_t>(4 + a)];
            } else {
                const std::int32_t f0 = pfph[range - 1], f1 = pfph[range];
                const std::int32_t a0 = paph[range - 1], a1 = paph[range];
                // The first face of the element that holds the given local vertices.
                auto face_with = [&](std::initializer_list<std::int32_t> vs) {
                    // Three vertices of a piece lie on at most one element face. In a hexahedron
                    // 1, 2, 4 are all on its first face and take refs[20], while 2, 4, 5 share no
                    // face: that side is internal and gets 0.
                    for (std::int32_t f = f0; f < f1; ++f) {
                        const auto& face = faceph[static_cast<std::size_t>(f)];
                        if (std::all_of(vs.begin(), vs.end(),
                                        [&](std::int32_t v) { return face_has(face, v); }))
                            return refs[static_cast<std::size_t>(ns + na + f - f0)];
                    }
                    return 0;
                };
                for (int f = 0; f < 4; ++f) {
                    // Two numberings are chained here: tf gives vertices of the tetrahedron, and
                    // lv turns them into vertices of the cut element.
                    const auto& tf = facete[static_cast<std::size_t>(f)];
                    rr[static_cast<std::size_t>(f)] =
                        face_with({lv[static_cast<std::size_t>(tf[0] - 1)],
                                   lv[static_cast<std::size_t>(tf[1] - 1)],
                                   lv[static_cast<std::size_t>(tf[2] - 1)]});
                }
                for (int a = 0; a < 6; ++a) {
                    const auto& ta = arette[static_cast<std::size_t>(a)];
                    std::int32_t lo = lv[static_cast<std::size_t>(ta[0] - 1)];
                    std::int32_t hi = lv[static_cast<std::size_t>(ta[1] - 1)];
                    if (lo > hi) std::swap(lo, hi);
                    // The -1 means that no element edge matched. A real edge whose reference is 0
                    // ends the search with 0 and does not go on to the face's reference. In a
                    // hexahedron the pair 2-4 is no edge, so it takes the reference of face
                    // 1-2-3-4.
                    std::int32_t ref = -1;
                    for (std::int32_t e2 = a0; e2 < a1 && ref < 0; ++e2) {
                        const auto& ea = aretph[static_cast<std::size_t>(e2)];
                        if (ea[0] == lo && ea[1] == hi)
                            ref = refs[static_cast<std::size_t>(ns + e2 - a0)];
                    }
                    // A diagonal of a quadrilateral face takes the face's reference; an inner
                    // one none.
                    if (ref < 0) ref = face_with({lo, hi});
                    rr[static_cast<std::size_t>(4 + a)] = ref;
                }
            }
            for (int j = 0; j < 4; ++j)
                rr[static_cast<std::size_t>(10 + j)] =
                    refs[static_cast<std::size_t>(lv[static_cast<std::size_t>(j)] - 1)];
            append(piece_record(buf, 5, nsd, nn, 1, rr));
        }
    }
    capacity = w;
}

// The indices here start at 0, while dtr13d counts the words of this array from 1: out2[4] is word
// 5, the number of elements. Clearing words 6 to 13 sets the counts of quadrilaterals, pentahedra
// and hexahedra to 0, so a second cut of the result finds nothing to do and copies it. Words not
// set here, such as word 25, keep the input's values.
void crno2d(std::span<const std::int32_t> in2, std::span<std::int32_t> out2, std::int32_t ntet,
            std::int32_t ntri, std::int32_t nef, std::int32_t band, std::int32_t lnop5) {
    std::copy_n(in2.begin(), 27, out2.begin());
    out2[4] = ntri + ntet;
    for (int k = 5; k <= 12; ++k)
        out2[static_cast<std::size_t>(k)] = 0;
    out2[7] = ntri;
    out2[9] = ntet;
    out2[13] = nef;
    out2[23] = band;
    out2[25] = lnop5;
}

// The new table: 6 entries (name word, address, length) of ":NO0" .. ":NO5".
using NewTable = std::array<std::array<std::int32_t, 3>, 6>;

// The result is built under these names so that its arrays can stand in M beside the input's until
// dtri3d renames them.
std::string new_name(int i) {
    return ":NO" + std::to_string(i);
}

// A copy of N words from FROM under the new name of array I.
void copy_array(base::SuperArray& M, NewTable& t, int i, std::int32_t itype, std::int32_t from,
                std::int32_t n) {
    // An empty array leaves its entry in t at length 0, which dtri3d turns into address 0 and
    // length 0 in the final table.
    if (n <= 0 || from <= 0) return;
    std::int32_t iadr = 0, iexist = 0;
    base::readre(itype, new_name(i), iadr, n, M, iexist);
    base::trtata(M, from, iadr, n);
    t[static_cast<std::size_t>(i)] = {base::ichar4(new_name(i)), iadr, n};
}

// Fills t with the arrays of the result and leaves those of the input in place, which is what lets
// dtri3d delete the input afterwards, even when both have the same level.
void dtr13d(base::SuperArray& M, base::Alnopo& in, NewTable& t, std::int32_t option) {
    const int imp = base::iinfo("I");
    auto nop2 = [&](int k) { return M[in.addr(2) + k - 1]; };
    // This test has to come first: the counts read below go up to word 26, and crno2d copies 27
    // words.
    if (in.len(2) < 27) {
        rt::writel(imp, " DTRI3D : TABLEAU NOP2 INCOMPLET");
        base::arret(84);
    }
    const std::int32_t ne = nop2(5), nqua = nop2(9), npent = nop2(11), nhex = nop2(12),
                       nsup = nop2(13), ncopnp = nop2(4);
    if (ncopnp != 1) {
        rt::writel(imp, " LES POINTS ET LES NOEUDS DE LA TRIANGULATION",
                   " NE SONT PAS CONFONDUS ; L'ALGORITHME N'EST PAS APPLICABLE.");
        rt::writel(imp, " FATAL ERREUR DTRI3D STOP!");
        base::arret(84);
    }
    if (nsup != 0) {
        rt::writel(imp, " DTRI3D : LE NOMBRE DE ", "SUPER ELEMENTS N'EST PAS NUL ");
        rt::writel(imp, " NSUP = ", nsup);
        rt::writel(imp, " FATAL ERREUR DANS DTRI3D STOP!");
        base::arret(84);
    }
    // The sum is made in 64 bits, so three large counts cannot overflow and hide elements that
    // need cutting.
    if (static_cast<std::int64_t>(nqua) + npent + nhex == 0) {
        // Nothing to cut: the six arrays copied as they are.
        for (int i = 0; i < 6; ++i) {
            std::int32_t nval = 0, itype = 0, iadr = 0;
            if (in.len(i) <= 0) continue;
            cherch(M, base::char4(in.name(i)), nval, itype, iadr);
            copy_array(M, t, i, itype, iadr, in.len(i));
        }
        return;
    }
    // Every record must lie inside NOP5 with no more nodes than a hexahedron has vertices.
    const auto n5 = M.ints(in.addr(5), in.len(5));
    // crno5d depends on this pass: clnoq5 copies the nodes into 8 places without counting them. A
    // hexahedron record must have exactly 8 nodes, and a code outside 1 to 7 stops the run before
    // any record is written.
    ops::walk_nop5(n5, ne, nop2(26), 1, "DTRI3D", [&](std::int32_t e, const ops::RecordView& r) {
        if (r.code >= 1 && r.code <= 7 && r.nno == base::nbsome(r.code)) return;
        rt::writef(imp,
                   "(' %% ERREUR DTRI3D : L''ELEMENT ',I9,' DE CODE ',I6,' A ',I6,' NOEUDS : IL "
                   "NE PEUT ETRE DECOUPE')",
                   e, r.code, r.nno);
        base::stop_error();
    });
    // The records go into all the free memory, which is shrunk to what they take.
    std::int32_t cap = 0, a5 = 0;
    gen2d::allmax(M, new_name(5), cap, 1, a5);
    // written goes in as the capacity of the array and comes back as the number of words used.
    std::int32_t ntet = 0, ntri = 0, nef = 0, written = cap;
    crno5d(n5, ne, M.ints(a5, cap), written, ntet, ntri, nef, option);
    // The shrinking has to come before the allocations below, since until then this array holds
    // the memory they need.
    if (written > 0) ajuste(M, new_name(5), written);
    t[5] = {base::ichar4(new_name(5)), written > 0 ? a5 : 0, written};
    // With no record written the array is deleted, and t[5] already says address 0, length 0, so
    // nothing is renamed later.
    if (written == 0) base::tuer(new_name(5), M);

    std::int32_t a2 = 0, iexist = 0;
    base::readre(1, new_name(2), a2, 27, M, iexist);
    const std::int32_t band = written > 0 ? gen2d::lpgdn(M.ints(a5, written), ntri + ntet, 1) : 0;
    crno2d(M.ints(in.addr(2), 27), M.ints(a2, 27), ntet, ntri, nef, band, written);
    t[2] = {base::ichar4(new_name(2)), a2, 27};

    std::int32_t nval = 0, itype = 0, iadr = 0;
    // The coordinates are not assumed to be integers: their type is looked up by name and passed
    // on to the copy.
    cherch(M, base::char4(in.name(4)), nval, itype, iadr);
    copy_array(M, t, 4, itype, iadr, in.len(4));
    copy_array(M, t, 0, 1, in.addr(0), std::min(in.len(0), 32));
    // Word 32 is read only if the array is that long. It gives the number of entries in array 1,
    // whose copy is limited to that many entries and to the length actually there.
    const std::int32_t nass = in.len(0) >= 32 ? M[in.addr(0) + 31] : 0;
    if (nass > 0)
        copy_array(M, t, 1, 1, in.addr(1),
                   std::min<std::int32_t>(in.len(1), base::SD_ENTRY_WORDS * nass));
    // crno2d leaves word 25 as it was in the input, so it still gives the length of array 3, which
    // the cut does not change.
    const std::int32_t nbegm = M[a2 + 24];
    if (nbegm > 0) copy_array(M, t, 3, 1, in.addr(3), std::min(in.len(3), nbegm));
}

} // namespace

void dtri3d(base::SuperArray& M, std::int32_t nf1, std::int32_t nivea1, std::int32_t nf2,
            std::int32_t nivea2, std::int32_t option) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();
    if (bavard > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE DTRI3D : ',20A4,/,1X,78('&'),/)",
                   std::span<const std::int32_t>(&base::trava1.w[1], 20));
    // An older structure at the output level is removed first. When the levels are equal that
    // structure is the input itself, and it must live until the cut is done.
    if (nivea2 != nivea1) base::tuersd(M, "NOPO", nivea2, 0);
    NewTable t{};
    for (int i = 0; i < 6; ++i)
        t[static_cast<std::size_t>(i)] = {base::ichar4(new_name(i)), 0, 0};
    // This is a reference to the shared table, not a copy: it describes the input up to inicsd and
    // the result from there on.
    base::Alnopo& in = base::alnopo;
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "NOPO", nf1, nivea1, base::sd_table(in), base::NTAB_NOPO, nomxtb, iadxtb);
    dtr13d(M, in, t, option);
    // In place, the input is deleted only now that t holds everything the result needs, and before
    // a table is created again at the same level.
    if (nivea2 == nivea1) base::tuersd(M, "NOPO", nivea1, 0);

    // The result's table: the new arrays under the structure's own names.
    base::inicsd(M, "NOPO", nivea2, base::sd_table(in), base::NTAB_NOPO, nomxtb, iadxtb);
    for (int i = 0; i < 6; ++i) {
        const auto& e = t[static_cast<std::size_t>(i)];
        std::int32_t iadr = 0, len = 0;
        // The address and length come back from the renaming and go into the table; an array that
        // was not made is entered as 0 and 0.
        if (e[2] > 0) gen2d::renomm(new_name(i), base::char4(in.name(i)), iadr, len, M);
        in.addr(i) = e[2] > 0 ? iadr : 0;
        in.len(i) = e[2] > 0 ? len : 0;
    }
    std::int32_t nbmots = 0;
    // This save under unit 0 comes before imnopo, which finds the structure by unit 0 and its
    // level. A positive nf2 adds a second save to that unit.
    base::sdsauv(M, "NOPO", 0, nivea2, base::sd_table(in), base::NTAB_NOPO, nomxtb, iadxtb, nbmots);
    base::imnopo(M, 0, nivea2, bavard);
    if (nf2 > 0)
        base::sdsauv(M, "NOPO", nf2, nivea2, base::sd_table(in), base::NTAB_NOPO, nomxtb, iadxtb,
                     nbmots);
    if (bavard > 0) rt::writef(imp, "(/,T20,' ** FIN NORMALE DU MODULE DTRI3D',/)");
}

} // namespace gen3d
