#include "gen2d/mesh/sauver.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/nopo_checks.h"
#include "base/reader.h"
#include "base/reader_entry.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "gen2d/mesh/curve_table.h"
#include "gen2d/mesh/keyword_values.h"
#include "runtime/format.h"
#include "runtime/io_items.h"
#include "runtime/units.h"

namespace gen2d {

namespace {

// Words of the saved table of a structure: 3 the descriptor's address, 5-7 the name word,
// address and length of its attached-array list.
constexpr int tab_desc_addr = 3;
constexpr int tab_list_name = 5;
constexpr int tab_list_addr = 6;
constexpr int tab_list_len = 7;

std::span<const std::int32_t> int_values(base::SuperArray& M, std::int32_t iadr, std::int32_t n) {
    return M.ints(iadr, n);
}

} // namespace

void typmot(std::int32_t ntype, std::int32_t& nw) {
    nw = (ntype == 5 || ntype == 6) ? 2 : ntype == 7 ? 4 : 1;
}

namespace {

// The values of the table NOM of type NTYPE and LONG words, read into the array of that name
// (an existing array of that name, type and length is reused in place); IADR its address.
void read_table_values(base::SuperArray& M, std::int32_t ntype, std::int32_t& iadr,
                       std::int32_t long_, std::int32_t nom) {
    std::int32_t iexist = 0;
    base::readre(ntype, base::char4(nom), iadr, long_, M, iexist);

    const int imp = base::iinfo("I");
    const bool show = base::trava1.bavard() >= 3;
    const auto words = M.ints(iadr, long_);
    switch (ntype) {
    case 2:
        read_values(2, words);
        if (show)
            rt::writef(imp, "(' NOM',2X,A4,' TYPE ',I2,' VALEURS',(T30,4E15.7))", nom, ntype,
                       M.reals(iadr, long_));
        break;
    case 3:
        read_values(3, words);
        if (show) {
            std::vector<rt::Logical> l;
            for (auto w : words)
                l.push_back({w});
            rt::writef(imp, "(' NOM',2X,A4,' VALEURS',(T20,15L4))", nom, l);
        }
        break;
    case 4:
        read_values(4, words);
        if (show)
            rt::writef(imp, "(' NOM',2X,A4,' VALEURS',(T20,15A4))", nom,
                       int_values(M, iadr, long_));
        break;
    case 5:
    case 7:
        read_values(5, words);
        if (show)
            rt::writef(imp,
                       ntype == 5 ? "(' NOM',2X,A4,' VALEURS',(T20,3D20.12))"
                                  : "(' NOM',2X,A4,' VALEURS',(T20,2D20.12))",
                       nom, M.dbles(iadr, long_));
        break;
    case 6:
        read_values(2, words);
        if (show)
            rt::writef(imp, "(' NOM',2X,A4,' VALEURS',(T20,4E15.7))", nom, M.reals(iadr, long_));
        break;
    default:
        // 0, 1 and every other code: integers.
        read_values(1, words);
        if (show)
            rt::writef(imp, "(' NOM',2X,A4,' VALEURS',(T20,5I12))", nom,
                       int_values(M, iadr, long_));
        break;
    }
}

} // namespace

void lectab(base::SuperArray& M, std::int32_t& ntype, std::int32_t mode, std::int32_t& iadr,
            std::int32_t& long_, std::int32_t& nom) {
    // MODE -1: the name is read too; otherwise NOM holds it on entry.
    if (mode == -1) nom = read_word();
    ntype = read_int();
    long_ = read_int();
    read_table_values(M, ntype, iadr, long_, nom);
}

void cotasd(base::SuperArray& M, std::int32_t ntab, std::int32_t nbtab, std::int32_t nomat,
            std::int32_t& iadat, std::int32_t& lat) {
    const std::int32_t kept = std::max(0, nbtab - std::max(ntab, 0));
    // The entries already listed are kept across a growth, which does not keep contents.
    std::vector<std::int32_t> old;
    const std::int64_t kept_words =
        std::min<std::int64_t>(std::int64_t{base::SD_ENTRY_WORDS} * kept, std::max(lat, 0));
    if (kept_words > 0 && iadat > 0) {
        const auto v = M.ints(iadat, kept_words);
        old.assign(v.begin(), v.end());
    }
    const std::int64_t wanted =
        std::max<std::int64_t>(lat, std::int64_t{base::SD_ENTRY_WORDS} * nbtab);
    lat = static_cast<std::int32_t>(
        std::min<std::int64_t>(wanted, std::numeric_limits<std::int32_t>::max()));
    std::int32_t iexist = 0;
    base::readre(1, base::char4(nomat), iadat, lat, M, iexist);
    for (std::size_t k = 0; k < old.size(); ++k)
        M[iadat + static_cast<std::int64_t>(k)] = old[k];

    for (std::int32_t k = 1; k <= ntab; ++k) {
        const std::int32_t e = nbtab - ntab + k;
        const std::int64_t entry = iadat + std::int64_t{base::SD_ENTRY_WORDS} * (e - 1);
        std::int32_t ntype = 0, iadr = 0, long_ = 0;
        // A table named like an array of the structure itself (same first three characters
        // as its attached-array list) would replace that array: refused.
        std::int32_t nom = read_word();
        if (base::char4(nom).substr(0, 3) == base::char4(nomat).substr(0, 3)) {
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR COTASD : LE TABLEAU ',A4,' PORTE LE NOM D''UN TABLEAU DE LA "
                       "S.D.')",
                       nom);
            base::stop_error();
        }
        ntype = read_int();
        long_ = read_int();
        // A name already listed, by this SAUV or an earlier one, is the same array: with the
        // same type and length it is reused in place and takes the new values, and the file
        // reads back. With another type or length it would be moved under the entry that lists
        // it, and the file could not be read back: refused before anything is written.
        for (std::int64_t other = iadat; other < entry; other += base::SD_ENTRY_WORDS) {
            if (M[other] != nom || (M[other + 3] == ntype && M[other + 2] == long_)) continue;
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR COTASD : LE TABLEAU ',A4,' EST DEJA ASSOCIE A LA S.D.',/,"
                       "' AVEC LE TYPE',I6,' ET LA LONGUEUR',I12)",
                       nom, M[other + 3], M[other + 2]);
            base::stop_error();
        }
        read_table_values(M, ntype, iadr, long_, nom);
        M[entry] = nom;
        M[entry + 1] = iadr;
        M[entry + 2] = long_;
        M[entry + 3] = ntype;
        // The title: blank until the answer fills it.
        const auto title = M.ints(entry + 4, 18);
        std::fill(title.begin(), title.end(), base::ichar4("    "));
        read_values(4, title);
        if (base::iinfo("BAVARD") > 2)
            rt::writef(base::iinfo("I"), "(/,' LE TABLEAU',I6,' CONTIENT : ',18A4)", k,
                       M.ints(entry + 4, 18));
    }
}

namespace {

// The saved table of the structure NOM of level NIVEAU: its address and length; a level without
// a structure gets its message and a plain stop.
std::int32_t saved_table(base::SuperArray& M, std::string_view nom, std::int32_t niveau,
                         std::int32_t& lt) {
    std::int32_t itype = 0, iad = 0, ierr = 0;
    lt = 0;
    base::trouve(itype, base::char4(base::sd_table_name(nom, niveau)), iad, lt, ierr, M);
    if (iad == 0) {
        rt::writef(base::iinfo("I"),
                   "(/,' %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU ',I6,' N''EXISTE PAS ',/)",
                   niveau);
        base::stop_error();
    }
    return iad;
}

} // namespace

void attach_before_saving(base::SuperArray& M, std::string_view nom, std::int32_t niveau,
                          std::int32_t ntnopo, std::int32_t curve_file) {
    std::int32_t lt = 0;
    const std::int32_t iad = saved_table(M, nom, niveau, lt);
    auto tab = [&](int k) -> std::int32_t& { return M[iad + k - 1]; };
    // A mesh whose coordinates are not all finite numbers is never saved.
    if (const std::int64_t p = base::nonfinite_point(M, M.ints(iad, lt)); p != 0) {
        rt::writef(base::iinfo("I"),
                   "(/,' %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU ',I6,' A UNE COORDONNEE NON "
                   "FINIE AU POINT',I10,/)",
                   niveau, static_cast<long long>(p));
        base::stop_error();
    }

    if (ntnopo != 0) {
        const std::int32_t desc = tab(tab_desc_addr);
        const std::int32_t nass = M[desc + 31];
        std::int32_t iadat = tab(tab_list_addr);
        std::int32_t lat = tab(tab_list_len);
        // Counted in 64 bits: a count beyond the integers asks for more than M holds and
        // stops in the allocator.
        const auto nbtab = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{ntnopo} + nass, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
        cotasd(M, ntnopo, nbtab, tab(tab_list_name), iadat, lat);
        tab(tab_list_addr) = iadat;
        tab(tab_list_len) = lat;
        M[desc + 31] = nbtab;
    }
    if (curve_file != 0) {
        // The curve texts recorded by COUR become CF tables attached to the structure.
        std::int32_t ncf = 0;
        std::int32_t iadat = tab(tab_list_addr);
        std::int32_t lat = tab(tab_list_len);
        formula::fotasd(M, niveau, ncf, tab(tab_list_name), iadat, lat);
        tab(tab_list_addr) = iadat;
        tab(tab_list_len) = lat;
        M[tab(tab_desc_addr) + 31] += ncf;
    }
}

void write_saved(base::SuperArray& M, std::string_view nom, std::int32_t nf, std::int32_t niveau,
                 std::span<std::int32_t> xtb, std::int32_t ntab) {
    std::int32_t lt = 0;
    const std::int32_t iad = saved_table(M, nom, niveau, lt);
    const std::int32_t n = std::min(lt, ntab);
    for (std::int32_t k = 1; k <= n; ++k)
        xtb[static_cast<std::size_t>(k - 1)] = M[iad + k - 1];
    std::int32_t nbmots = 0;
    base::sdecri(M, nf, nom, xtb, ntab, nbmots);
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::saucsd(M, nom, niveau, xtb, ntab, nomxtb, iadxtb);
}

std::string read_file_name(std::size_t length) {
    std::string name(length, ' ');
    base::libcar(name);
    return name;
}

std::int32_t open_mesh_file(const std::string& name, std::string_view specs) {
    std::int32_t unit = 0;
    base::trunit(unit);
    base::ouvris(unit, name, specs, 0);
    return unit;
}

void check_table_count(std::string_view routine, std::int32_t ntnopo) {
    if (ntnopo >= 0) return;
    rt::writef(base::iinfo("I"),
               "(' %% ERREUR ',A,' : NOMBRE DE TABLEAUX A ASSOCIER NEGATIF ( NTNOPO ) :',I6)",
               routine, ntnopo);
    base::stop_error();
}

void sauver(base::SuperArray& M, std::string_view nom, std::int32_t nf, std::int32_t niveau,
            std::int32_t ntnopo, std::int32_t curve_file, std::int32_t unused,
            std::span<std::int32_t> xtb, std::int32_t ntab) {
    (void)unused;
    attach_before_saving(M, nom, niveau, ntnopo, curve_file);
    write_saved(M, nom, nf, niveau, xtb, ntab);
}

void intrno(base::SuperArray& M, std::int32_t ninopo, std::int32_t nf, std::span<std::int32_t> xtb,
            std::int32_t& ncourb, std::int32_t unused, std::int32_t& nslots) {
    (void)unused;
    base::unites[2] = base::iinfo("I");
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "NOPO", nf, ninopo, xtb, 19, nomxtb, iadxtb);
    rt::close(nf);

    // Words 8-10 of the table: NOP2; its word 1 is the dimension.
    const std::int32_t ndim = xtb[9] > 0 ? M[xtb[8]] : 0;
    base::check_read_nopo(M, xtb, "INTRNO");
    ncourb = 0;
    if (ndim == 3) return;

    std::int32_t u = 0;
    base::trunit(u);
    base::ouvris(u, " ", "SCRATCH,FORMATTED", 0);
    // The curve texts travel as the attached tables whose names begin with CF.
    formula::gencou(M, xtb, u, ncourb);
    if (ncourb == 0) {
        rt::close(u);
        return;
    }
    // Without a COUR in this command file the definitions read back are not recorded again.
    // While COUR records (its curve-record file open), they are recorded after its own: the
    // definition compiled last for a curve number, whether by COUR or read back here, is then
    // the one a later SAUV saves for it, as it is the one in the curve table.
    const std::int32_t record_unit = formula::comcou.record_unit();
    std::int32_t ierr = 0;
    if (nslots == 0) {
        nslots = CURVE_SLOTS;
        formula::comcou.entries() = CURVE_SLOTS;
        formula::fonini(M, FORMULA_WORDS, ierr);
        if (ierr > 0) {
            rt::writef(base::iinfo("I"),
                       "('  %% ERREUR INTRNO : ICODE A LA SORTIE DE FONDEN = ',I6,' ERREUR DANS "
                       "LES FONCTIONS INTERPRETES ')",
                       ierr);
            base::stop_error();
        }
        create_curve_table(M);
    }
    // Otherwise the curves of an earlier COUR or INTR stay, and these are added to them.
    rt::rewind(u);
    base::lecteu(u);
    formula::fonden(M, formula::comcou.address(), nslots, ierr);
    formula::comcou.record_unit() = record_unit;
    base::libcom("RETOUR");
    rt::close(u);
}

} // namespace gen2d
