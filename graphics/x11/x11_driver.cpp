// The X11 device in this version: it describes itself in the device list and answers that it
// has a cursor; opening it stops the run with a clear message.
#include "graphics/x11/x11_driver.h"

#include "base/info.h"
#include "base/startup.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"

namespace gfx {

namespace {

[[noreturn]] void not_available() {
    rt::writef(base::iinfo("I"),
               "(' %% ERREUR ZEB : LE PERIPHERIQUE X_WINDOW NON DISPONIBLE DANS CETTE VERSION')");
    base::stop_error();
}

} // namespace

void perifx11(std::int32_t code, Reals, Reals, Reals, Ints i1, Ints, Ints, Ints, rt::Chars) {
    switch (code) {
    case OP_DESCRIBE:
        wchari(arg(i1, 0), "X_WINDOW VERSION 11 (entrees possibles)");
        return;
    case OP_INQCUR:
        answer(i1, 0, 0);
        return;
    default:
        not_available();
    }
}

void itrctx11(std::int32_t, Reals, Reals, Reals, Ints, Ints, Ints, rt::Chars) {
    not_available();
}

} // namespace gfx
