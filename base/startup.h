// Start-up of every program, its shared blocks of settings, the stops and the shell and
// environment services.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/blocks.h"
#include "base/super_array.h"

namespace base {

// Units and terminal settings: 1 reader unit, 2 printer unit, 3 interactivity, 4 99, 5 0.
struct Unites : WordBlock<32> {
    std::int32_t& lecteur() { return w[1]; }
    std::int32_t& imprimante() { return w[2]; }
    std::int32_t& interactivite() { return w[3]; }
};
// Allocation block: 1 one, 2 NTOT, 3 zero, 4 allocation trace level.
struct Travai : WordBlock<1024> {
    std::int32_t& trace_level() { return w[4]; }
};
// Title and level block: 1-20 job title (80 characters), 21-22 date dd/mm/yy, 23-28 user
// (24 characters), 29 precision flag, 30 BAVARD print level, 31 echo flag, 32 reader flag.
struct Trava1 : WordBlock<33> {
    std::int32_t& bavard() { return w[30]; }
    std::string title() const { return text(1, 20); }
};

extern Unites unites;
extern Travai travai;
extern Trava1 trava1;

// Start-up: NTOT the size of M, IMPRE the print level, IALLOC the allocation trace level.
void initis(SuperArray& M, std::int32_t ntot, std::int32_t impre, std::int32_t ialloc);
// The version line and the caller's name, on the first call only.
void zizavo(std::string_view caller);
// Stops: 0 normally (exit status 0), any other code with its line and an abort.
[[noreturn]] void arret(std::int32_t icode);
// Aborts at once (SIGABRT).
[[noreturn]] void tilt();
// The plain stop after an error message: prints nothing more, exit status 1.
[[noreturn]] void stop_error();
// Runs a shell command (its first 255 characters without trailing blanks).
void exec(std::string_view cmd);
void execc(std::string_view cmd);
// Environment variables; LEN -1 when undefined.
void getenvs(std::string_view nom, std::string& valeur, std::int32_t maxlen, std::int32_t& len);
void getenvc(std::string_view nom, std::string& valeur, std::int32_t maxlen, std::int32_t& len);
void perrorc(std::string_view msg);
void bip();

} // namespace base
