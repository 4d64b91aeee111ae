// The keyword loop of the grid3x command-file dialogue: the file to create, the advice, the
// keyword tables and the checks of the keyword order, the cancelling of a paragraph, and the
// keywords that act on the dialogue itself (LIRE, CONT, MENU and ?) and its end (FIN, F).
#include <algorithm>
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen3d/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "gen3d/layer_stacking.h"
#include "gen3d/user_routines.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace gen3d {

using namespace dlg3; // NOLINT: the dialogue's own helpers

namespace {

// The keyword tables of the dialogue, searched in this order on the first 4 characters.
constexpr std::array<std::string_view, 5> table1 = {"POIN", "MANU", "OBJE", "MA23", "SU23"};
constexpr std::array<std::string_view, 13> table2 = {"TRAN", "ROTA", "SYMD", "SYMP", "DILA",
                                                     "RECO", "Q4T ", "RETR", "TETR", "ADPO",
                                                     "RENC", "RENE", "COUL"};
constexpr std::array<std::string_view, 13> table3 = {"SAUV", "FIN ", "F   ", "LIRE", "CONT",
                                                     "INTR", "TUER", "IMPR", "MENU", "?   ",
                                                     "NUME", "DESS", "EXTR"};

// The position of KEY in TABLE from 1, 0 when absent.
template <std::size_t N>
std::int32_t position(const std::array<std::string_view, N>& table, std::string_view key) {
    const auto it = std::find(table.begin(), table.end(), key);
    return it == table.end() ? 0 : static_cast<std::int32_t>(it - table.begin()) + 1;
}

constexpr const char* cancel_question = "(' --  ANNULER CE PARAGRAPHE (OUI-NON) ?')";

// Takes back the lines of the current paragraph.
void drop_paragraph(State& s) {
    gen2d::dlg::remove_lines(s.unit, s.nlines);
    s.nlines = 0;
}

// Whether the keyword may come now (with the checks on): the message naming the keyword to
// give first, and false, otherwise.
bool allowed(const State& s, std::string_view key) {
    if (s.controles == 0) return true;
    const char* first = nullptr;
    if (key == "MANU" && !s.points_given) first = " POIN ";
    // The layer stacking and the mapping work on a mesh already in memory: read by INTR or
    // made by an earlier paragraph of the file.
    if ((key == "MA23" || key == "SU23") && !s.mesh_given) first = " INTR ";
    if (first == nullptr) return true;
    rt::writef(printer(), "(' %%  PASSER PAR LE MOT CLEF ',A,' AVANT S.V.P.')", first);
    return false;
}

// The paragraphs whose keyword leaves a mesh in memory once the paragraph stays.
bool makes_mesh(std::string_view key) {
    return position(table1, key) != 0 || position(table2, key) != 0 || key == "NUME" ||
           key == "EXTR";
}

// LIRE: lines of another file copied into the command file. Returns true when lines were
// copied (the cancel question follows).
bool lire(State& s) {
    drop_paragraph(s);
    const gen2d::dlg::LireResult r = gen2d::dlg::lire_lines(
        s.M, s.unit, s.name, s.details,
        {"(' PARAMETRE D'' IMPRESSION            (I)  IMPRE',/,"
         "' NOM DU FICHIER A LIRE              (A)  NOMFIC')",
         "(' NUMERO DE LA PREMIERE LIGNE A LIRE (I)  LIGNE1',/,"
         "' NUMERO DE LA DERNIERE LIGNE A LIRE (I)  LIGNE2')",
         "(' PARAMETRE D'' IMPRESSION                (I)  IMPRE',/,"
         "' NUMERO DE LA PREMIERE LIGNE A REPORTER (I)  LIGNE1',/,"
         "' NUMERO DE LA DERNIERE LIGNE A REPORTER (I)  LIGNE2')",
         "(' LE FICHIER CONTIENT ',I6,' LIGNES')",
         "(' %% ERREUR CNVAP3 : MAUVAISE OUVERTURE DE FICHIER')"},
        [](base::SuperArray&) {
            return asked("(' -- REPORTER CERTAINES DE CES LIGNES (OUI-NON) ?')");
        });
    s.nlines = r.lines;
    return r.copied;
}

} // namespace

void cnvap3(base::SuperArray& M, std::string& name) {
    rt::writef(printer(),
               "(79('*'),/,' CREATION CONVERSATIONNELLE DES DONNEES DE APNOP3',/,79('*'))");
    say(" --  NOM DU FICHIER DE DONNEES A CREER (A) ? ");
    name.assign(72, ' ');
    base::libcar(name);
    std::int32_t unit = 0;
    base::trunit(unit);
    base::ouvris(unit, name, " ", 0);
    State s{M, unit, name};
    // A file kept with its old lines goes on after them, under their title.
    const bool kept = gen2d::savdat(unit, name);
    say(" **  ECRIRE EN MAJUSCULES S.V.P. ");
    say("");
    if (!kept) s.file().line(gen2d::dlg::quoted_cut(rt::pad(base::trava1.text(1, 17), 68)));
    if (asked("(' **  QUELQUES CONSEILS (OUI-NON) ?')")) cnvma4(M);

    for (;;) {
        s.nlines = 0;
        say(" --  MOT CLEF ? ");
        const std::string answer = ask_upper(68);
        const std::string key = answer.substr(0, 4);
        const std::int32_t in1 = position(table1, key), in2 = position(table2, key);
        const std::int32_t in3 = position(table3, key);
        const bool known = in1 != 0 || in2 != 0 || in3 != 0;
        if (!known) say(" %% MOT CLE INCONNU ");
        const bool quiet = key == "FIN " || key == "CONT" || key == "F   ";
        s.details = quiet ? 0 : (asked("(' --  DES DETAILS (OUI-NON) ?')") ? 1 : 0);
        if (!known) {
            immen3(M, s.details);
            continue;
        }
        // The keyword line, its first characters as the interpreter compares them.
        s.file().line(gen2d::dlg::quoted_cut(answer));
        if (!allowed(s, key)) {
            drop_paragraph(s);
            continue;
        }

        bool cancel = false;
        if (key == "POIN") {
            // The points that MANU may use are those of the last POIN completed.
            std::int32_t npoint = 0;
            cnva3p(M, s.unit, s.details, npoint, s.controles, s.nlines);
            if (s.nlines == 0) {
                s.points_given = true;
                s.npoint = npoint;
            } else {
                drop_paragraph(s);
            }
        } else if (key == "MANU") {
            cnva3c(M, s.unit, s.details, s.npoint, s.controles, s.nlines);
            if (s.nlines == 0)
                s.mesh_given = true;
            else
                drop_paragraph(s);
        } else if (key == "MA23") {
            ma23dw(M, 1, s.unit, s.nlines, xyz23, xyz33);
            cancel = true;
        } else if (in2 >= 1 && in2 <= 6) {
            cnva3g(M, s.unit, s.details, 2, in2, s.controles, s.nlines);
            cancel = true;
        } else if (key == "NUME") {
            cnva3g(M, s.unit, s.details, 3, in3, s.controles, s.nlines);
            cancel = true;
        } else if (key == "FIN " || key == "F   ") {
            if (s.save_given || asked("(' --  SORTIR SANS APPELER ''SAUV'' (OUI-NON) ?')")) {
                rt::close(s.unit);
                return;
            }
            drop_paragraph(s);
        } else if (key == "LIRE") {
            cancel = lire(s);
        } else if (key == "CONT") {
            drop_paragraph(s);
            s.controles = asked("(' -- SUPPRIMER LES CONTROLES (OUI-NON) ?')") ? 0 : 1;
        } else if (key == "MENU" || key == "?   ") {
            drop_paragraph(s);
            immen3(M, s.details);
        } else if (!paragraph(s, key)) {
            drop_paragraph(s);
        } else {
            cancel = true;
        }
        if (!cancel) continue;
        if (asked(cancel_question))
            drop_paragraph(s);
        else if (makes_mesh(key))
            s.mesh_given = true;
    }
}

} // namespace gen3d
