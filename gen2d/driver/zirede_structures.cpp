// The structure keywords of the interpreter: SAUV, INTR, TUER, IMPR, DESS, EXTR, FIN and F.
#include <algorithm>
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "gen2d/driver/zirede.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/sauver.h"
#include "gen2d/operators/trcoac.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace gen2d {

namespace {

// File names of SAUV and INTR are 35 characters long.
std::string read_file_name() {
    // The gen2d:: prefix is needed: inside the unnamed namespace the plain name finds this
    // function, which takes no argument, and hides the one that takes the length.
    return gen2d::read_file_name(35);
}

} // namespace

// Works in three stages: the answers are read in the order level, table count, file name; the
// tables are attached to the structure in M; only then is the file opened, written and closed.
void kw_sauv(base::SuperArray& M, ZiredeState& s) {
    const int imp = printer_unit();
    const std::int32_t ninopo = read_int();
    const std::int32_t ntnopo = read_int();
    const std::string name = read_file_name();
    check_table_count("ZIREDE", ntnopo);
    if (print_level() > 1) {
        rt::writef(imp, "(' NIVEAU DE LA S.D. NOPO                 ( NINOPO ) :',I6)", ninopo);
        rt::writef(imp, "(' NOM DU FICHIER NOPO                  ( NOM_NOPO ) : ',A)", name);
        rt::writef(imp, "(' NOMBRE DE TABLEAUX A ASSOCIER EN PLUS  ( NTNOPO ) :',I6)", ntnopo);
    }
    // The tables are read and accepted first: a refused one leaves no file behind, and an
    // existing file of that name untouched.
    attach_before_saving(M, "NOPO", ninopo, ntnopo, s.curve_file ? 1 : 0);
    const std::int32_t unit = open_mesh_file(name, "UNFORMATTED");
    write_saved(M, "NOPO", unit, ninopo, base::sd_table(base::alnopo), base::NTAB_NOPO);
    rt::close(unit);
    if (print_level() >= 3) base::imnopo(M, 0, ninopo, print_level());
}

// The file must already exist, since it is opened with OLD. intrno loads it at level NINOPO and
// reports restored curves through ncourb.
void kw_intr(base::SuperArray& M, ZiredeState& s) {
    const int imp = printer_unit();
    const std::int32_t ninopo = read_int();
    const std::string name = read_file_name();
    const std::int32_t unit = open_mesh_file(name, "OLD,UNFORMATTED");
    if (print_level() > 1) {
        rt::writef(imp, "(' MISE EN MEMOIRE CENTRALE DE LA S.D. DE NOM : ',A)", name);
        rt::writef(imp, "(' DE NIVEAU :',I6)", ninopo);
    }
    // icourb becomes 1 whatever the number restored: ncourb = 7 still gives 1, so after INTR it
    // tells that curves exist, not how many.
    std::int32_t ncourb = 0;
    intrno(M, ninopo, unit, base::sd_table(base::alnopo), ncourb, s.curve_file ? 1 : 0, s.nslots);
    // A mesh without saved curves leaves the curves already compiled in this file in force.
    if (ncourb != 0) s.icourb = 1;
}

void kw_tuer(base::SuperArray& M) {
    const int imp = printer_unit();
    const std::int32_t nbre = read_int();
    if (nbre == 0) return;
    if (print_level() > 1)
        rt::writef(imp, "(' NOMBRE DE S.D. EN MEMOIRE CENTRALE A TUER( NBRE ) :',I6,/)", nbre);
    // Each structure is freed before the next level is read, so the earlier ones are gone even if
    // a later answer cannot be read.
    for (std::int32_t k = 1; k <= nbre; ++k) {
        const std::int32_t level = read_int();
        if (print_level() > 2)
            rt::writef(imp, "(' LA S.D. DE NIVEAU :',I6,' EST SUPPRIMEE DES TABLES')", level);
        base::tuersd(M, "NOPO", level, 0);
    }
}

void kw_impr(base::SuperArray& M) {
    const std::int32_t ninopo = read_int();
    base::imnopo(M, 0, ninopo, print_level());
}

// The four answers must be consumed even so, or the reader would meet them where it expects the
// next keyword.
void kw_dess() {
    // ITERM1, ITERM2, IOPT, NINOPO: read and ignored.
    for (int k = 0; k < 4; ++k)
        (void)read_int();
}

void kw_extr(base::SuperArray& M) {
    const std::int32_t ninope = read_int();
    const std::int32_t ninops = read_int();
    std::int32_t nbref = read_int();
    if (nbref == 0) return;
    nbref = std::min(nbref, 100);
    std::array<std::int32_t, 100> noref{};
    for (std::int32_t k = 0; k < nbref; ++k)
        noref[static_cast<std::size_t>(k)] = read_int();
    // noref is passed whole, so nbref tells how many entries count: with 3 references, entries 3
    // to 99 are only the initial zeros.
    ops::trcoac(M, noref, nbref, 0, ninope, 0, ninops);
}

// Releases the arrays and the curve file of one command file. The flags in s are not reset, so
// another command file needs a fresh state.
void kw_fin(base::SuperArray& M, ZiredeState& s) {
    base::tuer(":COO", M);
    base::tuer(":RPC", M);
    base::tuer(":INT", M);
    base::tuer(":RAI", M);
    if (s.nbrint > 0) base::tuer(":NUI", M);
    if (s.lines) {
        base::tuer(":COL", M);
        base::tuer(":LIG", M);
    }
    if (s.curve_file) {
        rt::close(formula::comcou.record_unit());
        formula::comcou.record_unit() = 0;
    }
    // The table itself is tested, not a flag of s, so it is freed whichever keyword created it.
    // With entries at 0, defined_curves no longer looks into it.
    if (formula::comcou.entries() != 0) {
        base::tuer(":COU", M);
        formula::comcou.entries() = 0;
        formula::fonter(M);
    }
    if (print_level() > 0)
        rt::writef(printer_unit(), "(1X,78('&'),/,' FIN DU MODULE ZIREDE  ',/,1X,78('&'),/)");
}

} // namespace gen2d
