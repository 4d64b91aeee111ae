// The orientation check of a mesh: every plane element must have a positive area and every
// volume a positive volume at each corner that is tested.
#include "plot/area_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "plot/driver.h"
#include "runtime/format.h"

namespace plot {

namespace {

// The corners of a hexahedron with the three neighbours that turn the same way as
// (2, 4, 5) at corner 1.
constexpr int HEX_CORNERS[8][4] = {{1, 2, 4, 5}, {2, 3, 1, 6}, {3, 4, 2, 7}, {4, 1, 3, 8},
                                   {5, 8, 6, 1}, {6, 5, 7, 2}, {7, 6, 8, 3}, {8, 7, 5, 4}};

// Walks the element records of a mesh: code and points of each, with the coordinates of its
// points checked against NOP4.
template <class Visit> void walk(const MeshView& mesh, int ndim, Visit&& visit) {
    if (mesh.nop2.size() < 22) return;
    const std::int32_t ncopnp = mesh.nop2[3], ne = mesh.nop2[4];
    const std::int64_t np = static_cast<std::int64_t>(mesh.nop4.size()) / ndim;
    std::vector<std::int32_t> points(4096);
    std::int32_t ia = 1;
    for (std::int32_t k = 1; k <= ne && ia <= static_cast<std::int32_t>(mesh.nop5.size()); ++k) {
        const std::int32_t at = ia;
        std::int32_t ncge = 0, ips = 0, ipa = 0, ipf = 0, npo = 0;
        base::clnoia(ncopnp, mesh.nop5, ia, ncge, ips, ipa, ipf, npo, points);
        for (std::int32_t i = 0; i < npo; ++i) {
            const std::int32_t p = points[static_cast<std::size_t>(i)];
            if (p < 1 || p > np) base::nop5_fault("VOLU", at, "NUMERO DE POINT HORS DE NOP4");
        }
        auto x = [&](int i, int d) {
            return mesh
                .nop4[static_cast<std::size_t>(ndim) *
                          static_cast<std::size_t>(points[static_cast<std::size_t>(i - 1)] - 1) +
                      static_cast<std::size_t>(d)];
        };
        visit(k, ncge, npo, x);
    }
}

// The smallest of the values tested at the corners of an element; a value that is not finite
// stays, since it is no positive area or volume whatever its sign.
class Worst {
  public:
    void add(double v) {
        if (any_ && !std::isfinite(v_)) return;
        if (!any_ || !std::isfinite(v) || v < v_) v_ = v;
        any_ = true;
    }
    double value() const { return v_; }
    bool fails() const { return !std::isfinite(v_) || v_ <= 0; }

  private:
    double v_ = 0;
    bool any_ = false;
};

} // namespace

std::int32_t nonfinite_points(const MeshView& mesh, int ndim, std::int32_t& first) {
    first = 0;
    std::int32_t n = 0;
    const std::size_t d = static_cast<std::size_t>(std::max(ndim, 1));
    for (std::size_t k = 0; k < mesh.nop4.size(); k += d) {
        bool finite = true;
        for (std::size_t i = k; i < std::min(k + d, mesh.nop4.size()); ++i)
            finite = finite && std::isfinite(mesh.nop4[i]);
        if (finite) continue;
        if (n++ == 0) first = static_cast<std::int32_t>(k / d) + 1;
    }
    return n;
}

void volu2d(const MeshView& mesh, std::int32_t& nerr, std::int32_t& nchecked) {
    nerr = 0;
    nchecked = 0;
    const int imp = base::iinfo("I");
    walk(mesh, 2, [&](std::int32_t k, std::int32_t ncge, std::int32_t npo, auto&& x) {
        if ((ncge != 3 && ncge != 4) || npo < ncge) return;
        ++nchecked;
        // Twice the signed area of the triangle at each corner: the triangle has one, a
        // quadrangle four (a quadrangle folded or not convex fails at one of them). In double
        // precision, where the products of single-precision coordinates cannot overflow.
        Worst worst;
        for (int c = 1; c <= (ncge == 3 ? 1 : 4); ++c) {
            const int n = ncge;
            const int a = c, b = c % n + 1, p = ncge == 3 ? 3 : (c + n - 2) % n + 1;
            auto d = [&](int i, int j) { return double(x(i, j)) - double(x(a, j)); };
            worst.add(d(b, 0) * d(p, 1) - d(b, 1) * d(p, 0));
        }
        if (worst.fails()) {
            if (nerr == 0)
                rt::writef(imp, "(A)", " %% ERREUR VOLU2D : ELEMENTS DE SURFACE NEGATIVE");
            ++nerr;
            rt::writef(imp, "(' L''ELEMENT',I6,' DE CODE ',I6,' A POUR SURFACE : ',G15.7)", k, ncge,
                       worst.value());
        }
    });
}

void volu3d(const MeshView& mesh, std::int32_t& nerr, std::int32_t& nchecked) {
    nerr = 0;
    nchecked = 0;
    const int imp = base::iinfo("I");
    walk(mesh, 3, [&](std::int32_t k, std::int32_t ncge, std::int32_t npo, auto&& x) {
        const int need = ncge == 5 ? 4 : ncge == 6 ? 6 : 8;
        if (ncge < 5 || ncge > 7 || npo < need) return;
        ++nchecked;
        auto triple = [&](int o, int a, int b, int c) {
            double u[3], v[3], w[3];
            for (int d = 0; d < 3; ++d) {
                u[d] = double(x(a, d)) - double(x(o, d));
                v[d] = double(x(b, d)) - double(x(o, d));
                w[d] = double(x(c, d)) - double(x(o, d));
            }
            return (u[1] * v[2] - u[2] * v[1]) * w[0] + (u[2] * v[0] - u[0] * v[2]) * w[1] +
                   (u[0] * v[1] - u[1] * v[0]) * w[2];
        };
        Worst t;
        if (ncge == 7) {
            for (const auto& h : HEX_CORNERS)
                t.add(triple(h[0], h[1], h[2], h[3]));
        } else {
            t.add(triple(1, 2, 3, 4));
        }
        if (t.fails()) {
            if (nerr == 0)
                rt::writef(imp, "(/,A,/)", " %% ERREUR VOLU3D : ELEMENTS DE VOLUME NEGATIF");
            ++nerr;
            rt::writef(imp, "(1X,' L''ELEMENT',I6,' DE CODE ',I6,' A POUR VOLUME : ',G15.7)", k,
                       ncge, t.value());
        }
    });
}

void geodet(base::SuperArray& M, std::string_view type, std::int32_t file, std::int32_t level) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::iinfo("BAVARD");
    if (bavard > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE GEODET : ',A,/,1X,78('&'))", base::trava1.title());
    std::int32_t nerr = 0, nchecked = 0, ne = 0, nbad = 0;
    if (type == "NOPO") {
        std::int32_t nomxtb = 0, iadxtb = 0;
        base::sdrest(M, "NOPO", file, level, base::sd_table(base::alnopo), base::NTAB_NOPO, nomxtb,
                     iadxtb);
        auto view = [&](int i) { return base::alnopo.len(i) > 0; };
        if (view(2) && view(5) && base::alnopo.len(2) >= 22) {
            MeshView mesh{
                M.ints(base::alnopo.addr(2), base::alnopo.len(2)),
                view(4) ? std::span<const float>(M.reals(base::alnopo.addr(4), base::alnopo.len(4)))
                        : std::span<const float>(),
                M.ints(base::alnopo.addr(5), base::alnopo.len(5))};
            ne = mesh.nop2[4];
            if (mesh.nop2[0] == 2) volu2d(mesh, nerr, nchecked);
            if (mesh.nop2[0] == 3) volu3d(mesh, nerr, nchecked);
            // A mesh with a coordinate that is not finite is never found right, also when no
            // element tested holds that point.
            if (mesh.nop2[0] == 2 || mesh.nop2[0] == 3) {
                std::int32_t first = 0;
                nbad = nonfinite_points(mesh, mesh.nop2[0], first);
                if (nbad > 0) {
                    if (langue == 1)
                        rt::writef(
                            imp, "(' %% ERROR GEODET :',I8,' POINT(S) NOT FINITE, THE FIRST :',I8)",
                            nbad, first);
                    else
                        rt::writef(
                            imp,
                            "(' %% ERREUR GEODET :',I8,' POINT(S) NON FINI(S), LE PREMIER :',I8)",
                            nbad, first);
                }
            }
        }
    }
    if (nerr != 0) {
        rt::writef(imp, "(1X,A)",
                   tx(" %% ERREUR GEODET : UN ELEMENT AU MOINS EST FAUX ",
                      " %% ERROR GEODET : ONE ELEMENT IS AT LEAST WRONG "));
    } else if (nbad != 0) {
        // The points are the fault: the line above stands as the verdict.
    } else if (nchecked == 0) {
        // Nothing was tested: no verdict is given on the elements.
        rt::writef(imp, "(1X,A)",
                   tx(" ** INFO GEODET : AUCUN ELEMENT N'A ETE TESTE ",
                      " ** INFO GEODET : NO ELEMENT WAS CHECKED "));
    } else {
        rt::writef(imp, "(1X,A)",
                   tx(" ** INFO GEODET : TEST OK ", " ** INFO GEODET : ALL IS RIGHT "));
    }
    if (nerr == 0 && nbad == 0 && nchecked > 0 && ne > nchecked) {
        if (langue == 1)
            rt::writef(imp, "(1X,' ** INFO GEODET :',I8,' ELEMENT(S) NOT CHECKED ')",
                       ne - nchecked);
        else
            rt::writef(imp, "(1X,' ** INFO GEODET :',I8,' ELEMENT(S) NON TESTE(S) ')",
                       ne - nchecked);
    }
    if (bavard > 0)
        rt::writef(imp, "(1X,78('&'),/,A,/,1X,78('&'))",
                   tx(" FIN DU MODULE GEODET", " ENF OF MODULE GEODET"));
}

} // namespace plot
