// The POIN paragraph of the grid3x dialogue: the characteristic points in space, gathered in
// "CNP1" (references) and "CNP2" (coordinates) while they can be listed, changed or thrown
// away, and written to the command file when the user leaves the keyword.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen3d/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "runtime/format.h"

namespace gen3d {

using namespace dlg3; // NOLINT: the dialogue's own helpers

namespace {

constexpr const char* point_question = "(' --  POINT NUMERO ',I6,' : NOREF X Y Z ? ')";

// The point arrays of one run of the paragraph.
struct Points {
    base::SuperArray& M;
    std::int32_t npoint;
    std::int32_t icnp1 = 0, icnp2 = 0;
    std::int32_t& noref(std::int32_t k) { return M[icnp1 + k - 1]; }
    float& xyz(std::int32_t k, int c) { return M.r(icnp2 + 3 * std::int64_t{k - 1} + c); }
    void free() {
        base::tuer("CNP1", M);
        base::tuer("CNP2", M);
    }
};

void read_xyz(Points& p, std::int32_t k) {
    for (int c = 0; c < 3; ++c)
        p.xyz(k, c) = ask_real();
}

// A point line: number, reference, X, Y, Z. In the command file the reals take one column more
// than E12.6E2, from one column earlier, so that a negative value keeps its leading digit and
// reads back (the lines of positive values are the same).
std::string point_line(Points& p, std::int32_t k) {
    return i_field(k) + "  " + i_field(p.noref(k)) + std::string(8, ' ') +
           real_field(p.xyz(k, 0), "(E13.6E2)", 13) + std::string(4, ' ') +
           real_field(p.xyz(k, 1), "(E13.6E2)", 13) + std::string(4, ' ') +
           real_field(p.xyz(k, 2), "(E13.6E2)", 13);
}

// A point number for M, asked until it lies in 1 .. NPOINT.
std::int32_t point_number(std::int32_t npoint) {
    for (;;) {
        say(" --  NUMERO DU POINT A MODIFIER ?");
        const std::int32_t k = ask_int();
        if (k >= 1 && k <= npoint) return k;
        rt::writef(printer(), "(' %% ERREUR CNVA3P : LE POINT ',I6,' N''EST PAS ENTRE 1 ET ',I6)",
                   k, npoint);
    }
}

void list_points(Points& p) {
    std::int32_t first = 1, last = p.npoint;
    if (p.npoint > 15) {
        say(" --  PREMIER ET DERNIER POINTS A IMPRIMER ?");
        first = std::clamp(ask_int(), 1, p.npoint);
        last = std::clamp(ask_int(), 1, p.npoint);
    }
    for (std::int32_t k = first; k <= last; ++k)
        rt::writef(printer(), "(I6,2X,I6,9X,E12.6E2,5X,E12.6E2,5X,E12.6E2)", k, p.noref(k),
                   p.xyz(k, 0), p.xyz(k, 1), p.xyz(k, 2));
}

} // namespace

void cnva3p(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t& npoint,
            std::int32_t& controles, std::int32_t& nlines) {
    CommandFile file(unit, nlines);
    help_text(details, "(' PARAMETRE D'' IMPRESSION                      (I) IMPRE',/,"
                       "' NOMBRE DE POINTS CARACTERISTIQUES DU DOMAINE (I) NPOINT')");
    std::int32_t impre = 0;
    for (;;) {
        say(" --  IMPRE NPOINT ?");
        impre = ask_int();
        npoint = ask_int();
        if (npoint < 0) {
            // The points come from the user routine SPDPTS at execution.
            file.line(int_line({impre, npoint}, "$ IMPRE NPOINT  $"));
            nlines = 0;
            rt::writef(printer(), "(A9,I6,A)", " **  LES ", std::abs(std::int64_t{npoint}),
                       " POINTS SERONT DONNES VIA SPDPTS(*)");
            return;
        }
        if (npoint > 0) break;
        if (gen2d::dlg::yes(M, " %%  NPOINT = 0")) return;
    }

    Points p{M, npoint};
    std::int32_t iexist = 0;
    base::readre(1, "CNP1", p.icnp1, npoint, M, iexist);
    base::readre(2, "CNP2", p.icnp2, gen2d::words_of(npoint, 3), M, iexist);
    file.line(int_line({impre, npoint}, "$ IMPRE NPOINT  $"));
    help_text(details, "(' POUR CHAQUE POINT DE NUMERO  ''NOP'' : ',/,"
                       "'                      SA REFERENCE (I)   NOREF',/,"
                       "'                      SON ABSCISSE (R)   X',/,"
                       "'                      SON ORDONNEE (R)   Y',/,"
                       "'                      SA COTE      (R)   Z',/,"
                       "' ** SI NOREF < 0 , ON SUPPRIME LES CONTROLES ET ON SORT',"
                       "' DE ''POINTS''')");
    file.line("$   NOP   NOREF   X   Y   Z ");

    for (std::int32_t k = 1; k <= npoint; ++k) {
        rt::writef(printer(), point_question, k);
        p.noref(k) = ask_int();
        if (p.noref(k) < 0) {
            // The paragraph is given up and the checks are turned off.
            controles = 0;
            p.free();
            return;
        }
        read_xyz(p, k);
    }

    const bool english = base::iinfo("LANGUE") == 1;
    while (gen2d::dlg::yes(M, english ? " -- REMAIN IN THIS KEYWORD    "
                                      : " -- RESTER DANS CE MOT-CLE    ")) {
        say(" --  ANNULER - MODIFIER - IMPRIMER ?");
        const std::string a = ask_upper(68);
        if (a[0] == 'A') {
            p.free();
            return;
        }
        if (a[0] == 'M') {
            const std::int32_t k = point_number(npoint);
            rt::writef(printer(), point_question, k);
            p.noref(k) = ask_int();
            read_xyz(p, k);
        } else if (a[0] == 'I') {
            list_points(p);
        }
    }
    for (std::int32_t k = 1; k <= npoint; ++k)
        file.line(point_line(p, k));
    nlines = 0;
    p.free();
}

} // namespace gen3d
