#include "gen2d/triangulate/exact_predicates.h"

#include <cmath>
#include <vector>

namespace tri::exact {

namespace {

// The unit roundoff of double precision.
constexpr double kUnit = 1.0 / 9007199254740992.0; // 2^-53

// An expansion: doubles of increasing magnitude that do not overlap, without zeros; the value
// is their sum and its sign the sign of the last one.
using Expansion = std::vector<double>;

// a + b = x + y exactly, x the rounded sum.
inline void two_sum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bv = x - a;
    const double av = x - bv;
    y = (a - av) + (b - bv);
}

// a b = x + y exactly, x the rounded product.
inline void two_product(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// e + b.
Expansion grow(const Expansion& e, double b) {
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (double ei : e) {
        double sum = 0, err = 0;
        two_sum(q, ei, sum, err);
        if (err != 0) h.push_back(err);
        q = sum;
    }
    if (q != 0) h.push_back(q);
    return h;
}

Expansion add(const Expansion& e, const Expansion& f) {
    Expansion r = e;
    for (double fj : f)
        r = grow(r, fj);
    return r;
}

Expansion scale(const Expansion& e, double b) {
    Expansion r;
    for (double ei : e) {
        double p = 0, err = 0;
        two_product(ei, b, p, err);
        r = grow(grow(r, err), p);
    }
    return r;
}

Expansion multiply(const Expansion& e, const Expansion& f) {
    Expansion r;
    for (double fj : f)
        r = add(r, scale(e, fj));
    return r;
}

Expansion negate(Expansion e) {
    for (double& v : e)
        v = -v;
    return e;
}

// a - b exactly.
Expansion difference(double a, double b) {
    double x = 0, y = 0;
    two_sum(a, -b, x, y);
    Expansion e;
    if (y != 0) e.push_back(y);
    if (x != 0) e.push_back(x);
    return e;
}

// The value of an expansion to within its last component's rounding, with its exact sign.
double value(const Expansion& e) {
    double v = 0;
    for (double c : e)
        v += c;
    // Nonoverlapping components: the largest one decides the sign.
    if (!e.empty() && (v == 0 || (v > 0) != (e.back() > 0))) v = e.back();
    return v;
}

// p q - r s exactly, each factor an expansion.
Expansion cross(const Expansion& p, const Expansion& q, const Expansion& r, const Expansion& s) {
    return add(multiply(p, q), negate(multiply(r, s)));
}

} // namespace

double orient(double ax, double ay, double bx, double by, double cx, double cy) {
    const double left = (ax - cx) * (by - cy);
    const double right = (ay - cy) * (bx - cx);
    const double det = left - right;
    // Three differences, two products and one difference, each within one rounding.
    const double bound = 8.0 * kUnit * (std::abs(left) + std::abs(right));
    if (det > bound || -det > bound) return det;
    return value(
        cross(difference(ax, cx), difference(by, cy), difference(ay, cy), difference(bx, cx)));
}

double in_circle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                 double dy) {
    const double adx = ax - dx, ady = ay - dy;
    const double bdx = bx - dx, bdy = by - dy;
    const double cdx = cx - dx, cdy = cy - dy;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double bc = bdx * cdy - cdx * bdy;
    const double ca = cdx * ady - adx * cdy;
    const double ab = adx * bdy - bdx * ady;
    const double det = alift * bc + blift * ca + clift * ab;
    // Every term is within about 11 roundings of its magnitude; 16 leaves room.
    const double magnitude = alift * (std::abs(bdx * cdy) + std::abs(cdx * bdy)) +
                             blift * (std::abs(cdx * ady) + std::abs(adx * cdy)) +
                             clift * (std::abs(adx * bdy) + std::abs(bdx * ady));
    const double bound = 16.0 * kUnit * magnitude;
    if (det > bound || -det > bound) return det;
    const Expansion eax = difference(ax, dx), eay = difference(ay, dy);
    const Expansion ebx = difference(bx, dx), eby = difference(by, dy);
    const Expansion ecx = difference(cx, dx), ecy = difference(cy, dy);
    const Expansion la = add(multiply(eax, eax), multiply(eay, eay));
    const Expansion lb = add(multiply(ebx, ebx), multiply(eby, eby));
    const Expansion lc = add(multiply(ecx, ecx), multiply(ecy, ecy));
    const Expansion sum =
        add(add(multiply(la, cross(ebx, ecy, ecx, eby)), multiply(lb, cross(ecx, eay, eax, ecy))),
            multiply(lc, cross(eax, eby, ebx, eay)));
    return value(sum);
}

} // namespace tri::exact
