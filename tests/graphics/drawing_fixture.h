// A recording device opened for the drawing tests, with the world window and the viewport both
// (0, 10, 0, 10), so that world coordinates are centimetres and the clip rectangle is the
// window.
#pragma once

#include <memory>
#include <vector>

#include "graphics/recording_driver.h"
#include "graphics_fixture.h"

namespace gfxtest {

class DrawingTest : public GfxTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The segments sent (x1, y1, x2, y2), in order.
    std::vector<std::vector<float>> segments() const;
    std::unique_ptr<gfx::RecordingDriver> rec_;
};

} // namespace gfxtest
