// The points of a command file and the meshes given by hand: POIN, MANU and OBJE.
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/manu.h"
#include "gen2d/driver/points.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen3d/apnop3_internal.h"
#include "runtime/format.h"

namespace gen3d {

void kw_poin(base::SuperArray& M, Apnop3State& s) {
    s.npoint = gen2d::read_points(M, 3, "APNOP3");
    s.points = true;
}

void kw_manu(base::SuperArray& M, Apnop3State& s) {
    if (!s.points) {
        rt::writef(base::iinfo("I"), "(' %% ERREUR APNOP3 : TRAITEMENT DE MANU AVANT POIN',/)");
        base::stop_error();
    }
    gen2d::manu(M, 3, "APNOP3", s.npoint);
}

void kw_obje(base::SuperArray& M) {
    const std::int32_t niveau = gen2d::read_int();
    const std::int32_t ncge = gen2d::read_int();
    const std::int32_t iref = gen2d::read_int();
    gen2d::maobje(M, ncge, 3, iref, 0, niveau);
}

} // namespace gen3d
