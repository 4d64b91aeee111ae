// The X11 input driver: key presses, button releases and window events of the graphics window
// as one-character key codes, positions from pixels to centimetres, the characters of the
// three mouse buttons, and the key table.
#include <X11/keysym.h>

#include <array>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "graphics/dialogue.h"
#include "graphics/x11/text_input.h"
#include "graphics/x11/x11_driver.h"
#include "graphics/x11/x11_window.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"

namespace gfx {

// Static storage starts it as all zeros, and opening code 1 of itrctx11 fills it. Until then every
// lookup through entry gives 0, so that opening has to come before the first pick.
Keyboa keyboa;

namespace {

struct InputState {
    // By default each button stands for its own internal code, so a pick returns 251, 252 or 253
    // until itrctx11 stores other characters here.
    std::array<unsigned char, 3> mouse = {251, 252, 253};
    int shift = 0, control = 0, shiftlock = 0, alt = 0;
    bool initialised = false; // a first DEVICI has been seen
};

// The editing functions and their control characters; lines 1 to 8 are the trace text.
constexpr std::array<std::string_view, 9> xhlp = {
    "bs        ^h ; back_space ^h ; return   ^m ; cr         ^m;",
    "lf        ^j ; line_del   ^k ; char_del ^\\ ;",
    "marg_left ^a ; marg_right ^e ; undo     ^_ ; hold      ^s ;",
    "pad_left  ^q ; pad_right  ^r ; pad_up   ^z ; pad_down  ^v ;",
    "curs_left ^b ; curs_right ^f ; curs_up  ^n ; curs_down ^p ;",
    "pop       ^u ; again      ^i ; exit     ^d ; shell     ^x ;",
    "copy      ^o ; tpast      ^y ; grow     ^g ; cut       ^w ;",
    "help      ^t ; cmd        ^c ; mark     ^~ ; move      ^l ;",
    "next_window ^];",
};

// The help lines of the editing keys, each behind five blanks.
void write_key_help() {
    rt::writel(6, "X11: Controls correspondants aux touches d'edition:");
    // The items refer to the texts, which must outlive the write.
    const std::string blanks(5, ' ');
    // A fixed array never moves its strings, so the items added for earlier lines stay valid while
    // later ones are filled.
    std::array<std::string, 8> lines;
    rt::OutList items;
    for (std::size_t k = 0; k < 8; ++k) {
        lines[k] = rt::pad(xhlp[k], 72);
        rt::add_out(items, blanks);
        rt::add_out(items, lines[k]);
    }
    // The format repeats eight times a pair of texts and a line end, which uses up the 16 items
    // added above.
    rt::writef_list(6, "(8(a,a/))", items);
}

// The state is built on the first call and then shared by the event loop and itrctx11, so modifier
// flags last from one pick to the next.
InputState& is() {
    static InputState s;
    return s;
}

// The list counts from 0 and the table from 1: codes[0] = 8 lands in k[1] and codes[74] = 255 in
// k[75], while k[0] stays 0. The entry numbers used in getxycx11 depend on this order.
void fill_key_table() {
    static const unsigned char codes[75] = {
        8,   13,  127, 30,  11,  28,  1,   3,   24,  5,   17,  16,  18,  2,   29,
        6,   26,  14,  22,  21,  9,   4,   8,   13,  15,  25,  7,   12,  19,  23,
        31,  20,  192, 193, 194, 195, 196, 197, 198, 199, 187, 185, 184, 183, 186,
        10,  190, 208, 209, 210, 211, 212, 213, 214, 215, 191, 223, 224, 225, 206,
        207, 216, 217, 218, 219, 220, 221, 222, 219, 181, 182, 200, 7,   254, 255};
    for (int k = 0; k < 75; ++k)
        keyboa.k[k + 1] = codes[k];
}

// Reading the byte as signed makes codes above 127 negative: entry 74 holds 254 and comes back as
// -2. Table keys therefore cannot fall in the range 251 to 253 that getx11 takes for mouse
// buttons, and its mask with 255 restores the byte.
int entry(int k) {
    return static_cast<signed char>(keyboa.k[k]);
}

// Sets or clears a modifier flag; false when the key is no modifier.
bool modifier(unsigned long sym, int value) {
    InputState& s = is();
    switch (sym) {
    case XK_Shift_L:
    case XK_Shift_R:
        s.shift = value;
        return true;
    case XK_Control_L:
    case XK_Control_R:
        s.control = value;
        return true;
    case XK_Caps_Lock:
    case XK_Shift_Lock:
        s.shiftlock = value;
        return true;
    case XK_Meta_L:
    case XK_Meta_R:
    case XK_Alt_L:
    case XK_Alt_R:
        s.alt = value;
        return true;
    default:
        return false;
    }
}

} // namespace

// Waits for the next event that gives a key; its code and position in window pixels.
void getxycx11(int& key, int& ix, int& iy) {
    // Presses and releases of modifiers only update the flags and keep the loop waiting.
    InputState& s = is();
    for (;;) {
        const X11Event e = x11nextevent();
        switch (e.kind) {
        case X11Event::KeyDown: {
            ix = e.x;
            iy = e.y;
            // A key that brings its own character bypasses the table and the modifier flags.
            if (e.has_text) {
                key = e.key;
                return;
            }
            struct Map {
                unsigned long sym;
                int entry;
            };
            // Each keysym leads to a table entry, not to the code itself. XK_Left gives entry 14,
            // which holds 2, the ^b listed as curs_left in the help text.
            static const Map map[] = {{XK_Left, 14},  {XK_Up, 18},   {XK_Right, 16}, {XK_Down, 12},
                                      {XK_Prior, 17}, {XK_Next, 19}, {XK_End, 10},   {XK_Begin, 7},
                                      {XK_Select, 4}, {XK_Undo, 31}, {XK_Cancel, 5}, {XK_Help, 32}};
            for (const Map& m : map)
                if (e.keysym == m.sym) {
                    key = entry(m.entry);
                    return;
                }
            if (e.keysym >= XK_F1 && e.keysym <= XK_F12) {
                const int f = static_cast<int>(e.keysym - XK_F1);
                // Twelve consecutive entries serve the function keys, from 33 plain and from 48
                // with shift. F3 has f = 2, so it gives entry 35 (194) plain and entry 50 (210)
                // shifted.
                key = entry((s.shift == 1 ? 48 : 33) + f);
                return;
            }
            modifier(e.keysym, 1);
            break;
        }
        case X11Event::KeyUp:
            ix = e.x;
            iy = e.y;
            if (!e.has_text) modifier(e.keysym, 0);
            break;
        case X11Event::ButtonUp:
            ix = e.x;
            iy = e.y;
            // Buttons count on release. These codes are positive, unlike table codes of the same
            // size, so getx11 can replace them with the caller's characters.
            key = e.key == 1 ? 251 : e.key == 2 ? 252 : 253;
            return;
        case X11Event::Exposed:
            // Window events are reported as keys too, 254 here and 255 for a new size, with pixel
            // position 0, 0 because no pointer position belongs to them.
            key = entry(74);
            ix = iy = 0;
            FlushEvent();
            return;
        case X11Event::Reconfigured:
            key = entry(75);
            ix = iy = 0;
            return;
        default:
            break;
        }
    }
}

// One pick: the position in cm from the lower left corner and the key as one character.
void getx11(float& x, float& y, char& key, const std::array<unsigned char, 3>& mouse) {
    int k = 0, ix = 0, iy = 0;
    getxycx11(k, ix, iy);
    // A scale that is not yet set would divide by zero; with 1 the result is simply in pixels.
    const float p = perx11.p > 0 ? perx11.p : 1.0f;
    x = static_cast<float>(ix) / p;
    // Window pixels count downwards from the top, so y is taken from the window height. With 40
    // pixels per cm, height 800 and iy = 200, y is 15 cm.
    y = static_cast<float>(perx11.w[18] - iy) / p;
    if (k >= 251 && k <= 253)
        key = static_cast<char>(mouse[static_cast<std::size_t>(k - 251)]);
    else
        key = static_cast<char>(k & 255);
}

void itrctx11(std::int32_t code, Reals x, Reals y, Reals r3, Ints i1, Ints i2, Ints i3,
              rt::Chars text) {
    InputState& s = is();
    switch (code) {
    case -3:
    case -2:
        s.mouse = {251, 252, 253};
        for (std::size_t k = 0; k < 3; ++k)
            answer(i2, k, s.mouse[k]);
        // Code -3 stops at the defaults; code -2 goes on to ask for a character per button,
        // offering the current one, and answers again with the result.
        if (code == -2) {
            for (std::size_t k = 0; k < 3; ++k) {
                std::string c(1, static_cast<char>(s.mouse[k]));
                std::int32_t n = 1;
                rchars("  caractere rendu par le  boutons " + std::to_string(k + 1) +
                           " de la souris",
                       c, n);
                s.mouse[k] = static_cast<unsigned char>(c[0]);
                answer(i2, k, s.mouse[k]);
            }
        }
        return;
    case -1:
        wchari(0, "x WINDOW Version 11.3");
        return;
    case 1:
        for (std::size_t k = 0; k < 3; ++k)
            s.mouse[k] = static_cast<unsigned char>(arg(i2, k) & 255);
        rt::writel(6, "INITIALISATION DE ITRCTX11 ");
        // The help appears at the first opening only, and only with the trace switch on. The flag
        // is set either way, so switching the trace on later does not bring it up.
        if (!s.initialised && perx11.w[19] != 0) write_key_help();
        s.initialised = true;
        fill_key_table();
        return;
    case 2:
    case 3: {
        // Without an open window the arguments are left as the caller set them.
        if (!x11open()) return;
        float px = 0, py = 0;
        char key = ' ';
        getx11(px, py, key, s.mouse);
        answer(x, 0, px);
        if (code == 2) {
            answer(x, 1, py); // the position only, both in the first argument
            return;
        }
        answer(y, 0, py);
        // The key is stored only when the caller's text has room for at least one character.
        if (text.n > 0) text.p[0] = key;
        return;
    }
    case 4: {
        std::int32_t count = 0;
        // The pick routine and the button characters are handed over, so the stroke, text and
        // number inputs read the window the same way as a single pick.
        zstrok(x, y, r3, i1, count, getx11, s.mouse);
        answer(i2, 0, count);
        return;
    }
    case 5: {
        // The length travels both ways: read from i3 before the call and written back after it.
        std::int32_t len = arg(i3, 0);
        zgtext(arg(x, 0), arg(y, 0), r3, arg(i1, 0), arg(i2, 0), len, text, getx11, s.mouse);
        answer(i3, 0, len);
        return;
    }
    case 6:
        zgnum(arg(x, 0), arg(y, 0), r3, arg(i1, 0), i2, i3, text, getx11, s.mouse);
        return;
    case 7:
        wchars("GETHIT de itrctx11 (X WINDOW 11) non implemente!");
        answer(i1, 0, -1);
        answer(i1, 1, -1);
        return;
    case 8:
        // The area is stored from index 1, so area[1] to area[4] go to elements 0 to 3 of the
        // answer.
        for (std::size_t k = 0; k < 4; ++k)
            answer(x, k, perx11.area[k + 1]);
        return;
    case 9:
        answer(i1, 0, 3);
        for (std::size_t k = 0; k < 3; ++k)
            answer(i2, k, s.mouse[k]);
        return;
    default:
        wchari(code, "  itrctx11: CODOP INCONNU");
        return;
    }
}

} // namespace gfx
