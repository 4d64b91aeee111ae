// The dialogue of the operator and utility keywords: OBJE, the mesh operators, the
// transformations and renumberings, and SAUV, INTR, TUER, IMPR, DESS, EXTR.
#include <string>
#include <vector>

#include "base/element_codes.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "runtime/format.h"
#include "runtime/fstring.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

// The letter in brackets tells the user which kind of answer is expected, and it follows the call
// that reads it: (I) goes with ask_int, (R) with ask_real, (A) with a text answer. These three
// lines are shared by several keywords, so a change of wording shows in each of them.
constexpr const char* print_line = " PARAMETRE D'IMPRESSION                      (I)  IMPRE";
constexpr const char* initial_level_line =
    " NIVEAU DU MAILLAGE INITIAL                  (I)  NIVEAU";
constexpr const char* result_level_line =
    " NIVEAU DU MAILLAGE RESULTAT                 (I)  NIVEAU";

// A count that the interpreter takes only when it is not negative, asked until it is not.
std::int32_t count_at_least_zero(std::int32_t v, std::string_view question) {
    // The caller has already read the first answer, so a good value passes without any output.
    // With -2 then 5, the message and the question appear once and 5 is returned; 0 is accepted
    // and means that no item lines follow.
    while (v < 0) {
        say(" %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR");
        say(question);
        v = ask_int();
    }
    return v;
}

// The name line of a file: the name between quotes, its comment from column 41.
std::string name_line(const std::string& name) {
    // Trimming comes before quoting, so that blanks around the name do not end up between the
    // quotes.
    return with_comment(" " + quoted(rt::trim(name)), "$ NOM FICHIER");
}

} // namespace

// Dialogue shared by TRAN, ROTA, SYMD, DILA, RECO and NUME. The command lines come out in a fixed
// order: levels, the two renumbering counts, the renumbering pairs, then the geometric data of the
// keyword. RECO puts its extra data on the first line, and NUME has none. The line counter is
// passed by reference, so the caller's count goes on from the lines written here.
void cnvapg(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::string_view key,
            std::int32_t& nlines) {
    (void)M;
    CommandFile file(unit, nlines);
    // RECO takes two input meshes where the other keywords take an initial and a result mesh. That
    // changes the wording of the levels below and calls for a third level for the result.
    const bool reco = key == "RECO";
    if (details != 0) {
        say(print_line);
        say(reco ? " NIVEAU DU MAILLAGE UN                       (I)  NIVEA1"
                 : " NIVEAU DU MAILLAGE INITIAL                  (I)  NIVEA1");
        say(reco ? " NIVEAU DU MAILLAGE DEUX                     (I)  NIVEA2"
                 : " NIVEAU DU MAILLAGE RESULTAT                 (I)  NIVEA2");
    }
    say(" --  IMPRE NIVEA1 NIVEA2 ?");
    const std::int32_t impre = ask_int();
    const std::int32_t nivea1 = ask_int();
    const std::int32_t nivea2 = ask_int();
    if (reco) {
        explain(details, {" NIVEAU DU MAILLAGE RESULTAT            (I)  NIVEA3",
                          " PRECISION DU RECOLLEMENT               (R)  EPS",
                          " OPTION POUR RECOLLER LES FRONTIERES    (I)  IOPT",
                          "  **  0 : RECOLLEMENT PUREMENT GEOMETRIQUE ",
                          "      1 : ON TIENT COMPTE DES NUMEROS DE REFERENCE"});
        say(" --  NIVEA3 EPS IOPT ?");
        const std::int32_t nivea3 = ask_int();
        const float eps = ask_real();
        const std::int32_t iopt = ask_int();
        // The answers are read into variables first because C++ does not fix the order in which
        // the operands of + are evaluated; asking inside this sum could swap them. The fields take
        // 4*5 + 13 + 5 = 38 columns, which leaves the comment its place from column 41.
        file.line(with_comment(i_field(impre, 5) + i_field(nivea1, 5) + i_field(nivea2, 5) +
                                   i_field(nivea3, 5) + r_field(eps, "(E13.5E2)") +
                                   i_field(iopt, 5),
                               "$ IMP NIV1 NIV2 NIV3 EPS IOPT"));
    } else {
        file.ints({impre, nivea1, nivea2}, "$ IMPRE NIVEA1 NIVEA2 ");
    }

    explain(details, {" NOMBRE DE NUMEROS DE REFERENCE A CHANGER    (I)  NBNNF ",
                      " NOMBRE DE NUMEROS DE SOUS-DOMAINE A CHANGER (I)  NBNNSD"});
    say(" --  NBNNF NBNNSD ?");
    // A negative NBNNF is asked again before NBNNSD is read, so the retry takes the next answer
    // given.
    const std::int32_t nbnnf = count_at_least_zero(ask_int(), " --  NBNNF ?");
    const std::int32_t nbnnsd = count_at_least_zero(ask_int(), " --  NBNNSD ?");
    // The counts are written before the pairs they announce. With NBNNF = 2 and NBNNSD = 1, three
    // pair lines follow: two for references, then one for the sub-domain. Both counts at 0 still
    // give this line, with no pair after it.
    file.ints({nbnnf, nbnnsd}, "$ NBNNF NBNNSD");
    for (std::int32_t k = 1; k <= nbnnf; ++k) {
        explain(details,
                {" PAR REFERENCE A CHANGER : ", " ANCIEN NUMERO DE REFERENCE             (I)  L",
                 " NOUVEAU NUMERO A AFFECTER              (I)  NNF(L)"});
        say(" --  L NNF(L) ?");
        const std::int32_t l = ask_int();
        // Asking inside the braces is sound: the elements of a braced list are evaluated from left
        // to right, and the line is written only once the new number has been read.
        file.ints({l, ask_int()}, "$ L NNF(L)");
    }
    for (std::int32_t k = 1; k <= nbnnsd; ++k) {
        explain(details,
                {" PAR SOUS-DOMAINE A CHANGER : ", " ANCIEN NUMERO DE SOUS-DOMAINE          (I)  L",
                 " NOUVEAU NUMERO A AFFECTER              (I)  NNDSD(L)"});
        say(" --  L NNDSD(L) ?");
        const std::int32_t l = ask_int();
        file.ints({l, ask_int()}, "$ L NNDSD(L)");
    }
    // RECO and NUME have no geometric data, so their commands end with the renumbering.
    if (reco || key == "NUME") return;

    // Reads n reals and joins them as fields of 13 columns. The loop makes the order of the
    // questions the order of the fields. Three values fill 39 columns, the most that fits before a
    // comment in column 41; a fourth would reach 52.
    auto reals = [&](int n) {
        std::string s;
        for (int k = 0; k < n; ++k)
            s += r_field(ask_real(), "(E13.5E2)");
        return s;
    };
    if (key == "TRAN") {
        explain(details, {" PREMIERE COMPOSANTE DE LA TRANSLATION  (R)  X",
                          " DEUXIEME COMPOSANTE                    (R)  Y"});
        say(" --  X. Y. ?");
        file.line(with_comment(reals(2), "$  X. Y."));
    } else if (key == "ROTA") {
        explain(details, {" ANGLE DE ROTATION EN DEGRES            (R)  TETA ",
                          " ABSCISSE DU CENTRE DE ROTATION         (R)  X",
                          " SON ORDONNEE                           (R)  Y"});
        say(" --  TETA. X. Y. ?");
        file.line(with_comment(reals(3), "$ TETA. X. Y."));
    } else if (key == "SYMD") {
        explain(details, {" COEFFICIENTS DE LA DROITE DE SYMETRIE AX+BY+C=0  (3R) "});
        say(" --  A. B. C. ?");
        file.line(with_comment(reals(3), "$ A. B. C."));
    } else if (key == "DILA") {
        explain(details, {" COEFFICIENT DE DILATATION SELON X      (R)  DILX",
                          "                           SELON Y      (R)  DILY",
                          " ABSCISSE D'UN POINT INVARIANT          (R)  XINV",
                          " SON ORDONNEE                           (R)  YINV"});
        say(" --  DILX DILY XINV YINV ?");
        // Declarators separated by commas are initialised one after the other, so the answers are
        // taken in the order of the prompt.
        const float dilx = ask_real(), dily = ask_real();
        const float xinv = ask_real(), yinv = ask_real();
        // Each field is 15 columns wide here, so a pair with its two blanks takes 32 columns. All
        // four values would run past column 41, hence one line for the factors and one for the
        // invariant point.
        file.line(with_comment(r_field(dilx, "(E15.7E2)") + "  " + r_field(dily, "(E15.7E2)"),
                               "$  DILX DILY"));
        file.line(with_comment(r_field(xinv, "(E15.7E2)") + "  " + r_field(yinv, "(E15.7E2)"),
                               "$  XINV YINV"));
    }
}

// Asks for the data of one mesh operator and writes its command lines. The six keywords with
// renumbering go to cnvapg, and OBJE returns early because it has one level instead of two. The
// last branch takes whatever key is left, so a new keyword with other data needs its own branch
// before it.
void dlg::operator_keyword(State& s, std::string_view key) {
    if (key == "TRAN" || key == "ROTA" || key == "SYMD" || key == "DILA" || key == "RECO" ||
        key == "NUME") {
        // cnvapg builds its own CommandFile on the same unit and line counter, which is why this
        // call returns before one is made here.
        cnvapg(s.M, s.unit, s.details, key, s.nlines);
        return;
    }
    CommandFile file = s.file();
    if (key == "OBJE") {
        explain(s.details, {print_line, result_level_line, " POINT    : 1 , SEGMENT    :   2 ",
                            " TRIANGLE : 3 , QUADRANGLE :   4 ... (UNITE) (I)  NCGE",
                            " PAS DE REFERENCE (0) OU REFERENCE (1)       (I)  IREF"});
        say(" --  IMPRE NIVEAU NCGE IREF ?");
        const std::int32_t impre = ask_int(), niveau = ask_int();
        const std::int32_t ncge0 = ask_int();
        const std::int32_t iref = ask_int();
        // The file receives the code given by catalogue_code, not the number typed. The conversion
        // waits until IREF has been read, so the four answers are taken without a break.
        const std::int32_t ncge = catalogue_code(ncge0);
        file.ints({impre, niveau, ncge, iref}, "$ IMPRE NIVEAU NCGE IREF");
        return;
    }
    explain(s.details, {print_line, initial_level_line, result_level_line});
    if (key == "RETR") {
        explain(s.details, {" PARAMETRE DE SUBDIVISION DE CHAQUE ELEMENT  (I)  N"});
        say(" --  IMPRE NIVEA1 NIVEA2 N ?");
        const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
        std::int32_t n = ask_int();
        // The interpreter cuts each element into N**2 (N above 0), or takes -1.
        while (n <= 0 && n != -1) {
            say(" %% LE PARAMETRE DE SUBDIVISION DOIT ETRE > 0 (OU -1) : REDONNER N");
            n = ask_int();
        }
        file.ints({impre, nivea1, nivea2, n}, "$ IMPRE NIVEA1 NIVEA2 N");
    } else if (key == "AFFL") {
        explain(s.details, {" QUADRILATERE INTERDIT 0 , 1 SINON           (I)  NQUAD"});
        say(" --  IMPRE NIVEA1 NIVEA2 NQUAD ?");
        const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
        file.ints({impre, nivea1, nivea2, ask_int()}, "$ IMPRE NIVEA1 NIVEA2 NQUAD");
        explain(s.details, {" NOMBRE DE SOMMETS A TRAITER                 (I)  NSAT"});
        say(" --  NSAT ?");
        const std::int32_t nsat = count_at_least_zero(ask_int(), " --  NSAT ?");
        // The count is written even when it is 0. Otherwise one line per vertex follows, each
        // written as soon as its number is read.
        file.ints({nsat}, "$ NSAT");
        if (nsat != 0) {
            explain(s.details, {" POUR CHACUN : NUMERO DU SOMMET A TRAITER    (I)  NOSAT"});
            for (std::int32_t k = 1; k <= nsat; ++k) {
                rt::writef(printer(), "(' -- NOSAT(',I3,') ?')", k);
                file.ints({ask_int()}, "$ NOSAT");
            }
        }
    } else if (key == "ADPO") {
        explain(s.details, {" NOMBRE DE NOEUDS / ARETE (HORS EXTREMITES)  (I)  N1",
                            " NOMBRE DE NOEUDS INTERNES PAR TRIANGLE      (I)  ISET",
                            " NOMBRE DE NOEUDS INTERNES PAR QUADRILATERE  (I)  ISEQ",
                            " LES SOMMETS SONT DES NOEUDS ==> 1           (I)  NOESOM",
                            " LES SOMMETS NE SONT PAS DES NOEUDS ==> 0 "});
        say(" --  IMPRE NIVEA1 NIVEA2 N1 ISET ISEQ NOESOM ?");
        std::int32_t v[7];
        for (auto& x : v)
            x = ask_int();
        // The seven answers are read in one run, then split: five on this line, ISEQ and NOESOM on
        // the next.
        file.ints({v[0], v[1], v[2], v[3], v[4]}, "$ IMPRE NIVEA1 NIVEA2 N1 ISET");
        file.ints({v[5], v[6]}, "$ ISEQ NOESOM");
    } else if (key == "COUL") {
        explain(s.details, {" NOMBRE MAXIMUM D'ELEMENTS PAR COULEUR       (I)  LVECT",
                            " NOM DU TABLEAU ASSOCIE                      (A)  NOMCOU",
                            " NOMBRE DE LIGNES COURBES                    (I)  NLC"});
        say(" --  IMPRE NIVEA1 NIVEA2 LVECT  NOMCOU NLC ?");
        const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
        const std::int32_t lvect = ask_int();
        const std::string nomcou = ask_upper(4);
        const std::int32_t nlc = count_at_least_zero(ask_int(), " --  NLC ?");
        // The references are kept until the end because the file order differs from the question
        // order: the line with NLC and the line with the table name must precede them. NLC = 2
        // gives four lines in all.
        std::vector<std::int32_t> refs;
        for (std::int32_t k = 1; k <= nlc; ++k) {
            rt::writef(printer(), "(' --  REFERENCE DE LA COURBE ',I3,' ? ')", k);
            refs.push_back(ask_int());
        }
        file.ints({impre, nivea1, nivea2, lvect, nlc}, "$ IMPRE NIVEA1 NIVEA2 LVECT NLC");
        file.line(with_comment(quoted(nomcou), "$ NOM DU TABLEAU"));
        for (const auto r : refs)
            file.line(i_field(r));
    } else {
        // Q4T, RENE, RENC, REGU, AIGU: the two levels.
        say(" --  IMPRE NIVEA1 NIVEA2 ?");
        const std::int32_t impre = ask_int(), nivea1 = ask_int();
        file.ints({impre, nivea1, ask_int()}, "$ IMPRE NIVEA1 NIVEA2 ");
    }
}

// Asks for the data of one utility keyword and writes its command lines. Unlike in
// operator_keyword, there is no final branch: a key not listed here asks nothing and writes no
// line.
void dlg::utility_keyword(State& s, std::string_view key) {
    CommandFile file = s.file();
    if (key == "SAUV") {
        explain(s.details, {" PARAMETRE D'IMPRESSION DE LA S.D. ( 0 10 ) (I)  IMPRE",
                            " NIVEAU DE LA S.D.                           (I)  NINOPO",
                            " NOM DU FICHIER RESULTAT                     (A)  NOM ",
                            " NOMBRE DE TABLEAUX ASSOCIES A CETTE S.D.    (I)  NTNOPO",
                            " **  GENERALEMENT NTNOPO = 0 "});
        say(" --  IMPRE NINOPO NOM_NOPO NTNOPO ?");
        const std::int32_t impre = ask_int(), ninopo = ask_int();
        // The name is asked between two numbers but goes to the file on a line of its own after
        // them. It is stored in the State, so it outlives this call.
        ask_file_name(s.name);
        const std::int32_t ntnopo = count_at_least_zero(ask_int(), " --  NTNOPO ?");
        file.ints({impre, ninopo, ntnopo}, "$ IMPRE NINOPO NTNOPO");
        file.line(name_line(s.name));
        // The description of the associated tables must come after the name line. litab works on
        // the same unit and counter, so its lines are counted with the others.
        if (ntnopo > 0) litab(s.M, ntnopo, s.unit, "NOPO", s.nlines);
    } else if (key == "INTR") {
        explain(s.details, {" PARAMETRE D'IMPRESSION                      (I)  IMPRE",
                            " NOM DU FICHIER DE LA S.D. NOPO              (A)  NOMFIC",
                            " NIVEAU DE CETTE S.D.                        (I)  NINOPO",
                            " **  NINOPO EST EVIDEMMENT UNE VALEUR NON DEJA EMPLOYEE"});
        say(" --  IMPRE NOM_NOPO NINOPO ?");
        const std::int32_t impre = ask_int();
        ask_file_name(s.name);
        // The level is read here, after the name, yet stands on the line before it in the file.
        file.ints({impre, ask_int()}, "$ IMPRE NINOPO ( SD EXTERIEURE )");
        file.line(name_line(s.name));
    } else if (key == "TUER") {
        explain(s.details, {" PARAMETRE D'IMPRESSION                      (I)  IMPRE",
                            " NIVEAU DE LA S.D. A TUER EN M.C.            (I)  NINOPO"});
        say(" -- IMPRE NINOPO ?");
        // The second value is a constant: this dialogue deletes one structure per keyword, so
        // exactly one level line follows. This line is written before the level is read.
        file.ints({ask_int(), 1}, "$ IMPRE  NOMBRE DE SD NOPO EN MC A TUER");
        file.ints({ask_int()}, "$ NIVEAU");
    } else if (key == "IMPR") {
        explain(s.details, {" PARAMETRE D'IMPRESSION                      (I)  IMPRE",
                            " NIVEAU DE CETTE S.D.                        (I)  NINOPO",
                            " **  LA SD EST EVIDEMMENT EN MEMOIRE CENTRALE"});
        say(" -- IMPRE NINOPO ?");
        const std::int32_t impre = ask_int();
        file.ints({impre, ask_int()}, "$ IMPRE NINOPO ");
    } else if (key == "DESS") {
        explain(s.details, {" PERIFERIQUE 'GRAPHIQUE' ( PARAMETRE 1 )    (I)  ITERM1",
                            " IDEM ( PARAMETRE 2 )                        (I)  ITERM2",
                            " OPTION DE TRACE ( 1 A 4 )                   (I)  IOPT ",
                            " NIVEAU DE LA S.D. A DESSINER                (I)  NINOPO",
                            " **  LA S.D. EST EN MEMOIRE CENTRALE "});
        say(" --  ITERM1 ITERM2 IOPT NINOPO ?");
        std::int32_t v[4];
        for (auto& x : v)
            x = ask_int();
        file.ints({v[0], v[1], v[2], v[3]}, "$ ITERM1 ITERM2 IOPT NINOPO");
    } else if (key == "EXTR") {
        explain(s.details, {" NIVEAU DU MAILLAGE INITIAL                 (I)  NINOPE",
                            " NIVEAU DU MAILLAGE RESULTAT                (I)  NINOPS",
                            " NOMBRE DE NUMEROS DE REFERENCE A EXTRAIRE  (I)  NBREF ", ""});
        say(" --  NINOPE NINOPS NBREF ?");
        const std::int32_t ninope = ask_int(), ninops = ask_int();
        const std::int32_t nbref = count_at_least_zero(ask_int(), " --  NBREF ?");
        // NBREF tells how many reference lines follow. With 0 this line is the whole command.
        file.ints({ninope, ninops, nbref}, "$ NINOPE NINOPS NBREF ?");
        for (std::int32_t k = 1; k <= nbref; ++k) {
            rt::writef(printer(), "('  REFERENCE NUMERO ',I3)", k);
            file.ints({ask_int()}, "$ REFERENCE ?");
        }
    }
}

} // namespace gen2d
