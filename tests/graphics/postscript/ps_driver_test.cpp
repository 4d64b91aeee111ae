// The PostScript driver: the lines it writes, its lazy attributes, facets, pages, clipping and
// comments, the files it makes, what Ghostscript draws from them, and the print program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/postscript/ps_driver.h"
#include "graphics/windows.h"
#include "ps_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace fs = std::filesystem;

namespace {

// Sends one operation with two points.
void segment_op(float x1, float y1, float x2, float y2) {
    Scratch s;
    // Each array is one point, x then y, not a list of x values and a list of y values. Scratch
    // fills the arguments that this operation does not use.
    float a[2] = {x1, y1}, b[2] = {x2, y2};
    perfgn(OP_LINSRN, Reals(a, 2), Reals(b, 2), s.r3(), s.i1(), s.i2(), s.i3(), s.status(),
           s.text());
}

class PsDriver : public PsTest {
  protected:
    // The f option takes the name without its extension and the driver adds ".ps", so tests open
    // dir_ + "/t" and read file().
    std::string file(const std::string& base = "t") { return dir_ + "/" + base + ".ps"; }
    // The device as the library opens it, drawing included.
    void open_drawing(const std::string& options) {
        open_ps(options);
        rt_out_ = printed([] {});
    }
    std::string rt_out_;
};

TEST_F(PsDriver, SegmentAfterTheEmptyOptions) {
    fake_printer();
    const std::string out = open_ps("f" + dir_ + "/t");
    EXPECT_TRUE(has_line(out, " table de couleur en gris nbcolo= 4096")) << out;
    EXPECT_TRUE(has_line(out, " Generation sur fichier \"" + file() + "\"    etiq= 99")) << out;
    zeb6 = 2;
    const std::string end = printed([] {
        segment_op(1, 2, 3, 4);
        enddev(1);
    });
    // The first four lines come from the opening. The first segment then carries its thickness .1
    // and line type 0 in front of its four coordinates, and enddev adds everything from newdessin
    // on.
    const std::vector<std::string> want = {"%  Dessin :        1",
                                           " 0 0. .3 ldf",
                                           "0. stg ",
                                           "0.01 0 dte",
                                           ".1  0 dte 1. 2. 3. 4. sgm",
                                           "newdessin",
                                           "%%Trailer",
                                           "%%Pages:        1",
                                           "finzeb end"};
    EXPECT_EQ(body(file()), want);
    EXPECT_TRUE(has_line(end, " Impression sans destruction de " + file())) << end;
    // A named file is not deleted: "-nd".
    EXPECT_EQ(printer_calls(), (std::vector<std::string>{"CALL", "-nc", "-a4", "-nd", file()}));
    Page page;
    std::string msg;
    // The comparison above checks the text only; render also fails if Ghostscript rejects the file
    // or prints any message at all.
    EXPECT_TRUE(render(file(), 36, page, msg)) << msg;
}

TEST_F(PsDriver, DefaultFileAndPrintCommand) {
    fake_printer();
    // The default name in the test directory: the prefix of the f option, deleted after.
    open_ps("delete f" + dir_ + "/laser delete");
    EXPECT_TRUE(fs::exists(dir_ + "/laser.ps"));
    (void)printed([] { enddev(1); });
    EXPECT_EQ(printer_calls(),
              (std::vector<std::string>{"CALL", "-nc", "-a4", "-d", dir_ + "/laser.ps"}));
    // The fake program only logs its -d and deletes nothing, so laser.ps is still there. The
    // second opening must not overwrite it and takes laser0001.ps.
    open_ps("f" + dir_ + "/laser np");
    EXPECT_TRUE(fs::exists(dir_ + "/laser0001.ps"));
    const std::string end = printed([] { enddev(1); });
    EXPECT_TRUE(has_line(end, " le PostScript est dans " + dir_ + "/laser0001.ps")) << end;
    EXPECT_TRUE(has_line(end, " " + std::string(50, '-')));
    // The five entries are CALL and the four arguments of the first print.
    EXPECT_EQ(printer_calls().size(), 5u); // np: no second call
}

TEST_F(PsDriver, PrintArgumentsRunNothing) {
    fake_printer();
    // A shell would run the commands in the name, in the current directory.
    const std::string name = dir_ + "/a;b$(touch${IFS}pwned)`touch${IFS}pwned2`";
    // A blank would end the option word, so the names use ${IFS}, which a shell would turn into a
    // blank.
    open_ps("f" + name + " printer:;touch color slide");
    (void)printed([] { enddev(1); });
    // The whole name arrives as one unexpanded argument, because the program is started with a
    // list of arguments and not through a command line. The printer name ;touch stays one argument
    // in the same way.
    EXPECT_EQ(printer_calls(), (std::vector<std::string>{"CALL", "-color", "-slide", "-nc", "-nd",
                                                         "-printer", ";touch", name + ".ps"}));
    EXPECT_FALSE(fs::exists(dir_ + "/pwned"));
    EXPECT_FALSE(fs::exists(dir_ + "/pwned2"));
    // The fake program appends to its log, so the log is removed to see the next call alone.
    fs::remove(log_);
    // The name has no directory and begins with a dash. It must arrive as the last argument with
    // ".ps" added and nothing else changed.
    open_ps("f-x delete color");
    (void)printed([] { enddev(1); });
    EXPECT_EQ(printer_calls(),
              (std::vector<std::string>{"CALL", "-color", "-paper", "-nc", "-d", "-x.ps"}));
}

TEST_F(PsDriver, MissingPrintProgram) {
    ::setenv("PATH", (dir_ + "/nothing").c_str(), 1);
    // PATH now holds only a directory that does not exist, so the print program cannot be found.
    // enddev must still finish, print its message and leave the file in place; TearDown puts PATH
    // back.
    open_ps("f" + dir_ + "/t");
    const std::string end = printed([] { enddev(1); });
    EXPECT_TRUE(has_line(end, " Impression sans destruction de " + file())) << end;
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PsDriver, EndTwiceWritesAndPrintsOnce) {
    fake_printer();
    open_ps("f" + dir_ + "/t");
    zeb6 = 2;
    (void)printed([] {
        enddev(1);
        enddev(1);
        segment_op(1, 1, 2, 2);
        clean();
    });
    // Unit 0 marks the device as having no file. The first enddev sets it, and the second enddev,
    // the segment and clean then have nothing to write to.
    EXPECT_EQ(zeblas.unit, 0);
    EXPECT_EQ(printer_calls().size(), 5u);
    // A segment or page written after the end would follow this line, so finding it last shows
    // that the file stayed as the first enddev left it.
    EXPECT_EQ(body(file()).back(), "finzeb end");
}

TEST_F(PsDriver, FileThatCannotBeCreated) {
    fake_printer();
    // The directory "missing" is never made, so creating the file fails while the options
    // themselves are good.
    const std::string out = open_ps("f" + dir_ + "/missing/t");
    EXPECT_TRUE(has_line(out, " GETUNF:FATAL ERREUR PAS DE DROITS EN ECRITURE")) << out;
    EXPECT_EQ(zeblas.unit, 0);
    zeb6 = 2;
    const std::string later = printed([] {
        segment_op(1, 1, 2, 2);
        enddev(1);
    });
    // The failure is reported once, at the opening; later operations neither print nor start the
    // print program.
    EXPECT_EQ(later, "");
    EXPECT_TRUE(printer_calls().empty());
}

TEST_F(PsDriver, ADeviceWithoutItsFileKeepsItsSurfaceAndDrawsNothing) {
    fake_printer();
    DeviceDescription d;
    const std::string options = "f" + dir_ + "/missing/t np ndelete color";
    // The copy writes over characters that d.name already has, so d.name must be at least as long
    // as the options. open_ps assigns and pads instead.
    std::copy(options.begin(), options.end(), d.name.begin());
    // out[0] carries the length of the option text, since blanks after it in the name are not part
    // of it.
    d.out[0] = static_cast<std::int32_t>(options.size());
    // Opened as the library opens it: the surface is asked for and the windows are set from it.
    const std::string out = printed([&] { device(2, d.out, d.name); });
    EXPECT_TRUE(has_line(out, " GETUNF:FATAL ERREUR PAS DE DROITS EN ECRITURE")) << out;
    EXPECT_EQ(out.find("ERROR IN ZEB"), std::string::npos) << out;
    EXPECT_EQ(zeblas.unit, 0);
    // The surface and the colours are those of the options, as on an open device.
    EXPECT_FLOAT_EQ(zeb13[2], 27.7f);
    EXPECT_FLOAT_EQ(zeb13[4], 19.0f);
    std::int32_t colours = 0;
    inbcol(colours);
    EXPECT_EQ(colours, 4096);
    // The mask, polygon, page and end calls go through the usual library entries, and each has to
    // cope with the absent file in silence.
    const std::string later = printed([] {
        masqu2(0, 2, 0, 2);
        const float x[2] = {0, 1}, y[2] = {0, 1};
        poly2(x, y, 2);
        clean();
        dsplay(0);
        // This device was opened as number 2 by the call to device above, so it is ended under
        // that number.
        enddev(2);
    });
    EXPECT_EQ(later, "");
    EXPECT_TRUE(printer_calls().empty());
    EXPECT_FALSE(fs::exists(dir_ + "/missing"));
}

TEST_F(PsDriver, LazyAttributes) {
    open_ps("f" + dir_ + "/t np bw");
    zeb6 = 2;
    (void)printed([] {
        segment_op(1, 1, 2, 2);
        segment_op(2, 2, 3, 3); // same type and thickness: no prefix
        // Changing the thickness writes nothing by itself; the next segment carries it. The value
        // 150 comes out as 99. in the file.
        thick(150);
        segment_op(0, 0, 1, 0);
        draw3(7); // type 2, dashed
        // The prefix repeats the unchanged thickness with the new type, "99.  2 dte", and a dashed
        // segment ends in sge where a solid one ends in sgm.
        segment_op(0, 0, 1, 0);
        // Unlike thickness and line type, a colour is written as soon as it is selected: "0. stg"
        // and "1. stg" stand in the file with nothing drawn between them.
        setcol(0.5f, 0.5f, 0.5f); // black in black and white: already written
        setcol(1, 1, 1);          // white: entry 0
        setcol(1, 1, 1);          // the same again: nothing
        thick(0.35f);
        drw3tx(0.2f, 0, 0); // the font follows the thickness: 4
        txtsrn("ab", 2, 1, 1);
        enddev(1);
    });
    const auto b = body(file());
    const std::vector<std::string> want = {"%  Dessin :        1",
                                           " 0 0. .3 ldf",
                                           "1. stg ",
                                           "0.01 0 dte",
                                           ".1  0 dte 1. 1. 2. 2. sgm",
                                           "2. 2. 3. 3. sgm",
                                           "99.  0 dte 0. 0. 1. 0. sgm",
                                           "99.  2 dte 0. 0. 1. 0. sge",
                                           "0. stg ",
                                           "1. stg ",
                                           " 4 0. .332 ldf 1. 1. 0. ",
                                           "(ab) dwrstring",
                                           "newdessin",
                                           "%%Trailer",
                                           "%%Pages:        1",
                                           "finzeb end"};
    // In black and white the table is (white, black): black is entry 1, written "0. stg". The
    // opening does not count it as written, so the first selection writes it again.
    EXPECT_EQ(b[2], "0. stg ");
    // Index 2 is checked on its own above, so the lists are compared from index 3 on.
    EXPECT_EQ(std::vector<std::string>(b.begin() + 3, b.end()),
              std::vector<std::string>(want.begin() + 3, want.end()));
}

TEST_F(PsDriver, GreyAndColourSelections) {
    open_ps("f" + dir_ + "/g np");
    zeb6 = 2;
    std::int32_t c = -1;
    setcol(0.2f, 0.8f, 0.4f);
    inqnco(c);
    // Grey entry n has the level (4095 - n) / 4095. The brightest component, .8, gives 4095 * .8 =
    // 3276, so the entry is 4095 - 3276 = 819.
    EXPECT_EQ(c, 4095 - static_cast<int>(std::lround(4095 * 0.8))); // facets: brightest grey
    // 9999 lies beyond the table and is brought back to its last entry, 4095, which is black.
    ligh3(-1, -1, 9999);
    inqnco(c);
    EXPECT_EQ(c, 4095);
    (void)printed([] { enddev(1); });
    open_ps("f" + dir_ + "/c np color");
    setcol(1, 0, 0);
    inqnco(c);
    // The index 255 reads 0, 15, 15 in base 16: full red counts as 0, and the absent green and
    // blue count as 15 each, so white is entry 0 here too.
    EXPECT_EQ(c, 15 * 16 + 15);
    float r, g, b;
    inqcol(r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.0f);
    (void)printed([] { enddev(1); });
    const auto lines = body(dir_ + "/c.ps");
    // The opening writes its black as a grey even on a colour device; the selected red follows as
    // three components with stc.
    EXPECT_EQ(lines[2], "0. stg ");
    EXPECT_EQ(lines[4], "1. 0. 0. stc ");
}

TEST_F(PsDriver, FacetsPagesClipsAndComments) {
    open_ps("f" + dir_ + "/t np");
    zeb6 = 2;
    (void)printed([] {
        clean(); // nothing drawn yet: nothing written
        dsplay(0);
        // Between debfac and finfac segments are not drawn one by one but become the corners of
        // one facet. These three give the chain 1 1, 2 1, 2 2, 1 1 on a single line, followed by
        // the three colour components.
        debfac(0);
        segment_op(1, 1, 2, 1);
        segment_op(2, 1, 2, 2);
        segment_op(2, 2, 1, 1);
        finfac();
        debfac(0);
        finfac(); // no segment: nothing
        // A text of 100 characters starts right after "% ", while the two letters of MI are moved
        // to the middle behind 49 blanks.
        commen(std::string(100, 'c'));
        commen("MI");
        // cliphd(1) takes its rectangle from zeb1[33] to zeb1[36] and writes the four values in
        // that order.
        zeb1[33] = 1;
        zeb1[34] = 2;
        zeb1[35] = 3;
        zeb1[36] = 4;
        cliphd(1);
        zeb1[34] = 5;
        // The rectangle has changed since the last call, so a second hdc line is due although
        // clipping is already on.
        cliphd(1);
        cliphd(0);
        // Clipping is already off, so the file has a single inc for the two calls.
        cliphd(0);
        // The same call before any drawing wrote nothing; now that a facet stands on the page it
        // writes the showdessin line.
        dsplay(0);
        segment_op(0, 0, 1, 1);
        // The page has been drawn on, so clean ends it and numbers the next one 2. Nothing is
        // drawn after that, so newdessin appears once for clean and enddev together, and the
        // trailer gives the page number reached, 2.
        clean();
        enddev(1);
    });
    const auto b = body(file());
    const std::vector<std::string> want = {"%  Dessin :        1",
                                           " 0 0. .3 ldf",
                                           "0. stg ",
                                           "0.01 0 dte",
                                           "dc 1. 1. 2. 1. 2. 2. 1. 1.  1.000 1.000 1.000 fc",
                                           "% " + std::string(100, 'c'),
                                           "%" + std::string(49, ' ') + "MI",
                                           "1. 2. 3. 4. hdc",
                                           "1. 5. 3. 4. hdc",
                                           "inc",
                                           "showdessin {gsave copypage grestore} if",
                                           ".1  0 dte 0. 0. 1. 1. sgm",
                                           "%  Dessin :        2",
                                           "newdessin",
                                           "%%Trailer",
                                           "%%Pages:        2",
                                           "finzeb end"};
    EXPECT_EQ(b, want);
    Page page;
    std::string msg;
    EXPECT_TRUE(render(file(), 36, page, msg)) << msg;
}

TEST_F(PsDriver, LongFacetAndMarkers) {
    open_ps("f" + dir_ + "/t np");
    zeb6 = 2;
    const std::string out = printed([] {
        debfac(0);
        // 210 segments exceed the limit of 200, so the facet must be cut with one warning and
        // still be closed correctly.
        for (int k = 0; k < 210; ++k)
            segment_op(static_cast<float>(k) / 10, 1, static_cast<float>(k + 1) / 10, 2);
        finfac();
        // A lone "+" is drawn as a marker by croixplus at the point given, whereas the letter A
        // goes out as an ordinary string.
        txtsrn("+", 1, 3, 4);
        txtsrn("A", 1, 3, 4);
        enddev(1);
    });
    EXPECT_EQ(lines_of(out).at(0),
              " ####zeb perifd: attention la facette a plus de  200 cotes. on la tronque");
    const auto b = body(file());
    // The facet's lines, from "dc" to "fc": 200 vertices and the three colour components.
    std::size_t numbers = 0;
    bool in_facet = false, marker = false, letter = false;
    for (const auto& l : b) {
        // With lines of at most 100 characters a long facet spreads over several of them, which is
        // why in_facet is carried from one line to the next.
        EXPECT_LE(l.size(), 100u);
        if (l.rfind("dc ", 0) == 0) in_facet = true;
        if (in_facet) {
            std::istringstream words(l);
            std::string w;
            while (words >> w)
                numbers += (w != "dc" && w != "fc");
        }
        // The flag is cleared only after the words have been counted, so the colour components on
        // the closing line are included.
        if (l.find(" fc") != std::string::npos) in_facet = false;
        // "3. 4. .03" takes 9 characters and " croixplus" 10, so the length of 20 leaves room for
        // exactly one more digit of the size, whose value is left open.
        if (l.rfind("3. 4. .03", 0) == 0 && l.size() == 20 && l.substr(10) == " croixplus")
            marker = true;
        if (l == "(A) dwrstring") letter = true;
    }
    // 200 corners of two numbers each make 400, and the three components bring it to 403.
    EXPECT_EQ(numbers, 403u);
    EXPECT_TRUE(marker);
    EXPECT_TRUE(letter);
    Page page;
    std::string msg;
    EXPECT_TRUE(render(file(), 36, page, msg)) << msg;
}

TEST_F(PsDriver, AnswersAndUnknownCodes) {
    Scratch s;
    s.i[0] = 0;
    perifd(OP_INQCUR, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
    EXPECT_EQ(s.i[0], 1); // answered before the device is open
    const std::string closed = printed([&] {
        perifd(0, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
        perifd(40, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
    });
    // Code 0 is refused even without an open device. Code 40 passes in silence here and is
    // reported further down, once the device is open.
    EXPECT_EQ(closed, " ERREUR PERIFD LASER PRINTER. CODOP INCONNU 0\n");
    open_ps("f" + dir_ + "/t np");
    zeb6 = 2;
    std::int32_t answer = 0;
    // The driver offers neither stereo nor changes to its colour table, and answers -1 to both.
    EXPECT_EQ(stereo(1, 0.2f), -1);
    float r[2] = {}, g[2] = {}, b[2] = {};
    settbc(r, g, b, 0, 1, answer);
    EXPECT_EQ(answer, -1);
    // The range runs past the table, whose last entry is 4095. It has to be cut there, because the
    // arrays have room for entries 4094 and 4095 only.
    inqtbc(r, g, b, 4094, 5000);
    EXPECT_EQ(r[0], 1.0f / 4095);
    EXPECT_EQ(r[1], 0.0f);
    float x1, x2, y1, y2;
    zeb6 = 2;
    Scratch t;
    float area[4] = {};
    perfgn(OP_SZSCRN, Reals(area, 4), t.r2(), t.r3(), t.i1(), t.i2(), t.i3(), t.status(), t.text());
    // The drawing area comes back with its largest x in area[1] and its largest y in area[3].
    EXPECT_FLOAT_EQ(area[1], 27.7f);
    EXPECT_FLOAT_EQ(area[3], 19.0f);
    (void)x1, (void)x2, (void)y1, (void)y2;
    const std::string open = printed([&] {
        perifd(40, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
        hardcp(0, 0);
    });
    EXPECT_EQ(open,
              " ERREUR PERIFD LASER PRINTER. CODOP INCONNU 40\n pas de hard-copy pour perifd!\n");
    (void)printed([] { enddev(1); });
}

TEST_F(PsDriver, OptionsDialogue) {
    // The first answer prints the help and the question is put again; the second is taken as the
    // options.
    answers("?\nf" + dir_ + "/d np\n");
    std::int32_t n = 2;
    DeviceDescription d;
    const std::string out = printed([&] { defdev(n, d.out, d.in, d.name); });
    EXPECT_TRUE(has_line(out, " Options ( ? pour le help) ")) << out;
    EXPECT_TRUE(has_line(out, "         INTERPRETATION DES OPTIONS POUR POSTSCRIPT")) << out;
    // The typed text is kept in d.name with its length in out[0], the same form in which open_ps
    // passes its options.
    EXPECT_EQ(d.name.substr(0, static_cast<std::size_t>(d.out[0])), "f" + dir_ + "/d np");
    EXPECT_TRUE(fs::exists(dir_ + "/d.ps"));
    (void)printed([] { enddev(1); });
}

TEST_F(PsDriver, WhatGhostscriptDraws) {
    // A vertical a4 sheet: the drawing area 19 by 27.7 cm starts 1 cm from the lower left
    // corner of the page.
    open_ps("f" + dir_ + "/t np v color ncadre nlogo");
    zeb6 = 2;
    (void)printed([] {
        setcol(1, 0, 0);
        debfac(0);
        segment_op(2, 2, 8, 2);
        segment_op(8, 2, 5, 8);
        segment_op(5, 8, 2, 2);
        finfac();
        setcol(0, 0, 1);
        thick(3);
        segment_op(12, 2, 12, 10);
        setcol(0, 0, 0);
        drw3tx(0.5f, 0, 3);
        txtsrn("a(b)", 4, 3, 15);
        enddev(1);
    });
    Page page;
    std::string msg;
    const int dpi = 50;
    ASSERT_TRUE(render(file(), dpi, page, msg)) << msg;
    // The centroid of the triangle (5, 4) is red; a point outside it is white.
    EXPECT_EQ(page.at_cm(6, 5, dpi), (std::array<int, 3>{255, 0, 0}));
    // This is the point (3, 7) of the drawing. The left side of the triangle runs from (2, 2) to
    // (5, 8) and is at x = 4.5 there, so the point lies outside.
    EXPECT_EQ(page.at_cm(4, 8, dpi), (std::array<int, 3>{255, 255, 255}));
    // The blue line 0.3 cm wide at x = 12.
    EXPECT_EQ(page.at_cm(13, 7, dpi), (std::array<int, 3>{0, 0, 255}));
    // Parentheses delimit strings in PostScript, so the text comes back whole only if the driver
    // escaped them.
    EXPECT_NE(page_text(file()).find("a(b)"), std::string::npos) << page_text(file());
}

TEST_F(PsDriver, PrologForTheFullA4Area) {
    open_ps("f" + dir_ + "/h np ncadre nlogo");
    (void)printed([] { enddev(1); });
    const auto all = lines_of(file_text(dir_ + "/h.ps"));
    EXPECT_EQ(all[0], "%!");
    EXPECT_EQ(all[2], "%%Title: ZEB version 3.04");
    EXPECT_EQ(all[4], "%%Pages: (atend)");
    // The box is in points, 72 to the inch: the 1 cm margin is 28.3, the right edge at 20 cm is
    // 566.9 and the top at 28.7 cm is 813.5, all cut to whole numbers. The sheet itself stays
    // upright, so the v drawing below has the same box.
    EXPECT_EQ(all[5], "%%BoundingBox:       28      28     566     813");
    EXPECT_TRUE(has_line(file_text(dir_ + "/h.ps"), "  /kadre false def"));
    EXPECT_TRUE(has_line(file_text(dir_ + "/h.ps"), "  /logo false def"));
    open_ps("f" + dir_ + "/v np v");
    (void)printed([] { enddev(1); });
    const std::string v = file_text(dir_ + "/v.ps");
    EXPECT_TRUE(has_line(v, "%%BoundingBox:       28      28     566     813")) << v;
    EXPECT_TRUE(has_line(v, "%    BEGIN CADRE"));
    // The logo is decided when the file is run: this line makes it true only if latex is false.
    // With nlogo the prolog has a plain false instead.
    EXPECT_TRUE(has_line(v, "  /logo latex not true and def"));
    // Nothing drawn: Ghostscript reads it without an error and prints no page.
    Page page;
    std::string msg;
    EXPECT_FALSE(render(dir_ + "/v.ps", 36, page, msg));
    EXPECT_EQ(msg, "no page");
}

TEST_F(PsDriver, UserNameIsEscaped) {
    const char* old = std::getenv("USER");
    // getenv returns a pointer into the environment, which setenv may change, so the value is
    // copied first.
    const std::string saved = old ? old : "";
    ::setenv("USER", "ab)(c\\d", 1);
    open_ps("f" + dir_ + "/u np");
    zeb6 = 2;
    (void)printed([] {
        segment_op(1, 1, 2, 2);
        enddev(1);
    });
    ::setenv("USER", saved.c_str(), 1);
    const std::string text = file_text(dir_ + "/u.ps");
    // The C++ literal doubles each backslash. In the file the name reads ab\)\(c\\d, with both
    // parentheses and the backslash escaped so that the string ends where it should.
    EXPECT_NE(text.find("Utilisateur: ab\\)\\(c\\\\d ) def"), std::string::npos) << text;
    Page page;
    std::string msg;
    EXPECT_TRUE(render(dir_ + "/u.ps", 36, page, msg)) << msg;
}

} // namespace

namespace {

// Today's date as the header and the banner write it: year in four digits, month, day.
struct Today {
    std::string year, month, day;
};
Today today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char y[8], m[4], d[4];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(y, sizeof y, "%04d", local.tm_year + 1900);
    std::snprintf(m, sizeof m, "%02d", local.tm_mon + 1);
    std::snprintf(d, sizeof d, "%02d", local.tm_mday);
    return {y, m, d};
}

TEST_F(PsDriver, TheDatesCarryTheYearInFourDigits) {
    const Today before = today();
    open_ps("f" + dir_ + "/d np");
    zeb6 = 2;
    (void)printed([] {
        segment_op(1, 1, 2, 2);
        enddev(1);
    });
    const Today after = today();
    const std::string text = file_text(dir_ + "/d.ps");
    // The run may pass midnight: either date will do.
    bool header = false, banner = false;
    for (const Today& t : {before, after}) {
        // The header has the order year, month, day and must fill its line, whereas the banner has
        // day, month, year inside a longer string.
        header = header || text.find("\n%%CreationDate: " + t.year + ":" + t.month + ":" + t.day +
                                     "\n") != std::string::npos;
        banner = banner || text.find("( le " + t.day + ":" + t.month + ":" + t.year + " a ") !=
                               std::string::npos;
    }
    EXPECT_TRUE(header) << text.substr(0, 300);
    EXPECT_TRUE(banner) << text;
}

} // namespace
