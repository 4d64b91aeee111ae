// The tables of the mesh structure NOPO and of the topology structure GEOM, kept by the
// modules that build, unpack and print them.
//
// alnopo, 19 words: word 1 the count of records of the last transfer, then one triple (name
// word, address in M, length in words) per array: 2-4 NOP0, 5-7 NOP1, 8-10 NOP2, 11-13 NOP3,
// 14-16 NOP4, 17-19 NOP5. A length of 0 means the array does not exist.
//
// algeom, 25 words: word 1 the count, then the triples of GEO0 to GEO7 in words 2-4 .. 23-25.
#pragma once

#include <cstdint>

#include "base/blocks.h"

namespace base {

// A structure's table in a shared block of N words, with the triple of array i (from 0).
template <int N> struct TableBlock : WordBlock<N> {
    std::int32_t& name(int i) { return this->w[3 * i + 2]; }
    std::int32_t& addr(int i) { return this->w[3 * i + 3]; }
    std::int32_t& len(int i) { return this->w[3 * i + 4]; }
    std::int32_t name(int i) const { return this->w[3 * i + 2]; }
    std::int32_t addr(int i) const { return this->w[3 * i + 3]; }
    std::int32_t len(int i) const { return this->w[3 * i + 4]; }
};
using Alnopo = TableBlock<19>;
using Algeom = TableBlock<25>;

inline constexpr std::int32_t NTAB_NOPO = 19;
inline constexpr std::int32_t NTAB_GEOM = 25;

extern Alnopo alnopo;
extern Algeom algeom;

} // namespace base
