// Listings of data structures: the descriptor, the attached arrays and the contents of an
// array of M by its type.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace base {

// Prints the descriptor DESC (32 words) and, when NIV asks for it (|NIV| above 2 and neither
// 8 nor 9), the attached arrays listed in ENTRIES.
void imta01(SuperArray& M, std::span<const std::int32_t> desc,
            std::span<const std::int32_t> entries, std::int32_t niv);
// Prints the NASS attached arrays of ENTRIES (nothing when |NIV| < 3); their contents too
// when |NIV| > 3, the first 20 words only when |NIV| <= 7.
void imtasd(SuperArray& M, std::span<const std::int32_t> entries, std::int32_t nass,
            std::int32_t niv);
// Prints LONG words of the array NOM of type ITYPE at IADR through the view of its type; only
// when the print level is not 0.
void imptab(SuperArray& M, std::int32_t itype, std::int32_t iadr, std::int32_t lon,
            std::string_view nom);

} // namespace base
