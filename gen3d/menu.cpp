/*
 * Runs the 3D menu on gen2d's menu loop, supplying a banner and two callbacks: the dialogue and
 * the interpreter.
 */
#include "gen3d/menu.h"

#include <string>

#include "gen2d/driver/menu.h"
#include "gen3d/apnop3.h"
#include "gen3d/dialogue.h"

namespace gen3d {

void apno3w(base::SuperArray& M, Xyz23 xyz23, Xyz33 xyz33, F2d3d f2d3d) {
    gen2d::run_menu({"(1X,15('*'),/,' APPEL DE APNOP3 : ( MAILLAGE 3D ) ',/,1X,15('*'),/)",
                     "APNO3W", 80,
                     [&] {
                         // Made anew at each call, so no name carries over from an earlier
                         // dialogue.
                         std::string name(72, ' ');
                         cnvap3(M, name);
                     },
                     [&] { apnop3(M, xyz23, xyz33, f2d3d); }});
}

} // namespace gen3d
