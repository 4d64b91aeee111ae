// The X11 window layer. X protocol errors are caught by an error handler that only notes them,
// so that a stale WINDOWID is reported as such; a lost display connection ends the run with a
// message and exit status 1.
#include "graphics/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/startup.h"
#include "graphics/colours.h"
#include "graphics/x11/x11_driver.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace gfx {

namespace {

// Keeps one display connection, one window and one graphics context in a single shared state, and
// turns drawing calls into Xlib requests on them. The display is opened first, then the terminal
// window is measured if there is one, then the graphics window is created with its colours and
// fonts; drawing and event reading need all of that in place. Colours pass through a table of
// floats and a parallel table of X cells, and drawing by colour number takes its pixel from the
// cells. Closing puts the terminal back and clears the handles, so the same state can serve a
// later opening.
constexpr int NCELLS = 4096;

// The float tables hold the colours as they were asked for, while cells holds what is exchanged
// with the server. Both are indexed by colour number and must be changed together, which set_cell
// does.
struct X11State {
    Display* dpy = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int vclass = TrueColor;
    Colormap color_map = 0, color_map_sys = 0;
    // True when color_map was created here and so has to be freed at closing; the system map must
    // not be.
    bool own_map = false;
    std::vector<float> red = std::vector<float>(NCELLS), green = std::vector<float>(NCELLS),
                       blue = std::vector<float>(NCELLS);
    std::vector<XColor> cells = std::vector<XColor>(NCELLS);
    // Pixel values, not colour numbers: on a TrueColor display the two differ.
    unsigned long foreground = 0, background = 0;
    Font font_id = 0;
    std::vector<std::string> listfonts;
    int line_width = 0, line_style = LineSolid;
    // The terminal window and its geometry at opening.
    bool have_terminal = false;
    // This window belongs to another program. It is only moved and resized, and the geometry below
    // serves to put it back.
    Window init_window = 0;
    int x_init = 0, y_init = 0;
    unsigned int width_init = 0, height_init = 0;
    // Positions counted from the start of the table last built, not from cell 0; -1 means that no
    // such entry was found.
    int last_white = -1, last_black = -1;
};

// The state is built on the first call and lives until the program ends, so values from an earlier
// opening remain until they are reset.
X11State& xs() {
    static X11State s;
    return s;
}

// Holds the latest X error code. Whoever wants to test a request sets it to 0 beforehand.
int last_error = 0;

// Xlib ignores the value returned. Without this handler its default one would end the program at
// the first protocol error.
int note_error(Display*, XErrorEvent* e) {
    last_error = e->error_code;
    return 0;
}

// Xlib does not expect this handler to return, since the connection can no longer be used.
int lost_display(Display*) {
    rt::write_record(6, "Perif-x11: connection to the display lost ! ");
    rt::exit_process(1);
}

void say(std::string_view line) {
    rt::write_record(6, line);
}

// X coordinates are 16-bit: every pixel value sent is held within them.
short clamp16(std::int64_t v) {
    // Clamping comes before the cast: 40000 becomes 32767, whereas a bare cast would wrap it to
    // -25536 and send the point to the opposite side.
    return static_cast<short>(std::clamp<std::int64_t>(v, -32768, 32767));
}
// For widths and heights, which X holds unsigned: a negative size becomes 0 instead of a huge one.
unsigned short clampu16(std::int64_t v) {
    return static_cast<unsigned short>(std::clamp<std::int64_t>(v, 0, 65535));
}

// The floats are stored unclamped and only the X cell is limited to 0..1. A component of 0.5 gives
// 32767, as 32767.5 is truncated. The pixel is set back to the colour number, so on a TrueColor
// display x11writecolormap must follow before the cell is used for drawing.
void set_cell(int k, float r, float g, float b) {
    X11State& s = xs();
    const auto i = static_cast<std::size_t>(k);
    s.red[i] = r;
    s.green[i] = g;
    s.blue[i] = b;
    XColor& c = s.cells[i];
    c.pixel = static_cast<unsigned long>(k);
    c.red = static_cast<unsigned short>(std::clamp(r, 0.0f, 1.0f) * 65535);
    c.green = static_cast<unsigned short>(std::clamp(g, 0.0f, 1.0f) * 65535);
    c.blue = static_cast<unsigned short>(std::clamp(b, 0.0f, 1.0f) * 65535);
    c.flags = DoRed | DoGreen | DoBlue;
}

// The colour table of n entries from entry first on, noting the last white and black ones.
void x11makecolors(int first, int n) {
    X11State& s = xs();
    std::vector<float> r(static_cast<std::size_t>(std::max(n, 0))), v(r.size()), b(r.size());
    // These two sizes are perfect cubes, 10 and 16 levels per component, and get a regular colour
    // cube with blue varying fastest. With 1000 entries, number 357 is red 3/9, green 5/9, blue
    // 7/9; entry 0 is black and entry 999 white.
    if (n == 1000 || n == 4096) {
        const int m = n == 1000 ? 10 : 16;
        int k = 0;
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j)
                for (int l = 0; l < m; ++l, ++k) {
                    r[static_cast<std::size_t>(k)] = static_cast<float>(i) / (m - 1);
                    v[static_cast<std::size_t>(k)] = static_cast<float>(j) / (m - 1);
                    b[static_cast<std::size_t>(k)] = static_cast<float>(l) / (m - 1);
                }
    } else {
        zcolor(r, v, b, n);
    }
    // Entries that would fall beyond the cell table are dropped.
    for (int k = 0; k < n && first + k < NCELLS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        set_cell(first + k, r[i], v[i], b[i]);
        // Exact comparison works for the cube, whose top level is m-1 divided by itself, exactly
        // 1. When several entries match, the last one wins.
        if (r[i] == 1 && v[i] == 1 && b[i] == 1) s.last_white = k;
        if (r[i] == 0 && v[i] == 0 && b[i] == 0) s.last_black = k;
    }
}

// Same scheme as x11makecolors with a grey ramp; the red component alone decides what counts as
// white or black.
void x11makegreys(int first, int n) {
    X11State& s = xs();
    std::vector<float> r(static_cast<std::size_t>(std::max(n, 0))), v(r.size()), b(r.size());
    zgrey(r, v, b, n);
    for (int k = 0; k < n && first + k < NCELLS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        set_cell(first + k, r[i], v[i], b[i]);
        if (r[i] == 1) s.last_white = k;
        if (r[i] == 0) s.last_black = k;
    }
}

// Loads the first n colours of the system map into both tables. The pixel fields are filled in
// first because XQueryColors takes them as the list of cells to look up.
void read_default(int n) {
    X11State& s = xs();
    for (int k = 0; k < n; ++k)
        s.cells[static_cast<std::size_t>(k)].pixel = static_cast<unsigned long>(k);
    XQueryColors(s.dpy, s.color_map_sys, s.cells.data(), n);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        s.red[i] = s.cells[i].red / 65535.0f;
        s.green[i] = s.cells[i].green / 65535.0f;
        s.blue[i] = s.cells[i].blue / 65535.0f;
        s.cells[i].flags = DoRed | DoGreen | DoBlue;
    }
}

// Stores cells first..last: into the own map, or allocated one by one on a TrueColor display,
// whose pixels are then the allocated ones.
void x11writecolormap(int first, int last) {
    X11State& s = xs();
    // An empty range is normal here: x11changecolormap arrives with one when it was given no
    // colours.
    if (last < first) return;
    if (s.vclass == TrueColor) {
        // XAllocColor overwrites the pixel of the cell with the one the server grants, which is
        // why drawing must go through cells and not use the colour number directly.
        for (int k = first; k <= last; ++k)
            XAllocColor(s.dpy, s.color_map, &s.cells[static_cast<std::size_t>(k)]);
    } else {
        // One request for the whole range. It needs writable cells, which the maps created with
        // AllocAll provide.
        XStoreColors(s.dpy, s.color_map, &s.cells[static_cast<std::size_t>(first)],
                     last - first + 1);
    }
}

} // namespace

bool x11open() {
    return xs().dpy != nullptr;
}

unsigned long x11windowid() {
    return xs().window;
}

void x11opendisplay(std::string_view name) {
    // Without a blank, find gives npos and substr keeps the whole name.
    const std::string n(name.substr(0, name.find(' ')));
    // Both handlers are installed before the connection is opened, so they already cover its first
    // requests.
    XSetErrorHandler(note_error);
    XSetIOErrorHandler(lost_display);
    xs().dpy = XOpenDisplay(n.c_str());
    if (!xs().dpy) {
        say("Perif-x11: Couldn't open display ! ");
        say("   XOpenDisplay (\"" + n + "\") ");
        base::stop_error();
    }
}

// Millimetres and pixels of the default screen. The display must be open, since the macros read
// the connection structure.
void x11ecran(std::int32_t& wmil, std::int32_t& hmil, std::int32_t& wpx, std::int32_t& hpx) {
    Display* d = xs().dpy;
    const int scr = DefaultScreen(d);
    wmil = DisplayWidthMM(d, scr);
    hmil = DisplayHeightMM(d, scr);
    wpx = DisplayWidth(d, scr);
    hpx = DisplayHeight(d, scr);
}

void x11fen(std::int32_t& x, std::int32_t& y, std::int32_t& w, std::int32_t& h,
            std::int32_t& border, std::int32_t& borderh) {
    X11State& s = xs();
    s.have_terminal = false;
    x = y = w = h = 0;
    // Border sizes reported when no terminal window can be measured.
    border = 8;
    borderh = 20;
    const auto id = rt::getenv("WINDOWID");
    if (!id) {
        say(" WE COULD NOT CHANGE THE WINDOW SIZE");
        return;
    }
    say(" WINDOWID= \"" + *id + "\"");
    unsigned long number = 0;
    // At most 19 decimal digits are accepted, so the number cannot overflow a 64-bit unsigned
    // long. An empty value or any other character, such as the x of a hexadecimal number, makes it
    // invalid.
    bool numeric = !id->empty() && id->size() < 20;
    for (char c : *id)
        if (c < '0' || c > '9')
            numeric = false;
        else
            number = number * 10 + static_cast<unsigned long>(c - '0');
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned int gw = 0, gh = 0, gb = 0, gd = 0;
    // Cleared just before the request so that an older error is not taken for this one.
    // XGetGeometry waits for its reply, so an error about the window has reached the handler by
    // the time it returns.
    last_error = 0;
    const bool got = numeric && XGetGeometry(s.dpy, number, &root, &gx, &gy, &gw, &gh, &gb, &gd) &&
                     last_error == 0;
    if (!got) {
        say(" WE COULD NOT CHANGE THE WINDOW SIZE (PB WINDOWID) ");
        return;
    }
    s.have_terminal = true;
    s.init_window = number;
    x = gx;
    y = gy;
    w = static_cast<std::int32_t>(gw);
    h = static_cast<std::int32_t>(gh);
    border = static_cast<std::int32_t>(gb);
    borderh = 0;
    s.x_init = gx;
    s.y_init = gy;
    s.width_init = gw;
    s.height_init = gh;
    int tx = 0, ty = 0;
    Window child = 0;
    // XGetGeometry gives a position relative to the parent, this call one relative to the root.
    // For a window placed directly on the root at 100 with a border of 2, the origin translates to
    // 102 and the test below finds them equal; inside a frame they differ, and the root position
    // is the one kept.
    XTranslateCoordinates(s.dpy, number, root, 0, 0, &tx, &ty, &child);
    if (x + border != tx) {
        // Framed by a window manager.
        border = 10;
        borderh = 22;
        x = s.x_init = tx;
        y = s.y_init = ty;
    }
}

void x11device(X11Creation& c) {
    X11State& s = xs();
    Display* d = s.dpy;
    const int scr = DefaultScreen(d);
    if (s.have_terminal) {
        XWindowChanges ch{};
        ch.x = c.xpad;
        ch.y = c.ypad;
        // X rejects a window of zero width or height, hence the minimum of 1.
        ch.width = std::max(1, c.wpad);
        ch.height = std::max(1, c.hpad);
        XConfigureWindow(d, s.init_window, CWX | CWY | CWWidth | CWHeight, &ch);
    }
    s.visual = DefaultVisual(d, scr);
    s.color_map_sys = DefaultColormap(d, scr);
    c.colour = 0;
    c.stereo = 0;
    c.nplanes = s.visual->bits_per_rgb;
    s.vclass = s.visual->c_class;
    // Reset because the state may still hold values from an earlier opening.
    s.own_map = false;
    s.last_white = s.last_black = -1;
    const int entries = s.visual->map_entries;
    int offset = 0; // the first entry of the table built (system colours kept before it)
    if (s.vclass == DirectColor) {
        say("DirectColor : not yet implemented in ZEB");
        say("Essai de convertion en PseudoColor...");
    }
    switch (s.vclass) {
    case StaticGray:
        say("StaticGray ");
        s.color_map = s.color_map_sys;
        c.ncol = std::min(c.ncol, entries);
        read_default(c.ncol);
        x11makegreys(0, c.ncol);
        break;
    case GrayScale: {
        say("GrayScale : ");
        // AllocAll gives this client every cell of the map as writable, which XStoreColors
        // requires.
        s.color_map = XCreateColormap(d, RootWindow(d, scr), s.visual, AllocAll);
        s.own_map = true;
        c.ncol = std::min(c.ncol, entries);
        // Read before the ramp is built: the ramp then overwrites the entries from offset on and
        // leaves the first ones as the system has them.
        read_default(c.ncol);
        offset = c.tablechoice == 1 ? 16 : 2;
        // Keeps the length of the ramp from going negative on a very small map.
        offset = std::min(offset, c.ncol);
        x11makegreys(offset, c.ncol - offset);
        for (int k = 0; k < offset; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // The system colours kept are turned into greys by luminance. The weights add up to 1,
            // so white stays about 1 while pure red becomes 0.3.
            const float g = 0.3f * s.red[i] + 0.59f * s.green[i] + 0.11f * s.blue[i];
            set_cell(k, g, g, g);
        }
        x11writecolormap(0, c.ncol - 1);
        break;
    }
    case StaticColor:
        say("StaticColor ");
        s.color_map = s.color_map_sys;
        c.ncol = std::min(c.ncol, entries);
        read_default(c.ncol);
        x11makecolors(0, c.ncol);
        c.colour = 1;
        break;
    case TrueColor:
        say("TrueColors  : NOT YET WELL IMPLEMENTED IN ZEB");
        say("Essai de TrueColor... ON FAIT COMME SI PSEUDO_COLOR...");
        // A fixed 256 entry table stands in for a colour map, whatever number was asked for;
        // writing it replaces the numbers in cells by real pixels.
        c.ncol = 256;
        s.color_map = s.color_map_sys;
        x11makecolors(0, 256);
        x11writecolormap(0, 255);
        c.colour = 1;
        break;
    default: // PseudoColor, and DirectColor handled as it
        say("PseudoColor : ");
        s.color_map = XCreateColormap(d, RootWindow(d, scr), s.visual, AllocAll);
        s.own_map = true;
        c.ncol = std::min(c.ncol, entries);
        if (c.tablechoice == 0) {
            // The masks of x11setplanmask split eight planes into two groups of four, and eight
            // planes need 256 entries.
            if (entries >= 256) c.stereo = 1;
            x11makecolors(0, c.ncol);
        } else {
            read_default(c.ncol);
            // The first 16 system colours are copied into the new map and the own table starts
            // after them.
            offset = std::min(16, c.ncol);
            x11makecolors(offset, c.ncol - offset);
        }
        x11writecolormap(0, c.ncol - 1);
        c.colour = 1;
        break;
    }
    const bool pseudo = s.vclass == PseudoColor || s.vclass == DirectColor;
    if (pseudo && c.ncol == 2) {
        s.foreground = BlackPixel(d, scr);
        s.background = WhitePixel(d, scr);
    } else if (s.vclass == StaticColor) {
        s.foreground = WhitePixel(d, scr);
        s.background = BlackPixel(d, scr);
    } else if (s.vclass == TrueColor) {
        // Allocated pixels, not colour numbers.
        s.background = s.cells[0].pixel;
        // With no white in the table, entry 0 is taken, which keeps the index valid.
        s.foreground = s.cells[static_cast<std::size_t>(std::max(s.last_white, 0))].pixel;
    } else {
        s.background = 0;
        // last_white counts from the start of the table built, so offset turns it into a cell
        // number: 239 with an offset of 16 is cell 255.
        s.foreground = static_cast<unsigned long>(std::max(s.last_white, 0) + offset);
    }
    say(" map_entries= " + std::to_string(entries) + "  nbcolo= " + std::to_string(c.ncol) +
        "  bits_per_rgb= " + std::to_string(c.nplanes) + " couleur = " + std::to_string(c.colour) +
        " stereo = " + std::to_string(c.stereo));
    say("     foreground= " + std::to_string(s.foreground) +
        "   background= " + std::to_string(s.background) + " ");
    if (c.ncol == 2) {
        say(" table couleur: r= " + std::to_string(s.red[0]) + " v= " + std::to_string(s.green[0]) +
            " b= " + std::to_string(s.blue[0]) + " ");
        say("              : r= " + std::to_string(s.red[1]) + " v= " + std::to_string(s.green[1]) +
            " b= " + std::to_string(s.blue[1]) + " ");
    }
    say(" foreground = " + std::to_string(s.foreground) +
        " background = " + std::to_string(s.background));

    XSetWindowAttributes at{};
    at.background_pixel = s.background;
    at.border_pixel = s.foreground;
    // Asks the server to keep the contents of covered parts; a server is free not to honour it.
    at.backing_store = Always;
    at.colormap = s.color_map;
    s.window = XCreateWindow(
        d, RootWindow(d, scr), c.xaff, c.yaff, static_cast<unsigned>(std::max(1, c.waff)),
        static_cast<unsigned>(std::max(1, c.haff)), static_cast<unsigned>(std::max(0, c.border)),
        DefaultDepth(d, scr), InputOutput, s.visual,
        CWBackPixel | CWBorderPixel | CWBackingStore | CWColormap, &at);
    const std::string title = "Zeb 3D Vormelk";
    XChangeProperty(d, s.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.c_str()),
                    static_cast<int>(title.size()));
    // Selected before the window is mapped: without StructureNotifyMask in force by then, the
    // MapNotify awaited below would not be delivered and the loop would not end.
    XSelectInput(d, s.window,
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     ExposureMask | StructureNotifyMask);
    XMapWindow(d, s.window);
    // Drawing starts once the window is on the screen.
    XEvent ev;
    do {
        // Takes structure events only; others, such as Expose, stay queued.
        XWindowEvent(d, s.window, StructureNotifyMask, &ev);
    } while (ev.type != MapNotify);

    int count = 0;
    // One font is enough to start with. The narrow pattern is tried first, then any font at all.
    char** one = XListFonts(d, "1*", 1, &count);
    if (!one || count == 0) {
        if (one) XFreeFontNames(one);
        one = XListFonts(d, "*", 1, &count);
    }
    if (!one || count == 0) {
        say("No font available !");
        base::stop_error();
    }
    // The font is loaded before the list is freed, as one[0] points into it.
    s.font_id = XLoadFont(d, one[0]);
    XFreeFontNames(one);

    XGCValues gv{};
    gv.function = GXcopy;
    gv.foreground = s.foreground;
    gv.background = s.background;
    gv.font = s.font_id;
    s.gc = XCreateGC(d, s.window, GCFunction | GCForeground | GCBackground | GCFont, &gv);
    // With the winding rule, parts of a polygon that overlap in the same direction are filled and
    // not left as holes.
    XSetFillRule(d, s.gc, WindingRule);
    s.line_width = 0;
    s.line_style = LineSolid;
    // Drops the events caused by creating and mapping the window, so that the input side does not
    // see them.
    FlushEvent();

    char** names = XListFonts(d, "*-iso88*", c.maxfonts, &count);
    if (!names || count == 0) {
        if (names) XFreeFontNames(names);
        names = XListFonts(d, "*", c.maxfonts, &count);
    }
    // Emptied first, since an earlier opening may have filled it. The position in this list is the
    // font number x11loadfont expects.
    s.listfonts.clear();
    for (int k = 0; k < count; ++k)
        s.listfonts.emplace_back(names[k]);
    if (names) XFreeFontNames(names);
    say("Nunber of fonts = " + std::to_string(s.listfonts.size()));
    c.names = s.listfonts;
}

void x11initrvb(std::int32_t n, std::span<float> r, std::span<float> v, std::span<float> b,
                std::int32_t& color, std::int32_t& icolor) {
    X11State& s = xs();
    // The count is limited by the table and by the shortest of the three spans.
    const std::size_t m = std::min(
        {static_cast<std::size_t>(std::clamp(n, 0, NCELLS)), r.size(), v.size(), b.size()});
    for (std::size_t k = 0; k < m; ++k) {
        r[k] = s.red[k];
        v[k] = s.green[k];
        b[k] = s.blue[k];
    }
    // The colour number of the foreground (under TrueColor, the white entry).
    const std::int32_t fg =
        s.vclass == TrueColor ? std::max(s.last_white, 0) : static_cast<std::int32_t>(s.foreground);
    color = icolor = fg;
}

// Colours r, v, b are counted from first, but tr, tv, tb are indexed by colour number: with first
// at 16, r[0] goes to tr[16] and to cell 16. With a writable map the change shows at once in what
// is already drawn; on TrueColor it affects later drawing only.
void x11changecolormap(std::span<const float> r, std::span<const float> v, std::span<const float> b,
                       std::span<float> tr, std::span<float> tv, std::span<float> tb,
                       std::int32_t first, std::int32_t last, std::int32_t& status) {
    X11State& s = xs();
    if (s.vclass != PseudoColor && s.vclass != TrueColor && s.vclass != DirectColor) {
        status = -1;
        return;
    }
    first = std::max(first, 0);
    last = std::min(last, NCELLS - 1);
    for (std::int32_t k = first; k <= last; ++k) {
        const auto j = static_cast<std::size_t>(k - first);
        if (j >= r.size() || j >= v.size() || j >= b.size()) {
            // The range is cut to the cells really set, so that no untouched cell is sent again.
            last = k - 1;
            break;
        }
        const auto e = static_cast<std::size_t>(k);
        if (e < tr.size()) tr[e] = r[j];
        if (e < tv.size()) tv[e] = v[j];
        if (e < tb.size()) tb[e] = b[j];
        set_cell(k, r[j], v[j], b[j]);
    }
    x11writecolormap(first, last);
    status = 0;
}

void x11loadcolor(std::int32_t k) {
    X11State& s = xs();
    // Goes through cells so that the same call serves colour maps and TrueColor pixels; a number
    // out of range takes the nearest end of the table.
    XSetForeground(s.dpy, s.gc,
                   s.cells[static_cast<std::size_t>(std::clamp(k, 0, NCELLS - 1))].pixel);
}

void x11blackwhite(std::int32_t flag) {
    X11State& s = xs();
    XSetForeground(s.dpy, s.gc, flag != 0 ? s.foreground : s.background);
}

void x11setplanmask(std::int32_t m) {
    X11State& s = xs();
    // 15 covers the four low planes and 240 the next four, so colour 53 (3 * 16 + 5) drawn under
    // mask 15 changes only the low part, to 5. The mask stays in force until the next call.
    XSetPlaneMask(s.dpy, s.gc, m == 2 ? 15 : m == 4 ? 240 : AllPlanes);
}

void x11loadfont(std::int32_t k, std::string& name) {
    X11State& s = xs();
    if (k < 0 || k >= static_cast<std::int32_t>(s.listfonts.size())) {
        say("x11loadfont : requested font not found, font unchanged");
        return;
    }
    const std::string& f = s.listfonts[static_cast<std::size_t>(k)];
    // The name is written over the caller's string without changing its length: a longer font name
    // is cut, and characters beyond a shorter one stay as they were.
    for (std::size_t i = 0; i < f.size() && i < name.size(); ++i)
        name[i] = f[i];
    if (s.font_id) XUnloadFont(s.dpy, s.font_id);
    s.font_id = XLoadFont(s.dpy, f.c_str());
    XSetFont(s.dpy, s.gc, s.font_id);
}

// The width is that of this text, but the ascent is that of the font, so it does not vary with the
// letters. XQueryTextExtents asks the server and waits for the answer on each call.
void x11textextend(std::string_view text, std::int32_t n, std::int32_t& width,
                   std::int32_t& ascent) {
    X11State& s = xs();
    const int len = std::clamp(n, 0, static_cast<std::int32_t>(text.size()));
    int dir = 0, asc = 0, desc = 0;
    XCharStruct overall{};
    XQueryTextExtents(s.dpy, s.font_id, text.data(), len, &dir, &asc, &desc, &overall);
    width = overall.width;
    ascent = asc;
}

void x11draw3(std::int32_t type) {
    X11State& s = xs();
    // On-off dashes leave their gaps untouched, while double dashes paint them in the background
    // colour.
    s.line_style = type == 0 ? LineSolid : type == 1 ? LineOnOffDash : LineDoubleDash;
    // The request sets width and style together, which is why the other one is remembered in the
    // state; x11thick relies on the same.
    XSetLineAttributes(s.dpy, s.gc, static_cast<unsigned>(s.line_width), s.line_style, CapButt,
                       JoinMiter);
}

void x11thick(std::int32_t w) {
    X11State& s = xs();
    // Width 0 is valid in X and means the thinnest line, drawn by the server's own method.
    s.line_width = std::clamp(w, 0, 1000);
    XSetLineAttributes(s.dpy, s.gc, static_cast<unsigned>(s.line_width), s.line_style, CapButt,
                       JoinMiter);
}

void x11linsrn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    X11State& s = xs();
    XDrawLine(s.dpy, s.window, s.gc, clamp16(x1), clamp16(y1), clamp16(x2), clamp16(y2));
}

void x11txtsrn(std::string_view text, std::int32_t n, std::int32_t x, std::int32_t y) {
    X11State& s = xs();
    const int len = std::clamp(n, 0, static_cast<std::int32_t>(text.size()));
    XDrawString(s.dpy, s.window, s.gc, clamp16(x), clamp16(y), text.data(), len);
}

void x11mark(char c, std::int32_t x, std::int32_t y) {
    X11State& s = xs();
    XDrawString(s.dpy, s.window, s.gc, clamp16(x), clamp16(y), &c, 1);
}

void x11facette(std::span<const std::int32_t> xy, std::int32_t n) {
    X11State& s = xs();
    // Limited to the complete pairs present: n = 4 with 6 values gives 3 points.
    const std::size_t m = std::min(static_cast<std::size_t>(std::max(n, 0)), xy.size() / 2);
    if (m == 0) return;
    std::vector<XPoint> pts(m);
    for (std::size_t k = 0; k < m; ++k)
        pts[k] = XPoint{clamp16(xy[2 * k]), clamp16(xy[2 * k + 1])};
    // Complex tells the server that the outline may cross itself. X closes the polygon, so the
    // first point need not be repeated.
    XFillPolygon(s.dpy, s.window, s.gc, pts.data(), static_cast<int>(m), Complex, CoordModeOrigin);
}

void x11cliphard(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    X11State& s = xs();
    // A negative width or height becomes 0, and an empty clip rectangle lets nothing be drawn. The
    // clip belongs to the graphics context and holds for all later drawing until replaced.
    XRectangle r{clamp16(x), clamp16(y), clampu16(w), clampu16(h)};
    XSetClipRectangles(s.dpy, s.gc, 0, 0, &r, 1, Unsorted);
}

void x11clean() {
    X11State& s = xs();
    XFlush(s.dpy);
    // Clearing uses the window's background pixel and ignores the clip of the graphics context.
    // The request stays in Xlib's buffer until something flushes it.
    XClearWindow(s.dpy, s.window);
}

// The flush comes last so that the raise leaves together with the drawing still buffered.
void viderbuff() {
    X11State& s = xs();
    XRaiseWindow(s.dpy, s.window);
    XFlush(s.dpy);
}

void x11szscrn(std::int32_t& w, std::int32_t& h) {
    X11State& s = xs();
    XWindowAttributes a{};
    // A window being resized may read 65535 for a moment; the question is not asked forever.
    for (int tries = 0; tries < 1000; ++tries) {
        XGetWindowAttributes(s.dpy, s.window, &a);
        if (a.width != 65535 && a.height != 65535) break;
    }
    w = a.width;
    h = a.height;
}

// A check to place between operations: it waits for the server, and code tells in the message
// which operation was under way.
void x11verif(std::int32_t code) {
    X11State& s = xs();
    XWindowAttributes a{};
    XGetWindowAttributes(s.dpy, s.window, &a);
    if (a.width == 65535 || a.height == 65535) {
        say("BUG P_X11 codop= " + std::to_string(code) + " ");
        base::tilt();
    }
}

void x11hardcopy(std::string& text, std::int32_t n) {
    static const char* hex = "0123456789abcdef";
    unsigned long id = xs().window;
    std::string digits;
    // Digits come out lowest first and are inserted in front: 42 gives a, then 2, hence 0x2a. The
    // loop runs at least once so that 0 yields 0x0.
    do {
        digits.insert(digits.begin(), hex[id % 16]);
        id /= 16;
    } while (id != 0);
    text = "0x" + digits;
    // Pads with blanks up to n characters; a longer text is not cut.
    if (static_cast<std::int32_t>(text.size()) < n) text.resize(static_cast<std::size_t>(n), ' ');
}

void x11enddev(std::int32_t n) {
    X11State& s = xs();
    // Makes a second call harmless, since dpy is cleared at the end.
    if (!s.dpy) return;
    // Done while the connection still exists; XCloseDisplay sends the requests still buffered.
    if (s.have_terminal) {
        XWindowChanges ch{};
        ch.x = s.x_init;
        ch.y = s.y_init;
        ch.width = static_cast<int>(std::max(1u, s.width_init));
        ch.height = static_cast<int>(std::max(1u, s.height_init));
        XConfigureWindow(s.dpy, s.init_window, CWX | CWY | CWWidth | CWHeight, &ch);
    }
    if (s.font_id) XUnloadFont(s.dpy, s.font_id);
    s.font_id = 0;
    if (s.gc) XFreeGC(s.dpy, s.gc);
    s.gc = nullptr;
    if (s.own_map) XFreeColormap(s.dpy, s.color_map);
    // The sign of n changes only the message: the connection is closed in both cases.
    if (n < 0)
        say("x11enddev: Temporary CloseDisplay ");
    else
        say("x11enddev: Total CloseDisplay (XPending= " + std::to_string(XPending(s.dpy)) + ")");
    // The graphics window is not destroyed separately, because the server removes it when the
    // connection closes.
    XCloseDisplay(s.dpy);
    s.dpy = nullptr;
    s.window = 0;
}

// The vertical axis is turned over, as window pixels count downward from the top. The scaled
// values are truncated toward zero before the subtraction, so 12.7 counts as 12; x11flinsrn does
// the same, which keeps marks and lines aligned.
void x11draw1car(char c, float x, float y) {
    const float p = perx11.p;
    x11mark(c, static_cast<std::int32_t>(p * x), perx11.w[18] - static_cast<std::int32_t>(p * y));
}

void x11flinsrn(float x1, float y1, float x2, float y2) {
    const float p = perx11.p;
    const std::int32_t H = perx11.w[18];
    x11linsrn(static_cast<std::int32_t>(p * x1), H - static_cast<std::int32_t>(p * y1),
              static_cast<std::int32_t>(p * x2), H - static_cast<std::int32_t>(p * y2));
}

void FlushEvent() {
    X11State& s = xs();
    if (!s.dpy) return;
    XEvent ev;
    // Only as many events are read as XPending has counted, so XNextEvent does not block. The
    // count is taken again because more may arrive meanwhile.
    for (int n = XPending(s.dpy); n > 0; n = XPending(s.dpy))
        for (int k = 0; k < n; ++k)
            XNextEvent(s.dpy, &ev);
}

X11Event x11nextevent() {
    X11State& s = xs();
    X11Event out;
    XEvent ev;
    // Waits until an event arrives. Events of no interest, button presses among them, come back as
    // Nothing, so a caller has to be ready to ask again.
    XNextEvent(s.dpy, &ev);
    switch (ev.type) {
    case KeyPress:
    case KeyRelease: {
        char buf[20] = {};
        KeySym sym = 0;
        const int n = XLookupString(&ev.xkey, buf, sizeof buf, &sym, nullptr);
        out.kind = ev.type == KeyPress ? X11Event::KeyDown : X11Event::KeyUp;
        out.x = ev.xkey.x;
        out.y = ev.xkey.y;
        out.has_text = n > 0;
        // The character is passed on as a signed byte, so code 233 arrives as -23. A key of 0 is
        // ambiguous by itself: has_text tells a real null character from a key without text, for
        // which keysym identifies the key.
        out.key = n > 0 ? static_cast<signed char>(buf[0]) : 0;
        out.keysym = sym;
        break;
    }
    case ButtonRelease:
        out.kind = X11Event::ButtonUp;
        out.key = static_cast<int>(ev.xbutton.button);
        out.x = ev.xbutton.x;
        out.y = ev.xbutton.y;
        break;
    case Expose:
        out.kind = X11Event::Exposed;
        break;
    case ConfigureNotify:
        out.kind = X11Event::Reconfigured;
        break;
    default:
        break;
    }
    return out;
}

} // namespace gfx
