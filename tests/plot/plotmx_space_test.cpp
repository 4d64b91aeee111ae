// plotmx drawing meshes in space into PostScript files: the wire drawings of one and two
// hexahedra, the faces painted from the farthest, the shrunk faces, the topology check of the
// surface, the numbers, the deformed mesh, the frame and the legend column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "viewer_run_fixture.h"

namespace {

using plottest::count;
using plottest::Viewer;

// Eight points of the unit cube and hexahedra given by hand (code 7, sub-domain, the bottom
// face counter-clockwise seen from above, then the top face); ELEMENTS their lines.
std::string cubes(const std::string& file, const std::vector<std::string>& elements) {
    std::string s = "'CUBES'\nPOIN 1\n  12\n"
                    "  1 1 0. 0. 0.\n  2 2 1. 0. 0.\n  3 3 1. 1. 0.\n  4 4 0. 1. 0.\n"
                    "  5 5 0. 0. 1.\n  6 6 1. 0. 1.\n  7 7 1. 1. 1.\n  8 8 0. 1. 1.\n"
                    "  9 9 2. 0. 0.\n 10 10 2. 1. 0.\n 11 11 2. 0. 1.\n 12 12 2. 1. 1.\n"
                    "MANU 1\n  1 " +
                    std::to_string(elements.size()) + "\n";
    for (const auto& e : elements)
        s += "  7 1 " + e + "\n  0 0 0 0 0 0 0 0 0 0 0 0\n  1 2 3 4 5 6\n";
    return s + "SAUV 1\n  1 0 '" + file + "'\nFIN\n";
}
const std::string FIRST = "1 2 3 4 5 6 7 8";
const std::string SECOND = "2 9 10 3 6 11 12 7";
// The second hexahedron with its top and bottom exchanged: turned inside out.
const std::string SECOND_FLIPPED = "6 11 12 7 2 9 10 3";

std::string ps_file(const Viewer& run) {
    return plottest::file_text(run.path() + "/dessin.ps");
}
// The picture without its frame.
std::string picture(const std::string& ps) {
    const std::size_t from = ps.find("%  Dessin :"), to = ps.find("DEBUT LIMITS");
    if (from == std::string::npos || to == std::string::npos) return {};
    return ps.substr(from, to - from);
}
// The painted polygons, in their order.
std::vector<std::string> polygons(const std::string& pic) {
    std::vector<std::string> out;
    std::istringstream in(pic);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 3 && line.compare(line.size() - 3, 3, " fc") == 0) out.push_back(line);
    return out;
}
bool ghostscript_reads(const Viewer& run) {
    const std::string gs = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + run.path() +
                           "/dessin.ps > /dev/null 2>&1";
    return std::system(gs.c_str()) == 0;
}
int draw(Viewer& run, const std::string& mesh, const std::string& items) {
    return run.run_answers("2\nfdessin np ndelete color\n" + mesh + "\n" + items + "0\nNON\nNON\n");
}

std::vector<std::string> texts(const std::string& ps) {
    return plottest::ps_strings(ps);
}
// Whether WANTED stand among TEXTS in this order (others may come between).
void expect_in_order(const std::vector<std::string>& got, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const auto& w : wanted) {
        std::size_t k = at;
        while (k < got.size() && got[k] != w)
            ++k;
        EXPECT_LT(k, got.size()) << "missing: '" << w << "'";
        if (k < got.size()) at = k + 1;
    }
}
std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}
// The corners of the polygons painted: the x, y pairs of each, its closing point left out.
std::vector<std::vector<float>> polygon_points(const std::vector<std::string>& fcs) {
    std::vector<std::vector<float>> out;
    for (const auto& line : fcs) {
        std::istringstream in(line);
        std::vector<float> v;
        for (std::string tok; in >> tok;)
            if (tok != "dc" && tok != "fc") v.push_back(std::stof(tok));
        if (v.size() >= 3) v.resize(v.size() - 3); // the colour
        if (v.size() >= 2) v.resize(v.size() - 2); // the closing point
        out.push_back(v);
    }
    return out;
}
// The facets the null device wrote into PERIFX.XXX: the x, y pairs of each.
std::vector<std::vector<float>> facets(const Viewer& run) {
    std::ifstream in(run.path() + "/PERIFX.XXX");
    std::vector<std::vector<float>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string word;
        int n = 0;
        f >> word >> n;
        if (word != "Face") continue;
        std::vector<float> xy;
        for (int k = 0; k < 2 * n; ++k) {
            std::string v;
            f >> v;
            xy.push_back(std::strtof(v.c_str(), nullptr));
        }
        out.push_back(xy);
    }
    return out;
}
// A B file moving every point of the cube by (1, 0, 0).
void move_along_x(Viewer& run, const std::string& name, int points) {
    std::vector<float> values;
    for (int k = 0; k < points; ++k)
        values.insert(values.end(), {1, 0, 0});
    plottest::write_b_file(run, name, values, points, 3);
}

// The axes triad: three segments in every picture.
constexpr int TRIAD = 3;

TEST(PlotmxSpace, WireDrawingsOfOneAndTwoHexahedra) {
    struct Case {
        std::vector<std::string> elements;
        std::string items;
        int segments;
    };
    const std::vector<Case> cases = {
        // One cube: its twelve edges, whatever the item.
        {{FIRST}, "", 12},
        {{FIRST}, "51\n", 12},
        {{FIRST}, "50\n7\n", 12},
        // Two cubes side by side: twenty edges; the four of the common square lie between
        // coplanar faces and are left out while coplanar edges are eliminated.
        {{FIRST, SECOND}, "", 16},
        {{FIRST, SECOND}, "51\n", 20},
        {{FIRST, SECOND}, "50\n7\n", 20},
        // Nothing to draw: the first picture only checks the surface, after the triad.
        {{FIRST, SECOND}, "50\n0\n", 0},
    };
    for (const auto& c : cases) {
        Viewer run;
        run.make("grid3x", "a.cmd", cubes("a.nopo", c.elements));
        ASSERT_EQ(draw(run, "a.nopo", c.items), 0) << run.listing();
        const std::string pic = picture(ps_file(run));
        SCOPED_TRACE(c.items + std::to_string(c.elements.size()));
        EXPECT_EQ(count(pic, " sgm\n"), TRIAD + c.segments) << pic;
        EXPECT_TRUE(polygons(pic).empty());
        EXPECT_EQ(count(run.listing(), "CONARF"), 0);
        EXPECT_TRUE(ghostscript_reads(run));
    }
}

TEST(PlotmxSpace, TheFacesOfTheCubeArePaintedFromTheFarthest) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    // Item 2 with the faces not oriented: all six faces painted.
    ASSERT_EQ(draw(run, "a.nopo", "50\n2\n56\n"), 0) << run.listing();
    const std::vector<std::string> all = polygons(picture(ps_file(run)));
    ASSERT_EQ(all.size(), 6u) << picture(ps_file(run));
    EXPECT_TRUE(ghostscript_reads(run));
    // Oriented: only the three faces turned to the observer, the last three painted before.
    Viewer again;
    again.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(again, "a.nopo", "50\n2\n"), 0) << again.listing();
    const std::vector<std::string> seen = polygons(picture(ps_file(again)));
    ASSERT_EQ(seen.size(), 3u);
    // The observer stands at longitude and latitude 30 degrees: the faces x = 1, y = 1 and
    // z = 1 face it, and they are the nearest ones, painted last.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(seen[k].substr(seen[k].find(' ')), all[3 + k].substr(all[3 + k].find(' ')));
}

TEST(PlotmxSpace, AFaceTurnedTheWrongWayIsWarnedOnce) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST, SECOND_FLIPPED}));
    ASSERT_EQ(draw(run, "a.nopo", ""), 0) << run.listing();
    const std::string out = run.listing();
    EXPECT_EQ(count(out, " %% WARNING CONARF : \n"
                         " %% ARETE APPARTENANT A UN BORD DE LA SURFACE\n"
                         " LE BORD : TROU, FACE INTERNE OU PROBLEME D'ORIENTATION\n"
                         " %% ARETES AFFICHEES EN GRAS DANS PLOTMX\n"
                         " ** WARNING TRGEGE : VOTRE OBJET N'EST PAS CORRECT  ( TOPOLOGIE ) : \n"
                         " ** SI C'EST L'OBJET FINAL :  ERREUR --> VERIFIER LE \n"
                         " ** SINON : COMPLETEZ L'OBJET \n"),
              1)
        << out;
    EXPECT_EQ(count(out, "CONARF"), 1);
    // The edges run twice the same way are drawn thick.
    EXPECT_GT(count(picture(ps_file(run)), "1. stg"), 0);
}

TEST(PlotmxSpace, TheSurfaceCheckSaysCorrectOnlyWithoutConflicts) {
    struct Case {
        std::string second;
        bool correct;
    };
    for (const Case& c : {Case{SECOND, true}, Case{SECOND_FLIPPED, false}}) {
        Viewer run;
        run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST, c.second}));
        ASSERT_EQ(draw(run, "a.nopo", "50\n0\n"), 0) << run.listing();
        const std::string out = run.listing();
        EXPECT_EQ(count(out, " ** INFO TRGEGE : LA FRONTIERE EST CORRECTE\n"), c.correct ? 1 : 0)
            << out;
        EXPECT_EQ(count(out, "WARNING TRGEGE"), c.correct ? 0 : 1);
    }
}

TEST(PlotmxSpace, TheLegendNamesTheMeshAndTheView) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(run, "a.nopo", ""), 0) << run.listing();
    const std::vector<std::string> got = texts(ps_file(run));
    // The cube 0..1 seen by angles 30, 30 and 10 degrees: from its centre at the distance where
    // its half diagonal fills the aperture, sqrt(3) / 2 / sin(10 degrees) = 4.987.
    // The title and the user are those of the mesh file.
    expect_in_order(got, {"VORMELK : ",
                          "essai     ",
                          "CUBES" + blanks(35),
                          "a.nopo" + blanks(34),
                          "     8   POINTS",
                          "     6   FACES   ",
                          "     1   VOLUMES ",
                          "     1   HEXAEDRES " + blanks(6),
                          "     1   COMPOSANTE(S) O" + blanks(6),
                          "     1   COMPOSANTE(S) F" + blanks(6),
                          "POINT MINIMAL      :",
                          "  0.00      0.00      0.00    " + blanks(3),
                          "POINT MAXIMAL      :",
                          "  1.00      1.00      1.00    " + blanks(3),
                          "OBSERVATEUR CARTESIEN :",
                          "  4.24      2.66      2.99    " + blanks(3),
                          "POINT REGARDE   : ",
                          " 0.500     0.500     0.500    " + blanks(3),
                          "OBSERVATEUR SPHERIQUE   :  ",
                          "  30.0      30.0      4.99    " + blanks(3),
                          "OUVERTURE :                ",
                          "  10.0    ",
                          blanks(20),
                          " PEAU + ELIMINATION" + blanks(11)});
    // Hexahedra only; no B file.
    for (const char* other : {"TETRAEDRES", "PENTAEDRES", "DEFORMEE"})
        for (const auto& t : got)
            EXPECT_EQ(t.find(other), std::string::npos) << t;
    // Without a cursor the key legend is only a frame: no key line.
    for (const auto& t : got)
        EXPECT_EQ(t.find(" FINIR"), std::string::npos) << t;
    EXPECT_TRUE(ghostscript_reads(run));
}

TEST(PlotmxSpace, AnglesTypedInTheTableComeBackInTheLegend) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(run, "a.nopo", "16\n200 -40 15\n"), 0) << run.listing();
    // Distance sqrt(3) / 2 / sin(15 degrees) = 3.346 from (0.5, 0.5, 0.5), below and behind.
    expect_in_order(texts(ps_file(run)),
                    {"OBSERVATEUR CARTESIEN :", " -1.91    -0.377     -1.65    " + blanks(3),
                     "OBSERVATEUR SPHERIQUE   :  ", "  200.     -40.0      3.35    " + blanks(3),
                     "OUVERTURE :                ", "  15.0    "});
}

TEST(PlotmxSpace, TheLargestReferenceTakesTheColourOfItsRemainder) {
    // Every edge and face of the cube referenced 2147483647, then 1, which leaves the same
    // remainder by 18: the lines (reference + 5), numbers and faces take the same colours.
    auto cube = [](const std::string& r) {
        // One reference a line: the lines of a command file are read up to column 80.
        std::string refs;
        for (int k = 0; k < 18; ++k)
            refs += "  " + r + "\n";
        return "'CUBE'\nPOIN 1\n  8\n"
               "  1 1 0. 0. 0.\n  2 2 1. 0. 0.\n  3 3 1. 1. 0.\n  4 4 0. 1. 0.\n"
               "  5 5 0. 0. 1.\n  6 6 1. 0. 1.\n  7 7 1. 1. 1.\n  8 8 0. 1. 1.\n"
               "MANU 1\n  1 1\n  7 1 " +
               FIRST + "\n" + refs + "SAUV 1\n  1 0 'a.nopo'\nFIN\n";
    };
    for (const std::string items : {"70\n5\n0\n", "50\n5\n"}) {
        SCOPED_TRACE(items);
        std::vector<std::vector<std::string>> pictures;
        for (const std::string r : {"2147483647", "1"}) {
            Viewer run;
            run.make("grid3x", "a.cmd", cube(r));
            ASSERT_EQ(draw(run, "a.nopo", items), 0) << run.listing();
            testsupport::expect_clean_run(run.listing(), {});
            pictures.push_back(plottest::picture_colours(ps_file(run)));
        }
        EXPECT_FALSE(pictures[0].empty());
        EXPECT_EQ(pictures[0], pictures[1]);
    }
}

TEST(PlotmxSpace, WithoutLegendNoBoxIsDrawn) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(run, "a.nopo", "60\n"), 0) << run.listing();
    // The triad's letters only.
    EXPECT_EQ(texts(ps_file(run)), (std::vector<std::string>{"O ", "X ", "Y ", "Z "}));
}

TEST(PlotmxSpace, TheShrunkFacesOfTheCube) {
    struct Case {
        std::string items, name;
        std::size_t painted;
    };
    const std::vector<Case> cases = {
        // Wire drawings: the four edges of each of the six faces pulled towards its centre.
        {"50\n4\n", " PEAU SHRINKEE ENTIERE", 0},
        {"50\n8\n", " TOUS LES ELEMENTS SHRINKES", 0},
        // Painted: the six faces, from the farthest (5) or from the nearest (6), outlined.
        {"50\n5\n", " PEAU SHRINKEE VUE", 6},
        {"50\n6\n", " PEAU SHRINKEE NON VUE", 6},
    };
    std::vector<std::vector<std::vector<float>>> painted;
    for (const auto& c : cases) {
        Viewer run;
        run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
        ASSERT_EQ(draw(run, "a.nopo", c.items), 0) << run.listing();
        const std::string pic = picture(ps_file(run));
        SCOPED_TRACE(c.items);
        EXPECT_EQ(count(pic, " sgm\n"), TRIAD + 24);
        const auto faces = polygon_points(polygons(pic));
        EXPECT_EQ(faces.size(), c.painted);
        if (c.painted > 0) painted.push_back(faces);
        std::string name = c.name;
        name.resize(30, ' ');
        expect_in_order(texts(ps_file(run)), {name});
    }
    ASSERT_EQ(painted.size(), 2u);
    // The nearest first is the farthest first turned round.
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(painted[0][k], painted[1][5 - k]) << k;
    // Each shrunk face lies inside the whole face painted at the same rank.
    Viewer whole;
    whole.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(whole, "a.nopo", "50\n2\n56\n"), 0) << whole.listing();
    const auto full = polygon_points(polygons(picture(ps_file(whole))));
    ASSERT_EQ(full.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        ASSERT_EQ(painted[0][k].size(), 8u);
        ASSERT_EQ(full[k].size(), 8u);
        for (int axis = 0; axis < 2; ++axis) {
            float lo = 1e9f, hi = -1e9f, slo = 1e9f, shi = -1e9f;
            for (std::size_t p = static_cast<std::size_t>(axis); p < 8; p += 2) {
                lo = std::min(lo, full[k][p]);
                hi = std::max(hi, full[k][p]);
                slo = std::min(slo, painted[0][k][p]);
                shi = std::max(shi, painted[0][k][p]);
            }
            EXPECT_GT(slo, lo) << k;
            EXPECT_LT(shi, hi) << k;
        }
    }
}

TEST(PlotmxSpace, TheNumbersAreWrittenOncePerPicture) {
    struct Case {
        std::string items;
        int times;
    };
    const std::vector<Case> cases = {
        // The point numbers of a wire drawing: each vertex once, also when the deformed mesh
        // is drawn as well (it then writes none).
        {"70\n2\n", 1},
        {"21\nd.b\n70\n2\n", 1},
        // The deformed mesh alone numbers its own vertices. Nothing of the undeformed mesh is
        // drawn, so the faces are painted: every edge of a face painted writes its two
        // vertices, so that numbers stay on top; a vertex of the cube is on two edges of each
        // of its three faces.
        {"21\nd.b\n50\n0\n1\n70\n2\n", 6}};
    std::vector<std::string> places;
    for (const auto& c : cases) {
        Viewer run;
        run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
        move_along_x(run, "d.b", 8);
        ASSERT_EQ(draw(run, "a.nopo", c.items), 0) << run.listing();
        const std::string ps = ps_file(run);
        SCOPED_TRACE(c.items);
        std::string where;
        for (int v = 1; v <= 8; ++v) {
            const std::string text = "(" + std::to_string(v) + ") dwrstring\n";
            EXPECT_EQ(count(ps, text), c.times) << v;
            // The line before the text gives its place.
            const std::size_t at = ps.find(text);
            if (at == std::string::npos || at < 2) continue;
            const std::size_t from = ps.rfind('\n', at - 2);
            where += ps.substr(from + 1, at - from - 1);
        }
        places.push_back(where);
        expect_in_order(texts(ps), {" NUMERO POINT" + blanks(7)});
    }
    // Seen from the same view (the box of both meshes), the deformed mesh numbers its
    // vertices where it stands, not where the undeformed ones are.
    ASSERT_EQ(places.size(), 3u);
    EXPECT_NE(places[2], places[1]);
}

TEST(PlotmxSpace, TheDeformedMeshAndItsBox) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    move_along_x(run, "d.b", 8);
    // Ratio 2: the deformed cube stands at 2..3 along x.
    ASSERT_EQ(draw(run, "a.nopo", "21\nd.b\n22\n2\n"), 0) << run.listing();
    const std::string ps = ps_file(run);
    // Both cubes, twelve edges each, the deformed one in the dotted line type item 21 gives it.
    EXPECT_EQ(count(picture(ps), " sgm\n"), TRIAD + 12);
    EXPECT_EQ(count(picture(ps), " sge\n"), 12);
    // The view takes the box of both: 0..3, 0..1, 0..1, centre (1.5, 0.5, 0.5), half diagonal
    // sqrt(11) / 2, distance 1.658 / sin(10 degrees) = 9.550.
    expect_in_order(texts(ps),
                    {"a.nopo" + blanks(34), "d.b" + blanks(37),
                     "POINT MINIMAL      :", "  0.00      0.00      0.00    " + blanks(3),
                     "POINT MAXIMAL      :", "  3.00      1.00      1.00    " + blanks(3),
                     "POINT REGARDE   : ", "  1.50     0.500     0.500    " + blanks(3),
                     "  30.0      30.0      9.55    " + blanks(3), blanks(20),
                     " PEAU + ELIMINATION" + blanks(11), " DEFORMEE * :   2.000   "});
    EXPECT_TRUE(ghostscript_reads(run));
}

TEST(PlotmxSpace, ADeformationOfRatioZeroDrawsTheMeshTwiceInPlace) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    move_along_x(run, "d.b", 8);
    ASSERT_EQ(draw(run, "a.nopo", "21\nd.b\n22\n0\n"), 0) << run.listing();
    const std::string pic = picture(ps_file(run));
    // The same twelve edges twice, solid and dotted; the box is the cube's own.
    std::istringstream in(pic);
    std::vector<std::string> solid, dotted;
    for (std::string line; std::getline(in, line);) {
        std::size_t at = line.find(" dte ");
        if (at != std::string::npos) line = line.substr(at + 5);
        if (line.size() <= 4) continue;
        const std::string tail = line.substr(line.size() - 4);
        if (tail == " sgm") solid.push_back(line.substr(0, line.size() - 4));
        if (tail == " sge") dotted.push_back(line.substr(0, line.size() - 4));
    }
    ASSERT_EQ(solid.size(), static_cast<std::size_t>(TRIAD + 12));
    solid.erase(solid.begin(), solid.begin() + TRIAD);
    std::sort(solid.begin(), solid.end());
    std::sort(dotted.begin(), dotted.end());
    EXPECT_EQ(solid, dotted);
    expect_in_order(texts(ps_file(run)), {"  1.00      1.00      1.00    " + blanks(3),
                                          "  30.0      30.0      4.99    " + blanks(3)});
}

TEST(PlotmxSpace, ABFileOfAnotherMeshIsRefused) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    move_along_x(run, "d.b", 7);
    EXPECT_EQ(draw(run, "a.nopo", "21\nd.b\n"), 1) << run.listing();
    testsupport::expect_clean_run(run.listing(),
                                  {" %% ERREUR TRGEMM : NOE (GEOM) :      8 NOE (B) :      7"});
}

TEST(PlotmxSpace, AnObserverOnTheViewedPointGivesAFinitePicture) {
    // Both points typed equal: no direction to look in. The view still gets a usable aperture
    // (0.2 radian, 11.5 degrees) and the picture nothing undefined.
    const std::string items = "17\n0.5 0.5 0.5\n18\n0.5 0.5 0.5\n";
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(draw(run, "a.nopo", items), 0) << run.listing();
    const std::vector<std::string> got = texts(ps_file(run));
    expect_in_order(got,
                    {"OBSERVATEUR CARTESIEN :", " 0.500     0.500     0.500    " + blanks(3),
                     "POINT REGARDE   : ", " 0.500     0.500     0.500    " + blanks(3),
                     "OBSERVATEUR SPHERIQUE   :  ", "  0.00      0.00      0.00    " + blanks(3),
                     "OUVERTURE :                ", "  11.5    "});
    EXPECT_TRUE(ghostscript_reads(run));
    // The faces painted on the null device: every corner a finite number.
    Viewer null;
    null.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(null.view("a.nopo\n" + items + "50\n2\n56\n0\nNON\nNON\n"), 0) << null.listing();
    const auto faces = facets(null);
    EXPECT_FALSE(faces.empty());
    for (const auto& f : faces)
        for (float v : f)
            EXPECT_TRUE(std::isfinite(v));
}

TEST(PlotmxSpace, TheFacetsOfTheCubeOnTheNullDevice) {
    // The same cube painted on the null device: six facets of four corners, then the three
    // turned to the observer, painted last among the six.
    Viewer all;
    all.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(all.view("a.nopo\n50\n2\n56\n0\nNON\nNON\n"), 0) << all.listing();
    const auto six = facets(all);
    ASSERT_EQ(six.size(), 6u);
    Viewer seen;
    seen.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    ASSERT_EQ(seen.view("a.nopo\n50\n2\n0\nNON\nNON\n"), 0) << seen.listing();
    const auto three = facets(seen);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(six[k].size(), 8u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(three[k], six[3 + k]) << k;
}

// One hexahedron, the cube 0 .. SIDE (a real as grid3x reads it).
std::string cube_of_side(const std::string& side) {
    const std::string& s = side;
    return "'CUBE'\nPOIN 1\n  8\n"
           "  1 1 0. 0. 0.\n  2 2 " +
           s + " 0. 0.\n  3 3 " + s + " " + s +
           " 0.\n"
           "  4 4 0. " +
           s + " 0.\n  5 5 0. 0. " + s + "\n  6 6 " + s + " 0. " + s +
           "\n"
           "  7 7 " +
           s + " " + s + " " + s + "\n  8 8 0. " + s + " " + s +
           "\n"
           "MANU 1\n  1 1\n  7 1 " +
           FIRST +
           "\n  0 0 0 0 0 0 0 0 0 0 0 0\n  1 2 3 4 5 6\n"
           "SAUV 1\n  1 0 'a.nopo'\nFIN\n";
}

TEST(PlotmxSpace, LargeCoordinatesGiveAFiniteView) {
    struct Case {
        std::string side;
        std::string spherical; // empty: only finite
    };
    // The cube seen by angles 30, 30 and 10 degrees from the distance
    // sqrt(3) / 2 / sin(10 degrees) times its side, 4.987E+30 for a side of 1E+30.
    const std::vector<Case> cases = {{"1.E30", "  30.0      30.0     4.987E+30" + blanks(3)},
                                     {"3.E38", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Viewer run;
        run.make("grid3x", "a.cmd", cube_of_side(c.side));
        ASSERT_EQ(draw(run, "a.nopo", "50\n2\n"), 0) << run.listing();
        const std::string ps = ps_file(run);
        const std::vector<std::string> got = texts(ps);
        if (!c.spherical.empty())
            expect_in_order(got, {"OBSERVATEUR SPHERIQUE   :  ", c.spherical});
        for (const char* bad : {"Infinity", "NaN", "nan", "inf", "*"})
            EXPECT_EQ(ps.find(bad), std::string::npos) << bad;
        EXPECT_TRUE(ghostscript_reads(run));
        Viewer null;
        null.make("grid3x", "a.cmd", cube_of_side(c.side));
        ASSERT_EQ(null.view("a.nopo\n50\n2\n0\nNON\nNON\n"), 0) << null.listing();
        for (const auto& f : facets(null))
            for (float v : f)
                EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(PlotmxSpace, BFilesWithoutValuesOrWithValuesBeyondTheReals) {
    // A B file whose values array is empty: no displacement, the cube drawn twice in place.
    Viewer empty;
    empty.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    plottest::write_b_file(empty, "d.b", {}, 8, 3);
    ASSERT_EQ(draw(empty, "a.nopo", "21\nd.b\n"), 0) << empty.listing();
    testsupport::expect_clean_run(empty.listing(), {});
    expect_in_order(texts(ps_file(empty)),
                    {"POINT MAXIMAL      :", "  1.00      1.00      1.00    " + blanks(3)});
    // An infinite displacement, or a finite one that the ratio carries beyond the largest
    // real: refused before anything non-finite is drawn.
    struct Case {
        float value;
        std::string answers;
    };
    const std::vector<Case> cases = {{INFINITY, "21\nd.b\n"}, {3e38f, "21\nd.b\n22\n10\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Viewer run;
        run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
        std::vector<float> values(24, 0.0f);
        values[3] = c.value; // the x of point 2
        plottest::write_b_file(run, "d.b", values, 8, 3);
        EXPECT_EQ(draw(run, "a.nopo", c.answers), 1) << run.listing();
        testsupport::expect_clean_run(run.listing(),
                                      {" %% ERREUR TRGEMM : DEFORMEE NON FINIE AU NOEUD      2\n"});
    }
}

TEST(PlotmxSpace, EdgesOfNoLengthAreReportedAndThePictureGoesOn) {
    // The cube flattened: its top face on its bottom face, the four vertical edges of no
    // length.
    std::string flat = cube_of_side("1.");
    for (const char* top :
         {"  5 5 0. 0. 1.", "  6 6 1. 0. 1.", "  7 7 1. 1. 1.", "  8 8 0. 1. 1."}) {
        std::string t = top;
        const std::size_t at = flat.find(t);
        ASSERT_NE(at, std::string::npos) << t;
        t.replace(t.size() - 2, 2, "0.");
        flat.replace(at, t.size(), t);
    }
    Viewer run;
    run.make("grid3x", "a.cmd", flat);
    ASSERT_EQ(draw(run, "a.nopo", ""), 0) << run.listing();
    testsupport::expect_clean_run(run.listing(), {});
    const std::string head = "  **WARNING DEFARV : L'ARETE NUMERO ";
    std::istringstream in(run.listing());
    int reported = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, head.size(), head) != 0) continue;
        ++reported;
        // The edge number (I6), its first vertex (I8) and its second vertex (I6).
        ASSERT_EQ(line.size(), head.size() + 6 + 11 + 8 + 16 + 6 + 22) << line;
        EXPECT_EQ(line.substr(head.size() + 6, 11), " D'ORIGINE ") << line;
        EXPECT_EQ(line.substr(head.size() + 25, 16), " ET D'EXTREMITE ") << line;
        EXPECT_EQ(line.substr(head.size() + 47), " EST DE LONGUEUR NULLE") << line;
        const int from = std::stoi(line.substr(head.size() + 17, 8)),
                  to = std::stoi(line.substr(head.size() + 41, 6));
        EXPECT_EQ(std::abs(from - to), 4) << line; // a vertical edge: vertex k and k + 4
    }
    EXPECT_GT(reported, 0) << run.listing();
    EXPECT_TRUE(ghostscript_reads(run));
}

TEST(PlotmxSpace, ABFileOfAnUnknownValueTypeIsRefused) {
    Viewer run;
    run.make("grid3x", "a.cmd", cubes("a.nopo", {FIRST}));
    move_along_x(run, "d.b", 8);
    // The value type (first word of the characteristics record, after its count) set to 7.
    std::ifstream in(run.path() + "/d.b", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Records: 12 words, 33 words, then the characteristics (11 words): marker and count.
    const std::size_t at = (4 + 48 + 4) + (4 + 132 + 4) + 4 + 4;
    ASSERT_GT(bytes.size(), at + 4);
    const std::int32_t seven = 7;
    bytes.replace(at, 4, reinterpret_cast<const char*>(&seven), 4);
    std::ofstream(run.path() + "/d.b", std::ios::binary) << bytes;
    EXPECT_EQ(draw(run, "a.nopo", "21\nd.b\n"), 1) << run.listing();
    testsupport::expect_clean_run(run.listing(), {" %% ERREUR TRGEMM : NTYP (B) :      7\n"});
}

} // namespace
