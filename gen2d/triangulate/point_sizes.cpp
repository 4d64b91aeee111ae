/*
 * Builds starting point sizes by summing lengths in h and counting them in w, then dividing one by
 * the other. A separate pass lifts sizes that are too small to a floor; inipo2 does not apply it
 * itself. Both parts read the scale in the shared boitev, so it must be set before they run.
 */
#include "gen2d/triangulate/point_sizes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"

namespace tri {

using gen2d::wd;

void inipo2(std::span<const std::int32_t> are, std::int32_t nare, std::int32_t npt,
            std::int32_t npd, std::span<float> w, std::span<const float> xy, std::span<float> h) {
    const std::int32_t nbp = npt - npd - 12;
    for (std::int32_t i = 5; i <= npt; ++i)
        wd(w, i, "INIPO2") = 0;
    // The given sizes are saved first because the next loop clears the part of h that holds them.
    // With npt = 30 and npd = 3, nbp is 15: sizes are read from 16 to 18 and go back to 20 to 22.
    std::vector<float> given(static_cast<std::size_t>(std::max(npd, 0)));
    for (std::int32_t k = 1; k <= npd; ++k)
        given[static_cast<std::size_t>(k - 1)] = wd(h, nbp + k, "INIPO2");
    for (std::int32_t i = 5; i <= npt; ++i)
        wd(h, i, "INIPO2") = 0;
    float lmin = 1.0e20f;
    for (std::int32_t k = 1; k <= npd; ++k) {
        wd(h, nbp + 4 + k, "INIPO2") = boitev.ax() * given[static_cast<std::size_t>(k - 1)];
        // Weight 1 lets the final division leave the given size unchanged, unless edges also end
        // at this point and join the mean.
        wd(w, nbp + 4 + k, "INIPO2") = 1;
    }
    for (std::int32_t e = 1; e <= nare; ++e) {
        const std::int32_t a = wd(are, 2LL * e - 1, "INIPO2"), b = wd(are, 2LL * e, "INIPO2");
        const float dx = px(xy, a) - px(xy, b), dy = py(xy, a) - py(xy, b);
        const float l = std::sqrt(dx * dx + dy * dy);
        lmin = std::min(lmin, l);
        wd(w, a, "INIPO2") += 1;
        wd(w, b, "INIPO2") += 1;
        wd(h, a, "INIPO2") += l;
        wd(h, b, "INIPO2") += l;
    }
    // Points with neither edge nor given size have weight 0; the test avoids 0/0 and leaves them
    // at 0.
    for (std::int32_t i = 5; i <= npt; ++i)
        wd(h, i, "INIPO2") = wd(w, i, "INIPO2") != 0 ? wd(h, i, "INIPO2") / wd(w, i, "INIPO2") : 0;
    const int imp = base::iinfo("IMPRIMANTE");
    if (base::iinfo("BAVARD") > 3)
        rt::writef(imp, "(' ** INIPO2 : DISTANCE MINI POUR UNE ARETE ',E15.7)", lmin);
}

float smallest_size() {
    // Steps of the coordinates between two points at that distance.
    constexpr float kSteps = 1024.0f;
    // The caller's coordinates are single precision: their last digit is at most 2^-23 of the
    // largest magnitude in the box.
    const float largest = std::max({std::fabs(boitev.xmin()), std::fabs(boitev.xmax()),
                                    std::fabs(boitev.ymin()), std::fabs(boitev.ymax())});
    const float caller_step = largest * 1.1920929e-7f * boitev.ax();
    return kSteps * std::max(1.0f, caller_step);
}

void raise_small_sizes(std::span<float> h, std::int32_t first, std::int32_t last) {
    const float least = smallest_size();
    for (std::int32_t k = first; k <= last; ++k) {
        float& v = wd(h, k, "INIPO2");
        if (v > 0 && v < least) v = least;
    }
}

} // namespace tri
