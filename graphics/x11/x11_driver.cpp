// The X11 output driver: device dialogue and defaults, the layout of the graphics and
// terminal windows, centimetres to pixels, colours on every visual class, fonts chosen by text
// height and line width, texts and marker symbols, lines, filled facets, device clipping,
// red/green stereo by plane masks, and the hard copy through the print program.
#include "graphics/x11/x11_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/info.h"
#include "graphics/colours.h"
#include "graphics/dialogue.h"
#include "graphics/file_naming.h"
#include "graphics/postscript/options.h"
#include "graphics/x11/x11_window.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace gfx {

// Carries out numbered drawing operations on an X11 window. perifx11 dispatches on the code and
// uses the argument arrays for input and answers alike. Two pieces of state are shared: perx11
// holds the screen, the window rectangles, the pixels per centimetre and the area, and the static
// X11Drv holds the pen, font, colour table and clipping in force. Many requests are dropped when
// X11Drv shows that they change nothing, so code that alters the window's state has to update it
// too. Code 1 must open the device before codes 2 to 36 can draw, and a facet is collected between
// codes 9 and 10.
Perx11 perx11;

namespace {

constexpr int NCOL = 4096;
constexpr int FACET_POINTS = 129;
constexpr double PI = 3.14159265358979;

struct FontEntry {
    std::string name;
    int size = -1;
    int weight = -1;
    char slant = '?';
};

// current is the colour number asked for and index the table entry in use; they differ when the
// number exceeds the table. r, v and b mirror the live colour table, while rs, vs and bs keep the
// ordinary one during stereo. chosen is the font picked from the attributes and loaded the one the
// window has, so loading can wait for the next text. A clip_state of -1 matches no request, so the
// first one after opening is sent.
struct X11Drv {
    int ncol = NCOL, colour = 0, stereo_ok = 0, tablechoice = 0;
    int current = 1, index = 1, intensity = 0;
    bool left = true, stereo = false;
    std::vector<float> r = std::vector<float>(NCOL), v = std::vector<float>(NCOL),
                       b = std::vector<float>(NCOL), rs = std::vector<float>(NCOL),
                       vs = std::vector<float>(NCOL), bs = std::vector<float>(NCOL);
    int type = 0;
    float thick_mm = 0.1f;
    int thick_px = 1;
    float height = 0.4f, direction = 0;
    int fontset = 0;
    float dx = 0, dy = 0;
    int chosen = 0, loaded = 0, fontsize = 0;
    bool collecting = false;
    std::vector<std::int32_t> left_buf, right_buf; // x y pairs
    std::vector<FontEntry> fonts;
    int clip_state = -1;
    std::array<int, 4> clip_rect = {1, 1, 1, 1};
    int counter = 0;
};

X11Drv& ds() {
    static X11Drv d;
    return d;
}

// A pixel coordinate from centimetres, INT truncating, held within the integers.
std::int32_t pix(double v) {
    // A NaN or an infinity becomes 0, since converting it to an integer is undefined. The limit of
    // 2.0e9 lies below the 32-bit maximum of 2147483647.
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2.0e9, 2.0e9));
}
std::int32_t px(float x) {
    return pix(static_cast<double>(perx11.p) * x);
}
// Centimetres count upwards and pixels downwards from the top: with 40 pixels per cm and a window
// 800 high, y = 5 gives 800 - 200 = 600.
std::int32_t py(float y) {
    return perx11.w[18] - pix(static_cast<double>(perx11.p) * y);
}

float luminance(float r, float g, float b) {
    return 0.3f * r + 0.59f * g + 0.11f * b;
}

// White gives 16 * 1 = 16 and is held at 15; a grey of 0.5 gives 8.
int intensity_of(float r, float g, float b) {
    return std::clamp(static_cast<int>(16 * luminance(r, g, b)), 0, 15);
}

std::string display_name(Ints status, rt::Chars text) {
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(arg(status, 3), 0, text.n));
    return std::string(text.p, n);
}

// DISPLAY into the device name; false when it is unset, empty or too long.
bool display_from_environment(Ints status, rt::Chars text) {
    const auto d = rt::getenv("DISPLAY");
    if (!d || d->empty() || d->size() > text.n) {
        for (std::size_t k = 0; k < text.n; ++k)
            text.p[k] = ' ';
        answer(status, 3, 1);
        return false;
    }
    for (std::size_t k = 0; k < text.n; ++k)
        text.p[k] = k < d->size() ? (*d)[k] : ' ';
    answer(status, 3, static_cast<std::int32_t>(d->size()));
    wchars("DISPLAY = " + *d);
    return true;
}

// The six status words are the layout choice, the window's width and height in percent, the length
// of the display name, the number of colours and the colour table choice; open_device reads them
// with the same meaning.
void defaults(Ints status, rt::Chars text) {
    answer(status, 0, 0);
    answer(status, 1, 98);
    answer(status, 2, 80);
    display_from_environment(status, text);
    answer(status, 4, 4096);
    answer(status, 5, 0);
}

void dialogue(Ints status, rt::Chars text) {
    std::int32_t choice = 0;
    for (const char* l :
         {"Choix Initialisation:", " 0 = affichage plein ecran et dialogue dans zone en bas",
          " 1 = affichage et dialogue dans la fenetre courante ",
          " 2 = affichage plein ecran et dialogue deriere l'ecran",
          " 3 = affichage dans fenetre courante et dialogue dans la fenetre definie",
          " 4 = taille de la fenetre graphique en cm. dialogue dans fenetre courante"})
        wchars(l);
    rintg("Faites votre Choix", choice, 0, 4);
    answer(status, 0, choice);
    // X and Y are percentages except for choice 4, where they are centimetres.
    std::int32_t X = 98, Y = 80;
    switch (choice) {
    case 1:
        Y = 70;
        break;
    case 2:
        Y = 98;
        break;
    case 3:
        Y = 98;
        wchars("Definition de la fenetre d'affichage en %");
        rintg("% de l'ecran en X", X, 10, 99);
        rintg("% de l'ecran en Y", Y, 10, 99);
        break;
    case 4:
        X = 30;
        Y = 25;
        wchars("Definition de la fenetre d'affichage en cm.");
        rintg("ecran graphique en X (en cm.)", X, 5, 50);
        rintg("ecran graphique en Y (en cm.)", Y, 5, 50);
        break;
    default:
        break;
    }
    answer(status, 1, X);
    answer(status, 2, Y);
    if (!display_from_environment(status, text)) {
        std::int32_t n = 1;
        rchars("Nom du terminal pour x11", text, n);
        answer(status, 3, n);
    }
    std::int32_t ncol = 4096;
    rintg("nombre maxi de couleurs", ncol, 1, 4096);
    answer(status, 4, ncol);
    std::int32_t table = 0;
    wchars("1=table de couleur par defaut de X11 (NON MODIFIABLE)");
    rintg(" 0=table de couleur Vormelk (GENERALEMENT MODIFIABLE)", table, 0, 1);
    answer(status, 5, table);
}

// The graphics and dialogue rectangles of a layout choice.
void layout(int choice, int X, int Y, int tx, int ty, int tw, int th, int b, int bh) {
    const int W = perx11.w[4], Hs = perx11.w[5];
    const bool term = tw != 0 && th != 0;
    std::array<int, 4> g{}, d{};
    auto g1 = [&] {
        return std::array<int, 2>{std::min(W * X / 100 - 2 * b - bh, W - 3 * b - bh),
                                  std::min(Hs * Y / 100 - 2 * b - bh, Hs - 3 * b - bh)};
    };
    switch (choice) {
    case 0: {
        // With W and Hs 1000, X 98, Y 80, b 2 and bh 20: G = min(976, 996) = 976 and K = min(776,
        // 954) = 776. The dialogue starts at y = 6 + 40 + 776 + 22 = 844 and is 1000 - 844 - 4 -
        // 20 = 132 high.
        const int G = std::min(W * X / 100 - 2 * b, W - 2 * b);
        const int K = std::min(Hs * Y / 100 - 2 * b - bh, Hs - (b + bh) - 2 * b - bh);
        g = {b, b + bh, G, K};
        const int y = 3 * b + 2 * bh + K + (b + bh);
        d = {b, y, G, Hs - y - 2 * b - bh};
        break;
    }
    case 1:
        if (!term) {
            const auto [G, K] = g1();
            g = {b, b, G, K};
            d = {b, K + 2 * b, G, Hs - (K + 2 * b)};
        } else {
            const int K = th * Y / 100;
            g = {tx, ty + bh, tw, K};
            const int y = 3 * b + 2 * bh + (ty + bh) + K;
            d = {tx, y, tw, (th - K) - 4 * b - 2 * bh};
        }
        break;
    case 2:
        if (term) {
            g = {b, b + bh, std::min(W * X / 100 - 2 * b - bh, W - 3 * b - bh),
                 std::min(Hs * Y / 100 - 2 * b - bh, Hs - (b + bh) - 2 * b - bh)};
            d = {tx, ty, tw, th};
        } else {
            const auto [G, K] = g1();
            g = {b, b, G, K};
            d = g;
        }
        break;
    case 3:
        if (term) {
            g = {tx, ty + bh, tw, th};
            d = {b, b + bh, std::min(W * X / 100 - 2 * b - bh, W - 3 * b - bh),
                 std::min(Hs * Y / 100 - 2 * b - bh, Hs - (b + bh) - 2 * b - bh)};
        } else {
            const int G = std::min(W * X / 100 - 2 * b - bh, W - tx - 2 * b - bh);
            const int K = std::min(Hs * Y / 100 - 2 * b - bh, Hs - ty - 2 * b - bh);
            g = {tx, ty, G, K};
            d = {b, b + bh, G, K};
        }
        break;
    case 4: {
        // X and Y are centimetres here, so p turns them into pixels: 30 cm at 40 pixels per cm are
        // 1200, less the borders and held to the room right of tx and below ty.
        const float p = perx11.p;
        if (term) {
            g = {tx, ty + bh,
                 pix(std::min(X * p - 2.0f * b - bh, static_cast<float>(W - tx - 2 * b - bh))),
                 pix(std::min(Y * p - 2.0f * b - bh,
                              static_cast<float>(Hs - (ty + bh) - 2 * b - bh)))};
            d = {b, b + bh, tw, th};
        } else {
            g = {tx, ty,
                 pix(std::min(X * p - 2.0f * b - bh, static_cast<float>(W - tx - 2 * b - bh))),
                 pix(std::min(Y * p - 2.0f * b - bh, static_cast<float>(Hs - ty - 2 * b - bh)))};
            d = {b, b + bh, W - tx - 2 * b, Hs - ty - 2 * b - bh};
        }
        break;
    }
    default:
        // An unknown choice leaves the rectangles in perx11.w as they were.
        return;
    }
    for (int k = 0; k < 4; ++k) {
        perx11.w[11 + k] = d[static_cast<std::size_t>(k)];
        perx11.w[15 + k] = g[static_cast<std::size_t>(k)];
    }
}

// The fields of a font name by the positions of its hyphens.
FontEntry parse_font(int number, const std::string& name) {
    FontEntry f;
    f.name = name;
    // Field a lies between hyphens a and a + 1, counted from 0 with the one that opens the name.
    // In -misc-fixed-bold-r-normal--14-130- the weight is field 2, the slant field 3 and the pixel
    // size 14 field 6; the empty field between the two adjoining hyphens counts too.
    std::vector<std::size_t> hy;
    for (std::size_t k = 0; k < name.size() && hy.size() < 32; ++k)
        if (name[k] == '-') hy.push_back(k);
    auto field = [&](std::size_t a, std::size_t b) -> std::string {
        if (hy.size() <= b) return "";
        return name.substr(hy[a] + 1, hy[b] - hy[a] - 1);
    };
    const std::string size = field(6, 7);
    const bool digits =
        !size.empty() && size.size() <= 3 &&
        std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        f.size = std::stoi(size);
    } else {
        // The entry keeps size -1 and stays in the list, since its position is the number by which
        // x11loadfont is asked for a font.
        rt::writel(6, "TAB(7)=", hy.size() > 6 ? static_cast<std::int32_t>(hy[6] + 1) : 0,
                   " TAB(8)=", hy.size() > 7 ? static_cast<std::int32_t>(hy[7] + 1) : 0);
        rt::writel(6, number, "  on saute  ", "'" + name + "'");
    }
    const std::string weight = field(2, 3);
    f.weight = weight == "bold" ? 2 : weight == "semibold" ? 1 : weight == "medium" ? 0 : -1;
    const std::string slant = field(3, 4);
    f.slant = (slant == "i" || slant == "r" || slant == "o") ? slant[0] : '?';
    return f;
}

// Chooses the font for the current height and line width (loaded at the next text).
void choose_font() {
    X11Drv& d = ds();
    // The size looked for is 1.4 times the text height in pixels: 0.4 cm at 40 pixels per cm gives
    // 22.4, cut to 22.
    const int wanted = pix(d.height * perx11.p * 1.4);
    // Lines wider than one pixel go with bold letters, which is why a new line width chooses the
    // font again.
    const std::string weight = d.thick_px == 1 ? "-medium-" : "-bold-";
    int best = 100000, winner = d.chosen;
    int charter = -1, charter_best = 100000;
    for (std::size_t k = 0; k < d.fonts.size(); ++k) {
        const FontEntry& f = d.fonts[k];
        const int dist = std::abs(wanted - f.size);
        // Between fonts equally far from the wanted size an upright one replaces the earlier find.
        if (dist < best || (dist == best && f.slant == 'r')) {
            best = dist;
            winner = static_cast<int>(k);
        }
        if (f.slant == 'r' && f.name.find("-bitstream-charter-") != std::string::npos &&
            f.name.find(weight) != std::string::npos && dist <= charter_best) {
            charter_best = dist;
            charter = static_cast<int>(k);
        }
    }
    if (charter > 0 && best - charter_best < 3) winner = charter;
    d.chosen = winner;
}

void load_chosen() {
    X11Drv& d = ds();
    // Heights and widths may change several times between texts; the font is fetched once, when a
    // text needs it. With an empty font list nothing is loaded.
    if (d.chosen == d.loaded || d.fonts.empty()) return;
    std::string name(255, ' ');
    x11loadfont(d.chosen, name);
    d.loaded = d.chosen;
    perx11.w[10] = d.loaded;
    d.fontsize = d.fonts[static_cast<std::size_t>(d.loaded)].size;
}

void area_words() {
    perx11.area[1] = 0;
    perx11.area[2] = static_cast<float>(perx11.w[17]) / perx11.p;
    perx11.area[3] = 0;
    perx11.area[4] = static_cast<float>(perx11.w[18]) / perx11.p;
}

// Opens the display and builds the device in a fixed order: the screen words give the pixels per
// centimetre, which layout needs for choice 4, and the rectangles that layout stores are copied
// into the creation record. The pen, font and clipping values are then set anew, so that a second
// opening does not inherit them from the first.
void open_device(Ints status, rt::Chars text) {
    X11Drv& d = ds();
    const int choice = arg(status, 0);
    wchars("INITIALISATION PERF_X11:");
    static const char* texts[] = {
        "affichage plein ecran et dialogue dans zone en bas",
        "affichage et dialogue dans la fenetre courante",
        "affichage plein ecran et dialogue deriere l'ecran",
        "affichage dans fenetre courante et dialogue dans la fenetre definie"};
    if (choice >= 0 && choice <= 3) {
        wchars(texts[choice]);
    } else if (choice == 4) {
        wchars(texts[3]);
        wchars("affichage dans fenetre graphique en cm. et dialogue dans fenetre courante");
    } else {
        wchari(choice, "choix INCONNU");
    }
    x11opendisplay(display_name(status, text));
    x11ecran(perx11.w[2], perx11.w[3], perx11.w[4], perx11.w[5]);
    std::int32_t tx, ty, tw, th, b, bh;
    x11fen(tx, ty, tw, th, b, bh);
    // Pixels times 10 over millimetres: 1280 pixels on 320 mm give 40 per cm. 40 is also taken
    // when the screen reports no width.
    perx11.p = perx11.w[2] > 0 ? static_cast<float>(perx11.w[4]) * 10 / perx11.w[2] : 40.0f;
    layout(choice, arg(status, 1), arg(status, 2), tx, ty, tw, th, b, bh);
    X11Creation c;
    c.xpad = perx11.w[11];
    c.ypad = perx11.w[12];
    c.wpad = perx11.w[13];
    c.hpad = perx11.w[14];
    c.xaff = perx11.w[15];
    c.yaff = perx11.w[16];
    c.waff = perx11.w[17];
    c.haff = perx11.w[18];
    c.border = b;
    c.ncol = std::clamp(arg(status, 4), 1, NCOL);
    c.tablechoice = arg(status, 5) == 1 ? 1 : 0;
    x11device(c);
    d.ncol = c.ncol;
    d.colour = c.colour;
    d.stereo_ok = c.stereo;
    d.tablechoice = c.tablechoice;
    d.fonts.clear();
    for (std::size_t k = 0; k < c.names.size(); ++k)
        d.fonts.push_back(parse_font(static_cast<int>(k), c.names[k]));
    // Asks for the window's size, so that area_words works with the size obtained instead of the
    // one requested.
    x11szscrn(perx11.w[17], perx11.w[18]);
    area_words();
    d.thick_mm = 0.1f;
    d.thick_px = std::max(1, pix(perx11.p * 0.1 / 10));
    d.type = 0;
    d.left = true;
    if (d.ncol == 2) {
        // A two-colour device gets no table from x11initrvb: entry 0 is black, entry 1 white, and
        // drawing starts in white.
        d.r[0] = d.v[0] = d.b[0] = 0;
        d.r[1] = d.v[1] = d.b[1] = 1;
        d.current = d.index = 1;
        x11blackwhite(1);
    } else {
        x11initrvb(d.ncol, d.r, d.v, d.b, d.current, d.index);
        if (d.colour == 0) rt::writel(6, " GRIS color=", d.current, " icolor=", d.index);
        x11loadcolor(d.index);
    }
    d.height = 0.4f;
    d.collecting = false;
    d.stereo = false;
    d.left_buf.clear();
    d.right_buf.clear();
    const int wanted = pix(perx11.p * 0.4 * 1.4);
    int best = -1, bestdist = 0;
    for (std::size_t k = 0; k < d.fonts.size(); ++k) {
        const int dist = std::abs(d.fonts[k].size - wanted);
        if (best < 0 || dist < bestdist) {
            best = static_cast<int>(k);
            bestdist = dist;
        }
    }
    // -1 matches no font number, so load_chosen loads even font 0.
    d.loaded = -1;
    d.chosen = std::max(best, 0);
    load_chosen();
    d.direction = 0;
    d.dx = d.dy = 0;
    d.fontset = 0;
    x11thick(d.thick_px);
    x11draw3(d.type);
    d.clip_state = -1;
    d.clip_rect = {1, 1, 1, 1};
}

void set_pen_for_eye() {
    X11Drv& d = ds();
    // The stereo table holds green in the low four bits and red in the high four. Intensity 9 is
    // entry 9 for the left eye and 144 for the right.
    x11loadcolor(d.left ? d.intensity : d.intensity * 16);
}

// Sets intensity, eye plane and colour; an empty or negative argument leaves its value alone. In
// stereo the colour is noted first and the pen changes when a plane is given, 2 meaning the left
// eye and another value the right.
void ligh3(Ints i1, Ints i2, Ints i3) {
    X11Drv& d = ds();
    if (arg(i1, 0) >= 0 && !i1.empty()) d.intensity = std::clamp(arg(i1, 0), 0, 15);
    const std::int32_t c = i3.empty() ? -1 : arg(i3, 0);
    if (!d.stereo) {
        if (c < 0 || c == d.current) return;
        d.current = c;
        if (d.ncol == 2) {
            const int idx = c == 0 ? 0 : 1;
            if (idx != d.index) {
                d.index = idx;
                x11blackwhite(idx);
            }
        } else {
            const int idx = std::min(c, d.ncol - 1);
            if (idx != d.index) {
                d.index = idx;
                x11loadcolor(idx);
            }
        }
        return;
    }
    if (c >= 0) {
        d.current = c;
        d.index = std::min(c, d.ncol - 1);
    }
    if (i2.empty() || arg(i2, 0) < 0) return;
    const int plane = arg(i2, 0);
    x11setplanmask(plane);
    const auto k = static_cast<std::size_t>(std::clamp(d.index, 0, NCOL - 1));
    d.intensity = intensity_of(d.rs[k], d.vs[k], d.bs[k]);
    d.left = plane == 2;
    set_pen_for_eye();
}

void draw3_op(Ints i1, Reals r1) {
    X11Drv& d = ds();
    const int type = arg(i1, 0);
    if (type != d.type) {
        d.type = type;
        // A negative type is noted without a request; it switches lines and texts off, as
        // linsrn_op and txtsrn_op return on it.
        if (type >= 0) x11draw3(type);
    }
    const float t = arg(r1, 0);
    if (r1.empty() || t < 0 || t == d.thick_mm) return;
    const int w = std::max(1, pix(t * perx11.p / 10));
    d.thick_mm = t;
    // Compared in millimetres first and in pixels next: at 40 pixels per cm both 0.1 and 0.2 mm
    // give 1 pixel, and the change ends here.
    if (w == d.thick_px) return;
    d.thick_px = w;
    x11thick(w);
    choose_font();
}

void drw3tx_op(Reals r1, Reals r2, Ints i1) {
    X11Drv& d = ds();
    const float h = arg(r1, 0), ang = arg(r2, 0);
    const int font = arg(i1, 0);
    // The height is compared after clamping, because the clamped one is stored: asking for 3 cm
    // twice changes nothing the second time.
    if (font == d.fontset && ang == d.direction && std::clamp(h, 0.2f, 1.5f) == d.height) return;
    d.direction = ang;
    d.fontset = font;
    d.height = std::isfinite(h) ? std::clamp(h, 0.2f, 1.5f) : 0.4f;
    choose_font();
}

void store_point(float x, float y) {
    X11Drv& d = ds();
    auto& buf = d.left ? d.left_buf : d.right_buf;
    // A full buffer gives up its last point, so that the newest point stays the end of the
    // outline: the 130th point replaces the 129th.
    if (buf.size() / 2 >= FACET_POINTS) buf.resize(2 * (FACET_POINTS - 1));
    buf.push_back(px(x));
    buf.push_back(py(y));
}

void linsrn_op(Reals r1, Reals r2) {
    X11Drv& d = ds();
    if (d.type < 0) return;
    if (!d.collecting) {
        x11linsrn(px(arg(r1, 0)), py(arg(r1, 1)), px(arg(r2, 0)), py(arg(r2, 1)));
        return;
    }
    auto& buf = d.left ? d.left_buf : d.right_buf;
    // The segments of an outline are taken to be joined, one starting where the one before ended:
    // the first stores both its ends, the others their end alone.
    if (buf.empty()) store_point(arg(r1, 0), arg(r1, 1));
    store_point(arg(r2, 0), arg(r2, 1));
}

void txtsrn_op(Reals r1, Ints i1, rt::Chars text) {
    X11Drv& d = ds();
    if (d.type < 0) return;
    const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(arg(i1, 0), 0, text.n));
    const float x = arg(r1, 0), y = arg(r1, 1);
    const std::string_view t(text.p, static_cast<std::size_t>(n));
    // Marker symbols are drawn as lines and need no font, so they come before load_chosen. A lone
    // character that is no marker goes on as text.
    if (n == 1 && zcentr(t[0], x, y, d.height, x11flinsrn) == 1) return;
    load_chosen();
    if (d.direction != 0) {
        ztxt(t, n, x, y, d.direction, d.dx, d.dy, d.height, x11draw1car);
        return;
    }
    std::int32_t w = 0, a = 0;
    x11textextend(t, n, w, a);
    // dx and dy are fractions of the text's extent: with dx 0.5 a text 100 pixels wide starts 50
    // pixels left of x.
    x11txtsrn(t, n, pix(perx11.p * x - w * d.dx), perx11.w[18] - pix(perx11.p * y - a * d.dy));
}

// Fills the collected outline. Outside stereo the points are in left_buf alone, because left is
// kept true there. In stereo the left outline goes to plane mask 2 and the right one to 4; the
// left eye's pen is then set again if it was current, while for the right eye the last settings
// already fit.
void finfac_op() {
    X11Drv& d = ds();
    auto fill = [](const std::vector<std::int32_t>& buf) {
        x11facette(buf, static_cast<std::int32_t>(buf.size() / 2));
    };
    if (!d.stereo) {
        fill(d.left_buf);
    } else {
        x11setplanmask(2);
        x11loadcolor(d.intensity);
        fill(d.left_buf);
        x11setplanmask(4);
        x11loadcolor(d.intensity * 16);
        fill(d.right_buf);
        if (d.left) {
            x11setplanmask(2);
            x11loadcolor(d.intensity);
        }
    }
    d.collecting = false;
    d.left_buf.clear();
}

void stereo_op(Ints i1, Ints i2) {
    X11Drv& d = ds();
    if (d.stereo_ok == 0) {
        answer(i2, 0, 1);
        return;
    }
    answer(i2, 0, 0);
    const int on = arg(i1, 0);
    std::int32_t st = 0;
    if (on == 1 && !d.stereo) {
        d.rs = d.r;
        d.vs = d.v;
        d.bs = d.b;
        std::vector<float> r(static_cast<std::size_t>(d.ncol), 1), v(r.size(), 1), b(r.size(), 1);
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) {
                const auto k = static_cast<std::size_t>(16 * i + j);
                // Entry 16 * i + j has red i / 15 and green in proportion to j, so entry 240 is
                // full red without green. A table under 256 entries takes as many as fit, and
                // entries from 256 on stay white.
                if (k >= r.size()) continue;
                r[k] = static_cast<float>(i) / 15;
                v[k] = static_cast<float>(j) / 15 * 155.0f / 255.0f;
                b[k] = 0;
            }
        x11changecolormap(r, v, b, d.r, d.v, d.b, 0, d.ncol - 1, st);
        const auto k = static_cast<std::size_t>(std::clamp(d.index, 0, NCOL - 1));
        d.intensity = intensity_of(d.rs[k], d.vs[k], d.bs[k]);
    } else if (on == 0 && d.stereo) {
        const std::vector<float> r = d.rs, v = d.vs, b = d.bs;
        x11changecolormap(r, v, b, d.r, d.v, d.b, 0, d.ncol - 1, st);
        x11setplanmask(0);
        d.left = true;
    } else {
        return;
    }
    x11loadcolor(d.index);
    d.stereo = on == 1;
}

// Turns a colour into a table entry and makes it current. With two colours an exact match of entry
// 0 gives 0 and another colour 1. A grey device looks a colour up by its luminance, pure red as
// 0.3. In stereo the saved table is searched, since the live one holds the red and green ramps,
// and the pen gets the intensity.
void setcol_op(float r, float g, float b) {
    X11Drv& d = ds();
    const std::int32_t n = d.ncol;
    if (n == 2) {
        const int idx = (r == d.r[0] && g == d.v[0] && b == d.b[0]) ? 0 : 1;
        if (idx != d.index) {
            d.index = d.current = idx;
            x11blackwhite(idx);
        }
        return;
    }
    int idx = 0;
    if (d.colour == 0) {
        if (r == d.r[0] && g == d.v[0] && b == d.b[0]) {
            idx = 0;
        } else if (std::fabs(r - g) > 0.01f || std::fabs(r - b) > 0.01f ||
                   std::fabs(g - b) > 0.01f) {
            const float l = luminance(r, g, b);
            idx = zfndtc(l, l, l, d.r, d.v, d.b, n);
        } else {
            idx = zfndtc(r, g, b, d.r, d.v, d.b, n);
        }
    } else if (d.stereo) {
        d.index = d.current = zfndtc(r, g, b, d.rs, d.vs, d.bs, n);
        d.intensity = intensity_of(r, g, b);
        x11setplanmask(d.left ? 2 : 4);
        set_pen_for_eye();
        return;
    } else {
        idx = zfndtc(r, g, b, d.r, d.v, d.b, n);
    }
    if (idx != d.index) {
        d.index = d.current = idx;
        x11loadcolor(idx);
    }
}

void cliphd_op(Reals r1, Ints i1) {
    X11Drv& d = ds();
    const int on = arg(i1, 0) == 1 ? 1 : 0;
    std::array<int, 4> rect{};
    if (on == 1) {
        const double p = perx11.p;
        // Left, top, width and height from xmin, xmax, ymin, ymax. At 40 pixels per cm in a window
        // 800 high, x 2 to 7 and y 3 to 8 give 80, 800 - 320 = 480, 200 and 200.
        rect = {pix(arg(r1, 0) * p), pix(perx11.w[18] - arg(r1, 3) * p),
                pix(std::round((arg(r1, 1) - arg(r1, 0)) * p)),
                pix(std::round((arg(r1, 3) - arg(r1, 2)) * p))};
    } else {
        rect = {0, 0, perx11.w[17], perx11.w[18]};
    }
    if (on == d.clip_state && rect == d.clip_rect) return;
    d.clip_state = on;
    d.clip_rect = rect;
    x11cliphard(rect[0], rect[1], rect[2], rect[3]);
}

// Prints the window through an external program: the options are asked for until an answer has no
// question mark, a file is reserved, and the options become program arguments.
void hardcopy_op() {
    wchars("HARD-COPY X11 NEW");
    std::string answer_text(255, ' ');
    PsOptions o;
    for (;;) {
        answer_text.assign(255, ' ');
        std::int32_t n = 1;
        rchars("Options ( ? pour le help) ", answer_text, n);
        const std::string given = answer_text.substr(0, static_cast<std::size_t>(n));
        if (given.find('?') != std::string::npos) {
            hcopts(0, given, o);
            continue;
        }
        hcopts(1, given, o);
        break;
    }
    std::string name = o.sizef > 0 ? o.namfil : std::string("/tmp/hard_copy");
    std::int32_t unit = 0;
    getunf(unit, name, ".ps");
    if (unit == 0) {
        // No file could be made: nothing is printed.
        wchars("HARD-COPY X11 : PAS DE FICHIER, PAS D'IMPRESSION");
        return;
    }
    // The print program writes the file itself: it is closed before the program starts.
    rt::close(unit);
    name = std::string(rt::trim(name));
    if (!o.imp)
        wchars("le PostScript est dans " + name);
    else if (!o.dlf)
        wchars("Impression sans destruction de " + name);
    else
        wchars("Impression et destruction de " + name);
    wchars(std::string(47, '-'));
    std::string window;
    x11hardcopy(window, 17);
    std::vector<std::string> args = {"prf_zeb", "-hardcopyX11", std::string(rt::trim(window)),
                                     "-" + std::string(rt::trim(o.forma)), o.horiz ? "-h" : "-v"};
    if (!o.paper) args.push_back("-slide");
    args.push_back(o.fcolor ? "-color" : o.gris ? "-gray" : "-bw");
    // -nd keeps the file and -np keeps the program from printing; the messages above follow the
    // same two flags.
    if (!o.dlf) args.push_back("-nd");
    const std::string printer(rt::trim(o.printer_name));
    if (!o.imp) {
        args.push_back("-np");
    } else if (!printer.empty()) {
        args.push_back("-printer");
        args.push_back(printer);
    }
    auto points = [](float v) {
        std::string s = std::to_string(pix(v * 28.333334));
        return s;
    };
    // The sizes given, as the options bounded them: on a horizontal sheet the x size is the
    // drawing's height, on a vertical one its width.
    const float sx = o.horiz ? o.hy : o.hx, sy = o.horiz ? o.hx : o.hy;
    if (o.xdef && o.ydef) {
        args.push_back("-sxy");
        args.push_back(points(sx));
        args.push_back(points(sy));
    } else if (o.xdef) {
        args.push_back("-sx");
        args.push_back(points(sx));
    } else if (o.ydef) {
        args.push_back("-sy");
        args.push_back(points(sy));
    }
    args.push_back("-f");
    args.push_back(name);
    (void)rt::run_program(args);
    wchars("FIN HARD-COPY X11 NEW");
}

} // namespace

// Draws a marker centred on (x, y) and returns 1, or returns 0 for a character that is no marker,
// which txtsrn_op then sets as text. Figures are line sets in units of the height around the
// origin, and a symbol combines up to three; figure 0 is empty and fills unused places.
std::int32_t zcentr(char c, float x, float y, float h, LineRoutine line) {
    struct Seg {
        float x1, y1, x2, y2;
    };
    static const std::vector<Seg> figures[7] = {
        {},
        {{0, -0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f, 0}},
        {{-0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f, 0.5f}},
        {{-0.5f, -0.5f, 0.5f, -0.5f},
         {0.5f, -0.5f, 0.5f, 0.5f},
         {0.5f, 0.5f, -0.5f, 0.5f},
         {-0.5f, 0.5f, -0.5f, -0.5f}},
        {{-0.433f, -0.25f, 0.433f, -0.25f}, {0.433f, -0.25f, 0, 0.5f}, {0, 0.5f, -0.433f, -0.25f}},
        {{0, -0.5f, 0.433f, 0.25f}, {0.433f, 0.25f, -0.433f, 0.25f}, {-0.433f, 0.25f, 0, -0.5f}},
        {{0, -0.5f, 0.5f, 0}, {0.5f, 0, 0, 0.5f}, {0, 0.5f, -0.5f, 0}, {-0.5f, 0, 0, -0.5f}},
    };
    struct Symbol {
        char c;
        std::array<int, 3> figs;
        float sx, sy;
    };
    static const Symbol symbols[] = {
        {'*', {1, 2, 0}, 1, 1}, {'+', {1, 0, 0}, 1, 1},       {'.', {1, 3, 6}, 0.2f, 0.2f},
        {'0', {1, 2, 3}, 1, 1}, {'O', {3, 0, 0}, 0.8f, 1},    {'X', {2, 0, 0}, 1, 1},
        {'^', {4, 0, 0}, 1, 1}, {'o', {1, 3, 0}, 0.4f, 0.5f}, {'x', {2, 3, 0}, 0.5f, 0.5f},
        {'|', {5, 0, 0}, 1, 1}, {'~', {4, 5, 0}, 1, 1},
    };
    for (const Symbol& s : symbols) {
        if (s.c != c) continue;
        // For '+' with height 0.4 at (5, 5), figure 1 gives the lines (5, 4.8) to (5, 5.2) and
        // (4.8, 5) to (5.2, 5).
        for (int f : s.figs)
            for (const Seg& g : figures[f])
                line(x + s.sx * h * g.x1, y + s.sy * h * g.y1, x + s.sx * h * g.x2,
                     y + s.sy * h * g.y2);
        return 1;
    }
    return 0;
}

// Places a text along a direction given in quarter turns, so d = 1 is 90 degrees. The characters
// are h apart. The start is moved back by dx of the length along the text and by dy of the height
// across it, so dx 0.5 centres the text along its direction.
void ztxt(std::string_view text, std::int32_t n, float x, float y, float d, float dx, float dy,
          float h, CharRoutine mark) {
    n = std::clamp(n, 0, static_cast<std::int32_t>(text.size()));
    if (n == 0) return;
    // fmod keeps the sign, so a negative angle is brought into 0 to 2 pi for the comparison below:
    // d = -1 becomes 270 degrees.
    double theta = std::fmod(PI * d / 2, 2 * PI);
    if (theta < 0) theta += 2 * PI;
    const double L = static_cast<double>(n) * h;
    double x0 = x - (L * std::cos(theta) * dx - h * std::sin(theta) * dy);
    double y0 = y - (L * std::sin(theta) * dx + h * std::cos(theta) * dy);
    const bool forward = theta <= 1.178097 || theta >= 4.612389;
    for (std::int32_t k = 1; k <= n; ++k) {
        // Where the direction runs backwards the last character is placed first, so that the text
        // does not read in reverse: AB at 180 degrees puts B at the start and A one step to its
        // left.
        const char c = text[static_cast<std::size_t>(forward ? k - 1 : n - k)];
        mark(c, static_cast<float>(x0), static_cast<float>(y0));
        x0 += L * std::cos(theta) / n;
        y0 += L * std::sin(theta) / n;
    }
}

// Codes -3 to -1 work without an open device. An unknown code is reported, while the codes that
// share a bare return are accepted without effect.
void perifx11(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
              Ints status, rt::Chars text) {
    X11Drv& d = ds();
    perx11.w[19] = 0;
    if (code >= 2 && code <= 36 && !x11open()) {
        // Nothing to draw into before the device is opened (the cursor question aside).
        if (code == 30) answer(i1, 0, 0);
        return;
    }
    if (x11open() && ++d.counter >= 50000) {
        d.counter = 0;
        x11verif(code);
    }
    switch (code) {
    case -3:
        defaults(status, text);
        return;
    case -2:
        dialogue(status, text);
        return;
    case -1:
        wchari(arg(i1, 0), "X_WINDOW VERSION 11 (entrees possibles)");
        return;
    case 1:
        open_device(status, text);
        return;
    case 2:
        ligh3(i1, i2, i3);
        return;
    case 3:
        draw3_op(i1, r1);
        return;
    case 4:
        linsrn_op(r1, r2);
        return;
    case 5:
        txtsrn_op(r1, i1, text);
        return;
    case 8:
        drw3tx_op(r1, r2, i1);
        return;
    case 9:
        // From here to code 10 linsrn_op stores points instead of drawing.
        d.collecting = true;
        d.left_buf.clear();
        d.right_buf.clear();
        return;
    case 10:
        finfac_op();
        return;
    case 11:
        x11setplanmask(0);
        x11clean();
        return;
    case 12:
    case 20:
        viderbuff();
        return;
    case 6:
    case 7:
    case 13:
    case 14:
    case 15:
    case 16:
    case 36:
        return;
    case 17:
        // The size is asked for again, so a resized window gives its new area and new y pixels,
        // which count from w[18].
        x11szscrn(perx11.w[17], perx11.w[18]);
        area_words();
        for (std::size_t k = 0; k < 4; ++k)
            answer(r1, k, perx11.area[k + 1]);
        return;
    case 18:
    case 19:
        answer(i2, 0, 1);
        return;
    case 29:
    case 30:
    case 31:
    case 33:
        answer(i1, 0, 0);
        return;
    case 25:
        answer(i1, 0, d.ncol);
        return;
    case 34:
        answer(i1, 0, d.current);
        return;
    case 32:
        d.dx = arg(r1, 0);
        d.dy = arg(r1, 1);
        return;
    case 21:
        x11enddev(arg(i1, 0));
        return;
    case 22:
        stereo_op(i1, i2);
        return;
    case 23: {
        const auto k = static_cast<std::size_t>(std::clamp(d.current, 0, NCOL - 1));
        answer(r1, 0, d.r[k]);
        answer(r2, 0, d.v[k]);
        answer(r3, 0, d.b[k]);
        return;
    }
    case 24:
        setcol_op(arg(r1, 0), arg(r2, 0), arg(r3, 0));
        return;
    case 26:
        // Refused with 1 in stereo, where the live table holds the ramps and the saved one would
        // later overwrite the change, and also on fixed or grey tables.
        if (!d.stereo && d.tablechoice == 0 && d.colour == 1) {
            std::int32_t st = 0;
            const std::int32_t first = std::clamp(arg(i1, 0), 0, d.ncol - 1);
            const std::int32_t last = std::clamp(arg(i2, 0), 0, d.ncol - 1);
            x11changecolormap(r1, r2, r3, d.r, d.v, d.b, first, last, st);
            answer(i3, 0, st);
        } else {
            answer(i3, 0, 1);
        }
        return;
    case 27: {
        const std::int32_t first = std::clamp(arg(i1, 0), 0, NCOL - 1);
        const std::int32_t last = std::clamp(arg(i2, 0), 0, NCOL - 1);
        for (std::int32_t k = first; k <= last; ++k) {
            // Answers count from 0 at first, so entries 16 to 31 fill r1[0] to r1[15].
            const auto j = static_cast<std::size_t>(k - first), e = static_cast<std::size_t>(k);
            answer(r1, j, d.r[e]);
            answer(r2, j, d.v[e]);
            answer(r3, j, d.b[e]);
        }
        return;
    }
    case 28:
        cliphd_op(r1, i1);
        return;
    case 35:
        hardcopy_op();
        return;
    default:
        wchari(code, "  ERREUR PERIF X11 . CODOP INCONNU");
        return;
    }
}

} // namespace gfx
