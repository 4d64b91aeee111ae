// The keywords of the modules of grid3x itself: the layer stacking MA23 and the surface
// mapping SU23.
#include "base/startup.h"
#include "gen2d/driver/keyword_values.h"
#include "gen3d/apnop3_internal.h"
#include "gen3d/layer_stacking.h"

namespace gen3d {

void kw_ma23(base::SuperArray& M, Apnop3State& s) {
    std::int32_t lines = 0;
    ma23dw(M, 2, base::unites.imprimante(), lines, s.user.xyz23, s.user.xyz33);
}

void kw_su23(base::SuperArray& M, Apnop3State& s) {
    (void)M;
    (void)s;
    (void)gen2d::read_int(); // NIVEA1
    (void)gen2d::read_int(); // NIVEA2
    (void)gen2d::read_int(); // the formula flag
    keyword_not_available("SU23");
}

} // namespace gen3d
