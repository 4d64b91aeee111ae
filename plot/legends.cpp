/*
 * Draws the boxes that accompany a plane picture, each call to trnole making one of them according
 * to its kind. It first sets pen and language through legend_start, then fills the information or
 * numbers box itself, or goes through key_legend to trlege for the list of keys. Positions are
 * fractions of the box size, so the layout scales with the frames in comtrf. The information and
 * numbers boxes use frames 2 and 4, which trnofe sets only for legend flag 1. A kind outside the
 * known ones leaves only the settings changed.
 */
#include "plot/legends.h"

#include <algorithm>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/driver.h"
#include "plot/legend_parts.h"
#include "plot/numbers.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

void trlege(std::int32_t legend, std::int32_t cursor, const float limits[4],
            std::string_view name) {
    const float w = limits[1] - limits[0], h = limits[3] - limits[2];
    gfx::fentr2(limits[0], limits[1], limits[2], limits[3]);
    gfx::masqu2(0, w, 0, h);
    gfx::thick(0.5f);
    // Without a cursor no keys are listed: the column still gets its empty border, while the bar
    // stays blank. The thickness is set back before the return, so both paths leave the same pen.
    if (legend == 1 || cursor != 0) gfx::limits(0);
    gfx::thick(0.01f);
    if (cursor == 0) return;
    const bool en = langue == 1;
    const std::string n10 = padded(name, 10);
    std::string lines[9];
    int widths[9] = {};
    if (legend == 1) {
        const char* fr[9] = {" FINIR         : 0", " CONTINUER     : 1", " VUE SUIVANTE  : 2",
                             " VUE PRECEDENTE: 3", " RAFRAICHIR    : 4", " ZOOM +        : 5 M",
                             " ZOOM -        : 6", " BOUGER POINT  : 7", " COPY:SOFT-HARD: 8 9"};
        const char* eng[9] = {" END           : 0", " CONTINUE      : 1", " NEXT VIEW     : 2",
                              " PREVIOUS VIEW : 3", " REFRESH       : 4", " ZOOM +        : 5 M",
                              " ZOOM -        : 6", " MOVE A POINT  : 7", " COPY:SOFT-HARD: 8 9"};
        for (int k = 0; k < 9; ++k)
            lines[k] = en ? eng[k] : fr[k];
        if (n10 == "MAILLAGE3D") {
            lines[5] = " ZOOM +        : 5";
            lines[6] = " SECTION       : 6";
            // The letters keep one order, right, left, up, down, so D stands for right in the
            // French row and for down in the English one.
            lines[7] = en ? " R L U D + -   : ?" : " D G H B + -   : ?";
        }
    } else {
        const char* fr[9] = {" FINIR : 0",   " CONTINUE : 1",   " VUE + 1 : 2",
                             " VUE - 1 : 3", " RAFRAICHIR : 4", " ZOOM + : 5 M",
                             " ZOOM - : 6",  " BOUGER : 7",     " COPY:SOFT-HARD: 8 9"};
        const char* eng[9] = {" END : 0",      " CONTINUE : 1", " VIEW + 1 : 2",
                              " VIEW - 1 : 3", " REFRESH  : 4", " ZOOM + : 5 M",
                              " ZOOM - : 6",   " MOVE : 7",     " COPY:SOFT-HARD: 8 9"};
        // Widths are the steps from one label to the next, in units of w / 185. The widest set,
        // French with the 3D changes below, adds up to 174; with the start at 1 it ends at 175,
        // inside the bar. A longer label needs its width changed here and the sum checked again.
        const int wfr[9] = {15, 20, 19, 19, 23, 17, 17, 17, 20};
        const int wen[9] = {12, 20, 20, 20, 20, 17, 17, 13, 20};
        for (int k = 0; k < 9; ++k) {
            lines[k] = en ? eng[k] : fr[k];
            widths[k] = en ? wen[k] : wfr[k];
        }
        if (n10 == "MAILLAGE3D") {
            lines[5] = " ZOOM + : 5";
            lines[6] = " SECTION : 6";
            widths[6] = 18;
            lines[7] = en ? " R L U D + -" : " D G H B + -";
            widths[7] = 23;
        }
    }
    // A deformed picture does not offer the moving of a point. The row is blanked rather than
    // removed, so the other keys keep their places.
    if (n10 == "MAILDEF2D ") lines[7].clear();
    // Padding gives every row, the blanked one included, at least the 32 or 23 characters that
    // legend_label is told to draw.
    for (auto& l : lines)
        l = padded(l, 40);
    comtru.text_dimension() = 2;
    if (legend == 1) {
        const float s = w / 50;
        // The rows are 2h/19 apart: with h = 3.8 the first lies at 3.4 and the last at 0.2.
        for (int k = 1; k <= 9; ++k)
            legend_label(lines[k - 1], 32, 2 * s, h - 2.0f * static_cast<float>(k) * h / 19);
    } else {
        const float s = w / 185;
        float x = s;
        for (int k = 0; k < 9; ++k) {
            legend_label(lines[k], 23, x, h / 3);
            x += static_cast<float>(widths[k]) * s;
        }
    }
}

void trnole(std::span<const std::int32_t> nop2, std::int32_t kind, std::int32_t number_kind,
            std::int32_t nbar, float ratio) {
    const std::int32_t cursor = legend_start();
    const int c = comtro.current();
    float w = 0, h = 0;
    if (kind == 1) {
        legend_box(2, w, h, true);
        // The height is cut into 40 steps of d. With the optional file name and all four optional
        // counts, the last rule falls at 39.5 d below the top, so one more row would run out of
        // the box.
        const float s1 = w / 27, d = h / 40, s2 = w / 30;
        gfx::draw3(0);
        float y = h - 3 * d;
        gfx::thick(0.5f);
        legend_label("VORMELK : ", 10, 2 * s1, y);
        gfx::thick(0.01f);
        legend_label(base::trava1.text(23, 26), 10, 12 * s1, y);
        legend_label(base::trava1.text(1, 10), 40, 2 * s2, h - 5 * d);
        legend_label(base::trava1.text(21, 22), 8, 2 * s2, h - 7 * d);
        y = h - 10 * d;
        legend_label(padded(ctrqsd.mesh(c), 40), 40, 2 * s2, y);
        const std::string bname = ctrqsd.b_file(c);
        if (bname.find_first_not_of(' ') != std::string::npos) {
            y -= 2 * d;
            legend_label(padded(bname, 40), 40, 2 * s2, y);
        }
        y -= 1.5f * d;
        legend_rule(w, y);
        y -= 1.5f * d;
        legend_label(legend_row("(I6,A9)", 15, nop2[21], "   POINTS"), 15, 2 * s2, y);
        y -= 2 * d;
        legend_label(legend_row("(I6,A9)", 15, nop2[14], tx("   NOEUDS", "   NODES ")), 15, 2 * s2,
                     y);
        y -= 2 * d;
        legend_label(legend_row("(I6,A11)", 17, nop2[4], "   ELEMENTS"), 17, 2 * s2, y);
        struct Count {
            int word;
            const char* fmt;
            const char* text;
            int n;
        };
        // The text width n is the 6 columns of the number plus the length of the word, as in the
        // format; the three must change together.
        const Count counts[4] = {{6, "(I6,A11)", "   SEGMENTS", 17},
                                 {7, "(I6,A12)", "   TRIANGLES", 18},
                                 {8, "(I6,A14)", "   QUADRANGLES", 20},
                                 {12, "(I6,A13)", "   S-ELEMENTS", 19}};
        for (const auto& k : counts) {
            if (nop2[static_cast<std::size_t>(k.word)] == 0) continue;
            y -= 2 * d;
            legend_label(legend_row(k.fmt, static_cast<std::size_t>(k.n),
                                    nop2[static_cast<std::size_t>(k.word)], k.text),
                         k.n, 2 * s2, y);
        }
        // Euler's relation for a plane mesh in one piece: holes = 1 + edges - points - faces,
        // where the faces are the elements less the segments and the S-elements. A 3 by 3 block of
        // squares without its centre has 24 edges, 16 points and 8 faces, giving 1 + 24 - 16 - 8 =
        // 1. Each edge must count once in nbar, as a duplicate would show as a hole. The cast on
        // the first term makes the whole sum 64-bit.
        const std::int64_t holes =
            static_cast<std::int64_t>(nop2[12]) + 1 + nbar - nop2[4] - nop2[21] + nop2[6];
        y -= 2 * d;
        legend_label(legend_row("(I6,A10)", 16, static_cast<std::int32_t>(holes),
                                tx("   TROU(S)", "   HOLE(S)")),
                     16, 2 * s2, y);
        y -= 1.5f * d;
        legend_rule(w, y);
        const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
        auto corner = [&](float a, float b) { return legend_row("(1P,G11.4,1P,G11.4)", 25, a, b); };
        y -= 1.5f * d;
        legend_label(std::string(tx("COIN BAS GAUCHE :    ", "LEFT DOWN LOCATION : ")), 21, 2 * s2,
                     y);
        y -= 2 * d;
        legend_label(corner(comtrm.xmin(e), comtrm.ymin(e)), 25, 2 * s2, y);
        y -= 2 * d;
        legend_label(std::string(tx("COIN HAUT DROIT :    ", "RIGHT TOP LOCATION : ")), 21, 2 * s2,
                     y);
        y -= 2 * d;
        legend_label(corner(comtrm.xmax(e), comtrm.ymax(e)), 25, 2 * s2, y);
        y -= 1.5f * d;
        legend_rule(w, y);
    } else if (kind == 2 || kind == -2) {
        legend_box(4, w, h, true);
        // Same order as the table in number_kind_french, since one kind number selects the label
        // in either language.
        static constexpr std::string_view en[10] = {"",
                                                    " ELEMENT",
                                                    " POINT",
                                                    " NODES",
                                                    " SUB-DOMAIN NUMBER",
                                                    " REFERENCE (ALL)",
                                                    " REFERENCE (POINT)",
                                                    " REFERENCE (NODE)",
                                                    " REFERENCE (EDGE)",
                                                    " REFERENCE (FACE)"};
        const std::size_t k = static_cast<std::size_t>(std::clamp(number_kind, 0, 9));
        const float s = w / 40;
        // The kind drops from h/3 to h/5 in a deformed picture to leave room for the ratio at
        // 3h/5.
        legend_label(padded(tx(number_kind_french(number_kind), en[k]), 40), 20, 2 * s,
                     kind == -2 ? h / 5 : h / 3);
        if (kind == -2) {
            legend_label(
                legend_row("(A14,1P,G11.4)", 26, tx(" DEFORMEE * : ", " DEFORMED * : "), ratio), 26,
                2 * s, 3 * h / 5);
        }
    } else if (kind == 3 || kind == -3) {
        // trlege compares these names as ten characters, and the deformed one makes it blank the
        // key that moves a point.
        key_legend(cursor, kind == 3 ? "MAILLAGE2D" : "MAILDEF2D ");
    }
}

} // namespace plot
