// Data structures kept in the super-array: their tables, descriptors, free levels, copies and
// destruction.
//
// Array 1 of every structure is its descriptor of 32 words: 1-20 the job title, 21-22 the
// date, 23-28 the user (copies of trava1 words 1-28), 29 the type name word, 30 the level,
// 31 the state number (0 when built), 32 NASS, the count of attached arrays. Array 2 lists the
// attached arrays, 22 words per entry: 1 the name word, 2 the address in M (0 when not in
// memory), 3 the length in words, 4 the type code, 5-22 a title of 72 characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/sd_types.h"
#include "base/super_array.h"

namespace base {

inline constexpr std::int32_t SD_DESC_WORDS = 32;
inline constexpr std::int32_t SD_ENTRY_WORDS = 22;
inline constexpr std::int32_t SD_MAX_LEVEL = 222;

// Initialises the table XTB of the structure NOM at LEVEL: a copy of its saved table when
// there is one, else only the array names. NOMXTB the saved table's name word, IADXTB its
// address (0 when there is none). A level above 222: message and plain stop.
void inicsd(SuperArray& M, std::string_view nom, std::int32_t level, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nomxtb, std::int32_t& iadxtb);
// Stores XTB as the saved table of NOM at LEVEL; its name word and address.
void saucsd(SuperArray& M, std::string_view nom, std::int32_t level, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nomxtb, std::int32_t& iadxtb);
// Fills the 32 words of a descriptor; X the count of attached arrays.
void intab0(std::string_view nom, std::int32_t level, std::int32_t x, std::span<std::int32_t> desc);
// LEVEL (out): the level from which NFREE consecutive levels of 0..35 are free for NOM,
// searched from 35 down. None: message and plain stop.
void nivlib(SuperArray& M, std::string_view nom, std::int32_t& level, std::int32_t nfree);
// Destroys the structure NOM at LEVEL; OPTION != 0 also frees its attached arrays. Nothing
// happens when it does not exist.
void tuersd(SuperArray& M, std::string_view nom, std::int32_t level, std::int32_t option);
// Frees the NASS attached arrays listed in ENTRIES and zeroes their addresses.
void tutasd(SuperArray& M, std::span<std::int32_t> entries, std::int32_t nass);
// Copies the first NBCOPY arrays of the structure NOM at LEVEL1 to LEVEL2, each at least as
// long as it already was there. The copy's attached-array list names the same attached arrays
// as the source's: they are shared, not duplicated. IAD1 = 0 (after a message and the
// directory of M) when the source does not exist.
void copisd(SuperArray& M, std::string_view nom, std::int32_t nbcopy, std::int32_t level1,
            std::int32_t& nomxtb1, std::int32_t& iad1, std::int32_t level2, std::int32_t& nomxtb2,
            std::int32_t& iad2);

} // namespace base
