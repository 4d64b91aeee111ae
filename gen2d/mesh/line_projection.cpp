// Placing nodes on the curves that describe lines: a curve is the zero set of F(x, y), given by
// the user routine FFRONT, or by the curves compiled from COUR when ICOURB is 1.
#include <cmath>

#include "base/info.h"
#include "base/startup.h"
#include "formula/curves.h"
#include "gen2d/mesh/line_projection.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The value of curve NC at (X, Y).
float curve_value(base::SuperArray& M, std::int32_t nc, float x, float y, std::int32_t icourb,
                  Ffront ffront) {
    // With ICOURB = 1 the curves compiled by COUR or reloaded by INTR stand for FFRONT.
    if (icourb != 0) return formula::ffron1(M, nc, x, y);
    // Reached only when icourb is 0; any other value, not just 1, selects the compiled curves.
    return ffront(nc, x, y);
}

} // namespace

// Walks away from N in half-chord steps on one side of the chord until F changes sign between two
// successive points, then gives that bracket to formula::secant. Coinciding ends make each trial
// equal N, so unless F(N) is 0 the search ends in projec.
void prolig(base::SuperArray& M, float& x, float& y, float x1, float y1, float x2, float y2,
            float xn, float yn, std::int32_t nc, std::int32_t j, std::int32_t l,
            std::int32_t icourb, Ffront ffront) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float d2 = dx * dx + dy * dy;
    // The first trial point, half a chord away along the normal, on the side where
    // (P0 - end 1) x d is positive.
    float p0x = xn + 0.5f * dy, p0y = yn - 0.5f * dx;
    // For N on the chord this product is half of d2, so the first trial stays; it turns only when
    // N lies far off on the other side.
    if ((p0x - x1) * dy - dx * (p0y - y1) <= 0) {
        p0x = xn - 0.5f * dy;
        p0y = yn + 0.5f * dx;
    }
    x = xn;
    y = yn;
    float px = p0x, py = p0y;
    // Round k tests the stretch between k - 1 and k half chords from N. With ends (0, 0) and (2,
    // 0) and N = (1, 0), the trials are (1, -1), (1, -2) and so on to (1, -9).
    for (int k = 1; k <= 9; ++k) {
        const float fp = curve_value(M, nc, px, py, icourb, ffront);
        float fx = curve_value(M, nc, x, y, icourb, ffront);
        if (fx == 0) return;
        const float prod = fx * fp;
        if (prod == 0) {
            x = px;
            y = py;
            return;
        }
        // Opposite signs at (x, y) and (px, py) bracket a crossing; -l tells the callee that the
        // node belongs to a line, not to an element.
        if (prod < 0) {
            float xa = x, ya = y;
            formula::secant(M, x, y, px, py, fp, xa, ya, fx, d2, nc, j, -l, icourb, ffront);
            return;
        }
        x = px;
        y = py;
        px = xn + static_cast<float>(k + 1) * (p0x - xn);
        py = yn + static_cast<float>(k + 1) * (p0y - yn);
    }
    rt::writef(base::iinfo("I"),
               "(' %% WARNING PROLIG : LA PROJECTION SUR LA FRONTIERE',I4,' DU POINT',I4,"
               "' DE LA LIGNE',I4,' EST AMBIGUE ',/,"
               "'    LA DISTANCE  POINT - FRONTIERE EST TROP GRANDE ',/,"
               "'    ** ESSAI AVEC PROJEC : VERIFIER LE RESULTAT',/,"
               "'    ET REVOIR LES DONNEES LE CAS ECHEANT')",
               nc, j, l);
    // projec starts again from N and also looks at the side not walked above; it stops the run if
    // that fails too.
    projec(M, x, y, x1, y1, x2, y2, xn, yn, nc, j, -l, icourb, ffront);
}

void projec(base::SuperArray& M, float& x, float& y, float x1, float y1, float x2, float y2,
            float xn, float yn, std::int32_t nc, std::int32_t j, std::int32_t k,
            std::int32_t icourb, Ffront ffront) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float d2 = dx * dx + dy * dy;
    const float ax = xn + 0.5f * dy, ay = yn - 0.5f * dx;
    const float bx = xn - 0.5f * dy, by = yn + 0.5f * dx;
    x = xn;
    y = yn;
    const float fa = curve_value(M, nc, ax, ay, icourb, ffront);
    const float fb = curve_value(M, nc, bx, by, icourb, ffront);
    const float fn = curve_value(M, nc, xn, yn, icourb, ffront);
    if (fn == 0) return;

    bool have1 = false;
    float s1x = 0, s1y = 0;
    const float pa = fn * fa;
    if (pa == 0) {
        x = ax;
        y = ay;
        return;
    }
    // The crossing on side A is only kept for now, since side B may hold a nearer one. The copies
    // leave N and fn unchanged for that second search.
    if (pa < 0) {
        float xa = xn, ya = yn, fxa = fn;
        formula::secant(M, s1x, s1y, ax, ay, fa, xa, ya, fxa, d2, nc, j, k, icourb, ffront);
        have1 = true;
    }
    const float pb = fn * fb;
    if (pb < 0) {
        float xa = xn, ya = yn, fxa = fn, s2x = 0, s2y = 0;
        formula::secant(M, s2x, s2y, bx, by, fb, xa, ya, fxa, d2, nc, j, k, icourb, ffront);
        const float e1 = (s1x - xn) * (s1x - xn) + (s1y - yn) * (s1y - yn);
        const float e2 = (s2x - xn) * (s2x - xn) + (s2y - yn) * (s2y - yn);
        // have1 must be tested first: without a crossing on side A, s1x and s1y are still 0 and e1
        // means nothing. Equal distances go to side A.
        if (have1 && e1 <= e2) {
            x = s1x;
            y = s1y;
        } else {
            x = s2x;
            y = s2y;
        }
        return;
    }
    if (pb == 0) {
        x = bx;
        y = by;
        return;
    }
    if (have1) {
        x = s1x;
        y = s1y;
        return;
    }
    const int imp = base::iinfo("I");
    // The sign of k selects the wording; the line number is negated in 64 bits so that even the
    // lowest 32-bit value can be printed.
    if (k > 0)
        rt::writef(
            imp,
            "(' %% ERREUR PROJEC : LA PROJECTION SUR LA FRONTIERE',I4,' DU COTE',I4,"
            "' DE L''ELEMENT',I4,' EST IMPOSSIBLE ',/,"
            "' LA DISTANCE  COTE - FRONTIERE EST TROP GRANDE ',/,'  **  REVOIR LES DONNEES ')",
            nc, j, k);
    else
        rt::writef(
            imp,
            "(' %% ERREUR PROJEC : LA PROJECTION SUR LA FRONTIERE',I4,' DU POINT',I4,"
            "' DE LA LIGNE',I4,' EST IMPOSSIBLE ',/,"
            "' LA DISTANCE  POINT - FRONTIERE EST TROP GRANDE ',/,'  **  REVOIR LES DONNEES ')",
            nc, j, -static_cast<std::int64_t>(k));
    base::stop_error();
}

} // namespace gen2d
