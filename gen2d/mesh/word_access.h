// Checked access to the words of the work arrays that the meshing routines see as spans: an
// index outside its array is a fault of the program, reported and ended at once, never a stray
// read or write.
#pragma once

#include <cstdint>
#include <span>

namespace gen2d {

// Reports word K of an array of N words and aborts through tilt.
[[noreturn]] void word_fault(const char* routine, std::int64_t k, std::int64_t n);

// Word K (from 1) of S.
template <class T> T& wd(std::span<T> s, std::int64_t k, const char* routine) {
    if (k < 1 || k > static_cast<std::int64_t>(s.size())) [[unlikely]]
        word_fault(routine, k, static_cast<std::int64_t>(s.size()));
    return s[static_cast<std::size_t>(k - 1)];
}

} // namespace gen2d
