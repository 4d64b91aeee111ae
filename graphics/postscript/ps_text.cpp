// Real numbers in their shortest written form, and texts escaped for PostScript strings and
// comments.
#include "graphics/postscript/ps_text.h"

#include <cmath>

#include "runtime/format.h"
#include "runtime/fstring.h"

namespace gfx {

std::string cvreel(float x, std::int32_t& l) {
    if (!std::isfinite(x)) {
        l = 3;
        return "0.";
    }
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
    if (s.empty() || s == "." || s == "-." || s.find('*') != std::string::npos) {
        l = 3;
        return "0.";
    }
    l = static_cast<std::int32_t>(s.size()) + 1;
    return s;
}

std::string spstg(std::string_view text, std::int32_t& n) {
    constexpr std::size_t ROOM = 255;
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            if (ROOM - out.size() < 2) break;
            out += '\\';
            out += c;
        } else if (u < 32 || u == 127) {
            // Kept as its code, so that a line of the file never breaks inside a string.
            if (ROOM - out.size() < 4) break;
            out += '\\';
            out += static_cast<char>('0' + (u >> 6));
            out += static_cast<char>('0' + ((u >> 3) & 7));
            out += static_cast<char>('0' + (u & 7));
        } else {
            if (out.size() >= ROOM) break;
            out += c;
        }
    }
    n = static_cast<std::int32_t>(out.size());
    return out;
}

std::string comment_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return out;
}

} // namespace gfx
