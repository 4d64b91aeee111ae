/*
 * Builds the table that turns reference numbers into device colours. inicol reads the device's
 * colours, learns whether they can be changed, then loads the wanted colours, gives the references
 * one shared colour on a grey device, or looks up near matches. ctabco receives the device colour
 * numbers and ctabc3 the colour components; coulrf only reads ctabco, so inicol has to run first.
 */
#include "plot/colours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/info.h"
#include "graphics/colours.h"
#include "graphics/output.h"
#include "plot/state.h"
#include "runtime/listio.h"

namespace plot {

namespace {

constexpr float REFERENCE_COLOURS[18][3] = {
    {1, 0, 0},         {0, 1, 0},         {0, 0, 1},         {1, 1, 0},         {1, 0, 1},
    {0, 1, 1},         {1, 0.75f, 0.75f}, {0.75f, 1, 0.75f}, {0.75f, 0.75f, 1}, {1, 1, 0.75f},
    {1, 0.75f, 1},     {0.75f, 1, 1},     {0.75f, 0, 0},     {0, 0.75f, 0},     {0, 0, 0.75f},
    {0.75f, 0.75f, 0}, {0.75f, 0, 0.75f}, {0, 0.75f, 0.75f}};

float& triple(int k, int c) {
    return ctabc3.r(3 * (k - 1) + 1 + c);
}

} // namespace

void zivrvb(float r, float g, float b, float& r2, float& g2, float& b2) {
    // 0 gives 1, 1 gives 0 and 0.5 gives 1, so a black background gets a white drawing colour and
    // a white one gets black.
    auto f = [](float x) { return x < 0.5f ? 1 - 2 * x : 2 - 2 * x; };
    r2 = f(r);
    g2 = f(g);
    b2 = f(b);
}

std::int32_t zlintm(std::span<const float> r, std::span<const float> g, std::span<const float> b,
                    std::int32_t n) {
    if (n < 3) return 0;
    const std::size_t count = std::min({static_cast<std::size_t>(n), r.size(), g.size(), b.size()});
    for (std::size_t k = 0; k < count; ++k) {
        const float m = (r[k] + g[k] + b[k]) / 3;
        const float d =
            std::sqrt((r[k] - m) * (r[k] - m) + (g[k] - m) * (g[k] - m) + (b[k] - m) * (b[k] - m));
        // The limit tightens as the table grows: (0.5, 0.5, 0.6) lies about 0.08 from its grey,
        // which passes among 8 colours (0.125) but not among 16 (0.0625).
        if (d > 1.0f / static_cast<float>(n)) return 0;
    }
    return 1;
}

std::int32_t coulrf(std::int64_t r) {
    if (r == -1 || r == -2) return ctabco[2];
    // -1 and -2 are caught before the sign is dropped; -21 and 21 both give 3 + 3, word 6.
    const std::int64_t a = std::abs(r);
    return ctabco[3 + static_cast<int>(a % 18)];
}

void inicol() {
    for (int k = 3; k <= 20; ++k)
        for (int c = 0; c < 3; ++c)
            triple(k, c) = REFERENCE_COLOURS[k - 3][c];
    std::int32_t n = 0;
    gfx::inbcol(n);
    // At least one entry must exist, since tr[0] is read below as the background.
    n = std::clamp(n, 1, 6666);
    const int m = std::min(n, 20);
    std::vector<float> tr(static_cast<std::size_t>(n)), tg(tr.size()), tb(tr.size());
    gfx::inqtbc(tr, tg, tb, 0, n - 1);
    std::int32_t ierr = 0;
    // Writing back the colours just read alters nothing, but ierr tells whether the device accepts
    // changes.
    gfx::settbc(tr, tg, tb, 0, n - 1, ierr);
    const bool changeable = ierr == 0;
    const bool grey = zlintm(tr, tg, tb, n) == 1;
    ctabco[1] = 0;
    triple(1, 0) = tr[0];
    triple(1, 1) = tg[0];
    triple(1, 2) = tb[0];
    zivrvb(tr[0], tg[0], tb[0], triple(2, 0), triple(2, 1), triple(2, 2));
    const std::int32_t d = gfx::zfndtc(triple(2, 0), triple(2, 1), triple(2, 2), tr, tg, tb, n);
    const int imp = base::iinfo("I");
    if (changeable && !grey) {
        rt::writel(imp, "INICOL: TERMINAL COULEUR MODIFIABLE NBCOL=", n);
        // Word k takes device colour k - 1, and colour 0 stays the background. On a smaller device
        // the later words reuse words 2 to m: with m = 8, word 9 copies word 2 + 9 mod 7 = 4.
        for (int k = 2; k <= m; ++k) {
            const std::size_t e = static_cast<std::size_t>(k - 1);
            tr[e] = triple(k, 0);
            tg[e] = triple(k, 1);
            tb[e] = triple(k, 2);
            ctabco[k] = k - 1;
        }
        // A device of one colour has nothing to repeat: every word takes its colour 0.
        for (int k = m + 1; k <= 20; ++k)
            ctabco[k] = m > 1 ? ctabco[2 + k % (m - 1)] : 0;
        if (m == 1)
            for (int k = 2; k <= 20; ++k)
                ctabco[k] = 0;
        gfx::settbc(tr, tg, tb, 0, m - 1, ierr);
    } else if (grey) {
        rt::writel(imp,
                   changeable ? "INICOL: TERMINAL EN GRISE MODIFIABLE NBCOL="
                              : "INICOL: TERMINAL EN GRISE NON MODIFIABLE NBCOL=",
                   n);
        const std::size_t e = static_cast<std::size_t>(std::clamp(d, 0, n - 1));
        // The references all share the device colour nearest to the drawing colour, and ctabc3 is
        // overwritten to show that colour.
        for (int k = 2; k <= 20; ++k) {
            ctabco[k] = d;
            triple(k, 0) = tr[e];
            triple(k, 1) = tg[e];
            triple(k, 2) = tb[e];
        }
    } else {
        rt::writel(imp, "INICOL: TERMINAL COULEUR NON MODIFIABLE NBCOL=", n);
        for (int k = 2; k <= 20; ++k)
            ctabco[k] = gfx::zfndtc(triple(k, 0), triple(k, 1), triple(k, 2), tr, tg, tb, n);
    }
}

} // namespace plot
