// Curved boundaries from end to end: curves compiled by COUR, lines placed on them, meshes
// saved with the curve texts and read back by INTR in a later run, whose lines then follow
// the reloaded curves. The saved files are read back by the tests' own record reader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "curve_run_fixture.h"

namespace {

using curvetest::RunDirectory;
using curvetest::SavedMesh;
using curvetest::text_word;
using curvetest::Words;

struct Point {
    float x, y;
};

// The nodes of a curved line are first placed on its chord, then moved along the normal of
// the chord (to its right) onto the curve. For the arcs of radius R from (R, 0) to (0, R)
// used here, the normal is (1, 1): a chord node (a, b) goes to (a + t, b + t) with
// (a + t)^2 + (b + t)^2 = R^2.
Point on_circle(float a, float b, float r) {
    const double s = a + b;
    const double t = (-s + std::sqrt(s * s - 2.0 * (a * a + b * b - double(r) * r))) / 2.0;
    return {static_cast<float>(a + t), static_cast<float>(b + t)};
}

// The nodes of a line of N nodes from (R, 0) to (0, R), on the circle of radius R.
std::vector<Point> arc_nodes(float r, int n) {
    std::vector<Point> p;
    for (int j = 0; j < n; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(n - 1);
        p.push_back(on_circle(r * (1 - u), r * u, r));
    }
    return p;
}

std::vector<Point> points_of(const SavedMesh& m) {
    std::vector<Point> p;
    for (std::size_t k = 0; k + 1 < m.coordinates.size(); k += 2)
        p.push_back({m.coordinates[k], m.coordinates[k + 1]});
    return p;
}

// Every expected point is one of the mesh's points, to 1e-4.
void expect_points_among(const std::vector<Point>& expected, const std::vector<Point>& got) {
    for (const Point& e : expected) {
        bool found = false;
        for (const Point& g : got)
            found = found || (std::fabs(g.x - e.x) < 1e-4F && std::fabs(g.y - e.y) < 1e-4F);
        EXPECT_TRUE(found) << "no point at (" << e.x << ", " << e.y << ")";
    }
}

// The points of a segment mesh of one line, in line order.
void expect_points(const std::vector<Point>& expected, const std::vector<Point>& got) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x, expected[k].x, 1e-4) << "point " << k + 1;
        EXPECT_NEAR(got[k].y, expected[k].y, 1e-4) << "point " << k + 1;
    }
}

// The sector of the annulus 1 < r < 2 in the first quadrant: the inner arc is curve 1, the
// outer arc curve 2, both compiled by COUR; QUAC meshes it with 4 x 2 quadrangles.
const std::string annulus = "'SECTEUR D ANNEAU'\n"
                            "COUR 1\n"
                            "C1(X,Y) = X*X + Y*Y - 1. ;\n"
                            "C2(X,Y) = X*X + Y*Y - 4. ;\n"
                            "FIN\n"
                            "POIN 1\n 4\n 1 1 1. 0.\n 2 2 2. 0.\n 3 3 0. 2.\n 4 4 0. 1.\n"
                            "LIGN 1\n 4\n"
                            " 1 3 1 2 11 0 1.\n"
                            " 2 5 2 3 2 1 1.\n"
                            " 3 3 3 4 13 0 1.\n"
                            " 4 5 1 4 1 1 1.\n"
                            "QUAC 1\n 1 1 4 1\n 1 2 3 4\n 3 1\n"
                            "SAUV 1\n 1 0 'anneau.nopo'\n"
                            "FIN\n";

// Points (1, 0), (0, 1), (R, 0), (0, R); a line of 5 nodes on curve 1 from point 1 to point 2
// and a line of 3 nodes on curve NC from point 3 to point 4, each meshed by BARR (levels 2
// and 3) and saved in arc1.nopo and arc2.nopo.
std::string two_arcs(const std::string& title, const std::string& before, int nc, float r) {
    const std::string rr = std::to_string(r);
    return "'" + title + "'\n" + before + "POIN 1\n 4\n 1 1 1. 0.\n 2 2 0. 1.\n 3 3 " + rr +
           " 0.\n 4 4 0. " + rr + "\n" + "LIGN 1\n 2\n 1 5 1 2 1 1 1.\n 2 3 3 4 " +
           std::to_string(nc) + " 1 1.\n" + "BARR 1\n 2 1 1 1\n 1\n" + "BARR 1\n 3 1 1 1\n 2\n" +
           "SAUV 1\n 2 0 'arc1.nopo'\nSAUV 1\n 3 0 'arc2.nopo'\nFIN\n";
}

const std::string reload = "INTR 1\n 1 'anneau.nopo'\n";

TEST(CurveRuns, AnnulusSectorOnTheCompiledCurves) {
    RunDirectory dir;
    ASSERT_EQ(dir.run({{"anneau.cmd", annulus}}), 0) << dir.listing();
    const SavedMesh m = curvetest::read_saved_mesh(dir.path() + "/anneau.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[8], 8);   // NQUA: 4 x 2 quadrangles
    EXPECT_EQ(m.nop2[14], 15); // NOE
    const std::vector<Point> got = points_of(m);
    ASSERT_EQ(got.size(), 15u);
    expect_points_among(arc_nodes(1, 5), got);
    expect_points_among(arc_nodes(2, 5), got);
    // Five points on each circle and none elsewhere near them.
    int inner = 0, outer = 0;
    for (const Point& p : got) {
        const float rad = std::hypot(p.x, p.y);
        inner += std::fabs(rad - 1) < 1e-4F;
        outer += std::fabs(rad - 2) < 1e-4F;
    }
    EXPECT_EQ(inner, 5);
    EXPECT_EQ(outer, 5);
}

// The CF tables of anneau.nopo after a run of the annulus file FILES times.
void expect_annulus_tables(int files) {
    RunDirectory dir;
    std::vector<std::pair<std::string, std::string>> run;
    for (int k = 1; k <= files; ++k)
        run.emplace_back("anneau" + std::to_string(k) + ".cmd", annulus);
    ASSERT_EQ(dir.run(run), 0) << dir.listing();
    const SavedMesh m = curvetest::read_saved_mesh(dir.path() + "/anneau.nopo");
    ASSERT_EQ(m.descriptor.size(), 32u);
    ASSERT_EQ(m.descriptor[31], 2);
    ASSERT_EQ(m.list.size(), 44u);
    ASSERT_EQ(m.tables.size(), 2u);
    // Each line recorded without its blanks, four characters a word, the last word padded:
    // "C1(X,Y)=X*X+Y*Y-1.;" is 19 characters in 5 words. The table holds the line count, the
    // word count of the line, then its words, each count written as four characters.
    const char* texts[] = {"C1(X,Y)=X*X+Y*Y-1.; ", "C2(X,Y)=X*X+Y*Y-4.; "};
    const char* names[] = {"CF01", "CF02"};
    for (std::size_t e = 0; e < 2; ++e) {
        const Words entry(m.list.begin() + static_cast<long>(22 * e),
                          m.list.begin() + static_cast<long>(22 * e + 22));
        EXPECT_EQ(entry[0], text_word(names[e]));
        EXPECT_EQ(entry[2], 7);
        EXPECT_EQ(entry[3], 4);
        const std::string title = "COURBE ASSOCIEE :      " + std::to_string(e + 1);
        EXPECT_EQ(curvetest::word_text(entry, 4, 18), title + std::string(72 - title.size(), ' '));
        const Words& t = m.tables[e];
        ASSERT_EQ(t.size(), 7u);
        EXPECT_EQ(curvetest::word_text(t, 0, 2), "   1   5");
        EXPECT_EQ(curvetest::word_text(t, 2, 5), texts[e]);
    }
}

TEST(CurveRuns, SavedMeshCarriesOneTextTablePerCurve) {
    // Once, and twice in one run: the end of the first file frees the curves and the formula
    // tables, and the second file's COUR starts them again, with a new curve-record file.
    for (int files = 1; files <= 2; ++files) {
        SCOPED_TRACE(files);
        expect_annulus_tables(files);
    }
}

TEST(CurveRuns, LaterRunFollowsTheReloadedCurves) {
    RunDirectory dir;
    ASSERT_EQ(dir.run({{"anneau.cmd", annulus}}), 0) << dir.listing();
    // A new run reads the mesh back: its curves 1 and 2 are compiled again, and the lines on
    // them are placed on the circles.
    ASSERT_EQ(dir.run({{"arcs.cmd", two_arcs("ARCS RELUS", reload, 2, 2)}}), 0) << dir.listing();
    const SavedMesh one = curvetest::read_saved_mesh(dir.path() + "/arc1.nopo");
    expect_points(arc_nodes(1, 5), points_of(one));
    const SavedMesh two = curvetest::read_saved_mesh(dir.path() + "/arc2.nopo");
    expect_points(arc_nodes(2, 3), points_of(two));
    // The texts read back are not recorded again: the new meshes carry no curve table.
    ASSERT_EQ(one.descriptor.size(), 32u);
    EXPECT_EQ(one.descriptor[31], 0);

    // Without the mesh read back, the same lines call the user boundary routine, which this
    // program does not provide.
    EXPECT_NE(dir.run({{"sans.cmd", two_arcs("SANS COURBES", "", 2, 2)}}), 0);
    EXPECT_NE(dir.listing().find(" ** ERREUR FFRONT: SUBROUTINE A PROGRAMMER PAR L'UTILISATEUR"),
              std::string::npos)
        << dir.listing();
}

// The curve table through a sequence of COUR and INTR in one command file, before lines on
// curve 1 (5 nodes from (1, 0) to (0, 1)) and on curve NC (3 nodes from (R, 0) to (0, R)).
// anneau.nopo carries curves 1 (radius 1) and 2 (radius 2); carre.nopo no curve.
TEST(CurveRuns, CurveTableThroughCourAndIntr) {
    struct Case {
        const char* what;
        const char* before; // the keywords before POIN
        int nc;
        float r;
        // Curve tables attached to the second mesh saved: one per curve that the COUR blocks
        // of the file defined, and, once COUR records, one per curve read back after it.
        std::int32_t attached;
        // The text saved for curve 1, that of the definition in force ("" for none saved).
        const char* cf01;
    };
    const Case cases[] = {
        // A mesh without curves leaves the curves of COUR in force.
        {"COUR, then INTR of a mesh without curves",
         "COUR 0\nC1(X,Y) = X*X + Y*Y - 1. ;\nC2(X,Y) = X*X + Y*Y - 4. ;\nFIN\n"
         "INTR 0 1 'carre.nopo'\n",
         2, 2, 2, "C1(X,Y)=X*X+Y*Y-1.; "},
        // A COUR after curves read back adds to them.
        {"INTR of a mesh with curves, then COUR",
         "INTR 0 1 'anneau.nopo'\nCOUR 0\nC3(X,Y) = X*X + Y*Y - 9. ;\nFIN\n", 3, 3, 1, ""},
        // Curves read back replace those of COUR with the same numbers and keep the others;
        // the mesh saved then carries the texts of the curves read back, curve 1 that of radius
        // 1 in force.
        {"COUR, then INTR of a mesh with the same curve number",
         "COUR 0\nC1(X,Y) = X*X + Y*Y - 9. ;\nC3(X,Y) = X*X + Y*Y - 9. ;\nFIN\n"
         "INTR 0 1 'anneau.nopo'\n",
         3, 3, 3, "C1(X,Y)=X*X+Y*Y-1.; "},
        // Two COUR blocks in one file: the second adds to the first.
        {"two COUR blocks",
         "COUR 0\nC1(X,Y) = X*X + Y*Y - 1. ;\nFIN\nCOUR 0\nC2(X,Y) = X*X + Y*Y - 4. ;\nFIN\n", 2, 2,
         2, "C1(X,Y)=X*X+Y*Y-1.; "},
        // Two meshes read back: the second, without curves, leaves those of the first.
        {"INTR with curves, then INTR without", "INTR 0 1 'anneau.nopo'\nINTR 0 4 'carre.nopo'\n",
         2, 2, 0, ""},
    };
    const std::string square = "'CARRE'\nOBJE 0 1 3 0\nSAUV 0 1 0 'carre.nopo'\nFIN\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunDirectory dir;
        ASSERT_EQ(dir.run({{"anneau.cmd", annulus}, {"carre.cmd", square}}), 0) << dir.listing();
        ASSERT_EQ(dir.run({{"arcs.cmd", two_arcs("SUITE", c.before, c.nc, c.r)}}), 0)
            << dir.listing();
        const SavedMesh one = curvetest::read_saved_mesh(dir.path() + "/arc1.nopo");
        expect_points(arc_nodes(1, 5), points_of(one));
        const SavedMesh two = curvetest::read_saved_mesh(dir.path() + "/arc2.nopo");
        expect_points(arc_nodes(c.r, 3), points_of(two));
        ASSERT_EQ(two.descriptor.size(), 32u);
        EXPECT_EQ(two.descriptor[31], c.attached);
        std::string cf01;
        for (std::size_t e = 0; e < two.tables.size() && 22 * e < two.list.size(); ++e)
            if (two.list[22 * e] == text_word("CF01") && two.tables[e].size() == 7)
                cf01 = curvetest::word_text(two.tables[e], 2, 5);
        EXPECT_EQ(cf01, c.cf01);
    }
}

TEST(CurveRuns, DamagedCurveTableIsReportedAndTheFileGoesOn) {
    RunDirectory dir;
    ASSERT_EQ(dir.run({{"anneau.cmd", annulus}}), 0) << dir.listing();
    // The line count of CF01 ("   1") made unreadable.
    const std::string path = dir.path() + "/anneau.nopo";
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find("   1   5C1(X");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 4, "ABCD");
    std::ofstream(path, std::ios::binary) << bytes;
    // The texts stop at the damaged table; the keywords after INTR are still read as such.
    const std::string file = "'RELU'\nINTR 0 1 'anneau.nopo'\nPOIN 4\n 1\n 1 1 0. 0.\nFIN\n";
    EXPECT_EQ(dir.run({{"relu.cmd", file}}), 0) << dir.listing();
    EXPECT_NE(dir.listing().find(" ERREUR 100 GENCOU READ INTERNE DE BUFF; \"ABCD\""),
              std::string::npos)
        << dir.listing();
    EXPECT_NE(dir.listing().find(" LES     1 POINTS CARACTERISTIQUES DU MAILLAGE"),
              std::string::npos)
        << dir.listing();
}

TEST(CurveRuns, ModesOfConstantsTravelWithTheTexts) {
    RunDirectory dir;
    // Curve 1 compiled in the mode FORTRAN (real constants written with their point), curve 2
    // back in the mode REAL (integer constants taken as reals), saved with a catalogue mesh.
    const std::string modes = "'MODES'\nCOUR 0\nMODE FORTRAN ;\nC1(X,Y) = X*X + Y*Y - 1. ;\n"
                              "MODE REAL ;\nC2(X,Y) = X*X + Y*Y - 4 ;\nFIN\n"
                              "OBJE 0 1 3 0\nSAUV 0 1 0 'modes.nopo'\nFIN\n";
    ASSERT_EQ(dir.run({{"modes.cmd", modes}}), 0) << dir.listing();
    ASSERT_EQ(dir.run({{"arcs.cmd", two_arcs("MODES RELUS", "INTR 0 1 'modes.nopo'\n", 2, 2)}}), 0)
        << dir.listing();
    expect_points(arc_nodes(1, 5),
                  points_of(curvetest::read_saved_mesh(dir.path() + "/arc1.nopo")));
    expect_points(arc_nodes(2, 3),
                  points_of(curvetest::read_saved_mesh(dir.path() + "/arc2.nopo")));
}

TEST(CurveRuns, CompileErrorStopsTheRun) {
    RunDirectory dir;
    const std::string bad = "'FAUTE'\nCOUR 0\nC1(X,Y) = X*X + * Y ;\nFIN\n"
                            "POIN 3\n 1\n 1 1 0. 0.\nFIN\n";
    EXPECT_EQ(dir.run({{"faute.cmd", bad}}), 1);
    EXPECT_NE(dir.listing().find(" FONCOR: PAS ASSEZ D OPERANDES"), std::string::npos)
        << dir.listing();
    // Nothing after the COUR block is run.
    EXPECT_EQ(dir.listing().find("POINTS CARACTERISTIQUES"), std::string::npos) << dir.listing();
}

TEST(CurveRuns, CourWithoutFinAtTheEndOfTheFileStops) {
    // The definitions run on past the end of the command file into the terminal's answers:
    // its "F" is read as a name, and the end of the terminal's input stops the program.
    RunDirectory dir;
    EXPECT_EQ(dir.run({{"sansfin.cmd", "'SANS FIN'\nCOUR 0\nC1(X,Y) = X*X + Y*Y - 1. ;\n"}}), 1);
    const std::string tail =
        " FATAL ERROR :FIN DE FICHIER SUR SDT INPUT\n STOP SUBROUTINE LIBLIG\n";
    ASSERT_GE(dir.listing().size(), tail.size());
    EXPECT_EQ(dir.listing().substr(dir.listing().size() - tail.size()), tail) << dir.listing();
    EXPECT_EQ(dir.listing().find("FONERR"), std::string::npos) << dir.listing();
}

} // namespace
