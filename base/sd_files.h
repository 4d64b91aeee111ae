// Saving and restoring data structures: in M only (file argument 0), on sequential
// unformatted files (a positive unit) or on direct-access files (a negative unit).
//
// A sequential file holds one structure; every record starts with a count word:
//   record 1      LXTB = 2*NA + 1, then the header: NBTAB, the NA lengths, the NA type codes
//   record 2      32, then the descriptor (array 1)
//   record 3      when NASS > 0: 22*NASS, then the attached-array entries (array 2)
//   NASS records  for each entry in order: its length, then the attached array's words
//   then          for each array i = 3 .. NBTAB of positive length: its length, then its words
// Arrays NBTAB+1 .. NA are recorded by their length and type only and come back empty.
//
// A damaged file (cut short, a count word or length that disagrees with the header, the
// descriptor or the caller's table, lengths that M could never hold) is reported with a
// message naming the fault and a plain stop; nothing is reserved from an unchecked length.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace base {

// Writes the structure when NFSD != 0 (NBMOTS the words written, else 0), then stores XTB as
// its saved table.
void sdsauv(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::int32_t level,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nomxtb,
            std::int32_t& iadxtb, std::int32_t& nbmots);
// inicsd, then reads the structure from the file (NFSD != 0) or finds it in M, then saucsd.
void sdrest(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::int32_t level,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nomxtb,
            std::int32_t& iadxtb);
// Writes the structure described by XTB; XTB(1) the records (pages) written, NBMOTS the words.
void sdecri(SuperArray& M, std::int32_t nfsd, std::string_view nom, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nbmots);
// Reads a structure into M and completes XTB; XTB(1) the records (pages) read.
void sdlect(SuperArray& M, std::int32_t nfsd, std::string_view nom, std::span<std::int32_t> xtb,
            std::int32_t ntab);
// Completes XTB with the addresses of the arrays already in M (NFSD must be 0); an incomplete
// structure stops with code 88.
void sdrech(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::span<std::int32_t> xtb,
            std::int32_t ntab);
// Writes the NASS attached arrays listed in ENTRIES; NREC counts pages on the direct path,
// NBMOTS grows by the words written.
void ectasd(SuperArray& M, std::int32_t nfsd, std::int32_t lpage, std::int32_t& nrec,
            std::span<std::int32_t> entries, std::int32_t nass, std::int32_t& nbmots);
// Reads the NASS attached arrays back, reserving each and storing its address in its entry;
// on the direct path XTB(1) is the page counter.
void letasd(SuperArray& M, std::int32_t nfsd, std::int32_t lpage, std::span<std::int32_t> xtb,
            std::span<std::int32_t> entries, std::int32_t nass);
// Fills in the addresses of attached arrays that are in memory; one missing: message, the
// directory of M and a plain stop.
void retasd(SuperArray& M, std::int32_t nfsd, std::span<std::int32_t> entries, std::int32_t nass);

} // namespace base
