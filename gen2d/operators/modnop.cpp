#include <array>

#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/modnop.h"
#include "gen2d/operators/transform_checks.h"

namespace ops {

void modnop(base::SuperArray& M, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t ntrans, std::span<const std::int32_t> codes,
            std::span<const float> param, std::int32_t isym, std::int32_t nbnnf,
            std::span<const std::int32_t> nnf, std::int32_t nbnnsd,
            std::span<const std::int32_t> nnsd) {
    base::Alnopo& table = base::alnopo;
    if (print_level() > 0) module_banner("MODNOP");
    restore_nopo(M, nf1, niv1, table);

    // Everything that can refuse the mesh is settled before the output level is touched: the
    // mesh itself, then the map (a symmetry without a line is refused by matnop). A dilatation
    // that mirrors the mesh reverses its elements as a symmetry does, so that none is turned
    // over.
    const std::int32_t ndim = nopo_nop2(M, table, "NOUNOP")(1);
    if (dilatations_mirror(ntrans, codes, param, ndim)) isym = isym == 1 ? 0 : 1;
    check_for_nounop(M, table, isym);
    std::array<float, 9> a{};
    std::array<float, 3> b{};
    std::int32_t state = 3;
    matnop(ntrans, codes, param, ndim, a, b, state);

    if (niv2 != niv1) {
        base::tuersd(M, "NOPO", niv2, 0);
        copy_nopo(M, 6, niv1, niv2, table);
    }
    const auto nop0 = nopo_array(M, table, 0, "MODNOP");
    if (nop0.size() >= 30) nop0[29] = niv2;

    nounop(M, a, b, isym, nbnnf, nnf, nbnnsd, nnsd, state);
    save_nopo(M, nf2, niv2, table);
    if (print_level() > 0) module_end("MODNOP");
}

} // namespace ops
