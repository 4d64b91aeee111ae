// The coincident points of two meshes: the points of mesh 1 hashed into the cells of a grid
// over the box of both meshes, each point of mesh 2 probing its own cell and those it lies
// close to.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/recolc.h"
#include "runtime/format.h"

namespace ops {

namespace {

// INT((x - min) * invh) + 1, the cell index along one axis, kept inside the integers.
std::int64_t cell(double f) {
    const double c = std::trunc(f);
    // Written as a negated test so that a NaN also lands in cell 1, together with values below the
    // box, which a probe margin can produce.
    if (!(c >= 0)) return 1;
    // The cap comes before the conversion, so a huge value cannot overflow the integer. 2.7 gives
    // cell 3.
    return static_cast<std::int64_t>(std::min(c, 1e9)) + 1;
}

} // namespace

// Returns the common value, so a call can stand inside an expression. Nothing is returned after
// the stop, so control must not come back from it.
std::int32_t iegal(std::string_view text, std::int32_t a, std::int32_t b) {
    if (a == b) return a;
    rt::writef(printer(),
               "(/,' ERREUR IEGAL. NATURE DES VALEURS : ',A,/,' CES VALEURS SONT DIFFERENTES :',"
               "I20,' ET',I20)",
               text, a, b);
    base::arret(100);
}

// The key is the product of the cell indices, not a unique cell number: cells (2,6) and (3,4) both
// give 12. Such clashes only lengthen a chain, since rcpnts checks the distance of each candidate.
std::int64_t rcpnt1(std::int32_t ndim, std::span<const float> box, std::span<const float> x,
                    float invh) {
    std::int64_t key = 1;
    for (std::int32_t k = 0; k < ndim; ++k)
        key *= cell(static_cast<double>(
            (x[static_cast<std::size_t>(k)] - box[static_cast<std::size_t>(2 * k)]) * invh));
    return key;
}

// Gives the keys of the cells touched by the point widened by the margin, two at most per axis and
// so up to 8 in space. At 2.9 and 5.1 with margin 0.25, the cells are 3 or 4 and 5 or 6, and the
// keys come out as 15, 20, 18, 24.
std::int32_t rcpnt2(std::int32_t ndim, std::span<const float> box, std::span<const float> x,
                    float invh, float margin, std::span<std::int64_t, 8> keys) {
    std::int32_t count = 1;
    keys[0] = 1;
    for (std::int32_t k = 0; k < ndim; ++k) {
        const float f =
            (x[static_cast<std::size_t>(k)] - box[static_cast<std::size_t>(2 * k)]) * invh;
        const std::int64_t lo = cell(static_cast<double>(f - margin));
        const std::int64_t hi = cell(static_cast<double>(f + margin));
        if (lo == hi) {
            for (std::int32_t m = 0; m < count; ++m)
                keys[static_cast<std::size_t>(m)] *= lo;
        } else {
            for (std::int32_t m = 0; m < count; ++m) {
                // The upper copy is made first, because the next line overwrites the key it is
                // built from.
                keys[static_cast<std::size_t>(count + m)] = keys[static_cast<std::size_t>(m)] * hi;
                keys[static_cast<std::size_t>(m)] *= lo;
            }
            count *= 2;
        }
    }
    return count;
}

void rcpnts(const GluePoints& p, std::span<std::int32_t> poc1, std::span<std::int32_t> poc2,
            float eps, std::span<std::int32_t> hcd, std::int32_t& npc,
            std::span<const std::int32_t> rp1, std::span<const std::int32_t> rp2) {
    const bool by_refs = !rp1.empty();
    const std::int32_t ndim = p.ndim;
    // The box has room for three axes and the key array for 2 * 2 * 2 cells, so a larger dimension
    // would run past both.
    if (ndim < 1 || ndim > 3) {
        rt::writef(printer(), by_refs ? "(' %% ERREUR RCPOB1 : DIMENSION DE L''ESPACE <1 OU >3 ')"
                                      : "(' %% ERREUR RCPNTS : DIMENSION DE L''ESPACE <1 OU >3 ')");
        base::arret(200);
    }
    npc = 0;
    std::ranges::fill(poc2, 0);
    std::ranges::fill(poc1, 0);
    if (p.np1 == 0 || p.np2 == 0) return; // nothing to glue
    auto pt1 = [&](std::int32_t i) {
        return std::span<const float>(p.x1).subspan(static_cast<std::size_t>(ndim) * (i - 1),
                                                    static_cast<std::size_t>(ndim));
    };
    auto pt2 = [&](std::int32_t j) {
        return std::span<const float>(p.x2).subspan(static_cast<std::size_t>(ndim) * (j - 1),
                                                    static_cast<std::size_t>(ndim));
    };
    float box[6] = {};
    for (std::int32_t k = 0; k < ndim; ++k)
        box[2 * k] = box[2 * k + 1] = pt1(1)[static_cast<std::size_t>(k)];
    auto take = [&](std::span<const float> x) {
        for (std::int32_t k = 0; k < ndim; ++k) {
            box[2 * k] = std::min(box[2 * k], x[static_cast<std::size_t>(k)]);
            box[2 * k + 1] = std::max(box[2 * k + 1], x[static_cast<std::size_t>(k)]);
        }
    };
    for (std::int32_t i = 2; i <= p.np1; ++i)
        take(pt1(i));
    for (std::int32_t j = 1; j <= p.np2; ++j)
        take(pt2(j));
    // The small floor keeps the cell size above zero when all the points coincide, since its
    // inverse is taken below.
    float extent = 1.0e-20f;
    for (std::int32_t k = 0; k < ndim; ++k)
        extent = std::max(extent, box[2 * k + 1] - box[2 * k]);
    // A cell is at least twice the tolerance wide, which keeps the margin at half a cell or less,
    // so a probe spans at most two cells per axis. The 1/1024 floor limits the grid to about 1024
    // cells per axis and keeps the key products small.
    const float h = std::max(2.0f * eps, 1.0f / 1024.0f) * extent;
    const float tol = eps * extent;
    const float invh = 1.0f / h;
    // Both cells are probed when the point lies within a quarter of a cell of their border, or
    // within the tolerance of it, so that a partner within the tolerance is never missed.
    const float margin = std::max(0.25f, tol * invh);

    const std::int64_t lhash = static_cast<std::int64_t>(hcd.size());
    std::ranges::fill(hcd, 0);
    for (std::int32_t i = 1; i <= p.np1; ++i) {
        // hcd is a divisor here, so it must not be empty.
        const std::int64_t b = rcpnt1(ndim, box, pt1(i), invh) % lhash;
        // hcd holds the head of each chain, and poc1 serves for now as the link to the next point,
        // with 0 as the end. If points 2 and 5 share a slot, the head is 5, poc1 of 5 is 2 and
        // poc1 of 2 is 0.
        poc1[static_cast<std::size_t>(i - 1)] = hcd[static_cast<std::size_t>(b)];
        hcd[static_cast<std::size_t>(b)] = i;
    }
    // The tolerance applies to each axis separately, not to the straight distance. The negated
    // comparison also rejects NaN.
    auto within = [&](std::int32_t i, std::span<const float> x) {
        const auto y = pt1(i);
        for (std::int32_t k = 0; k < ndim; ++k)
            if (!(std::fabs(y[static_cast<std::size_t>(k)] - x[static_cast<std::size_t>(k)]) <=
                  tol))
                return false;
        return true;
    };
    std::array<std::int64_t, 8> keys{};
    for (std::int32_t j = 1; j <= p.np2; ++j) {
        const auto x = pt2(j);
        const std::int32_t n = rcpnt2(ndim, box, x, invh, margin, keys);
        std::int32_t found = 0, first = 0;
        for (std::int32_t q = 0; q < n && found == 0; ++q) {
            for (std::int32_t i =
                     hcd[static_cast<std::size_t>(keys[static_cast<std::size_t>(q)] % lhash)];
                 i != 0; i = poc1[static_cast<std::size_t>(i - 1)]) {
                if (!within(i, x)) continue;
                if (!by_refs ||
                    rp1[static_cast<std::size_t>(i - 1)] == rp2[static_cast<std::size_t>(j - 1)]) {
                    found = i;
                    break;
                }
                // Remembers the first close point whose reference differs, while the search goes
                // on for one whose reference agrees.
                if (first == 0) first = i;
            }
        }
        // Equal references are a preference, not a condition: a close point with another reference
        // is still taken when no better one turns up.
        if (found == 0) found = first;
        poc2[static_cast<std::size_t>(j - 1)] = found;
        if (found != 0) ++npc;
    }
    // The chain links are wiped only after the last probe, and poc1 then receives its real
    // content, the inverse of poc2. When several points of mesh 2 match the same point i, poc1
    // keeps the highest of them, while each keeps its own entry in poc2 and counts in npc.
    std::ranges::fill(poc1, 0);
    for (std::int32_t j = 1; j <= p.np2; ++j)
        if (const std::int32_t i = poc2[static_cast<std::size_t>(j - 1)]; i != 0)
            poc1[static_cast<std::size_t>(i - 1)] = j;
}

} // namespace ops
