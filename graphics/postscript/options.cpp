// Option lines: words separated by blanks, tested in a fixed order (file name, printer, sizes,
// keywords), unknown words reported and skipped; then the sizes from the paper format.
#include "graphics/postscript/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/dialogue.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"

namespace gfx {

namespace {

// Two parsers turn an option line into a PsOptions: psopts for the PostScript device and hcopts
// for the hard copy. Both reset the options to defaults, split the text into words, offer each
// word to common_word and then to their own keywords, and report what is left as unknown. Paper
// dimensions and drawing sizes are worked out after the last word, paper_of before sizes, so "x25
// a3" and "a3 x25" give the same result. The outcome is then listed on unit 6. With mode 0 the
// help text is printed and the options are not touched.
struct Format {
    const char* word;
    float x, y;
};
// The words are padded to three characters because forma stores them that way and paper_of
// compares them exactly; common_word trims the blank before matching user input.
const Format FORMATS[] = {
    {"a4 ", 21.0f, 29.7f}, {"a3 ", 29.7f, 42.0f}, {"b4 ", 21.5f, 27.9f},
    {"b3 ", 27.9f, 43.1f}, {"wb3", 32.0f, 46.5f},
};

void report(std::string_view text) {
    rt::writel(6, text);
}

// The words of the option text.
std::vector<std::string> words_of(std::string_view s) {
    std::vector<std::string> out;
    std::size_t k = 0;
    while (k < s.size()) {
        while (k < s.size() && s[k] == ' ')
            ++k;
        // Stops here on trailing blanks, which would otherwise add an empty word.
        if (k >= s.size()) break;
        // The result of nextb is used as a one-based position within the rest of the text. For "a4
        // x6", a 3 gives e = 2 and the word "a4". The min keeps e inside the text for the last
        // word.
        const std::size_t e =
            std::min(s.size(), k + static_cast<std::size_t>(nextb(s.substr(k))) - 1);
        out.emplace_back(s.substr(k, e - k));
        k = e;
    }
    return out;
}

// A keyword in lower or upper case exactly.
bool is(const std::string& w, std::string_view lower) {
    return w == lower || w == rt::upper(lower);
}

float number_after(const std::string& w) {
    std::int32_t ierr = 0;
    // Drops the leading letter, so "x6.2" is read from "6.2".
    return static_cast<float>(decod(w.substr(1), ierr));
}

// The words common to both parsers; false when the word is not one of them.
bool common_word(const std::string& w, PsOptions& o, bool hard_copy, float& x, float& y) {
    // The tests on a first letter f, x or y run before the keywords, so a new keyword starting
    // with one of those letters would never be reached. "Fimage" sets namfil to "image", sizef to
    // 5 and dlf to false, which keeps the file; a later "delete" word turns dlf on again.
    if (w[0] == 'f' || w[0] == 'F') {
        o.namfil = w.substr(1);
        o.sizef = static_cast<std::int32_t>(o.namfil.size());
        o.dlf = o.sizef == 0;
        return true;
    }
    // compare stops at the end of a word shorter than eight characters, so short words simply fail
    // to match.
    if (w.compare(0, 8, "printer:") == 0 || w.compare(0, 8, "PRINTER:") == 0) {
        // The printer name is cut to its 16 characters.
        o.printer_name = rt::pad(w.substr(8), 16);
        return true;
    }
    if (w[0] == 'x' || w[0] == 'X') {
        // The size is held in the caller's variable and not in o, because its limit depends on the
        // paper format, which a later word may still change.
        x = number_after(w);
        if (hard_copy) o.xdef = true;
        return true;
    }
    if (w[0] == 'y' || w[0] == 'Y') {
        y = number_after(w);
        if (hard_copy) o.ydef = true;
        return true;
    }
    for (const auto& f : FORMATS)
        if (is(w, rt::trim(f.word))) {
            o.forma = f.word;
            return true;
        }
    // The comma expression makes the assignment and then returns true, so a word that clears a
    // flag still counts as recognised.
    if (is(w, "paper")) return o.paper = true, true;
    if (is(w, "slide")) return o.paper = false, true;
    if (is(w, "delete")) return o.dlf = true, true;
    if (is(w, "ndelete")) return o.dlf = false, true;
    if (is(w, "h")) return o.horiz = true, true;
    if (is(w, "v")) return o.horiz = false, true;
    if (is(w, "p")) return o.imp = true, true;
    if (is(w, "np")) return o.imp = false, true;
    if (is(w, "color")) return o.fcolor = true, true;
    return false;
}

void unknown(const std::string& w) {
    rt::writel(6, "\"" + w + "\"", "    option inconnue on la saute");
}

void paper_of(PsOptions& o) {
    // forma comes from this same table or from the default "a4 ", so an entry matches and both
    // dimensions follow it.
    for (const auto& f : FORMATS)
        if (o.forma == f.word) {
            o.xpapier = f.x;
            o.ypapier = f.y;
        }
}

// The drawing size within the margin; x limits the drawing's height on a horizontal sheet.
void sizes(PsOptions& o, float x, float y, float margin) {
    // A size that was not given is 1.0e30, so the paper limit wins. On a4 with a margin of 2 the
    // limits are 19 for x and 27.7 for y.
    x = std::min(x, o.xpapier - margin);
    y = std::min(y, o.ypapier - margin);
    o.hy = x;
    o.hx = y;
    // One side under 1 cm, negative values included, discards both sizes: "x0.5 y10" on horizontal
    // a4 gives hx = 27.7 and hy = 19.
    if (y < 1.0f || x < 1.0f) {
        report("DESSIN TROP PETIT ON PREND LE FORMAT MAXI");
        o.hx = o.ypapier - margin;
        o.hy = o.xpapier - margin;
    }
    // Applies to the requested and the maximum size alike. "x6.2 y12.4" gives hx = 12.4 and hy =
    // 6.2 on a horizontal sheet, and the reverse on a vertical one.
    if (!o.horiz) std::swap(o.hx, o.hy);
}

void value_line(std::string_view label, float v) {
    rt::writel(6, label, v, " cm.");
}
void flag_line(std::string_view label, bool v) {
    rt::writel(6, label, v);
}

void paper_lines(const PsOptions& o) {
    rt::writel(6, "- format= ", o.forma);
    value_line("- xpapier=", o.xpapier);
    value_line("- ypapier=", o.ypapier);
}

void file_and_printer(const PsOptions& o);

// The colour and paper switches, then the file and the printer.
void last_lines(const PsOptions& o) {
    flag_line("- color=", o.fcolor);
    flag_line("- paper=", o.paper);
    file_and_printer(o);
}

void file_and_printer(const PsOptions& o) {
    rt::writel(6, "- size-filename=", o.sizef);
    // sizef counts the characters typed after f, so the default prefix in namfil is not listed.
    // The printer line is likewise left out while the name is all blanks.
    if (o.sizef > 0) rt::writel(6, "- FILENAME=\"" + o.namfil + "\"");
    if (!rt::trim(o.printer_name).empty())
        rt::writel(6, "- PRINTER=\"" + std::string(rt::trim(o.printer_name)) + "\"");
}

// The parsers do not read this text, so a keyword or default changed there must be changed here by
// hand. The hard copy version leaves out the banner and frame words, which hcopts does not accept,
// and does not show ncolors, which is why hcopts passes 0.
void help(bool hard_copy, std::int32_t ncolors) {
    auto l = [](std::string_view s) { rt::writel(6, s); };
    l("        INTERPRETATION DES OPTIONS POUR POSTSCRIPT");
    if (!hard_copy) l("                   Version du 17/6/1998");
    l("            le separateur de champs est le blanc");
    l("            les options par defaut sont indiquees par ->");
    rt::writel(6, "            les options peuvent etre en minuscules", " ou en MAJUSCULES");
    l(" ");
    l("-> a4     format a4  ( 21   x 29.7 cm.)");
    l("   a3     format a3  ( 29.7 x 42   cm.)");
    l("   b4     format b4  ( 21.5 x 27.9 cm.)");
    l("   b3     format b3  ( 27.9 x 43.1 cm.)");
    l("   wb3    format wb3 ( 32   x 46.5 cm.)");
    l(" ");
    l("   xFLOAT FLOAT=longueur en centimetres sur l'axe des X");
    l("   yFLOAT FLOAT=longueur en centimetres sur l'axe des Y");
    rt::writel(6, "      Ces valeurs sont bornees par le format A4 ou A3 ou",
               " ... precedement defini.");
    if (hard_copy) l("      Si non definies, elles seront automatiques");
    l(" ");
    if (!hard_copy) {
        l("-> logo    imprime le logo ( nom utilisateur, date, ... )");
        l("                      en bas de la feuille");
        l("   nlogo   pas d'impression du logo");
        l(" ");
        rt::writel(6, "   gray    tout est en gris (", ncolors, " couleurs)");
    } else {
        l("   gray    tout est en gris");
    }
    l("   bw      tout est en noir/blanc (2 couleurs!)");
    if (!hard_copy) {
        rt::writel(6, "-> gray&bw facettes en gris texte et lignes en noir/blanc", " (", ncolors,
                   " couleurs)");
        rt::writel(6, "   color   pour postscript couleur (", ncolors, " couleurs)");
    } else {
        l("   color   pour postscript couleur");
    }
    l("            Sortie de l'image sur l'imprimante");
    l(" ");
    l("-> delete   delete le fichier temporair cree");
    l("   ndelete  ne delete pas le fichier temporair cree");
    l(" ");
    if (!hard_copy) {
        l("-> cadre   trace le cadre");
        l("   ncadre  ne trace pas le cadre");
        l(" ");
    }
    l("-> h       feuille horizontale");
    l("   v       feuille verticale");
    l("        ");
    l("-> paper   sortie sur papier");
    l("   slide   sortie sur transparent ( si possible)");
    l("        ");
    l("-> p       impression  puis destruction du fichier");
    l("   np      pas d'impression du fichier");
    l(" ");
    l("   printer:PRINTER PRINTER imprimante de sortie");
    l("->         PRINTER=$(PRINTER) si noir et blanc");
    l("->         PRINTER=Imprimante couleur si color");
    l(" ");
    l("   fFILENAME FILENAME nom du fichier de sortie");
    l("             on creera le fichier FILENAME.ps ");
    l("             implique pas de destruction du fichier");
    l("  ");
    l("  Exemple:");
    l("     A4  X6.2  Y12.4  GRAY V Fimage");
    l("  Le dessin sera dans une rectangle de 6.2x12.4 cm. ");
    rt::writel(6, " dans une feuille verticale de format A4,",
               " et il sera sauve dans le fichier \"image\"");
}

} // namespace

void psopts(std::int32_t mode, std::string_view strng, PsOptions& o, std::int32_t ncolors) {
    if (mode == 0) {
        help(false, ncolors);
        return;
    }
    // Nothing carries over from an earlier call: options not named in strng return to their
    // defaults.
    o = PsOptions{};
    o.gris = false;
    float x = 1.0e30f, y = 1.0e30f;
    for (const std::string& w : words_of(strng)) {
        if (common_word(w, o, false, x, y)) continue;
        if (is(w, "logo")) {
            o.logo = true;
        } else if (is(w, "nlogo")) {
            o.logo = false;
        } else if (is(w, "gray")) {
            o.grisf = o.grist = true;
        } else if (is(w, "bw")) {
            o.grisf = o.grist = false;
        } else if (is(w, "gray&bw")) {
            o.grisf = true;
            o.grist = false;
        } else if (is(w, "cadre")) {
            o.kadre = true;
        } else if (is(w, "ncadre")) {
            o.kadre = false;
        } else {
            unknown(w);
        }
    }
    paper_of(o);
    // Done after the loop so that colour wins whatever the word order: "color bw" ends with both
    // grey flags true.
    if (o.fcolor) o.grisf = o.grist = true;
    // The same margin is written out again in the listing below; the two must change together.
    sizes(o, x, y, 2.0f);
    report("resultat de l'interpretation des parametres de");
    rt::writel(6, "  \"" + std::string(strng) + "\"");
    paper_lines(o);
    value_line("- xmax=", o.hx);
    value_line("- ymax=", o.hy);
    value_line("- marge=", 2.0f);
    flag_line("- horiz=", o.horiz);
    flag_line("- cadre=", o.kadre);
    flag_line("- logo=", o.logo);
    flag_line("- delete=", o.dlf);
    flag_line("- impression=", o.imp);
    flag_line("- gris-traits=", o.grist);
    flag_line("- gris-faces=", o.grisf);
    last_lines(o);
}

void hcopts(std::int32_t mode, std::string_view strng, PsOptions& o) {
    if (mode == 0) {
        help(true, 0);
        return;
    }
    o = PsOptions{};
    o.gris = true;
    float x = 1.0e30f, y = 1.0e30f;
    for (const std::string& w : words_of(strng)) {
        if (common_word(w, o, true, x, y)) continue;
        // A single grey flag serves the hard copy, so "gray&bw" means the same as "gray" here.
        if (is(w, "gray") || is(w, "gray&bw"))
            o.gris = true;
        else if (is(w, "bw"))
            o.gris = false;
        else
            unknown(w);
    }
    paper_of(o);
    // Has to follow the loop, since it depends on the final colour flag and format. Colour on a4
    // takes a margin of 3.6, leaving at most 17.4 by 26.1 cm, while b4 and b3 keep 2.0 even in
    // colour.
    const bool wide_margin = o.fcolor && (o.forma == "a4 " || o.forma == "a3 " || o.forma == "wb3");
    const float margin = wide_margin ? 3.6f : 2.0f;
    // Colour clears the grey flag here, whereas psopts sets its grey flags for colour.
    if (o.fcolor) o.gris = false;
    sizes(o, x, y, margin);
    rt::writel(6, "resultat de l'interpretation des parametres de \"" + std::string(strng) + "\"");
    paper_lines(o);
    // hx and hy are computed whether or not sizes were given; xdef and ydef decide here between
    // listing the number and "auto".
    if (o.xdef)
        value_line("- xmax=", o.hx);
    else
        report("- xmax=auto");
    if (o.ydef)
        value_line("- ymax=", o.hy);
    else
        report("- ymax=auto");
    value_line("- marge=", margin);
    flag_line("- horiz=", o.horiz);
    flag_line("- delete=", o.dlf);
    flag_line("- impression=", o.imp);
    flag_line("- gris=", o.gris);
    last_lines(o);
}

} // namespace gfx
