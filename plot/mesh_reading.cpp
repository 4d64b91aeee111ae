// Reading mesh files into the slots of the run: the look into a data-structure file that
// tells its type, the mesh kept in M, the topology built for a mesh in space and the
// coordinates of its nodes.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/geom.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_checks.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "plot/driver.h"
#include "plot/mesh_reading.h"

#include "plot/node_coordinates.h"
#include "plot/state.h"
#include "runtime/format.h"
#include "runtime/units.h"
#include <array>

namespace plot {

namespace {

// The words of an unformatted record; false when the record cannot be read.
bool read_words(int unit, std::vector<std::int32_t>& words) {
    std::vector<std::byte> rec;
    if (rt::read_unformatted(unit, rec) != 0) return false;
    // Bytes beyond the last whole word are dropped. memcpy reads the raw bytes with no demand on
    // their alignment, and is skipped for an empty record.
    words.assign(rec.size() / 4, 0);
    if (!words.empty()) std::memcpy(words.data(), rec.data(), words.size() * 4);
    return true;
}

} // namespace

// Returns false only while the type is still unknown. Once the descriptor has been read, a later
// failure returns true with iadr and lon at 0, so a caller wanting the characteristic array must
// check lon. The unit is left where reading stopped.
bool sdlec2(base::SuperArray& M, std::int32_t unit, std::string_view name, std::int32_t& iadr,
            std::int32_t& lon, std::string& type, std::int32_t& level) {
    type = "????";
    level = 0;
    iadr = 0;
    lon = 0;
    std::vector<std::int32_t> rec;
    rt::rewind(unit);
    // Record 1: the header length L, then the array count, the lengths and the type codes.
    if (!read_words(unit, rec) || rec.empty()) return false;
    const std::int32_t lxtb = rec[0];
    // The record must contain its own length word plus the lxtb words it announces. The limit of
    // half of M refuses absurd lengths before any space is requested.
    if (lxtb < 1 || lxtb >= M.size() / 2 || static_cast<std::size_t>(lxtb) + 1 > rec.size())
        return false;
    std::int32_t atds = 0, iexist = 0;
    base::readre(1, ":TDS", atds, lxtb, M, iexist);
    for (std::int32_t k = 0; k < lxtb; ++k)
        M[atds + k] = rec[static_cast<std::size_t>(k) + 1];
    // Word 1 is the array count and words 2 to 4 the first three lengths, so offset 3 is the
    // length of the third array. It must be read before the work array is released.
    const std::int32_t len3 = lxtb >= 4 ? M[atds + 3] : 0;
    base::tuer(":TDS", M);
    // Record 2: the descriptor, with the type in word 29, the level in 30 and the count of
    // attached arrays in 32.
    if (!read_words(unit, rec) || rec.size() < 33) return false;
    type = base::char4(rec[29]);
    level = rec[30];
    const std::int32_t nass = rec[32];
    if (nass > 0) {
        // Skips nass + 1 records: with 2 attached arrays, three records go by before the
        // characteristic array.
        for (std::int32_t k = 0; k <= nass; ++k)
            if (!read_words(unit, rec)) return true;
    }
    // The characteristic array, the third of the structure.
    if (len3 <= 0 || len3 >= M.size() / 2) return true;
    if (!read_words(unit, rec) || rec.empty()) return true;
    base::readre(1, name, iadr, len3, M, iexist);
    lon = len3;
    // Copies no more than the record holds after its length word, even when the header announced a
    // longer array.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len3), rec.size() - 1);
    for (std::size_t k = 0; k < n; ++k)
        M[iadr + static_cast<std::int64_t>(k)] = rec[k + 1];
    return true;
}

bool read_mesh_file(base::SuperArray& M, const std::string& name) {
    const int imp = base::iinfo("I");
    DriverSettings& s = settings();
    // The new slot is only a candidate. The count in comtro is raised at the very end, so a failed
    // read leaves the number of slots unchanged.
    const int slot = comtro.slots() + 1;
    std::int32_t unit = 0;
    base::trunit(unit);
    std::int32_t iostat = 0;
    base::ouvrir(unit, name, "OLD,UNFORMATTED", 0, iostat);
    if (slot > MAX_SLOTS) {
        rt::writef(imp, "(A)",
                   tx(" %% ERREUR TRNOPW : 10 S.D. MAXI", " %% ERROR TRNOPW : 10 D.S. AT MOST"));
        if (iostat == 0) rt::close(unit);
        stop_after_error(M);
    }
    ctrqsd.mesh(slot) = padded(name, 72);
    // Undoes what has been set so far: the unit is closed, the slot's name goes back to blanks and
    // no mesh is current.
    auto give_up = [&]() {
        rt::close(unit);
        ctrqsd.mesh(slot) = std::string(72, ' ');
        comtro.current() = 0;
        return false;
    };
    if (iostat != 0) {
        if (langue == 1)
            rt::writef(imp,
                       "('  %% ERROR TRNOPW : WRONG FILE NAME         OR ','FILE ',I2,"
                       "' ALREADY OPEN    : ',A)",
                       unit, name);
        else
            rt::writef(imp,
                       "('  %% ERREUR TRNOPW : MAUVAIS NOM DE FICHIER OU ','FICHIER ',I2,"
                       "' DEJA ATTACHE : ',A)",
                       unit, name);
        return give_up();
    }
    std::string type;
    std::int32_t iadr = 0, lon = 0, flevel = 0;
    sdlec2(M, unit, "XTAB", iadr, lon, type, flevel);
    rt::writef(imp, "(A,A4,A,I6,A)", padded(tx("  ** LA S.D.", "  ** THE D.S."), 15), type,
               padded(tx(" , MAILLAGE :", " , MESH :"), 14), slot,
               tx(" EST RESTAUREE", " IS RESTORED"));
    std::int32_t nomxtb = 0, iadxtb = 0;
    if (type == "NOPO") {
        std::int32_t level = 0;
        base::nivlib(M, "NOPO", level, 1);
        auto table = base::sd_table(base::alnopo);
        base::sdrest(M, "NOPO", unit, level, table, base::NTAB_NOPO, nomxtb, iadxtb);
        base::check_read_nopo(M, table, "TRNOPW");
        // A positive kind marks a NOPO level. For a mesh of dimension 3 it is replaced below by
        // the negative level of the topology, the convention ask_questions decodes.
        ctrqno.kind(slot) = level;
        // A count of zero says that no separate node coordinates are kept, whatever the address
        // holds.
        s.node_count[static_cast<std::size_t>(slot)] = 0;
        s.node_address[static_cast<std::size_t>(slot)] = 1;
        const std::int32_t a2 = base::alnopo.addr(2);
        if (base::alnopo.len(2) >= 22 && M[a2] == 3) {
            comlog[6] = (M[a2 + 7] > 0 || M[a2 + 8] > 0) ? 1 : 0;
            s.nodes_available = 1;
            // These words are copied out of NOP2 now, before the calls below create new arrays and
            // finally remove the NOPO.
            const std::int32_t ncopnp = M[a2 + 3];
            const std::int32_t noe = M[a2 + 14];
            std::int32_t glevel = 0;
            base::nivlib(M, "GEOM", glevel, 1);
            // The topology takes its title and user from the title block: those of the mesh
            // it is built from, as a plane mesh shows its own.
            std::array<std::int32_t, 29> job{};
            const std::int32_t a0 = base::alnopo.addr(0);
            const bool described = base::alnopo.len(0) >= 28;
            for (int k = 1; k <= 28; ++k) {
                job[static_cast<std::size_t>(k)] = base::trava1[k];
                // nopgeo works from trava1, so the mesh's own title block is lent to it for the
                // call and the job's words are put back afterwards. Words 21 and 22 are neither
                // replaced nor restored, and a title block shorter than 28 words is not used.
                if (described && (k <= 20 || k >= 23)) base::trava1[k] = M[a0 + k - 1];
            }
            std::int32_t iopt = 0;
            base::nopgeo(M, 0, level, 0, glevel, iopt);
            for (int k = 1; k <= 28; ++k)
                if (k <= 20 || k >= 23) base::trava1[k] = job[static_cast<std::size_t>(k)];
            ctrqno.kind(slot) = -glevel;
            // When ncopnp is 1 the nodes are the points, so no second set of coordinates is
            // needed. The limit on noe keeps 3 * noe, three reals per node, below the size of M.
            if (ncopnp != 1 && noe > 0 && noe < M.size() / 3) {
                std::string ue(4, ' ');
                // I2 pads on the left, so level 3 gives the four-character name "UE 3", a distinct
                // array for each level of up to two digits.
                rt::writei(ue, "('UE',I2)", glevel);
                std::int32_t iue = 0, iexist = 0;
                base::readre(2, ue, iue, 3 * noe, M, iexist);
                s.node_count[static_cast<std::size_t>(slot)] = noe;
                s.node_address[static_cast<std::size_t>(slot)] = iue;
                noenop(M, 0, level, M.reals(iue, 3 * noe));
            }
            // Must come last: nopgeo and noenop both work from this NOPO level, and from here on
            // the slot refers only to the topology.
            base::tuersd(M, "NOPO", level, 1);
        }
    } else if (type == "GEOM") {
        s.node_count[static_cast<std::size_t>(slot)] = 0;
        s.node_address[static_cast<std::size_t>(slot)] = 1;
        std::int32_t glevel = 0;
        base::nivlib(M, "GEOM", glevel, 1);
        // A topology read directly comes without node coordinates, so node display is turned off
        // along with the zero node count.
        ctrqno.number_kind() = 0;
        s.nodes_available = 0;
        auto table = base::sd_table(base::algeom);
        base::sdrest(M, "GEOM", unit, glevel, table, base::NTAB_GEOM, nomxtb, iadxtb);
        ctrqno.kind(slot) = -glevel;
    } else {
        rt::writef(imp, "(A,/,1X,A4)",
                   tx(" %% ERREUR TRNOPW : TYPE DE S.D. :", " %% ERROR TRNOPW : BAD D.S. TYPE :"),
                   type);
        return give_up();
    }
    rt::close(unit);
    // Only now, with the mesh in M and the unit closed, does the slot count include the new mesh
    // and make it current.
    comtro.slots() = slot;
    comtro.current() = slot;
    s.mesh_name = ctrqsd.mesh(slot);
    return true;
}

} // namespace plot
