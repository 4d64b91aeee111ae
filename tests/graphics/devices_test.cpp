// Device choice, opening and closing, soft copies, and the routines that send one operation,
// checked operation by operation through the recording driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/output.h"
#include "graphics/recording_driver.h"
#include "graphics/windows.h"
#include "graphics_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// Chooses, opens, copies and closes devices, with a recorder standing as device 9 or with scripted
// answers to the printed question. The tests then compare the operations the recorder kept, field
// by field, with the library's shared zeb variables, since a routine has to change both in step.
// The fixture's d_ carries the device description between calls such as defdev, debsft and finsft.
// Several tests clear the recorder after opening, so that operation indices count from the call
// under test.
class Devices : public GfxTest {
  protected:
    // Hands n to device unchanged, so a minus sign still asks for the defaults; the printed text
    // is dropped because these tests look at the operations.
    void open(std::int32_t n) {
        (void)printed([&] { device(n, d_.out, d_.name); });
    }
    DeviceDescription d_;
};

TEST_F(Devices, OpeningPutsTheLibraryIntoItsInitialState) {
    RecordingDriver rec(9);
    // These four values differ from what opening leaves (0 for each), so a reset that is skipped
    // shows up in the checks below.
    zeb2.level = 3;
    zeb8 = -1;
    zebstr.mode = 1;
    zeb3[2] = 1;
    open(9);
    // The indices below rest on this order: 0 is the opening, 5 the clip rectangle, 6 the line
    // thickness, 7 the text height, 10 the choice of colour and 12 the colour that is set.
    EXPECT_EQ(rec.codes(),
              (std::vector<std::int32_t>{OP_DEVICE, OP_SZSCRN, OP_SZSCRN, OP_SZSCRN, OP_SZSCRN,
                                         OP_CLIPHD, OP_DRAW3, OP_DRW3TX, OP_DRAW3, OP_INBCOL,
                                         OP_LIGH3, OP_INQCOL, OP_SETCOL}));
    EXPECT_EQ(rec.ops[0].i1[0], 9);
    EXPECT_EQ(rec.ops[5].r1, (std::vector<float>{0, 30, 0, 26}));
    // The flag 1 switches clipping on; limits sends the same operation with 0 to switch it off.
    EXPECT_EQ(rec.ops[5].i1[0], 1);
    EXPECT_FLOAT_EQ(rec.ops[6].r1[0], 0.1f);
    EXPECT_EQ(rec.ops[6].i1[0], 0);
    EXPECT_FLOAT_EQ(rec.ops[7].r1[0], 0.35f);
    EXPECT_EQ(rec.ops[10].i3[0], 0);
    // Colour 0 of the recorder is black: drawing is in white.
    EXPECT_EQ(rec.ops[12].r1[0], 1.0f);
    EXPECT_EQ(rec.ops[12].r2[0], 1.0f);
    EXPECT_EQ(rec.ops[12].r3[0], 1.0f);
    EXPECT_EQ(zeb6, 9);
    EXPECT_EQ(zeb2.level, 0);
    EXPECT_EQ(zeb8, 0);
    EXPECT_EQ(zebstr.mode, 0);
    EXPECT_EQ(zeb3[1], 1);
    EXPECT_EQ(zeb3[2], 0);
    EXPECT_EQ(zeb3[3], 1);
    EXPECT_EQ(zeb7, 1);
    EXPECT_EQ(zeb4[4], 1.0f);
    EXPECT_EQ(zeb4[8], 1.0f);
    EXPECT_EQ(zeb5[9], 1.7f);
    EXPECT_EQ(zeb5[13], 1e-16f);
    EXPECT_EQ(zeb5[14], 1e16f);
    EXPECT_EQ(zeb14, 0.1f);
    EXPECT_EQ(zeb3tx.height, 0.35f);
}

TEST_F(Devices, TwoColourDeviceDrawsInColourOne) {
    RecordingDriver rec(9);
    // Set before opening, because opening itself asks for the number of colours and branches on
    // the answer.
    rec.colours = 2;
    open(9);
    const auto light = rec.of(OP_LIGH3);
    ASSERT_EQ(light.size(), 1u);
    // With two colours the drawing colour is entry 1, chosen directly, so no colour is read back
    // and none is set.
    EXPECT_EQ(light[0].i3[0], 1);
    EXPECT_TRUE(rec.of(OP_INQCOL).empty());
    EXPECT_TRUE(rec.of(OP_SETCOL).empty());
}

TEST_F(Devices, NegativeNumberFetchesTheDefaultsFirst) {
    RecordingDriver rec(9);
    // The sign says how to open and the magnitude says which device: -9 goes out as it is with the
    // request for defaults, then the opening carries 9.
    open(-9);
    ASSERT_GE(rec.ops.size(), 2u);
    EXPECT_EQ(rec.ops[0].code, OP_DEFAULTS);
    EXPECT_EQ(rec.ops[0].i1[0], -9);
    // The driver gets the whole description to fill in: 10 integers and a name of 72 characters.
    EXPECT_EQ(rec.ops[0].status.size(), 10u);
    EXPECT_EQ(rec.ops[0].text.size(), 72u);
    EXPECT_EQ(rec.ops[1].code, OP_DEVICE);
    EXPECT_EQ(rec.ops[1].i1[0], 9);
}

TEST_F(Devices, NoDeviceAnswersTheDriverCount) {
    Scratch s;
    // Marker values: with no device open, only the fourth integer may change, so 17 and 4 must
    // come back as they were.
    s.i[0] = 17;
    s.r[0] = 4;
    perfgn(OP_INBCOL, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
    EXPECT_EQ(s.i[3], 2);
    EXPECT_EQ(s.i[0], 17);
    EXPECT_EQ(s.r[0], 4.0f);
    // The routine keeps the caller's value when no device is open; 5 would be overwritten if the
    // driver count 2 leaked into it.
    std::int32_t n = 5;
    inbcol(n);
    EXPECT_EQ(n, 5);
}

TEST_F(Devices, DeviceList) {
    std::array<std::int32_t, 10> v{};
    std::string name(72, ' ');
    // Number 0 asks for the list instead of a device. Besides printing it, the call leaves 2, the
    // highest number listed, in v[0] and in zeb6.
    const std::string out = printed([&] { device(0, v, name); });
    EXPECT_EQ(out, "      1 X_WINDOW VERSION 11 (entrees possibles)\n"
                   "      2 POSTSCRIPT    Version 3.04\n"
                   "      0  DANS CE CAS ON QUITTE LE JOB \n");
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(zeb6, 2);
}

TEST_F(Devices, AnswersOfTheDeviceQuestion) {
    struct Case {
        const char* lines;
        std::int32_t n;      // the number stored
        std::int32_t dialog; // the first code the null device receives
        bool asked_again;
    } cases[] = {
        {"3\n", 3, OP_DIALOGUE, false},
        {"-3\n", 3, OP_DEFAULTS, false},
        {"4\n-3\n", 3, OP_DEFAULTS, true},
        {"-4\n3\n", 3, OP_DIALOGUE, true},
    };
    // The sign selects the way of opening: 3 sends OP_DIALOGUE and -3 sends OP_DEFAULTS, yet both
    // store 3. Answers 4 and -4 are refused, so the second scripted line is read and RECOMMENCEZ
    // appears in the output.
    for (const auto& c : cases) {
        answers(c.lines);
        DeviceDescription d;
        const std::string out = printed([&] { defdev(d); });
        EXPECT_EQ(d.number, c.n) << c.lines;
        const std::string code = std::to_string(c.dialog);
        // The code is right-aligned in 7 columns, so a code of two digits gets five blanks in
        // front.
        EXPECT_TRUE(has_line(out, std::string(7 - code.size(), ' ') + code +
                                      (c.dialog == OP_DIALOGUE
                                           ? "   parametres OUTPUT d'appel avec dialogue"
                                           : "   parametres OUTPUT par defauts sans dialogue")))
            << out;
        EXPECT_EQ(out.find("RECOMMENCEZ") != std::string::npos, c.asked_again) << out;
        (void)printed([] { enddev(1); });
    }
}

// What the device question prints in a run that it ends with the given status.
std::string ended_choice(int status) {
    // The call does not return on these paths, so it has to run under exit_output, which takes the
    // expected status and gives back the printed text.
    return exit_output(
        [] {
            DeviceDescription d;
            defdev(d);
        },
        status);
}

TEST_F(Devices, AnswerZeroEndsTheRun) {
    answers("0\n");
    // A stop that the user asks for ends with status 0, unlike the failed opening in the next
    // test, which ends with 1.
    const std::string out = ended_choice(0);
    EXPECT_TRUE(has_line(out, " STOP DEFDEV: ARRET DU PROGRAMME DEMANDE")) << out;
}

TEST_F(Devices, EmptyAnswerTakesTheWindowDeviceWithDefaults) {
    answers("\n");
    ::unsetenv("DISPLAY");
    // DISPLAY is removed first so that the opening fails in the same way on a machine that has a
    // display.
    const std::string out = ended_choice(1);
    EXPECT_TRUE(has_line(out, "      1  EST LE NUMERO DU DEVICE QUE VOUS AVEZ CHOISI")) << out;
    // No questions: the defaults, then the opening, which finds no display.
    EXPECT_FALSE(out.find("Choix Initialisation") != std::string::npos) << out;
    EXPECT_TRUE(has_line(out, "Perif-x11: Couldn't open display ! ")) << out;
    EXPECT_TRUE(has_line(out, "   XOpenDisplay (\"\") ")) << out;
}

TEST_F(Devices, GivenNumberSkipsTheQuestion) {
    RecordingDriver rec(9);
    // A number other than 0 counts as already chosen, so no answers are scripted here and the
    // question must not appear.
    std::int32_t n = 9;
    const std::string out = printed([&] { defdev(n, d_.out, d_.in, d_.name); });
    EXPECT_EQ(out.find("CHOISISSEZ"), std::string::npos);
    EXPECT_EQ(rec.ops[0].code, OP_DIALOGUE);
    // The cursor inquiry falls between the dialogue and the opening; its answer decides whether
    // the input side is opened too.
    EXPECT_EQ(rec.ops[1].code, OP_INQCUR);
    EXPECT_EQ(rec.ops[2].code, OP_DEVICE);
    EXPECT_TRUE(rec.input_ops.empty()); // no cursor, no input side
}

TEST_F(Devices, DeviceWithCursorOpensItsInput) {
    RecordingDriver rec(9);
    // An answer of 0 means that the device has a cursor; inqcur turns the same 0 into 1.
    rec.cursor_answer = 0;
    std::int32_t n = -9;
    const std::string out = printed([&] { defdev(n, d_.out, d_.in, d_.name); });
    EXPECT_TRUE(has_line(out, " **** VOTRE TERMINAL A DES ENTREES ASSOCIEES. ON LES ACTIVE "
                              "AUTOMATIQUEMENT!"))
        << out;
    std::vector<std::int32_t> in;
    for (const auto& op : rec.input_ops)
        in.push_back(op.code);
    // The input defaults of the choice, then the opening with the number made positive.
    EXPECT_EQ(in, (std::vector<std::int32_t>{IN_DEFAULTS, IN_DEVICI, IN_SZSCRI}));
    EXPECT_EQ(rec.input_ops[0].i2.size(), 10u);
    EXPECT_EQ(rec.input_ops[1].i1[0], 9);
    EXPECT_EQ(zeb10.device, 9);
    // Elements 2 to 5 of w are the interactive window and 6 to 9 its viewport, so both reach 30 in
    // their first direction.
    EXPECT_EQ(zeb10.w[3], 30.0f);
    EXPECT_EQ(zeb10.w[7], 30.0f);
}

TEST_F(Devices, SoftCopyComesBackToTheSavedDevice) {
    RecordingDriver rec(9);
    std::int32_t n = 9;
    (void)printed([&] { defdev(n, d_.out, d_.in, d_.name); });
    // Marker values in the saved description: the soft copy reuses the same arrays, and finsft has
    // to bring 44 and 33 back.
    d_.out[4] = 44;
    d_.in[2] = 33;
    rec.clear();
    // The soft copy asks for its device; -3 picks device 3 with defaults, so no further answers
    // are needed.
    answers("-3\n");
    (void)printed([&] { debsft(n, d_.out, d_.in, d_.name); });
    ASSERT_FALSE(rec.ops.empty());
    EXPECT_EQ(rec.ops[0].code, OP_ENDDEV);
    EXPECT_EQ(rec.ops[0].i1[0], -9); // a temporary close
    EXPECT_EQ(n, 3);
    EXPECT_EQ(zeb6, 3);
    rec.clear();
    (void)printed([&] { finsft(n, d_.out, d_.in, d_.name); });
    // The number comes back as 9, not -9, even though the reopening goes through the defaults.
    EXPECT_EQ(n, 9);
    EXPECT_EQ(zeb6, 9);
    EXPECT_EQ(d_.out[4], 44);
    EXPECT_EQ(d_.in[2], 33);
    ASSERT_FALSE(rec.ops.empty());
    EXPECT_EQ(rec.ops[0].code, OP_DEFAULTS); // opened again with its defaults
}

TEST_F(Devices, OneCodeRoutines) {
    RecordingDriver rec(9);
    open(9);
    rec.clear();
    // The sign of a thickness is dropped: -0.3 is stored and sent as 0.3.
    thick(-0.3f);
    EXPECT_FLOAT_EQ(zeb14, 0.3f);
    // The thickness travels with each change of mode, so this operation repeats 0.3 beside the new
    // mode 2.
    draw3(2);
    EXPECT_EQ(zeb8, 2);
    dsplay(4);
    hardcp(1, 2);
    commen("BONJOUR");
    ctrtxt(0.5f, -1);
    debfac(7);
    finfac();
    clean();
    enddev(-1);
    // Ten calls give ten operations in call order, so index k is call k counted from 0: index 4 is
    // commen and index 5 is ctrtxt.
    ASSERT_EQ(rec.ops.size(), 10u);
    EXPECT_EQ(rec.ops[0].code, OP_DRAW3);
    EXPECT_FLOAT_EQ(rec.ops[0].r1[0], 0.3f);
    EXPECT_FLOAT_EQ(rec.ops[0].r2[0], 0.3f);
    EXPECT_EQ(rec.ops[0].i1[0], 0);
    EXPECT_FLOAT_EQ(rec.ops[1].r1[0], 0.3f);
    EXPECT_EQ(rec.ops[1].i1[0], 2);
    EXPECT_EQ(rec.ops[2].status[0], 4);
    EXPECT_EQ(zeb18[1], 4);
    EXPECT_EQ(rec.ops[3].i1[0], 1);
    EXPECT_EQ(rec.ops[3].i2[0], 2);
    EXPECT_EQ(rec.ops[3].status[0], 0);
    EXPECT_EQ(rec.ops[4].text, "BONJOUR");
    // The length goes beside the text: BONJOUR has 7 characters.
    EXPECT_EQ(rec.ops[4].i1[0], 7);
    EXPECT_EQ(rec.ops[5].r1, (std::vector<float>{0.5f, -1}));
    EXPECT_EQ(rec.ops[6].i1[0], 7);
    EXPECT_EQ(rec.ops[7].code, OP_FINFAC);
    EXPECT_EQ(rec.ops[8].code, OP_CLEAN);
    EXPECT_EQ(rec.ops[9].i1[0], -1);
    std::int32_t f = -1;
    // The inquiries turn the device's answer into a flag: a fill answer of 3 gives 0, and a cursor
    // answer of 0 gives 1.
    rec.fill_answer = 3;
    inqfac(f);
    EXPECT_EQ(f, 0);
    rec.cursor_answer = 0;
    inqcur(f);
    EXPECT_EQ(f, 1);
}

TEST_F(Devices, StereoSwitch) {
    RecordingDriver rec(9);
    open(9);
    rec.clear();
    // The recorder accepts a stereo request by answering 0; another value is a refusal.
    rec.stereo_answer = 0;
    EXPECT_EQ(stereo(0, 1), 0); // already off: nothing sent
    EXPECT_TRUE(rec.ops.empty());
    // The separation is stored without its sign, so -0.2 becomes 0.2.
    EXPECT_EQ(stereo(1, -0.2f), 0);
    EXPECT_EQ(zebstr.mode, 1);
    EXPECT_FLOAT_EQ(zebstr.separation, 0.2f);
    ASSERT_EQ(rec.ops.size(), 1u);
    EXPECT_EQ(rec.ops[0].i1[0], 1);
    EXPECT_EQ(stereo(1, 0.3f), 0); // already on: only the separation changes
    EXPECT_EQ(rec.ops.size(), 1u);
    EXPECT_FLOAT_EQ(zebstr.separation, 0.3f);
    rec.clear();
    // In stereo one segment goes out twice, and each copy follows an OP_LIGH3 that selects its
    // plane.
    linsrn(1, 2, 3, 4);
    ASSERT_EQ(rec.codes(), (std::vector<std::int32_t>{OP_LIGH3, OP_LINSRN, OP_LIGH3, OP_LINSRN}));
    // The plane is in i2, first 4 and then 2, while i1 and i3 stay at -1 in the first selection.
    EXPECT_EQ(rec.ops[0].i2[0], 4);
    EXPECT_EQ(rec.ops[0].i1[0], -1);
    EXPECT_EQ(rec.ops[0].i3[0], -1);
    EXPECT_EQ(rec.ops[2].i2[0], 2);
    // Both planes receive the same starting point: linsrn does not shift screen coordinates by the
    // separation.
    EXPECT_EQ(rec.ops[1].r1, rec.ops[3].r1);
    EXPECT_EQ(rec.ops[1].r2, (std::vector<float>{3, 4}));
    rec.clear();
    txtsrn("AB", 2, 5, 6);
    ASSERT_EQ(rec.codes(), (std::vector<std::int32_t>{OP_LIGH3, OP_TXTSRN, OP_LIGH3, OP_TXTSRN}));
    EXPECT_EQ(rec.ops[1].r1, (std::vector<float>{5, 6}));
    EXPECT_EQ(rec.ops[1].text, "AB");
    rec.clear();
    rec.stereo_answer = 5; // switching off goes on whatever the device answers
    EXPECT_EQ(stereo(0, 0), 0);
    EXPECT_EQ(zebstr.mode, 0);
    ASSERT_EQ(rec.ops.size(), 1u);
    EXPECT_EQ(rec.ops[0].i1[0], 0);
    // A refusal leaves stereo off and is returned.
    EXPECT_EQ(stereo(2, 0.1f), 5);
    EXPECT_EQ(zebstr.mode, 0);
}

TEST_F(Devices, ViewportFrame) {
    RecordingDriver rec(9);
    open(9);
    fentr2(2, 12, 1, 6);
    // A thickness other than the 0.5 used for the frame, so that the checks can tell whether
    // limits puts the caller's value back.
    thick(1);
    rec.clear();
    limits(3);
    const auto codes = rec.codes();
    // Clipping is off while the four lines are drawn. Mode, clipping and thickness are then
    // restored in that order, between the two comments that bracket the frame.
    EXPECT_EQ(codes, (std::vector<std::int32_t>{OP_COMMEN, OP_CLIPHD, OP_DRAW3, OP_DRAW3, OP_LINSRN,
                                                OP_LINSRN, OP_LINSRN, OP_LINSRN, OP_DRAW3,
                                                OP_CLIPHD, OP_DRAW3, OP_COMMEN}));
    EXPECT_EQ(rec.ops[0].text, "DEBUT LIMITS");
    EXPECT_EQ(rec.ops[1].i1[0], 0);
    EXPECT_EQ(rec.ops[2].i1[0], 3);
    EXPECT_FLOAT_EQ(rec.ops[3].r1[0], 0.5f);
    auto seg = [&](int k) {
        const auto& op = rec.ops[static_cast<std::size_t>(k)];
        return std::vector<float>{op.r1[0], op.r1[1], op.r2[0], op.r2[1]};
    };
    // Each line lies 0.1 inside the viewport (2, 12, 1, 6) but runs its full length: the first is
    // at 1 + 0.1 = 1.1 from 2 to 12, the second at 12 - 0.1 = 11.9 from 1 to 6. The four go round
    // in one direction.
    EXPECT_EQ(seg(4), (std::vector<float>{2, 1.1f, 12, 1.1f}));
    EXPECT_EQ(seg(5), (std::vector<float>{11.9f, 1, 11.9f, 6}));
    EXPECT_EQ(seg(6), (std::vector<float>{12, 5.9f, 2, 5.9f}));
    EXPECT_EQ(seg(7), (std::vector<float>{2.1f, 6, 2.1f, 1}));
    EXPECT_EQ(rec.ops[8].i1[0], 0);
    EXPECT_EQ(rec.ops[9].i1[0], 1);
    EXPECT_FLOAT_EQ(rec.ops[10].r1[0], 1);
    EXPECT_EQ(rec.ops[11].text, "FIN LIMITS");
    // The shared state must match what was sent, or the next drawing call would start from the
    // frame's thickness, mode or clipping.
    EXPECT_EQ(zeb14, 1.0f);
    EXPECT_EQ(zeb8, 0);
    EXPECT_EQ(zeb3[1], 1);
    // In stereo each frame line is sent on both planes.
    rec.stereo_answer = 0;
    stereo(1, 0.1f);
    rec.clear();
    limits(0);
    EXPECT_EQ(rec.of(OP_LINSRN).size(), 8u);
}

} // namespace
