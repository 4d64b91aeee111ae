// Format texts that do not parse: a reason for the caller, or a message and an abort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.h"

namespace {

TEST(FormatParse, WrongTextsAreRefusedWithAReason) {
    // The last text is balanced, with 51 opening and 51 closing parentheses, so it is the depth of
    // nesting that gets it refused. In (5H12) the count asks for five characters after the H and
    // only three are left.
    const std::vector<std::string> bad = {
        "",
        "I4",
        "(I4",
        "(I4))",
        "(I4) X",
        "(I4,)",
        "(,I4)",
        "(I4,,I5)",
        "(Q4)",
        "(I)",
        "(L)",
        "(F10)",
        "(E10.)",
        "(E10.3E)",
        "(0I4)",
        "(I0)",
        "(A0)",
        "(I4.5)",
        "(T0)",
        "(T)",
        "(2T5)",
        "(B)",
        "(-1X)",
        "(P)",
        "('abc)",
        "(5H12)",
        "(H)",
        "(I999999999)",
        "(" + std::string(50, '(') + "I4" + std::string(51, ')'),
    };
    for (const auto& t : bad) {
        // A fresh string for each text, so a reason left by an earlier one cannot satisfy the
        // check below.
        std::string err;
        EXPECT_EQ(rt::try_parse_format(t, &err), nullptr) << t;
        EXPECT_FALSE(err.empty()) << t;
    }
    // The same text stays refused, and no reason is needed.
    EXPECT_EQ(rt::try_parse_format("(I4", nullptr), nullptr);
}

// Only acceptance is checked, not the effect of the descriptors; lower case and a scale factor
// with no comma after it must parse too.
TEST(FormatParse, DescriptorsAccepted) {
    const std::vector<std::string> good = {
        "(I4,I4.2,F8.3,E15.7,E15.7E2,D25.17,G12.6,G12.6E3,L4,A,A8)",
        "(3X,T10,TL2,TR3,/,:,BN,BZ,1P,-2P,+1P,5HHELLO,'X''Y')",
        "(2(3(I2),'A'),4/)",
        "(i4,f8.3,e15.7,d25.17,g12.6,l4,a8,x,t5,tl1,tr1,bn,bz,1p,2hab)",
        "(1PE15.7)",
        "(I4/I4:I4)",
        "('A'/'B')",
    };
    for (const auto& t : good) {
        std::string err;
        EXPECT_NE(rt::try_parse_format(t, &err), nullptr) << t << ": " << err;
    }
}

TEST(FormatParseDeathTest, WrongTextAbortsThroughParseFormat) {
    // EXPECT_DEATH runs the call in a child process and matches the pattern against its error
    // output, so the abort does not end the test run.
    EXPECT_DEATH(rt::parse_format("(I4,Q)"), "ERREUR FORMAT");
    EXPECT_DEATH(rt::lines("('abc", 1), "ERREUR FORMAT");
}

} // namespace
