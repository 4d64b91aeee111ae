// The dialogue of the meshers: the contour keywords (TRIC, QUAC, TRIA, TRIH, BARR), the extra
// questions of TRIA and TRIH, and the hand-given elements of MANU.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "gen2d/driver/zirede_internal.h"
#include "runtime/format.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

constexpr const char* print_line = " PARAMETRE D'IMPRESSION                      (I)  IMPRE";
constexpr const char* result_level_line =
    " NIVEAU DU MAILLAGE RESULTAT                 (I)  NIVEAU";

// The line numbers of a contour, five to a line.
void show_lines(std::span<const std::int32_t> lines) {
    std::string s;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        s += i_field(lines[k]);
        // A line goes out after its fifth number or after the last one, so 7 lines show as 5 and
        // then 2. An empty contour prints nothing.
        if (k % 5 == 4 || k + 1 == lines.size()) {
            say(s);
            s.clear();
        }
    }
}

} // namespace

// The lines are written in a fixed order: the five integers, the list of contour lines, then what
// the mesher needs of its own. cnvapn has already written the keyword line, and all lines count in
// s.nlines, so that a cancel takes back the whole keyword.
void dlg::contour_mesher(State& s, std::string_view key) {
    const bool triangulator = key == "TRIA" || key == "TRIH";
    if (s.details != 0) {
        say(print_line);
        say(result_level_line);
        say(" SOUS-DOMAINE DE LA PARTIE A MAILLER         (I)  NUDSD");
        say(" NOMBRE DE LIGNES DE SON CONTOUR COMPLET     (I)  NBRELI");
        if (triangulator) {
            say(" PROPAGATION: TYPE ET COEFFICIENT            (I)  NPROPA");
            say(" ( 1. EST SUGERE )");
        } else {
            say(" SENS DE PARCOURS DE LA LIGNE 1 DU CONTOUR   (I)  NS1L");
            say("   1 SI ELLE EST PARCOURUE DE NEXTR1 VERS NEXTR2");
            say("  -1 SINON ");
            say(" **  LE CONTOUR EST PARCOURU DANS LE SENS DIRECT !");
        }
    }
    say(triangulator ? " --  IMPRE NIVEAU NUDSD NBRELI NPROPA ?"
                     : " --  IMPRE NIVEAU NUDSD NBRELI NS1L ?");
    // The answers are taken one statement at a time, in the order of the prompt, because each
    // ask_int reads the next value typed.
    const std::int32_t impre = ask_int();
    const std::int32_t niveau = ask_int();
    std::int32_t nudsd = ask_int();
    std::int32_t nbreli = ask_int();
    // The fifth value is NPROPA for TRIA and TRIH and NS1L for the others. For TRIA and TRIH it
    // also goes to cnvaph as ns1, where it gives the direction of the first component.
    const std::int32_t fifth = ask_int();
    while (nudsd < 1) {
        say(" %% LE NUMERO DE SOUS-DOMAINE DOIT ETRE POSITIF");
        say("    REDONNER SA VALEUR (NUDSD) ?");
        nudsd = ask_int();
    }
    // The contour of QUAC, TRIC and BARR has lines; no contour has a negative count.
    const std::int32_t least = triangulator ? 0 : 1;
    // This holds even with the checks off. A triangulator may give 0 lines: the list below is then
    // skipped and cnvaph receives an empty contour, for which it accepts no inner component.
    while (nbreli < least) {
        rt::writef(printer(), "(' %% LE NOMBRE DE LIGNES DU CONTOUR DOIT ETRE >= ',I1)", least);
        say("    REDONNER SA VALEUR (NBRELI) ?");
        nbreli = ask_int();
    }
    // The object is a copy but holds a reference to s.nlines, so its lines and those that cnvaph
    // writes through its own CommandFile add up in the same counter.
    CommandFile file = s.file();
    file.ints({impre, niveau, nudsd, nbreli, fifth}, triangulator
                                                         ? "$ IMPRE NIVEAU NUDSD NBRELI NPROPA"
                                                         : "$ IMPRE NIVEAU NUDSD NBRELI NS1L");

    std::vector<std::int32_t> lco;
    if (nbreli != 0) {
        explain(s.details, {" NUMERO DE CHAQUE LIGNE DU CONTOUR           (I)  NOLO ",
                            " ** RAPPEL : LE CONTOUR EST PARCOURU DANS LE SENS DIRECT"});
        file.line(" $ LISTE DES LIGNES DU CONTOUR :");
        for (std::int32_t k = 1; k <= nbreli; ++k) {
            rt::writef(printer(), "('--  NOLO(',I3,') ?')", k);
            // The number is compared with NDLM only once LIGN is completed. TRIA and TRIH may come
            // without LIGN, and NDLM is then still at its initial 0 unless LIGN was begun, so the
            // test could refuse every number.
            std::int32_t l = ask_int();
            // A line that LIGN did not define stops the interpreter.
            while (s.controles != 0 && s.lines_given && (l < 1 || l > s.ndlm)) {
                rt::writef(printer(), "(' %%  LA LIGNE',I6,' N''EST PAS DEFINIE ( NDLM =',I6,' )')",
                           l, s.ndlm);
                say(" --  %%  REDONNER CETTE VALEUR");
                l = ask_int();
            }
            lco.push_back(l);
        }
        // The list is written after all the answers, ten to a line: a contour of 12 lines gives
        // one line of ten numbers and one of two.
        file.list(lco);
    }

    // BARR matches none of these branches: its data end with the list of contour lines.
    if (key == "QUAC") {
        explain(s.details, {" NOMBRE DE POINTS DU COTE 1 DU QUADRILATERE  (I)  IMAX",
                            " MAILLAGE EN TRIANGLES    ( 0 , -1 , -2 )    (I)  NQUAD",
                            "          EN QUADRANGLES  ( 1 )"});
        say(" --  IMAX NQUAD ?");
        const std::int32_t imax = ask_int();
        const std::int32_t nquad = ask_int();
        file.ints({imax, nquad}, "$ IMAX NQUAD");
    } else if (key == "TRIC") {
        explain(s.details, {" NOMBRE DE POINTS SUR LES COTES DU TRIANGLE  (I)  IMAX"});
        say(" --  IMAX ?");
        file.ints({ask_int()}, "$ IMAX");
    } else if (triangulator) {
        // The fourth letter of the keyword tells the two triangulators apart, 'A' for TRIA and 'H'
        // for TRIH. The current s.nlines is passed by reference, so the count goes on from the
        // lines written above.
        cnvaph(s.M, s.unit, s.details, s.npoint, nbreli, lco, fifth, s.controles, s.nlines, key[3]);
    }
}

// Writes the second half of the TRIA and TRIH data: the line NCOMP NBRINT IOPT, the two file names
// when a controlled mesh is wanted, one signed line count per component, then one line per forced
// point. NLINES is increased and not reset, because the caller needs it to cancel the keyword.
void cnvaph(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t nbreli, std::span<const std::int32_t> lco, std::int32_t ns1,
            std::int32_t controles, std::int32_t& nlines, char keyc) {
    CommandFile file(unit, nlines);
    const bool trih = keyc == 'H';
    if (details != 0) {
        say(" NOMBRE DE COMPOSANTES INTERNES ");
        say(trih ? "         (TROUS + ARETES FORCEES)           (I) NCOMP"
                 : "         (TROUS)                            (I) NCOMP");
    }
    std::int32_t ncomp = 0;
    for (;;) {
        say(trih ? " --  NCOMP (TROUS + ARETES FORCEES) ?" : " --  NCOMP (TROUS) ?");
        const std::int32_t inner = ask_int();
        // A negative count, or inner components without any line to take them from, would be
        // refused by the interpreter.
        if (inner >= 0 && (inner == 0 || nbreli > 0)) {
            // The user counts the inner components alone; the outer contour adds one. Two holes
            // give NCOMP = 3, and the answer 0 gives 1, in which case no count is asked per
            // component.
            ncomp = inner + 1;
            break;
        }
        say(" %% ERREUR CNVAPH : NOMBRE DE COMPOSANTES IMPOSSIBLE");
    }
    rt::writef(printer(), "(' ** LE CONTOUR A DONC ',I6,' COMPOSANTE(S) CONNEXE(S)')", ncomp);

    std::int32_t nbrint = 0;
    say(" FORCEZ-VOUS DES POINTS INTERNES (OUI-NON) ?");
    if (yes_word()) {
        explain(details, {" NOMBRE DE POINTS INTERNES                  (I) NBRINT"});
        say(" -- NBRINT ?");
        nbrint = ask_int();
        // A negative count is refused in all cases, the upper limit NPOINT only with the checks
        // on.
        while (nbrint < 0 || (controles != 0 && nbrint > npoint)) {
            rt::writef(printer(),
                       "(' %%  ERREUR CNVAPH : NBRINT > NPOINT ',I6,/,"
                       "'     REDONNER NBRINT ')",
                       npoint);
            nbrint = ask_int();
        }
        say(" ** WARNING : POUR REGULARISER LE MAILLAGE ");
        say("              PRENDRE LE MOT-CLE 'REGU' APRES 'TRIH'");
    }

    // The option is built from the answers. TRIH gives 0 on a no, 1 on a yes without forced points
    // and -1 on a yes with them. TRIA gives 0 or 1 for the fast search, plus 20 for quadrangles,
    // so 0, 1, 20 or 21.
    std::int32_t iopt = 0;
    if (trih) {
        say(nbrint == 0 ? " LE MAILLEUR CREERA DES POINTS INTERNES      (OUI-NON) ?"
                        : " LE MAILLEUR CREERA D AUTRES POINTS INTERNES (OUI-NON) ?");
        if (yes_word()) iopt = nbrint == 0 ? 1 : -1;
    } else {
        say(" OPTION DE RECHERCHE RAPIDE                  (OUI-NON) ?");
        iopt = yes_word() ? 1 : 0;
        say(" VOULEZ-VOUS CREER DES QUADRANGLES ?");
        if (yes_word()) iopt += 20;
    }
    say(" VOULEZ-VOUS CREER UN MAILLAGE CONTROLE ?");
    say(" VOUS DEVREZ DONNER UN MALLAGE INITIAL ET ");
    say("                    UNE STRUCTURE B DE CONTROLE");
    if (yes_word()) {
        // The sign of the option has no effect in TRIH, and the interpreter knows the control
        // options 10 and 11 only: -1 becomes 1 there.
        iopt = std::abs(iopt) + 10;
    }
    file.ints({ncomp, nbrint, iopt}, "$ NCOMP NBRINT IOPT $");

    // These four values arise only from a yes to the controlled mesh: TRIH gives 10 or 11, TRIA
    // gives 10, 11, 30 or 31. Without it the option is -1, 0, 1, 20 or 21, so the test needs no
    // separate flag.
    if (iopt == 10 || iopt == 11 || iopt == 30 || iopt == 31) {
        std::string name(72, ' ');
        // The name between quotes, then the level, within the columns the reader reads.
        say(" NOM ET NIVEAU DU MAILLAGE INITIAL ");
        ask_file_name(name);
        std::int32_t level = ask_int();
        // A name has at most 35 characters, 37 with its quotes, and a level of up to three digits
        // adds 4 columns. The data then end by column 41, and with_comment puts the comment after
        // one blank when they leave no room for it at column 41.
        file.line(with_comment(quoted(rt::trim(name)) + i_field(level, 4),
                               "$ NOM ET NIVEAU DU MAILLAGE INITIAL"));
        say(" NOM ET NIVEAU DE LA STRUCTURE B DE CONTROLE");
        ask_file_name(name);
        level = ask_int();
        file.line(with_comment(quoted(rt::trim(name)) + i_field(level, 4),
                               "$ NOM ET NIVEAU DE LA B DE CONTROLE"));
        // This reminder goes to the printer; the sign of the references is not tested here.
        say(" %% ATTENTION AVANT D'EXECUTER CE FICHIER DE COMMANDES");
        say(" ASSUREZ-VOUS QUE LA REFERENCE DES POINTS CARACTERISTIQUES EST NEGATIVE ");
    }

    if (ncomp != 1 && details != 0) {
        rt::writef(printer(), "(' POUR LES ',I6,' COMPOSANTE(S) DU CONTOUR ')", ncomp);
        say("      SON NOMBRE DE LIGNE                   (I) NBRLIG");
        say("      LE SENS DE PARCOURS DE SA LIGNE 1     (I) NS1L");
        say("      ( POUR LES COMPOSANTES AUTRES QUE LA PREMIERE) ");
    }
    // Number of contour lines taken by the components so far. With 10 lines and a first component
    // of 6, an answer of 5 makes 11 and is asked again, while 4 fits. It has 64 bits so that large
    // counts, accepted with the checks off, do not overflow the sum.
    std::int64_t used = 0;
    for (std::int32_t c = 1; c <= ncomp; ++c) {
        // A single component takes the whole contour and the direction NS1 without a question.
        // With several, the count is asked for each, and the direction from the second on.
        std::int32_t nbrlig = nbreli;
        std::int32_t sense = ns1;
        if (ncomp != 1) {
            if (c == 1)
                rt::writef(printer(), "(' --  COMPOSANTE NUMERO ',I6,' : NBRLIG ?')", c);
            else
                rt::writef(printer(), "(' --  COMPOSANTE NUMERO ',I6,' : NBRLIG NS1L ? ')", c);
            // The sign typed is dropped, because the direction comes from SENSE and is put back as
            // a sign when the line is written.
            nbrlig = std::abs(ask_int());
            // The components take their lines in turn: together no more than the contour has.
            while (controles != 0 && used + nbrlig > nbreli) {
                rt::writef(printer(),
                           "(' %% ERREUR CNVAPH : CE NOMBRE DE LIGNES N''EST PAS COMPATIBLE AVEC "
                           "LE NOMBRE TOTAL DE LIGNES (',I6,')',/,'    REDONNER CE NOMBRE ')",
                           nbreli);
                nbrlig = std::abs(ask_int());
            }
            if (c > 1) sense = ask_int();
        }
        // One signed integer carries both facts: 4 lines with a direction of -1 are written as -4,
        // with 1 as 4. A direction of 0 counts as indirect, like the negative ones.
        file.ints({sense < 1 ? -std::int64_t{nbrlig} : nbrlig}, "$ COMPOSANTE $");
        // With the checks off the components may ask for more lines than the contour has, so both
        // ends are limited to the size of the list. With 8 lines, 6 already used and 5 asked, the
        // range is 6 to 8 and two lines are shown.
        const std::int64_t from =
            std::min<std::int64_t>(used, static_cast<std::int64_t>(lco.size()));
        const std::int64_t to =
            std::min<std::int64_t>(used + nbrlig, static_cast<std::int64_t>(lco.size()));
        // The test TO > FROM also guarantees that the element at FROM, printed below, exists. This
        // display does not alter the count already written.
        if (nbrlig != 0 && to > from) {
            say(" ** CE CONTOUR EST DEFINI PAR LES LIGNES SUIVANTES :");
            show_lines(
                lco.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
            rt::writef(printer(), "(' ** PARCOURS DE LA LIGNE : ',I6,A)",
                       lco[static_cast<std::size_t>(from)],
                       sense < 1 ? " DANS LE SENS INDIRECT" : " DANS LE SENS DIRECT");
        }
        // The full count is added, not the limited one, so the check on the next component works
        // with what the user gave.
        used += nbrlig;
    }

    if (nbrint != 0) {
        if (details != 0) {
            rt::writef(printer(), "(' NUMERO  DES ',I6,' POINTS INTERNES FORCES (I) NOPOINT')",
                       nbrint);
            say(" DIAMETRE ( ' H ' ) AUTOUR DE CES POINTS (R) DIAMETRE");
        }
        for (std::int32_t k = 1; k <= nbrint; ++k) {
            rt::writef(printer(), "(' -- NOPOINT ET DIAMETRE (',I6,' ) ?')", k);
            std::int32_t p = ask_int();
            const float h = ask_real();
            // When the number is refused only the number is asked again; the diameter typed with
            // it is kept.
            while (controles != 0 && p > npoint) {
                rt::writef(printer(),
                           "(' %% ERREUR CNVAPH : CE POINT INTERNE N''EST PAS UN POINT "
                           "GROSSIER',/,'    REDONNER SON NUMERO < ',I6)",
                           npoint);
                p = ask_int();
            }
            // The point number comes first, then six blanks, then the diameter in the format
            // E13.5E2.
            file.line(with_comment(i_field(p) + std::string(6, ' ') + r_field(h, "(E13.5E2)"),
                                   "$ POINT INTERNE $"));
        }
    }
    (void)M;
}

namespace {

// One element of MANU: code, sub-domain, vertices, edge references.
struct Element {
    // The sizes of both lists follow from NTYP through base::nbsome and edge_count. After a change
    // of NTYP both have to be read again, as the modification in cnvapc does.
    std::int32_t ntyp = 0, nudsd = 0;
    std::vector<std::int32_t> vertices, edges;
};

// The edges whose references the interpreter reads after the vertices (the hinge included).
std::int32_t edge_count(std::int32_t ntyp) {
    // Points and segments are answered here without consulting nbaret, so no reference is asked
    // for them and element_lines writes no second line.
    return ntyp == 1 || ntyp == 2 ? 0 : base::nbaret(ntyp);
}

// The codes accepted by MANU. A code added here also needs its prompt in manu_prompt and must fit
// the 12 words that cnvapc keeps per element.
bool manu_code(std::int32_t ntyp) {
    return ntyp == 1 || ntyp == 2 || ntyp == 3 || ntyp == 4 || ntyp == 9;
}

// Since read_code lets through only the codes of manu_code, the default branch is reached by code
// 9 alone.
const char* manu_prompt(std::int32_t ntyp) {
    switch (ntyp) {
    case 1:
        return " --  NS1  ?";
    case 2:
        return " --  NS1  NS2  ?";
    case 3:
        return " --  NS1  NS2  NS3  NFA1 NFA2 NFA3  ?";
    case 4:
        return " --  NS1  NS2  NS3  NS4  NFA1 NFA2 NFA3 NFA4  ?";
    default:
        // The hinge carries the references of its two edges, which the interpreter reads.
        return " --  NS1  NS2  NS3  NFA1 NFA2  ?";
    }
}

void type_lines() {
    say(" PAR ELEMENT : SON TYPE                       (I)  NTYP");
    say(" ( 1 POINT , 2 SEGMENT , 3 TRIANGLE , 4 QUADRANGLE ...) ");
    say("               LE NUMERO DE SON SOUS-DOMAINE  (I)  NUDSD ");
}

// The code and sub-domain of an element, asked until the code is one that MANU takes.
void read_code(Element& el) {
    // After a refused code both values are asked again, the sub-domain included.
    for (;;) {
        say(" --  NTYP NUDSD ? ");
        el.ntyp = ask_int();
        el.nudsd = ask_int();
        if (manu_code(el.ntyp)) return;
        rt::writef(printer(), "(' %% ERREUR CNVAPC : NCGE = ',I6,' IMPOSSIBLE ')", el.ntyp);
    }
}

void read_vertices(Element& el, std::int32_t npoint, std::int32_t controles) {
    el.vertices.clear();
    // All the numbers are read before the first one is checked, so the question for a replacement
    // comes once the whole list has been taken. Each refused vertex is then asked again alone.
    // NTYP must already be set, since it gives the number of vertices.
    for (std::int32_t j = 0; j < base::nbsome(el.ntyp); ++j)
        el.vertices.push_back(ask_int());
    for (auto& v : el.vertices)
        v = checked_point(v, npoint, controles, noel_message);
}

void read_edges(Element& el) {
    el.edges.clear();
    for (std::int32_t j = 0; j < edge_count(el.ntyp); ++j)
        el.edges.push_back(ask_int());
}

template <class Put> void element_lines(const Element& el, Put put) {
    std::string s = i_field(el.ntyp) + i_field(el.nudsd);
    for (const auto v : el.vertices)
        s += i_field(v);
    static const char* const vertex_comment[] = {"", "$ TYPE NUDSD NS1 ", "$ TYPE NUDSD NS1 NS2",
                                                 "$ TYPE NUDSD NS1 NS2 NS3",
                                                 "$ TYPE NUDSD NS1 NS2 NS3 NS4"};
    // The table is indexed by the number of vertices, 1 to 4; its empty first entry makes the
    // index match the count, and the minimum keeps it inside the table.
    put(with_comment(s, vertex_comment[std::min<std::size_t>(el.vertices.size(), 4)]));
    if (el.edges.empty()) return;
    std::string e;
    for (const auto r : el.edges)
        e += i_field(r);
    put(with_comment(e, el.edges.size() == 4   ? "$ NFA1 NFA2 NFA3 NFA4 "
                        : el.edges.size() == 3 ? "$ NFA1 NFA2 NFA3 "
                                               : "$ NFA1 NFA2 "));
}

} // namespace

// All the elements are typed and reviewed in memory, and their lines are written at the end.
// NLINES is also the result: cnvapn reads 0 as completed, and otherwise takes back that many
// lines, the keyword line included.
void cnvapc(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t controles, std::int32_t& nlines) {
    CommandFile file(unit, nlines);
    explain(details, {" PARAMETRE D'IMPRESSION                      (I)  IMPRE",
                      " NUMERO DE NIVEAU DU MAILLAGE RESULTAT       (I)  NIVEAU",
                      " NOMBRE D'ELEMENTS DE LA PARTIE A MAILLER    (I)  NE"});
    std::int32_t impre = 0, niveau = 0, ne = 0;
    for (;;) {
        say(" --  IMPRE NIVEAU NE ?");
        impre = ask_int();
        niveau = ask_int();
        ne = ask_int();
        if (ne > 0) break;
        if (ne < 0) {
            say(" %% ERREUR CNVAPC : NE NEGATIF");
            continue;
        }
        // A yes leaves with the keyword line still counted, so the caller removes it. AUX1 is not
        // reserved yet and there is nothing to release. A no asks for the three values again.
        if (yes(M, " %%  NE = 0                   ")) return;
    }
    // The elements are kept in AUX1 (12 words each) while the review goes on.
    std::int32_t iaux = 0, iexist = 0;
    // From here on each way out must release AUX1, which both the cancel and the normal end do
    // with tuer.
    base::readre(1, "AUX1", iaux, words_of(ne, 12), M, iexist);
    std::vector<Element> elements(static_cast<std::size_t>(ne));
    file.ints({impre, niveau, ne}, "$ IMPRE NIVEAU NE");
    if (details != 0) type_lines();
    // Copies element E, numbered from 1, into its 12 words: type, sub-domain, the two counts, the
    // vertices, then the references. A quadrangle fills them exactly, 4 + 4 + 4. The offset is
    // computed in 64 bits so that a large NE does not overflow it.
    auto keep = [&](std::int32_t e) {
        const Element& el = elements[static_cast<std::size_t>(e - 1)];
        const auto w = M.ints(iaux + 12 * std::int64_t{e - 1}, 12);
        // Clearing first matters when an element is modified: a quadrangle turned into a triangle
        // uses 10 words, and the last two must not keep old references.
        std::fill(w.begin(), w.end(), 0);
        w[0] = el.ntyp;
        w[1] = el.nudsd;
        w[2] = static_cast<std::int32_t>(el.vertices.size());
        w[3] = static_cast<std::int32_t>(el.edges.size());
        std::size_t k = 4;
        for (const auto v : el.vertices)
            w[k++] = v;
        for (const auto r : el.edges)
            w[k++] = r;
    };
    for (std::int32_t e = 1; e <= ne; ++e) {
        rt::writef(printer(), "(' ** ELEMENT NUMERO : ',I6)", e);
        Element& el = elements[static_cast<std::size_t>(e - 1)];
        // The type has to be known first: it decides the prompt and how many vertices and
        // references are read.
        read_code(el);
        if (details != 0) {
            rt::writef(printer(), "(' NUMERO DES    ',I6,' SOMMETS                 (I)  NSI ')",
                       base::nbsome(el.ntyp));
            if (edge_count(el.ntyp) > 0)
                rt::writef(printer(),
                           "(' REFERENCE DES ',I6,' ARETES                  (I)  NFAI ')",
                           edge_count(el.ntyp));
        }
        say(manu_prompt(el.ntyp));
        read_vertices(el, npoint, controles);
        read_edges(el);
        keep(e);
    }

    const bool english = base::iinfo("LANGUE") == 1;
    while (yes(M, english ? " -- REMAIN IN THIS KEYWORD    " : " --  RESTER DANS CE MOT-CLE    ")) {
        say(" --  ANNULER - MODIFIER - IMPRIMER ?");
        const std::string a = ask_upper(68);
        // The keyword line and the IMPRE NIVEAU NE line have been written by now. Returning with
        // NLINES not reset makes the caller remove them.
        if (a[0] == 'A') {
            base::tuer("AUX1", M);
            return;
        }
        if (a[0] == 'M') {
            say(" --  NUMERO DE L'ELEMENT A MODIFIER ?");
            const std::int32_t e = ask_int();
            // An element number outside 1..NE changes nothing and returns to the review question;
            // NE itself stays fixed.
            if (e < 1 || e > ne) {
                say(" %% ERREUR CNVAPC : NUMERO D'ELEMENT HORS DE 1 A NE");
                continue;
            }
            // The element is typed again in full and replaces the old one in place, so the numbers
            // of the others do not move.
            Element& el = elements[static_cast<std::size_t>(e - 1)];
            type_lines();
            read_code(el);
            rt::writef(printer(), "(' NUMERO DES    ',I6,' SOMMETS                 (I)  NSI ')",
                       base::nbsome(el.ntyp));
            read_vertices(el, npoint, controles);
            if (edge_count(el.ntyp) > 0)
                rt::writef(printer(),
                           "(' REFERENCE DES ',I6,' ARETES                  (I)  NFAI ')",
                           edge_count(el.ntyp));
            read_edges(el);
            keep(e);
        } else if (a[0] == 'I') {
            // These lines go to the printer and do not count in NLINES.
            for (const Element& el : elements)
                element_lines(el, [](const std::string& l) { say(l); });
        }
    }
    for (const Element& el : elements)
        element_lines(el, [&](const std::string& l) { file.line(l); });
    // This must follow the writing, since each file.line increases NLINES. The 0 tells cnvapn to
    // keep the lines, and MANU gets no cancel question afterwards because the review has already
    // offered it.
    nlines = 0;
    base::tuer("AUX1", M);
}

} // namespace gen2d
