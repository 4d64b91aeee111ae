// The splits of the volume elements into tetrahedra: each quadrilateral face gets a diagonal
// code from the node numbers of its vertices, and the codes of the faces select the split, so
// that the two elements on either side of a face cut it along the same diagonal.
#include <array>
#include <span>

#include "base/info.h"
#include "base/startup.h"
#include "gen3d/tetr.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

namespace {

using Tet = std::array<std::int32_t, 4>;
// One table entry: whether a combination of face codes has a split, and its N tetrahedra. N is
// part of the type, so pieces_of can take the number of pieces from the table it is handed.
template <std::size_t N> struct Split {
    // 0 marks a combination without a split; tets is then all zeros and must not be used as vertex
    // numbers.
    int exists;
    // Vertices are local to the element and count from 1, so a caller reaches the mesh node of
    // vertex v as nodes[v - 1].
    std::array<Tet, N> tets;
};

// The faces of the tetrahedron, pentahedron and hexahedron in their element order; 0 ends a
// triangular face.
constexpr std::array<std::array<std::int32_t, 4>, 15> nlf = {{{1, 3, 2, 0},
                                                              {1, 4, 3, 0},
                                                              {1, 2, 4, 0},
                                                              {2, 3, 4, 0},
                                                              {1, 3, 2, 0},
                                                              {1, 4, 6, 3},
                                                              {1, 2, 5, 4},
                                                              {4, 5, 6, 0},
                                                              {2, 3, 6, 5},
                                                              {1, 4, 3, 2},
                                                              {1, 5, 8, 4},
                                                              {1, 2, 6, 5},
                                                              {5, 6, 7, 8},
                                                              {2, 3, 7, 6},
                                                              {3, 4, 8, 7}}};
// Row of nlf where the faces of each element start, indexed by ncge - 5: the tetrahedron has rows
// 0 to 3, the pentahedron 4 to 8 and the hexahedron 9 to 14. Adding or moving rows in nlf means
// changing these offsets too.
constexpr std::array<int, 3> kpf = {0, 4, 9};

// The pentahedron: the split of each combination of the codes of its faces 2, 3 and 5.
constexpr std::array<Split<3>, 8> pentahedron_splits = {{
    {1, {{{1, 6, 2, 3}, {1, 5, 2, 6}, {1, 6, 4, 5}}}},
    {0, {}},
    {1, {{{1, 6, 2, 3}, {1, 4, 2, 6}, {2, 6, 4, 5}}}},
    {1, {{{1, 4, 2, 3}, {2, 6, 3, 4}, {2, 6, 4, 5}}}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 6}, {1, 6, 4, 5}}}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 4}, {3, 6, 4, 5}}}},
    {0, {}},
    {1, {{{1, 4, 2, 3}, {2, 5, 3, 4}, {3, 6, 4, 5}}}},
}};

// The hexahedron: the split of each combination of the codes of its six faces.
constexpr std::array<Split<6>, 64> hexahedron_splits = {{
    {1, {{{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 8}, {1, 8, 3, 4}, {1, 5, 7, 8}, {1, 6, 7, 5}}}},
    {0, {}},
    {0, {}},
    {0, {}},
    {1, {{{1, 7, 2, 3}, {1, 5, 2, 7}, {1, 7, 3, 8}, {1, 8, 3, 4}, {1, 5, 7, 8}, {2, 6, 7, 5}}}},
    {1, {{{1, 5, 2, 8}, {1, 8, 2, 4}, {2, 7, 3, 8}, {2, 8, 3, 4}, {2, 5, 7, 8}, {2, 6, 7, 5}}}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 4}, {2, 7, 3, 5}, {2, 6, 7, 5}, {3, 5, 7, 8}, {3, 5, 8, 4}}}},
    {1, {{{1, 5, 2, 4}, {2, 7, 3, 8}, {2, 8, 3, 4}, {2, 5, 7, 8}, {2, 6, 7, 5}, {2, 5, 8, 4}}}},
    {1, {{{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 8}, {1, 8, 3, 4}, {1, 6, 7, 8}, {1, 6, 8, 5}}}},
    {1, {{{1, 6, 2, 8}, {1, 8, 2, 4}, {1, 6, 8, 5}, {2, 7, 3, 8}, {2, 8, 3, 4}, {2, 6, 7, 8}}}},
    {0, {}},
    {0, {}},
    {1, {{{1, 8, 2, 3}, {1, 5, 2, 8}, {1, 8, 3, 4}, {2, 7, 3, 8}, {2, 6, 7, 8}, {2, 6, 8, 5}}}},
    {1, {{{1, 5, 2, 8}, {1, 8, 2, 4}, {2, 7, 3, 8}, {2, 8, 3, 4}, {2, 6, 7, 8}, {2, 6, 8, 5}}}},
    {0, {}},
    {1, {{{1, 5, 2, 4}, {2, 7, 3, 8}, {2, 8, 3, 4}, {2, 6, 7, 8}, {2, 6, 8, 5}, {2, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 3}, {1, 7, 3, 8}, {1, 6, 3, 7}, {1, 8, 3, 4}, {1, 5, 7, 8}, {1, 6, 7, 5}}}},
    {0, {}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 5}, {1, 5, 3, 4}, {3, 5, 7, 8}, {3, 6, 7, 5}, {3, 5, 8, 4}}}},
    {0, {}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 8}, {1, 8, 3, 4}, {2, 6, 3, 5}, {3, 5, 7, 8}, {3, 6, 7, 5}}}},
    {0, {}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 4}, {2, 6, 3, 5}, {3, 5, 7, 8}, {3, 6, 7, 5}, {3, 5, 8, 4}}}},
    {1, {{{1, 5, 2, 4}, {2, 6, 3, 5}, {2, 5, 3, 4}, {3, 5, 7, 8}, {3, 6, 7, 5}, {3, 5, 8, 4}}}},
    {1, {{{1, 8, 2, 3}, {1, 6, 2, 8}, {1, 8, 3, 4}, {1, 6, 8, 5}, {2, 6, 3, 8}, {3, 6, 7, 8}}}},
    {1, {{{1, 6, 2, 8}, {1, 8, 2, 4}, {1, 6, 8, 5}, {2, 6, 3, 8}, {2, 8, 3, 4}, {3, 6, 7, 8}}}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 5}, {1, 5, 3, 4}, {3, 6, 7, 8}, {3, 6, 8, 5}, {3, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 4}, {1, 4, 5, 6}, {2, 6, 3, 4}, {3, 6, 7, 8}, {3, 6, 8, 4}, {8, 6, 5, 4}}}},
    {1, {{{1, 8, 2, 3}, {1, 5, 2, 8}, {1, 8, 3, 4}, {2, 6, 3, 8}, {2, 6, 8, 5}, {3, 6, 7, 8}}}},
    {1, {{{1, 5, 2, 8}, {1, 8, 2, 4}, {2, 6, 3, 8}, {2, 8, 3, 4}, {2, 6, 8, 5}, {3, 6, 7, 8}}}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 4}, {2, 6, 3, 5}, {3, 6, 7, 8}, {3, 6, 8, 5}, {3, 5, 8, 4}}}},
    {1, {{{1, 5, 2, 4}, {2, 6, 3, 8}, {2, 8, 3, 4}, {2, 6, 8, 5}, {2, 5, 8, 4}, {3, 6, 7, 8}}}},
    {1, {{{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 4}, {1, 5, 7, 8}, {1, 8, 7, 4}, {1, 6, 7, 5}}}},
    {1, {{{1, 6, 2, 7}, {1, 7, 2, 4}, {1, 5, 7, 8}, {1, 8, 7, 4}, {1, 6, 7, 5}, {2, 7, 3, 4}}}},
    {1, {{{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 4}, {1, 6, 7, 5}, {1, 5, 7, 4}, {7, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 7}, {1, 7, 2, 4}, {1, 6, 7, 5}, {1, 5, 7, 4}, {2, 7, 3, 4}, {7, 5, 8, 4}}}},
    {1, {{{1, 7, 2, 3}, {1, 5, 2, 7}, {1, 7, 3, 4}, {1, 5, 7, 8}, {1, 8, 7, 4}, {2, 6, 7, 5}}}},
    {1, {{{1, 5, 2, 7}, {1, 7, 2, 4}, {1, 5, 7, 8}, {1, 8, 7, 4}, {2, 7, 3, 4}, {2, 6, 7, 5}}}},
    {1, {{{1, 7, 2, 3}, {1, 5, 2, 7}, {1, 7, 3, 4}, {1, 5, 7, 4}, {2, 6, 7, 5}, {7, 5, 8, 4}}}},
    {1, {{{1, 5, 2, 7}, {1, 7, 2, 4}, {1, 5, 7, 4}, {2, 7, 3, 4}, {2, 6, 7, 5}, {7, 5, 8, 4}}}},
    {1, {{{1, 7, 2, 3}, {1, 6, 2, 7}, {1, 7, 3, 4}, {1, 6, 7, 8}, {1, 8, 7, 4}, {1, 6, 8, 5}}}},
    {1, {{{1, 6, 2, 7}, {1, 7, 2, 4}, {1, 6, 7, 8}, {1, 8, 7, 4}, {1, 6, 8, 5}, {2, 7, 3, 4}}}},
    {0, {}},
    {1, {{{1, 6, 2, 4}, {1, 4, 5, 6}, {2, 7, 3, 4}, {2, 6, 7, 4}, {7, 6, 8, 4}, {8, 6, 5, 4}}}},
    {0, {}},
    {1, {{{1, 5, 2, 8}, {1, 8, 2, 4}, {2, 7, 3, 4}, {2, 6, 7, 8}, {2, 8, 7, 4}, {2, 6, 8, 5}}}},
    {0, {}},
    {1, {{{1, 5, 2, 4}, {2, 7, 3, 4}, {2, 6, 7, 8}, {2, 8, 7, 4}, {2, 6, 8, 5}, {2, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 7}, {1, 7, 3, 4}, {1, 5, 7, 8}, {1, 8, 7, 4}, {1, 6, 7, 5}}}},
    {0, {}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 7}, {1, 7, 3, 4}, {1, 6, 7, 5}, {1, 5, 7, 4}, {7, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 4}, {1, 4, 5, 6}, {2, 6, 3, 4}, {3, 6, 7, 4}, {7, 5, 8, 4}, {7, 6, 5, 4}}}},
    {0, {}},
    {0, {}},
    {1, {{{1, 5, 2, 3}, {1, 5, 3, 4}, {2, 6, 3, 5}, {3, 6, 7, 5}, {3, 5, 7, 4}, {7, 5, 8, 4}}}},
    {1, {{{1, 5, 2, 4}, {2, 6, 3, 5}, {2, 5, 3, 4}, {3, 6, 7, 5}, {3, 5, 7, 4}, {7, 5, 8, 4}}}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 7}, {1, 7, 3, 4}, {1, 6, 7, 8}, {1, 8, 7, 4}, {1, 6, 8, 5}}}},
    {1, {{{1, 6, 2, 4}, {1, 6, 8, 5}, {1, 4, 8, 6}, {2, 6, 3, 4}, {3, 6, 7, 4}, {7, 6, 8, 4}}}},
    {1, {{{1, 6, 2, 3}, {1, 6, 3, 4}, {1, 4, 5, 6}, {3, 6, 7, 4}, {7, 6, 8, 4}, {8, 6, 5, 4}}}},
    {1, {{{1, 6, 2, 4}, {1, 4, 5, 6}, {2, 6, 3, 4}, {3, 6, 7, 4}, {7, 6, 8, 4}, {8, 6, 5, 4}}}},
    {0, {}},
    {0, {}},
    {0, {}},
    {1, {{{1, 5, 2, 4}, {2, 6, 3, 4}, {2, 4, 5, 6}, {3, 6, 7, 4}, {7, 6, 8, 4}, {8, 6, 5, 4}}}},
}};

// The combination index of N codes.
int combination(std::span<const std::int32_t> codes, int n) {
    // Each code gives one bit, 0 for code 1 and 1 for code 2, with the first face in the lowest
    // bit. The order of the split tables rests on this: codes 2, 2, 1 give 1 + 2 + 0 = 3, the
    // fourth entry. The codes must be 1 or 2; an unset 0 would subtract from the index and could
    // lead outside the table.
    int index = 0;
    for (int k = 0; k < n; ++k)
        index += (codes[static_cast<std::size_t>(k)] - 1) << k;
    return index;
}

// Copies a table entry to the caller. PIECES must have room for N tetrahedra, 3 for a pentahedron
// and 6 for a hexahedron, since no size is checked here.
template <std::size_t N>
void pieces_of(const Split<N>& s, std::span<std::array<std::int32_t, 4>> pieces,
               std::int32_t& count) {
    // A count of 0 is the only sign that no split exists; PIECES then keeps whatever it held
    // before.
    count = 0;
    if (s.exists == 0) return;
    for (std::size_t k = 0; k < N; ++k)
        pieces[k] = s.tets[k];
    count = static_cast<std::int32_t>(N);
}

} // namespace

// Reads just the first three codes, in the order of faces 2, 3, 5, so the longer array of de3dt2
// can be passed as it is. Codes 1, 1, 1 select entry 0, whose pieces contain the diagonals 1-6,
// 1-5 and 2-6 of those faces.
void dpent1(std::span<const std::int32_t> codes, std::span<std::array<std::int32_t, 4>> pieces,
            std::int32_t& count) {
    pieces_of(pentahedron_splits[static_cast<std::size_t>(combination(codes, 3))], pieces, count);
}

// Needs all six codes, in the face order of nlf. Codes 1, 1, 2, 1, 1, 1 give index 4: the third
// face (1, 2, 6, 5) is then cut along 2-5, and the pieces {1, 5, 2, 7} and {2, 6, 7, 5} meet
// there. OPTION does not change the result.
void dhext1(std::span<const std::int32_t> codes, std::span<std::array<std::int32_t, 4>> pieces,
            std::int32_t& count, std::int32_t option) {
    (void)option; // the first split of each combination
    pieces_of(hexahedron_splits[static_cast<std::size_t>(combination(codes, 6))], pieces, count);
}

// Turns the node numbers into one code per quadrilateral face and looks the split up by these
// codes. NODES is read only for ordering; the pieces hold local vertices. For a pentahedron with
// nodes 10, 20, 30, 5, 40, 50 the faces 2, 3, 5 have their smallest node at places 2, 4, 1, so the
// codes are 2, 2, 1 and entry 3 gives {1, 4, 2, 3}, {2, 6, 3, 4}, {2, 6, 4, 5}.
void de3dt2(std::span<const std::int32_t> nodes, std::int32_t ncge,
            std::span<std::array<std::int32_t, 4>> pieces, std::int32_t& count,
            std::int32_t option) {
    const int imp = base::iinfo("I");
    count = 0;
    // A tetrahedron is its own single piece; its faces are triangles, so no diagonal has to be
    // chosen.
    if (ncge == 5) {
        pieces[0] = {1, 2, 3, 4};
        count = 1;
        return;
    }
    // Only 6 and 7 may go on from here, because ncge - 5 indexes kpf and selects the table below.
    if (ncge != 6 && ncge != 7) {
        rt::writel(imp, " FATAL ERROR DE3DT2 : ANS LE MAILLAGE IL Y A UN", " ELEMENT DE TYPE ",
                   ncge, " INCONNU");
        base::arret(84);
    }
    // The code of each quadrilateral face: 2 when its smallest node stands at its second or
    // fourth place, else 1.
    const int first = kpf[static_cast<std::size_t>(ncge - 5)];
    // Triangular faces are counted as well, so that the loop walks every row of the element in
    // nlf.
    const int nfaces = ncge == 6 ? 5 : 6;
    std::array<std::int32_t, 6> codes{};
    int nc = 0;
    for (int f = 0; f < nfaces; ++f) {
        const auto& face = nlf[static_cast<std::size_t>(first + f)];
        // A triangle has no diagonal. Skipping it without advancing nc packs the codes, so faces
        // 2, 3, 5 of a pentahedron land in codes[0] to codes[2], where dpent1 expects them.
        if (face[3] == 0) continue;
        // Place of the smallest node found so far, counted from 0. The comparison is strict, so
        // among equal node numbers the earliest place wins.
        int at = 0;
        for (int j = 1; j < 4; ++j)
            if (nodes[static_cast<std::size_t>(face[static_cast<std::size_t>(j)] - 1)] <
                nodes[static_cast<std::size_t>(face[static_cast<std::size_t>(at)] - 1)])
                at = j;
        // The diagonal always passes through the smallest node: code 1 joins places 1 and 3 of the
        // face, code 2 places 2 and 4. A neighbour may list the same four nodes from another start
        // or in the opposite direction and get another code, yet it picks the same pair of nodes.
        codes[static_cast<std::size_t>(nc++)] = (at == 1 || at == 3) ? 2 : 1;
    }
    if (ncge == 6)
        dpent1(codes, pieces, count);
    else
        dhext1(codes, pieces, count, option);
    // With distinct node numbers this does not happen: the smallest node of the element draws the
    // diagonals of all quadrilateral faces around it to itself, and every combination with such a
    // vertex has a split in the tables. Repeated node numbers can break this, for example by
    // giving a pentahedron the codes 2, 1, 1, whose diagonals 3-4, 1-5 and 2-6 share no vertex.
    if (count == 0) {
        rt::writel(imp, " ERREUR : LA DECOUPE EST IMPOSSIBLE ", " LA DECOUPE DES FACE EST :",
                   std::span<const std::int32_t>(codes.data(), static_cast<std::size_t>(nc)));
        rt::writel(imp, " LE NOMBRE DE FACE DE L'ELEMENT EST : ", nfaces);
        rt::writef(imp, "(A)", "FATAL ERREUR DANS :DE3DT2");
        base::stop_error();
    }
}

} // namespace gen3d
