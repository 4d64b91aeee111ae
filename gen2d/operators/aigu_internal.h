// What the routines of AIGU share: checked access to the tables by 1-based numbers, the
// cyclic successor and predecessor of a local index, and the small look-ups of the passes.
#pragma once

#include <cstdint>
#include <span>

namespace ops::aigu {

// A table index outside its table: the tables have lost their consistency. Writes the message
// and ends the run at once.
[[noreturn]] void table_fault(const char* table, std::int64_t index);

template <class T> T& word(std::span<T> s, std::int64_t k, const char* table) {
    if (k < 0 || static_cast<std::uint64_t>(k) >= s.size()) table_fault(table, k + 1);
    return s[static_cast<std::size_t>(k)];
}

// Word I of the three of triangle T in SIMP, VOIS or ANGL.
template <class T> T& w3(std::span<T> s, std::int32_t i, std::int32_t t) {
    return word(s, 3 * (static_cast<std::int64_t>(t) - 1) + i - 1, "SIMP/VOIS/ANGL");
}
// Word W (1..7) of triangle T in ELEM.
template <class T> T& w7(std::span<T> s, std::int32_t w, std::int32_t t) {
    return word(s, 7 * (static_cast<std::int64_t>(t) - 1) + w - 1, "ELEM");
}
// Word K (1-based) of a table of one word per point.
template <class T> T& w1(std::span<T> s, std::int32_t k) {
    return word(s, static_cast<std::int64_t>(k) - 1, "IFRO/AIGI/AIGP");
}
inline float px(std::span<const float> xy, std::int32_t p) {
    return word(xy, 2 * (static_cast<std::int64_t>(p) - 1), "AIG4");
}
inline float py(std::span<const float> xy, std::int32_t p) {
    return word(xy, 2 * (static_cast<std::int64_t>(p) - 1) + 1, "AIG4");
}

inline constexpr std::int32_t suiv(std::int32_t i) {
    return i % 3 + 1;
}
inline constexpr std::int32_t avan(std::int32_t i) {
    return (i + 1) % 3 + 1;
}

// The place (1..3) of triangle N among the neighbours of T, 0 when N is not one of them.
std::int32_t place_among_neighbours(std::span<const std::int32_t> vois, std::int32_t t,
                                    std::int32_t n);
// The place of point P in triangle T, 0 when T does not have it.
std::int32_t place_of_point(std::span<const std::int32_t> simp, std::int32_t t, std::int32_t p);
// The last local index whose stored angle is obtuse, 0 when none is.
std::int32_t obtuse_place(std::span<const float> angl, std::int32_t t);
// The angles of triangle T recomputed into ANGL.
void recompute(std::span<const float> xy, std::span<const std::int32_t> simp, std::span<float> angl,
               std::int32_t t);
// Twice the signed area of triangle T.
float doubled_area(std::span<const float> xy, std::span<const std::int32_t> simp, std::int32_t t);
// The ball of P from IFRO(P) in turning order into BALL; its size, 0 for a point on the
// boundary (after the line that the turn writes).
std::int32_t ball_of(std::span<const std::int32_t> simp, std::int32_t nt,
                     std::span<const std::int32_t> vois, std::span<const std::int32_t> ifro,
                     std::int32_t p, std::span<std::int32_t> ball);

} // namespace ops::aigu
