// What the keyword handlers of the grid3x interpreter share: its state from one keyword to the
// next.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"
#include "gen3d/user_routines.h"

namespace gen3d {

// The state of one command file; everything absent at its start.
struct Apnop3State {
    UserRoutines user{};
    std::int32_t npoint = 0; // points given by POIN
    bool points = false;     // POIN has succeeded
};

// The print level of the keyword being run (trava1 word 30).
std::int32_t print_level();
// The stop of a keyword whose module this version does not hold, naming the keyword.
[[noreturn]] void keyword_not_available(std::string_view keyword);

// Points and meshes given by hand: POIN, MANU, OBJE.
void kw_poin(base::SuperArray& M, Apnop3State& s);
void kw_manu(base::SuperArray& M, Apnop3State& s);
void kw_obje(base::SuperArray& M);
// The modules of grid3x itself: MA23, SU23, TETR.
void kw_ma23(base::SuperArray& M, Apnop3State& s);
void kw_su23(base::SuperArray& M, Apnop3State& s);
// The shared mesh operators (TETR among them, in its table).
void kw_operator(base::SuperArray& M, std::string_view keyword);
// Structure keywords.
void kw_sauv(base::SuperArray& M);
void kw_intr(base::SuperArray& M);
void kw_tuer(base::SuperArray& M);
void kw_impr(base::SuperArray& M);
void kw_dess();
void kw_extr(base::SuperArray& M);
void kw_fin(base::SuperArray& M);

} // namespace gen3d
