// plotmx drawing meshes in space into PostScript files: the wire drawings of one and two
// hexahedra, the faces painted from the farthest, the topology check of the surface, the
// numbers and the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    std::ifstream in(run.path() + "/dessin.ps");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
        // Nothing to draw: the first picture only checks the surface, not even the triad.
        {{FIRST, SECOND}, "50\n0\n", -TRIAD},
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

} // namespace
