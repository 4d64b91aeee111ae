// Fixed-length, blank-padded character data.
//
// Character variables of this system have a declared length: a value shorter than the
// declared length is padded with blanks, a longer one is cut. Comparisons ignore trailing
// blanks, so "ABC" and "ABC   " are equal. Positions are 1-based, as in every message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// A fixed-length view on caller-owned characters (a character variable of declared length n).
struct Chars {
    char* p;
    std::size_t n;
    std::string_view view() const { return {p, n}; }
    // Assigns with blank-padding or cutting to the declared length.
    void assign(std::string_view s) const;
};

// s blank-padded or cut to exactly n characters.
std::string pad(std::string_view s, std::size_t n);
// Length without trailing blanks (0 for an all-blank text).
std::size_t len_trim(std::string_view s);
// s without its trailing blanks.
std::string_view trim(std::string_view s);
// Equality over the declared lengths, the shorter one taken as blank-padded.
bool feq(std::string_view a, std::string_view b);
// Ordering over the declared lengths, the shorter one taken as blank-padded (-1, 0, 1).
int fcompare(std::string_view a, std::string_view b);
// Upper and lower case of the ASCII letters only; other bytes unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
char upper(char c);
// 1-based position of the first occurrence of sub in s, 0 when absent (an empty sub gives 1).
std::size_t index(std::string_view s, std::string_view sub);

} // namespace rt
