// A shared block: a fixed number of 4-byte words numbered from 1, as the routines that share it
// address them. Characters held in the words keep memory order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace base {

template <int N> struct WordBlock {
    std::int32_t w[N + 1] = {}; // w[0] unused: words are numbered 1..N
    std::int32_t& operator[](int i) { return w[i]; }
    std::int32_t operator[](int i) const { return w[i]; }
    static constexpr int size() { return N; }
    // The characters of words first..last.
    std::string text(int first, int last) const {
        return std::string(reinterpret_cast<const char*>(&w[first]), 4 * (last - first + 1));
    }
    // Stores s, blank-padded or cut, into words first..last.
    void set_text(int first, int last, std::string_view s) {
        char* p = reinterpret_cast<char*>(&w[first]);
        std::size_t n = 4 * static_cast<std::size_t>(last - first + 1);
        for (std::size_t k = 0; k < n; ++k) p[k] = k < s.size() ? s[k] : ' ';
    }
};

} // namespace base
