// Checks shared by the sequential and direct-access readers of structure files: every length
// taken from a file is checked against the caller's table and the size of M before anything is
// reserved or indexed with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace base {

// Reports a fault of the file on unit NFSD found at record (or page) REC and stops (status 1).
[[noreturn]] void sd_file_fault(std::string_view routine, std::int32_t nfsd, std::int64_t rec,
                                std::string_view reason);

// The type on file (descriptor word 29) differs from the type NOM asked for: message, plain stop.
[[noreturn]] void sd_type_mismatch(std::string_view nom, std::int32_t file_type);

// Checks the header words (NBTAB, NA lengths, NA type codes) read from a file for a caller's
// table of NA arrays: NBTAB within 0 .. NA, every length within 0 .. NTOT, all together within
// NTOT, a descriptor of 32 words.
void sd_check_header(SuperArray& M, std::string_view routine, std::int32_t nfsd,
                     std::span<const std::int32_t> hdr, std::int32_t na);

// Checks the descriptor's count of attached arrays against the length of array 2, which must
// hold that many entries.
void sd_check_nass(std::string_view routine, std::int32_t nfsd, std::int64_t rec, std::int32_t nass,
                   std::int32_t len2);

// Checks the attached-array entries read from a file: each length within 0 .. NTOT and all
// together within NTOT; a name listed twice only with the same type and length, and never the
// name of an array of the structure (TABLE_NAMES, array 1 first), of its saved table or of a
// work array of the reader, so that reserving one never moves another.
void sd_check_entries(SuperArray& M, std::string_view routine, std::int32_t nfsd, std::int64_t rec,
                      std::span<const std::int32_t> entries, std::int32_t nass,
                      std::span<const std::int32_t> table_names);

} // namespace base
