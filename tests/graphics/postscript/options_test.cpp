// Option lines of the PostScript device and of the hard copy: words, defaults, sizes, reports.
#include <gtest/gtest.h>

#include <string>

#include "graphics/postscript/options.h"
#include "tests/graphics/graphics_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// Both helpers parse one option text into a fresh PsOptions and keep what the parser printed in
// last_. The next call to ps or hc overwrites last_, so a report has to be checked before another
// text is parsed.
class Options : public GfxTest {
  protected:
    PsOptions ps(const std::string& text) {
        PsOptions o;
        // A first argument of 1 parses the text; the Help test passes 0 and gets the help instead.
        // 4096 is the colour count that the help line for gray quotes.
        last_ = printed([&] { psopts(1, text, o, 4096); });
        return o;
    }
    PsOptions hc(const std::string& text) {
        PsOptions o;
        last_ = printed([&] { hcopts(1, text, o); });
        return o;
    }
    std::string last_;
};

TEST_F(Options, Sizes) {
    // hx and hy are the sides as drawn. Without v the sheet lies on its side, so "x10   y15" ends
    // as 15 by 10, while "x10 y15 v" keeps 10 by 15.
    struct Case {
        const char* text;
        float hx, hy;
        bool small;
    } cases[] = {
        {"", 27.7f, 19.0f, false},    {"v", 19.0f, 27.7f, false},     {"x10 y15 v", 10, 15, false},
        {"x10   y15", 15, 10, false}, {"x50", 27.7f, 19.0f, false},   {"x0.5", 27.7f, 19.0f, true},
        {"a3", 40.0f, 27.7f, false},  {"WB3 v", 30.0f, 44.5f, false}, {"b4", 25.9f, 19.5f, false},
    };
    for (const auto& c : cases) {
        const PsOptions o = ps(c.text);
        EXPECT_FLOAT_EQ(o.hx, c.hx) << c.text;
        EXPECT_FLOAT_EQ(o.hy, c.hy) << c.text;
        // The flag is compared for equality, so the warning must also be absent where it is false.
        // x50 exceeds the sheet and falls back to 27.7 without this message; x0.5 falls back with
        // it.
        EXPECT_EQ(has_line(last_, " DESSIN TROP PETIT ON PREND LE FORMAT MAXI"), c.small) << c.text;
    }
}

TEST_F(Options, Defaults) {
    const PsOptions o = ps("");
    EXPECT_EQ(o.forma, "a4 ");
    EXPECT_TRUE(o.horiz && o.kadre && o.logo && o.dlf && o.imp && o.grisf && o.paper);
    EXPECT_FALSE(o.grist || o.fcolor);
    EXPECT_EQ(o.namfil, "/tmp/laser");
    // sizef counts only a name given by the f option, so it stays 0 although namfil holds the
    // default name.
    EXPECT_EQ(o.sizef, 0);
    EXPECT_TRUE(has_line(last_, " resultat de l'interpretation des parametres de")) << last_;
    EXPECT_TRUE(has_line(last_, "   \"\"")) << last_;
    EXPECT_TRUE(has_line(last_, " - format= a4 ")) << last_;
    // Eight digits are printed, and the float nearest 27.7 is 27.70000076, hence the final 1.
    EXPECT_TRUE(has_line(last_, " - xmax=      27.700001 cm.")) << last_;
    EXPECT_TRUE(has_line(last_, " - logo= T")) << last_;
    EXPECT_TRUE(has_line(last_, " - gris-traits= F")) << last_;
    EXPECT_TRUE(has_line(last_, " - size-filename= 0")) << last_;
}

TEST_F(Options, FileNames) {
    PsOptions o = ps("Fimage");
    EXPECT_EQ(o.namfil, "image");
    EXPECT_EQ(o.sizef, 5);
    // Naming a file turns deletion off; a later delete turns it on again, and a bare f leaves both
    // the name empty and deletion on.
    EXPECT_FALSE(o.dlf);
    EXPECT_TRUE(has_line(last_, " - FILENAME=\"image\"")) << last_;
    EXPECT_TRUE(ps("Fimage delete").dlf);
    o = ps("f");
    EXPECT_EQ(o.namfil, "");
    EXPECT_TRUE(o.dlf);
    EXPECT_EQ(ps("fone ftwo").namfil, "two");
    o = ps("printer:salle12 np");
    // The name is filled with blanks to 16 characters, here 7 letters and digits plus 9 blanks;
    // the report prints it without them.
    EXPECT_EQ(o.printer_name, "salle12         ");
    EXPECT_FALSE(o.imp);
    EXPECT_TRUE(has_line(last_, " - PRINTER=\"salle12\"")) << last_;
    // A printer name is cut to its 16 characters.
    EXPECT_EQ(ps("printer:abcdefghijklmnopqrstuvwxyz").printer_name, "abcdefghijklmnop");
}

TEST_F(Options, Keywords) {
    PsOptions o = ps("GRAY ncadre nlogo slide ndelete h np");
    EXPECT_TRUE(o.grist && o.grisf);
    EXPECT_FALSE(o.kadre || o.logo || o.paper || o.dlf || o.imp);
    o = ps("bw");
    // grisf is true by default, so this shows that bw clears it.
    EXPECT_FALSE(o.grist || o.grisf);
    o = ps("color bw"); // colour stays and forces both grey switches
    EXPECT_TRUE(o.fcolor && o.grist && o.grisf);
    // GRAY in capitals is accepted above, but the mixed form is not: it is reported and skipped,
    // and grist keeps its default.
    o = ps("Gray  logo");
    EXPECT_TRUE(has_line(last_, " \"Gray\"    option inconnue on la saute")) << last_;
    EXPECT_FALSE(o.grist);
}

TEST_F(Options, HardCopy) {
    PsOptions o = hc("");
    EXPECT_TRUE(o.gris && o.horiz && o.imp && o.dlf && o.paper);
    EXPECT_FALSE(o.fcolor || o.xdef || o.ydef);
    EXPECT_TRUE(has_line(last_, " - xmax=auto")) << last_;
    EXPECT_TRUE(has_line(last_, " resultat de l'interpretation des parametres de \"\"")) << last_;
    // logo and cadre are words of psopts only, so hcopts reports each of them and goes on.
    o = hc("logo cadre");
    EXPECT_TRUE(has_line(last_, " \"logo\"    option inconnue on la saute")) << last_;
    EXPECT_TRUE(has_line(last_, " \"cadre\"    option inconnue on la saute")) << last_;
    o = hc("color");
    EXPECT_FLOAT_EQ(o.hx, 26.1f);
    EXPECT_FLOAT_EQ(o.hy, 17.4f);
    EXPECT_FALSE(o.gris);
    EXPECT_TRUE(has_line(last_, " - marge=      3.5999999 cm.")) << last_;
    o = hc("color b4 x5");
    // x5 lands in hy because the sheet is horizontal, the same exchange of sides as in Sizes.
    EXPECT_FLOAT_EQ(o.hy, 5);
    EXPECT_TRUE(o.xdef);
    EXPECT_TRUE(has_line(last_, " - xmax=      25.900000 cm.")) << last_;
    o = hc("bw");
    EXPECT_FALSE(o.gris);
}

TEST_F(Options, Help) {
    PsOptions o;
    const std::string ps_help = printed([&] { psopts(0, "", o, 4096); });
    EXPECT_TRUE(has_line(ps_help, "                    Version du 17/6/1998")) << ps_help;
    EXPECT_TRUE(has_line(ps_help, "    gray    tout est en gris ( 4096 couleurs)")) << ps_help;
    EXPECT_TRUE(has_line(ps_help, " -> cadre   trace le cadre")) << ps_help;
    EXPECT_TRUE(has_line(ps_help, "  dans une feuille verticale de format A4, et il sera sauve "
                                  "dans le fichier \"image\""))
        << ps_help;
    EXPECT_EQ(o.namfil, "/tmp/laser"); // nothing else changes
    const std::string hc_help = printed([&] { hcopts(0, "", o); });
    // The hard copy help leaves out the version line and the logo, which only the device's own
    // help shows.
    EXPECT_FALSE(hc_help.find("Version du") != std::string::npos);
    EXPECT_FALSE(hc_help.find("logo") != std::string::npos);
    EXPECT_TRUE(has_line(hc_help, "       Si non definies, elles seront automatiques")) << hc_help;
    EXPECT_TRUE(has_line(hc_help, "    color   pour postscript couleur")) << hc_help;
}

} // namespace
