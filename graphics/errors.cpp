// The error table: one message per code, four warnings that return and faults that abort.
#include "graphics/errors.h"

#include <array>
#include <string>
#include <string_view>

#include "base/info.h"
#include "base/startup.h"
#include "graphics/blocks.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"

namespace gfx {

namespace {

// Messages of codes 1 to 23, as stored: filled out with blanks.
std::string message(std::int32_t code) {
    // Entry k holds the message of code k + 1, so the order of the lines is the numbering:
    // inserting or moving one renumbers every code after it.
    static const std::array<std::string_view, 23> texts = {
        "  OVERFLOW PILE DES MATRICES",
        "  UNDERFLOW PILE DES MATRICES",
        "  OVERFLOW PILE DES NOMS DE SEGMENTS TROP D'IMBRICATIONS",
        "  UNDERFLOW PILE DES NOMS DE SEGMENTS",
        "  CE N'EST PAS LE BON DISQUE",
        "TENTATIVE D'ECRITURE SUR PERIF VIRTUEL SUR UN SEGMENT NON OPEN",
        "  LE DISQUE A INTERPRETER N'EXISTE PAS",
        "  LE FICHIER A INTERPRETER N'EXISTE PAS",
        "  LE FICHIER A INTERPRETER EST VIDE",
        " ON LIT AU DELA DU SEGMENT",
        " ERREUR GRAVE CODOP FAUX",
        "OPEN D'UN FICHIER EXISTANT ET NE CONTENANT PAS DU CODE VIRTUEL",
        "INTPRT SUR UN FICHIER NE CONTENANT PAS DU CODE VIRTUEL",
        " OVERFLOW PILE DES DESIGNATIONS",
        " UNDERFLOW PILE DES DESIGNATIONS",
        " MASQUE DE COTE NUL  (ON LE PRENS EGAL A LA FENETRE)",
        " MASQUI DE COTE NUL (ON LE PRENS EGAL A LA FENETRI)",
        " FENTRI DE COTE NUL (ON L'A PREND EGALE A L'ECRAN)",
        " PLCLP2 : TROP D'INTERSECTIONS",
        " POCLIP : TROP D'INTERSECTIONS",
        " ** ERROR LSHFT : THE NUMBER IS NEGATIF ?",
        " ** ERROR RSHFT : THE NUMBER IS NEGATIF ?",
        " FENETRE DE COTE NUL  (ON L'A PREND EGALE A L'ECRAN)",
    };
    // The blank-filled width depends on the code: 60 for code 1, 41 for codes 21 and 22, 80 for
    // the rest.
    const std::size_t width = code == 1 ? 60 : (code == 21 || code == 22) ? 41 : 80;
    // Codes start at 1 and the array at 0, so code 23 reads entry 22. There is no range check
    // here; the caller must have made it.
    return rt::pad(texts[static_cast<std::size_t>(code - 1)], width);
}

// v must point at four consecutive words, printed in their stored order.
void rectangle(std::int32_t unit, std::string_view label, const float* v) {
    rt::writel(unit, label, v[0], v[1], v[2], v[3]);
}

} // namespace

void bug3d(std::int32_t code) {
    wchari(code, rt::pad("**** ERROR IN ZEB ****", 60));
    const std::int32_t pr = base::iinfo("I");
    // This test has to come before message(): code 0 would turn into a huge unsigned index. It
    // relies on base::tilt not returning, since no return follows it.
    if (code < 1 || code > 23) {
        rt::writel(pr, "######## BUG IN BUG3D????  L=", code);
        base::tilt();
    }
    rt::writef(pr, "(A)", message(code));
    switch (code) {
    case 16:
    case 23:
        // These warnings must come back to the caller: lin3to reports code 16 and then goes on
        // with a substitute ratio.
        rectangle(pr, "     MASQUE =", &zeb5.w[1]);
        rectangle(pr, "     FENETRE=", &zeb5.w[5]);
        return;
    case 17:
    case 18:
        rectangle(pr, "     MASQUEI =", &zeb10.w.w[2]);
        rectangle(pr, "     FENETREI=", &zeb10.w.w[6]);
        return;
    default:
        base::tilt();
    }
}

} // namespace gfx
