// Set-up and release of the formula tables.
#include "formula/tables.h"

#include "base/allocator.h"
#include "base/startup.h"
#include "formula/curves.h"

namespace formula {

Fonlm fonlm;
Fonia fonia;
Fonlc fonlc;
Fonnum fonnum;
Fonope fonope;
Fonidn fonidn;
Fonlig fonlig;

// The position gives the code word in foncmr: entries 1 to 19 become 41000 + i, entries 20 to 33
// become 42000 + i - 19. "**" is entry 24 and gives 42005, which is TK_POWER.
const std::array<std::string_view, 33> mopel = {
    "+ UNA", "- UNA", "INT  ", "REAL ", "DBLE ", "ABS  ", "SQRT ", "EXP  ", "LOG  ",
    "LOG10", "SIN  ", "COS  ", "TAN  ", "ASIN ", "ACOS ", "ATAN ", "SINH ", "COSH ",
    "TANH ", "+    ", "-    ", "*    ", "/    ", "**   ", ".EQ. ", ".NE. ", ".GT. ",
    ".LT. ", ".GE. ", ".LE. ", "MOD  ", "MIN  ", "MAX  "};

const std::array<std::string_view, 3> mmocl = {"FIN    ", "MODE   ", "FORTRAN"};

namespace {
// The stack length is capped so that every slot number fits the three digits of a code word.
constexpr std::int32_t MAX_LPILE = 499;
constexpr std::int32_t MIN_LPILE = 4;
} // namespace

std::int32_t fon_printer() {
    return base::unites[2];
}

void fonini(base::SuperArray& M, std::int32_t lm, std::int32_t& ierr) {
    // The nine lengths add up to 15 * lpile + 29 entries. For lm = 1000 lpile is 64, which takes
    // 989. The minimum of 4 needs lm of at least 89.
    std::int32_t lpile = (lm - 29) / 15;
    if (lpile < MIN_LPILE) {
        ierr = 14;
        fonerr(0, ierr);
        return;
    }
    if (lpile > MAX_LPILE) lpile = MAX_LPILE;

    for (int k = 1; k <= 5; ++k)
        fonlm[k] = 2 * lpile;
    fonlm[6] = lpile;
    fonlm[7] = OPERATOR_STACK;
    fonlm[8] = MAX_PARAMETERS;
    fonlm[9] = 4 * lpile;
    fonlm[10] = ID_BLOCKS;
    for (int k = 1; k <= 9; ++k) {
        const ArraySpec& a = fon_arrays[static_cast<std::size_t>(k - 1)];
        std::int32_t iadr = 0;
        std::int32_t iexist = 0;
        base::readre(a.type, a.name, iadr, fonlm[k], M, iexist);
        fonia[k] = iadr;
    }

    for (int i = 1; i <= 33; ++i)
        for (int j = 0; j < 5; ++j)
            fonope(5 * i - 4 + j) =
                mopel[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j)];
    for (int i = 1; i <= Fonidn::size(); ++i)
        fonidn(i) = ' ';
    // Two bars in a row are the form of a block without names.
    fonidn(1) = '|';
    fonidn(2) = '|';

    // Slot 1 of the integer and real tables holds the constant 2 from the start, so both constant
    // counters begin at 1.
    M[fonia[A_III]] = 2;
    M.r(fonia[A_RRR]) = 2.0F;
    fonlc[1] = 1;
    fonlc[2] = 1;
    for (int k = 3; k <= 9; ++k)
        fonlc[k] = 0;
    fonlc[10] = 1;

    fonnum[4] = 0;
    fonnum[5] = MODE_REAL;
    comcou[4] = 0;
    comcou[5] = 0;
    comcou[6] = 0;
    ierr = 0;
    // With code 0 this prints nothing and only resets the lexer.
    fonerr(0, ierr);
}

// The addresses in fonia stay as they were, so they must not be used after this call.
void fonter(base::SuperArray& M) {
    for (const ArraySpec& a : fon_arrays)
        base::tuer(a.name, M);
}

} // namespace formula
