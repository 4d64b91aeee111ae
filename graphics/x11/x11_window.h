// The layer between the X11 drivers and the X11 client library: the display connection, the
// one graphics window, its graphics context, its colour map and its fonts, and drawing in
// window pixels. The X handles live in this layer's state, never in the drivers' words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct X11Creation {
    // Dialogue (terminal) rectangle and graphics rectangle, in pixels.
    std::int32_t xpad = 0, ypad = 0, wpad = 0, hpad = 0;
    std::int32_t xaff = 0, yaff = 0, waff = 0, haff = 0, border = 0;
    std::int32_t ncol = 4096; // in: colours wanted; out: colours available
    std::int32_t nplanes = 0; // out: bits per colour component
    std::int32_t colour = 0;  // out: 1 on a colour display
    std::int32_t stereo = 0;  // out: 1 when stereo by plane masks is possible
    std::int32_t maxfonts = 512;
    std::int32_t tablechoice = 0;   // 0 own colour table, 1 the system's first colours kept
    std::vector<std::string> names; // out: the font names
};

// Opens the display named by name up to its first blank; when it cannot be opened, the two
// lines on the standard output and exit status 1.
void x11opendisplay(std::string_view name);
void x11ecran(std::int32_t& wmil, std::int32_t& hmil, std::int32_t& wpx, std::int32_t& hpx);
void x11fen(std::int32_t& x, std::int32_t& y, std::int32_t& w, std::int32_t& h,
            std::int32_t& border, std::int32_t& borderh);
void x11device(X11Creation& c);
void x11initrvb(std::int32_t n, std::span<float> r, std::span<float> v, std::span<float> b,
                std::int32_t& color, std::int32_t& icolor);
void x11changecolormap(std::span<const float> r, std::span<const float> v, std::span<const float> b,
                       std::span<float> tr, std::span<float> tv, std::span<float> tb,
                       std::int32_t first, std::int32_t last, std::int32_t& status);
void x11loadcolor(std::int32_t k);
void x11blackwhite(std::int32_t flag);
void x11setplanmask(std::int32_t m);
void x11loadfont(std::int32_t k, std::string& name);
void x11textextend(std::string_view text, std::int32_t n, std::int32_t& width,
                   std::int32_t& ascent);
void x11draw3(std::int32_t type);
void x11thick(std::int32_t w);
void x11linsrn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void x11txtsrn(std::string_view text, std::int32_t n, std::int32_t x, std::int32_t y);
void x11mark(char c, std::int32_t x, std::int32_t y);
void x11facette(std::span<const std::int32_t> xy, std::int32_t n); // n points, x y pairs
void x11cliphard(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
void x11clean();
void viderbuff();
void x11szscrn(std::int32_t& w, std::int32_t& h);
void x11verif(std::int32_t code);
void x11hardcopy(std::string& text, std::int32_t n);
void x11enddev(std::int32_t n);
void x11draw1car(char c, float x, float y);
void x11flinsrn(float x1, float y1, float x2, float y2);
// Discards every event already queued.
void FlushEvent();

// For the input driver: the next event of interest (see the input driver) and whether a
// display is open.
struct X11Event {
    enum Kind { KeyDown, KeyUp, ButtonUp, Exposed, Reconfigured, Nothing } kind = Nothing;
    int key = 0;      // key code (signed byte) or button number
    int x = 0, y = 0; // pixels
    bool has_text = false;
    unsigned long keysym = 0;
};
X11Event x11nextevent();
bool x11open();
// The window number, for tests and the hard copy.
unsigned long x11windowid();

} // namespace gfx
