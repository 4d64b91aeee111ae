// Real numbers in their shortest written form, and texts escaped for PostScript strings and
// comments.
#include "graphics/postscript/ps_text.h"

#include "graphics/postscript/ps_numbers.h"

namespace gfx {

std::string cvreel(float x, std::int32_t& l) {
    std::string s;
    put_real(s, x);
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
