// Segment clipping: against a rectangle one axis at a time, and against the normalised view
// pyramid and the near and far planes.
#include <algorithm>
#include <array>
#include <utility>

#include "graphics/lines.h"

namespace gfx {

namespace {

using Code = std::array<int, 4>;

// Outcode: x < -z, x > z, y < -z, y > z.
Code codclp(std::span<const float> p) {
    // The tests are strict, so a point lying on a plane counts as inside. With z positive at most
    // one flag of each pair can be set; a point behind the eye such as (0, 0, -1) sets all four.
    return {p[0]<-p[2], p[0]> p[2], p[1]<-p[2], p[1]> p[2]};
}

bool zero(const Code& c) {
    return c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0;
}

// R := the point where the line P-Q meets the plane x = c z (mode 1), y = c z (mode 2) or
// z = c (mode 3); R may be P itself.
void qnuclp(int mode, float c, std::span<float> r, std::span<const float> p,
            std::span<const float> q) {
    // t stays 1 when den is 0, the segment being parallel to the plane; R then starts from Q.
    float t = 1;
    float den = 0, num = 0;
    if (mode == 1) {
        num = p[0] - c * p[2];
        // Putting P + t (Q - P) into x = c z and solving for t gives num / den. With P = (3, 0,
        // 1), Q = (0, 0, 1) and c = 1, num is 2 and den is 3, so t = 2/3 and x comes out as 1.
        den = c * (q[2] - p[2]) - q[0] + p[0];
    } else if (mode == 2) {
        num = p[1] - c * p[2];
        den = c * (q[2] - p[2]) - q[1] + p[1];
    } else {
        num = c - p[2];
        den = q[2] - p[2];
    }
    if (den != 0) t = num / den;
    // Copies are taken before writing because callers pass P, and at the far end Q, as R too.
    const std::array<float, 3> pp = {p[0], p[1], p[2]};
    const std::array<float, 3> qq = {q[0], q[1], q[2]};
    for (std::size_t k = 0; k < 3; ++k)
        r[k] = pp[k] + t * (qq[k] - pp[k]);
    // The cut coordinate is set from the plane equation itself, so rounding in t cannot leave the
    // point a hair outside and make codclp flag the same plane again.
    if (mode == 1) r[0] = c * r[2];
    if (mode == 2) r[1] = c * r[2];
    if (mode == 3) r[2] = c;
}

void swapcl(std::span<float> p, std::span<float> q, Code& cp, Code& cq) {
    for (std::size_t k = 0; k < std::min(p.size(), q.size()); ++k)
        std::swap(p[k], q[k]);
    std::swap(cp, cq);
}

} // namespace

void scso2d(std::span<float> p, std::span<float> q, std::span<const float> r,
            std::int32_t& hidden) {
    // Set first so that both early returns report a hidden segment; p and q may by then be
    // exchanged or partly cut.
    hidden = 1;
    int exchanges = 0;
    auto exchange = [&] {
        std::swap(p[0], q[0]);
        std::swap(p[1], q[1]);
        ++exchanges;
    };
    for (std::size_t c = 0; c < 2; ++c) {
        // The axis being clipped is c and the other one is o; r holds low and high for axis 0,
        // then for axis 1.
        const std::size_t o = 1 - c;
        const float low = r[2 * c], high = r[2 * c + 1];
        // Ordering the ends along the axis means that only p can need the low cut and only q the
        // high one. Equal coordinates are exchanged too, which the parity count undoes.
        if (q[c] <= p[c]) exchange();
        if (p[c] < low) {
            if (q[c] < low) return;
            // The divisor is above zero because p[c] < low <= q[c]. For p = (-2, 0), q = (2, 4)
            // and low = 0 this gives (2*0 + 2*4) / 4 = 2. p[c] may be overwritten only afterwards,
            // since the formula needs its old value.
            p[o] = ((q[c] - low) * p[o] + (low - p[c]) * q[o]) / (q[c] - p[c]);
            p[c] = low;
        }
        if (q[c] > high) {
            if (p[c] > high) return;
            q[o] = ((q[c] - high) * p[o] + (high - p[c]) * q[o]) / (q[c] - p[c]);
            q[c] = high;
        }
    }
    hidden = 0;
    // An odd number of exchanges leaves the ends reversed, so one more swap gives the caller back
    // the original direction.
    if (exchanges % 2 == 1) {
        std::swap(p[0], q[0]);
        std::swap(p[1], q[1]);
    }
}

void scso3d(std::span<float> p, std::span<float> q, std::span<const float> c, std::int32_t depth,
            std::int32_t& hidden) {
    hidden = 0;
    Code cp = codclp(p), cq = codclp(q);
    // Each pass moves one end onto one plane and then recomputes its code, because the move can
    // change the flags of the other planes.
    for (int pass = 0; pass < 6; ++pass) {
        if (zero(cp) && zero(cq)) break;
        for (std::size_t k = 0; k < 4; ++k)
            if (cp[k] != 0 && cq[k] != 0) {
                hidden = 1;
                return;
            }
        // The cut works on p only, so an inside p is first exchanged with q; the second swapcl
        // puts the ends and their codes back in order.
        const bool exchanged = zero(cp);
        if (exchanged) swapcl(p, q, cp, cq);
        if (cp[0] != 0)
            qnuclp(1, -1, p, p, q);
        else if (cp[1] != 0)
            qnuclp(1, 1, p, p, q);
        else if (cp[2] != 0)
            qnuclp(2, -1, p, p, q);
        else
            qnuclp(2, 1, p, p, q);
        cp = codclp(p);
        if (exchanged) swapcl(p, q, cp, cq);
    }
    // Without depth clipping c is not read at all; with it, c must hold at least six values.
    if (depth == 0) return;
    const float znear = c[4], zfar = c[5];
    const bool pn = p[2]<znear, pf = p[2]> zfar, qn = q[2]<znear, qf = q[2]> zfar;
    if (!pn && !pf && !qn && !qf) return;
    // Two ends beyond the same plane leave nothing to draw, whereas one before znear and one
    // beyond zfar still cross the visible range and are both cut below.
    if ((pn && qn) || (pf && qf)) {
        hidden = 1;
        return;
    }
    if (pn) qnuclp(3, znear, p, p, q);
    if (pf) qnuclp(3, zfar, p, p, q);
    if (qn) qnuclp(3, znear, q, p, q);
    if (qf) qnuclp(3, zfar, q, p, q);
}

} // namespace gfx
