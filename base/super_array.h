// The super-array M: one contiguous array of 4-byte words, addressed from 1, in which every
// variable-size datum of the programs lives. The same words are seen as integers, one-word
// reals, two-word reals (at odd addresses, which the allocator guarantees) and characters
// (4 per word, first character in the lowest-addressed byte).
//
// Every access is checked against the size: an address outside 1..NTOT is a fault of the
// program that reports itself and aborts, never a stray read or write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace base {

// Reports an address outside the super-array and aborts through tilt.
[[noreturn]] void super_array_fault(std::int64_t addr, std::int64_t count, std::int64_t ntot);

class SuperArray {
  public:
    explicit SuperArray(std::int32_t ntot);
    SuperArray(const SuperArray&) = delete;
    SuperArray& operator=(const SuperArray&) = delete;

    // NTOT, the number of words.
    std::int32_t size() const { return ntot_; }

    // Word i as an integer (1-based).
    std::int32_t& operator[](std::int64_t i) {
        check(i, 1);
        return w_[i - 1];
    }
    std::int32_t operator[](std::int64_t i) const {
        check(i, 1);
        return w_[i - 1];
    }
    // Word i as a one-word real.
    float& r(std::int64_t i) {
        check(i, 1);
        return *reinterpret_cast<float*>(&w_[i - 1]);
    }
    // Words i, i+1 as a two-word real.
    double& d(std::int64_t i) {
        check(i, 2);
        return *reinterpret_cast<double*>(&w_[i - 1]);
    }
    // n words from i as integers, one-word reals, two-word reals (n counts words). A view of no
    // word touches none, wherever it is said to start (an empty array has the address 0).
    std::span<std::int32_t> ints(std::int64_t i, std::int64_t n) {
        if (n == 0) return {};
        check(i, n);
        return {&w_[i - 1], static_cast<std::size_t>(n)};
    }
    std::span<float> reals(std::int64_t i, std::int64_t n) {
        if (n == 0) return {};
        check(i, n);
        return {reinterpret_cast<float*>(&w_[i - 1]), static_cast<std::size_t>(n)};
    }
    std::span<double> dbles(std::int64_t i, std::int64_t nwords) {
        if (nwords == 0) return {};
        check(i, nwords);
        return {reinterpret_cast<double*>(&w_[i - 1]), static_cast<std::size_t>(nwords / 2)};
    }
    // The characters of n words from i.
    std::span<char> chars(std::int64_t i, std::int64_t nwords) {
        if (nwords == 0) return {};
        check(i, nwords);
        return {reinterpret_cast<char*>(&w_[i - 1]), static_cast<std::size_t>(nwords * 4)};
    }
    // Raw pointer to word i, for routines that take an array of words by its first element.
    std::int32_t* at(std::int64_t i) {
        check(i, 1);
        return &w_[i - 1];
    }

    // Whether words i .. i+n-1 lie inside the array.
    bool holds(std::int64_t i, std::int64_t n) const {
        return i >= 1 && n >= 0 && i - 1 + n <= ntot_;
    }
    void check(std::int64_t i, std::int64_t n) const {
        if (!holds(i, n)) [[unlikely]]
            super_array_fault(i, n, ntot_);
    }

  private:
    struct Free {
        void operator()(std::int32_t* p) const;
    };
    std::int32_t ntot_;
    std::unique_ptr<std::int32_t[], Free> w_; // 16-byte aligned
};

// The four characters of a word, in memory order, and the word holding four characters.
inline std::string word_chars(std::int32_t w) {
    char c[4];
    std::memcpy(c, &w, 4);
    return std::string(c, 4);
}
inline std::int32_t chars_word(std::string_view s) {
    char c[4] = {' ', ' ', ' ', ' '};
    for (std::size_t k = 0; k < 4 && k < s.size(); ++k)
        c[k] = s[k];
    std::int32_t w;
    std::memcpy(&w, c, 4);
    return w;
}

} // namespace base
