// What the keyword interpreters of grid2x and grid3x share in their keyword tables: the table
// of the structure keywords, which both search last, the search of a table, and the keywords
// that read no print level.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace gen2d {

// The structure keywords, as their first 4 characters.
inline constexpr std::array<std::string_view, 8> structure_keywords = {
    "SAUV", "INTR", "TUER", "IMPR", "DESS", "EXTR", "FIN ", "F   "};

template <std::size_t N>
bool in_table(const std::array<std::string_view, N>& t, std::string_view k) {
    return std::find(t.begin(), t.end(), k) != t.end();
}

// The keywords that read no print level.
inline bool reads_no_level(std::string_view k) {
    return k == "DESS" || k == "EXTR" || k == "FIN " || k == "F   ";
}

} // namespace gen2d
