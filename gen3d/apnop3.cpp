#include "gen3d/apnop3.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/driver/keyword_tables.h"
#include "gen2d/driver/zirede.h"
#include "gen3d/apnop3_internal.h"
#include "runtime/format.h"

namespace gen3d {

namespace {

// The four keyword tables, searched in this order. INTR stands in the second and the fourth;
// both run the same action.
constexpr std::array<std::string_view, 1> mtcl1 = {"POIN"};
constexpr std::array<std::string_view, 5> mtcl2 = {"INTR", "MANU", "OBJE", "MA23", "SU23"};
constexpr std::array<std::string_view, 14> mtcl3 = {"TRAN", "ROTA", "SYMD", "SYMP", "DILA",
                                                    "RECO", "Q4T ", "TETR", "RETR", "ADPO",
                                                    "RENC", "RENE", "NUME", "COUL"};
constexpr auto& mtcl4 = gen2d::structure_keywords;
using gen2d::in_table;

// Reads the print level of keyword KEY: none after DESS, EXTR, FIN and F, 1 for MA23 (whose
// block gives its own), the next integer otherwise; then any level above 1 is lowered by one,
// whether it was read or left by the keyword before.
void read_level(std::string_view key) {
    std::int32_t& level = base::trava1.bavard();
    if (key == "MA23")
        level = 1;
    else if (!gen2d::reads_no_level(key))
        base::libent(level);
    if (level > 1) level -= 1;
}

} // namespace

std::int32_t print_level() {
    return base::trava1.bavard();
}

void keyword_not_available(std::string_view keyword) {
    gen2d::not_available("APNOP3", "MOT CLE " + std::string(keyword.substr(0, 4)));
}

void apnop3(base::SuperArray& M, Xyz23 xyz23, Xyz33 xyz33, F2d3d f2d3d) {
    const int imp = base::iinfo("I");
    if (print_level() > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE APNOP3 : ',20A4,/,1X,78('&'),/)",
                   std::span<const std::int32_t>(&base::trava1.w[1], 20));

    Apnop3State s;
    s.user = {xyz23, xyz33, f2d3d};
    for (;;) {
        std::string answer(68, ' ');
        base::libmaj(answer);
        const std::string key = answer.substr(0, 4);
        if (!in_table(mtcl1, key) && !in_table(mtcl2, key) && !in_table(mtcl3, key) &&
            !in_table(mtcl4, key)) {
            rt::writef(imp, "(' %% ERREUR APNOP3 : MOT CLE ',A,' INCONNU',/)", key);
            base::stop_error();
        }
        read_level(key);
        if (print_level() > 0) {
            rt::writef(imp, "(/,1X,78('-'),/,1X,A,/,1X,78('-'))", answer);
            rt::writef(imp, "(' ** TRAITEMENT DU MOT CLE ',A,/,1X,30('-'),/)", key);
        }

        if (key == "POIN")
            kw_poin(M, s);
        else if (key == "INTR")
            kw_intr(M);
        else if (key == "MANU")
            kw_manu(M, s);
        else if (key == "OBJE")
            kw_obje(M);
        else if (key == "MA23")
            kw_ma23(M, s);
        else if (key == "SU23")
            kw_su23(M, s);
        else if (in_table(mtcl3, key))
            kw_operator(M, key);
        else if (key == "SAUV")
            kw_sauv(M);
        else if (key == "TUER")
            kw_tuer(M);
        else if (key == "IMPR")
            kw_impr(M);
        else if (key == "DESS")
            kw_dess();
        else if (key == "EXTR")
            kw_extr(M);
        else {
            kw_fin(M);
            return;
        }
    }
}

} // namespace gen3d
