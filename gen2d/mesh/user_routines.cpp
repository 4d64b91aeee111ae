/*
 * Sets the job title and the print level through the base services, and supplies default user
 * routines that report their name and stop the run.
 */
#include "gen2d/mesh/user_routines.h"

#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace gen2d {

void titre(std::string_view title) {
    std::string buffer(80, ' ');
    // Both lengths are cut to the same value, so the buffer stays at 80 characters: a title of 5
    // keeps 75 blanks behind it.
    buffer.replace(0, std::min<std::size_t>(80, title.size()), title.substr(0, 80));
    // (20A4): the 80 characters as 20 words of four.
    base::trava1.set_text(1, 20, buffer);
}

void bavard(std::int32_t n) {
    std::string level(4, ' ');
    rt::writei(level, "(I4)", n);
    base::libcom("BAVARDAGE " + level);
}

void user_routine_missing(std::string_view name) {
    rt::writef(base::iinfo("I"), "(' ** ERREUR ',A,': SUBROUTINE A PROGRAMMER PAR L''UTILISATEUR')",
               name);
    base::arret(100);
}

float ffront(std::int32_t, float, float) {
    user_routine_missing("FFRONT");
}

void spdpts(std::int32_t, std::span<std::int32_t>, std::span<std::int32_t>, std::span<float>) {
    user_routine_missing("SPDPTS");
}

} // namespace gen2d
