// What TRIH and TRIA write in the listing at each print level. The keyword's level is the one
// the module runs at, except that a level above 1 (10 aside) runs one lower: the files below
// give 3 to run at 2, 5 to run at 4, and so on. Each case lists the lines that must appear at
// that level, in their order, and lines that must not appear yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesher_run_fixture.h"

namespace {

using meshertest::lines_with;
using meshertest::Outcome;
using meshertest::run;
using meshertest::save;

const std::string row = " " + std::string(78, '&');

// A square of side 4 in four lines of 9 nodes (32 boundary points), references 11 to 14.
const std::string square = "'CARRE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 4.\n4 4 0. 4.\n"
                           "LIGN 0\n4\n1 9 1 2 11 0 1.\n2 9 2 3 12 0 1.\n3 9 3 4 13 0 1.\n"
                           "4 9 4 1 14 0 1.\n";

// The same quadrilateral of 4 points as the other TRIH runs: IOPT 0 gives its two triangles.
const std::string quad = "'QUADRILATERE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 1.\n4 4 1. 2.\n"
                         "LIGN 0\n4\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n"
                         "4 2 4 1 14 0 1.\n";

// A thin rectangle whose lower side (2 nodes) is crossed by the Delaunay edges of the upper
// side (11 nodes): one imposed edge must be forced.
const std::string thin = "'RECTANGLE MINCE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 10. 0.\n3 3 10. 1.\n"
                         "4 4 0. 1.\nLIGN 0\n4\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n"
                         "3 11 3 4 13 0 1.\n4 2 4 1 14 0 1.\n";

std::string trih(const std::string& domain, int level, int npropa, int iopt) {
    return domain + "TRIH " + std::to_string(level) + "\n1 1 4 " + std::to_string(npropa) +
           "\n1 2 3 4\n1 0 " + std::to_string(iopt) + "\n4\n" + save;
}

std::string tria(int level) {
    return square + "TRIA " + std::to_string(level) + "\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n" + save;
}

// The listing's lines as a list.
std::vector<std::string> split(const std::string& listing) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= listing.size()) {
        const std::size_t end = listing.find('\n', at);
        out.push_back(listing.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// Checks that the listing holds, in this order, one line beginning with each of WANTED.
void expect_in_order(const std::string& listing, const std::vector<std::string>& wanted) {
    const auto lines = split(listing);
    std::size_t at = 0;
    for (const auto& w : wanted) {
        while (at < lines.size() && lines[at].compare(0, w.size(), w) != 0)
            ++at;
        ASSERT_LT(at, lines.size()) << "missing, or out of order: \"" << w << "\"\n" << listing;
        ++at;
    }
}

void expect_absent(const std::string& listing, const std::vector<std::string>& unwanted) {
    for (const auto& u : unwanted)
        EXPECT_TRUE(lines_with(listing, u).empty()) << "unexpected: \"" << u << "\"";
}

TEST(ListingLevels, TrihAtLevelZeroWritesOnlyTheEdgeForcing) {
    const Outcome r = run(trih(thin, 0, 1, 1));
    ASSERT_EQ(r.status, 0) << r.listing;
    // The recovery reports its lost edges and the forcing its progress at every level.
    expect_in_order(r.listing, {" %% NOMBRE D'ARETES REELLES PERDUES            :        1",
                                " ** TRIHE1 : TRAITEMENT POUR L'ARETE MANQUANTE :        5       6",
                                "  forare : apres swapar ia1 ia2 ",
                                " %% NOMBRE D'ARETES ENCORE PERDUES             :        0"});
    expect_absent(r.listing, {" MODULE TRIHER : ", " FIN DU MODULE TRIHER ", " ** MESQUA",
                              " ------  MAILLAGE FINAL", " FIN TRAITEMENT FRONTIERE"});
}

TEST(ListingLevels, TrihAtLevelOneWritesItsBanners) {
    const Outcome r = run(trih(square, 1, 1, 1));
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto lines = split(r.listing);
    // The banner: a row of '&', the module's name, another row and an empty line.
    bool banner = false, end = false;
    for (std::size_t k = 0; k + 3 < lines.size(); ++k) {
        if (lines[k] == row && lines[k + 1] == " MODULE TRIHER : " && lines[k + 2] == row &&
            lines[k + 3].empty())
            banner = true;
        if (lines[k] == row && lines[k + 1] == " FIN DU MODULE TRIHER " && lines[k + 2] == row &&
            lines[k + 3].empty())
            end = true;
    }
    EXPECT_TRUE(banner) << r.listing;
    EXPECT_TRUE(end) << r.listing;
    expect_absent(r.listing, {" S.D.S. NOPO", " NUMERO DE SOUS DOMAINE", " ** MESQUA",
                              " ------  MAILLAGE FINAL", " FIN TRAITEMENT FRONTIERE"});
}

TEST(ListingLevels, TrihAtLevelTwoWritesParametersQualityAndFinalCounts) {
    const Outcome r = run(trih(square, 3, 1, 1));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(
        r.listing,
        {" MODULE TRIHER : ", " S.D.S. NOPO               (NFNOPO ET NINOPO) :      0     1",
         " NUMERO DE SOUS DOMAINE               (NDSDE) :      1", " FIN TRAITEMENT FRONTIERE",
         " ** MESQUA :  QUALITES MINI ET MAXI : ", " ** REPARTITION PAR TRANCHE : ",
         std::string(30, ' '), " ------  MAILLAGE FINAL                   ------ ",
         " NOMBRE DE POINTS                        (NP) : ",
         " NOMBRE DE TRIANGLES                     (NE) : ", " FIN DU MODULE TRIHER "});
    // The lines of level 4 and more.
    expect_absent(r.listing, {" DEBUT TRAITEMENT FRONTIERE", " ** ECHELI", " DEBUT INSERTION DES ",
                              " DEBUT CREATION DES POINTS INTERNES", " RAISON DE LA PROGRESSION",
                              " ** INIPO2", " CONTO2 : "});
}

TEST(ListingLevels, TrihWithoutInteriorPointsMeasuresNothing) {
    // IOPT 0 leaves the interior-point pass at once: no quality, but the final counts.
    const Outcome r = run(trih(quad, 3, 1, 0));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(r.listing, {" ------  MAILLAGE FINAL                   ------ ",
                                " NOMBRE DE POINTS                        (NP) :      4",
                                " NOMBRE DE TRIANGLES                     (NE) :      2"});
    expect_absent(r.listing, {" ** MESQUA", " ** INIPO2"});
}

TEST(ListingLevels, TrihAtLevelFourWritesTheKernelAndTheInteriorPoints) {
    // NPROPA -21: the arithmetic progression of ratio (21 - 1) / 20 + 1 = 2.
    const Outcome r = run(trih(square, 5, -21, 1));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(
        r.listing,
        {" MODULE TRIHER : ", " ** ECHELI : NORMALISATION DES COORDONNES DE 0 A     16777215",
         " ** ECHELI : DX ET DY DE LA BOITE ", " ** ECHELI : COEFS ",
         " ** ECHELI : COEFFICIENTS DE NORMALISATION ", " DEBUT INSERTION DES     32 POINTS DONNES",
         " FIN INSERTION DES POINTS DONNES", " DEBUT TRAITEMENT FRONTIERE",
         " FIN TRAITEMENT FRONTIERE", " ** INIPO2 : DISTANCE MINI POUR UNE ARETE ",
         " DEBUT CREATION DES POINTS INTERNES", " PROGRESSION ARITHMETIQUE ",
         " RAISON DE LA PROGRESSION :       2.0000000", " FIN INSERTION DES ",
         " ** MESQUA :  QUALITES MINI ET MAXI : ",
         " ------  MAILLAGE FINAL                   ------ ", " FIN DU MODULE TRIHER "});
    expect_absent(r.listing, {" CONTO2 : ", " PROGRESSION GEOMETRIQUE "});
    // The count of created points is written in 8 columns.
    std::size_t passes = 0;
    for (const auto& line : lines_with(r.listing, " FIN INSERTION DES ")) {
        const std::string tail = " POINTS INTERNES CREES";
        if (line.size() < tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail))
            continue;
        ++passes;
        EXPECT_EQ(line.size(), std::string(" FIN INSERTION DES ").size() + 8 + tail.size());
    }
    EXPECT_GE(passes, 1u);
}

TEST(ListingLevels, TrihAtANegativeLevelChecksTheFirstTriangulation) {
    // A negative level prints the banners and makes the kernel check its tables.
    const Outcome r = run(trih(square, -1, 1, 1));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(r.listing, {" MODULE TRIHER : ", " CONTO2 : DEBUT VERIFICATION POUR ",
                                " CONTO2 : FERMETURE COMPLETE OK POUR ", " FIN DU MODULE TRIHER "});
    expect_absent(r.listing, {" S.D.S. NOPO", " ** MESQUA", " ------  MAILLAGE FINAL"});
}

TEST(ListingLevels, TriaAtLevelOneWritesOnlyItsBanners) {
    const Outcome r = run(tria(1));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(r.listing, {row, " MODULE TRIFRO : ", row, row, " FIN DU MODULE TRIFRO ", row});
    expect_absent(r.listing, {" S.D.S. NOPO", " (TRIFRO) : NPMAX = ", " ** MESQUA",
                              " ------  MAILLAGE FINAL"});
}

TEST(ListingLevels, TriaAtLevelTwoWritesItsSteps) {
    const Outcome r = run(tria(3));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(
        r.listing,
        {" MODULE TRIFRO : ", " S.D.S. NOPO               (NFNOPO ET NINOPO) :      0     1",
         " NUMERO DE SOUS DOMAINE               (NDSDE) :      1",
         " (TRIFRO) : NPMAX = ", " FIN TRAITEMENT FRONTIERE",
         " (TRIFRO) : TRIFR2 (MAILLAGE 2D PAR UNE METHODE DE TYPE FRONTAL)",
         " (TRIFRO) : FIN TRIFR2 ", " (TRIFRO) : RECONSTRUCTION DES VOISINS",
         " (TRIFRO) : MESURE DE LA QUALITE DU MAILLAGE ET REGULARISATION EVENTUELLE",
         " ** MESQUA :  QUALITES MINI ET MAXI : ",
         " ------  MAILLAGE FINAL                   ------ ", " FIN DU MODULE TRIFRO "});
    // The grids and the trees are described from level 6 on, the pause from level 8.
    expect_absent(r.listing, {" (TRIFR2) : ESPVOI", " (TRIFR2) : ESPCON", " (TRIFR2) : INIABR",
                              " (TRIFR2) : INITRI OK.", " 0 = CONT, 1 = STOP", " ** ECHELI"});
}

TEST(ListingLevels, TriaAtLevelSixDescribesItsGridsAndTrees) {
    const Outcome r = run(tria(7));
    ASSERT_EQ(r.status, 0) << r.listing;
    expect_in_order(
        r.listing,
        {" (TRIFRO) : TRIFR2 (MAILLAGE 2D PAR UNE METHODE DE TYPE FRONTAL)",
         " (TRIFR2) : ESPVOI : SEGMIN =", " (TRIFR2) : ESPVOI : SEGMAX =",
         " (TRIFR2) : ESPVOI : SEGMOY =", " (TRIFR2) : ESPVOI : X0 =", " (TRIFR2) : ESPVOI : X1 =",
         " (TRIFR2) : ESPVOI : DMX =", " (TRIFR2) : ESPVOI : NX =", " (TRIFR2) : ESPCON : DC =",
         " (TRIFR2) : ESPCON : CX =", " (TRIFR2) : INIABR POINTS OK.",
         " (TRIFR2) : INIABR SEGMENTS OK.", " (TRIFR2) : INITRI OK.", " (TRIFRO) : FIN TRIFR2 "});
    expect_absent(r.listing, {" 0 = CONT, 1 = STOP", " (TRIFR2) IN : POINTS", " CONTO2 : "});
}

} // namespace
