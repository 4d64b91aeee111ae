// The plot loops: the plane loop draws the current 2D mesh and answers its keys; the 3D loop
// of this version does not draw yet and only asks whether to go on.
#include "plot/plot_loops.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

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
#include "plot/colours.h"
#include "plot/deformed_mesh.h"
#include "plot/driver.h"
#include "plot/edge_list.h"
#include "plot/frames.h"
#include "plot/help_menus.h"
#include "plot/legends.h"
#include "plot/mesh_view.h"
#include "plot/node_moving.h"
#include "plot/state.h"
#include "plot/view_memory.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace plot {

namespace {

constexpr char KEY_EXPOSED = static_cast<char>(254);
constexpr char KEY_RECONFIGURED = static_cast<char>(255);

// The question of a device without a cursor: true for yes, false for no.
bool go_on() {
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

std::string array_name(const char* stem, int c) {
    return std::string(stem) + static_cast<char>('0' + (c - 1));
}

// The end of the run from a loop: the device closed, the edge work arrays freed.
void end_of_loop(base::SuperArray& M, std::int32_t& status) {
    gfx::enddev(std::abs(comtru.device()));
    for (int k = 1; k <= comtro.slots(); ++k) {
        base::tuer(array_name("AO0", k), M);
        base::tuer(array_name("XP0", k), M);
        base::tuer(array_name("AE0", k), M);
    }
    status = STATUS_END;
}

// The date as day/month/year into the title block.
void date_into_title() {
    const std::string d = base::kinfo("DATE");
    const std::string dmy = d.substr(4, 2) + "/" + d.substr(2, 2) + "/" + d.substr(0, 2);
    base::trava1.set_text(21, 22, dmy);
}

// Builds the edge list of mesh C once; false when M cannot hold it.
bool build_edges(base::SuperArray& M, int c, const PlaneMesh& mesh) {
    const std::int32_t np = std::max(mesh.nop2[21], 0);
    std::int32_t iexist = 0, axp = 0;
    base::readre(1, array_name("XP0", c), axp, np, M, iexist);
    comtra[50 + c] = axp;
    std::int32_t amax = 0, lmax = 0;
    base::maxtam(M, amax, lmax);
    const std::int32_t nbmax = std::max((lmax - 10) / 6, 0);
    comtra[c] = nbmax;
    std::int32_t aao = 0;
    base::readre(1, array_name("AO0", c), aao, 4 * nbmax, M, iexist);
    std::int32_t nbar = 0;
    std::span<std::int32_t> pm = np > 0 ? M.ints(axp, np) : std::span<std::int32_t>();
    std::span<std::int32_t> e = nbmax > 0 ? M.ints(aao, 4 * nbmax) : std::span<std::int32_t>();
    if (!consar(mesh.nop2[4], np, mesh.nop2[3], mesh.nop5, e, nbmax, nbar, pm)) return false;
    comtra[20 + c] = nbar;
    base::readre(1, array_name("AO0", c), aao, 4 * nbar, M, iexist);
    comtra[10 + c] = aao;
    std::int32_t aae = 0;
    base::readre(1, array_name("AE0", c), aae, std::max(4 * nbar, 100), M, iexist);
    comtra[30 + c] = aae;
    comtra[40 + c] = 0;
    return true;
}

} // namespace

void trnopo(base::SuperArray& M, LoopArguments& a) {
    const int c = comtro.current();
    const int imp = base::iinfo("IMPRIMANTE");
    gfx::clean();
    std::int32_t cursor = 0;
    gfx::inqcur(cursor);
    // A new device gets the colours again, not only the first picture of the run.
    if (a.status == STATUS_FIRST || settings().colours_stale) {
        settings().colours_stale = false;
        inicol();
        gfx::clip(1);
        if (a.status == STATUS_FIRST)
            for (int k = 1; k <= MAX_SLOTS; ++k)
                comtra[k] = -1;
    }
    date_into_title();
    std::int32_t nomxtb = 0, iadxtb = 0;
    auto table = base::sd_table(base::alnopo);
    base::sdrest(M, "NOPO", a.file, a.kinds[static_cast<std::size_t>(c - 1)], table,
                 base::NTAB_NOPO, nomxtb, iadxtb);
    const std::int32_t a0 = base::alnopo.addr(0);
    for (int k = 1; k <= 20; ++k)
        base::trava1[k] = M[a0 + k - 1];
    for (int k = 23; k <= 28; ++k)
        base::trava1[k] = M[a0 + k - 1];
    if (a.choices[1] != 0 && a.b_units[static_cast<std::size_t>(c - 1)] < 0) {
        rt::writef(imp, "(A)",
                   tx(" %% ERREUR TRNOPO : B EN ACCES DIRECT NON PROGRAMME ",
                      " %% ERROR TRNOPO : B IN DIRECT ACCES  NOT POSSIBLE "));
        stop_after_error(M);
    }
    const std::int32_t l2 = base::alnopo.len(2), l4 = base::alnopo.len(4), l5 = base::alnopo.len(5);
    if (l2 < 22) return;
    const PlaneMesh mesh{M.ints(base::alnopo.addr(2), l2),
                         l4 > 0 ? std::span<const float>(M.reals(base::alnopo.addr(4), l4))
                                : std::span<const float>(),
                         l5 > 0 ? std::span<const std::int32_t>(M.ints(base::alnopo.addr(5), l5))
                                : std::span<const std::int32_t>()};
    // The deformed mesh, from the values record of the B file after its structure.
    std::span<const float> conb;
    if (a.choices[1] != 0) {
        const std::int32_t unit = a.b_units[static_cast<std::size_t>(c - 1)];
        std::array<std::int32_t, 16> bt{};
        std::int32_t bname = 0, baddr = 0;
        if (unit > 0) {
            base::sdrest(M, "B   ", unit, a.b_levels[static_cast<std::size_t>(c - 1)], bt, 16,
                         bname, baddr);
            const auto b3 = bt[9] > 0 ? M.ints(bt[8], bt[9]) : std::span<std::int32_t>();
            const auto b5 = bt[15] > 0 ? M.ints(bt[14], bt[15]) : std::span<std::int32_t>();
            conb = deformed_coordinates(M, mesh, unit, b3, b5, a.load_case, a.ratio);
            rt::rewind(unit);
        }
    }
    trnomm(mesh, conb);
    std::int32_t saved_copy = 0;
    rempma(comtra[c], a.status);
    // The zoom typed on a device without a cursor becomes the window of the view drawn.
    if (comtrz.mode() == 1 && cursor == 0) {
        const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
        comvra.r(e) = std::min(comtrz.xmin(c), comtrz.xmax(c));
        comvra.r(50 + e) = std::max(comtrz.xmin(c), comtrz.xmax(c));
        comvra.r(100 + e) = std::min(comtrz.ymin(c), comtrz.ymax(c));
        comvra.r(150 + e) = std::max(comtrz.ymin(c), comtrz.ymax(c));
        comtrm.refit() = 1;
    }
    trnofe(comtru.legend());

    auto edge_list = [&]() {
        const std::int32_t n = comtra[20 + c];
        return EdgeList{n > 0 ? std::span<const std::int32_t>(M.ints(comtra[10 + c], 4 * n))
                              : std::span<const std::int32_t>(),
                        n};
    };
    auto draw = [&]() {
        trnoge(mesh, a.choices, a.shrink, edge_list(), conb, a.ratio);
        if (comtrz.mode() != 2 && comtrz.mode() != 4)
            trnole(mesh.nop2, conb.empty() ? 3 : -3, 0, comtra[20 + c], a.ratio);
        comtrz.mode() = 0;
        gfx::dsplay(0);
    };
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
        trnode(1, x, y, mesh, marks, point, moved, count, fail);
        comtra[40 + c] = 0;
        const std::int32_t a4 = base::alnopo.addr(4);
        if (point >= 1 && point <= np)
            rt::writel(imp, std::string(tx("ANCIENNES COORDONNEES : ", "OLD LOCATION    : ")),
                       M.r(a4 + 2 * (point - 1)), M.r(a4 + 2 * point - 1));
        if (fail != 0) return;
        float x2 = 0, y2 = 0;
        char key2 = ' ';
        gfx::getxyc(x2, y2, key2);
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
            if (go_on()) {
                gfx::clean();
                a.status = STATUS_SETTINGS;
            } else {
                end_of_loop(M, a.status);
            }
            return;
        }
        const int shown = comtrm.view(c);
        float x = 0, y = 0;
        char key = ' ';
        gfx::getxyc(x, y, key);
        switch (key) {
        case '?':
            trmenu("PLOTMX 2D ", a.choices[1]);
            break;
        case '0':
            end_of_loop(M, a.status);
            return;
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
        case KEY_EXPOSED:
            gfx::clean();
            draw();
            break;
        case KEY_RECONFIGURED:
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
            rt::writel(
                imp, std::string(tx("MAUVAIS CHOIX RECOMMENCEZ! ", "CHOICE NOT AVAILABLE     ! ")),
                static_cast<std::int32_t>(static_cast<unsigned char>(key)), std::string(1, key));
            break;
        }
    }
}

void trgeom(base::SuperArray& M, LoopArguments& a, std::array<std::int32_t, 11>& faces,
            std::int32_t node_count, std::int32_t node_address) {
    (void)faces;
    (void)node_count;
    (void)node_address;
    const int c = comtro.current();
    if (comtrm.view(c) == 0) comtrm.view(c) = 1;
    if (go_on()) {
        gfx::clean();
        a.status = STATUS_SETTINGS;
    } else {
        end_of_loop(M, a.status);
    }
}

} // namespace plot
