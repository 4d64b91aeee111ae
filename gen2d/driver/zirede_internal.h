// What the keyword handlers of the interpreter share: its state from one keyword to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// The description state of one command file; everything absent at the start of the file.
struct ZiredeState {
    Ffront ffront = nullptr;
    std::int32_t npoint = 0;      // points given by POIN
    bool points = false;          // POIN has succeeded
    bool lines = false;           // LIGN has succeeded
    std::int32_t icourb = 0;      // curves defined by COUR or restored by INTR
    std::int32_t nslots = 0;      // curve slots: 0, or 99 once the curve table exists
    bool curve_file = false;      // COUR has opened the curve-record file
    std::int32_t echo = 0;        // the echo value as the first COUR found it
    std::int32_t reader_echo = 0; // and the reader's echo flag
    std::int32_t ncurv = 0;       // highest reference of a line described by a curve
    std::int32_t npcont = 0;      // points of the last contour meshed
    std::int32_t nbrint = 0;      // forced interior points of the last TRIA or TRIH
    std::int32_t regu_points = 0; // those of them that the next REGU keeps fixed
};

// The print level of the keyword being run (trava1 word 30).
std::int32_t print_level();
// The keyword stop of this version, naming the keyword.
[[noreturn]] void keyword_not_available(std::string_view keyword);
// The printer unit.
int printer_unit();
// Words of a product of counts, saturated at the largest length the allocator may be asked.
std::int32_t words_of(std::int64_t count, std::int64_t per);

// Description keywords.
void kw_poin(base::SuperArray& M, ZiredeState& s);
void kw_lign(base::SuperArray& M, ZiredeState& s);
void kw_cour(base::SuperArray& M, ZiredeState& s);
// Meshers that work from the lines: QUAC, TRIC, TRIA, TRIH, BARR.
void kw_mesher(base::SuperArray& M, ZiredeState& s, std::string_view keyword);
void kw_manu(base::SuperArray& M, ZiredeState& s);
void kw_obje(base::SuperArray& M);
// Operators on meshes.
void kw_operator(base::SuperArray& M, ZiredeState& s, std::string_view keyword);
// Structure keywords.
void kw_sauv(base::SuperArray& M, ZiredeState& s);
void kw_intr(base::SuperArray& M, ZiredeState& s);
void kw_tuer(base::SuperArray& M);
void kw_impr(base::SuperArray& M);
void kw_dess();
void kw_extr(base::SuperArray& M);
void kw_fin(base::SuperArray& M, ZiredeState& s);

} // namespace gen2d
