// Benchmark of the pictures of a mesh in space: 100,000 prisms painted to PostScript by the
// viewer's own routines.
//
// The mesh is made by the programs themselves, in the folder bench_plot3d_prismes of the current
// directory: grid2x meshes a rectangle of 125 x 200 squares with QUAC, each square cut into two
// triangles (50,000 triangles), and grid3x stacks them in two layers with MA23 (100,000
// prisms). Their paths are the arguments ("./grid2x" and "./grid3x" by default).
//
// The viewer then runs in this process, as plotmx does, on a super-array of its own that holds
// the mesh (plotmx's own stays the size the system gives it), with its answers read from a
// file and its listing written to another: the PostScript device, the mesh read with its
// surface tables, then one cycle of settings and picture per phase. One line per phase: its
// seconds and the bytes it added to the PostScript file.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/startup.h"
#include "base/super_array.h"
#include "graphics/postscript/ps_driver.h"
#include "plot/bench_runs.h"
#include "plot/driver.h"
#include "runtime/units.h"

namespace {

using namespace plot::bench;

// Words of the super-array: the prisms with their surface, edge and face tables, the edge
// marks and the painter's work arrays take between 4 and 6 million; the rest is room.
constexpr std::int32_t LM = 8'000'000;

const char* const RECTANGLE = "'RECTANGLE DE 125 X 200 CARRES'\n"
                              "POIN 0\n4\n1 1 0. 0.\n2 2 12.5 0.\n3 3 12.5 20.\n4 4 0. 20.\n"
                              "LIGN 0\n4\n1 126 1 2 11 0 1.\n2 201 2 3 12 0 1.\n"
                              "3 126 3 4 13 0 1.\n4 201 4 1 14 0 1.\n"
                              "QUAC 0\n1 1 4 1\n1 2 3 4\n126 4\n"
                              "SAUV 0\n1 0 'rectangle.nopo'\nFIN\n";
const char* const STACKING = "'PRISMES'\nINTR 0\n1 'rectangle.nopo'\nMA23\n0 1 2\n"
                             " TRAN\n 2\n 0. 0. 0.2\n FIN\n GO\n"
                             "SAUV 0\n2 0 'prismes.nopo'\nFIN\n";

// Runs a program of the suite on its command file; its seconds, or a negative value when it
// failed.
double make(const std::string& program, const std::string& name, const char* commands) {
    std::ofstream(name + ".cmd") << commands;
    std::ofstream(name + ".in") << "E\n" << name << ".cmd\nF\n";
    const auto t0 = std::chrono::steady_clock::now();
    const int rc =
        std::system(("'" + program + "' < " + name + ".in > " + name + ".listing").c_str());
    const double s = seconds_since(t0);
    return rc == 0 ? s : -1;
}

// The pictures, each with the settings that lead to it (the answers up to the plot) and the
// answer to the question that follows it. After the surface check (item 0), item 1 keeps the
// edges between coplanar faces, 51 leaves them out again, and 56 paints the faces that are
// not turned to the observer too. Each picture goes to the next view of the ring, which is
// given the observer of the first one (item 16: longitude and latitude 30 degrees, aperture
// 10 degrees), so that every picture shows the mesh from the same place.
struct Phase {
    const char* title;
    const char* answers;
};
#define OBSERVER "16\n30.\n30.\n10.\n"
constexpr Phase PHASES[] = {
    {"verification de la surface", "50\n0\n0\nOUI\n"},
    {"fil de fer, toutes les aretes", "50\n1\n" OBSERVER "0\nOUI\n"},
    {"fil de fer, aretes vives", "51\n" OBSERVER "0\nOUI\n"},
    {"faces vues de l'observateur", "50\n2\n" OBSERVER "0\nOUI\n"},
    {"toutes les faces", "56\n" OBSERVER "0\nNON\nNON\n"},
};
#undef OBSERVER

} // namespace

int main(int argc, char** argv) {
    const std::string grid2x = program_path(argc, argv, 1, "./grid2x");
    const std::string grid3x = program_path(argc, argv, 2, "./grid3x");
    fresh_folder("bench_plot3d_prismes");

    const double t2d = make(grid2x, "rectangle", RECTANGLE);
    const double t3d = t2d < 0 ? -1 : make(grid3x, "prismes", STACKING);
    if (t3d < 0) {
        std::printf(
            "bench_plot3d: the mesh could not be made (listings in bench_plot3d_prismes)\n");
        return 1;
    }
    std::printf("%-34s %9s %12s\n", "phase", "seconds", "PostScript");
    std::printf("%-34s %9.4f\n", "grid2x : 50,000 triangles", t2d);
    std::printf("%-34s %9.4f\n", "grid3x : 100,000 prismes", t3d);

    {
        std::ofstream in("viewer.in");
        in << "2\nfdessin np ndelete color\n";
        for (const Phase& p : PHASES)
            in << p.answers;
    }
    rt::OpenSpec answers, listing;
    answers.file = "viewer.in";
    answers.status = "OLD";
    listing.file = "viewer.listing";
    if (rt::open(5, answers) != rt::IO_OK || rt::open(6, listing) != rt::IO_OK) {
        std::printf("bench_plot3d: %s\n", rt::iomsg().c_str());
        return 1;
    }

    const auto t0 = std::chrono::steady_clock::now();
    base::SuperArray M(LM);
    base::initis(M, LM, 0, 0);
    plot::start_viewer();
    std::int32_t status = plot::STATUS_FIRST;
    auto t = std::chrono::steady_clock::now();
    const bool read = plot::choose_mesh(M, plot::padded("prismes.nopo", 72));
    std::printf("%-34s %9.4f\n", "lecture du maillage et tables", seconds_since(t));
    if (!read) {
        std::printf("bench_plot3d: the mesh was not read (bench_plot3d_prismes/viewer.listing)\n");
        return 1;
    }
    std::uintmax_t bytes = 0;
    bool more = true;
    for (const Phase& p : PHASES) {
        if (!more) break;
        t = std::chrono::steady_clock::now();
        more = plot::plot_cycle(M, status);
        if (gfx::zeblas.unit != 0) rt::flush(gfx::zeblas.unit);
        const double s = seconds_since(t);
        const std::uintmax_t now = ps_bytes();
        std::printf("%-34s %9.4f %12ju\n", p.title, s, now - bytes);
        bytes = now;
    }
    // The last answer ended the loop and closed the PostScript file.
    plot::end_of_run(M);
    std::printf("%-34s %9.4f\n", "total du visualiseur", seconds_since(t0));
    std::fflush(stdout);
    rt::flush_all();
    return 0;
}
