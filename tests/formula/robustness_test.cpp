// Random formula text: whatever the statements, compilation and evaluation report their
// faults and never read or write outside their tables.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;

class Robustness : public Session {};

// A random line built from pieces of the language and stray characters.
std::string random_line(std::mt19937& rng) {
    static const char* pieces[] = {
        "C1",    "C2(X,Y)", "(",    ")",           ",",    ";",    "=",   "X",   "Y",
        "Z",     "+",       "-",    "*",           "**",   "/",    "1",   "2",   "-2",
        "2.5E3", "1D0",     "'A'",  "SIN",         "MOD",  "MIN(", "MAX", "INT", "REAL",
        "DBLE",  "MODE",    "INT;", "PI",          " ",    "  ",   "<",   ">",   "a",
        "$",     "@",       "0",    "99999999999", "SQRT", "ABS",  "E",   ".",   "_"};
    std::uniform_int_distribution<int> count(1, 30);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pieces)) - 1);
    // Most lines start like a definition, so that the list does not end at a leading '='.
    std::string line = "C" + std::to_string(count(rng));
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
        line += pieces[pick(rng)];
    return line;
}

// A random well-formed real expression of X and Y.
std::string random_expr(std::mt19937& rng, int depth) {
    std::uniform_int_distribution<int> pick(0, depth > 0 ? 9 : 3);
    switch (pick(rng)) {
    case 0:
        return "X";
    case 1:
        return "Y";
    case 2:
        return "2.5";
    case 3:
        return "-1";
    case 4:
        return random_expr(rng, depth - 1) + "+" + random_expr(rng, depth - 1);
    case 5:
        return random_expr(rng, depth - 1) + "*" + random_expr(rng, depth - 1);
    case 6:
        return "(" + random_expr(rng, depth - 1) + ")/(" + random_expr(rng, depth - 1) + ")";
    case 7:
        return "(" + random_expr(rng, depth - 1) + ")**2";
    case 8:
        return "MOD(" + random_expr(rng, depth - 1) + "," + random_expr(rng, depth - 1) + ")";
    default:
        return "REAL(INT(SIN(" + random_expr(rng, depth - 1) + ")))";
    }
}

TEST_F(Robustness, RandomStatementsCompileOrReportAndEvaluateSafely) {
    for (std::int32_t lm : {89, 200, LM}) {
        fonter(M());
        std::int32_t ierr = 0;
        fonini(M(), lm, ierr);
        ASSERT_EQ(ierr, 0);
        std::mt19937 rng(static_cast<unsigned>(lm));
        std::string text;
        for (int i = 0; i < 400; ++i) {
            text += random_line(rng) + "\n";
            if (i % 4 == 0)
                text +=
                    ";\nC" + std::to_string(i % 99 + 1) + "(X,Y) = " + random_expr(rng, 4) + ";\n";
        }
        text += ";\nFIN\n";
        comcou.entries() = 0;
        compile(text);
        printed();
        int defined = 0;
        for (int n = 1; n <= 99; ++n) {
            if (curve(n) < 0) continue;
            ++defined;
            std::int32_t e = 0;
            value(n, 0.5F, -1.5F, &e);
        }
        if (lm == LM) {
            EXPECT_GT(defined, 20);
        }
        // The counters stay inside their tables.
        EXPECT_LE(fonlc.code_length(), fonlm[A_EXP] + 1);
        EXPECT_LE(fonlc.real_constants(), fonlm.lpile());
        EXPECT_LE(fonlc.int_constants(), fonlm.lpile());
        EXPECT_LE(fonlc.operator_top(), OPERATOR_STACK);
        EXPECT_EQ(fonnum.identifiers(), 0);
    }
}

} // namespace
