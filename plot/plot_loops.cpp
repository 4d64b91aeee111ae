// The plot loops: the plane loop draws the current 2D mesh and answers its keys; the 3D loop
// draws the current mesh in space from its ring of views and turns, moves, cuts and zooms it.
#include "plot/plot_loops.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "graphics/devices.h"
#include "graphics/input.h"
#include "graphics/output.h"
#include "graphics/windows.h"
#include "graphics/x11/x11_driver.h"
#include "plot/colours.h"
#include "plot/deformed_mesh.h"
#include "plot/driver.h"
#include "plot/edge_list.h"
#include "plot/frames.h"
#include "plot/help_menus.h"
#include "plot/legends.h"
#include "plot/mesh_view.h"
#include "plot/node_moving.h"
#include "plot/observation.h"
#include "plot/space_legend.h"
#include "plot/space_view.h"
#include "plot/state.h"
#include "plot/view_memory.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace plot {

namespace {

// The window codes of the key table, also when no window filled it.
constexpr unsigned char KEY_EXPOSED = 254;
// Both codes lie above 127, so a key read as plain char can be negative; the loops cast it to
// unsigned char before they compare it with these values.
constexpr unsigned char KEY_RECONFIGURED = 255;
// An entry of 0 in the key table counts as not filled, and the fallback takes its place. With
// entry 74 at 0 the exposed code is 254; any other value in the entry wins over the constant.
unsigned char table_key(int entry, unsigned char fallback) {
    return gfx::keyboa.k[entry] != 0 ? gfx::keyboa.k[entry] : fallback;
}

// The question of a device without a cursor: true for yes, false for no.
bool go_on() {
    // A nonzero ierr from repons puts the question again, so the function returns only on an
    // answer that was understood. The four blanks in rep are the buffer libmaj reads into, renewed
    // at each turn.
    for (;;) {
        rt::writel(base::iinfo("I"), std::string(tx(" --  CONTINUER (OUI-NON) ?    ",
                                                    " --  CONTINUE (YES-NO) ?      ")));
        std::string rep(4, ' ');
        base::libmaj(rep);
        std::int32_t yes = 0, ierr = 0;
        base::repons(rt::Chars{rep.data(), rep.size()}, yes, ierr);
        if (ierr == 0) return yes == 1;
    }
}

// Slots count from 1 but the names count from 0: slot 1 with stem "AO0" gives "AO00", slot 3 gives
// "AO02". One digit is added, so the names hold for slots 1 to 10 and stay four characters long
// with these stems.
std::string array_name(const char* stem, int c) {
    return std::string(stem) + static_cast<char>('0' + (c - 1));
}

// The end of the run from a loop: the device closed, the work arrays of the loop's meshes
// freed (the edge lists of plane meshes, the surface tables of meshes in space).
void end_of_loop(base::SuperArray& M, std::int32_t& status, bool space = false) {
    // The device number goes in without its sign; item 11 of the settings table passes it negative
    // instead, when the device is only exchanged and the run goes on.
    gfx::enddev(std::abs(comtru.device()));
    // slots() is the highest slot met so far, so the loop covers earlier meshes as well as the
    // current one. With two plane slots it frees AO00, XP00, AE00, then AO01, XP01, AE01.
    for (int k = 1; k <= comtro.slots(); ++k)
        for (const char* stem : space ? std::vector<const char*>{"AR3", "AF3"}
                                      : std::vector<const char*>{"AO0", "XP0", "AE0"})
            base::tuer(array_name(stem, k), M);
    status = STATUS_END;
}

// A device without a cursor shows one picture and asks whether to go on.
void answer_without_cursor(base::SuperArray& M, std::int32_t& status, bool space) {
    // Yes clears the picture and returns by the same status as key 1, which leads to the settings
    // table; no takes the same way out as key 0.
    if (go_on()) {
        gfx::clean();
        status = STATUS_SETTINGS;
    } else {
        end_of_loop(M, status, space);
    }
}

// The date as day/month/year into the title block.
void date_into_title() {
    // The text is cut by position, as YYMMDD: characters 4-5, then 2-3, then 0-1, joined by
    // slashes. The result is eight characters and fills words 21 and 22 of the title block, four
    // characters to a word.
    const std::string d = base::kinfo("DATE");
    const std::string dmy = d.substr(4, 2) + "/" + d.substr(2, 2) + "/" + d.substr(0, 2);
    base::trava1.set_text(21, 22, dmy);
}

// Builds the edge list of mesh C once; false when M cannot hold it.
bool build_edges(base::SuperArray& M, int c, const PlaneMesh& mesh) {
    // Word 21 of nop2 is the point count, so the caller must have checked that nop2 holds at least
    // 22 words. XP0 gets one word per point and is reserved before maxtam, so that the free space
    // measured next no longer includes it.
    const std::int32_t np = std::max(mesh.nop2[21], 0);
    std::int32_t iexist = 0, axp = 0;
    base::readre(1, array_name("XP0", c), axp, np, M, iexist);
    comtra[50 + c] = axp;
    std::int32_t amax = 0, lmax = 0;
    base::maxtam(M, amax, lmax);
    // The number of edges is not known beforehand, so AO0 first takes a share of the largest free
    // block: four words per edge out of every six. With lmax = 6010 that makes room for 1000 edges
    // in 4000 words and leaves about a third free for the arrays that follow.
    const std::int32_t nbmax = std::max((lmax - 10) / 6, 0);
    // The capacity replaces the -1 that loop_entry put here, and this is what tells window() that
    // the list exists. The other words of slot c lie ten apart: 10 + c address of the edges, 20 +
    // c their count, 30 + c address of AE0, 40 + c edges held there, 50 + c address of XP0.
    comtra[c] = nbmax;
    std::int32_t aao = 0;
    base::readre(1, array_name("AO0", c), aao, 4 * nbmax, M, iexist);
    std::int32_t nbar = 0;
    std::span<std::int32_t> pm = np > 0 ? M.ints(axp, np) : std::span<std::int32_t>();
    std::span<std::int32_t> e = nbmax > 0 ? M.ints(aao, 4 * nbmax) : std::span<std::int32_t>();
    if (!consar(mesh.nop2[4], np, mesh.nop2[3], mesh.nop5, e, nbmax, nbar, pm)) return false;
    comtra[20 + c] = nbar;
    // AO0 is requested again under the same name with the real size, four words for each of the
    // nbar edges found. Its address is recorded only after this call, so the one kept belongs to
    // the final array.
    base::readre(1, array_name("AO0", c), aao, 4 * nbar, M, iexist);
    comtra[10 + c] = aao;
    std::int32_t aae = 0;
    // AE0 receives the edges around a moved point. move_node takes its span with the same formula,
    // at least 100 words even for a tiny mesh, so the two sizes must change together.
    base::readre(1, array_name("AE0", c), aae, std::max(4 * nbar, 100), M, iexist);
    comtra[30 + c] = aae;
    comtra[40 + c] = 0;
    return true;
}

// The entry of both loops: the picture cleared, the colours loaded on the first picture and
// on a new device, the date into the title; whether the device has a cursor.
std::int32_t loop_entry(std::int32_t status) {
    gfx::clean();
    std::int32_t fill = 0, cursor = 0;
    gfx::inqfac(fill);
    gfx::inqcur(cursor);
    // A new device gets the colours again, not only the first picture of the run.
    if (status == STATUS_FIRST || settings().colours_stale) {
        // The flag is lowered as soon as the colours are being loaded, so later pictures on the
        // same device skip this step. The slot words go to -1 only on the first picture: a change
        // of device keeps the edge lists already built.
        settings().colours_stale = false;
        inicol();
        gfx::clip(1);
        if (status == STATUS_FIRST)
            for (int k = 1; k <= MAX_SLOTS; ++k)
                comtra[k] = -1;
    }
    date_into_title();
    return cursor;
}

// The title and user words of a descriptor at A0 into the title block.
void title_from(base::SuperArray& M, std::int32_t a0) {
    // Words 21 and 22 are stepped over because loop_entry has already put the date there. The
    // descriptor must hold 28 words, word k being read at a0 + k - 1.
    for (int k = 1; k <= 20; ++k)
        base::trava1[k] = M[a0 + k - 1];
    for (int k = 23; k <= 28; ++k)
        base::trava1[k] = M[a0 + k - 1];
}

// The B structure of mesh C restored from its file: its unit (0 when there is none), its
// third and fifth arrays.
std::int32_t restore_b(base::SuperArray& M, const LoopArguments& a, int c,
                       std::span<const std::int32_t>& b3, std::span<std::int32_t>& b5) {
    // With no unit the spans stay as the caller made them, empty. Otherwise bt holds addresses and
    // lengths in pairs: words 8 and 9 for b3, words 14 and 15 for b5, and a length of 0 gives an
    // empty span.
    const std::int32_t unit = a.b_units[static_cast<std::size_t>(c - 1)];
    if (unit <= 0) return 0;
    std::array<std::int32_t, 16> bt{};
    std::int32_t bname = 0, baddr = 0;
    base::sdrest(M, "B   ", unit, a.b_levels[static_cast<std::size_t>(c - 1)], bt, 16, bname,
                 baddr);
    b3 = bt[9] > 0 ? M.ints(bt[8], bt[9]) : std::span<std::int32_t>();
    b5 = bt[15] > 0 ? M.ints(bt[14], bt[15]) : std::span<std::int32_t>();
    return unit;
}

} // namespace

// Prepares the current slot once (structure, deformed coordinates, window, edge list), draws it,
// then answers keys until 0 or 1 is pressed. The reason for leaving goes back through a.status; a
// device without a cursor leaves after one picture.
void trnopo(base::SuperArray& M, LoopArguments& a) {
    const int c = comtro.current();
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t cursor = loop_entry(a.status);
    std::int32_t nomxtb = 0, iadxtb = 0;
    auto table = base::sd_table(base::alnopo);
    base::sdrest(M, "NOPO", a.file, a.kinds[static_cast<std::size_t>(c - 1)], table,
                 base::NTAB_NOPO, nomxtb, iadxtb);
    title_from(M, base::alnopo.addr(0));
    if (a.choices[1] != 0 && a.b_units[static_cast<std::size_t>(c - 1)] < 0) {
        rt::writef(imp, "(A)",
                   tx(" %% ERREUR TRNOPO : B EN ACCES DIRECT NON PROGRAMME ",
                      " %% ERROR TRNOPO : B IN DIRECT ACCES  NOT POSSIBLE "));
        stop_after_error(M);
    }
    const std::int32_t l2 = base::alnopo.len(2), l4 = base::alnopo.len(4), l5 = base::alnopo.len(5);
    // The point count is word 21 of this array and is read without a further test in build_edges
    // and move_node, so a shorter array ends the loop here, before anything is drawn.
    if (l2 < 22) return;
    // These are spans into M, not copies. A coordinate that move_node writes at the address of
    // array 4 is therefore what the next trnoge draws.
    const PlaneMesh mesh{M.ints(base::alnopo.addr(2), l2),
                         l4 > 0 ? std::span<const float>(M.reals(base::alnopo.addr(4), l4))
                                : std::span<const float>(),
                         l5 > 0 ? std::span<const std::int32_t>(M.ints(base::alnopo.addr(5), l5))
                                : std::span<const std::int32_t>()};
    // The deformed mesh, from the values record of the B file after its structure.
    std::span<const float> conb;
    if (a.choices[1] != 0) {
        std::span<const std::int32_t> b3;
        std::span<std::int32_t> b5;
        // The unit is rewound after use because each new picture restores B and its values from
        // the file again. Without a B file conb stays empty, and draw() passes 3 instead of -3 to
        // the legend.
        if (const std::int32_t unit = restore_b(M, a, c, b3, b5); unit > 0) {
            conb = deformed_coordinates(M, mesh, unit, b3, b5, a.load_case, a.ratio);
            rt::rewind(unit);
        }
    }
    trnomm(mesh, conb);
    std::int32_t saved_copy = 0;
    rempma(comtra[c], a.status);
    // The zoom typed on a device without a cursor becomes the window of the view drawn.
    if (comtrz.mode() == 1 && cursor == 0) {
        // The limits lie in four banks of 50 words: xmin, xmax, ymin, ymax, each indexed by the
        // view entry. min and max accept the corners in either order, so 5 then 2 is stored as 2
        // and 5. The clamp covers view 0, a mesh not yet plotted.
        const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
        comvra.r(e) = std::min(comtrz.xmin(c), comtrz.xmax(c));
        comvra.r(50 + e) = std::max(comtrz.xmin(c), comtrz.xmax(c));
        comvra.r(100 + e) = std::min(comtrz.ymin(c), comtrz.ymax(c));
        comvra.r(150 + e) = std::max(comtrz.ymin(c), comtrz.ymax(c));
        comtrm.refit() = 1;
    }
    trnofe(comtru.legend());

    // The span is made afresh at each call, since address and count are filled in by build_edges
    // only after this lambda is defined.
    auto edge_list = [&]() {
        const std::int32_t n = comtra[20 + c];
        return EdgeList{n > 0 ? std::span<const std::int32_t>(M.ints(comtra[10 + c], 4 * n))
                              : std::span<const std::int32_t>(),
                        n};
    };
    // Modes 2 and 4 belong to the partial redraws of move_node and get no legend. The mode must be
    // reset after trnoge and the legend test, which both come before it, or the next picture would
    // inherit it.
    auto draw = [&]() {
        trnoge(mesh, a.choices, a.shrink, edge_list(), conb, a.ratio);
        if (comtrz.mode() != 2 && comtrz.mode() != 4)
            trnole(mesh.nop2, conb.empty() ? 3 : -3, 0, comtra[20 + c], a.ratio);
        comtrz.mode() = 0;
        gfx::dsplay(0);
    };
    // Runs before a draw whenever the window may have changed. Only a slot still at -1 gets its
    // edge list built; after a zoom the word holds the capacity and the existing list is used
    // again.
    auto window = [&]() -> bool {
        const std::int32_t edges = comtra[c];
        trnoma(comtru.legend(), edges);
        if (edges == -1 && !build_edges(M, c, mesh)) return false;
        return true;
    };
    // Key 7: one point moved by two clicks; only the elements around it are drawn again.
    auto move_node = [&](float x, float y) {
        if (a.choices[1] != 0) {
            rt::writel(imp, std::string(tx("OPERATION ILLICITE DANS CE CAS",
                                           "ILLEGAL OPERATION IN THIS CASE")));
            return;
        }
        // Any other kind of drawing is first replaced by kind 1, shown without numbers, and the
        // key ends there; the point is picked at the next 7. The new kind stays in the choices,
        // while the numbers choice is put back.
        if (a.choices[0] != 1 && a.choices[0] != 4) {
            a.choices[0] = 1;
            const std::int32_t numbers = a.choices[2];
            a.choices[2] = 0;
            trnoge(mesh, a.choices, a.shrink, edge_list(), conb, a.ratio);
            gfx::dsplay(0);
            a.choices[2] = numbers;
            return;
        }
        const std::int32_t np = std::max(mesh.nop2[21], 0);
        const auto marks = np > 0 ? std::span<const std::int32_t>(M.ints(comtra[50 + c], np))
                                  : std::span<const std::int32_t>();
        const std::int32_t nbar = comtra[20 + c];
        auto moved = M.ints(comtra[30 + c], std::max(4 * nbar, 100));
        std::int32_t point = 0, count = 0, fail = 0;
        // The first call looks up the point under the click and returns its number; the second,
        // with 2, works on that same number and the new place. A failure here returns before the
        // second click is awaited.
        trnode(1, x, y, mesh, marks, point, moved, count, fail);
        comtra[40 + c] = 0;
        // Coordinates lie in pairs, so point 3 has its x at a4 + 4 and its y at a4 + 5.
        const std::int32_t a4 = base::alnopo.addr(4);
        if (point >= 1 && point <= np)
            rt::writel(imp, std::string(tx("ANCIENNES COORDONNEES : ", "OLD LOCATION    : ")),
                       M.r(a4 + 2 * (point - 1)), M.r(a4 + 2 * point - 1));
        if (fail != 0) return;
        float x2 = 0, y2 = 0;
        char key2 = ' ';
        gfx::getxyc(x2, y2, key2);
        // The original coordinates are copied once per slot, before the first change. The address
        // is entered in saved_coordinates only when the move succeeds; after a failed second click
        // the next attempt copies again, from coordinates still unchanged.
        if (comtro.saved_coordinates(c) == 0) {
            const std::string copy = base::char4(nomxtb).substr(0, 3) + "S";
            std::int32_t acopy = 0, iexist = 0;
            base::readre(2, copy, acopy, l4, M, iexist);
            base::trtata(M, a4, acopy, l4);
            saved_copy = acopy;
        }
        trnode(2, x2, y2, mesh, marks, point, moved, count, fail);
        comtra[40 + c] = count;
        if (fail != 0) {
            if (count == 0) comtrz.mode() = 0;
            return;
        }
        // The order matters: the edges around the point are drawn in mode 2 while M still holds
        // the old place, then the new coordinates are written, then the same edges are drawn in
        // mode 4. Writing earlier would lose the old outline.
        comtrz.mode() = 2;
        trnoge(mesh, a.choices, a.shrink, EdgeList{moved, count}, conb, a.ratio);
        comtrz.mode() = 4;
        if (comtro.saved_coordinates(c) == 0) comtro.saved_coordinates(c) = saved_copy;
        M.r(a4 + 2 * (point - 1)) = x2;
        M.r(a4 + 2 * point - 1) = y2;
        rt::writel(imp, std::string(tx("NOUVELLES COORDONNEES : ", "NEW LOCATION    : ")), x2, y2);
        trnoge(mesh, a.choices, a.shrink, EdgeList{moved, count}, conb, a.ratio);
        comtrz.mode() = 0;
        gfx::dsplay(0);
    };
    if (!window()) stop_after_error(M);
    draw();
    for (;;) {
        if (cursor == 0) {
            answer_without_cursor(M, a.status, false);
            return;
        }
        const int shown = comtrm.view(c);
        float x = 0, y = 0;
        char key = ' ';
        gfx::getxyc(x, y, key);
        const auto code = static_cast<unsigned char>(key);
        // The window codes come from a table and cannot be case labels, so they are tested before
        // the switch. An exposed window gets the whole picture again; a reconfigured one just
        // waits for the next key.
        if (code == table_key(74, KEY_EXPOSED)) {
            gfx::clean();
            draw();
            continue;
        }
        if (code == table_key(75, KEY_RECONFIGURED)) continue;
        switch (key) {
        case '?':
            trmenu("PLOTMX 2D ", a.choices[1]);
            break;
        case '0':
            end_of_loop(M, a.status);
            return;
        // The mode is cleared before leaving because a leftover 2 or 4 would suppress the legend
        // of the next picture.
        case '1':
            a.status = STATUS_SETTINGS;
            comtrz.mode() = 0;
            return;
        case '2':
        case '3':
            comtrm.view(c) = key == '2' ? next_view(shown) : previous_view(shown);
            gfx::clean();
            draw();
            break;
        case '4':
            gfx::clean();
            draw();
            break;
        case '5':
        case 'M':
        case '6':
            if (key == '6')
                zoommo(x, y, shown);
            else
                zoompl(x, y, key == '5' ? 1 : 0);
            if (!window()) stop_after_error(M);
            draw();
            break;
        case '7':
            move_node(x, y);
            break;
        // The mesh is drawn once between sofope and soffin, then again on the screen. trnoma is
        // called after each switch, before the drawing that follows it.
        case '8': {
            sofope(comtru.legend());
            trnoma(comtru.legend(), comtra[c]);
            trnoge(mesh, a.choices, a.shrink, edge_list(), conb, a.ratio);
            soffin();
            trnoma(comtru.legend(), comtra[c]);
            gfx::clean();
            draw();
            break;
        }
        case '9':
            gfx::hardcp(0, 0);
            break;
        default:
            // The code is shown as a number beside the character, and passing through unsigned
            // char keeps it positive: a key with byte 0xE9 prints 233, not -23.
            rt::writel(
                imp, std::string(tx("MAUVAIS CHOIX RECOMMENCEZ! ", "CHOICE NOT AVAILABLE     ! ")),
                static_cast<std::int32_t>(static_cast<unsigned char>(key)), std::string(1, key));
            break;
        }
    }
}

// Same course as the plane loop, but the keys that change the view all meet at the end: they
// choose an action, and trnom3 applies it to the view before the picture is drawn. The mesh itself
// is not modified by any key.
void trgeom(base::SuperArray& M, LoopArguments& a, std::array<std::int32_t, 11>& faces,
            std::int32_t node_count, std::int32_t node_address) {
    const int c = comtro.current();
    const int imp = base::iinfo("IMPRIMANTE");
    const bool english = base::iinfo("LANGUE") == 1;
    const std::int32_t cursor = loop_entry(a.status);
    std::int32_t nomxtb = 0, iadxtb = 0;
    auto table = base::sd_table(base::algeom);
    base::sdrest(M, "GEOM", a.file, a.kinds[static_cast<std::size_t>(c - 1)], table,
                 base::NTAB_GEOM, nomxtb, iadxtb);
    if (base::algeom.len(0) >= 28) title_from(M, base::algeom.addr(0));
    auto ints = [&](int i) {
        const std::int32_t l = base::algeom.len(i);
        return l > 0 ? std::span<const std::int32_t>(M.ints(base::algeom.addr(i), l))
                     : std::span<const std::int32_t>();
    };
    const std::int32_t l6 = base::algeom.len(6);
    const SpaceMesh mesh{ints(2),
                         ints(3),
                         ints(4),
                         ints(5),
                         l6 > 0 ? std::span<const float>(M.reals(base::algeom.addr(6), l6))
                                : std::span<const float>(),
                         ints(7)};
    if (a.choices[1] != 0 && a.b_units[static_cast<std::size_t>(c - 1)] < 0) {
        rt::writef(imp, "(A)",
                   tx(" %% ERREUR TRGEOM : B EN ACCES DIRECT NON PROGRAMME ",
                      " %% ERROR TRGEOM : B IN DIRECT DIRECT  NOT POSSIBLE "));
        stop_after_error(M);
    }
    // The box of the mesh, and the deformed mesh from the values after its B structure.
    std::int32_t b_unit = 0;
    std::span<const std::int32_t> b3;
    std::span<std::int32_t> b5;
    if (a.choices[1] != 0) b_unit = restore_b(M, a, c, b3, b5);
    const std::span<const float> deformed =
        trgemm(M, c, mesh.geo2, mesh.geo6, b_unit, b3, b5, 1, a.load_case, a.ratio);
    if (b_unit > 0) rt::rewind(b_unit);
    // Three coordinates per node, so 100 nodes take 300 reals. A count or address of 0 gives an
    // empty span.
    const std::span<const float> nodes =
        node_count > 0 && node_address > 0
            ? std::span<const float>(M.reals(node_address, 3 * node_count))
            : std::span<const float>();
    trnofe(comtru.legend());
    const std::array<std::int32_t, 11>& selection = faces;
    // Draws the current view as it stands. Exposure, key 4 and the moves round the ring use it
    // directly; the action is reset afterwards so that none is carried over into a later call of
    // trnom3.
    auto picture = [&]() {
        const SpacePicture p{a.choices, deformed, a.shrink, a.ratio, selection, node_count, nodes};
        trgege(M, mesh, p);
        trnol3(mesh.geo2, 3, a.choices[2], 0, a.choices, a.ratio);
        comtgz[1] = ACT_NONE;
        gfx::dsplay(0);
    };
    auto observe_and_draw = [&]() {
        trnom3(a.choices, 20.0f, 20.0f);
        // On the first picture of a slot the observation of view 1 is copied into the other views,
        // so each view of the ring can be shown before it has been set. Word c then leaves -1, and
        // the copy is not repeated over views changed since.
        if (comtra[c] == -1) {
            const int first = view_entry(c, 1);
            for (int v = 2; v <= NUM_VIEWS; ++v) {
                const int e = view_entry(c, v);
                for (int k = 0; k < 3; ++k) {
                    comtrg.eye(e, k) = comtrg.eye(first, k);
                    comtrg.viewed(e, k) = comtrg.viewed(first, k);
                }
                comtrg.aperture(e) = comtrg.aperture(first);
                comtrg.aperture2(e) = comtrg.aperture2(first);
                comtrg.vertical(e) = comtrg.vertical(first);
                comtrg.near_cut(e) = comtrg.near_cut(first);
                comtrg.far_cut(e) = comtrg.far_cut(first);
            }
            comtra[c] = 0;
        }
        picture();
    };
    observe_and_draw();
    const unsigned char exposed = table_key(74, KEY_EXPOSED);
    char key = ' ';
    for (;;) {
        if (cursor == 0) {
            answer_without_cursor(M, a.status, true);
            return;
        }
        const int shown = comtrm.view(c);
        const int e = view_entry(c, std::clamp(shown, 1, NUM_VIEWS));
        // msqcla works on copies of the eye, the viewed point and the aperture. What it returns in
        // them is kept only for key 5, in words 8 to 12 of comtgz; for other keys it is dropped
        // and the stored view stays as it was.
        float eye[3], viewed[3];
        for (int k = 0; k < 3; ++k) {
            eye[k] = comtrg.eye(e, k);
            viewed[k] = comtrg.viewed(e, k);
        }
        float aperture = comtrg.aperture(e), d = 0, x = 0, y = 0;
        msqcla(eye, viewed, comtrg.vertical(e), aperture, d, x, y, key);
        if (key == '5') {
            // The second pick: the zoom only when it is a '5' too.
            comtgz.r(8) = viewed[0];
            comtgz.r(9) = viewed[1];
            comtgz.r(10) = viewed[2];
            comtgz.r(11) = aperture;
            comtgz.r(12) = d;
        }
        const auto code = static_cast<unsigned char>(key);
        if (code == exposed) {
            gfx::clean();
            picture();
            continue;
        }
        // -1 means that the key asks for no new observation. Only a value of 0 or more reaches the
        // common end of the loop, which records the action, clears the picture and calls
        // observe_and_draw.
        std::int32_t action = -1;
        switch (key) {
        case '?':
            trmenu("PLOTMX 3D ", a.choices[1]);
            break;
        case '0':
            end_of_loop(M, a.status, true);
            return;
        case '1':
            a.status = STATUS_SETTINGS;
            comtgz[1] = ACT_NONE;
            return;
        case '2':
        case '3':
            comtrm.view(c) = key == '2' ? next_view(shown) : previous_view(shown);
            gfx::clean();
            picture();
            break;
        case '4':
            gfx::clean();
            picture();
            break;
        case '5':
            action = ACT_ZOOM;
            break;
        case '6': {
            rt::writel(imp, std::string(" D1 : "), comtrg.near_cut(e), std::string(" D2 : "),
                       comtrg.far_cut(e));
            rt::writel(imp, std::string(" SECTION 1 , D1 ? "));
            rt::writel(imp, std::string(" SECTION 2 , D2 ? "));
            float d1 = 0, d2 = 0;
            base::librsp(d1);
            base::librsp(d2);
            // The two distances typed go into the next view of the ring, so the view on the screen
            // keeps the cuts printed just above.
            section_into_next_view(d1, d2);
            action = ACT_SECTION;
            break;
        }
        case '8': {
            sofope(comtru.legend());
            comtgz[1] = ACT_KEEP;
            comtrm.view(c) = previous_view(comtrm.view(c));
            trnofe(comtru.legend());
            trnom3(a.choices, 20.0f, 20.0f);
            const SpacePicture p{a.choices, deformed,   a.shrink, a.ratio,
                                 selection, node_count, nodes};
            trgege(M, mesh, p);
            trnol3(mesh.geo2, 4, a.choices[2], 0, a.choices, a.ratio);
            trnol3(mesh.geo2, 3, a.choices[2], 0, a.choices, a.ratio);
            comtgz[1] = ACT_NONE;
            gfx::dsplay(0);
            soffin();
            // ACT_KEEP has to be set a second time because the action was reset to ACT_NONE after
            // the first drawing. Each of the two trnom3 calls is also preceded by its own step
            // back in the ring, one for the drawing before soffin and one for the screen.
            comtgz[1] = ACT_KEEP;
            comtrm.view(c) = previous_view(comtrm.view(c));
            trnofe(comtru.legend());
            trnom3(a.choices, 20.0f, 20.0f);
            gfx::clean();
            picture();
            break;
        }
        case '9':
            gfx::hardcp(0, 0);
            base::bip();
            break;
        case '+':
            action = ACT_CLOSER;
            break;
        case '-':
            action = ACT_FURTHER;
            break;
        default:
            // The letters depend on the language, and D means different things: down in English,
            // right in French. A letter of the other language leaves the action at -1 and gets the
            // message.
            if (english) {
                if (key == 'R') action = ACT_RIGHT;
                if (key == 'L') action = ACT_LEFT;
                if (key == 'U') action = ACT_UP;
                if (key == 'D') action = ACT_DOWN;
            } else {
                if (key == 'D') action = ACT_RIGHT;
                if (key == 'G') action = ACT_LEFT;
                if (key == 'H') action = ACT_UP;
                if (key == 'B') action = ACT_DOWN;
            }
            if (action < 0)
                rt::writel(
                    imp,
                    std::string(tx("MAUVAIS CHOIX RECOMMENCEZ! ", "NOT AVAILABLE CHOICE     ! ")),
                    static_cast<std::int32_t>(code), std::string(1, key));
            break;
        }
        if (action >= 0) {
            comtgz[1] = action;
            gfx::clean();
            observe_and_draw();
        }
    }
}

} // namespace plot
