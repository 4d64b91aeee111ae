// The transformation paragraphs of the grid3x dialogue (TRAN, ROTA, SYMD, SYMP, DILA, RECO) and
// NUME: the levels, the renumbering pairs of references and sub-domains, then the values of the
// transformation, in the order in which the interpreter reads them. Comments stand from column
// 61 (51 on the RECO line).
#include <array>
#include <string>

#include "gen3d/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "runtime/format.h"

namespace gen3d {

using namespace dlg3; // NOLINT: the dialogue's own helpers

namespace {

// The kinds follow the entries of table 2 in order. The last one, nume, has levels and renumbering
// but no values of its own, so it also serves for whatever is not one of the six transformations.
enum class Kind { tran, rota, symd, symp, dila, reco, nume };

// The table is tested before the entry, since the entry numbers mean transformations only in table
// 2. Entry 3 there gives kinds[2], symd; entry 0 or 7, or entry 3 of another table, gives nume.
Kind kind_of(std::int32_t table, std::int32_t entry) {
    if (table != 2) return Kind::nume;
    static constexpr std::array<Kind, 6> kinds = {Kind::tran, Kind::rota, Kind::symd,
                                                  Kind::symp, Kind::dila, Kind::reco};
    return entry >= 1 && entry <= 6 ? kinds[static_cast<std::size_t>(entry - 1)] : Kind::nume;
}

// A real in E15.7E2 (a one-word real never needs more than two exponent digits).
std::string e15(float v) {
    // A finite value takes at most 14 characters, as in -0.1234567E+01, so a field of 15 keeps a
    // blank in front and neighbours joined without a separator stay apart.
    return real_field(v, "(E15.7E2)", 15);
}

// N reals in E15.7E2 fields, separated by SEP.
std::string reals(std::initializer_list<float> v, std::string_view sep = "") {
    std::string s;
    for (const float x : v) {
        if (!s.empty()) s += sep;
        s += e15(x);
    }
    return s;
}

// The renumbering block: the pair counts, then the pairs.
void renumbering(CommandFile& file, std::int32_t details) {
    help_text(details, "(' NOMBRE DE NOUVEAUX NUMEROS DE REFERENCE      (I)  NBNNF ',/,"
                       "' NOMBRE DE NOUVEAUX NUMEROS DE SOUS-DOMAINES  (I)  NBNNSD')");
    say(" --  NBNNF NBNNSD ?");
    // The interpreter makes its pair lists of these lengths: a negative one stops it.
    const std::int32_t nbnnf = checked_count(ask_int(), " --  NBNNF ?");
    const std::int32_t nbnnsd = checked_count(ask_int(), " --  NBNNSD ?");
    // The counts go out before the pairs, and also when both are zero, so that the reader knows
    // how many pair lines follow: 2 and 1 announce two reference pairs, then one sub-domain pair.
    file.line(int_line({nbnnf, nbnnsd}, "$ NBNNF NBNNSD", 61));
    if (nbnnf != 0) {
        help_text(details, "(' PAR REFERENCE A MODIFIER : ',/,"
                           "' NUMERO DE REFERENCE AVANT              (I)  L',/,"
                           "' NOUVEAU NUMERO A AFFECTER              (I)  NNF(L)')");
        for (std::int32_t k = 1; k <= nbnnf; ++k) {
            say(" --  L NNF(L) ?");
            // The old number is read in a statement of its own and the new one after it, so the
            // pair keeps the order typed: 4 then 9 turns reference 4 into 9.
            const std::int32_t l = ask_int();
            file.line(int_line({l, ask_int()}, "$ L NNF(L)", 61));
        }
    }
    if (nbnnsd != 0) {
        help_text(details, "(' PAR SOUS-DOMAINE A MODIFIER : ',/,"
                           "' NUMERO DU SOUS-DOMAINE AVANT           (I)  L',/,"
                           "' NOUVEAU NUMERO A AFFECTER              (I)  NNDSD(L)')");
        for (std::int32_t k = 1; k <= nbnnsd; ++k) {
            say(" --  L NNDSD(L) ?");
            const std::int32_t l = ask_int();
            file.line(int_line({l, ask_int()}, "$ L NNDSD(L)", 61));
        }
    }
}

// The values of the transformation.
void values(CommandFile& file, std::int32_t details, Kind kind) {
    // Answers are read into named values before a line is written, which lets a case write them in
    // another order than they were asked, as the rotation does.
    switch (kind) {
    case Kind::tran: {
        help_text(details, "(' PREMIERE COMPOSANTE DE LA TRANSLATION  (R)  X',/,"
                           "' DEUXIEME COMPOSANTE                    (R)  Y',/,"
                           "' TROISIEME COMPOSANTE                   (R)  Z')");
        say(" --  X. Y. Z. ?");
        const float x = ask_real(), y = ask_real(), z = ask_real();
        file.line(with_comment(reals({x, y, z}), "$  X. Y. Z. ", 61));
        break;
    }
    case Kind::rota: {
        help_text(details, "(' ANGLE DE ROTATION EN DEGRES            (R)  TETA ',/,"
                           "' ABSCISSE DU CENTRE DE ROTATION         (R)  X',/,"
                           "' SON ORDONNEE                           (R)  Y',/,"
                           "' SA COTE                                (R)  Z',/,"
                           "' COMPOSANTE EN X DE L''AXE DE ROTATION   (R)  VX',/,"
                           "' COMPOSANTE EN Y                        (R)  VY',/,"
                           "' COMPOSANTE EN Z                        (R)  VZ')");
        say(" --  TETA. X. Y. Z. VX. VY. VZ. ?");
        const float teta = ask_real(), x = ask_real(), y = ask_real(), z = ask_real();
        const float vx = ask_real(), vy = ask_real(), vz = ask_real();
        // The interpreter reads the axis first.
        file.line(with_comment(reals({vx, vy, vz}), "$ AXE DE ROTATION", 61));
        // Four fields of 15 fill columns 1 to 60 exactly and the comment starts right after them;
        // a separator here would push the values into the columns of the comment.
        file.line(with_comment(reals({teta, x, y, z}), "$ TETA. X. Y. Z. ", 61));
        break;
    }
    case Kind::symd:
    // Both symmetries take the same plane and write the same line, so these values do not tell
    // which one was asked for. The plane z = 2 is typed 0, 0, 1, -2.
    case Kind::symp: {
        help_text(details, "(' COEFFICIENTS DU PLAN DE SYMETRIE AX+BY+CZ+D=0  (3R) ')");
        say(" --  A. B. C. D. ?");
        const float a = ask_real(), b = ask_real(), c = ask_real(), d = ask_real();
        file.line(with_comment(reals({a, b, c, d}), "$ A. B. C. D.", 61));
        break;
    }
    case Kind::dila: {
        help_text(details, "(' COEFFICIENT DE DILATATION SELON X      (R)  DILX',/,"
                           "'                           SELON Y      (R)  DILY',/,"
                           "'                           SELON Z      (R)  DILZ',/,"
                           "' ABSCISSE D''UN POINT INVARIANT          (R)  XINV',/,"
                           "' SON ORDONNEE                           (R)  YINV',/,"
                           "' SA COTE                                (R)  ZINV')");
        say(" --  DILX DILY DILY XINV YINV ZINV ?");
        const float dilx = ask_real(), dily = ask_real(), dilz = ask_real();
        const float xinv = ask_real(), yinv = ask_real(), zinv = ask_real();
        // Three fields leave room for the separator: 3 x 15 + 2 x 2 = 49 columns, short of 61. Six
        // values on one line would need 90, hence a line for the factors and one for the point.
        file.line(with_comment(reals({dilx, dily, dilz}, "  "), "$  DILX DILY DILZ", 61));
        file.line(with_comment(reals({xinv, yinv, zinv}, "  "), "$  XINV YINV ZINV", 61));
        break;
    }
    // NUME ends here with nothing to write. RECO does not come this way, as cnva3g writes its
    // values itself.
    case Kind::reco:
    case Kind::nume:
        break;
    }
}

} // namespace

// Handles one paragraph from the first answer to the last. RECO differs from the others in that
// its levels and values share one line, written ahead of the renumbering. M and controles take no
// part.
void cnva3g(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t table,
            std::int32_t entry, std::int32_t controles, std::int32_t& nlines) {
    (void)M;
    (void)controles;
    CommandFile file(unit, nlines);
    const Kind kind = kind_of(table, entry);
    if (kind == Kind::reco)
        help_text(details, "(' PARAMETRE D'' IMPRESSION                (I)  IMPRE',/,"
                           "' NIVEAU DU MAILLAGE UN                  (I)  NIVEA1',/,"
                           "' NIVEAU DU MAILLAGE DEUX                (I)  NIVEA2')");
    else
        help_text(details, "(' PARAMETRE D'' IMPRESSION                (I)  IMPRE',/,"
                           "' NIVEAU DU MAILLAGE INITIAL             (I)  NIVEA1',/,"
                           "' NIVEAU DU MAILLAGE RESULTAT            (I)  NIVEA2')");
    say(" --  IMPRE NIVEA1 NIVEA2 ?");
    // These three answers are common to all kinds, but their sense differs: for RECO both levels
    // are meshes to be joined, otherwise the second is the level of the result.
    const std::int32_t impre = ask_int(), nivea1 = ask_int(), nivea2 = ask_int();
    if (kind != Kind::reco) {
        file.line(int_line({impre, nivea1, nivea2}, "$ IMPRE NIVEA1 NIVEA2 ", 61));
        renumbering(file, details);
        values(file, details, kind);
        return;
    }
    help_text(details, "(' NIVEAU DU MAILLAGE RESULTAT            (I)  NIVEA3',/,"
                       "' PRECISION DU RECOLLEMENT               (R)  EPS',/,"
                       "' OPTION POUR RECOLLER LES FRONTIERES    (I)  IOPT',/,"
                       "'  **  0 : RECOLLEMENT PUREMENT GEOMETRIQUE ',/,"
                       "'      1 : ON TIENT COMPTE DES NUMEROS DE REFERENCE')");
    say(" --  NIVEA3 EPS IOPT ?");
    const std::int32_t nivea3 = ask_int();
    const float eps = ask_real();
    const std::int32_t iopt = ask_int();
    // The first three answers of RECO were held back until now, because its line carries six
    // values together.
    std::string s;
    for (const std::int32_t v : {impre, nivea1, nivea2, nivea3})
        s += i_field(v);
    // EPS takes at most 12 characters, as in -0.12345E+01, so the width of 13 keeps a blank
    // between it and NIVEA3.
    s += real_field(eps, "(E13.5E2)", 13) + i_field(iopt);
    file.line(with_comment(s, "$ IMP NIV1 NIV2 NIV3 EPS IOPT", 51));
    renumbering(file, details);
}

} // namespace gen3d
