// The PostScript device in this version: it describes itself in the device list and answers
// that it has no cursor; opening it stops the run with a clear message.
#include "graphics/postscript/ps_driver.h"

#include "base/info.h"
#include "base/startup.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"

namespace gfx {

void perifd(std::int32_t code, Reals, Reals, Reals, Ints i1, Ints, Ints, Ints, rt::Chars) {
    switch (code) {
    case OP_DESCRIBE:
        wchari(arg(i1, 0), "POSTSCRIPT    Version 3.04");
        return;
    case OP_INQCUR:
        answer(i1, 0, 1);
        return;
    default:
        rt::writef(base::iinfo("I"), "(' %% ERREUR ZEB : LE PERIPHERIQUE POSTSCRIPT NON "
                                     "DISPONIBLE DANS CETTE VERSION')");
        base::stop_error();
    }
}

} // namespace gfx
