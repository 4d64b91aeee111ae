// The keywords of the modules of grid3x itself: the layer stacking MA23 and the surface
// mapping SU23.
#include "base/startup.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen3d/apnop3_internal.h"
#include "gen3d/layer_stacking.h"
#include "gen3d/su23.h"

namespace gen3d {

void kw_ma23(base::SuperArray& M, Apnop3State& s) {
    std::int32_t lines = 0;
    ma23dw(M, 2, base::unites.imprimante(), lines, s.user.xyz23, s.user.xyz33);
}

void kw_su23(base::SuperArray& M, Apnop3State& s) {
    const std::int32_t nivea1 = gen2d::read_int();
    const std::int32_t nivea2 = gen2d::read_int();
    const std::int32_t formulas = gen2d::read_int() == 1 ? 1 : 0;
    std::int32_t lines = 0;
    if (formulas == 1) f2d3in(M, base::unites.imprimante(), 1, lines);
    tn2d3d(M, 0, nivea1, 0, nivea2, 0, formulas, s.user.f2d3d, 3);
}

} // namespace gen3d
