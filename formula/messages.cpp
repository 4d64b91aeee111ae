// The error messages of the formula language and the reset of the lexer after an error.
#include <string>

#include "formula/tables.h"
#include "runtime/format.h"

namespace formula {

namespace {

// The message of an error code, "" for a code that has none.
std::string_view message(std::int32_t ierr) {
    // The numbers are the IERR values that callers set, as fonini sets 14, so a case cannot be
    // renumbered alone. ERR_TOO_MANY_PARAMETERS is 26 and fills the place between 25 and 27.
    switch (ierr) {
    case 1:
        return " FONACS: CONSTANTE INCORRECTE";
    case 3:
        return " FONNRR: LE 3EME PARAMETRE N EST PAS UN PARAMETRE REEL";
    case 4:
        return " FONCID: IDENTIFICATEUR NON TROUVE";
    case 5:
        return " FONCOR: IDENTIFICATEUR NE DESIGNANT PAS UN SCALAIRE";
    case 6:
        return " FONSPE: TYPE DES CONSTANTES ILLEGAL";
    case 7:
        return " FONCOR: PAS ASSEZ DE PARENTHESES OUVRANTES";
    case 8:
        return " FONCOR: PAS ASSEZ DE PARENTHESES FERMANTES";
    case 9:
        return " FONCOR: DEBORDEMENT PILE DES OPERATEURS";
    case 10:
        return " FONCOR: DEBORDEMENT TABLE DES EXPRESSIONS";
    case 11:
        return " FONCOR: PAS ASSEZ D OPERANDES";
    case 12:
        return " FONCOR: PAS ASSEZ D OPERATEURS";
    case 13:
        return " FON2RR,FON3RR: EXECUTION FONCTION ERRONEE";
    case 14:
        return " FONINI: LONGUEUR FOURNIE TROP FAIBLE";
    case 15:
        return " FONINT: INSTRUCTION INCONNUE";
    case 16:
        return " FONINT: DEBORDEMENT DE LA PILE DES OPERANDES";
    case 17:
        return " FONOP1: INSTRUCTION INCORRECTE";
    case 18:
        return " FONOP2: INSTRUCTION INCORRECTE";
    case 19:
        return " FONSPE: NOM DE L EXPRESSION INCORRECT";
    case 20:
        return " FONSPE: NOM DE L EXPRESSION NON SUIVI DE (";
    case 21:
        return " FONSPE: NOM DE PARAMETRE FORMEL INCORRECT";
    case 22:
        return " FONAID: IDENTIFICATEUR DEJA EXISTANT";
    case 23:
        return " FONSPE: PARAMETRE FORMEL NON SUIVI DE ,";
    case 24:
        return " FONSPE: NOM DE PARAMETRE FORMEL INCORRECT";
    case 25:
        return " FONSPE: UN = DOIT SUIVRE LA LISTE DE PARAMETRES";
    case ERR_TOO_MANY_PARAMETERS:
        return " FONSPE: PLUS DE 9 PARAMETRES FORMELS";
    case 27:
        return " FONNRR: LE 1ER PARAMETRE N EST PAS UN PARAMETRE REEL";
    case 28:
        return " FONNRR: LE 2EME PARAMETRE N EST PAS UN PARAMETRE REEL";
    case 29:
        return " FONNRR: NOMBRE DE PARAMETRES INCORRECT";
    case 30:
        return " FONNRR: RESULTAT NON REEL";
    case 31:
        return " FONAID: DEBORDEMENT TABLE DES IDENTIFICATEURS";
    case 32:
        return " FONSPE: TYPE DES CONSTANTES NON SUIVI DE ;";
    case 33:
        return " FONVAR: VARIABLE INCONNUE OU DEBORDEMENT";
    // Code 2 and codes above 33 have no case and end here.
    default:
        return "";
    }
}

} // namespace

// The report has to come before the reset, because the reset overwrites the line and the column
// that the report prints. With IERR 0 only the reset is done, which is how fonini starts the
// lexer.
void fonerr(std::int32_t k, std::int32_t ierr) {
    const std::int32_t iu = fon_printer();
    if (k != 0 && ierr > 0) {
        // The line as far as its end mark, then a bar under the last character read.
        int n = 0;
        // The bound stops the scan at column 73 if no mark is found. With the mark in column 1, n
        // is 0 and no text follows the heading.
        while (n < LINE_BUFFER && fonlig(n + 1) != '@')
            ++n;
        rt::writef(iu, "(A,A)", " FONERR: ", fonlig.text(1, n));
        // The column is that of the next character to read. The heading takes 9 characters, so
        // column j of the line is printed at position 9 + j. With c = 5 the bar follows 12 blanks
        // at position 13, under column 4.
        const std::int32_t c = fonnum.column();
        if (c < 1 || c > LINE_BUFFER)
            rt::writef(iu, "(A,I6)", " NUMERO DE COLONNE DE L ERREUR : ", c);
        else
            rt::writef(iu, "(A)", std::string(static_cast<std::size_t>(8 + c - 1), ' ') + "|");
    }

    // fonsui finds the mark at column 1 and calls new_line, so the rest of the faulty line is
    // dropped.
    fonlig(1) = '@';
    fonnum.column() = 1;
    // A semicolon does not end an operand, so a sign that opens the next line is read as unary or
    // as part of a number.
    fonnum.previous() = TK_SEMI;

    if (ierr <= 0) return;
    const std::string_view text = message(ierr);
    // A code without a text is still reported, by its number.
    if (!text.empty())
        rt::writef(iu, "(A)", text);
    else
        rt::writef(iu, "(A,I6)", " FONERR: CODE D ERREUR INCONNU ", ierr);
}

} // namespace formula
