// The plot loops as far as they go in this version: the picture is not drawn yet; the loop
// asks whether to go on, as it does on a device without a cursor, and returns.
#include "plot/plot_loops.h"

#include <cstdlib>
#include <string>

#include "base/info.h"
#include "base/typed_answers.h"
#include "graphics/devices.h"
#include "graphics/output.h"
#include "plot/driver.h"
#include "plot/state.h"
#include "runtime/listio.h"

namespace plot {

namespace {

// The question of a device without a cursor: yes goes back to the settings table, no ends
// the run.
void continue_or_end(std::int32_t& status) {
    const int c = comtro.current();
    if (comtrm.view(c) == 0) comtrm.view(c) = 1;
    for (;;) {
        rt::writel(base::iinfo("I"), std::string(tx(" --  CONTINUER (OUI-NON) ?    ",
                                                    " --  CONTINUE (YES-NO) ?      ")));
        std::string rep(4, ' ');
        base::libmaj(rep);
        std::int32_t yes = 0, ierr = 0;
        base::repons(rt::Chars{rep.data(), rep.size()}, yes, ierr);
        if (ierr != 0) continue;
        if (yes == 1) {
            gfx::clean();
            status = STATUS_SETTINGS;
        } else {
            status = STATUS_END;
            gfx::enddev(std::abs(comtru.device()));
        }
        return;
    }
}

} // namespace

void trnopo(base::SuperArray& M, LoopArguments& a) {
    (void)M;
    continue_or_end(a.status);
}

void trgeom(base::SuperArray& M, LoopArguments& a, std::array<std::int32_t, 11>& faces,
            std::int32_t node_count, std::int32_t node_address) {
    (void)M;
    (void)faces;
    (void)node_count;
    (void)node_address;
    continue_or_end(a.status);
}

} // namespace plot
