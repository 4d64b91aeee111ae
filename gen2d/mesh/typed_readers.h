// Readers of values whose type is known only at run time, by the type code of named arrays:
// 1 integer, 2 one-word real, 3 logical (0 or 1), 4 four characters in one word, 5 two-word
// real, 6 one-word complex (real part, then imaginary part), 7 two-word complex (not
// provided: stops the run). Every value is read through the command reader. A value argument
// is the storage that receives it, as words: one word for codes 1 to 4, two for 5 and 6.
#pragma once

#include <cstdint>
#include <span>

namespace gen2d {

// One logical answer into L as 0 (false) or 1 (true).
void liblog(std::int32_t& l);
// One two-word real, with no clamping to the largest number.
void librdp(double& d);
// Two one-word reals: the real part into C(1), the imaginary part into C(2).
void libcsp(std::span<float> c);
// One character answer, cut or blank-padded to 4 characters, packed in one word.
void libhol(std::int32_t& w);
// A two-word complex value is not read: the run stops with code 99.
[[noreturn]] void libcdp(std::span<std::int32_t> z);

// One value of type ITYP into the words of VAL (a warning first for codes 5 to 7).
void lectu1(std::int32_t ityp, std::span<std::int32_t> val);
// Two to five values of type ITYP, in argument order, each as lectu1 reads it.
void lectu2(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2);
void lectu3(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3);
void lectu4(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3, std::span<std::int32_t> v4);
void lectu5(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3, std::span<std::int32_t> v4, std::span<std::int32_t> v5);
// An array of type ITYP into TAB, N counting words of TAB: codes 1 to 3 N values; code 4 one
// answer of up to 256 characters packed four per word (an empty answer leaves TAB as it
// was); codes 5 and 6 (N+1)/2 values of two words; code 7 stops at its first value.
void lectut(std::int32_t ityp, std::span<std::int32_t> tab, std::int32_t n);

} // namespace gen2d
