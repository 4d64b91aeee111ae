// Benchmark of the plane pictures: the largest square mesh that plotmx draws, made by grid2x,
// drawn to PostScript by the whole plotmx process.
//
// grid2x meshes the unit square with QUAC into N x N quadrangles, or into 2 N x N triangles
// (each square cut by one diagonal); the largest N whose picture plotmx draws within its
// super-array is found by halving the interval, then the runs are timed. The paths of grid2x
// and plotmx are the arguments ("./grid2x" and "./plotmx" by default); the files are written
// in the folder bench_plot2d_carres of the current directory. One line per mesh and picture:
// the size, the seconds of the whole plotmx run and the bytes of the PostScript file.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "plot/bench_runs.h"

namespace {

using namespace plot::bench;

// Runs PROGRAM with the standard input IN; its listing goes to OUT. True when it ended well.
bool run(const std::string& program, const std::string& in, const std::string& out) {
    return std::system(("'" + program + "' < " + in + " > " + out + " 2>&1").c_str()) == 0;
}

// The mesh of N x N squares into carre.nopo: quadrangles, or triangles when TRIANGLES.
bool make_square(const std::string& grid2x, int n, bool triangles) {
    const int points = n + 1;
    std::ofstream cmd("carre.cmd");
    cmd << "'CARRE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\nLIGN 0\n4\n";
    for (int k = 1; k <= 4; ++k)
        cmd << k << " " << points << " " << k << " " << k % 4 + 1 << " " << 10 + k << " 0 1.\n";
    cmd << "QUAC 0\n1 1 4 1\n1 2 3 4\n"
        << points << " " << (triangles ? 4 : 1) << "\n"
        << "SAUV 0\n1 0 'carre.nopo'\nFIN\n";
    cmd.close();
    std::ofstream("grid2x.in") << "E\ncarre.cmd\nF\n";
    std::filesystem::remove("carre.nopo");
    return run(grid2x, "grid2x.in", "grid2x.listing") && std::filesystem::exists("carre.nopo");
}

// One picture of carre.nopo (the settings ITEMS, then the plot without zoom); the seconds of
// the whole run, negative when plotmx did not draw it.
double draw(const std::string& plotmx, const std::string& items) {
    std::ofstream("plotmx.in") << "2\nfdessin np ndelete color\ncarre.nopo\n"
                               << items << "0\nNON\nNON\nNON\n";
    std::filesystem::remove("dessin.ps");
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = run(plotmx, "plotmx.in", "plotmx.listing");
    const double s = seconds_since(t0);
    return ok && std::filesystem::exists("dessin.ps") ? s : -1;
}

// The largest N of [LO, HI] whose mesh grid2x makes and plotmx draws (LO - 1 when none).
int largest(const std::string& grid2x, const std::string& plotmx, bool triangles, int lo, int hi) {
    auto fits = [&](int n) { return make_square(grid2x, n, triangles) && draw(plotmx, "") >= 0; };
    int good = lo - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            good = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return good;
}

} // namespace

int main(int argc, char** argv) {
    const std::string grid2x = program_path(argc, argv, 1, "./grid2x");
    const std::string plotmx = program_path(argc, argv, 2, "./plotmx");
    fresh_folder("bench_plot2d_carres");

    struct Picture {
        const char* title;
        const char* items;
    };
    // The edges of the mesh, then the elements filled by sub-domain with their numbers.
    const Picture pictures[] = {{"aretes", ""}, {"sous-domaines", "70\n4\n0\n"}};
    std::printf("%-12s %5s %9s %9s %-14s %9s %12s\n", "elements", "N", "points", "elements",
                "dessin", "seconds", "PostScript");
    for (const bool triangles : {false, true}) {
        const int n = largest(grid2x, plotmx, triangles, 10, 1000);
        const char* kind = triangles ? "triangles" : "quadrangles";
        if (n < 10 || !make_square(grid2x, n, triangles)) {
            std::printf("%-12s: no mesh drawn (listings in bench_plot2d_carres)\n", kind);
            continue;
        }
        const long long points = static_cast<long long>(n + 1) * (n + 1);
        const long long elements = static_cast<long long>(n) * n * (triangles ? 2 : 1);
        for (const Picture& p : pictures) {
            const double s = draw(plotmx, p.items);
            std::printf("%-12s %5d %9lld %9lld %-14s %9.4f %12ju\n", kind, n, points, elements,
                        p.title, s, ps_bytes());
        }
        // One more square does not fit: what plotmx says of it.
        if (make_square(grid2x, n + 1, triangles) && draw(plotmx, "") < 0)
            std::printf("%-12s %5d : plotmx stops (bench_plot2d_carres/plotmx.listing)\n", kind,
                        n + 1);
    }
    std::fflush(stdout);
    return 0;
}
