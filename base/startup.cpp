// Start-up of every program: the shared blocks of settings, the version line, and the
// fifteen steps that make the units, the reader, the super-array and the title block ready.
#include "base/startup.h"

#include <string>

#include "base/allocator.h"
#include "base/comdir_entry.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/reader_entry.h"
#include "runtime/listio.h"

namespace base {

Unites unites;
Travai travai;
Trava1 trava1;

void zizavo(std::string_view caller) {
    // 1 until the version line has been written, 2 afterwards.
    static int counter = 1;
    if (counter > 1) return;
    rt::writel(6, "ZIZAVO: VERSION VORMELK  DU 4 Octobre 1999");
    rt::writel(6, "        APPELLE PAR ", "\"", caller, "\"");
    counter = 2;
}

void initis(SuperArray& M, std::int32_t ntot, std::int32_t impre, std::int32_t ialloc) {
    zizavo("INITIS");

    // Units. The first information call sets its own defaults, overwritten here.
    unites[2] = iinfo("IMPRIMANTE INITIALE");
    unites[3] = iinfo("INTERACTIVITE INITIALE");
    const std::int32_t li = iinfo("LECTEUR INITIAL");
    unites[5] = 0;
    unites[4] = 99;

    // The command reader reads from the initial reader unit.
    unites[1] = li;
    reader_startup(li);

    // Allocation block and levels.
    travai[1] = 1;
    travai[3] = 0;
    travai[2] = ntot;
    travai[4] = ialloc;
    trava1[29] = 1;
    trava1[31] = 0;
    trava1[32] = 0;
    trava1[30] = impre;

    // No direct-access unit is known yet.
    comdir_clear();

    // The super-array becomes one free block (a size of 10 words or less stops the run).
    praldy(M, ntot);

    // Blank title, the date as dd/mm/yy, the user.
    trava1.set_text(1, 20, "");
    const std::string date = kinfo("DATE"); // yymmdd
    std::string dmy = date.substr(4, 2) + "/" + date.substr(2, 2) + "/" + date.substr(0, 2);
    trava1.set_text(21, 22, dmy);
    trava1.set_text(23, 28, kinfo("UTILISATEUR").substr(0, 24));

    // The start-up command file, opened silently: its absence is not a fault.
    trava1.bavard() = 0;
    std::int32_t unit = 0;
    trunit(unit);
    std::int32_t status = 0;
    ouvrir(unit, "VORMELK.D", "OLD,FORMATTED", 0, status);
    if (status == 0) lecteu(unit);

    trava1.bavard() = impre;
}

} // namespace base
