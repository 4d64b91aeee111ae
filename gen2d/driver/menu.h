// The menu of the meshing programs: write a command file by dialogue, execute one, or finish.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// What one program's menu does: the call line printed once (a format text), the routine named
// in the line of a wrong answer, the length of the job title read from an executed command
// file, the dialogue run after the title of C is stored, and the interpreter of an executed
// command file (its unit already read by the reader, its title stored).
struct MenuEntries {
    std::string_view banner;
    std::string_view routine;
    std::size_t title_length;
    std::function<void()> create;
    std::function<void()> interpret;
};

// The menu loop of a program; returns when the user finishes (F, or an answer beginning END).
void run_menu(const MenuEntries& entries);

// The menu of grid2x; FFRONT is handed on to the interpreter.
void apnopw(base::SuperArray& M, Ffront ffront);

} // namespace gen2d
