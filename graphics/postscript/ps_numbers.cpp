// The numbers of the PostScript lines.
//
// A one-word real has 24 bits of mantissa, so its value times 10, 100 or 1000 is exact in a
// two-word real; rounding that product to the nearest integer (ties to even, the rounding mode
// in force) gives the digits the format interpreter writes for 3, 2, 1 or 0 decimals. The
// reals the pictures hold (centimetres on the page, colour levels) all take that road; the
// exponent form of the general descriptor and the values that do not fit are left to the
// interpreter.
#include "graphics/postscript/ps_numbers.h"

#include <charconv>
#include <cmath>

#include "runtime/format.h"
#include "runtime/fstring.h"

namespace gfx {

namespace {

// Appends the D decimals of FRAC (below 10**D) without their trailing zeros.
void put_decimals(std::string& line, std::int32_t frac, int d) {
    char digits[4];
    for (int k = d - 1; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    while (d > 0 && digits[d - 1] == '0')
        --d;
    line.append(digits, static_cast<std::size_t>(d));
}

void put_digits(std::string& line, std::int32_t v) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    line.append(buf, r.ptr);
}

constexpr double TEN[] = {1, 10, 100, 1000, 10000};

} // namespace

std::string cvreel_formatted(float x) {
    if (!std::isfinite(x)) return "0.";
    std::string field(13, ' ');
    if (std::fabs(x) <= 1)
        rt::writei(field, "(F12.3)", x);
    else
        rt::writei(field, "(4PG12.4)", x);
    std::size_t b = field.find_first_not_of(' ');
    std::string s = b == std::string::npos ? std::string() : field.substr(b);
    s = std::string(rt::trim(s));
    // Fixed notation without the zero before the point.
    if (s.compare(0, 2, "0.") == 0)
        s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0)
        s.erase(1, 1);
    // Trailing zeros are dropped from the fraction only, never from an exponent.
    if (s.find('E') == std::string::npos)
        while (!s.empty() && s.back() == '0')
            s.pop_back();
    if (s.empty() || s == "." || s == "-." || s.find('*') != std::string::npos) return "0.";
    return s;
}

void put_real(std::string& line, float x) {
    if (!std::isfinite(x)) {
        line += "0.";
        return;
    }
    const bool neg = std::signbit(x);
    const double a = std::fabs(static_cast<double>(x));
    if (a <= 1) {
        // (F12.3): thousandths; what rounds to zero, of either sign, is "0.".
        const auto n = static_cast<std::int32_t>(std::nearbyint(a * 1000));
        if (n == 0) {
            line += "0.";
            return;
        }
        if (neg) line += '-';
        if (n >= 1000) line += '1';
        line += '.';
        put_decimals(line, n % 1000, 3);
        return;
    }
    if (a < 10000) {
        // (4PG12.4) in its fixed form: four significant digits, the decimals being what the
        // digits before the point leave; a value that rounds up to one more digit before the
        // point loses one decimal, and at 10000 the exponent form begins.
        int before = a < 10 ? 1 : a < 100 ? 2 : a < 1000 ? 3 : 4;
        double n = std::nearbyint(a * TEN[4 - before]);
        if (n >= 10000) ++before;
        if (before <= 4) {
            const int d = 4 - before;
            const auto digits = static_cast<std::int32_t>(std::nearbyint(a * TEN[d]));
            const auto unit = static_cast<std::int32_t>(TEN[d]);
            if (neg) line += '-';
            put_digits(line, digits / unit);
            line += '.';
            put_decimals(line, digits % unit, d);
            return;
        }
    }
    line += cvreel_formatted(x);
}

void put_component(std::string& line, float c) {
    if (!std::signbit(c) && c <= 1) {
        const auto n = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(c) * 1000));
        line += n >= 1000 ? "1." : " .";
        const std::int32_t f = n % 1000;
        const char digits[3] = {static_cast<char>('0' + f / 100),
                                static_cast<char>('0' + f / 10 % 10),
                                static_cast<char>('0' + f % 10)};
        line.append(digits, 3);
        return;
    }
    std::string f(5, ' ');
    rt::writei(f, "(F5.3)", c);
    if (f.compare(0, 2, "0.") == 0) f = " " + f.substr(1);
    line += f;
}

void put_int(std::string& line, std::int32_t v, int w) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const auto n = static_cast<int>(r.ptr - buf);
    if (n <= w) {
        line.append(static_cast<std::size_t>(w - n), ' ');
        line.append(buf, r.ptr);
        return;
    }
    line.append(static_cast<std::size_t>(w), '*');
}

} // namespace gfx
