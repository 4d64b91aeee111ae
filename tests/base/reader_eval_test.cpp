// The expression evaluator in process: cards of a file pushed on the reader's stack, read as
// double, integer and real answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "runtime/units.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int UNIT = 31;

// Opens UNIT on a file of this test holding CARDS. One file per test and unit: the tests may
// run at the same time in separate processes.
void open_cards(int unit, const std::vector<std::string>& cards) {
    const std::string path = testsupport::TempDir::of_program().file("reader_eval_") +
                             testing::UnitTest::GetInstance()->current_test_info()->name() +
                             std::to_string(unit) + ".txt";
    {
        std::ofstream f(path);
        for (const auto& c : cards)
            f << c << "\n";
    }
    rt::OpenSpec spec;
    spec.file = path;
    spec.status = "OLD";
    ASSERT_EQ(rt::open(unit, spec), 0);
}

// Pushes a file holding CARDS on the freshly initialised reader, as a command file is read.
void push_cards(const std::vector<std::string>& cards) {
    base::unites[2] = 6;
    base::reader_startup(5);
    open_cards(UNIT, cards);
    base::lecteu(UNIT);
}

// Leaves the file: back to the initial reader.
void pop_cards() {
    base::libcom("RETOUR");
    rt::close(UNIT);
}

double read_double() {
    std::int32_t i = 0;
    float r = 0;
    double d = -12345;
    bool l = false;
    base::liblec(base::READ_DOUBLE, i, r, d, l, rt::Chars{nullptr, 0});
    return d;
}

TEST(ReaderEval, DoubleValues) {
    const double pi = 3.141592653589793;
    const std::vector<std::pair<std::string, double>> cases{
        {"1+2*3", 7.0},
        {"(1+2)*3", 9.0},
        {"2**3**2", 64.0},
        {"-2**2", -4.0},
        {"2**0.5", std::sqrt(2.0)},
        {"2**(-2)", 0.25},
        {"(-2)**3", -8.0},
        {"0**0", 1.0},
        {"7/2", 3.5},
        {"-7/2", -3.5},
        {"+5", 5.0},
        {"1-2-3", -4.0},
        {"8/2/2", 2.0},
        {"PI", pi},
        {"SIN(PI/2)", 1.0},
        {"COS(0)", 1.0},
        {"TAN(0)", 0.0},
        {"ATAN(1)*4", pi},
        {"ATAN2(1,1)*4", pi},
        {"ATAN2(0,0)", 0.0},
        {"EXP(0)", 1.0},
        {"LOG(EXP(2))", 2.0},
        {"LOG10(1000)", 3.0},
        {"SQRT(2)", std::sqrt(2.0)},
        {"MOD(-7,3)", -1.0},
        {"MOD(7.5,2)", 1.5},
        {"ABS(-3)", 3.0},
        {"SIGN(-3)", -1.0},
        {"SIGN(0)", 1.0},
        {"INT(-2.7)", -2.0},
        {"NINT(-2.5)", -3.0},
        {"NINT(2.5)", 3.0},
        {"NINT(2.4)", 2.0},
        {"ASIN(1)*2", pi},
        {"ACOS(-1)", pi},
        {"SQRT( (1+3) * 4 )", 4.0},
        {"MOD( 7 , 4 )", 3.0},
        {"1.5E+3", 1500.0},
        {".25", 0.25},
        {"1D3", 1000.0},
    };
    std::vector<std::string> cards;
    for (const auto& c : cases)
        cards.push_back(c.first);
    cards.push_back("0"); // never read
    push_cards(cards);
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // Within a few units of the last place: the library functions may round.
        EXPECT_DOUBLE_EQ(read_double(), value);
    }
    pop_cards();
}

TEST(ReaderEval, IdentifiersAndTypedDelivery) {
    push_cards({"!A = 3 !B=A*2 A+B", "!A = A+1 A", "3.9 -3.9 1E39", "0"});
    EXPECT_EQ(read_double(), 9.0);
    EXPECT_EQ(read_double(), 4.0);
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool l = false;
    base::liblec(base::READ_INTEGER, i, r, d, l, rt::Chars{nullptr, 0});
    EXPECT_EQ(i, 3);
    base::liblec(base::READ_INTEGER, i, r, d, l, rt::Chars{nullptr, 0});
    EXPECT_EQ(i, -3);
    base::liblec(base::READ_REAL, i, r, d, l, rt::Chars{nullptr, 0});
    EXPECT_EQ(r, 3.0e38f);
    // The identifiers as the formula language sees them: names and values in the blocks.
    EXPECT_EQ(base::lib001.ident_count(), 2);
    EXPECT_EQ(base::lib002.name(1), "A           ");
    EXPECT_EQ(base::lib002.name(2), "B           ");
    EXPECT_EQ(base::lib001.valeur(1), 4.0);
    EXPECT_EQ(base::lib001.valeur(2), 6.0);
    pop_cards();
}

TEST(ReaderEval, ControlCommandPushesAnOpenUnit) {
    // %LECTEUR 12 pushes unit 12, already open, and drops the rest of its card; at the end
    // of unit 12 reading comes back to the file below.
    open_cards(12, {"5"});
    push_cards({"%LECTEUR 12 99", "6", "0"});
    EXPECT_EQ(read_double(), 5.0);
    EXPECT_EQ(base::unites[1], 12);
    EXPECT_EQ(read_double(), 6.0);
    EXPECT_EQ(base::unites[1], UNIT);
    pop_cards();
}

TEST(ReaderEval, ControlCommandRewindsAndPushes) {
    // %O 12 rewinds unit 12 and pushes it once more: its first card comes again.
    open_cards(12, {"5", "%O 12"});
    push_cards({"%L 12", "0"});
    EXPECT_EQ(read_double(), 5.0);
    EXPECT_EQ(read_double(), 5.0);
    EXPECT_EQ(base::lib001.depth(), 4);
    EXPECT_EQ(base::libinq("L"), 12);
    base::libcom("RETOUR");
    base::libcom("RETOUR");
    EXPECT_EQ(base::libinq("L"), UNIT);
    rt::close(12);
    pop_cards();
}

TEST(ReaderEval, YesNoInterpretation) {
    struct Rep {
        const char* in;
        const char* out;
        int ioui;
        int ierr;
    };
    const std::vector<Rep> cases{{" oui", "OUI ", 1, 0}, {"SI  ", "SI  ", 1, 0},
                                 {"0   ", "0   ", 0, 0}, {"non ", "NON ", 0, 0},
                                 {"  Y ", "Y   ", 1, 0}, {"NONE", "NONE", 7, 1},
                                 {"    ", "    ", 7, 1}};
    for (const Rep& c : cases) {
        SCOPED_TRACE(c.in);
        std::string rep = c.in;
        std::int32_t ioui = 7;
        std::int32_t ierr = -1;
        base::repons(rt::Chars{rep.data(), rep.size()}, ioui, ierr);
        EXPECT_EQ(rep, c.out);
        EXPECT_EQ(ioui, c.ioui);
        EXPECT_EQ(ierr, c.ierr);
    }
}

} // namespace
