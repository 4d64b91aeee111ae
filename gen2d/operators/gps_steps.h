// The steps of the Gibbs-Poole-Stockmeyer numbering (gibb1 is their driver). Arrays are spans
// of 1-based words: word k of a span is element k - 1; node arrays hold NOE words.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace ops {

using Words1 = std::span<std::int32_t>;
using CWords1 = std::span<const std::int32_t>;

// Degrees (list length - 1) and the half-bandwidth and profile of the given numbering; sets
// the largest degree in gibbcc.
void gibb2(std::int32_t noe, CWords1 nvoi, CWords1 mune, Words1 deg, std::int32_t& ibw,
           std::int64_t& ipf);
// Pseudo-diameter from START: the final start node, the end node, their level structures in
// LSTART and LEND, the tie flag (1 or 2); sets the depth in gibbcc. LEVEL is scratch (NOE
// words, all 0 on entry), LIST, LAST and CAND three blocks of NOE words.
void gibb3(std::int32_t noe, std::int32_t& start, std::int32_t& end, CWords1 nvoi, CWords1 mune,
           Words1 level, Words1 lstart, Words1 lend, CWords1 deg, Words1 list, Words1 last,
           Words1 cand, std::int32_t& tie);
// Rooted level structure of ROOT in LEVEL (nodes whose level is 0 may be entered), listed in
// LIST from position NLEV (in); results the width and the first position of the last level
// scanned, NLEV (out) the number of levels + 1, the largest width; abandoned as soon as the
// largest width reaches LIMIT.
void gibb4(std::int32_t root, CWords1 nvoi, CWords1 mune, Words1 level, Words1 list,
           std::int32_t& lastw, std::int32_t& lastfirst, std::int32_t& nlev, std::int32_t& maxw,
           std::int32_t limit);
// Appends the NSRC nodes of SRC, by increasing degree (equal degrees in their order), to DEST
// after its NDEST nodes.
void gibb5(Words1 dest, CWords1 src, std::int32_t& ndest, std::int32_t nsrc, CWords1 deg);
// The nodes at the same level in both structures are fixed and counted in WIDTH; the end
// structure is reversed; MARK 0 for the nodes left to place.
void gibb6(std::int32_t noe, Words1 mark, CWords1 lstart, Words1 lend, Words1 width);
// Orders the components by decreasing size (equal sizes keep their order); 1 when there is
// one at least.
std::int32_t gibb7(Words1 sizes, Words1 starts);
// Places each component by the start or the end structure; DIR -1 when the largest one went
// by the start structure, else 1.
void gibb8(CWords1 lstart, Words1 lend, Words1 width, CWords1 comp, CWords1 sizes, CWords1 starts,
           Words1 w1, Words1 w2, std::int32_t tie, std::int32_t& dir);
// Numbers the nodes reached from START level by level (levels in the direction LDIR), the
// numbers from NEXT by STEP; adds to the running half-bandwidth and profile.
void gibb9(std::int32_t noe, std::int32_t start, std::int32_t& next, CWords1 nvoi, CWords1 mune,
           Words1 nnew, CWords1 lcomb, CWords1 deg, std::int32_t ldir, std::int32_t& ibw,
           std::int64_t& ipf, std::int32_t step, Words1 work);

} // namespace ops
