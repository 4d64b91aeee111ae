// Speed of TRIH through the whole grid2x process: the unit square with NS points per side
// (four straight lines of NS + 1 nodes), meshed with interior points, for NS = 25, 50, 100,
// 200 and 300. Each command file is written into a fresh directory and run by the grid2x
// program that sits beside this one (or the one named as the first argument); one line per
// case gives the points and triangles of the mesh, the wall time of the process, the
// triangles per second and how the time grew against the triangles since the case before. The
// directory is removed at the end, unless a run failed: then its listings are kept for a look.
//
//   bench_trih [path/to/grid2x]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The command file of the square with NS points per side (TRIH at level 3: the final counts
// are listed).
std::string square(int ns) {
    std::ostringstream s;
    s << "'CARRE UNITE " << ns << " POINTS PAR COTE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 1. 0.\n"
      << "3 3 1. 1.\n4 4 0. 1.\nLIGN 1\n4\n";
    for (int l = 1; l <= 4; ++l)
        s << l << " " << ns + 1 << " " << l << " " << l % 4 + 1 << " " << 10 + l << " 0 1.\n";
    s << "TRIH 3\n1 1 4 1\n1 2 3 4\n1 0 1\n4\nFIN\n";
    return s.str();
}

// The integer after TEXT in the listing, 0 when absent.
long count_after(const std::string& listing, const std::string& text) {
    const auto at = listing.find(text);
    return at == std::string::npos ? 0
                                   : std::strtol(listing.c_str() + at + text.size(), nullptr, 10);
}

} // namespace

int main(int argc, char** argv) {
    std::string grid2x = argc > 1 ? argv[1] : std::string(argv[0]);
    if (argc <= 1) grid2x = grid2x.substr(0, grid2x.find_last_of('/') + 1) + "grid2x";
    char tmpl[] = "/tmp/bench_trih.XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (dir == nullptr) return 1;
    std::printf("%6s %8s %9s %9s %12s %8s\n", "NS", "points", "triangles", "seconds", "triangles/s",
                "growth");
    double last_t = 0, last_n = 0;
    bool failed = false;
    for (int ns : {25, 50, 100, 200, 300}) {
        const std::string base = std::string(dir) + "/carre" + std::to_string(ns);
        std::ofstream(base + ".cmd") << square(ns);
        std::ofstream(base + ".in") << "E\n" << base << ".cmd\nF\n";
        const std::string cmd = grid2x + " < " + base + ".in > " + base + ".out 2>&1";
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = std::system(cmd.c_str());
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::stringstream out;
        out << std::ifstream(base + ".out").rdbuf();
        const long np = count_after(out.str(), "(NP) :"), ne = count_after(out.str(), "(NE) :");
        // Growth: the exponent g of time ~ triangles^g since the case before.
        const double growth =
            last_n > 0 && ne > last_n ? std::log(t / last_t) / std::log(ne / last_n) : 0;
        std::printf("%6d %8ld %9ld %9.3f %12.0f %8.2f%s\n", ns, np, ne, t, ne / t, growth,
                    rc == 0 ? "" : "  (the run failed)");
        failed = failed || rc != 0;
        last_t = t;
        last_n = static_cast<double>(ne);
    }
    if (failed) {
        std::printf("command files and listings in %s\n", dir);
        return 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
