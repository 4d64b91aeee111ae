// The routines that send one output operation each, with the argument passing of their code.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/blocks.h"
#include "graphics/dispatch.h"
#include "graphics/output.h"

namespace gfx {

namespace {

// Each routine here becomes one perfgn call with an operation code, three real slots, three
// integer slots, a status and a text. Slots an operation does not use are filled from a local
// Scratch, and answers come back through the Scratch or through variables passed with one(). Line
// type and thickness are shared in zeb8 and zeb14, so draw3 and thick each resend the value the
// other stored. stereo sets zebstr.mode, which doubled reads to decide whether linsrn and txtsrn
// send their operation once or twice.
void send(std::int32_t code, Scratch& s) {
    perfgn(code, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
}

// Sends a device operation once, or once per colour plane (4 then 2) when stereo is on.
template <class F> void doubled(F&& op) {
    if (zebstr.mode != 0) {
        // The -1 arguments leave intensity and colour unchanged, so just the plane switches
        // between the two passes.
        ligh3(-1, 4, -1);
        op();
        ligh3(-1, 2, -1);
        op();
    } else {
        op();
    }
}

} // namespace

void draw3(std::int32_t itype) {
    zeb8 = itype;
    Scratch s;
    float t[2] = {zeb14, zeb14};
    std::int32_t type = itype;
    perfgn(OP_DRAW3, Reals(t, 1), Reals(t + 1, 1), s.r3(), one(type), s.i2(), s.i3(), s.status(),
           s.text());
}

void thick(float t) {
    // The magnitude is kept, so thick(-0.5) stores 0.5. OP_DRAW3 carries type and thickness
    // together, which is why the stored type goes out again below.
    zeb14 = std::fabs(t);
    Scratch s;
    float w[2] = {zeb14, zeb14};
    std::int32_t type = zeb8;
    perfgn(OP_DRAW3, Reals(w, 1), Reals(w + 1, 1), s.r3(), one(type), s.i2(), s.i3(), s.status(),
           s.text());
}

void ligh3(std::int32_t intens, std::int32_t plane, std::int32_t icol) {
    Scratch s;
    perfgn(OP_LIGH3, s.r1(), s.r2(), s.r3(), one(intens), one(plane), one(icol), s.status(),
           s.text());
}

void drw3tx(float h, float ang, std::int32_t ifont) {
    zeb3tx.height = h;
    zeb3tx.direction = ang;
    zeb3tx.font = ifont;
    Scratch s;
    perfgn(OP_DRW3TX, one(h), one(ang), s.r3(), one(ifont), s.i2(), s.i3(), s.status(), s.text());
}

void ctrtxt(float dx, float dy) {
    Scratch s;
    float d[2] = {dx, dy};
    perfgn(OP_CTRTXT, Reals(d, 2), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
}

void setcol(float r, float g, float b) {
    Scratch s;
    perfgn(OP_SETCOL, one(r), one(g), one(b), s.i1(), s.i2(), s.i3(), s.status(), s.text());
}

void inqcol(float& r, float& g, float& b) {
    Scratch s;
    // The array starts from the caller's values, so a component the device does not write comes
    // back unchanged.
    float c[3] = {r, g, b};
    perfgn(OP_INQCOL, one(c[0]), one(c[1]), one(c[2]), s.i1(), s.i2(), s.i3(), s.status(),
           s.text());
    r = c[0];
    g = c[1];
    b = c[2];
}

void inbcol(std::int32_t& n) {
    Scratch s;
    perfgn(OP_INBCOL, s.r1(), s.r2(), s.r3(), one(n), s.i2(), s.i3(), s.status(), s.text());
}

void inqnco(std::int32_t& n) {
    Scratch s;
    perfgn(OP_INQNCO, s.r1(), s.r2(), s.r3(), one(n), s.i2(), s.i3(), s.status(), s.text());
}

void settbc(std::span<float> r, std::span<float> g, std::span<float> b, std::int32_t k1,
            std::int32_t k2, std::int32_t& ierr) {
    Scratch s;
    perfgn(OP_SETTBC, r, g, b, one(k1), one(k2), one(ierr), s.status(), s.text());
}

void inqtbc(std::span<float> r, std::span<float> g, std::span<float> b, std::int32_t k1,
            std::int32_t k2) {
    Scratch s;
    perfgn(OP_INQTBC, r, g, b, one(k1), one(k2), s.i3(), s.status(), s.text());
}

void inqfac(std::int32_t& ifill) {
    Scratch s;
    s.i[0] = 1; // no answer (no device) means no filling
    send(OP_INQFAC, s);
    // The answer is inverted: 0 from the device gives 1 to the caller, and the preset 1 gives 0.
    ifill = s.i[0] == 0 ? 1 : 0;
}

void inqcur(std::int32_t& icur) {
    Scratch s;
    // Preset for the same reason as in inqfac: with no answer, icur becomes 0.
    s.i[0] = 1;
    send(OP_INQCUR, s);
    icur = s.i[0] == 0 ? 1 : 0;
}

void inqmqt(std::int32_t& n) {
    Scratch s;
    perfgn(OP_INQMQT, s.r1(), s.r2(), s.r3(), one(n), s.i2(), s.i3(), s.status(), s.text());
}

void clean() {
    Scratch s;
    send(OP_CLEAN, s);
}

void dsplay(std::int32_t mode) {
    // Must be stored before the call, because the mode travels in zeb18, whose word takes the
    // place of the usual status slot.
    zeb18[1] = mode;
    Scratch s;
    perfgn(OP_DSPLAY, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), zeb18.words(1, 1), s.text());
}

void hardcp(std::int32_t a, std::int32_t b) {
    Scratch s;
    perfgn(OP_HARDCP, s.r1(), s.r2(), s.r3(), one(a), one(b), s.i3(), s.status(), s.text());
}

void commen(std::string_view text) {
    Scratch s;
    std::string t(text);
    // An empty text is replaced by one blank so that there is a character to pass, while n below
    // still counts the original text and is 0.
    if (t.empty()) t = " ";
    std::int32_t n = static_cast<std::int32_t>(text.size());
    perfgn(OP_COMMEN, s.r1(), s.r2(), s.r3(), one(n), s.i2(), s.i3(), s.status(),
           rt::Chars{t.data(), t.size()});
}

void debfac(std::int32_t icol) {
    Scratch s;
    perfgn(OP_DEBFAC, s.r1(), s.r2(), s.r3(), one(icol), s.i2(), s.i3(), s.status(), s.text());
}

void finfac() {
    Scratch s;
    send(OP_FINFAC, s);
}

void cliphd(std::int32_t on) {
    Scratch s;
    std::int32_t flag = on != 0 ? 1 : 0;
    // The first real slot is taken straight from zeb1, so that block must already hold the values
    // to send.
    perfgn(OP_CLIPHD, zeb1.words(33, 4), s.r2(), s.r3(), one(flag), s.i2(), s.i3(), s.status(),
           s.text());
}

namespace {

// Device coordinates are held within what every device can turn into its own integers; a
// point that is not a number is not sent.
constexpr float DEVICE_BOUND = 1.0e5f;

bool bounded(float& v) {
    // This test has to come before the clamp, whose comparisons are false for NaN and would let it
    // through. Infinities are held like other large values: 250000 becomes 100000.
    if (std::isnan(v)) return false;
    v = std::clamp(v, -DEVICE_BOUND, DEVICE_BOUND);
    return true;
}

} // namespace

void send_linsrn(float x1, float y1, float x2, float y2) {
    // One NaN drops the whole line. The coordinates are by-value parameters, so clamping them does
    // not alter what the second stereo pass receives.
    if (!bounded(x1) || !bounded(y1) || !bounded(x2) || !bounded(y2)) return;
    Scratch s;
    float a[2] = {x1, y1};
    float b[2] = {x2, y2};
    perfgn(OP_LINSRN, Reals(a, 2), Reals(b, 2), s.r3(), s.i1(), s.i2(), s.i3(), s.status(),
           s.text());
}

void send_txtsrn(std::string_view text, std::int32_t n, float x, float y) {
    if (!bounded(x) || !bounded(y)) return;
    Scratch s;
    float p[2] = {x, y};
    std::string t(text);
    if (t.empty()) t = " ";
    std::int32_t len = n;
    perfgn(OP_TXTSRN, Reals(p, 2), Reals(p, 2), s.r3(), one(len), s.i2(), s.i3(), s.status(),
           rt::Chars{t.data(), t.size()});
}

void linsrn(float x1, float y1, float x2, float y2) {
    doubled([&] { send_linsrn(x1, y1, x2, y2); });
}

void txtsrn(std::string_view text, std::int32_t n, float x, float y) {
    doubled([&] { send_txtsrn(text, n, x, y); });
}

std::int32_t stereo(std::int32_t mode, float sep) {
    Scratch s;
    if (mode != 0) {
        // Updated even when stereo is already on, so a second call can change the separation
        // without sending OP_STEREO again.
        zebstr.separation = std::fabs(sep);
        if (zebstr.mode != 0) return 0;
        s.i[0] = 1;
        send(OP_STEREO, s);
        // i[0] carries the request and i[1] the refusal. The mode is stored after this check, so a
        // refused request leaves drawing single.
        if (s.i[1] != 0) {
            zebstr.mode = 0;
            return s.i[1];
        }
        zebstr.mode = mode;
        return 0;
    }
    if (zebstr.mode == 0) return 0;
    s.i[0] = 0;
    send(OP_STEREO, s);
    // Switching off ignores any answer from the device and always returns 0.
    zebstr.mode = 0;
    return 0;
}

} // namespace gfx
