// Benchmark of the renumbering: the node graph and the Gibbs-Poole-Stockmeyer numbering of a
// 330 x 330 quadrangle grid (numbered row by row, then scrambled) and of the same grid cut into
// triangles, then of the meshes saved in the files named as arguments. Prints for each mesh
// the nodes, the band before and after, the times and a fingerprint of the new numbering.
//
//   bench_gibbs [saved mesh file ...]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/sauver.h"
#include "gen2d/operators/gibbs.h"

namespace {

struct Mesh {
    std::int32_t np = 0;
    std::vector<float> coor;
    std::vector<std::int32_t> des; // code, sub-domain, vertices, per element
    std::int32_t ne = 0;
};

// An N x N grid of quadrangles (or of triangles, two per square); NUMBER gives the node number
// of each grid point in row order.
Mesh grid(int n, bool triangles, const std::vector<std::int32_t>& number) {
    Mesh m;
    m.np = (n + 1) * (n + 1);
    m.coor.resize(2 * static_cast<std::size_t>(m.np));
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const auto k =
                static_cast<std::size_t>(number[static_cast<std::size_t>(i * (n + 1) + j)] - 1);
            m.coor[2 * k] = static_cast<float>(j);
            m.coor[2 * k + 1] = static_cast<float>(i);
        }
    auto p = [&](int i, int j) { return number[static_cast<std::size_t>(i * (n + 1) + j)]; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (triangles) {
                for (const auto& t : {std::array<int, 3>{p(i, j), p(i, j + 1), p(i + 1, j + 1)},
                                      std::array<int, 3>{p(i, j), p(i + 1, j + 1), p(i + 1, j)}}) {
                    m.des.insert(m.des.end(), {3, 1, t[0], t[1], t[2]});
                    ++m.ne;
                }
            } else {
                m.des.insert(m.des.end(),
                             {4, 1, p(i, j), p(i, j + 1), p(i + 1, j + 1), p(i + 1, j)});
                ++m.ne;
            }
        }
    return m;
}

// Builds the mesh at level 1 of M.
void build(base::SuperArray& M, const Mesh& m) {
    auto put = [&](const char* name, std::size_t n) {
        std::int32_t a = 0, e = 0;
        base::readre(1, name, a, static_cast<std::int32_t>(n) + 1, M, e);
        std::fill_n(&M[a], n + 1, 0);
        return a;
    };
    const std::int32_t ades = put(":DES", m.des.size());
    std::copy(m.des.begin(), m.des.end(), &M[ades]);
    const std::int32_t rs = put(":RSO", 4 * static_cast<std::size_t>(m.ne));
    const std::int32_t ra = put(":RAR", 4 * static_cast<std::size_t>(m.ne));
    const std::int32_t acoo = put(":COO", m.coor.size());
    std::copy(m.coor.begin(), m.coor.end(), &M.r(acoo));
    gen2d::conopo(M, 2, m.ne, m.np, ades, rs, ra, ra, acoo, 0, 1);
    for (const char* name : {":DES", ":RSO", ":RAR", ":COO"})
        base::tuer(name, M);
}

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Reads the mesh saved in FILE into level 1 of M.
void load(base::SuperArray& M, const std::string& file) {
    std::int32_t unit = 0, ncourb = 0, nslots = 0;
    base::trunit(unit);
    base::ouvris(unit, file, "OLD,UNFORMATTED", 0);
    gen2d::intrno(M, 1, unit, base::sd_table(base::alnopo), ncourb, 0, nslots);
}

// Measures the numbering of the mesh at level 1 of M, then deletes it.
void run(base::SuperArray& M, const char* what) {
    struct {
        std::int32_t np;
    } m{M[base::alnopo.addr(2) + 14]};
    const std::int32_t band_before = M[base::alnopo.addr(2) + 23];
    auto t0 = std::chrono::steady_clock::now();
    std::int32_t amune = 0, anvoi = 0;
    ops::tavois(M, 0, 1, amune, anvoi);
    const double tgraph = seconds_since(t0);
    std::int32_t t = 0, lm = 0, ln = 0, err = 0;
    base::trouve(t, ":VO1", amune, lm, err, M);
    base::trouve(t, ":VO3", anvoi, ln, err, M);
    std::vector<std::int32_t> nnew(static_cast<std::size_t>(m.np) + 1);
    t0 = std::chrono::steady_clock::now();
    ops::gibb1(M, m.np, M.ints(amune, lm), M.ints(anvoi, ln), nnew);
    const double tgps = seconds_since(t0);
    // A fingerprint of the numbering, to see at a glance that a faster search keeps it.
    std::uint64_t sum = 1469598103934665603ull;
    for (std::int32_t k = 0; k < m.np; ++k)
        sum = (sum ^ static_cast<std::uint32_t>(nnew[static_cast<std::size_t>(k)])) *
              1099511628211ull;
    base::tuer(":VO1", M);
    base::tuer(":VO3", M);
    // The whole of RENC: graph, numbering, application and save in M.
    t0 = std::chrono::steady_clock::now();
    std::string nomtab;
    std::int32_t noe = 0, iadr = 0;
    ops::gibbs(M, 0, 0, 1, 0, 2, nomtab, noe, iadr);
    const double tall = seconds_since(t0);
    base::tuer(nomtab, M);
    const std::int32_t band_after = M[base::alnopo.addr(2) + 23];
    std::printf("%-34s nodes %7d  band %7d -> %5d  graph %.3f s  numbering %.3f s  RENC %.3f s"
                "  [%016llx]\n",
                what, m.np, band_before, band_after, tgraph, tgps, tall,
                static_cast<unsigned long long>(sum));
    base::tuersd(M, "NOPO", 1, 1);
    base::tuersd(M, "NOPO", 2, 1);
}

} // namespace

int main(int argc, char** argv) {
    base::SuperArray M(40000000);
    base::initis(M, M.size(), 0, 0);
    const int n = 330;
    std::vector<std::int32_t> rows(static_cast<std::size_t>((n + 1) * (n + 1)));
    std::iota(rows.begin(), rows.end(), 1);
    std::vector<std::int32_t> scrambled = rows;
    std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(12345));
    build(M, grid(n, false, rows));
    run(M, "quadrangles 330 x 330, by rows");
    build(M, grid(n, false, scrambled));
    run(M, "quadrangles 330 x 330, scrambled");
    build(M, grid(n, true, scrambled));
    run(M, "triangles 2 x 330 x 330, scrambled");
    // Meshes saved by grid2x (e.g. the unit square by TRIH with 300 points per side).
    for (int k = 1; k < argc; ++k) {
        load(M, argv[k]);
        run(M, argv[k]);
    }
    base::arret(0);
}
