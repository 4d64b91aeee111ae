// The prolog. Every drawing procedure leaves the current path empty, so that the next one
// starts from nothing (a marker drawn with arc would otherwise join the previous point).
#include "graphics/postscript/prolog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/info.h"
#include "graphics/postscript/ps_text.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace gfx {

namespace {

void line(std::int32_t unit, std::string_view text) {
    rt::write_record(unit, text);
}

// Each element of the list becomes one record, so the commas decide where the lines of the file
// break. Two adjacent literals with no comma between them are joined by the compiler into one
// record, as "... translate} " and "def" are in the definition of matrice.
void lines(std::int32_t unit, std::initializer_list<std::string_view> texts) {
    for (auto t : texts)
        line(unit, t);
}

// The string has the width of the I2.2 field before the write, which fills it in place with a
// leading zero: 7 gives "07".
std::string two(std::int32_t v) {
    std::string s(2, ' ');
    rt::writei(s, "(I2.2)", v);
    return s;
}

// The year of a date from the system routine (years since 1900) in four digits.
std::string four_digit_year(std::int32_t since_1900) {
    std::string s(4, ' ');
    // With since_1900 = 124 the sum is 2024, written as "2024".
    rt::writei(s, "(I4.4)", since_1900 + 1900);
    return s;
}

// The Creator line and the banner both take the name from here, so both get it trimmed and passed
// through comment_text.
std::string user_name() {
    return comment_text(rt::trim(base::kinfo("UTILISATEUR")));
}

// The definitions of the procedures, in the order the prolog gives them.
void procedures(std::int32_t u) {
    // Names inside braces are looked up when a procedure runs, so matrice may use matini, echelle
    // and ccx, which initzeb defines later. Procedures with "n dict begin ... end" keep their
    // operands in a local dictionary; n must cover the names defined inside, so a new local needs
    // a larger n. The array police has 36 entries, which "36 mod" in ldf relies on, and typetrait
    // has five, which "5 mod" in dte relies on. The shift and zoom variables act in matrice but
    // not in matrice1, so they move the drawing and leave the frame in place.
    lines(
        u,
        {
            "/versionzeb",
            " (Zeb 3D couleur 3.04)",
            " def",
            "/ptcm  28.3464566929134 def",
            "/cm {ptcm mul} def",
            "% xmin xmax ymin ymax rec : the closed rectangle as a new path",
            "/rec {4 dict begin /y2 exch def /y1 exch def /x2 exch def /x1 exch def",
            "  newpath x1 y1 moveto x2 y1 lineto x2 y2 lineto x1 y2 lineto closepath end} def",
            "/police [/Courier /NewCenturySchlbk-Italic /Bookman-LightItalic /Helvetica",
            "  /Courier-Bold /Helvetica-Narrow-Bold /Courier-BoldOblique /Times-Italic",
            "  /Times-Bold /NewCenturySchlbk-Roman /Helvetica-Narrow-Oblique",
            "  /Bookman-DemiItalic /Symbol /Bookman-Demi /Helvetica-BoldOblique",
            "  /Bookman-Light /Helvetica-Oblique /AvantGarde-Book /AvantGarde-DemiOblique",
            "  /AvantGarde-BookOblique /AvantGarde-Demi /Helvetica-Narrow",
            "  /ZapfChancery-MediumItalic /Courier-Oblique /NewCenturySchlbk-BoldItalic",
            "  /Helvetica-Bold /Times-Roman /Times-BoldItalic /Helvetica-Narrow-BoldOblique",
            "  /NewCenturySchlbk-Bold /Palatino-Bold /Courier /Palatino-Italic",
            "  /Palatino-Roman /Palatino-BoldItalic /ZapfDingbats] def",
            "% font angle size ldf : font number font, rotated by angle degrees",
            "/ldf {3 dict begin /s exch def /a exch def /f exch def",
            "  police f 36 mod get findfont",
            "  [a cos s mul a sin s mul a sin neg s mul a cos s mul 0 0] makefont setfont end} def",
            "/stg {setgray} def",
            "/stc {setrgbcolor} def",
            "/matrice1 {matini setmatrix ccx cm ccy cm translate angle rotate",
            "  echelle cm dup scale hx -2 div hy -2 div translate} def",
            "/matrice {matini setmatrix ccx decalagexcm add cm ccy decalageycm add cm translate",
            "  angle rotate echelle cm dup scale zoomx zoomy scale hx -2 div hy -2 div translate} "
            "def",
            "/cadre {currentlinewidth 2 div /cw exch def cw neg hx cw add cw neg hy cw add rec} "
            "def",
            "/showcadre {gsave newpath matrice llx lly moveto urx lly lineto urx ury lineto",
            "  llx ury lineto closepath clip newpath matrice1",
            "  kadre {[] 0 setdash 0 setgray 0.05 setlinewidth cadre stroke} if newpath grestore} "
            "def",
            "/sgm {newpath 4 2 roll moveto lineto stroke} def",
            "/sge {4 copy gsave [] 0 setdash 1 setgray sgm grestore sgm} def",
            "/dc {currentrgbcolor mark} def",
            "/fc {setrgbcolor counttomark 2 idiv dup 0 gt",
            "  {newpath 1 sub 3 1 roll moveto {lineto} repeat closepath fill} {pop} ifelse",
            "  cleartomark setrgbcolor newpath} def",
            "/inc {cliprestore clipsave matrice 0 hx 0 hy rec clip newpath} def",
            "/hdc {inc rec clip newpath} def",
            "/aller {newpath 3 copy pop moveto} def",
            "/seg0 {4 dict begin /r exch def /y exch def /x exch def /w currentlinewidth def",
            "  r 0.1 mul setlinewidth newpath x r sub y moveto x r add y lineto stroke",
            "  w setlinewidth end} def",
            "/seg1 {5 dict begin /r exch def /y exch def /x exch def /w currentlinewidth def",
            "  /d r 0.70711 mul def r 0.1 mul setlinewidth newpath x d sub y d sub moveto",
            "  x d add y d add lineto stroke w setlinewidth end} def",
            "/seg2 {4 dict begin /r exch def /y exch def /x exch def /w currentlinewidth def",
            "  r 0.1 mul setlinewidth newpath x y r sub moveto x y r add lineto stroke",
            "  w setlinewidth end} def",
            "/seg3 {5 dict begin /r exch def /y exch def /x exch def /w currentlinewidth def",
            "  /d r 0.70711 mul def r 0.1 mul setlinewidth newpath x d sub y d add moveto",
            "  x d add y d sub lineto stroke w setlinewidth end} def",
            "/croixplus {3 copy seg0 seg2} def",
            "/croixx {3 copy seg1 seg3} def",
            "/croixetoile {3 copy croixplus croixx} def",
            "/rond {4 dict begin /r exch def /y exch def /x exch def /w currentlinewidth def",
            "  r 0.1 mul setlinewidth newpath x r add y moveto x y r 0 360 arc stroke",
            "  w setlinewidth end} def",
            "/rondfill  {0 360 arc fill} def",
            "% x y alpha (string) dwrstring : alpha 0 left, 0.5 centred, 1 right-aligned",
            "/dwrstring {4 dict begin /s exch def /a exch def /y exch def /x exch def",
            "  newpath x y moveto s stringwidth a neg mul exch a neg mul exch rmoveto s show",
            "  newpath end} def",
            "/cartouche {/dessin dessin 1 add def latex not logo and",
            "  {gsave matini setmatrix ptcm dup scale 1 0.65 moveto",
            "   police 2 get findfont 0.2 scalefont setfont versionzeb show ( ) show",
            "   usertime initCPU sub 1000 div 20 string cvs show (s) show",
            "   police 24 get findfont 0.35 scalefont setfont ( ) show texte show",
            "   ( Dessin  ) show dessin 20 string cvs show newpath grestore} if",
            "  /initCPU usertime def} def",
            "/typetrait [[] [0.05] [0.1 0.05] [0.05 0.05 .2 0.05] [0.05 0.02 .2 0.02 .05 .05]] def",
            "/dte {dup 0 ge {typetrait exch 5 mod get 0 setdash} {pop} ifelse",
            "  dup 0 ge {0.1 mul setlinewidth} {pop} ifelse} def",
            "/newdessin {showdessin {gsave showpage grestore showcadre cartouche} if} def",
            "/initzeb {gsave /initCPU usertime def /dessin 1 def /matini matrix currentmatrix def",
            "  latex",
            "  {/echelle hhx hx angle cos mul abs hy angle sin mul abs add div",
            "     hhy hx angle sin mul abs hy angle cos mul abs add div",
            "     2 copy gt {exch} if pop def",
            "   currentpoint ptcm div /ccy exch def ptcm div /ccx exch def}",
            "  {/echelle 1 def /ccx xpapier 2 div def /ccy ypapier 2 div def} ifelse",
            "  /xmin 0 def /xmax hx def /ymin 0 def /ymax hy def",
            "  /dessin 0 def matrice clippath pathbbox",
            "  /ury exch def /urx exch def /lly exch def /llx exch def newpath",
            "  showcadre cartouche clipsave inc} def",
            "/finzeb {grestore } def",
        });
}

} // namespace

// Builds the banner from the current date, time and user. inprfd puts the result in the variable
// texte, which cartouche shows under the drawing when logo is true and latex is false.
void signat(std::string& text, std::int32_t& n) {
    std::int32_t y = 0, mo = 0, d = 0;
    base::kinfodate(y, mo, d);
    const std::string heure = base::kinfo("HEURE");
    std::string user = user_name();
    // The name is cut before the banner is put together, so that a long one cannot crowd out the
    // date and time in front of it.
    if (user.size() > 40) user.resize(40);
    const std::string year = four_digit_year(y);
    // The time is split by position: "1435" on 5 March 2024 gives "le 05:03:2024 a 14h 35mn.",
    // followed by the user.
    text = "le " + two(d) + ":" + two(mo) + ":" + year + " a " + heure.substr(0, 2) + "h " +
           heure.substr(2, 2) + "mn.    Utilisateur: " + user;
    if (text.size() > 255) text.resize(255);
    // Taken after the cut, so n matches what text really holds.
    n = static_cast<std::int32_t>(text.size());
}

// The order of the output matters: header comments first, then the dictionary, the variables, the
// procedures, and last the call of initzeb, which executes with everything before it already
// defined.
void inprfd(std::int32_t u, bool kadre, bool logo, float hx, float hy, float angle, float xpapier,
            float ypapier) {
    std::int32_t y = 0, mo = 0, d = 0;
    base::kinfodate(y, mo, d);
    const std::string year = four_digit_year(y);
    // "%!" has to be the first characters of the file, since it is what marks it as PostScript.
    line(u, "%!");
    std::string creator = user_name();
    line(u, "%%Creator: " + rt::pad(creator, 50));
    line(u, "%%Title: ZEB version 3.04");
    line(u, "%%CreationDate: " + year + ":" + two(mo) + ":" + two(d));
    // The page count is not known yet. "(atend)" defers it to the trailer, where close_file writes
    // the real "%%Pages:" line.
    line(u, "%%Pages: (atend)");
    // The drawing area centred on the sheet, in points.
    const double a = static_cast<double>(angle) * 3.14159265358979 / 180.0;
    // W and H are the width and height of the upright box around the rotated drawing. At 90
    // degrees they swap: hx = 20 and hy = 10 give W = 10 and H = 20.
    const double W = hy * std::fabs(std::sin(a)) + hx * std::fabs(std::cos(a));
    const double H = hx * std::fabs(std::sin(a)) + hy * std::fabs(std::cos(a));
    const double k = 28.346457;
    // A conversion to a 32-bit integer is undefined for a value out of range, so the value is
    // limited first. Infinity and NaN become 0, because clamp would let a NaN through. The
    // fraction is dropped towards zero.
    auto cut = [](double v) {
        return static_cast<std::int32_t>(std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0);
    };
    // The 33 characters are one blank (1X) and four integers of eight columns.
    std::string box(33, ' ');
    // The corners are half the difference and half the sum of sheet and box. For W = 10 and H = 20
    // on a sheet of 21 by 29.7 cm they come to 155 137 439 704 points.
    rt::writei(box, "(1X,4I8)", cut((xpapier - W) * k / 2), cut((ypapier - H) * k / 2),
               cut((xpapier + W) * k / 2), cut((ypapier + H) * k / 2));
    line(u, "%%BoundingBox:" + box);
    lines(u, {"%%EndComments", "%", "% tex: macro pour insere de dessin zeb ",
              "% tex: %% -----------------------------------------",
              "% utiliser les macro defini dans zeb.tex et psfig.tex", "% "});
    // This dictionary receives the definitions below and stays open while the page lines run. Its
    // matching "end" is in the "finzeb end" that close_file writes.
    line(u, "100 dict begin");
    // These variables are set apart, ahead of the procedures, so that a user can edit them by hand
    // in the finished file. The procedures read them by name, so a changed value takes effect
    // without other edits.
    lines(u, {"%  debut des variables postscript modifiables",
              "%  ------------------------------------------",
              "%  decalage du dessin vers la droite et vers le haut, en cm",
              "  /decalagexcm 0. def", "  /decalageycm 0. def", "%  rotation du dessin en degres"});
    rt::writel(u, "  /angle ", angle, " def");
    // latex becomes true if the name is already defined when the file is read, whatever its value,
    // and false otherwise. showdessin is its opposite, so an included drawing does not execute
    // showpage and the enclosing document keeps control of the page.
    lines(u, {"%  agrandissement en x et en y", "  /zoomx 1. def", "  /zoomy 1. def",
              "  /latex dup where {pop true}{false} ifelse  def", "  /showdessin latex not def"});
    if (kadre)
        lines(u, {"%    BEGIN CADRE", "  /kadre true def", "%    END CADRE"});
    else
        line(u, "  /kadre false def");
    // The switch also depends on latex, so an included drawing shows no banner even when logo was
    // asked for.
    if (logo)
        lines(u, {"%    BEGIN LOGO", "  /logo latex not true and def", "%    END LOGO"});
    else
        line(u, "  /logo false def");
    lines(u, {"%  fin des variables postscript modifiables",
              "%  ------------------------------------------"});
    std::string banner;
    std::int32_t nb = 0;
    signat(banner, nb);
    std::int32_t ne = 0;
    // The banner becomes a PostScript string between parentheses, so it goes through spstg, as the
    // texts of the driver do.
    line(u, "  /texte ( " + spstg(banner, ne) + " ) def");
    // matrice, inc and initzeb read hx and hy, in cm, as the size of the drawing area. xpapier and
    // ypapier serve only to centre it on the sheet when latex is false.
    rt::writel(u, "  /hx ", hx, " def");
    rt::writel(u, "  /hy ", hy, " def");
    rt::writel(u, "  /xpapier ", xpapier, " def");
    rt::writel(u, "  /ypapier ", ypapier, " def");
    // This summary is for a reader of the generated file. The operand orders are those the driver
    // writes, so a change to a procedure's operands has to be made here, in procedures and in the
    // driver together.
    lines(u, {"%   syntaxe      ;     action", "%   x1 y1 x2 y2 sgm ; trace le segment",
              "%   x1 y1 x2 y2 sge ; trace le segment en effacant sous les trous du pointille",
              "%   dc x1 y1 ... xn yn r v b fc ; remplit le polygone de la couleur r v b",
              "%   jeux sens taille ldf ; choix de la police", "%      sens en degres",
              "%       0<jeux<36", "%   epaisseur type dte ;",
              "%        definit type trait et l'epaisseur en mm", "%   newdessin ; nouvelle page",
              "%   inc ; coupe sur toute la zone de dessin",
              "%   xmin xmax ymin ymax hdc ; coupe sur le rectangle",
              "%   initzeb ; debut du dessin", "%   finzeb ; fin du dessin"});
    // inc restores the saved clip and saves it again before it clips to the drawing area, and hdc
    // calls inc first. A new rectangle therefore replaces the previous one instead of being
    // intersected with it.
    procedures(u);
    // initzeb is a call, not a definition. It saves the graphics state that finzeb restores, fixes
    // scale and centre, draws frame and banner, and does the first clipsave, without which the
    // cliprestore in inc would have no clip of its own to return to.
    lines(u, {"%  fin des definition postscript pour Zeb 3D %", "%%EndProlog", "initzeb"});
}

} // namespace gfx
