// The recording device of the drawing tests.
#include "drawing_fixture.h"

#include "graphics/devices.h"
#include "graphics/windows.h"

namespace gfxtest {

// Opens recorder 9 on a square of 10 by 10 for each drawing test, clears the operations that the
// set-up sent, and later turns the recorded lines into plain coordinates.
void DrawingTest::SetUp() {
    GfxTest::SetUp();
    rec_ = std::make_unique<gfx::RecordingDriver>(9);
    gfx::DeviceDescription d;
    (void)printed([&] { gfx::device(9, d.out, d.name); });
    gfx::masqu2(0, 10, 0, 10);
    gfx::fentr2(0, 10, 0, 10);
    rec_->clear();
}

void DrawingTest::TearDown() {
    // The recorder is released before the base fixture is torn down, the reverse of SetUp.
    rec_.reset();
    GfxTest::TearDown();
}

std::vector<std::vector<float>> DrawingTest::segments() const {
    std::vector<std::vector<float>> out;
    for (const auto& op : rec_->of(gfx::OP_LINSRN))
        out.push_back({op.r1.at(0), op.r1.at(1), op.r2.at(0), op.r2.at(1)});
    return out;
}

} // namespace gfxtest
