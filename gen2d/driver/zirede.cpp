/*
 * Interprets the command file of the plane mesher as a loop: read an answer, check its first four
 * characters against the keyword tables, settle the print level, then call the module. What one
 * keyword leaves for later ones travels in a ZiredeState local to the call, while the print level
 * and the curve table's entries are shared globals. An unknown keyword stops the run.
 */
#include "gen2d/driver/zirede.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "formula/curves.h"
#include "gen2d/driver/keyword_tables.h"
#include "gen2d/driver/zirede_internal.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The four keyword tables, searched in this order; table and position select the action.
constexpr std::array<std::string_view, 3> mtcl1 = {"COUR", "POIN", "LIGN"};
constexpr std::array<std::string_view, 7> mtcl2 = {"QUAC", "TRIC", "TRIA", "TRIH",
                                                   "MANU", "BARR", "OBJE"};
constexpr std::array<std::string_view, 15> mtcl3 = {"TRAN", "ROTA", "SYMD", "DILA", "RECO",
                                                    "Q4T ", "RETR", "AFFL", "ADPO", "RENC",
                                                    "RENE", "NUME", "AIGU", "REGU", "COUL"};
constexpr auto& mtcl4 = structure_keywords;

// After every keyword: 10 stays 10, any other level above 1 is lowered by one.
void adjust_level() {
    std::int32_t& level = base::trava1.bavard();
    // A level of 4 thus decays to 3, 2 and 1 over the following keywords and stays at 1, unless a
    // new level is read.
    if (level != 10 && level > 1) level -= 1;
}

std::span<const std::int32_t> title_words() {
    return {&base::trava1.w[1], 20};
}

} // namespace

int printer_unit() {
    return base::iinfo("I");
}

std::int32_t print_level() {
    return base::trava1.bavard();
}

std::int32_t words_of(std::int64_t count, std::int64_t per) {
    // The product is formed in 64 bits and clamped: 2147483647 points of 3 words ask for
    // 2147483647 words, not for a wrapped count.
    const std::int64_t w = count * per;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        w, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void not_available(std::string_view routine, std::string_view what) {
    rt::writef(printer_unit(), "(' %% ERREUR ',A,' : ',A,' NON DISPONIBLE DANS CETTE VERSION')",
               routine, what);
    base::stop_error();
}

void keyword_not_available(std::string_view keyword) {
    not_available("ZIREDE", "MOT CLE " + std::string(keyword.substr(0, 4)));
}

void zirede(base::SuperArray& M, Ffront ffront) {
    const int imp = printer_unit();
    if (print_level() > 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE ZIREDE : ',20A4,/,1X,78('&'),/)", title_words());

    ZiredeState s;
    s.ffront = ffront;
    // These entries are global and outlive the call, so they are cleared before a COUR of this
    // command file can set them.
    formula::comcou.entries() = 0;
    formula::comcou.record_unit() = 0;

    for (;;) {
        std::string answer(68, ' ');
        base::libmaj(answer);
        // The key keeps its blanks, which is why a shorter keyword such as "Q4T " is padded to
        // four characters in its table.
        const std::string key = answer.substr(0, 4);
        const bool known = in_table(mtcl1, key) || in_table(mtcl2, key) || in_table(mtcl3, key) ||
                           in_table(mtcl4, key);
        if (!known) {
            rt::writef(imp, "(' %% ERREUR ZIREDE : MOT CLE ',A4,' INCONNU',/)", key);
            base::stop_error();
        }
        if (!reads_no_level(key)) base::libent(base::trava1.bavard());
        // The level is lowered before the module runs: 3 at this point reaches the module as 2.
        adjust_level();
        if (print_level() > 0)
            rt::writef(imp,
                       "(/,1X,78('-'),/,1X,A,/,1X,78('-'),/,' ** TRAITEMENT DU MOT CLE ',A4,/,"
                       "1X,30('-'),/)",
                       answer, key);

        // MANU and OBJE also belong to the second table, so their own tests must come before the
        // one that sends the rest of it to kw_mesher.
        if (key == "COUR")
            kw_cour(M, s);
        else if (key == "POIN")
            kw_poin(M, s);
        else if (key == "LIGN")
            kw_lign(M, s);
        else if (key == "MANU")
            kw_manu(M, s);
        else if (key == "OBJE")
            kw_obje(M);
        else if (in_table(mtcl2, key))
            kw_mesher(M, s, key);
        else if (in_table(mtcl3, key))
            kw_operator(M, s, key);
        else if (key == "SAUV")
            kw_sauv(M, s);
        else if (key == "INTR")
            kw_intr(M, s);
        else if (key == "TUER")
            kw_tuer(M);
        else if (key == "IMPR")
            kw_impr(M);
        else if (key == "DESS")
            kw_dess();
        else if (key == "EXTR")
            kw_extr(M);
        else {
            // Unknown keys have already stopped the run, so this branch takes whatever is left of
            // the fourth table; a keyword added there without its own test would end the
            // interpreter.
            kw_fin(M, s);
            return;
        }
    }
}

} // namespace gen2d
