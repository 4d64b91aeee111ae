// The observation of a 3D mesh and its zoom by two picks.
#include "plot/observation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "base/transforms.h"
#include "graphics/input.h"
#include "graphics/views.h"
#include "graphics/windows.h"
#include "plot/state.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace plot {

namespace {

constexpr float PI = 3.141593f;
constexpr float SMALL_APERTURE = 0.001f;
constexpr float DEFAULT_APERTURE = 0.2f;
// Half-angles at or beyond a right angle have no tangent plane: the views keep below it.
constexpr float LARGEST_APERTURE = 1.5f;

// The entry that defvis writes. It follows comtrm.view, so a caller that wants a new slot must
// move the view first; view 0 reads as slot 1.
int current_entry() {
    const int c = comtro.current();
    return view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
}

// The aperture a view can use: finite, above the small limit, below a right angle.
float usable_aperture(float a) {
    // The sign is dropped: -0.3 gives 0.3, 2 gives 1.5, and 0.0005 or a value that is not finite
    // gives 0.2.
    if (!std::isfinite(a) || std::fabs(a) <= SMALL_APERTURE) return DEFAULT_APERTURE;
    return std::min(std::fabs(a), LARGEST_APERTURE);
}

// The code passed to arret tells which vector was null. Squares are summed in double, where
// components of 1e30 still fit.
void normalise_or_stop(float v[3], std::int32_t code) {
    const double n2 = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
    // Written as a negation so that NaN, which fails every comparison, is caught as well.
    if (!(n2 > 0) || !std::isfinite(n2)) {
        rt::writef(base::iinfo("IMPRIMANTE"), "(A)", " %% ERREUR P3AXE3 : VECTEUR NUL ");
        base::arret(code);
    }
    const double n = std::sqrt(n2);
    for (int k = 0; k < 3; ++k)
        v[k] = static_cast<float>(v[k] / n);
}

// The observer at distance D from T in the direction of longitude L and latitude B. Near the
// largest reals a distance the coordinates cannot hold is halved, in the same direction,
// until the observer is a finite point.
void place(const float t[3], float d, float l, float b, float e[3]) {
    const double u[3] = {std::cos(double(b)) * std::cos(double(l)),
                         std::cos(double(b)) * std::sin(double(l)), std::sin(double(b))};
    // An infinite or NaN distance starts from the largest real and is halved from there.
    double dist = std::isfinite(d) ? double(d) : double(std::numeric_limits<float>::max());
    for (int tries = 0; tries < 300; ++tries) {
        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            const double v = double(t[k]) + dist * u[k];
            finite = finite && std::fabs(v) <= double(std::numeric_limits<float>::max());
            e[k] = static_cast<float>(v);
        }
        if (finite) return;
        dist /= 2;
    }
    // Reached when t or an angle is not finite, since 300 halvings shrink any distance to almost
    // nothing. The observer then falls on t.
    for (int k = 0; k < 3; ++k)
        e[k] = t[k];
}

// The horizontal length and the length of (DX, DY, DZ), in double precision so that the
// squares of large or small coordinates neither overflow nor vanish.
void lengths(float dx, float dy, float dz, float& h, float& d) {
    constexpr double LARGEST = std::numeric_limits<float>::max();
    const double hh = std::hypot(double(dx), double(dy));
    h = static_cast<float>(std::min(hh, LARGEST));
    d = static_cast<float>(std::min(std::hypot(hh, double(dz)), LARGEST));
}

// The bounds of one frame lie 6 apart in comtrf: frame 1 with a legend, frame 5 without.
void picture_frame(float& xmin, float& xmax, float& ymin, float& ymax) {
    const int k = comtru.legend() == 1 ? 1 : 5;
    xmin = comtrf.r(k);
    xmax = comtrf.r(6 + k);
    ymin = comtrf.r(12 + k);
    ymax = comtrf.r(18 + k);
}

// The half-angle under which the box is seen from E around the line of sight towards T.
float aperture_of_box(const float e[3], const float t[3], const float box[6]) {
    double s[3], n2 = 0;
    for (int k = 0; k < 3; ++k) {
        s[k] = double(t[k]) - e[k];
        n2 += s[k] * s[k];
    }
    if (!(n2 > 0)) return DEFAULT_APERTURE;
    double worst = 0;
    // The three bits of corner choose low or high in x, y and z: corner 5 is xmax, ymin, zmax.
    for (int corner = 0; corner < 8; ++corner) {
        const double p[3] = {double(box[(corner & 1) ? 1 : 0]), double(box[(corner & 2) ? 3 : 2]),
                             double(box[(corner & 4) ? 5 : 4])};
        double q[3], q2 = 0, dot = 0;
        for (int k = 0; k < 3; ++k) {
            q[k] = p[k] - e[k];
            q2 += q[k] * q[k];
            dot += q[k] * s[k];
        }
        // A corner at the observer itself has no direction and is passed over.
        if (!(q2 > 0)) continue;
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const double cosine = std::clamp(dot / std::sqrt(q2 * n2), -1.0, 1.0);
        worst = std::max(worst, std::acos(cosine));
    }
    return usable_aperture(static_cast<float>(worst));
}

} // namespace

// The components are computed before r is written, so r may be the same array as u or w.
void provec(const float u[3], const float w[3], float r[3]) {
    const float x = u[1] * w[2] - u[2] * w[1];
    const float y = u[2] * w[0] - u[0] * w[2];
    const float z = u[0] * w[1] - u[1] * w[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

void p3axe3(const float p[9], float f[9]) {
    float f1[3], f2[3], f3[3];
    for (int k = 0; k < 3; ++k) {
        f1[k] = p[3 + k] - p[k];
        f2[k] = p[6 + k] - p[k];
    }
    normalise_or_stop(f1, 100);
    normalise_or_stop(f2, 200);
    // f2 serves first as the direction of P3 - P1 and is then replaced by f3 x f1, which is
    // already of unit length. Points (0,0,0), (2,0,0), (1,1,0) give f1 = (1,0,0), f2 = (0,1,0), f3
    // = (0,0,1). Points on one line stop with code 300.
    provec(f1, f2, f3);
    normalise_or_stop(f3, 300);
    provec(f3, f1, f2);
    for (int k = 0; k < 3; ++k) {
        f[k] = f1[k];
        f[3 + k] = f2[k];
        f[6 + k] = f3[k];
    }
}

void defvis(const float e[3], const float t[3], float a, float& a2) {
    const int v = current_entry();
    for (int k = 0; k < 3; ++k) {
        comtrg.eye(v, k) = e[k];
        comtrg.viewed(v, k) = t[k];
    }
    comtrg.aperture(v) = a;
    a2 = a;
    comtrg.aperture2(v) = a2;
}

void deobpv(const float box[6], float l, float b, float& a, float& a2) {
    // The default is written back into the caller's a as well.
    if (!std::isfinite(a) || std::fabs(a) <= SMALL_APERTURE) a = DEFAULT_APERTURE;
    float t[3];
    double diag2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double extent = double(box[2 * k + 1]) - box[2 * k];
        t[k] = (box[2 * k] + box[2 * k + 1]) / 2;
        diag2 += extent * extent;
    }
    // A box of a single point is still seen from some distance.
    double half = std::sqrt(diag2) / 2;
    if (!(half > 0) || !std::isfinite(half)) half = 1;
    const double sine = std::sin(double(a));
    // Half the diagonal is the radius of the sphere around the box, and at radius / sin(a) the
    // cone of half-angle a just touches that sphere. A box of 2 by 2 by 1 has radius 1.5, so a =
    // 0.2 gives about 7.55. The floor of 1e-6 keeps the division bounded.
    const float d = static_cast<float>(half / (std::fabs(sine) > 1e-6 ? std::fabs(sine) : 1e-6));
    float e[3];
    place(t, d, l, b, e);
    defvis(e, t, a, a2);
}

void spherical_observer(const float e[3], const float t[3], float& l, float& b, float& d) {
    constexpr float HALF_TURN = 3.1415925f, TURN = 6.283185f, QUARTER = 1.5707963f;
    const float dx = static_cast<float>(double(e[0]) - t[0]),
                dy = static_cast<float>(double(e[1]) - t[1]),
                dz = static_cast<float>(double(e[2]) - t[2]);
    float h = 0;
    lengths(dx, dy, dz, h, d);
    l = base::atang(dy, dx);
    b = base::atang(dz, h);
    // Brings an angle from the upper half turn to its negative equal: 6.0 becomes about -0.283.
    if (b > HALF_TURN) b -= TURN;
    if (b > QUARTER) {
        // Past the pole the same direction is described from the other side: latitude 2.0 becomes
        // about 1.142 and the longitude turns by half a turn.
        b = HALF_TURN - b;
        l += HALF_TURN;
    }
    if (b < -QUARTER) {
        b = -HALF_TURN - b;
        l += HALF_TURN;
    }
    if (l > TURN) l -= TURN;
}

void trnom3(std::span<const std::int32_t> settings, float step_lr, float step_ud) {
    const int c = comtro.current();
    // A mesh never shown has no view to keep: its first view is slot 1.
    if (comtrm.refit() == 0 && comtrm.view(c) != 0) {
        comtrm.refit() = 1;
        return;
    }
    const int old_view = std::clamp(comtrm.view(c), 0, NUM_VIEWS);
    const int new_view = next_view(old_view);
    // Must come before any defvis call, which stores into the current view. From here n is the
    // slot to fill and o the one last shown, the same slot when nothing was shown.
    comtrm.view(c) = new_view;
    const int n = view_entry(c, new_view), o = old_view == 0 ? n : view_entry(c, old_view);
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    picture_frame(xmin, xmax, ymin, ymax);
    gfx::fentr2(xmin, xmax, ymin, ymax);
    float e[3], t[3], a2 = 0;
    const std::int32_t action = comtgz[1];
    if (action == ACT_ZOOM) {
        // Mode 1 marks the view as given by its points, so a later refit keeps observer and target
        // and adjusts only the aperture.
        comtrg.mode(n) = 1;
        for (int k = 0; k < 3; ++k)
            t[k] = comtgz.r(8 + k);
        // The zoom keeps the direction of the view shown: its angles are taken from its
        // observer, so that a view reached by turns is kept also when no information box
        // stored them.
        float l = comtrg.longitude(o), b = comtrg.latitude(o), d = 0;
        const float eo[3] = {comtrg.eye(o, 0), comtrg.eye(o, 1), comtrg.eye(o, 2)};
        const float to[3] = {comtrg.viewed(o, 0), comtrg.viewed(o, 1), comtrg.viewed(o, 2)};
        float ls = 0, bs = 0;
        spherical_observer(eo, to, ls, bs, d);
        // With observer and target at one point there is no direction to take, and the stored
        // angles serve instead.
        if (d > 0 && std::isfinite(d)) {
            l = ls;
            b = bs;
        }
        // Zoom values come from comtgz: target in reals 8 to 10, aperture in 11, distance in 12.
        place(t, comtgz.r(12), l, b, e);
        defvis(e, t, usable_aperture(comtgz.r(11)), a2);
    } else if (action == ACT_SECTION) {
        comtrg.mode(n) = 1;
        // The new slot takes over observer, target and aperture; its cuts were already put there
        // by section_into_next_view.
        for (int k = 0; k < 3; ++k) {
            e[k] = comtrg.eye(o, k);
            t[k] = comtrg.viewed(o, k);
        }
        defvis(e, t, comtrg.aperture(o), a2);
    } else if (action >= ACT_RIGHT && action <= ACT_FURTHER) {
        // Steps are in degrees. The observer turns around a fixed target with the aperture
        // unchanged; closer halves the distance and further doubles it.
        float turn = 0, rise = 0, factor = 1;
        if (action == ACT_RIGHT) turn = step_lr * PI / 180;
        if (action == ACT_LEFT) turn = -step_lr * PI / 180;
        if (action == ACT_UP) rise = step_ud * PI / 180;
        if (action == ACT_DOWN) rise = -step_ud * PI / 180;
        if (action == ACT_CLOSER) factor = 0.5f;
        if (action == ACT_FURTHER) factor = 2.0f;
        float dv[3];
        for (int k = 0; k < 3; ++k) {
            t[k] = comtrg.viewed(o, k);
            dv[k] = static_cast<float>(double(comtrg.eye(o, k)) - t[k]);
        }
        float h = 0, d = 0;
        lengths(dv[0], dv[1], dv[2], h, d);
        d *= factor;
        float l = base::atang(dv[1], dv[0]) + turn;
        float b = base::atang(dv[2], h) + rise;
        if (b > PI) b -= 2 * PI;
        // A rise over the pole comes down on the other side: latitude 1.7 becomes about 1.44 with
        // the longitude turned by pi. The block below mirrors this at the lower pole.
        if (b > PI / 2) {
            b = PI - b;
            l += PI;
        }
        if (b < -PI / 2) {
            l += PI;
            b = -PI - b;
        }
        if (l > 2 * PI) l -= 2 * PI;
        place(t, d, l, b, e);
        defvis(e, t, comtrg.aperture(o), a2);
    } else if (action == ACT_KEEP) {
        // Unlike the other actions, this one reads slot n, so it shows what that slot already
        // holds.
        for (int k = 0; k < 3; ++k) {
            e[k] = comtrg.eye(n, k);
            t[k] = comtrg.viewed(n, k);
        }
        defvis(e, t, comtrg.aperture(n), a2);
    } else if (action == ACT_NONE) {
        // Two zero settings leave the new slot as it is, though the current view has moved
        // forward.
        if (settings.size() >= 2 && settings[0] == 0 && settings[1] == 0) return;
        const float box[6] = {comtro.xmin(c), comtro.xmax(c), comtro.ymin(c),
                              comtro.ymax(c), comtro.zmin(c), comtro.zmax(c)};
        for (int k = 0; k < 6; ++k)
            comtgz.r(2 + k) = box[k];
        // Mode 0 builds the observer from the stored angles, then switches to mode 1, so the slot
        // is treated as given by points from then on.
        if (comtrg.mode(n) == 0) {
            float a = comtrg.aperture(n);
            deobpv(box, comtrg.longitude(n), comtrg.latitude(n), a, a2);
            comtrg.aperture2(n) = a2;
            comtrg.mode(n) = 1;
        } else if (comtrg.mode(n) == 1) {
            for (int k = 0; k < 3; ++k) {
                e[k] = comtrg.eye(n, k);
                t[k] = comtrg.viewed(n, k);
            }
            // Observer and target stay; only the aperture is widened or narrowed to take in the
            // box.
            const float a = aperture_of_box(e, t, box);
            comtrg.aperture(n) = a;
            defvis(e, t, a, a2);
        } else {
            rt::writel(base::iinfo("IMPRIMANTE"), std::string(" STOP TRNOM3 "));
            base::stop_error();
        }
    }
}

void section_into_next_view(float d1, float d2) {
    const int c = comtro.current();
    // The same slot that trnom3 will move to once a view has been shown, so this must run before
    // it; afterwards the cuts would land one slot too far.
    const int n = view_entry(c, next_view(std::clamp(comtrm.view(c), 1, NUM_VIEWS)));
    comtrg.near_cut(n) = std::min(d1, d2);
    comtrg.far_cut(n) = std::max(d1, d2);
}

void msqcla(const float e[3], float t[3], std::int32_t axis, float& a, float& d, float& x, float& y,
            char& key) {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    picture_frame(xmin, xmax, ymin, ymax);
    a = usable_aperture(a);
    gfx::fentri(xmin, xmax, ymin, ymax);
    gfx::fentr2(xmin, xmax, ymin, ymax);
    const float w = xmax - xmin, h = ymax - ymin;
    float horizontal = a, vertical = a;
    if (h > 0 && w > 0) {
        if (h < w) {
            // The shorter side of the frame keeps the aperture and the longer one is widened in
            // proportion. A frame 20 by 10 with a = 0.2 gets a horizontal half-angle of about
            // 0.385, and a leaves as the horizontal one.
            horizontal = std::atan(std::tan(a) * w / h);
            a = horizontal;
        } else {
            vertical = std::atan(std::tan(a) * h / w);
        }
    }
    const float th = std::tan(horizontal), tv = std::tan(vertical);
    // Window coordinates are tangents of angles from the line of sight, so a pick at (0, 0) looks
    // straight at the target.
    gfx::masqui(-th, th, -tv, tv);
    gfx::masqu2(-th, th, -tv, tv);
    gfx::getxyc(x, y, key);
    // On other keys t and d are untouched, but a already holds the adjusted aperture.
    if (key != '5') return;
    float x2 = 0, y2 = 0;
    // The key of the second pick replaces the first, while x and y keep the first pick.
    gfx::getxyc(x2, y2, key);
    // The corners may be picked in either order. Only the width sets the new aperture: -0.2 to 0.2
    // gives atan(0.4) / 2, about 0.19.
    const float xlo = std::min(x, x2), xhi = std::max(x, x2);
    const float xc = (xlo + xhi) / 2, yc = (std::min(y, y2) + std::max(y, y2)) / 2;
    double d2 = 0;
    for (int k = 0; k < 3; ++k)
        d2 += (double(t[k]) - e[k]) * (double(t[k]) - e[k]);
    d = static_cast<float>(std::sqrt(d2));
    std::array<float, 16> view{}, inverse{};
    base::matuni(view);
    gfx::reperr(e[0], e[1], e[2], t[0], t[1], t[2], axis, view);
    // If the matrix cannot be inverted or a value is not finite, the old target stays and only the
    // aperture changes.
    if (d > 0 && std::isfinite(xc) && std::isfinite(yc) && gfx::invmat(view, inverse)) {
        const float s = xc * xc + yc * yc + 1;
        // The foot of the perpendicular from (0, 0, -d) to the ray through (xc, yc, -1), in the
        // observer's axes: d = 10, xc = 1, yc = 0 give s = 2 and the point (5, 0, -5). The inverse
        // matrix then takes it back to mesh axes.
        std::array<float, 4> p = {d * xc / s, d * yc / s, -d / s, 1};
        base::trsfo1(p, inverse);
        if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]))
            for (int k = 0; k < 3; ++k)
                t[k] = p[k];
    }
    // A rectangle of no width keeps a usable aperture for the next picture.
    a = usable_aperture(std::atan(xhi - xlo) / 2);
}

} // namespace plot
