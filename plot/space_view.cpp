// The 3D mesh view and the painter's routines.
#include "plot/space_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/polygons.h"
#include "graphics/texts.h"
#include "graphics/views.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/driver.h"
#include "plot/numbers.h"
#include "plot/space_legend.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

namespace {

// Initial value of a vertex mark, meaning that no number has been written there yet. trnoi3
// replaces it with the vertex number, so it has to differ from the vertex numbers in use.
constexpr std::int32_t UNNUMBERED = 1000000;
// Bounds the local arrays that traret and trarsh fill for one face. Face::size() applies it, and
// loops that write into those arrays must run on size(), not on the raw count.
constexpr int MAX_POLYGON = 20;

// Word I (from 1) of S, 0 outside it.
template <class T> T at(std::span<const T> s, std::int64_t i) {
    // Indices count from 1 throughout, to match the numbering stored in the mesh arrays. Since 0
    // is returned outside the span, an edge or face entry of 0 leads to vertex 0, and so to the
    // origin.
    return i >= 1 && i <= static_cast<std::int64_t>(s.size()) ? s[static_cast<std::size_t>(i - 1)]
                                                              : T{};
}
std::int32_t& slot(std::span<std::int32_t> s, std::int64_t i) {
    // An index outside the span gets a shared spare word, cleared on each such call: it reads as 0
    // and whatever is written to it is lost. Two references obtained that way are the same word.
    static std::int32_t spare = 0;
    if (i >= 1 && i <= static_cast<std::int64_t>(s.size()))
        return s[static_cast<std::size_t>(i - 1)];
    spare = 0;
    return spare;
}

struct Point {
    float x = 0, y = 0, z = 0;
};

// Vertex V of the coordinates (the origin outside them).
Point vertex(std::span<const float> coor, std::int32_t v) {
    // Vertex 5 starts at offset 3 * (5 - 1) = 12 and takes words 12, 13 and 14. The sign of V is
    // dropped, and the product is made in 64 bits so that large numbers do not overflow.
    const std::int64_t i = 3 * (static_cast<std::int64_t>(std::abs(v)) - 1);
    if (v == 0 || i + 2 >= static_cast<std::int64_t>(coor.size())) return {};
    return {coor[static_cast<std::size_t>(i)], coor[static_cast<std::size_t>(i + 1)],
            coor[static_cast<std::size_t>(i + 2)]};
}

// The two vertices of edge E (entry signs ignored).
std::int32_t first_vertex(const SpaceMesh& m, std::int32_t e) {
    // Edge e owns words 3e-2, 3e-1 and 3e of GEO5: two vertices and a reference, so edge 4 has
    // words 10, 11 and 12. The sign of the first word has its own use, as conarf ranks the edges
    // where it is positive; code that needs that sign must read GEO5 directly.
    return std::abs(at(m.geo5, 3 * static_cast<std::int64_t>(std::abs(e)) - 2));
}
std::int32_t second_vertex(const SpaceMesh& m, std::int32_t e) {
    return std::abs(at(m.geo5, 3 * static_cast<std::int64_t>(std::abs(e)) - 1));
}
std::int32_t edge_reference(const SpaceMesh& m, std::int32_t e) {
    return at(m.geo5, 3 * static_cast<std::int64_t>(std::abs(e)));
}
// The vertex a face entry starts from: the first vertex of a positive entry, the second of a
// negative one.
std::int32_t entry_start(const SpaceMesh& m, std::int32_t entry) {
    // Taking the start of each entry in turn lists the corners of a face in order, because a
    // negative entry runs its edge backwards. Using first_vertex here would repeat some corners
    // and miss others.
    return entry >= 0 ? first_vertex(m, entry) : second_vertex(m, entry);
}

// A face record starting at position P of GEO4: its edge count n (signed), entries, reference.
struct Face {
    // The count keeps its sign, which callers test to leave out faces that are not positive.
    // size() drops the sign and caps the number of edges at MAX_POLYGON.
    std::int32_t pos = 0, count = 0;
    std::int32_t size() const { return std::min(std::abs(count), MAX_POLYGON); }
};
Face face_at(const SpaceMesh& m, std::int32_t pos) {
    return {pos, at(m.geo4, static_cast<std::int64_t>(pos) + 1)};
}
std::int32_t face_entry(const SpaceMesh& m, const Face& f, int j) { // j from 1
    // The entries begin two words after the start of the record, since the count is in the second
    // word. For a record at 1 with count 4, they are words 3 to 6.
    return at(m.geo4, static_cast<std::int64_t>(f.pos) + 1 + j);
}
std::int32_t face_reference(const SpaceMesh& m, const Face& f) {
    // Uses the raw count, not size(): the reference lies behind all the entries, even for a face
    // with more than MAX_POLYGON edges.
    return at(m.geo4, static_cast<std::int64_t>(f.pos) + 2 + std::abs(f.count));
}
// Walks the face records; F gets each one.
template <class F> void each_face(const SpaceMesh& m, F&& f) {
    std::int64_t pos = 1;
    for (std::int32_t k = 1; k <= m.faces(); ++k) {
        // Stops when the next record would have no count word, so a face total larger than the
        // array holds ends the walk early.
        if (pos + 1 > static_cast<std::int64_t>(m.geo4.size())) return;
        const Face face = face_at(m, static_cast<std::int32_t>(pos));
        f(face);
        // A record is its entries plus three words: the leading word, the count and the reference.
        // A four-sided face at 1 is therefore followed by one at 1 + 4 + 3 = 8. The absolute value
        // matters, as a negative count still takes up its entries.
        pos += static_cast<std::int64_t>(std::abs(face.count)) + 3;
    }
}

// Averages the midpoints of the edges, so the direction of each entry has no influence. For
// corners (0,0), (3,0) and (0,3) the midpoints average to (1,1), the mean of the corners. A face
// without edges gives the origin.
Point midpoint_centre(const SpaceMesh& m, const Face& f, std::span<const float> coor) {
    Point c;
    const int n = f.size();
    for (int j = 1; j <= n; ++j) {
        const std::int32_t e = face_entry(m, f, j);
        const Point p = vertex(coor, first_vertex(m, e)), q = vertex(coor, second_vertex(m, e));
        c.x += (p.x + q.x) / 2;
        c.y += (p.y + q.y) / 2;
        c.z += (p.z + q.z) / 2;
    }
    if (n > 0) c = {c.x / n, c.y / n, c.z / n};
    return c;
}

void segment(const Point& p, const Point& q) {
    gfx::mov3to(p.x, p.y, p.z);
    gfx::lin3to(q.x, q.y, q.z);
}

double length(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Picks which rectangle of comtrf trgege draws in. The result is an offset into four groups of
// six: left, right, bottom and top.
int frame_of_picture() {
    return comtru.legend() == 1 ? 1 : 5;
}

} // namespace

std::int32_t SpaceMesh::vertices() const {
    return std::max(at(geo2, 2), 0);
}
std::int32_t SpaceMesh::edges() const {
    // Besides being non-negative, the count is held to the whole triples present in GEO5, so loops
    // over the edges stay inside that array even if GEO2 announces more.
    return std::clamp<std::int32_t>(at(geo2, 3), 0, static_cast<std::int32_t>(geo5.size() / 3));
}
std::int32_t SpaceMesh::faces() const {
    return std::max(at(geo2, 4), 0);
}
std::int32_t SpaceMesh::volumes() const {
    return std::max(at(geo2, 5), 0);
}
std::int32_t SpaceMesh::boundary_edges() const {
    return std::max(at(geo2, 12), 0);
}
std::int32_t SpaceMesh::boundary_faces() const {
    return std::max(at(geo2, 13), 0);
}

// Builds the tables that defarv needs. INDEX gets a running rank for each edge whose first word is
// positive and 0 for the others: first words 7, -3, 5 give 1, 0, 2. TABLE gets two words per rank,
// holding the positions of the faces on either side. The result counts the slots claimed by more
// than one face.
std::int32_t conarf(const SpaceMesh& mesh, std::span<std::int32_t> index,
                    std::span<std::int32_t> table) {
    const std::int32_t nbaret =
        std::min<std::int32_t>(mesh.edges(), static_cast<std::int32_t>(index.size()));
    std::int32_t rank = 0;
    for (std::int32_t e = 1; e <= nbaret; ++e)
        slot(index, e) = at(mesh.geo5, 3 * static_cast<std::int64_t>(e) - 2) > 0 ? ++rank : 0;
    // A slot left at 0 later tells defarv that no face lies on that side, so old contents must be
    // cleared first.
    std::fill(table.begin(), table.end(), 0);
    std::int32_t conflicts = 0;
    const int imp = base::iinfo("IMPRIMANTE");
    each_face(mesh, [&](const Face& f) {
        if (f.count <= 0) return;
        for (int j = 1; j <= std::abs(f.count); ++j) {
            const std::int32_t entry = face_entry(mesh, f, j);
            const std::int32_t r = at<std::int32_t>(index, std::abs(entry));
            if (r <= 0 ||
                2 * static_cast<std::int64_t>(r) > static_cast<std::int64_t>(table.size()))
                continue;
            // The direction in which a face runs the edge picks the slot: for rank 3 a positive
            // entry goes to word 5 and a negative one to word 6. Two neighbours with consistent
            // orientation run their common edge in opposite directions and so fill both.
            std::int32_t& s = slot(table, entry > 0 ? 2 * r - 1 : 2 * r);
            if (s == 0) {
                s = f.pos;
            } else if (s == -1) {
                return;
            } else {
                // A second face running the edge in the same direction spoils the slot. The -1
                // replaces the position of the first face, and defarv then treats the edge as a
                // free one.
                ++conflicts;
                s = -1;
                // The warning is printed for the first conflict; the later ones are just counted.
                if (conflicts == 1) {
                    rt::writef(imp, "(A)", " %% WARNING CONARF : ");
                    rt::writef(imp, "(A)", " %% ARETE APPARTENANT A UN BORD DE LA SURFACE");
                    rt::writef(imp, "(A)",
                               " LE BORD : TROU, FACE INTERNE OU PROBLEME D'ORIENTATION");
                    rt::writef(imp, "(A)", " %% ARETES AFFICHEES EN GRAS DANS PLOTMX");
                }
            }
        }
    });
    return conflicts;
}

// Decides which edges are drawn. On return a mark is 0 for an edge to leave out, -1 for an edge
// without a usable face on both sides, and the rank from INDEX otherwise. MODE chooses the tests:
// magnitude 1 stops after the fold test, 2 keeps edges of faces turned towards the eye, 3 those
// turned away, a negative value drops the fold test, and 7 or more looks for free edges alone.
// Mode 0 leaves MARKS untouched.
void defarv(const float eye[3], const SpaceMesh& mesh, std::span<const std::int32_t> index,
            std::span<std::int32_t> marks, std::span<const std::int32_t> table,
            std::span<const float> coor, std::int32_t mode) {
    if (mode == 0) return;
    const std::int32_t nbaret =
        std::min<std::int32_t>({mesh.edges(), static_cast<std::int32_t>(index.size()),
                                static_cast<std::int32_t>(marks.size())});
    for (std::int32_t e = 1; e <= nbaret; ++e)
        slot(marks, e) = at(index, e);
    const int imp = base::iinfo("IMPRIMANTE");
    auto vec = [&](std::int32_t e, double v[3]) {
        const Point p = vertex(coor, first_vertex(mesh, e)),
                    q = vertex(coor, second_vertex(mesh, e));
        v[0] = double(q.x) - p.x;
        v[1] = double(q.y) - p.y;
        v[2] = double(q.z) - p.z;
    };
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        const std::int32_t r = at(index, i);
        if (r == 0) continue;
        std::int32_t& mark = slot(marks, i);
        const std::int32_t f1 = at(table, 2 * static_cast<std::int64_t>(r) - 1);
        const std::int32_t f2 = at(table, 2 * static_cast<std::int64_t>(r));
        // Both an empty slot (0) and a conflicting one (-1) end here. This comes before the faces
        // are read, because F1 and F2 serve as positions in GEO4 from then on.
        if (f1 <= 0 || f2 <= 0) {
            mark = -1;
            continue;
        }
        if (mode >= 7) continue;
        const Face faces[2] = {face_at(mesh, f1), face_at(mesh, f2)};
        // Finds the edge in each of its two faces, since the neighbouring edges are taken relative
        // to that place. An edge missing from a face listed for it means the table and the mesh
        // disagree, and the run is handed to arret.
        int place[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            for (int j = 1; j <= faces[k].size(); ++j)
                if (std::abs(face_entry(mesh, faces[k], j)) == i) {
                    place[k] = j;
                    break;
                }
            if (place[k] == 0) {
                rt::writef(imp, "(A,I8)", " %% ERREUR DEFARV : ARETE ABSENTE DE SA FACE ", i);
                base::arret(k + 1);
            }
        }
        auto after = [&](int k) {
            const int n = faces[k].size();
            // Steps to the next entry with wrap-around: in a face of 4, place 2 gives 3 and place
            // 4 gives 1.
            return face_entry(mesh, faces[k], place[k] % n + 1);
        };
        auto before = [&](int k) {
            const int n = faces[k].size();
            // Steps back with wrap-around: in a face of 4, place 3 gives 2 and place 1 gives (1 +
            // 4 - 2) % 4 + 1 = 4. Adding n keeps the left operand of the remainder from going
            // negative.
            return face_entry(mesh, faces[k], (place[k] + n - 2) % n + 1);
        };
        std::int32_t b = std::abs(after(0)), c = std::abs(after(1));
        double s1 = 1, s2 = 1;
        const int n1 = faces[0].size(), n2 = faces[1].size();
        // In faces of 6 or 8 edges the neighbour of an edge may belong to both faces, and would
        // then say nothing about the angle between them. The first such common edge is struck out
        // and the first two remaining candidates are used. With candidates 30, 12, 12, 41 the two
        // 12s go, leaving B = 30 and C = 41.
        if (n1 == 6 || n1 == 8 || n2 == 6 || n2 == 8) {
            std::int32_t g[4] = {std::abs(after(0)), std::abs(after(1)), std::abs(before(0)),
                                 std::abs(before(1))};
            bool cleared = false;
            for (int p = 0; p < 4 && !cleared; ++p)
                for (int q = p + 1; q < 4 && !cleared; ++q)
                    if (g[p] != 0 && g[p] == g[q]) {
                        g[p] = g[q] = 0;
                        cleared = true;
                    }
            int first = -1, second = -1;
            for (int p = 0; p < 4; ++p) {
                if (g[p] == 0) continue;
                if (first < 0)
                    first = p;
                else if (second < 0)
                    second = p;
            }
            if (first >= 0 && second >= 0) {
                b = g[first];
                c = g[second];
                // Candidates 2 and 3 come before the edge, so their vectors are reversed, by way
                // of a negative length in the division below.
                s1 = first >= 2 ? -1 : 1;
                s2 = second >= 2 ? -1 : 1;
            }
        }
        double A[3], B[3], C[3];
        vec(i, A);
        vec(b, B);
        vec(c, C);
        // A zero length would make the divisions below fail, so the edge is reported and left out.
        // The number printed is that of the degenerate edge, which may be a neighbour of edge i.
        const std::int32_t null_edge = length(A) == 0   ? i
                                       : length(B) == 0 ? b
                                       : length(C) == 0 ? c
                                                        : 0;
        if (null_edge != 0) {
            rt::writef(imp, "(A,I6,A,I8,A,I6,A)", "  **WARNING DEFARV : L'ARETE NUMERO ", null_edge,
                       " D'ORIGINE ", at(mesh.geo5, 3 * static_cast<std::int64_t>(null_edge) - 2),
                       " ET D'EXTREMITE ",
                       at(mesh.geo5, 3 * static_cast<std::int64_t>(null_edge) - 1),
                       " EST DE LONGUEUR NULLE");
            mark = 0;
            continue;
        }
        const double la = length(A), lb = length(B) * s1, lc = length(C) * s2;
        for (int k = 0; k < 3; ++k) {
            A[k] /= la;
            B[k] /= lb;
            C[k] /= lc;
        }
        auto cross = [](const double u[3], const double w[3], double out[3]) {
            out[0] = u[1] * w[2] - u[2] * w[1];
            out[1] = u[2] * w[0] - u[0] * w[2];
            out[2] = u[0] * w[1] - u[1] * w[0];
        };
        double N1[3], N2[3];
        cross(A, B, N1);
        cross(A, C, N2);
        // With unit vectors this is 0 when the three edges lie in one plane. A = (1,0,0) and B =
        // (0,1,0) give N1 = (0,0,1); C = (0,0,1) then yields 1, a right-angled fold, while C =
        // (0,-1,0) yields 0, a flat joint.
        const double triple = N1[0] * C[0] + N1[1] * C[1] + N1[2] * C[2];
        // Joints at or below the tolerance comeps are left out. The negated comparison also leaves
        // out a result that is not a number.
        if (!(mode < 0 || mode == 4 || std::fabs(triple) > comeps)) {
            mark = 0;
            continue;
        }
        const std::int32_t am = std::abs(mode);
        if (am == 1) continue;
        // Tells whether face k is turned the way the mode asks for. SIGMA corrects the normal when
        // one of its two edges is stored against the direction the face runs it. The normal is
        // then compared with the line from the eye to the mean corner. For an eye at (0,0,5), a
        // face near the origin and normal (0,0,1), the product is -5: mode 2 reverses the sign and
        // accepts the face, mode 3 refuses it.
        auto turned = [&](int k, const double N[3]) {
            const std::int32_t own = face_entry(mesh, faces[k], place[k]);
            double sigma = ((own >= 0) ? 1 : -1) * ((after(k) >= 0) ? 1 : -1);
            if (am == 2) sigma = -sigma;
            double g[3] = {0, 0, 0};
            const int n = faces[k].size();
            for (int j = 1; j <= n; ++j) {
                const Point p = vertex(coor, entry_start(mesh, face_entry(mesh, faces[k], j)));
                g[0] += p.x;
                g[1] += p.y;
                g[2] += p.z;
            }
            for (int q = 0; q < 3; ++q)
                g[q] = g[q] / n - eye[q];
            return sigma * (N[0] * g[0] + N[1] * g[1] + N[2] * g[2]) > 0;
        };
        // One matching face is enough, so an edge on the outline, between a face turned towards
        // the eye and one turned away, is kept in modes 2 and 3 alike.
        if (!(turned(0, N1) || turned(1, N2))) mark = 0;
    }
}

// Sums up the edge marks of one face for the painter. A is 1 for a face with a positive count, B
// is 1 when its marks show it as seen, and C is 1 when a face of 6 or 8 edges is seen in part. For
// other edge counts B requires every edge to be marked, and C stays 0.
void tstffv(std::int32_t start, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> marks, std::int32_t& a, std::int32_t& b,
            std::int32_t& c) {
    const std::int32_t n = std::min(at(geo4, static_cast<std::int64_t>(start) + 1), MAX_POLYGON);
    a = b = c = 0;
    if (n <= 0) return;
    auto marked = [&](int j) {
        return at(marks, std::abs(at(geo4, static_cast<std::int64_t>(start) + 1 + j))) != 0;
    };
    a = 1;
    if (n != 6 && n != 8) {
        b = 1;
        for (int j = 1; j <= n; ++j)
            if (!marked(j)) b = 0;
        return;
    }
    // Faces of 6 or 8 edges are judged by pairs of consecutive entries, a pair counting when
    // either half is marked. With 8 edges and 3 marked pairs out of 4, B and C are both 1; with
    // all 4, C is 0; with a single pair, both stay 0.
    int pairs = 0;
    for (int j = 1; j + 1 <= n; j += 2)
        if (marked(j) || marked(j + 1)) ++pairs;
    if (pairs <= 1) return;
    b = 1;
    if (pairs < n / 2) c = 1;
}

// Heap sort into ascending order, done in place and without extra memory. Each swap is repeated on
// COMPANIONS, so {5, 2, 9} with {1, 2, 3} becomes {2, 5, 9} with {2, 1, 3}. Equal values may
// change their relative order.
void trire1(std::span<float> values, std::span<std::int32_t> companions, std::int32_t n) {
    // N is cut to the shorter span, since both are indexed together.
    n = std::min<std::int32_t>({n, static_cast<std::int32_t>(values.size()),
                                static_cast<std::int32_t>(companions.size())});
    if (n <= 1) return;
    // Moves the value at ROOT down until no child is larger, within the first END elements. It
    // relies on the heaps below ROOT being in order already, hence the build loop that runs from
    // the middle back to 0.
    auto sift = [&](std::int32_t root, std::int32_t end) {
        while (2 * root + 1 < end) {
            std::int32_t child = 2 * root + 1;
            if (child + 1 < end && values[static_cast<std::size_t>(child + 1)] >
                                       values[static_cast<std::size_t>(child)])
                ++child;
            if (!(values[static_cast<std::size_t>(child)] > values[static_cast<std::size_t>(root)]))
                return;
            std::swap(values[static_cast<std::size_t>(child)],
                      values[static_cast<std::size_t>(root)]);
            std::swap(companions[static_cast<std::size_t>(child)],
                      companions[static_cast<std::size_t>(root)]);
            root = child;
        }
    };
    for (std::int32_t k = n / 2; k >= 0; --k)
        sift(k, n);
    // The largest remaining value is at the front: it goes to its final place at END, and the
    // shorter heap is repaired.
    for (std::int32_t end = n - 1; end > 0; --end) {
        std::swap(values[0], values[static_cast<std::size_t>(end)]);
        std::swap(companions[0], companions[static_cast<std::size_t>(end)]);
        sift(0, end);
    }
}

// Writes one number at a point in space. The kind sets the colour: 1 to 3 share one, while 4 to 9
// take a colour from the number itself, shifted by 5. Any other kind returns before a text is
// drawn, though the text dimension and the line thickness have been set by then.
void trnon3(std::int32_t number, std::int32_t kind, float x, float y, float z, float dx, float dy,
            float dz, std::int32_t flag) {
    comtru.text_dimension() = 3;
    gfx::thick(0.01f);
    std::int32_t colour = 0;
    if (kind >= 1 && kind <= 3)
        colour = coulrf(1);
    else if (kind >= 4 && kind <= 9)
        colour = coulrf(std::int64_t{number} + 5);
    else
        return;
    std::int32_t ncol = 0;
    gfx::inbcol(ncol);
    // FLAG says that the number lies on a coloured face. With fewer than 3 colours it switches to
    // colour 0, as numbers and faces could otherwise share a colour.
    if (flag != 0 && ncol < 3) colour = 0;
    if (comtrz.mode() == 2) colour = 0;
    gfx::ligh3(-1, -1, colour);
    const std::string text = number_text(number);
    if (text.empty()) return;
    const auto len = static_cast<std::int32_t>(text.size());
    float h = 0;
    if (comtru.character_type() == 1 || kind == 1 || kind == 4) {
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        gfx::inqmsq(xmin, xmax, ymin, ymax);
        const float m = std::max(xmax - xmin, ymax - ymin);
        const int c = comtro.current();
        const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const double d = double(comtrg.eye(e, k)) - comtrg.viewed(e, k);
            d2 += d * d;
        }
        // The text height is an eighth of the extent of the numbered item, held between B and 7B,
        // where B grows with the window and the viewing distance. A window of 0.5 seen from 10
        // gives B = 0.04, so an extent of 1 gives 0.125 and an extent of 0 gives the minimum of
        // 0.04.
        const float b = static_cast<float>(m / 125 * std::sqrt(d2));
        h = std::clamp(0.125f * std::sqrt(dx * dx + dy * dy + dz * dz), b, std::max(b, 7 * b));
        if (!std::isfinite(h)) h = 0;
    }
    float pos[3] = {x, y, z};
    // Element and sub-domain numbers are centred on their point, counting each character as one
    // height wide: "125" at height 0.2 moves by 0.3 in x and 0.1 in y. The shift is made along the
    // axes of the model, not those of the screen.
    if (kind == 1 || kind == 4) {
        pos[0] -= static_cast<float>(len) * h / 2;
        pos[1] -= h / 2;
    }
    const float v[3] = {h, 0, 0};
    trnoca(text, len, pos, v, v);
}

// Sorts the number kinds by what they hang on: 1 and 4 are written at PLACE, while 2, 3, 5, 6 and
// 7 go to the listed vertices, the last three writing references from REFS. SHOWN restricts
// references and sub-domains to one value, with 0 letting all through. Kinds 8 and 9 do nothing
// here, as number_edge and traret write them.
void trnoi3(std::int32_t kind, std::int32_t shown, std::int32_t number, const float place[3],
            const float size[3], std::span<const std::int32_t> vertices,
            std::span<std::int32_t> marks, std::span<const std::int32_t> refs,
            std::span<const float> coor, std::int32_t flag) {
    if (kind == 1) {
        trnon3(number, 1, place[0], place[1], place[2], size[0], size[1], size[2], flag);
    } else if (kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7) {
        for (const std::int32_t v : vertices) {
            std::int32_t& mark = slot(marks, v);
            // Edges share vertices, so the mark makes sure a vertex is numbered once. A vertex
            // outside MARKS reads as 0 through slot and is passed over.
            if (mark != UNNUMBERED) continue;
            // Marked before the reference is tested, so a vertex without a matching reference is
            // not looked at again either.
            mark = v;
            const Point p = vertex(coor, v);
            if (kind >= 5) {
                const std::int32_t r = at(refs, v);
                if (r != 0 && (shown == 0 || r == shown))
                    trnon3(r, 6, p.x, p.y, p.z, size[0], size[1], size[2], flag);
            } else {
                trnon3(v, kind, p.x, p.y, p.z, size[0], size[1], size[2], flag);
            }
        }
    } else if (kind == 4) {
        if (shown == 0 || shown == number)
            trnon3(number, 4, place[0], place[1], place[2], size[0], size[1], size[2], flag);
    }
}

namespace {

// The colour of the lines and numbers of an edge in a wire drawing.
std::int32_t wire_colour(std::int32_t kind, std::int32_t ref) {
    if ((kind == 2 || kind == 5 || kind == 6 || kind == 7) && ref != 0)
        return coulrf(std::int64_t{ref} + 5);
    return coulrf(-2);
}

void number_vertices(const SpaceMesh& mesh, const PaintJob& job, std::int32_t kind, std::int32_t e,
                     float dx, float dy, std::span<std::int32_t> vertex_marks, bool again) {
    const std::int32_t vs[2] = {first_vertex(mesh, e), second_vertex(mesh, e)};
    const float none[3] = {0, 0, 0}, size[3] = {dx, dy, 0};
    trnoi3(kind, job.shown, 0, none, size, vs, vertex_marks, mesh.geo7, job.coor, 0);
    // In a painted picture a nearer face can cover numbers already written. AGAIN reopens both
    // vertices so that the next face using them writes their numbers once more.
    if (again)
        for (const std::int32_t v : vs)
            if (at<std::int32_t>(vertex_marks, v) != 0) slot(vertex_marks, v) = UNNUMBERED;
}

void number_edge(const SpaceMesh& mesh, const PaintJob& job, std::int32_t e, float dx, float dy,
                 std::int32_t flag) {
    const std::int32_t r = std::abs(edge_reference(mesh, e));
    if (job.shown != 0 && job.shown != r) return;
    const Point p = vertex(job.coor, first_vertex(mesh, e)),
                q = vertex(job.coor, second_vertex(mesh, e));
    trnon3(r, 8, (p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2, dx, dy, 0, flag);
}

// The largest extents over the edges of a face.
void face_extent(const SpaceMesh& mesh, const Face& f, std::span<const float> coor, float& dx,
                 float& dy) {
    // DX and DY only grow from the values passed in, so the caller must set them to 0 before the
    // first face.
    for (int j = 1; j <= f.size(); ++j) {
        const std::int32_t e = face_entry(mesh, f, j);
        const Point p = vertex(coor, first_vertex(mesh, e)),
                    q = vertex(coor, second_vertex(mesh, e));
        dx = std::max(dx, std::fabs(q.x - p.x));
        dy = std::max(dy, std::fabs(q.y - p.y));
    }
}

// The first word of the selection is a count and the references follow: {2, 4, 9} lets through
// faces of reference 4 and 9. A count of 0 lets through every face.
bool selected(const PaintJob& job, std::int32_t r) {
    const std::int32_t n = std::clamp<std::int32_t>(
        at(job.selection, 1), 0, static_cast<std::int32_t>(job.selection.size()) - 1);
    if (n <= 0) return true;
    for (std::int32_t k = 1; k <= n; ++k)
        if (at(job.selection, 1 + k) == r) return true;
    return false;
}

// The faces to paint, sorted by their squared distance from the observer.
void sorted_faces(const SpaceMesh& mesh, const PaintJob& job, bool with_selection,
                  std::vector<float>& dist, std::vector<std::int32_t>& pos) {
    // Appends to DIST and POS and then sorts them whole, so both are expected empty on entry. The
    // nearest face comes first, and callers walk the list backwards to paint from far to near.
    // Squared distances give the same order as distances without a square root.
    each_face(mesh, [&](const Face& f) {
        if (f.count < 1) return;
        if (with_selection && !selected(job, face_reference(mesh, f))) return;
        const Point c = midpoint_centre(mesh, f, job.coor);
        const float dx = c.x - job.eye[0], dy = c.y - job.eye[1], dz = c.z - job.eye[2];
        dist.push_back(dx * dx + dy * dy + dz * dz);
        pos.push_back(f.pos);
    });
    trire1(dist, pos, static_cast<std::int32_t>(dist.size()));
}

} // namespace

// Draws the unshrunken items, as lines when FILL is 0 and as painted polygons otherwise. The wire
// branch goes edge by edge through the marks of defarv and adds the face and volume numbers
// afterwards. The painted branch relies on drawing order to hide what lies behind, so each face is
// finished with its edges and numbers before the next one starts. A painted picture without faces
// returns before the node numbers.
void traret(const SpaceMesh& mesh, const PaintJob& job, std::span<std::int32_t> vertex_marks) {
    std::int32_t kind = job.number_kind;
    // Node numbers need separate nodes; without them the vertices are numbered instead.
    if (kind == 3 && job.node_count == 0) kind = 2;
    const std::int32_t item = std::abs(job.item);
    const std::int32_t nbaret = mesh.edges();
    gfx::ligh3(-1, -1, coulrf(-2));
    float dx = 0, dy = 0;
    if (job.fill == 0) {
        for (std::int32_t e = 1; e <= nbaret; ++e) {
            const std::int32_t mark = at(job.marks, e);
            // Items 7 and 8 stand for all the elements, so edges that the visibility tests dropped
            // are drawn as well.
            if (mark == 0 && item < 7) continue;
            // Free edges stand out by their thickness, which is set back once the edge and its
            // numbers are drawn.
            if (mark == -1) gfx::thick(1.0f);
            gfx::ligh3(-1, -1, wire_colour(kind, edge_reference(mesh, e)));
            const Point p = vertex(job.coor, first_vertex(mesh, e));
            const Point q = vertex(job.coor, second_vertex(mesh, e));
            segment(p, q);
            // The extents set the height of the numbers on this edge. Those of the last edge drawn
            // remain in DX and DY and size the node numbers at the end.
            dx = std::fabs(q.x - p.x);
            dy = std::fabs(q.y - p.y);
            if (kind == 2 || kind == 5 || kind == 6 || kind == 7)
                number_vertices(mesh, job, kind, e, dx, dy, vertex_marks, false);
            if (kind == 8 || kind == 5) number_edge(mesh, job, e, dx, dy, 0);
            if (mark == -1) gfx::thick(0.01f);
        }
        if (kind == 9 || kind == 5)
            each_face(mesh, [&](const Face& f) {
                if (f.count < 1) return;
                const std::int32_t r = face_reference(mesh, f);
                if (r == 0 || (job.shown != 0 && job.shown != r)) return;
                const Point c = midpoint_centre(mesh, f, job.coor);
                float fx = 0, fy = 0;
                face_extent(mesh, f, job.coor, fx, fy);
                trnon3(r, 9, c.x, c.y, c.z, fx, fy, 0, 0);
            });
        if (kind == 1 || kind == 4) {
            std::int64_t pos = 1;
            for (std::int32_t j = 1; j <= mesh.volumes(); ++j) {
                const std::int32_t code = at(mesh.geo3, pos);
                if (pos > static_cast<std::int64_t>(mesh.geo3.size())) break;
                // The last decimal digit of the code is the number of faces: a code of 2005
                // announces 5, and the record then takes 5 + 2 = 7 words, with the sub-domain
                // number last.
                const std::int32_t nf = std::abs(code) % 1000 % 10;
                double c[3] = {0, 0, 0};
                float vx = 0, vy = 0;
                std::int64_t ends = 0, sum = 0;
                for (std::int32_t k = 1; k <= nf; ++k) {
                    // The volume record holds positions of face records in GEO4, signed, so a face
                    // is reached without walking the list.
                    const Face f = face_at(mesh, std::abs(at(mesh.geo3, pos + k)));
                    for (int q = 1; q <= f.size(); ++q) {
                        const std::int32_t e = face_entry(mesh, f, q);
                        const Point a = vertex(job.coor, first_vertex(mesh, e));
                        const Point b = vertex(job.coor, second_vertex(mesh, e));
                        // Both ends of every edge of every face are added, so a corner counts as
                        // often as edges use it. ENDS holds the number of points added and divides
                        // the sums below.
                        c[0] += double(a.x) + b.x;
                        c[1] += double(a.y) + b.y;
                        c[2] += double(a.z) + b.z;
                        ends += 2;
                        vx = std::max(vx, std::fabs(b.x - a.x));
                        vy = std::max(vy, std::fabs(b.y - a.y));
                        sum += at(job.marks, std::abs(e));
                    }
                }
                const std::int32_t sub = at(mesh.geo3, pos + nf + 1);
                // Moves to the next record before the test that may skip this volume; the other
                // way round, every later record would be read from the wrong place.
                pos += nf + 2;
                if (ends == 0 || (sum == 0 && item < 7)) continue;
                const float place[3] = {static_cast<float>(c[0] / ends),
                                        static_cast<float>(c[1] / ends),
                                        static_cast<float>(c[2] / ends)};
                const float size[3] = {vx, vy, 0};
                trnoi3(kind, job.shown, kind == 1 ? j : sub, place, size, {}, vertex_marks,
                       mesh.geo7, job.coor, 0);
            }
        }
    } else {
        std::vector<float> dist;
        std::vector<std::int32_t> order;
        sorted_faces(mesh, job, true, dist, order);
        if (order.empty()) return;
        std::int32_t ncol = 0;
        gfx::inbcol(ncol);
        const std::size_t n = order.size();
        for (std::size_t k = 0; k < n; ++k) {
            // The order runs from near to far, so it is read backwards to let nearer faces cover
            // farther ones. Item 3 shows the hidden skin and reads it forwards, which leaves the
            // farthest faces on top.
            const Face f = face_at(mesh, order[item == 3 ? k : n - 1 - k]);
            if (item == 2 || item == 3) {
                std::int32_t a = 0, b = 0, c = 0;
                tstffv(f.pos, mesh.geo4, job.marks, a, b, c);
                // ORIENTED paints every face without looking at the marks. Otherwise item 2 wants
                // the face seen, and item 3 wants it unseen or seen in part, so a partly seen face
                // of 6 or 8 edges appears in both pictures.
                const bool paint = (a == 1 && job.oriented != 0) ||
                                   (item == 2 ? b == 1 : (b == 0 || (b == 1 && c == 1)));
                if (!paint) continue;
            }
            const std::int32_t r = face_reference(mesh, f);
            std::int32_t fillc = 0, outline = 0;
            // A positive item gives the outline the colour of the inside, so edges between faces
            // do not show and the feature lines drawn next give the shape. A negative item gives
            // the two different colours and each polygon is seen. With fewer than 3 colours the
            // references are ignored and the values are 0 and 1.
            if (ncol < 3) {
                if (job.item < 0) {
                    fillc = job.colour_in ? 1 : 0;
                    outline = job.colour_in ? 0 : 1;
                } else {
                    fillc = outline = job.colour_in ? 1 : 0;
                }
            } else if (job.item < 0) {
                fillc = job.colour_in ? coulrf(r) : 0;
                outline = job.colour_in ? 0 : coulrf(-2);
            } else {
                fillc = outline = job.colour_in ? coulrf(r) : 0;
            }
            const int nv = f.size();
            float px[MAX_POLYGON], py[MAX_POLYGON], pz[MAX_POLYGON];
            double mx = 0, my = 0, mz = 0;
            for (int j = 1; j <= nv; ++j) {
                // The corners must follow one another around the face for the polygon to be filled
                // properly, hence the start of each entry according to its sign.
                const Point p = vertex(job.coor, entry_start(mesh, face_entry(mesh, f, j)));
                px[j - 1] = p.x;
                py[j - 1] = p.y;
                pz[j - 1] = p.z;
                mx += p.x;
                my += p.y;
                mz += p.z;
            }
            const auto sz = static_cast<std::size_t>(nv);
            gfx::poly3f({px, sz}, {py, sz}, {pz, sz}, nv, fillc, outline, 2);
            const std::int32_t feature_colour =
                job.colour_in ? 0 : (ncol < 3 ? coulrf(-2) : coulrf(r));
            for (int j = 1; j <= nv; ++j) {
                const std::int32_t e = std::abs(face_entry(mesh, f, j));
                if (at(job.features, e) == 0) continue;
                gfx::ligh3(-1, -1, feature_colour);
                segment(vertex(job.coor, first_vertex(mesh, e)),
                        vertex(job.coor, second_vertex(mesh, e)));
            }
            // Written straight after its own polygon, so the faces painted later can hide the
            // number together with the face.
            if ((kind == 5 || kind == 9) && (job.shown == 0 || job.shown == r) && nv > 0)
                trnon3(r, 9, static_cast<float>(mx / nv), static_cast<float>(my / nv),
                       static_cast<float>(mz / nv), 0, 0, 0, job.colour_in);
            for (int j = 1; j <= nv; ++j) {
                const std::int32_t e = std::abs(face_entry(mesh, f, j));
                // Free edges are redrawn over the polygon, which would otherwise cover half of
                // their thickness.
                if (at(job.marks, e) == -1) {
                    gfx::thick(1.5f);
                    gfx::ligh3(-1, -1, outline);
                    segment(vertex(job.coor, first_vertex(mesh, e)),
                            vertex(job.coor, second_vertex(mesh, e)));
                    gfx::thick(0.01f);
                }
                if (kind == 2 || kind == 5 || kind == 6 || kind == 7)
                    number_vertices(mesh, job, kind, e, 0, 0, vertex_marks, true);
                if (kind == 5 || kind == 8) number_edge(mesh, job, e, 0, 0, job.colour_in);
            }
        }
        // No extents are known here, so the node numbers below get the smallest height trnon3
        // allows.
        dx = dy = 0;
    }
    // The nodes come last, after all lines and polygons, so in a painted picture their numbers are
    // not hidden by faces.
    if (kind == 3 && job.node_count > 0)
        for (std::int32_t k = 1; k <= job.node_count; ++k) {
            const Point p = vertex(job.nodes, k);
            trnon3(k, 3, p.x, p.y, p.z, dx, dy, 0, 0);
        }
}

// Draws the shrunken items: every face is pulled towards its own centre, which opens gaps between
// neighbours. Vertices are therefore not shared on the picture, each face draws its own copy of an
// edge, and no numbers are written. The painted branch sorts all faces with a positive count,
// without applying the selection.
void trarsh(const SpaceMesh& mesh, const PaintJob& job) {
    const std::int32_t item = job.item;
    const float s = job.shrink;
    auto pulled = [&](const Point& c, const Point& p) {
        // The shrink factor scales the distance from the centre: with s = 0.8, a centre at 5 and a
        // corner at 10 the corner moves to 9. A factor of 1 leaves the face as it is, and 0
        // reduces it to a point.
        return Point{c.x + s * (p.x - c.x), c.y + s * (p.y - c.y), c.z + s * (p.z - c.z)};
    };
    if (job.fill == 0) {
        gfx::ligh3(-1, -1, coulrf(-2));
        each_face(mesh, [&](const Face& f) {
            // Faces with a negative count belong to the drawing of all elements alone, as item 8
            // is the one case that admits them.
            if (f.count == 0 || (f.count < 0 && item != 8)) return;
            std::int32_t kept[MAX_POLYGON];
            int count = 0;
            bool free_edge = false;
            for (int j = 1; j <= f.size(); ++j) {
                const std::int32_t e = std::abs(face_entry(mesh, f, j));
                const std::int32_t mark = at(job.marks, e);
                if (mark == 0 && item != 8) continue;
                if (mark == -1) free_edge = true;
                kept[count++] = e;
            }
            // With fewer than three drawable edges left the face is skipped whole, so no loose
            // segments appear.
            if (count < 3) return;
            // The edges are pulled towards the centre of the whole face.
            const Point c = midpoint_centre(mesh, f, job.coor);
            // One free edge thickens all the kept edges of the face here, whereas the painted
            // branch below thickens just the free edge itself.
            if (free_edge) gfx::thick(1.5f);
            for (int k = 0; k < count; ++k)
                segment(pulled(c, vertex(job.coor, first_vertex(mesh, kept[k]))),
                        pulled(c, vertex(job.coor, second_vertex(mesh, kept[k]))));
            if (free_edge) gfx::thick(0.01f);
        });
        return;
    }
    std::vector<float> dist;
    std::vector<std::int32_t> order;
    sorted_faces(mesh, job, false, dist, order);
    std::int32_t ncol = 0;
    gfx::inbcol(ncol);
    const std::size_t n = order.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The painting order is that of traret, with item 6 as the hidden skin that is read from
        // near to far.
        const Face f = face_at(mesh, order[std::abs(item) == 6 ? k : n - 1 - k]);
        const std::int32_t r = face_reference(mesh, f);
        std::int32_t fillc = 0, outline = 0;
        if (ncol < 3) {
            fillc = job.colour_in ? 1 : 0;
            outline = job.colour_in ? 0 : 1;
        } else {
            fillc = job.colour_in ? coulrf(r) : 0;
            outline = job.colour_in ? coulrf(std::int64_t{r} + 5) : coulrf(-2);
        }
        const Point c = midpoint_centre(mesh, f, job.coor);
        const int nv = f.size();
        float px[MAX_POLYGON], py[MAX_POLYGON], pz[MAX_POLYGON];
        for (int j = 1; j <= nv; ++j) {
            // The free edges further down use the same centre and factor, so they fall exactly on
            // the sides of this polygon.
            const Point p = pulled(c, vertex(job.coor, entry_start(mesh, face_entry(mesh, f, j))));
            px[j - 1] = p.x;
            py[j - 1] = p.y;
            pz[j - 1] = p.z;
        }
        const auto sz = static_cast<std::size_t>(nv);
        gfx::poly3f({px, sz}, {py, sz}, {pz, sz}, nv, fillc, outline, 2);
        for (int j = 1; j <= nv; ++j) {
            const std::int32_t e = std::abs(face_entry(mesh, f, j));
            if (at(job.marks, e) != -1) continue;
            gfx::thick(1.5f);
            segment(pulled(c, vertex(job.coor, first_vertex(mesh, e))),
                    pulled(c, vertex(job.coor, second_vertex(mesh, e))));
            gfx::thick(0.01f);
        }
    }
}

// Draws the three unit axes and their letters with the projection the caller has prepared. The
// letter size follows the smaller side of the frame: a side of 27 gives 27 / 90 = 0.3, with limits
// at 0.2 and 0.6.
void triedr() {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    gfx::inqfnt(xmin, xmax, ymin, ymax);
    const float s = std::clamp(std::min(xmax - xmin, ymax - ymin) / 90, 0.2f, 0.6f);
    gfx::drw3tx(s, 0, 0);
    gfx::mov3to(0, 0, 0);
    gfx::lin3to(1, 0, 0);
    gfx::mov3to(0, 0, 0);
    gfx::lin3to(0, 1, 0);
    gfx::mov3to(0, 0, 0);
    gfx::lin3to(0, 0, 1);
    gfx::ctrtxt(0.25f, 0.5f);
    gfx::txt3d("O ", 2, 0, 0, 0);
    gfx::txt3d("X ", 2, 1, 0, 0);
    gfx::txt3d("Y ", 2, 0, 1, 0);
    gfx::txt3d("Z ", 2, 0, 0, 1);
    // The text centring is put back to 0 so that later texts are not shifted.
    gfx::ctrtxt(0, 0);
}

namespace {

// The feature marks of the current 3D mesh, kept between pictures until they must be made
// again (comvi1 word 1 is 0, or comlog word 4 set).
std::vector<std::int32_t>& feature_marks() {
    // One set of marks serves all meshes. trgege notices a different edge count by the size; for
    // another mesh with the same count it depends on the two flags.
    static std::vector<std::int32_t> marks;
    return marks;
}

std::span<std::int32_t> named_array(base::SuperArray& M, const std::string& name, std::int32_t len,
                                    std::int32_t& addr) {
    std::int32_t iexist = 0;
    // At least one word is requested, so a mesh without edges still gets an array. ADDR carries
    // the address back for trgege to keep.
    base::readre(1, name, addr, std::max(len, 1), M, iexist);
    return M.ints(addr, std::max(len, 1));
}

} // namespace

// Builds the whole picture: the axes triad, the camera, the edge tables, the marks, the undeformed
// and then the deformed drawing, and the legend. The order matters, since the marks need the final
// eye position and the tables of conarf, and the drawings need the marks. Each push is matched by
// a pull on every way out.
void trgege(base::SuperArray& M, const SpaceMesh& mesh, const SpacePicture& p) {
    const int imp = base::iinfo("IMPRIMANTE");
    const int c = comtro.current();
    const int v = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    const int k = frame_of_picture();
    const float xmin = comtrf.r(k), xmax = comtrf.r(6 + k), ymin = comtrf.r(12 + k),
                ymax = comtrf.r(18 + k);
    auto setting = [&](int i) { return at(p.settings, i); };
    float eye[3], viewed[3];
    for (int q = 0; q < 3; ++q) {
        eye[q] = comtrg.eye(v, q);
        viewed[q] = comtrg.viewed(v, q);
    }
    float a = comtrg.aperture(v);
    // An aperture that is tiny or not a finite number is replaced by 0.2, and the sign is dropped.
    // The limit of 1.5 stays below a right angle, so the tangents used for the main view remain
    // finite and positive.
    if (!std::isfinite(a) || std::fabs(a) <= 0.001f) a = 0.2f;
    a = std::min(std::fabs(a), 1.5f);
    const std::int32_t axis = std::clamp(comtrg.vertical(v), 1, 3);
    double d2 = 0;
    for (int q = 0; q < 3; ++q)
        d2 += (double(eye[q]) - viewed[q]) * (double(eye[q]) - viewed[q]);
    const double dist = std::sqrt(d2);
    // An observer not placed yet (on the viewed point) is looked at from above.
    if (!(dist > 0)) eye[2] = viewed[2] + 1;
    // When the eye has just been raised, it stands 1 above the viewed point, so 1 is also the true
    // distance here and the division below cannot be by zero.
    const double dsafe = dist > 0 ? dist : 1;

    // The axes triad, seen from the direction of the view at the distance 1 / sin(a).
    const float side = 0.2f * (xmax - xmin);
    gfx::fentr2(xmin, xmin + side, ymin, ymin + side);
    // Clipping is off for the triad and comes back on for the main view.
    gfx::clip3(0, 0);
    gfx::clip(0);
    gfx::thick(0.01f);
    gfx::prspct(a, a);
    gfx::nopers(0);
    gfx::push();
    // Scales the view direction to length 1 / sin(a), at which a sphere of radius 1 just fits a
    // cone of half-angle a. With a = 0.2 and an eye 10 away, the triad is seen from about 5.03,
    // whatever the size of the mesh.
    const double f = 1.0 / (std::sin(double(a)) * dsafe);
    gfx::nrmlst(static_cast<float>((eye[0] - viewed[0]) * f),
                static_cast<float>((eye[1] - viewed[1]) * f),
                static_cast<float>((eye[2] - viewed[2]) * f), 0, 0, 0, axis);
    gfx::prepar();
    triedr();
    gfx::pull();

    // The main view.
    gfx::fentr2(xmin, xmax, ymin, ymax);
    const float w = xmax - xmin, h = ymax - ymin;
    // The aperture applies to the shorter side of the frame and the longer one is widened, which
    // keeps the proportions. For a = 0.2 in a frame of 2 by 1 the horizontal angle becomes atan(2
    // * tan 0.2), about 0.385.
    float horizontal = a, vertical = a;
    if (w > 0 && h > 0) {
        if (h < w)
            horizontal = std::atan(std::tan(a) * w / h);
        else
            vertical = std::atan(std::tan(a) * h / w);
    }
    gfx::thick(0.01f);
    gfx::clip(1);
    gfx::clip3(1, 1);
    gfx::prspct(horizontal, vertical);
    gfx::nopers(0);
    gfx::masqu3(comtrg.near_cut(v), comtrg.far_cut(v));
    gfx::push();
    gfx::nrmlst(eye[0], eye[1], eye[2], viewed[0], viewed[1], viewed[2], axis);
    gfx::prepar();

    std::int32_t it = setting(1) != 0 ? setting(1) : setting(2);
    // The shrunken items 4, 5 and 6 become modes -1, -2 and -3. They use the same visibility rules
    // as items 1, 2 and 3 but skip the fold test, because a separate face needs its edges even
    // where it joins a neighbour flatly.
    if (it == 4 || it == 5 || it == 6) it = 3 - it;

    const std::int32_t nbaret = mesh.edges();
    // The boundary-edge ranks and the edge-face table of the mesh, made once.
    std::int32_t nbaf = 0;
    // Counts under the same condition as the ranks of conarf, so the highest rank is nbaf and a
    // table of 2 * nbaf words holds two slots for each.
    for (std::int32_t e = 1; e <= nbaret; ++e)
        if (at(mesh.geo5, 3 * static_cast<std::int64_t>(e) - 2) > 0) ++nbaf;
    // Mesh 1 gets digit 0, so its arrays are named AR30 and AF30. Just one character is made,
    // which suits mesh numbers 1 to 10.
    const std::string digit(1, static_cast<char>('0' + (c - 1)));
    std::span<std::int32_t> index, table;
    // comtra[c] says whether the tables of mesh c exist, with their addresses in words 50 + c and
    // 40 + c. Later pictures reuse them without running conarf, so code that changes the mesh must
    // set this word back to 0 to have them rebuilt.
    if (comtra[c] <= 0) {
        comtra[c] = 1;
        std::int32_t ai = 0, at3 = 0;
        index = named_array(M, "AR3" + digit, nbaret, ai);
        table = named_array(M, "AF3" + digit, 2 * nbaf, at3);
        comtra[50 + c] = ai;
        comtra[40 + c] = at3;
        const std::int32_t conflicts = conarf(mesh, index.first(static_cast<std::size_t>(nbaret)),
                                              table.first(static_cast<std::size_t>(2 * nbaf)));
        if (conflicts > 0) {
            rt::writef(imp, "(2A)",
                       tx(" ** WARNING TRGEGE : VOTRE OBJET N'EST PAS CORRECT ",
                          " ** WARNING TRGEGE : YOUR OBJET IS NOT ALRIGHT "),
                       tx(" ( TOPOLOGIE ) : ", " ( TOPOLOGY ) : "));
            rt::writef(imp, "(A)",
                       tx(" ** SI C'EST L'OBJET FINAL :  ERREUR --> VERIFIER LE ",
                          " ** IF FINAL ONE : ERROR -->   CHECK IT "));
            rt::writef(imp, "(A)",
                       tx(" ** SINON : COMPLETEZ L'OBJET ", " ** IF NOT : COMPLETE IT "));
        }
        if (setting(1) == 0 && setting(2) == 0) {
            // The surface check answers only when it found nothing wrong.
            if (conflicts == 0)
                rt::writef(imp, "(A)",
                           tx(" ** INFO TRGEGE : LA FRONTIERE EST CORRECTE",
                              " ** INFO TRGEGE : THE BOUNDARY IS ALRIGHT"));
            // The matrix pushed for the main view has to come off here too, as the normal end is
            // not reached.
            gfx::pull();
            return;
        }
    } else {
        index = M.ints(comtra[50 + c], std::max(nbaret, 1));
        table = M.ints(comtra[40 + c], std::max(2 * nbaf, 1));
    }
    // The arrays were requested with at least one word; here the spans are cut to the exact
    // lengths that the sizes of the marks are based on.
    index = index.first(static_cast<std::size_t>(nbaret));
    table = table.first(static_cast<std::size_t>(2 * nbaf));

    auto& features = feature_marks();
    // Mode 1 tests folds and free edges but not the side facing the eye, so these marks stay valid
    // when the observer moves. That is why they can be kept, while the visibility marks below are
    // made afresh for every picture.
    if (comlog[4] != 0 || comvi1[1] == 0 || features.size() != static_cast<std::size_t>(nbaret)) {
        features.assign(static_cast<std::size_t>(nbaret), 0);
        comvi1[1] = 1;
        defarv(eye, mesh, index, features, table, mesh.geo6, 1);
        comlog[4] = 0;
    }
    std::int32_t fill = 0;
    const std::int32_t w1 = std::abs(setting(1));
    // Items of magnitude 1, 4, 7 and 8 keep fill at 0 and are drawn as lines, whatever the
    // graphics state says.
    if (!(w1 == 1 || w1 == 4 || w1 == 7 || w1 == 8)) gfx::inqfac(fill);
    // Filled faces need mode -2. With the fold test on, an edge between two flat neighbours would
    // lose its mark, and tstffv would then report a visible face as unseen and it would not be
    // painted.
    const std::int32_t mode = (fill == 0 || setting(1) == 1) ? it : -2;
    std::vector<std::int32_t> marks(static_cast<std::size_t>(nbaret), 0);
    defarv(eye, mesh, index, marks, table, mesh.geo6, mode);

    const bool has_selection = at(p.selection, 1) > 0;
    PaintJob job;
    job.marks = marks;
    job.features = features;
    job.fill = fill;
    job.eye = {eye[0], eye[1], eye[2]};
    // A selection paints its faces whether or not they are seen, since traret skips the marks when
    // this is set.
    job.oriented = has_selection ? 1 : comlog[6];
    job.colour_in = comlog[8];
    job.selection = p.selection;
    job.node_count = p.node_count;
    job.nodes = p.nodes;
    job.shrink = p.shrink;
    job.shown = setting(4);
    std::vector<std::int32_t> vertex_marks(static_cast<std::size_t>(mesh.vertices()), UNNUMBERED);
    // Both drawings share one job, so the deformed mesh is drawn with the marks found on the
    // undeformed one. Coordinates, item and number kind are set anew each time. An item outside 1
    // to 8 in magnitude sets the line type and draws nothing.
    auto draw = [&](std::int32_t item, std::int32_t line_type, std::span<const float> coor,
                    std::int32_t numbers, bool signed_shrunk) {
        gfx::draw3(line_type);
        const std::int32_t ai = std::abs(item);
        job.coor = coor;
        job.number_kind = numbers;
        if (ai == 1 || ai == 2 || ai == 3 || ai == 7) {
            job.item = item;
            // Reset for each drawing; otherwise vertices numbered in the first would stay without
            // numbers in the second.
            std::fill(vertex_marks.begin(), vertex_marks.end(), UNNUMBERED);
            traret(mesh, job, vertex_marks);
        } else if (ai == 4 || ai == 5 || ai == 6 || ai == 8) {
            job.item = signed_shrunk ? item : ai;
            trarsh(mesh, job);
        }
    };
    const std::int32_t undeformed = setting(1);
    // The numbers go on the undeformed mesh if it is drawn, and move to the deformed one when that
    // stands alone.
    const bool draws = std::abs(undeformed) >= 1 && std::abs(undeformed) <= 8;
    draw(undeformed, setting(5), mesh.geo6, setting(3), false);
    // The deformed coordinates must be at least as long as GEO6, because they are read with the
    // same vertex numbers.
    if (setting(2) != 0 && p.deformed.size() >= mesh.geo6.size())
        draw(setting(2), setting(6), p.deformed, draws ? 0 : setting(3), true);
    gfx::pull();

    gfx::thick(0.5f);
    gfx::ligh3(-12, -1, coulrf(-2));
    gfx::limits(0);
    gfx::thick(0.01f);

    // The boxes are drawn after the pull, outside the projection of the mesh. The kind -2 adds the
    // deformation ratio when a deformed item is set.
    if (comtru.legend() != 0) {
        trnol3(mesh.geo2, 1, setting(3), fill, p.settings, p.ratio);
        trnol3(mesh.geo2, setting(2) != 0 ? -2 : 2, setting(3), fill, p.settings, p.ratio);
    }
}

} // namespace plot
