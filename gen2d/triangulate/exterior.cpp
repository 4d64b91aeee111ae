// Separation of the domain from the rest of the box, and the check of what it left.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"

namespace tri {

using gen2d::wd;

void rchfr2(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<float> cen,
            std::span<float> ray, std::int32_t nt, std::span<std::int32_t> edgeof,
            std::span<std::int32_t> stack, std::span<const std::int32_t> are, std::int32_t& iflag) {
    (void)cen;
    (void)ray;
    iflag = 0;
    // The flood starts on the left of the imposed edge of every triangle that has one, so
    // that every region of the domain is reached, also one that touches the others at a
    // point only or not at all. It never crosses a marked side: the triangles reached are
    // those on the left of some imposed edge, the same set whatever the order of the starts.
    std::int64_t top = 0;
    bool started = false;
    const auto flood = [&](std::int32_t start) {
        started = true;
        if (vtx(geo, start, 1) <= 0) return;
        vtx(geo, start, 1) = -vtx(geo, start, 1);
        wd(stack, ++top, "RCHFR2") = start;
        while (top > 0) {
            const std::int32_t t = wd(stack, top--, "RCHFR2");
            for (std::int32_t i = 1; i <= 3; ++i) {
                const std::int32_t n = nbr(voi, t, i);
                if (n <= 0 || vtx(geo, n, 1) <= 0) continue;
                vtx(geo, n, 1) = -vtx(geo, n, 1);
                wd(stack, ++top, "RCHFR2") = n;
            }
        }
    };
    for (std::int32_t t = 1; t <= nt; ++t) {
        const std::int32_t e = wd(edgeof, t, "RCHFR2");
        if (e == 0 || vtx(geo, t, 1) == 0) continue;
        const std::int32_t ea = wd(are, 2LL * e - 1, "RCHFR2"), eb = wd(are, 2LL * e, "RCHFR2");
        for (std::int32_t i = 1; i <= 3; ++i) {
            const std::int32_t c = nbr(voi, t, i);
            if (c >= 0) continue;
            std::array<std::int32_t, 2> s{};
            soface(geo, t, i, s);
            // Word 1 of a triangle already flooded is negative.
            s = {std::abs(s[0]), std::abs(s[1])};
            if (std::min(s[0], s[1]) != std::min(ea, eb) ||
                std::max(s[0], s[1]) != std::max(ea, eb))
                continue;
            // The side read in nface order runs clockwise around T: T lies on its right.
            flood(ea == s[0] && eb == s[1] ? -c : t);
            break;
        }
    }
    if (!started) {
        iflag = 1;
        rt::writef(6, "(' %% ERREUR RCHFR2 : AUCUNE ARETE IMPOSEE NE SEPARE LE DOMAINE')");
        base::stop_error();
    }
    for (std::int32_t t = 1; t <= nt; ++t)
        if (vtx(geo, t, 1) != 0) vtx(geo, t, 1) = -vtx(geo, t, 1);
    for (std::int64_t k = 1; k <= 3LL * nt; ++k)
        wd(voi, k, "RCHFR2") = std::abs(wd(voi, k, "RCHFR2"));
}

std::int32_t chkdom(std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
                    std::int32_t nt, std::span<const std::int32_t> are, std::int32_t nare,
                    std::int32_t np0) {
    (void)voi;
    // Each directed side (a, b) of a triangle, counter-clockwise, gives the triangle on its left.
    std::unordered_map<std::int64_t, std::int32_t> left;
    left.reserve(3 * static_cast<std::size_t>(std::max(nt, 0)));
    auto key = [](std::int64_t a, std::int64_t b) { return (a << 32) | b; };
    std::int32_t faults = 0, touching = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        const std::int32_t w1 = vtx(geo, t, 1);
        if (w1 == 0) continue;
        const std::array<std::int32_t, 3> v = {std::abs(w1), vtx(geo, t, 2), vtx(geo, t, 3)};
        for (std::size_t k = 0; k < 3; ++k) {
            left[key(v[k], v[(k + 1) % 3])] = w1 > 0 ? t : -t;
            if (w1 > 0 && (v[k] <= 4 || (v[k] > np0 + 4 && v[k] <= np0 + 12))) ++touching;
        }
    }
    for (std::int32_t e = 1; e <= nare; ++e) {
        const std::int32_t a = wd(are, 2LL * e - 1, "CHKDOM"), b = wd(are, 2LL * e, "CHKDOM");
        const auto l = left.find(key(a, b)), r = left.find(key(b, a));
        const bool inside_left = l != left.end() && l->second > 0;
        const bool inside_right = r != left.end() && r->second > 0;
        if (inside_left && !inside_right) continue;
        if (++faults <= 31)
            rt::writef(6,
                       "(' %% ERREUR CHKDOM : L''ARETE IMPOSEE',2I8,' (POINTS DU CONTOUR)',"
                       "' N''A PAS LE DOMAINE A SA SEULE GAUCHE')",
                       a - 4, b - 4);
    }
    if (touching > 0) {
        ++faults;
        rt::writef(6, "(' %% ERREUR CHKDOM : LE DOMAINE ATTEINT LA BOITE ENGLOBANTE :',"
                      "' UN CONTOUR EXTERIEUR N''EST PAS PARCOURU DANS LE SENS DIRECT')");
    }
    return faults;
}

} // namespace tri
