// One plane picture of a mesh: the frame and window, the edges of the edge list coloured by
// their references (all of them, the boundary or the referenced ones), or the elements
// shrunk about their centres, and the sub-domain colours.
#include "plot/mesh_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/element_codes.h"
#include "base/nopo_unpack.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/polygons.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/legends.h"
#include "plot/numbers.h"
#include "plot/state.h"

namespace plot {

namespace {

void colour(std::int32_t c) {
    gfx::ligh3(-1, -1, c);
}

// One element record: its code, sub-domain and points.
struct Element {
    // The number is the rank of the element in the walk, from 1. The two buffers keep their 4096
    // entries from one element to the next, so only the first npo points and the first nno nodes
    // belong to the current record; what follows is left from earlier ones.
    std::int32_t number = 0, ncge = 0, sd = 0, npo = 0, nno = 0;
    std::vector<std::int32_t> points = std::vector<std::int32_t>(4096);
    std::vector<std::int32_t> nodes = std::vector<std::int32_t>(4096);
    std::vector<std::int32_t> refs; // vertices, edges, faces; 0 where the record has none
};

// Walks the element records, with the points checked against the coordinates.
template <class Visit> void elements(const PlaneMesh& mesh, Visit&& visit) {
    const std::int32_t ncopnp = mesh.nop2[3], ne = mesh.nop2[4];
    const std::int64_t np = static_cast<std::int64_t>(mesh.nop4.size()) / 2;
    Element el;
    std::int32_t ia = 1;
    for (std::int32_t k = 1; k <= ne && ia <= static_cast<std::int32_t>(mesh.nop5.size()); ++k) {
        // Keeps the start of this record, because ia stands on the next one once clnoia has
        // decoded it.
        const std::int32_t at = ia;
        std::int32_t ips = 0, ipa = 0, ipf = 0;
        base::clnoia(ncopnp, mesh.nop5, ia, el.ncge, ips, ipa, ipf, el.npo, el.points);
        el.number = k;
        // The start counts from 1 while the index counts from 0, so at + 1 is the third word of
        // the record. For at = 1 the sub-domain is nop5[2], the node count nop5[3] and the first
        // node nop5[4].
        el.sd = mesh.nop5[static_cast<std::size_t>(at + 1)];
        // A longer node list is cut to the size of the buffer.
        el.nno = std::min<std::int32_t>(mesh.nop5[static_cast<std::size_t>(at + 2)], 4096);
        for (std::int32_t i = 0; i < el.nno; ++i)
            el.nodes[static_cast<std::size_t>(i)] = mesh.nop5[static_cast<std::size_t>(at + 3 + i)];
        const std::int32_t ns = std::max(base::nbsome(el.ncge), 0);
        const std::int32_t na = base::nbaret(el.ncge), nf = base::nbface(el.ncge);
        // Zeroed for each element, so that a group of references the record lacks reads as 0. With
        // 4 vertices, 6 edges and 4 faces the edges start at index 4 and the faces at index 10.
        el.refs.assign(static_cast<std::size_t>(ns + na + nf), 0);
        // The position counts from 1 in NOP5; position 0 means the group is absent and leaves its
        // zeros in place.
        auto copy_refs = [&](std::int32_t pos, std::int32_t count, std::int32_t to) {
            for (std::int32_t i = 0; pos != 0 && i < count; ++i)
                el.refs[static_cast<std::size_t>(to + i)] =
                    mesh.nop5[static_cast<std::size_t>(pos - 1 + i)];
        };
        copy_refs(ips, ns, 0);
        copy_refs(ipa, na, ns);
        copy_refs(ipf, nf, ns + na);
        // Tests the points before visit gets the element, since px and py index the coordinates
        // without a check of their own.
        bool inside = true;
        for (std::int32_t i = 0; i < el.npo; ++i) {
            const std::int32_t p = el.points[static_cast<std::size_t>(i)];
            inside = inside && p >= 1 && p <= np;
        }
        if (!inside) base::nop5_fault("TRNOGE", at, "NUMERO DE POINT HORS DE NOP4");
        visit(el);
    }
}

// Points are numbered from 1 and hold two values each: point 3 has its x at index 4 and its y at
// index 5.
float px(const PlaneMesh& mesh, std::int32_t p) {
    return mesh.nop4[static_cast<std::size_t>(2 * (p - 1))];
}
float py(const PlaneMesh& mesh, std::int32_t p) {
    return mesh.nop4[static_cast<std::size_t>(2 * (p - 1) + 1)];
}

// Whether element E stands in word 4 of an entry of the list (the elements around a moved
// node).
bool in_list(const EdgeList& list, std::int32_t e) {
    // A linear search, made once per element in modes 2 and 4, so the cost grows with the elements
    // times the list.
    for (std::int32_t i = 0; i < list.count; ++i)
        if (list.words[static_cast<std::size_t>(4 * i + 3)] == e) return true;
    return false;
}

// The outline of an element: its first nbareg points, closed by the first one (segments and
// kind 9 by the next point instead).
void outline(const Element& el, std::vector<float>& x, std::vector<float>& y,
             const std::vector<float>& ex, const std::vector<float>& ey) {
    x.clear();
    y.clear();
    // Bounded by the points present, so a record with fewer points than its code calls for is not
    // read past its end.
    const std::int32_t n = std::min(base::nbareg(el.ncge), el.npo);
    for (std::int32_t i = 0; i < n; ++i) {
        x.push_back(ex[static_cast<std::size_t>(i)]);
        y.push_back(ey[static_cast<std::size_t>(i)]);
    }
    // A triangle with n = 3 goes back to index 0 and gives four points. Codes 2 and 9 stay open:
    // they end on the point at index n, if the element has one.
    const std::int32_t close = (el.ncge == 2 || el.ncge == 9) ? n : 0;
    if (n > 0 && close < el.npo) {
        x.push_back(ex[static_cast<std::size_t>(close)]);
        y.push_back(ey[static_cast<std::size_t>(close)]);
    }
}

// The point and node marks of one drawing: every point and node numbered once.
struct Marks {
    std::vector<std::int32_t> points, nodes;
    Marks(const PlaneMesh& mesh, std::int32_t kind) {
        // Kind 5 needs both arrays, the other kinds listed need one, and the rest leave both
        // empty. The sizes come from NOP2, a negative count giving an empty array.
        if (kind == 2 || kind == 5 || kind == 6)
            points.assign(static_cast<std::size_t>(std::max(mesh.nop2[21], 0)), 1000000);
        if (kind == 3 || kind == 5 || kind == 7)
            nodes.assign(static_cast<std::size_t>(std::max(mesh.nop2[14], 0)), 1000000);
    }
};

// Centre and extents of an element from its points.
void centre(const PlaneMesh& mesh, const Element& el, float& cx, float& cy, float& dx, float& dy) {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    cx = cy = 0;
    for (std::int32_t i = 0; i < el.npo; ++i) {
        const float x = px(mesh, el.points[static_cast<std::size_t>(i)]);
        const float y = py(mesh, el.points[static_cast<std::size_t>(i)]);
        cx += x;
        cy += y;
        // The first point sets the extents. Starting from the zeros instead would stretch the box
        // to the origin: x values 5 and 7 would give a width of 7, not 2.
        if (i == 0 || x < xmin) xmin = x;
        if (i == 0 || x > xmax) xmax = x;
        if (i == 0 || y < ymin) ymin = y;
        if (i == 0 || y > ymax) ymax = y;
    }
    // An element without points keeps centre and extents at 0 instead of dividing by 0.
    if (el.npo > 0) {
        cx /= static_cast<float>(el.npo);
        cy /= static_cast<float>(el.npo);
    }
    dx = xmax - xmin;
    dy = ymax - ymin;
}

// The numbers of one element: its number (kind 1), its sub-domain (kind 4, already filled),
// or the point, node and reference numbers with the extents reduced by 1.4.
void element_numbers(const PlaneMesh& mesh, const Element& el, std::int32_t kind, std::int32_t sel,
                     Marks& marks, float cx, float cy, float dx, float dy) {
    // Views cut to the valid part of the buffers; they are good only during this visit, as the
    // next record overwrites what they point to.
    const NumberedElement ne{
        el.ncge, std::span<const std::int32_t>(el.points.data(), static_cast<std::size_t>(el.npo)),
        std::span<const std::int32_t>(el.nodes.data(), static_cast<std::size_t>(el.nno)), el.refs};
    if (kind == 1)
        trnoie(kind, sel, el.number, cx, cy, dx, dy, ne, marks.points, marks.nodes, mesh.nop2,
               mesh.nop4);
    else if (kind == 4)
        trnoie(kind, sel, el.sd, cx, cy, dx, dy, ne, marks.points, marks.nodes, mesh.nop2,
               mesh.nop4);
    else
        trnoie(kind, sel, 0, cx, cy, dx / 1.4f, dy / 1.4f, ne, marks.points, marks.nodes, mesh.nop2,
               mesh.nop4);
}

// The edge references (kinds 8 and 5) at the middle of the edges of the list.
void edge_numbers(const PlaneMesh& mesh, const EdgeList& list, std::int32_t kind, std::int32_t sel,
                  float scale) {
    if (kind != 8 && kind != 5) return;
    const std::int64_t np = static_cast<std::int64_t>(mesh.nop4.size()) / 2;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const std::size_t a = static_cast<std::size_t>(4 * i);
        const std::int32_t p = list.words[a], q = list.words[a + 1], r = list.words[a + 2];
        // Drops edges without a reference, those not selected, and those whose points lie outside
        // the coordinates. A selection of 3 keeps reference 3 alone, a selection of 0 keeps each
        // non-zero one.
        if (r == 0 || (sel != 0 && sel != r) || p < 1 || p > np || q < 1 || q > np) continue;
        gfx::thick(0.01f);
        // The number stands at the middle of the unshrunk edge; only the extents are scaled. An
        // edge from (0,0) to (4,2) with scale 0.8 gives the place (2,1) and the extents 3.2 and
        // 1.6.
        trnonu(r, 8, (px(mesh, p) + px(mesh, q)) / 2, (py(mesh, p) + py(mesh, q)) / 2,
               std::abs(px(mesh, p) - px(mesh, q)) * scale,
               std::abs(py(mesh, p) - py(mesh, q)) * scale);
    }
}

} // namespace

void trnotr(const PlaneMesh& mesh, const EdgeList& list, std::int32_t number_kind, std::int32_t sel,
            std::int32_t kind, std::int32_t line_type) {
    std::int32_t ncol = 0;
    gfx::inbcol(ncol);
    const std::int32_t mode = comtrz.mode();
    Marks marks(mesh, number_kind);
    const std::int64_t np = static_cast<std::int64_t>(mesh.nop4.size()) / 2;
    auto edge_pass = [&]() {
        for (std::int32_t i = 0; i < list.count; ++i) {
            const std::size_t a = static_cast<std::size_t>(4 * i);
            const std::int32_t p = list.words[a], q = list.words[a + 1], r = list.words[a + 2],
                               code = list.words[a + 3];
            // Code 1 passes both filters: kind 2 keeps codes 0 and 1, kind 3 keeps codes 1 and 3.
            // Kind 1 meets neither test and keeps the whole list.
            if (kind == 2 && code != 0 && code != 1) continue;
            if (kind == 3 && code != 1 && code != 3) continue;
            if (p < 1 || p > np || q < 1 || q > np) continue;
            gfx::thick(code == 0 || code == 1 ? 0.5f : 0.01f);
            // Widened before the addition, so that a reference near the 32-bit limit does not
            // overflow.
            colour(coulrf(std::int64_t{r} + 5));
            // In these modes word 4 is compared with element numbers by in_list, so the width just
            // chosen from it is replaced, and the reference colour with it.
            if (mode == 2 || mode == 4) {
                colour(mode == 2 ? 0 : coulrf(-1));
                gfx::thick(0.01f);
            }
            gfx::draw3(line_type);
            const float x[2] = {px(mesh, p), px(mesh, q)}, y[2] = {py(mesh, p), py(mesh, q)};
            gfx::poly2(x, y, 2);
            colour(coulrf(-1));
            // The same selection as in edge_numbers, but made here so that only edges that passed
            // the kind filter are numbered.
            if ((number_kind == 8 || number_kind == 5) && r != 0 && (sel == 0 || sel == r)) {
                gfx::thick(0.01f);
                trnonu(r, 8, (x[0] + x[1]) / 2, (y[0] + y[1]) / 2, std::abs(x[0] - x[1]),
                       std::abs(y[0] - y[1]));
            }
        }
    };
    auto element_pass = [&]() {
        // Without numbers there is nothing to draw per element, so the records are not walked at
        // all.
        if (number_kind == 0) return;
        std::vector<float> ex, ey, x, y;
        elements(mesh, [&](const Element& el) {
            if ((mode == 2 || mode == 4) && !in_list(list, el.number)) return;
            float cx = 0, cy = 0, dx = 0, dy = 0;
            centre(mesh, el, cx, cy, dx, dy);
            // The fill needs more than two colours; with fewer, only the sub-domain number is
            // written.
            if (number_kind == 4 && ncol > 2) {
                ex.clear();
                ey.clear();
                // Copies all the points, not just the corners, because outline may need the one
                // after the last edge for codes 2 and 9.
                for (std::int32_t i = 0; i < el.npo; ++i) {
                    ex.push_back(px(mesh, el.points[static_cast<std::size_t>(i)]));
                    ey.push_back(py(mesh, el.points[static_cast<std::size_t>(i)]));
                }
                outline(el, x, y, ex, ey);
                const std::int32_t c = mode == 2 ? 0 : coulrf(std::int64_t{el.sd} + 1);
                gfx::poly2f(x, y, static_cast<std::int32_t>(x.size()), c, c, 0);
            }
            element_numbers(mesh, el, number_kind, sel, marks, cx, cy, dx, dy);
        });
    };
    // Kind 4 fills the elements, and a fill drawn after the edges would cover them, so the
    // elements go first. For the other kinds the numbers are written last, over the lines.
    if (number_kind == 4) {
        element_pass();
        edge_pass();
    } else {
        edge_pass();
        element_pass();
    }
}

void trnosh(const PlaneMesh& mesh, const EdgeList& list, float shrink, std::int32_t number_kind,
            std::int32_t sel, std::int32_t line_type) {
    std::int32_t ncol = 0;
    gfx::inbcol(ncol);
    const std::int32_t mode = comtrz.mode();
    Marks marks(mesh, number_kind);
    std::vector<float> ex, ey, x, y;
    elements(mesh, [&](const Element& el) {
        if ((mode == 2 || mode == 4) && !in_list(list, el.number)) return;
        if (el.npo == 0) return;
        float cx = 0, cy = 0, dx = 0, dy = 0;
        centre(mesh, el, cx, cy, dx, dy);
        // Code 9 is shrunk about its second point instead of the mean of its points.
        if (el.ncge == 9 && el.npo >= 2) {
            cx = px(mesh, el.points[1]);
            cy = py(mesh, el.points[1]);
        }
        ex.clear();
        ey.clear();
        for (std::int32_t i = 0; i < el.npo; ++i) {
            float X = px(mesh, el.points[static_cast<std::size_t>(i)]);
            float Y = py(mesh, el.points[static_cast<std::size_t>(i)]);
            // With a centre at 10 and a shrink of 0.8, a point at 15 moves to 14. For code 9 the
            // points at odd indices, its centre among them, stay where they are.
            if (el.ncge != 9 || i % 2 == 0) {
                X = cx + shrink * (X - cx);
                Y = cy + shrink * (Y - cy);
            }
            ex.push_back(X);
            ey.push_back(Y);
        }
        outline(el, x, y, ex, ey);
        gfx::thick(0.01f);
        gfx::draw3(line_type);
        std::int32_t fill = 0, edge = 0;
        if (ncol <= 1) {
            fill = 0;
            edge = mode == 2 ? 0 : 1;
        } else {
            fill = mode == 2 ? 0 : coulrf(std::int64_t{el.sd} + 1);
            edge = mode == 2 ? 0 : coulrf(-1);
        }
        gfx::poly2f(x, y, static_cast<std::int32_t>(x.size()), fill, edge,
                    number_kind == 4 ? 2 : 1);
        // The extents were measured on the full element, so they are shrunk here to match the
        // polygon just drawn.
        if (number_kind != 0)
            element_numbers(mesh, el, number_kind, sel, marks, cx, cy, dx * shrink, dy * shrink);
    });
    // Done after the walk, since the fill of a later element could cover a number written earlier.
    edge_numbers(mesh, list, number_kind, sel, shrink);
}

void trnoge(const PlaneMesh& mesh, std::span<std::int32_t> items, float shrink,
            const EdgeList& list, std::span<const float> deformed, float ratio) {
    const int c = comtro.current();
    // Picks one of the frames stored in groups of six: index 1 reads entries 1, 7, 13 and 19,
    // index 5 reads entries 5, 11, 17 and 23, as left, right, bottom and top.
    const int f = comtru.legend() == 1 ? 1 : 5;
    const float l = comtrf.r(f), r = comtrf.r(6 + f), b = comtrf.r(12 + f), t = comtrf.r(18 + f);
    gfx::fentr2(l, r, b, t);
    gfx::fentri(l, r, b, t);
    gfx::thick(0.01f);
    // The view number is clamped before it serves to find the window entry.
    const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    gfx::masqu2(comtrm.xmin(e), comtrm.xmax(e), comtrm.ymin(e), comtrm.ymax(e));
    gfx::masqui(comtrm.xmin(e), comtrm.xmax(e), comtrm.ymin(e), comtrm.ymax(e));
    const std::int32_t legend = comtru.legend();
    const std::int32_t mode = comtrz.mode();
    // Switched off only while the meshes are drawn. The frame above was already chosen with the
    // real value, which is put back below.
    if (mode == 2 || mode == 4) comtru.legend() = 0;
    // Words 0 and 1 give the picture kinds of the initial and the deformed mesh, 0 for not drawn;
    // words 2 and 3 the number kind and selection for both; words 4 and 5 their line types. ITEMS
    // must hold all six.
    if (items[0] != 0) {
        if (items[0] == 4)
            trnosh(mesh, list, shrink, items[2], items[3], items[4]);
        else
            trnotr(mesh, list, items[2], items[3], items[0], items[4]);
    }
    // The deformed mesh; its numbers only when the initial mesh is not drawn.
    if (items[1] != 0 && !deformed.empty()) {
        // Shares the element records and NOP2 with the initial mesh and replaces only the
        // coordinates, so the points are checked against the size of the deformed array.
        const PlaneMesh moved{mesh.nop2, deformed, mesh.nop5};
        const std::int32_t numbers = items[0] == 0 ? items[2] : 0;
        if (items[1] == 4)
            trnosh(moved, list, shrink, numbers, items[3], items[5]);
        else
            trnotr(moved, list, numbers, items[3], items[1], items[5]);
    }
    gfx::thick(0.5f);
    if (mode != 2 && mode != 4) {
        colour(coulrf(-2));
        gfx::limits(0);
    }
    gfx::thick(0.01f);
    comtru.legend() = legend;
    if (legend != 0 && mode != 2 && mode != 4) {
        gfx::thick(0.01f);
        trnole(mesh.nop2, 1, items[2], list.count, ratio);
        trnole(mesh.nop2, !deformed.empty() && items[1] != 0 ? -2 : 2, items[2], list.count, ratio);
    }
}

void trnomm(const PlaneMesh& mesh, std::span<const float> deformed) {
    const int c = comtro.current();
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // Shared by both calls below, so the second mesh widens the box instead of starting a new one:
    // x from 0 to 4, then from 1 to 6, gives 0 to 6.
    bool first = true;
    auto extrema = [&](std::span<const float> coor) {
        // The smaller of the declared count and the points the array really holds; an empty
        // deformed array gives 0 and changes nothing.
        const std::int32_t np =
            std::min<std::int32_t>(mesh.nop2[21], static_cast<std::int32_t>(coor.size() / 2));
        for (std::int32_t p = 0; p < np; ++p) {
            const float x = coor[static_cast<std::size_t>(2 * p)];
            const float y = coor[static_cast<std::size_t>(2 * p + 1)];
            if (first || x < xmin) xmin = x;
            if (first || x > xmax) xmax = x;
            if (first || y < ymin) ymin = y;
            if (first || y > ymax) ymax = y;
            first = false;
        }
    };
    extrema(mesh.nop4);
    extrema(deformed);
    // With no points in either array the four extrema are stored as 0.
    comtro.xmin(c) = xmin;
    comtro.xmax(c) = xmax;
    comtro.ymin(c) = ymin;
    comtro.ymax(c) = ymax;
}

} // namespace plot
