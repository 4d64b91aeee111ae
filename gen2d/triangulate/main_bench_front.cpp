// Speed of TRIA on the unit square with NS points per side, NS = 25 to 300.
//
// For each NS, two figures: the front alone (trifr2 over the first triangulation of the
// boundary, in this process), and the whole grid2x process on a command file that gives the
// square by POIN and LIGN, meshes it with TRIA and saves it (the path of grid2x is the first
// argument, "./grid2x" by default). One line per case: the triangles, the triangles per second
// of the front and of the whole process, and the mean quality 2 sqrt(3) inradius / longest side
// of the mesh (the front's triangles after the driver's regularisation).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/front_step.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "runtime/units.h"

namespace {

using W = std::int32_t;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The front on the square of NS points per side: triangles made, seconds, mean quality.
struct FrontFigures {
    W nt = 0;
    double seconds = 0, quality = 0;
};

FrontFigures front_only(W ns) {
    base::SuperArray M(16);
    const W nb = 4 * ns, npmax = 3 * ns * ns + 4 * ns + 100, ntmax = 2 * npmax + 5;
    std::vector<float> xy(2 * std::size_t(npmax)), cen(2 * std::size_t(ntmax)),
        ray(static_cast<std::size_t>(ntmax)), poi(static_cast<std::size_t>(npmax)),
        gri(2 * std::size_t(npmax));
    std::vector<W> geo(3 * std::size_t(ntmax)), voi(3 * std::size_t(ntmax)),
        aaz(3 * std::size_t(std::max(ntmax, 200))), det(2 * std::size_t(ntmax));
    for (W side = 0; side < 4; ++side)
        for (W k = 0; k < ns; ++k) {
            const float t = float(k) / float(ns);
            const std::size_t p = 2 * std::size_t(side * ns + k);
            xy[p] = side == 0 ? t : side == 1 ? 1 : side == 2 ? 1 - t : 0;
            xy[p + 1] = side == 0 ? 0 : side == 1 ? t : side == 2 ? 1 : 1 - t;
        }
    const std::vector<W> tcar(2, 0), tca2(1, 0);
    W nt = 0, np = nb;
    tri::trihe0(M, ntmax, npmax, xy, geo, cen, ray, voi, aaz, det, nt, np, 0, tcar, 1, tca2);
    for (W t = nt; t >= 1; --t)
        if (geo[3 * std::size_t(t) - 3] == 0) tri::taslo2(geo, voi, cen, ray, nt, t);
    std::vector<W> edges;
    for (W k = 0; k < nb; ++k) {
        edges.push_back(5 + k);
        edges.push_back(5 + (k + 1) % nb);
    }
    const float h = std::hypot(xy[8] - xy[10], xy[9] - xy[11]); // the side of point 5 to 6
    for (W k = 5; k < 5 + nb; ++k)
        poi[std::size_t(k) - 1] = h;

    std::vector<W> pcl(static_cast<std::size_t>(npmax)), pin(npmax), pfg(npmax), pfd(npmax),
        pts(npmax), pca(npmax), psu(npmax), scl(npmax), sin(npmax), sfg(npmax), sfd(npmax),
        pil(npmax), se1(3 * std::size_t(npmax)), se2(3 * std::size_t(npmax)),
        ssu(3 * std::size_t(npmax));
    tri::FrontStores st;
    st.pts.attach(npmax, pcl, pin, pfg, pfd, 0);
    st.pts.item_cap = npmax;
    st.pts.pts = pts;
    st.pts.pca = pca;
    st.pts.psu = psu;
    st.segs.attach(npmax, scl, sin, sfg, sfd, 0);
    st.segs.item_cap = 3 * npmax;
    st.segs.se1 = se1;
    st.segs.se2 = se2;
    st.segs.ssu = ssu;
    st.pil = pil;
    std::vector<W> noc(10000);
    std::vector<float> xyc(20000), dis(10000);
    tri::Candidates cand{10000, 0, noc, xyc, dis};

    const auto t0 = std::chrono::steady_clock::now();
    tri::trifr2(nb, 0, np, xy, xy, 1, 0, edges, nb, nt, ntmax, geo, voi, npmax, poi, gri, npmax, st,
                cand);
    FrontFigures f;
    f.seconds = seconds_since(t0);
    f.nt = nt;
    // The neighbours and the regularisation that the driver applies before the mesh is built.
    std::vector<W> head(3 * std::size_t(npmax)), link(3 * std::size_t(nt)),
        mark(static_cast<std::size_t>(npmax));
    tri::tabvoi(nt, geo, 3 * npmax, head, link, voi);
    base::trava1.bavard() = 0;
    tri::regtri(nt, np, xy, geo, voi, nb + 12, mark, 1.98f);
    double sum = 0;
    for (W t = 1; t <= nt; ++t) {
        float q = 0, area = 0;
        W istat = 0;
        tri::mesele(xy, geo, t, q, area, istat);
        sum += q;
    }
    f.quality = nt > 0 ? sum / nt : 0;
    return f;
}

// The whole grid2x process on the square of NS points per side; seconds, 0 on failure.
double whole_process(const std::string& grid2x, W ns) {
    const std::string dir = "bench_front_" + std::to_string(ns);
    if (std::system(("rm -rf " + dir + " && mkdir " + dir).c_str()) != 0) return 0;
    {
        std::ofstream cmd(dir + "/carre.cmd");
        cmd << "'CARRE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\nLIGN 0\n4\n";
        for (W k = 1; k <= 4; ++k)
            cmd << k << " " << ns + 1 << " " << k << " " << k % 4 + 1 << " " << 10 + k << " 0 1.\n";
        cmd << "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 0\n4\nSAUV 0\n1 0 'carre.nopo'\nFIN\n";
        std::ofstream(dir + "/stdin") << "E\ncarre.cmd\nF\n";
    }
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = std::system(("cd " + dir + " && " + grid2x + " < stdin > listing.txt").c_str());
    const double s = seconds_since(t0);
    return rc == 0 ? s : 0;
}

} // namespace

int main(int argc, char** argv) {
    (void)base::iinfo("I"); // installs the default settings
    base::trava1.bavard() = 0;
    std::string grid2x = argc > 1 ? argv[1] : "./grid2x";
    if (!grid2x.empty() && grid2x[0] != '/') grid2x = "../" + grid2x;
    std::printf("%5s %9s %12s %12s %10s %12s %8s\n", "NS", "triangles", "front s", "front t/s",
                "process s", "process t/s", "quality");
    for (W ns : {25, 50, 100, 150, 200, 250, 300}) {
        const FrontFigures f = front_only(ns);
        rt::flush_all();
        const double p = whole_process(grid2x, ns);
        std::printf("%5d %9d %12.4f %12.0f %10.4f %12.0f %8.4f\n", ns, f.nt, f.seconds,
                    f.nt / f.seconds, p, p > 0 ? f.nt / p : 0.0, f.quality);
        std::fflush(stdout);
    }
    return 0;
}
