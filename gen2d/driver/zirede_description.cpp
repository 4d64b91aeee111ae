// The description keywords of the interpreter (POIN, LIGN, COUR) and the parameter reading of
// the meshers that work from the lines.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/reader_blocks.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "gen2d/driver/mesher_keywords.h"
#include "gen2d/driver/points.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/curve_table.h"
#include "gen2d/mesh/keyword_values.h"
#include "runtime/format.h"

namespace gen2d {

void kw_cour(base::SuperArray& M, ZiredeState& s) {
    s.icourb = 1;
    // The formula language and the curve table are set up once per command file: an INTR that
    // has already reloaded curves leaves them in place, and this COUR adds to them.
    if (s.nslots == 0) {
        std::int32_t ierr = 0;
        formula::fonini(M, FORMULA_WORDS, ierr);
        if (ierr != 0) base::stop_error();
        create_curve_table(M);
    }
    s.nslots = CURVE_SLOTS;
    // The first COUR of the file opens the curve-record file, on which the definitions read
    // from now on are recorded for SAUV; at a print level above 2 they are also echoed (the
    // echo value and the reader's echo flag set together, as the reader's echo command does).
    if (!s.curve_file) {
        s.echo = base::trava1.w[31];
        s.reader_echo = base::lib001.echo();
        if (print_level() > 2) {
            base::trava1.w[31] = 1;
            base::lib001.echo() = 1;
        }
        std::int32_t unit = 0;
        base::trunit(unit);
        base::ouvris(unit, " ", "SCRATCH,UNFORMATTED", 0);
        formula::comcou.record_unit() = unit;
    }
    formula::comcou.entries() = CURVE_SLOTS;
    std::int32_t ierr = 0;
    formula::fonden(M, formula::comcou.address(), formula::comcou.entries(), ierr);
    s.curve_file = true;
    base::trava1.w[31] = s.echo;
    base::lib001.echo() = s.reader_echo;
    // A definition that did not compile leaves its curve undefined: the run ends here, after
    // the compiler's messages.
    if (ierr != 0) base::stop_error();
}

void kw_poin(base::SuperArray& M, ZiredeState& s) {
    s.npoint = read_points(M, 2, "ZIREDE");
    s.points = true;
}

void kw_lign(base::SuperArray& M, ZiredeState& s) {
    if (!s.points) {
        rt::writef(printer_unit(), "(A)", " %% ERREUR ZIREDE : POINTS NON FOURNIS");
        base::stop_error();
    }
    base::tuer(":INT", M);
    base::tuer(":RAI", M);
    const std::int32_t ndlm = read_int();
    if (print_level() > 1) rt::writef(printer_unit(), "(' IL Y A ',I6,' LIGNES ')", ndlm);
    read_lines(M, ndlm, s.npoint, s.icourb, s.ffront, s.ncurv);
    s.lines = true;
}

void kw_mesher(base::SuperArray& M, ZiredeState& s, std::string_view keyword) {
    const int imp = printer_unit();
    const std::int32_t niveau = read_int();
    const std::int32_t nudsd = read_int();
    const std::int32_t nbreli = read_int();
    const std::int32_t fourth = read_int(); // NS1L, or NPROPA for TRIA and TRIH
    std::vector<std::int32_t> nolo;
    if (nbreli != 0) {
        std::int32_t ilsd = 0, iexist = 0;
        base::readre(1, ":LSD", ilsd, nbreli, M, iexist);
        read_values(1, M.ints(ilsd, nbreli));
        const auto v = M.ints(ilsd, nbreli);
        nolo.assign(v.begin(), v.end());
    }
    if (print_level() > 2) {
        rt::writef(imp, "(' NUMERO DU SOUS-DOMAINE     ( NUDSD ) :',I6)", nudsd);
        const std::int32_t first = nolo.empty() ? 0 : nolo.front();
        if (fourth > 0)
            rt::writef(imp, "(' DOMAINE A GAUCHE DE LA LIGNE ',I4,' ( NS1L1 ) :',I6)", first,
                       fourth);
        else
            rt::writef(imp, "(' DOMAINE A DROITE DE LA LIGNE ',I4,' ( NS1L1 ) :',I6)", first,
                       fourth);
        rt::writef(imp, "(' LISTE DES ',I5,' LIGNES DU CONTOUR  :',(T40,6I6))", nbreli, nolo);
    }
    mesh_contour(M, keyword, niveau, nudsd, nbreli, fourth, s.lines, s.npoint, s.nbrint, s.npcont);
    s.regu_points = std::max(s.nbrint, 0);
}

} // namespace gen2d
