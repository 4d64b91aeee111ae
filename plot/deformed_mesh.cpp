/*
 * Moves the points of a plane mesh by the displacements of a B structure. read_values_record turns
 * one record of the unit into reals; deformed_coordinates checks the B structure against the mesh,
 * reads its values and fills the array CONB of M. When nodes and points coincide the values apply
 * directly, otherwise the elements are walked to find the node behind each point. The unit must
 * already stand before the values record.
 */
#include "plot/deformed_mesh.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "plot/driver.h"
#include "plot/node_coordinates.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace plot {

// Each call consumes one record, which lets trgemm repeat it to reach a later one. A failed read
// or a record shorter than its count gives an empty result.
std::vector<float> read_values_record(std::int32_t unit, std::int32_t ntyp,
                                      std::span<std::int32_t> values) {
    // The values record: its count, then the values; what does not fit the array is left.
    std::vector<std::byte> rec;
    std::vector<float> v;
    if (rt::read_unformatted(unit, rec) == 0 && rec.size() >= 4) {
        std::int32_t n = 0;
        std::memcpy(&n, rec.data(), 4);
        // The count is in words, not values, and is made even for doubles: NTYP 5 with a count of
        // 7 gives 6 words, so 3 values. The bytes present and the size of VALUES also limit it,
        // and a negative count becomes 0.
        const std::size_t words = std::min<std::size_t>(
            {static_cast<std::size_t>(std::max(ntyp == 2 ? n : (n / 2) * 2, 0)),
             (rec.size() - 4) / 4, values.size()});
        if (words > 0) std::memcpy(values.data(), rec.data() + 4, words * 4);
        const std::size_t count = ntyp == 2 ? words : words / 2;
        v.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            if (ntyp == 2) {
                std::memcpy(&v[k], rec.data() + 4 + 4 * k, 4);
            } else {
                double d = 0;
                // The doubles start 4 bytes into the record, so they are copied out bytewise
                // rather than read through a pointer that may be misaligned.
                std::memcpy(&d, rec.data() + 4 + 8 * k, 8);
                v[k] = static_cast<float>(d);
            }
        }
    }
    return v;
}

std::span<const float> deformed_coordinates(base::SuperArray& M, const PlaneMesh& mesh,
                                            std::int32_t unit, std::span<const std::int32_t> b3,
                                            std::span<std::int32_t> values, std::int32_t& load_case,
                                            float ratio) {
    const int imp = base::iinfo("I");
    const std::int32_t ndim = std::clamp(mesh.nop2[0], 1, 3), ncopnp = mesh.nop2[3];
    const std::int32_t noe = mesh.nop2[14];
    // Only points whose coordinates are all present count: 180 words in 2D allow 90 points even if
    // NOP2 announces 100. This keeps the later reads of NOP4 inside the array.
    const std::int32_t np =
        std::min<std::int32_t>(mesh.nop2[21], static_cast<std::int32_t>(mesh.nop4.size()) / ndim);
    std::int32_t aconb = 0, iexist = 0;
    base::readre(2, "CONB", aconb, np * ndim, M, iexist);
    if (np <= 0) return {};
    const auto conb = M.reals(aconb, np * ndim);
    // Words absent from B3 read as 0, and a type of 0 is refused below.
    const std::int32_t ntyp = b3.size() > 0 ? b3[0] : 0, nc = b3.size() > 2 ? b3[2] : 0;
    const std::int32_t noeb = b3.size() > 6 ? b3[6] : 0, nd = b3.size() > 8 ? b3[8] : 0;
    if (noeb != noe) {
        rt::writef(imp, "(' %% ERREUR TRNOMM : NOE (NOPO) : ',I6,' NOE (B) : ',I6)", noe, noeb);
        stop_after_error(M);
    }
    if (ntyp != 2 && ntyp != 5) {
        rt::writef(imp, "(' %% ERREUR TRNOMM : NTYP (B) : ',I6)", ntyp);
        stop_after_error(M);
    }
    const std::vector<float> v = read_values_record(unit, ntyp, values);
    // With ND at 0 the index in value would no longer depend on the node.
    if (nd == 0) {
        rt::writef(imp, "(A)", " %% ERREUR TRNOMM : ND = 0 ");
        stop_after_error(M);
    }
    if (nc <= 1) load_case = 1;
    load_case = std::clamp(load_case, 1, std::max(nc, 1));
    // Component d of node n; a value the record did not hold counts as no displacement.
    auto value = [&](std::int64_t n, std::int64_t d) {
        // Load cases vary fastest, then components, then nodes: with 2 cases and 3 components,
        // case 1 of component 1 at node 2 is value 1 + 2 * (3 * 1 + 0) = 7.
        const std::int64_t k = load_case + static_cast<std::int64_t>(nc) * (nd * (n - 1) + (d - 1));
        return k >= 1 && k <= static_cast<std::int64_t>(v.size())
                   ? v[static_cast<std::size_t>(k - 1)]
                   : 0.0f;
    };
    if (ncopnp == 1) {
        // Points beyond the last node keep this zero and so end at their initial place.
        std::fill(conb.begin(), conb.end(), 0.0f);
        for (std::int32_t n = 1; n <= std::min(noe, np); ++n)
            for (std::int32_t d = 1; d <= ndim; ++d)
                conb[static_cast<std::size_t>(ndim * (n - 1) + d - 1)] = value(n, d);
        for (std::size_t k = 0; k < conb.size(); ++k)
            conb[k] = ratio * conb[k] + mesh.nop4[k];
    } else {
        // A point takes the displacement of its node in the first element that holds it; a
        // point no element holds stays where it is.
        std::copy(mesh.nop4.begin(), mesh.nop4.begin() + static_cast<std::ptrdiff_t>(conb.size()),
                  conb.begin());
        // Neighbouring elements share points, and without this mark the += below would add the
        // displacement once per element.
        std::vector<char> done(static_cast<std::size_t>(np), 0);
        std::vector<std::int32_t> nodes(4096), points(4096);
        std::vector<float> coorel(3 * 4096);
        std::int32_t ia = 1;
        for (std::int32_t e = 1;
             e <= mesh.nop2[4] && ia <= static_cast<std::int32_t>(mesh.nop5.size()); ++e) {
            std::int32_t ncge = 0, nsd = 0, nno = 0, npo = 0;
            clno5c(ndim, ncopnp, mesh.nop5, ia, ncge, nsd, nno, nodes, npo, points, mesh.nop4,
                   coorel);
            // Nodes and points are paired by their rank in the element; nodes left over after the
            // last point are not used.
            for (std::int32_t j = 0; j < std::min(nno, npo); ++j) {
                const std::int32_t p = points[static_cast<std::size_t>(j)],
                                   n = nodes[static_cast<std::size_t>(j)];
                if (p < 1 || p > np || done[static_cast<std::size_t>(p - 1)]) continue;
                for (std::int32_t d = 1; d <= ndim; ++d)
                    conb[static_cast<std::size_t>(ndim * (p - 1) + d - 1)] += ratio * value(n, d);
                done[static_cast<std::size_t>(p - 1)] = 1;
            }
        }
    }
    return conb;
}

} // namespace plot
