// The deformed 3D mesh and the box of the mesh in space.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/allocator.h"
#include "base/info.h"
#include "plot/deformed_mesh.h"
#include "plot/driver.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

namespace {

// The box holds a minimum and a maximum for each axis in turn. It is widened and not reset, so a
// second call with other coordinates gives the box of both meshes. A value that is not a number
// fails both comparisons and leaves the box alone.
void extend(std::span<const float> coor, std::int32_t ndim, std::int32_t n, float box[6]) {
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t k = 0; k < ndim; ++k) {
            const float v = coor[static_cast<std::size_t>(ndim * i + k)];
            box[2 * k] = std::min(box[2 * k], v);
            box[2 * k + 1] = std::max(box[2 * k + 1], v);
        }
}

void store_box(int c, std::int32_t ndim, float box[6]) {
    // An axis that received no value still has its minimum above its maximum and becomes 0 to 0;
    // the negated test also catches a bound that is not a number.
    for (int k = 0; k < 6; k += 2)
        if (!(box[k] <= box[k + 1])) box[k] = box[k + 1] = 0;
    comtro.xmin(c) = box[0];
    comtro.xmax(c) = box[1];
    comtro.ymin(c) = box[2];
    comtro.ymax(c) = box[3];
    if (ndim == 3) {
        comtro.zmin(c) = box[4];
        comtro.zmax(c) = box[5];
    }
}

} // namespace

// Slot C becomes the current one in comtro. The box is stored only at the two normal exits, after
// the initial mesh alone or after both meshes.
std::span<const float> trgemm(base::SuperArray& M, int c, std::span<const std::int32_t> geo2,
                              std::span<const float> coor, std::int32_t unit,
                              std::span<const std::int32_t> b3, std::span<std::int32_t> values,
                              std::int32_t records, std::int32_t& load_case, float ratio) {
    comtro.current() = c;
    const std::int32_t ndim = std::clamp(geo2.size() > 0 ? geo2[0] : 3, 1, 3);
    // The vertex count is cut to what COOR really holds, so the loops below stay inside it.
    const std::int32_t nbsom = std::clamp<std::int32_t>(
        geo2.size() > 1 ? geo2[1] : 0, 0, static_cast<std::int32_t>(coor.size()) / ndim);
    constexpr float big = std::numeric_limits<float>::max();
    // The bounds start inverted so that the first value on an axis replaces both.
    float box[6] = {big, -big, big, -big, big, -big};
    if (ndim < 3) box[4] = box[5] = 0;
    extend(coor, ndim, nbsom, box);
    if (unit == 0) {
        store_box(c, ndim, box);
        return {};
    }
    const int imp = base::iinfo("I");
    std::int32_t aconb = 0, iexist = 0;
    // An empty mesh still asks for one word; the span returned at the end leaves that word out.
    base::readre(2, "CONB", aconb, std::max(ndim * nbsom, 1), M, iexist);
    const auto conb = M.reals(aconb, std::max(ndim * nbsom, 1));
    auto word = [&](std::size_t i) { return i < b3.size() ? b3[i] : 0; };
    const std::int32_t ntyp = word(0), nc = word(2), noe = word(6), nd = word(8);
    if (noe != nbsom) {
        rt::writef(imp, "(' %% ERREUR TRGEMM : NOE (GEOM) : ',I6,' NOE (B) : ',I6)", nbsom, noe);
        stop_after_error(M);
    }
    if (ntyp != 2 && ntyp != 5) {
        rt::writef(imp, "(' %% ERREUR TRGEMM : NTYP (B) : ',I6)", ntyp);
        stop_after_error(M);
    }
    std::vector<float> v;
    // Each read replaces the values of the one before, so with RECORDS = 3 two are passed over and
    // the third is kept. A count below 1 reads one record.
    for (std::int32_t r = 0; r < std::max(records, 1); ++r)
        v = read_values_record(unit, ntyp, values);
    if (nd == 0) {
        rt::writef(imp, "(A)", " %% ERREUR TRGEMM : ND = 0 ");
        stop_after_error(M);
    }
    if (nc <= 1) load_case = 1;
    load_case = std::clamp(load_case, 1, std::max(nc, 1));
    // A value the record does not hold counts as no displacement.
    for (std::int32_t i = 1; i <= nbsom; ++i)
        for (std::int32_t k = 1; k <= ndim; ++k) {
            // With 4 cases and 3 components, case 2 of component 2 at vertex 3 is value 2 + 4 * (3
            // * 2 + 1) = 30.
            const std::int64_t at =
                load_case + static_cast<std::int64_t>(std::max(nc, 1)) * (nd * (i - 1) + (k - 1));
            // Without k <= nd, a B structure of 2 components would lend the first component of the
            // next vertex to the third coordinate.
            const float d = k <= nd && at >= 1 && at <= static_cast<std::int64_t>(v.size())
                                ? v[static_cast<std::size_t>(at - 1)]
                                : 0.0f;
            const auto e = static_cast<std::size_t>(ndim * (i - 1) + k - 1);
            conb[e] = ratio * d + coor[e];
            // A value that is not a number, or a ratio that carries the point beyond the
            // largest real, leaves no picture to draw.
            if (!std::isfinite(conb[e])) {
                rt::writef(imp, "(' %% ERREUR TRGEMM : DEFORMEE NON FINIE AU NOEUD ',I6)", i);
                stop_after_error(M);
            }
        }
    // The box already covers the initial mesh, and the coordinates added here have been checked to
    // be finite.
    extend(conb, ndim, nbsom, box);
    store_box(c, ndim, box);
    return std::span<const float>(conb.data(), static_cast<std::size_t>(ndim * nbsom));
}

} // namespace plot
