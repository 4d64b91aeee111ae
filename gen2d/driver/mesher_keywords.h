// What the interpreter hands to the line and mesher modules: the block of LIGN, and the end of
// the blocks of QUAC, TRIC, TRIA, TRIH and BARR once their four integers and line list are read.
// The description arrays (":COO", ":RPC", ":LIG", ":COL", ":INT", ":LSD") are found by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// Reads the NDLM line records that follow and computes the nodes of every line. NCURV (out)
// the highest reference of a line on a curve.
void read_lines(base::SuperArray& M, std::int32_t ndlm, std::int32_t npoint, std::int32_t icourb,
                Ffront ffront, std::int32_t& ncurv);

// Reads the rest of the block of the mesher KEYWORD and builds its mesh at NIVEAU from the
// NBRELI lines of ":LSD" (LINES false when no LIGN was given). NBRINT (in/out) the forced
// interior points remembered from the last TRIA or TRIH, NPCONT (out) the contour's points.
// Frees ":LSD" and ":TAC".
void mesh_contour(base::SuperArray& M, std::string_view keyword, std::int32_t niveau,
                  std::int32_t nudsd, std::int32_t nbreli, std::int32_t fourth, bool lines,
                  std::int32_t npoint, std::int32_t& nbrint, std::int32_t& npcont);

} // namespace gen2d
