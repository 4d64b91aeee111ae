/*
 * Prints a banner, then repeats a prompt whose answer selects creation, execution or the end. Both
 * working branches store a job title through titre before they call the program's own callback.
 * Execution also moves the reader onto a command file while its callback runs.
 */
#include "gen2d/driver/menu.h"

#include <string>

#include "base/file_units.h"
#include "base/info.h"
#include "base/reader.h"
#include "base/reader_entry.h"
#include "base/typed_answers.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/zirede.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace gen2d {

namespace {

// Asks for a command file until one opens; its unit.
std::int32_t open_command_file(int imp) {
    for (;;) {
        rt::writef(imp, "(A)", " -- NOM DU FICHIER DE COMMANDES ? ");
        std::string name(72, ' ');
        // The 72 blanks set how many characters are read.
        base::libcar(name);
        std::int32_t unit = 0;
        base::trunit(unit);
        std::int32_t status = 0;
        // OLD requires an existing file, so a wrong name gives a nonzero status and the question
        // is asked again.
        base::ouvrir(unit, name, "OLD", 0, status);
        if (status == 0) return unit;
    }
}

// E: the file is read from its start, its title stored, its keywords run; then the reader
// goes back to the unit read before.
void execute(const MenuEntries& entries, int imp) {
    const std::int32_t unit = open_command_file(imp);
    rt::rewind(unit);
    base::lecteu(unit);
    std::string title(entries.title_length, ' ');
    // This title comes from the command file, because lecteu has already switched the reader to
    // it.
    base::libmaj(title);
    titre(title);
    entries.interpret();
    rt::close(unit);
    base::libcom("RETOUR");
}

} // namespace

void run_menu(const MenuEntries& entries) {
    const int imp = base::iinfo("IMPRIMANTE");
    rt::writef(imp, entries.banner);
    for (;;) {
        rt::writef(imp, "(/,' -- CREATION DU DATA  =-=  EXECUTION MODULE (DATA EXISTANT)  =-=  "
                        "FIN  =-=  ?',/,4X,'-',22X,'-',38X,'-',/)");
        std::string answer(20, ' ');
        base::libmaj(answer);
        // END also begins with E, so it is tested apart: "ENDING" finishes, while "EN" executes.
        const bool end = answer.substr(0, 3) == "END";
        if (answer[0] == 'C') {
            rt::writef(imp, "(A)", " -- TITRE DU TRAVAIL ( 20 CARACTERES AU PLUS ) ? ");
            std::string title(20, ' ');
            base::libmaj(title);
            titre(title);
            entries.create();
        } else if (answer[0] == 'E' && !end) {
            execute(entries, imp);
        } else if (answer[0] == 'F' || end) {
            return;
        } else {
            // A blank answer ends here too, and the menu is shown again.
            rt::writef(imp, "(' %% ERREUR ',A,' : REPONSE INCORRECTE ',/)", entries.routine);
        }
    }
}

void apnopw(base::SuperArray& M, Ffront ffront) {
    // The callbacks may capture by reference because they run only inside run_menu, while M and
    // ffront are alive.
    run_menu({"(1X,15('*'),/,' APPEL DE ZIREDE : ( MAILLAGE 2D ) ',/,1X,15('*'),/)", "APNOPW", 72,
              [&] {
                  std::string name(72, ' ');
                  cnvapn(M, name);
              },
              [&] { zirede(M, ffront); }});
}

} // namespace gen2d
