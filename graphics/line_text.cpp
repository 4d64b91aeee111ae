// The one-line writers and the text helpers of the dialogue: justification, blanks and the
// decoding of a number as the user typed it.
#include <cmath>
#include <string>

#include "base/info.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/process.h"

namespace gfx {

void wchars(std::string_view text) {
    rt::writel(base::iinfo("I"), text);
}

void wchari(std::int32_t n, std::string_view text) {
    rt::writef(base::iinfo("I"), "(1X,I6,1X,A)", n, text);
}

std::int32_t longg(rt::Chars s) {
    std::size_t e = s.n;
    while (e > 0 && s.p[e - 1] == ' ')
        --e;
    if (e == 0) return 0;
    std::size_t b = 0;
    while (b < e && s.p[b] == ' ')
        ++b;
    if (b > 0) {
        for (std::size_t k = b; k < e; ++k)
            s.p[k - b] = s.p[k];
        for (std::size_t k = e - b; k < s.n; ++k)
            s.p[k] = ' ';
    }
    return static_cast<std::int32_t>(e - b);
}

std::int32_t longg(std::string& s) {
    return longg(rt::Chars{s.data(), s.size()});
}

std::int32_t nextb(std::string_view s) {
    const auto p = s.find(' ');
    return static_cast<std::int32_t>(p == std::string_view::npos ? s.size() + 1 : p + 1);
}

double decod(std::string_view s, std::int32_t& ierr) {
    ierr = 0;
    std::string buf = rt::pad(s, 128);
    const std::int32_t m = longg(buf);
    if (m == 0) return 0;
    // The exponent letter that stands furthest right decides where a missing point goes.
    std::size_t p = 0;
    for (char c : {'D', 'd', 'E', 'e'}) {
        const auto at = buf.find(c);
        if (at != std::string::npos) p = std::max(p, at + 1);
    }
    if (buf.find('.') == std::string::npos) {
        // An integer would otherwise be scaled by the implied decimals of the field.
        if (p == 0) {
            if (m < 128) buf[static_cast<std::size_t>(m)] = '.';
        } else {
            buf.insert(p - 1, 1, '.');
            buf.resize(128);
        }
    }
    double v = 0;
    if (rt::readi(std::string_view(buf).substr(0, 32), "(BN,G32.16)", v) != 0 ||
        !std::isfinite(v)) {
        ierr = 1;
        return 0;
    }
    return v;
}

void stop_run(std::string_view message, int status) {
    rt::writel(6, "STOP ", message);
    rt::exit_process(status);
}

} // namespace gfx
