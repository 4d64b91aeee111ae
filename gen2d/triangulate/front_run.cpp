// One run of the front: grids, stores, then front steps until the front is closed.
#include <cmath>
#include <string>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/front_step.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace tri {

namespace {

// Angle limit of the front at the start of a step: 15 degrees.
constexpr float kTheta = 0.2617994f;
// Smaller sizes a front step tries before it gives up a segment.
constexpr std::int32_t kRetries = 3;
// Consecutive steps without progress after which the front is taken to loop.
constexpr std::int32_t kLoopLimit = 1000;
// The length, in cells of the search grid, beyond which a front segment is kept among the long
// ones of its store: about one and a half mean boundary edges, which the segments of a front
// of even size seldom pass, so that its checks look at as few cells as before.
constexpr float kReachCells = 0.35f;
// The same length in mean boundary edges, for a grid whose cells are finer than its usual
// 4.5 edges: across a thin domain the grid keeps its 5 cells, and a reach of a part of them
// would make every boundary edge a long one, each check then looking through all of them.
constexpr float kReachEdges = 1.5f;

void full_stop(int imp) {
    const std::string bang(38, '!');
    rt::writel(imp);
    rt::writel(imp, bang);
    rt::writel(imp, "(TRIFR2) : TAILLE INSUFFISANTE !");
    rt::writel(imp, "           AUGMENTER LA TAILLE DE M.");
    rt::writel(imp, bang);
    rt::writel(imp);
    base::tilt();
}

// The listing of what the front receives (points with their sizes, then its edges).
void print_input(int imp, std::int32_t nbrnoe, std::int32_t nbrint, std::span<const float> xy,
                 std::span<const float> poi, std::span<const std::int32_t> edges,
                 std::int32_t nedge) {
    rt::writel(imp, "(TRIFR2) IN : POINTS, COORDONNEES, POIDS :");
    const std::int64_t n = static_cast<std::int64_t>(nbrint) + nbrnoe + 12;
    for (std::int32_t p = 1; p <= n && 2LL * p <= static_cast<std::int64_t>(xy.size()); ++p) {
        const float h =
            p <= static_cast<std::int64_t>(poi.size()) ? poi[static_cast<std::size_t>(p - 1)] : 0;
        rt::writel(imp, "  NO", p, " ", xcoord(xy, p), ycoord(xy, p), " ", h);
    }
    rt::writel(imp, "SEGFRO");
    rt::writel(imp, " NBRNOE NBRINT ", nbrnoe, nbrint);
    for (std::int32_t e = 1; e <= nedge; ++e)
        rt::writel(imp, "  NO", e, " ", edges[static_cast<std::size_t>(2 * e - 2)],
                   edges[static_cast<std::size_t>(2 * e - 1)]);
}

} // namespace

FrontEnd trifr2(std::int32_t nbrnoe, std::int32_t nbrint, std::int32_t& np, std::span<float> xy,
                std::span<const float> xyin, std::int32_t npropa, std::int32_t iopt,
                std::span<const std::int32_t> edges, std::int32_t nedge, std::int32_t& nt,
                std::int32_t ntmax, std::span<std::int32_t> geo, std::span<const std::int32_t> voi,
                std::int32_t npmax, std::span<float> poi, std::span<float> gri, std::int32_t gricap,
                FrontStores& st, Candidates& cand) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const float cos15 = std::cos(kTheta), sin15 = std::sin(kTheta);

    if (bavard > 9) print_input(imp, nbrnoe, nbrint, xyin, poi, edges, nedge);

    SearchGrid g;
    espvoi(nbrnoe, xyin, edges, nedge, g);
    g.rdx = 1 / g.dmx;
    g.rdy = 1 / g.dmy;
    const float d = std::sqrt((g.x1 - g.x0) * (g.x1 - g.x0) + (g.y1 - g.y0) * (g.y1 - g.y0));
    if (bavard > 5) {
        rt::writel(imp);
        rt::writel(imp, "(TRIFR2) : ESPVOI : SEGMIN =", g.segmin);
        rt::writel(imp, "(TRIFR2) : ESPVOI : SEGMAX =", g.segmax);
        rt::writel(imp, "(TRIFR2) : ESPVOI : SEGMOY =", g.segmoy);
        rt::writel(imp, "(TRIFR2) : ESPVOI : X0 =", g.x0, "  Y0 =", g.y0);
        rt::writel(imp, "(TRIFR2) : ESPVOI : X1 =", g.x1, "  Y1 =", g.y1);
        rt::writel(imp, "(TRIFR2) : ESPVOI : DMX =", g.dmx, " DMY =", g.dmy);
        rt::writel(imp, "(TRIFR2) : ESPVOI : NX =", g.nx, "  NY =", g.ny);
    }

    SizeGrid s;
    float smin = g.segmin;
    {
        std::vector<std::int32_t> marks(static_cast<std::size_t>(std::max(nt, 1)), 0);
        espcon(np, xy, nt, ntmax, geo, voi, poi, smin, g, s, npropa, gri, gricap, marks);
    }
    if (bavard > 5) {
        rt::writel(imp);
        rt::writel(imp, "(TRIFR2) : ESPCON : DC =", s.dc[0], s.dc[1]);
        rt::writel(imp, "(TRIFR2) : ESPCON : CX =", s.cx, "  CY =", s.cy);
    }

    if (bavard > 7) {
        // The pause waits for an answer only from a terminal: in a batch run the next line of
        // the input belongs to the run, not to the pause.
        rt::writel(imp, "0 = CONT, 1 = STOP");
        if (rt::is_terminal(5)) {
            std::int32_t answer = 0;
            rt::readl(5, answer);
            if (answer == 1) return FrontEnd::stopped;
        }
    }

    const std::int64_t nfix = static_cast<std::int64_t>(nbrint) + nbrnoe + 12;
    for (std::int64_t k = 0; k < 2 * nfix && k < static_cast<std::int64_t>(xyin.size()); ++k)
        xy[static_cast<std::size_t>(k)] = xyin[static_cast<std::size_t>(k)];

    // Cells of the grid (and the right and upper sides) are found directly; keys beyond, of
    // points outside the grid, through the ordered index.
    const std::int64_t dense =
        std::min<std::int64_t>(static_cast<std::int64_t>(g.nx) * (g.ny + 2LL) + 1, 1 << 20);
    st.pts.index.reset(static_cast<std::int32_t>(dense));
    st.segs.index.reset(static_cast<std::int32_t>(dense));
    iniabr(st.pts, st.pts.psu);
    iniabr(st.segs, st.segs.ssu);
    st.segs.order.clear();
    st.segs.measure(xy, std::max(kReachCells * std::min(g.dmx, g.dmy), kReachEdges * g.segmoy));
    if (bavard > 5) {
        rt::writel(imp, "(TRIFR2) : INIABR POINTS OK.");
        rt::writel(imp, "(TRIFR2) : INIABR SEGMENTS OK.");
    }
    np = static_cast<std::int32_t>(nfix);
    initri(nbrnoe, np, npmax, xy, edges, nedge, nt, g, st.pts, st.segs);
    if (bavard > 5) rt::writel(imp, "(TRIFR2) : INITRI OK.");

    std::int32_t idle = 0;
    for (;;) {
        if (st.segs.root == 0) return FrontEnd::closed;
        if (nt >= ntmax || np >= npmax) full_stop(imp);

        std::int32_t i = 0, j = 0;
        float xi = 0, yi = 0, xj = 0, yj = 0, xm = 0, ym = 0, l = 0;
        chxseg(nbrnoe, iopt, st.segs, xy, i, xi, yi, j, xj, yj, xm, ym, l);
        float hp = 0, px[3], py[3];
        somide(xi, yi, xj, yj, xm, ym, l, g, s, gri, hp, px, py);

        const std::size_t before = st.segs.size();
        float rad = 0.67f * hp;
        // A search radius that doubling cannot grow starts from the whole box.
        if (!(rad > 0)) rad = d;
        float theta = kTheta, costet = cos15, sintet = sin15;
        std::int32_t retry = 0;
        bool flat_tried = false, split_tried = false;
        bool found = false, newpt = false;
        std::int32_t p = 0;
        float xp = 0, yp = 0;
        for (;;) {
            cand.count = 0;
            rchcan(i, j, px[0], py[0], rad, g, xy, st.pts, cand);
            if (cand.count >= 2) trican(cand);
            rajcan(px, py, cand);
            const float rs = 0.5f * g.segmax + rad;
            poiadm(i, xi, yi, j, xj, yj, rs, g, st, xy, cand, np, costet, sintet, found, newpt, p,
                   xp, yp);
            if (found) break;
            if (rad < d) {
                rad *= 2;
                theta *= 0.5f;
                costet = static_cast<float>(std::cos(static_cast<double>(theta)));
                sintet = static_cast<float>(std::sin(static_cast<double>(theta)));
            } else if (theta == 0 && retry < kRetries) {
                // The size of the grid admits no point here, as happens next to much shorter
                // segments: the search starts again with the ideal points of a triangle of the
                // segment's own length, then of half and a quarter of it.
                const float hm = std::ldexp(l, -retry);
                ++retry;
                ideal_points(xi, yi, xj, yj, xm, ym, l, hm, px, py);
                hp = hm;
                rad = 0.67f * hp;
                if (!(rad > 0)) rad = d;
                theta = kTheta;
                costet = cos15;
                sintet = sin15;
            } else if (theta == 0 && !flat_tried) {
                // Nothing but a flat triangle is left here: a sliver of the front between
                // points that the front itself placed on one line. It is closed, and the
                // regularisation, which moves such points, takes the flat triangle away.
                flat_tried = true;
                poiadm(i, xi, yi, j, xj, yj, 0.5f * g.segmax + rad, g, st, xy, cand, np, costet,
                       sintet, found, newpt, p, xp, yp, static_cast<std::int32_t>(nfix) + 1);
                if (found) break;
            } else if (theta == 0 && !split_tried) {
                // The segment runs through a front point that the rounding of the scaled frame
                // shows just off it: the triangle behind the segment is cut at that point, and
                // the front goes on from the two halves of the segment.
                split_tried = true;
                if (split_at_point(i, xi, yi, j, xj, yj, cand, nt, geo, xy, g, st)) break;
            } else if (theta == 0) {
                rt::writel(imp);
                rt::writel(imp, "(TRIFR2) : AUCUN POINT ADMIS AU SEGMENT", i, j, " !!!");
                rt::writel(imp, "(TRIFR2) : NOMBRE DE TRIANGLES CREES =", nt);
                rt::writel(imp);
                return FrontEnd::unfinished;
            } else {
                theta = 0;
                costet = 1;
                sintet = 0;
            }
        }

        // A cut has already made its triangle and changed the front.
        if (found) {
            majtri(i, j, p, xp, yp, newpt, np, npmax, xy, nt, ntmax, geo);
            majfro(i, xi, yi, j, xj, yj, p, xp, yp, newpt, g, st.pts, st.segs);
        }
        if (bavard > 1 && nt % 10000 == 0)
            rt::writel(imp, "NOMBRE DE TRIANGLES ET DE POINTS : ", nt, np);

        // A step makes progress when it creates a point or shortens the front. A narrow part
        // of the domain closes by long runs of steps on existing points, each of which
        // shortens the front; a front that neither grows in points nor shrinks goes nowhere.
        if (newpt || st.segs.size() < before) {
            idle = 0;
        } else if (idle <= kLoopLimit) {
            ++idle;
        } else {
            rt::writel(imp, "(TRIFR2) : ERREUR DANS LA GENERATION DU FRONT");
            rt::writel(imp, "(TRIFR2) : ON BOUCLE");
            base::tilt();
        }
    }
}

} // namespace tri
