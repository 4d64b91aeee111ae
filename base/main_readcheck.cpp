// readcheck: starts like the main routines of the suite, then reads typed answers through the
// command reader as its command line asks, one line of result per answer, so that the reader
// can be driven end to end as a process.
//
//   I     an integer (libent)                  " ENTIER = 7"
//   R     a single-precision real (librsp)     " REEL = 0.1500000E+01"
//   D     a double-precision real              " DOUBLE = 0.1414213562373095E+01"
//   L     a logical                            " LOGIQUE = T"
//   Cn    a character answer of n characters   " CHAINE = [abc     ] LONGUEUR = 3"
//         (libcal; n is 8 when omitted)
//   Mn    an upper-cased answer (libmaj)       " MAJUSCULES = [ABC ]"
//   O     a yes/no question (repont)           " OUI = 1"
//   Y     a 4-character answer interpreted by repons
//                                              " REPONS = [OUI ] IOUI = 1 IERR = 0"
//   Q KEY the reader setting of KEY (libinq)   " LIBINQ E = 1"
//   S     the settings: reader, printer, terminal, print level, allocation trace level,
//         depth of the unit stack        " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 1"
// The values read start as 0, blanks or false, so that an answer IDEM shows them unchanged.
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/startup.h"
#include "base/super_array.h"
#include "base/typed_answers.h"
#include "runtime/format.h"
#include "runtime/process.h"

namespace {

constexpr std::int32_t SIZE = 100000;

void show(std::string_view text) {
    rt::writef(6, "(A)", text);
}

std::size_t length_of(std::string_view spec, std::size_t dflt) {
    if (spec.size() <= 1) return dflt;
    std::size_t n = 0;
    for (char c : spec.substr(1)) {
        if (c < '0' || c > '9') return dflt;
        n = 10 * n + static_cast<std::size_t>(c - '0');
        if (n > 1000) return 1000;
    }
    return n == 0 ? dflt : n;
}

} // namespace

int main(int argc, char** argv) {
    static base::SuperArray M(SIZE);
    base::initis(M, SIZE, 0, 0);
    for (int a = 1; a < argc; ++a) {
        const std::string_view spec = argv[a];
        const char kind = spec.empty() ? ' ' : spec[0];
        std::int32_t i = 0;
        float r = 0;
        double d = 0;
        bool l = false;
        switch (kind) {
        case 'I':
            base::libent(i);
            show(" ENTIER = " + std::to_string(i));
            break;
        case 'R':
            base::librsp(r);
            rt::writef(6, "(' REEL = ',E15.7)", r);
            break;
        case 'D': {
            base::liblec(base::READ_DOUBLE, i, r, d, l, rt::Chars{nullptr, 0});
            rt::writef(6, "(' DOUBLE = ',E23.16)", d);
            break;
        }
        case 'L':
            base::liblec(base::READ_LOGICAL, i, r, d, l, rt::Chars{nullptr, 0});
            show(std::string(" LOGIQUE = ") + (l ? "T" : "F"));
            break;
        case 'C': {
            std::string ch(length_of(spec, 8), ' ');
            base::libcal(ch, i);
            show(" CHAINE = [" + ch + "] LONGUEUR = " + std::to_string(i));
            break;
        }
        case 'M': {
            std::string ch(length_of(spec, 8), ' ');
            base::libmaj(ch);
            show(" MAJUSCULES = [" + ch + "]");
            break;
        }
        case 'O':
            base::repont(M, i, "VOULEZ-VOUS CONTINUER");
            show(" OUI = " + std::to_string(i));
            break;
        case 'Y': {
            std::string rep(4, ' ');
            base::libcar(rep);
            std::int32_t ierr = 0;
            i = -1;
            base::repons(rt::Chars{rep.data(), rep.size()}, i, ierr);
            show(" REPONS = [" + rep + "] IOUI = " + std::to_string(i) +
                 " IERR = " + std::to_string(ierr));
            break;
        }
        case 'Q':
            if (a + 1 < argc) {
                ++a;
                show(std::string(" LIBINQ ") + argv[a] + " = " +
                     std::to_string(base::libinq(argv[a])));
            }
            break;
        case 'S':
            show(" UNITES = " + std::to_string(base::unites[1]) + " " +
                 std::to_string(base::unites[2]) + " " + std::to_string(base::unites[3]) +
                 " BAVARD = " + std::to_string(base::trava1[30]) +
                 " ADRESSAGE = " + std::to_string(base::travai[4]) +
                 " PILE = " + std::to_string(base::lib001.depth()));
            break;
        default:
            show(" READCHECK : ARGUMENT INCONNU " + std::string(spec));
            rt::exit_process(2);
        }
    }
    rt::exit_process(0);
}
