// The paragraphs that the keyword loop of the grid3x dialogue writes itself: OBJE, SU23, the
// operators with their levels, and the utilities SAUV, INTR, TUER, IMPR, DESS and EXTR. Each
// prints its help text first when the details are asked for, then its question, then writes
// its value lines.
#include <array>
#include <string>
#include <vector>

#include "gen2d/driver/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "gen3d/su23.h"
#include "runtime/format.h"
#include "runtime/fstring.h"

namespace gen3d::dlg3 {

namespace {

// Shared by SU23 and the two_levels operators, whose first three answers are the same. A change to
// this text therefore shows in the help of both.
constexpr const char* levels_help = "(' PARAMETRE D'' IMPRESSION                    (I)  IMPRE',/,"
                                    "' NIVEAU DU MAILLAGE INITIAL                 (I)  NIVEA1',/,"
                                    "' NIVEAU DU MAILLAGE RESULTAT                (I)  NIVEA2')";

// Writes one value line. The element number typed by the user, 5, 6 or 7 according to the help, is
// not written as it stands: catalogue_code turns it into the code that goes in the file.
void obje(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D''IMPRESSION                      (I)  IMPRE',/,"
                         "' NUMERO DE NIVEAU DU MAILLAGE RESULTAT       (I)  NIVEAU',/,"
                         "' TETRAEDRE (5), PENTAEDRE (6), HEXAEDRE (7)  (I)  NCGE',/,"
                         "' ** IL S''AGIT DE L''ELEMENT UNITE !',/,"
                         "' PAS DE REFERENCE (0) OU REFERENCE (1)       (I)  IREF')");
    say(" --  IMPRE NIVEAU NCGE IREF ?");
    // The declarators are evaluated from left to right, so the answers are taken in the order of
    // the question. Moving these calls into ordinary function arguments would leave that order
    // unspecified.
    const std::int32_t impre = ask_int(), niveau = ask_int();
    const std::int32_t ncge0 = ask_int();
    const std::int32_t iref = ask_int();
    const std::int32_t ncge = gen2d::dlg::catalogue_code(ncge0);
    file.line(int_line({impre, niveau, ncge, iref}, "$ IMPRE NIVEAU NCGE IREF"));
}

// Writes the levels, then a flag line, then the formulas if the user gives them here. The flag
// tells the two forms apart: 1 when formulas follow, 0 when F2D3D is to be supplied as a
// subroutine at execution.
void su23(State& s, CommandFile& file) {
    help_text(s.details, levels_help);
    say(" --  IMPRE NIVEA1 NIVEA2 ?");
    const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
    file.line(int_line({impre, nivea1, nivea2}, "$ IMPRE NIVEA1 NIVEA2 "));
    const bool formulas = asked("(' DONNER LA FONCTION F2D3D EN INTERPRETEE (OUI-NON) ?')");
    file.line(int_line({formulas ? 1 : 0}, "$ INTERPRETATION SI 1"));
    // f2d3in receives the unit and s.nlines, the same count that drop_paragraph uses to take lines
    // back if the paragraph is cancelled.
    if (formulas)
        f2d3in(s.M, s.unit, 0, s.nlines);
    else
        say(" ** FOURNIR LA SUBROUTINE F2D3D A L'EXECUTION");
}

// Handles five keywords. Four of them need three integers on one line; RETR adds a subdivision
// number and leaves early with its own four-value line.
void two_levels(State& s, CommandFile& file, std::string_view key) {
    help_text(s.details, levels_help);
    if (key == "RETR") {
        help_text(s.details, "(' PARAMETRE DE SUBDIVISION DE CHAQUE ELEMENT (I)  N')");
        say(" --  IMPRE NIVEA1 NIVEA2 N ?");
        const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
        std::int32_t n = ask_int();
        // The subdivision stops the run on a parameter below 1.
        while (n < 1) {
            // Only N is asked again; the three earlier answers are kept. Typing 0 and then 3
            // prints this message once and goes on with 3.
            say(" %% LE PARAMETRE DE SUBDIVISION DOIT ETRE > 0 : REDONNER N");
            n = ask_int();
        }
        // Written after the loop, so a refused N never reaches the command file.
        file.line(int_line({impre, nivea1, nivea2, n}, "$ IMPRE NIVEA1 NIVEA2 N "));
        return;
    }
    // Q4T, TETR, RENC, RENE.
    say(" --  IMPRE NIVEA1 NIVEA2 ?");
    const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
    file.line(int_line({impre, nivea1, nivea2}, "$ IMPRE NIVEA1 NIVEA2 "));
}

// Reads ten integers in one run and writes them as two lines, six and then four. The position in
// the array is the position in the question, so question, array size and both lines must change
// together.
void adpo(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D'' IMPRESSION                    (I)  IMPRE',/,"
                         "' NIVEAU DU MAILLAGE INITIAL                 (I)  NIVEA1',/,"
                         "' NIVEAU DU MAILLAGE RESULTAT                (I)  NIVEA2',/,"
                         "' NOMBRE DE NOEUDS SUR CHAQUE ARETE (HORS EXTREMITES) (I)  N1',/,"
                         "' NOMBRE DE NOEUDS INTERNES A CHAQUE FACE TRIANGULAIRE(I)  ISET',/,"
                         "'                        A CHAQUE FACE QUADRANGULAIRE (I)  ISEQ',/,"
                         "'                        A CHAQUE TETRAEDRE           (I)  ISETE',/,"
                         "'                        A CHAQUE PENTAEDRE           (I)  ISEPE',/,"
                         "'                        A CHAQUE HEXAEDRE            (I)  ISEHE',/,"
                         "' NOESOM = 1 LES SOMMETS SONT DES NOEUDS              (I)  NOESOM',/,"
                         "'          0 LES SOMMETS NE SONT PAS DES NOEUDS')");
    // The group ISE(T Q TE PE HE) stands for five answers, which makes 3 + 1 + 5 + 1 = 10 in all.
    say(" --  IMPRE NIVEA1 NIVEA2 N1 ISE(T Q TE PE HE) NOESOM ?");
    std::array<std::int32_t, 10> v{};
    for (auto& x : v)
        x = ask_int();
    file.line(int_line({v[0], v[1], v[2], v[3], v[4], v[5]}, "$ IMPRE NIVEA1 NIVEA2 N1 ISET ISEQ"));
    file.line(int_line({v[6], v[7], v[8], v[9]}, "$ ISETE ISEPE ISEHE NOESOM"));
}

// Asks for everything before writing anything, since the order of the file differs from that of
// the question: NLC is asked after the table name but written before it, on the line of integers.
void coul(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D'' IMPRESSION                    (I)  IMPRE',/,"
                         "' NIVEAU DU MAILLAGE INITIAL                 (I)  NIVEA1',/,"
                         "' NIVEAU DU MAILLAGE RESULTAT                (I)  NIVEA2',/,"
                         "' NOMBRE MAXIMUM D''ELEMENTS PAR COULEUR      (I)  LVECT',/,"
                         "' NOM DU TABLEAU ASSOCIE                     (A)  NOMCOU',/,"
                         "' NOMBRE DE SURFACES COURBES                 (I)  NLC')");
    constexpr const char* question = " --  IMPRE NIVEA1 NIVEA2 LVECT  NOMCOU NLC      ?";
    say(question);
    const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
    const std::int32_t lvect = ask_int();
    const std::string nomcou = ask_upper(68);
    // The interpreter makes its reference list of NLC words: a negative count stops it.
    const std::int32_t nlc = checked_count(ask_int(), " --  NLC ?");
    // The references wait here until the integer line and the name line are out. With NLC at 0 the
    // list stays empty and no reference line is written.
    std::vector<std::int32_t> refs;
    for (std::int32_t i = 1; i <= nlc; ++i) {
        // The literal is exactly 29 characters long with its final blank, so A29 prints it without
        // cutting or padding. A change of wording needs a change of this width.
        rt::writef(printer(), "(A29,I3,A)", " --  REFERENCE DE LA SURFACE ", i, " ? ");
        refs.push_back(ask_int());
    }
    file.line(int_line({impre, nivea1, nivea2, lvect, nlc}, "$ IMPRE NIVEA1 NIVEA2 LVECT NLC"));
    // The name between quotes, so that it reads back as one answer whatever it holds.
    file.line(with_comment(gen2d::dlg::quoted_cut(rt::trim(nomcou)), "$ NOM DU TABLEAU"));
    // One line per reference, in the order of the surfaces.
    for (const auto r : refs)
        file.line(i_field(r));
}

// Besides writing its lines, this paragraph sets the flag that lets FIN and F end the dialogue
// without asking whether to leave without SAUV.
void sauv(State& s, CommandFile& file) {
    s.save_given = true;
    help_text(s.details, "(' PARAMETRE D''IMPRESSION DE LA S.D.  ( 0 10 ) (I)  IMPRE',/,"
                         "' NIVEAU DU FICHIER RESULTAT                  (I)  NINOPO',/,"
                         "' NOM DU FICHIER RESULTAT                     (A)  NOM NOPO',/,"
                         "' NOMBRE DE TABLEAUX ASSOCIES A CETTE S.D.    (I)  NTNOPO')");
    say(" --  IMPRE NINOPO NOM_NOPO NTNOPO ?");
    const std::int32_t impre = ask_int(), ninopo = ask_int();
    // The name is asked between two integers but held back, because the file takes the three
    // integers first and the name on a line of its own.
    const std::string name = file_name_line(s.name);
    // The interpreter stops on a negative number of tables.
    const std::int32_t ntnopo = checked_count(ask_int(), " --  NTNOPO ?");
    file.line(int_line({impre, ninopo, ntnopo}, "$ IMPRE NINOPO NTNOPO"));
    file.line(name);
    file.line("$ NOM DU FICHIER");
    // With a count of 0 there are no associated tables to describe and the paragraph ends at the
    // name. Otherwise litab takes over on the same unit, with the paragraph's line count.
    if (ntnopo != 0) gen2d::litab(s.M, ntnopo, s.unit, "NOPO", s.nlines);
}

// Asks for the name between the two integers but writes the integers first, then the name, then
// its comment on a separate line, as SAUV does.
void intr(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D'' IMPRESSION                    (I)  IMPRE',/,"
                         "' NOM DU FICHIER DE LA S.D. NOPO             (A)  NOM NOPO',/,"
                         "' NIVEAU DE CETTE S.D.                       (I)  NINOPO',/,"
                         "' **  NINOPO EST EVIDEMMENT UNE VALEUR NON DEJA EMPLOYEE')");
    say(" --  IMPRE NOM_NOPO NINOPO ?");
    const std::int32_t impre = ask_int();
    const std::string name = file_name_line(s.name);
    const std::int32_t ninopo = ask_int();
    // This is what lets MA23 and SU23 pass the keyword check after an INTR: makes_mesh does not
    // include INTR, so the keyword loop does not set the flag for it.
    s.mesh_given = true;
    file.line(int_line({impre, ninopo}, "$ IMPRE NINOPO ( SD EXTERIEURE )"));
    file.line(name);
    file.line("$ NOM DU FICHIER");
}

// Returns false when there is nothing to remove, which makes the keyword loop take back the
// keyword line already written and skip the cancel question.
bool tuer(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D'' IMPRESSION                     (I)  IMPRE',/,"
                         "' NOMBRE DE STRUCTURES NOPO A TUER EN M.C.    (I)  NBRE',/,"
                         "' ** POUR CHACUNE SON NIVEAU                  (I)  NINOPO')");
    say(" -- IMPRE NBRE ?");
    const std::int32_t impre = ask_int();
    const std::int32_t nbre = checked_count(ask_int(), " -- NBRE ?");
    // Tested before the first value line is written. For a count of 2 the paragraph goes on to
    // write three lines: the count line and one per level.
    if (nbre == 0) return false;
    file.line(int_line({impre, nbre}, "$ IMPRE  NOMBRE DE SD NOPO EN MC A TUER"));
    for (std::int32_t i = 1; i <= nbre; ++i) {
        rt::writef(printer(), "(' -- NIVEAU(',I3,') ?')", i);
        file.line(int_line({ask_int()}, "$ NIVEAU"));
    }
    return true;
}

void impr(State& s, CommandFile& file) {
    help_text(s.details, "(' PARAMETRE D'' IMPRESSION                    (I)  IMPRE',/,"
                         "' NIVEAU DE CETTE S.D.                       (I)  NINOPO',/,"
                         "' **  LA SD EST EVIDEMMENT EN MEMOIRE CENTRALE')");
    say(" --  IMPRE NINOPO ?");
    const std::int32_t impre = ask_int();
    // The remaining answer is read inside the braces, whose elements are evaluated from left to
    // right; impre has already been read by then.
    file.line(int_line({impre, ask_int()}, "$ IMPRE NINOPO "));
}

// Four integers, read in the order of the question and written on one line.
void dess(State& s, CommandFile& file) {
    help_text(s.details, "(' PERIFERIQUE ''GRAPHIQUE'' ( PARAMETRE 1 )    (I)  ITERM1',/,"
                         "' IDEM ( PARAMETRE 2 )                        (I)  ITERM2',/,"
                         "' OPTION DE TRACE ( 1 A 4 )                   (I)  IOPT ',/,"
                         "' NIVEAU DE LA S.D. A DESSINER                (I)  NINOPO',/,"
                         "' **  LA S.D. EST EN MEMOIRE CENTRALE ')");
    say(" --  ITERM1 ITERM2 IOPT NINOPO ?");
    std::array<std::int32_t, 4> v{};
    for (auto& x : v)
        x = ask_int();
    file.line(int_line({v[0], v[1], v[2], v[3]}, "$ ITERM1 ITERM2 IOPT NINOPO"));
}

// Unlike most paragraphs here, it starts with the levels and has no IMPRE. A count of 3 gives four
// lines: the levels with the count, then one line per reference.
void extr(State& s, CommandFile& file) {
    help_text(s.details, "(' NIVEAU DU MAILLAGE INITIAL                 (I)  NINOPE',/,"
                         "' NIVEAU DU MAILLAGE RESULTAT                (I)  NINOPS',/,"
                         "' NOMBRE DE NUMEROS DE REFERENCE A EXTRAIRE  (I)  NBREF ',/)");
    say(" --  NINOPE NINOPS NBREF ?");
    const std::int32_t ninope = ask_int(), ninops = ask_int();
    // The interpreter reads at most 100 references: one more would be taken for a keyword.
    const std::int32_t nbref = checked_count(ask_int(), " --  NBREF ?", 100);
    file.line(int_line({ninope, ninops, nbref}, "$ NINOPE NINOPS NBREF ?"));
    for (std::int32_t i = 1; i <= nbref; ++i) {
        rt::writef(printer(), "('  REFERENCE NUMERO ',I3)", i);
        file.line(int_line({ask_int()}, "$ REFERENCE ?"));
    }
}

} // namespace

// Picks the writer for the keyword. The result steers the keyword loop: true leads to the cancel
// question, false drops the paragraph at once. Only TUER can give false. The keywords are compared
// on four characters, so Q4T carries a trailing blank.
bool paragraph(State& s, std::string_view key) {
    // One writer object serves the whole paragraph and is passed by reference to the function
    // chosen below.
    CommandFile file = s.file();
    if (key == "OBJE")
        obje(s, file);
    else if (key == "SU23")
        su23(s, file);
    else if (key == "Q4T " || key == "TETR" || key == "RENC" || key == "RENE" || key == "RETR")
        two_levels(s, file, key);
    else if (key == "ADPO")
        adpo(s, file);
    else if (key == "COUL")
        coul(s, file);
    else if (key == "SAUV")
        sauv(s, file);
    else if (key == "INTR")
        intr(s, file);
    else if (key == "TUER")
        return tuer(s, file);
    else if (key == "IMPR")
        impr(s, file);
    else if (key == "DESS")
        dess(s, file);
    else if (key == "EXTR")
        extr(s, file);
    // A keyword that matches no branch also ends here, with no value line written, so a new
    // keyword in the loop's tables needs a branch above or in the loop.
    return true;
}

} // namespace gen3d::dlg3
