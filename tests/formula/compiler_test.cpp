// The compiler: code words of definitions, constant tables, MODE statements, the curve numbers
// of a list of definitions, and the report of every faulty statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;
using Words = std::vector<std::int32_t>;

constexpr std::int32_t P1 = 32000 + 499 + 1; // the first parameter's operand word
constexpr std::int32_t P2 = P1 + 1;
constexpr std::int32_t PLUS = 42001, MINUS = 42002, TIMES = 42003, POWER = 42005;
constexpr std::int32_t ENDP = 50001, ENDF = 50002;

class Compiler : public Session {};

TEST_F(Compiler, CodeWordsOfACircle) {
    EXPECT_EQ(compile("C1(X,Y) = X*X + Y*Y - 1;\nFIN\n"), 0);
    EXPECT_EQ(curve(1), 0);
    // The constant 1.0 follows 2.0 among the real constants.
    EXPECT_EQ(code(0),
              (Words{P1, P2, ENDP, P1, P1, TIMES, P2, P2, TIMES, PLUS, 32002, MINUS, ENDF}));
    EXPECT_EQ(fonlc.real_constants(), 2);
    EXPECT_EQ(fonlc.code_length(), 13);
    EXPECT_EQ(fonnum.identifiers(), 0);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Compiler, SquareRuleConstantsAndPriorities) {
    EXPECT_EQ(compile("C1(X) = X**2;\n"
                      "C2(X) = X**3;\n"
                      "C3(X) = X**2.5 + 2.5 + 1 + 2.0;\n"
                      "C4(X) = SIN(X)**2;\n"
                      "C5(X,Y) = -X*Y;\n"
                      "C6(X) = -X**2;\n"
                      "C7(X) = MOD(X, 1) + (X);\n"
                      "C8 = 1;\n"
                      "C9() = PI;\n"
                      "C10(PI) = PI;\n"
                      "FIN\n"),
              0);
    // X**2 becomes X*X; the other powers stay.
    EXPECT_EQ(code(curve(1)), (Words{P1, ENDP, P1, P1, TIMES, ENDF}));
    EXPECT_EQ(code(curve(2)), (Words{P1, ENDP, P1, 32002, POWER, ENDF}));
    // 2.5 once, 1.0 once more, 2.0 is constant 1.
    EXPECT_EQ(code(curve(3)),
              (Words{P1, ENDP, P1, 32003, POWER, 32003, PLUS, 32004, PLUS, 32001, PLUS, ENDF}));
    // A prefix operator goes before an infix one of lower or equal priority: (SIN X)**2,
    // (-X)*Y, but -(X**2).
    EXPECT_EQ(code(curve(4)), (Words{P1, ENDP, P1, 41011, P1 + 1, TIMES, ENDF}));
    EXPECT_EQ(code(curve(5)), (Words{P1, P2, ENDP, P1, 41002, P2, TIMES, ENDF}));
    EXPECT_EQ(code(curve(6)), (Words{P1, ENDP, P1, P1, TIMES, 41002, ENDF}));
    EXPECT_EQ(code(curve(7)), (Words{P1, ENDP, P1, 32004, 42012, P1, PLUS, ENDF}));
    // No parameters: the code starts with 50001.
    EXPECT_EQ(code(curve(8)), (Words{ENDP, 32004, ENDF}));
    EXPECT_EQ(code(curve(9)), (Words{ENDP, 32005, ENDF}));
    Tables t(M());
    EXPECT_EQ(*t.rrr(5), 3.1415927F);
    // A parameter named PI hides the constant.
    EXPECT_EQ(code(curve(10)), (Words{P1, ENDP, P1, ENDF}));
    // Function numbers are the code lengths before the functions.
    EXPECT_EQ(curve(2), curve(1) + 6);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Compiler, ReaderVariablesAreFrozenIntoTheCode) {
    std::int32_t iadr = 0, ires = 0;
    base::libdcl("RAYON", iadr, ires);
    base::lib001.set_valeur(iadr, 2.5);
    const std::int32_t declared = base::lib001.ident_count();
    EXPECT_EQ(compile("C1(X,Y) = X*X + Y*Y - RAYON**2;\nFIN\n"), 0);
    base::lib001.set_valeur(iadr, 10.0);
    EXPECT_FLOAT_EQ(value(1, 2.5F, 0.0F), 0.0F);
    // An unknown name is refused and not left declared in the reader.
    EXPECT_EQ(compile("C2(X,Y) = X + RADIUS;\nFIN\n"), 33);
    EXPECT_EQ(base::lib001.ident_count(), declared);
    EXPECT_EQ(curve(2), -1);
}

TEST_F(Compiler, CurveNumbersOfTheDefinitions) {
    EXPECT_EQ(compile("C12(X,Y) = X;\n"
                      "CURVE(X,Y) = X;\n"
                      "C0(X,Y) = X;\n"
                      "C100(X,Y) = X;\n"
                      "C1X(X,Y) = X;\n"
                      "C3(X,Y) = X;\n"
                      "C3(X,Y) = Y;\n"
                      "FIN\n"),
              0);
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONDEN: NUMERO DE COURBE NON NUMERIQUE",
                                                   " FONDEN: NUMERO DE COURBE <= 0 OU >     99",
                                                   " FONDEN: NUMERO DE COURBE <= 0 OU >     99",
                                                   " FONDEN: NUMERO DE COURBE NON NUMERIQUE"}));
    EXPECT_EQ(curve(12), 0);
    EXPECT_EQ(curve(1), -1);
    // The later definition of curve 3 replaces the earlier one.
    EXPECT_EQ(code(curve(3)), (Words{P1, P2, ENDP, P2, ENDF}));

    // fondef hands back the name, blank-padded.
    feed("ABC_1(T) = T;\nFIN\n");
    std::string name;
    std::int32_t fnum = 0, ierr = 0;
    fondef(M(), name, fnum, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(name, rt::pad("ABC_1", 72));
    fondef(M(), name, fnum, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(fnum, -1);
}

TEST_F(Compiler, ModeStatements) {
    EXPECT_EQ(compile("MODE INT;\n"
                      "C1(X,Y) = X + REAL(7/2);\n"
                      "MODE FORTRAN;\n"
                      "C2(X,Y) = X + REAL(7/2) + 7.0/2.0;\n"
                      "MODE REAL; C3(X,Y) = X + 7/2;\n"
                      "MODE DBLE; C4(X,Y) = REAL(1);\n"
                      "MODE REAL;\n"
                      "FIN\n"),
              0);
    EXPECT_FLOAT_EQ(value(1, 1, 0), 4.0F);
    EXPECT_FLOAT_EQ(value(2, 1, 0), 7.5F);
    EXPECT_FLOAT_EQ(value(3, 1, 0), 4.5F);
    EXPECT_FLOAT_EQ(value(4, 1, 0), 1.0F);
    EXPECT_EQ(fonnum.mode(), MODE_REAL);
    // "FIN" and a statement beginning with '=', '<' or '>' end the list.
    for (const char* end : {"=", "<", ">"})
        EXPECT_EQ(compile(std::string(end) + "\nFIN\n"), 0);
    EXPECT_EQ(compile("C5(X,Y) = 1;\nFIN\n"), 0);
}

struct Faulty {
    std::string text;    // the faulty statement (alone on its line)
    std::int32_t code;   // its error code
    int column;          // the column after the last character read
    std::string message; // the message line
};

TEST_F(Compiler, EveryFaultyStatementIsEchoedWithItsBarAndCode) {
    const std::vector<Faulty> cases = {
        {"C2(X) = X, Y;", 7, 11, " FONCOR: PAS ASSEZ DE PARENTHESES OUVRANTES"},
        {"C3(X,Y) = (X+Y;", 8, 16, " FONCOR: PAS ASSEZ DE PARENTHESES FERMANTES"},
        {"C3(X,Y) = X+Y);", 7, 15, " FONCOR: PAS ASSEZ DE PARENTHESES OUVRANTES"},
        {"C3(X,Y) = SIN((X+Y);", 8, 21, " FONCOR: PAS ASSEZ DE PARENTHESES FERMANTES"},
        {"C4(X,Y) = X Y;", 12, 15, " FONCOR: PAS ASSEZ D OPERATEURS"},
        {"C4(X,Y) = X*;", 11, 14, " FONCOR: PAS ASSEZ D OPERANDES"},
        {"C4(X,Y) = SQRT;", 11, 16, " FONCOR: PAS ASSEZ D OPERANDES"},
        {"C5(X,X) = X;", 22, 7, " FONAID: IDENTIFICATEUR DEJA EXISTANT"},
        {"SIN(X) = X;", 19, 4, " FONSPE: NOM DE L EXPRESSION INCORRECT"},
        {"1(X) = X;", 19, 2, " FONSPE: NOM DE L EXPRESSION INCORRECT"},
        {"C7 X = 1;", 20, 5, " FONSPE: NOM DE L EXPRESSION NON SUIVI DE ("},
        {"C8(1) = 1;", 21, 5, " FONSPE: NOM DE PARAMETRE FORMEL INCORRECT"},
        {"C9(X Y) = 1;", 23, 7, " FONSPE: PARAMETRE FORMEL NON SUIVI DE ,"},
        {"C9(X,1) = 1;", 24, 7, " FONSPE: NOM DE PARAMETRE FORMEL INCORRECT"},
        {"C9(X) 1;", 25, 8, " FONSPE: UN = DOIT SUIVRE LA LISTE DE PARAMETRES"},
        {"C9() 1;", 25, 7, " FONSPE: UN = DOIT SUIVRE LA LISTE DE PARAMETRES"},
        {"MODE QUAD;", 6, 10, " FONSPE: TYPE DES CONSTANTES ILLEGAL"},
        {"MODE REAL X;", 32, 12, " FONSPE: TYPE DES CONSTANTES NON SUIVI DE ;"},
        {"C1(X,Y) = 'A';", 1, 14, " FONACS: CONSTANTE INCORRECTE"},
        {"C1(X,Y) = 1.0D0;", 1, 16, " FONACS: CONSTANTE INCORRECTE"},
        {"C1(X,Y) = X + ZZ;", 33, 17, " FONVAR: VARIABLE INCONNUE OU DEBORDEMENT"},
        {"C1(X,Y) = X + FIN;", 15, 19, " FONINT: INSTRUCTION INCONNUE"},
        {"C1(X,Y) = X + MODE;", 15, 20, " FONINT: INSTRUCTION INCONNUE"},
        // A tenth formal parameter is refused before anything is written for it.
        {"C1(A,B,C,D,E,F,G,H,I,J) = A;", ERR_TOO_MANY_PARAMETERS, 23,
         " FONSPE: PLUS DE 9 PARAMETRES FORMELS"},
        {"C1(X,Y) = " + std::string(20, '(') + "X" + std::string(20, ')') + ";", 9, 31,
         " FONCOR: DEBORDEMENT PILE DES OPERATEURS"},
    };
    for (const Faulty& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compile(c.text + "\nC50(X,Y) = X;\nFIN\n"), c.code);
        const std::string bar = std::string(static_cast<std::size_t>(8 + c.column - 1), ' ') + "|";
        EXPECT_EQ(printed(), (std::vector<std::string>{" FONERR: " + c.text, bar, c.message}));
        // The statement's parameters are gone; the definition after it compiled.
        EXPECT_EQ(fonnum.identifiers(), 0);
        EXPECT_GE(curve(50), 0);
        M()[formula::comcou.address() + 49] = -1;
        fonnum.mode() = MODE_REAL;
    }
}

TEST_F(Compiler, TypesAreCheckedAsTheWordsAreEmitted) {
    // In the mode INT the constant 1 is an integer: real + integer is refused.
    EXPECT_EQ(compile("MODE INT;\nC1(X,Y) = X + 1;\nMODE REAL;\nFIN\n"), 18);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{" FONERR: C1(X,Y) = X + 1;", std::string(8 + 16, ' ') + "|",
                                        " FONOP2: INSTRUCTION INCORRECTE"}));
    EXPECT_EQ(curve(1), -1);
    // Comparisons give a word of their operands' type; DBLE a double that nothing takes.
    EXPECT_EQ(compile("C2(X,Y) = X = Y;\nC3(X,Y) = DBLE(X) + 1;\nFIN\n"), 18);
    EXPECT_GE(curve(2), 0);
    EXPECT_EQ(curve(3), -1);
}

TEST_F(Compiler, ConstantsOutOfRangeAreRefused) {
    EXPECT_EQ(compile("MODE INT;\nC1(X,Y) = X + REAL(99999999999);\nMODE REAL;\nFIN\n"), 1);
    EXPECT_EQ(printed().back(), " FONACS: CONSTANTE INCORRECTE");
}

TEST_F(Compiler, TheCommandReaderGoesOnAfterFin) {
    make_curve_table();
    feed("C1(X,Y) = X;\nFIN\n42\n");
    std::int32_t ierr = -1;
    fonden(M(), formula::comcou.address(), 99, ierr);
    EXPECT_EQ(ierr, 0);
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool l = false;
    std::string ch(4, ' ');
    base::liblec(base::READ_INTEGER, i, r, d, l, rt::Chars{ch.data(), ch.size()});
    EXPECT_EQ(i, 42);
}

TEST_F(Compiler, StatementsOverSeveralCardsAndBeyondColumn72) {
    // What stands beyond column 72 is never read; a statement goes on on the next line.
    const std::string first = rt::pad("C1(X,Y) = X", 72) + "+100;";
    EXPECT_EQ(compile(first + "\n  + Y\n;\nC2(X,Y) =\n" + std::string(70, '(') + "\nX\n" +
                      std::string(70, ')') + ";\nFIN\n"),
              9);
    EXPECT_FLOAT_EQ(value(1, 1, 2), 3.0F);
    EXPECT_EQ(curve(2), -1);
    // The rest of the line is dropped: the compilation goes on with the next line, whose X
    // is taken as the name of a definition.
    const std::vector<std::string> out = printed();
    ASSERT_EQ(out.size(), 6U);
    EXPECT_EQ(out[0], " FONERR: " + std::string(70, '('));
    EXPECT_EQ(out[1], std::string(8 + 20, ' ') + "|");
    EXPECT_EQ(out[2], " FONCOR: DEBORDEMENT PILE DES OPERATEURS");
    EXPECT_EQ(out[5], " FONSPE: NOM DE L EXPRESSION NON SUIVI DE (");
}

TEST_F(Compiler, SmallTablesOverflowCleanly) {
    fonter(M());
    std::int32_t ierr = 0;
    fonini(M(), 89, ierr); // LPILE 4: 4 constants, 4 operands, 16 code words
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(compile("C1(X,Y) = X+(X+(X+1));\n"
                      "C2(X) = X+3+4+5+6;\n"
                      "C3(X) = X+X+X+X+X+X+X+X;\n"
                      "FIN\n"),
              16);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{
                  " FONERR: C1(X,Y) = X+(X+(X+1));", std::string(8 + 17, ' ') + "|",
                  " FONINT: DEBORDEMENT DE LA PILE DES OPERANDES", " FONERR: C2(X) = X+3+4+5+6;",
                  std::string(8 + 17, ' ') + "|", " FONACS: CONSTANTE INCORRECTE",
                  " FONERR: C3(X) = X+X+X+X+X+X+X+X;", std::string(8 + 7, ' ') + "|",
                  " FONCOR: DEBORDEMENT TABLE DES EXPRESSIONS"}));
    EXPECT_EQ(fonlc.real_constants(), 4);
    EXPECT_LE(fonlc.code_length(), 16);
}

TEST_F(Compiler, DefinitionsWithoutFinAtTheEndOfTheFileStop) {
    make_curve_table();
    feed("C1(X,Y) = X;\nC2(X,Y) = (X\n");
    run_to_stop([this] {
        std::int32_t ierr = 0;
        fonden(M(), formula::comcou.address(), 99, ierr);
    });
    EXPECT_EQ(printed(), (std::vector<std::string>{" FATAL ERROR :FIN DE FICHIER SUR SDT INPUT"}));
    EXPECT_EQ(file_lines("stdout.txt"), (std::vector<std::string>{" STOP SUBROUTINE LIBLIG"}));
}

} // namespace
