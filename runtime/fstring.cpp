// Fixed-length, blank-padded character data.
#include "runtime/fstring.h"

#include <algorithm>

namespace rt {

// The cut to k comes first, so the fill never runs past p + n. With n = 5, "AB" is stored as "AB"
// and three blanks, and "ABCDEFG" as "ABCDE".
void Chars::assign(std::string_view s) const {
    const std::size_t k = std::min(s.size(), n);
    std::copy_n(s.data(), k, p);
    std::fill(p + k, p + n, ' ');
}

std::string pad(std::string_view s, std::size_t n) {
    // Cut before the resize, which can then only add blanks.
    std::string out(s.substr(0, std::min(s.size(), n)));
    out.resize(n, ' ');
    return out;
}

std::size_t len_trim(std::string_view s) {
    std::size_t n = s.size();
    // Only the blank itself is dropped; a trailing tab or zero byte counts as text.
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// The result looks into the characters of s and is valid no longer than they are.
std::string_view trim(std::string_view s) {
    return s.substr(0, len_trim(s));
}

int fcompare(std::string_view a, std::string_view b) {
    // Characters are compared by their codes, the shorter text being taken as blank-padded.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Through unsigned char, bytes from 0x80 up sort after ASCII whether or not plain char is
        // signed.
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

bool feq(std::string_view a, std::string_view b) {
    return fcompare(a, b) == 0;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = upper(c);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::size_t index(std::string_view s, std::string_view sub) {
    const std::size_t at = s.find(sub);
    // find counts from 0: "CD" in "ABCD" is found at 2 and gives 3.
    return at == std::string_view::npos ? 0 : at + 1;
}

} // namespace rt
