// The dialogue of the keywords that describe the domain: the characteristic points (POIN),
// the characteristic lines (LIGN) and the curves of the formula language (COUR).
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "gen2d/driver/zirede_internal.h"
#include "runtime/format.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

// A LANGUE value of 1 selects English and any other value French. Here only the question asked by
// remain() has both wordings; the explanations and the other prompts are French whatever the
// setting.
bool english() {
    return base::iinfo("LANGUE") == 1;
}

// The review question of a keyword: true to stay in it.
bool remain(base::SuperArray& M, std::string_view french, std::string_view english_text) {
    return yes(M, english() ? english_text : french);
}

// The answer A, M or I of the review loop (asked until it is one of them).
char review_choice() {
    for (;;) {
        say(" --  ANNULER - MODIFIER - IMPRIMER ?");
        const std::string a = ask_upper(68);
        // Only the first character counts, so MODIFIER, MOD and M all give 'M'. Any other start
        // repeats the prompt, which lets the callers test for A and M and treat what is left as I.
        if (a[0] == 'A' || a[0] == 'M' || a[0] == 'I') return a[0];
    }
}

// The range of items to print: all of them, or (beyond 15) the range asked for.
void print_range(std::int32_t n, std::string_view question, std::int32_t& first,
                 std::int32_t& last) {
    // The whole range is set first, so up to 15 items are listed without a question. Beyond that
    // each answer is clamped on its own: with n = 20, the answers 0 and 50 become 1 and 20. The
    // two are not put in order, so a first item above the last one makes the caller's loop print
    // nothing.
    first = 1;
    last = n;
    if (n <= 15) return;
    say(question);
    first = std::clamp(ask_int(), 1, n);
    last = std::clamp(ask_int(), 1, n);
}

// A point line: number, reference, X and Y. The reals take one column more than E12.6E2, from
// one column earlier, so that a negative value keeps its digits in the same layout.
std::string point_line(std::int32_t i, std::int32_t noref, float x, float y) {
    // The value -2.5 fills all 13 columns, as -0.250000E+01. The same text serves the listing on
    // the printer and the command file, so a change of layout here changes both.
    return i_field(i) + "  " + i_field(noref) + std::string(8, ' ') + r_field(x, "(E13.6E2)") +
           std::string(4, ' ') + r_field(y, "(E13.6E2)");
}

constexpr const char* point_table_comment =
    " $   NOP   NOREF(NOP)     X(NOP).            Y(NOP).  $";
constexpr const char* line_table_comment =
    " $   NOLIG NOELIG NEXTR1 NEXTR2 NOREFL NFFRON       RAISON $";

} // namespace

// Collects the points in two work arrays, lets the user correct them, and writes them to the file
// only once the review is over. An M answer therefore changes memory and never a line already
// written. Each way out that keeps the keyword sets nlines to 0; the others leave the running
// count for the caller to remove.
void cnvapp(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t& npoint,
            std::int32_t controles, std::int32_t& nlines) {
    (void)controles;
    // The writer adds each line it puts in the file to nlines, on top of the lines the caller had
    // already counted.
    CommandFile file(unit, nlines);
    explain(details, {" PARAMETRE D'IMPRESSION                      (I) IMPRE",
                      " NOMBRE DE POINTS CARACTERISTIQUES           (I) NPOINT",
                      " ** NPOINT < 0 : LES -NPOINT POINTS SONT FOURNIS VIA SPDPTS() ", ""});
    std::int32_t impre = 0;
    for (;;) {
        say(" --  IMPRE NPOINT ?");
        impre = ask_int();
        npoint = ask_int();
        if (npoint < 0) {
            // The count goes out with its minus sign, since the sign is what tells that SPDPTS
            // supplies the points. Only then is it made positive, so that the caller gets a usable
            // number of points: an answer of -12 writes -12 and returns 12. No coordinates are
            // asked.
            file.ints({impre, npoint}, "$ IMPRE NPOINT  $");
            npoint = -npoint;
            rt::writef(printer(), "(' **  LES ',I6,' POINTS SERONT DONNES VIA SPDPTS(*) ')",
                       npoint);
            nlines = 0;
            return;
        }
        if (npoint > 0) break;
        // A yes leaves before anything is allocated or written here; nlines keeps its entry value,
        // so the caller takes the keyword back. A no asks for both values again.
        if (yes(M, " %%  NPOINT = 0               ")) return;
    }

    // CNP1 holds one reference per point and CNP2 its X and Y side by side. For point 3 these are
    // M[ip1 + 2], then the reals at ip2 + 4 and ip2 + 5. Both arrays must be released on each
    // return below this point.
    std::int32_t ip1 = 0, ip2 = 0, iexist = 0;
    base::readre(1, "CNP1", ip1, npoint, M, iexist);
    base::readre(2, "CNP2", ip2, words_of(npoint, 2), M, iexist);
    file.ints({impre, npoint}, "$ IMPRE NPOINT  $");
    explain(details, {" POUR CHAQUE POINT :  SA REFERENCE           (I)   NOREF",
                      "                      SON ABSCISSE           (R)   X",
                      "                      SON ORDONNEE           (R)   Y",
                      " ** POUR NOREF < 0 , SUPPRESSION DES CONTROLES ET SORTIE DE 'POINTS'"});
    file.line(point_table_comment);
    // Used for the first entry and for a correction alike: it overwrites the three values of point
    // i, in the order in which the prompt names them.
    auto read_point = [&](std::int32_t i) {
        rt::writef(printer(), "(' --  POINT NUMERO ',I6,' : NOREF X Y ? ')", i);
        M[ip1 + i - 1] = ask_int();
        M.r(ip2 + 2 * std::int64_t{i} - 2) = ask_real();
        M.r(ip2 + 2 * std::int64_t{i} - 1) = ask_real();
    };
    auto line_of = [&](std::int32_t i) {
        return point_line(i, M[ip1 + i - 1], M.r(ip2 + 2 * std::int64_t{i} - 2),
                          M.r(ip2 + 2 * std::int64_t{i} - 1));
    };
    for (std::int32_t i = 1; i <= npoint; ++i)
        read_point(i);

    while (remain(M, " -- RESTER DANS CE MOT-CLE     ", " -- REMAIN IN THIS KEYWORD    ")) {
        const char c = review_choice();
        if (c == 'A') {
            // The two header lines are already in the file at this stage. Leaving nlines untouched
            // is what gets them removed along with the lines before them.
            base::tuer("CNP1", M);
            base::tuer("CNP2", M);
            return;
        }
        if (c == 'M') {
            say(" --  NUMERO DU POINT A MODIFIER ?");
            const std::int32_t i = ask_int();
            // A number outside 1 to npoint would index beyond the work arrays, so it is refused,
            // and the review question comes back.
            if (i > npoint || i < 1)
                say(" %%  ERREUR CNVAPP : NUM > NPOINT");
            else
                read_point(i);
        } else {
            std::int32_t first = 0, last = 0;
            print_range(npoint, " --  PREMIER ET DERNIER POINTS A IMPRIMER ?", first, last);
            for (std::int32_t i = first; i <= last; ++i)
                say(line_of(i));
        }
    }
    // The lines are built from the arrays as the review left them, in point order.
    for (std::int32_t i = 1; i <= npoint; ++i)
        file.line(line_of(i));
    nlines = 0;
    base::tuer("CNP1", M);
    base::tuer("CNP2", M);
}

namespace {

// The lines of LIGN in the work arrays: CNL1 five integers per line, CNL2 the ratio, CNL3 a
// block per line (the intermediate count and points, or 1 and the centre).
struct LineTable {
    // The table borrows M and keeps indexes into it, not pointers. The accessors take line numbers
    // from 1, and do not check them.
    base::SuperArray& M;
    std::int32_t l1 = 0, l2 = 0, l3 = 0, block = 0;
    std::int32_t& word(std::int32_t i, int k) { return M[l1 + 5 * std::int64_t{i - 1} + k - 1]; }
    float& raison(std::int32_t i) { return M.r(l2 + i - 1); }
    std::int32_t& extra(std::int32_t i, std::int32_t k) {
        return M[l3 + std::int64_t{block} * (i - 1) + k];
    }
};

constexpr const char* end_message =
    "(' %%  LE NUMERO D'' EXTREMITE ',I3,' DOIT ETRE > 0 ET <=    ',I3)";

// Lines I of the table in the file layout, with their intermediate points or centre.
template <class Put> void line_lines(LineTable& t, std::int32_t i, Put put) {
    std::string s = "  " + i_field(i);
    for (int k = 1; k <= 5; ++k)
        s += i_field(t.word(i, k), 7);
    put(s + std::string(4, ' ') + r_field(t.raison(i), "(E13.6E2)"));
    // The type decides whether the block is read at all. A line changed from type -1 to 0 may
    // still have old point numbers in its block, but they are not written.
    if (t.word(i, 5) == -1) {
        for (std::int32_t j = 1; j <= t.extra(i, 0); ++j)
            put(with_comment(i_field(t.extra(i, j)), "$ NOEL"));
    } else if (t.word(i, 5) == -3) {
        put(with_comment(i_field(t.extra(i, 1)), "$ NOCE"));
    }
}

// Reads line I; returns false when its point count is below 1 (the keyword is dropped).
bool read_line(LineTable& t, std::int32_t i, std::int32_t details, std::int32_t npoint,
               std::int32_t& controles, bool first_time) {
    rt::writef(printer(),
               "(' -- LIGNE NUMERO ',I6,' : NOELIG NEXTR1 NEXTR2 NOREFL ',"
               "'NFFRON RAISON ?')",
               i);
    std::int32_t noelig = ask_int();
    // Only during the first entry does a count below 1 drop the whole keyword, and it also
    // switches the controls off for the caller, controles being a reference. In a correction the
    // same answer goes on to the checks below, if they are active.
    if (first_time && noelig < 1) {
        controles = 0;
        return false;
    }
    // The declarators are evaluated one after the other, so the answers are taken in the order of
    // the prompt. As arguments of a single call they would have no fixed order.
    std::int32_t nextr1 = ask_int(), nextr2 = ask_int();
    const std::int32_t norefl = ask_int();
    std::int32_t nffron = ask_int();
    if (nffron > 0)
        rt::writef(printer(), "(' ** LA FONCTION D''INDICE ',I6,' DECRIRA LA LIGNE ',I6)", norefl,
                   i);
    float raison = ask_real();
    // With the controls off, the values below are stored as typed. With them on, each bad value is
    // asked again alone, without repeating the whole line.
    if (controles != 0) {
        while (noelig < 2) {
            rt::writef(printer(), "(' %%  LE NOMBRE DE POINT PAR LIGNE ',I3,' DOIT ETRE > 1 ')",
                       noelig);
            say(" --  %%  REDONNER CETTE VALEUR");
            noelig = ask_int();
        }
        nextr1 = checked_point(nextr1, npoint, controles, end_message);
        nextr2 = checked_point(nextr2, npoint, controles, end_message);
        // The interpreter knows the types 0 and above, -1, -2 and -3, and positive ratios.
        while (nffron < -3) {
            rt::writef(printer(), "(' %%  LE TYPE DE LIGNE ',I3,' DOIT ETRE >= -3')", nffron);
            say(" --  %%  REDONNER CETTE VALEUR");
            nffron = ask_int();
        }
        while (raison < 0) {
            say(" %%  LA RAISON DOIT ETRE POSITIVE");
            say(" --  %%  REDONNER CETTE VALEUR");
            raison = ask_real();
        }
    }
    t.word(i, 1) = noelig;
    t.word(i, 2) = nextr1;
    t.word(i, 3) = nextr2;
    t.word(i, 4) = norefl;
    t.word(i, 5) = nffron;
    t.raison(i) = raison;
    if (nffron == -1) {
        // NOELIG includes both extremities: a line of 5 points asks for 3 intermediate ones. With
        // 2 points the stored count is 0 and no NOEL line is written.
        const std::int32_t k = noelig - 2;
        if (k < 1) {
            t.extra(i, 0) = 0;
            return true;
        }
        // The extra word is for the count at the head of the block. Three points need a block of
        // 4; going on with less would overwrite the block of the next line.
        if (k + 1 > t.block) {
            say(" %% ERREUR CNVAPL : PAS ASSEZ DE PLACE POUR LES POINTS DE LA LIGNE");
            base::stop_error();
        }
        explain(details, {" POUR CHAQUE POINT INTERMEDIAIRE :",
                          " NUMERO DU POINT DANS LE SENS NEXTR1 VERS NEXTR2 (I) NOEL"});
        t.extra(i, 0) = k;
        for (std::int32_t j = 1; j <= k; ++j) {
            rt::writef(printer(), "(' --  NOEL(',I3,') ?')", j);
            t.extra(i, j) = checked_point(ask_int(), npoint, controles, noel_message);
        }
    } else if (nffron == -3) {
        explain(details, {" POUR LE CENTRE DU CERCLE :",
                          " NUMERO DE CE POINT (CARACTERISTIQUE)            (I) NOCE"});
        say(" --  NOCE ?");
        t.extra(i, 0) = 1;
        t.extra(i, 1) = checked_point(ask_int(), npoint, controles, noel_message);
    }
    return true;
}

} // namespace

// Works as cnvapp does, with the table filled, reviewed and then written, but each line may bring
// a variable number of extra points. Here npoint serves only as the upper bound of the point
// numbers.
void cnvapl(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t& ndlm, std::int32_t& controles, std::int32_t& nlines) {
    CommandFile file(unit, nlines);
    explain(details, {" PARAMETRE D'IMPRESSION                      (I) IMPRE",
                      " NOMBRE DE LIGNES DU MAILLAGE                (I) NDLM "});
    std::int32_t impre = 0;
    for (;;) {
        say(" --  IMPRE NDLM ? ");
        impre = ask_int();
        ndlm = ask_int();
        if (ndlm > 0) break;
        if (ndlm < 0) {
            say(" %% ERREUR CNVAPL : NDLM NEGATIF");
            continue;
        }
        if (yes(M, " %%  NDLM = 0                 ")) return;
    }
    LineTable t{M};
    std::int32_t iexist = 0, lmax = 0, at = 0;
    base::readre(1, "CNL1", t.l1, words_of(ndlm, 5), M, iexist);
    base::readre(2, "CNL2", t.l2, ndlm, M, iexist);
    // The room is measured after CNL1 and CNL2 are in place, because CNL3 then takes all of lmax.
    // It is shared equally: 1000 words for 30 lines give blocks of 33, with 10 words unused.
    base::maxtam(M, at, lmax);
    t.block = lmax / ndlm;
    // Two words are the least that a circle needs, for its count and its centre.
    if (t.block < 2) {
        say(" %% ERREUR CNVAPL : PAS ASSEZ DE PLACE POUR LES LIGNES");
        base::stop_error();
    }
    base::readre(1, "CNL3", t.l3, lmax, M, iexist);
    auto free_all = [&] {
        base::tuer("CNL1", M);
        base::tuer("CNL2", M);
        base::tuer("CNL3", M);
    };

    file.ints({impre, ndlm}, "$ IMPRE  NDLM   $");
    explain(details, {" POUR CHAQUE LIGNE DE NUMERO 'NOLIG' : ",
                      " SON NOMBRE DE POINTS ( EXTREMITES COMPRISES )     (I)  NOELIG",
                      " NUMERO DU POINT EXTREMITE 1 ( DE 1 A NPOINT)      (I)  NEXTR1",
                      " NUMERO DU POINT EXTREMITE 2 ( DE 1 A NPOINT)      (I)  NEXTR2",
                      " NUMERO DE REFERENCE DE LA LIGNE                   (I)  NOREFL",
                      " OPTION POUR LA DESCRIPTION GEOMETRIQUE            (I)  NFFRON",
                      "  > 0 : FONCTION DESCRIPTIVE ( S.P. FFRONT OU INTERPRETEE)",
                      "  = 0 : DROITE PASSANT PAR LES EXTREMITES",
                      "  =-1 : POINTS DE LA LIGNE RENTRES A LA MAIN",
                      "  =-2 : CERCLE CENTRE A L'ORIGINE", "  =-3 : CERCLE DE CENTRE DONNE",
                      " RAISON  ( 1. => POINTS EQUIDISTANTS)              (R)  RAISON",
                      " ** SI NOELIG < 0 , SUPPRESSION DES CONTROLES ET SORTIE DE 'LIGN'"});
    file.line(line_table_comment);
    // A refusal by read_line ends the keyword at once: the arrays are freed and nlines stays as
    // counted, header lines included, for the caller to remove.
    for (std::int32_t i = 1; i <= ndlm; ++i) {
        if (!read_line(t, i, details, npoint, controles, true)) {
            free_all();
            return;
        }
    }

    while (remain(M, " --  RESTER DANS CE MOT-CLE    ", " --  REMAIN IN THIS KEYWORD   ")) {
        const char c = review_choice();
        if (c == 'A') {
            free_all();
            return;
        }
        if (c == 'M') {
            say(" --  NUMERO DE LA LIGNE A MODIFIER ?");
            const std::int32_t i = ask_int();
            // The result of read_line can be ignored in a correction, since it returns false only
            // when first_time is true.
            if (i > ndlm || i < 1)
                say(" %% ERREUR CNVAPL : NUME > NDLM     ");
            else
                read_line(t, i, details, npoint, controles, false);
        } else {
            std::int32_t first = 0, last = 0;
            print_range(ndlm, " --  PREMIERE ET DERNIERE LIGNES A IMPRIMER ?", first, last);
            say(line_table_comment);
            for (std::int32_t i = first; i <= last; ++i)
                line_lines(t, i, [](const std::string& l) { say(l); });
        }
    }
    for (std::int32_t i = 1; i <= ndlm; ++i)
        line_lines(t, i, [&](const std::string& l) { file.line(l); });
    nlines = 0;
    free_all();
}

void funcin(base::SuperArray& M, std::int32_t details, std::int32_t unit) {
    (void)M;
    // This count stays local, so the caller gets nothing to remove. There is no review either:
    // each curve is written as soon as it is typed.
    std::int32_t count = 0;
    CommandFile file(unit, count);
    explain(details, {" PARAMETRE D' IMPRESSION       (I)  IMPRE",
                      " NOMBRE DE COURBES A DEFINIR   (I)  NFONC"});
    std::int32_t impre = 0, nfonc = 0;
    for (;;) {
        say(" -- IMPRE NFONC ?");
        impre = ask_int();
        nfonc = ask_int();
        // The curve names carry two digits.
        if (nfonc <= 99) break;
        say(" %% ERREUR FUNCIN : 99 COURBES AU PLUS");
    }
    rt::writef(printer(), "(' LES ',I6,' COURBES SONT NUMEROTEES DE 1 A ',I6,' (OUI-NON) ?')",
               nfonc, nfonc);
    // A yes numbers the curves 1 to NFONC in order of entry. Otherwise each number is asked for
    // and must lie between 1 and 99.
    const bool numbered = yes_word();
    file.line(with_comment(i_field(impre), "$ IMPRE", 40));
    say(" **  DONNER L'EXPRESSION F(X,Y) ( = 0. )  EN FINISSANT PAR ;");
    say(" **  LONGUEUR MAXI A64 ( 64 ESPACES ) ");
    say(" **  EXEMPLE :' X**2 + Y**2 - 4;'");
    say("          OU :   X*X+Y*Y-4;");
    for (std::int32_t c = 1; c <= nfonc; ++c) {
        std::int32_t number = c;
        if (!numbered) {
            for (;;) {
                rt::writef(printer(), "(' NUMERO DE LA COURBE ',I6,' ?')", c);
                number = ask_int();
                if (number >= 1 && number <= 99) break;
                say(" %% ERREUR FUNCIN : LE NUMERO DE COURBE VA DE 1 A 99");
            }
        }
        rt::writef(printer(), "(' -- COURBE ',I2,' DE NUMERO ',I6,' :')", c, number);
        std::string two(2, ' ');
        // I2.2 keeps the leading zero: curve 7 gives the line " COURBE07(X,Y)=", and its
        // expression follows on a line of its own, after seven blanks.
        rt::writei(two, "(I2.2)", number);
        const std::string expression = ask_upper(64);
        file.line(" COURBE" + two + "(X,Y)=");
        file.line(std::string(7, ' ') + expression);
    }
    // Closes the list of curves. It is written even when NFONC is 0 and the loop has not run.
    file.line("FIN");
}

} // namespace gen2d
