// The routines of grid2x that every module may call: the job title, the print level, and the
// two user routines linked by default (the boundary function and the point supplier).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gen2d {

// The user boundary function: a value for curve I at the point (X, Y).
using Ffront = float (*)(std::int32_t i, float x, float y);

// Installs TITLE (its first 80 characters, blank-padded) as the job title of trava1.
void titre(std::string_view title);
// Sets the print level to N through the reader command BAVARDAGE.
void bavard(std::int32_t n);

// The stop of a user routine linked by default: the line naming the routine NAME to write,
// then code 100.
[[noreturn]] void user_routine_missing(std::string_view name);

// The versions linked by default: each writes its error line and stops with code 100.
float ffront(std::int32_t i, float x, float y);
// Fills, for NPOINT points, the check array NUPOI, the references NOREF and the coordinates
// COOR (X then Y per point).
void spdpts(std::int32_t npoint, std::span<std::int32_t> nupoi, std::span<std::int32_t> noref,
            std::span<float> coor);

} // namespace gen2d
