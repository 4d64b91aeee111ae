// The keyword menu of the dialogue and its general help.
#include <array>
#include <string>
#include <vector>

#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "runtime/format.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

// Both views point at string literals, so a Key owns nothing. Shorter keywords are padded with
// blanks to four characters ("FIN ", "Q4T ", "?   "), which keeps the columns of the menu aligned.
struct Key {
    std::string_view key; // four characters
    std::string_view text;
};

// The position of a group in the table matters as well as its content: immenu offers to stop after
// the groups at index 1 and 3, so a group inserted before them moves those stops.
struct Group {
    std::string_view heading;
    std::vector<Key> keys;
};

// The keyword table, by group, with the descriptions; the last key of the utilities is listed
// only among the descriptions.
const std::array<Group, 6>& groups() {
    // Built at the first call and then reused, since immenu calls groups() again at each turn of
    // its loop. The table serves the display alone: cnvapn compares keywords by itself, so a key
    // added here is shown but not recognised until it is added there too.
    static const std::array<Group, 6> g = {{
        {" **  PREPARATION  **",
         {{"COUR", "  : GENERATION DES COURBES CARACTERISTIQUES"},
          {"POIN", "  : GENERATION DES POINTS CARACTERISTIQUES"},
          {"LIGN", "  : GENERATION DES LIGNES CARACTERISTIQUES"}}},
        {" **  MAILLEURS  **",
         {{"QUAC", "  : MAILLAGE D'UN 'QUADRANGLE' (TRANSPORT-PROJECTION)"},
          {"TRIC", "  : MAILLAGE D'UN 'TRIANGLE' (IDEM)"},
          {"TRIA", "  : MAILLAGE D'UN DOMAINE QUELCONQUE (FRONTAL)"},
          {"TRIH", "  : MAILLAGE D'UN DOMAINE QUELCONQUE (VORONOI)"},
          {"MANU", "  : MAILLAGE A LA MAIN"},
          {"BARR", "  : MAILLAGE EN SEGMENTS"},
          {"OBJE", "  : MAILLAGE D'UN OBJET EN CATALOGUE"}}},
        {" **  MODIFICATIONS D'UN MAILLAGE  **",
         {{"TRAN", "  : TRANSLATION D'UN MAILLAGE"},
          {"ROTA", "  : ROTATION D'UN MAILLAGE"},
          {"SYMD", "  : SYMETRIE D'UN MAILLAGE"},
          {"DILA", "  : DILATATION D'UN MAILLAGE"},
          {"RECO", "  : RECOLLEMENT DE DEUX MAILLAGES"},
          {"Q4T ", "  : DECOUPER CHAQUE QUADRANGLE EN 4 TRIANGLES"},
          {"RETR", "  : DECOUPER CHAQUE ELEMENT EN N**2 ELEMENTS"},
          {"AFFL", "  : AFFINER LOCALEMENT UN MAILLAGE"},
          {"REGU", "  : REGULARISER LES TRIANGLES D'UN MAILLAGE"},
          {"AIGU", "  : RENDRE AIGU LES ANGLES D'UN MAILLAGE"}}},
        {" **  INTERPOLATION  **", {{"ADPO", "  : GENERER LES NOEUDS NON SOMMETS"}}},
        {" **  RENUMEROTATION  **",
         {{"RENC", "  : RENUMEROTER LES NOEUDS"},
          {"RENE", "  : AINSI QUE LES ELEMENTS"},
          {"COUL", "  : COLORIER LES ELEMENTS"}}},
        {" **  UTILITAIRES  **",
         {{"NUME", "  : MODIFIER LES NUMEROS DE REFERENCE OU DE SOUS-DOMAINE"},
          {"SAUV", "  : SAUVEGARDE SUR FICHIER SEQUENTIEL"},
          {"FIN ", "  : FIN DU TRAVAIL"},
          {"LIRE", "  : LECTURE DE DONNEES SUR UN AUTRE FICHIER"},
          {"CONT", "  : CONTROLER OU NON LA COHERENCE DES DONNEES"},
          {"INTR", "  : METTRE EN M.C. UNE S.D. NOPO SEQUENTIELLE"},
          {"TUER", "  : SUPPRIMER DES TABLES UNE S.D. NOPO"},
          {"IMPR", "  : IMPRIMER UNE S.D. NOPO RESIDANT EN M.C."},
          {"MENU", "  : AFFICHER CE MENU"},
          {"DESS", "  : DESSINER LE MAILLAGE"},
          {"EXTR", "  : EXTRAIRE UNE (OU DES) REFERENCE(S)"},
          {"?   ", "  : AFFICHER LE MENU"}}},
    }};
    return g;
}

// Whether the user wants the rest of the listing.
bool go_on() {
    say("");
    say("");
    say(" -- VOULEZ VOUS LA SUITE DE LA LISTE  (OUI-NON) ?");
    // yes_word asks again until it gets a yes or no word, so an unclear answer neither stops nor
    // continues the listing.
    return yes_word();
}

} // namespace

// With DETAILS at 0 this prints just the lines of keys; otherwise each group also gets its heading
// and descriptions, with two places to stop. Everything goes to the printer unit, so no line is
// added to the command file and the count of the current keyword is unchanged.
void immenu(base::SuperArray& M, std::int32_t details) {
    (void)M;
    // The 36 is written by hand and counts the table entries, the question mark included: 3 + 7 +
    // 10 + 1 + 3 + 12. It has to change together with the table.
    rt::writef(printer(), "(' *****  LISTE DES ',I6,' MOTS CLES DU PREPROCESSEUR  ','***** ')", 36);
    for (std::size_t g = 0; g < groups().size(); ++g) {
        const Group& group = groups()[g];
        if (details != 0) {
            say("");
            say(group.heading);
            say("");
        }
        say("");
        // The keys, ten to a line; the question mark stands only among the descriptions.
        std::string line;
        int on_line = 0;
        for (const Key& k : group.keys) {
            if (k.key[0] == '?') continue;
            // The full line is printed before the next key is added, not after the tenth. The ten
            // mesh modification keys therefore give one line and no blank one after it, while the
            // eleven utility keys shown give ten, then EXTR alone.
            if (on_line == 10) {
                say(line);
                line.clear();
                on_line = 0;
            }
            // Four blanks and a four-character key take 8 columns, so ten keys fill 80.
            line += "    " + std::string(k.key);
            ++on_line;
        }
        say(line);
        if (details != 0) {
            say("");
            for (const Key& k : group.keys)
                say(" -- " + std::string(k.key) + std::string(k.text));
            // The listing may stop after the meshers and after the interpolation.
            if ((g == 1 || g == 3) && !go_on()) break;
        }
    }
    // A no at one of the stops breaks out of the loop to here, so the closing lines are printed
    // for a shortened listing too.
    say("");
    say(" *****  RETOUR AU PREPROCESSEUR  ***** ");
    say("");
}

// Called by cnvapn before the keyword loop, when the user asks for details. It writes to the
// printer unit alone.
void cnvma2(base::SuperArray& M) {
    say("");
    say(" * * * * * * HELP MAILLAGE 2D * * * * * * ");
    say("");
    say(" METHODOLOGIE :");
    say(" UNE PIECE COMPLEXE EST DECOUPEE EN PARTIES SIMPLES ;");
    say(" CHAQUE PARTIE EST MAILLEE A PARTIR DE SON CONTOUR,");
    say(" PUIS LES PARTIES SONT RECOLLEES ENTRE ELLES.");
    say(" LE CONTOUR EST FORME DE POINTS ET DE LIGNES CARACTERISTIQUES.");
    say(" UNE LIGNE EST DEFINIE PAR SES POINTS EXTREMITES ET UNE REPARTITION");
    say(" DE POINTS : SOIT DES POINTS DEJA DEFINIS DONNES PAR LEUR NUMERO,");
    say(" SOIT DES POINTS GENERES SUR LA DROITE OU SUR LA COURBE F(X,Y) = 0");
    say(" (FONCTION INTERPRETEE OU SUBROUTINE FFRONT DE L'UTILISATEUR).");
    say(" CHAQUE PARTIE A UN NUMERO DE SOUS-DOMAINE (A PARTIR DE 1) QUI SERT");
    say(" AUX DONNEES DE MATERIAU ET AUX CHARGEMENTS ;");
    say(" POINTS ET LIGNES ONT DES NUMEROS DE REFERENCE (A PARTIR DE 1) QUI");
    say(" SERVENT AUX PROJECTIONS, AUX VALEURS BLOQUEES (DIRICHLET) ET AUX");
    say(" CHARGEMENTS AUX LIMITES.");
    say(" -- VOULEZ VOUS LA SUITE DES CONSEILS (OUI-NON) ? ");
    // A no skips just this second part; the closing banner below is printed in both cases.
    if (yes_word()) {
        say(" CHAQUE PARTIE (UNE STRUCTURE DE DONNEES NOPO) EST CONNUE EN MEMOIRE");
        say(" PAR SON NIVEAU (0 A 35) ET SAUVEGARDEE SUR DEMANDE DANS UN FICHIER");
        say(" DONNE PAR SON NOM (1 A 80 CARACTERES).");
        say(" LES TACHES SONT LANCEES PAR DES MOTS CLES ;");
        say(" LA LISTE DES MOTS CLES S'OBTIENT EN TAPANT 'MENU' OU '?'.");
    }
    (void)M;
    say("");
    say(" * * * * * * FIN : HELP MAILLAGE 2D * * * * * * ");
    say("");
}

} // namespace gen2d
