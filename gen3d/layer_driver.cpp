// The MA23 block: its print level and levels, the rise function, the options with the
// reference-transfer rules, and GO; read from a command file, or asked at the terminal and
// written into the command file being prepared. Also the help of the block's dialogue.
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/reader.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/user_routines.h"
#include "gen3d/layer_stacking.h"
#include "gen3d/layer_words.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace gen3d {

// Length without the trailing blanks; an empty or blank string gives 0, which help treats as a
// missing name.
std::int32_t lenstr(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : static_cast<std::int32_t>(last + 1);
}

// Only the first character of cmd counts. The result 0 means that cmd asked for no help; 1 means
// that the request was dealt with, even if only an error message came out.
std::int32_t help(std::string_view cmd, std::string_view module, std::string_view item) {
    if (cmd.empty() || (cmd[0] != '?' && cmd[0] != 'C' && cmd[0] != 'H')) return 0;
    const int imp = base::iinfo("I");
    if (lenstr(module) == 0) {
        base::bip();
        rt::writef(imp, "(A)", " >> ERREUR HELP : PAS D'ITEM ENVOYE POUR LE HELP");
        return 1;
    }
    const std::string path = base::kinfo("HELP " + std::string(module.substr(0, lenstr(module))));
    std::int32_t unit = 0, status = 0;
    base::trunit(unit);
    base::ouvrir(unit, path, "OLD,SEQUENTIAL,FORMATTED", 0, status);
    if (status != 0) {
        base::bip();
        rt::writef(imp, "(A,A,A)", " >> ERREUR HELP : FICHIER ", path.substr(0, lenstr(path)),
                   " INEXISTANT OU ATTACHE");
        return 1;
    }
    if (lenstr(item) == 0) {
        base::bip();
        rt::writef(imp, "(A)", " >> ERREUR HELP : PAS D'ITEM ENVOYE POUR LE HELP");
        rt::close(unit);
        return 1;
    }
    const std::string_view wanted = item.substr(0, lenstr(item));
    // Lines are skipped until the header of the wanted item; from then on they are printed until
    // the next line starting with $$.
    bool showing = false;
    for (;;) {
        std::string line(72, ' ');
        if (rt::readf(unit, "(A)", line) != 0) break; // a file without $$EOF ends it
        const bool header = line.compare(0, 2, "$$") == 0;
        if (showing) {
            if (header) break;
            rt::writef(imp, "(1X,A)", line.substr(0, lenstr(line)));
            continue;
        }
        if (!header) continue;
        const std::string name = line.substr(2);
        // The comparison covers only the length of the item, so OPT finds a header $$OPTION, and
        // the first header that fits is the one shown.
        if (name.compare(0, wanted.size(), wanted) == 0) {
            showing = true;
            rt::writef(imp, "(1X,A)", line.substr(0, lenstr(line)));
        } else if (name.compare(0, 3, "EOF") == 0) {
            base::bip();
            rt::writef(imp, "(A,A)", " >> PAS DE HELP POUR : ", wanted);
            break;
        }
    }
    rt::close(unit);
    return 1;
}

namespace {

// Asks (write mode) and reads one integer or real.
std::int32_t ask_int(bool write, std::string_view prompt) {
    // The answer is read the same way in both modes; only the prompt depends on write, so a
    // command file is read without prompts.
    if (write) rt::writef(base::iinfo("I"), "(A)", prompt);
    return gen2d::read_int();
}
float ask_real(bool write, std::string_view prompt) {
    if (write) rt::writef(base::iinfo("I"), "(A)", prompt);
    return gen2d::read_real();
}

// Keeps the text and the line count in step; code that writes to unit directly has to advance
// lines itself.
void line(std::int32_t unit, std::int32_t& lines, std::string_view text) {
    rt::writef(unit, "(A)", text);
    ++lines;
}

} // namespace

// Mode 1 prompts and copies the answers to unit in a form that the other mode reads back; the
// other mode builds the mesh at GO. The order is fixed up to the options: print level, the two
// mesh levels, the function, then option words until one ends the loop.
void ma23dw(base::SuperArray& M, std::int32_t mode, std::int32_t unit, std::int32_t& lines,
            Xyz23 xyz23, Xyz33 xyz33) {
    const bool write = mode == 1;
    const int imp = base::iinfo("I");
    std::int32_t impre = ask_int(write, " TAUX D'IMPRESSION ENTRE 0 ET 10             (I) IMPRE ");
    gen2d::bavard(impre);
    if (write) rt::writef(imp, "(A)", " NIVEAU DE LA S.D.E. NOPO 2D                 (I) NIVO2");
    if (write) rt::writef(imp, "(A)", " NIVEAU DE LA S.D.S. NOPO 3D                 (I) NIVO3");
    const std::int32_t nivo2d = gen2d::read_int();
    const std::int32_t nivo3d = gen2d::read_int();
    if (write) {
        rt::writef(unit, "(3I6,T41,'$ IMPRE NIVO2D NIVO3D')", impre, nivo2d, nivo3d);
        ++lines;
        line(unit, lines, "$ ===  DEFINITION DE LA FONCTION  ===");
    }

    // An itabz of -1 means that TABZ has not been made yet; the GO branch tests it to choose
    // between making the array and finding it.
    float zinf = 0;
    std::int32_t nbcou = 0, itabz = -1, section0 = 0;
    RiseFunction rise;
    deffow(M, nbcou, unit, write ? 1 : 0, itabz, zinf, section0, lines, rise);
    if (write) {
        line(unit, lines, "$ FIN DE LA DEFINITION DE LA FONCTION");
        line(unit, lines, "$ ===========  LES OPTIONS  =========");
    }

    // The default threshold 0.001 is a ratio of squared lengths as it stands; only a typed EPS,
    // a ratio of lengths, is squared.
    LayerOptions options;
    options.eps = 0.001F;
    RuleTable rules;
    for (;;) {
        if (write) rt::writef(imp, "(A)", " >> [OPTIONS] / GO / HELP");
        const std::string w = read_word(72);
        // Words are known by their first letters: COL is enough for COLLER, while the two NON_
        // words need five to be told apart. COLLER followed by NON_COLLER leaves the option off,
        // as the later word wins.
        if (w.compare(0, 4, "HELP") == 0) {
            const std::string rest = w.substr(4);
            const auto first = rest.find_first_not_of(' ');
            help("H", "LAYRMX", first == std::string::npos ? "OPTION" : rest.substr(first));
        } else if (w.compare(0, 3, "COL") == 0) {
            options.coller = true;
            if (write) line(unit, lines, " COLLER ");
        } else if (w.compare(0, 3, "IMP") == 0) {
            // A typed 12 becomes 10, and it is this limited level that goes into the command file.
            impre = std::clamp(
                ask_int(write, " TAUX D'IMPRESSION ENTRE 0 ET 10             (I) IMPRE "), 0, 10);
            gen2d::bavard(impre);
            if (write) {
                rt::writel(unit, " IMPRE ", impre);
                ++lines;
            }
        } else if (w.compare(0, 3, "EPS") == 0) {
            const float e = ask_real(write, " RAPPORT DE DEGENERESCENCE                   (R) EPS");
            options.eps = e * e;
            if (write) {
                // The typed ratio is written, not its square, because this same branch squares it
                // when the file is read: 0.1 is stored as 0.01 and would end as 0.0001 if squared
                // twice.
                rt::writel(unit, " EPS ", e);
                ++lines;
            }
        } else if (w.compare(0, 3, "BAS") == 0) {
            // The height stays in zinf until GO puts it into TABZ, so BASE may come before or
            // after the other options.
            zinf = ask_real(write, " COTE DE LA BASE INFERIEURE                  (R) ZINF");
            if (write) {
                rt::writel(unit, " BASE ", zinf);
                ++lines;
            }
        } else if (w.compare(0, 5, "NON_C") == 0) {
            options.coller = false;
            if (write) line(unit, lines, " NON_COLLER ");
        } else if (w.compare(0, 6, "VERVOL") == 0) {
            options.vervol = true;
            if (write) line(unit, lines, " VERVOL ");
        } else if (w.compare(0, 5, "NON_V") == 0) {
            options.vervol = false;
            if (write) line(unit, lines, " NON_VERVOL ");
        } else if (w.compare(0, 3, "REF") == 0) {
            if (write) {
                line(unit, lines, "$ ===  DESCRIPTION DES REFERENCES ===");
                line(unit, lines, " REF ");
            }
            refcow(rules, nbcou, unit, write ? 1 : 0, lines);
            if (write) line(unit, lines, "$ FIN DE DESCRIPTION DES REFERENCES");
        } else if (w.compare(0, 2, "GO") == 0) {
            // Nothing is built while a file is being prepared; there the end word writes the GO.
            if (write) {
                rt::writef(imp, "(A)", " %% OPTION IMPOSSIBLE DANS CE MODE ");
                continue;
            }
            if (base::trava1.bavard() > 2) rt::writef(imp, "(' NOMBRE DE COUCHES : ',I6)", nbcou);
            if (base::trava1.bavard() > 3) {
                if (options.coller) rt::writef(imp, "(A)", " RECOLLEMENT DES EXTREMITES");
                if (options.vervol) rt::writef(imp, "(A)", " VERIFICATION DES VOLUMES");
            }
            std::int32_t iexist = 0;
            // There is one more section than there are layers: 4 layers need 5 heights. The
            // largest integer is kept as it is, since adding 1 to it would overflow.
            std::int32_t ltabz = nbcou < INT32_MAX ? nbcou + 1 : INT32_MAX;
            if (itabz == -1) {
                base::readre(2, "TABZ", itabz, ltabz, M, iexist);
            } else {
                std::int32_t itype = 0, ierr = 0;
                base::trouve(itype, "TABZ", itabz, ltabz, ierr, M);
            }
            // The first word is the height of section 0, from which ma2d3e takes its base. It is
            // set last so that it holds the final zinf.
            M.r(itabz) = zinf;
            // Both file numbers are 0, so ma2d3e stops with an error when the two levels are
            // equal. It also deletes TABZ once the result is saved, which is why this branch does
            // not.
            ma2d3e(M, 0, nivo2d, 0, nivo3d, nbcou, options, rise, rules, M.reals(itabz, ltabz),
                   section0, xyz23, xyz33);
            gen2d::bavard(0);
            return;
        } else if (w.compare(0, 3, "FIN") == 0 || w[0] == 'F' || w.compare(0, 3, "END") == 0) {
            // In a prepared file the end word becomes GO, so running that file builds the mesh; in
            // a file being run it leaves the block without building.
            if (write) {
                line(unit, lines, "$ =======  APPEL DU MAILLEUR  =======");
                line(unit, lines, " GO ");
            }
            // No build has taken place on this path, so a TABZ made for the function has to be
            // deleted here.
            base::tuer("TABZ", M);
            return;
        } else if (write) {
            rt::writef(imp, "(A)", " %% ERREUR DE SYNTAXE !");
        }
    }
}

} // namespace gen3d
