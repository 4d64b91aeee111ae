/*
 * Reads the line records of the domain into tables, then computes the nodes of each line from
 * them. lirlig checks every record and stops the run on a fault, so the tables it returns are
 * complete. colign then places the nodes by line type: through listed points, along a straight
 * segment, on a curve by way of prolig, or on an arc. The two share a numbering from 1 and the
 * five words of LIG per line. colign must get the noemax that lirlig found, since it sets the room
 * each line has in COL.
 */
#include "gen2d/driver/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/info.h"
#include "base/startup.h"
#include "base/transforms.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/line_projection.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// Two pi in single precision, added to an arc whose sweep comes out negative.
constexpr float TWO_PI_ARC = 6.2831855f;

// Word k (from 1) of a span, as the routines of this file number them.
template <class T> T& at(std::span<T> s, std::int64_t k) {
    return s[static_cast<std::size_t>(k - 1)];
}

// The code after each call indexes the arrays, so it counts on the run having ended here.
void lirlig_short() {
    rt::writef(base::iinfo("I"), "(' %% ERREUR LIRLIG : TABLEAU M TROP COURT')");
    base::stop_error();
}

// R to the power n (n >= 0) by repeated products in single precision.
float power(float r, std::int32_t n) {
    // The product is rounded to single precision at each step, so another way to raise to a power
    // could shift the last digits of the node positions. With n = 0 the result is 1.
    float p = 1.0f;
    for (std::int32_t k = 0; k < n; ++k)
        p *= r;
    return p;
}

} // namespace

// Records may come in any order, since nolig says where each is stored. After a fault the reading
// goes on, so that one run reports the faults of all records; only a lack of room stops it at
// once.
void lirlig(base::SuperArray& M, std::int32_t ndlm, std::int32_t& noemax, std::int32_t npoint,
            std::span<std::int32_t> lig, std::span<std::int32_t> int_, std::int32_t& lmax,
            std::span<float> rai, std::span<std::int32_t> cli, std::int32_t& ncurv) {
    (void)M;
    const int imp = base::iinfo("I");
    // The arrays must hold what is announced: LIG 5 words per line, RAI and CLI one each.
    lmax = std::min<std::int64_t>(lmax, static_cast<std::int64_t>(int_.size()));
    // INT must at least hold the ndlm position words; the room for the lists is checked as each
    // one is met. The 5LL keeps the product in 64 bits.
    if (lmax < ndlm || static_cast<std::int64_t>(lig.size()) < 5LL * ndlm ||
        static_cast<std::int64_t>(rai.size()) < ndlm ||
        static_cast<std::int64_t>(cli.size()) < ndlm)
        lirlig_short();

    for (std::int32_t l = 1; l <= ndlm; ++l) {
        // A node count of 0 marks a line not yet given. An accepted record has at least 2 nodes,
        // so the last loop can tell missing lines by this value.
        at(lig, 5LL * l - 4) = 0;
        at(rai, l) = 1.0f;
        at(int_, l) = 0;
        at(cli, l) = 0;
    }
    noemax = 0;
    ncurv = 0;
    // The lists start right after the position words: with ndlm = 10 the first list begins at word
    // 11.
    std::int64_t next = static_cast<std::int64_t>(ndlm) + 1;
    bool error = false;

    for (std::int32_t rec = 1; rec <= ndlm; ++rec) {
        // Each declarator is evaluated before the next, so the values are read in the order of the
        // record. As arguments of a single call their order would not be fixed.
        const std::int32_t nolig = read_int(), noelig = read_int(), nextr1 = read_int(),
                           nextr2 = read_int(), norefl = read_int();
        const std::int32_t nffron = read_int();
        const float raison = read_real();
        std::int32_t noce = 0;
        // The centre is present in the record only for type -3; reading it for another type would
        // put all later values out of step.
        if (nffron == -3) noce = read_int();
        if (nffron > 0) ncurv = std::max(ncurv, norefl);

        if (nolig < 1 || nolig > ndlm) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : NUMERO DE LIGNE ERRONE :',I6,/)", nolig);
            error = true;
        }
        if (noelig < 2) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : LE NOMBRE DE NOEUDS DE LA LIGNE :',I6,'<2',/)",
                       noelig);
            error = true;
        }
        if (nextr1 < 1 || nextr1 > npoint || nextr2 < 1 || nextr2 > npoint) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : LES EXTREMITES ',2I6,' < 0 OU > NPOINT :',I6,/)",
                       nextr1, nextr2, npoint);
            error = true;
        }
        // Written as a negated test so that a NaN is refused too. Lines of type -1 are exempt
        // because their nodes are given and the ratio does not place them.
        if (!(raison > 0) && nffron != -1) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : RAISON : ',G15.6,' < 0',/)", raison);
            error = true;
        }
        // A line type below -3 has no meaning; a centre must be one of the points.
        if (nffron < -3) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : LA LIGNE',I6,' EST D''UN TYPE INCONNU :',I6,/)",
                       nolig, nffron);
            error = true;
        }
        if (nffron == -3 && (noce < 1 || noce > npoint)) {
            rt::writef(imp,
                       "(' %% ERREUR LIRLIG : LE CENTRE ',I6,' DE LA LIGNE',I6,"
                       "' < 0 OU > NPOINT :',I6,/)",
                       noce, nolig, npoint);
            error = true;
        }

        // Depends on the record alone, not on earlier faults, so the listed points are taken from
        // the input even when they are not stored.
        const bool listed = nffron == -1 && noelig >= 3;
        // error is never reset, so after the first fault nothing more is stored. This also keeps a
        // nolig outside 1..ndlm from being used as an index below.
        const bool store = !error;
        if (store) {
            noemax = std::max(noemax, noelig);
            const std::int64_t r = 5LL * nolig - 4;
            at(lig, r) = noelig;
            at(lig, r + 1) = nextr1;
            at(lig, r + 2) = nextr2;
            at(lig, r + 3) = norefl;
            at(lig, r + 4) = nffron;
            at(rai, nolig) = raison;
            at(cli, nolig) = nffron == -3 ? noce : 0;
            if (listed) {
                // The last word of the list is next + noelig - 3. With next = 11 and noelig = 5
                // the three points fill words 11 to 13, and next becomes 14.
                if (next + noelig - 3 > lmax) lirlig_short();
                at(int_, nolig) = static_cast<std::int32_t>(next);
            }
        }
        if (listed) {
            // The intermediate points, each checked against the points defined.
            for (std::int64_t k = 0; k < static_cast<std::int64_t>(noelig) - 2; ++k) {
                const std::int32_t p = read_int();
                if (p < 1 || p > npoint) {
                    rt::writef(imp,
                               "(' %% ERREUR LIRLIG : LE POINT ',I6,' DE LA LIGNE',I6,"
                               "' < 0 OU > NPOINT :',I6,/)",
                               p, nolig, npoint);
                    error = true;
                }
                // A bad number may be stored here, but the stop after the loop keeps it from
                // reaching colign.
                if (store) at(int_, next + k) = p;
            }
            if (store) next += noelig - 2;
        }
    }

    // next is the first free word, so the words used end one before it; without any list this
    // gives ndlm.
    lmax = static_cast<std::int32_t>(next - 1);
    // This stop must come before the search for missing lines: after a fault the records are not
    // stored, and good lines would be reported as missing.
    if (error) base::stop_error();
    bool missing = false;
    for (std::int32_t l = 1; l <= ndlm; ++l) {
        if (at(lig, 5LL * l - 4) == 0) {
            rt::writef(imp, "(' %% ERREUR LIRLIG : LA LIGNE',I6,' N''EXISTE PAS',/)", l);
            missing = true;
        }
    }
    if (missing) base::stop_error();
}

// The two ends are copied from the points first, and only nodes 2 to n-1 are then computed, so
// lines that meet at a point share its exact coordinates. A line of two nodes needs nothing more.
// M is there for prolig.
void colign(base::SuperArray& M, std::int32_t ndlm, std::int32_t noemax, std::int32_t npoint,
            std::span<const float> coo, std::span<const std::int32_t> lig,
            std::span<const std::int32_t> int_, std::span<const float> rai, std::span<float> col,
            std::span<const std::int32_t> cli, std::int32_t icourb, Ffront ffront) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::trava1.bavard();

    // A point number that does not name a point of POIN is a fault of the caller: reported,
    // then the run stops, before anything is read through it.
    auto point = [&](std::int32_t p, std::int32_t l, float& x, float& y) {
        // The last test covers a COO shorter than npoint announces, since point p needs words 2p-1
        // and 2p.
        if (p < 1 || p > npoint || 2LL * p > static_cast<std::int64_t>(coo.size())) {
            rt::writef(imp,
                       "(' %% ERREUR COLIGN : LE POINT ',I6,' DE LA LIGNE',I6,"
                       "' < 0 OU > NPOINT :',I6,/)",
                       p, l, npoint);
            base::stop_error();
        }
        x = at(coo, 2LL * p - 1);
        y = at(coo, 2LL * p);
    };

    for (std::int32_t l = 1; l <= ndlm; ++l) {
        const std::int64_t r = 5LL * l - 4;
        const std::int32_t n = at(lig, r), nextr1 = at(lig, r + 1), nextr2 = at(lig, r + 2),
                           norefl = at(lig, r + 3), nffron = at(lig, r + 4);
        const float ratio = at(rai, l);
        if (bavard > 2) {
            rt::writef(imp,
                       "(1X,79('-'),/,' DESCRIPTION DE LA LIGNE : ',I6,/,1X,78('-'),/,"
                       "' | NOMBRE DE |    EXTREMITES    | REFERENCE |  TYPE  |  RAISON      |',/,"
                       "' | NOEUDS    |    1   |     2   |           |        |              |',/,"
                       "1X,68('-'),/,' | ',I6,'    | ',I6,4X,I6,' | ',I6,'    | ',I6,' | ',G12.5,"
                       "' |   ')",
                       l, n, nextr1, nextr2, norefl, nffron, ratio);
        }
        // More than noemax nodes would run into the block of the next line; the last test makes
        // sure that the block of line l lies inside COL.
        if (n < 2 || n > noemax || 2LL * noemax * l > static_cast<std::int64_t>(col.size())) {
            rt::writef(imp, "(' %% ERREUR COLIGN : LA LIGNE',I6,' A',I6,' NOEUDS',/)", l, n);
            base::stop_error();
        }
        // Node j of this line.
        const std::int64_t base_word = 2LL * noemax * (l - 1);
        auto xn = [&](std::int64_t j) -> float& { return at(col, base_word + 2 * j - 1); };
        auto yn = [&](std::int64_t j) -> float& { return at(col, base_word + 2 * j); };

        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        point(nextr1, l, x1, y1);
        point(nextr2, l, x2, y2);
        xn(1) = x1;
        yn(1) = y1;
        xn(n) = x2;
        yn(n) = y2;
        // Near a ratio of 1 both 1 - ratio and 1 - ratio^(n-1) tend to 0 and their quotient loses
        // its meaning, so such lines are spaced evenly.
        const bool equal = std::fabs(ratio - 1.0f) <= 0.001f;

        if (nffron == -1) {
            if (n > 2) {
                const std::int32_t first = at(int_, l);
                // The n - 2 listed points end at word first + n - 3, which must lie inside INT. A
                // first of 0 means that the line has no list.
                if (first < 1 || static_cast<std::int64_t>(first) + n - 3 >
                                     static_cast<std::int64_t>(int_.size())) {
                    rt::writef(imp, "(' %% ERREUR COLIGN : LISTE DE LA LIGNE',I6,' ABSENTE',/)", l);
                    base::stop_error();
                }
                for (std::int32_t j = 2; j < n; ++j)
                    point(at(int_, static_cast<std::int64_t>(first) + j - 2), l, xn(j), yn(j));
            }
        } else if (nffron >= 0) {
            if (n > 2) {
                const float dx = x2 - x1, dy = y2 - y1;
                if (equal) {
                    for (std::int32_t j = 2; j < n; ++j) {
                        // Each node is computed from end 1, so rounding does not build up along
                        // the line.
                        const float t = static_cast<float>(j - 1) / static_cast<float>(n - 1);
                        xn(j) = x1 + t * dx;
                        yn(j) = y1 + t * dy;
                    }
                } else {
                    // s is the first spacing as a fraction of the line, chosen so that the n - 1
                    // spacings add up to 1. With ratio = 2 and n = 4, s = (1 - 2) / (1 - 8) = 1/7,
                    // the spacings are 1/7, 2/7 and 4/7, and the inner nodes lie at 1/7 and 3/7.
                    const float s = (1.0f - ratio) / (1.0f - power(ratio, n - 1));
                    float step = s;
                    // Stops short of node n, which keeps its exact end coordinates instead of a
                    // rounded sum.
                    for (std::int32_t j = 1; j <= n - 2; ++j) {
                        xn(j + 1) = xn(j) + step * dx;
                        yn(j + 1) = yn(j) + step * dy;
                        step *= ratio;
                    }
                }
            }
            if (nffron > 0) {
                // The nodes on the straight segment are only starting positions, which prolig
                // replaces by positions on curve norefl. The results go through x and y, so the
                // starting position is not overwritten during the call. The ends are not
                // projected.
                for (std::int32_t j = 2; j < n; ++j) {
                    float x = 0, y = 0;
                    prolig(M, x, y, x1, y1, x2, y2, xn(j), yn(j), norefl, j, l, icourb, ffront);
                    xn(j) = x;
                    yn(j) = y;
                }
            }
        } else if (n > 2) {
            // A circular arc, counter-clockwise from end 1, about the origin or point NOCE.
            float cx = 0, cy = 0;
            // For type -2 the centre stays at the origin.
            if (nffron == -3) point(at(cli, l), l, cx, cy);
            const float d1 = (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy);
            const float d2 = (x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy);
            // The radius is the root mean square of the two end distances: 3 and 4 give about
            // 3.54. The ends keep their own coordinates even when these distances differ.
            const float rho = std::sqrt((d1 + d2) / 2.0f);
            const float t1 = base::atang(y1 - cy, x1 - cx);
            const float t2 = base::atang(y2 - cy, x2 - cx);
            float delta = t2 - t1;
            // Keeps the sweep counter-clockwise: from 3 to 1 radians the difference of -2 becomes
            // about 4.28. Ends at the same angle give a sweep of 0, not a full turn.
            if (delta < 0) delta += TWO_PI_ARC;
            float theta = t1;
            // The same geometric spacing as on a straight line, scaled by the sweep in radians.
            // The equal case is taken out first because a ratio of exactly 1 would divide 0 by 0.
            float step = equal ? 0.0f : delta * (1.0f - ratio) / (1.0f - power(ratio, n - 1));
            for (std::int32_t j = 2; j < n; ++j) {
                if (equal) {
                    theta = t1 + delta * static_cast<float>(j - 1) / static_cast<float>(n - 1);
                } else {
                    theta += step;
                    step *= ratio;
                }
                xn(j) = cx + rho * std::cos(theta);
                yn(j) = cy + rho * std::sin(theta);
            }
        }

        if (bavard > 3) {
            // Every line of the table begins with its label: one write per line of up to three
            // nodes (a format reverting to its group would drop the label on later lines).
            rt::writef(imp, "(' COORDONNEES DES POINTS :')");
            for (std::int32_t first = 1; first <= n; first += 3) {
                rt::OutList items;
                for (std::int32_t j = first; j <= std::min(n, first + 2); ++j) {
                    rt::add_out(items, static_cast<int>(j));
                    rt::add_out(items, xn(j));
                    rt::add_out(items, yn(j));
                }
                rt::writef_list(imp, "(' POINT :',3(I4,2G12.5,2X))", items);
            }
        }
    }
}

} // namespace gen2d
