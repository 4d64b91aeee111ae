/*
 * Replaces the coordinates of every mesh point by a function of its first two. With formulas,
 * f2d3in must have compiled them first: f2d3d1 finds them only through the array ":COU" of M, not
 * through an argument. tn2d3d restores the input structure, sets the old (x, y) aside, works in
 * place or on a copy, widens the coordinate array to three values per point and fills it from
 * f2d3d1 or the user routine. A mesh it cannot treat, an undefined formula or a failed evaluation
 * ends in base::stop_error.
 */
#include "gen3d/su23.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/reader.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/lexer.h"
#include "formula/tables.h"
#include "gen2d/mesh/sauver.h"
#include "gen2d/operators/frame.h"
#include "gen3d/formula_slots.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

// Mode 0 writes two lines per component, a heading such as "X01(X,Y)=" and the expression, then a
// closing " FIN": 3 * 2 + 1 gives the 7 lines. Any other mode compiles.
void f2d3in(base::SuperArray& M, std::int32_t unit, std::int32_t mode, std::int32_t& lines) {
    const int imp = base::iinfo("I");
    if (mode == 0) {
        const char letters[3] = {'X', 'Y', 'Z'};
        for (int i = 1; i <= 3; ++i) {
            if (i == 1)
                rt::writef(imp,
                           "(' ** DONNER L''EXPRESSION DE F2D3D EN FINISSANT PAR ;',/,'    POUR "
                           "LA COMPOSANTE  : ',I6,/,'    X , Y : COORDONNEES DU POINT A PROJETER "
                           "',/,' ** EXEMPLE :'' X**2 + N*Y -1 ;''',/,'        OU :   "
                           "X**2+N*Y-1;')",
                           i);
            else
                rt::writef(imp,
                           "(' ** DONNER L''EXPRESSION DE F2D3D EN FINISSANT PAR ;',/,'    POUR "
                           "LA COMPOSANTE  : ',I6)",
                           i);
            std::string text(64, ' ');
            formula::liblig(text);
            base::correc(rt::Chars{text.data(), text.size()});
            rt::writel(unit, std::string(1, letters[i - 1]) + "01(X,Y)=");
            rt::writef(unit, "(7X,A)", text);
            lines += 2;
        }
        rt::writef(unit, "(A)", " FIN");
        ++lines;
        return;
    }
    // The formulas are compiled afresh for each SU23 that gives them.
    start_formula_slots(M);
    read_formula_slots(M, "F2D3IN");
}

// The array is looked up again on each call, so once per mapped point, and no address in M is kept
// between calls. Unless ndim is 3, zn is left as the caller set it.
void f2d3d1(base::SuperArray& M, float x, float y, float& xn, float& yn, float& zn,
            std::int32_t ndim) {
    std::int32_t itype = 0, icou = 0, lcou = 0, ierr = 0;
    base::trouve(itype, ":COU", icou, lcou, ierr, M);
    float* out[3] = {&xn, &yn, &zn};
    for (int c = 0; c < (ndim == 3 ? 3 : 2); ++c) {
        // A component that no formula defines is not evaluated.
        const std::int32_t f = icou > 0 && lcou > c ? M[icou + c] : -1;
        // The -1 stands for a missing array, one that is too short, or an entry that is itself
        // negative. With lcou = 2 and ndim = 3, the turn c = 2 fails the test 2 > 2 and Z01 is
        // reported.
        if (f < 0) {
            const char* names[3] = {"X01", "Y01", "Z01"};
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR F2D3D1 : LA FONCTION ',A,' N''EST PAS DEFINIE')", names[c]);
            base::stop_error();
        }
        std::int32_t status = 0;
        formula::fon2rr(M, f, x, y, *out[c], status);
        if (status != 0) base::stop_error();
    }
}

void tn2d3d(base::SuperArray& M, std::int32_t nf1, std::int32_t nivea1, std::int32_t nf2,
            std::int32_t nivea2, std::int32_t ntab, std::int32_t formulas, F2d3d user,
            std::int32_t ndim) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();
    if (bavard > 0) ops::module_banner("TN2D3D");
    base::Alnopo in{};
    ops::restore_nopo(M, nf1, nivea1, in);
    ops::Nop2 n2in = ops::nopo_nop2(M, in, "TN2D3D");
    const std::int32_t ndim_in = n2in(1), np = n2in(22), ntycoo = n2in(23);
    const auto coo = ops::nopo_array(M, in, 4, "TN2D3D");
    // The tests run in this order on purpose: a negative np is refused before it is cast to
    // size_t, where it would become huge. A plane mesh of 10 points needs at least 20 values here;
    // the copy loop below relies on it.
    if (ntycoo == 5 || np < 0 || (ndim_in != 2 && ndim_in != 3) ||
        coo.size() < static_cast<std::size_t>(ndim_in) * static_cast<std::size_t>(np)) {
        rt::writef(imp,
                   "(' %% ERREUR TN2D3D : MAILLAGE NON TRAITABLE : DIMENSION ',I6,' POINTS ',I9,"
                   "' TYPE DES COORDONNEES ',I6)",
                   ndim_in, np, ntycoo);
        base::stop_error();
    }
    // The points (x, y) as they are before the mapping: in place, the new coordinates are
    // written over the arrays they are read from.
    std::vector<float> xy(2 * static_cast<std::size_t>(np));
    const auto rin = M.reals(in.addr(4), std::ssize(coo));
    for (std::int32_t k = 0; k < np; ++k) {
        // The stride is the input's own dimension, so a mesh already in space gives its first two
        // coordinates and its third is dropped.
        xy[2 * static_cast<std::size_t>(k)] = rin[static_cast<std::size_t>(ndim_in) * k];
        xy[2 * static_cast<std::size_t>(k) + 1] = rin[static_cast<std::size_t>(ndim_in) * k + 1];
    }

    base::Alnopo out{};
    if (nivea2 != nivea1 || nf2 != nf1) {
        ops::destroy_output(M, nivea2, false, in);
        ops::copy_nopo(M, 6, nivea1, nivea2, out);
    } else {
        out = in;
    }
    // The attachment works on the structure known by its level, not on this local table. So out is
    // saved first and restored afterwards, which brings its addresses and lengths up to date
    // before they are used below.
    if (ntab > 0) {
        ops::save_nopo(M, 0, nivea2, out);
        gen2d::attach_before_saving(M, "NOPO", nivea2, ntab, 0);
        ops::restore_nopo(M, 0, nivea2, out);
    }
    M[out.addr(0) + 29] = nivea2;
    ops::Nop2 n2 = ops::nopo_nop2(M, out, "TN2D3D");
    n2(1) = 3;
    std::int32_t iexist = 0;
    const std::int32_t need = 3 * np;
    // A plane mesh of 100 points holds 200 values and needs 300. The reallocation may change
    // out.addr(4), so the view r is taken only after it. The old contents need not survive, as
    // each value is rewritten from xy. An array that is already long enough is kept.
    if (out.len(4) < need) {
        base::readre(2, base::char4(out.name(4)), out.addr(4), need, M, iexist);
        out.len(4) = need;
    }
    const auto r = M.reals(out.addr(4), need);
    for (std::int32_t k = 0; k < np; ++k) {
        const float x = xy[2 * static_cast<std::size_t>(k)],
                    y = xy[2 * static_cast<std::size_t>(k) + 1];
        // The zeros matter when a two-component mapping leaves zn alone: the point then lies in
        // the plane z = 0.
        float xn = 0, yn = 0, zn = 0;
        if (formulas != 0)
            f2d3d1(M, x, y, xn, yn, zn, ndim);
        else
            user(x, y, xn, yn, zn, ndim);
        r[3 * static_cast<std::size_t>(k)] = xn;
        r[3 * static_cast<std::size_t>(k) + 1] = yn;
        r[3 * static_cast<std::size_t>(k) + 2] = zn;
    }
    ops::save_nopo(M, nf2, nivea2, out);
    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE TN2D3D ',/,1X,78('&'))");
}

} // namespace gen3d
