// The value of a boundary curve at a point and the crossing of a curve with a segment.
#include "formula/curves.h"

#include <algorithm>
#include <cmath>

#include "base/info.h"
#include "base/startup.h"
#include "formula/evaluator.h"
#include "runtime/format.h"

namespace formula {

// Only the address and entry count are read here; the command-file interpreter must have set both
// before ffron1 runs.
Comcou comcou;

float ffron1(base::SuperArray& M, std::int32_t n, float x, float y) {
    const std::int32_t iu = base::iinfo("I");
    if (n <= 0 || n > comcou.entries()) {
        rt::writef(iu, "(A,I6,A,I6)", " FFRON1: NUMERO DE COURBE = ", n, " <= 0 OU > ",
                   comcou.entries());
        base::stop_error();
    }
    // Curves count from 1, so with the table at address 500 curve 3 is read from M[502]. The range
    // test above must come first.
    const std::int32_t fnum = M[comcou.address() + n - 1];
    if (fnum < 0) {
        rt::writef(iu, "(A,I6,A)", " FFRON1: COURBE NUMERO ", n, " NON DEFINIE");
        base::stop_error();
    }
    float value = 0;
    std::int32_t ierr = 0;
    fon2rr(M, fnum, x, y, value, ierr);
    if (ierr != 0) base::stop_error();
    return value;
}

// Bisection: each step keeps the half of AB whose ends differ in sign. B and FB are copies, so the
// caller sees only A move.
void secant(base::SuperArray& M, float& x, float& y, float xb, float yb, float fb, float& xa,
            float& ya, float& fa, float d2, std::int32_t nc, std::int32_t i1, std::int32_t i2,
            std::int32_t iflag, Ffront ffront) {
    constexpr int max_steps = 1000;
    // Taken before the loop, so the tolerance on f keeps the scale of the original end values.
    const float fmax = std::max(std::fabs(fa), std::fabs(fb));
    const auto value = [&](float px, float py) {
        // With IFLAG 0 but a null FFRONT, the compiled curves are used.
        if (iflag == 0 && ffront != nullptr) return ffront(nc, px, py);
        return ffron1(M, nc, px, py);
    };
    for (int step = 1; step <= max_steps; ++step) {
        x = (xa + xb) * 0.5F;
        y = (ya + yb) * 0.5F;
        const float f = value(x, y);
        if (f == 0.0F) return;
        const float pa = f * fa;
        if (pa < 0.0F) {
            xb = x;
            yb = y;
            fb = f;
        } else if (pa == 0.0F || std::isnan(pa)) {
            // f is not zero here, so a zero product means FA is zero or the product underflowed; A
            // is the answer, as it is for NaN.
            x = xa;
            y = ya;
            return;
        } else {
            const float pb = f * fb;
            // The midpoint has the sign of both ends, so no half brackets a crossing; the midpoint
            // is returned without a message.
            if (pb > 0.0F) return;
            if (pb == 0.0F || std::isnan(pb)) {
                x = xb;
                y = yb;
                return;
            }
            xa = x;
            ya = y;
            fa = f;
        }
        const float dx = xa - xb;
        const float dy = ya - yb;
        // Both the bracket and the value must be small. If AB squared equals D2, the ratio after n
        // halvings is 4^-n, which needs at least 15 steps.
        if ((dx * dx + dy * dy) / d2 < 1e-9F && std::fabs(f) < 1e-5F * fmax) return;
    }
    const std::int32_t iu = base::iinfo("I");
    if (i2 >= 0)
        rt::writef(iu, "(A,I4,A,I4,A,I4)", " %% ERREUR SECANT : LA PROJECTION SUR LA FRONTIERE", nc,
                   " DU COTE", i1, " DE L'ELEMENT", i2);
    else
        rt::writef(iu, "(A,I4,A,I4,A,I4)", " %% ERREUR SECANT : LA PROJECTION SUR LA FRONTIERE", nc,
                   " DU POINT", i1, " DE LA LIGNE", -static_cast<long long>(i2));
    rt::writef(iu, "(A,I6,A)", " NECESSITE PLUS DE", max_steps, "ITERATIONS : REVOIR LES DONNEES");
    base::stop_error();
}

} // namespace formula
