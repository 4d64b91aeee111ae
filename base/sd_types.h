// Data structures in the super-array: their 18 types, the naming of their arrays, the table
// that describes a structure, and the checking of a type against a file argument.
//
// A structure of type T at level L is a group of named arrays of M: array i is named with the
// first two characters of T, the level character and the index character numalp(i - 1); its
// saved table with the first two characters of T, the level character and '%'.
//
// The table XTB of a structure (NTAB words, 1-based): word 1 the record or page count of the
// last transfer, then for array i = 1 .. NTAB/3 its name word (3i - 1), its address in M (3i,
// 0 when not in memory) and its length in words (3i + 1, 0 when it does not exist). Routines
// take it as a span of words, word 1 first, with NTAB beside it.
//
// The file argument NFSD: 0 keeps a structure in M only, a positive value is the unit of a
// sequential unformatted file, -u the direct-access file on unit u.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/blocks.h"
#include "base/super_array.h"

namespace base {

// ---- four-character words
// The word of the first 4 characters of STR, blank-padded.
std::int32_t ichar4(std::string_view str);
// The 4 characters of a word.
std::string char4(std::int32_t iw);
// The level and index character of NUM: 0-9, A-Z, then the characters of codes 32 to 64 less
// '%', '*' and the digits (36 to 56), then code NUM + 34 modulo 256 (57 to 222); '%' for -1 and
// '*' for any other value.
char numalp(std::int32_t num);
// The word of the 4 characters of NOM with the character at position POS (1 to 4) replaced by
// CH (a position outside 1 to 4 changes nothing).
std::int32_t incapa(std::string_view nom, char ch, std::int32_t pos);
// The same with the level character numalp(NUM).
std::int32_t incano(std::string_view nom, std::int32_t num, std::int32_t pos);
// IW = ichar4(NOM) when IW is 0; otherwise IW is left as it is.
void nom(std::int32_t& iw, std::string_view nom);

// NOM as 4 characters, blank-padded or cut, as the messages write a type name.
std::string name4(std::string_view nom);

// The 8-character name of a type code as two words (QUELCONQ ... COMPLEX2); an unknown code
// gives ???????? after a message on the printer unit.
void typcla(std::int32_t itype, std::int32_t& w1, std::int32_t& w2);
// The 12-character name of an element code 1 to 10 as three words (question marks for a code
// outside 1 to 10, which has no name).
void typgel(std::int32_t ncge, std::int32_t& w1, std::int32_t& w2, std::int32_t& w3);

// ---- names of a structure's arrays
// Name word of array i (i >= 1) of the structure NOM at LEVEL.
std::int32_t sd_array_name(std::string_view nom, std::int32_t level, std::int32_t i);
// Name word of the saved table of the structure NOM at LEVEL.
std::int32_t sd_table_name(std::string_view nom, std::int32_t level);
// The default name of array i used for a name word of 0: the first three characters of NOM
// and numalp(i - 1).
std::int32_t sd_default_name(std::string_view nom, std::int32_t i);

// ---- the 18 types
inline constexpr int SD_NTYPES = 18;
// In order: ATRI, B, HYMA, MUA, VVPR (the five allowed on direct-access files), AMAT, BDCL,
// COOR, FORC, MAIL, MILI, MPLR, NOPO, TAE, TYNO, GEOM, TABM, CTFR; four characters each.
extern const std::array<std::string_view, SD_NTYPES> sd_type_names;
// Index 0 .. 17 of the type whose first 4 characters (blank-padded) are those of NOM, -1 when
// NOM is not a type.
int sd_type_index(std::string_view nom);

// The table of a structure seen with its 1-based word numbers.
class SdTable {
  public:
    SdTable(std::span<std::int32_t> xtb, std::int32_t ntab, std::string_view routine);
    std::int32_t& operator()(std::int32_t k) { return w_[static_cast<std::size_t>(k - 1)]; }
    std::int32_t ntab() const { return ntab_; }
    std::int32_t na() const { return ntab_ / 3; }
    std::int32_t& name(std::int32_t i) { return (*this)(3 * i - 1); }
    std::int32_t& addr(std::int32_t i) { return (*this)(3 * i); }
    std::int32_t& len(std::int32_t i) { return (*this)(3 * i + 1); }
    std::span<std::int32_t> words() { return w_; }

  private:
    std::span<std::int32_t> w_;
    std::int32_t ntab_;
};

// The words of a table kept in a shared block, word 1 first.
template <int N> std::span<std::int32_t> sd_table(WordBlock<N>& b) {
    return {&b.w[1], static_cast<std::size_t>(N)};
}

// Checks the type NOM against the file argument NFSD (each failure: message on the printer
// unit and a plain stop) and, when OPTION >= 0, sets NBTAB and the type codes NT(i) (NT[0] is
// NT(1)) of the type's arrays from the structure described by XTB; entries of NT beyond the
// type's arrays, or beyond the span, are left as they were.
void sddesc(SuperArray& M, std::span<std::int32_t> nt, std::int32_t nfsd, std::string_view nom,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nbtab,
            std::int32_t option);

} // namespace base
