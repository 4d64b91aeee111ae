// The matching of vertices, edges and faces where two glued meshes meet, and the element
// records of the glued mesh.
#include "gen2d/operators/gluing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/element_codes.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/recolc.h"
#include "gen2d/subdivide/catalogue.h"
#include "runtime/format.h"

namespace ops {

namespace {

// A record of a mesh whose nodes are its points, with the positions of its reference groups.
struct Rec {
    RecordView r;
    // The fields from ipf to ips are 1-based positions in NOP5 of the first face, edge and point
    // reference, 0 when the record has no such group. npr is the number of words from ips to the
    // end of the record, so it bounds what may be read as point references.
    std::int32_t nv = 0, ipf = 0, ipa = 0, ips = 0, npr = 0;
};

// Parses the record at POS with NCOPNP = 1, the whole span being the limit. Codes outside 1 to 10,
// and code 8, get nv = 0, so such an element never has a vertex, edge or face listed; the cap by
// nno keeps a vertex number within the nodes that the record holds.
Rec record(std::span<const std::int32_t> n5, std::int32_t pos, const char* routine) {
    Rec x;
    if (!record_at(n5, static_cast<std::int32_t>(n5.size()), 1, pos, x.r))
        record_fault(routine, pos, "ENREGISTREMENT AU-DELA DU TABLEAU");
    const std::int32_t code = x.r.code;
    x.nv = code >= 1 && code <= 10 && code != 8 ? std::min(base::nbsome(code), x.r.nno) : 0;
    // The groups follow the kind word in the order faces, edges, points; kind 3 has points alone,
    // kind 2 edges and points, another kind all three. With the kind word at 10, one face and four
    // edges, kind 1 gives ipf = 11, ipa = 12 and ips = 16; kind 2 gives ipa = 11 and ips = 15.
    if (x.r.nref > 0) {
        const std::int32_t nf = std::max(base::nbface(code), 0),
                           na = std::max(base::nbaret(code), 0);
        std::int32_t p = x.r.iref + 1;
        if (x.r.kind != 2 && x.r.kind != 3) {
            x.ipf = p;
            p += nf;
        }
        if (x.r.kind != 3) {
            x.ipa = p;
            p += na;
        }
        x.ips = p;
        x.npr = x.r.next - p;
        // A negative rest means that the face and edge groups run past the record. Stopping here
        // keeps the later writes through ipf and ipa out of the next record.
        if (x.npr < 0) record_fault(routine, pos, "REFERENCES INCOMPLETES");
    }
    return x;
}

std::int32_t word(std::span<const std::int32_t> n5, std::int64_t k) {
    return n5[static_cast<std::size_t>(k - 1)];
}
std::int32_t node(std::span<const std::int32_t> n5, const Rec& x, std::int32_t v) {
    // The nodes start at word at + 4 and V counts from 1, hence the 3.
    return word(n5, x.r.at + 3 + v);
}
std::int32_t pref(std::span<const std::int32_t> n5, const Rec& x, std::int32_t v) {
    // A missing group and a point group shorter than the vertex count both read as reference 0.
    return x.ips > 0 && v <= x.npr ? word(n5, x.ips + v - 1) : 0;
}
std::int32_t eref(std::span<const std::int32_t> n5, const Rec& x, std::int32_t e) {
    return x.ipa > 0 ? word(n5, x.ipa + e - 1) : 0;
}
std::int32_t fref(std::span<const std::int32_t> n5, const Rec& x, std::int32_t f) {
    return x.ipf > 0 ? word(n5, x.ipf + f - 1) : 0;
}

// Local edges of an element code: the count and the ends of edge e.
std::int32_t edge_count(std::int32_t code) {
    // Codes without local edges here return 0, so the edge loop of list_entities does nothing for
    // them and, as no edge is listed, their faces are not looked at either.
    if (code >= 3 && code <= 7) return base::nbaret(code);
    return code == 9 ? 2 : 0;
}
std::int32_t edge_end(std::int32_t code, std::int32_t e, std::int32_t end) {
    if (code == 9) return e + end - 1; // (1, 2) and (2, 3)
    return subdiv::edge_end(code, e, end);
}

std::int32_t& at(std::span<std::int32_t> v, std::int64_t k) {
    return v[static_cast<std::size_t>(k - 1)];
}

// The entries of one mesh's list and their keys.
struct Listed {
    std::vector<GlueEntry> e;
    // Entry k of e goes with entry k of key, and for faces with entry k of verts and local. For
    // edges these last two stay empty, which sort_listed uses to tell the two cases apart.
    std::vector<std::int64_t> key;
    std::vector<std::array<std::int32_t, 4>> verts; // faces: the sorted vertices
    std::vector<std::array<std::int32_t, 4>> local; // faces: the vertices in local order
};

// Puts the list in ascending order of key. trire3 moves the keys and three words per entry but
// knows nothing of the references or vertex lists, so the third word carries the old index and the
// other vectors are rebuilt from it. Entries with equal keys come out next to each other, in no
// promised order.
void sort_listed(Listed& l) {
    const std::int32_t n = static_cast<std::int32_t>(l.e.size());
    if (n < 2) return;
    std::vector<std::int32_t> words;
    for (const auto& x : l.e) {
        words.push_back(x.pos);
        words.push_back(x.local);
        words.push_back(static_cast<std::int32_t>(&x - l.e.data())); // the entry's index
    }
    trire3(l.key, words, n);
    std::vector<GlueEntry> e;
    std::vector<std::array<std::int32_t, 4>> v, lo;
    for (std::int32_t k = 0; k < n; ++k) {
        const auto idx = static_cast<std::size_t>(words[static_cast<std::size_t>(3 * k + 2)]);
        e.push_back(l.e[idx]);
        if (!l.verts.empty()) {
            v.push_back(l.verts[idx]);
            lo.push_back(l.local[idx]);
        }
    }
    l.e = std::move(e);
    l.verts = std::move(v);
    l.local = std::move(lo);
}

// Lists the edges (and, in 3D, the faces) of the concerned elements whose ends are glued, for
// mesh M (1 or 2); the vertices are marked by MARKED.
void list_entities(GlueState& g, int mesh, Listed& edges, Listed& faces) {
    const auto n5 = mesh == 1 ? g.n51 : g.n52;
    // One more than the largest point number of either mesh, so that a pair of ends packs into one
    // key without collision. With K = 101 the ends 12 and 7 give 12 * 101 + 7 = 1219, and
    // edge_line gets them back as 1219 % 101 = 7 and 1219 / 101 = 12. The key is 64 bits wide
    // because the product can pass the 32-bit range: 50000 * 50001 already does.
    const std::int64_t K = std::max(g.np1, g.np2) + 1;
    // ielr holds the nbe1 record positions of mesh 1 first, then those of mesh 2. The part before
    // this mesh is copied unchanged and the list is rebuilt in kept, since mesh 2 may lose
    // elements on the way.
    const std::size_t first = mesh == 1 ? 0 : static_cast<std::size_t>(g.nbe1);
    const std::size_t last = mesh == 1 ? static_cast<std::size_t>(g.nbe1) : g.ielr.size();
    std::vector<std::int32_t> kept(g.ielr.begin(),
                                   g.ielr.begin() + static_cast<std::ptrdiff_t>(first));
    const char* routine = g.ndim == 3 ? "REFCO3" : "REFCO2";
    for (std::size_t c = first; c < last; ++c) {
        const std::int32_t pos = g.ielr[c];
        const Rec x = record(n5, pos, routine);
        // Indexed by local vertex 1 to 8; slot 0 is unused.
        std::array<bool, 9> marked{};
        std::array<std::int32_t, 9> m1{}; // the mesh-1 number of each vertex
        bool any = false;
        for (std::int32_t v = 1; v <= std::min(x.nv, 8); ++v) {
            const std::int32_t n = node(n5, x, v);
            const std::int32_t r = pref(n5, x, v);
            // Mesh 1 must be listed before mesh 2: this branch stores the point references in rp1,
            // and the other branch compares with them. When several elements hold the same point,
            // the last one visited gives the reference.
            if (mesh == 1) {
                at(g.rp1, n) = r;
                marked[static_cast<std::size_t>(v)] = at(g.poc1, n) != 0;
                m1[static_cast<std::size_t>(v)] = n;
            } else {
                // Partner of the point in mesh 1, 0 when it has none. From here on the vertices of
                // mesh 2 go by their mesh 1 numbers, which is what makes the edge and face keys of
                // the two meshes comparable.
                const std::int32_t i = at(g.poc2, n);
                if (i == 0) continue;
                // In 3D the references must be equal; in 2D the sign is ignored, so -3 and 3
                // agree, and rec2t5 later gives the point the signed value of mesh 1.
                const bool same =
                    g.ndim == 3 ? at(g.rp1, i) == r : std::abs(at(g.rp1, i)) == std::abs(r);
                if (!same) {
                    // With iopt 0 the pair stays glued and its common reference becomes 0; rp2
                    // gets the negative partner as a record of this. Another element that meets
                    // the same pair repeats the same writes, which changes nothing.
                    if (g.iopt == 0) {
                        at(g.rp1, i) = 0;
                        at(g.rp2, n) = -i;
                    } else {
                        // With another iopt the pair is taken apart in both directions, and rp2
                        // keeps the positive partner for report_points and for the lowering of
                        // npc. The vertex stays unmarked, so no edge or face of this element can
                        // use it. The list of mesh 1, made earlier, may still hold entries at that
                        // point; the merge steps past those whose key has no equal in mesh 2.
                        at(g.poc2, n) = 0;
                        at(g.poc1, i) = 0;
                        at(g.rp2, n) = i;
                        continue;
                    }
                }
                marked[static_cast<std::size_t>(v)] = true;
                m1[static_cast<std::size_t>(v)] = i;
            }
            any = any || marked[static_cast<std::size_t>(v)];
        }
        // Rejected pairs can leave an element of mesh 2 without a glued vertex. Dropping it here
        // keeps rec2t5 from visiting it; nbe2 is recomputed at the end to match.
        if (mesh == 2 && !any) continue; // out of the concerned elements
        kept.push_back(pos);
        const std::int32_t code = x.r.code;
        std::int32_t listed = 0;
        for (std::int32_t e = 1; e <= edge_count(code); ++e) {
            const std::int32_t a = edge_end(code, e, 1), b = edge_end(code, e, 2);
            if (a > x.nv || b > x.nv || !marked[static_cast<std::size_t>(a)] ||
                !marked[static_cast<std::size_t>(b)])
                continue;
            const std::int64_t na = m1[static_cast<std::size_t>(a)],
                               nb = m1[static_cast<std::size_t>(b)];
            edges.e.push_back({pos, e, eref(n5, x, e)});
            // The larger end leads, so the key does not depend on the direction in which an
            // element runs along the edge.
            edges.key.push_back(std::max(na, nb) * K + std::min(na, nb));
            ++listed;
        }
        // A face with all its vertices marked has marked edges as well, so an element without a
        // listed edge can be passed over.
        if (g.ndim != 3 || listed == 0 || code < 5 || code > 7) continue;
        for (std::int32_t f = 1; f <= base::nbface(code); ++f) {
            const std::int32_t size = subdiv::face_size(code, f) == 4 ? 4 : 3;
            std::array<std::int32_t, 4> vs{};
            bool all = true;
            for (std::int32_t k = 1; k <= size; ++k) {
                const std::int32_t v = subdiv::face_vertex(code, f, k);
                all = all && v <= x.nv && marked[static_cast<std::size_t>(v)];
                vs[static_cast<std::size_t>(k - 1)] =
                    v <= x.nv ? m1[static_cast<std::size_t>(v)] : 0;
            }
            if (!all) continue;
            // Stored before the sort: the messages print the face in the vertex order of its
            // element, while the comparison needs the sorted one.
            faces.local.push_back(vs);
            // The vertices ascending (a triangle keeps its 0 in the fourth place).
            for (std::int32_t a = 1; a < size; ++a)
                for (std::int32_t b = a;
                     b > 0 && vs[static_cast<std::size_t>(b - 1)] > vs[static_cast<std::size_t>(b)];
                     --b)
                    std::swap(vs[static_cast<std::size_t>(b - 1)], vs[static_cast<std::size_t>(b)]);
            faces.e.push_back({pos, f, fref(n5, x, f)});
            // The sum is only a first sieve. The quadrilateral 9, 4, 7, 2 sorts to 2, 4, 7, 9 and
            // gets 2 + 4 + 7 = 13, but the triangle 1, 5, 7 gets 13 too, so equal keys must be
            // confirmed by comparing verts.
            faces.key.push_back(static_cast<std::int64_t>(vs[0]) + vs[1] + vs[2]);
            faces.verts.push_back(vs);
        }
    }
    // The entries after those of this mesh stay as they are.
    kept.insert(kept.end(), g.ielr.begin() + static_cast<std::ptrdiff_t>(last), g.ielr.end());
    // Replaced only after the loop, which reads ielr by index up to the old bounds.
    g.ielr = kept;
    if (mesh == 2) g.nbe2 = static_cast<std::int32_t>(kept.size()) - g.nbe1;
}

// The report on the points of mesh 2 and the lowering of NPC.
void report_points(GlueState& g) {
    const int imp = printer();
    const std::int32_t bavard = print_level();
    std::int32_t rejected = 0;
    for (std::int32_t j = 1; j <= g.np2; ++j) {
        // The sign tells the two outcomes of list_entities apart: negative for a pair glued with
        // its reference set to 0, positive for a pair taken apart, 0 for a point without conflict.
        // The absolute value is the mesh 1 point.
        const std::int32_t v = at(g.rp2, j);
        if (v < 0 && bavard > 4)
            rt::writef(imp,
                       g.ndim == 3 ? "('  P1 : ',I6,' ET P2 : ',I6,' RECOLLES , REFERENCE A ZERO ')"
                                   : "('   P1 : ',I6,' ET P2 : ',I6,' RECOLLES , REFERENCE MISE A "
                                     "ZERO ')",
                       -v, j);
        if (v > 0) {
            ++rejected;
            if (bavard > 4)
                rt::writef(imp,
                           g.ndim == 3 ? "('  P1 : ',I6,' ET P2 : ',I6,' NON RECOLLES , REFERENCE "
                                         "DIFFERENTE')"
                                       : "('   P1 : ',I6,' ET P2 : ',I6,' NON RECOLLES , REFERENCE "
                                         "DIFFERENTE')",
                           v, j);
        }
    }
    if (bavard > 2)
        rt::writef(imp,
                   "(/,' NOMBRE DE SOMMETS CONFONDUS GEOMETRIQUEMENT   : ',I6,/,"
                   "' NOMBRE DE SOMMETS CONFONDUS EFFECTIVEMENT     : ',I6,/,"
                   "' NOMBRE DE SOMMETS CONFONDUS REJETTES          : ',I6,/)",
                   g.npc, g.npc - rejected, rejected);
    // Must come after the printed counts, which need the old value, and must run once per
    // matching, since a second call would subtract the same rejections again. The closing counts
    // of refco2 and refco3 and the renumbering in rec2t5 use the lowered value.
    g.npc -= rejected;
}

void edge_counts(std::int32_t confounded, std::int32_t glued, std::int32_t rejected) {
    if (print_level() > 2)
        rt::writef(printer(),
                   "(/,' NOMBRE D''ARETES CONFONDUES GEOMETRIQUEMENT    : ',I6,/,"
                   "' NOMBRE D''ARETES CONFONDUES EFFECTIVEMENT      : ',I6,/,"
                   "' NOMBRE D''ARETES CONFONDUES REJETTEES          : ',I6,/)",
                   confounded, glued, rejected);
}

// The matching overwrites the reference of an entry with -100 when it is glued although the
// references differ. Those entries are what rec2t5 needs: their pos and local lead to the word to
// be zeroed.
std::vector<GlueEntry> marked_only(const Listed& l) {
    std::vector<GlueEntry> out;
    for (const auto& e : l.e)
        if (e.ref == -100) out.push_back(e);
    return out;
}

// The line of a glued edge whose references differ.
void edge_line(const GlueState& g, std::int64_t key, std::int32_t r1, std::int32_t r2, bool glued) {
    // Must be the same K as in list_entities, or the key splits into wrong ends. The remainder is
    // the smaller point number and the quotient the larger; poc1 then turns both into mesh 2
    // numbers for the second half of the line.
    const std::int64_t K = std::max(g.np1, g.np2) + 1;
    const std::int32_t a = static_cast<std::int32_t>(key % K),
                       b = static_cast<std::int32_t>(key / K);
    const std::int32_t pa = g.poc1[static_cast<std::size_t>(a - 1)];
    const std::int32_t pb = g.poc1[static_cast<std::size_t>(b - 1)];
    if (g.ndim == 3)
        rt::writef(printer(),
                   glued ? "('  A1 : ',I6,' - ',I6,' REF(',I6,')  ET  A2 : ',I6,' - ',I6,' REF(',"
                           "I6,')  RECOLLEES , REFERENCE MISE A ZERO ')"
                         : "('  A1 : ',I6,' - ',I6,' REF(',I6,')  ET  A2 : ',I6,' - ',I6,' REF(',"
                           "I6,')  NON RECOLLEES , REFERENCES DIFFERENTES ')",
                   a, b, r1, pa, pb, r2);
    else
        rt::writef(printer(),
                   glued ? "('   A1 : ',I6,' - ',I6,' REF(',I6,') ET A2 : ',I6,' - ',I6,' REF(',I6,"
                           "')  RECOLLEES , REFERENCE MISE A ZERO ')"
                         : "('   A1 : ',I6,' - ',I6,' REF(',I6,') ET A2 : ',I6,' - ',I6,' REF(',I6,"
                           "')   NON RECOLLEES , REFERENCES DIFFERENTES ')",
                   a, b, r1, pa, pb, r2);
}

} // namespace

// Heap sort in place, ascending, of N keys with three words attached to each; KEYS needs N words
// and ENTRIES 3 * N. It is not stable, so callers may not count on the order of equal keys.
void trire3(std::span<std::int64_t> keys, std::span<std::int32_t> entries, std::int32_t n) {
    // Needed for N = 1 as well as for 0: the loop ends when r comes down to 1, and starting from 1
    // it would step over that value and go on to index 0.
    if (n < 2) return;
    auto key = [&](std::int32_t i) -> std::int64_t& {
        return keys[static_cast<std::size_t>(i - 1)];
    };
    auto ent = [&](std::int32_t i) {
        return entries.subspan(static_cast<std::size_t>(3 * (i - 1)), 3);
    };
    auto copy = [&](std::int32_t to, std::int32_t from) {
        key(to) = key(from);
        std::ranges::copy(ent(from), ent(to).begin());
    };
    // Positions above n / 2 have no children, so the heap is built from n / 2 down to 1. For n =
    // 5, l starts at 3 and positions 2 and 1 are sifted; after that l stays 1 and r shrinks.
    std::int32_t l = n / 2 + 1, r = n;
    for (;;) {
        std::int64_t held;
        std::array<std::int32_t, 3> he{};
        if (l > 1) {
            --l;
            held = key(l);
            std::ranges::copy(ent(l), he.begin());
        } else {
            // Extraction: the last entry is held, the largest moves from the root to position r,
            // and the held one is sifted down from the root. Holding it first matters because the
            // copy overwrites it. Keys 3, 1, 2 form a heap already; the 3 goes to place 3, then
            // the 2 to place 2, and the 1 fills place 1.
            held = key(r);
            std::ranges::copy(ent(r), he.begin());
            copy(r, 1);
            --r;
            if (r == 1) {
                key(1) = held;
                std::ranges::copy(he, ent(1).begin());
                return;
            }
        }
        std::int32_t i = l, j = 2 * l;
        while (j <= r) {
            // Takes the larger child; the test j < r comes first so that the entry beyond the
            // heap, already in its final place, is not compared.
            if (j < r && key(j) < key(j + 1)) ++j;
            if (held < key(j)) {
                copy(i, j);
                i = j;
                j = 2 * j;
            } else {
                break;
            }
        }
        // The loop moved children up into the hole without writing the held entry, which lands
        // here once, whether or not anything moved.
        key(i) = held;
        std::ranges::copy(he, ent(i).begin());
    }
}

// Finds the elements that touch a paired point, once poc1 and poc2 are filled. Every node of a
// record is tested, and a record counts once however many of its nodes are paired. Positions are
// those in the mesh's own NOP5, which is why rec2t5 shifts the ones of mesh 2.
void renuel(GlueState& g) {
    g.ielr.clear();
    auto walk = [&](std::span<const std::int32_t> n5, std::int32_t ne,
                    std::span<const std::int32_t> poc) {
        std::int32_t count = 0;
        walk_nop5(n5, ne, static_cast<std::int32_t>(n5.size()), 1, "RENUEL",
                  [&](std::int32_t, const RecordView& r) {
                      bool concerned = false;
                      for (std::int32_t k = 1; k <= r.nno; ++k) {
                          const std::int32_t v = word(n5, r.at + 3 + k);
                          concerned = concerned || poc[static_cast<std::size_t>(v - 1)] != 0;
                      }
                      if (concerned) {
                          g.ielr.push_back(r.at);
                          ++count;
                      }
                  });
        return count;
    };
    // Mesh 1 goes first, as nbe1 is the border between the two parts of ielr.
    g.nbe1 = walk(g.n51, g.ne1, g.poc1);
    g.nbe2 = walk(g.n52, g.ne2, g.poc2);
    if (print_level() > 4)
        rt::writef(printer(),
                   "(/,' NOMBRE D''ELEMENTS DU MAILLAGE 1 CONCERNES : ',I6,/,"
                   "' NOMBRE D''ELEMENTS DU MAILLAGE 2 CONCERNES : ',I6,/)",
                   g.nbe1, g.nbe2);
}

// Matches the points and edges of two plane meshes. Both lists are made with mesh 1 numbers,
// sorted by key and merged; the edges that lose their reference go to rep1 and rep2 for rec2t5.
// The calls keep a strict order: mesh 1 fills rp1, rp2 is cleared, mesh 2 is compared, and the
// report then lowers npc.
void refco2(GlueState& g) {
    Listed e1, e2, f1, f2;
    list_entities(g, 1, e1, f1);
    // list_entities writes rp2 only for pairs in conflict, so old values would be reported and
    // counted as conflicts.
    std::ranges::fill(g.rp2, 0);
    list_entities(g, 2, e2, f2);
    report_points(g);
    // An edge that two concerned elements of one mesh share is listed once.
    for (Listed* l : {&e1, &e2}) {
        // The merge below moves one step in both lists on a match, so it needs ascending keys
        // without repeats; the sort also brings the repeats side by side for the loop that drops
        // them.
        sort_listed(*l);
        Listed u;
        for (std::size_t k = 0; k < l->e.size(); ++k)
            if (k == 0 || l->key[k] != l->key[k - 1]) {
                u.e.push_back(l->e[k]);
                u.key.push_back(l->key[k]);
            }
        *l = std::move(u);
    }
    std::int32_t confounded = 0, glued = 0, rejected = 0;
    std::size_t k = 0, m = 0;
    while (k < e1.e.size() && m < e2.e.size()) {
        // The smaller key has no equal in the other list, because both ascend. Such an edge joins
        // two paired points in one mesh only and is passed over without being counted.
        if (e1.key[k] < e2.key[m]) {
            ++k;
            continue;
        }
        if (e2.key[m] < e1.key[k]) {
            ++m;
            continue;
        }
        ++confounded;
        const std::int32_t r1 = e1.e[k].ref, r2 = e2.e[m].ref;
        if (r1 == r2) {
            ++glued;
        } else if (g.iopt == 0) {
            edge_line(g, e1.key[k], r1, r2, true);
            // r1 and r2 were read before, so the line printed above shows the true references.
            // Edges with equal references are glued without a mark and keep their reference.
            e1.e[k].ref = e2.e[m].ref = -100;
            ++glued;
        } else {
            edge_line(g, e1.key[k], r1, r2, false);
            ++rejected;
        }
        ++k;
        ++m;
    }
    g.rep1 = marked_only(e1);
    g.rep2 = marked_only(e2);
    edge_counts(confounded, glued, rejected);
    // A contact line of 5 points and 4 edges gives 5 - 4 - 1 = 0 holes; two separate lines of 3
    // points and 2 edges each give 6 - 4 - 1 = 1, the hole enclosed between them.
    if (print_level() > 2)
        rt::writef(printer(),
                   "(/,' RESULTATS DU RECOLLEMENT : ',/,"
                   "' NOMBRE DE POINTS RECONNUS IDENTIQUES     : ',I6,/,"
                   "' NOMBRE D''ARETES RECONNUES IDENTIQUES     : ',I6,/,"
                   "' NOMBRE DE TROUS DUS AU RECOLLEMENT       : ',I6,/)",
                   g.npc, glued, g.npc - glued - 1);
}

// Writes the NOP5 of the glued mesh: the records of mesh 1, then those of mesh 2 with their nodes
// renumbered. OUT must hold both lengths. Run it after the matching and once only, since it turns
// poc2 from partners into new numbers.
void rec2t5(GlueState& g, std::span<std::int32_t> out) {
    const std::int32_t l1 = static_cast<std::int32_t>(g.n51.size());
    std::ranges::copy(g.n51, out.begin());
    const std::span<const std::int32_t> res(out);
    auto put = [&](std::int64_t k, std::int32_t v) { out[static_cast<std::size_t>(k - 1)] = v; };
    for (std::int32_t c = 0; c < g.nbe1; ++c) {
        // The view stops at l1 because the words after it are not written yet. The record is read
        // from the result, not from n51, though at this point both hold the same nodes.
        const Rec x = record(res.first(static_cast<std::size_t>(l1)),
                             g.ielr[static_cast<std::size_t>(c)], "REC2T5");
        if (x.ips == 0) continue;
        // rp1 has 0 for the pairs glued with different references and the point's own reference
        // otherwise, so rewriting all the vertices of a concerned element is enough to apply the
        // zeros.
        for (std::int32_t v = 1; v <= std::min(x.nv, x.npr); ++v)
            put(x.ips + v - 1, at(g.rp1, node(res, x, v)));
    }
    // SHIFT is 0 for mesh 1 and l1 for mesh 2, whose positions count from the start of its own
    // array. The records of mesh 2 can therefore be cleared only after they have been copied.
    auto clear_refs = [&](const std::vector<GlueEntry>& list, std::int32_t shift, bool faces) {
        for (const auto& e : list) {
            const Rec x = record(res, e.pos + shift, "REC2T5");
            const std::int32_t p = faces ? x.ipf : x.ipa;
            if (p > 0) put(p + e.local - 1, 0);
        }
    };
    clear_refs(g.rep1, 0, false);
    clear_refs(g.ref1, 0, true);
    // The numbers of the points of mesh 2 in the result.
    std::int32_t c = 0;
    // A glued point keeps the mesh 1 number already in poc2; the others follow np1 without gaps, c
    // being the glued points met so far. With np1 = 10, np2 = 4 and point 2 glued to 7, the points
    // become 11, 7, 12, 13. With npc = 0 every point gets a new number.
    for (std::int32_t j = 1; j <= g.np2; ++j) {
        if (g.npc != 0 && at(g.poc2, j) != 0) {
            ++c;
            continue;
        }
        at(g.poc2, j) = j + g.np1 - c;
    }
    std::int32_t w = l1 + 1;
    walk_nop5(g.n52, g.ne2, static_cast<std::int32_t>(g.n52.size()), 1, "REC2T5",
              [&](std::int32_t, const RecordView& r) {
                  for (std::int32_t k = r.at; k < r.next; ++k) {
                      std::int32_t v = word(g.n52, k);
                      // Only the node words are point numbers. The code, the counts, the
                      // sub-domain and the references are copied as they are.
                      if (k >= r.at + 4 && k < r.at + 4 + r.nno) v = at(g.poc2, v);
                      put(w++, v);
                  }
              });
    for (std::size_t k = static_cast<std::size_t>(g.nbe1); k < g.ielr.size(); ++k) {
        const Rec x = record(res, g.ielr[k] + l1, "REC2T5");
        if (x.ips == 0) continue;
        for (std::int32_t v = 1; v <= std::min(x.nv, x.npr); ++v) {
            const std::int32_t n = node(res, x, v);
            // The renumbering gives new points numbers above np1, so a number up to np1 marks a
            // glued point, which takes the reference settled in rp1. A point whose pair was taken
            // apart has a new number and keeps its own reference.
            if (n <= g.np1) put(x.ips + v - 1, at(g.rp1, n));
        }
    }
    clear_refs(g.rep2, l1, false);
    clear_refs(g.ref2, l1, true);
}

// The 3D matching: points first, then edges, then faces, with the same order of calls around
// list_entities as in 2D. Edge and face entries marked -100 end up in rep1, rep2, ref1 and ref2,
// which rec2t5 turns into zeroed reference words.
void refco3(GlueState& g) {
    const int imp = printer();
    const std::int32_t bavard = print_level();
    Listed e1, e2, f1, f2;
    list_entities(g, 1, e1, f1);
    std::ranges::fill(g.rp2, 0);
    list_entities(g, 2, e2, f2);
    report_points(g);

    // Edges: several elements of one mesh share an interface edge; each run of equal keys is
    // one edge, whose reference is that of its first entry.
    sort_listed(e1);
    sort_listed(e2);
    // Returns the index just after the run of keys equal to that at k. A run with differing
    // references gets a message, but the matching goes on with the reference at k.
    auto run_end = [](const Listed& l, std::size_t k, int mesh) {
        std::size_t e = k + 1;
        while (e < l.e.size() && l.key[e] == l.key[k]) {
            if (l.e[e].ref != l.e[k].ref)
                rt::writef(printer(),
                           "(' %% ERREUR REFCO3 : LE MAILLAGE : ,',I6,' EST FAUX',/,"
                           "'    UNE MEME ARETE A DES REFERENCES DIFFERENTES ')",
                           mesh);
            ++e;
        }
        return e;
    };
    const std::int64_t K = std::max(g.np1, g.np2) + 1;
    std::int32_t confounded = 0, glued = 0, rejected = 0, zeroed = 0, apart1 = 0, apart2 = 0;
    std::size_t k = 0, m = 0;
    while (k < e1.e.size() && m < e2.e.size()) {
        const std::size_t me = run_end(e2, m, 2), ke = run_end(e1, k, 1);
        auto apart = [&](std::int64_t key) {
            if (bavard > 8)
                rt::writef(imp,
                           "(' POINTS ',2I6,' COMMUNS, MAIS ARETE (A1) NON COMMUNE (VOIR UNE DES "
                           "ARETES EST INTERNE)')",
                           static_cast<std::int32_t>(key % K), static_cast<std::int32_t>(key / K));
        };
        // Counts go by runs, not entries: an edge shared by three elements of mesh 1 and two of
        // mesh 2 adds one to confounded.
        if (e1.key[k] == e2.key[m]) {
            ++confounded;
            const std::int32_t r1 = e1.e[k].ref, r2 = e2.e[m].ref;
            if (r1 == r2) {
                ++glued;
            } else if (g.iopt != 0) {
                if (bavard > 8) edge_line(g, e1.key[k], r1, r2, false);
                ++rejected;
            } else {
                if (bavard > 8) edge_line(g, e1.key[k], r1, r2, true);
                // Each element of the run has its own reference word for this edge, so all entries
                // are marked. Marking only the first would leave the old reference in the other
                // records.
                for (std::size_t q = k; q < ke; ++q)
                    e1.e[q].ref = -100;
                for (std::size_t q = m; q < me; ++q)
                    e2.e[q].ref = -100;
                ++zeroed;
                ++glued;
            }
            k = ke;
            m = me;
        } else if (e2.key[m] < e1.key[k]) {
            // An edge found in one mesh only, though both its ends are paired. Its whole run is
            // stepped past so that it counts once.
            ++apart2;
            apart(e2.key[m]);
            m = me;
        } else {
            ++apart1;
            apart(e1.key[k]);
            k = ke;
        }
    }
    if (apart1 > 0)
        rt::writef(imp,
                   "(/,' REFCO3 : LE MAILLAGE 1 CONTIENT ',I6,' ARETES INTERNES AYANT LEURS "
                   "SOMMETS SUR LA PEAU EXTERIEURE')",
                   apart1);
    if (apart2 > 0)
        rt::writef(imp,
                   "(' REFCO3 : LE MAILLAGE 2 CONTIENT ',I6,' ARETES INTERNES AYANT LEURS "
                   "SOMMETS SUR LA PEAU EXTERIEURE',/)",
                   apart2);
    if (bavard > 1 && zeroed > 0)
        rt::writef(imp, "(/,' REFCO3 :',I6,' ARETES RECOLLEES MAIS REFERENCES MISES A 0',/,/)",
                   zeroed);
    g.rep1 = marked_only(e1);
    g.rep2 = marked_only(e2);
    edge_counts(confounded, glued, rejected);

    // Faces: keys are the sums of the three smallest vertices; the faces that two elements of
    // one mesh share are internal and left out (key -200).
    sort_listed(f1);
    sort_listed(f2);
    // Indexed by the mesh number itself; slot 0 is unused.
    std::int32_t internal[3] = {};
    for (int mesh = 1; mesh <= 2; ++mesh) {
        Listed& l = mesh == 1 ? f1 : f2;
        for (std::size_t p = 0; p < l.e.size(); ++p) {
            if (l.key[p] == -200) continue;
            int matches = 0;
            for (std::size_t q = p + 1; q < l.e.size() && l.key[q] == l.key[p]; ++q) {
                if (l.verts[q] != l.verts[p]) continue;
                ++matches;
                if (bavard > 8)
                    rt::writef(imp, "(' MAILLAGE ',I2,' UNE FACE INTERNE:',4I6)", mesh,
                               std::span<const std::int32_t>(l.verts[q]));
                if (matches > 1)
                    rt::writef(imp,
                               "(' %% ERREUR REFCO3 : LE MAILLAGE : ,',I6,' EST FAUX',/,"
                               "'    UNE MEME FACE APPARTIENT A PLUS DE DEUX ELEMENTS ')",
                               mesh);
                l.key[q] = -200;
                ++internal[mesh];
            }
            if (matches > 0) l.key[p] = -200;
        }
    }
    for (int mesh = 1; mesh <= 2; ++mesh)
        if (internal[mesh] > 0)
            rt::writef(imp,
                       mesh == 1 ? "(/,' REFCO3 : LE MAILLAGE 1 CONTIENT ',I6,' FACES INTERNES "
                                   "AYANT LEURS SOMMETS SUR LA PEAU EXTERIEURE')"
                                 : "(' REFCO3 : LE MAILLAGE 2 CONTIENT ',I6,' FACES INTERNES "
                                   "AYANT LEURS SOMMETS SUR LA PEAU EXTERIEURE',/)",
                       internal[mesh]);
    // The two sorted face lists walked together; entries out of the matching (key -200) are
    // stepped past.
    std::int32_t fconf = 0, fglued = 0, frej = 0, fzero = 0;
    // The vertices are the sorted ones in mesh 1 numbers, and poc1 gives their partners in the
    // same order. Only the three smallest are printed, for a quadrilateral too.
    auto face_line = [&](std::size_t p, std::size_t q, bool glued) {
        const auto& v = f1.verts[p];
        auto partner = [&](std::int32_t x) { return g.poc1[static_cast<std::size_t>(x - 1)]; };
        rt::writef(imp,
                   glued ? "('  F1 : ',I6,' - ',I6,' - ',I6,' REF(',I6,')  ET  F2 : ',I6,' - ',"
                           "I6,' - ',I6,' REF(',I6,')   RECOLLEES , REFERENCE A ZERO ')"
                         : "('  F1 : ',I6,' - ',I6,' - ',I6,' REF(',I6,')  ET  F2 : ',I6,' - ',"
                           "I6,' - ',I6,' REF(',I6,')   NON RECOLLEES , REFERENCES DIFFERENTES ')",
                   v[0], v[1], v[2], f1.e[p].ref, partner(v[0]), partner(v[1]), partner(v[2]),
                   f2.e[q].ref);
    };
    // Faces P of mesh 1 and Q of mesh 2 with the same vertices; ALWAYS prints a rejection at
    // every print level.
    auto glue = [&](std::size_t p, std::size_t q, bool always) {
        ++fconf;
        const std::int32_t r1 = f1.e[p].ref, r2 = f2.e[q].ref;
        if (r1 == r2) {
            ++fglued;
        } else if (g.iopt == 0) {
            if (bavard > 8) face_line(p, q, true);
            // One entry on each side is enough here, unlike for edges: P and Q each stand for one
            // face of one element.
            f1.e[p].ref = f2.e[q].ref = -100;
            ++fzero;
            ++fglued;
        } else {
            if (always || bavard > 8) face_line(p, q, false);
            ++frej;
        }
    };
    // Both meshes store their faces in mesh 1 numbers, so a face of mesh 2 is translated through
    // poc1 before it is printed.
    auto not_glued = [&](int mesh, const std::array<std::int32_t, 4>& v) {
        std::array<std::int32_t, 3> w{v[0], v[1], v[2]};
        if (mesh == 2)
            for (auto& x : w)
                x = g.poc1[static_cast<std::size_t>(x - 1)];
        rt::writef(imp,
                   "(/,' REFCO3 :  MAILLAGE :',I2,' LA FACE :',3I6,/,23X,'N''EST PAS "
                   "RECOLLEE',/)",
                   mesh, std::span<const std::int32_t>(w));
    };
    // Needed before each look at a key: -200 overwrites keys in place, so a marked entry sits
    // among larger keys and would upset the comparison of the two lists. Sums of point numbers are
    // positive and cannot be taken for the mark.
    auto skip = [](const Listed& l, std::size_t k) {
        while (k < l.e.size() && l.key[k] == -200)
            ++k;
        return k;
    };
    for (std::size_t k = 0, m = 0;;) {
        k = skip(f1, k);
        m = skip(f2, m);
        if (k >= f1.e.size() || m >= f2.e.size()) break;
        // The smaller sum has no equal further on in the other list, so its face is reported and
        // left. The fourth vertex is printed only when it is not 0, that is, for a quadrilateral.
        if (f1.key[k] != f2.key[m]) {
            const bool first = f1.key[k] < f2.key[m];
            const auto& face = first ? f1.local[k] : f2.local[m];
            rt::writef(imp, "('POINTS COMMUNS MAIS FACE (F1) NON COMMUNE : ',4I6)",
                       std::span<const std::int32_t>(face).first(face[3] != 0 ? 4 : 3));
            if (first)
                ++k;
            else
                ++m;
            continue;
        }
        if (f1.verts[k] == f2.verts[m]) {
            glue(k, m, false);
            ++k;
            ++m;
            continue;
        }
        // Equal keys, other vertices: the later faces of mesh 1 with that key are tried.
        const std::int64_t key = f1.key[k];
        // When mesh 1 has no further face with this sum, the face of mesh 2 is given up, but k
        // stays as long as mesh 2 has another face with the sum to try against it.
        std::size_t later = skip(f1, k + 1);
        if (later >= f1.e.size() || f1.key[later] != key) {
            not_glued(2, f2.verts[m]);
            m = skip(f2, m + 1);
            if (m >= f2.e.size() || f2.key[m] != key) {
                not_glued(1, f1.verts[k]);
                ++k;
            }
            continue;
        }
        bool matched = false;
        for (std::size_t q = later; q < f1.e.size() && f1.key[q] == key; q = skip(f1, q + 1)) {
            if (f1.key[q] == -200 || f1.verts[q] != f2.verts[m]) continue;
            glue(q, m, true);
            // Both faces are withdrawn because k has not moved: the walk will reach q later and
            // must not offer it a second time.
            f1.key[q] = f2.key[m] = -200;
            matched = true;
            break;
        }
        if (!matched) not_glued(2, f2.verts[m]);
        m = skip(f2, m + 1);
        // Once mesh 2 has no more faces with this sum, those left in mesh 1 cannot be matched, so
        // k passes the whole group along with its marked entries.
        if (m >= f2.e.size() || f2.key[m] != key)
            while (k < f1.e.size() && (f1.key[k] == key || f1.key[k] == -200))
                ++k;
    }
    if (bavard > 1 && fzero > 0)
        rt::writef(imp, "(/,' REFCO3 :',I6,' FACES RECOLLEES MAIS REFERENCES MISES A 0')", fzero);
    g.ref1 = marked_only(f1);
    g.ref2 = marked_only(f2);
    if (bavard > 2) {
        rt::writef(imp,
                   "(/,' NOMBRE DE FACES CONFONDUES GEOMETRIQUEMENT    : ',I6,/,"
                   "' NOMBRE DE FACES CONFONDUES EFFECTIVEMENT      : ',I6,/,"
                   "' NOMBRE DE FACES CONFONDUES REJETTEES          : ',I6,/)",
                   fconf, fglued, frej);
        // The last figure is points - edges + faces of the contact surface. One glued
        // quadrilateral gives 4 - 4 + 1 = 1, two separate ones 8 - 8 + 2 = 2; a ring-shaped
        // contact of four quadrilaterals gives 8 - 12 + 4 = 0.
        rt::writef(imp,
                   "(/,' RESULTATS DU RECOLLEMENT :',/,"
                   "' NOMBRE DE POINTS RECONNUS IDENTIQUES  : ',I6,/,"
                   "' NOMBRE D''ARETES RECONNUES IDENTIQUES  : ',I6,/,"
                   "' NOMBRE DE FACES RECONNUES IDENTIQUES  : ',I6,/,"
                   "' NOMBRE DE TROUS + NOMBRE MAXIMUN DE COMPOSANTES CONNEXES DES MAILLAGES "
                   "D''ENTREES : ',I6,/)",
                   g.npc, glued, fglued, g.npc - glued + fglued);
    }
}

} // namespace ops
