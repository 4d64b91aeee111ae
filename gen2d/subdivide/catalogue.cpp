// The constant tables of the element kinds, the face key, and the orientation measure with its
// diagnosis.
#include "gen2d/subdivide/catalogue.h"

#include <algorithm>

#include "base/element_codes.h"
#include "base/info.h"
#include "runtime/format.h"

namespace subdiv {

// vervol reads these bounds to tell which class a point belongs to, so they must be set for the
// current mesh before it is called.
Coldeb coldeb;

namespace {

using Pair = std::array<std::int32_t, 2>;
using Quad = std::array<std::int32_t, 4>;
using Three = std::array<std::int32_t, 3>;

// The position of a pair is the local edge number, and other code picks edges by that number, so
// the order of the pairs must not change.
constexpr Pair nartri[] = {{1, 2}, {2, 3}, {3, 1}};
constexpr Pair narqua[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
constexpr Pair nartet[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
// The three edges of the first triangle come first, then the three that join the two triangles,
// then the second triangle. Edge 4 is therefore the first one across the height.
constexpr Pair narpen[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {6, 4}};
// Same layout as the pentahedron: edges 1 to 4 around the first quadrangle, 5 to 8 across to the
// other one, 9 to 12 around it.
constexpr Pair narhex[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                           {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};
constexpr Pair narseg[] = {{1, 2}};

// The zero in the fourth place is what face_size tests to recognise a triangular face.
constexpr Quad factri[] = {{1, 2, 3, 0}};
constexpr Quad facqua[] = {{1, 2, 3, 4}};
// In the volume tables the vertices of a face turn so that its normal points out of an element
// whose sigvol is positive. For the tetrahedron with vertices at the origin and at 1 on the x, y
// and z axes, face 1 = (1, 3, 2) has its normal along -z, away from vertex 4.
constexpr Quad factet_table[] = {{1, 3, 2, 0}, {1, 4, 3, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}};
constexpr Quad facpen_table[] = {
    {1, 3, 2, 0}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6, 0}, {2, 3, 6, 5}};
constexpr Quad fachex_table[] = {{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5},
                                 {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}};

// These rows follow from the face tables above and must change with them: vertex 2 of the
// tetrahedron lies on faces 1, 3 and 4, hence its row (1, 3, 4).
constexpr Three nptet[] = {{1, 2, 3}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}};
constexpr Three nppen[] = {{1, 2, 3}, {1, 3, 5}, {1, 2, 5}, {2, 3, 4}, {3, 4, 5}, {2, 4, 5}};
constexpr Three nphex[] = {{1, 2, 3}, {1, 3, 5}, {1, 5, 6}, {1, 2, 6},
                           {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {2, 4, 6}};

std::span<const Pair> edges_of(std::int32_t code) {
    switch (code) {
    case 2:
        return narseg;
    case 3:
        return nartri;
    case 4:
        return narqua;
    case 5:
        return nartet;
    case 6:
        return narpen;
    case 7:
        return narhex;
    default:
        return {};
    }
}

// A segment has no face here, so face_count(2) is 0 and a caller that needs one slot for it must
// provide for that itself.
std::span<const Quad> faces_of(std::int32_t code) {
    switch (code) {
    case 3:
        return factri;
    case 4:
        return facqua;
    case 5:
        return factet_table;
    case 6:
        return facpen_table;
    case 7:
        return fachex_table;
    default:
        return {};
    }
}

std::span<const Three> vertex_faces_of(std::int32_t code) {
    switch (code) {
    case 5:
        return nptet;
    case 6:
        return nppen;
    case 7:
        return nphex;
    default:
        return {};
    }
}

// An index outside 1 to the table size goes to word_fault. A kind without a table gives an empty
// span, so with it any index is out of range.
template <class T> const T& pick(std::span<const T> table, std::int64_t i) {
    if (i < 1 || i > static_cast<std::int64_t>(table.size())) [[unlikely]]
        gen2d::word_fault("CATALO", i, static_cast<std::int64_t>(table.size()));
    return table[static_cast<std::size_t>(i - 1)];
}

struct Vec {
    float x, y, z;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

std::int32_t edge_count(std::int32_t code) {
    return static_cast<std::int32_t>(edges_of(code).size());
}
std::int32_t face_count(std::int32_t code) {
    return static_cast<std::int32_t>(faces_of(code).size());
}
std::int32_t vertex_count(std::int32_t code) {
    static constexpr std::int32_t n[] = {0, 0, 2, 3, 4, 4, 6, 8};
    return code >= 2 && code <= 7 ? n[code] : 0;
}
// Any END other than 1 gives the second end.
std::int32_t edge_end(std::int32_t code, std::int32_t i, std::int32_t end) {
    return pick(edges_of(code), i)[end == 1 ? 0 : 1];
}
// K is clamped to 1 to 4 and not reported when out of range, whereas a bad face number D is.
std::int32_t face_vertex(std::int32_t code, std::int32_t d, std::int32_t k) {
    return pick(faces_of(code), d)[static_cast<std::size_t>(std::clamp(k, 1, 4) - 1)];
}
std::int32_t face_size(std::int32_t code, std::int32_t d) {
    return face_vertex(code, d, 4) == 0 ? 3 : 4;
}
std::int32_t vertex_face(std::int32_t code, std::int32_t v, std::int32_t k) {
    return pick(vertex_faces_of(code), v)[static_cast<std::size_t>(std::clamp(k, 1, 3) - 1)];
}

// The result is built in a local copy before B is written, so A and B may be the same words. A
// triangle (5, 3, 8, 0) gives (3, 5, 8, 0), its zero staying last.
void tri4(std::span<const std::int32_t, 4> a, std::span<std::int32_t, 4> b) {
    Quad in{a[0], a[1], a[2], a[3]};
    Quad out = in;
    if (in[3] == 0) {
        std::sort(out.begin(), out.begin() + 3);
        out[3] = 0;
    } else {
        // The value strictly larger than the three others goes last.
        int top = -1;
        // Looks for a value that beats the three others strictly: (7, 2, 9, 4) gives (2, 4, 7, 9).
        // When the largest value occurs twice, top stays -1 and the four numbers are returned in
        // their input order.
        for (int k = 0; k < 4 && top < 0; ++k) {
            bool larger = true;
            for (int l = 0; l < 4; ++l)
                if (l != k && in[l] >= in[k]) larger = false;
            if (larger) top = k;
        }
        if (top >= 0) {
            int n = 0;
            for (int l = 0; l < 4; ++l)
                if (l != top) out[n++] = in[l];
            std::sort(out.begin(), out.begin() + 3);
            out[3] = in[top];
        }
    }
    std::copy(out.begin(), out.end(), b.begin());
}

std::array<std::int32_t, 4> tri4(const std::array<std::int32_t, 4>& a) {
    std::array<std::int32_t, 4> b{};
    tri4(std::span<const std::int32_t, 4>(a), std::span<std::int32_t, 4>(b));
    return b;
}

void swapi(std::int32_t& i, std::int32_t& j) {
    std::swap(i, j);
}

float sigvol(std::int32_t code, std::span<const std::int32_t> is, std::span<const float> coor,
             std::int32_t& flag) {
    flag = 0;
    if (code < 3 || code > 7) return 0.0f;
    auto X = [&](int k) {
        const std::int64_t p = at(is, k, "SIGVOL");
        return Vec{at(coor, 3 * p - 2, "SIGVOL"), at(coor, 3 * p - 1, "SIGVOL"),
                   at(coor, 3 * p, "SIGVOL")};
    };
    // Triple product of the edges leaving vertex a, six times the signed volume of the tetrahedron
    // a, b, c, d. It is positive when d lies on the side that the normal of a, b, c points to.
    auto T = [&](int a, int b, int c, int d) {
        const Vec xa = X(a);
        return dot(cross(X(b) - xa, X(c) - xa), X(d) - xa);
    };
    // Plane elements are measured by projecting their normal on this fixed direction. With z = 0
    // only its third component counts and the result is the usual signed area; elsewhere in space
    // the sign depends on which side of the direction the normal falls.
    const Vec D{-1.0f, 1.0f, 1.0f};
    float v = 0;
    switch (code) {
    case 3:
        v = dot(cross(X(2) - X(1), X(3) - X(1)), D) / 2.0f;
        break;
    case 4:
        // The cross product of the two diagonals is twice the area: the unit square gives (1, 1) x
        // (-1, 1) = 2, so 1 after halving.
        v = dot(cross(X(3) - X(1), X(4) - X(2)), D) / 2.0f;
        break;
    case 5:
        v = T(1, 2, 3, 4) / 6.0f;
        break;
    case 6:
        v = (T(1, 2, 3, 4) + T(4, 6, 5, 2) + T(2, 6, 3, 4)) / 3.0f;
        break;
    default:
        // The hexahedron is split into four corner tetrahedra, at vertices 2, 4, 7 and 5, and a
        // central one 1, 3, 8, 6. For the unit cube the terms are 1, 1, 2, 1 and 1, which makes 6
        // / 6 = 1.
        v = (T(1, 2, 3, 6) + T(1, 3, 4, 8) + T(1, 3, 8, 6) + T(6, 3, 8, 7) + T(1, 5, 6, 8)) / 6.0f;
        break;
    }
    // The comparison with zero is exact, without tolerance. A value that is not a number fails
    // both tests and is reported as flat, -1.
    flag = v > 0 ? 0 : v < 0 ? 1 : -1;
    return v;
}

void vervol(std::span<const std::int32_t> elem, std::int32_t k, std::int32_t code,
            std::span<const float> coor, std::int32_t& flag) {
    const std::int32_t n = vertex_count(code);
    std::array<std::int32_t, 8> is{};
    // A record has 36 words and begins with its vertex numbers, so element 3 starts after word 72.
    const std::int64_t first = 36LL * (k - 1);
    for (std::int32_t v = 1; v <= n; ++v)
        is[static_cast<std::size_t>(v - 1)] = at(elem, first + v, "VERVOL");
    const std::span<const std::int32_t> verts(is.data(), static_cast<std::size_t>(n));
    (void)sigvol(code, verts, coor, flag);
    // Codes outside 3 to 7 also leave here, since sigvol gives them flag 0.
    if (flag == 0) return;

    const int imp = base::iinfo("IMPRIMANTE");
    rt::writef(imp, "(/,/,' ',50('+'),' ')");
    rt::writef(imp, "(' %% VERVOL : ELEMENT ',I6,' CODE',I6,' DE SOMMETS ',8I6)", k, code, verts);
    if (flag == 1)
        rt::writef(imp, "('           : VOLUME NEGATIF ')");
    else
        rt::writef(imp, "('           : VOLUME NUL , ELEMENT PLAT ')");
    rt::writef(imp, "(' %% VERVOL : ++++++   PROVENANCE DE L''ERREUR   ++++++ ')");

    const std::int32_t c1 = coldeb[1], c2 = coldeb[2], c3 = coldeb[3];
    bool cls[4] = {false, false, false, false};
    // The bounds are inclusive. With c1 = 4, c2 = 12 and c3 = 21, point 12 is inside a coarse
    // edge, 13 inside a coarse face and 22 inside an element. A class is reported once however
    // many vertices fall in it.
    for (std::int32_t p : verts)
        cls[p <= c1 ? 0 : p <= c2 ? 1 : p <= c3 ? 2 : 3] = true;
    if (cls[0]) rt::writef(imp, "(' %% VERVOL : ERREUR DE DONNEES SUR LES POINTS',' GROSSIERS ')");
    if (cls[1])
        rt::writef(imp, "(' %% VERVOL : ERREUR DE DONNEES SUR LES POINTS',"
                        "' INTERNES AUX ARETES GROSSIERES ')");
    if (cls[2])
        rt::writef(imp, "(' %% VERVOL : ERREUR DE CALCUL SUR LES POINTS',"
                        "' INTERNES AUX FACES GROSSIERES ')");
    if (cls[3])
        rt::writef(imp, "(' %% VERVOL : ERREUR DE CALCUL SUR LES POINTS',"
                        "' INTERNES AUX ELEMENTS GROSSIERS ')");
    rt::writef(imp, "('           : SI ERREUR DONNEES , REVOIR CELLES-CI ')");
    rt::writef(imp, "('             LES POINTS SONT NUMEROTES DANS L''ORDRE ')");
    rt::writef(imp, "('             - SOMMETS GROSSIERS ',I6,' A ',I6)", 1, c1);
    rt::writef(imp, "('             - POINTS ARETES     ',I6,' A ',I6)", c1 + 1, c2);
    rt::writef(imp, "('             - POINTS FACES      ',I6,' A ',I6)", c2 + 1, c3);
    rt::writef(imp, "('             - POINTS INTERNES   ',I6,' ET PLUS')", c3 + 1);
    rt::writef(imp, "('           : SI ERREUR CALCUL , BUG DANS LE PROGRAMME ')");
    rt::writef(imp, "(' ',50('+'),' ',/,/)");
    rt::writef(imp, "(' %% EN DIMENSION 3 , TRIANGLES ET QUADRANGLES SONT ',"
                    "' ORIENTES COMME LE BLOC DE DEPART : CE DIAGNOSTIC ',"
                    "' N''A PAS NECESSAIREMENT LE SENS D''UNE ERREUR ')");
}

} // namespace subdiv
