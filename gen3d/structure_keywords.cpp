// The structure keywords of the grid3x interpreter: SAUV, INTR, TUER, IMPR, DESS, EXTR, FIN
// and F. Every mesh is a NOPO in M, named by its level.
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/nopo_checks.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/typed_answers.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/sauver.h"
#include "gen3d/apnop3_internal.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace gen3d {

namespace {

// File names of SAUV and INTR are 72 characters long, as typed.
std::string read_file_name() {
    return gen2d::read_file_name(72);
}

using gen2d::open_mesh_file;

} // namespace

void kw_sauv(base::SuperArray& M) {
    const int imp = base::iinfo("I");
    const std::int32_t ninopo = gen2d::read_int();
    const std::int32_t ntnopo = gen2d::read_int();
    const std::string name = read_file_name();
    gen2d::check_table_count("APNOP3", ntnopo);
    if (print_level() > 1)
        rt::writef(imp,
                   "(' NIVEAU DU FICHIER NOPO          ( NINOPO ) :',I6,/,' NOM DU FICHIER NOPO  "
                   "         ( NOM_NOPO ) : ',A,/,' NOMBRE DE TABLEAUX ASSOCIES     ( NTNOPO ) :',"
                   "I6)",
                   ninopo, name, ntnopo);
    // The tables are read and accepted before the file is opened: a refused one leaves no
    // file behind, and an existing file of that name untouched.
    gen2d::attach_before_saving(M, "NOPO", ninopo, ntnopo, 0);
    const std::int32_t unit = open_mesh_file(name, "UNFORMATTED");
    gen2d::write_saved(M, "NOPO", unit, ninopo, base::sd_table(base::alnopo), base::NTAB_NOPO);
    rt::close(unit);
    if (print_level() > 2) base::imnopo(M, 0, ninopo, print_level());
}

void kw_intr(base::SuperArray& M) {
    const std::int32_t ninopo = gen2d::read_int();
    const std::string name = read_file_name();
    const std::int32_t unit = open_mesh_file(name, "OLD,UNFORMATTED");
    if (print_level() > 1)
        rt::writef(base::iinfo("I"),
                   "(' MISE EN MEMOIRE CENTRALE DE LA SD NOPO DE NOM : ',A,/,' DE NIVEAU :',I6)",
                   name, ninopo);
    const auto table = base::sd_table(base::alnopo);
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "NOPO", unit, ninopo, table, base::NTAB_NOPO, nomxtb, iadxtb);
    rt::close(unit);
    base::check_read_nopo(M, table, "APNOP3");
}

void kw_tuer(base::SuperArray& M) {
    const int imp = base::iinfo("I");
    const std::int32_t nbre = gen2d::read_int();
    if (nbre == 0) return;
    if (print_level() > 1)
        rt::writef(imp, "(' NOMBRE DE SD NOPO EN MEMOIRE CENTRALE A TUER  ( NBRE ) :',I6,/)", nbre);
    for (std::int32_t k = 1; k <= nbre; ++k) {
        const std::int32_t level = gen2d::read_int();
        if (print_level() > 2)
            rt::writef(imp, "(' LA SD NOPO DE NIVEAU :',I6,' EST SUPPRIMEE DES TABLES')", level);
        base::tuersd(M, "NOPO", level, 1);
    }
}

// IMPR, DESS and EXTR read and do what they do in grid2x.
void kw_impr(base::SuperArray& M) {
    gen2d::kw_impr(M);
}

void kw_dess() {
    gen2d::kw_dess();
}

void kw_extr(base::SuperArray& M) {
    gen2d::kw_extr(M);
}

void kw_fin(base::SuperArray& M) {
    base::tuer(":COO", M);
    base::tuer(":RPC", M);
}

} // namespace gen3d
