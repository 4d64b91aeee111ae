// The MANU paragraph of the grid3x dialogue: elements given by hand, gathered in "AUX1" (one
// 31-word record each: type, sub-domain, the vertex, edge and face counts, then the vertices,
// the edge references and the face references) while they can be listed, changed or thrown
// away, and written to the command file by type when the user leaves the keyword.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen3d/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "runtime/format.h"

namespace gen3d {

using namespace dlg3; // NOLINT: the dialogue's own helpers

namespace {

constexpr std::int64_t record_words = 31;

constexpr const char* type_help = "(' PAR ELEMENT : SON TYPE                      (I)  NTYP',/,"
                                  "'  ( 2 POUTRE ,    3 TRIANGLE ,  4 QUADRANGLE ',/,"
                                  "'    5 TETRAEDRE , 6 PENTAEDRE , 7 HEXAEDRE ) ',/,"
                                  "'               LE NUMERO DE SON SOUS-DOMAINE (I)  NUDSD ')";
constexpr const char* vertex_help = "(' NUMERO DES    ',I6,' SOMMETS                (I)  NSI ')";
constexpr const char* reference_help =
    "(' REFERENCE DES ',I6,' ARETES                 (I)  NARI ',/,"
    "' REFERENCE DES ',I6,' FACES                  (I)  NFAI ')";

// The comments of the vertex, edge and face lines of one type (empty: no such line). A line
// holds 6 values at most; the others go to the next line, without comment.
struct TypeLines {
    const char* vertex;
    const char* edge;
    const char* face;
};
constexpr std::size_t per_line = 6;

const TypeLines& type_lines(std::int32_t ntyp) {
    static const TypeLines lines[] = {
        {"$ TYPE NUDSD NS1 NS2 ", "", ""},
        {"$ TYPE NUDSD NS1 NS2 NS3", "$ NAR1 NAR2 NAR3 ", ""},
        {"$ TYPE NUDSD NS1 NS2 NS3 NS4", "$ NAR1 NAR2 NAR3 NAR4 ", ""},
        {"$ TYPE NUDSD NS1 NS2 NS3 NS4", "$ NAR1 .... NAR6 ", "$ NFA1 .... NFA4 "},
        {"$ TYPE NUDSD NS1 ... NS6 ", "$ NAR1 .... NAR9 ", "$ NFA1 .... NFA5 "},
        {"$ TYPE NUDSD NS1 ... NS8", "$ NAR1 .... NAR12 ", "$ NFA1 .... NFA6 "},
    };
    return lines[ntyp - 2];
}

// The element records in AUX1.
struct Elements {
    base::SuperArray& M;
    std::int32_t iaux = 0;
    std::span<std::int32_t> record(std::int32_t e) {
        return M.ints(iaux + record_words * (e - 1), record_words);
    }
};

// The type and sub-domain of an element into REC (after the question when ASK), read until the
// type is one that the file can hold (2 to 7: the interpreter counts every element, and the
// other types have no lines), with its counts.
void read_type(std::span<std::int32_t> rec, bool ask) {
    for (;;) {
        if (ask) say(" --  NTYP NUDSD ? ");
        const std::int32_t ntyp = ask_int();
        const std::int32_t nudsd = ask_int();
        if (ntyp >= 2 && ntyp <= 7) {
            rec[0] = ntyp;
            rec[1] = nudsd;
            rec[2] = base::nbsome(ntyp);
            rec[3] = base::nbaret(ntyp);
            rec[4] = base::nbface(ntyp);
            return;
        }
        rt::writef(printer(),
                   "(' %% ERREUR CNVA3C : TYPE ',I6,' NON ADMIS ( 2 A 7 ) : REDONNER NTYP NUDSD')",
                   ntyp);
    }
}

// The vertices of REC; with the checks on, each must be one of the NPOINT points.
void read_vertices(std::span<std::int32_t> rec, std::int32_t npoint, std::int32_t controles) {
    for (std::int32_t j = 0; j < rec[2]; ++j)
        rec[5 + j] =
            gen2d::dlg::checked_point(ask_int(), npoint, controles, gen2d::dlg::noel_message);
}

void read_references(std::span<std::int32_t> rec, std::int32_t from, std::int32_t n) {
    for (std::int32_t j = 0; j < n; ++j)
        rec[static_cast<std::size_t>(5 + from + j)] = ask_int();
}

// VALUES as their lines, the first one with COMMENT.
template <class Put>
void value_lines(std::span<const std::int32_t> values, const char* comment, Put put) {
    std::string s;
    for (std::size_t k = 0; k < values.size() && k < per_line; ++k)
        s += i_field(values[k]);
    put(with_comment(s, comment));
    if (values.size() <= per_line) return;
    std::string rest;
    for (std::size_t k = per_line; k < values.size(); ++k)
        rest += i_field(values[k]);
    put(rest);
}

// The lines of the element of record REC, through PUT.
template <class Put> void element_lines(std::span<const std::int32_t> rec, Put put) {
    const TypeLines& t = type_lines(rec[0]);
    const std::int32_t ns = rec[2], na = rec[3], nf = rec[4];
    std::vector<std::int32_t> v = {rec[0], rec[1]};
    v.insert(v.end(), rec.begin() + 5, rec.begin() + 5 + ns);
    value_lines(v, t.vertex, put);
    if (*t.edge != '\0') value_lines(rec.subspan(5 + ns, na), t.edge, put);
    if (*t.face != '\0') value_lines(rec.subspan(5 + ns + na, nf), t.face, put);
}

} // namespace

void cnva3c(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t controles, std::int32_t& nlines) {
    CommandFile file(unit, nlines);
    // The interpreter reads vertex numbers among the points of POIN, also those of SPDPTS.
    const std::int32_t points = static_cast<std::int32_t>(std::abs(std::int64_t{npoint}));
    std::int32_t impre = 0, niveau = 0, ne = 0;
    for (;;) {
        help_text(details, "(' PARAMETRE D'' IMPRESSION                     (I)  IMPRE',/,"
                           "' NUMERO DE NIVEAU DU MAILLAGE RESULTAT       (I)  NIVEAU',/,"
                           "' NOMBRE D'' ELEMENTS DE LA PARTIE A MAILLER   (I)  NE')");
        say(" --  IMPRE NIVEAU NE ?");
        impre = ask_int();
        niveau = ask_int();
        ne = ask_int();
        if (ne > 0) break;
        if (ne < 0) {
            say(" %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR");
            continue;
        }
        if (asked("(' %% ERREUR CNVA3C :  NE = 0 (OUI-NON) ?')")) return;
    }

    Elements els{M};
    std::int32_t iexist = 0;
    base::readre(1, "AUX1", els.iaux, gen2d::words_of(ne, record_words), M, iexist);
    file.line(int_line({impre, niveau, ne}, "$ IMPRE NIVEAU NE"));
    help_text(details, type_help);
    for (std::int32_t e = 1; e <= ne; ++e) {
        rt::writef(printer(), "(' ** ELEMENT NUMERO : ',I6)", e);
        const auto rec = els.record(e);
        read_type(rec, true);
        if (details != 0) {
            rt::writef(printer(), vertex_help, rec[2]);
            if (rec[0] > 2 && rec[0] != 9) rt::writef(printer(), reference_help, rec[3], rec[4]);
        }
        rt::writef(printer(), "(' --  ',I6,A,I6,A,I6,A)", rec[2], " NS ", rec[3], " NAR ", rec[4],
                   " NFA ?");
        read_vertices(rec, points, controles);
        read_references(rec, rec[2], rec[3]);
        read_references(rec, rec[2] + rec[3], rec[4]);
    }

    while (asked("(' --  RESTER DANS LES DONNEES DE ''MANU'' (OUI-NON) ?',/,"
                 "'     ( POUR LISTER MODIFIER OU ANNULER ) ')")) {
        say(" --  ANNULER - MODIFIER - IMPRIMER ?");
        const std::string a = ask_upper(68);
        if (a[0] == 'A') {
            base::tuer("AUX1", M);
            return;
        }
        if (a[0] == 'M') {
            std::int32_t e = 0;
            for (;;) {
                say(" --  NUMERO DE L'ELEMENT A MODIFIER ?");
                e = ask_int();
                if (e >= 1 && e <= ne) break;
                rt::writef(printer(),
                           "(' %% ERREUR CNVA3C : L''ELEMENT ',I6,' N''EST PAS ENTRE 1 ET ',I6)", e,
                           ne);
            }
            const auto rec = els.record(e);
            rt::writef(printer(), type_help);
            read_type(rec, false);
            rt::writef(printer(), vertex_help, rec[2]);
            read_vertices(rec, points, controles);
            if (rec[3] != 0) {
                rt::writef(printer(), reference_help, rec[3], rec[4]);
                read_references(rec, rec[2], rec[3]);
            }
            if (rec[4] != 0) read_references(rec, rec[2] + rec[3], rec[4]);
        } else if (a[0] == 'I') {
            for (std::int32_t e = 1; e <= ne; ++e)
                element_lines(els.record(e), [](const std::string& l) { say(l); });
        }
    }
    for (std::int32_t e = 1; e <= ne; ++e)
        element_lines(els.record(e), [&](const std::string& l) { file.line(l); });
    nlines = 0;
    base::tuer("AUX1", M);
}

} // namespace gen3d
