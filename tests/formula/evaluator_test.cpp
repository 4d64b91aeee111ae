// The evaluator: arithmetic of integers and reals, the functions, the sign rules, with and
// without MODE statements, argument counts and the limits of the operand stack.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;

struct Case {
    std::string mode; // the MODE statement before the definition, "" for none
    std::string expr; // the expression of F(X,Y)
    float x, y;
    float want;
};

class Evaluator : public Session {
  protected:
    // Compiles C1(X,Y) = EXPR; after MODE and evaluates it at (X, Y).
    float eval(const Case& c, std::int32_t& ierr) {
        M()[comcou.address()] = -1;
        const std::string text = (c.mode.empty() ? "" : "MODE " + c.mode + ";\n") +
                                 "C1(X,Y) = " + c.expr + ";\nMODE REAL;\nFIN\n";
        ierr = compile(text);
        if (ierr != 0) return NAN;
        return value(1, c.x, c.y, &ierr);
    }
};

TEST_F(Evaluator, RealArithmeticFunctionsAndSigns) {
    make_curve_table();
    const float pi = 3.1415927F;
    const std::vector<Case> cases = {
        {"", "2+3*4", 0, 0, 14},
        {"", "(2+3)*4", 0, 0, 20},
        {"", "X-Y-1", 5, 1, 3},
        {"", "X/Y/2", 8, 2, 2},
        {"", "7/2", 0, 0, 3.5F},
        // Signs: a sign in front of a number belongs to it; elsewhere it is an operator.
        {"", "-2**2", 0, 0, 4},
        {"", "- 2**2", 0, 0, -4},
        {"", "-X**2", 3, 0, -9},
        {"", "-X*Y", 3, 2, -6},
        {"", "X*-1", 5, 0, -5},
        {"", "(X)-1", 5, 0, 4},
        {"", "X-1", 5, 0, 4},
        {"", "+X", 5, 0, 5},
        {"", "-(X+Y)", 1, 2, -3},
        {"", "X**-1", 4, 0, 0.25F},
        {"", "(-8)**3", 0, 0, -512},
        {"", "2**3**2", 0, 0, 64},
        {"", "2**10", 0, 0, 1024},
        {"", "2**0.5", 0, 0, std::sqrt(2.0F)},
        {"", "X**2+Y**2", 3, 4, 25},
        {"", "(X+1)**2", 2, 0, 9},
        {"", "X**0", 0, 0, 1},
        {"", "MOD(7.5,2)", 0, 0, 1.5F},
        {"", "MOD(-7,2)", 0, 0, -1},
        {"", "MIN(X,Y)", 3, 4, 3},
        {"", "MIN(X,Y)+MAX(X,Y)*10", 4, 3, 43},
        {"", "MAX(X,Y)", 3, 3, 3},
        {"", "ABS(-2.5)", 0, 0, 2.5F},
        {"", "ABS(X)", -3, 0, 3},
        {"", "SQRT(16)", 0, 0, 4},
        {"", "EXP(0)+LOG(1)+LOG10(100)", 0, 0, 3},
        {"", "SIN(0)+COS(0)+TAN(0)", 0, 0, 1},
        {"", "ASIN(1)", 0, 0, static_cast<float>(std::asin(1.0))},
        {"", "ACOS(1)+ATAN(1)", 0, 0, static_cast<float>(std::atan(1.0))},
        {"", "SINH(1)+COSH(0)+TANH(0)", 0, 0, static_cast<float>(std::sinh(1.0)) + 1},
        {"", "SIN(X)**2+COS(X)**2", 0.7F, 0, 1},
        {"", "PI", 0, 0, pi},
        {"", "2*PI*X", 1, 0, 2 * pi},
        {"", "REAL(INT(-2.7))", 0, 0, -2},
        {"", "REAL(INT(X))", 2.9F, 0, 2},
        {"", "1.5E1+2.5E-1", 0, 0, 15.25F},
        {"", "X*X + Y*Y - 1", 1, 0, 0},
        {"", "X*X + Y*Y - 1", 0, 0, -1},
    };
    for (const Case& c : cases) {
        std::int32_t ierr = -1;
        const float v = eval(c, ierr);
        EXPECT_EQ(ierr, 0) << c.expr;
        EXPECT_NEAR(v, c.want, 1e-5F * std::max(1.0F, std::fabs(c.want))) << c.expr;
    }
}

TEST_F(Evaluator, IntegerArithmeticInTheModeInt) {
    make_curve_table();
    const std::vector<Case> cases = {
        {"INT", "REAL(7/2)", 0, 0, 3},
        {"INT", "REAL(-7/2)", 0, 0, -3},
        {"INT", "REAL(MOD(-7,2))", 0, 0, -1},
        {"INT", "REAL(MOD(7,-2))", 0, 0, 1},
        {"INT", "REAL(2**10)", 0, 0, 1024},
        {"INT", "REAL(2**(-1))", 0, 0, 0},
        {"INT", "REAL((-1)**(-3))", 0, 0, -1},
        {"INT", "REAL((-1)**(-2))", 0, 0, 1},
        {"INT", "REAL(1**(-5))", 0, 0, 1},
        {"INT", "REAL(3**0)", 0, 0, 1},
        {"INT", "REAL(-2**2)", 0, 0, 4},
        {"INT", "REAL(- 2**2)", 0, 0, -4},
        {"INT", "REAL(2**3**2)", 0, 0, 64},
        {"INT", "REAL(SQRT(2))", 0, 0, 1},
        {"INT", "REAL(ABS(-3))", 0, 0, 3},
        {"INT", "REAL(-ABS(3))", 0, 0, -3},
        {"INT", "REAL(MIN(3,4)*10+MAX(3,4))", 0, 0, 34},
        {"INT", "REAL(EXP(1))", 0, 0, 2},
        {"INT", "REAL(INT(X))", -2.7F, 0, -2},
        {"INT", "X+REAL(1)", 2, 0, 3},
        // 32-bit wrap-around.
        {"INT", "REAL(2147483647+1)", 0, 0, -2147483648.0F},
        {"INT", "REAL(65536*65536)", 0, 0, 0},
        {"FORTRAN", "X+REAL(7/2)+7.0/2.0", 0, 0, 6.5F},
        {"DBLE", "REAL(7/2)", 0, 0, 3},
    };
    for (const Case& c : cases) {
        std::int32_t ierr = -1;
        const float v = eval(c, ierr);
        EXPECT_EQ(ierr, 0) << c.expr;
        EXPECT_FLOAT_EQ(v, c.want) << c.expr;
    }
}

TEST_F(Evaluator, RefusedResultsAndFaultsOfTheOperations) {
    make_curve_table();
    struct Bad {
        std::string mode, expr;
        std::int32_t ierr;
        std::string message;
    };
    const std::vector<Bad> cases = {
        // A result that is not real.
        {"INT", "1", 30, " FONNRR: RESULTAT NON REEL"},
        {"DBLE", "1", 30, " FONNRR: RESULTAT NON REEL"},
        {"", "INT(X)", 30, " FONNRR: RESULTAT NON REEL"},
        // Integer division by zero, MOD by zero and a negative power of zero.
        {"INT", "REAL(7/0)", 18, " FONOP2: INSTRUCTION INCORRECTE"},
        {"INT", "REAL(MOD(7,0))", 18, " FONOP2: INSTRUCTION INCORRECTE"},
        {"INT", "REAL(0**(-1))", 18, " FONOP2: INSTRUCTION INCORRECTE"},
        // The square root of a negative integer has no integer value.
        {"INT", "REAL(SQRT(-4))", 17, " FONOP1: INSTRUCTION INCORRECTE"},
    };
    for (const Bad& c : cases) {
        std::int32_t ierr = -1;
        eval({c.mode, c.expr, 1, 0, 0}, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.expr;
        EXPECT_EQ(printed(), (std::vector<std::string>{c.message})) << c.expr;
    }
    // Reals follow the arithmetic of the machine.
    std::int32_t ierr = -1;
    EXPECT_TRUE(std::isinf(eval({"", "X/0", 1, 0, 0}, ierr)));
    EXPECT_TRUE(std::isnan(eval({"", "SQRT(X)", -1, 0, 0}, ierr)));
    EXPECT_EQ(ierr, 0);
    // Out of the integer range a truncation saturates.
    EXPECT_FLOAT_EQ(eval({"", "REAL(INT(X))", 1e20F, 0, 0}, ierr), 2147483647.0F);
    // An undefined curve.
    float r = 0;
    fon2rr(M(), -1, 0, 0, r, ierr);
    EXPECT_EQ(ierr, 13);
    EXPECT_EQ(printed(), (std::vector<std::string>{" FON2RR,FON3RR: EXECUTION FONCTION ERRONEE"}));
}

TEST_F(Evaluator, ArgumentCountsAndTheInstructionPointer) {
    ASSERT_EQ(compile("C1(X,Y) = X*X + Y*Y - 1;\nC2 = 3;\nC3(A,B,C) = A-B-C;\n"
                      "C4(A,B,C,D) = A;\nFIN\n"),
              0);
    Tables t(M());
    const std::int32_t length = fonlc.code_length();
    float r = 0;
    std::int32_t ierr = 0;
    struct Call {
        int curve;
        std::int32_t n;
        std::int32_t ierr;
        float want;
    };
    const Call calls[] = {
        {1, 2, 0, 4},  {1, 1, 29, 0}, {1, 3, 29, 0}, {1, 0, 29, 0}, {2, 0, 0, 3},
        {2, -1, 0, 3}, {2, 1, 29, 0}, {3, 3, 0, -4}, {3, 9, 0, -4}, {4, 3, 29, 0},
    };
    for (const Call& c : calls) {
        fonlc.code_length() = curve(c.curve);
        r = -99;
        fonnrr(t, c.n, 2, 1, 5, r, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.curve << " " << c.n;
        if (c.ierr == 0) {
            EXPECT_FLOAT_EQ(r, c.want) << c.curve;
        }
    }
    // fon2rr keeps the compiler's code length.
    fonlc.code_length() = length;
    EXPECT_FLOAT_EQ(value(1, 1, 0), 0);
    EXPECT_FLOAT_EQ(value(1, 0, 0), -1);
    EXPECT_EQ(fonlc.code_length(), length);
    value(3, 1, 0, &ierr);
    EXPECT_EQ(ierr, 29);
    EXPECT_EQ(fonlc.code_length(), length);
}

TEST_F(Evaluator, TheOperandStackIsFullAfterLpileEntries) {
    fonter(M());
    std::int32_t ierr = 0;
    fonini(M(), 89, ierr);
    Tables t(M());
    // Five operand words in a row: the fifth push is refused, in both modes.
    for (std::int32_t check : {1, 0}) {
        fonlc.operand_top() = 0;
        fonlc.code_length() = 0;
        for (int i = 1; i <= 5; ++i)
            *t.exp(i) = 32001;
        *t.exp(6) = 50002;
        for (int i = 1; i <= 5; ++i) {
            fonint(check, t, ierr);
            if (check == 0) break;
            EXPECT_EQ(ierr, i <= 4 ? 0 : 16) << i;
        }
        if (check == 0) {
            EXPECT_EQ(ierr, 16);
        }
        EXPECT_EQ(fonlc.operand_top(), 4);
    }
    // Words that are no instruction, and operators without their operands.
    fonlc.operand_top() = 0;
    fonlc.code_length() = 0;
    *t.exp(1) = 12345;
    fonint(1, t, ierr);
    EXPECT_EQ(ierr, 15);
    fonop1(7, 1, t, ierr);
    EXPECT_EQ(ierr, 17);
    fonop1(1, 1, t, ierr); // unary plus checks nothing
    EXPECT_EQ(ierr, 0);
    fonop2(1, 1, t, ierr);
    EXPECT_EQ(ierr, 18);
    EXPECT_EQ(fonlc.operand_top(), 0);
    fonop1(20, 1, t, ierr);
    EXPECT_EQ(ierr, 17);
    // A run past the end of the code array stops at its end.
    fonlc.code_length() = 15;
    *t.exp(16) = 50001;
    fonint(0, t, ierr);
    EXPECT_EQ(ierr, 15);
}

} // namespace
