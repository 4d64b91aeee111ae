// The first triangulation: the given points inside the scaled box, inserted in two interleaved
// sequences, and the recycling of the points whose insertion failed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/locator.h"
#include "runtime/format.h"
#include "runtime/process.h"

namespace tri {

namespace {

// The packed records of the insertions, kept from one run to the next. Records are written
// before they are read (fresh slots get their stamp with their vertices), so they are not
// cleared first.
std::unique_ptr<PackedTriangle[]> records;
std::size_t records_size = 0;

// The triangle tables seen as packed records for a run of insertions: triangles 1 to NT are
// copied into the records, and back into the tables by write_back.
struct PackedRun {
    SplitStore split;
    PackedStore packed;
    std::size_t stamps;

    PackedRun(std::span<const float> xy, std::span<std::int32_t> geo, std::span<std::int32_t> voi,
              std::span<float> cen, std::span<float> ray, std::span<std::int32_t> stamp,
              std::int32_t nt)
        : split{xy, geo, voi, cen, ray, stamp}, stamps(stamp.size()) {
        const auto cap = static_cast<std::size_t>(split.capacity());
        if (records_size < cap) {
            records = std::make_unique_for_overwrite<PackedTriangle[]>(cap);
            records_size = cap;
            rt::prefer_large_pages(records.get(), cap * sizeof(PackedTriangle));
        }
        packed = PackedStore{xy, std::span<PackedTriangle>(records.get(), cap)};
        // A table too short for its triangles stops the first insertion: what it holds is
        // copied.
        const std::int32_t n = std::min(nt, split.capacity());
        for (std::int32_t t = 1; t <= n; ++t) {
            packed.set_vertices(t, split.g(t, 1), split.g(t, 2), split.g(t, 3));
            for (int i = 1; i <= 3; ++i)
                packed.n(t, i) = split.n(t, i);
            packed.cx(t) = split.cx(t), packed.cy(t) = split.cy(t), packed.r2(t) = split.r2(t);
            packed.st(t) = split.st(t);
        }
    }
    // The tables as the insertions on them would have left them: the records of triangles 1
    // to NT, and the stamps above NT cleared when the stamps were cleared (which the records
    // above NT do not hold).
    void write_back(std::int32_t nt) {
        for (std::int32_t t = 1; t <= nt; ++t) {
            for (int i = 1; i <= 3; ++i)
                split.g(t, i) = packed.g(t, i), split.n(t, i) = packed.n(t, i);
            split.cx(t) = packed.cx(t), split.cy(t) = packed.cy(t), split.r2(t) = packed.r2(t);
            split.st(t) = packed.st(t);
        }
        if (packed.clears > 0)
            for (std::size_t t = std::size_t(std::max(nt, 0)); t < stamps; ++t)
                split.stamp[t] = 0;
    }
};

} // namespace

void trian2_sequence(std::int32_t first, std::int32_t last, std::int32_t& itime,
                     std::int32_t& start, std::int32_t& nt, std::span<float> xy,
                     std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::span<float> cen,
                     std::span<float> ray, std::span<std::int32_t> list,
                     std::span<std::int32_t> stamp, std::span<std::int32_t> wvert,
                     std::int32_t ntmax, std::int32_t npmax, std::int32_t level, std::int32_t nlib,
                     std::span<const std::int32_t> tcar, std::int32_t nhead,
                     std::span<const std::int32_t> tca2) {
    if (first > last) return;
    PackedRun run(xy, geo, voi, cen, ray, stamp, nt);
    for (std::int32_t p = first; p <= last; ++p) {
        ++itime;
        std::int32_t istart = start, iok = 0;
        // What trian2 asks of its tables.
        if (nt > run.split.capacity() || p < 1 || std::size_t(p) > xy.size() / 2) {
            rt::writef(6, "(' %% ERREUR TRIAN2 : TABLEAUX TROP PETITS POUR ',I10,' ELEMENTS')", nt);
            base::stop_error();
        }
        insert(run.packed, p, itime, istart, nt, iok, list, wvert, ntmax, npmax, level, nlib, tcar,
               nhead, tca2);
        // A point the tolerance road refuses goes in at once by the exact road, from the same
        // start, since the drivers try each point only once: only a point that is a vertex
        // already, lies on an imposed edge or lies outside the live triangles stays out. Runs
        // whose points all go in by the tolerance road are as before.
        if (iok == 0) {
            std::int32_t from = start;
            insert_exact(run.packed, p, itime, from, nt, iok, ntmax, npmax, nlib, tcar, nhead,
                         tca2);
        }
        start = v2dini.last;
    }
    run.write_back(nt);
}

void trihe0(base::SuperArray& /*M*/, std::int32_t ntmax, std::int32_t npmax, std::span<float> xy,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<std::int32_t> det,
            std::int32_t& nt, std::int32_t& np, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    const std::int32_t level = base::iinfo("BAVARD");
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t np0 = np;
    // The tables must hold every point and the failed-point lists; the box needs 2 triangles.
    if (np0 < 0 || xy.size() / 2 < std::size_t(np0) + 12 || np0 > npmax ||
        aaz.size() < 2 * std::size_t(npmax) || geo.size() < 6 || voi.size() < 6 || cen.size() < 4 ||
        ray.size() < 2 || det.size() < std::size_t(std::max(ntmax, 1)) || ntmax < 2) {
        rt::writef(imp, "(' %% ERREUR TRIHE0 : TABLEAUX TROP PETITS POUR ',I10,' POINTS')", np0);
        base::stop_error();
    }

    // Given point k becomes kernel point k + 4; the box of the given points.
    for (std::int32_t k = np0; k >= 1; --k) {
        xy[2 * std::size_t(k) + 6] = xy[2 * std::size_t(k) - 2];
        xy[2 * std::size_t(k) + 7] = xy[2 * std::size_t(k) - 1];
    }
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (std::int32_t k = 5; k <= np0 + 4; ++k) {
        const float x = xy[2 * std::size_t(k) - 2], y = xy[2 * std::size_t(k) - 1];
        if (k == 5) {
            xmin = xmax = x;
            ymin = ymax = y;
        } else {
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        }
    }
    const float centre[2] = {xmin + (xmax - xmin) * 0.5f, ymin + (ymax - ymin) * 0.5f};
    float half = std::max(xmax - xmin, ymax - ymin) * 0.5f;
    // Points all at one place (or a single point) have no extent: the box is then taken as
    // large as the distance of that place from the origin, at least 1.
    if (!(half > 0.0f)) half = std::max({std::abs(centre[0]), std::abs(centre[1]), 1.0f});
    const float factor = 2.0f;
    np = np0 + 4;
    boite4(np, nt, xy, geo, voi, cen, ray, factor, half, centre);
    locator::reset(xy, npmax);

    v2dini.eps = 0.001953125f;
    std::int32_t nfail = 0;
    std::fill_n(det.begin(), std::min(det.size(), 2 * std::size_t(ntmax)), 0);
    std::int32_t itime = 0;

    const std::size_t nt_off = std::min(std::size_t(ntmax), aaz.size());
    std::span<std::int32_t> list = aaz.subspan(nt_off);
    std::span<std::int32_t> stamp = det.first(std::size_t(ntmax));
    std::span<std::int32_t> wvert = det.subspan(std::size_t(ntmax));
    // The insertions work on packed records (one cache line per triangle) that start from the
    // two box triangles and are written back into the tables at the end.
    PackedRun run(xy, geo, voi, cen, ray, stamp, nt);
    PackedStore& packed = run.packed;
    auto write_back = [&] { run.write_back(nt); };
    std::int32_t iok = 0;
    auto insert = [&](std::int32_t ip, std::int32_t& start) {
        ++itime;
        tri::insert(packed, ip, itime, start, nt, iok, list, wvert, ntmax, npmax, level, nlib, tcar,
                    nhead, tca2);
        return iok == 1;
    };

    // A point the tolerance road refuses goes in by the exact road once it is clear that the
    // recycling would not get on: after two recycling passes in a row without progress, or
    // once the refused points have become many (more than 64 sqrt(NP0)) or have cost the walks
    // much (more than 256 NP0 triangles visited). A refused point leaves its sequence's start
    // triangle, or the recycling's, where it was, so that the next point walks from farther
    // away; the bounds keep that work proportional to NP0 (runs that the tolerance road
    // completes today stay well within them, and they are not changed).
    // From then on a recycled point goes to the exact road first. Only points that coincide
    // with a vertex are refused by the exact road.
    const double many = 64.0 * std::sqrt(double(np0)), costly = 256.0 * double(np0);
    std::int32_t stalled = 0;
    std::int64_t refused = 0, refused_steps = 0;
    auto exact_now = [&] {
        return stalled >= 2 || double(refused) > many || double(refused_steps) > costly;
    };
    auto insert_exactly = [&](std::int32_t ip, std::int32_t start) {
        insert_exact(packed, ip, itime, start, nt, iok, ntmax, npmax, nlib, tcar, nhead, tca2);
        return iok == 1;
    };
    // The tolerance road, then the exact road when the point is refused and its time has come.
    auto insert_any = [&](std::int32_t ip, std::int32_t& start) {
        const std::int32_t from = start;
        const std::int64_t steps = walk_steps();
        if (insert(ip, start)) return true;
        ++refused;
        refused_steps += walk_steps() - steps;
        return exact_now() && insert_exactly(ip, from);
    };

    // The auxiliary points; a failure is ignored.
    std::int32_t start = nt;
    for (std::int32_t ip = np0 + 5; ip <= np0 + 12; ++ip) {
        if (insert(ip, start)) start = v2dini.last;
    }

    if (level > 3) rt::writef(imp, "(' DEBUT INSERTION DES ',I6,' POINTS DONNES')", np0);
    // Odd kernel numbers upwards interleaved with even ones downwards, each sequence walking
    // from the last triangle it created.
    std::int32_t start_odd = 1, start_even = 1;
    const std::int32_t even_top = ((np0 + 4) / 2) * 2;
    auto point = [&](std::int32_t i) { return i % 2 == 0 ? 5 + i : even_top - (i - 1); };
    // While a point goes in, the locations of the next few are walked ahead, a step per point
    // inserted, fetching the memory of the triangles they will meet (points far apart would
    // otherwise wait for it at every step). The walks ahead only fetch: they change nothing.
    constexpr std::int32_t kAhead = 4;
    std::int32_t ahead[kAhead] = {};
    auto walk_ahead = [&](std::int32_t j, bool first) {
        if (j >= np0) return;
        const std::int32_t p = point(j);
        const double x = xy[2 * std::size_t(p) - 2], y = xy[2 * std::size_t(p) - 1];
        std::int32_t& t = ahead[j % kAhead];
        if (first) {
            // The point before it in its sequence, from whose triangles its insertion starts.
            const std::int32_t q = j >= 2 ? point(j - 2) : p;
            t = prefetch_start(packed, x, y, xy[2 * std::size_t(q) - 2],
                               xy[2 * std::size_t(q) - 1]);
        } else if (t != 0)
            t = prefetch_step(packed, t, x, y);
    };
    for (std::int32_t i = 0; i < np0; ++i) {
        const bool odd = i % 2 == 0;
        const std::int32_t ip = point(i);
        std::int32_t& s = odd ? start_odd : start_even;
        for (std::int32_t k = 1; k < kAhead; ++k)
            walk_ahead(i + k, false);
        walk_ahead(i + kAhead, true);
        if (insert_any(ip, s))
            s = v2dini.last;
        else
            aaz[std::size_t(nfail++)] = ip;
    }

    if (level > 8 || level < 0) {
        write_back();
        conto2(nt, geo, voi);
    }

    // Recycling passes with a smaller tolerance after every pass without progress; six passes
    // in a row without progress stop the run.
    while (nfail > 0) {
        rt::writef(imp, "(' %% WARNING TRIHE0 : POINTS A RECYCLER : ',I6)", nfail);
        std::int32_t again = 0;
        for (std::int32_t k = 0; k < nfail; ++k) {
            const std::int32_t ip = aaz[std::size_t(k)];
            std::int32_t s = nt;
            // The exact road first once its time has come; a point it refuses is a vertex
            // already, and the tolerance road gives the diagnostics of that as before.
            if (exact_now() ? !insert_exactly(ip, nt) && !insert(ip, s) : !insert_any(ip, s))
                aaz[std::size_t(npmax) + std::size_t(again++)] = ip;
        }
        if (again == 0) break;
        if (again == nfail) {
            v2dini.eps *= 0.125f;
            if (++stalled >= 6) {
                rt::writef(imp, "(' %% ERREUR  TRIHE0 : CYCLE INFERNAL --> STOP ')");
                base::tilt();
            }
        } else {
            stalled = 0;
        }
        std::copy_n(aaz.begin() + npmax, again, aaz.begin());
        nfail = again;
    }

    write_back();
    np = np0 + 12;
    if (level > 3) rt::writef(imp, "(' FIN INSERTION DES POINTS DONNES')");
}

} // namespace tri
