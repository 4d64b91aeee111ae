// The driver of the viewer: start, the cycle of settings and plots, and the end of the run
// with the saving of the meshes whose nodes were moved.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "graphics/devices.h"
#include "graphics/output.h"
#include "plot/driver.h"
#include "plot/plot_loops.h"
#include "plot/state.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace plot {

std::int32_t langue = 0;

// Cuts a longer text and fills a shorter one with blanks, so the result has exactly N characters
// and names can be compared whole, as choose_mesh does.
std::string padded(std::string_view s, std::size_t n) {
    std::string t(s.substr(0, std::min(s.size(), n)));
    t.resize(n, ' ');
    return t;
}

DriverSettings& settings() {
    static DriverSettings s;
    return s;
}

namespace {

constexpr float DEG = 3.1415925f / 180.0f;

} // namespace

// Clearing must come first, since it would wipe the defaults set below it. What is not set here
// stays zero: with comtro.current() at 0, the first plot_cycle asks for a mesh.
void start_viewer() {
    clear_blocks();
    settings() = DriverSettings{};
    langue = base::iinfo("LANGUE");
    comeps = 1.0e-5f;
    ctrqno[2] = 1;
    ctrqno.items() = 1;
    comtru.legend() = 1;
    comtru.character_type() = 0;
    comlog[8] = 1;
    comlog[4] = 1;
    comtru.device() = 0;
    gfx::defdev(comtru.device(), comtru.out_vector(), comtru.in_vector(), comtrc);
    comtrt[1] = 0;
}

namespace {

// The name of a file as the user types it, 72 characters.
std::string ask_mesh_name() {
    rt::writef(base::iinfo("I"), "(A)",
               tx(" NOM DU FICHIER DE MAILLAGE       ?", " NAME OF FILE CONTAINING THE MESH ?"));
    std::string name(72, ' ');
    base::libcar(name);
    return name;
}

// The stereo set-up of a 3D plot on slot c.
void stereo_for_plot(int c) {
    DriverSettings& s = settings();
    if (s.stereo == 0) {
        gfx::stereo(0, 0.0f);
        return;
    }
    int v = comtrm.view(c);
    // Uses the view about to be drawn: a pending change moves one step round the ring, so 2 gives
    // 3 and 5 gives 1. View 0 means none was drawn yet and becomes view 1.
    if (s.pending != 0 || v == 0) v = v == 0 ? 1 : next_view(v);
    const int e = view_entry(c, v);
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = double(comtrg.viewed(e, k)) - double(comtrg.eye(e, k));
        d2 += d * d;
    }
    // The shift is the distance from eye to viewed point times the tangent of the aperture (in
    // radians), divided by 50 and scaled by the stereo setting. Distance 10, aperture 10 degrees
    // and setting 1 give 10 * 0.1763 / 50, about 0.035.
    const float shift =
        static_cast<float>(std::sqrt(d2) * std::tan(double(comtrg.aperture(e))) / 50.0 * s.stereo);
    if (gfx::stereo(1, shift) != 0) {
        const int imp = base::iinfo("I");
        rt::writef(imp, "(A)",
                   tx(" -- POUR UTILISER LA STEREOSCOPIE : ", " -- TO USE THE STEREOSCOPY : "));
        rt::writef(imp, "(A)",
                   tx("        IL FAUT ETRE EN MODE BORROW ET SUR UN TERMINAL "
                      "         DISPOSANT DE PLUS DE 256 COULEURS ",
                      "        YOU MUST BE IN BORROW MODE WITH 256 COLORS "));
    }
}

// One plot of the current mesh; the status the loop returns.
void plot_current(base::SuperArray& M, std::int32_t& status) {
    DriverSettings& s = settings();
    const int c = comtro.current();
    // Step 1: the window or view shown is kept when nothing changed.
    if (s.pending == 0) {
        // A refit flag of 0 makes trnoma leave the displayed window alone. A mesh with no view yet
        // has no window to keep, so the flag goes back to 1.
        comtrm.refit() = 0;
        if (comtrm.view(c) == 0) comtrm.refit() = 1;
    }
    const int imp = base::iinfo("I");
    if (ctrqno.kind(c) > 0) {
        std::int32_t cursor = 0;
        gfx::inqcur(cursor);
        if (cursor == 0) {
            std::int32_t yes = 0;
            base::repont(M, yes, " -- ZOOM +");
            // Back to 0 before the answer is tested, so a zoom mode left by an earlier plot does
            // not carry over.
            comtrz.mode() = 0;
            if (yes == 1) {
                comtrz.mode() = 1;
                rt::writef(imp, "(A)", " EXTREMA      (X,Y MIN  X,Y MAX)   ?");
                base::librsp(comtrz.xmin(c));
                base::librsp(comtrz.ymin(c));
                base::librsp(comtrz.xmax(c));
                base::librsp(comtrz.ymax(c));
                comtrm.refit() = 1;
            }
        }
    }
    ctrqno[1] = c;
    const std::int32_t file = 0;
    if (s.pending == 1 && status == STATUS_SETTINGS) status = STATUS_AGAIN;
    LoopArguments a{status,           file,     ctrqno.kinds(), ctrqno.b_units(), ctrqno.b_levels(),
                    ctrqno.choices(), s.shrink, s.ratio,        s.flag,           s.load_case};
    if (ctrqno.kind(c) > 0) {
        trnopo(M, a);
    } else {
        // A 3D mesh is stored as minus its level, but the loop reads the kinds through a span over
        // these same words and must find the plain level: -7 is 7 during the call. The sign has to
        // be put back afterwards, or the next test of the kind would take the mesh for a plane
        // one.
        ctrqno.kind(c) = -ctrqno.kind(c);
        stereo_for_plot(c);
        trgeom(M, a, s.faces, s.node_count[static_cast<std::size_t>(c)],
               s.node_address[static_cast<std::size_t>(c)]);
        ctrqno.kind(c) = -ctrqno.kind(c);
    }
}

} // namespace

// The kind of mesh M must be set before this call, because its sign decides whether the angles are
// filled in. Angles are held in radians: 30 degrees is stored as about 0.524.
void first_view_defaults(int m) {
    const int e = view_entry(m, 1);
    comtrg.vertical(e) = 3;
    // Taking square roots keeps the squares of both cuts inside the machine bounds: they come to 4
    // PETIT and GRAND / 4.
    comtrg.near_cut(e) = 2.0f * std::sqrt(base::rinfo("PETIT"));
    comtrg.far_cut(e) = 0.5f * std::sqrt(base::rinfo("GRAND"));
    if (ctrqno.kind(m) < 0) {
        comtrg.mode(e) = 0;
        comtrg.longitude(e) = 30.0f * DEG;
        comtrg.latitude(e) = 30.0f * DEG;
        comtrg.aperture(e) = 10.0f * DEG;
    }
}

// A name already held in a slot only makes that slot current, without reading the file again. The
// pending change and the deformed items are dropped in both cases, as they belonged to the
// previous choice.
bool choose_mesh(base::SuperArray& M, const std::string& name) {
    ctrqno.deformed_items() = 0;
    settings().pending = 0;
    const std::string key = padded(name, 72);
    for (int k = 1; k <= comtro.slots(); ++k) {
        if (ctrqsd.mesh(k) == key) {
            comtro.current() = k;
            settings().mesh_name = key;
            return true;
        }
    }
    return read_mesh_file(M, key);
}

namespace {

// The name of the copy of the coordinates as read of the plane mesh at LEVEL.
std::string copy_name(std::int32_t level) {
    return std::string("NO") + base::numalp(level) + "S";
}

// The saved table of the NOPO at LEVEL into TABLE; false when there is none.
bool saved_nopo_table(base::SuperArray& M, std::int32_t level,
                      std::array<std::int32_t, base::NTAB_NOPO>& table) {
    const std::string tname = std::string("NO") + base::numalp(level) + "%";
    std::int32_t itype = 0, iadt = 0, lont = 0, ierr = 0;
    base::trouve(itype, tname, iadt, lont, ierr, M);
    // The length test keeps the copy below from running past a shorter array.
    if (iadt == 0 || lont < base::NTAB_NOPO) return false;
    for (int k = 0; k < base::NTAB_NOPO; ++k)
        table[static_cast<std::size_t>(k)] = M[iadt + k];
    return true;
}

// The mesh of TABLE written on a new file whose name is asked until it opens.
void save_mesh(base::SuperArray& M, std::array<std::int32_t, base::NTAB_NOPO>& table) {
    const int imp = base::iinfo("I");
    std::int32_t unit = 0;
    base::trunit(unit);
    // The same unit serves for each attempt; a name that does not open brings the question back.
    for (;;) {
        rt::writef(imp, "(5X,A)",
                   tx(" NOM DU NOUVEAU FICHIER DE MAILLAGE       ? ",
                      " NAME OF NEW FILE CONTAINING THE MESH     ? "));
        std::string fname(72, ' ');
        base::libcar(fname);
        rt::writef(imp, "(A,A)",
                   padded(tx("  ** SAUVEGARDE SUR LE FICHIER :", "  ** SAVING ON FILE :"), 37),
                   fname);
        std::int32_t iostat = 0;
        base::ouvrir(unit, fname, "NEW,UNFORMATTED", 0, iostat);
        if (iostat == 0) break;
    }
    std::int32_t nbmots = 0;
    base::sdecri(M, unit, "NOPO", table, base::NTAB_NOPO, nbmots);
    rt::flush(unit);
}

} // namespace

// Copies the coordinates as read back over the current ones. With no table, no copy or no
// coordinate array, the mesh is left as it is.
void restore_coordinates(base::SuperArray& M, std::int32_t level) {
    std::array<std::int32_t, base::NTAB_NOPO> table{};
    if (!saved_nopo_table(M, level, table)) return;
    std::int32_t itype = 0, iads = 0, lons = 0, ierr = 0;
    base::trouve(itype, copy_name(level), iads, lons, ierr, M);
    // NOP4 is the fifth array of the table.
    base::SdTable x(table, base::NTAB_NOPO, "TRNOPW");
    const std::int32_t a4 = x.addr(5), l4 = x.len(5);
    // The shorter length bounds the transfer, so neither array is overrun: lengths 200 and 180
    // move 180 words.
    if (iads != 0 && a4 != 0) base::trtata(M, iads, a4, std::min(l4, lons));
}

// Closes the B files of all slots, then settles each mesh with a saved copy of its coordinates.
// Units and copy addresses are set to 0 once dealt with, so a second call finds nothing left to do
// for them.
void end_of_run(base::SuperArray& M) {
    const int imp = base::iinfo("I");
    for (int m = 1; m <= MAX_SLOTS; ++m)
        if (ctrqno.b_unit(m) != 0) {
            rt::close(ctrqno.b_unit(m));
            ctrqno.b_unit(m) = 0;
        }
    for (int m = 1; m <= std::min(comtro.slots(), MAX_SLOTS); ++m) {
        if (comtro.saved_coordinates(m) == 0) continue;
        const std::string& full = ctrqsd.mesh(m);
        // The stored name is padded with blanks, so it is cut at the first one. When there is
        // none, find returns the largest size and the limit of 68 applies.
        std::string name = full.substr(0, std::min<std::size_t>(full.find(' '), 68));
        std::int32_t yes = 0;
        for (;;) {
            if (langue == 1)
                rt::writef(imp, "('  -- SAVE MODIFICATIONS FOR ',A,' (YES-NO ) ?')", name);
            else
                rt::writef(imp, "('  -- SAUVER LES MODIFICATIONS POUR ',A,' (OUI-NON) ?')", name);
            std::string rep(4, ' ');
            base::libmaj(rep);
            std::int32_t ierr = 0;
            base::repons(rt::Chars{rep.data(), rep.size()}, yes, ierr);
            if (ierr == 0) break;
        }
        if (ctrqno.kind(m) < 0) continue; // only plane meshes have moved nodes
        const std::int32_t level = ctrqno.kind(m);
        std::array<std::int32_t, base::NTAB_NOPO> table{};
        if (saved_nopo_table(M, level, table)) {
            // A refusal puts the coordinates as read back into memory; an acceptance writes the
            // mesh, moved nodes included, on a new file.
            if (yes == 0)
                restore_coordinates(M, level);
            else
                save_mesh(M, table);
        }
        // The copy may be deleted only after the restoration above, which reads from it.
        base::tuer(copy_name(level), M);
        comtro.saved_coordinates(m) = 0;
    }
}

// The questions of end_of_run come before the stop, so moved nodes can still be saved after an
// error.
void stop_after_error(base::SuperArray& M) {
    end_of_run(M);
    base::stop_error();
}

// Runs one dialogue and one plot, and returns false when either asks for the end. The refit flag
// and the pending change are reset before the dialogue, so that plot_current sees only what this
// cycle changed.
bool plot_cycle(base::SuperArray& M, std::int32_t& status) {
    DriverSettings& s = settings();
    langue = base::iinfo("LANGUE");
    comtrm.refit() = 1;
    s.pending = 0;
    // The loop tests the current slot, not the result of choose_mesh, so the name is asked again
    // until a mesh is current.
    while (comtro.current() == 0) {
        const std::string name = ask_mesh_name();
        choose_mesh(M, name);
    }
    const Choice choice = settings_dialogue(M, status);
    if (choice == Choice::End) return false;
    plot_current(M, status);
    return status != STATUS_END;
}

// STATUS is handed from cycle to cycle: what a plot leaves in it is what the next dialogue
// receives. Both ways out of the loop lead to end_of_run.
void trnopw(base::SuperArray& M, std::int32_t& status) {
    start_viewer();
    while (plot_cycle(M, status)) {
    }
    end_of_run(M);
}

} // namespace plot
