/*
 * Draws one box of the legend column, chosen by the kind handed to trnol3, which calls
 * legend_start before it branches. The information box takes its counts from the mesh words and
 * the rest from the shared state of the current mesh and view, then writes the observer's
 * longitude and latitude back into that view's slot. The numbers box works from its arguments.
 * Both scale their text and row steps from the width and height set by legend_box, so that call
 * comes before any label or rule.
 */
#include "plot/space_legend.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/startup.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "plot/driver.h"
#include "plot/legend_parts.h"
#include "plot/observation.h"
#include "plot/state.h"

namespace plot {

namespace {

constexpr float DEGREES = 180 / 3.1415925f;
constexpr std::string_view THREE_REALS = "(1P,G10.3,1P,G10.3,1P,G10.3)";

// K counts from 1, as in the layout of the mesh words. A word outside the span reads as 0, so a
// short or empty GEO2 shows zero counts instead of reading past its end.
std::int32_t word(std::span<const std::int32_t> geo2, int k) {
    return k >= 1 && k <= static_cast<int>(geo2.size()) ? geo2[static_cast<std::size_t>(k - 1)] : 0;
}

// The counts, the box, the observer and the viewed point of the current mesh and view.
void information(std::span<const std::int32_t> geo2) {
    float w = 0, h = 0;
    legend_box(2, w, h, true);
    const float s1 = w / 32, d1 = h / 50, s2 = w / 30, d2 = h / 45;
    const float x = 2 * s2, small = 0.75f * s2;
    gfx::draw3(0);
    const int c = comtro.current();
    // Y starts near the top of the box and goes down from row to row. Each position depends on the
    // steps taken before it, so adding or dropping a row moves everything below.
    float y = h - 2 * d1;
    gfx::thick(0.5f);
    legend_label("VORMELK : ", 10, 2 * s1, y, s1);
    gfx::thick(0.01f);
    legend_label(base::trava1.text(23, 26), 10, 12 * s1, y, s1);
    y -= 1.5f * d1;
    legend_label(base::trava1.text(1, 10), 40, x, y, s2);
    y -= 1.5f * d2;
    legend_label(base::trava1.text(21, 22), 8, x, y, s2);
    y -= 2 * d2;
    legend_label(padded(ctrqsd.mesh(c), 40), 40, x, y, s2);
    const std::string bname = ctrqsd.b_file(c);
    // A name made of blanks takes no row, and Y is left alone, so the rule and the counts move up.
    if (bname.find_first_not_of(' ') != std::string::npos) {
        y -= 2 * d2;
        legend_label(padded(bname, 40), 40, x, y, s2);
    }
    // The step is taken before the text is drawn: STEP is the gap above this row, in units of d2,
    // not the gap below it.
    auto row = [&](const std::string& text, std::int32_t n, float step, float size) {
        y -= step * d2;
        legend_label(text, n, x, y, size);
    };
    auto rule = [&]() {
        y -= 1.5f * d2;
        legend_rule(w, y);
    };
    rule();
    row(legend_row("(I6,A9)", 15, word(geo2, 2), "   POINTS"), 15, 1.5f, s2);
    row(legend_row("(I6,A11)", 17, word(geo2, 4), "   FACES   "), 17, 1.5f, s2);
    row(legend_row("(I6,A11)", 17, word(geo2, 5), "   VOLUMES "), 17, 1.5f, s2);
    struct Count {
        int word;
        std::string_view fr, en;
    };
    static constexpr Count counts[3] = {{8, "   TETRAEDRES", "   TETRAEDRA "},
                                        {9, "   PENTAEDRES", "   PENTAEDRA "},
                                        {10, "   HEXAEDRES ", "   HEXAEDRA  "}};
    // An element type the mesh does not hold loses its row, whereas the points, faces and volumes
    // above are printed even when they are 0.
    for (const auto& k : counts)
        if (word(geo2, k.word) != 0)
            row(legend_row("(I6,A13)", 25, word(geo2, k.word), tx(k.fr, k.en)), 25, 1.5f, s2);
    row(legend_row("(I6,A18)", 30, word(geo2, 14), tx("   COMPOSANTE(S) O", "   COMPOSANT(S) O ")),
        30, 1.5f, s2);
    row(legend_row("(I6,A18)", 30, word(geo2, 15), tx("   COMPOSANTE(S) F", "   COMPOSANT(S) B ")),
        30, 1.5f, s2);
    rule();
    auto point = [&](float a, float b, float z, float step) {
        row(legend_row(THREE_REALS, 33, a, b, z), 33, step, small);
    };
    row(std::string(tx("POINT MINIMAL      :", "LEFT DOWN LOCATION :")), 20, 1.5f, s2);
    point(comtro.xmin(c), comtro.ymin(c), comtro.zmin(c), 1.5f);
    row(std::string(tx("POINT MAXIMAL      :", "RIGHT TOP LOCATION :")), 20, 1.5f, s2);
    point(comtro.xmax(c), comtro.ymax(c), comtro.zmax(c), 1.5f);
    rule();
    // The view number is brought into 1..NUM_VIEWS before it selects a slot. V then serves the
    // reads of the observer as well as the writes of the angles below.
    const int v = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    const float e[3] = {comtrg.eye(v, 0), comtrg.eye(v, 1), comtrg.eye(v, 2)};
    const float t[3] = {comtrg.viewed(v, 0), comtrg.viewed(v, 1), comtrg.viewed(v, 2)};
    row(std::string(tx("OBSERVATEUR CARTESIEN :", "CARTESIAN OBSERVATOR  :")), 23, 1.5f, s2);
    point(e[0], e[1], e[2], 1.5f);
    row(std::string(tx("POINT REGARDE   : ", "VIEWED POINT    : ")), 18, 2, s2);
    point(t[0], t[1], t[2], 1.5f);
    rule();
    // The angles of the view shown are kept in its slot, for the zooms that follow.
    float l = 0, b = 0, d = 0;
    spherical_observer(e, t, l, b, d);
    comtrg.longitude(v) = l;
    comtrg.latitude(v) = b;
    row(std::string(tx("OBSERVATEUR SPHERIQUE   :  ", "SPHERICAL OBSERVATOR    :  ")), 27, 1.5f,
        s2);
    // The two angles are turned from radians into degrees for display, while the distance is
    // printed as it is. The slot keeps radians: an aperture of 0.2 there reads as about 11.5 in
    // the box.
    point(l * DEGREES, b * DEGREES, d, 1.5f);
    row(std::string(tx("OUVERTURE :                ", "APERTURE  :                ")), 27, 1.5f,
        s2);
    row(legend_row("(1P,G10.3)", 10, comtrg.aperture(v) * DEGREES), 10, 1.5f, s2);
}

// The drawing item of the undeformed mesh as the numbers box names it.
std::string item_text(std::span<const std::int32_t> settings, std::int32_t fill) {
    // Missing settings count as item 0, which falls through the switch to the check-only test at
    // the end.
    const std::int32_t item = settings.empty() ? 0 : settings[0];
    // Both suffixes are 13 characters long, so the text keeps its length whichever one is added.
    const std::string suffix = fill == 1 ? std::string(13, ' ') : std::string("+ ELIMINATION");
    switch (item) {
    case 1:
        return std::string(tx(" PEAU ", " SKIN ")) + suffix;
    case -1:
        return std::string(tx(" TOUTES ARETES DE LA PEAU", " EVERY EDGES OF THE SKIN"));
    case 2:
        return std::string(tx(" PEAU VUE ", " VISIBLE SKIN")) + suffix;
    case -2:
        return std::string(tx(" PEAU VUE", " VISIBLE SKIN"));
    case 3:
        return std::string(tx(" PEAU NON VUE ", " UNVISIBLE SKIN")) + suffix;
    case -3:
        return std::string(tx(" PEAU NON VUE", " UNVISIBLE SKIN"));
    case 4:
        return std::string(tx(" PEAU SHRINKEE ENTIERE", " SHRINKED SKIN"));
    case 5:
        return std::string(tx(" PEAU SHRINKEE VUE", " VISIBLE SHRINKED SKIN"));
    case 6:
        return std::string(tx(" PEAU SHRINKEE NON VUE", " UNVISIBLE SHRINKED SKIN"));
    case 7:
        return std::string(tx(" TOUS LES ELEMENTS", " EVERY ELEMENTS"));
    case 8:
        return std::string(tx(" TOUS LES ELEMENTS SHRINKES", " EVERY SHRINKED ELEMENTS"));
    default:
        break;
    }
    // Item 0 means a check only if the deformed mesh has no item either. With settings {0, 2} a
    // deformed drawing exists and the text stays empty, as it does for an item such as 9.
    const bool check = item == 0 && (settings.size() < 2 || settings[1] == 0);
    return check ? std::string(tx(" VERIFICATION", " CHECK ONLY")) : std::string();
}

// The kind of numbers, the drawing item and, for KIND -2, the deformation ratio.
void numbers(std::int32_t kind, std::int32_t number_kind, std::int32_t fill,
             std::span<const std::int32_t> settings, float ratio) {
    float w = 0, h = 0;
    legend_box(4, w, h, true);
    static constexpr std::string_view en[10] = {"",
                                                " ELEMENT NUMBER",
                                                " POINT NUMBER",
                                                " NODE NUMBER",
                                                " SUB-DOMAIN NUMBER",
                                                " REFERENCE (EVERY)",
                                                " REFERENCE (POINT)",
                                                " REFERENCE (NODE)",
                                                " REFERENCE (EDGE)",
                                                " REFERENCE (FACE)"};
    // The clamp keeps the index inside the ten English names.
    const std::size_t k = static_cast<std::size_t>(std::clamp(number_kind, 0, 9));
    // The labels sit at 2, 5 and 8 steps. Ninths of the height leave room for two of them; the
    // ratio line of kind -2 needs twelfths, which puts it at 8/12 of the height.
    const float s = w / 40, dh = kind == -2 ? h / 12 : h / 9, x = 8 * s / 3;
    legend_label(padded(tx(number_kind_french(number_kind), en[k]), 40), 20, x, 2 * dh, s);
    legend_label(padded(item_text(settings, fill), 40), 30, x, 5 * dh, s);
    if (kind == -2)
        legend_label(
            legend_row("(A14,1P,G11.4)", 25, tx(" DEFORMEE * : ", " DEFORMED * : "), ratio), 24, x,
            8 * dh, s);
}

} // namespace

void trnol3(std::span<const std::int32_t> geo2, std::int32_t kind, std::int32_t number_kind,
            std::int32_t fill, std::span<const std::int32_t> settings, float ratio) {
    // Called for every kind, even one that draws no box; the value it returns is used by the key
    // legend.
    const std::int32_t cursor = legend_start();
    if (kind == 1)
        information(geo2);
    else if (kind == 2 || kind == -2)
        numbers(kind, number_kind, fill, settings, ratio);
    else if (kind == 3)
        key_legend(cursor, "MAILLAGE3D");
}

} // namespace plot
