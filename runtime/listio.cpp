// List-directed input and output.
#include "runtime/listio.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "runtime/unit_state.h"
#include "runtime/units.h"

namespace rt {

namespace {

// ---- output of reals

// A real in a field of the given width with sig significant digits: fixed point for
// 0.1 <= |v| < 10**sig, else an exponent form d.ddd...E+xx (see listio.h).
std::string real_field(double v, int sig, std::size_t width) {
    // Conversions by std::to_chars, which do not depend on the locale's decimal point.
    std::string s;
    if (std::isnan(v)) {
        s = "NaN";
    } else if (std::isinf(v)) {
        s = v < 0 ? "-Infinity" : "Infinity";
    } else {
        char buf[400];
        // sig - 1 decimals plus the leading digit make sig significant digits. The exponent is
        // taken from this already rounded text, so a value that rounds up to the next power of ten
        // is classed by what will be printed: with sig = 8, 9.99999999 becomes 1.0000000e+01 and
        // gets k = 2.
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1);
        const std::string e(buf, r.ptr);
        const std::size_t at = e.find('e');
        const int exp10 = v == 0 ? 0 : std::atoi(e.c_str() + at + 1);
        const int k = exp10 + 1; // digits before the decimal point in fixed form
        // k = 0 covers 0.1 <= |v| < 1, where all sig digits stand after the point. For 12345678
        // with sig = 8, exp10 is 7, k is 8 and d is 0, so the point has to be added by hand below.
        if (v == 0 || (k >= 0 && k <= sig)) {
            const int d = v == 0 ? sig - 1 : (k == 0 ? sig : sig - k);
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
            s.assign(buf, r.ptr);
            if (d == 0) s.push_back('.'); // the point even without decimals
        } else {
            // buf can be reused here because e holds its own copy of the digits.
            std::snprintf(buf, sizeof buf, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
            s = e.substr(0, at) + buf;
        }
    }
    // A text already as wide as the field is left whole, never cut. The longest finite forms just
    // fit: "-1.0000000E+10" has 14 characters, and a two-word real with a sign and a three-digit
    // exponent has 24.
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// ---- input

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool ends_value(char c) {
    return is_space(c) || c == ',' || c == '/';
}

// One step of the input. text holds the value with its quotes already removed, so quoted is what
// lets assign refuse '12' for a number. repeat applies to null values as well.
struct Token {
    enum class Kind { Value, Null, Slash } kind = Kind::Value;
    std::string text;
    bool quoted = false;
    long repeat = 1;
};

// Values of list-directed input, taken from records one after another. The separator that
// follows a value is taken with the next value, so that a read never asks for a record beyond
// the one that completes its list.
class Scanner {
  public:
    explicit Scanner(std::function<int(std::string&)> source) : source_(std::move(source)) {}

    // Gives the next value, null or slash, or the status that stopped the search for it. The
    // separator left by the previous value has to be dealt with before the current character is
    // judged, otherwise the comma in "1,2" would count as a null value.
    int next(Token& t) {
        t = Token{};
        int st = skip_space();
        if (st != IO_OK) return st;
        // In "1,,3" the first comma closes the 1 and is dropped here; the second is then seen as a
        // null value, and the 3 follows. The value after the comma may stand on a later record,
        // hence the second skip.
        if (need_sep_) {
            need_sep_ = false;
            if (rec_[pos_] == ',') {
                ++pos_;
                if ((st = skip_space()) != IO_OK) return st;
            }
        }
        const char c = rec_[pos_];
        // This comma also closes the null value, so need_sep_ stays false and the next comma gives
        // another null.
        if (c == ',') {
            ++pos_;
            t.kind = Token::Kind::Null;
            return IO_OK;
        }
        // The slash is not passed over: a further call would return it again.
        if (c == '/') {
            t.kind = Token::Kind::Slash;
            return IO_OK;
        }
        need_sep_ = true;
        // r*value or r* (r null values)
        std::size_t q = pos_;
        while (q < rec_.size() && is_digit(rec_[q]))
            ++q;
        // Without a '*' right after the digits pos_ has not moved, and the digits are read again
        // below as the start of an ordinary value.
        if (q > pos_ && q < rec_.size() && rec_[q] == '*') {
            long r = 0;
            for (std::size_t i = pos_; i < q; ++i) {
                r = r * 10 + (rec_[i] - '0');
                if (r > INT_MAX) return bad("repeat count " + rec_.substr(pos_, q - pos_));
            }
            if (r == 0) return bad("repeat count 0");
            t.repeat = r;
            pos_ = q + 1;
            // For "2*,5" this gives two nulls. need_sep_ is already true, so the comma is then
            // taken as their separator and 5 goes to the third item.
            if (pos_ >= rec_.size() || ends_value(rec_[pos_])) {
                t.kind = Token::Kind::Null;
                return IO_OK;
            }
        }
        if (rec_[pos_] == '\'' || rec_[pos_] == '"') return quoted(t);
        const std::size_t from = pos_;
        // A slash ends an unquoted text too: A/B gives A, and the next call returns the slash.
        while (pos_ < rec_.size() && !ends_value(rec_[pos_]))
            ++pos_;
        t.text = rec_.substr(from, pos_ - from);
        return IO_OK;
    }

    // Static, so that assign can report its conversion errors with the same prefix without a
    // scanner at hand.
    static int bad(const std::string& what) {
        return detail::fail(IO_BAD_VALUE, "list-directed input: " + what);
    }

  private:
    int next_record() {
        const int st = source_(rec_);
        pos_ = 0;
        // After a failed read have_ stays false, so the text in rec_ is not scanned and a later
        // call asks the source again.
        have_ = st == IO_OK;
        return st;
    }

    // Skips blanks and the ends of records; on success rec_[pos_] is a character.
    int skip_space() {
        // Empty and all-blank records are passed over here; the loop ends only at a character or
        // at a status from the source.
        for (;;) {
            if (!have_) {
                const int st = next_record();
                if (st != IO_OK) return st;
            }
            while (pos_ < rec_.size() && is_space(rec_[pos_]))
                ++pos_;
            if (pos_ < rec_.size()) return IO_OK;
            have_ = false;
        }
    }

    // A quoted string; a doubled quote stands for one; it may go on over records.
    int quoted(Token& t) {
        const char qc = rec_[pos_++];
        t.quoted = true;
        for (;;) {
            // Going on to the next record adds no character to the text, and an end of input
            // inside the string is returned as the status of the read.
            if (pos_ >= rec_.size()) {
                const int st = next_record();
                if (st != IO_OK) return st;
                continue;
            }
            const char c = rec_[pos_++];
            if (c != qc) {
                // A doubled quote is recognized only within one record: 'IT''S' gives IT'S, but a
                // quote that is the last character of a record closes the string.
                t.text.push_back(c);
            } else if (pos_ < rec_.size() && rec_[pos_] == qc) {
                t.text.push_back(qc);
                ++pos_;
            } else {
                break;
            }
        }
        if (pos_ < rec_.size() && !ends_value(rec_[pos_]))
            return bad("text after the quoted string '" + t.text + "'");
        return IO_OK;
    }

    std::function<int(std::string&)> source_;
    std::string rec_;
    std::size_t pos_ = 0;
    // True while rec_ may still hold unread characters.
    bool have_ = false;
    // True when the last token was a value, or r*, whose separator has not been taken yet.
    bool need_sep_ = false;
};

bool parse_int(const std::string& s, std::int32_t& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        // The magnitude may reach 2147483648 because -2147483648 is valid; the test after the sign
        // is applied rejects the positive one. Testing at each digit also keeps v from overflowing
        // on long input.
        if (v > std::int64_t(INT_MAX) + 1) return false;
    }
    if (neg) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// A real constant: [sign] digits [. digits] [exponent], the exponent being a letter E, D or Q
// (either case) with an optionally signed integer, or a signed integer alone.
template <class T> bool parse_real(const std::string& s, T& out) {
    // c is the constant rewritten in the form std::from_chars accepts: 1.5D3 becomes 1.5E3, and
    // 1.5+3 becomes 1.5E+3.
    std::string c;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c.push_back(s[i++]);
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i]))
        c.push_back(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        c.push_back(s[i++]);
        while (i < s.size() && is_digit(s[i]))
            c.push_back(s[i++]), ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and "." alone
    // does not.
    if (digits == 0) return false;
    if (i < s.size()) {
        const char e = upper(s[i]);
        if (e == 'E' || e == 'D' || e == 'Q')
            ++i;
        else if (s[i] != '+' && s[i] != '-')
            return false;
        c.push_back('E');
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) c.push_back(s[i++]);
        std::size_t ed = 0;
        while (i < s.size() && is_digit(s[i]))
            c.push_back(s[i++]), ++ed;
        if (ed == 0 || i != s.size()) return false;
    }
    // std::from_chars takes no '+' and does not depend on the locale.
    const char* first = c.data();
    if (*first == '+') ++first;
    // Converted straight to the item's type, so a one-word real is rounded once.
    T v = 0;
    const auto r = std::from_chars(first, c.data() + c.size(), v);
    if (r.ptr != c.data() + c.size()) return false;
    // from_chars reports the same error for too large and too small, and leaves v alone; the sign
    // of the exponent tells them apart. 1E-400 reads as zero, -1E-400 as negative zero, and 1E400
    // is refused.
    if (r.ec == std::errc::result_out_of_range && c.find("E-") != std::string::npos) {
        v = c[0] == '-' ? -T(0) : T(0); // too small for the type: zero
    } else if (r.ec != std::errc()) {
        return false; // too large
    }
    out = v;
    return true;
}

bool parse_logical(const std::string& s, std::int32_t& out) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '.') ++i;
    if (i == s.size()) return false;
    // Only this letter decides, so .TRUE., T and true all give 1.
    const char c = upper(s[i]);
    if (c != 'T' && c != 'F') return false;
    out = c == 'T' ? 1 : 0;
    return true;
}

int assign(const InItem& item, const Token& t) {
    using K = InItem::Kind;
    // Texts come first because they take quoted and unquoted values alike and cannot fail to
    // convert.
    if (item.kind == K::Text) {
        Chars{static_cast<char*>(item.p), item.n}.assign(t.text);
        return IO_OK;
    }
    const std::string shown = t.quoted ? "'" + t.text + "'" : t.text;
    if (t.quoted) return Scanner::bad("a text where a number or a logical is read: " + shown);
    switch (item.kind) {
    case K::Int: {
        // Conversion goes into a local, and the item is written only after it succeeds; the other
        // kinds below do the same.
        std::int32_t v = 0;
        if (!parse_int(t.text, v)) return Scanner::bad("not an integer: " + shown);
        *static_cast<std::int32_t*>(item.p) = v;
        return IO_OK;
    }
    case K::Real: {
        float v = 0;
        if (!parse_real(t.text, v)) return Scanner::bad("not a one-word real: " + shown);
        *static_cast<float*>(item.p) = v;
        return IO_OK;
    }
    case K::Dble: {
        double v = 0;
        if (!parse_real(t.text, v)) return Scanner::bad("not a two-word real: " + shown);
        *static_cast<double*>(item.p) = v;
        return IO_OK;
    }
    case K::Log: {
        std::int32_t v = 0;
        if (!parse_logical(t.text, v)) return Scanner::bad("not a logical: " + shown);
        *static_cast<std::int32_t*>(item.p) = v;
        return IO_OK;
    }
    case K::Text:
        break;
    }
    return IO_OK;
}

// Deals the tokens out to the items in order. "2*7,,9" read into four items sets the first two to
// 7, leaves the third as it was and sets the fourth to 9. An empty list returns at once without
// asking the source for a record.
int read_list(std::function<int(std::string&)> source, const InList& items) {
    Scanner sc(std::move(source));
    std::size_t i = 0;
    while (i < items.size()) {
        Token t;
        const int st = sc.next(t);
        if (st != IO_OK) return st;
        if (t.kind == Token::Kind::Slash) return IO_OK;
        // Both limits are needed: 5*0 into three items stops at the third. A null still advances
        // i, which is how its item is passed over.
        for (long k = 0; k < t.repeat && i < items.size(); ++k, ++i) {
            if (t.kind == Token::Kind::Null) continue;
            const int a = assign(items[i], t);
            if (a != IO_OK) return a;
        }
    }
    return IO_OK;
}

} // namespace

std::string list_item_text(const OutItem& item) {
    switch (item.kind) {
    case OutItem::Kind::Int:
        return std::to_string(item.i);
    case OutItem::Kind::Real:
        // Narrowing to float first gives the digits of the one-word value, even if d holds a more
        // precise one.
        return real_field(static_cast<float>(item.d), 8, 14);
    case OutItem::Kind::Dble:
        return real_field(item.d, 17, 24);
    case OutItem::Kind::Log:
        return item.i != 0 ? "T" : "F";
    case OutItem::Kind::Text:
        return std::string(item.s);
    }
    return {};
}

std::string list_record(const OutList& items) {
    // The leading blank is separate from the one put before each non-text item: 5, "AB", 7 gives "
    // 5AB 7".
    std::string rec = " ";
    for (const OutItem& item : items) {
        if (item.kind != OutItem::Kind::Text) rec.push_back(' ');
        rec += list_item_text(item);
    }
    return rec;
}

int writel_list(int unit, const OutList& items) {
    return write_record(unit, list_record(items));
}

int readl_list(int unit, const InList& items) {
    // read_list would return without touching the unit, so the record is read here and dropped.
    if (items.empty()) {
        // A read without items passes over one record.
        std::string rec;
        return read_record(unit, rec);
    }
    return read_list([unit](std::string& rec) { return read_record(unit, rec); }, items);
}

int readli_list(std::string_view buf, const InList& items) {
    bool given = false;
    return read_list(
        [&](std::string& rec) {
            // The buffer is a single record. Reading "1 2" into three items sets two of them and
            // then ends here with the end status.
            if (given) return detail::fail(IO_END, "end of the internal record");
            given = true;
            rec.assign(buf);
            return int(IO_OK);
        },
        items);
}

} // namespace rt
