// Benchmark of the mesh builder and of the unpacking of its records: a NOPO of 250,000
// triangles (a structured grid of 250 x 500 squares, each cut in two) is built with conopo,
// then every record is unpacked with clnopo. Prints the time of each.
#include <chrono>
#include <cstdint>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "runtime/listio.h"

namespace {

// steady_clock is never set back, so a change of the system time during the run cannot distort the
// result.
double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main() {
    // The grid has 251 x 501 = 125,751 points and 2 x 250 x 500 = 250,000 triangles.
    constexpr std::int32_t ntot = 8'000'000, nx = 250, ny = 500;
    constexpr std::int32_t np = (nx + 1) * (ny + 1), ne = 2 * nx * ny;
    base::SuperArray M(ntot);
    (void)base::iinfo("I");
    base::praldy(M, ntot);
    base::trava1.bavard() = 0;

    std::int32_t ades = 0, aref = 0, acoo = 0, iexist = 0;
    base::readre(1, ":DES", ades, 5 * ne, M, iexist);
    base::readre(1, ":REF", aref, 3 * ne, M, iexist);
    base::readre(2, ":COO", acoo, 2 * np, M, iexist);
    // Points are numbered from 1 along rows of nx + 1: node(0, 0) is 1 and node(0, 1) is 252.
    auto node = [](std::int32_t i, std::int32_t j) { return j * (nx + 1) + i + 1; };
    for (std::int32_t j = 0; j <= ny; ++j)
        for (std::int32_t i = 0; i <= nx; ++i) {
            M.r(acoo + 2 * (node(i, j) - 1)) = static_cast<float>(i);
            M.r(acoo + 2 * (node(i, j) - 1) + 1) = static_cast<float>(j);
        }
    // w runs on through all calls of tri, so the 5-word records follow one another and fill the 5
    // * ne words reserved.
    std::int64_t w = ades;
    auto tri = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::int32_t rec[5] = {3, 1, a, b, c};
        for (std::int32_t v : rec)
            M[w++] = v;
    };
    for (std::int32_t j = 0; j < ny; ++j)
        for (std::int32_t i = 0; i < nx; ++i) {
            // The two triangles share the diagonal from (i, j) to (i + 1, j + 1), and both list
            // their vertices counter-clockwise.
            tri(node(i, j), node(i + 1, j), node(i + 1, j + 1));
            tri(node(i, j), node(i + 1, j + 1), node(i, j + 1));
        }
    for (std::int32_t k = 0; k < 3 * ne; ++k)
        M[aref + k] = 0;
    // One reference on every bottom side, so that some records carry a reference part.
    for (std::int32_t i = 0; i < nx; ++i)
        M[aref + 3 * (2 * i)] = 1;

    const auto t0 = std::chrono::steady_clock::now();
    // One array serves as vertex, edge and face references; a triangle has three vertices and
    // three edges, so 3 * ne words are enough for either. The filling of the tables above is not
    // timed.
    gen2d::conopo(M, 2, ne, np, ades, aref, aref, aref, acoo, 0, 1);
    const double build = seconds_since(t0);

    const auto t1 = std::chrono::steady_clock::now();
    // ia is the running position in array 5, carried from one clnopo call to the next, so the
    // records must be unpacked in order.
    std::int32_t ia = base::alnopo.addr(5), ncge = 0, ndsde = 0, nno = 0, npo = 0;
    std::int32_t nodes[27], points[27], nref[27];
    float coor[81];
    std::int64_t checksum = 0;
    for (std::int32_t e = 0; e < ne; ++e) {
        base::clnopo(M, base::alnopo.addr(2), base::alnopo.addr(4), ia, ncge, ndsde, nno, nodes,
                     npo, points, coor, nref);
        // Uses the unpacked values, so that the work has a visible result, and gives a number to
        // compare between runs.
        checksum += nodes[0] + nref[3];
    }
    const double unpack = seconds_since(t1);

    rt::writel(6, " BENCH_NOPO : ELEMENTS ", ne, " POINTS ", np, " LNOP5 ",
               M[base::alnopo.addr(2) + 25]);
    rt::writel(6, " CONOPO (S) : ", build);
    rt::writel(6, " CLNOPO (S) : ", unpack);
    // After the last record ia must stand exactly one past the end of array 5; any other position
    // means that the records were not walked by their true lengths.
    rt::writel(6, " CONTROLE   : ", static_cast<long long>(checksum),
               ia == base::alnopo.addr(5) + base::alnopo.len(5) ? " FIN EXACTE" : " FIN FAUSSE");
    return 0;
}
