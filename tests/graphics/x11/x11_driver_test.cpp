// The X11 driver against a virtual X server: what it draws, read back pixel by pixel, its
// colours at depths 24 and 8, stereo, the missing display, keys, clicks and window events,
// and the hard copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/input.h"
#include "graphics/output.h"
#include "graphics/polygons.h"
#include "graphics/windows.h"
#include "graphics/x11/x11_driver.h"
#include "graphics/x11/x11_window.h"
#include "xvfb_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// The tests read pixels of a real window, so start_server must come before open_x11, and the depth
// given to it decides which colours and stereo are available.
class X11 : public XvfbTest {
  protected:
    // The window pixel of a point in cm.
    static int wx(float x) { return static_cast<int>(perx11.p * x); }
    // X counts rows downwards from the top of the window, the drawing counts centimetres upwards
    // from the bottom, hence the height perx11.w[18] minus the scaled y.
    static int wy(float y) { return perx11.w[18] - static_cast<int>(perx11.p * y); }
    // Leaves three places to sample: a filled square from 2 to 6, a line at x = 10, and untouched
    // background between them.
    void draw_red_square_and_line() {
        (void)printed([] {
            setcol(1, 0, 0); // the nearest entry of the table: red
            // Between debfac and finfac the four segments are the outline of a face, which finfac
            // fills. That is why the tests can look for red at (4, 4), away from every edge.
            debfac(0);
            linsrn(2, 2, 6, 2);
            linsrn(6, 2, 6, 6);
            linsrn(6, 6, 2, 6);
            linsrn(2, 6, 2, 2);
            finfac();
            setcol(0, 0, 1);
            thick(2);
            linsrn(10, 1, 10, 8);
            // Comes last so that the drawing has reached the window before a test reads pixels
            // from it.
            dsplay(0);
        });
    }
};

TEST_F(X11, NoDisplay) {
    ::unsetenv("DISPLAY");
    // Opening without a display ends the program, so it runs inside exit_output, which expects
    // exit status 1. The empty quotes in the message are the display name that was tried.
    const std::string out = exit_output(
        [] {
            DeviceDescription d;
            d.number = -1;
            defdev(d);
        },
        1);
    EXPECT_TRUE(has_line(out, "Perif-x11: Couldn't open display ! ")) << out;
    EXPECT_TRUE(has_line(out, "   XOpenDisplay (\"\") ")) << out;
}

// On a TrueColor screen the driver still reports a table of 256 colours, and setcol picks the
// nearest entry.
TEST_F(X11, DrawsAtDepth24) {
    start_server(24);
    const std::string out = open_x11();
    EXPECT_TRUE(has_line(out, "TrueColors  : NOT YET WELL IMPLEMENTED IN ZEB")) << out;
    EXPECT_TRUE(has_line(out, " WE COULD NOT CHANGE THE WINDOW SIZE")) << out;
    std::int32_t n = 0;
    inbcol(n);
    EXPECT_EQ(n, 256);
    // Layout 0 with b = 8, bh = 20 on 1280 x 1024: the graphics window 1238 x 783.
    EXPECT_EQ(perx11.w[15], 8);
    EXPECT_EQ(perx11.w[17], 1238);
    EXPECT_EQ(perx11.w[18], 783);
    draw_red_square_and_line();
    EXPECT_EQ(pixel(wx(4), wy(4)), 0xff0000u);
    EXPECT_EQ(pixel(wx(10), wy(5)), 0x0000ffu);
    EXPECT_EQ(pixel(wx(8), wy(4)), 0x000000u); // the background, colour 0
    EXPECT_EQ(stereo(1, 0.1f), 1);             // no stereo at depth 24
}

// The same drawing must give the same colours through a colour map. Stereo is accepted here: the
// answer is 0 and zebstr.mode becomes 1, where depth 24 answers 1.
TEST_F(X11, DrawsAtDepth8WithStereo) {
    start_server(8);
    const std::string out = open_x11();
    EXPECT_TRUE(has_line(out, "PseudoColor : ")) << out;
    std::int32_t n = 0;
    inbcol(n);
    EXPECT_EQ(n, 256);
    draw_red_square_and_line();
    EXPECT_EQ(pixel(wx(4), wy(4)), 0xff0000u);
    EXPECT_EQ(pixel(wx(10), wy(5)), 0x0000ffu);
    EXPECT_EQ(stereo(1, 0.1f), 0);
    EXPECT_EQ(zebstr.mode, 1);
    EXPECT_EQ(stereo(0, 0), 0);
}

TEST_F(X11, ClippingAndCoordinatesOutsideTheWindow) {
    start_server(24);
    open_x11();
    (void)printed([] {
        setcol(0, 1, 0);
        // With clipping off the huge coordinates reach the driver itself. X carries coordinates in
        // 16 bits, up to 32767 pixels, and 1e5 cm is far more, so the driver has to limit them.
        // The row must not move, or the pixel at y = 3 would stay dark.
        clip(0);
        linsrn(-1e5f, 3, 1e5f, 3); // far outside: held within what X accepts
        dsplay(0);
    });
    EXPECT_EQ(pixel(wx(5), wy(3)), 0x00ff00u);
}

// Each event is sent first and then fetched by getxyc, one for one, so an extra or a lost event
// would shift all the checks after it.
TEST_F(X11, KeysClicksAndWindowEvents) {
    start_server(24);
    open_x11();
    float x = 0, y = 0;
    char key = ' ';
    xdotool("key --window %W F5");
    getxyc(x, y, key);
    EXPECT_EQ(static_cast<unsigned char>(key), 196);
    // Shift adds 16 to the code of a function key: 196 becomes 212. The plain F5 that follows must
    // give 196 again, so the shift state may not stick.
    xdotool("key --window %W shift+F5");
    getxyc(x, y, key);
    EXPECT_EQ(static_cast<unsigned char>(key), 212);
    xdotool("key --window %W F5");
    getxyc(x, y, key);
    EXPECT_EQ(static_cast<unsigned char>(key), 196);
    xdotool("key --window %W ctrl+b");
    getxyc(x, y, key);
    EXPECT_EQ(key, 2);
    // A click gives the code of its button and its place in centimetres. Row 300 from the top
    // becomes the window height minus 300, divided by the pixels per centimetre.
    xdotool("mousemove --window %W 200 300 click 1");
    getxyc(x, y, key);
    EXPECT_EQ(static_cast<unsigned char>(key), 251);
    EXPECT_NEAR(x, 200 / perx11.p, 1e-3);
    EXPECT_NEAR(y, (perx11.w[18] - 300) / perx11.p, 1e-3);
    // Hiding the window and showing it again arrives as a key too, code 254, with y at the top
    // edge of the window.
    xdotool("windowunmap --sync %W windowmap --sync %W");
    getxyc(x, y, key);
    EXPECT_EQ(static_cast<unsigned char>(key), 254);
    EXPECT_NEAR(y, perx11.w[18] / perx11.p, 1e-3);
}

TEST_F(X11, KeyTableAndButtons) {
    start_server(24);
    open_x11();
    // The table and the codes that getxyc returns must agree: 37 and 52 hold the F5 and shift-F5
    // codes of the test above, and 74 holds the code for a window shown again.
    EXPECT_EQ(keyboa.k[1], 8);
    EXPECT_EQ(keyboa.k[37], 196);
    EXPECT_EQ(keyboa.k[52], 212);
    EXPECT_EQ(keyboa.k[74], 254);
    EXPECT_EQ(keyboa.k[75], 255);
    Scratch s;
    std::int32_t n = 0, codes[3] = {};
    // The inquiry returns the number of mouse buttons in n and one code for each in codes, so the
    // array must have room for three.
    itrctg(IN_INQTBC, s.r1(), s.r2(), s.r3(), one(n), Ints(codes, 3), s.i3(), s.text());
    EXPECT_EQ(n, 3);
    EXPECT_EQ(codes[0], 251);
    EXPECT_EQ(codes[2], 253);
}

TEST_F(X11, EditingKeyHelpOnTheFirstInitialisationWithTheTraceSwitchOn) {
    // No window is needed: the input side's initialisation only writes and fills its table.
    perx11.w[19] = 1;
    std::int32_t codes[3] = {251, 252, 253};
    auto devici_call = [&] {
        Scratch s;
        itrctx11(1, s.r1(), s.r2(), s.r3(), s.i1(), Ints(codes, 3), s.i3(), s.text());
    };
    // The order matters: the first call writes the key help, and the second, with the switch still
    // on, must write just its own heading.
    const std::string first = printed(devici_call);
    const std::string second = printed(devici_call);
    // The switch lies in shared state, so it is reset before the assertions: an ASSERT that fails
    // leaves the test at once and would otherwise keep it on for the tests that follow.
    perx11.w[19] = 0;
    const std::string body[8] = {
        "bs        ^h ; back_space ^h ; return   ^m ; cr         ^m;",
        "lf        ^j ; line_del   ^k ; char_del ^\\ ;",
        "marg_left ^a ; marg_right ^e ; undo     ^_ ; hold      ^s ;",
        "pad_left  ^q ; pad_right  ^r ; pad_up   ^z ; pad_down  ^v ;",
        "curs_left ^b ; curs_right ^f ; curs_up  ^n ; curs_down ^p ;",
        "pop       ^u ; again      ^i ; exit     ^d ; shell     ^x ;",
        "copy      ^o ; tpast      ^y ; grow     ^g ; cut       ^w ;",
        "help      ^t ; cmd        ^c ; mark     ^~ ; move      ^l ;",
    };
    std::vector<std::string> want = {" INITIALISATION DE ITRCTX11 ",
                                     " X11: Controls correspondants aux touches d'edition:"};
    // The help lines are written at a fixed width: five blanks, then the text filled up to 72
    // columns.
    for (const std::string& b : body)
        want.push_back("     " + b + std::string(72 - b.size(), ' '));
    std::vector<std::string> got = lines_of(first);
    // Checked before the resize, which may then shorten the list but not fill it up with empty
    // lines.
    ASSERT_GE(got.size(), want.size()) << first;
    got.resize(want.size());
    EXPECT_EQ(got, want) << first;
    // Written once in the run.
    EXPECT_EQ(lines_of(second), (std::vector<std::string>{" INITIALISATION DE ITRCTX11 "}));
    EXPECT_EQ(keyboa.k[74], 254);
}

TEST_F(X11, HardCopyGivesItsArgumentsToThePrintProgram) {
    start_server(24);
    open_x11();
    // A small shell script named prf_zeb takes the place of the print program. It is found because
    // its directory is put in front of PATH, and it writes each argument it receives on a line of
    // its own.
    const std::string bin = dir_ + "/bin", log = dir_ + "/log";
    std::filesystem::create_directory(bin);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is made executable and run.
    std::ofstream(bin + "/prf_zeb")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n";
    ::chmod((bin + "/prf_zeb").c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + path).c_str(), 1);
    answers("ndelete np f" + dir_ + "/hc\n");
    const std::string out = printed([] { hardcp(0, 0); });
    ::setenv("PATH", path.c_str(), 1);
    std::string id;
    // Asks for the window number in text form, which the print program must have received as its
    // second argument.
    x11hardcopy(id, 0);
    // "ndelete" and "np" arrive as -nd and -np, and the name given with "f" gains the ending .ps.
    EXPECT_EQ(lines_of(file_text(log)),
              (std::vector<std::string>{"-hardcopyX11", id, "-a4", "-h", "-gray", "-nd", "-np",
                                        "-f", dir_ + "/hc.ps"}));
    EXPECT_TRUE(has_line(out, " le PostScript est dans " + dir_ + "/hc.ps")) << out;
    EXPECT_TRUE(has_line(out, " FIN HARD-COPY X11 NEW")) << out;
    // The sizes given, in points (28.333334 a centimetre), x first, on either sheet.
    const struct {
        // tail holds the sheet direction and the grey option first, then the words expected after
        // -nd. 10 cm is 283.3 points and is passed as 283; 15 cm gives 425.
        std::string options;
        std::vector<std::string> tail;
    } sizes[] = {
        {"np x10 y15 f" + dir_ + "/hs", {"-h", "-gray", "-np", "-sxy", "283", "425"}},
        {"np v x10 f" + dir_ + "/vs", {"-v", "-gray", "-np", "-sx", "283"}},
        {"np v y15 f" + dir_ + "/vy", {"-v", "-gray", "-np", "-sy", "425"}},
    };
    for (const auto& c : sizes) {
        // The script appends to its log, so the arguments of the run before have to go first.
        std::filesystem::remove(log);
        answers(c.options + "\n");
        ::setenv("PATH", (bin + ":" + path).c_str(), 1);
        (void)printed([] { hardcp(0, 0); });
        ::setenv("PATH", path.c_str(), 1);
        const std::vector<std::string> got = lines_of(file_text(log));
        // Must stop the test on failure, because got.back() below needs a non-empty list. The file
        // name is copied from there, so the comparison is about the words and their order.
        ASSERT_GE(got.size(), c.tail.size() + 3) << c.options;
        // After the program's own words, the window and the format: the given words, then the
        // file ("-nd" too, since a named file is kept).
        std::vector<std::string> want = {"-hardcopyX11", id, "-a4"};
        want.push_back(c.tail[0]);
        want.push_back(c.tail[1]);
        want.push_back("-nd");
        want.insert(want.end(), c.tail.begin() + 2, c.tail.end());
        want.push_back("-f");
        want.push_back(got.back());
        EXPECT_EQ(got, want) << c.options;
    }
    // A file that cannot be made: nothing is printed.
    std::filesystem::remove(log);
    // The directory "missing" does not exist, so the PostScript file cannot be created. Since the
    // log was removed just before, its absence shows that the print program was not started.
    answers("f" + dir_ + "/missing/hc\n");
    ::setenv("PATH", (bin + ":" + path).c_str(), 1);
    (void)printed([] { hardcp(0, 0); });
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(X11, StaleTerminalWindowIsReported) {
    start_server(24);
    ::setenv("WINDOWID", "123456789", 1);
    // The number is well formed but belongs to no window on this fresh server. The driver reports
    // it and opening goes on.
    const std::string out = open_x11();
    EXPECT_TRUE(has_line(out, " WINDOWID= \"123456789\"")) << out;
    EXPECT_TRUE(has_line(out, " WE COULD NOT CHANGE THE WINDOW SIZE (PB WINDOWID) ")) << out;
    ::setenv("WINDOWID", "12ab", 1);
    (void)printed([] { enddev(1); });
    // "12ab" is not a number at all and ends in the same message. The device was closed with
    // enddev first, so that the opening is done again.
    const std::string again = open_x11();
    EXPECT_TRUE(has_line(again, " WE COULD NOT CHANGE THE WINDOW SIZE (PB WINDOWID) ")) << again;
}

TEST_F(X11, MarkerSymbolAndText) {
    start_server(24);
    open_x11();
    (void)printed([] {
        setcol(1, 1, 1);
        txtsrn("+", 1, 5, 5); // a cross one text height (0.4 cm) wide
        txtsrn("Ab", 2, 12, 5);
        dsplay(0);
    });
    // The marker is centred on its point, with arms of 0.2 cm. Samples at 0.15 cm up and to the
    // right fall on them, the one at 0.3 cm falls outside.
    EXPECT_EQ(pixel(wx(5), wy(5.15f)), 0xffffffu);
    EXPECT_EQ(pixel(wx(5.15f), wy(5)), 0xffffffu);
    EXPECT_EQ(pixel(wx(5.3f), wy(5)), 0x000000u);
    // The letters are drawn somewhere to the right of their point, above the base line.
    bool lit = false;
    // Which pixels a letter covers depends on the font, so a box of 30 by 19 pixels is searched
    // until one white pixel is found. dy is subtracted because rows count downwards.
    for (int dx = 0; dx < 30 && !lit; ++dx)
        for (int dy = 1; dy < 20 && !lit; ++dy)
            lit = pixel(wx(12) + dx, wy(5) - dy) == 0xffffffu;
    EXPECT_TRUE(lit);
}

TEST_F(X11, TextTypedInTheWindow) {
    start_server(24);
    open_x11();
    // The keys wait in the window's event queue until itrctg reads them. It is the same edit as in
    // the line editor's own test, but with real key events, so the Left key must arrive as the
    // cursor-left code.
    xdotool("type --window %W ab");
    xdotool("key --window %W Left");
    xdotool("type --window %W X");
    xdotool("key --window %W Return");
    std::string text = "NOM ";
    text.resize(80, ' ');
    // The position of the text is 2 cm from the left and 2 cm from the bottom.
    float pos[2] = {2, 2}, end[2] = {};
    std::int32_t prompt = 4, longest = 20, len = 0;
    (void)printed([&] {
        itrctg(IN_GETEXT, Reals(pos, 1), Reals(pos + 1, 1), Reals(end, 2), one(prompt),
               one(longest), one(len), rt::Chars{text.data(), text.size()});
    });
    EXPECT_EQ(len, 2);
    // The answer starts behind the four characters of the prompt. The "b" after the cursor is not
    // counted in len.
    EXPECT_EQ(text.substr(4, 2), "aX");
}

TEST(X11Layer, WindowNumberInHexadecimal) {
    std::string t;
    // The second argument is the wanted length of the text: 17 gives exactly 17 characters,
    // beginning with 0x.
    x11hardcopy(t, 17);
    EXPECT_EQ(t.size(), 17u);
    EXPECT_EQ(t.substr(0, 2), "0x");
}

} // namespace
