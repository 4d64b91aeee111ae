// RENC, RENE and COUL through grid2x, each result read back from its saved file: the new node
// numbers keep every element where it was, the reported band is the one of the saved mesh,
// and no two elements of one colour share a node.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::check_plane_mesh;
using testsupport::decode_elements;
using testsupport::MeshElement;

std::string file(const std::string& body) {
    return "'RENUMEROTATION'\n" + body + "FIN\n";
}

// A strip of 1 x 10 quadrangles that QUAC numbers along its length, one side after the other:
// the element (1, 12, 13, 2) gives the band 13.
const std::string strip = "POIN 0 4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 10.\n4 4 0. 10.\n"
                          "LIGN 0 4\n1 2 1 2 11 0 1.\n2 11 2 3 12 0 1.\n3 2 3 4 13 0 1.\n"
                          "4 11 4 1 14 0 1.\n"
                          "QUAC 0 1 1 4 1\n1 2 3 4\n2 1\n";

std::vector<MeshElement> elements(const SavedNopo& m) {
    std::string err;
    auto e = decode_elements(m, err);
    EXPECT_EQ(err, "");
    return e;
}

// The corners of an element as coordinates, in its node order.
std::vector<std::pair<float, float>> corners(const SavedNopo& m, const MeshElement& e) {
    std::vector<std::pair<float, float>> c;
    for (std::int32_t n : e.nodes)
        c.emplace_back(point(m, n).x, point(m, n).y);
    return c;
}

// The profile of a mesh's numbering: NOE + the sum over the nodes of (i - the smallest node
// sharing an element with i).
std::int64_t profile(const SavedNopo& m) {
    const std::int32_t noe = m.nop2[14];
    std::vector<std::int32_t> low(static_cast<std::size_t>(noe) + 1);
    for (std::int32_t i = 1; i <= noe; ++i)
        low[static_cast<std::size_t>(i)] = i;
    for (const auto& e : elements(m)) {
        const std::int32_t lo = *std::ranges::min_element(e.nodes);
        for (std::int32_t n : e.nodes)
            low[static_cast<std::size_t>(n)] = std::min(low[static_cast<std::size_t>(n)], lo);
    }
    std::int64_t p = noe;
    for (std::int32_t i = 1; i <= noe; ++i)
        p += i - low[static_cast<std::size_t>(i)];
    return p;
}

std::string band_line(std::int32_t before, std::int32_t after) {
    char line[80];
    std::snprintf(line, sizeof line, " I LARGEUR DE BANDE I%17d     I%17d     I\n", before, after);
    return line;
}
std::string profile_line(std::int64_t before, std::int64_t after) {
    char line[80];
    std::snprintf(line, sizeof line, " I PROFIL TOTAL     I%17lld     I%17lld     I\n",
                  static_cast<long long>(before), static_cast<long long>(after));
    return line;
}

TEST(RenumberingRuns, RencKeepsEveryElementInPlace) {
    const auto r =
        run_operators(file(strip + "RENC 2 1 2\n" + sauv(1, "in.nopo") + sauv(2, "out.nopo")),
                      {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(check_plane_mesh(out), "");
    const auto ein = elements(in), eout = elements(out);
    ASSERT_EQ(ein.size(), eout.size());
    for (std::size_t k = 0; k < ein.size(); ++k) {
        EXPECT_EQ(corners(in, ein[k]), corners(out, eout[k])) << "element " << k + 1;
        EXPECT_EQ(ein[k].edge_refs, eout[k].edge_refs);
        EXPECT_EQ(ein[k].vertex_refs, eout[k].vertex_refs);
    }
    // The band and the profiles reported are those of the two saved meshes.
    EXPECT_EQ(in.nop2[23], 13);
    EXPECT_LT(out.nop2[23], 13);
    EXPECT_NE(r.listing.find(band_line(in.nop2[23], out.nop2[23])), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(profile_line(profile(in), profile(out))), std::string::npos)
        << r.listing;
    EXPECT_NE(r.listing.find(" NOMBRE DE NOEUDS :        22\n"), std::string::npos);
}

TEST(RenumberingRuns, RefinedSquare) {
    // The QUAC square cut by RETR 3 into 6 x 6 quadrangles, renumbered by RENC and by RENE: the
    // elements stay where they were, and the reported bands are those of the saved meshes.
    const auto r = run_operators(file(quac_square + "RETR 0 1 3 3\nRENC 2 3 4\nRENE 2 3 5\n" +
                                      sauv(3, "in.nopo") + sauv(4, "c.nopo") + sauv(5, "e.nopo")),
                                 {"in.nopo", "c.nopo", "e.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    ASSERT_EQ(in.nop2.size(), 27u);
    EXPECT_EQ(in.nop2[4], 36);
    for (const char* name : {"c.nopo", "e.nopo"}) {
        SCOPED_TRACE(name);
        const auto& out = r.saved.at(name);
        EXPECT_EQ(check_plane_mesh(out), "");
        EXPECT_LE(out.nop2[23], in.nop2[23]);
        EXPECT_NE(r.listing.find(band_line(in.nop2[23], out.nop2[23])), std::string::npos)
            << r.listing;
        EXPECT_NE(r.listing.find(profile_line(profile(in), profile(out))), std::string::npos);
        // Every element of the output is one of the input, with its references.
        std::vector<std::vector<std::pair<float, float>>> before;
        for (const auto& e : elements(in))
            before.push_back(corners(in, e));
        for (const auto& e : elements(out))
            EXPECT_NE(std::ranges::find(before, corners(out, e)), before.end());
    }
}

TEST(RenumberingRuns, ReneOrdersTheElementsBySmallestNode) {
    const auto r = run_operators(file(strip + "RENE 0 1 1\n" + sauv(1, "out.nopo")), {"out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(check_plane_mesh(out), "");
    const auto e = elements(out);
    for (std::size_t k = 1; k < e.size(); ++k)
        EXPECT_LE(*std::ranges::min_element(e[k - 1].nodes), *std::ranges::min_element(e[k].nodes));
    // The records moved whole: the element on the bottom side still carries 11 on its first
    // edge, the one on the top 13 on its third.
    int bottom = 0, top = 0;
    for (const auto& el : e) {
        bottom += el.edge_refs[0] == 11;
        top += el.edge_refs[2] == 13;
    }
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(top, 1);
    EXPECT_LT(out.nop2[23], 13);
}

TEST(RenumberingRuns, NumberingThatCannotBeBetter) {
    // One quadrangle: every node has the same degree; the band stays 4 and both profiles agree.
    const std::string one = "POIN 0 4\n1 0 0. 0.\n2 0 1. 0.\n3 0 1. 1.\n4 0 0. 1.\n"
                            "MANU 0 1 1\n4 1 1 2 3 4 0 0 0 0\n";
    const auto r = run_operators(file(one + "RENC 2 1 2\n" + sauv(2, "out.nopo")), {"out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(out.nop2[23], 4);
    EXPECT_NE(r.listing.find(band_line(4, 4)), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(profile_line(profile(out), profile(out))), std::string::npos);
}

TEST(RenumberingRuns, TablesAtHighPrintLevels) {
    // At level 8 (run at 7): the measures of the numbering, the table of the new node numbers
    // (each old node's point keeps its place) and the table of the new element numbers.
    const auto r =
        run_operators(file(strip + sauv(1, "in.nopo") + "RENE 8 1 2\n" + sauv(2, "out.nopo")),
                      {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    char line[160];
    std::snprintf(line, sizeof line,
                  "\n LARGEUR DE DEMI-BANDE INITIALE :%6d    PROFIL INITIAL :%6lld\n"
                  " LARGEUR DE DEMI-BANDE FINALE   :%6d    PROFIL FINAL   :%6lld\n",
                  in.nop2[23], static_cast<long long>(profile(in)), out.nop2[23],
                  static_cast<long long>(profile(out)));
    EXPECT_NE(r.listing.find(line), std::string::npos) << r.listing;

    const std::string head = " TABLEAU DE CORRESPONDANCE : ANCIEN NUMERO --> NOUVEAU NUMERO DU "
                             "NOEUD :\n " +
                             std::string(71, '-') + "\n\n";
    const auto at = r.listing.find(head);
    ASSERT_NE(at, std::string::npos) << r.listing;
    std::istringstream rows(r.listing.substr(at + head.size()));
    int pairs = 0;
    for (std::string row; pairs < 22 && std::getline(rows, row);) {
        // Five pairs to a line: " I" and two numbers of 6 columns each, the line closed by " I".
        for (std::size_t p = 0; p + 14 <= row.size() && row.compare(p, 2, " I") == 0; p += 14) {
            const int old_node = std::stoi(row.substr(p + 2, 6));
            const int new_node = std::stoi(row.substr(p + 8, 6));
            EXPECT_EQ(point(in, old_node).x, point(out, new_node).x) << row;
            EXPECT_EQ(point(in, old_node).y, point(out, new_node).y) << row;
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 22);
    EXPECT_NE(r.listing.find(" TABLEAU DE CORRESPONDANCE : ANCIEN NUMERO --> NOUVEAU NUMERO DE L "
                             "ELEMENT :\n " +
                             std::string(75, '-') + "\n\n *"),
              std::string::npos);
    EXPECT_NE(r.listing.find(" PERMUTATION DES COORDONNEES\n " + std::string(27, '-') + "\n"),
              std::string::npos);
    EXPECT_NE(r.listing.find(" RENUMEROTATION DES ELEMENTS\n " + std::string(27, '-') + "\n"),
              std::string::npos);
}

TEST(ColouringRuns, NoTwoElementsOfAColourShareANode) {
    // The unit square in 16 triangles (QUAC, then Q4T), coloured at most 3 to a colour.
    const auto r = run_operators(
        file(quac_square + "Q4T 0 1 1\nCOUL 0 1 2 3 0 'TCOL'\n" + sauv(2, "c.nopo")), {"c.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("c.nopo");
    EXPECT_EQ(check_plane_mesh(m), "");
    ASSERT_EQ(m.tables.size(), 1u);
    ASSERT_EQ(m.list.size(), 22u);
    EXPECT_EQ(m.list[0], testsupport::text_word("TCOL"));
    const Words& ends = m.tables[0];
    const std::int32_t nc = static_cast<std::int32_t>(ends.size()) - 1;
    ASSERT_GE(nc, 1);
    EXPECT_EQ(ends[0], 0);
    EXPECT_EQ(ends.back(), 16);
    char line[64];
    std::snprintf(line, sizeof line, " NOMBRE DE COULEURS UTILISEES = %6d\n", nc);
    EXPECT_NE(r.listing.find(line), std::string::npos) << r.listing;
    const auto e = elements(m);
    for (std::int32_t c = 1; c <= nc; ++c) {
        std::set<std::int32_t> seen;
        EXPECT_LE(ends[static_cast<std::size_t>(c)] - ends[static_cast<std::size_t>(c - 1)], 3);
        for (std::int32_t k = ends[static_cast<std::size_t>(c - 1)];
             k < ends[static_cast<std::size_t>(c)]; ++k)
            for (std::int32_t n : e[static_cast<std::size_t>(k)].nodes)
                EXPECT_TRUE(seen.insert(n).second) << "colour " << c << " node " << n;
    }
    // Element 1 starts colour 1 and keeps its place.
    const auto q = run_operators(file(quac_square + "Q4T 0 1 1\n" + sauv(1, "t.nopo")), {"t.nopo"});
    ASSERT_EQ(q.status, 0);
    EXPECT_EQ(elements(q.saved.at("t.nopo"))[0].nodes, e[0].nodes);
}

TEST(ColouringRuns, ReferencedEdgesApartAndLinesKept) {
    // Along the strip, every other quadrangle shares no node with the first one. Listing 11
    // sets the flag of the bottom quadrangle only, which then keeps a colour of its own; the
    // references are read into an array of their own, so that a later QUAC on the same lines
    // gives the same points.
    const auto r = run_operators(file(strip + "COUL 0 1 2 0 1 'QCOL' 11\nCOUL 0 1 3 0 0 'PCOL'\n" +
                                      "QUAC 0 4 1 4 1\n1 2 3 4\n2 1\n" + sauv(1, "q1.nopo") +
                                      sauv(2, "c2.nopo") + sauv(3, "c3.nopo") + sauv(4, "q4.nopo")),
                                 {"q1.nopo", "c2.nopo", "c3.nopo", "q4.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(r.saved.at("q1.nopo").coordinates, r.saved.at("q4.nopo").coordinates);
    const auto& flagged = r.saved.at("c2.nopo");
    ASSERT_EQ(flagged.tables.size(), 1u);
    EXPECT_EQ(flagged.tables[0], (Words{0, 1, 6, 10}));
    const auto& plain = r.saved.at("c3.nopo");
    ASSERT_EQ(plain.tables.size(), 1u);
    EXPECT_EQ(plain.tables[0], (Words{0, 5, 10}));
    // Colour 1 of the plain colouring: the odd quadrangles, in their old order.
    const auto e = elements(plain), old = elements(r.saved.at("q1.nopo"));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(e[static_cast<std::size_t>(k)].nodes, old[static_cast<std::size_t>(2 * k)].nodes);
}

TEST(ColouringRuns, TriaAfterColouringMeshesTheSameLines) {
    // The references of COUL go into an array of their own: the lines' nodes stay as LIGN left
    // them, and TRIA after COUL gives the mesh it gives without it.
    const std::string lines = "POIN 0 4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                              "LIGN 0 4\n1 5 1 2 11 0 1.\n2 5 2 3 12 0 1.\n3 5 3 4 13 0 1.\n"
                              "4 5 4 1 14 0 1.\nQUAC 0 1 1 4 1\n1 2 3 4\n5 1\n";
    const std::string tria = "TRIA 0 3 1 4 0\n1 2 3 4\n1 0 0 4\n";
    const auto with = run_operators(
        file(lines + "COUL 0 1 2 0 2 'COUL' 11 13\n" + tria + sauv(3, "t.nopo")), {"t.nopo"});
    const auto without = run_operators(file(lines + tria + sauv(3, "t.nopo")), {"t.nopo"});
    ASSERT_EQ(with.status, 0) << with.listing;
    ASSERT_EQ(without.status, 0) << without.listing;
    const auto& a = with.saved.at("t.nopo");
    const auto& b = without.saved.at("t.nopo");
    ASSERT_FALSE(a.nop5.empty());
    EXPECT_EQ(a.nop5, b.nop5);
    EXPECT_EQ(a.coordinates, b.coordinates);
}

} // namespace
