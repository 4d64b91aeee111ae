// The command reader driven end to end: readcheck reads typed answers from its standard input
// through the reader, and what it got and what the reader wrote are compared line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_run_fixture.h"

namespace {

using readtest::pad;
using readtest::run_readcheck;

// The names of the read types, 27 characters.
const std::string T_INT = pad(" UN ENTIER", 27);
// The texts start with a blank and are filled to 27 characters because the reader writes the type
// name in a fixed field. The expected lines therefore carry trailing blanks: this name has 25
// characters and gets two more, and T_INT gets many.
const std::string T_REAL = pad(" UN REEL SIMPLE PRECISION", 27);
const std::string T_LOG = pad(" UN LOGIQUE", 27);
const std::string T_DBLE = pad(" UN REEL DOUBLE PRECISION", 27);
const std::string T_CHAR = pad(" UNE CHAINE DE CARACTERES", 27);

// Expected when the text was well formed but gave no usable value, such as an undefined identifier
// or LOG(0). The blank before the type comes from the type text itself, and the message is
// followed by an empty line.
std::string semantic(const std::string& type) {
    return "ERREUR DE LECTURE DANS LA SEMANTIQUE,ON ATTENDAIT" + type + "\n\n";
}
// Expected when the card could not be parsed. Unlike the semantic message, this one has a blank
// before its comma and its own blank before the type, so two blanks precede UN or UNE. The two
// literals must not be merged.
std::string syntax(const std::string& type) {
    return "ERREUR DE LECTURE DANS LA SYNTAXE ,ON ATTENDAIT " + type + "\n\n";
}
// The display of a syntax error at column COL of CARD (its first E characters) on token CODE.
std::string marker(const std::string& card, int col, int code) {
    // The code is right-aligned in 12 columns, so 44 gets ten blanks in front. The subtraction
    // cannot wrap, since an int has at most 11 characters with its sign.
    std::string code_text = std::to_string(code);
    // Both lines begin with one blank, so the mark falls under column COL counted from 1. For
    // "1,,2 " and COL 3, the second line has three blanks and then the mark, under the second
    // comma. COL must be at least 1: zero would turn into a huge blank count in the cast.
    return " " + card + "\n " + std::string(static_cast<std::size_t>(col - 1), ' ') + "!\n" +
           " POSITION DE L'ERREUR SYNTAXIQUE TYPE =" + pad("", 12 - code_text.size()) + code_text +
           "\n";
}
// Replaces the marker display when the card ends where an operand was still needed, as in "2*".
// There is then no column to point at.
const std::string AT_RETURN = "L'ERREUR SYNTAXIQUE EST SUR LE CARACTERE RETURN\n";
// The detail line of syntax errors that have no more precise one. It stands between the marker and
// the syntax message, where other cases expect, for instance, a missing operand or parenthesis.
const std::string E9002 = "ERREUR DANS LES INSTRUCTIONS\n";
// Ends the program, so a case that expects it comes last in its output and also expects status 1.
const std::string END_OF_INPUT =
    " FATAL ERROR :FIN DE FICHIER SUR SDT INPUT\n STOP SUBROUTINE LIBSCN\n";
// The name field has 12 characters, the length in which identifiers are significant, followed by
// two blanks. For an answer the semantic message comes next; for the value of a command, a warning
// that the setting is kept.
std::string attention(const std::string& name) {
    return " ATTENTION: " + pad(name, 12) + "  N'A PAS ETE AFFECTE\n";
}
std::string entier(long v) {
    return " ENTIER = " + std::to_string(v) + "\n";
}
// S is the whole variable with its filling blanks, and N is the length reported beside it, so the
// two differ for short answers: "IT'S" comes as eight characters with length 4. An empty string
// reports length 1, a kept value length 0.
std::string chaine(const std::string& s, int n) {
    return " CHAINE = [" + s + "] LONGUEUR = " + std::to_string(n) + "\n";
}

// One line for each action announced in debug mode, with the number right-aligned in 12 columns as
// in marker.
std::string debug(int action) {
    const std::string n = std::to_string(action);
    return "NUMERO DE L'LIBACT A EFFECTUER:" + pad("", 12 - n.size()) + n + "\n";
}
// The traceback with the terminal alone on the stack, after CARDS cards.
std::string traceback_terminal(int cards) {
    // The single level gives its count of cards, unit 5 and an empty name, because the terminal
    // has no file name. CARDS includes the card holding the command that asked for the traceback.
    return readtest::traceback({{cards, 5, ""}});
}

// One run of readcheck. The cases are written as brace lists, so the order of the fields matters.
struct Case {
    const char* name;
    const char* args;
    // A std::string, so that a case can build its cards, such as one with 71 leading blanks.
    std::string input;
    // The messages of the reader and the answers of readcheck in the order they were written, so a
    // message that moves past an answer fails the case.
    std::string expected;
    int status;
};

// Each case gets a run of its own. Identifiers, print level and echo set by one case therefore do
// not reach the next, and cases can be added or reordered freely.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The checks below are shared by all cases, so without the name a failure would not tell
        // which one it belongs to.
        SCOPED_TRACE(c.name);
        const auto run = run_readcheck(c.args, c.input);
        EXPECT_TRUE(run.header);
        // Expectations rather than assertions: after a mismatch the status is still compared and
        // the remaining cases still run.
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.status, c.status);
        // Holds for the runs that stop with status 1 too: even the fatal messages are expected in
        // the standard output.
        EXPECT_EQ(run.err, "");
    }
}

// After a syntax error the rest of the card is dropped and the same answer is asked again from the
// next card. That is why "1,,2" followed by 3 satisfies two requests: 1 is delivered, the second
// comma is refused, 2 is lost and 3 is the second answer.
TEST(ReaderProcess, ArithmeticAnswers) {
    // Integers are cut toward zero and then limited: -7/2 is -3.5 and gives -3, while 3.0E12 gives
    // 2147483647. Powers group as (2**3)**2 = 64. Blanks matter outside parentheses: "1 +2" is two
    // values, but "1 + 2" gives 1 and then an error at column 4, the blank after the sign.
    run_cases({
        {"integers are limited and truncated", "I I I I I", "7/2 -7/2 NINT(-2.5) 3.0E12 2.9\n",
         entier(3) + entier(-3) + entier(-3) + entier(2147483647) + entier(2), 0},
        {"powers group from the left, signs bind looser", "I I I I I",
         "2**3**2 -2**2 (1+2)*3 2|3 -(2)\n",
         entier(64) + entier(-4) + entier(9) + entier(8) + entier(-2), 0},
        {"parenthesised expression over two cards", "I", "(1 +\n2)\n", entier(3), 0},
        {"separators between values", "I I I I I I I", "1,2\n1 2 3\n1 +2\n",
         entier(1) + entier(2) + entier(1) + entier(2) + entier(3) + entier(1) + entier(2), 0},
        {"two separators in a row", "I I", "1,,2\n3\n",
         entier(1) + marker("1,,2 ", 3, 44) + E9002 + syntax(T_INT) + entier(3), 0},
        {"a blank and a comma are two separators", "I I", "1 ,2\n3\n",
         entier(1) + marker("1 ,2 ", 3, 44) + E9002 + syntax(T_INT) + entier(3), 0},
        {"a blank after the closing parenthesis ends the value", "I I", "( 1 + 2 ) * 3\n4\n",
         entier(3) + marker("( 1 + 2 ) * 3 ", 11, 42) + E9002 + syntax(T_INT) + entier(4), 0},
        {"a sign followed by a blank", "I I", "1 + 2\n5\n",
         entier(1) + marker("1 + 2 ", 4, 32) + E9002 + syntax(T_INT) + entier(5), 0},
        {"a power followed by a sign", "I", "2**-1\n6\n",
         marker("2**-1 ", 4, 45) + "ERREUR: MANQUE UNE EXPRESSION APRES ** OU | \n" +
             syntax(T_INT) + entier(6),
         0},
        {"an operator at the end of the card", "I", "2*\n7\n",
         AT_RETURN + "ERREUR: MANQUE UNE EXPRESSION APRES * OU / \n" + syntax(T_INT) + entier(7),
         0},
        {"unclosed parenthesis", "I", "(2\n)\n8\n",
         // the parenthesised expression goes on over the next card
         entier(2), 0},
        {"missing closing parenthesis", "I", "(2 3)\n9\n",
         marker("(2 3) ", 4, 300) + "ERREUR: MANQUE ')' OU UN OPERATEUR\n" + syntax(T_INT) +
             entier(9),
         0},
        {"an empty parenthesis", "I", "()\n9\n",
         marker("() ", 2, 41) + "ERREUR DE PARENTHESAGE\n" + syntax(T_INT) + entier(9), 0},
        {"the end of the input", "I", "", END_OF_INPUT, 1},
        {"the end of the input after a value", "I I", "4\n", entier(4) + END_OF_INPUT, 1},
    });
}

// A wrong number of arguments or an argument outside the domain is a semantic error, so the
// function's own message comes first and the semantic one after it. The answer is then taken from
// the next card.
TEST(ReaderProcess, FunctionsAndConstants) {
    // The first half of the message; each case adds the line with the count received. With SIN
    // alone on its card, the search for a parenthesis moves on to the next card. The 4 found there
    // is dropped with the error, and 5 becomes the answer.
    const std::string count1 = "ERREUR:NOMBRE DE PARAMETRES ERRONE, ON EN ATTENDAIT            1\n";
    run_cases({
        {"functions and their argument lists", "D D D D D D D",
         "SIN(0) SIN (0) ATAN2(0,0) MOD(-7,3) ABS(-2) INT(-2.7) SQRT(16)\n",
         " DOUBLE =  0.0000000000000000E+00\n DOUBLE =  0.0000000000000000E+00\n"
         " DOUBLE =  0.0000000000000000E+00\n DOUBLE = -0.1000000000000000E+01\n"
         " DOUBLE =  0.2000000000000000E+01\n DOUBLE = -0.2000000000000000E+01\n"
         " DOUBLE =  0.4000000000000000E+01\n",
         0},
        {"a function name at the end of a card", "D", "SIN\n(0)\n",
         " DOUBLE =  0.0000000000000000E+00\n", 0},
        {"named constants", "D I I I", "PI BATCH ALPHANUMERIQUE GRAPHIQUE\n",
         " DOUBLE =  0.3141592653589793E+01\n" + entier(0) + entier(1) + entier(2), 0},
        {"square root of a power", "D", "2**0.5\n", " DOUBLE =  0.1414213562373095E+01\n", 0},
        {"wrong argument count", "D", "SIGN(1,2)\n4\n",
         count1 + "   ON EN A RECU           2\n" + semantic(T_DBLE) +
             " DOUBLE =  0.4000000000000000E+01\n",
         0},
        {"a function without arguments drops the next card", "D", "SIN\n4\n5\n",
         count1 + "   ON EN A RECU           0\n" + semantic(T_DBLE) +
             " DOUBLE =  0.5000000000000000E+01\n",
         0},
        {"logarithm of zero", "D", "LOG(0)\n2\n",
         "LOG PARAMETRE =< 0      0.000000000    \n" + semantic(T_DBLE) +
             " DOUBLE =  0.2000000000000000E+01\n",
         0},
        {"square root of a negative number", "D", "SQRT(-4)\n3\n",
         "SQRT  PARAMETRE < 0     -4.000000000    \n" + semantic(T_DBLE) +
             " DOUBLE =  0.3000000000000000E+01\n",
         0},
    });
}

// Out-of-range values are limited, not refused: 1E39 is delivered as 3.0E38 and 1E999 as 1E300.
// The latter prints as 0.1 with exponent +301, where three digits leave no room for the letter E.
// A result that is not a number is refused for an integer, and the rest of its card goes with it,
// so 4 is the first answer and the second request meets the end of the input.
TEST(ReaderProcess, RealAndDoubleLimits) {
    run_cases({
        {"single precision is limited", "R R", "1E39 -1.5\n",
         " REEL =   0.3000000E+39\n REEL =  -0.1500000E+01\n", 0},
        {"large exponents stay finite", "D D D", "1D300 1E999 1.5E-3\n",
         " DOUBLE =  0.1000000000000000+301\n DOUBLE =  0.1000000000000000+301\n"
         " DOUBLE =  0.1500000000000000E-02\n",
         0},
        {"not-a-number is no integer", "I I", "0/0 (-8)**0.5\n4\n",
         semantic(T_INT) + entier(4) + END_OF_INPUT, 1},
    });
}

// C keeps the case as typed and M turns it to capitals. Quotes are needed only to keep blanks
// inside: 'abc def' is one answer, abc def are two. A concatenation sign at the end of a card
// takes its right side from the next card, so A// and B give AB.
TEST(ReaderProcess, CharacterAnswers) {
    run_cases({
        {"strings and doubled quotes", "C C C C C", "'IT''S' '' 'abc def' abc def\n",
         chaine("IT'S    ", 4) + chaine("        ", 1) + chaine("abc def ", 7) +
             chaine("abc     ", 3) + chaine("def     ", 3),
         0},
        {"adjacent items and concatenation", "C C C", "'A B'//'C' FILE.DAT A//\nB\n",
         chaine("A BC    ", 4) + chaine("FILE.DAT", 8) + chaine("AB      ", 2), 0},
        {"a long answer is cut to the variable", "C4", "ABCDEFGH\n", chaine("ABCD", 4), 0},
        {"upper-cased answers", "M12 M4", "fichier.dat oui\n",
         " MAJUSCULES = [FICHIER.DAT ]\n MAJUSCULES = [OUI ]\n", 0},
        {"an unclosed string at the terminal", "C", "'abc\n'def'\n",
         "  ERREUR SCAN CHAINE A CHEVAL SUR 2 CARTES\n   RETAPEZ!\n" + chaine("def     ", 3), 0},
    });
}

// The dots around a logical word may be missing on either side. An unknown word is a semantic
// error, a number a syntax error. REPONT repeats its question until the answer fits, whereas
// REPONS returns at once with IERR = 1, so IOUI means something only when IERR is 0.
TEST(ReaderProcess, LogicalAndYesNoAnswers) {
    run_cases({
        {"logical words", "L L L L L", "OUI .VRAI. T. NON .F.\n",
         " LOGIQUE = T\n LOGIQUE = T\n LOGIQUE = T\n LOGIQUE = F\n LOGIQUE = F\n", 0},
        {"an invalid logical word", "L", "PEUT-ETRE\nFAUX\n",
         " LOGIQUE INVALIDE :PEUT\n" + semantic(T_LOG) + " LOGIQUE = F\n", 0},
        {"a number is no logical answer", "L", "1\nVRAI\n",
         marker("1 ", 1, 300) + E9002 + syntax(T_LOG) + " LOGIQUE = T\n", 0},
        {"repont asks again", "O", "OUIOUI\ny\n",
         "VOULEZ-VOUS CONTINUER         (OUI-NON) ?\n"
         " %% ERREUR REPONT : REPONSE NON CONFORME : OUIO\n"
         "VOULEZ-VOUS CONTINUER         (OUI-NON) ?\n OUI = 1\n",
         0},
        {"repont answered no", "O", "NON\n",
         "VOULEZ-VOUS CONTINUER         (OUI-NON) ?\n OUI = 0\n", 0},
        {"repons", "Y Y Y Y", "oui SI 0 NONE\n",
         " REPONS = [OUI ] IOUI = 1 IERR = 0\n REPONS = [SI  ] IOUI = 1 IERR = 0\n"
         " REPONS = [0   ] IOUI = 0 IERR = 0\n"
         " %% ERREUR REPONS : REPONSE NON CONFORME : NONE\n"
         " REPONS = [NONE] IOUI = -1 IERR = 1\n",
         0},
    });
}

// Using an undefined name does not create it: the dump after Y lists nothing. Assigning does so
// before the value is read, which is why X shows up as zero after the refused "!X = ? 1".
TEST(ReaderProcess, IdentifiersAndIdem) {
    // For "!X=? X*2" the value comes from the next terminal card while the rest of the current
    // card is kept: 21 is read for X, then X*2 gives 42. A wrong value repeats only the question.
    // IDEM and its short form != count as an answer but leave the variable as it was.
    run_cases({
        {"an identifier and its use", "D", "!X = 2*PI\nX/2\n",
         " DOUBLE =  0.3141592653589793E+01\n", 0},
        {"an undefined identifier is asked again and not kept", "I I", "Y\n!DUMP 5\n!Z=1 Z\n",
         attention("Y") + semantic(T_INT) + " --- VALEUR DES VARIABLES LOCALES -------\n" +
             entier(5) + entier(1),
         0},
        {"dump of the identifiers", "I", "!X = 2*PI !LONGUE_VARIABLE_X=-1 !DUMP 3\n",
         " --- VALEUR DES VARIABLES LOCALES -------\n"
         " X            =      6.283185307    \n"
         " LONGUE_VARIA =     -1.000000000    \n" +
             entier(3),
         0},
        {"names are significant in 12 characters", "I", "!ABCDEFGHIJKLMN=4 ABCDEFGHIJKLXX\n",
         entier(4), 0},
        {"a question mark must follow the sign directly", "I", "!X = ? 1\n!DUMP 2\n",
         marker("!X = ? 1 ", 6, 63) + E9002 + syntax(T_INT) +
             " --- VALEUR DES VARIABLES LOCALES -------\n X            =      0.000000000    \n" +
             entier(2),
         0},
        {"assignment without equal sign", "I", "!X 3\n4\n",
         marker("!X 3 ", 4, 300) + "ERREUR: MANQUE UN SIGNE '='\n" + syntax(T_INT) + entier(4), 0},
        {"an identifier asked on the initial reader", "I", "!X=? X*2\n21\n",
         "  ENTREZ LA VALEUR DE X            SUR LECTEUR INITIAL\n" + entier(42), 0},
        {"an identifier asked again after a wrong value", "I", "!X=? X\nabc\n5\n",
         "  ENTREZ LA VALEUR DE X            SUR LECTEUR INITIAL\n"
         "  ENTREZ LA VALEUR DE X            SUR LECTEUR INITIAL\n" +
             entier(5),
         0},
        {"the question mark may follow a blank and the sign", "I", "!X =? X\n3\n",
         "  ENTREZ LA VALEUR DE X            SUR LECTEUR INITIAL\n" + entier(3), 0},
        {"an identifier asked at the end of the input", "I", "!X=?\n",
         "  ENTREZ LA VALEUR DE X            SUR LECTEUR INITIAL\n" + END_OF_INPUT, 1},
        {"IDEM keeps the value", "I C4 I", "!IDEM\n!=\n7\n",
         "ON A TROUVE IDEM(ON NE CHANGE PAS LA VALEUR)\n" + entier(0) +
             "ON A TROUVE IDEM(ON NE CHANGE PAS LA VALEUR)\n" + chaine("    ", 0) + entier(7),
         0},
        {"a bang without command", "I", "! 4\n5\n",
         marker("! 4 ", 2, 32) + "ERREUR: MANQUE IDENTIFICATEUR \n" + syntax(T_INT) + entier(5), 0},
    });
}

// A dollar without a partner hides the rest of its card. In the last case 71 blanks put the 1 in
// column 72, the last one read, so the answer is 1 and not 12345.
TEST(ReaderProcess, Comments) {
    run_cases({
        {"comments between dollars, to the end of the card, comment cards", "I I I I",
         "!X = 4\nX $ COMMENT $ 5\n6 $ REST 7\n-- card comment\n8 -- 9\n",
         entier(4) + entier(5) + entier(6) + entier(8), 0},
        {"blank cards give no token", "I", "\n   \n3\n", entier(3), 0},
        {"columns beyond 72 are never seen", "I I", std::string(71, ' ') + "1" + "2345\n9\n",
         entier(1) + entier(9), 0},
    });
}

// A command takes its value from its own card, and what follows is the next answer: "%B 3 1" sets
// 3 and delivers 1. Without a value, %B warns and changes nothing. A value that is undefined keeps
// the old setting and reading goes on in the same card, but a syntax error drops the card.
TEST(ReaderProcess, ControlCommands) {
    // Echo works on whole cards as they are read. The card that switches it on is not shown, and
    // the one that switches it off still is. With %MO 1 an empty card answers like IDEM, whereas
    // by default blank cards are skipped.
    run_cases({
        {"print level", "I S I S I S I S", "%B 3 1\n%BAVARD 4 2\n%B 20000 3\n%B\n4\n",
         entier(1) + " UNITES = 5 6 2 BAVARD = 3 ADRESSAGE = 0 PILE = 1\n" + entier(2) +
             " UNITES = 5 6 2 BAVARD = 4 ADRESSAGE = 0 PILE = 1\n" + entier(3) +
             " UNITES = 5 6 2 BAVARD = 9999 ADRESSAGE = 0 PILE = 1\n" +
             " WARNING LIBCOM : ARGUMENT INCORRECT:'B                   ' , ON NE FAIT RIEN .\n"
             " " +
             std::string(78, '?') + "\n" + entier(4) +
             " UNITES = 5 6 2 BAVARD = 9999 ADRESSAGE = 0 PILE = 1\n",
         0},
        {"terminal, allocation trace and an unknown command", "I S I S",
         "%T 2 %A 3 1\n%TERMINAL 1 %B+2 5\n",
         entier(1) + " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 3 PILE = 1\n" +
             "WARNING LIBCOM :COMMANDE INCONNUE+              2    \n" + entier(5) +
             " UNITES = 5 6 1 BAVARD = 0 ADRESSAGE = 3 PILE = 1\n",
         0},
        {"echo by its value", "I I I Q E", "%E 1 5\n6\n%E 0 7\n",
         entier(5) + "  1,   2 :6 \n" + entier(6) + "  1,   3 :%E 0 7 \n" + entier(7) +
             " LIBINQ E = 0\n",
         0},
        {"prompter", "I I I", "%SO 1 1\n2\n%? %SO 0 3\n",
         entier(1) + "ENTREZ " + T_INT + "\n\n" + entier(2) + "ENTREZ " + T_INT + "\n\n" +
             " ON LIT " + T_INT + "\n" + entier(3),
         0},
        {"empty-card mode", "I I", "%MO 1 3\n\n",
         entier(3) + "ON A TROUVE IDEM(ON NE CHANGE PAS LA VALEUR)\n" + entier(0), 0},
        {"pop at the initial reader", "I", "%R\n",
         traceback_terminal(1) + " FATAL ERROR LIBCOM CMD =R                   \n"
                                 " STOP SUBROUTINE LIBCOM\n",
         1},
        {"percent without command", "I", "% 4\n5\n",
         marker("% 4 ", 2, 32) + "ERREUR: MANQUE IDENTIFICATEUR \n" + syntax(T_INT) + entier(5), 0},
        {"percent command with a wrong value", "I", "%B *\n6\n",
         marker("%B * ", 4, 42) + "ERREUR: IL MANQUE UN EXPRESSION APRES LA COMMANDE %\n" +
             syntax(T_INT) + entier(6),
         0},
        {"percent command whose value is in error", "I S", "%B Y 7\n",
         attention("Y") + "  WARNING: ON NE MODIFIE PAS LE TERMINAL\n" + entier(7) +
             " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 1\n",
         0},
    });
}

TEST(ReaderProcess, StandardInputPushedAgainIsNotClosedAtItsEnd) {
    // Were unit 5 closed at the end of its second level, reading it again would connect it
    // to the file fort.5 of the directory.
    for (const char* push : {"%L 5\n", "!LIRE *\n"}) {
        SCOPED_TRACE(push);
        // Called directly because run_cases passes no files. The 99 in fort.5 would show up as a
        // second answer if the unit had been connected again; instead both levels end and the
        // end-of-input message comes once.
        const auto run = run_readcheck("I I", std::string(push) + "1\n", {{"fort.5", "99\n"}});
        EXPECT_EQ(run.out, entier(1) + END_OF_INPUT);
        EXPECT_EQ(run.status, 1);
    }
}

// A refused push is only a warning here: the stack stays as it was and reading goes on, while a
// !LIRE refused inside a file stops the program.
TEST(ReaderProcess, ControlCommandStackIsTestedBeforeChanging) {
    std::string input;
    // The terminal itself is level 1, so 19 of these pushes fill the stack to 20 and the last one
    // is refused, which gives a single message.
    for (int k = 0; k < 20; ++k)
        input += "%L 5\n";
    // Read at level 20, which shows that the refused command neither popped a level nor lost the
    // next card.
    input += "7\n";
    run_cases({
        {"twenty levels at most", "I S", input,
         "COMMANDE LECTEUR APPELEE PLUS DE        20 FOIS\n" + entier(7) +
             " UNITES = 5 6 2 BAVARD = 0 ADRESSAGE = 0 PILE = 20\n",
         0},
    });
}

// Unlike the percent form, a command that needs a value may find it on the next card: !BAVARDAGE
// followed by "2 5" sets 2 and delivers 5. !ADRESSAGE takes none, so the number after it is an
// answer.
TEST(ReaderProcess, BangCommands) {
    // Settings are limited or cut: terminal 9 becomes 3 and 1.7 becomes 1, print level -20 becomes
    // -10. An unquoted shell command stops at the first blank, so "!!echo -7" runs echo alone,
    // which prints an empty line, and -7 is the answer. !RETOUR drops the rest of its card and
    // needs a pushed level: after "!LIRE *" it comes back to the terminal, without one it ends the
    // program.
    run_cases({
        {"echo", "I I", "!ECHO 5\n6\n!NOECHO\n", entier(5) + "  1,   2 :6 \n" + entier(6), 0},
        {"print level, terminal, allocation trace", "I S I S I S",
         "!BAVARDAGE 3 !TERMINAL 9 !ADRESSAGE 1\n!BAVARDAGE -20 !NOADRESSAGE 2\n"
         "!BAVARDAGE Y !TERMINAL 1.7 3\n",
         entier(1) + " UNITES = 5 6 3 BAVARD = 3 ADRESSAGE = 3 PILE = 1\n" + entier(2) +
             " UNITES = 5 6 3 BAVARD = -10 ADRESSAGE = 0 PILE = 1\n" + attention("Y") +
             "  WARNING: ON NE MODIFIE PAS  LE PARAMETRE D'IMPRESSION \n" + entier(3) +
             " UNITES = 5 6 1 BAVARD = -10 ADRESSAGE = 0 PILE = 1\n",
         0},
        {"the value of a command on the next card", "I S", "!BAVARDAGE\n2 5\n",
         entier(5) + " UNITES = 5 6 2 BAVARD = 2 ADRESSAGE = 0 PILE = 1\n", 0},
        {"prompter and the type line", "I I", "!SOUFFLEUR !? 1\n!NOSOUFFLEUR 2\n",
         " ON LIT " + T_INT + "\n" + entier(1) + "ENTREZ " + T_INT + "\n\n" + entier(2), 0},
        {"a shell command", "I", "!!'echo hello' 5\n", "hello\n" + entier(5), 0},
        {"a file command without its string", "I", "!LIRE BATCH\n4\n",
         marker("!LIRE BATCH ", 11, 991) + "ERREUR: ON ATTEND UN IDENTIFICATEUR OU UNE CHAINE\n" +
             syntax(T_INT) + entier(4),
         0},
        {"return at the initial reader", "I", "!RETOUR\n",
         "FATAL ERROR LIBACT : RETOUR DE FICHIER SUR STD INPUT\n"
         " STOP FUNCTION LIBACT: EOF SUR SDT INPUT\n",
         1},
        {"read the initial reader again", "I I Q L I", "!LIRE *\n5\n!RETOUR 9\n6\n7\n",
         entier(5) + entier(6) + " LIBINQ L = 5\n" + entier(7), 0},
        {"a missing file typed at the terminal", "I", "!LIRE missing.d\n4\n",
         "ERREUR            3 DANS L'OPEN DU FICHIER missing.d\n ON NE FAIT RIEN \n" + entier(4),
         0},
        {"debug mode announces the actions", "I", "!DEBUGING 5\n",
         debug(102) + debug(100) + debug(15) + debug(101) + debug(20) + entier(5), 0},
        {"a shell command ends at the first blank", "I", "!!echo -7\n", "\n" + entier(-7), 0},
        {"traceback on request", "I", "!TRACEBACK 1\n", traceback_terminal(1) + entier(1), 0},
        {"traceback by control command", "I", "%TA\n2\n", traceback_terminal(1) + entier(2), 0},
        {"a second trace", "I I", "!TRACE t1.txt 1\n!TRACE t2.txt 2\n",
         entier(1) + "WARNING ON TRACE DEJA\n" + entier(2), 0},
    });
}

} // namespace
