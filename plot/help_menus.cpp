/*
 * Prints, on the listing unit and in French whatever the legend language, the keys of one plot
 * loop, chosen by comparing the loop's name with two fixed ten-character names.
 */
#include "plot/help_menus.h"

#include <string>

#include "base/info.h"
#include "plot/driver.h"
#include "runtime/format.h"

namespace plot {

void trmenu(std::string_view key, std::int32_t word) {
    const int imp = base::iinfo("IMPRIMANTE");
    auto line = [&](std::string_view text) { rt::writef(imp, "(A)", text); };
    // The names compared below end with a blank, so a key given as "PLOTMX 2D" matches only once
    // it is padded to 10.
    const std::string k = padded(key, 10);
    if (k == "PLOTMX 2D ") {
        line(" 0 : FINIR");
        line(" 1 : CONTINUER  ==> RETOUR MENU GENERAL");
        line(" 2 : VUE SUIVANTE");
        line(" 3 : VUE PRECEDENTE");
        line(" 4 : RAFRAICHIR");
        line(" 5 : ZOOM AVANT EN CLIQUANT");
        line(" M : ZOOM AVANT MANUEL");
        line(" 6 : ZOOM ARRIERE");
        // The deformed picture's key legend in trlege blanks the same key. In the 3D list WORD has
        // no effect, and 6 defines a section instead of zooming out.
        if (word == 0) line(" 7 : BOUGER LE POINT DESIGNE");
        line(" 8 : DECLENCHER UN SOFTCOPIE");
        line(" 9 : DECLENCHER UN HARDCOPIE");
    } else if (k == "PLOTMX 3D ") {
        line(" 0 : FINIR");
        line(" 1 : CONTINUER  ==> RETOUR MENU GENERAL");
        line(" 2 : VUE SUIVANTE");
        line(" 3 : VUE PRECEDENTE");
        line(" 4 : RAFRAICHIR");
        line(" 5 : ZOOM AVANT EN CLIQUANT");
        line(" 6 : DEFINIR UNE SECTION");
        line(" D : ROTATION VERS LA DROITE");
        line(" G : ROTATION VERS LA GAUCHE");
        line(" H : ROTATION VERS LE HAUT");
        line(" B : ROTATION VERS LE BAS");
        line(" + : ON SE RAPPROCHE");
        line(" - : ON S'ELOIGNE");
        line(" 8 : DECLENCHER UN SOFTCOPIE");
        line(" 9 : DECLENCHER UN HARDCOPIE");
    } else {
        rt::writef(imp, "(A,A)", " %% WARNING TRMENU : PAS DE HELP POUR ", k);
    }
}

} // namespace plot
