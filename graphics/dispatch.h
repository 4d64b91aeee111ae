// The output and input dispatchers: every operation of the graphics library reaches the driver
// of the current device as an integer operation code and a fixed set of arguments.
//
// Output operations carry ten arguments: the code, three reals, three integers, a status word
// and a text. Each real or integer argument is a single value or the first element of an array,
// so here each one is a span: a driver reads and answers only what the span holds (an argument
// shorter than the code needs is taken as zero and not answered into). Input operations carry
// the same arguments without the status.
//
// Routing: output device 1 goes to the X11 driver, 2 to the PostScript driver, any other
// nonzero number to the null device; with no device (0) the dispatcher answers status = 2, the
// number of real drivers, and does nothing else. Input device 1 goes to the X11 input driver,
// every other number to the null input device. A driver registered for a device number (the
// recording driver of the tests does this) takes that number's operations instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "runtime/fstring.h"

namespace gfx {

using Reals = std::span<float>;
using Ints = std::span<std::int32_t>;

// The output operation codes (the names are those the null device traces).
enum OutCode : std::int32_t {
    OP_DEFAULTS = -3,
    OP_DIALOGUE = -2,
    OP_DESCRIBE = -1,
    OP_COUNT = 0,
    OP_DEVICE = 1,
    OP_LIGH3 = 2,
    OP_DRAW3 = 3,
    OP_LINSRN = 4,
    OP_TXTSRN = 5,
    OP_DEBAS = 6,
    OP_FINAS = 7,
    OP_DRW3TX = 8,
    OP_DEBFAC = 9,
    OP_FINFAC = 10,
    OP_CLEAN = 11,
    OP_DSPLAY = 12,
    OP_OPENG = 13,
    OP_CLOSEG = 14,
    OP_KILLG = 15,
    OP_REMOVG = 16,
    OP_SZSCRN = 17,
    OP_INQEXS = 18,
    OP_INQNXS = 19,
    OP_UPDATE = 20,
    OP_ENDDEV = 21,
    OP_STEREO = 22,
    OP_INQCOL = 23,
    OP_SETCOL = 24,
    OP_INBCOL = 25,
    OP_SETTBC = 26,
    OP_INQTBC = 27,
    OP_CLIPHD = 28,
    OP_INQFAC = 29,
    OP_INQCUR = 30,
    OP_INQMQT = 31,
    OP_CTRTXT = 32,
    OP_INQSGM = 33,
    OP_INQNCO = 34,
    OP_HARDCP = 35,
    OP_COMMEN = 36,
};

// The input operation codes.
enum InCode : std::int32_t {
    IN_DEFAULTS = -3,
    IN_DIALOGUE = -2,
    IN_DESCRIBE = -1,
    IN_DEVICI = 1,
    IN_GETXY = 2,
    IN_GETXYC = 3,
    IN_STROKE = 4,
    IN_GETEXT = 5,
    IN_GETNUM = 6,
    IN_GERHIT = 7,
    IN_SZSCRI = 8,
    IN_INQTBC = 9,
};

using OutputDriver = std::function<void(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1,
                                        Ints i2, Ints i3, Ints status, rt::Chars text)>;
using InputDriver = std::function<void(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1,
                                       Ints i2, Ints i3, rt::Chars text)>;

// Sends one output operation to the current output device (`zeb6`).
void perfgn(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text);
// Sends one input operation to the current input device (`zeb10` word 1).
void itrctg(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
            rt::Chars text);

// Binds a driver to a nonzero device number in place of the built-in routing; an empty driver
// gives the number back to the built-in one.
void register_output_driver(std::int32_t device, OutputDriver driver);
void register_input_driver(std::int32_t device, InputDriver driver);

// ---- helpers for building and reading argument sets
inline Reals one(float& x) {
    return {&x, 1};
}
inline Ints one(std::int32_t& x) {
    return {&x, 1};
}
// Element k (from 0) of an argument, 0 when the argument is shorter.
inline float arg(Reals a, std::size_t k) {
    return k < a.size() ? a[k] : 0.0f;
}
inline std::int32_t arg(Ints a, std::size_t k) {
    return k < a.size() ? a[k] : 0;
}
// Answers into element k of an argument when it has one.
inline void answer(Reals a, std::size_t k, float v) {
    if (k < a.size()) a[k] = v;
}
inline void answer(Ints a, std::size_t k, std::int32_t v) {
    if (k < a.size()) a[k] = v;
}

// The scratch values of one operation: what a routine passes for the arguments it does not use.
struct Scratch {
    float r[3] = {};
    std::int32_t i[4] = {};
    char blank = ' ';
    Reals r1() { return one(r[0]); }
    Reals r2() { return one(r[1]); }
    Reals r3() { return one(r[2]); }
    Ints i1() { return one(i[0]); }
    Ints i2() { return one(i[1]); }
    Ints i3() { return one(i[2]); }
    Ints status() { return one(i[3]); }
    rt::Chars text() { return {&blank, 1}; }
};

} // namespace gfx
