// Numeric and logical fields of formatted output and input.
//
// Output digits come from the C library's %e and %f conversions, which round correctly; the
// layout around them (optional leading zero, exponent forms, asterisks) is built here.
#include "runtime/format_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/units.h"

namespace rt::fmtnum {

namespace {

void stars(std::string& out, int w) {
    out.append(static_cast<std::size_t>(w), '*');
}

// Appends s right-aligned in w columns, or asterisks when it is longer.
void place(std::string& out, std::string_view s, int w) {
    if (s.size() > static_cast<std::size_t>(w)) return stars(out, w);
    out.append(w - s.size(), ' ');
    out.append(s);
}

// NaN and infinities, in any real field.
void edit_special(std::string& out, double v, int w) {
    if (std::isnan(v)) return place(out, "NaN", w);
    const bool neg = std::signbit(v);
    const int room = w - (neg ? 1 : 0);
    std::string s = neg ? "-" : "";
    s += room >= 8 ? "Infinity" : "Inf";
    place(out, s, w);
}

// The decimal digits of a (not negative, finite) rounded to sig significant digits, and the
// exponent x with a = d.ddd * 10**x.
void sci_digits(double a, int sig, std::string& digits, int& x) {
    digits.clear();
    if (a == 0) {
        digits.assign(static_cast<std::size_t>(sig), '0');
        x = -1; // so that the exponent of the 0.ddd form is 0
        return;
    }
    // d.ddd, then e, a sign and at most 3 digits
    std::string buf(static_cast<std::size_t>(sig) + 16, '\0');
    const int n = std::snprintf(buf.data(), buf.size(), "%.*e", sig - 1, a);
    buf.resize(static_cast<std::size_t>(n));
    const std::size_t epos = buf.find('e');
    for (std::size_t i = 0; i < epos; ++i)
        if (buf[i] != '.') digits += buf[i];
    x = std::atoi(buf.c_str() + epos + 1);
}

// The %f text of a (not negative, finite) with d decimals.
std::string fixed_text(double a, int d) {
    // at most 309 digits before the point of a finite double
    std::string buf(static_cast<std::size_t>(d) + 320, '\0');
    const int n = std::snprintf(buf.data(), buf.size(), "%.*f", d, a);
    buf.resize(static_cast<std::size_t>(n));
    if (d == 0) buf += '.';
    return buf;
}

// Removes the blanks of a field, or turns them into zeros.
std::string squeeze(std::string_view field, bool blank_zero) {
    std::string s;
    s.reserve(field.size());
    for (char c : field) {
        if (c == ' ') {
            if (blank_zero) s += '0';
        } else {
            s += c;
        }
    }
    return s;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void edit_int(std::string& out, std::int64_t v, int w, int m) {
    const bool neg = v < 0;
    const std::uint64_t mag =
        neg ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(mag));
    std::string s = neg ? "-" : "";
    if (m == 0 && mag == 0) n = 0; // Iw.0 writes zero as blanks
    if (m > n) s.append(static_cast<std::size_t>(m - n), '0');
    s.append(digits, static_cast<std::size_t>(n));
    place(out, s, w);
}

void edit_fixed(std::string& out, double v, int w, int d, int k) {
    if (!std::isfinite(v)) return edit_special(out, v, w);
    const bool neg = std::signbit(v);
    double a = std::fabs(v);
    if (k != 0) a = static_cast<double>(static_cast<long double>(a) * std::pow(10.0L, k));
    if (!std::isfinite(a)) return stars(out, w);
    std::string s = fixed_text(a, d);
    const std::size_t need = s.size() + (neg ? 1 : 0);
    // The zero before the point of a value below 1 is written only when there is room for it.
    if (need > static_cast<std::size_t>(w) && d > 0 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    if (neg) s.insert(s.begin(), '-');
    place(out, s, w);
}

void edit_exp(std::string& out, double v, int w, int d, int e, int k, char letter) {
    if (!std::isfinite(v)) return edit_special(out, v, w);
    // Significant digits: k <= 0 gives 0.00ddd (-k zeros), k > 0 gives k digits before the
    // point and d-k+1 after it.
    const int sig = k <= 0 ? d + k : d + 1;
    if (sig < 1 || k > d + 1) return stars(out, w);
    const bool neg = std::signbit(v);
    std::string digits;
    int x = 0;
    sci_digits(std::fabs(v), sig, digits, x);
    const int ex = std::fabs(v) == 0 ? 0 : x + 1 - k;

    // The exponent part.
    std::string exs;
    const int mag = ex < 0 ? -ex : ex;
    char num[16];
    if (e < 0) {
        if (mag <= 99) {
            std::snprintf(num, sizeof num, "%c%c%02d", letter, ex < 0 ? '-' : '+', mag);
        } else if (mag <= 999) {
            std::snprintf(num, sizeof num, "%c%03d", ex < 0 ? '-' : '+', mag);
        } else {
            return stars(out, w);
        }
        exs = num;
    } else {
        exs += letter;
        exs += ex < 0 ? '-' : '+';
        std::snprintf(num, sizeof num, "%d", mag);
        const int len = static_cast<int>(std::string_view(num).size());
        if (len > e) return stars(out, w);
        exs.append(static_cast<std::size_t>(e - len), '0');
        exs += num;
    }

    std::string s;
    bool optional_zero = false;
    if (k <= 0) {
        optional_zero = true;
        s = "0.";
        s.append(static_cast<std::size_t>(-k), '0');
        s += digits;
    } else {
        s = digits.substr(0, static_cast<std::size_t>(k));
        s += '.';
        s += digits.substr(static_cast<std::size_t>(k));
    }
    s += exs;
    if (optional_zero && s.size() + (neg ? 1 : 0) > static_cast<std::size_t>(w)) s.erase(0, 1);
    if (neg) s.insert(s.begin(), '-');
    place(out, s, w);
}

void edit_general(std::string& out, double v, int w, int d, int e, int k) {
    if (!std::isfinite(v)) return edit_special(out, v, w);
    const int tail = e < 0 ? 4 : e + 2; // the blanks that stand for the exponent in fixed form
    const double a = std::fabs(v);
    if (d > 0 && w > tail) {
        int s = -1;
        if (a == 0) {
            s = 1;
        } else {
            std::string digits;
            int x = 0;
            sci_digits(a, d, digits, x);
            s = x + 1;
        }
        if (s >= 0 && s <= d) {
            edit_fixed(out, v, w - tail, d - s, 0);
            out.append(static_cast<std::size_t>(tail), ' ');
            return;
        }
    }
    edit_exp(out, v, w, d, e, k, 'E');
}

void edit_logical(std::string& out, bool v, int w) {
    out.append(static_cast<std::size_t>(w - 1), ' ');
    out += v ? 'T' : 'F';
}

int read_int(std::string_view field, bool blank_zero, std::int64_t& v) {
    const std::string s = squeeze(field, blank_zero);
    v = 0;
    if (s.empty()) return IO_OK;
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return IO_BAD_VALUE;
    for (std::size_t j = i; j < s.size(); ++j)
        if (!is_digit(s[j])) return IO_BAD_VALUE;
    errno = 0;
    char* end = nullptr;
    const long long r = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || end != s.c_str() + s.size()) return IO_BAD_VALUE;
    v = r;
    return IO_OK;
}

int read_real(std::string_view field, int d, int k, bool blank_zero, bool single, double& v) {
    const std::string s = squeeze(field, blank_zero);
    v = 0;
    if (s.empty()) return IO_OK;
    std::string num;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') num += s[i++];
    bool point = false;
    bool digit = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            digit = true;
            num += s[i];
        } else if (s[i] == '.' && !point) {
            point = true;
            num += '.';
        } else {
            break;
        }
    }
    if (!digit) return IO_BAD_VALUE;
    // The exponent, kept within bounds that no real reaches, so that it cannot overflow.
    long long ex = 0;
    bool has_exp = false;
    if (i < s.size()) {
        const char c = s[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q')
            ++i;
        else if (c != '+' && c != '-')
            return IO_BAD_VALUE;
        bool neg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
        if (i == s.size()) return IO_BAD_VALUE;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return IO_BAD_VALUE;
            if (ex < 100000) ex = ex * 10 + (s[i] - '0');
        }
        if (neg) ex = -ex;
        has_exp = true;
    }
    if (!point) ex -= d;
    if (!has_exp) ex -= k;
    num += 'e';
    num += std::to_string(ex);
    errno = 0;
    char* end = nullptr;
    if (single) {
        const float f = std::strtof(num.c_str(), &end);
        if (std::isinf(f)) return IO_BAD_VALUE;
        v = f;
    } else {
        v = std::strtod(num.c_str(), &end);
        if (std::isinf(v)) return IO_BAD_VALUE;
    }
    if (end != num.c_str() + num.size()) return IO_BAD_VALUE;
    return IO_OK;
}

int read_logical(std::string_view field, std::int32_t& v) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    if (i < field.size() && field[i] == '.') ++i;
    if (i >= field.size()) return IO_BAD_VALUE;
    const char c = field[i];
    if (c == 'T' || c == 't')
        v = 1;
    else if (c == 'F' || c == 'f')
        v = 0;
    else
        return IO_BAD_VALUE;
    return IO_OK;
}

} // namespace rt::fmtnum
