/*
 * Builds element tables, hands them to the clean-up passes and checks what comes back. A Tables
 * object comes from explicit elements, often those of ring(), or from paired(), which starts from
 * triangles and runs the pairing. The passes change its arrays and counts in place, so one pass
 * starts from what the last one left. check() trusts none of the stored balls: it rebuilds them
 * from the elements and compares. Points and elements are numbered from 1, and 0 means none.
 */
#include "quad_cleanup_fixture.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_pairing.h"

namespace cleanuptest {

namespace {
// Words per point in noe: the element count, then room for nine element numbers. The record of
// point 3 starts at index 20.
constexpr std::size_t kBall = 10;
}

Tables::Tables(std::vector<float> xy, const std::vector<Element>& elems, std::int32_t b1,
               std::int32_t b2)
    : nb1(b1), nb2(b2), cor(std::move(xy)) {
    // No spare room: a table built here has exactly as many point places as points. paired()
    // enlarges the arrays afterwards.
    np = npmax = static_cast<std::int32_t>(cor.size() / 2);
    ne = nt = static_cast<std::int32_t>(elems.size());
    for (const Element& e : elems)
        if (e[3] != 0) ++nq;
    qua.assign(4 * elems.size(), 0);
    noe.assign(kBall * static_cast<std::size_t>(np), 0);
    mpt.assign(static_cast<std::size_t>(np), 0);
    nno.assign(static_cast<std::size_t>(np), 0);
    els.assign(elems.size(), 0);
    mel.assign(elems.size(), 0);
    for (std::size_t e = 0; e < elems.size(); ++e) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t p = elems[e][k];
            qua[4 * e + k] = p;
            if (p == 0) continue;
            // The count goes on past nine while the list stops there, so a point of 12 elements
            // has count 12 and the first nine of them in table order.
            std::int32_t& c = noe[kBall * static_cast<std::size_t>(p - 1)];
            ++c;
            if (c <= 9)
                noe[kBall * static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(c)] =
                    static_cast<std::int32_t>(e + 1);
        }
    }
}

Element Tables::element(std::int32_t e) const {
    const std::size_t b = 4 * static_cast<std::size_t>(e - 1);
    return {qua.at(b), qua.at(b + 1), qua.at(b + 2), qua.at(b + 3)};
}

std::vector<Element> Tables::elements() const {
    std::vector<Element> v;
    for (std::int32_t e = 1; e <= ne; ++e)
        v.push_back(element(e));
    return v;
}

// Gives nine elements at most; the true number is the first word of the record in noe.
std::vector<std::int32_t> Tables::ball(std::int32_t p) const {
    const std::size_t b = kBall * static_cast<std::size_t>(p - 1);
    const std::int32_t c = noe.at(b);
    std::vector<std::int32_t> v;
    for (std::int32_t i = 1; i <= c && i <= 9; ++i)
        v.push_back(noe.at(b + static_cast<std::size_t>(i)));
    return v;
}

std::pair<float, float> Tables::point(std::int32_t p) const {
    return {cor.at(2 * static_cast<std::size_t>(p) - 2),
            cor.at(2 * static_cast<std::size_t>(p) - 1)};
}

void Tables::suppr1() {
    ops::suppr1(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe, mpt, els, nno);
}
void Tables::suppr2() {
    ops::suppr2(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe, mpt, els, nno);
}
// The order of the work arrays differs between passes: mel comes before nno here and after it in
// suppr6. Both have the same type, so a swap would compile unnoticed.
void Tables::suppr3() {
    ops::suppr3(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe, mpt, els, mel, nno);
}
void Tables::suppr4() {
    ops::suppr4(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe);
}
void Tables::suppr5() {
    ops::suppr5(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe, mpt, els, nno);
}
void Tables::suppr6() {
    ops::suppr6(nb1, nb2, np, npmax, cor, nt, ne, qua, nq, noe, mpt, els, nno, mel);
}

std::string check(const Tables& t, double area) {
    std::ostringstream f;
    // Every loop below runs or indexes by these counts, so wrong ones end the check at once.
    if (t.nq < 0 || t.nq > t.ne || t.np < 0 || t.np > t.npmax) {
        f << "counts NP " << t.np << " NE " << t.ne << " NQ " << t.nq << "\n";
        return f.str();
    }
    std::vector<std::set<std::int32_t>> holds(static_cast<std::size_t>(t.np) + 1);
    std::map<std::pair<std::int32_t, std::int32_t>, int> sides;
    double total = 0;
    for (std::int32_t e = 1; e <= t.ne; ++e) {
        const Element v = t.element(e);
        const bool quad = v[3] != 0;
        if (quad != (e <= t.nq)) f << "element " << e << " is in the wrong block\n";
        const std::size_t n = quad ? 4 : 3;
        bool inside = true;
        for (std::size_t k = 0; k < n; ++k)
            inside = inside && v[k] >= 1 && v[k] <= t.np;
        // The element is left out of the sums below, since its numbers would index outside holds
        // and cor. Its area is then missing from the total as well.
        if (!inside) {
            f << "element " << e << " names a point outside 1.." << t.np << "\n";
            continue;
        }
        // Twice the signed area, summed side by side; it is positive for a counter-clockwise
        // element.
        double a2 = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const auto [x1, y1] = t.point(v[k]);
            const auto [x2, y2] = t.point(v[(k + 1) % n]);
            a2 += static_cast<double>(x1) * y2 - static_cast<double>(x2) * y1;
            if (!holds[static_cast<std::size_t>(v[k])].insert(e).second)
                f << "element " << e << " holds point " << v[k] << " twice\n";
            // Two neighbours run their common side in opposite directions, so a second run in the
            // same direction means that elements overlap or one is turned over.
            if (++sides[{v[k], v[(k + 1) % n]}] > 1)
                f << "side " << v[k] << "-" << v[(k + 1) % n] << " run twice\n";
        }
        if (!(a2 > 0)) f << "element " << e << " has area " << a2 / 2 << "\n";
        // A simple counter-clockwise quadrangle has one re-entrant corner at most; two or more
        // make it cross itself.
        std::size_t reentrant = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const auto [x0, y0] = t.point(v[(k + n - 1) % n]);
            const auto [x1, y1] = t.point(v[k]);
            const auto [x2, y2] = t.point(v[(k + 1) % n]);
            const double turn = (static_cast<double>(x1) - x0) * (static_cast<double>(y2) - y1) -
                                (static_cast<double>(y1) - y0) * (static_cast<double>(x2) - x1);
            // A straight corner has turn 0 and counts as re-entrant too. A triangle may have none,
            // a quadrangle one.
            if (!(turn > 0)) ++reentrant;
        }
        if (reentrant > (quad ? 1u : 0u)) f << "element " << e << " folds over itself\n";
        total += a2 / 2;
    }
    for (std::int32_t p = 1; p <= t.np; ++p) {
        const auto& h = holds[static_cast<std::size_t>(p)];
        if (h.empty()) f << "point " << p << " is in no element\n";
        const std::int32_t c = t.noe.at(kBall * static_cast<std::size_t>(p - 1));
        const auto b = t.ball(p);
        const std::set<std::int32_t> listed(b.begin(), b.end());
        // A record that holds nine elements of more still counts them all.
        bool right = c == static_cast<std::int32_t>(h.size()) && listed.size() == b.size();
        // Up to nine elements the list must equal the rebuilt set. Beyond that it can only be a
        // part of it, so each listed element is looked up instead; the count and the absence of
        // duplicates were tested above.
        if (c <= 9)
            right = right && listed == h;
        else
            for (const std::int32_t e : listed)
                right = right && h.count(e) == 1;
        if (!right)
            f << "ball of point " << p << " lists " << c << " elements, not its " << h.size()
              << "\n";
    }
    // The tolerance is relative above area 1 and absolute below it: 2.5e-4 for an area of 25, 1e-5
    // for 0.5.
    if (std::fabs(total - area) > 1e-5 * std::max(1.0, area))
        f << "area " << total << " instead of " << area << "\n";
    return f.str();
}

Tables paired(const std::vector<float>& xy, std::vector<std::int32_t> geo, std::int32_t nb1,
              std::int32_t nb2, std::int32_t npmax) {
    const std::size_t nt = geo.size() / 3;
    // Side j of a triangle lies opposite its vertex j; across it, the triangle that runs it the
    // other way.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> by_side;
    for (std::size_t t = 0; t < nt; ++t)
        for (std::size_t j = 0; j < 3; ++j)
            by_side[{geo[3 * t + (j + 1) % 3], geo[3 * t + (j + 2) % 3]}] =
                static_cast<std::int32_t>(t + 1);
    std::vector<std::int32_t> voi(geo.size(), 0);
    for (std::size_t t = 0; t < nt; ++t)
        for (std::size_t j = 0; j < 3; ++j) {
            // The same side looked up with its ends exchanged: side 0 of triangle (1, 2, 3) runs 2
            // to 3, so its neighbour is the triangle filed under 3 to 2. A side on the boundary
            // finds nothing and gets 0.
            const auto it = by_side.find({geo[3 * t + (j + 2) % 3], geo[3 * t + (j + 1) % 3]});
            voi[3 * t + j] = it == by_side.end() ? 0 : it->second;
        }
    Tables t(xy, {}, nb1, nb2);
    const auto np = static_cast<std::size_t>(npmax);
    // The constructor set np from XY, and it stays so; only the arrays grow, to leave places for
    // added points. NPMAX must not be below the number of points in XY, or this would cut some
    // off.
    t.cor.resize(2 * np, 0.0f);
    std::vector<std::int32_t> avo(geo.size()), vsb(nt), mar(nt), pil(geo.size());
    t.qua.assign(4 * nt, 0);
    t.noe.assign(kBall * np, 0);
    t.mpt.assign(np, 0);
    t.nno.assign(np, 0);
    t.els.assign(nt, 0);
    t.mel.assign(nt, 0);
    t.npmax = npmax;
    t.nt = t.ne = static_cast<std::int32_t>(nt);
    ops::qdrglr(nb1, nb2, t.np, npmax, t.cor, t.ne, geo, voi, t.nq,
                {avo, t.qua, vsb, mar, pil, t.noe, t.mpt, t.els, t.mel, t.nno});
    return t;
}

double total_area(const Tables& t) {
    double total = 0;
    for (std::int32_t e = 1; e <= t.ne; ++e) {
        const Element v = t.element(e);
        // The 0 of a triangle is not a point: point(0) would throw, so only three vertices are
        // read.
        const std::size_t n = v[3] != 0 ? 4 : 3;
        for (std::size_t k = 0; k < n; ++k) {
            const auto [x1, y1] = t.point(v[k]);
            const auto [x2, y2] = t.point(v[(k + 1) % n]);
            total += (static_cast<double>(x1) * y2 - static_cast<double>(x2) * y1) / 2;
        }
    }
    return total;
}

Ring ring(const std::vector<double>& angles, const std::vector<std::vector<std::int32_t>>& inner,
          const std::vector<std::int32_t>& fans) {
    const std::size_t n = angles.size();
    // The angles made increasing, the last one below the first plus a turn.
    std::vector<double> th(angles);
    // Angles 120, 180, 240, 300, 0, 60 become 120, 180, 240, 300, 360, 420, and 480 closes the
    // turn.
    for (std::size_t i = 1; i < n; ++i)
        while (th[i] <= th[i - 1])
            th[i] += 360;
    th.push_back(th[0] + 360);
    // The ring point shared by polygon points i and i + 1 lies out from a point that has only
    // one, else halfway between them.
    std::vector<double> shared(n);
    // With angles 0, 60, ..., 300 and fans 2, 1, 2, 2, 1, 2 the shared points lie at 60, 60, 150,
    // 240, 240, 330. Two neighbouring fans of 1 would need a single ring point at two angles.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        shared[i] = fans[i] == 1 ? th[i] : fans[j] == 1 ? th[i + 1] : (th[i] + th[i + 1]) / 2;
    }
    std::int32_t nring = 0;
    // The last ring point of one fan is the first of the next, so each fan adds one less than its
    // size: 4 points for the fans above.
    for (const std::int32_t k : fans)
        nring += k - 1;
    Ring r;
    r.contour = nring;
    r.xy.assign(2 * static_cast<std::size_t>(nring), 0.0f);
    std::vector<std::int32_t> first(n);
    auto place = [&](std::int32_t k, double deg) {
        const double a = deg * 3.14159265358979323846 / 180;
        r.xy[2 * static_cast<std::size_t>(k)] = static_cast<float>(6 * std::cos(a));
        r.xy[2 * static_cast<std::size_t>(k) + 1] = static_cast<float>(6 * std::sin(a));
    };
    std::int32_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        first[i] = at;
        // Only the points after the first are placed, the first being the last of the fan before.
        // The last fan wraps round to ring point 0, which is why the first one starts a turn back,
        // at 330 - 360 = -30. A fan of 1 places nothing, so the division by 0 is never reached.
        const double from = i == 0 ? shared[n - 1] - 360 : shared[i - 1];
        for (std::int32_t t = 1; t < fans[i]; ++t)
            place((at + t) % nring, from + (shared[i] - from) * t / (fans[i] - 1));
        at += fans[i] - 1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double a = th[i] * 3.14159265358979323846 / 180;
        r.xy.push_back(static_cast<float>(std::cos(a)));
        r.xy.push_back(static_cast<float>(std::sin(a)));
    }
    // The inner elements go in before the ring triangles, so quadrangles given first stay at the
    // head of the table, as Tables needs.
    for (const auto& e : inner) {
        Element v{0, 0, 0, 0};
        for (std::size_t k = 0; k < e.size(); ++k)
            v[k] = r.inner(static_cast<std::size_t>(e[k]));
        r.elems.push_back(v);
    }
    auto ringpt = [&](std::int32_t k) { return k % nring + 1; };
    // Point i gets fans[i] - 1 triangles of its own and one that joins it to point i + 1. With the
    // joining triangle of the point before, that makes fans[i] + 1 elements besides the inner
    // ones.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::int32_t t = 0; t + 1 < fans[i]; ++t)
            r.elems.push_back({r.inner(i), ringpt(first[i] + t), ringpt(first[i] + t + 1), 0});
        r.elems.push_back({r.inner(i), ringpt(first[i] + fans[i] - 1), r.inner((i + 1) % n), 0});
    }
    return r;
}

} // namespace cleanuptest
