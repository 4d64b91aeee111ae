// Integer, real and string questions: one prompt, one whole line of the reader unit, the
// default kept on an empty line, the question repeated after every wrong answer.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/info.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace gfx {

namespace {

// Asks one question at the terminal and repeats it until the answer is acceptable, changing the
// caller's value only then, apart from a missing text default, which becomes a blank. Each pass of
// a question looks up both units, writes the prompt with its default, and reads one line into a
// blank-padded buffer. A negative read status goes to stop_run, a positive one asks again. Numbers
// lose their '!' comment, are decoded as doubles and then checked against the bounds; texts are
// copied as typed, '!' included.
constexpr std::size_t LINE = 255;

// Reads one line of the reader unit into a 255-character buffer; the status of the read.
int read_line(std::int32_t unit, std::string& line) {
    std::string rec;
    const int st = rt::read_record(unit, rec);
    // A failed read leaves a line of blanks, so no part of a broken record can be taken for an
    // answer.
    line = rt::pad(st == 0 ? std::string_view(rec) : std::string_view(), LINE);
    return st;
}

// Blanks the line from its first '!' on.
void drop_comment(std::string& line) {
    // The blanks keep the length of the buffer. An answer such as "12 ! nodes" is decoded as 12,
    // and a line holding only a comment counts as empty and so selects the default.
    const auto p = line.find('!');
    if (p != std::string::npos)
        for (std::size_t k = p; k < line.size(); ++k)
            line[k] = ' ';
}

// Brings a refused answer into the integer range for the error message, since converting a double
// outside that range is undefined: 1e12 is shown as 2147483647.
std::int32_t saturate(double v) {
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Turns a double too large for a float into an infinity of the same sign instead of an undefined
// conversion. With finite bounds the range test in rreal then refuses it.
float to_real(double v) {
    if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// The result is a count, so 0 means a blank line and otherwise it is one past the index of the
// last character typed.
std::size_t last_nonblank(std::string_view s) {
    return rt::len_trim(s);
}

} // namespace

void rintg(std::string_view msg, std::int32_t& ival, std::int32_t lo, std::int32_t hi) {
    for (;;) {
        // The units are looked up inside the loop, so a repeated question uses the units in force
        // at that moment.
        const std::int32_t pr = base::iinfo("I");
        const std::int32_t lu = base::iinfo("L");
        rt::writel(pr, msg);
        rt::writel(pr, " {", lo, " ...", hi, "}   (RC) ===> Par defaut:", ival, " ?? ");
        std::string line;
        const int st = read_line(lu, line);
        if (st < 0) {
            rt::writel(pr, "RINTG:END OF FILE sur l'etiquette:", lu, " STOP");
            stop_run("RINTG:END OF FILE", 1);
        }
        if (st > 0) {
            rt::writel(pr, "ERREUR DE LECTURE sur l'etiquette:", lu, " RECOMMENCEZ!");
            continue;
        }
        drop_comment(line);
        const std::int32_t m = longg(line);
        // The range is checked on the decoded value, before it is made an integer, so that a
        // huge answer is refused rather than converted.
        double value = ival;
        // With an empty answer the default goes through the same range test as a typed value. A
        // default outside lo...hi is therefore refused, and the question comes back until a valid
        // number is typed.
        if (m > 0) {
            std::int32_t ierr = 0;
            const double d = decod(line, ierr);
            if (ierr == 1) {
                rt::writel(pr, "MAUVAISE SYNTAXE pour un entier: \"" +
                                   std::string(line.substr(0, static_cast<std::size_t>(m))) + "\"");
                rt::writel(pr, "   EN LECTURE sur l'etiquette:", lu, "   RECOMMENCEZ!");
                continue;
            }
            // The fraction is cut toward zero before the range test: with bounds 0 and 5, 5.9 is
            // accepted as 5 and -0.5 as 0, while 6.1 is refused.
            value = std::trunc(d);
        }
        if (lo <= value && value <= hi) {
            ival = static_cast<std::int32_t>(value);
            return;
        }
        rt::writel(pr, "Valeur erronee, elle doit etre comprise entre", lo, " et", hi,
                   " on a lu:", saturate(value));
        rt::writel(pr, " RECOMMENCEZ!");
    }
}

void rreal(std::string_view msg, float& rval, float lo, float hi) {
    for (;;) {
        const std::int32_t pr = base::iinfo("I");
        const std::int32_t lu = base::iinfo("L");
        rt::writel(pr, msg);
        rt::writel(pr, " {", lo, " ...", hi, "}   ", "(RC) ===> Par defaut:\"   ", rval, " ?? ");
        std::string line;
        const int st = read_line(lu, line);
        if (st < 0) {
            rt::writel(pr, "RREAL:END OF FILE sur l'etiquette:      ", lu, "  STOP");
            stop_run("RREAL:END OF FILE", 1);
        }
        if (st > 0) {
            rt::writel(pr, "ERREUR DE LECTURE sur l'etiquette:      ", lu,
                       rt::pad(" RECOMMENCEZ!", 80));
            continue;
        }
        drop_comment(line);
        const std::int32_t m = longg(line);
        float value = rval;
        if (m > 0) {
            std::int32_t ierr = 0;
            const double d = decod(line, ierr);
            if (ierr == 1) {
                rt::writel(pr, rt::pad("MAUVAISE SYNTAXE pour un real. Recommencez!", 80));
                continue;
            }
            // The answer is made a float before it is compared, because the bounds are floats.
            // With lo = 0.1f, the double 0.1 lies slightly below the bound and would be refused;
            // rounded to a float it equals the bound and passes.
            value = to_real(d);
        }
        // Both bounds are accepted. A NaN fails the comparison and leads to the question again.
        if (lo <= value && value <= hi) {
            rval = value;
            return;
        }
        rt::writel(pr, "Valeur erronee, elle doit etre comprise entre   ", lo, " et", hi,
                   " on a lu: ", value);
        rt::writel(pr, rt::pad(" RECOMMENCEZ!", 80));
    }
}

void rchars(std::string_view msg, rt::Chars str, std::int32_t& n) {
    const std::size_t S = str.n;
    for (;;) {
        const std::int32_t pr = base::iinfo("I");
        const std::int32_t lu = base::iinfo("L");
        rt::writel(pr, msg);
        // A one-character, non-blank default selects the single-character form, the only one in
        // which a leading '%' can have a special meaning. With a longer or blank default, '%' is
        // plain text.
        const bool single = n == 1 && S > 0 && str.p[0] != ' ';
        if (single) {
            const char c = str.p[0];
            rt::writel(pr, "(RC) ===> Par defaut:\"" + std::string(1, c) + "\"", "  =",
                       static_cast<std::int32_t>(static_cast<unsigned char>(c)), "  ????????");
            rt::writel(pr, "Pour entrer un seul caracter sous forme decimale precedez le",
                       " nombre par %");
            rt::writel(pr, "(Pour entrer le caracter % en position 1, tapez %% )");
        } else {
            // A missing default becomes one blank, written into the caller's buffer and count.
            // These stay changed even if the answer is empty.
            if (n <= 0) {
                n = 1;
                if (S > 0) str.p[0] = ' ';
            }
            const std::size_t shown = std::min(static_cast<std::size_t>(n), S);
            rt::writel(pr, "(RC) ===> Par defaut:\"" + std::string(str.p, shown) + "\"",
                       " ????????");
        }
        std::string line;
        const int st = read_line(lu, line);
        if (st < 0) {
            rt::writel(pr, "RCHARS: END OF FILE ON STOP");
            stop_run("RCHARS:END OF FILE", 1);
        }
        if (st > 0) {
            rt::writel(pr, "ERREUR DE LECTURE. Recommencez!");
            continue;
        }
        std::size_t e = last_nonblank(line);
        // An empty line keeps the default, so str and n are left as they stand after the prompt.
        if (e == 0) return;
        if (single && e <= 2 && line[0] == '%') {
            if (line[1] == '%') {
                // "%%" is the per-cent sign itself.
                line.erase(0, 1);
                for (std::size_t k = e - 1; k < line.size(); ++k)
                    line[k] = ' ';
            } else {
                std::int32_t code = 0;
                if (rt::readi(std::string_view(line).substr(1, 3), "(I3)", code) != 0 || code < 0 ||
                    code > 255) {
                    // A code that cannot be read is a failed answer: the question again.
                    rt::writel(pr, "ERREUR DE LECTURE. Recommencez!");
                    continue;
                }
                line = rt::pad(std::string(1, static_cast<char>(code)), LINE);
            }
            e = last_nonblank(line);
            if (e == 0) return;
        }
        // The answer is cut to the room in str, and the characters after it are not blanked: "XY"
        // typed over "ABCDEF" leaves "XYCDEF" with n = 2. The caller must use n to find the end.
        const std::size_t k = std::min(e, S);
        for (std::size_t j = 0; j < k; ++j)
            str.p[j] = line[j];
        n = static_cast<std::int32_t>(k);
        return;
    }
}

// Works directly in the string's own buffer and never resizes it. The caller must give str its
// full length beforehand, since that length is the limit for the answer; only n tells how much of
// it is used.
void rchars(std::string_view msg, std::string& str, std::int32_t& n) {
    rchars(msg, rt::Chars{str.data(), str.size()}, n);
}

} // namespace gfx
