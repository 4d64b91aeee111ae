// One new element of the extraction, the renumbering of its nodes and points, and the copy of
// their coordinates.
#include <algorithm>
#include <vector>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/trcoac.h"
#include "runtime/format.h"

namespace ops {

namespace {

bool english() {
    return base::iinfo("LANGUE") != 0;
}

} // namespace

// Builds the segment on edge J (2D) or the face J (3D) of the element in REC, writes it into SUPER
// from the 1-based position IW, and returns its length in LW. The counters of NOP2 are updated
// only after the element is written, and its words 1, 4 and 16 to 18 must be set on entry.
void trcoa2(std::span<std::int32_t> nop2, std::span<const std::int32_t> rec, std::int32_t j,
            std::span<std::int32_t> super, std::int32_t iw, std::int32_t& lw) {
    Nop2 n2(nop2);
    const std::int32_t ndim = n2(1), ncopnp = n2(4), w16 = n2(16), w17 = n2(17), w18 = n2(18);
    RecordView r;
    const std::int32_t len = static_cast<std::int32_t>(rec.size());
    if (!record_at(rec, len, ncopnp, 1, r)) record_fault("TRCOA2", 1, "ENREGISTREMENT TRONQUE");
    const std::int32_t code = r.code;
    // Edges of the plane elements in 2D, faces of the volume elements in 3D.
    if (ndim == 2 ? code < 3 || code > 4 : code < 5 || code > 7) {
        rt::writef(printer(),
                   english() ? "(' ERROR TRCOA2: ELEMENT CODE',I3,'  UNKNOWN')"
                             : "(' ERREUR TRCOA2: ELEMENT DE CODE',I3,'  NON PREVU')",
                   code);
        base::arret(88);
    }
    auto word = [&](std::int64_t k) { return rec[static_cast<std::size_t>(k - 1)]; };
    const std::int32_t nv_el = base::nbsome(code), na_el = base::nbaret(code),
                       nf_el = base::nbface(code);
    // Positions of the reference groups of the input record.
    std::int32_t ipa = 0, ips = 0;
    // The kind word comes first, then faces, edges and vertices, as far as the kind has them. A
    // hexahedron of kind 1 has its edge references from iref + 7 and its vertex references from
    // iref + 19 to iref + 26. A position left at 0 means that the group is absent.
    if (r.nref > 0) {
        std::int32_t p = r.iref + 1;
        if (r.kind != 2 && r.kind != 3) p += nf_el; // the face references
        if (r.kind != 3) {
            ipa = p;
            p += na_el;
        }
        ips = p;
        if (p + nv_el - 1 > r.next - 1) record_fault("TRCOA2", 1, "REFERENCES INCOMPLETES");
    }
    // The four header words put node k at word 4 + k, since REC starts at the element itself.
    auto node = [&](std::int32_t k) { // node k of the element, checked against its count
        if (k < 1 || k > r.nno) record_fault("TRCOA2", 1, "NOEUDS DE L'ELEMENT INCOMPLETS");
        return word(4 + k);
    };
    auto point = [&](std::int32_t k) {
        if (k < 1 || k > r.npo) record_fault("TRCOA2", 1, "POINTS DE L'ELEMENT INCOMPLETS");
        return word(r.ipo + k - 1);
    };
    auto vref = [&](std::int32_t v) { return ips > 0 ? word(ips + v - 1) : 0; };
    auto eref = [&](std::int32_t e) { return ipa > 0 ? word(ipa + e - 1) : 0; };

    std::vector<std::int32_t> nodes, points, edge_refs, point_refs;
    std::int32_t newcode = 0;
    if (ndim == 2) {
        newcode = 2;
        for (std::int32_t i = 1; i <= 2; ++i) {
            const std::int32_t v = trcsom(i, j, code);
            nodes.push_back(node(v));
            if (ncopnp == 0) points.push_back(point(v));
            point_refs.push_back(vref(v));
        }
        // The nodes inside the edges follow the vertices, W16 to an edge: with W16 = 2, edge 3 of
        // a quadrangle owns nodes 9 and 10.
        for (std::int32_t k = 1; k <= w16; ++k)
            nodes.push_back(node(nv_el + (j - 1) * w16 + k));
    } else {
        newcode = codefa(j, code);
        // The code of a face, 3 or 4, is also its number of vertices, and of edges.
        const std::int32_t nv = newcode;
        for (std::int32_t i = 1; i <= nv; ++i) {
            const std::int32_t v = trcsom(i, j, code);
            nodes.push_back(node(v));
            if (ncopnp == 0) points.push_back(point(v));
            point_refs.push_back(vref(v));
        }
        for (std::int32_t i = 1; i <= nv; ++i) {
            // A negative edge is walked against its own direction, so its inner nodes are taken
            // last to first. Face 1 of a tetrahedron begins with edge -3: with W16 = 2, first is 4
            // + 2 x 2 = 8 and the nodes come out as 10, 9.
            const std::int32_t e = aretfa(i, j, code), ae = std::abs(e);
            const std::int32_t first = nv_el + (ae - 1) * w16;
            for (std::int32_t k = 1; k <= w16; ++k)
                nodes.push_back(node(e > 0 ? first + k : first + w16 + 1 - k));
            edge_refs.push_back(eref(ae));
        }
        // Nodes inside the faces come after those of all the edges. Triangles hold W17 and
        // quadrangles W18, so the faces before J must be added up one by one. For face 3 of a
        // pentahedron with W16 = 2, W17 = 1 and W18 = 4, first is 6 + 18 + 1 + 4 = 29.
        std::int32_t first = nv_el + na_el * w16;
        for (std::int32_t f = 1; f < j; ++f)
            first += codefa(f, code) == 3 ? w17 : w18;
        const std::int32_t own = nv == 3 ? w17 : w18;
        for (std::int32_t k = 1; k <= own; ++k)
            nodes.push_back(node(first + k));
    }

    // The reference part: edge and point references (faces), point references only, or none.
    auto any = [](const std::vector<std::int32_t>& v) {
        return std::ranges::any_of(v, [](std::int32_t x) { return x != 0; });
    };
    std::vector<std::int32_t> refs;
    if (ndim == 2) {
        if (point_refs[0] > 0 || point_refs[1] > 0) {
            refs.push_back(3);
            refs.insert(refs.end(), point_refs.begin(), point_refs.end());
        }
    } else if (any(edge_refs)) {
        // One nonzero edge reference is enough for kind 2, which then carries the vertex
        // references as well, even if they are all 0.
        refs.push_back(2);
        refs.insert(refs.end(), edge_refs.begin(), edge_refs.end());
        refs.insert(refs.end(), point_refs.begin(), point_refs.end());
    } else if (any(point_refs)) {
        refs.push_back(3);
        refs.insert(refs.end(), point_refs.begin(), point_refs.end());
    }

    std::vector<std::int32_t> out = {newcode, static_cast<std::int32_t>(refs.size()), r.sd,
                                     static_cast<std::int32_t>(nodes.size())};
    out.insert(out.end(), nodes.begin(), nodes.end());
    // The point list is written only when points and nodes differ; otherwise record_at takes the
    // nodes as points.
    if (ncopnp == 0) {
        out.push_back(static_cast<std::int32_t>(points.size()));
        out.insert(out.end(), points.begin(), points.end());
    }
    out.insert(out.end(), refs.begin(), refs.end());
    // The whole element is checked against SUPER before its first word is written.
    if (iw < 1 || static_cast<std::size_t>(iw - 1) + out.size() > super.size()) {
        rt::writef(printer(), english() ? "(A)" : "(A)",
                   english() ? " ERROR TRCOAC: SUPER TABLE TOO SMALL"
                             : " ERREUR TRCOAC: DEPASSEMENT DANS LE SUPER TABLEAU");
        base::arret(882);
    }
    std::ranges::copy(out, super.begin() + (iw - 1));
    lw = static_cast<std::int32_t>(out.size());

    // Starts at 1 because refs[0] is the kind, which must not count as a reference number.
    for (std::size_t k = 1; k < refs.size(); ++k)
        n2(2) = std::max(n2(2), refs[k]);
    n2(3) = std::max(n2(3), r.sd);
    n2(5) += 1;
    // The counter depends on the new code: word 7 for segments, 8 for triangles, 9 for
    // quadrangles.
    n2(5 + newcode) += 1;
    if (!refs.empty()) n2(14) += 1;
    n2(26) += lw;
}

// Renumbers in place the nodes (MODE 1) or the points of the elements in N5, in order of first
// appearance, and keeps the old numbers in LIST. Elements 12, 7 and 7, 30 become 1, 2 and 2, 3,
// with LIST = 12, 7, 30 and COUNT = 3. When NCOPNP is 1 both modes work on the same words, so a
// second pass would renumber the new numbers.
void trcoa3(std::int32_t mode, std::int32_t capacity, std::int32_t ncopnp, std::int32_t ne,
            std::span<std::int32_t> n5, std::int32_t& count, std::span<std::int32_t> list,
            std::int32_t& spread) {
    capacity = std::min<std::int32_t>(capacity, static_cast<std::int32_t>(list.size()));
    count = 0;
    spread = 0;
    const std::int32_t grand = base::iinfo("GRAND");
    const std::int32_t lnop5 = static_cast<std::int32_t>(n5.size());
    walk_nop5(n5, ne, lnop5, ncopnp, "TRCOA3", [&](std::int32_t, const RecordView& r) {
        const std::int32_t first = mode == 1 ? r.at + 4 : r.ipo;
        const std::int32_t n = mode == 1 ? r.nno : r.npo;
        std::int32_t lo = grand, hi = 1;
        for (std::int32_t k = 0; k < n; ++k) {
            std::int32_t& v = n5[static_cast<std::size_t>(first - 1 + k)];
            const auto end = list.begin() + count;
            // A linear search over the numbers found so far: the cost of each look-up grows with
            // COUNT.
            const auto found = std::find(list.begin(), end, v);
            std::int32_t number = static_cast<std::int32_t>(found - list.begin()) + 1;
            if (found == end) {
                if (count >= capacity) {
                    rt::writef(printer(), "(A)",
                               english() ? " ERROR TRCOA3: SUPER TABLE TOO SMALL"
                                         : " ERREUR TRCOA3: DEPASSEMENT DANS LE TABLEAU PRINCIPAL");
                    base::arret(88);
                }
                list[static_cast<std::size_t>(count)] = v;
                number = ++count;
            }
            // v refers to the word in N5, so this is where the old number is replaced; from here
            // on only LIST still has it.
            v = number;
            lo = std::min(lo, number);
            hi = std::max(hi, number);
        }
        // The widest range of new numbers within one element: 4, 9, 6 gives 9 - 4 + 1 = 6.
        spread = std::max(spread, hi - lo + 1);
    });
}

// Gathers the coordinates of the NP points kept: new point k takes those of old point LIST(k), in
// the form of list that trcoa3 builds.
void trcoa4(std::int32_t ntycoo, std::int32_t ndim, std::int32_t np,
            std::span<const std::int32_t> list, std::span<const std::int32_t> old_coor,
            std::span<std::int32_t> new_coor) {
    // Words per point: one per coordinate when NTYCOO is 2, otherwise two. In 3D with two words
    // each, old point 5 starts at offset (5 - 1) x 6 = 24.
    const std::int64_t per = (ntycoo == 2 ? 1 : 2) * static_cast<std::int64_t>(ndim);
    if (np < 0 || static_cast<std::size_t>(np) > list.size() ||
        static_cast<std::size_t>(np * per) > new_coor.size())
        record_fault("TRCOA4", np, "TABLEAU DES COORDONNEES TROP COURT");
    for (std::int32_t k = 0; k < np; ++k) {
        const std::int64_t from = (list[static_cast<std::size_t>(k)] - 1) * per;
        // An old number of 0 or less gives a negative offset and is refused here, as is one beyond
        // the old table.
        if (from < 0 || static_cast<std::size_t>(from + per) > old_coor.size())
            record_fault("TRCOA4", k + 1, "POINT HORS DU TABLEAU NOP4");
        for (std::int64_t w = 0; w < per; ++w)
            new_coor[static_cast<std::size_t>(k * per + w)] =
                old_coor[static_cast<std::size_t>(from + w)];
    }
}

} // namespace ops
