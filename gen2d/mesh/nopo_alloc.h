// Sizing front ends of the allocator used by the mesh builders.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// Creates (or finds) NAME of type NTYPE for NVAL values: NVAL words, doubled for types above
// 4 and doubled again above 6. IADR (out) its data address.
void alloue(base::SuperArray& M, std::string_view name, std::int32_t nval, std::int32_t ntype,
            std::int32_t& iadr);

// Creates NAME of type NTYPE with all the memory left; NVAL (out) the number of values it
// holds, IADR its data address.
void allmax(base::SuperArray& M, std::string_view name, std::int32_t& nval, std::int32_t ntype,
            std::int32_t& iadr);

} // namespace gen2d
