// Questions about the current mesh: the dialogue that asks what to show, and the answers for
// a plane mesh (NOPO) and for a mesh in space (seen through its GEOM).
#include "plot/mesh_questions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/nopo_unpack.h"
#include "base/sd_types.h"
#include "base/typed_answers.h"
#include "plot/area_check.h"
#include "plot/driver.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

namespace {

int imp() {
    return base::iinfo("I");
}
// The "(A)" format prints text as data, so quotes, commas or brackets inside a prompt are never
// read as format codes.
void line(std::string_view text) {
    rt::writef(imp(), "(A)", text);
}
// Gives the reply a fixed width of four blanks before the read, because cnvoin compares its first
// one, two or three characters. A one-letter reply is therefore compared with its trailing blanks
// still in place.
std::string read4() {
    std::string rep(4, ' ');
    base::libmaj(rep);
    return rep;
}
// The result starts at 0, so a read that leaves the variable alone yields 0.
std::int32_t ask_int(std::string_view question) {
    line(question);
    std::int32_t n = 0;
    base::libent(n);
    return n;
}

void not_found() {
    line(tx("  **  PAS D'ITEM RETROUVE", "  **  NO SUCH ITEM"));
}

// A label of 25 characters, a number, " : " and the reals.
void print_point(std::string_view label, std::int32_t n, std::span<const float> x) {
    // The format grows with the number of reals: two of them give (A,I6,' : ',G15.7,2X,G15.7). The
    // 2X separator goes before the second and later values only.
    std::string fmt = "(A,I6,' : '";
    for (std::size_t k = 0; k < x.size(); ++k)
        fmt += k == 0 ? ",G15.7" : ",2X,G15.7";
    fmt += ")";
    // Each real is passed as its own argument, hence one call per size. The span must hold one to
    // three values; the default branch reads x[2].
    switch (x.size()) {
    case 1:
        rt::writef(imp(), fmt, padded(label, 25), n, x[0]);
        break;
    case 2:
        rt::writef(imp(), fmt, padded(label, 25), n, x[0], x[1]);
        break;
    default:
        rt::writef(imp(), fmt, padded(label, 25), n, x[0], x[1], x[2]);
        break;
    }
}

// The numbers collected for a reference or a sub-domain, printed twenty at most at a time,
// sorted and without repetitions.
class Collector {
  public:
    Collector(std::string_view label, std::int32_t n) : label_(label), n_(n) {}
    void add(std::int32_t v) {
        list_.push_back(v);
        // Repetitions are removed only once twenty values are waiting. If 5 of the 20 are repeats,
        // 15 stay in the list and collection goes on; the line is printed only when all twenty are
        // distinct. Repetitions are thus removed among the values waiting together, not against
        // those already printed.
        if (list_.size() == 20) {
            std::int32_t n = 20;
            konkat(list_, n);
            // konkat reports the distinct count but leaves leftover values behind it, so the list
            // must be cut to that length before it is printed or extended.
            list_.resize(static_cast<std::size_t>(n));
            if (n == 20) flush();
        }
    }
    // Must be called once after the last add, as it prints the remainder of fewer than twenty.
    // After exactly twenty distinct values the list is already empty, and printed_ is what keeps
    // the "not found" message from appearing.
    void finish() {
        std::int32_t n = static_cast<std::int32_t>(list_.size());
        konkat(list_, n);
        list_.resize(static_cast<std::size_t>(n));
        if (!list_.empty()) flush();
        if (!printed_) not_found();
    }

  private:
    void flush() {
        // The repeat group holds five numbers, so by Fortran format rules a full list of twenty
        // takes four lines, with the label and number on the first only.
        rt::writef(imp(), "(A,I6,' : ',5(I6,1X))", padded(label_, 25), n_,
                   std::span<const std::int32_t>(list_));
        list_.clear();
        printed_ = true;
    }
    std::string label_;
    std::int32_t n_;
    std::vector<std::int32_t> list_;
    bool printed_ = false;
};

// The arrays of a structure, found through its saved table.
struct Arrays {
    // Indexed from 1, entry 0 staying zero. Array number j of the structure is entry j + 1, so
    // NOP2 is entry 3 and NOP5 is entry 6.
    std::int32_t addr[9] = {};
    std::int32_t len[9] = {};
    // Becomes true only after every non-empty array has been found to lie inside M; callers must
    // test it before using the addresses.
    bool ok = false;
};

// The words of an array of M; empty when it does not exist.
std::span<std::int32_t> ints_of(base::SuperArray& M, std::int32_t addr, std::int32_t len) {
    // Tests the range before making the view, so a missing or misplaced array becomes an empty
    // span and callers need only look at its size.
    if (len <= 0 || !M.holds(addr, len)) return {};
    return M.ints(addr, len);
}
std::span<float> reals_of(base::SuperArray& M, std::int32_t addr, std::int32_t len) {
    if (len <= 0 || !M.holds(addr, len)) return {};
    return M.reals(addr, len);
}

Arrays find_arrays(base::SuperArray& M, std::string_view type, std::int32_t level) {
    Arrays a;
    // The saved table is looked up under a name made of the first two letters of the type, the
    // level as given by numalp, and "%".
    const std::string tname = std::string(type.substr(0, 2)) + base::numalp(level) + "%";
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(itype, tname, iadr, lon, ierr, M);
    const int count = type == "NOPO" ? 6 : 8;
    // The table is one leading word followed by three words per array, of which the second is the
    // address and the third the length. NOPO has 6 arrays and needs 19 words; GEOM has 8 and needs
    // 25.
    if (iadr == 0 || lon < 1 + 3 * count) return a;
    for (int k = 1; k <= count; ++k) {
        // For k = 1 these are the third and fourth words of the table, at iadr + 2 and iadr + 3.
        a.addr[k] = M[iadr + 3 * k - 1];
        a.len[k] = M[iadr + 3 * k];
        // An array of length zero is accepted whatever its address says; any other must fit in M,
        // or the whole structure is refused with ok still false.
        if (a.len[k] > 0 && !M.holds(a.addr[k], a.len[k])) return a;
    }
    a.ok = true;
    return a;
}

} // namespace

// Sorting first brings equal values together, which std::unique needs. With {5, 3, 5} and n = 3
// the list starts 3, 5 and n becomes 2. The caller must ensure that n does not exceed the size of
// the list; words past the new n have no useful value.
void konkat(std::span<std::int32_t> list, std::int32_t& n) {
    if (n == 1 || n <= 0) return;
    std::sort(list.begin(), list.begin() + n);
    n = static_cast<std::int32_t>(std::unique(list.begin(), list.begin() + n) - list.begin());
}
void konkat(std::vector<std::int32_t>& list, std::int32_t& n) {
    konkat(std::span<std::int32_t>(list), n);
}

void clnoin(std::int32_t ncopnp, std::span<const std::int32_t> n5, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& nno, std::span<std::int32_t> nodes, std::int32_t& npo,
            std::span<std::int32_t> points, std::int32_t& ips, std::int32_t& ipa,
            std::int32_t& ipf) {
    // clnoia moves ia to the next record, so the start of this one is kept to find its nodes
    // afterwards.
    const std::int32_t start = ia;
    base::clnoia(ncopnp, n5, ia, ncge, ips, ipa, ipf, npo, points);
    // The nodes stand after the first four words of the record; clnoia has checked them.
    nno = n5[static_cast<std::size_t>(start + 2)];
    // ia counts from 1, so index start + 2 is the record's fourth word and start + 3 its first
    // node. The copy stops at the size of the buffer, while nno keeps the full count from the
    // record.
    for (std::int32_t k = 0; k < nno && k < static_cast<std::int32_t>(nodes.size()); ++k)
        nodes[static_cast<std::size_t>(k)] = n5[static_cast<std::size_t>(start + 3 + k)];
}

// Loops until a reply is recognised. The codes are 1 for the characteristics, 2 to 5 for elements,
// 6 to 9 for references, 10 for a sub-domain, 11 for a point, -1 for the listing, -2 for areas and
// 0 for the end. x and y are set only for code 4, so the caller must give them starting values.
void cnvoin(const std::string& file, std::string_view type, std::int32_t& code, std::int32_t& n,
            float& x, float& y) {
    rt::writef(imp(), "(/,'  **  NOM DU FICHIER CONTENANT LA S.D. : ',A)", file);
    n = 0;
    const std::string t4 = padded(type, 4);
    for (;;) {
        rt::writef(imp(), "(/,A)", "  --  INFORMATIONS SOUHAITEES : ");
        line("      TABLEAU '" + t4.substr(0, 3) + "2'    (0) , " +
             "      ELEMENT(S)        (1) , ");
        line(std::string("      REFERENCE         (2) , ") + "      SOUS-DOMAINE      (3) , ");
        line(std::string("      COORDONNEES       (4) , ") + "      CONTENU (IM" + t4 +
             ")  (5) , ");
        line(std::string("      AIRES OU VOLUMES  (6) , ") + "      FIN               (7) . ");
        const std::string a = read4();
        // Prefixes of one, two and three characters let the user give either the menu digit or the
        // start of the keyword. Some keywords share two letters, so the order of the tests below
        // matters.
        const std::string a1 = a.substr(0, 1), a2 = a.substr(0, 2), a3 = a.substr(0, 3);
        if (a1 == "0" || a2 == "NO" || a2 == "TA" || a2 == "GE") {
            code = 1;
            return;
        }
        if (a1 == "1" || a2 == "EL") {
            // An unknown digit shows this sub-menu again; it does not go back to the main menu.
            for (;;) {
                line("  --  IMPRESSION  ELEMENT(S) : ");
                line("      DE NUMERO DONNE                   (0) ");
                line("      AYANT UN POINT DE NUMERO DONNE    (1) ");
                line("      AYANT UN POINT DE POSITION DONNEE (2) ");
                line("      AYANT UN NOEUD DE NUMERO DONNE    (3) ");
                const char e = read4()[0];
                if (e == '0') {
                    code = 2;
                    n = ask_int("  --  NUMERO DE L'ELEMENT       (NUMEL)  ?");
                } else if (e == '1') {
                    code = 3;
                    n = ask_int("  --  NUMERO DU POINT          (NUMPOI) ?");
                } else if (e == '2') {
                    code = 4;
                    line("  --  POSITION VOISINE DU POINT (X,Y)   ?");
                    base::librsp(x);
                    base::librsp(y);
                } else if (e == '3') {
                    code = 5;
                    n = ask_int("  --  NUMERO DU NOEUD          (NUMNOE) ?");
                } else {
                    continue;
                }
                return;
            }
        }
        if (a1 == "2" || a2 == "RE") {
            for (;;) {
                line("  --  IMPRESSION REFERENCE : ");
                line("      POINTS CONCERNES                      (0) ");
                line("      NOEUDS                                (1) ");
                line("      ELEMENTS AVEC ARETE CONCERNEE         (2) ");
                line("      ELEMENTS AVEC FACE OU ARETE CONCERNE  (3) ");
                const char e = read4()[0];
                if (e < '0' || e > '3') continue;
                // The four choices map onto consecutive codes: '0' gives 6 and '2' gives 8.
                code = 6 + (e - '0');
                n = ask_int("  --  NUMERO DE REFERENCE     (NREF ) ? ");
                return;
            }
        }
        // "SU" selects a sub-domain, but "SUR" is kept out so that it reaches the area question
        // further down.
        if ((a1 == "3" || a2 == "SO" || a2 == "SD" || a2 == "SU") && a3 != "SUR") {
            code = 10;
            line("  --  ELEMENTS DE SOUS-DOMAINE DONNE   : ");
            n = ask_int("      NUMERO DE SOUS-DOMAINE  (NUDSD) ? ");
            return;
        }
        // Has to come before the coordinates test, which accepts any reply beginning with "CO" and
        // would otherwise take "CON" as well.
        if (a3 == "CON" || a1 == "5" || a2 == "IM") {
            code = -1;
            n = ask_int("  --  PARAMETRE D'IMPRESSION (IMPRE) ? ");
            return;
        }
        if (a1 == "4" || a2 == "CO") {
            code = 11;
            n = ask_int("  --  NUMERO DU POINT          (NUMPOI) ?");
            return;
        }
        if (a1 == "6" || a3 == "SUR" || a2 == "VO" || a2 == "AI") {
            code = -2;
            return;
        }
        if (a1 == "7" || a2 == "FI" || a1 == "F" || a2 == "EN") {
            code = 0;
            return;
        }
    }
}

void infono(base::SuperArray& M, std::int32_t code, std::int32_t level,
            std::span<const std::int32_t> nop2, std::int32_t anop4, std::int32_t lnop4,
            std::int32_t anop5, std::int32_t lnop5, std::int32_t n, float x, float y) {
    // Codes 0, -1 and -2 are dealt with before NOP2 is examined, since they need only the level.
    if (code == 0) return;
    if (code == -1) {
        base::imnopo(M, 0, level, n);
        return;
    }
    if (code == -2) {
        geodet(M, "NOPO", 0, level);
        return;
    }
    // Word 22, the point count, is the last one read below, so a shorter NOP2 cannot be used.
    if (nop2.size() < 22) return;
    if (code == 1) {
        base::imnop2(nop2);
        return;
    }
    const std::int32_t ndim = std::clamp(nop2[0], 1, 3), ncopnp = nop2[3];
    const std::int32_t ne = nop2[4], n1 = nop2[15];
    // Only the points whose coordinates all lie in NOP4 are known.
    const std::int32_t np = std::clamp(nop2[21], 0, lnop4 / ndim);
    // Points count from 1 and have ndim reals each. In the plane, point 3 starts at anop4 + 4.
    // Callers keep p between 1 and np, the range that fits in NOP4.
    auto coords = [&](std::int32_t p) {
        return std::span<const float>(M.reals(anop4 + ndim * (p - 1), ndim));
    };
    const auto n5 = ints_of(M, anop5, lnop5);
    // One pair of buffers serves the whole walk and is overwritten for each element, so a visitor
    // must use their contents during its own call.
    std::vector<std::int32_t> nodes(4096), points(4096);

    // Walks the elements; VISIT(k, ia) gets each with its first word, true when it is printed.
    struct Element {
        std::int32_t k, ia, ncge, nno, npo, ips, ipa, ipf;
    };
    // Records have varying lengths, so element k can be reached only by decoding those before it.
    // The walk ends at the element count or at the end of NOP5, whichever comes first.
    auto walk = [&](auto&& visit) {
        std::int32_t ia = 1;
        for (std::int32_t k = 1; k <= ne && ia <= lnop5; ++k) {
            // The copy of ia is taken before clnoin advances it, so e.ia still points to this
            // record when the visitor runs.
            Element e{k, ia, 0, 0, 0, 0, 0, 0};
            clnoin(ncopnp, n5, ia, e.ncge, e.nno, nodes, e.npo, points, e.ips, e.ipa, e.ipf);
            visit(e);
        }
    };
    auto print_element = [&](const Element& e) {
        // The address handed over is that of the word just before the record: ia = 1 gives anop5 -
        // 1. It is a local variable, so the position of the walk cannot change through it.
        std::int32_t ip = anop5 + e.ia - 2;
        base::imnop5(ncopnp, e.k, M, ip);
    };
    auto has = [](std::span<const std::int32_t> list, std::int32_t count, std::int32_t v) {
        return std::find(list.begin(), list.begin() + count, v) != list.begin() + count;
    };
    auto error_line = [&]() {
        rt::writef(imp(), "(A,I6)", tx("  %%  ERREUR INFONO, CODE", "  %%  ERROR INFONO, CODE"),
                   code);
    };
    const std::string point_label = std::string(tx(" COORDONNEES DU POINT", " LOCATION OF POINT"));

    switch (code) {
    case 2:
        walk([&](const Element& e) {
            if (e.k == n) print_element(e);
        });
        break;
    case 3:
    // Both questions first settle on one point p, by number or by nearest position, then share the
    // walk that prints the elements containing it.
    case 4: {
        std::int32_t p = n;
        if (code == 3) {
            if (p < 1 || p > np) {
                error_line();
                return;
            }
            print_point(point_label, p, coords(p));
        } else {
            p = 0;
            double best = 0;
            for (std::int32_t i = 1; i <= np; ++i) {
                const auto c = coords(i);
                // With one coordinate per point, y is compared with 0. A third coordinate plays no
                // part in the distance.
                const double dx = double(c[0]) - x, dy = ndim > 1 ? double(c[1]) - y : -double(y);
                const double d = dx * dx + dy * dy;
                // p == 0 accepts the first point without a distance to beat. The <= means that of
                // several points equally near, the one with the highest number is kept.
                if (p == 0 || d <= best) {
                    best = d;
                    p = i;
                }
            }
            if (p == 0) {
                not_found();
                return;
            }
            print_point(tx(" POINT RETROUVE", " FOUNDED POINT"), p, coords(p));
        }
        walk([&](const Element& e) {
            if (has(points, e.npo, p)) print_element(e);
        });
        break;
    }
    case 5:
        walk([&](const Element& e) {
            if (has(nodes, e.nno, n)) print_element(e);
        });
        break;
    case 6: {
        Collector found(tx(" POINTS DE REFERENCE", " POINTS WITH REFERENCE"), n);
        walk([&](const Element& e) {
            // A position of 0 means that the record carries no vertex references. Otherwise the
            // position counts from 1, hence the - 1 in the indexing below.
            if (e.ips == 0) return;
            const std::int32_t nv = std::min(base::nbsome(e.ncge), e.npo);
            for (std::int32_t i = 0; i < nv; ++i)
                if (n5[static_cast<std::size_t>(e.ips - 1 + i)] == n)
                    found.add(points[static_cast<std::size_t>(i)]);
        });
        found.finish();
        break;
    }
    case 7: {
        Collector found(tx(" NOEUDS DE REFERENCE", " NODES WITH REFERENCE"), n);
        walk([&](const Element& e) {
            if (e.ips == 0) return;
            const std::int32_t nv = base::nbsome(e.ncge);
            // Vertex nodes come first in the record. When ncopnp is 1 the loop runs over all
            // nodes, but the test i < nv still limits the matches to vertices.
            const std::int32_t first = ncopnp == 1 ? e.nno : std::min(nv, e.nno);
            for (std::int32_t i = 0; i < first; ++i) {
                const std::int32_t v = ncopnp == 1 ? std::min(i, nv - 1) : i;
                if (v >= 0 && i < nv && n5[static_cast<std::size_t>(e.ips - 1 + v)] == n)
                    found.add(nodes[static_cast<std::size_t>(i)]);
            }
            if (ncopnp == 1 || e.ipa == 0 || n1 <= 0) return;
            const std::int32_t na = base::nbaret(e.ncge);
            for (std::int32_t a = 0; a < na; ++a) {
                if (n5[static_cast<std::size_t>(e.ipa - 1 + a)] != n) continue;
                for (std::int32_t j = 0; j < n1; ++j) {
                    // After the vertex nodes come n1 nodes for each edge, edge by edge. With 3
                    // vertices and n1 = 1, edge a = 1 has its node at index 3 + 1 = 4, the fifth.
                    // The test against nno ignores edge nodes the record does not have.
                    const std::int64_t i = static_cast<std::int64_t>(first) + a * n1 + j;
                    if (i < e.nno) found.add(nodes[static_cast<std::size_t>(i)]);
                }
            }
        });
        found.finish();
        break;
    }
    case 8:
    case 9:
    case 10: {
        bool any = false;
        walk([&](const Element& e) {
            bool hit = false;
            if (code == 10) {
                // e.ia counts from 1, so this is the third word of the record, the sub-domain
                // number.
                hit = n5[static_cast<std::size_t>(e.ia + 1)] == n;
            } else {
                if (e.ipa != 0)
                    for (std::int32_t a = 0; a < base::nbaret(e.ncge); ++a)
                        hit = hit || n5[static_cast<std::size_t>(e.ipa - 1 + a)] == n;
                // Code 9 adds the faces to the edges already tested; code 8 stops at the edges.
                // The hits are combined, so an element matching several times is printed once.
                if (code == 9 && e.ipf != 0)
                    for (std::int32_t f = 0; f < base::nbface(e.ncge); ++f)
                        hit = hit || n5[static_cast<std::size_t>(e.ipf - 1 + f)] == n;
            }
            if (hit) {
                print_element(e);
                any = true;
            }
        });
        if (!any) not_found();
        break;
    }
    case 11:
        if (n >= 1 && n <= np)
            print_point(point_label, n, coords(n));
        else
            error_line();
        break;
    default:
        error_line();
        break;
    }
}

void infoge(base::SuperArray& M, std::int32_t code, std::int32_t level, const GeomArrays& g,
            std::int32_t n) {
    if (code == 0) return;
    if (code == -1) {
        base::imgeom(M, 0, level, n);
        return;
    }
    // Without a usable GEO2 there are no counts to limit the searches below, so the question ends
    // with no output.
    const auto geo2 = ints_of(M, g.addr[2], g.len[2]);
    if (geo2.size() < 15) return;
    const std::int32_t nbsom = geo2[1], nbvol = geo2[4];
    if (code == 1) {
        base::imgeo2(geo2, ints_of(M, g.addr[3], g.len[3]), nbvol, ints_of(M, g.addr[4], g.len[4]),
                     geo2[3], ints_of(M, g.addr[5], g.len[5]), geo2[2],
                     reals_of(M, g.addr[6], g.len[6]), ints_of(M, g.addr[7], g.len[7]), geo2[0],
                     nbsom, 2);
        return;
    }
    if (code == 6) {
        Collector found(tx(" POINTS DE REFERENCE", " POINTS WITH REFERENCE"), n);
        const auto geo7 = ints_of(M, g.addr[7], g.len[7]);
        const std::int32_t nv =
            std::min<std::int32_t>(nbsom, static_cast<std::int32_t>(geo7.size()));
        // GEO7 holds one reference per point in point order, so index i stands for point i + 1.
        for (std::int32_t i = 0; i < nv; ++i)
            if (geo7[static_cast<std::size_t>(i)] == n) found.add(i + 1);
        found.finish();
        return;
    }
    if (code == 10) {
        Collector found(tx(" ELEMENTS DE SOUS DOMAINE", " ELEMENTS WITH SUB-DOMAIN"), n);
        const auto geo3 = ints_of(M, g.addr[3], g.len[3]);
        // Each volume: a code word whose last digit is its face count f, f faces, its
        // sub-domain.
        std::size_t p = 0;
        for (std::int32_t v = 1; v <= nbvol && p < geo3.size(); ++v) {
            // A code word of 24 at p = 0 gives f = 4: the faces are at 1 to 4, the sub-domain at 5
            // and the next volume at 6. Widening to 64 bits before abs keeps the most negative
            // 32-bit value from overflowing.
            const std::int64_t f = std::abs(static_cast<std::int64_t>(geo3[p])) % 10;
            const std::size_t sd = p + 1 + static_cast<std::size_t>(f);
            // A volume cut off by the end of GEO3 ends the search; those already found are still
            // printed.
            if (sd >= geo3.size()) break;
            if (geo3[sd] == n) found.add(v);
            p = sd + 1;
        }
        found.finish();
        return;
    }
    if (code == 11) {
        const auto geo6 = reals_of(M, g.addr[6], g.len[6]);
        // Each point has three reals, so point 2 is at offsets 3 to 5. The bound is computed in 64
        // bits because 3 * n could overflow for a large typed number.
        if (n >= 1 && n <= nbsom &&
            3 * static_cast<std::int64_t>(n) <= static_cast<std::int64_t>(geo6.size()))
            print_point(tx(" COORDONNEES DU POINT", " LOCATION OF POINT"), n,
                        geo6.subspan(static_cast<std::size_t>(3 * (n - 1)), 3));
        else
            rt::writef(imp(), "(A,I6)", "  %%  WARNING INFOGE, COD", code);
        return;
    }
    // Reached by the questions with no answer here for a mesh in space: elements, nodes or sides
    // of a reference, and areas.
    line(tx(" UTILISER QUERMX", " RUN QUERMX"));
}

// The sign of the slot's kind selects the structure, positive for NOPO and negative for GEOM, and
// its absolute value is the level. Addresses are looked up once before the dialogue, so the
// answers rely on the arrays staying in place between questions. Each turn gets a code from cnvoin
// and passes it to infono or infoge until the code is 0.
void ask_questions(base::SuperArray& M, int slot) {
    const std::int32_t kind = ctrqno.kind(slot);
    const std::string_view type = kind > 0 ? "NOPO" : "GEOM";
    const std::int32_t level = std::abs(kind);
    const Arrays a = find_arrays(M, type, level);
    if (!a.ok) return;
    for (;;) {
        std::int32_t code = 0, n = 0;
        float x = 0, y = 0;
        cnvoin(ctrqsd.mesh(slot), type, code, n, x, y);
        if (code == 0) return;
        if (kind > 0) {
            infono(M, code, level, ints_of(M, a.addr[3], a.len[3]), a.addr[5], a.len[5], a.addr[6],
                   a.len[6], n, x, y);
        } else {
            GeomArrays g;
            // GEO0 .. GEO7 are the arrays 1 .. 8 of the structure.
            for (int k = 0; k < 8; ++k) {
                g.addr[k] = a.addr[k + 1];
                g.len[k] = a.len[k + 1];
            }
            infoge(M, code, level, g, n);
        }
    }
}

} // namespace plot
