// Curves at a point and the crossing of a curve with a segment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/curves.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;
using Lines = std::vector<std::string>;

class Curves : public Session {};

// A user boundary function: the unit circle for curve 1, a jump without zero for curve 2.
float user_front(std::int32_t nc, float x, float y) {
    if (nc == 1) return x * x + y * y - 1.0F;
    return x < 0.3F ? -1.0F : 1.0F;
}

TEST_F(Curves, ValueOfACompiledCurve) {
    ASSERT_EQ(compile("C1(X,Y) = X*X + Y*Y - 1;\nC2(X,Y) = 1/X;\nFIN\n"), 0);
    EXPECT_FLOAT_EQ(ffron1(M(), 1, 1, 0), 0.0F);
    EXPECT_FLOAT_EQ(ffron1(M(), 1, 0, 0), -1.0F);
    EXPECT_FLOAT_EQ(ffron1(M(), 1, 2, 1), 4.0F);
    EXPECT_TRUE(std::isinf(ffron1(M(), 2, 0, 0)));
    EXPECT_TRUE(printed().empty());
}

TEST_F(Curves, BadCurveNumbersStop) {
    ASSERT_EQ(compile("C1(X,Y) = X;\nC3(X) = X;\nFIN\n"), 0);
    struct Case {
        int n;
        Lines out;
    };
    const std::vector<Case> cases = {
        {0, {" FFRON1: NUMERO DE COURBE =      0 <= 0 OU >     99"}},
        {100, {" FFRON1: NUMERO DE COURBE =    100 <= 0 OU >     99"}},
        {5, {" FFRON1: COURBE NUMERO      5 NON DEFINIE"}},
        {3, {" FONNRR: NOMBRE DE PARAMETRES INCORRECT"}},
    };
    for (const Case& c : cases) {
        run_to_stop([&] { ffron1(M(), c.n, 0, 0); });
        EXPECT_EQ(printed(), c.out) << c.n;
    }
}

TEST_F(Curves, SecantFindsTheCrossing) {
    ASSERT_EQ(compile("C1(X,Y) = X*X + Y*Y - 1;\nFIN\n"), 0);
    for (std::int32_t iflag : {0, 1}) {
        float x = 0, y = 0;
        float xa = 0, ya = 0, fa = -1;
        secant(M(), x, y, 3, 0, 8, xa, ya, fa, 9, 1, 1, 1, iflag, user_front);
        EXPECT_NEAR(x, 1.0F, 1e-4F);
        EXPECT_EQ(y, 0.0F);
        // A moved towards the crossing.
        EXPECT_GT(xa, 0.9F);
        EXPECT_LT(fa, 0.0F);
        // Along a diagonal.
        xa = 0;
        ya = 0;
        fa = -1;
        secant(M(), x, y, 2, 2, 7, xa, ya, fa, 8, 1, 1, -3, iflag, user_front);
        EXPECT_NEAR(x, std::sqrt(0.5F), 1e-4F);
        EXPECT_NEAR(y, std::sqrt(0.5F), 1e-4F);
    }
    // FA = 0 at the start: A at once, when the midpoint value is not 0.
    float x = 0, y = 0, xa = 1, ya = 0, fa = 0;
    secant(M(), x, y, 3, 0, 8, xa, ya, fa, 4, 1, 1, 1, 1, nullptr);
    EXPECT_EQ(x, 1.0F);
    EXPECT_EQ(y, 0.0F);
    // The midpoint on the curve.
    xa = 0;
    fa = -1;
    secant(M(), x, y, 2, 0, 3, xa, ya, fa, 4, 1, 1, 1, 1, nullptr);
    EXPECT_EQ(x, 1.0F);
    // The midpoint, A and B all on one side: the midpoint.
    xa = 2;
    fa = 3;
    secant(M(), x, y, 4, 0, 15, xa, ya, fa, 4, 1, 1, 1, 1, nullptr);
    EXPECT_EQ(x, 3.0F);
}

TEST_F(Curves, SecantGivesUpAfterAThousandSteps) {
    const Lines tail = {" NECESSITE PLUS DE  1000ITERATIONS : REVOIR LES DONNEES"};
    run_to_stop([&] {
        float x = 0, y = 0, xa = 0, ya = 0, fa = -1;
        secant(M(), x, y, 1, 0, 1, xa, ya, fa, 1, 2, 3, 12, 0, user_front);
    });
    Lines want = {
        " %% ERREUR SECANT : LA PROJECTION SUR LA FRONTIERE   2 DU COTE   3 DE L'ELEMENT  12"};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(printed(), want);
    run_to_stop([&] {
        float x = 0, y = 0, xa = 0, ya = 0, fa = -1;
        secant(M(), x, y, 1, 0, 1, xa, ya, fa, 1, 2, 7, -4, 0, user_front);
    });
    want = {" %% ERREUR SECANT : LA PROJECTION SUR LA FRONTIERE   2 DU POINT   7 DE LA LIGNE   4"};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(printed(), want);
}

} // namespace
