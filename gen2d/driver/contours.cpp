// Assembly of the contours that the meshers take, from the lines listed for a mesher keyword.
#include <cstdlib>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/meshing_driver.h"
#include "gen2d/mesh/word_access.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// autom1 puts this into nof before it fills the contour, so a node that still holds it at the end
// can be told from one with reference 0. A real reference must not take this value, or it would be
// reported as missing and set to 0.
constexpr std::int32_t NO_REFERENCE = -123456;

// One line of ":LIG" with its nodes in ":COL".
struct Line {
    std::span<const std::int32_t> lig;
    std::span<const float> col;
    std::int32_t noemax;
    std::int32_t l;
    const char* who;

    std::int32_t word(int k) const { return wd(lig, 5LL * l - 5 + k, who); }
    std::int32_t n() const { return word(1); }
    std::int32_t nextr1() const { return word(2); }
    std::int32_t nextr2() const { return word(3); }
    std::int32_t norefl() const { return word(4); }
    // The value -1 means that the interior nodes are given points with references of their own;
    // otherwise they take norefl.
    std::int32_t nffron() const { return word(5); }
    float x(std::int64_t j) const {
        return wd(col, 2 * (static_cast<std::int64_t>(noemax) * (l - 1) + j) - 1, who);
    }
    float y(std::int64_t j) const {
        return wd(col, 2 * (static_cast<std::int64_t>(noemax) * (l - 1) + j), who);
    }
};

// The direction of line K of a contour: its first line runs forward unless FIRST_BACK; a later
// line forward when its node 1 has exactly the coordinates of the previous end, backward when
// its last node has them. Otherwise the message of ROUTINE is written and false returned.
bool direction(const Line& ln, std::int32_t k, bool first_back, float px, float py, bool& fwd) {
    const std::int32_t n = ln.n();
    if (k == 1) {
        fwd = !first_back;
        return true;
    }
    // The comparison has no tolerance, so lines that meet must carry identical end coordinates. If
    // both ends match, the line runs forward, as this test comes first.
    if (ln.x(1) == px && ln.y(1) == py) {
        fwd = true;
        return true;
    }
    if (ln.x(n) == px && ln.y(n) == py) {
        fwd = false;
        return true;
    }
    rt::writef(base::iinfo("I"),
               "(' %% ERREUR ',A,' : LA LIGNE ',I6,' D'' EXTREMITES',2E15.7,5X,2E15.7,/,9X,I3,"
               "'-IEME LIGNE DU CONTOUR N'' EST PAS LA SUITE DE LA PRECEDENTE D'' EXTREMITES',"
               "2E15.7)",
               ln.who, ln.l, ln.x(1), ln.y(1), ln.x(n), ln.y(n), k, px, py);
    return false;
}

// The point number of the given point of a -1 line at node J (2 .. n-1).
std::int32_t given_point(const Line& ln, std::span<const std::int32_t> int_, std::int64_t j) {
    // Word l of int_ tells where the numbers of line l begin, starting with node 2. If it holds
    // 40, node 5 has its number in word 43.
    const std::int32_t first = wd(int_, ln.l, ln.who);
    return wd(int_, first + j - 2, ln.who);
}

} // namespace

void check_contour_lines(std::span<const std::int32_t> lsd, std::int32_t ndlm) {
    bool bad = false;
    // The whole list is checked before the stop, so one run reports every wrong number.
    for (std::size_t k = 0; k < lsd.size(); ++k) {
        if (lsd[k] < 1 || lsd[k] > ndlm) {
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR AUTOMA : LA LIGNE',I6,' DU CONTOUR N''EXISTE PAS',/)", lsd[k]);
            bad = true;
        }
    }
    if (bad) base::stop_error();
}

// On entry npcont is the number of nodes to mark and a negative ns1l makes the first line run
// backward. On return npcont is the number of nodes filled and ns1l the direction of the last
// line.
void autom1(std::int32_t method, std::span<const std::int32_t> lig, std::span<const float> col,
            std::int32_t noemax, std::span<const std::int32_t> int_,
            std::span<const std::int32_t> rpc, std::int32_t nbreli,
            std::span<const std::int32_t> lsd, std::int32_t& ns1l, std::int32_t& npcont,
            std::span<std::int32_t> nof, std::span<std::int32_t> ofa, std::span<float> cor,
            std::int32_t& idup) {
    const char* who = "AUTOM1";
    const int imp = base::iinfo("I");
    std::int64_t marked = npcont;
    if (nbreli == 1 && method != METHOD_TRIA) ++marked;
    for (std::int64_t p = 1; p <= marked && p <= static_cast<std::int64_t>(nof.size()); ++p)
        wd(nof, p, who) = NO_REFERENCE;
    idup = 0;

    std::int64_t p = 1, filled = 0;
    std::int32_t first_start = 0;
    float px = 0, py = 0;
    for (std::int32_t k = 1; k <= nbreli; ++k) {
        const std::int32_t l = wd(lsd, k, who);
        // idup becomes 1 as soon as a line number is found more than once in the list, and the
        // counting then stops.
        if (idup == 0) {
            std::int32_t count = 0;
            for (std::int32_t m = 1; m <= nbreli; ++m)
                count += wd(lsd, m, who) == l ? 1 : 0;
            if (count > 1) idup = 1;
        }
        const Line ln{lig, col, noemax, l, who};
        const std::int32_t n = ln.n();
        bool fwd = true;
        if (!direction(ln, k, ns1l < 0, px, py, fwd)) base::stop_error();
        // Overwriting the caller's value here is harmless, because direction looks at it only for
        // the first line.
        ns1l = fwd ? 1 : -1;
        const std::int32_t sv = fwd ? ln.nextr1() : ln.nextr2();
        const std::int32_t ev = fwd ? ln.nextr2() : ln.nextr1();
        if (k == 1) first_start = sv;
        // Node T of the line in the direction of travel.
        auto node = [&](std::int64_t t) { return fwd ? t : n + 1 - t; };
        // Position q receives the end of the line. A contour made of one line closed on itself
        // comes back to position 1 instead of taking a new one.
        const std::int64_t q = sv == ev ? 1 : p + n - 1;
        const bool last = k == nbreli;
        // Closure is judged by point numbers, whereas the chaining of lines is judged by
        // coordinates.
        const bool open = ev != first_start;
        if (last && open && (method == METHOD_QUAC || method == METHOD_TRIC)) {
            // The contour must come back to its first point: the mesher takes a closed one.
            rt::writef(imp,
                       "(' %% ERREUR AUTOM1 : LE CONTOUR N''EST PAS FERME : LA LIGNE',I6,"
                       "' FINIT AU POINT',I6,/,9X,'ET LE CONTOUR COMMENCE AU POINT',I6)",
                       l, ev, first_start);
            base::stop_error();
        }

        // On a closed contour of several lines, the last q lies one past the nodes counted in
        // npcont, so nof needs room for that extra word.
        wd(nof, p, who) = wd(rpc, sv, who);
        wd(nof, q, who) = wd(rpc, ev, who);
        for (std::int64_t t = 2; t < n; ++t)
            wd(nof, p + t - 1, who) =
                ln.nffron() == -1 ? wd(rpc, given_point(ln, int_, node(t)), who) : ln.norefl();
        // Only the nodes that start an edge are stored, since the end node is the first node of
        // the next line. A first line of 4 nodes fills positions 1 to 3, and the next line starts
        // at 4.
        for (std::int64_t t = 1; t < n; ++t) {
            wd(ofa, p + t - 1, who) = ln.norefl();
            wd(cor, 2 * (p + t - 1) - 1, who) = ln.x(node(t));
            wd(cor, 2 * (p + t - 1), who) = ln.y(node(t));
        }
        filled = std::max(filled, p + n - 2);
        // No line follows to store the last end node, so an open contour stores it here. A single
        // open line of 4 nodes thus goes from 3 filled positions to 4.
        if (last && (method == METHOD_BARR || open)) {
            wd(cor, 2 * q - 1, who) = ln.x(node(n));
            wd(cor, 2 * q, who) = ln.y(node(n));
            filled = std::max(filled, q);
        }
        px = ln.x(node(n));
        py = ln.y(node(n));
        p = q;
    }
    npcont = static_cast<std::int32_t>(filled);

    for (std::int64_t k = 1; k <= npcont; ++k) {
        if (wd(nof, k, who) == NO_REFERENCE) {
            rt::writef(imp,
                       "(' ** AVERTISSEMENT : LE',I6,'-IEME NOEUD N'' A PAS DE NUMERO FRONTIERE',/,"
                       "' IL EST CONSIDERE COMME INTERNE.')",
                       k);
            wd(nof, k, who) = 0;
        }
    }
}

// np and nare go on from the values passed in, so that successive components add to the same point
// and edge tables. ppo must be zero before the first component, as autom2 makes it.
void autom3(std::span<const std::int32_t> lig, std::span<const float> col, std::int32_t noemax,
            std::span<const std::int32_t> int_, std::span<const std::int32_t> rpc, std::int32_t nl,
            std::span<const std::int32_t> lsd, std::int32_t dir, std::span<std::int32_t> nof,
            std::span<std::int32_t> ofa, std::span<float> cor, std::span<std::int32_t> ppo,
            std::int32_t npoint, std::int32_t& np, std::span<std::int32_t> are,
            std::int32_t& nare) {
    const char* who = "AUTOM3";
    // A new point: its number, its coordinates and its reference.
    auto add_point = [&](float x, float y, std::int32_t ref) {
        ++np;
        wd(cor, 2LL * np - 1, who) = x;
        wd(cor, 2LL * np, who) = y;
        wd(nof, np, who) = ref;
        return np;
    };
    // A point of POIN met along the line: numbered once for the whole contour.
    auto shared_point = [&](std::int32_t v, float x, float y) {
        if (v < 1 || v > npoint) word_fault(who, v, npoint);
        std::int32_t& num = wd(ppo, v, who);
        // Zero means not yet numbered. Later meetings return the same number, and the coordinates
        // of the first meeting are kept.
        if (num == 0) num = add_point(x, y, wd(rpc, v, who));
        return num;
    };

    float px = 0, py = 0;
    std::int32_t prev = 0;
    std::vector<std::int32_t> nums;
    for (std::int32_t k = 1; k <= nl; ++k) {
        const Line ln{lig, col, noemax, wd(lsd, k, who), who};
        const std::int32_t n = ln.n();
        bool fwd = true;
        if (!direction(ln, k, dir < 0, px, py, fwd)) base::tilt();
        auto node = [&](std::int64_t t) { return fwd ? t : n + 1 - t; };
        const std::int32_t sv = fwd ? ln.nextr1() : ln.nextr2();
        const std::int32_t ev = fwd ? ln.nextr2() : ln.nextr1();

        // A later line starts from the number that ended the line before it, so the join is one
        // point.
        nums.assign(1, k == 1 ? shared_point(sv, ln.x(node(1)), ln.y(node(1))) : prev);
        for (std::int64_t t = 2; t < n; ++t) {
            const std::int64_t j = node(t);
            nums.push_back(ln.nffron() == -1
                               ? shared_point(given_point(ln, int_, j), ln.x(j), ln.y(j))
                               : add_point(ln.x(j), ln.y(j), ln.norefl()));
        }
        // On a closed component this finds the number of the first point, and the last edge comes
        // back to it. Three lines of 3 nodes, with interior nodes that are not given points, make
        // 6 points and 6 edges, the last edge being 6 to 1.
        nums.push_back(shared_point(ev, ln.x(node(n)), ln.y(node(n))));
        for (std::size_t t = 0; t + 1 < nums.size(); ++t) {
            ++nare;
            wd(are, 2LL * nare - 1, who) = nums[t];
            wd(are, 2LL * nare, who) = nums[t + 1];
            // ofa is filled per edge here, so a line of n nodes adds n - 1 references.
            wd(ofa, nare, who) = ln.norefl();
        }
        prev = nums.back();
        px = ln.x(node(n));
        py = ln.y(node(n));
    }
}

void autom2(std::span<const std::int32_t> lig, std::span<const float> col, std::int32_t noemax,
            std::span<const std::int32_t> int_, std::span<const float> coo,
            std::span<const std::int32_t> rpc, std::int32_t npoint, std::int32_t nbreli,
            std::span<const std::int32_t> lsd, std::int32_t ncomp,
            std::span<const std::int32_t> tac, std::int32_t& npcont, std::int32_t& nbrint,
            std::span<float> wei, std::span<std::int32_t> nui, std::span<std::int32_t> nof,
            std::span<std::int32_t> ofa, std::span<float> cor, std::span<std::int32_t> are,
            std::int32_t& nare, std::span<std::int32_t> ppo) {
    const char* who = "AUTOM2";
    const int imp = base::iinfo("I");
    nare = 0;
    std::int32_t np = 0;
    for (std::int32_t v = 1; v <= npoint; ++v)
        wd(ppo, v, who) = 0;

    // The components take their lines in turn from the list; together they may not ask for
    // more lines than it holds.
    std::int64_t used = 0;
    for (std::int32_t c = 1; c <= ncomp; ++c) {
        const std::int64_t t = wd(tac, c, who);
        used += std::llabs(t);
    }
    if (used > nbreli) {
        rt::writef(imp,
                   "(' %% ERREUR AUTOM2 : LES COMPOSANTES DEMANDENT',I12,' LIGNES ET LE CONTOUR',"
                   "' N''EN A QUE',I6,/)",
                   used, nbreli);
        base::stop_error();
    }
    std::int64_t first = 0;
    for (std::int32_t c = 1; c <= ncomp; ++c) {
        const std::int32_t t = wd(tac, c, who);
        const std::int32_t nl = static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(t)));
        autom3(lig, col, noemax, int_, rpc, nl, lsd.subspan(static_cast<std::size_t>(first)),
               t < 0 ? -1 : 1, nof, ofa, cor, ppo, npoint, np, are, nare);
        first += nl;
    }
    // This counts the contour points alone; the interior points below are stored after them
    // without being added.
    npcont = np;

    // The forced interior points: a number that names no point of POIN is reported and
    // skipped, with its size, so that every kept point keeps its own size.
    std::int32_t i = 1;
    while (i <= nbrint) {
        const std::int32_t q = wd(nui, i, who);
        if (q < 1 || q > npoint) {
            rt::writef(imp, "(' -- LE POINT ',I6,' N''A PAS ETE DEFINI DANS LA GEOMETRIE')", q);
            // The later entries move down one place and i stays, so the entry moved into place i
            // is tested next. With npoint = 20, the list 7, 99, 12 becomes 7, 12 and nbrint drops
            // to 2.
            for (std::int32_t m = i; m < nbrint; ++m) {
                wd(nui, m, who) = wd(nui, m + 1, who);
                wd(wei, m, who) = wd(wei, m + 1, who);
            }
            --nbrint;
            continue;
        }
        // Because i counts only the points kept so far, the interior points follow the contour
        // without gaps.
        const std::int64_t pos = static_cast<std::int64_t>(np) + i;
        wd(cor, 2 * pos - 1, who) = wd(coo, 2LL * q - 1, who);
        wd(cor, 2 * pos, who) = wd(coo, 2LL * q, who);
        wd(nof, pos, who) = wd(rpc, q, who);
        ++i;
    }
}

void azeror(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::span<float> a) {
    // The product is formed in 64 bits, and a dimension of zero leaves the array untouched.
    const std::int64_t n = static_cast<std::int64_t>(n1) * n2 * n3;
    for (std::int64_t k = 1; k <= n; ++k)
        wd(a, k, "AZEROR") = 0.0f;
}

void azeroi(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::span<std::int32_t> a) {
    const std::int64_t n = static_cast<std::int64_t>(n1) * n2 * n3;
    for (std::int64_t k = 1; k <= n; ++k)
        wd(a, k, "AZEROI") = 0;
}

} // namespace gen2d
