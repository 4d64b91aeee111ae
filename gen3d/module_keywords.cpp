// The keywords of the modules of grid3x itself: the layer stacking MA23 and the surface
// mapping SU23.
#include "gen2d/driver/keyword_values.h"
#include "gen3d/apnop3_internal.h"

namespace gen3d {

void kw_ma23(base::SuperArray& M, Apnop3State& s) {
    (void)M;
    (void)s;
    // The block that follows is the layer stacking's own language.
    keyword_not_available("MA23");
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
