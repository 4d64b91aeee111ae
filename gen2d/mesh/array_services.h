// Services shared by the mesh builders, the typed readers and the mesh operators: renaming
// a named array in place, packing a text into four-character words, and the node spread of
// a set of element records.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// Gives the named array OLD the name NEW without moving its data; an array already named NEW
// is freed first. IADR and LONG (out) the data address and length, both 0 when OLD does not
// exist.
void renomm(std::string_view old_name, std::string_view new_name, std::int32_t& iadr,
            std::int32_t& long_, base::SuperArray& M);

// Packs STR into the N words of TAB, four characters per word, blank-padded.
void trchta(std::string_view str, std::span<std::int32_t> tab, std::int32_t n);

// One more than the largest difference between two node numbers of one element, over the NE
// records of N5 (NOP5 layout).
std::int32_t lpgdn(std::span<const std::int32_t> n5, std::int32_t ne, std::int32_t ncopnp);

} // namespace gen2d
