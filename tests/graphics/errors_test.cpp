// The error table: the warnings print their rectangles and return, every other code aborts.
#include <gtest/gtest.h>

#include <string>

#include "graphics/blocks.h"
#include "graphics/errors.h"
#include "graphics/windows.h"
#include "graphics_fixture.h"

using namespace gfx;
using namespace gfxtest;

namespace {

// Checks what each error code prints and whether the program goes on. The warning is raised
// through masqui and returns, so printed() can capture it; the other codes call bug3d directly and
// need abort_output, because they abort.
class ErrorTable : public GfxTest {};

// The code is right-aligned in 7 columns, so 17 follows five blanks. It may have at most 6
// characters, sign included, as the count of blanks is unsigned.
const std::string code_line(int code) {
    std::string n = std::to_string(code);
    return " " + std::string(6 - n.size(), ' ') + n + " " + "**** ERROR IN ZEB ****" +
           std::string(38, ' ');
}

TEST_F(ErrorTable, EmptyInteractiveWindowWarns) {
    zeb10.w[6] = 0;
    zeb10.w[7] = 30;
    zeb10.w[8] = 0;
    zeb10.w[9] = 26;
    // The first two bounds are equal, so the window has no width and code 17 is raised.
    const std::string out = printed([] { masqui(1, 1, 0, 5); });
    const auto lines = lines_of(out);
    ASSERT_EQ(lines.size(), 4u) << out;
    EXPECT_EQ(lines[0], code_line(17));
    const std::string msg = " MASQUI DE COTE NUL (ON LE PRENS EGAL A LA FENETRI)";
    EXPECT_EQ(lines[1], msg + std::string(80 - msg.size(), ' '));
    // A list-directed real: a blank and 14 columns.
    EXPECT_EQ(lines[2],
              "      MASQUEI =      1.0000000      1.0000000      0.0000000      5.0000000");
    EXPECT_EQ(lines[3],
              "      FENETREI=      0.0000000      30.000000      0.0000000      26.000000");
    // The window is replaced by the interactive viewport.
    EXPECT_EQ(zeb10.w[3], 30.0f);
    EXPECT_EQ(zeb10.w[5], 26.0f);
}

TEST_F(ErrorTable, MessagesArePaddedAsStored) {
    const std::string one = abort_output([] { bug3d(1); });
    EXPECT_TRUE(has_line(one, code_line(1))) << one;
    // Padding differs by message: code 1 fills 60 columns, code 2 fills 80.
    EXPECT_TRUE(has_line(one, "  OVERFLOW PILE DES MATRICES" + std::string(60 - 28, ' '))) << one;
    const std::string lshft = abort_output([] { bug3d(21); });
    EXPECT_TRUE(has_line(lshft, " ** ERROR LSHFT : THE NUMBER IS NEGATIF ?")) << lshft;
    const std::string two = abort_output([] { bug3d(2); });
    EXPECT_TRUE(has_line(two, "  UNDERFLOW PILE DES MATRICES" + std::string(80 - 29, ' ')));
}

TEST_F(ErrorTable, UnknownCodesAbort) {
    // Codes above, at and below zero that have no message; the report repeats the number.
    for (int code : {2222, 0, -5, 24}) {
        const std::string out = abort_output([code] { bug3d(code); });
        EXPECT_TRUE(has_line(out, code_line(code))) << out;
        EXPECT_TRUE(has_line(out, " ######## BUG IN BUG3D????  L= " + std::to_string(code))) << out;
    }
}

} // namespace
