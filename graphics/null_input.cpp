// The null input device: every input operation is answered at once with fixed values and
// traced on the printer unit.
#include <algorithm>
#include <string>

#include "base/info.h"
#include "graphics/dialogue.h"
#include "graphics/null_device.h"
#include "runtime/listio.h"

namespace gfx {

namespace {

// Cached printer unit shared by all operations; 0 means it has not been asked for yet.
std::int32_t& printer_unit() {
    static std::int32_t unit = 0;
    return unit;
}

std::int32_t printer() {
    // Asks for the unit on first use, so an operation that arrives before any set-up code can
    // still be traced.
    if (printer_unit() == 0) printer_unit() = base::iinfo("I");
    return printer_unit();
}

} // namespace

void itrctx(std::int32_t code, Reals x, Reals y, Reals r3, Ints i1, Ints i2, Ints i3,
            rt::Chars text) {
    switch (code) {
    case IN_DEFAULTS:
        // The set-up codes ask again even when a unit is cached, so a changed printer unit is
        // picked up here.
        printer_unit() = base::iinfo("I");
        wchari(code, "  parametres INPUT par defauts sans dialogue");
        return;
    case IN_DIALOGUE:
        printer_unit() = base::iinfo("I");
        wchari(code, "  parametres d'appel INPUT avec dialogue");
        return;
    case IN_DESCRIBE:
        printer_unit() = base::iinfo("I");
        wchari(arg(i1, 0), "peripherique INPUT nul ");
        return;
    case IN_DEVICI:
        printer_unit() = base::iinfo("I");
        rt::writel(printer(), " DEVICI", arg(i1, 0));
        return;
    case IN_GETXY:
        answer(x, 0, 0.5f);
        answer(y, 0, 0.5f);
        // The trace reads the arguments back after the answers are stored, not the constants
        // themselves.
        rt::writel(printer(), " GETXY", arg(x, 0), arg(y, 0));
        return;
    case IN_GETXYC: {
        answer(x, 0, 10.0f);
        answer(y, 0, 15.0f);
        // The key is code 251, the first of the three that IN_INQTBC reports. With an empty text
        // nothing is stored and the trace shows a blank.
        if (text.n > 0) text.p[0] = static_cast<char>(251);
        const std::string key = text.n > 0 ? std::string(1, text.p[0]) : std::string(" ");
        rt::writel(printer(), " GETXYC", arg(x, 0), arg(y, 0), " '" + key + "'");
        return;
    }
    case IN_STROKE:
        // A zero count tells the caller that the stroke holds no points.
        answer(i2, 0, 0);
        rt::writel(printer(), " STROKE");
        return;
    case IN_GETEXT:
        answer(i3, 0, 0);
        rt::writel(printer(), " GETEXT");
        return;
    case IN_GETNUM:
        // Here the answers go into the third element of each array, not the first.
        answer(i3, 2, 0);
        answer(r3, 2, 0.0f);
        rt::writel(printer(), " GETNUM");
        return;
    case IN_GERHIT:
        answer(i1, 0, -1);
        answer(i1, 1, -1);
        rt::writel(printer(), " GERHIT");
        return;
    case IN_SZSCRI: {
        // The input area is the drawing surface of the output device.
        float area[4] = {arg(x, 0), arg(x, 1), arg(x, 2), arg(x, 3)};
        Scratch s;
        perfgn(OP_SZSCRN, Reals(area, 4), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(),
               s.text());
        for (std::size_t k = 0; k < 4; ++k)
            answer(x, k, area[k]);
        rt::writel(printer(), " SZSCRI", arg(x, 0), arg(x, 1), arg(x, 2), arg(x, 3));
        return;
    }
    case IN_INQTBC:
        answer(i1, 0, 3);
        answer(i2, 0, 251);
        answer(i2, 1, 252);
        answer(i2, 2, 253);
        rt::writel(printer(), " INQTBC", arg(i1, 0), arg(i2, 0), arg(i2, 1), arg(i2, 2));
        return;
    default:
        // An unknown code is reported and no argument is changed.
        printer_unit() = base::iinfo("I");
        wchari(code, " ERREUR itrctx (peripherique nul). codop inconnu");
        return;
    }
}

} // namespace gfx
