// The main loop of the command-file dialogue: the file to create, the general questions, the
// keyword loop with its checks, the cancelling of a keyword, LIRE, CONT, MENU and the end.
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "gen2d/driver/zirede_internal.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

constexpr const char* point_first = " %%  PASSER PAR LE MOT CLEF POINT AVANT S.V.P.";
constexpr const char* line_first = " %%  PASSER PAR LE MOT CLEF LIGNE AVANT S.V.P.";

// Takes back the lines of the current keyword.
void drop_keyword(State& s) {
    remove_lines(s.unit, s.nlines);
    s.nlines = 0;
}

// The interpreted functions: asked until a yes or no word; yes runs the COUR dialogue.
void interpreted_functions(State& s) {
    for (;;) {
        say(" --  UTILISER LES FONCTIONS INTERPRETEES (OUI-NON-?) ?");
        std::string rep = ask_upper(4);
        if (rep[0] == '?') {
            say(" **  POUR PROJETER SUR LES LIGNES DU CONTOUR");
            say("     MOT-CLE 'LIGN' : CONSTRUCTION DES LIGNES CARACTERISTIQUES");
            say("     MOT-CLE 'RETR' : RETRIANGULATION D'UN MAILLAGE");
            say(" **  ON PEUT UTILISER LES FONCTIONS INTERPRETEES ");
            say("     OU FOURNIR LA SUBROUTINE FFRONT(I,X,Y) ");
            continue;
        }
        std::int32_t ioui = 0, ierr = 0;
        base::repons(rt::Chars{rep.data(), rep.size()}, ioui, ierr);
        if (ierr != 0) continue;
        if (ioui == 0) {
            say(" **  JOINDRE LA FUNCTION FFRONT A L'APPEL DE ZIREDE SI BESOIN EST");
            return;
        }
        const std::int32_t details = ask(s.M, Question::details) ? 1 : 0;
        std::int32_t count = 0;
        CommandFile(s.unit, count).line("COURBES");
        funcin(s.M, details, s.unit);
        return;
    }
}

// LIRE: lines of another file copied into the command file. Returns true when lines were
// copied (the cancel question follows).
bool lire(State& s) {
    drop_keyword(s);
    const LireResult r =
        lire_lines(s.M, s.unit, s.name, s.details,
                   {"(' PARAMETRE D''IMPRESSION                      (I)  IMPRE',/,"
                    "' NOM DU FICHIER A LIRE                       (A)  NOMFIC')",
                    "(' NUMERO DE LA PREMIERE LIGNE A LIRE          (I)  LIGNE1',/,"
                    "' NUMERO DE LA DERNIERE LIGNE A LIRE          (I)  LIGNE2')",
                    "(' PARAMETRE D''IMPRESSION                      (I)  IMPRE',/,"
                    "' NUMERO DE LA PREMIERE LIGNE A REPORTER      (I)  LIGNE1',/,"
                    "' NUMERO DE LA DERNIERE LIGNE A REPORTER      (I)  LIGNE2')",
                    "(' **  LE FICHIER CONTIENT ',I6,' LIGNES')", ""},
                   [](base::SuperArray& M) { return ask(M, Question::copy_lines); });
    // The copied lines may define points and lines that the dialogue does not know.
    if (r.opened) s.controles = 0;
    s.nlines = r.lines;
    return r.copied;
}

// Whether the keyword may come now (with the checks on): the message and false otherwise.
bool needs(const State& s, bool points, bool lines) {
    if (s.controles == 0) return true;
    if (points && !s.points_given) {
        say(point_first);
        return false;
    }
    if (lines && !s.lines_given) {
        say(line_first);
        return false;
    }
    return true;
}

bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

void cnvapn(base::SuperArray& M, std::string& name) {
    say(std::string(79, '*'));
    say(" CREATION CONVERSATIONNELLE DES DONNEES DE ZIREDE");
    say(std::string(79, '*'));
    say(" --  NOM DU FICHIER DE COMMANDES A CREER (A) ?");
    name.assign(72, ' ');
    base::libcar(name);
    std::int32_t unit = 0;
    base::trunit(unit);
    base::ouvris(unit, name, " ", 0);
    State s{M, unit, name};
    // A file kept with its old lines goes on after them, under their title.
    if (!savdat(unit, name)) s.file().line(quoted_cut(rt::pad(base::trava1.text(1, 17), 68)));

    if (ask(M, Question::details)) cnvma2(M);
    interpreted_functions(s);

    for (;;) {
        s.nlines = 0;
        say(" --  MOT CLEF ? ");
        const std::string answer = ask_upper(68);
        const std::string key = answer.substr(0, 4);
        const bool ending = answer[0] == 'F' || key == "CONT" || answer.substr(0, 3) == "END";
        s.details = ending ? 0 : (ask(M, Question::details) ? 1 : 0);
        // The keyword line; the keywords that the interpreter does not know take it back.
        s.file().line(quoted_cut(answer));

        bool cancel_question = false;
        if (key == "COUR") {
            funcin(M, s.details, s.unit);
        } else if (key == "POIN") {
            cnvapp(M, s.unit, s.details, s.npoint, s.controles, s.nlines);
            if (s.nlines == 0)
                s.points_given = true;
            else
                drop_keyword(s);
        } else if (key == "LIGN") {
            if (!needs(s, true, false)) {
                drop_keyword(s);
                continue;
            }
            cnvapl(M, s.unit, s.details, s.npoint, s.ndlm, s.controles, s.nlines);
            if (s.nlines == 0)
                s.lines_given = true;
            else
                drop_keyword(s);
        } else if (key == "TRIC" || key == "QUAC" || one_of(key, {"TRIA", "TRIH", "BARR"})) {
            const bool lines = key == "TRIC" || key == "QUAC" || key == "BARR";
            if (!needs(s, true, lines)) {
                drop_keyword(s);
                continue;
            }
            contour_mesher(s, key);
            cancel_question = true;
        } else if (key == "MANU") {
            if (!needs(s, true, false)) {
                drop_keyword(s);
                continue;
            }
            cnvapc(M, s.unit, s.details, s.npoint, s.controles, s.nlines);
            if (s.nlines != 0) drop_keyword(s);
        } else if (key == "OBJE" || answer.substr(0, 3) == "Q4T" ||
                   one_of(key, {"TRAN", "ROTA", "SYMD", "DILA", "RECO", "NUME", "RETR", "AFFL",
                                "ADPO", "RENE", "RENC", "REGU", "AIGU", "COUL"})) {
            operator_keyword(s, answer.substr(0, 3) == "Q4T" ? "Q4T " : key);
            cancel_question = true;
        } else if (one_of(key, {"SAUV", "DESS", "EXTR", "INTR", "TUER", "IMPR"})) {
            utility_keyword(s, key);
            if (key == "SAUV") s.save_given = true;
            cancel_question = true;
        } else if (answer.substr(0, 3) == "END" || answer.substr(0, 3) == "FIN" ||
                   answer[0] == 'F') {
            if (s.save_given || ask(M, Question::end_without_save)) {
                rt::close(s.unit);
                return;
            }
            drop_keyword(s);
        } else if (key == "LIRE") {
            cancel_question = lire(s);
        } else if (key == "CONT") {
            s.controles = ask(M, Question::checks_off) ? 0 : 1;
            drop_keyword(s);
        } else if (key == "MENU" || answer[0] == '?') {
            drop_keyword(s);
            immenu(M, s.details);
        } else {
            say(" %% MOT CLE INCONNU ");
            drop_keyword(s);
            immenu(M, s.details);
        }
        if (cancel_question && ask(M, Question::cancel)) drop_keyword(s);
    }
}

} // namespace gen2d
