// The window's line editor and the number and stroke inputs built on picks.
#include "graphics/x11/text_input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/info.h"
#include "graphics/blocks.h"
#include "graphics/dialogue.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/texts.h"
#include "graphics/x11/x11_driver.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"

namespace gfx {

namespace {

// Reads a line of text, a number or a polyline from the user inside the drawing, one pick at a
// time. zgtext runs the editor loop: it compares the key with entries of the key table, changes
// the Editor's line, length, cursor and scroll offset, and redraws what changed. Erasing means
// drawing the same strokes again in colour 0, so it has to come before the state changes. zgnum
// calls zgtext in a loop until the answer can be read and lies in its bounds, while zstrok takes
// picks directly. The undo ring and the paste text are static and outlive a call.
constexpr int LINE = 255;

// Undo store. save_next advances index and writes there; undo reads the entry at index and steps
// back, so after three saves at 1, 2 and 3 it returns 3, then 2, then 1. Stepping back from 0
// leaves -1, which stands for nothing left, and the next save_next starts again at 0.
struct Ring {
    std::array<std::string, 64> entries;
    int index = 0;
};

Ring& ring() {
    static Ring r;
    return r;
}

std::string& paste() {
    static std::string p;
    return p;
}

unsigned char entry(int k) {
    return keyboa.k[k];
}

void dring() {
    const char bell = static_cast<char>(entry(73));
    rt::writel(6, std::string(2, bell));
}

// The editor of one call.
class Editor {
  public:
    // Cells are 1.3 text heights wide. Position 0 of line_ is unused and the string is kept 256
    // characters long, padded with blanks, so positions 1 to 255 can be indexed whatever the
    // length of the input.
    Editor(float x, float y, int prompt, int maxlen) : x0_(x), y0_(y), p_(prompt), max_(maxlen) {
        ch_ = 1.3f * zeb3tx.height;
        w_ = std::min(maxlen, 254);
        line_.assign(LINE + 1, ' '); // positions 1..255
    }
    // x of cell k, counted after the prompt. With a height of 0.4 the cell is 0.52 wide, so after
    // a 5-character prompt cell 1 lies 6 * 0.52 = 3.12 to the right of x0_; cell 0 is the gap
    // between prompt and input.
    float P(int k) const { return x0_ + static_cast<float>(p_ + k) * ch_; }

    void draw_char(int k) {
        // The blank makes the text two characters long; the X11 driver draws a lone '+', 'o' or
        // '0' as a centred marker instead of a letter.
        const std::string t = {line_[static_cast<std::size_t>(k)], ' '};
        txtsrn(t, 2, P(k - s_), y0_);
    }
    void marqtx() {
        const float x = P(c_ - s_), lo = y0_ - 0.2f * ch_, hi = y0_ + 0.7f * ch_, d = 0.2f * ch_;
        const float e = d / std::sqrt(2.0f);
        linsrn(x, lo, x, hi);
        linsrn(x, lo, x - e, lo - e);
        linsrn(x, lo, x + e, lo - e);
        linsrn(x, hi, x - e, hi + e);
        linsrn(x, hi, x + e, hi + e);
    }
    // The mark, then the characters from start on.
    void wrtxxx(int start) {
        // Columns 1 to w_ - 1 show characters and column w_ can hold the mark alone, which leaves
        // room for the cursor behind the last visible character.
        if (c_ - s_ <= w_) marqtx();
        for (int k = std::max(start, 1); k <= n_; ++k)
            if (s_ < k && k - s_ < w_) draw_char(k);
    }
    // Runs f with colour 0 and then restores the colour found. The -1 arguments leave intensity
    // and plane as they are.
    template <class F> void in_background(F&& f) {
        std::int32_t saved = 0;
        inqnco(saved);
        ligh3(-1, -1, 0);
        f();
        ligh3(-1, -1, saved);
    }
    void erase_mark() {
        in_background([&] { marqtx(); });
    }
    void erase_from(int start) {
        in_background([&] { wrtxxx(start); });
    }
    void save_next() {
        Ring& r = ring();
        r.index = (r.index + 1) % 64;
        r.entries[static_cast<std::size_t>(r.index)] =
            line_.substr(1, static_cast<std::size_t>(n_));
    }
    int cell(float px) const {
        const int k = s_ + static_cast<int>(std::lround(std::max(0.0f, px - P(0)) / ch_));
        return std::max(1, k);
    }
    // The range of a copy or a cut from the pointer's cell k; false when it is not in the line.
    bool range(float px, int& from, int& to, int& k) {
        // With 10 characters and the cursor at 4, a pointer at 7 gives 4 to 6, at 2 gives 2 to 3,
        // and at 4 itself gives 4 to 10. With cursor and pointer both just behind the last
        // character the range is empty and the result false.
        k = std::min(cell(px), n_ + 1);
        if (k < c_) {
            from = k;
            to = c_ - 1;
        } else if (k > c_) {
            from = c_;
            to = k - 1;
        } else {
            from = c_;
            to = n_;
        }
        return from <= n_ && from <= to;
    }
    // Deletes the character before the cursor, unless the cursor stands in the first visible
    // column. The old mark and the tail are erased while line_ still holds the old text, and a
    // blank is pushed at the end to keep the length of 256.
    void bs1() {
        if (c_ - s_ <= 1) return;
        erase_mark();
        --c_;
        erase_from(c_);
        line_.erase(static_cast<std::size_t>(c_), 1);
        line_.push_back(' ');
        --n_;
        if (n_ <= 0) {
            n_ = 0;
            c_ = 1;
        }
        wrtxxx(c_);
    }

    float x0_, y0_;
    int p_, max_, w_;
    float ch_ = 0;
    std::string line_;
    int n_ = 0, c_ = 1, s_ = 0;
};

} // namespace

void zgtext(float x, float y, Reals r3, std::int32_t i1, std::int32_t i2, std::int32_t& i3,
            rt::Chars text, PickRoutine pick, const std::array<unsigned char, 3>& mouse) {
    float h = 0, ang = 0;
    std::int32_t font = 0, colour = 0;
    inqptx(h, ang, font);
    inqnco(colour);
    ctrtxt(0, 0);
    drw3tx(h, 0, 0);
    const int prompt = std::clamp<std::int32_t>(i1, 0, static_cast<std::int32_t>(text.n));
    const int maxlen = std::clamp<std::int32_t>(i2, 0, LINE);
    Editor e(x, y, prompt, maxlen);
    for (int k = 0; k < prompt; ++k) {
        const std::string t = {text.p[k], ' '};
        txtsrn(t, 2, x + static_cast<float>(k) * e.ch_, y);
    }
    const int initial = std::clamp<std::int32_t>(
        i3, 0, std::min<std::int32_t>(LINE, static_cast<std::int32_t>(text.n) - prompt));
    for (int k = 1; k <= initial; ++k)
        e.line_[static_cast<std::size_t>(k)] = text.p[prompt + k - 1];
    e.n_ = initial;
    e.c_ = e.n_ + 1;
    e.wrtxxx(1);
    auto finish = [&] {
        // The answer is what stands before the cursor: with 12345 and the cursor on the 3, i3
        // becomes 2 and the characters 1 and 2 are copied. The copy stops at the end of text.
        i3 = e.c_ - 1;
        for (int k = 1; k <= i3 && prompt + k - 1 < static_cast<int>(text.n); ++k)
            text.p[prompt + k - 1] = e.line_[static_cast<std::size_t>(k)];
        answer(r3, 0, static_cast<float>(prompt) * e.ch_ + e.P(e.n_));
        answer(r3, 1, y);
        e.erase_mark();
        ligh3(-1, -1, colour);
        drw3tx(h, ang, font);
    };
    for (;;) {
        float px = 0, py = 0;
        char key = 0;
        pick(px, py, key, mouse);
        const auto k = static_cast<unsigned char>(key);
        const bool is_mouse = std::find(mouse.begin(), mouse.end(), k) != mouse.end();
        auto is = [&](int entry_number) { return k == entry(entry_number); };
        if (is_mouse) {
            px = std::clamp(px, e.P(0), e.P(maxlen));
            py = std::clamp(py, y, y + e.ch_);
        }
        Ring& r = ring();
        if (is(24) || is(2)) {
            finish();
            return;
        }
        if ((is(23) || is(1)) && e.n_ > 0) {
            e.bs1();
        } else if (is(6) && e.n_ > 0 && e.c_ <= e.n_ && e.s_ < e.c_) {
            // Deletes the character under the cursor by stepping right and deleting backwards. The
            // mark goes first, since bs1 erases it at the new position.
            e.erase_mark();
            ++e.c_;
            e.bs1();
        } else if ((is(5) || is(3)) && e.n_ > 0) {
            e.erase_from(1);
            const int keep = e.c_ - 1;
            r.index = (r.index + 1) % 64;
            r.entries[static_cast<std::size_t>(r.index)] =
                e.line_.substr(1, static_cast<std::size_t>(std::max(keep, 0)));
            e.line_.assign(LINE + 1, ' ');
            e.n_ = 0;
            e.c_ = 1;
            e.s_ = 0;
            e.wrtxxx(1);
        } else if (is(31)) {
            if (r.index < 0 || r.entries[static_cast<std::size_t>(r.index)].empty()) {
                wchars("ZGTEXT: Nothing left to UNDO");
                dring();
            } else {
                e.erase_from(1);
                const std::string& u = r.entries[static_cast<std::size_t>(r.index)];
                e.line_.assign(LINE + 1, ' ');
                for (std::size_t j = 0; j < u.size() && j < LINE; ++j)
                    e.line_[j + 1] = u[j];
                e.n_ = static_cast<int>(std::min<std::size_t>(u.size(), LINE));
                e.c_ = e.n_ + 1;
                e.s_ = 0;
                e.wrtxxx(1);
                --r.index;
            }
        } else if (is(26)) {
            e.save_next();
            e.erase_from(e.c_);
            // Splits the line at the cursor, puts the paste text between and cuts at 255
            // positions, so characters pushed past the end are lost. The cursor stays in front of
            // the inserted text, and the paste text can be used again.
            std::string rest = e.line_.substr(static_cast<std::size_t>(e.c_));
            std::string head = e.line_.substr(0, static_cast<std::size_t>(e.c_));
            e.line_ = (head + paste() + rest).substr(0, LINE + 1);
            e.line_.resize(LINE + 1, ' ');
            e.n_ = std::min(LINE, e.n_ + static_cast<int>(paste().size()));
            e.wrtxxx(e.c_);
        } else if (is(25) && e.n_ > 0) {
            const int at = r.index < 0 ? 0 : r.index;
            r.entries[static_cast<std::size_t>(at)] =
                e.line_.substr(1, static_cast<std::size_t>(e.n_));
            r.index = (at + 1) % 64;
            int from = 0, to = 0, cellk = 0;
            if (e.range(px, from, to, cellk)) {
                e.erase_mark();
                e.c_ = cellk;
                paste() = e.line_.substr(static_cast<std::size_t>(from),
                                         static_cast<std::size_t>(to - from + 1));
                // No character is drawn from n_ + 1 on, so this draws the mark alone.
                e.wrtxxx(e.n_ + 1);
            }
        } else if (is(30) && e.n_ > 0) {
            e.save_next();
            int from = 0, to = 0, cellk = 0;
            if (e.range(px, from, to, cellk)) {
                e.erase_from(1);
                paste() = e.line_.substr(static_cast<std::size_t>(from),
                                         static_cast<std::size_t>(to - from + 1));
                e.line_.erase(static_cast<std::size_t>(from),
                              static_cast<std::size_t>(to - from + 1));
                e.line_.resize(LINE + 1, ' ');
                e.n_ -= to - from + 1;
                e.c_ = from;
                e.wrtxxx(1);
            }
        } else if (is(7)) {
            e.erase_mark();
            e.c_ = 1;
            e.s_ = 0;
            e.wrtxxx(1);
        } else if (is(10)) {
            e.erase_mark();
            e.c_ = e.n_ + 1;
            // Scrolls so that the mark falls in column w_: with n_ 30 and w_ 20, s_ becomes 11 and
            // the mark at 31 stands in column 20.
            if (e.n_ - e.s_ >= e.w_) e.s_ = e.n_ - e.w_ + 1;
            e.wrtxxx(1);
        } else if (is(4) || is_mouse) {
            e.erase_mark();
            e.c_ = std::min(e.cell(px), e.s_ + e.w_);
            e.wrtxxx(e.n_ + 1);
        } else if (is(14)) {
            e.erase_mark();
            e.c_ = std::max(e.c_ - 1, e.s_ + 1);
            e.wrtxxx(e.n_ + 1);
        } else if (is(16)) {
            e.erase_mark();
            e.c_ = std::min(e.c_ + 1, e.s_ + e.w_);
            e.wrtxxx(e.n_ + 1);
        } else if (is(39) && e.n_ > 0) {
            e.save_next();
            e.erase_from(e.c_);
            e.n_ = std::max(e.c_ - 1, 0);
            // The cut positions are blanked, since a later insertion behind the end takes them
            // into the line.
            for (int j = e.n_ + 1; j <= LINE; ++j)
                e.line_[static_cast<std::size_t>(j)] = ' ';
            e.wrtxxx(e.c_);
        } else if (k >= 128) {
            wchars("Unknown character");
        } else if (e.n_ >= maxlen) {
            wchars("ZGTEXT: Line too long - truncated");
            finish();
            return;
        } else if (!is(23) && !is(1) && !is(6) && !is(5) && !is(3) && !is(25) && !is(30) &&
                   !is(39)) {
            // An ordinary character, inserted at the cursor.
            e.erase_from(e.c_);
            e.line_.insert(static_cast<std::size_t>(e.c_), 1, key);
            e.line_.resize(LINE + 1, ' ');
            // With 3 characters and the cursor at 6, the length becomes 6 and the blanks at 4 and
            // 5 become part of the text.
            e.n_ = std::min(LINE, std::max(e.n_ + 1, e.c_));
            ++e.c_;
            e.wrtxxx(e.c_ - 1);
        }
    }
}

// Shows the current value as the initial input and repeats the question after a message until the
// answer is usable. The value is written only on success, and the bounds themselves are allowed.
void zgnum(float x, float y, Reals r3, std::int32_t i1, Ints i2, Ints i3, rt::Chars text,
           PickRoutine pick, const std::array<unsigned char, 3>& mouse) {
    const int kind = arg(i2, 0);
    const bool bounded = arg(i2, 1) != 0;
    const int prompt = std::clamp<std::int32_t>(i1, 0, static_cast<std::int32_t>(text.n));
    const std::string head(text.p, static_cast<std::size_t>(prompt));
    for (;;) {
        std::string shown;
        if (kind == 0) {
            shown.assign(10, ' ');
            rt::writei(shown, "(I10)", arg(i3, 2));
        } else if (kind == 1) {
            shown.assign(16, ' ');
            rt::writei(shown, "(1P,G16.7)", arg(r3, 2));
        } else {
            shown = arg(i3, 2) == 0 ? "T" : "F";
        }
        std::string buf = rt::pad(head + shown, static_cast<std::size_t>(prompt) + LINE);
        std::int32_t len = static_cast<std::int32_t>(shown.size());
        float end[2] = {};
        zgtext(x, y, Reals(end, 2), prompt, LINE, len, rt::Chars{buf.data(), buf.size()}, pick,
               mouse);
        std::string ans(rt::trim(buf.substr(static_cast<std::size_t>(prompt),
                                            static_cast<std::size_t>(std::max(len, 0)))));
        if (rt::trim(ans).empty()) return; // the value shown is kept
        if (kind == 2) {
            const char c = ans[0];
            // Yes is stored as 0 and no as 1, matching the T shown for 0. An answer that is not
            // recognised counts as no.
            const bool yes = std::string("yYoO0tT").find(c) != std::string::npos ||
                             ans.rfind(".t", 0) == 0 || ans.rfind(".T", 0) == 0;
            answer(i3, 2, yes ? 0 : 1);
            return;
        }
        // Only the first point stays; one is added when there is none.
        const auto first = ans.find('.');
        // By Fortran input rules a G32.12 field without a point takes its last 12 digits as
        // decimals, so 5 would be read as 5e-12.
        if (first == std::string::npos)
            ans += '.';
        else
            for (std::size_t j = first + 1; j < ans.size(); ++j)
                if (ans[j] == '.') ans[j] = ' ';
        double v = 0;
        if (rt::readi(rt::pad(ans, 32), "(G32.12)", v) != 0 || !std::isfinite(v)) {
            wchars("GETNUM:ERREUR DE SYNTAXE DANS LA VALEUR recommencez!");
            continue;
        }
        if (kind == 0) {
            // The limit, 2 to the power 30, lies inside the 32-bit range, so the rounded value
            // fits the cast. Rounding is to the nearest integer, 2.6 giving 3.
            if (std::fabs(v) >= 1073741824.0) {
                wchars("GETNUM ENTIER trop grand recommencez!");
                continue;
            }
            const auto value = static_cast<std::int32_t>(std::lround(v));
            if (bounded && (value < arg(i3, 0) || value > arg(i3, 1))) {
                std::string line(256, ' ');
                rt::writei(line, "(A,I10,A,I10,A,I10,A)", "GETNUM ENTIER", value,
                           " hors des limites, (min=", arg(i3, 0), " max=", arg(i3, 1),
                           ")" + std::string(41, ' ') + ", recommencez!");
                wchars(rt::trim(line));
                continue;
            }
            answer(i3, 2, value);
            return;
        }
        // A double beyond the float range is brought to 3.4e38 before it is narrowed, so 1e50 does
        // not become infinite.
        const float value = static_cast<float>(std::clamp(v, -3.4e38, 3.4e38));
        if (bounded && (value < arg(r3, 0) || value > arg(r3, 1))) {
            std::string line(256, ' ');
            rt::writei(line, "(A,1P,G11.5,A,1P,G11.5,A,1P,G11.5,A)", "GETNUM REAL", value,
                       " hors des limites, (min=", arg(r3, 0), " max=", arg(r3, 1),
                       ")" + std::string(43, ' ') + ", recommencez!");
            wchars(rt::trim(line));
            continue;
        }
        answer(r3, 2, value);
        return;
    }
}

// Collects points until f is typed or the limit is reached; a key that is no command enters a
// point at the pick. The help is shown on the first call of the run.
void zstrok(Reals x, Reals y, Reals r3, Ints i1, std::int32_t& i2, PickRoutine pick,
            const std::array<unsigned char, 3>& mouse) {
    static bool helped = false;
    if (!helped) {
        helped = true;
        for (const char* l :
             {"pour savoir combien de points sont entres tapez t",
              "pour changer le type des lignes tapez c",
              "pour changer l'epaisseur du trait tapez e",
              "pour annuler le dernier point entre tapez a", "pour finir tapez f",
              "pour annuler tous les points entres tapez r", "tout autre chose entrera un point"})
            wchars(l);
    }
    // The limit asked for is cut to the shorter of x and y, which bounds the indices written
    // below.
    const std::int32_t most = std::clamp<std::int32_t>(
        arg(i1, 0), 0, static_cast<std::int32_t>(std::min(x.size(), y.size())));
    const bool constrained = arg(i1, 1) != 0;
    const float dmin = arg(r3, 0), dmax = arg(r3, 1);
    wchari(most, " est le nombre maximum de points a entrer");
    if (constrained) {
        wchars("contrainte: deux points successifs de la courbe entree");
        rt::writel(base::iinfo("I"), " doivent etre separes au min par", dmin,
                   " c.m. et au max par", dmax, " c.m.");
    }
    std::int32_t n = 0;
    auto draw_point = [&](std::int32_t k) {
        // A lone '+' is drawn as a centred marker; a later point k is drawn as the segment from
        // point k - 1.
        if (k == 0)
            txtsrn("+", 1, x[0], y[0]);
        else
            linsrn(x[static_cast<std::size_t>(k - 1)], y[static_cast<std::size_t>(k - 1)],
                   x[static_cast<std::size_t>(k)], y[static_cast<std::size_t>(k)]);
    };
    auto erased = [&](std::int32_t k) {
        std::int32_t saved = 0;
        inqnco(saved);
        ligh3(-1, -1, 0);
        draw_point(k);
        ligh3(-1, -1, saved);
    };
    while (n < most) {
        float px = 0, py = 0;
        char key = 0;
        pick(px, py, key, mouse);
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
        if (c == 'a') {
            wchars("on annule le dernier point");
            // n is lowered first, so that it is the index of the point removed, whose coordinates
            // are still in x and y.
            if (n > 0) erased(--n);
        } else if (c == 'r') {
            wchars("on recommence tout");
            while (n > 0)
                erased(--n);
        } else if (c == 'f') {
            break;
        } else if (c == 't') {
            wchari(n, " est le nombre de points entres");
        } else if (c == 'c') {
            std::int32_t type = 0;
            rintg("entrez le nouveau type de trace", type, 0, 3);
            draw3(type);
        } else if (c == 'e') {
            float t = 0.2f;
            rreal("entrez la nouvelle epaisseur en  mm.", t, 0, 1);
            thick(t);
        } else {
            if (constrained && n > 0) {
                const float d = std::hypot(px - x[static_cast<std::size_t>(n - 1)],
                                           py - y[static_cast<std::size_t>(n - 1)]);
                // A point at the wrong distance is passed over without a message: with limits 1
                // and 3, a pick 3 right and 4 above the last point is 5 away and is not taken.
                if (d < dmin || d > dmax) continue;
            }
            x[static_cast<std::size_t>(n)] = px;
            y[static_cast<std::size_t>(n)] = py;
            draw_point(n);
            ++n;
        }
    }
    i2 = n;
}

} // namespace gfx
