// Construction of the topology GEOM: faces of the elements (coelfa), edges of the faces
// (coar3d), connected components (coarbr), references (coreas) and the driver (cogeo1).
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <string_view>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/geom.h"
#include "base/info.h"
#include "base/nopo_unpack.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace base {

namespace {

// Only the first n entries of v are used; the others stay 0. The vertex numbers start at 1.
struct LocalFace {
    int n;
    std::array<int, 4> v;
};

// Local faces of the codes 2 to 7 (vertex numbers local to the element, in the order that
// fixes the items of a new face).
const std::array<std::vector<LocalFace>, 8> local_faces = {{
    {},
    {},
    {{2, {1, 2}}},
    {{3, {1, 2, 3}}},
    {{4, {1, 2, 3, 4}}},
    {{3, {1, 3, 2}}, {3, {1, 4, 3}}, {3, {1, 2, 4}}, {3, {2, 3, 4}}},
    {{3, {1, 3, 2}}, {4, {1, 4, 6, 3}}, {4, {1, 2, 5, 4}}, {3, {4, 5, 6}}, {4, {2, 3, 6, 5}}},
    {{4, {1, 4, 3, 2}},
     {4, {1, 5, 8, 4}},
     {4, {1, 2, 6, 5}},
     {4, {5, 6, 7, 8}},
     {4, {2, 3, 7, 6}},
     {4, {3, 4, 8, 7}}},
}};

// Local edges of the volume codes as the pair of local faces that share them.
const std::array<std::vector<std::array<int, 2>>, 8> local_edges = {{
    {},
    {},
    {},
    {},
    {},
    {{3, 1}, {4, 1}, {2, 1}, {2, 3}, {3, 4}, {4, 2}},
    {{3, 1}, {5, 1}, {2, 1}, {2, 3}, {3, 5}, {5, 2}, {4, 3}, {4, 5}, {4, 2}},
    {{3, 1},
     {5, 1},
     {6, 1},
     {2, 1},
     {2, 3},
     {3, 5},
     {5, 6},
     {6, 2},
     {4, 3},
     {4, 5},
     {4, 6},
     {4, 2}},
}};

// Shared by the builders and the driver of this file. Code after a call counts on it not
// returning, for instance the array accesses that follow a range test.
[[noreturn]] void coelfa_fault(std::string_view fmt) {
    rt::writef(iinfo("I"), fmt);
    stop_error();
}
constexpr std::string_view COELFA_POINTER =
    "(' %% ERREUR COELFA : POINTEUR DANS LA RECHERCHE DE FACE')";
constexpr std::string_view COELFA_SIZE = "(' %% ERREUR COELFA : FACES N''AYANT PAS 3 OU 4 ARETES')";
constexpr std::string_view COELFA_ROOM = "(' %% ERREUR COELFA : PLACE MEMOIRE INSUFFISANTE')";
// One row layout for three tables: the faces of the elements, the vertices of the faces and the
// edges of the faces.
constexpr std::string_view ROW = "(1X,I7,' | ',I8,' | ',I7,' | ',I4,' |',8(1X,I5))";

// A 1-based view of a span whose every access is checked; a fault writes FMT and stops.
class Words {
  public:
    // Neither the words nor the message are copied, so both must outlive the view. The index is 64
    // bits wide, so that a product such as 3 * e, formed in 64 bits, is tested before it can wrap.
    Words(std::span<std::int32_t> s, std::string_view fault) : s_(s), fault_(fault) {}
    std::int32_t& operator()(std::int64_t i) {
        if (i < 1 || i > static_cast<std::int64_t>(s_.size())) coelfa_fault(fault_);
        return s_[static_cast<std::size_t>(i - 1)];
    }
    std::int64_t size() const { return static_cast<std::int64_t>(s_.size()); }

  private:
    std::span<std::int32_t> s_;
    std::string_view fault_;
};

// Brings a count into 0..room, so that a negative count becomes 0 and a later fill or loop cannot
// run past its span.
std::int32_t clip(std::int64_t n, std::size_t room) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(room)));
}

// Unpacking buffers for one record.
struct Unpacked {
    // Each call of next overwrites the whole buffer with one record. The position ia is carried
    // from call to call, so records are read one after the other from the start of NOP5. The
    // arrays hold up to 27 nodes, with 3 coordinates each.
    std::int32_t ncge = 0, ndsde = 0, nno = 0, npo = 0;
    std::array<std::int32_t, 27> nodes{}, points{}, nref{};
    std::array<float, 81> coor{};
    void next(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t& ia) {
        clnopo(M, ianop2, ianop4, ia, ncge, ndsde, nno, nodes, npo, points, coor, nref);
    }
};

} // namespace

// Finds shared faces with chains instead of comparing all pairs. WORK(v) is the GEO4 position of
// the first face whose largest vertex is v, and the first word of each face record links to the
// next one, 0 ending the chain. A face (4, 9, 7) is thus looked for only among the faces chained
// under 9. The links are replaced by face numbers once all elements are read.
void coelfa(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t ianop5,
            std::int32_t nbvol, std::span<std::int32_t> geo3, std::span<std::int32_t> geo4,
            std::int32_t& lgeo4, std::int32_t& nbfac, std::int32_t& nbftri, std::int32_t& nbfqua,
            std::span<std::int32_t> work, std::int32_t nbsom, std::int32_t& nbff,
            std::vector<SegmentKey>& segkeys) {
    const int imp = iinfo("I");
    const std::int32_t bavard = trava1.bavard();
    // LGEO4 may announce more words than the span holds, so the smaller of the two is the limit.
    const std::int32_t room = clip(lgeo4, geo4.size());
    Words g4(geo4.first(static_cast<std::size_t>(room)), COELFA_ROOM);
    Words g3(geo3, COELFA_ROOM);
    nbsom = clip(nbsom, work.size());
    std::fill_n(work.begin(), nbsom, 0);
    // Words used so far: u in GEO4, w3 in GEO3.
    std::int64_t u = 0, w3 = 0;
    nbfac = nbftri = nbfqua = nbff = 0;
    Unpacked el;
    std::int32_t ia = ianop5;
    for (std::int32_t e = 1; e <= nbvol; ++e) {
        el.next(M, ianop2, ianop4, ia);
        if (bavard <= -4)
            rt::writef(imp, "(' NOMBRE D''ELEMENT : ',I6,' CODE NCGE : ',I2,' NDSDE : ',I6)", e,
                       el.ncge, el.ndsde);
        // Other codes take the empty face list at index 0. Their GEO3 record then has two words, a
        // count of 0 and the sub-domain.
        const bool with_faces = el.ncge >= 2 && el.ncge <= 7;
        const auto& faces = local_faces[with_faces ? el.ncge : 0];
        const std::int32_t nf = static_cast<std::int32_t>(faces.size());
        g3(++w3) = nf;
        // In nref the references of the vertices come first, then those of the edges, then those
        // of the faces. For a tetrahedron (4 vertices, 6 edges) face 1 is at index 4 + 6 + 1 - 1 =
        // 10. Segments, triangles and quadrangles have a face count of 0 in the table, so their
        // face gets reference 0.
        const std::int32_t ns = nbsome(el.ncge), na = nbaret(el.ncge), nfr = nbface(el.ncge);
        for (std::int32_t j = 1; j <= nf; ++j) {
            const LocalFace& lf = faces[static_cast<std::size_t>(j - 1)];
            std::array<std::int32_t, 4> v{};
            for (int k = 0; k < lf.n; ++k) {
                if (lf.v[k] > el.npo) coelfa_fault(COELFA_POINTER);
                v[k] = el.points[static_cast<std::size_t>(lf.v[k] - 1)];
            }
            const std::int32_t fr =
                nfr > 0 ? el.nref[static_cast<std::size_t>(ns + na + j - 1)] : 0;
            if (bavard <= -5)
                rt::writef(imp, "(5X,I2,' SOMMET DE LA FACE ',I2,' = ',4(I5,1X))", lf.n, j,
                           std::span<const std::int32_t>(v.data(), lf.n));
            const std::int32_t vmax = *std::max_element(v.begin(), v.begin() + lf.n);
            // The vertex number indexes WORK, which is not a checked view, so it is tested first.
            if (vmax < 1 || vmax > nbsom) coelfa_fault(COELFA_POINTER);

            // Walk the chain of the faces whose largest vertex is vmax.
            std::int32_t p = work[static_cast<std::size_t>(vmax - 1)], last = 0, found = 0;
            while (p != 0) {
                // New records are put at the end of GEO4 and at the end of their chain, so
                // positions must grow along a chain. A position that does not grow means damaged
                // links; stopping there also rules out an endless walk.
                if (p <= last || p < 1 || p > room) coelfa_fault(COELFA_POINTER);
                const std::int32_t n = g4(p + 1);
                // A negative count marks a face that already has two elements. It does not match
                // again, so a third element with the same vertices gets a new record. Segment
                // faces are stored with a count of 1, which equals no lf.n, so each segment keeps
                // a face of its own.
                bool same = n >= 0 && n == lf.n;
                // The vertices are compared as a set, because two neighbouring elements may list
                // their common face from different starting points and in opposite directions.
                for (int k = 0; same && k < lf.n; ++k) {
                    bool in = false;
                    for (std::int32_t q = 0; q < n && !in; ++q)
                        in = g4(p + 2 + q) == v[k];
                    same = in;
                }
                if (same) {
                    found = p;
                    break;
                }
                if (bavard <= -10)
                    rt::writef(imp, "(15X,' POINTEUR 1 ET 2 (IP,IPP)',2(1X,I9),' ISMAX ',I9)",
                               g4(p), p, vmax);
                last = p;
                p = g4(p);
            }
            if (found != 0) {
                // The first element counted this face as a boundary face; the second takes that
                // back. Two tetrahedra with one common face give 7 faces, of which 4 + 4 - 2 = 6
                // are on the boundary: the second adds 3 and removes 1. The negative position in
                // GEO3 marks the second element, the negative count in GEO4 an interior face.
                --nbff;
                g3(++w3) = -found;
                g4(found + 1) = -g4(found + 1);
                if (bavard <= -6) rt::writef(imp, "(10X,' FACE INTERNE DEFINIE EN ',I9)", found);
                continue;
            }
            // Segment faces count in NBFAC and NBFF but in neither the triangles nor the
            // quadrangles.
            ++nbfac;
            ++nbff;
            if (lf.n == 3)
                ++nbftri;
            else if (lf.n == 4)
                ++nbfqua;
            else if (lf.n != 2)
                coelfa_fault(COELFA_SIZE);
            if (lf.n + 3 + u > room) coelfa_fault(COELFA_ROOM);
            const std::int32_t at = static_cast<std::int32_t>(u + 1);
            g4(at) = 0;
            if (lf.n == 2) {
                // Vertices 12 and 7 give the item 1200007. From vertex 21475 on as first vertex
                // the item no longer fits in 32 bits and 0 is stored, so coar3d then depends on
                // the key list. Keys are appended in the order of the positions in GEO4, which
                // lets the readers use a single cursor.
                const std::int64_t key = v[0] * FACE_KEY_BASE + v[1];
                g4(at + 1) = 1;
                g4(at + 2) = key <= INT32_MAX ? static_cast<std::int32_t>(key) : 0;
                g4(at + 3) = fr;
                segkeys.push_back({at, v[0], v[1]});
                u += 4;
            } else {
                g4(at + 1) = lf.n;
                for (int k = 0; k < lf.n; ++k)
                    g4(at + 2 + k) = v[k];
                g4(at + 2 + lf.n) = fr;
                u += lf.n + 3;
            }
            g3(++w3) = at;
            if (bavard <= -6)
                rt::writef(imp, "(10X,' CREATION DE LA FACE ',I6,' DEFINIE EN ',I9)", nbfac, at);
            // After a full walk, last is the tail of the chain, or 0 when the chain was empty. The
            // new face becomes the head in the first word of WORK for vmax, or is linked behind
            // the tail.
            if (last == 0) {
                work[static_cast<std::size_t>(vmax - 1)] = at;
                if (bavard <= -10)
                    rt::writef(imp, "(15X,'INITIALISATION POINTEUR FACE',I6,' ISMAX',I6)", nbfac,
                               vmax);
            } else {
                g4(last) = at;
            }
        }
        // The sub-domain closes the record, which takes nf + 2 words in all; coreas and the sizing
        // of GEO3 in cogeo1 rely on this length.
        g3(++w3) = el.ndsde;
    }
    // The link words become the face numbers.
    std::int32_t number = 0;
    // This must wait until the last element is done, since it destroys the chains. A record takes
    // |n| + 3 words: after a triangle at position 1 the next face starts at 7.
    for (std::int64_t p = 1; p <= u; p += std::abs(g4(p + 1)) + 3)
        g4(p) = ++number;
    lgeo4 = static_cast<std::int32_t>(u);

    if (bavard <= -2) {
        rt::writef(imp,
                   "(/,/,' NB FACES               = ',I9,' NB FACES FRONTIERES      = ',I9,/,"
                   "' NB FACES TRIANGULAIRES = ',I9,' NB FACES QUADRANGULAIRES = ',I9,/,1X,"
                   "19('++++'),/,' NO ELEM | POINTEUR | NB FACE | NREF | FACE DE L ELEMENT',/,"
                   "1X,19('----'))",
                   nbfac, nbff, nbftri, nbfqua);
        // Here p is the position, counted from 1, of the count word. As an offset counted from 0
        // it points to the word after it, the first face position.
        std::int64_t p = 1;
        for (std::int32_t e = 1; e <= nbvol && p <= w3; ++e) {
            const std::int32_t nf = g3(p);
            rt::writef(imp, ROW, e, static_cast<std::int32_t>(p), nf, g3(p + nf + 1),
                       std::span<const std::int32_t>(geo3.subspan(static_cast<std::size_t>(p),
                                                                  static_cast<std::size_t>(nf))));
            p += nf + 2;
        }
        rt::writef(imp, "(2(1X,19('++++'),/,/),' NO FACE | POINTEUR | NB ARET | NREF | SOMMET "
                        "DE LA FACE',/,1X,19('----'))");
        std::size_t s = 0;
        for (std::int64_t q = 1; q <= u;) {
            const std::int32_t n = g4(q + 1), m = std::abs(n);
            // A segment face is printed with its two vertices from the key list, not with its
            // single packed item.
            if (m == 1 && s < segkeys.size() && segkeys[s].pos == q) {
                const std::int32_t two[2] = {segkeys[s].v1, segkeys[s].v2};
                ++s;
                rt::writef(imp, ROW, g4(q), static_cast<std::int32_t>(q), n, g4(q + 2 + m),
                           std::span<const std::int32_t>(two, 2));
            } else {
                rt::writef(imp, ROW, g4(q), static_cast<std::int32_t>(q), n, g4(q + 2 + m),
                           std::span<const std::int32_t>(geo4.subspan(
                               static_cast<std::size_t>(q + 1), static_cast<std::size_t>(m))));
            }
            q += m + 3;
        }
        rt::writef(imp, "(1X,19('++++'),/,/)");
    }
}

// Uses the same chaining as coelfa, by edge number: WORK(v) is the first edge whose larger vertex
// is v, and word 3 of each GEO5 record links to the next edge. Those links stay in GEO5 on return,
// until coreas puts the references in their place. The faces must come in the order of coelfa,
// with the keys in the same order.
void coar3d(std::int32_t ndim, std::span<std::int32_t> geo4, std::int32_t nbfac,
            std::span<std::int32_t> geo5, std::int32_t& lgeo5, std::int32_t& nbaret,
            std::span<std::int32_t> work, std::int32_t nbsom, std::int32_t& nbaf,
            std::span<const SegmentKey> segkeys) {
    constexpr std::string_view ROOM = "(' %% ERREUR COAR3D : PLACE MEMOIRE INSUFFISANTE')";
    const std::int32_t room = clip(lgeo5, geo5.size());
    Words g4(geo4, COELFA_POINTER);
    Words g5(geo5.first(static_cast<std::size_t>(room)), ROOM);
    nbsom = clip(nbsom, work.size());
    std::fill_n(work.begin(), nbsom, 0);
    nbaret = nbaf = 0;
    std::size_t s = 0;
    std::int64_t p = 1;
    std::vector<std::int64_t> verts;
    for (std::int32_t f = 1; f <= nbfac; ++f) {
        const std::int32_t n = g4(p + 1), m = std::abs(n);
        verts.clear();
        // A count of m up to 2 means an open line with m + 1 vertices. Without a matching key the
        // item is split: 1200007 gives 12 and 7.
        if (m <= 2) {
            if (s < segkeys.size() && segkeys[s].pos == p) {
                verts.push_back(segkeys[s].v1);
                verts.push_back(segkeys[s].v2);
                ++s;
            } else {
                const std::int64_t key = g4(p + 2);
                verts.push_back(key / FACE_KEY_BASE);
                verts.push_back(key % FACE_KEY_BASE);
            }
            for (std::int32_t k = 1; k < m; ++k)
                verts.push_back(g4(p + 2 + k) % FACE_KEY_BASE);
        } else {
            for (std::int32_t k = 0; k < m; ++k)
                verts.push_back(g4(p + 2 + k));
        }
        // The vertices were copied beforehand because this loop overwrites them in GEO4, and the
        // last edge of a polygon needs the first vertex again. The modulo closes a polygon; an
        // open line has one vertex more than edges, so it is not closed.
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int64_t a = verts[static_cast<std::size_t>(k)];
            const std::int64_t b = verts[static_cast<std::size_t>((k + 1) % verts.size())];
            const std::int32_t s1 = static_cast<std::int32_t>(std::max(a, b));
            const std::int32_t s2 = static_cast<std::int32_t>(std::min(a, b));
            // An edge is stored from its larger to its smaller vertex, and the sign tells whether
            // the face runs along it that way. The face (4, 9, 7) has the edges 4-9, 9-7 and 7-4,
            // with signs -, + and +.
            const std::int32_t sign = a > b ? 1 : -1;
            if (s1 < 1 || s1 > nbsom) coelfa_fault(COELFA_POINTER);
            std::int32_t e = work[static_cast<std::size_t>(s1 - 1)], last = 0, found = 0;
            while (e != 0) {
                // Edges are numbered in order of creation and linked at the tail, so numbers must
                // grow along a chain and not exceed the edges made so far.
                if (e <= last || e > nbaret) arret(85);
                // Comparing the smaller vertex is enough, since the whole chain has the same
                // larger one.
                if (g5(3 * static_cast<std::int64_t>(e) - 1) == s2) {
                    found = e;
                    break;
                }
                last = e;
                e = g5(3 * static_cast<std::int64_t>(e));
            }
            if (found != 0) {
                std::int32_t& first = g5(3 * static_cast<std::int64_t>(found) - 2);
                // In two dimensions an edge met again lies between faces and so is not on the
                // boundary. Otherwise an edge belongs to the boundary as soon as one boundary face
                // (n > 0) contains it, whatever the order of the faces; an interior face met later
                // does not take the mark away.
                if (ndim == 2)
                    first = -s1;
                else if (n > 0 && first <= 0)
                    first = s1;
            } else {
                found = nbaret + 1;
                const std::int64_t at = 3 * static_cast<std::int64_t>(found);
                // The third word is the last one of the record, so this one test covers the three
                // writes below.
                if (at > room) coelfa_fault(ROOM);
                g5(at - 2) = n > 0 ? s1 : -s1;
                g5(at - 1) = s2;
                g5(at) = 0;
                nbaret = found;
                if (last == 0)
                    work[static_cast<std::size_t>(s1 - 1)] = found;
                else
                    g5(3 * static_cast<std::int64_t>(last)) = found;
            }
            // The edge number replaces the vertex in place; the count and the reference of the
            // face stay as they are.
            g4(p + 2 + k) = sign * found;
        }
        p += m + 3;
    }
    lgeo5 = 3 * nbaret;
    // The marks are final only after the last face, so the boundary edges cannot be counted during
    // the construction.
    for (std::int32_t e = 1; e <= nbaret; ++e)
        if (g5(3 * static_cast<std::int64_t>(e) - 2) > 0) ++nbaf;

    if (iinfo("BAVARD") < -2) {
        const int imp = iinfo("I");
        rt::writef(imp, "(/,' NB ARETES = ',I9,' NB ARETE FRONTIERE = ',I9,/)", nbaret, nbaf);
        rt::OutList edges;
        // Each edge is listed as its number, signed S1, S2 and word 3, which at this point is
        // still the chain link.
        for (std::int32_t e = 1; e <= nbaret; ++e) {
            rt::add_out(edges, e);
            for (int k = 2; k >= 0; --k)
                rt::add_out(edges, g5(3 * static_cast<std::int64_t>(e) - k));
        }
        if (nbaret > 0)
            rt::writef_list(imp,
                            "(3(1X,25('-')),/,3(' |  NB    S1    S2   IP  |'),/,3(' | ',I5,2X,"
                            "I4,1X,I4,1X,I4,' |'))",
                            edges);
        rt::writef(imp, "(3(1X,25('-')),/,/,1X,19('++++'),/,' NO FACE | POINTEUR | NB ARET | "
                        "NREF | ARETES DE LA FACE',/,1X,19('----'))");
        for (std::int64_t q = 1, f = 1; f <= nbfac; ++f) {
            const std::int32_t n = g4(q + 1), m = std::abs(n);
            rt::writef(imp, ROW, g4(q), static_cast<std::int32_t>(q), n, g4(q + 2 + m),
                       std::span<const std::int32_t>(geo4.subspan(static_cast<std::size_t>(q + 1),
                                                                  static_cast<std::size_t>(m))));
            q += m + 3;
        }
        rt::writef(imp, "(1X,19('++++'),/,/)");
    }
}

// Uses WORK twice, first to mark the vertices met and then as the parents of a union-find. WORK is
// overwritten, so the caller must hold nothing of value in it. A vertex outside 1..NBSOM is
// ignored here instead of stopping the run.
void coarbr(std::span<const std::int32_t> geo5, std::int32_t nbaret, std::span<std::int32_t> work,
            std::int32_t nbsom, std::int32_t& ncomp, std::int32_t& nbs, std::int32_t ibord) {
    nbsom = clip(nbsom, work.size());
    nbaret = clip(nbaret, geo5.size() / 3);
    std::fill_n(work.begin(), nbsom, 0);
    auto considered = [&](std::int32_t e) {
        // The first word of an edge is positive for a boundary edge, so its sign is the whole
        // test.
        return ibord != 1 || geo5[3 * static_cast<std::size_t>(e)] > 0;
    };
    auto vertex = [&](std::int32_t v) { return v >= 1 && v <= nbsom; };
    for (std::int32_t e = 0; e < nbaret; ++e) {
        if (!considered(e)) continue;
        const std::int32_t a = std::abs(geo5[3 * static_cast<std::size_t>(e)]);
        const std::int32_t b = geo5[3 * static_cast<std::size_t>(e) + 1];
        if (vertex(a)) work[static_cast<std::size_t>(a - 1)] = 1;
        if (vertex(b)) work[static_cast<std::size_t>(b - 1)] = 1;
    }
    // The marks must be counted now, because the next step overwrites them.
    nbs = static_cast<std::int32_t>(std::count(work.begin(), work.begin() + nbsom, 1));
    // Union-find over the vertices, WORK(v) the parent of v.
    std::iota(work.begin(), work.begin() + nbsom, 1);
    auto find = [&](std::int32_t v) {
        while (work[static_cast<std::size_t>(v - 1)] != v) {
            std::int32_t& parent = work[static_cast<std::size_t>(v - 1)];
            // Each step links a vertex to its grandparent, which shortens the path for later
            // searches without recursion.
            parent = work[static_cast<std::size_t>(parent - 1)];
            v = parent;
        }
        return v;
    };
    // Each vertex met starts as a component of its own, and an edge that joins two different ones
    // removes one. A triangle goes from 3 to 2 to 1, and its third edge changes nothing. Vertices
    // on no considered edge are not counted.
    ncomp = nbs;
    for (std::int32_t e = 0; e < nbaret; ++e) {
        if (!considered(e)) continue;
        const std::int32_t a = std::abs(geo5[3 * static_cast<std::size_t>(e)]);
        const std::int32_t b = geo5[3 * static_cast<std::size_t>(e) + 1];
        if (!vertex(a) || !vertex(b)) continue;
        const std::int32_t ra = find(a), rb = find(b);
        if (ra != rb) {
            --ncomp;
            work[static_cast<std::size_t>(ra - 1)] = rb;
        }
    }
}

// Reads NOP5 again in the same order as coelfa, with g following in GEO3, so the two stay in step.
// When several elements share an edge or a vertex, the reference of the last one read remains.
void coreas(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t ianop5,
            std::int32_t ne, std::span<const std::int32_t> geo3, std::span<const std::int32_t> geo4,
            std::span<std::int32_t> geo5, std::span<std::int32_t> geo7) {
    auto in = [](std::span<const std::int32_t> s, std::int64_t i) {
        if (i < 1 || i > static_cast<std::int64_t>(s.size())) coelfa_fault(COELFA_POINTER);
        return s[static_cast<std::size_t>(i - 1)];
    };
    Words g5(geo5, COELFA_POINTER);
    Words g7(geo7, COELFA_POINTER);
    Unpacked el;
    std::int32_t ia = ianop5;
    std::int64_t g = 1;
    for (std::int32_t e = 1; e <= ne; ++e) {
        el.next(M, ianop2, ianop4, ia);
        // GEO3 covers the first NBVOL records only, while NE may be larger. Records beyond its end
        // give references to their vertices but touch no edge.
        const bool in_geo3 = g <= static_cast<std::int64_t>(geo3.size());
        const std::int32_t nf = in_geo3 ? in(geo3, g) : 0;
        const std::int32_t ns = nbsome(el.ncge);
        // These elements have a single face, whose k-th edge takes the k-th reference after those
        // of the points. Edges of a segment get 0, which also clears the chain link left in that
        // word.
        if (in_geo3 && nf >= 1 && el.ncge < 5) {
            const std::int32_t face = std::abs(in(geo3, g + 1));
            const std::int32_t m = std::abs(in(geo4, face + 1));
            for (std::int32_t k = 1; k <= m; ++k) {
                const std::int32_t edge = std::abs(in(geo4, face + 1 + k));
                const std::int32_t ref = el.ncge == 2 ? 0
                                         : el.npo + k <= 27
                                             ? el.nref[static_cast<std::size_t>(el.npo + k - 1)]
                                             : 0;
                g5(3 * static_cast<std::int64_t>(edge)) = ref;
            }
        } else if (in_geo3 && el.ncge >= 5 && el.ncge <= 7) {
            const auto& pairs = local_edges[static_cast<std::size_t>(el.ncge)];
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                // Word g of GEO3 is the face count, so local face j is at g + j. The first edge of
                // a tetrahedron pairs faces 3 and 1, (1, 2, 4) and (1, 3, 2), which meet in the
                // edge 1-2.
                const std::int32_t if1 = in(geo3, g + pairs[k][0]);
                const std::int32_t if2 = in(geo3, g + pairs[k][1]);
                const std::int32_t f1 = std::abs(if1), f2 = std::abs(if2);
                const std::int32_t m1 = std::abs(in(geo4, f1 + 1)), m2 = std::abs(in(geo4, f2 + 1));
                std::int32_t common = 0;
                // Absolute values are compared because the two faces may run along their common
                // edge in opposite directions.
                for (std::int32_t a = 1; a <= m1 && common == 0; ++a)
                    for (std::int32_t b = 1; b <= m2 && common == 0; ++b)
                        if (std::abs(in(geo4, f1 + 1 + a)) == std::abs(in(geo4, f2 + 1 + b)))
                            common = std::abs(in(geo4, f1 + 1 + a));
                if (common == 0) {
                    rt::writef(iinfo("IMPRIMANTE"),
                               "(' %% ERREUR COREAS: IE =',I9,' IA = ',I9,' IF1 = ',I9,' IF2 = "
                               "',I9)",
                               e, static_cast<std::int32_t>(k + 1), if1, if2);
                    arret(85);
                }
                // Edge references follow the ns vertex references; as k starts at 0, the first
                // edge of a tetrahedron reads index 4.
                g5(3 * static_cast<std::int64_t>(common)) =
                    el.nref[static_cast<std::size_t>(ns) + k];
            }
        }
        for (std::int32_t k = 0; k < el.npo; ++k)
            g7(el.points[static_cast<std::size_t>(k)]) = el.nref[static_cast<std::size_t>(k)];
        // Moves over the count, the nf positions and the sub-domain to the next element.
        if (in_geo3) g += nf + 2;
    }
}

// Works through one memory M in a fixed order. GEO7 is reserved first to lend its words as work
// space, then GEO3, GEO4 and GEO5 are built, each from the one before. The references come after
// the component counts, which still need the work space, and GEO2 is written last, when its counts
// are known.
void cogeo1(SuperArray& M, std::span<std::int32_t> tnopo, std::span<std::int32_t> tgeom,
            std::int32_t& iopt) {
    const int imp = iinfo("I");
    // Five triples, NOP1 to NOP5, and seven triples, GEO1 to GEO7, each made of name, address and
    // length.
    if (tnopo.size() < 15 || tgeom.size() < 21) coelfa_fault(COELFA_POINTER);
    // Triple i of the tables (0: NOP1 and GEO1).
    auto naddr = [&](int i) { return tnopo[3 * static_cast<std::size_t>(i) + 1]; };
    auto nlen = [&](int i) { return tnopo[3 * static_cast<std::size_t>(i) + 2]; };
    auto gname = [&](int i) { return char4(tgeom[3 * static_cast<std::size_t>(i)]); };
    auto gaddr = [&](int i) -> std::int32_t& { return tgeom[3 * static_cast<std::size_t>(i) + 1]; };
    auto glen = [&](int i) -> std::int32_t& { return tgeom[3 * static_cast<std::size_t>(i) + 2]; };
    // Triple indices start at 0, so index 1 is NOP2, 3 is NOP4 and 4 is NOP5.
    const std::int32_t ianop2 = naddr(1), ianop4 = naddr(3), ianop5 = naddr(4);
    auto nop2 = [&](int w) { return M[ianop2 + w - 1]; };
    const std::int32_t ndim = nop2(1), ne = nop2(5), nseg = nop2(7), ntri = nop2(8), nqua = nop2(9),
                       ntet = nop2(10), npent = nop2(11), nhex = nop2(12), nsup = nop2(13),
                       np = nop2(22), ntycoo = nop2(23);
    if (nsup != 0) {
        rt::writef(imp, "(' %% ERREUR KORT:COGEO1 : NSUP DOIT ETRE NUL ')");
        stop_error();
    }
    std::int32_t iexist = 0, ipos = 0;
    // GEO7, the vertex references, first serves as the vertex-indexed work array.
    glen(6) = std::max(np, 0);
    readre(1, gname(6), gaddr(6), glen(6), M, iexist);
    // The sum is formed in 64 bits so that it can be tested before it is narrowed.
    const std::int64_t nbvol64 =
        static_cast<std::int64_t>(nseg) + ntri + nqua + ntet + npent + nhex;
    if (nbvol64 > std::numeric_limits<std::int32_t>::max()) {
        rt::writef(imp, "(' %% ERREUR KORT:COGEO1 : NOMBRE D''ELEMENTS HORS DES ENTIERS ')");
        stop_error();
    }
    const auto nbvol = static_cast<std::int32_t>(nbvol64);
    // A GEO3 record takes nf + 2 words: 3 for an element with one face, 6, 7 and 8 for the volumes
    // with 4, 5 and 6 faces. Two tetrahedra and one triangle need 15 words. coreas uses this
    // length to find the end of the elements with faces.
    const std::int64_t l3 =
        3 * (static_cast<std::int64_t>(nseg) + ntri + nqua) + 6 * static_cast<std::int64_t>(ntet) +
        7 * static_cast<std::int64_t>(npent) + 8 * static_cast<std::int64_t>(nhex);
    glen(2) = static_cast<std::int32_t>(std::clamp<std::int64_t>(l3, 1, M.size()));
    readre(1, gname(2), gaddr(2), glen(2), M, iexist);
    // This view is kept until the end of the function, so GEO7 must stay at its address in M
    // through the reservations that follow.
    auto work = M.ints(gaddr(6), glen(6));

    // GEO4 takes all the free memory, then is shrunk to the faces built.
    std::int32_t lgeo4 = 0;
    maxtam(M, ipos, lgeo4);
    readre(1, gname(3), gaddr(3), lgeo4, M, iexist);
    std::int32_t nbfac = 0, nbftri = 0, nbfqua = 0, nbff = 0;
    std::vector<SegmentKey> segkeys;
    coelfa(M, ianop2, ianop4, ianop5, nbvol, M.ints(gaddr(2), glen(2)), M.ints(gaddr(3), lgeo4),
           lgeo4, nbfac, nbftri, nbfqua, work, np, nbff, segkeys);
    // LGEO4 now holds the words used. The shrink must come before the next maxtam, or GEO4 would
    // still hold the memory that GEO5 needs.
    glen(3) = lgeo4;
    if (lgeo4 > 0) readre(1, gname(3), gaddr(3), lgeo4, M, iexist);
    if (nbfac == 0) {
        rt::writef(imp,
                   "(' %% ERREUR KORT:COGEO1 : LES NOMBRE DE VOLUMES (',I5,')  ET DE FACES "
                   "(',I5,') SONT NULLES ')",
                   nbvol, nbfac);
        rt::writel(imp, "KORT.COGEO1 2000");
        stop_error();
    }

    // GEO5 the same way.
    std::int32_t lgeo5 = 0, nbaret = 0, nbaf = 0;
    maxtam(M, ipos, lgeo5);
    readre(1, gname(4), gaddr(4), lgeo5, M, iexist);
    // NBAF and the signs in GEO5 come from here, and the component counts below read those signs.
    coar3d(ndim, M.ints(gaddr(3), glen(3)), nbfac, M.ints(gaddr(4), lgeo5), lgeo5, nbaret, work, np,
           nbaf, segkeys);

    std::int32_t ncomp_mesh = 1, nbsf = 0;
    const auto geo5 = M.ints(gaddr(4), lgeo5);
    // The first call counts the components of the boundary into IOPT and its vertices into NBSF;
    // the second takes all edges. With a positive IOPT the value given is kept and goes into GEO2
    // unchanged, and the component count of the mesh stays 1.
    if (iopt <= 0) {
        coarbr(geo5, nbaret, work, np, iopt, nbsf, 1);
        std::int32_t met = 0;
        coarbr(geo5, nbaret, work, np, ncomp_mesh, met, 0);
        // A difference means that some points lie on no edge. It is only reported, and the
        // construction goes on.
        if (met != np)
            rt::writef(imp,
                       "(/,' **WARNING COGEO1: VOTRE MAILLAGE N''EST PAS',' CORRECT : LE "
                       "NOMBRE DE SOMMET ',I6,' ET LE NOMBRE CALCULE',I6,' SONT "
                       "DIFFERENTS',/)",
                       np, met);
    } else {
        clcnsf(geo5, nbaret, work, np, nbsf);
    }

    glen(4) = lgeo5;
    if (lgeo5 > 0) readre(1, gname(4), gaddr(4), lgeo5, M, iexist);

    // GEO6, the one-word coordinates: a copy of NOP4, or its values converted to one-word
    // reals when they are two-word reals.
    if (ntycoo == 5) {
        // NOP4 has two words per value here, so no more than half its length can be read. In two
        // dimensions 100 points give 200 words, taken from 400. The conversion to one word loses
        // digits.
        glen(5) = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(ndim) * np, 0, nlen(3) / 2));
        readre(2, gname(5), gaddr(5), glen(5), M, iexist);
        for (std::int32_t k = 0; k < glen(5); ++k)
            M.r(gaddr(5) + k) = static_cast<float>(M.d(ianop4 + 2 * static_cast<std::int64_t>(k)));
    } else {
        glen(5) = nlen(3);
        readre(2, gname(5), gaddr(5), glen(5), M, iexist);
        trtata(M, ianop4, gaddr(5), glen(5));
    }

    // The vertex references: vertices of no element keep 0.
    std::fill(work.begin(), work.end(), 0);
    // The work words were cleared just before because they still held the parents left by the
    // component search, which would otherwise pass for references. From here on they are the final
    // GEO7.
    coreas(M, ianop2, ianop4, ianop5, ne, M.ints(gaddr(2), glen(2)), M.ints(gaddr(3), glen(3)),
           M.ints(gaddr(4), glen(4)), work);

    glen(1) = 20;
    readre(1, gname(1), gaddr(1), 20, M, iexist);
    // The order is that of the GEO2 words, which readers address by position. Word 15 is IOPT as
    // it stands after the component step; the last five words are 0.
    const std::int32_t geo2[20] = {ndim, np,    nbaret, nbfac, nbvol, ntri, nqua,
                                   ntet, npent, nhex,   nbsf,  nbaf,  nbff, ncomp_mesh,
                                   iopt, 0,     0,      0,     0,     0};
    for (int k = 0; k < 20; ++k)
        M[gaddr(1) + k] = geo2[k];
    // GEO1 has no content, so its length is set to 0.
    glen(0) = 0;
}

} // namespace base
