// The keyword menu of the grid3x dialogue, by sections, and its advice pages.
#include <array>
#include <string_view>
#include <vector>

#include "gen3d/dialogue.h"
#include "gen3d/dialogue_internal.h"
#include "runtime/format.h"

namespace gen3d {

using namespace dlg3; // NOLINT: the dialogue's own helpers

namespace {

// One block of the menu. The row and the descriptions must agree: descriptions holds as many A4
// fields as row holds keywords, in the same order, because immen3 prints the text with the row as
// its values. MAILLEURS, for instance, has five keywords and five A4. The format texts are Fortran
// style: an apostrophe to be printed is doubled, and a slash starts a new line.
struct Section {
    const char* heading;               // format text
    std::vector<std::string_view> row; // four characters each
    const char* descriptions;          // format text, one A4 per keyword of the row
    bool asks_more;                    // the question that may end the listing follows
};

// Builds the table on the first call and hands out the same constant table afterwards. The rows
// view string literals, so they stay valid for the whole run. The order of the sections matters: a
// refusal at a section with asks_more hides those that come after it. Keywords shorter than four
// characters are padded with blanks, as in the tables of the keyword loop.
const std::array<Section, 6>& sections() {
    static const std::array<Section, 6> all = {{
        {"(/,' **  PREPARATION  **',/)",
         {"POIN"},
         "(/,' -- ',A4,'  : GENERATION DES POINTS CARACTERISTIQUES')",
         false},
        {"(/,' **  MAILLEURS  **',/)",
         {"MANU", "OBJE", "INTR", "MA23", "SU23"},
         "(/,' -- ',A4,'  : MAILLAGE A LA MAIN',/,"
         "' -- ',A4,'  : MAILLAGE D''UN OBJET EN CATALOGUE',/,"
         "' -- ',A4,'  : INTRODUCTION EN M.C. D''UN MAILLAGE',/,"
         "' -- ',A4,'  : EMPILEMENT A PARTIR D''UN MAILLAGE 2D',/,"
         "' -- ',A4,'  : SURFACE DANS L''ESPACE ')",
         true},
        {"(/,' **  MODIFICATIONS D'' UN MAILLAGE  **',/)",
         {"TRAN", "ROTA", "SYMP", "DILA", "RECO", "Q4T ", "RETR", "TETR"},
         "(/,' -- ',A4,'  : TRANSLATION D'' UN MAILLAGE',/,"
         "' -- ',A4,'  : ROTATION D'' UN MAILLAGE',/,"
         "' -- ',A4,'  : SYMETRIE D'' UN MAILLAGE',/,"
         "' -- ',A4,'  : DILATATION D'' UN MAILLAGE',/,"
         "' -- ',A4,'  : RECOLLEMENT DE DEUX MAILLAGES',/,"
         "' -- ',A4,'  : DECOUPER CHAQUE QUADRANGLE EN 4 TRIANGLES',/,"
         "' -- ',A4,'  : DECOUPER CHAQUE ELEMENT EN N',/,"
         "' -- ',A4,'  : DECOUPER CHAQUE ELEMENT EN TETRAEDRES')",
         false},
        {"(/,' **  INTERPOLATION  **',/)",
         {"ADPO"},
         "(/,' -- ',A4,'  : GENERER LES NOEUDS NON SOMMETS')",
         true},
        {"(/,' **  RENUMEROTATION  **',/)",
         {"RENC", "RENE"},
         "(/,' -- ',A4,'  : RENUMEROTER LES NOEUDS',/,"
         "' -- ',A4,'  : AINSI QUE LES ELEMENTS')",
         false},
        {"(/,' **  UTILITAIRES  **',/)",
         {"NUME", "SAUV", "FIN ", "LIRE", "CONT", "INTR", "TUER", "IMPR", "DESS", "EXTR", "MENU",
          "?   "},
         "(/,' -- ',A4,'  : MODIFIER LES NUMEROS DE REFERENCE OU DE ','SOUS-DOMAINE',/,"
         "' -- ',A4,'  : SAUVEGARDE SUR FICHIER SEQUENTIEL',/,"
         "' -- ',A4,'  : FIN DU TRAVAIL',/,"
         "' -- ',A4,'  : LECTURE DE DONNEES SUR UN AUTRE FICHIER',/,"
         "' -- ',A4,'  : CONTROLER OU NON LA COHERENCE DES DONNEES',/,"
         "' -- ',A4,'  : METTRE EN M.C. UNE S.D. NOPO SEQUENTIELLE',/,"
         "' -- ',A4,'  : SUPPRIMER DES TABLES UNE S.D. NOPO',/,"
         "' -- ',A4,'  : IMPRIMER UNE S.D. NOPO RESIDANT EN M.C.',/,"
         "' -- ',A4,'  : DESSINER LE MAILLAGE',/,"
         "' -- ',A4,'  : EXTRAIRE UNE (OU DES) REFERENCE(S)',/,"
         "' -- ',A4,'  : AFFICHER CE MENU',/,"
         "' -- ',A4,'  : AFFICHER CE MENU')",
         false},
    }};
    return all;
}

} // namespace

// Prints the menu in a short or a long form. With details at 0 the user sees the keyword rows and
// is asked nothing; otherwise headings and descriptions are added and the listing can be stopped
// part way. The keyword loop calls it for MENU and ?, and also after an unknown keyword.
void immen3(base::SuperArray& M, std::int32_t details) {
    (void)M;
    // The announced number is the sum of the row lengths, here 1 + 5 + 8 + 1 + 2 + 12 = 29, so an
    // entry added to a row is counted without another change.
    std::size_t count = 0;
    for (const auto& sec : sections())
        count += sec.row.size();
    rt::writef(printer(), "(' ***  LISTE DES ',I6,' MOTS CLES DU PREPROCESSEUR  *** ')",
               static_cast<int>(count));
    for (const auto& sec : sections()) {
        if (details != 0) rt::writef(printer(), sec.heading);
        // One pass of the format takes ten keywords. The last section has twelve, so its final
        // two, MENU and ?, need the format to be taken up again.
        rt::writef(printer(), "(/,4X,10(A4,4X))", sec.row);
        // Leaving the pass here also skips the question below, so the short form runs through all
        // the sections without stopping.
        if (details == 0) continue;
        rt::writef(printer(), sec.descriptions, sec.row);
        // Asked after the second and fourth sections. A refusal ends the loop but not the
        // function, so the closing line is still printed.
        if (sec.asks_more && !asked("(/,/,' -- VOULEZ VOUS LA SUITE DE LA LISTE  (OUI-NON) ?')"))
            break;
    }
    rt::writef(printer(), "(/,' *****  RETOUR AU PREPROCESSEUR  ***** ',/)");
}

// Prints the advice in two parts, the second on request. It writes to the printer and leaves the
// command file alone, so cnvap3 can call it before the first keyword without adding lines to the
// dialogue's output.
void cnvma4(base::SuperArray& M) {
    (void)M;
    const int imp = printer();
    rt::writef(imp, "(/,' * * * * * * HELP MAILLAGE 3D * * * * * * ',/)");
    rt::writef(imp, "(/,' METHODOLOGIE :',/,' ------------  ',/,/,"
                    "' >> UNE PIECE COMPLEXE EST DECOUPEE EN MORCEAUX ''SIMPLES''',/,"
                    "' >> CHAQUE MORCEAU EST MAILLE SEPAREMENT PAR LE MAILLEUR ','APPROPRIE',/,"
                    "' >> LES MORCEAUX SONT ENSUITE RECOLLES ENSEMBLE')");
    rt::writef(imp, "(' >> ICI ON GENERE DES MAILLAGES 3D SIMPLES ',/,"
                    "'    OU ON MANIPULE DES MAILLAGES EXISTANTS APRES',"
                    "' INTRODUCTION EN MEMOIRE CENTRALE')");
    rt::writef(imp,
               "(' >> CHAQUE MORCEAU A UN NUMERO DE SOUS-DOMAINE',' ( 1 A ... ) , IL SERT A : ',"
               "/,'                        ------ -- ------------',/,"
               "'    --> DONNER LES CARACTERISTIQUES DES MATERIAUX',/,"
               "'    --> DONNER LES EFFORTS DANS CHAQUE MATERIAU',/,"
               "' >> POINTS ARETES FACES ONT UN NUMERO DE REFERENCE ',/,"
               "' ( 1 A ... ) , IL SERT A :     ------ -- ---------',/,"
               "'    --> FAIRE DES PROJECTIONS ( F(X,Y) )',/,"
               "'    --> REALISER LES BLOCAGES ( DIRICHLET ... )',/,"
               "'    --> DONNER LES EFFORTS ( OU FLUX ... ) SUR LES FRONTIERES')");
    // A refusal skips the storage levels and the hint about MENU, then rejoins at the closing
    // banner, which ends both the short and the full advice.
    if (asked("(' -- VOULEZ VOUS LA SUITE DES CONSEILS (OUI-NON) ? ')")) {
        rt::writef(imp, "(/,' >> CHAQUE MORCEAU ( OU STRUCTURE DE DONNEES NOPO ) ','EST : ',/,"
                        "' REPERE EN MEMOIRE CENTRALE PAR SON NIVEAU ',/,"
                        "' SAUVE ( A LA DEMANDE ) SUR UN FICHIER DEFINI PAR SON NOM',/,"
                        "'    --> NIVEAU ( MEMOIRE CENTRALE ) <==> NOM DE FICHIER',/,"
                        "'        ------ ( DE 0 A 35 )             --- ( 1 A 80 CARA','CTERES )')");
        rt::writef(imp, "(/,' >> LES TACHES SONT ACTIVEES PAR MOT-CLE',/,"
                        "' >> LA LISTE DES MOTS CLES ET LEUR FONCTION SONT OBTENUES',"
                        "' EN TAPANT ''MENU'' OU ''?'' ',/)");
    }
    rt::writef(imp, "(/,' * * * * * * FIN : HELP MAILLAGE 3D * * * * * * ',/)");
}

} // namespace gen3d
