// One read of the command reader: parse a statement, report its errors and ask again, then
// deliver the value limited to the range of the type asked for.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/info.h"
#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// The type code is the index into the table; a code outside 0 to 4 gives 27 blanks, so the
// messages built with it keep their layout.
std::string_view type_name(std::int32_t itype) {
    static constexpr std::array<std::string_view, 5> names{
        " UNE CHAINE DE CARACTERES  ", " UN ENTIER                 ", " UN REEL SIMPLE PRECISION  ",
        " UN LOGIQUE                ", " UN REEL DOUBLE PRECISION  "};
    static constexpr std::string_view none = "                           ";
    return itype >= 0 && itype < static_cast<std::int32_t>(names.size()) ? names[itype] : none;
}

std::string_view string_result() {
    // The clamp keeps the view inside the result area even if the stored length is negative or too
    // large.
    const int n = std::clamp(lib001.result_length(), 0, Lib002::area);
    return lib002.text(Lib002::result + 1, n);
}

// Sets only the output that belongs to ITYPE, except that a character read also puts the number of
// characters kept into I. The loop ends when a value is accepted, on IDEM, or for an unknown type.
void liblec(std::int32_t itype, std::int32_t& i, float& r, double& d, bool& l, rt::Chars ch) {
    Lib001& b = lib001;
    b.itype() = itype;
    b.character_read() = itype == READ_CHARS ? 1 : 0;
    const std::string_view tname = type_name(itype);
    for (;;) {
        // Every attempt starts from fresh state. The grammar pointer in particular must go back to
        // 1 here, because a rule leaves its row on the stack once an action has ended the parse.
        b.result_length() = 0;
        trava1[32] = 36;
        b.idem() = 0;
        if (b.prompter() != 0) rt::writef(printer(), "('ENTREZ ',A,/)", tname);
        b.grammar_pointer() = 1;
        b.syntax_error() = 0;
        b.semantic_error() = 0;
        libana();

        if (b.syntax_error() != 0) {
            rt::writef(printer(), "('ERREUR DE LECTURE DANS LA SYNTAXE ',',ON ATTENDAIT ',A,/)",
                       tname);
            b.scan() = 10000;
            continue;
        }
        // IDEM without an error skips this block and the error block below, and so reaches the
        // last message.
        if (b.semantic_error() == 0 && b.idem() == 0) {
            // The value, limited to the range of its type.
            const double v = b.valeur(0);
            if (itype == READ_CHARS) {
                const std::string_view res = string_result();
                ch.assign(res);
                i = static_cast<std::int32_t>(std::min(res.size(), ch.n));
                return;
            }
            if (itype == READ_DOUBLE) {
                d = v;
                return;
            }
            if (itype == READ_REAL) {
                const double rg = rinfo("GRAND");
                // Not-a-number is tested first because fmax and fmin drop it: it would otherwise
                // come out as -rg.
                r = static_cast<float>(std::isnan(v) ? v : std::fmin(std::fmax(v, -rg), rg));
                return;
            }
            if (itype == READ_LOGICAL) {
                // Only exactly 0 or 1 is a logical; 2 or 0.5 becomes a semantic error and is asked
                // again.
                if (v == 0.0 || v == 1.0) {
                    l = v == 1.0;
                    return;
                }
                b.semantic_error() = 1;
            } else if (itype == READ_INTEGER) {
                // Not-a-number is no integer: the answer is asked again.
                if (!std::isnan(v)) {
                    const double g = iinfo("GRAND");
                    // The limits are applied before the cast, which is undefined for a value out
                    // of range. The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
                    i = static_cast<std::int32_t>(std::trunc(std::fmin(std::fmax(v, -g), g)));
                    return;
                }
                b.semantic_error() = 1;
            } else {
                return; // any other type stores nothing
            }
        }
        if (b.semantic_error() != 0) {
            rt::writef(printer(), "('ERREUR DE LECTURE DANS LA SEMANTIQUE,','ON ATTENDAIT',A,/)",
                       tname);
            if (b.depth() != 1) {
                rt::writef(printer(), "('LIGNE:',A,/)", card_text());
                libtbk(printer());
                say("FATALE ERREUR LIBLEC");
            }
            // Reading goes on with the next card.
            b.scan() = 10000;
            continue;
        }
        // IDEM: the value is kept, nothing is stored.
        say("ON A TROUVE IDEM(ON NE CHANGE PAS LA VALEUR)");
        return;
    }
}

void libcal(rt::Chars ch, std::int32_t& n) {
    float r = 0;
    double d = 0;
    bool l = false;
    liblec(READ_CHARS, n, r, d, l, ch);
}

// The string is never resized: its size on entry limits the answer, so the caller must size it
// first.
void libcal(std::string& ch, std::int32_t& n) {
    libcal(rt::Chars{ch.data(), ch.size()}, n);
}

} // namespace base
