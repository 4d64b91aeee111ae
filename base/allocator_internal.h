// Small helpers shared by the files of the allocator.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/super_array.h"

namespace base::alloc_detail {

// NTOT as word 1 states it, never beyond the words M really has, so that a damaged header
// word cannot send a walk outside the array.
inline std::int64_t chain_ntot(const SuperArray& M) {
    return std::min<std::int64_t>(M[1], M.size());
}

// STAB, the 4-character name of M held in word 4.
inline std::string stab_text(const SuperArray& M) {
    return word_chars(M[4]);
}

// The position a link word leads to: positive for a used block, minus it for a free one.
inline std::int64_t next_position(std::int32_t link) {
    return link >= 0 ? std::int64_t{link} : -std::int64_t{link};
}

} // namespace base::alloc_detail
