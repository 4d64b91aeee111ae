// The named-array allocator of the super-array M.
//
// Layout of M (binding: other modules walk the chain themselves):
//   words 1..4   NTOT, the high-water word, 1, STAB (the 4-character name of M, four blanks)
//   from IDEBUT  a chain of contiguous blocks up to NTOT, the last one leading to NTOT+1.
// A block at position P starts with its link word:
//   free block   M(P) = -(position of the next block); nothing else in it is meaningful.
//   used block   M(P) = position of the next block; P+1..P+NBMOT the encoded name;
//                P+NBMOT+1 the type code; P+NBMOT+2 LONG, the data length in words;
//                0 to 3 alignment words (types 5 to 7); the data from IADR; spare words.
// An encoded name is an 80-character buffer (character 1 of code L+32, then the name cut to
// 79 characters and blank-padded) read as 4-character words; a block keeps NBMOT = (L+4)/4.
//
// Every fault ends the run through arret(86), after its message on the printer unit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace base {

inline constexpr std::int32_t IDEBUT = 5;  // position of the first block
inline constexpr std::int32_t ICONST = 15; // a free block with this many spare words is split
inline constexpr std::int32_t NBCMOT = 4;  // characters per word
// A shrink frees a tail of at least this many words; maxtam keeps this margin.
inline constexpr std::int32_t SHRINK_THRESHOLD = 10;
inline constexpr std::int32_t MARGIN_MAXTAM = 16;
inline constexpr std::int32_t MAX_NAME = 79; // characters of a name that count
inline constexpr std::int32_t MAX_NAME_WORDS = 20;

// The data address of a used block at position p whose name takes nbmot words: right after
// the length word, moved up to an odd index for types 5 and 6 and to an index 4k+1 for type 7
// and above (negative codes are aligned like type 1).
inline std::int64_t block_data_address(std::int64_t p, std::int64_t nbmot, std::int32_t itype) {
    const std::int64_t first = p + nbmot + 3;
    const std::int64_t align = itype >= 7 ? 4 : (itype == 5 || itype == 6) ? 2 : 1;
    return first + (align - (first - 1) % align) % align;
}

// ---- set-up
void praldy(SuperArray& M, std::int32_t ntot);

// ---- public entry points
// Reserves NOM of type ITYPE and LONG words; IEXIST 1 when it already existed with this type
// and length. LONG = 0 gives IADR = 1, no block, and leaves IEXIST as it was.
void readre(std::int32_t itype, std::string_view nom, std::int32_t& iadr, std::int32_t lon,
            SuperArray& M, std::int32_t& iexist);
// As readre, with the first 4 characters of NOM as the name and no special case for LONG = 0.
void adress(std::int32_t itype, std::string_view nom, std::int32_t& iadr, std::int32_t lon,
            SuperArray& M);
// Looks NOM up: its type, data address and length, all 0 when absent; IERR always 0.
void trouve(std::int32_t& itype, std::string_view nom, std::int32_t& iadr, std::int32_t& lon,
            std::int32_t& ierr, SuperArray& M);
// Frees NOM; nothing when absent.
void tuer(std::string_view nom, SuperArray& M);
// LMAX the size of the largest free block less 16 words, IADR its position plus 1; both 0
// when no free block exceeds 16 words.
void maxtam(SuperArray& M, std::int32_t& iadr, std::int32_t& lmax);
// Copies N words from SRC to DST, first word first (correct for overlaps when DST lies
// before SRC); nothing when N <= 0. The spans must hold N words.
void trtata(std::span<const std::int32_t> src, std::span<std::int32_t> dst, std::int32_t n);
// The same between two addresses of M.
void trtata(SuperArray& M, std::int32_t isrc, std::int32_t idst, std::int32_t n);

// ---- internal layer, also used by the routines that walk the chain themselves
// The allocation driver behind readre and adress; CALLER is printed in the trace.
void zaldy1(std::string_view caller, std::int32_t itype, std::string_view nom, std::int32_t& iadr,
            std::int32_t lon, SuperArray& M, std::int32_t& iexist);
// Frees the block at IPOS, whose predecessor is at IPREV, merging with free neighbours.
void zaldy2(SuperArray& M, std::int32_t ipos, std::int32_t iprev);
// Finds the block of NOM: length, type, data address, position, and the position of the block
// before it (1 for the first block). LONG, ITYPE, IADR, IPOS are 0 when absent, IPREV then the
// position of the last block.
void zaldy3(SuperArray& M, std::string_view nom, std::int32_t& lon, std::int32_t& itype,
            std::int32_t& iadr, std::int32_t& ipos, std::int32_t& iprev);
// Creates the block of NOM by first fit (LONG > 0).
void zaldy4(SuperArray& M, std::string_view nom, std::int32_t lon, std::int32_t itype,
            std::int32_t& iadr);
// Decodes the used block at IPOS: the name into NOM (its current size is its declared length;
// blank-padded) and its length L, the type, the data length and the data address.
void zaldy6(SuperArray& M, std::int32_t ipos, std::int32_t& l, std::string& nom,
            std::int32_t& itype, std::int32_t& lon, std::int32_t& iadr);

// ---- name coding
// Encodes NOM into NOMINT (NMOTS words; at most 20 are filled, the name is cut to 4*NMOTS-1
// and to 79 characters); NBMOT the count of meaningful words.
void chaint(std::string_view nom, std::span<std::int32_t> nomint, std::int32_t nmots,
            std::int32_t& nbmot);
// Decodes an encoded name into NOM (its current size is its declared length; blank-padded);
// L the name's length, at most the declared length of NOM.
void intcha(std::span<const std::int32_t> nomint, std::string& nom, std::int32_t& l);
// (L+4)/4 for the length L of NOM cut to 79 characters.
std::int32_t nbmcha(std::string_view nom);

// ---- directory listing
void imaldy(SuperArray& M);
void imatab(SuperArray& M);

} // namespace base
