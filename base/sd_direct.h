// Direct-access files of data structures: fixed pages, one record each, with the per-unit
// bookkeeping of the shared block comdir. Only ATRI, B, HYMA, MUA and VVPR go this way.
//
// Layout of a file, page by page from page 1, without count words: the header (NBTAB, the NA
// lengths, the NA type codes), the descriptor, when it has attached arrays array 2 and each
// attached array in the order of its entries, then each array 3 .. NBTAB of positive length.
// Every array begins on a fresh page. The descriptor must begin on page 2, so a page holds at
// least 29 words and the whole header.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/blocks.h"
#include "base/comdir_entry.h"
#include "base/super_array.h"

namespace base {

// Per-unit table of direct-access units u = 0 .. 99: words u+1 the page length in words (0:
// not known yet), 101+u the highest existing record, 201+u the record count at first use.
struct Comdir : WordBlock<300> {
    std::int32_t& lpage(int u) { return w[u + 1]; }
    std::int32_t& nrmax(int u) { return w[101 + u]; }
    std::int32_t& nr0(int u) { return w[201 + u]; }
};
extern Comdir comdir;

// The record length in bytes a unit that is not open yet is opened with.
inline constexpr std::int32_t SD_DEFAULT_RECL = 512;

// Makes the unit |NFSD| known: its page length in words, its record count at first use and its
// highest existing record. A unit not yet open is opened on its default file, "OLD,DIRECT",
// with the default record length. A unit closed and reopened since it became known (with
// another record length, or on a file of another record count) is counted again.
void ouvdir(std::int32_t nfsd, std::int32_t& nr0, std::int32_t& lpage, std::int32_t& nrmax);
// Transfers LONG words of M from IADR page by page from page NREC + 1; MODE < 0 writes, else
// reads; NREC counts the pages.
void estasf(SuperArray& M, std::int32_t iadr, std::int32_t lon, std::int32_t mode,
            std::int32_t nfsd, std::int32_t lpage, std::int32_t& nrec);
// Writes one full page BUF as record IREC.
void ecrdir(std::int32_t nfsd, std::int32_t irec, std::span<const std::int32_t> buf);
// Writes the N words of BUF at the start of record IREC, keeping the rest of the record,
// through the buffer PAGE of LBUF words.
void ecpdir(std::int32_t nfsd, std::int32_t irec, std::span<const std::int32_t> buf, std::int32_t n,
            std::int32_t lbuf, std::span<std::int32_t> page);
// Reads record IREC, one page, into BUF.
void lecdir(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t> buf);
// Reads the first N words of record IREC into BUF.
void lepdir(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t> buf, std::int32_t n);
// With IREC <= 0: NREC the number of records that can be read from record 1 on.
void retpag(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t> buf, std::int32_t n,
            std::int32_t& nrec);
// Reports fault ICODE of the direct-access layer (1: unit above 99, V1 = 99; 3: a partial-page
// buffer of V1 words shorter than a page of V2 words) and stops with code ICODE.
[[noreturn]] void mesdir(std::int32_t nfsd, std::int32_t v1, std::int32_t v2, std::int32_t icode);

// The direct paths of sdecri and sdlect; IXTB the header ":XTB" of LXTB words in M.
void sd_write_direct(SuperArray& M, std::int32_t nfsd, std::span<std::int32_t> xtb,
                     std::int32_t ntab, std::int32_t ixtb, std::int32_t lxtb, std::int32_t nbtab,
                     std::int32_t& nbmots);
void sd_read_direct(SuperArray& M, std::int32_t nfsd, std::string_view nom,
                    std::span<std::int32_t> xtb, std::int32_t ntab);

} // namespace base
