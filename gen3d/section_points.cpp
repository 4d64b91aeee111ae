// The point of one node column at one section, from the piece of the rise function that covers
// the section: a matrix, a user routine, formulas, the height table or an interpolation.
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "gen3d/layer_stacking.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

namespace {

// The trace text of each piece type at print level 10.
std::string_view type_text(std::int32_t type) {
    switch (type) {
    case -1:
        return " VIA UNE MATRICE         ";
    case -2:
        return " VIA LA SUBROUTINE XYZ23 ";
    case -3:
        return " VIA LA SUBROUTINE XYZ33 ";
    case -4:
        return " VIA TRANSLATION MANUELLE";
    case -5:
        return " VIA INTERPOLATION AUTO ET LA SUBROUTINE XYZ23 ";
    case -6:
        return " VIA INTERPOLATION MANU ET LA SUBROUTINE XYZ23 ";
    case 2:
        return " VIA XYZ23 INTERPRETEE   ";
    case 3:
        return " VIA XYZ33 INTERPRETEE ";
    case 5:
        return " VIA INTERPOLATION AUTO ET XYZ23 INTERPRETEE ";
    case 6:
        return " VIA INTERPOLATION MANU ET XYZ23 INTERPRETEE   ";
    default:
        return "";
    }
}

// The height of section N in the table; a section the table does not hold is refused.
float table_height(std::span<const float> tabz, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) >= tabz.size()) {
        rt::writef(base::iinfo("I"),
                   "(' %% ERREUR MA23FO : LE TABLEAU TABZ NE DONNE PAS LA COTE DE LA SECTION ',"
                   "I6)",
                   n);
        base::stop_error();
    }
    return tabz[static_cast<std::size_t>(n)];
}

// The function numbers of piece K in ":COU", checked: the piece must have a triple in the
// array, and each of its three functions must be defined. NAME names the caller.
std::array<std::int32_t, 3> piece_functions(base::SuperArray& M, std::int32_t k,
                                            std::string_view name) {
    const int imp = base::iinfo("I");
    const std::int32_t len = formula::comcou.entries();
    if (k <= 0 || k > len / 3) {
        rt::writel(imp, " " + std::string(name) + ": NUMERO DE COURBE = ", k, " <= 0 OU > ", len);
        base::stop_error();
    }
    // The array is looked up by its name, where the formula set-up left it.
    std::int32_t itype = 0, icou = 0, lcou = 0, ierr = 0;
    base::trouve(itype, ":COU", icou, lcou, ierr, M);
    std::array<std::int32_t, 3> f{-1, -1, -1};
    for (int c = 1; c <= 3; ++c) {
        const std::int32_t entry = 3 * k - 3 + c;
        if (icou > 0 && entry <= lcou) f[static_cast<std::size_t>(c - 1)] = M[icou + entry - 1];
        if (f[static_cast<std::size_t>(c - 1)] < 0) {
            rt::writel(imp, " " + std::string(name) + ": COURBE NUMERO ", c, " NON DEFINIE");
            base::stop_error();
        }
    }
    return f;
}

// The three functions of F at (A1, A2, A3); each evaluation's status is checked, so that a
// failed component never goes on to the next.
void evaluate3(base::SuperArray& M, const std::array<std::int32_t, 3>& f, float a1, float a2,
               float a3, float& xn, float& yn, float& zn) {
    float* out[3] = {&xn, &yn, &zn};
    for (int c = 0; c < 3; ++c) {
        std::int32_t status = 0;
        fon3rr(M, f[static_cast<std::size_t>(c)], a1, a2, a3, *out[c], status);
        if (status != 0) base::stop_error();
    }
}

} // namespace

void fon3rr(base::SuperArray& M, std::int32_t fnum, float a1, float a2, float a3, float& result,
            std::int32_t& status) {
    if (fnum < 0) {
        status = 13;
        formula::fonerr(0, status);
        return;
    }
    formula::Tables t(M);
    const std::int32_t saved = formula::fonlc.code_length();
    formula::fonlc.code_length() = fnum;
    formula::fonnrr(t, 3, a1, a2, a3, result, status);
    formula::fonlc.code_length() = saved;
    if (status != 0) formula::fonerr(0, status);
}

void xyz232(base::SuperArray& M, std::int32_t k, std::int32_t n, float x, float y, float& xn,
            float& yn, float& zn) {
    evaluate3(M, piece_functions(M, k, "XYZ231"), static_cast<float>(n), x, y, xn, yn, zn);
}

void xyz233(base::SuperArray& M, std::int32_t k, float x, float y, float z, float& xn, float& yn,
            float& zn) {
    evaluate3(M, piece_functions(M, k, "XYZ331"), x, y, z, xn, yn, zn);
}

void ma23fo(base::SuperArray& M, std::int32_t n, std::int32_t i, std::int32_t noref,
            std::span<const float, 3> x, std::span<const float, 3> p, std::span<float, 3> out,
            std::span<const float> tabz, const RiseFunction& rise, Xyz23 xyz23, Xyz33 xyz33) {
    std::int32_t k = 0;
    for (std::int32_t j = 1; j <= rise.count; ++j) {
        const RisePiece& piece = rise.pieces[static_cast<std::size_t>(j)];
        if (piece.lower <= n && n <= piece.upper) {
            k = j;
            break;
        }
    }
    if (k == 0) {
        rt::writef(base::iinfo("I"), "(' %% ERREUR MA23FO : POUR LA COUCHE NUMERO  ',I6)", n);
        base::stop_error();
    }
    const RisePiece& piece = rise.pieces[static_cast<std::size_t>(k)];
    if (base::trava1.bavard() == 10 && i == 1)
        rt::writef(base::iinfo("I"), "(' >> CONSTRUCTION DE LA SECTION ',I6,A)", n,
                   type_text(piece.type));

    float q[3] = {0, 0, 0};
    // The target of the interpolations and the points of XYZ2: the user routine or formulas.
    auto target = [&](bool formulas) {
        if (formulas)
            xyz232(M, k, n, x[0], x[1], q[0], q[1], q[2]);
        else
            xyz23(n, i, noref, x[0], x[1], q[0], q[1], q[2]);
    };
    switch (piece.type) {
    case -1: {
        const auto& a = rise.matrix[static_cast<std::size_t>(k)];
        for (int r = 0; r < 3; ++r)
            out[static_cast<std::size_t>(r)] =
                a[static_cast<std::size_t>(r)] * p[0] + a[static_cast<std::size_t>(4 + r)] * p[1] +
                a[static_cast<std::size_t>(8 + r)] * p[2] + a[static_cast<std::size_t>(12 + r)];
        break;
    }
    case -2:
    case 2:
        target(piece.type == 2);
        out[0] = q[0];
        out[1] = q[1];
        out[2] = q[2];
        break;
    case -3:
        xyz33(n, i, noref, p[0], p[1], p[2], out[0], out[1], out[2]);
        break;
    case 3:
        xyz233(M, k, p[0], p[1], p[2], out[0], out[1], out[2]);
        break;
    case -4:
        out[0] = p[0];
        out[1] = p[1];
        out[2] = table_height(tabz, n);
        break;
    case -5:
    case 5: {
        target(piece.type == 5);
        const float steps = static_cast<float>(piece.upper - n + 1);
        for (int c = 0; c < 3; ++c)
            out[static_cast<std::size_t>(c)] =
                p[static_cast<std::size_t>(c)] + (q[c] - p[static_cast<std::size_t>(c)]) / steps;
        break;
    }
    case -6:
    case 6: {
        target(piece.type == 6);
        const float z = table_height(tabz, n);
        const float f = (z - p[2]) / (q[2] - p[2]);
        out[0] = p[0] + (q[0] - p[0]) * f;
        out[1] = p[1] + (q[1] - p[1]) * f;
        out[2] = z;
        break;
    }
    default:
        rt::writef(base::iinfo("I"),
                   "(' %% ERREUR MA23FO : TRANSFORMATION DE TYPE ',I6,' INCONNUE')", piece.type);
        base::stop_error();
    }
}

} // namespace gen3d
