// Benchmark of the layer stacking: the largest square grid of quadrangles that the
// super-array of grid3x (5,000,000 words) lets MA23 stack in 20 layers, then the largest grid
// of triangles (each square cut in two) stacked into pentahedra. Prints, for each, the size
// of the 2D mesh, the elements made, the time of the stacking and the elements per second.
#include <chrono>
#include <cstdint>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen3d/layer_stacking.h"
#include "runtime/format.h"

namespace {

constexpr std::int32_t LM = 5'000'000;
constexpr std::int32_t LAYERS = 20;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Words that the 2D mesh of N x N squares and its stacking take in M: the 2D structure and its
// build arrays, the 3D coordinates and element records, the work arrays, and a margin for
// the descriptors and block headers.
std::int64_t words_needed(std::int64_t n, bool triangles) {
    const std::int64_t np = (n + 1) * (n + 1), ne = triangles ? 2 * n * n : n * n;
    const std::int64_t rec2 = triangles ? 7 : 8, rec3 = triangles ? 31 : 41;
    const std::int64_t plane = ne * rec2 + 2 * np;
    return plane + np * (3 * LAYERS + 3) + LAYERS * rec3 * ne + 3 * np + ne + 2000;
}

// Builds at level 1 the 2D mesh of N x N unit squares (or triangles, two per square).
std::int32_t plane_mesh(base::SuperArray& M, std::int32_t n, bool triangles) {
    const std::int32_t np = (n + 1) * (n + 1), ne = triangles ? 2 * n * n : n * n;
    const std::int32_t per = triangles ? 5 : 6;
    std::int32_t ades = 0, aref = 0, acoo = 0, iexist = 0;
    base::readre(1, ":DES", ades, per * ne, M, iexist);
    base::readre(1, ":REF", aref, 4 * ne, M, iexist);
    base::readre(2, ":COO", acoo, 2 * np, M, iexist);
    auto node = [&](std::int32_t i, std::int32_t j) { return j * (n + 1) + i + 1; };
    for (std::int32_t j = 0; j <= n; ++j)
        for (std::int32_t i = 0; i <= n; ++i) {
            M.r(acoo + 2 * (node(i, j) - 1)) = static_cast<float>(i);
            M.r(acoo + 2 * (node(i, j) - 1) + 1) = static_cast<float>(j);
        }
    std::int64_t w = ades;
    for (std::int32_t j = 0; j < n; ++j)
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1),
                               d = node(i, j + 1);
            if (triangles) {
                for (std::int32_t v : {3, 1, a, b, c, 3, 1, a, c, d})
                    M[w++] = v;
            } else {
                for (std::int32_t v : {4, 1, a, b, c, d})
                    M[w++] = v;
            }
        }
    for (std::int32_t k = 0; k < 4 * ne; ++k)
        M[aref + k] = 0;
    gen2d::conopo(M, 2, ne, np, ades, aref, aref, aref, acoo, 0, 1);
    for (const char* name : {":DES", ":REF", ":COO"})
        base::tuer(name, M);
    return ne;
}

void bench(base::SuperArray& M, bool triangles) {
    std::int32_t n = 1;
    while (words_needed(n + 1, triangles) < LM)
        ++n;
    base::tuersd(M, "NOPO", 1, 1);
    base::tuersd(M, "NOPO", 2, 1);
    const std::int32_t ne = plane_mesh(M, n, triangles);

    gen3d::RiseFunction rise;
    rise.count = 1;
    rise.pieces[1] = {0, LAYERS, -1};
    base::matuni(rise.matrix[1]);
    base::trsll(0, 0, 1, rise.matrix[1]);
    gen3d::RuleTable rules;
    gen3d::LayerOptions options;
    options.eps = 1e-6F;
    std::int32_t itabz = 0, iexist = 0;
    base::readre(2, "TABZ", itabz, LAYERS + 1, M, iexist);
    M.r(itabz) = 0;

    const auto t0 = std::chrono::steady_clock::now();
    gen3d::ma2d3e(M, 0, 1, 0, 2, LAYERS, options, rise, rules, M.reals(itabz, LAYERS + 1), 0,
                  gen3d::xyz23, gen3d::xyz33);
    const double t = seconds_since(t0);
    const std::int64_t made = std::int64_t{ne} * LAYERS;
    rt::writef(6, "(A,I4,' X',I4,' : ',I8,' ELEMENTS 2D, ',I9,' ELEMENTS 3D')",
               triangles ? " TRIANGLES -> PENTAEDRES  " : " QUADRANGLES -> HEXAEDRES ", n, n, ne,
               static_cast<std::int32_t>(made));
    rt::writef(6, "('   EMPILEMENT : ',F8.4,' S, ',F12.0,' ELEMENTS PAR SECONDE')", t,
               static_cast<double>(made) / t);
}

} // namespace

int main() {
    const auto t0 = std::chrono::steady_clock::now();
    base::SuperArray M(LM);
    (void)base::iinfo("I");
    base::praldy(M, LM);
    base::trava1.bavard() = 0;
    bench(M, false);
    bench(M, true);
    rt::writef(6, "(' TEMPS TOTAL DU PROCESSUS : ',F8.4,' S')", seconds_since(t0));
    return 0;
}
