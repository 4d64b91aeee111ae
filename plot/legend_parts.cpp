/*
 * Provides the common steps of drawing a legend: set the pen and language, map a frame of comtrf
 * to a local window, then place texts and rules in it. legend_start comes first, because the
 * language and text settings it makes are shared state that the later calls rely on. The frames
 * must already have been computed by trnofe for the legend flag in force.
 */
#include "plot/legend_parts.h"

#include <algorithm>

#include "base/info.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/driver.h"
#include "plot/legends.h"
#include "plot/numbers.h"
#include "plot/state.h"

namespace plot {

std::int32_t legend_start() {
    std::int32_t cursor = 0;
    gfx::inqcur(cursor);
    // The language is read again at each legend, and trlege relies on this value because it does
    // not read it itself.
    langue = base::iinfo("LANGUE");
    gfx::thick(0.01f);
    comtru.text_dimension() = 2;
    gfx::ligh3(-1, -1, coulrf(-2));
    return cursor;
}

void legend_box(int f, float& w, float& h, bool border) {
    const float l = comtrf.r(f), r = comtrf.r(6 + f), b = comtrf.r(12 + f), t = comtrf.r(18 + f);
    w = r - l;
    h = t - b;
    // The window starts at (0, 0), so labels and rules are placed from the lower left corner of
    // the box and not of the device.
    gfx::fentr2(l, r, b, t);
    gfx::masqu2(0, w, 0, h);
    gfx::thick(0.5f);
    if (border) gfx::limits(0);
    gfx::thick(0.01f);
}

void legend_label(const std::string& text, std::int32_t n, float x, float y, float size) {
    const float pos[3] = {x, y, 0}, v[3] = {size, 0, 0};
    trnoca(text, n, pos, v, v);
}

void legend_rule(float w, float y) {
    const float x[2] = {0, w}, yy[2] = {y, y};
    gfx::poly2(x, yy, 2);
}

std::string_view number_kind_french(std::int32_t kind) {
    static constexpr std::string_view fr[10] = {"",
                                                " NUMERO ELEMENT",
                                                " NUMERO POINT",
                                                " NUMERO NOEUD",
                                                " NUMERO SOUS DOMAINE",
                                                " REFERENCE (TOUT)",
                                                " REFERENCE (POINT)",
                                                " REFERENCE (NOEUD)",
                                                " REFERENCE (ARETE)",
                                                " REFERENCE (FACE)"};
    // A kind below 0 gives the empty label and one above 9 gives the last, so the index stays
    // inside the table.
    return fr[static_cast<std::size_t>(std::clamp(kind, 0, 9))];
}

void key_legend(std::int32_t cursor, std::string_view name) {
    // This is the same test as in trnofe, which fills frame 3 only for flag 1 and frame 6 only
    // otherwise.
    const int f = comtru.legend() == 1 ? 3 : 6;
    const float limits[4] = {comtrf.r(f), comtrf.r(6 + f), comtrf.r(12 + f), comtrf.r(18 + f)};
    trlege(comtru.legend(), cursor, limits, name);
}

} // namespace plot
