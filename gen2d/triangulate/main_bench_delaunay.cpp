// Speed of the first triangulation: the points of a 330 x 330 lattice and 130,000
// pseudo-random points of the unit square, each triangulated by trihe0 and then checked by
// conto2; then a long straight contour of N points (the side y = 0 of the unit square) with N
// pseudo-random points above it, for N = 25,000, 50,000 and 100,000, where many points of the
// line go in only after the recycling passes. One line per case: the given points, the live
// triangles of the whole box triangulation and the wall time of trihe0 alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/units.h"

namespace {

struct Case {
    const char* name;
    std::vector<float> xy; // the given points
};

void run(const Case& c, base::SuperArray& M) {
    const std::int32_t np0 = std::int32_t(c.xy.size() / 2);
    const std::int32_t npmax = np0 + 12;
    const std::int32_t ntmax = 2 * npmax + 5;
    std::vector<float> xy(2 * std::size_t(npmax), 0.0f), cen(2 * std::size_t(ntmax)),
        ray(static_cast<std::size_t>(ntmax));
    std::copy(c.xy.begin(), c.xy.end(), xy.begin());
    std::vector<std::int32_t> geo(3 * std::size_t(ntmax)), voi(3 * std::size_t(ntmax)),
        aaz(3 * std::size_t(std::max(ntmax, 200))), det(2 * std::size_t(ntmax));
    const std::vector<std::int32_t> tcar(2, 0), tca2(1, 0);
    std::int32_t nt = 0, np = np0;
    const auto t0 = std::chrono::steady_clock::now();
    tri::trihe0(M, ntmax, npmax, xy, geo, cen, ray, voi, aaz, det, nt, np, 1, tcar, 1, tca2);
    const auto t1 = std::chrono::steady_clock::now();
    tri::conto2(nt, geo, voi);
    rt::flush_all();
    std::int32_t live = 0;
    for (std::int32_t t = 1; t <= nt; ++t)
        live += geo[3 * std::size_t(t) - 3] > 0;
    const double s = std::chrono::duration<double>(t1 - t0).count();
    std::printf("%s points %d triangles %d seconds %.6f\n", c.name, np0, live, s);
    std::fflush(stdout);
}

} // namespace

int main() {
    base::SuperArray M(16);
    (void)base::iinfo("I"); // installs the default settings
    base::trava1.bavard() = 0;

    Case lattice{"lattice", {}};
    for (int j = 0; j < 330; ++j)
        for (int i = 0; i < 330; ++i) {
            lattice.xy.push_back(float(i) / 329.0f);
            lattice.xy.push_back(float(j) / 329.0f);
        }
    Case random{"random", {}};
    std::uint64_t seed = 20261229;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return float(double(seed >> 40) / double(1 << 24));
    };
    for (int k = 0; k < 130000; ++k) {
        random.xy.push_back(next());
        random.xy.push_back(next());
    }
    run(lattice, M);
    run(random, M);
    for (int n : {25000, 50000, 100000}) {
        Case line{n == 25000 ? "line25k" : n == 50000 ? "line50k" : "line100k", {}};
        for (int k = 0; k < n; ++k) {
            line.xy.push_back(float(k) / float(n));
            line.xy.push_back(0.0f);
        }
        for (int k = 0; k < n; ++k) {
            line.xy.push_back(next());
            // Above the line, never on it.
            line.xy.push_back(std::max(next(), 1.0f / 16777216.0f));
        }
        run(line, M);
    }
    return 0;
}
