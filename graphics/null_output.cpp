// The null output device: trace lines, fixed answers, a colour table and the facet file.
#include <algorithm>
#include <array>
#include <string>

#include "base/info.h"
#include "graphics/colours.h"
#include "graphics/dialogue.h"
#include "graphics/file_naming.h"
#include "graphics/null_device.h"
#include "runtime/listio.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace gfx {

namespace {

constexpr int NCOL = 256;
// Capacity of the facet buffer; points beyond it are counted but not kept.
constexpr int MAXPTS = 200;

// All that the device remembers between calls. The unit has a double role: a nonzero value directs
// facets to the file and also silences the trace lines.
struct NullOutput {
    std::int32_t printer = 0;
    std::int32_t unit = 0; // facet file, 0 when none is open
    std::string name = "PERIFX";
    std::array<float, NCOL> r{}, v{}, b{};
    // Number of table entries in use, the upper bound for every colour index; it must not exceed
    // NCOL, the size of the arrays.
    std::int32_t ncolors = NCOL;
    std::int32_t current = 0;
    // True between OP_DEBFAC and OP_FINFAC, when device lines are gathered as facet sides.
    bool collecting = false;
    // Points received for the current facet, which may exceed MAXPTS; only the first MAXPTS have
    // coordinates in xs and ys.
    std::int32_t count = 0;
    std::array<float, MAXPTS> xs{}, ys{};
};

NullOutput& state() {
    static NullOutput s;
    return s;
}

std::int32_t printer() {
    NullOutput& s = state();
    if (s.printer == 0) s.printer = base::iinfo("I");
    return s.printer;
}

// A trace line, written only while no facet file is open.
template <class... A> void trace(const A&... a) {
    // With a facet file open the arguments are still evaluated but nothing is printed.
    if (state().unit == 0) rt::writel(printer(), a...);
}

std::string text_part(rt::Chars text, std::int32_t n) {
    // The length given by the caller is held between 0 and the real text size: 80 for a text of 10
    // characters gives 10, and -1 gives an empty string.
    const auto k = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, text.n));
    return std::string(text.p, k);
}

void store_point(float x, float y) {
    NullOutput& s = state();
    if (s.count < MAXPTS) {
        s.xs[static_cast<std::size_t>(s.count)] = x;
        s.ys[static_cast<std::size_t>(s.count)] = y;
    }
    // Counting goes on when the buffer is full so that write_facet can tell that points were
    // dropped; it stops at the largest 32-bit value instead of overflowing.
    if (s.count < 2147483647) ++s.count;
}

void write_facet() {
    NullOutput& s = state();
    if (s.count > MAXPTS)
        rt::writel(6, "####zeb perifx: attention la facette a plus", " de ", MAXPTS,
                   " cotes. on la tronque");
    // The last point closes the facet on its first one and is left out.
    const std::int32_t n = std::min(s.count - 1, MAXPTS);
    // A triangle drawn as three lines stores 4 points, the last equal to the first, so n is 3.
    // With 250 points n is 200, which keeps the loop inside the buffer.
    rt::OutList items;
    rt::add_out(items, "Face");
    rt::add_out(items, n);
    for (std::int32_t k = 0; k < n; ++k) {
        rt::add_out(items, s.xs[static_cast<std::size_t>(k)]);
        rt::add_out(items, s.ys[static_cast<std::size_t>(k)]);
    }
    // Without a facet file the same record goes out as an error line, so the facet is not lost.
    if (s.unit != 0)
        rt::writel_list(s.unit, items);
    else
        rt::write_error_line(rt::list_record(items));
}

void open_device(Ints i1) {
    NullOutput& s = state();
    s.printer = base::iinfo("I");
    // Written directly rather than through trace, which would stay silent if a file from an
    // earlier opening were still open.
    rt::writel(printer(), " DEVICE", arg(i1, 0));
    // The old file is closed before getunf searches, which also frees its unit for the search.
    if (s.unit != 0) rt::close(s.unit);
    s.unit = 0;
    // getunf replaces the name by the full file name, so the prefix must be set again; otherwise a
    // second opening would start from "PERIFX.XXX.XXX". If PERIFX.XXX exists, the next name tried
    // is PERIFX0001.XXX.
    s.name = "PERIFX";
    std::int32_t unit = 0;
    getunf(unit, s.name, ".XXX");
    // getunf gives unit 0 on failure, which is also the mark for no open file: the device then
    // goes on with traces only.
    s.unit = unit;
    zcolor(s.r, s.v, s.b, NCOL);
    s.ncolors = NCOL;
    // zfndtc works on the colour table, so this has to follow zcolor.
    s.current = zfndtc(1, 1, 1, s.r, s.v, s.b, NCOL);
    // A facet left unfinished by the previous use is dropped.
    s.collecting = false;
    s.count = 0;
    if (s.unit != 0) rt::writel(6, "Generation sur fichier '" + s.name + "'", "    etiq=", s.unit);
}

// The table entries lo..hi of a SETTBC or INQTBC, kept inside the table.
bool table_range(Ints i1, Ints i2, std::int32_t& lo, std::int32_t& hi) {
    // The two bounds may come in either order. With 256 colours, 300 and 250 give 250 to 255,
    // while 300 and 300 give lo = 300 above hi = 255, an empty range that returns false.
    lo = std::min(arg(i1, 0), arg(i2, 0));
    hi = std::max(arg(i1, 0), arg(i2, 0));
    lo = std::max(lo, 0);
    hi = std::min(hi, state().ncolors - 1);
    return lo <= hi;
}

} // namespace

void perifx(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text) {
    NullOutput& s = state();
    switch (code) {
    case OP_DEFAULTS:
    case OP_DIALOGUE:
        s.printer = base::iinfo("I");
        wchari(code, code == OP_DEFAULTS ? "  parametres OUTPUT par defauts sans dialogue"
                                         : "  parametres OUTPUT d'appel avec dialogue");
        answer(status, 0, 1);
        if (text.n > 0) text.p[0] = ' ';
        return;
    case OP_DESCRIBE:
        s.printer = base::iinfo("I");
        wchari(arg(i1, 0), "  peripherique OUTPUT NUL (ne fait rien)");
        return;
    case OP_DEVICE:
        open_device(i1);
        return;
    case OP_LIGH3: {
        trace(" LIGH3", arg(i1, 0), arg(i2, 0), arg(i3, 0));
        // Only an index of the table selects a colour; a negative one leaves it unchanged.
        const std::int32_t c = arg(i3, 0);
        // A missing i3 is tested separately, so that the value arg gives for it cannot select a
        // colour.
        if (!i3.empty() && c >= 0 && c < s.ncolors) s.current = c;
        return;
    }
    case OP_DRAW3:
        trace(" DRAW3", arg(i1, 0));
        trace(" THICK", arg(r1, 0));
        return;
    case OP_LINSRN:
        if (s.collecting) {
            // The first line gives both its ends, each later one only its end point. The start of
            // a later line is ignored, so the sides must arrive joined end to start.
            if (s.count == 0) store_point(arg(r1, 0), arg(r1, 1));
            store_point(arg(r2, 0), arg(r2, 1));
            return;
        }
        trace(" LINSRN", arg(r1, 0), arg(r1, 1), arg(r2, 0), arg(r2, 1));
        return;
    case OP_TXTSRN:
        trace(" TXTSRN '" + text_part(text, arg(i1, 0)) + "'", arg(i1, 0), arg(r1, 0), arg(r1, 1));
        return;
    case OP_DEBAS:
        trace(" DEBAS", arg(i1, 0));
        return;
    case OP_FINAS:
        trace(" finas");
        return;
    case OP_DRW3TX:
        trace(" DRW3TX", arg(r1, 0), arg(r2, 0), arg(i1, 0));
        return;
    case OP_DEBFAC:
        trace(" DEBFAC", arg(i1, 0));
        s.collecting = true;
        // A new facet start throws away the points of one that was not finished.
        s.count = 0;
        return;
    case OP_FINFAC:
        trace(" FINFAC");
        // Nothing is written for a facet without lines or for an end that had no start. The state
        // is reset in both cases.
        if (s.collecting && s.count >= 1) write_facet();
        s.collecting = false;
        s.count = 0;
        return;
    case OP_CLEAN:
        trace(" CLEAN");
        return;
    case OP_DSPLAY:
        trace(" DSPLAY", arg(status, 0), arg(i1, 0));
        return;
    case OP_OPENG:
        trace(" OPENG", arg(status, 0));
        return;
    case OP_CLOSEG:
        trace(" CLOSEG");
        return;
    case OP_KILLG:
        trace(" KILLG", arg(status, 0));
        return;
    case OP_REMOVG:
        trace(" REMOVG", arg(status, 0));
        return;
    case OP_SZSCRN:
        // Fixed drawing surface; the null input device hands on these same four values when this
        // is the output device.
        answer(r1, 0, 0);
        answer(r1, 1, 30);
        answer(r1, 2, 0);
        answer(r1, 3, 26);
        trace(" SZSCRN", arg(r1, 0), arg(r1, 1), arg(r1, 2), arg(r1, 3));
        return;
    case OP_INQEXS:
        answer(i2, 0, 1);
        trace(" INQEXS", arg(status, 0), arg(i2, 0));
        return;
    case OP_INQNXS:
        answer(i2, 0, 0);
        trace(" INQNXS", arg(i1, 0), arg(i2, 0));
        return;
    case OP_UPDATE:
        trace(" UPDATE");
        return;
    case OP_ENDDEV:
        trace(" ENDDEV", arg(i1, 0));
        // From here on unit is 0, so later operations are traced again until the next OP_DEVICE
        // opens a file.
        if (s.unit != 0) rt::close(s.unit);
        s.unit = 0;
        return;
    case OP_STEREO:
        answer(i2, 0, 1);
        trace(" STEREO", arg(i1, 0), arg(i2, 0));
        return;
    case OP_INQCOL: {
        // The stored index may come straight from zfndtc, so it is brought inside the table before
        // the arrays are read.
        const auto c = static_cast<std::size_t>(std::clamp(s.current, 0, s.ncolors - 1));
        answer(r1, 0, s.r[c]);
        answer(r2, 0, s.v[c]);
        answer(r3, 0, s.b[c]);
        trace(" INQCOL", arg(r1, 0), arg(r2, 0), arg(r3, 0));
        return;
    }
    case OP_SETCOL:
        trace(" SETCOL", arg(r1, 0), arg(r2, 0), arg(r3, 0));
        // Only an index is kept, not the three values: a later OP_INQCOL answers with the table
        // entry chosen here, which can differ from the colour asked for.
        s.current = zfndtc(arg(r1, 0), arg(r2, 0), arg(r3, 0), s.r, s.v, s.b, s.ncolors);
        return;
    case OP_INBCOL:
        answer(i1, 0, s.ncolors);
        trace(" INBCOL", arg(i1, 0));
        return;
    case OP_SETTBC: {
        // The answer 0 is stored before the range is looked at, so the caller gets it even when no
        // entry is changed.
        answer(i3, 0, 0);
        trace(" SETTBC", arg(i1, 0), arg(i2, 0), arg(i3, 0));
        std::int32_t lo = 0, hi = 0;
        if (!table_range(i1, i2, lo, hi)) return;
        // The successive entries of the arrays, as far as the arrays go.
        const std::size_t avail = std::min({r1.size(), r2.size(), r3.size()});
        for (std::int32_t k = lo; k <= hi; ++k) {
            // The arrays are read from their start while the table is written from lo: for entries
            // 10 to 12, r1[0] goes to entry 10 and r1[2] to entry 12.
            const auto j = static_cast<std::size_t>(k - lo);
            if (j >= avail) break;
            const auto e = static_cast<std::size_t>(k);
            s.r[e] = r1[j];
            s.v[e] = r2[j];
            s.b[e] = r3[j];
        }
        return;
    }
    case OP_INQTBC: {
        trace(" INQTBC", arg(i1, 0), arg(i2, 0));
        std::int32_t lo = 0, hi = 0;
        // For an empty range the caller's arrays keep their old contents.
        if (!table_range(i1, i2, lo, hi)) return;
        for (std::int32_t k = lo; k <= hi; ++k) {
            const auto j = static_cast<std::size_t>(k - lo);
            const auto e = static_cast<std::size_t>(k);
            // The reverse of OP_SETTBC: entry lo goes to element 0, the next one to element 1.
            answer(r1, j, s.r[e]);
            answer(r2, j, s.v[e]);
            answer(r3, j, s.b[e]);
        }
        return;
    }
    case OP_CLIPHD:
        trace(" CLIPHD", arg(r1, 0), arg(r1, 1), arg(r1, 2), arg(r1, 3), arg(i1, 0));
        return;
    case OP_INQFAC:
        answer(i1, 0, 0);
        trace(" INQFAC", arg(i1, 0));
        return;
    case OP_INQCUR:
        answer(i1, 0, 1);
        trace(" INQCUR", arg(i1, 0));
        return;
    case OP_INQMQT:
        answer(i1, 0, 0);
        trace(" INQMQT", arg(i1, 0));
        return;
    case OP_CTRTXT:
        trace(" CTRTXT", arg(r1, 0), arg(r1, 1));
        return;
    case OP_INQSGM:
        answer(i1, 0, 0);
        trace(" INQSGM", arg(i1, 0));
        return;
    case OP_INQNCO:
        answer(i1, 0, s.current);
        trace(" INQNCO", arg(i1, 0));
        return;
    case OP_HARDCP:
        // Sent through wchars, so unlike the trace below it appears even while a facet file is
        // open.
        wchars("pas de hard-copy pour perif0!");
        trace(" HARDCP", arg(i1, 0), arg(i2, 0));
        return;
    case OP_COMMEN:
        trace(" COMMEN '" + text_part(text, arg(i1, 0)) + "'  ", arg(i1, 0));
        return;
    default:
        // The unit is asked for again, and the report goes through wchari, so an unknown code
        // shows up whether or not a facet file is open.
        s.printer = base::iinfo("I");
        wchari(code, "ERREUR PERIFX (peripherique nul). codop inconnu");
        return;
    }
}

} // namespace gfx
