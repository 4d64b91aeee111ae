// Message, listing and command-file lines written with the format texts the system uses, with
// the exact lines those texts give for the values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/format.h"

namespace {

using Lines = std::vector<std::string>;

// Callers in the expected texts give the repeat count of the format, so rep(67, '+') stands for
// the field 67(1H+) and the two numbers can be compared by eye.
std::string rep(std::size_t n, char c) {
    return std::string(n, c);
}
// Spells out the blanks that right-justification leaves. In an I12 field the value 57 is two
// characters wide, so its case expects bl(10) before "57"; a change of field width or of value
// must change this count too.
std::string bl(std::size_t n) {
    return std::string(n, ' ');
}
// Gives the text exactly n characters, as a character variable of declared length n would hold it.
// The parameter is taken by value, so the caller's text is left as it was.
std::string padded(std::string s, std::size_t n) {
    // resize works both ways: "TOTO" to 32 gains 28 blanks, but a text longer than n loses its end
    // without any notice.
    s.resize(n, ' ');
    return s;
}

// The word of four characters, in memory order.
std::int32_t word(const char* four) {
    // Exactly four bytes are read from the argument, so a shorter word must be written with its
    // blanks, as in word("ER  ").
    std::int32_t w = 0;
    // Copying the bytes avoids a cast of the pointer, which could break alignment and aliasing
    // rules. The number that results depends on the byte order of the machine, but an A4 field
    // turns it back into the same four characters, so the expected lines do not depend on it.
    std::memcpy(&w, four, 4);
    return w;
}
// Four blanks as one integer word. The messages that print it with A4 must show four blanks there,
// which is why their expected lines hold a bl(4) or a longer run that includes it.
const std::int32_t stab = word("    ");

// The words of a text blank-padded to 4*n characters.
std::vector<int> words(const std::string& s, std::size_t n) {
    // The padding makes every four-byte read below stay inside the text. A text longer than 4*n
    // characters is cut here, so n must be large enough to hold the whole of it.
    const std::string p = padded(s, 4 * n);
    std::vector<int> out(n);
    // Word i takes the characters 4*i to 4*i+3: for "MAILLAGE D'ESSAI" the words are "MAIL",
    // "LAGE", " D'E" and "SSAI", followed by words of blanks up to n.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = word(p.c_str() + 4 * i);
    return out;
}

// One text item per character (s must outlive the list).
void add_chars(rt::OutList& l, std::string_view s) {
    // Each item is a one-character view into s, not a copy, so a temporary string passed here
    // would leave the list pointing at freed memory. Blanks become items as well: a name padded to
    // 32 characters gives the 32 items that 32A1 takes.
    for (std::size_t i = 0; i < s.size(); ++i)
        rt::add_out(l, s.substr(i, 1));
}

// One case of the tables below: a format text, the values it is given and the records it must
// produce. The tables fill the members by position, so their order here matters.
struct Message {
    // Shown when a case fails, and also the key by which printer_and_dialogue_messages() finds the
    // cases whose items it adds afterwards. Renaming one of those needs the same change in both
    // places.
    const char* what;
    // The complete format text with its outer parentheses, passed on unchanged. Apostrophes inside
    // a literal are often left single, as in 'N'EXISTE PAS', and must come out as text.
    std::string fmt;
    // The order and the types count: the same value as float or as double goes through the runtime
    // as a different item, and text may be given as a string or as integer words.
    rt::OutList items;
    // One entry for each record, without line ends. An empty record is written as "", and blanks
    // at the end of a record are part of what is compared.
    Lines expected;
};

// The items match the row format one for one: 1 for I4, the next four numbers for 4(1X,I8,' |'),
// then 32 single characters for 32A1.
rt::OutList directory_row() {
    // Static because the returned list refers to these characters; a local string would be
    // destroyed on return while the list still pointed into it.
    static const std::string name = padded("TOTO", 32);
    rt::OutList l = rt::out_list(1, 10, 10, 5, 14);
    add_chars(l, name);
    return l;
}

// For formats made only of literals, blanks and slashes. These are written in full although there
// is no value, as in the row of 68 dashes from (1X,68(1H-)).
rt::OutList empty_list() {
    return {};
}

// An A field without a width takes the full length of its item, so the 67 blanks after the name
// are written too and the expected line is a blank followed by all 80 characters.
const std::string file80 = padded("maillage.nopo", 80);
// Eleven characters each, written by 4(1X,A). "SEQUENTIAL" has ten, so one blank of its own and
// one from 1X separate it from "FORMATTED", and the line ends with the seven blanks that follow
// "NULL".
const std::string w11[4] = {padded("OLD", 11), padded("SEQUENTIAL", 11), padded("FORMATTED", 11),
                            padded("NULL", 11)};
// 68 characters are 17 words of four, the count in 17A4. The apostrophe in the title also shows
// that one coming from a value is written like any other character.
const std::string title68 = padded("MAILLAGE D'ESSAI", 68);
// 80 characters are 20 words of four, the count in 20A4 of the module banner.
const std::string title80 = padded("PLAQUE TROUEE", 80);
// A text without blanks whose letters repeat every ten columns, so that a shift of even one column
// in the case that overwrites its middle changes the result.
const std::string nomcou = [] {
    std::string s;
    // Seven turns give 70 characters, the first multiple of ten that reaches 68; the cut below
    // then drops the last "IJ".
    while (s.size() < 68)
        s += "ABCDEFGHIJ";
    return s.substr(0, 68);
}();

// These cases lean on three rules. A text shorter than its A field is set to the right, so "TOTO"
// in A16 follows 12 blanks, while a longer one keeps its first 16 characters. 1H takes the single
// character after it, so 67(1H+) is 67 plus signs. Each slash ends a record: (/,1X,'...',/,/)
// gives an empty record, the text and two empty records.
std::vector<Message> allocator_messages() {
    return {
        {"release of a free block",
         "(/,' ZALDY2 : ESPACE DEJA LIBRE :',I12)",
         rt::out_list(57),
         {"", " ZALDY2 : ESPACE DEJA LIBRE :" + bl(10) + "57"}},
        {"directory banner",
         "(/,1X,67(1H+),/,1X,10(1H+),8X,'IMPRESSION ALLOCATION DYNAMIQUE',8X,10(1H+),/,1X,"
         "67(1H+))",
         empty_list(),
         {"", " " + rep(67, '+'),
          " " + rep(10, '+') + bl(8) + "IMPRESSION ALLOCATION DYNAMIQUE" + bl(8) + rep(10, '+'),
          " " + rep(67, '+')}},
        {"directory legend",
         "(/,' LONGUEUR EST LE NOMBRE DE MOTS DEMANDES',/,' ADRESSE  EST L'ADRESSE RETOURNEE',/,"
         "' IAMARQUE EST L'ADRESSE DU DESCRIPTEUR DE TABLEAU ',A4,/,' NB  MOTS EST LE NOMBRE DE "
         "MOTS REELLEMENT UTILISES',/,' LE DERNIER MOT UTILISE DANS LE SUPER-TABLEAU EST :',I12,"
         "/,/,1X,68(1H-),/,1X,'| ESPACE | TYPE | LONGUEUR | ADRESSE  | IAMARQUE |',' NB  MOTS | "
         "NOM  ',/,1X,68(1H-))",
         rt::out_list(stab, 20),
         {"", " LONGUEUR EST LE NOMBRE DE MOTS DEMANDES", " ADRESSE  EST L'ADRESSE RETOURNEE",
          " IAMARQUE EST L'ADRESSE DU DESCRIPTEUR DE TABLEAU     ",
          " NB  MOTS EST LE NOMBRE DE MOTS REELLEMENT UTILISES",
          " LE DERNIER MOT UTILISE DANS LE SUPER-TABLEAU EST :" + bl(10) + "20", "",
          " " + rep(68, '-'),
          " | ESPACE | TYPE | LONGUEUR | ADRESSE  | IAMARQUE | NB  MOTS | NOM  ",
          " " + rep(68, '-')}},
        {"directory row of a used block",
         "(1X,'| OCCUPE | ',I4,' |',4(1X,I8,' |'),' ',32A1)",
         directory_row(),
         {" | OCCUPE |    1 |       10 |       10 |        5 |       14 | TOTO" + bl(28)}},
        {"directory row of a free block",
         "(1X,'| LIBRE  | .... | ........ | ........ |',1X,I8,' | ',I8,' |  ....')",
         rt::out_list(20, 80),
         {" | LIBRE  | .... | ........ | ........ |       20 |       80 |  ...."}},
        {"directory end", "(1X,68(1H-))", empty_list(), {" " + rep(68, '-')}},
        {"trace of a creation",
         "(1X,A6,': (ADRESSE SEULEMENT )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)",
         rt::out_list("READRE", stab, "TOTO", 1, 10, 10),
         {" READRE: (ADRESSE SEULEMENT )     " + bl(4) + bl(2) + bl(12) + "TOTO 1" + bl(8) + "10" +
          bl(8) + "10"}},
        {"trace of a small shrink, name cut to 16 characters",
         "(1X,A6,': (PAS D'AJUSTEMENT )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)",
         rt::out_list("ADRESS", stab, "ABCDEFGHIJKLMNOPQRST", 5, 95, 11),
         {" ADRESS: (PAS D'AJUSTEMENT )     " + bl(6) + "ABCDEFGHIJKLMNOP 5" + bl(8) + "95" +
          bl(8) + "11"}},
        {"trace of a look-up that fails",
         "(' TROUVE:                          ',A4,'  LE TABLEAU ',A16,' N EXISTE PAS')",
         rt::out_list(stab, "XTAB"),
         {" TROUVE:                          " + bl(4) + "  LE TABLEAU " + bl(12) +
          "XTAB N EXISTE PAS"}},
        {"trace of a release of a missing array",
         "(' LIBERE:                         ',A4,'  LE TABLEAU ',A16,' N'EXISTE PAS')",
         rt::out_list(stab, "XTAB"),
         {" LIBERE:                         " + bl(4) + "  LE TABLEAU " + bl(12) +
          "XTAB N'EXISTE PAS"}},
        {"trace of the largest free block",
         "(' MAXTAM:                          ',A4,21X,I9,1X,I9)",
         rt::out_list(stab, 80, 6),
         {" MAXTAM:                          " + bl(4) + bl(21) + bl(7) + "80" + bl(9) + "6"}},
        {"negative length",
         "(1X,A6,': LA LONGUEUR DU TABLEAU EST NEGATIVE OU NULLE',/,' TYPE     : ',I6,'  NOM : "
         "',A20,'  ADRESSE DONNEE : ',I11,/,' LONGUEUR : ',I11,/,' ===> STOP ')",
         rt::out_list("ADRESS", 1, "TOTO", 0, -5),
         {" ADRESS: LA LONGUEUR DU TABLEAU EST NEGATIVE OU NULLE",
          " TYPE     :      1  NOM : " + bl(16) + "TOTO  ADRESSE DONNEE : " + bl(10) + "0",
          " LONGUEUR : " + bl(9) + "-5", " ===> STOP "}},
        {"allocation fault banner",
         "(/,1X,' %% ERREUR DANS L'ALLOCATION DYNAMIQUE',/,/)",
         empty_list(),
         {"", "  %% ERREUR DANS L'ALLOCATION DYNAMIQUE", "", ""}},
        {"broken chain in the largest-block search",
         "(1X,6('.ERREUR ALDY.'),/,/,' MAXTAM: PB DE POINTEUR')",
         empty_list(),
         {" .ERREUR ALDY..ERREUR ALDY..ERREUR ALDY..ERREUR ALDY..ERREUR ALDY..ERREUR ALDY.", "",
          " MAXTAM: PB DE POINTEUR"}},
        {"super-array too small",
         "(' NE POURIEZ VOUS PAS DIMENSIONNER CORRECTEMENT LE TABLEAU',/,' LA LONGUEUR DU "
         "TABLEAU EST : ',I12,' STOP DANS PRALDY')",
         rt::out_list(10),
         {" NE POURIEZ VOUS PAS DIMENSIONNER CORRECTEMENT LE TABLEAU",
          " LA LONGUEUR DU TABLEAU EST : " + bl(10) + "10 STOP DANS PRALDY"}},
        {"name of no character",
         "(' %% ERREUR ZALDY4 : LE NOM DU TABLEAU ',A,/,' A ',I6,' CARACTERES ')",
         rt::out_list("", 0),
         {" %% ERREUR ZALDY4 : LE NOM DU TABLEAU ", " A      0 CARACTERES "}},
        {"full super-array, first line",
         "(/,' %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)',/)",
         empty_list(),
         {"", " %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)", ""}},
        {"full super-array, request",
         "(' ZALDY4  :             ',A4,2X,A16,1X,I1,1X,I9)",
         rt::out_list(stab, "TOTO", 1, 1000000),
         {" ZALDY4  :             " + bl(6) + bl(12) + "TOTO 1   1000000"}},
        {"full super-array, last line",
         "(' **  LE SUPER TABLEAU EST PLEIN ',/)",
         empty_list(),
         {" **  LE SUPER TABLEAU EST PLEIN ", ""}},
    };
}

// Several formats end in an inner group that is used again when values remain. With (T6,6I12) and
// eight integers, six fill one record, then the group restarts on a new record, T6 included, so 7
// and 8 also begin after five blanks. T counts columns from the start of the record: the text
// before T20 in the array case ends at column 18, which leaves one blank before the first I12
// field.
std::vector<Message> unit_and_structure_messages() {
    return {
        {"bad specifier list",
         "(/,' OUVRIR : ERREUR DANS LA LISTE DE SPECIFIEURS : ',A,/)",
         rt::out_list("OLD,NEW"),
         {"", " OUVRIR : ERREUR DANS LA LISTE DE SPECIFIEURS : OLD,NEW", ""}},
        {"opening a file",
         "(/,' OUVRIR : OUVERTURE DU FICHIER :',/,1X,A,/,4(1X,A),/,' UNIT =',I12,'   RECL "
         "=',I12,/)",
         rt::out_list(file80, w11[0], w11[1], w11[2], w11[3], 10, 0),
         {"", " OUVRIR : OUVERTURE DU FICHIER :", " " + file80,
          " OLD         SEQUENTIAL  FORMATTED   NULL       ",
          " UNIT =" + bl(10) + "10   RECL =" + bl(11) + "0", ""}},
        {"failed opening",
         "(/,' OUVRIR : ERREUR A L'OUVERTURE DU FICHIER :',/,1X,A,/,4(1X,A),/,' UNIT =',I12,'   "
         "RECL =',I12,'   IOSTAT =',I12,/)",
         rt::out_list(file80, w11[0], w11[1], w11[2], w11[3], 12, 0, 3),
         {"", " OUVRIR : ERREUR A L'OUVERTURE DU FICHIER :", " " + file80,
          " OLD         SEQUENTIAL  FORMATTED   NULL       ",
          " UNIT =" + bl(10) + "12   RECL =" + bl(11) + "0   IOSTAT =" + bl(11) + "3", ""}},
        {"unknown type code",
         "(' %% ERREUR TYPCLA : TYPE ',I20,' INCONNU ',/)",
         rt::out_list(9),
         {" %% ERREUR TYPCLA : TYPE " + bl(19) + "9 INCONNU ", ""}},
        {"row of stars", "(1X,78('*'),/)", empty_list(), {" " + rep(78, '*'), ""}},
        {"destruction of a structure",
         "(/,1X,78('*'),/,'  DESTRUCTION EN MEMOIRE CENTRALE DE LA ','S.D. ',A4,' ( NIVEAU',I3,"
         "' OPTION',I3,' )',/,1X,78('*'))",
         rt::out_list("NOPO", 1, 0),
         {"", " " + rep(78, '*'),
          "  DESTRUCTION EN MEMOIRE CENTRALE DE LA S.D. NOPO ( NIVEAU  1 OPTION  0 )",
          " " + rep(78, '*')}},
        {"array of a structure",
         "(' LE  TABLEAU',I3,' : ',A4,' DE TYPE ',2A4,4X,'A ',I6,' MOTS')",
         rt::out_list(2, "XYZT", word("ENTI"), word("ER  "), 12),
         {" LE  TABLEAU  2 : XYZT DE TYPE ENTIER      A     12 MOTS"}},
        {"integer contents, T6 and reversion",
         "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T6,6I12))",
         rt::out_list("NO  1", "XTAB", 1, "ENTIER", 1, 2, 3, 4, 5, 6, 7, 8),
         {"NO  1 :   XTAB TYPE :  1  ENTIER : ",
          bl(5) + bl(11) + "1" + bl(11) + "2" + bl(11) + "3" + bl(11) + "4" + bl(11) + "5" +
              bl(11) + "6",
          bl(5) + bl(11) + "7" + bl(11) + "8"}},
        {"one-word real contents, E15.7",
         "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T3,5E15.7))",
         rt::out_list("NO  2", "RTAB", 2, "REEL", 1.0f, -0.5f, 0.1f),
         {"NO  2 :   RTAB TYPE :  2    REEL : ",
          "    0.1000000E+01 -0.5000000E+00  0.1000000E+00"}},
        {"logical contents, L4",
         "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(20L4))",
         rt::out_list("NO  3", "LTAB", 3, "LOGIQUE", rt::Logical{1}, rt::Logical{0},
                      rt::Logical{1}),
         {"NO  3 :   LTAB TYPE :  3 LOGIQUE : ", "   T   F   T"}},
        {"two-word real contents, D25.17",
         "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T3,3D25.17))",
         rt::out_list("NO  4", "DTAB", 5, "REEL2", 1.0, 0.1),
         {"NO  4 :   DTAB TYPE :  5   REEL2 : ",
          "    0.10000000000000000D+01  0.10000000000000001D+00"}},
        {"values of an array by name",
         "(' NOM',2X,A4,' VALEURS',(T20,5I12))",
         rt::out_list("XTAB", 1, 2, 3, 4, 5, 6, 7),
         {" NOM  XTAB VALEURS " + bl(11) + "1" + bl(11) + "2" + bl(11) + "3" + bl(11) + "4" +
              bl(11) + "5",
          bl(19) + bl(11) + "6" + bl(11) + "7"}},
        {"real values of an array by name",
         "(' NOM',2X,A4,' TYPE ',I2,' VALEURS',(T30,4E15.7))",
         rt::out_list("XTAB", 2, 1.5f, 2.5f),
         {" NOM  XTAB TYPE  2 VALEURS" + bl(3) + "  0.1500000E+01  0.2500000E+01"}},
        {"logical values of an array by name",
         "(' NOM',2X,A4,' VALEURS',(T20,15L4))",
         rt::out_list("XTAB", true, false),
         {" NOM  XTAB VALEURS    T   F"}},
    };
}

// Number fields are tested here at the limit of their width. In D13.7, -7.25 loses the zero before
// the point to fit 13 characters, and 1.0e100 becomes 0.1000000+101 because a three-digit exponent
// pushes out the letter. With 1P, G11.5 scales only the exponent form: 123456.789 gives
// 1.23457E+05, but 0.1 stays 0.10000. A jump with T fills with blanks or overwrites: the 16
// characters written from column 41 replace columns 41 to 56 and leave the rest of the text.
std::vector<Message> printer_and_dialogue_messages() {
    // Not const, because four cases start with an empty OutList and receive their items in the
    // loop after the table. Until then their expected lines cannot be met.
    std::vector<Message> m = {
        {"points two per line, G12.6",
         "(1X,'|',I6,' | ',2(1X,G12.6,'|'),3X,'|',I6,' | ',2(1X,G12.6,'|'))",
         rt::out_list(1, 0.5f, -1.0f, 2, 123456.789f, 1.0e-5f),
         {" |     1 |  0.500000    | -1.00000    |   |     2 |   123457.    | 0.100000E-04|"}},
        {"points in cylindrical form, D13.7",
         "(2(8X,'*',1X,I6,1X,'*',2(1X,D13.7,' *')))",
         rt::out_list(1, 0.5, -7.25, 2, 1.0e100, 0.0),
         {bl(8) + "*      1 * 0.5000000D+00 * -.7250000D+01 *" + bl(8) +
          "*      2 * 0.1000000+101 * 0.0000000D+00 *"}},
        {"vertices of the topology, E15.7",
         "(' | ',I6,' |  ',I6,'   | ',3(E15.7,' |'))",
         rt::out_list(12, 3, 1.0f, -0.000123456f, 1.0e30f),
         {" |     12 |       3   |   0.1000000E+01 | -0.1234560E-03 |  0.1000000E+31 |"}},
        {"logarithm of a negative value, G20.10",
         "('LOG PARAMETRE =< 0 ',G20.10)",
         rt::out_list(-1.0),
         {"LOG PARAMETRE =< 0     -1.000000000    "}},
        {"local variable, A12 and G20.10",
         "(1X,A12,' = ',G20.10)",
         rt::out_list("X", 3.14159265358979),
         {bl(12) + "X =      3.141592654    "}},
        {"job title between apostrophes", "(''',17A4,''')", rt::OutList{}, {"'" + title68 + "'"}},
        {"command line with a comment in column 41",
         "(4I6,T41,'$ IMPRE NIVEAU NCGE IREF')",
         rt::out_list(2, 1, 5, 0),
         {"     2     1     5     0" + bl(16) + "$ IMPRE NIVEAU NCGE IREF"}},
        {"comment overwriting a text from column 41",
         "(A,T41,A)",
         rt::out_list(nomcou, "$ NOM DU TABLEAU"),
         {nomcou.substr(0, 40) + "$ NOM DU TABLEAU" + nomcou.substr(56)}},
        {"card of a syntax error", "(1X,130A)", rt::OutList{}, {" ABC"}},
        {"pointer under a syntax error", "(1X,130A)", rt::OutList{}, {"   !"}},
        {"trace-back of the input files",
         "(I10,' LIGNE=',I10,' NUMERO DU FICHIER =',I10,' NOM =',A,/)",
         rt::out_list(1, 12, 5, "VORMELK.D"),
         {bl(9) + "1 LIGNE=" + bl(8) + "12 NUMERO DU FICHIER =" + bl(9) + "5 NOM =VORMELK.D", ""}},
        {"yes/no question",
         "(A30,'(OUI-NON) ?')",
         rt::out_list(" -- QUELQUES CONSEILS "),
         {bl(8) + " -- QUELQUES CONSEILS (OUI-NON) ?"}},
        {"translation line, E15.7E2 and T61",
         "(3E15.7E2,T61,'$  X. Y. Z. ')",
         rt::out_list(1.0f, -2.5f, 0.0f),
         {"  0.1000000E+01 -0.2500000E+01  0.0000000E+00" + bl(15) + "$  X. Y. Z. "}},
        {"gluing line, E13.5E2 and T51",
         "(4I6,E13.5E2,I6,T51,'$ IMP NIV1 NIV2 NIV3 EPS IOPT')",
         rt::out_list(0, 1, 2, 3, 1.0e-5f, 0),
         {"     0     1     2     3  0.10000E-04     0" + bl(7) + "$ IMP NIV1 NIV2 NIV3 EPS IOPT"}},
        {"point card, E12.6E2",
         "(I6,2X,I6,9X,E12.6E2,5X,E12.6E2,5X,E12.6E2)",
         rt::out_list(1, 0, 1.0f, -1.0f, 0.5f),
         {"     1       0" + bl(9) + "0.100000E+01" + bl(5) + "-.100000E+01" + bl(5) +
          "0.500000E+00"}},
        {"echo of a card",
         "(1X,I2,',',I4,' :',A)",
         rt::out_list(1, 12, "CARTE"),
         {"  1,  12 :CARTE"}},
        {"module banner with the title words",
         "(1X,78('&'),/,' MODULE NOPGEO : ',20A4,/,1X,"
         "78('&'),/)",
         rt::OutList{},
         {" " + rep(78, '&'), " MODULE NOPGEO : " + title80, " " + rep(78, '&'), ""}},
        {"literal that begins with a comma",
         "('ERREUR DE LECTURE DANS LA SYNTAXE ',',ON ATTENDAIT ',A,/)",
         rt::out_list("ENTIER"),
         {"ERREUR DE LECTURE DANS LA SYNTAXE ,ON ATTENDAIT ENTIER", ""}},
        {"example between apostrophes",
         "(' ** DONNER L'EXPRESSION DE F2D3D EN FINISSANT PAR ;',/,'    POUR LA COMPOSANTE  : "
         "',I6,/,'    X , Y : COORDONNEES DU POINT A PROJETER ',/,' ** EXEMPLE :' X**2 + N*Y -1 "
         ";'',/,'        OU :   X**2+N*Y-1;')",
         rt::out_list(1),
         {" ** DONNER L'EXPRESSION DE F2D3D EN FINISSANT PAR ;", "    POUR LA COMPOSANTE  :      1",
          "    X , Y : COORDONNEES DU POINT A PROJETER ", " ** EXEMPLE :' X**2 + N*Y -1 ;'",
          "        OU :   X**2+N*Y-1;"}},
        {"words between apostrophes",
         "(/,' >> LES TACHES SONT ACTIVEES PAR MOT-CLE',/,' >> LA LISTE DES MOTS CLES ET LEUR "
         "FONCTION SONT OBTENUES',' EN TAPANT 'MENU' OU '?' ',/)",
         empty_list(),
         {"", " >> LES TACHES SONT ACTIVEES PAR MOT-CLE",
          " >> LA LISTE DES MOTS CLES ET LEUR FONCTION SONT OBTENUES EN TAPANT 'MENU' OU '?' ",
          ""}},
        {"sign between apostrophes",
         "('ERREUR: MANQUE UN SIGNE '='')",
         empty_list(),
         {"ERREUR: MANQUE UN SIGNE '='"}},
        {"group after a literal, with reversion",
         "(' AUCUNE ARETE EN 2 D',' OU AUCUNE FACE EN 3 D A LA REFERENCE ',(I6))",
         rt::out_list(7, 8),
         {" AUCUNE ARETE EN 2 D OU AUCUNE FACE EN 3 D A LA REFERENCE      7", "     8"}},
        {"two literals side by side",
         "(1X,' ERREUR NOTR3T : LE NUMERO DE NIVEAU DE LA SDE NOPO','DOIT ETRE DIFFERENT DE "
         "CELUI DE LA SDS NOPO')",
         empty_list(),
         {"  ERREUR NOTR3T : LE NUMERO DE NIVEAU DE LA SDE NOPODOIT ETRE DIFFERENT DE CELUI DE "
          "LA SDS NOPO"}},
        {"an empty line", "(/)", empty_list(), {""}},
        {"end of a module, T20",
         "(/,T20,' ** FIN NORMALE DU MODULE DTRI3D',/)",
         empty_list(),
         {"", bl(19) + " ** FIN NORMALE DU MODULE DTRI3D", ""}},
        {"row of plus signs and two empty lines",
         "(1X,19('++++'),/,/)",
         empty_list(),
         {" " + rep(76, '+'), "", ""}},
        {"scale factor, 1P,G16.7", "(1P,G16.7)", rt::out_list(1.0e-5f), {"   9.9999997E-06"}},
        {"scale factor repeated, 1P,G11.5",
         "(A,1P,G11.5,A,1P,G11.5,A,1P,G11.5,A)",
         rt::out_list("X=", 1.0f, " Y=", 123456.789f, " Z=", 0.1f, "."),
         {"X= 1.0000     Y=1.23457E+05 Z=0.10000    ."}},
    };
    // Items made of words and characters.
    for (auto& msg : m) {
        // Building a std::string makes this a comparison of the characters; two const char
        // pointers would be compared as addresses. If no title matches, the items stay empty, the
        // output stops at the first A4 field and the case fails.
        if (msg.what == std::string("job title between apostrophes"))
            for (int w : words(title68, 17))
                rt::add_out(msg.items, w);
        // The words are stored as plain integers, so this case also checks that A4 writes an
        // integer item as its four characters and not as a number.
        if (msg.what == std::string("module banner with the title words"))
            for (int w : words(title80, 20))
                rt::add_out(msg.items, w);
        // The views point into a string literal, which lasts for the whole run, so they remain
        // valid after this function has returned. 130A allows far more items than the three given:
        // the record ends when they run out.
        if (msg.what == std::string("card of a syntax error")) add_chars(msg.items, "ABC");
        // The two leading blanks are items of their own. With the one from 1X they put the mark in
        // column 4, under the last letter of the " ABC" card.
        if (msg.what == std::string("pointer under a syntax error")) add_chars(msg.items, "  !");
    }
    // The views in the items refer to namespace constants and literals rather than to anything
    // local, so the list can be handed to the caller.
    return m;
}

// Must return void, since ASSERT_NE leaves the function with a plain return. A text that does not
// parse therefore ends the check of its whole group, whereas a wrong line is reported and the next
// message is still tried.
void check(const std::vector<Message>& ms) {
    for (const auto& m : ms) {
        std::string err;
        // Parsing comes first so that a bad text is reported with its title and the parser's
        // message before format_lines is asked to use it.
        ASSERT_NE(rt::try_parse_format(m.fmt, &err), nullptr) << m.what << ": " << err;
        // Whole vectors are compared, so a missing or extra record fails just as a wrong character
        // does. The format text is added to the report because many titles are close to one
        // another.
        EXPECT_EQ(rt::format_lines(m.fmt, m.items), m.expected) << m.what << "\n  " << m.fmt;
    }
}

// The three groups are separate tests so that a format text that fails to parse in one does not
// keep the other two from being checked.
TEST(FormatMessages, AllocatorDirectoryAndTrace) {
    check(allocator_messages());
}
TEST(FormatMessages, UnitsAndDataStructures) {
    check(unit_and_structure_messages());
}
// The list arrives with its late items already added, so check() treats these cases like those of
// the other groups.
TEST(FormatMessages, PrintersAndDialogues) {
    check(printer_and_dialogue_messages());
}

} // namespace
