/*
 * Passes the run's title and print level to the shared base state and reader, and provides the two
 * routines that a user programs: as they stand, ffront and spdpts print a message and end the run
 * with code 100.
 */
#include "gen2d/driver/user_routines.h"

#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace gen2d {

void titre(std::string_view title) {
    std::string buffer(80, ' ');
    // A short title keeps its trailing blanks and a long one is cut at 80.
    buffer.replace(0, std::min<std::size_t>(80, title.size()), title.substr(0, 80));
    // (20A4): the 80 characters as 20 words of four.
    base::trava1.set_text(1, 20, buffer);
}

void bavard(std::int32_t n) {
    std::string level(4, ' ');
    // The level is right-aligned in four characters, so 3 becomes three blanks and a 3.
    rt::writei(level, "(I4)", n);
    base::libcom("BAVARDAGE " + level);
}

float ffront(std::int32_t i, float x, float y) {
    (void)i;
    (void)x;
    (void)y;
    rt::writef(base::iinfo("I"), "(A)",
               " ** ERREUR FFRONT: SUBROUTINE A PROGRAMMER PAR L'UTILISATEUR");
    base::arret(100);
}

void spdpts(std::int32_t npoint, std::span<std::int32_t> nupoi, std::span<std::int32_t> noref,
            std::span<float> coor) {
    (void)npoint;
    (void)nupoi;
    (void)noref;
    (void)coor;
    rt::writef(base::iinfo("I"), "(A)",
               " ** ERREUR SPDPTS: SUBROUTINE A PROGRAMMER PAR L'UTILISATEUR");
    base::arret(100);
}

} // namespace gen2d
