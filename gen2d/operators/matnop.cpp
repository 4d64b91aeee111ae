/*
 * Reduces a list of translations, symmetries, rotations and dilatations to one affine map, and
 * tells apart the dilatation lists that turn the space over. matnop starts from the identity,
 * turns each coded record of 12 reals into a matrix and a vector, and multiplies them onto the
 * left of the running result. Nothing is kept between calls: the map and its STATE go back to the
 * caller, and modnop hands them on to nounop, which uses STATE to leave out work. A symmetry
 * without a normal stops the run.
 */
#include <algorithm>
#include <array>

#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/modnop.h"
#include "runtime/format.h"

namespace ops {

namespace {

using Mat3 = std::array<float, 9>; // column by column: (i, j) at 3j + i, from 0

// The echo of transformation I before it is composed.
void echo(std::int32_t i, std::int32_t code, std::span<const float> w, std::int32_t ndim) {
    const int imp = printer();
    switch (code) {
    case 1:
        rt::writef(imp,
                   "(/,' TRANSFORMATION ',I3,' : TRANSLATION',/,"
                   "'  VECTEUR DE TRANSLATION :',3(1X,G10.4))",
                   i, w[0], w[1], w[2]);
        break;
    case 2:
        if (ndim == 3)
            rt::writef(imp,
                       "(' TRANSFORMATION ',I3,' : SYMETRIE',/,"
                       "'  EQUATION DU PLAN DE SYMETRIE : ','A*X + B*Y + C*Z + D = 0.',/,"
                       "'  A = ',G10.4,'  B = ',G10.4,'  C = ',G10.4,'  D = ',G10.4)",
                       i, w[0], w[1], w[2], w[3]);
        else
            rt::writef(imp,
                       "(' TRANSFORMATION ',I3,' : SYMETRIE',/,"
                       "'  EQUATION DE LA DROITE DE SYMETRIE : ','A*X + B*Y + C = 0.',/,"
                       "'  A = ',G10.4,'  B = ',G10.4,'  C = ',G10.4)",
                       i, w[0], w[1], w[2]);
        break;
    case 3:
        // Word 7 is in degrees; the echo uses the same factor as matnop, so it shows the radians
        // that rotaxx receives: 90 becomes 1.570796.
        rt::writef(imp,
                   "(' TRANSFORMATION ',I3,' : ROTATION',/,"
                   "'  DIRECTION DE L''AXE DE ROTATION   :',3(1X,G10.4),/,"
                   "'  COORDONNEES D''UN POINT INVARIANT :',3(1X,G10.4),/,"
                   "'  ANGLE DE LA ROTATION (RADIANS)   : ',G10.4)",
                   i, w[0], w[1], w[2], w[3], w[4], w[5], w[6] * 3.141592f / 180.0f);
        break;
    case 4:
        rt::writef(imp,
                   "(' TRANSFORMATION ',I3,' : DILATATION',/,"
                   "'  FACTEURS DE DILATATION    :',3(1X,G10.4),/,"
                   "'  COORDONNEES DU POINT FIXE :',3(1X,G10.4))",
                   i, w[0], w[1], w[2], w[3], w[4], w[5]);
        break;
    default:
        break;
    }
}

// A symmetry whose normal is zero has no plane: the run stops after the message.
[[noreturn]] void no_plane(std::int32_t i) {
    rt::writef(printer(),
               "(/,' %% ERREUR MATNOP : TRANSFORMATION ',I3,' : SYMETRIE SANS DROITE NI PLAN',"
               "' (A = B = C = 0)')",
               i);
    base::stop_error();
}

} // namespace

// Each negative factor toggles the result, so only the parity counts: factors (-1, -1, 1) give
// false, (-2, 1, 1) true. A factor of zero is not negative and toggles nothing. Codes other than 4
// are passed over, so a symmetry in the list does not count here.
bool dilatations_mirror(std::int32_t ntrans, std::span<const std::int32_t> codes,
                        std::span<const float> param, std::int32_t ndim) {
    const std::int64_t n = std::min<std::int64_t>({ntrans, static_cast<std::int64_t>(codes.size()),
                                                   static_cast<std::int64_t>(param.size() / 12)});
    // The clamp keeps K inside the three factors of a record. In two dimensions the third factor
    // is ignored, so (1, 1, -1) mirrors nothing there.
    const int axes = std::clamp(ndim, 0, 3);
    bool mirror = false;
    for (std::int64_t i = 0; i < n; ++i) {
        if (codes[static_cast<std::size_t>(i)] != 4) continue;
        for (int k = 0; k < axes; ++k)
            if (param[static_cast<std::size_t>(12 * i + k)] < 0.0f) mirror = !mirror;
    }
    return mirror;
}

void matnop(std::int32_t ntrans, std::span<const std::int32_t> codes, std::span<const float> param,
            std::int32_t ndim, std::span<float, 9> a, std::span<float, 3> b, std::int32_t& state) {
    std::ranges::fill(a, 0.0f);
    a[0] = a[4] = a[8] = 1.0f;
    std::ranges::fill(b, 0.0f);
    state = 3;
    const int imp = printer();
    const std::int32_t bavard = print_level();
    // Only the transformations that the lists hold.
    const std::int64_t n = std::min<std::int64_t>({ntrans, static_cast<std::int64_t>(codes.size()),
                                                   static_cast<std::int64_t>(param.size() / 12)});
    // N is bounded by whole records: 30 reals hold two records, so a third code is not looked at.
    // A negative or zero NTRANS leaves the identity and STATE 3.
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t code = codes[static_cast<std::size_t>(i - 1)];
        if (code < 1 || code > 4) continue;
        const auto w = param.subspan(static_cast<std::size_t>(12 * (i - 1)), 12);
        if (bavard > 1) echo(i, code, w, ndim);
        Mat3 ai{1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::array<float, 3> bi{0, 0, 0};
        switch (code) {
        case 1:
            bi = {w[0], w[1], w[2]};
            break;
        case 2: {
            // In double precision: the squares of large coefficients overflow one-word reals,
            // and the reflection would become the identity.
            double aa = w[0], bb = w[1], cc = w[2], dd = w[3];
            // Outside 3D the third word is the constant of the line, not a z coefficient. It moves
            // to DD, and the zero put in CC leaves z unchanged by the reflection.
            if (ndim != 3) {
                dd = cc;
                cc = 0.0;
            }
            const double n2 = aa * aa + bb * bb + cc * cc;
            // no_plane does not return, so the division below has a nonzero divisor. In 2D only A
            // and B count here: A = B = 0 stops the run whatever C is.
            if (n2 == 0.0) no_plane(i);
            // The reflection is X - 2 (N.X + D) N / N.N, which needs no unit normal. For the line
            // X - 2 = 0, F is -2, the first diagonal term 1 - 2 = -1 and the first word of BI 4,
            // so x = 1 goes to 3.
            const double f = -2.0 / n2;
            const double nv[3] = {aa, bb, cc};
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    ai[static_cast<std::size_t>(3 * c + r)] =
                        static_cast<float>((r == c ? 1.0 : 0.0) + f * nv[r] * nv[c]);
            for (int r = 0; r < 3; ++r)
                bi[static_cast<std::size_t>(r)] = static_cast<float>(f * dd * nv[r]);
            break;
        }
        case 3: {
            const float angle = w[6] * 3.141592f / 180.0f;
            std::array<float, 16> t{};
            base::matuni(t);
            // rotaxx multiplies onto what T already holds, hence the matuni call before it. It
            // takes the point first and the direction second, the reverse of their order in the
            // record.
            rotaxx(w[3], w[4], w[5], w[0], w[1], w[2], angle, t);
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    ai[static_cast<std::size_t>(3 * c + r)] =
                        t[static_cast<std::size_t>(4 * c + r)];
            // T is 4 x 4 by columns, so its fourth column, words 12 to 14 from 0, holds the
            // translation that keeps the axis fixed.
            for (int r = 0; r < 3; ++r)
                bi[static_cast<std::size_t>(r)] = t[static_cast<std::size_t>(12 + r)];
            break;
        }
        case 4:
            ai = {w[0], 0, 0, 0, w[1], 0, 0, 0, w[2]};
            // This vector keeps the given point in place: factor 2 about 3 gives (1 - 2) * 3 = -3,
            // so 3 stays 3 and 5 goes to 7.
            for (int r = 0; r < 3; ++r)
                bi[static_cast<std::size_t>(r)] = (1.0f - w[r]) * w[r + 3];
            break;
        default:
            break;
        }
        // A := Ai.A, B := Ai.B + Bi: the list applies in order.
        Mat3 na{};
        // The products go to NA and NB because each of their terms still reads the old A and B. A
        // translation by 1 followed by a dilatation by 2 about 0 gives B = 2 * 1 + 0 = 2; the
        // other order would give 1.
        std::array<float, 3> nb{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                float s = 0.0f;
                for (int k = 0; k < 3; ++k)
                    s += ai[static_cast<std::size_t>(3 * k + r)] *
                         a[static_cast<std::size_t>(3 * c + k)];
                na[static_cast<std::size_t>(3 * c + r)] = s;
            }
            float s = 0.0f;
            for (int k = 0; k < 3; ++k)
                s += ai[static_cast<std::size_t>(3 * k + r)] * b[static_cast<std::size_t>(k)];
            nb[static_cast<std::size_t>(r)] = s + bi[static_cast<std::size_t>(r)];
        }
        std::ranges::copy(na, a.begin());
        std::ranges::copy(nb, b.begin());
        // A translation lowers 3 to 1 but leaves 0 at 0; the other codes set 0 for good. STATE 1
        // thus guarantees that A is still the identity, and nounop then adds B alone.
        state = code == 1 ? std::min(state, 1) : 0;
    }
    if (bavard > 5) {
        rt::writef(imp, "(' MATRICE DE LA TRANSFORMATION FINALE A*X + B :')");
        for (int r = 0; r < 3; ++r)
            rt::writef(imp, "(2X,3(G10.4,1X),3X,G10.4)", a[static_cast<std::size_t>(r)],
                       a[static_cast<std::size_t>(3 + r)], a[static_cast<std::size_t>(6 + r)],
                       b[static_cast<std::size_t>(r)]);
    }
}

} // namespace ops
