// Output file naming: a free unit, a name that does not exist yet, a file created new.
#include "graphics/file_naming.h"

#include <string>

#include "base/file_units.h"
#include "graphics/dialogue.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace gfx {

namespace {

bool unit_open(int unit) {
    rt::Inquiry q;
    rt::inquire(unit, q);
    return q.opened;
}

bool file_exists(const std::string& name) {
    rt::Inquiry q;
    rt::inquire(name, q);
    return q.exists;
}

// Opens the file new (created exclusively): the status of the open.
std::int32_t open_new(std::int32_t unit, const std::string& name) {
    std::int32_t iostat = 0;
    // The base opening takes names of up to 80 characters; a longer one is opened the same way
    // by the runtime, so that the file opened is the one whose name was checked.
    if (name.size() <= 80) {
        base::ouvrir(unit, name, "FORMATTED,NEW", 0, iostat);
    } else {
        rt::OpenSpec spec;
        spec.file = name;
        spec.status = "NEW";
        spec.form = "FORMATTED";
        iostat = rt::open(unit, spec);
    }
    return iostat;
}

} // namespace

void getunf(std::int32_t& unit, std::string& name, std::string_view suffix) {
    unit = 99;
    while (unit_open(unit)) {
        if (unit == 7) {
            wchars("GETUNF:FATAL ERREUR PAS D'ETIQUETTE LIBRE");
            wchars(name);
            unit = 0;
            return;
        }
        --unit;
    }
    const std::string prefix(rt::trim(name));
    std::string suf(rt::trim(suffix));
    if (suf.empty()) suf = " ";
    std::int32_t k = 0;
    for (;;) {
        if (k == 0) {
            name = prefix + suf;
        } else {
            std::string digits(4, ' ');
            rt::writei(digits, "(I4.4)", k);
            name = prefix + digits + suf;
        }
        const std::string path(rt::trim(name));
        if (path.empty()) {
            // No prefix and no suffix: there is no name to create (the unit alone would
            // name a default file).
            wchars("GETUNF:FATAL ERREUR PAS DE NOM DE FICHIER");
            unit = 0;
            return;
        }
        if (file_exists(path)) {
            ++k;
            if (k > 9999) {
                wchars("GETUNF:FATAL ERREUR TOUS LES FICHIERS EXISTENT");
                wchars(name);
                unit = 0;
                return;
            }
            if (k % 100 == 0) wchari(k, " ESSAIS DE CRATION DE NOMS DANS GETUNF");
            continue;
        }
        if (open_new(unit, path) == 0) return;
        rt::writel(6, "## VERIFICATION LOUPEE, INQUIRE PAS FIABLE POUR \"" + path + "\"");
        rt::writel(6, "      OU PAS DE DROITS EN ECRITURE ......");
        rt::close(unit);
        ++k;
        if (k > 9) {
            wchars("GETUNF:FATAL ERREUR PAS DE DROITS EN ECRITURE");
            wchars(name);
            unit = 0;
            return;
        }
    }
}

} // namespace gfx
