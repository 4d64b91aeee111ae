#include "gen2d/driver/meshing_driver.h"

#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/driver/quac.h"
#include "gen2d/driver/zirede.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/word_access.h"
#include "gen2d/quadrangles/quadrangle_road.h"
#include "gen2d/subdivide/tric.h"
#include "gen2d/triangulate/trifro.h"
#include "gen2d/triangulate/triher.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen2d {

namespace {

// Length in words of a count of values, saturated so that the allocator refuses what cannot
// be held instead of the product wrapping.
std::int32_t words(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

// A contour for QUAC must have distinct consecutive points: the chord lengths that
// parameterise its sides would otherwise vanish.
void check_distinct(std::span<const float> cor, std::int32_t npt) {
    for (std::int64_t p = 1; p <= npt; ++p) {
        const std::int64_t q = p == npt ? 1 : p + 1;
        if (wd(cor, 2 * p - 1, "AUTOMA") == wd(cor, 2 * q - 1, "AUTOMA") &&
            wd(cor, 2 * p, "AUTOMA") == wd(cor, 2 * q, "AUTOMA")) {
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR AUTOMA : POUR QUACOO LES POINTS',I6,' ET',I6,"
                       "' DU CONTOUR SONT CONFONDUS')",
                       p, q);
            base::stop_error();
        }
    }
}

// A line whose two ends are the same point closes on itself: the contour assembly takes it as
// the whole contour, ending it back on the first position. Among other lines it would overwrite
// the first point of the contour and lose the closing segment, so such a contour is refused.
void check_loop_lines(std::span<const std::int32_t> lig, std::span<const std::int32_t> lines) {
    for (const std::int32_t l : lines) {
        const std::int32_t nextr1 = wd(lig, 5LL * l - 3, "AUTOMA");
        if (nextr1 != wd(lig, 5LL * l - 2, "AUTOMA")) continue;
        rt::writef(base::iinfo("I"),
                   "(' %% ERREUR AUTOMA : LA LIGNE',I6,' EST FERMEE SUR LE POINT',I6,"
                   "' ET LE CONTOUR A D''AUTRES LIGNES',/,9X,'UNE LIGNE FERMEE DOIT ETRE SEULE "
                   "DANS SON CONTOUR',/)",
                   l, nextr1);
        base::stop_error();
    }
}

} // namespace

void automa(base::SuperArray& M, std::span<const std::int32_t> lig, std::span<const float> col,
            std::int32_t noemax, std::span<const std::int32_t> int_, std::span<const float> coo,
            std::span<const std::int32_t> rpc, std::int32_t npoint, std::int32_t nudsd,
            std::int32_t nbreli, std::span<const std::int32_t> lsd, std::int32_t ns1l,
            std::int32_t& npcont, std::int32_t ncomp, std::span<const std::int32_t> tac,
            std::int32_t npropa, std::int32_t& nbrint, std::span<float> wei,
            std::span<std::int32_t> nui, std::int32_t iopt, std::int32_t nquad, std::int32_t method,
            std::int32_t& imax, std::int32_t niveau, std::int32_t nfctl, std::int32_t nictl,
            std::int32_t nfb, std::int32_t nib) {
    const int imp = base::iinfo("I");
    base::tuersd(M, "NOPO", niveau, 1);

    // Every line of the contour must exist before anything is read through its number.
    if (nbreli < 0 || static_cast<std::int64_t>(lsd.size()) < nbreli)
        word_fault("AUTOMA", nbreli, static_cast<std::int64_t>(lsd.size()));
    const auto lines = lsd.first(static_cast<std::size_t>(nbreli));
    check_contour_lines(lines, static_cast<std::int32_t>(lig.size() / 5));
    const bool triangulator = method == METHOD_TRIA || method == METHOD_TRIH;
    if (!triangulator && nbreli == 0) {
        rt::writef(imp, "(' %% ERREUR AUTOMA : LE CONTOUR NE CONTIENT AUCUNE LIGNE',/)");
        base::stop_error();
    }
    if (!triangulator && nbreli > 1) check_loop_lines(lig, lines);

    // Sizes by method.
    std::int32_t jmax = 0, npmax = 0;
    std::int64_t lcor = 0, lnof = 0, lofa = 0;
    const std::int64_t extra = std::max(nbrint, 0);
    if (method == METHOD_QUAC) {
        const std::int64_t twice = static_cast<std::int64_t>(npcont) - 2LL * imax + 4;
        if (twice % 2 != 0) {
            rt::writef(imp,
                       "(' %%  ERREUR AUTOMA : POUR QUACOO LE NOMBRE DE POINTS SUR  LE CONTOUR ',"
                       "I6,' EST IMPAIR . A REVOIR ')",
                       npcont);
            base::stop_error();
        }
        jmax = words(twice / 2);
        if (imax < 2 || jmax < 2) {
            rt::writef(imp,
                       "(' %% ERREUR AUTOMA : POUR QUACOO IMAX =',I6,' ET JMAX =',I6,"
                       "' DOIVENT ETRE AU MOINS 2 ',/)",
                       imax, jmax);
            base::stop_error();
        }
    } else if (method == METHOD_TRIC) {
        imax = npcont / 3 + 1;
    } else if (triangulator) {
        npcont = words(static_cast<std::int64_t>(npcont) + nbreli);
        std::int32_t iadr = 0, l = 0;
        base::maxtam(M, iadr, l);
        const std::int64_t k =
            std::max<std::int64_t>(std::max(nbrint, 1) + static_cast<std::int64_t>(npcont), 100);
        npmax = method == METHOD_TRIA ? words((l - 10 * k - 40000) / 54) : words((l - 10 * k) / 61);
    }
    if (method == METHOD_QUAC || method == METHOD_TRIC) {
        lcor = 2LL * npcont;
        lnof = npcont + 1LL + extra;
        lofa = npcont;
    } else if (method == METHOD_BARR) {
        lcor = 2LL * (npcont + 2LL);
        lnof = npcont + 3LL + extra;
        lofa = 2LL * (npcont + 2LL);
    } else {
        // NPCONT already counts the line ends: it bounds the points of all components.
        lcor = 2LL * npmax;
        lnof = npcont + 1LL + extra;
        lofa = npcont;
    }

    std::int32_t icor = 0, inof = 0, iofa = 1, iare = 1, ippo = 1, iexist = 0;
    base::readre(2, ":COR", icor, words(lcor), M, iexist);
    base::readre(1, ":NOF", inof, words(lnof), M, iexist);
    if (lofa != 0) base::readre(1, ":OFA", iofa, words(lofa), M, iexist);
    const auto cor = M.reals(icor, lcor);
    const auto nof = M.ints(inof, lnof);
    const auto ofa = M.ints(iofa, lofa);

    std::int32_t idup = 0, nare = 0;
    const std::int64_t lare = triangulator ? 2LL * npcont : 0;
    if (triangulator) {
        base::readre(1, ":ARE", iare, words(lare), M, iexist);
        base::readre(1, ":PPO", ippo, npoint, M, iexist);
        autom2(lig, col, noemax, int_, coo, rpc, npoint, nbreli, lines, ncomp, tac, npcont, nbrint,
               wei, nui, nof, ofa, cor, M.ints(iare, lare), nare, M.ints(ippo, npoint));
    } else {
        autom1(method, lig, col, noemax, int_, rpc, nbreli, lines, ns1l, npcont, nof, ofa, cor,
               idup);
    }

    if (method == METHOD_QUAC) {
        // The points assembled must be the contour of the grid.
        const std::int64_t npt = 2LL * (static_cast<std::int64_t>(imax) + jmax) - 4;
        if (npcont != npt) {
            rt::writef(imp,
                       "(' %% ERREUR AUTOMA : POUR QUACOO LE CONTOUR A',I6,' POINTS AU LIEU DE',"
                       "I6,/)",
                       npcont, npt);
            base::stop_error();
        }
        check_distinct(cor, npcont);
        quacoo(M, imax, jmax, nquad, cor, nof, ofa, nudsd, 0, niveau);
    } else if (method == METHOD_TRIC) {
        // Three sides of IMAX points each: a contour of another length would leave its last
        // points out of the mesh unsaid.
        if (npcont >= 3 && npcont % 3 != 0) {
            rt::writef(imp,
                       "(' %% ERREUR AUTOMA : POUR TRICOO LE CONTOUR A',I6,' POINTS : CE N''EST "
                       "PAS UN MULTIPLE DE 3',/)",
                       npcont);
            base::stop_error();
        }
        // The sides follow from the points assembled (a line closed on itself inside the
        // contour restarts it, so that fewer points may come than the lines hold).
        imax = npcont / 3 + 1;
        subdiv::tricoo(M, imax, cor, nof, ofa, nudsd, 0, niveau);
    } else if (method == METHOD_TRIA) {
        std::int32_t option = iopt;
        tri::trifro(M, cor, icor, nof, ofa, npmax, npcont, option, npropa, nui, nbrint, wei, nudsd,
                    M.ints(iare, lare), nare, nfctl, nictl, nfb, nib, 0, niveau,
                    tri::quadrangle_road);
    } else if (method == METHOD_TRIH) {
        // The seventeenth argument, 7, is the width of the per-point chain records of the
        // control road.
        tri::triher(M, cor, icor, nof, ofa, npmax, npcont, iopt, npropa, nui, nbrint, wei, nudsd, 7,
                    M.ints(iare, lare), nare, nfctl, nictl, nfb, nib, 0, niveau);
    } else if (method == METHOD_BARR) {
        // A chain of segments along the contour, closed back to point 1 when a line comes twice.
        const std::int32_t ne = std::max(idup == 1 ? npcont : npcont - 1, 0);
        std::int32_t ides = 1;
        base::readre(1, ":DES", ides, words(4LL * ne), M, iexist);
        const auto des = M.ints(ides, 4LL * ne);
        for (std::int64_t i = 1; i <= ne; ++i) {
            wd(des, 4 * i - 3, "AUTOMA") = 2;
            wd(des, 4 * i - 2, "AUTOMA") = nudsd;
            wd(des, 4 * i - 1, "AUTOMA") = static_cast<std::int32_t>(i);
            wd(des, 4 * i, "AUTOMA") = static_cast<std::int32_t>(i + 1);
            wd(ofa, 2 * i - 1, "AUTOMA") = wd(nof, i, "AUTOMA");
            wd(ofa, 2 * i, "AUTOMA") = wd(nof, i + 1, "AUTOMA");
        }
        if (idup == 1 && ne > 0) {
            // The closing segment ends on point 1, and so does its second vertex reference
            // (the position after the last point holds none).
            wd(des, 4LL * ne, "AUTOMA") = 1;
            wd(ofa, 2LL * ne, "AUTOMA") = wd(nof, 1, "AUTOMA");
        }
        conopo(M, 2, ne, npcont, ides, iofa, iofa, iofa, icor, 0, niveau);
        base::tuer(":DES", M);
    }

    base::tuer(":COR", M);
    base::tuer(":NOF", M);
    base::tuer(":OFA", M);
    if (triangulator) {
        base::tuer(":ARE", M);
        base::tuer(":PPO", M);
    }
}

void lirher(base::SuperArray& M, std::int32_t& ncomp, std::int32_t& itac, std::int32_t& nbrint,
            std::int32_t& iwei, std::int32_t& inui, std::int32_t& iopt, std::int32_t& nfctl,
            std::int32_t& nictl, std::int32_t& nfb, std::int32_t& nib) {
    const int imp = base::iinfo("I");
    ncomp = read_int();
    nbrint = read_int();
    iopt = read_int();
    nfctl = nictl = nfb = nib = 0;
    itac = iwei = inui = 1;

    bool control = false;
    if (iopt >= -1 && iopt <= 1) {
    } else if (iopt == 10 || iopt == 11) {
        iopt -= 10;
        control = true;
    } else if (iopt == 20 || iopt == 21) {
        iopt -= 18;
    } else if (iopt == 30 || iopt == 31) {
        iopt -= 28;
        control = true;
    } else {
        rt::writel(imp, " %% LIRHER : OPTION INCONNUE", iopt);
        base::stop_error();
    }
    if (control) {
        // The control mesh, then its node values: a name and a level each, opened at once.
        auto open_control = [&](std::int32_t& unit, std::int32_t& level) {
            std::string name(35, ' ');
            base::libcar(name);
            level = read_int();
            base::trunit(unit);
            base::ouvris(unit, name, "OLD,UNFORMATTED", 0);
            if (base::trava1.bavard() > 1) rt::writel(imp, name, level);
        };
        open_control(nfctl, nictl);
        open_control(nfb, nib);
    }
    if (ncomp < 0 || nbrint < 0) {
        rt::writef(
            imp,
            "(' %% ERREUR LIRHER : NCOMP =',I6,' ET NBRINT =',I6,' NE PEUVENT ETRE NEGATIFS',/)",
            ncomp, nbrint);
        base::stop_error();
    }

    std::int32_t iexist = 0;
    base::readre(1, ":TAC", itac, ncomp, M, iexist);
    for (std::int32_t c = 0; c < ncomp; ++c)
        M[itac + c] = read_int();
    if (nbrint > 0) {
        base::readre(1, ":NUI", inui, nbrint, M, iexist);
        base::readre(2, ":WEI", iwei, nbrint, M, iexist);
        for (std::int32_t i = 0; i < nbrint; ++i) {
            M[inui + i] = read_int();
            M.r(iwei + i) = read_real();
        }
    }
}

} // namespace gen2d
