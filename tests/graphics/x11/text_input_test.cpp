// The window's line editor, number input and stroke input, driven by scripted picks and drawn
// on the recording device.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>

#include "graphics/dispatch.h"
#include "graphics/x11/text_input.h"
#include "graphics/x11/x11_driver.h"
#include "tests/graphics/drawing_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

struct Pick {
    float x, y;
    char key;
};

// The queue is static because scripted is passed as a plain function and has no object to reach it
// through. What one test leaves in it would be read by the next, so SetUp clears it.
std::deque<Pick>& script() {
    static std::deque<Pick> s;
    return s;
}

// The next scripted pick; a Return when the script is used up.
void scripted(float& x, float& y, char& key, const std::array<unsigned char, 3>&) {
    // Answering Return once the queue is empty lets an editor that still asks for keys finish
    // instead of waiting for more.
    if (script().empty()) {
        x = y = 0;
        key = 13;
        return;
    }
    const Pick p = script().front();
    script().pop_front();
    x = p.x;
    y = p.y;
    key = p.key;
}

const std::array<unsigned char, 3> MOUSE = {251, 252, 253};

class TextInput : public DrawingTest {
  protected:
    // Calls the initialisation of the window's input side directly, without a window. It fills
    // keyboa, from which the tests take their editing keys, so it has to run before them. Its
    // messages are captured and dropped.
    void SetUp() override {
        DrawingTest::SetUp();
        Scratch s;
        std::int32_t buttons[3] = {251, 252, 253};
        (void)printed([&] {
            itrctx11(IN_DEVICI, s.r1(), s.r2(), s.r3(), s.i1(), Ints(buttons, 3), s.i3(), s.text());
        });
        script().clear();
    }
    // Typed characters have no position of interest, so all are queued at (0, 0).
    void keys(const std::string& k) {
        for (char c : k)
            script().push_back({0, 0, c});
    }
    // Edits with prompt and initial text; the answer.
    std::string edit(const std::string& prompt, const std::string& initial, int maxlen,
                     std::string* out = nullptr) {
        // The buffer holds the prompt, then the initial text, then blanks up to 300 characters,
        // leaving room to edit. len goes in as the length of the initial text and comes back as
        // that of the answer, which is then cut out from behind the prompt.
        std::string text = prompt + initial;
        text.resize(300, ' ');
        std::int32_t len = static_cast<std::int32_t>(initial.size());
        float end[2] = {};
        const std::string printed_text = printed([&] {
            zgtext(1, 1, Reals(end, 2), static_cast<std::int32_t>(prompt.size()), maxlen, len,
                   rt::Chars{text.data(), text.size()}, scripted, MOUSE);
        });
        if (out) *out = printed_text;
        return text.substr(prompt.size(), static_cast<std::size_t>(len));
    }
};

TEST_F(TextInput, AnswerIsTheTextBeforeTheCursor) {
    // After "ab", one step left and "X", the cursor stands right behind the X. Return takes what
    // lies before it, so the "b" is not part of the answer.
    keys("ab");
    keys(std::string(1, static_cast<char>(keyboa.k[14]))); // curs_left
    keys("X\r");
    EXPECT_EQ(edit("NOM ", "", 40), "aX");
    EXPECT_FALSE(rec_->of(OP_TXTSRN).empty());
}

TEST_F(TextInput, UndoAfterALineDelete) {
    // The step left puts the cursor before the "o". Undo must bring back both the text and that
    // cursor position: with the cursor at the end the answer would be "hello", not "hell".
    keys("hello");
    keys(std::string(1, static_cast<char>(keyboa.k[14])));
    keys(std::string(1, static_cast<char>(keyboa.k[5])));  // line_del
    keys(std::string(1, static_cast<char>(keyboa.k[31]))); // undo
    keys("\r");
    EXPECT_EQ(edit("", "", 40), "hell");
}

TEST_F(TextInput, MessagesOfTheEditor) {
    std::string out;
    // A function key has no meaning for the editor. It prints a message and goes on, so the "a"
    // after it is still taken.
    keys(std::string(1, static_cast<char>(194))); // F3
    keys("a\r");
    EXPECT_EQ(edit("", "", 40, &out), "a");
    EXPECT_TRUE(has_line(out, " Unknown character")) << out;
    // Four characters for a limit of three: the fourth is refused with a message and "abc" is the
    // answer, although no Return is queued.
    keys("abcd");
    EXPECT_EQ(edit("", "", 3, &out), "abc");
    EXPECT_TRUE(has_line(out, " ZGTEXT: Line too long - truncated")) << out;
    keys("xy");
    keys(std::string(1, static_cast<char>(keyboa.k[1]))); // back space
    keys("\r");
    EXPECT_EQ(edit("", "", 40), "x");
}

TEST_F(TextInput, Numbers) {
    // Kind 0 is an integer, 1 a real, 2 a yes or no. zgnum first shows the current value, so every
    // entry starts with line_del to clear it before typing.
    auto number = [&](int kind, const std::string& typed, std::int32_t value, float real) {
        keys(std::string(1, static_cast<char>(keyboa.k[5])) + typed + "\r");
        std::string text = "VALEUR ";
        text.resize(300, ' ');
        // The value goes in and comes back in the third element, of ints or of reals depending on
        // the kind.
        std::int32_t kinds[2] = {kind, 0}, ints[3] = {0, 0, value};
        float reals[3] = {0, 0, real};
        (void)printed([&] {
            zgnum(1, 1, Reals(reals, 3), 7, Ints(kinds, 2), Ints(ints, 3),
                  rt::Chars{text.data(), text.size()}, scripted, MOUSE);
        });
        return kind == 1 ? static_cast<double>(reals[2]) : static_cast<double>(ints[2]);
    };
    // A real typed for an integer is rounded, not cut: 12.7 gives 13.
    EXPECT_EQ(number(0, "12.7", 5, 0), 13);
    EXPECT_EQ(number(0, "", 5, 0), 5); // an empty answer keeps the value shown
    EXPECT_EQ(number(0, "7", 5, 0), 7);
    EXPECT_FLOAT_EQ(static_cast<float>(number(1, "2.5", 0, 1)), 2.5f);
    // Yes is 0 and no is 1. Each call starts from the opposite value, so an answer that was
    // ignored would show.
    EXPECT_EQ(number(2, "oui", 1, 0), 0);
    EXPECT_EQ(number(2, "non", 0, 0), 1);
    // A syntax error asks again: the second answer is taken.
    keys(std::string(1, static_cast<char>(keyboa.k[5])) + "abc\r");
    // "abc" is already in the queue, so the one call to zgnum reads it first, rejects it, and then
    // reads the "9" queued by number().
    EXPECT_EQ(number(0, "9", 5, 0), 9);
}

TEST_F(TextInput, StrokeWithDistances) {
    script().push_back({0, 0, 'p'});
    script().push_back({2, 0, 'p'}); // 2 cm away: ignored
    script().push_back({0.5f, 0, 'p'});
    script().push_back({0, 0, 'f'});
    // The second value of d is the largest distance from the last accepted point: 2 cm is too far,
    // 0.5 cm is taken.
    float x[10] = {}, y[10] = {}, d[2] = {0, 1};
    std::int32_t limits[2] = {10, 1}, n = -1;
    (void)printed([&] {
        zstrok(Reals(x, 10), Reals(y, 10), Reals(d, 2), Ints(limits, 2), n, scripted, MOUSE);
    });
    // "f" ends the stroke and adds no point. The refused point leaves no gap either: the third
    // pick becomes element 1.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(x[1], 0.5f);
}

} // namespace
