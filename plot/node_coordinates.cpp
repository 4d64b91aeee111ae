// The coordinates of every node of a mesh in space whose nodes are not its points: the
// vertices keep their coordinates, nodes on edges sit evenly along them (two at the Gauss
// points), nodes on faces and inside an element at the mean of its vertices.
#include "plot/node_coordinates.h"

#include <array>
#include <span>
#include <vector>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "plot/driver.h"
#include "runtime/format.h"

namespace plot {

namespace {

// Vertex pairs of the edges and vertex lists of the faces, by element.
constexpr int TET_EDGES[6][2] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
// The order of the pairs is the order in which corno1 takes edge nodes from the element's list.
// Changing it would give nodes the coordinates of another edge.
constexpr int PEN_EDGES[9][2] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5},
                                 {3, 6}, {4, 5}, {5, 6}, {6, 4}};
constexpr int HEX_EDGES[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                                  {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};
constexpr int TRI_NEXT[3] = {2, 3, 1};
constexpr int QUA_NEXT[4] = {2, 3, 4, 1};
// A last entry of 0 marks a triangular face, which the face step of corno1 averages over three
// vertices instead of four.
constexpr int TET_FACES[4][4] = {{1, 3, 2, 0}, {1, 4, 3, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}};
// Triangles and quadrangles are mixed here, and the node list follows this mixed order, so the
// rows must not be grouped by shape.
constexpr int PEN_FACES[5][4] = {
    {1, 3, 2, 0}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6, 0}, {2, 3, 6, 5}};
constexpr int HEX_FACES[6][4] = {{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5},
                                 {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}};

void not_handled() {
    // Only writes the message. The callers return afterwards, which leaves the remaining nodes of
    // the element unwritten while the run goes on.
    rt::writef(base::iinfo("I"), "(A)", " %% ERREUR CORNO1 : CAS NON TRAITE ");
}

// Places the node at list position K (from 1) at X, Y, Z; a node number outside the array is
// left out.
struct NodeWriter {
    std::span<const std::int32_t> nodes;
    std::span<float> out;
    void put(int k, const float* x) const {
        // Held in 64 bits so that 3 * node cannot overflow in the test below. Node 2 fills indices
        // 3 to 5 of the output.
        const std::int64_t node = nodes[static_cast<std::size_t>(k - 1)];
        if (node < 1 || 3 * node > static_cast<std::int64_t>(out.size())) return;
        for (int d = 0; d < 3; ++d)
            out[static_cast<std::size_t>(3 * (node - 1) + d)] = x[d];
    }
};

} // namespace

void typfac(std::int32_t ncge, std::int32_t& ntri, std::int32_t& nqua) {
    // Row ncge - 1 holds the triangles, then the quadrangles: code 6 gives 2 and 3, which agrees
    // with PEN_FACES.
    static constexpr int T[7][2] = {{0, 0}, {0, 0}, {1, 0}, {0, 1}, {4, 0}, {2, 3}, {0, 6}};
    if (ncge >= 1 && ncge <= 7) {
        ntri = T[ncge - 1][0];
        nqua = T[ncge - 1][1];
    } else {
        // The caller must clip this value before counting with it, as noenop does with a maximum
        // of 0.
        ntri = nqua = -100;
    }
}

void noefac(std::int32_t ncge, std::int32_t n1, std::int32_t iset, std::int32_t iseq,
            std::int32_t isete, std::int32_t isepe, std::int32_t isehe, InteriorTable& table,
            std::int32_t& flag) {
    (void)n1;
    (void)iset;
    (void)iseq;
    (void)flag;
    // Row 7: the interior nodes of a tetrahedron, a pentahedron and a hexahedron.
    if (ncge == 5) table[6][0] = isete;
    // Sets just the entry of this element's code and leaves the others alone; corno1 reads it back
    // as table[6][ncge - 5].
    if (ncge == 6) table[6][1] = isepe;
    if (ncge == 7) table[6][2] = isehe;
}

void clno5c(std::int32_t ndim, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::int32_t& ia, std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nno,
            std::span<std::int32_t> nodes, std::int32_t& npo, std::span<std::int32_t> points,
            std::span<const float> coor, std::span<float> coorel) {
    // Reads a word by its position from 1 and reports a position outside the array, so a damaged
    // length is caught where it leads out of the record table.
    auto word = [&](std::int64_t i) {
        if (i < 1 || i > static_cast<std::int64_t>(n5.size()))
            base::nop5_fault("CLNO5C", i, "ENREGISTREMENT AU-DELA DU TABLEAU");
        return n5[static_cast<std::size_t>(i - 1)];
    };
    std::int64_t p = ia;
    ncge = word(p);
    if (ncge < 1 || ncge > base::NCGE_MAX) base::nop5_fault("CLNO5C", p, "CODE D'ELEMENT INCONNU");
    // A record holds its code, this count of associated words, the sub-domain, the node count and
    // the nodes, then the point count and points unless they are the nodes, then the associated
    // words. With ia = 1, three nodes that are also the points and r = 4, the nodes are words 5 to
    // 7 and the next record starts at 12.
    const std::int32_t r = word(p + 1);
    nsd = word(p + 2);
    nno = word(p + 3);
    if (nno < 0 || nno > static_cast<std::int32_t>(nodes.size()))
        base::nop5_fault("CLNO5C", p + 3, "NOMBRE DE NOEUDS INCORRECT");
    for (std::int32_t k = 0; k < nno; ++k)
        nodes[static_cast<std::size_t>(k)] = word(p + 4 + k);
    p += 4 + nno;
    // Points and nodes coincide, so the record carries no point list and the nodes are copied
    // instead.
    if (ncopnp == 1) {
        if (nno > static_cast<std::int32_t>(points.size()))
            base::nop5_fault("CLNO5C", p, "NOMBRE DE POINTS INCORRECT");
        npo = nno;
        for (std::int32_t k = 0; k < nno; ++k)
            points[static_cast<std::size_t>(k)] = nodes[static_cast<std::size_t>(k)];
    } else {
        npo = word(p);
        if (npo < 0 || npo > static_cast<std::int32_t>(points.size()))
            base::nop5_fault("CLNO5C", p, "NOMBRE DE POINTS INCORRECT");
        for (std::int32_t k = 0; k < npo; ++k)
            points[static_cast<std::size_t>(k)] = word(p + 1 + k);
        p += 1 + npo;
    }
    // A negative count would move the position backwards, into words already read.
    if (r < 0) base::nop5_fault("CLNO5C", p, "NOMBRE DE MOTS ASSOCIES INCORRECT");
    if (r != 0) {
        const std::int32_t kind = word(p);
        // Kind 2 needs an element with edges, kind 3 one with vertices, and the other kinds need
        // faces, edges and vertices together.
        const bool lacks = kind == 2   ? base::nbareg(ncge) <= 0
                           : kind == 3 ? base::nbsome(ncge) <= 0
                                       : base::nbfacg(ncge) <= 0 || base::nbareg(ncge) <= 0 ||
                                             base::nbsome(ncge) <= 0;
        if (lacks) {
            rt::writef(base::iinfo("I"),
                       "(/,' %% ERREUR CLNO5C :',/,' INCOMPATIBILITE ENTRE LES NUMEROS DE ',"
                       "'REFERENCES ET LE TYPE DE L ELEMENT',/,' INING =',I6,/,' NCGE =',I6)",
                       kind, ncge);
            base::stop_error();
        }
        // The count includes the kind word itself. The references are passed over, not handed to
        // the caller.
        p += r;
        // One past the end is accepted: that is where the position stands after the last record.
        if (p > static_cast<std::int64_t>(n5.size()) + 1)
            base::nop5_fault("CLNO5C", p, "ENREGISTREMENT AU-DELA DU TABLEAU");
    }
    ia = static_cast<std::int32_t>(p);
    // The coordinates of the element's points, in element order.
    if (static_cast<std::int64_t>(npo) * ndim > static_cast<std::int64_t>(coorel.size()))
        base::nop5_fault("CLNO5C", p, "NOMBRE DE POINTS INCORRECT");
    // A dimension of 0 or less gives no points, so that any point number is then reported.
    const std::int64_t np = ndim > 0 ? static_cast<std::int64_t>(coor.size()) / ndim : 0;
    for (std::int32_t k = 0; k < npo; ++k) {
        const std::int32_t pt = points[static_cast<std::size_t>(k)];
        if (pt < 1 || pt > np) base::nop5_fault("CLNO5C", p, "NUMERO DE POINT HORS DE NOP4");
        // In space, point 5 in second place (k = 1) copies coor[12] to coor[14] into coorel[3] to
        // coorel[5].
        for (std::int32_t d = 0; d < ndim; ++d)
            coorel[static_cast<std::size_t>(k * ndim + d)] =
                coor[static_cast<std::size_t>((pt - 1) * ndim + d)];
    }
}

void corno1(std::int32_t ndim, std::int32_t n1, std::int32_t iset, std::int32_t iseq,
            const InteriorTable& table, std::int32_t ncge, std::int32_t nno,
            std::span<const std::int32_t> nodes, std::int32_t npo,
            std::span<const std::int32_t> points, std::span<const float> coorel,
            std::span<float> coordinates, std::int32_t flag) {
    (void)points;
    const NodeWriter out{nodes.first(static_cast<std::size_t>(nno)), coordinates};
    // Vertex v (from 1) of the element, as three coordinates.
    auto vertex = [&](int v, float* x) {
        // A coordinate beyond the dimension, or a vertex beyond the points present, reads as 0; a
        // plane mesh therefore gets z = 0.
        for (int d = 0; d < 3; ++d)
            x[d] = (d < ndim && v <= npo) ? coorel[static_cast<std::size_t>((v - 1) * ndim + d)]
                                          : 0.0f;
    };
    // Counts the list positions used so far. The points, edge nodes, face nodes and interior node
    // are taken in that order, and a position counts even when put leaves its node out.
    int k = 0;
    if (flag == 0) {
        for (int i = 1; i <= npo && k < nno; ++i) {
            float x[3];
            vertex(i, x);
            out.put(++k, x);
        }
        // An element whose nodes are just its points ends here, before its code matters.
        if (k >= nno) return;
    }
    const int nv = base::nbsome(ncge);
    if (n1 != 0) {
        std::vector<std::array<int, 2>> edges;
        if (ncge == 3 || ncge == 4) {
            // For these two codes the code equals the number of edges, so it serves as the bound
            // of the loop.
            for (int e = 1; e <= ncge; ++e)
                edges.push_back({e, ncge == 3 ? TRI_NEXT[e - 1] : QUA_NEXT[e - 1]});
        } else if (ncge == 5) {
            for (const auto& e : TET_EDGES)
                edges.push_back({e[0], e[1]});
        } else if (ncge == 6) {
            for (const auto& e : PEN_EDGES)
                edges.push_back({e[0], e[1]});
        } else if (ncge == 7) {
            for (const auto& e : HEX_EDGES)
                edges.push_back({e[0], e[1]});
        } else {
            not_handled();
            return;
        }
        for (const auto& e : edges) {
            float a[3], b[3];
            vertex(e[0], a);
            vertex(e[1], b);
            for (int j = 1; j <= n1 && k < nno; ++j) {
                float x[3];
                for (int d = 0; d < 3; ++d) {
                    // Two nodes go to the Gauss points, others are evenly spaced. On an edge from
                    // 0 to 10, two nodes fall at about 2.11 and 7.89, a single one at 5, and three
                    // at 2.5, 5 and 7.5.
                    if (n1 == 2)
                        x[d] = j == 1 ? 0.7886751f * a[d] + 0.21132487f * b[d]
                                      : 0.21132487f * a[d] + 0.7886751f * b[d];
                    else
                        x[d] = a[d] +
                               static_cast<float>(j) * (b[d] - a[d]) / static_cast<float>(n1 + 1);
                }
                out.put(++k, x);
            }
        }
        if (k >= nno) return;
        if (iset > 1 || iseq > 1) {
            not_handled();
            return;
        }
    }
    // Face nodes, one at the mean of the vertices of each face concerned.
    auto face = [&](const int* f) {
        float x[3] = {0, 0, 0};
        const int n = f[3] == 0 ? 3 : 4;
        for (int i = 0; i < n; ++i) {
            float y[3];
            vertex(f[i], y);
            for (int d = 0; d < 3; ++d)
                x[d] += y[d];
        }
        for (int d = 0; d < 3; ++d)
            x[d] /= static_cast<float>(n);
        if (k < nno) out.put(++k, x);
    };
    if (ncge == 5 && iset != 0) {
        for (const auto& f : TET_FACES)
            face(f);
    } else if (ncge == 6 && (iset != 0 || iseq != 0)) {
        for (int i = 0; i < 5; ++i) {
            const bool tri = PEN_FACES[i][3] == 0;
            // With iset = 0 and iseq = 1 only the second, third and fifth faces receive a node.
            if ((tri && iset != 0) || (!tri && iseq != 0)) face(PEN_FACES[i]);
        }
    } else if (ncge == 7 && iseq != 0) {
        for (const auto& f : HEX_FACES)
            face(f);
    }
    if (k >= nno) return;
    // The interior node.
    const int interior = ncge >= 5 && ncge <= 7 ? table[6][ncge - 5] : 0;
    const int imp = base::iinfo("I");
    if (ncge >= 5 && ncge <= 7 && interior > 1) {
        not_handled();
        return;
    }
    // A single position left is filled with the mean of the vertices, even when the interior count
    // is 0. This is also how a triangle or quadrangle gets its centre node, as the face step
    // covers only codes 5 to 7.
    if (interior <= 1 && nno - k == 1) {
        float x[3] = {0, 0, 0};
        for (int v = 1; v <= nv && v <= npo; ++v) {
            float y[3];
            vertex(v, y);
            for (int d = 0; d < 3; ++d)
                x[d] += y[d];
        }
        // The same bound as the loop above, so the sum is divided by the number of vertices really
        // added.
        const int n = std::min(nv, npo);
        if (n > 0)
            for (int d = 0; d < 3; ++d)
                x[d] /= static_cast<float>(n);
        out.put(++k, x);
        return;
    }
    // Reached when more than one position is still unfilled; those nodes keep whatever the output
    // held.
    rt::writef(imp, "(A,A,I3)", " %% ERREUR CORNO1 : INCOMPATIBILITE DANS LES ",
               "CARACTERSTIQUES D UN ELEMENT DE CODE", ncge);
}

void noenop(base::SuperArray& M, std::int32_t file, std::int32_t level,
            std::span<float> coordinates) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::iinfo("BAVARD");
    std::int32_t nomxtb = 0, iadxtb = 0;
    // Must come first: the addresses and lengths taken from alnopo below describe the structure
    // restored here.
    base::sdrest(M, "NOPO", file, level, base::sd_table(base::alnopo), base::NTAB_NOPO, nomxtb,
                 iadxtb);
    if (bavard != 0) rt::writef(imp, "(/,1X,78('&'),/,' MODULE NOENOP : ',/,1X,78('&'),/)");
    const std::int32_t a2 = base::alnopo.addr(2);
    const auto nop2 = M.ints(a2, 22);
    const std::int32_t ndim = nop2[0], ncopnp = nop2[3], ne = nop2[4];
    const std::int32_t n1 = nop2[15], iset = nop2[16], iseq = nop2[17];
    const std::int32_t isete = nop2[18], isepe = nop2[19], isehe = nop2[20];
    const auto n5 = M.ints(base::alnopo.addr(5), base::alnopo.len(5));
    const auto coor = M.reals(base::alnopo.addr(4), base::alnopo.len(4));
    // Reused for all elements. Their size is the limit that clno5c checks each record against, and
    // coorel has room for three coordinates per point.
    std::vector<std::int32_t> nodes(4096), points(4096);
    std::vector<float> coorel(3 * 4096);
    // Carried from record to record by clno5c; the records vary in length, so they can only be
    // read in sequence.
    std::int32_t ia = 1;
    for (std::int32_t e = 1; e <= ne; ++e) {
        std::int32_t ncge = 0, nsd = 0, nno = 0, npo = 0;
        clno5c(ndim, ncopnp, n5, ia, ncge, nsd, nno, nodes, npo, points, coor, coorel);
        std::int32_t ntf = 0, nqf = 0;
        typfac(ncge, ntf, nqf);
        const std::int64_t interior = ncge == 5 ? isete : ncge == 6 ? isepe : ncge == 7 ? isehe : 0;
        // The nodes an element has beyond its points. A tetrahedron with n1 = 1 and no face or
        // interior nodes has 6: a list of 10 nodes with 4 points then starts with the points (flag
        // 0), and a list of 6 holds only the edge nodes (flag 1).
        const std::int64_t extra = static_cast<std::int64_t>(n1) * base::nbaret(ncge) +
                                   static_cast<std::int64_t>(iset) * std::max(ntf, 0) +
                                   static_cast<std::int64_t>(iseq) * std::max(nqf, 0) + interior;
        std::int32_t flag = 0;
        if (nno == extra) {
            flag = 1;
        } else if (nno - extra == npo) {
            flag = 0;
        } else {
            if (langue == 1)
                rt::writef(imp,
                           "(' %% ERROR NOENOP : NUMBER OF POINTS ',I6,/,' NUMBER OF NODES',I6,/,"
                           "' NUMBER OF NODES DIFFERENTS OF POINTS ',I6,/,"
                           "' THIS THREE NUMBRE ARE INCONSISTANT !')",
                           npo, nno, static_cast<std::int32_t>(extra));
            else
                rt::writef(imp,
                           "(' %% ERREUR NOENOP :LA VERIFICATION QUE LES POINTS ',"
                           "'SONT DES NOEUDS EST INCONSISTANTE',/,' NOMBRE DE POINTS ',I6,/,"
                           "' NOMBRE DE NOEUDS ',I6,/,' NOMBRE DE NOEUDS HORS ',' EXTREMITES ',I6)",
                           npo, nno, static_cast<std::int32_t>(extra));
            stop_after_error(M);
        }
        // Zeroed for each element, since noefac fills at most one entry.
        InteriorTable table{};
        noefac(ncge, n1, iset, iseq, isete, isepe, isehe, table, flag);
        // A node shared by several elements is written again by each of them, and the last one
        // read decides its coordinates.
        corno1(ndim, n1, iset, iseq, table, ncge, nno, nodes, npo, points, coorel, coordinates,
               flag);
    }
    if (bavard != 0) rt::writef(imp, "(/,1X,78('&'),/,' FIN DU MODULE NOENOP ',/,1X,78('&'),/)");
}

} // namespace plot
