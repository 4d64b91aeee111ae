// The local numbering that the extraction reads: vertices of the edges of the plane elements,
// vertices, edges and codes of the faces of the volume elements.
#include <array>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/trcoac.h"
#include "runtime/format.h"

namespace ops {

namespace {

using Face = std::array<std::int32_t, 4>; // unused places 0
struct Kind {
    std::int32_t nfaces;
    std::array<Face, 6> rows;
};

// Vertices of each edge of the triangle and the quadrangle.
constexpr std::array<Face, 4> edges_tri = {{{1, 2}, {2, 3}, {3, 1}}};
constexpr std::array<Face, 4> edges_qua = {{{1, 2}, {2, 3}, {3, 4}, {4, 1}}};
// Vertices of each face, codes 5 to 7.
constexpr std::array<Kind, 3> face_vertices = {{
    {4, {{{1, 3, 2}, {1, 4, 3}, {1, 2, 4}, {2, 3, 4}}}},
    {5, {{{1, 3, 2}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6}, {2, 3, 6, 5}}}},
    {6, {{{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5}, {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}}}},
}};
// Edges of each face, signed by their direction, codes 5 to 7.
constexpr std::array<Kind, 3> face_edges = {{
    {4, {{{-3, -2, -1}, {4, -6, 3}, {1, 5, -4}, {2, 6, -5}}}},
    {5, {{{-3, -2, -1}, {4, -9, -6, 3}, {1, 5, -7, -4}, {7, 8, 9}, {2, 6, -8, -5}}}},
    {6,
     {{{-4, -3, -2, -1},
       {5, -12, -8, 4},
       {1, 6, -9, -5},
       {9, 10, 11, 12},
       {2, 7, -10, -6},
       {3, 8, -11, -7}}}},
}};

[[noreturn]] void unknown(const char* fr, const char* en, std::int32_t ncge) {
    rt::writef(printer(), base::iinfo("LANGUE") != 0 ? en : fr, ncge);
    base::arret(88);
}

// The entry of a face table, 0 outside the rows.
std::int32_t face_entry(const std::array<Kind, 3>& t, std::int32_t i, std::int32_t j,
                        std::int32_t ncge) {
    const Kind& k = t[static_cast<std::size_t>(ncge - 5)];
    if (j < 1 || j > k.nfaces || i < 1 || i > 4) return 0;
    return k.rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
}

} // namespace

std::int32_t trcsom(std::int32_t i, std::int32_t j, std::int32_t ncge) {
    std::int32_t v = 0;
    if (ncge == 3 || ncge == 4) {
        const auto& t = ncge == 3 ? edges_tri : edges_qua;
        if (j >= 1 && j <= ncge && i >= 1 && i <= 2)
            v = t[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
    } else if (ncge >= 5 && ncge <= 7) {
        v = face_entry(face_vertices, i, j, ncge);
    }
    if (v == 0)
        unknown("(' *** ERREUR TRCSOM: CODE',I3,' NON PREVU ***')",
                "(' *** ERROR TRCSOM: CODE',I3,' UNKNOWN ***')", ncge);
    return v;
}

std::int32_t aretfa(std::int32_t i, std::int32_t j, std::int32_t ncge) {
    const std::int32_t v = ncge >= 5 && ncge <= 7 ? face_entry(face_edges, i, j, ncge) : 0;
    if (v == 0)
        unknown("(' *** ERREUR ARETFA: CODE',I3,' NON PREVU ***')",
                "(' *** ERROR ARETFA: CODE',I3,' UNKNOWN ***')", ncge);
    return v;
}

std::int32_t codefa(std::int32_t j, std::int32_t ncge) {
    if (ncge >= 5 && ncge <= 7 && j >= 1 &&
        j <= face_vertices[static_cast<std::size_t>(ncge - 5)].nfaces)
        return face_entry(face_vertices, 4, j, ncge) != 0 ? 4 : 3;
    unknown("(' *** ERREUR CODEFA: CODE',I3,' NON PREVU ***')",
            "(' *** ERROR CODEFA: CODE',I3,' UNKNOWN ***')", ncge);
}

} // namespace ops
