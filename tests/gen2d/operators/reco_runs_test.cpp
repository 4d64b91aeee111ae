// RECO through grid2x: two meshes glued, the result read back from its file and checked by the
// mesh checker; the matching lines and counts; refusals that leave the result level alone.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>

#include "gen2d/operators/recolc.h"
#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::check_plane_mesh;
using testsupport::decode_elements;

std::string file(const std::string& body) {
    return "'RECOLLEMENT'\n" + body + "FIN\n";
}

// Two unit squares side by side, meshed by QUAC at levels 1 and 2 into 2 x 2 quadrangles; the
// shared side is line 2 (reference 12) for the first and line 8 (reference 18) for the second.
const std::string two_squares = "POIN 0 6\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                                "5 5 2. 0.\n6 6 2. 1.\n"
                                "LIGN 0 8\n1 3 1 2 11 0 1.\n2 3 2 3 12 0 1.\n3 3 3 4 13 0 1.\n"
                                "4 3 4 1 14 0 1.\n5 3 2 5 15 0 1.\n6 3 5 6 16 0 1.\n"
                                "7 3 6 3 17 0 1.\n8 3 3 2 18 0 1.\n"
                                "QUAC 0 1 1 4 1\n1 2 3 4\n3 1\nQUAC 0 2 1 4 1\n5 6 7 8\n3 1\n";

bool has(const std::string& listing, const std::string& block) {
    return listing.find(block) != std::string::npos;
}

TEST(RecoRuns, TwoSquaresSideBySide) {
    // At print level 0 the lines of the edges whose reference became 0 are still printed.
    const auto r = run_operators(
        file(two_squares + "RECO 0 1 2 3 0.001 0 0 0\n" + sauv(3, "r.nopo")), {"r.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has(r.listing,
                    "   A1 :      7 -      8 REF(    12) ET A2 :      1 -      2 REF(    "
                    "18)  RECOLLEES , REFERENCE MISE A ZERO \n"
                    "   A1 :      8 -      9 REF(    12) ET A2 :      2 -      3 REF(    "
                    "18)  RECOLLEES , REFERENCE MISE A ZERO \n"))
        << r.listing;
    const auto& m = r.saved.at("r.nopo");
    double area = 0;
    // NDSR is the larger of the two meshes' (18), though 18 went with the shared side.
    EXPECT_EQ(check_plane_mesh(m, &area), "NDSR is 18 for 17\n");
    EXPECT_NEAR(area, 2.0, 1e-6);
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[8], 8);   // NQUA
    EXPECT_EQ(m.nop2[21], 15); // NP
    std::string err;
    const auto e = decode_elements(m, err);
    ASSERT_EQ(e.size(), 8u);
    // The shared side: edge 2 of elements 3 and 4 (mesh 1) and edge 4 of elements 5 and 6
    // (mesh 2, whose points on it are those of mesh 1) carry 0, and so do their points.
    for (int k : {2, 3})
        EXPECT_EQ(e[static_cast<std::size_t>(k)].edge_refs[1], 0);
    for (int k : {4, 5})
        EXPECT_EQ(e[static_cast<std::size_t>(k)].edge_refs[3], 0);
    EXPECT_EQ(e[4].nodes, (std::vector<std::int32_t>{7, 10, 11, 8}));
    EXPECT_EQ(e[2].vertex_refs[2], 0);
    // The first mesh's outer sides keep their references.
    EXPECT_EQ(e[0].edge_refs, (std::vector<std::int32_t>{11, 0, 0, 14}));
}

TEST(RecoRuns, CountsAtHigherLevels) {
    const auto r = run_operators(file(two_squares + "RECO 4 1 2 3 0.001 0 0 0\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has(r.listing, "\n NOMBRE DE SOMMETS CONFONDUS GEOMETRIQUEMENT :      3\n"))
        << r.listing;
    EXPECT_TRUE(has(r.listing, " ** LEUR LISTE ( SP. POICON ) : \n"
                               " |     7   ,      1 |     8   ,      2 |     9   ,      3 |\n"));
    EXPECT_TRUE(has(r.listing, " NOMBRE D'ARETES CONFONDUES GEOMETRIQUEMENT    :      2\n"
                               " NOMBRE D'ARETES CONFONDUES EFFECTIVEMENT      :      2\n"
                               " NOMBRE D'ARETES CONFONDUES REJETTEES          :      0\n"));
    EXPECT_TRUE(has(r.listing, " RESULTATS DU RECOLLEMENT : \n"
                               " NOMBRE DE POINTS RECONNUS IDENTIQUES     :      3\n"
                               " NOMBRE D'ARETES RECONNUES IDENTIQUES     :      2\n"
                               " NOMBRE DE TROUS DUS AU RECOLLEMENT       :      0\n"));
    EXPECT_TRUE(has(r.listing, " MODULE RECOLC : RECOLLEMENT"));
}

TEST(RecoRuns, ReferencesKeptWhenTheyCount) {
    // IOPT 1: the points on the shared side carry other references on each side (12 and 18 in
    // the middle): the middle point is not glued, its edges stay apart.
    const auto r = run_operators(
        file(two_squares + "RECO 0 1 2 3 0.001 1 0 0\n" + sauv(3, "r.nopo")), {"r.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("r.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[21], 18 - 2); // corners 2 and 3 are glued, the middle point is not
    EXPECT_EQ(check_plane_mesh(m), "");
}

TEST(RecoRuns, NoCommonPoint) {
    // The square glued to a copy of itself moved away: the info line, the meshes side by side.
    const auto r = run_operators(file(quac_square + "TRAN 0 1 2 0 0 5. 0.\n" +
                                      "RECO 0 1 2 3 0.001 0 0 0\n" + sauv(3, "r.nopo")),
                                 {"r.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has(r.listing, " ** INFO RECOLC : PAS DE POINT COMMUN AUX 2 MAILLAGES\n"));
    const auto& m = r.saved.at("r.nopo");
    EXPECT_EQ(check_plane_mesh(m), "");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[21], 18);
    EXPECT_EQ(m.nop2[4], 8);
    EXPECT_FLOAT_EQ(point(m, 10).x, 5.0f);
    EXPECT_FLOAT_EQ(point(m, 18).x, 6.0f);
}

TEST(RecoRuns, PairsRenumberTheResult) {
    // The pairs after the keyword renumber the glued mesh in place: 11 becomes 21.
    const auto r = run_operators(
        file(two_squares + "RECO 0 1 2 3 0.001 0 1 0 11 21\n" + sauv(3, "r.nopo")), {"r.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    std::string err;
    const auto e = decode_elements(r.saved.at("r.nopo"), err);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0].edge_refs[0], 21);
}

// A unit cube (hexahedron) at x0 .. x0 + 1 whose face F carries the reference REF.
std::string cube_file(float x0, int face, int ref) {
    std::vector<float> xyz;
    const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (const auto& p : c) {
        xyz.push_back(p[0] + x0);
        xyz.push_back(p[1]);
        xyz.push_back(p[2]);
    }
    Words nop5 = {7, 27, 1, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1};
    for (int f = 1; f <= 6; ++f)
        nop5.push_back(f == face ? ref : 0);
    for (int k = 0; k < 12 + 8; ++k)
        nop5.push_back(0);
    const Words nop2 = {3, ref, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1,  0, 1,
                        8, 0,   0, 0, 0, 0, 0, 8, 2, 8, 0, 39, 1};
    return nopo_file_bytes(nop2, xyz, nop5);
}

TEST(RecoRuns, TwoHexahedraSharingAFace) {
    const auto r =
        run_operators(file("INTR 0 1 'a.nopo'\nINTR 0 2 'b.nopo'\nRECO 4 1 2 3 0.001 0 0 0\n" +
                           sauv(3, "r.nopo")),
                      {"r.nopo"}, {{"a.nopo", cube_file(0, 5, 7)}, {"b.nopo", cube_file(1, 2, 8)}});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has(r.listing, " NOMBRE DE FACES CONFONDUES GEOMETRIQUEMENT    :      1\n"
                               " NOMBRE DE FACES CONFONDUES EFFECTIVEMENT      :      1\n"))
        << r.listing;
    EXPECT_TRUE(has(r.listing, " NOMBRE D'ARETES RECONNUES IDENTIQUES  :      4\n"
                               " NOMBRE DE FACES RECONNUES IDENTIQUES  :      1\n"));
    EXPECT_TRUE(has(r.listing, "D'ENTREES :      1\n"));
    const auto& m = r.saved.at("r.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[21], 12);
    EXPECT_EQ(m.nop2[11], 2);
    // The second hexahedron takes the points 2, 3, 7, 6 of the first on its face at x = 1, and
    // both faces lose their references (7 and 8 differ).
    ASSERT_EQ(m.nop5.size(), 78u);
    EXPECT_EQ(Words(m.nop5.begin() + 39 + 4, m.nop5.begin() + 39 + 12),
              (Words{2, 9, 10, 3, 6, 11, 12, 7}));
    EXPECT_EQ(m.nop5[13 + 4], 0);      // face 5 of the first
    EXPECT_EQ(m.nop5[39 + 13 + 1], 0); // face 2 of the second
}

// A tetrahedron on the points XYZ (4 x 3 reals) whose face F carries the reference REF.
std::string tetrahedron_file(const std::vector<float>& xyz, int face, int ref) {
    Words nop5 = {5, 15, 1, 4, 1, 2, 3, 4, 1};
    for (int f = 1; f <= 4; ++f)
        nop5.push_back(f == face ? ref : 0);
    for (int k = 0; k < 6 + 4; ++k)
        nop5.push_back(0);
    const Words nop2 = {3, ref, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0,  0, 1,
                        4, 0,   0, 0, 0, 0, 0, 4, 2, 4, 0, 23, 1};
    return nopo_file_bytes(nop2, xyz, nop5);
}

TEST(RecoRuns, TwoTetrahedraWithOtherFaceReferences) {
    // The unit tetrahedron and its mirror image across its face (2, 3, 4), which carries 2 on one
    // side and 3 on the other: the face is glued and loses its reference in both halves.
    const float t = 2.0f / 3.0f;
    const auto r =
        run_operators(file("INTR 0 1 'a.nopo'\nINTR 0 2 'b.nopo'\nRECO 4 1 2 3 0.001 0 0 0\n" +
                           sauv(3, "r.nopo")),
                      {"r.nopo"},
                      {{"a.nopo", tetrahedron_file({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 4, 2)},
                       {"b.nopo", tetrahedron_file({1, 0, 0, 0, 1, 0, 0, 0, 1, t, t, t}, 1, 3)}});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has(r.listing, " NOMBRE DE FACES CONFONDUES GEOMETRIQUEMENT    :      1\n"
                               " NOMBRE DE FACES CONFONDUES EFFECTIVEMENT      :      1\n"))
        << r.listing;
    const auto& m = r.saved.at("r.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[21], 5);
    ASSERT_EQ(m.nop5.size(), 46u);
    EXPECT_EQ(Words(m.nop5.begin() + 23 + 4, m.nop5.begin() + 23 + 8), (Words{2, 3, 4, 5}));
    EXPECT_EQ(m.nop5[12], 0);     // face 4 of the first
    EXPECT_EQ(m.nop5[23 + 9], 0); // face 1 of the second
}

TEST(RecoRuns, Refusals) {
    const std::string traced = "!ADRESSAGE\n";
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> inputs;
        int status;
        std::string lines;
    };
    const std::string keep3 = two_squares + "TRAN 0 1 3 0 0 0. 0.\n";
    Words np2 = {2, 7, 1, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 4, 2, 4, 0, 22, 1};
    const std::vector<Case> cases = {
        {"mesh 1 and mesh 2 at one level",
         file(keep3 + traced + "RECO 0 1 1 2 0.001 0 0 0\n"),
         {},
         1,
         " %% ERREUR RECOLC : NIVEAUX EGAUX POUR LES S.D. NOPO 1 ET NOPO 2 \n"},
        {"result on mesh 1",
         file(keep3 + traced + "RECO 0 1 2 1 0.001 0 0 0\n"),
         {},
         1,
         " %% ERREUR RECOLC : NIVEAUX EGAUX POUR LES S.D. NOPO 1 ET NOPO S \n"},
        {"result on mesh 2",
         file(keep3 + traced + "RECO 0 1 2 2 0.001 0 0 0\n"),
         {},
         1,
         " %% ERREUR RECOLC : NIVEAUX EGAUX POUR LES S.D. NOPO 2 ET NOPO S \n"},
        {"dimensions differ",
         file(keep3 + "INTR 0 4 'c.nopo'\n" + traced + "RECO 0 1 4 3 0.001 0 0 0\n"),
         {{"c.nopo", cube_file(0, 5, 7)}},
         1,
         " %% ERREUR RECOLC : DIMENSION ESPACE NON EGALE :      2     3\n"},
        {"a node beyond the points",
         file(keep3 + "INTR 0 4 'd.nopo'\n" + traced + "RECO 0 1 4 3 0.001 0 0 0\n"),
         {{"d.nopo", nopo_file_bytes({2, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                      3, 0, 0, 0, 0, 0, 0, 3, 2, 3, 0, 7, 1},
                                     {0, 0, 1, 0, 1, 1}, {3, 0, 1, 3, 1, 2, 9})}},
         1,
         "\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         1 A LE NOEUD           9 "
         "HORS DE 1 A         3\n"},
        {"nodes that are not points",
         file(keep3 + "INTR 0 4 'n.nopo'\n" + traced + "RECO 0 1 4 3 0.001 0 0 0\n"),
         {{"n.nopo",
           nopo_file_bytes(np2, {0, 0, 1, 0, 1, 1, 0, 1},
                           {3, 0, 1, 3, 4, 3, 2, 3, 1, 2, 3, 3, 0, 1, 3, 4, 2, 1, 3, 1, 3, 4})}},
         134,
         " %% ERREUR RECOLC : CAS NOEUDS ET POINTS NE COINCIDANT PAS PARTOUT NON AUTORISE \n"
         " ARRET ERRONE, CODE  88\n"},
    };
    static const std::regex level3(R"(^ (LIBERE|READRE|ADRESS|ALLOUE|ALLMAX):.*NO3[0-5%])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run_operators(c.text, {}, c.inputs);
        EXPECT_EQ(r.status, c.status) << r.listing;
        EXPECT_TRUE(has(r.listing, c.lines)) << r.listing;
        EXPECT_FALSE(has(r.listing, "runtime error"));
        std::istringstream lines(r.listing);
        for (std::string l; std::getline(lines, l);)
            EXPECT_FALSE(std::regex_search(l, level3)) << l;
    }
}

TEST(Rcpnts, PartnerAcrossACellBorder) {
    // EPS 0.01 on a box of length 1: cells of 0.02, tolerance 0.01. The point 0.5089 of mesh 2
    // lies in the cell after the border 0.5, farther than a quarter of a cell from it; its
    // partner 0.4999 lies in the cell before, within the tolerance, and is found.
    ops::GluePoints p;
    p.ndim = 1;
    p.np1 = 3;
    p.np2 = 2;
    p.x1 = {0.0f, 0.4999f, 1.0f};
    p.x2 = {0.5089f, 0.7f};
    std::vector<std::int32_t> poc1(3), poc2(2), hcd(256);
    std::int32_t npc = 0;
    ops::rcpnts(p, poc1, poc2, 0.01f, hcd, npc);
    EXPECT_EQ(npc, 1);
    EXPECT_EQ(poc2, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(poc1, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST(Trire3, SortsKeysWithTheirEntries) {
    std::vector<std::int64_t> keys = {5, 1, 4, 1, 3};
    std::vector<std::int32_t> entries = {50, 51, 52, 10, 11, 12, 40, 41,
                                         42, 13, 14, 15, 30, 31, 32};
    ops::trire3(keys, entries, 5);
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 1, 3, 4, 5}));
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(entries[3 * k] / 10, keys[k]);
}

} // namespace
