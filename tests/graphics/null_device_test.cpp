// The null device chosen at the device question: its facet file, its numbered names, its
// trace when no file can be opened, its answers and its colour table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/null_device.h"
#include "graphics/output.h"
#include "graphics_fixture.h"
#include "runtime/units.h"

using namespace gfx;
using namespace gfxtest;

namespace fs = std::filesystem;

namespace {

// Drives the null device through the drawing calls and compares the exact text it prints or the
// records it writes. Tests that open it through defdev, by an answered question or with defaults,
// then work in one of two states. With the facet file open, facets go there and calls leave no
// trace; with no file, because no unit was free or enddev has run, calls are traced on the
// standard output. File contents are therefore read after enddev. The printed helper serves both
// to check output and to keep it out of the test log.
class NullDevice : public GfxTest {
  protected:
    // Opens the null device through the device question answered "3".
    std::string open_by_question() {
        // Written anew at each call, so a test can open the device twice and the second dialogue
        // again finds its answer at the start of the file.
        answers("3\n");
        std::int32_t n = 0;
        // defdev also returns the choice through n: it goes in as 0 and comes back as the 3 read
        // from the answers.
        const std::string out = printed([&] { defdev(n, d_.out, d_.in, d_.name); });
        EXPECT_EQ(n, 3);
        return out;
    }
    std::string open_with_defaults() {
        // The negative number selects device 3 without dialogue, so no answers file is needed.
        std::int32_t n = -3;
        return printed([&] { defdev(n, d_.out, d_.in, d_.name); });
    }
    // A closed 2 by 1 outline whose segments each start where the last one ended. The fourth
    // returns to (0, 0), so four segments describe four distinct vertices.
    static void square() {
        debfac(0);
        linsrn(0, 0, 2, 0);
        linsrn(2, 0, 2, 1);
        linsrn(2, 1, 0, 1);
        linsrn(0, 1, 0, 0);
        finfac();
    }
    // The records of a facet file: the word, the count and the coordinates.
    struct Facet {
        std::string word;
        int n = -1;
        std::vector<float> xy;
    };
    // Reads one record per line, taking numbers until the line runs out. The count f.n is kept as
    // written and not checked against xy, so tests compare the two themselves. A blank line would
    // still add a record, with an empty word and n = -1, and so show up in the size checks.
    static std::vector<Facet> facets(const std::string& text) {
        std::vector<Facet> out;
        for (const auto& line : lines_of(text)) {
            std::istringstream in(line);
            Facet f;
            in >> f.word >> f.n;
            float v;
            while (in >> v)
                f.xy.push_back(v);
            out.push_back(f);
        }
        return out;
    }
    DeviceDescription d_;
};

TEST_F(NullDevice, DeviceQuestion) {
    const std::string out = open_by_question();
    const std::string rule = " " + std::string(62, '%');
    const auto lines = lines_of(out);
    // Fatal on purpose: the checks below index up to lines[12], which must exist.
    ASSERT_GE(lines.size(), 13u) << out;
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1], " %%%%%%%   ZEB:   CHOIX DU TERMINAL DE SORTIE GRAPHIQUE  %%%%%%");
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], "      1 X_WINDOW VERSION 11 (entrees possibles)");
    EXPECT_EQ(lines[4], "      2 POSTSCRIPT    Version 3.04");
    EXPECT_EQ(lines[5], "      0  DANS CE CAS ON QUITTE LE JOB ");
    EXPECT_EQ(lines[6], " **** POUR ZEB, CHOISISSEZ LE NUMERO DE VOTRE TERMINAL DE SORTIE");
    EXPECT_EQ(lines[7], " SI VOUS ENTREZ LE NUMERO_TERMINAL PRECEDE PAR LE SIGNE MOINS (-) ON NE "
                        "VOUS POSERA PAS D'AUTRES QUESTIONS");
    // The accepted range includes 3 although the menu above lists only 1, 2 and 0; that is how the
    // null device is reached.
    EXPECT_EQ(lines[8], "  { -3 ... 3}   (RC) ===> Par defaut: -1 ?? ");
    EXPECT_EQ(lines[9], "      3  EST LE NUMERO DU DEVICE QUE VOUS AVEZ CHOISI");
    EXPECT_EQ(lines[10], "     -2   parametres OUTPUT d'appel avec dialogue");
    // The cursor is asked before the device is opened: no file is open yet, so it is traced.
    EXPECT_EQ(lines[11], "  INQCUR 1");
    EXPECT_EQ(lines[12], "  DEVICE 3");
    EXPECT_TRUE(has_line(out, " Generation sur fichier 'PERIFX.XXX'    etiq= 99")) << out;
    // The chosen number must reach both shared blocks, which SetUp had reset.
    EXPECT_EQ(zeb6, 3);
    EXPECT_EQ(zeb10.device, 3);
    EXPECT_EQ(d_.out[0], 1);
}

TEST_F(NullDevice, FilledSquareGoesToTheFacetFile) {
    open_by_question();
    // While the file is open nothing is traced.
    EXPECT_EQ(printed(square), "");
    (void)printed([] { enddev(1); });
    const auto fs_ = facets(file_text(dir_ + "/PERIFX.XXX"));
    ASSERT_EQ(fs_.size(), 1u);
    EXPECT_EQ(fs_[0].word, "Face");
    EXPECT_EQ(fs_[0].n, 4);
    // The closing point is not repeated: the four segments have eight end points, but the record
    // holds the four corners, 8 numbers in all.
    EXPECT_EQ(fs_[0].xy, (std::vector<float>{0, 0, 2, 0, 2, 1, 0, 1}));
}

TEST_F(NullDevice, SecondRunTakesTheNextName) {
    open_by_question();
    (void)printed([] { enddev(1); });
    const std::string out = open_by_question();
    // PERIFX.XXX exists from the first run, so the numbered name is taken instead of overwriting
    // it.
    EXPECT_TRUE(has_line(out, " Generation sur fichier 'PERIFX0001.XXX'    etiq= 99")) << out;
    (void)printed(square);
    (void)printed([] { enddev(1); });
    EXPECT_TRUE(fs::exists(dir_ + "/PERIFX0001.XXX"));
    EXPECT_EQ(facets(file_text(dir_ + "/PERIFX0001.XXX")).size(), 1u);
    // The first run ended without drawing a facet, and the second must not have written into its
    // file.
    EXPECT_EQ(file_text(dir_ + "/PERIFX.XXX"), "");
}

TEST_F(NullDevice, TraceWhenNoFileCanBeOpened) {
    // Must come before the opening: with units 7 to 99 all in use, the device finds none for its
    // facet file and stays in trace mode.
    occupy_units();
    const std::string out = open_with_defaults();
    EXPECT_TRUE(has_line(out, " GETUNF:FATAL ERREUR PAS D'ETIQUETTE LIBRE")) << out;
    const std::string surface =
        "  SZSCRN      0.0000000      30.000000      0.0000000      26.000000";
    // Counts exact matches, each true comparison adding 1: the surface, 0 to 30 by 0 to 26, is
    // asked for four times during the opening.
    int n = 0;
    for (const auto& l : lines_of(out))
        n += l == surface;
    EXPECT_EQ(n, 4) << out;
    EXPECT_TRUE(has_line(out, "  CLIPHD      0.0000000      30.000000      0.0000000      "
                              "26.000000 1"))
        << out;
    EXPECT_TRUE(has_line(out, "  THICK     0.10000000")) << out;
    // 0.35 has no exact float; the nearest one prints as 0.34999999 with eight significant digits.
    EXPECT_TRUE(has_line(out, "  DRW3TX     0.34999999      0.0000000 0")) << out;
    EXPECT_TRUE(has_line(out, "  INBCOL 256")) << out;
    EXPECT_TRUE(has_line(out, "  LIGH3 -1 -1 0")) << out;
    EXPECT_TRUE(has_line(out, "  INQCOL      0.0000000      0.0000000      0.0000000")) << out;
    EXPECT_TRUE(has_line(out, "  SETCOL      1.0000000      1.0000000      1.0000000")) << out;
    EXPECT_FALSE(out.find("Generation sur fichier") != std::string::npos);
    // The facet record goes to the standard error; the segments are not traced.
    const Streams s = printed_both(square);
    // The whole text is compared, so a trace of any of the four segments between the two calls
    // would fail here.
    EXPECT_EQ(s.out, "  DEBFAC 0\n  FINFAC\n");
    const auto f = facets(s.err);
    ASSERT_EQ(f.size(), 1u) << s.err;
    EXPECT_EQ(f[0].n, 4);
    // A line after a finished facet is traced and belongs to no facet.
    const Streams after = printed_both([] { linsrn(1, 2, 3, 4); });
    EXPECT_EQ(after.out, "  LINSRN      1.0000000      2.0000000      3.0000000      4.0000000\n");
    EXPECT_EQ(after.err, "");
}

TEST_F(NullDevice, LongFacetIsCut) {
    open_with_defaults();
    // The capture includes enddev, and the comparison covers all of the output: the warning must
    // appear once, with no trace beside it.
    std::string out = printed([] {
        debfac(0);
        // 250 chained segments, 50 more than a facet can hold; segment k ends at x = k + 1.
        for (int k = 0; k < 250; ++k)
            linsrn(static_cast<float>(k), 0, static_cast<float>(k + 1), 1);
        finfac();
        enddev(1);
    });
    EXPECT_EQ(out, " ####zeb perifx: attention la facette a plus de  200 cotes. on la tronque\n");
    const auto f = facets(file_text(dir_ + "/PERIFX.XXX"));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].n, 200);
    // Two coordinates for each of the 200 vertices kept: the count written in the record is the
    // reduced one, in step with the data.
    EXPECT_EQ(f[0].xy.size(), 400u);
    EXPECT_EQ(f[0].xy[2], 1.0f); // the second point is the end of the first segment
}

TEST_F(NullDevice, EmptyFacetWritesNothing) {
    open_with_defaults();
    (void)printed([] {
        debfac(0);
        finfac();
        enddev(1);
    });
    // A facet begun and ended without a segment must not leave even a record with a count of 0.
    EXPECT_EQ(file_text(dir_ + "/PERIFX.XXX"), "");
}

TEST_F(NullDevice, Answers) {
    open_with_defaults();
    float s[4] = {};
    Scratch x;
    // Calls the device entry directly; the answer comes back in the first real slot, and the
    // scratch object fills the slots this code does not need.
    perfgn(OP_SZSCRN, Reals(s, 4), x.r2(), x.r3(), x.i1(), x.i2(), x.i3(), x.status(), x.text());
    EXPECT_EQ(std::vector<float>(s, s + 4), (std::vector<float>{0, 30, 0, 26}));
    std::int32_t n = 0;
    inbcol(n);
    EXPECT_EQ(n, 256);
    // The answer 1 means no stereo here: the mode stays 0, so lines are not doubled.
    EXPECT_EQ(stereo(1, 0.3f), 1);
    EXPECT_EQ(zebstr.mode, 0);
    // Starts at a value that is not the expected answer, so a call that wrote nothing would be
    // noticed.
    std::int32_t c = -1;
    inqcur(c);
    EXPECT_EQ(c, 0);
    inqfac(c);
    EXPECT_EQ(c, 1);
    inqmqt(c);
    EXPECT_EQ(c, 0);
    // The drawing colour after opening is white, colour 1.
    inqnco(c);
    EXPECT_EQ(c, 1);
    // Both start different from the expected 1 and 0, for the same reason.
    std::int32_t i18 = 0, i19 = 7;
    perfgn(OP_INQEXS, x.r1(), x.r2(), x.r3(), x.i1(), one(i18), x.i3(), x.status(), x.text());
    perfgn(OP_INQNXS, x.r1(), x.r2(), x.r3(), x.i1(), one(i19), x.i3(), x.status(), x.text());
    EXPECT_EQ(i18, 1);
    EXPECT_EQ(i19, 0);
}

TEST_F(NullDevice, ColourTableEntries) {
    open_with_defaults();
    float r[3] = {0.1f, 0.2f, 0.3f}, g[3] = {0.4f, 0.5f, 0.6f}, b[3] = {0.7f, 0.8f, 0.9f};
    std::int32_t ierr = 9;
    // The bounds are given in reverse. Entry 3 takes element 0, entry 4 element 1 and entry 5
    // element 2.
    settbc(r, g, b, 5, 3, ierr); // the entries 3 to 5 from the first three of the arrays
    EXPECT_EQ(ierr, 0);
    float rr[3] = {}, gg[3] = {}, bb[3] = {};
    inqtbc(rr, gg, bb, 3, 5);
    EXPECT_EQ(std::vector<float>(rr, rr + 3), std::vector<float>(r, r + 3));
    EXPECT_EQ(std::vector<float>(bb, bb + 3), std::vector<float>(b, b + 3));
    // A colour index outside the table leaves the current colour as it was.
    ligh3(-1, -1, 4);
    // The table has 256 entries, 0 to 255, so 256 is the first index past its end.
    ligh3(-1, -1, 256);
    ligh3(-1, -1, -7);
    std::int32_t c = -1;
    inqnco(c);
    EXPECT_EQ(c, 4);
    float cr, cg, cb;
    inqcol(cr, cg, cb);
    // Entry 4 was filled from element 1 of the arrays: 0.2, 0.5, 0.8.
    EXPECT_EQ(cr, 0.2f);
    EXPECT_EQ(cg, 0.5f);
    // Ranges beyond the table are cut to it; arrays shorter than the range are not overrun.
    settbc(r, g, b, -10, 1000, ierr);
    EXPECT_EQ(ierr, 0);
    // Even cut to 250 to 255 the range has six entries, while the arrays receiving them have room
    // for three.
    inqtbc(rr, gg, bb, 250, 400);
    // One element for a range of 256: entry 0 receives it. 0.25 is exact as a float, and setcol
    // with the same colour then selects index 0, moving away from the 4 checked above.
    float one_r[1] = {0.25f}, one_g[1] = {0.25f}, one_b[1] = {0.25f};
    settbc(one_r, one_g, one_b, 0, 255, ierr);
    setcol(0.25f, 0.25f, 0.25f);
    inqnco(c);
    EXPECT_EQ(c, 0);
}

TEST_F(NullDevice, UnknownAndUnusedCodes) {
    open_with_defaults();
    (void)printed([] { enddev(1); }); // trace mode from here on
    Scratch x;
    // Sends a bare code with the same scratch arguments each time, and returns what the device
    // printed for it.
    auto send = [&](std::int32_t code) {
        return printed([&] {
            perfgn(code, x.r1(), x.r2(), x.r3(), x.i1(), x.i2(), x.i3(), x.status(), x.text());
        });
    };
    EXPECT_EQ(send(0), "      0 ERREUR PERIFX (peripherique nul). codop inconnu\n");
    EXPECT_EQ(send(37), "     37 ERREUR PERIFX (peripherique nul). codop inconnu\n");
    EXPECT_EQ(send(-4), "     -4 ERREUR PERIFX (peripherique nul). codop inconnu\n");
    EXPECT_EQ(send(6), "  DEBAS 0\n");
    EXPECT_EQ(send(7), "  finas\n");
    EXPECT_EQ(send(13), "  OPENG 0\n");
    EXPECT_EQ(send(14), "  CLOSEG\n");
    EXPECT_EQ(send(15), "  KILLG 0\n");
    EXPECT_EQ(send(16), "  REMOVG 0\n");
    // The last number is the answer, 1 here and 0 for the next code, as in the Answers test.
    EXPECT_EQ(send(18), "  INQEXS 0 1\n");
    EXPECT_EQ(send(19), "  INQNXS 0 0\n");
    EXPECT_EQ(send(20), "  UPDATE\n");
    EXPECT_EQ(send(33), "  INQSGM 0\n");
    EXPECT_EQ(printed([] { hardcp(1, 2); }), " pas de hard-copy pour perif0!\n  HARDCP 1 2\n");
    // The number after the text is its length.
    EXPECT_EQ(printed([] { commen("ABC"); }), "  COMMEN 'ABC'   3\n");
    // The count 3 cuts HELLO to HEL. In the second call the text stops at AB, but the trace still
    // shows the 9 that was asked for.
    EXPECT_EQ(printed([] { txtsrn("HELLO", 3, 1, 2); }),
              "  TXTSRN 'HEL' 3      1.0000000      2.0000000\n");
    // A count beyond the text is held to the text.
    EXPECT_EQ(printed([] { txtsrn("AB", 9, 1, 2); }),
              "  TXTSRN 'AB' 9      1.0000000      2.0000000\n");
}

TEST_F(NullDevice, OtherNumbersReachTheNullDevice) {
    // The number is traced as given, not replaced by 3. The device is ended on each pass, since a
    // facet file left open would silence the next DEVICE line.
    for (std::int32_t dev : {3, 4, 57}) {
        std::string name(72, ' ');
        std::array<std::int32_t, 10> v{};
        const std::string out = printed([&] { device(dev, v, name); });
        EXPECT_TRUE(has_line(out, "  DEVICE " + std::to_string(dev))) << out;
        (void)printed([] { enddev(1); });
    }
}

TEST_F(NullDevice, NullInput) {
    Scratch x;
    float p[4] = {1, 2, 3, 4};
    // Filled with values that differ from the expected answers, so that the checks below prove a
    // write. The cases share these arrays, and each sees what the one before it left.
    std::int32_t pair[3] = {5, 6, 7}, second[3] = {8, 8, 8}, third[3] = {9, 9, 9};
    auto in = [&](std::int32_t code) {
        return printed([&] {
            itrctg(code, Reals(p, 4), Reals(p, 4), Reals(p, 4), Ints(pair, 3), Ints(second, 3),
                   Ints(third, 3), x.text());
        });
    };
    zeb10.device = 2; // the PostScript device has the null input behind it
    EXPECT_EQ(in(-3), "     -3   parametres INPUT par defauts sans dialogue\n");
    EXPECT_EQ(in(-2), "     -2   parametres d'appel INPUT avec dialogue\n");
    EXPECT_EQ(in(11), "     11  ERREUR itrctx (peripherique nul). codop inconnu\n");
    EXPECT_EQ(in(2), "  GETXY     0.50000000     0.50000000\n");
    EXPECT_EQ(in(7), "  GERHIT\n");
    // The first two integers were 5 and 6; -1 in both is the answer to GERHIT.
    EXPECT_EQ(pair[0], -1);
    EXPECT_EQ(pair[1], -1);
    EXPECT_EQ(in(9), "  INQTBC 3 251 252 253\n");
    EXPECT_EQ(second[2], 253);
    EXPECT_EQ(in(4), "  STROKE\n");
    // Not zero before this call, neither as set up nor after the colour table answer, so the 0 was
    // written by STROKE.
    EXPECT_EQ(second[0], 0);
}

} // namespace
