// plotmx on an X11 window of a virtual X server: the keys of the plane loop and a node moved
// by two clicks, saved at the end of the run and read back from the new file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "xvfb_run_fixture.h"

namespace {

using plottest::trimmed;
using plottest::XViewer;
using testsupport::expect_clean_run;

// Keys and clicks go through the server's pointer (a key sent to the window itself would come
// without the pointer's position).
// The window pixel of the centre of the picture frame: the left 70% of the window with the
// legend shown, the whole height.
std::string centre(const XViewer& run, int dx = 0, int dy = 0) {
    return std::to_string(run.width() * 35 / 100 + dx) + " " +
           std::to_string(run.height() / 2 + dy);
}

// AFTER is the square BEFORE with only its centre point (1, 1) moved, both coordinates up
// (WAY 1) or down (WAY -1); the elements are the same.
void expect_centre_moved(const testsupport::SavedNopo& before, const testsupport::SavedNopo& after,
                         int way) {
    ASSERT_EQ(after.coordinates.size(), before.coordinates.size());
    int changed = 0;
    for (std::size_t k = 0; k < before.coordinates.size(); k += 2) {
        if (after.coordinates[k] == before.coordinates[k] &&
            after.coordinates[k + 1] == before.coordinates[k + 1])
            continue;
        ++changed;
        EXPECT_EQ(before.coordinates[k], 1.0f);
        EXPECT_EQ(before.coordinates[k + 1], 1.0f);
        EXPECT_GT(way * (after.coordinates[k] - 1.0f), 0.0f);
        EXPECT_GT(way * (after.coordinates[k + 1] - 1.0f), 0.0f);
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(after.nop5, before.nop5);
}

TEST(PlotmxX11, KeysOfThePlaneLoop) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_TRUE(run.start_server());
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\nFIN\n")) << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run) + " key question");
    run.xdotool("key 2");
    run.xdotool("key 3");
    run.xdotool("key 3");
    run.xdotool("key 4");
    run.xdotool("key m");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    expect_clean_run(out, {" 0 : FINIR\n 1 : CONTINUER  ==> RETOUR MENU GENERAL\n",
                           " 7 : BOUGER LE POINT DESIGNE\n", "MAUVAIS CHOIX RECOMMENCEZ!  109m\n",
                           " -- TRACE : 0"});
}

TEST(PlotmxX11, ANodeMovedIsSavedInANewFile) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    const testsupport::SavedNopo before = testsupport::read_nopo_file(run.path() + "/carre.nopo");
    ASSERT_TRUE(run.start_server());
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\nFIN\nOUI\nbouge.nopo\n"))
        << run.wait(5) << run.xlisting();
    // The centre point of the square is the only one off the boundary: picked by key 7,
    // moved a little by a click.
    run.xdotool("mousemove --window %W " + centre(run) + " key 7");
    run.xdotool("mousemove --window %W " + centre(run, 8, -8) + " click 1");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    expect_clean_run(out, {" ANCIENNES COORDONNEES :       1.0000000      1.0000000\n",
                           " NOUVELLES COORDONNEES :",
                           "  -- SAUVER LES MODIFICATIONS POUR carre.nopo (OUI-NON) ?\n",
                           "      NOM DU NOUVEAU FICHIER DE MAILLAGE       ?\n"
                           "  ** SAUVEGARDE SUR LE FICHIER :     bouge.nopo"});
    // Only the centre point moves: to the right and up.
    expect_centre_moved(before, testsupport::read_nopo_file(run.path() + "/bouge.nopo"), 1);
}

TEST(PlotmxX11, EachMovedMeshIsOfferedNoKeepsTheFileYesSavesTheMove) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    run.copy("carre.nopo", "carre2.nopo");
    const testsupport::SavedNopo before = testsupport::read_nopo_file(run.path() + "/carre.nopo");
    ASSERT_TRUE(run.start_server());
    // The centre point moved in the first mesh (up and right), then in the second one chosen
    // by item 20 (down and left); the first move is not kept, the second is saved.
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\n20\ncarre2.nopo\n0\nFIN\nNON\nOUI\nbouge.nopo\n"))
        << run.wait(5) << run.xlisting();
    for (const int d : {8, -8}) {
        run.xdotool("mousemove --window %W " + centre(run) + " key 7");
        run.xdotool("mousemove --window %W " + centre(run, d, -d) + " click 1");
        run.xdotool("key 1");
    }
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    expect_clean_run(out, {" NOUVELLES COORDONNEES :", " NOUVELLES COORDONNEES :",
                           "  -- SAUVER LES MODIFICATIONS POUR carre.nopo (OUI-NON) ?\n"
                           "  -- SAUVER LES MODIFICATIONS POUR carre2.nopo (OUI-NON) ?\n"
                           "      NOM DU NOUVEAU FICHIER DE MAILLAGE       ?\n"
                           "  ** SAUVEGARDE SUR LE FICHIER :     bouge.nopo"});
    EXPECT_EQ(plottest::count(out, "SAUVEGARDE SUR LE FICHIER"), 1) << out;
    // Neither file read is written; the new file holds the move of the second mesh only.
    EXPECT_EQ(testsupport::read_nopo_file(run.path() + "/carre.nopo").coordinates,
              before.coordinates);
    EXPECT_EQ(testsupport::read_nopo_file(run.path() + "/carre2.nopo").coordinates,
              before.coordinates);
    expect_centre_moved(before, testsupport::read_nopo_file(run.path() + "/bouge.nopo"), -1);
}

TEST(PlotmxX11, AMoveFarBeyondTheMeshIsRefusedAndTheMeshStaysRight) {
    XViewer run;
    run.make_example("grid2x", "trih_plaque_trou.cmd");
    ASSERT_TRUE(run.start_server());
    // The window typed by key M reaches 1e30: the point picked by key 7 is taken to a place
    // near (6e29, 6e29), where the elements around it turn over. Then the area check.
    ASSERT_TRUE(run.start("-1\nplaque.nopo\n0\n0 0 1e30 1e30\n31\n6\n7\nNON\nFIN\n"))
        << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run) + " key M");
    run.xdotool("key 7");
    run.xdotool("mousemove --window %W " + centre(run, 40, -40) + " click 1");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    expect_clean_run(out,
                     {" -- XMIN =    0.000000E+00 YMIN =    0.000000E+00 XMAX =    0.100000E+31",
                      " ANCIENNES COORDONNEES :", "  ** INFO GEODET : TEST OK\n"});
    // The pick was a point that may move; its move was refused and nothing is to be saved.
    EXPECT_EQ(out.find("NON MODIFIABLE"), std::string::npos) << out;
    EXPECT_EQ(out.find("NOUVELLES COORDONNEES"), std::string::npos) << out;
    EXPECT_EQ(out.find("SAUVER"), std::string::npos) << out;
}

TEST(PlotmxX11, ABoundaryPointIsNotMoved) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_TRUE(run.start_server());
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\nFIN\n")) << run.wait(5) << run.xlisting();
    // A click far left of the square picks a point of its left side.
    run.xdotool("mousemove --window %W 5 " + std::to_string(run.height() / 2) + " key 7");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    EXPECT_NE(out.find(" ANCIENNES COORDONNEES :"), std::string::npos) << out;
    EXPECT_EQ(out.find("NOUVELLES"), std::string::npos) << out;
    // Nothing was moved: no save question.
    EXPECT_EQ(out.find("SAUVER"), std::string::npos) << out;
}

} // namespace

namespace {

TEST(PlotmxX11, ASoftCopyDrawsThePictureIntoAPostScriptFile) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    ASSERT_TRUE(run.start_server());
    // Key 8 asks for the copy device on the standard input, then the screen comes back.
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\n2\nfcopie np ndelete color\nFIN\n"))
        << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run) + " key 8");
    run.xdotool("key 4");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    std::ifstream in(run.path() + "/copie.ps");
    std::stringstream s;
    s << in.rdbuf();
    const std::string ps = s.str();
    const std::size_t from = ps.find("%  Dessin :"), to = ps.find("DEBUT LIMITS");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << ps << run.xlisting();
    // The twelve edges of the 2 x 2 quadrangles.
    EXPECT_EQ(plottest::count(ps.substr(from, to - from), " sgm\n"), 12);
    // The screen colours are loaded again after the copy.
    EXPECT_GE(plottest::count(run.xlisting(), "INICOL:"), 3) << run.xlisting();
}

} // namespace

namespace {

TEST(PlotmxX11, AFaultAfterANodeMoveFirstOffersToSaveTheMesh) {
    XViewer run;
    run.make_example("grid2x", "quac_carre.cmd");
    // A B file with no value per node stops the run: the moved node is saved first.
    plottest::write_b_file(run, "vide.b", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, 0);
    ASSERT_TRUE(run.start_server());
    ASSERT_TRUE(run.start("-1\ncarre.nopo\n0\n21\nvide.b\nOUI\nsauve.nopo\n"))
        << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run) + " key 7");
    run.xdotool("mousemove --window %W " + centre(run, -8, 8) + " click 1");
    run.xdotool("key 1");
    ASSERT_EQ(run.wait(60), 1) << run.xlisting();
    expect_clean_run(trimmed(run.xlisting()),
                     {" ND = 0 : PLOTMX NE CONVIENT PAS\n"
                      "  -- SAUVER LES MODIFICATIONS POUR carre.nopo (OUI-NON) ?\n",
                      "  ** SAUVEGARDE SUR LE FICHIER :     sauve.nopo"});
    const testsupport::SavedNopo after = testsupport::read_nopo_file(run.path() + "/sauve.nopo");
    const testsupport::SavedNopo before = testsupport::read_nopo_file(run.path() + "/carre.nopo");
    EXPECT_NE(after.coordinates, before.coordinates);
}

TEST(PlotmxX11, KeysOfTheSpaceLoop) {
    XViewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_TRUE(run.start_server());
    // The section is typed with its bounds reversed; the second section shows them stored.
    ASSERT_TRUE(run.start("-1\ndeux_cubes.nopo\n0\n20 0.5\n1 30\n"))
        << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run) + " key question");
    for (const char* key : {"D", "G", "H", "B", "plus", "minus", "2", "3", "4", "x"})
        run.xdotool(std::string("key ") + key);
    run.xdotool("key 6");
    run.xdotool("key 6");
    // The zoom by two picks: '5' at two corners of a rectangle around the centre.
    run.xdotool("mousemove --window %W " + centre(run, -40, -30) + " key 5");
    run.xdotool("mousemove --window %W " + centre(run, 40, 30) + " key 5");
    run.xdotool("key 0");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    expect_clean_run(out, {" D : ROTATION VERS LA DROITE\n", "MAUVAIS CHOIX RECOMMENCEZ!  120x\n",
                           "  SECTION 1 , D1 ?\n  SECTION 2 , D2 ?\n"});
    // The second section question shows the first one stored smaller bound first.
    const std::size_t second = out.rfind(" D1 :");
    ASSERT_NE(second, std::string::npos);
    std::istringstream line(out.substr(second + 5));
    float d1 = 0, d2 = 0;
    std::string label;
    line >> d1 >> label >> label >> d2;
    EXPECT_FLOAT_EQ(d1, 0.5f) << out;
    EXPECT_FLOAT_EQ(d2, 20.0f) << out;
}

} // namespace

namespace {

// The texts of a PostScript file of the run directory, in their order.
std::vector<std::string> ps_texts(const XViewer& run, const std::string& file) {
    return plottest::ps_strings(plottest::file_text(run.path() + "/" + file));
}
// The text that follows LABEL among TEXTS ("" when LABEL is missing).
std::string after(const std::vector<std::string>& texts, const std::string& label) {
    for (std::size_t k = 0; k + 1 < texts.size(); ++k)
        if (texts[k] == label) return texts[k + 1];
    return "";
}

TEST(PlotmxX11, ASoftCopyInSpaceDrawsTheViewShown) {
    XViewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_TRUE(run.start_server());
    // Each key 8 asks for its copy device on the standard input.
    ASSERT_TRUE(run.start("-1\ndeux_cubes.nopo\n0\n2\nfcopa np ndelete color\n"
                          "2\nfcopb np ndelete color\n2\nfcopc np ndelete color\n"))
        << run.wait(5) << run.xlisting();
    // A turn to the right (view 2), its copy; a zoom about the centre of the picture (view 3),
    // its copy; back to view 1 and its copy.
    run.xdotool("mousemove --window %W " + centre(run) + " key D");
    run.xdotool("key 8");
    ASSERT_TRUE(run.window_again()) << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run, -60, -40) + " key 5");
    run.xdotool("mousemove --window %W " + centre(run, 60, 40) + " key 5");
    run.xdotool("key 8");
    run.xdotool("key 3");
    run.xdotool("key 3");
    run.xdotool("key 8");
    run.xdotool("key 0");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    expect_clean_run(trimmed(run.xlisting()), {});
    const std::string spherical = "OBSERVATEUR SPHERIQUE   :  ",
                      aperture = "OUVERTURE :                ";
    const auto a = ps_texts(run, "copa.ps"), b = ps_texts(run, "copb.ps"),
               c = ps_texts(run, "copc.ps");
    // The two cubes seen by the angles 30, 30, 10 degrees, turned right by 20 degrees: from
    // their centre at the distance where the half diagonal sqrt(6) / 2 fills the aperture,
    // 1.2247 / sin(10 degrees) = 7.053.
    EXPECT_EQ(after(a, spherical), "  50.0      30.0      7.05       ");
    EXPECT_EQ(after(a, aperture), "  10.0    ");
    // The zoom keeps the direction and the distance of the view it was picked on and
    // narrows the aperture.
    EXPECT_EQ(after(b, spherical), after(a, spherical));
    EXPECT_NE(after(b, aperture), after(a, aperture));
    EXPECT_FALSE(after(b, aperture).empty());
    // The copies left the view number alone: two steps back from view 3 is view 1.
    EXPECT_EQ(after(c, spherical), "  30.0      30.0      7.05       ");
    // The copy carries the whole picture: the mesh, the information and numbers boxes.
    for (const auto* t : {&a, &b, &c}) {
        EXPECT_EQ(after(*t, "POINT MAXIMAL      :"), "  2.00      1.00      1.00       ");
        EXPECT_EQ(after(*t, "     2   VOLUMES "), "     2   HEXAEDRES       ");
    }
}

TEST(PlotmxX11, AZoomOfNoWidthKeepsAUsableView) {
    XViewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_TRUE(run.start_server());
    ASSERT_TRUE(run.start("-1\ndeux_cubes.nopo\n0\n2\nfcopie np ndelete color\n"))
        << run.wait(5) << run.xlisting();
    // Both corners of the zoom picked at the same place: a rectangle of no width.
    run.xdotool("mousemove --window %W " + centre(run) + " key 5");
    run.xdotool("key 5");
    run.xdotool("key 8");
    run.xdotool("key 0");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    expect_clean_run(trimmed(run.xlisting()), {});
    const auto texts = ps_texts(run, "copie.ps");
    // The aperture falls back to 0.2 radian; the view stays where it was looked at.
    EXPECT_EQ(after(texts, "OUVERTURE :                "), "  11.5    ");
    EXPECT_EQ(after(texts, "OBSERVATEUR SPHERIQUE   :  "), "  30.0      30.0      7.05       ");
    for (const auto& t : texts) {
        EXPECT_EQ(t.find("NaN"), std::string::npos) << t;
        EXPECT_EQ(t.find("Inf"), std::string::npos) << t;
        EXPECT_EQ(t.find('*'), std::string::npos) << t;
    }
}

TEST(PlotmxX11, OddSectionsAndDistancesKeepTheViewFinite) {
    XViewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_TRUE(run.start_server());
    // Four sections, each followed by a soft copy: equal bounds, both 0, both negative, and
    // bounds at the ends of the reals typed the wrong way round; then the distance doubled
    // until it passes the largest real, and halved until it vanishes.
    std::string answers = "-1\ndeux_cubes.nopo\n0\n";
    const std::vector<std::string> sections = {"5 5", "0 0", "-3 -1", "1e30 -1e30"};
    for (std::size_t k = 0; k < sections.size(); ++k)
        answers += sections[k] + "\n2\nfsec" + std::to_string(k) + " np ndelete color\n";
    answers += "2\nffar np ndelete color\n2\nfnear np ndelete color\n";
    ASSERT_TRUE(run.start(answers)) << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run));
    for (std::size_t k = 0; k < sections.size(); ++k) {
        run.xdotool("key 6");
        run.xdotool("key 8");
        ASSERT_TRUE(run.window_again()) << run.wait(5) << run.xlisting();
        run.xdotool("mousemove --window %W " + centre(run));
    }
    run.xdotool("key --delay 20 --repeat 140 minus");
    run.xdotool("key 8");
    ASSERT_TRUE(run.window_again()) << run.wait(5) << run.xlisting();
    run.xdotool("mousemove --window %W " + centre(run));
    run.xdotool("key --delay 20 --repeat 300 plus");
    run.xdotool("key 8");
    ASSERT_TRUE(run.window_again()) << run.wait(5) << run.xlisting();
    run.xdotool("key 0");
    ASSERT_EQ(run.wait(120), 0) << run.xlisting();
    const std::string out = trimmed(run.xlisting());
    // Each section question shows the bounds stored by the one before, smaller first.
    expect_clean_run(out, {" D1 :", " D1 :       5.0000000 D2 :       5.0000000",
                           " D1 :       0.0000000 D2 :       0.0000000",
                           " D1 :      -3.0000000 D2 :      -1.0000000"});
    for (const std::string name : {"sec0", "sec1", "sec2", "sec3", "far", "near"}) {
        SCOPED_TRACE(name);
        const std::string ps = plottest::file_text(run.path() + "/" + name + ".ps");
        ASSERT_FALSE(ps.empty());
        for (const char* bad : {"NaN", "Infinity", "nan", "inf"})
            EXPECT_EQ(ps.find(bad), std::string::npos) << bad;
        for (const auto& t : ps_texts(run, name + ".ps"))
            EXPECT_EQ(t.find('*'), std::string::npos) << t;
    }
    // The last section is kept in order in the views that follow.
    EXPECT_EQ(after(ps_texts(run, "far.ps"), "OUVERTURE :                "), "  10.0    ");
}

TEST(PlotmxX11, TheRingOfViewsAndAZoomLeftForAnotherKey) {
    XViewer run;
    run.make_example("grid3x", "grid3x_deux_cubes.cmd");
    ASSERT_TRUE(run.start_server());
    std::string answers = "-1\ndeux_cubes.nopo\n0\n";
    for (const char* name : {"a", "b", "c", "d"})
        answers += std::string("2\nfring") + name + " np ndelete color\n";
    ASSERT_TRUE(run.start(answers)) << run.wait(5) << run.xlisting();
    auto copy = [&] {
        run.xdotool("key 8");
        ASSERT_TRUE(run.window_again()) << run.wait(5) << run.xlisting();
        run.xdotool("mousemove --window %W " + centre(run));
    };
    run.xdotool("mousemove --window %W " + centre(run));
    // Four turns to the right fill views 2 to 5 with longitudes 50, 70, 90 and 110 degrees.
    for (int k = 0; k < 4; ++k)
        run.xdotool("key D");
    run.xdotool("key 2"); // after view 5, view 1
    copy();
    run.xdotool("key 3"); // before view 1, view 5
    copy();
    run.xdotool("key 2");
    // A zoom begun and left for the key 2 at its second corner: only the next view.
    run.xdotool("mousemove --window %W " + centre(run, -40, -30) + " key 5");
    run.xdotool("mousemove --window %W " + centre(run, 40, 30) + " key 2");
    copy();
    run.xdotool("key 3");
    copy();
    run.xdotool("key 0");
    ASSERT_EQ(run.wait(60), 0) << run.xlisting();
    expect_clean_run(trimmed(run.xlisting()), {});
    const std::string spherical = "OBSERVATEUR SPHERIQUE   :  ",
                      aperture = "OUVERTURE :                ";
    struct Case {
        const char* file;
        std::string longitude;
    };
    for (const Case& c : {Case{"ringa.ps", "  30.0    "}, Case{"ringb.ps", "  110.    "},
                          Case{"ringc.ps", "  50.0    "}, Case{"ringd.ps", "  30.0    "}}) {
        SCOPED_TRACE(c.file);
        const auto t = ps_texts(run, c.file);
        EXPECT_EQ(after(t, spherical), c.longitude + "  30.0      7.05       ");
        EXPECT_EQ(after(t, aperture), "  10.0    ");
    }
}

} // namespace
