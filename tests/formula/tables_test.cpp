// Set-up and release of the formula tables, the error messages and the identifier table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocator.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "formula_fixture.h"

namespace {

using fontest::Session;
using namespace formula;

class Tables_ : public Session {
  protected:
    std::int32_t length_of(std::string_view name) {
        std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
        base::trouve(itype, name, iadr, lon, ierr, M());
        return lon;
    }
};

TEST_F(Tables_, SetUpCapsTheStackAndCreatesTheNineArrays) {
    // The session set up the tables with LM = 10400.
    EXPECT_EQ(fonlm.lpile(), 499);
    // With lpile at 499 the lengths are 2 * 499 = 998, 4 * 499 = 1996 and so on. Together they
    // take 7514 words, well under 10400, so it is the cap and not LM that sets lpile.
    const std::int32_t want[9] = {998, 998, 998, 998, 998, 499, 20, 9, 1996};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(length_of(fon_arrays[static_cast<std::size_t>(k)].name), want[k]) << k;
        EXPECT_EQ(fonlm[k + 1], want[k]);
    }
    EXPECT_EQ(fonlm[10], 8);
    // The constants 2 and 2.0 are the first of their tables.
    formula::Tables t(M());
    EXPECT_EQ(*t.iii(1), 2);
    EXPECT_EQ(*t.rrr(1), 2.0F);
    EXPECT_EQ(fonlc[1], 1);
    EXPECT_EQ(fonlc[2], 1);
    EXPECT_EQ(fonlc[9], 0);
    EXPECT_EQ(fonlc[10], 1);
    EXPECT_EQ(fonnum.mode(), MODE_REAL);
    EXPECT_EQ(fonope.name(1), "+ UNA");
    EXPECT_EQ(fonope.name(10), "LOG10");
    // Names are padded to five characters. MAX, binary operator 14, is entry 33 because the 19
    // unary names come first.
    EXPECT_EQ(fonope.name(33), "MAX  ");
    EXPECT_EQ(fonidn.text(1, 2), "||");
    EXPECT_TRUE(printed().empty());

    fonter(M());
    for (const ArraySpec& a : fon_arrays)
        EXPECT_EQ(length_of(a.name), 0) << a.name;
}

// An lpile of 4 needs 15 * 4 + 29 = 89 words, the least that is accepted. With 88 words fonini
// returns 14 and leaves none of the arrays behind.
TEST_F(Tables_, SmallestLengths) {
    fonter(M());
    std::int32_t ierr = -1;
    fonini(M(), 89, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(fonlm.lpile(), 4);
    EXPECT_EQ(length_of(":EXP"), 16);
    fonter(M());
    fonini(M(), 88, ierr);
    EXPECT_EQ(ierr, 14);
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONINI: LONGUEUR FOURNIE TROP FAIBLE"}));
    for (const ArraySpec& a : fon_arrays)
        EXPECT_EQ(length_of(a.name), 0) << a.name;
}

TEST_F(Tables_, ErrorEchoBarAndMessages) {
    const std::string line = "C1(X,Y) = (X+Y;";
    for (int j = 1; j <= static_cast<int>(line.size()); ++j)
        fonlig(j) = line[static_cast<std::size_t>(j - 1)];
    fonlig(static_cast<int>(line.size()) + 1) = '@';
    // column() is the next character to read, so at 1 the bar falls just before the first echoed
    // character.
    fonnum.column() = 1;
    fonerr(1, 7);
    EXPECT_EQ(printed(), (std::vector<std::string>{" FONERR: " + line, "        |",
                                                   " FONCOR: PAS ASSEZ DE PARENTHESES OUVRANTES"}));
    // The rest of the line is dropped.
    EXPECT_EQ(fonlig(1), '@');
    EXPECT_EQ(fonnum.column(), 1);
    // TK_SEMI is no operand, so a sign that opens the next line is read as at the start of a
    // statement.
    EXPECT_EQ(fonnum.previous(), TK_SEMI);

    for (int j = 1; j <= 73; ++j)
        fonlig(j) = 'A';
    // Column 80 lies past the 73 characters of the line, so the column number is printed in place
    // of the bar. With no '@' in the line, the echo stops at 73.
    fonnum.column() = 80;
    fonerr(1, 5);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{" FONERR: " + std::string(73, 'A'),
                                        " NUMERO DE COLONNE DE L ERREUR :     80",
                                        " FONCOR: IDENTIFICATEUR NE DESIGNANT PAS UN SCALAIRE"}));

    // Without the echo, and with codes that are not errors.
    fonerr(0, 40);
    fonerr(1, -1);
    fonerr(0, 0);
    fonerr(0, 25);
    fonerr(0, 26);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{" FONERR: CODE D ERREUR INCONNU     40",
                                        " FONSPE: UN = DOIT SUIVRE LA LISTE DE PARAMETRES",
                                        " FONSPE: PLUS DE 9 PARAMETRES FORMELS"}));
}

TEST_F(Tables_, IdentifiersAddFindAndRemove) {
    std::int32_t idx = 0, ierr = 0;
    for (const char* n : {"X", "Y", "LONGNAME"}) {
        fonaid(n, idx, ierr);
        EXPECT_EQ(ierr, 0);
    }
    EXPECT_EQ(idx, 3);
    // Numbers follow the order of entry. Each name stands between bars, and a double bar closes
    // the list. A search needs the full name, so LONG is not found inside LONGNAME.
    EXPECT_EQ(fonidn.text(1, 15), "|X|Y|LONGNAME||");
    foncid("Y", idx, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(idx, 2);
    foncid("Z", idx, ierr);
    EXPECT_EQ(ierr, 4);
    foncid("LONG", idx, ierr);
    EXPECT_EQ(ierr, 4);
    fonaid("Y", idx, ierr);
    EXPECT_EQ(ierr, 22);
    // Names go from the end of the list: taking two drops LONGNAME and Y and leaves X.
    fondid(2);
    EXPECT_EQ(fonnum.identifiers(), 1);
    EXPECT_EQ(fonidn.text(1, 4), "|X||");
    foncid("Y", idx, ierr);
    EXPECT_EQ(ierr, 4);

    // Names of 72 characters fill three to a block; the eighth block full is the end.
    fondid(5);
    EXPECT_EQ(fonnum.identifiers(), 0);
    EXPECT_EQ(fonidn.text(1, 2), "||");
    EXPECT_EQ(fonlc.id_blocks(), 1);
    // Makes distinct names of 72 characters. The letter repeats after 26, so the first character
    // counts the rounds: 1 gives A then 71 B, 26 gives B then 71 A.
    const auto name_of = [](int i) {
        std::string name(72, static_cast<char>('A' + i % 26));
        name[0] = static_cast<char>('A' + i / 26);
        return name;
    };
    int added = 0;
    // Eight blocks of three names hold 24, so the 25th call fails with 31. The bound of 30 lies
    // beyond that limit so that the loop must reach it.
    for (int i = 0; i < 30; ++i) {
        fonaid(name_of(i), idx, ierr);
        if (ierr != 0) break;
        ++added;
        EXPECT_EQ(idx, added);
    }
    EXPECT_EQ(ierr, 31);
    EXPECT_EQ(added, 24);
    EXPECT_EQ(fonlc.id_blocks(), 8);
    // Every one of them is found by its number, across the blocks.
    const std::string last = name_of(23);
    foncid(last, idx, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(idx, 24);
    // Removing four names gives back the eighth block and one name of the seventh.
    fondid(4);
    EXPECT_EQ(fonnum.identifiers(), 20);
    EXPECT_EQ(fonlc.id_blocks(), 7);
    foncid(last, idx, ierr);
    EXPECT_EQ(ierr, 4);
    const std::string twentieth = name_of(19);
    // Name 20 is the second of block 7, since six full blocks hold 18.
    foncid(twentieth, idx, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(idx, 20);
    // Asking for more than the 20 names present empties the table down to one block.
    fondid(100);
    EXPECT_EQ(fonlc.id_blocks(), 1);
    EXPECT_EQ(fonidn.text(1, 2), "||");
}

} // namespace
