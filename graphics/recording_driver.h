// A driver that records every operation it receives, for checking drawing code operation by
// operation. It binds itself to a device number (output and input) for its lifetime and
// answers the inquiries as a simple device would: a drawing surface, a colour table of 256
// colours with a current colour, no stereo, no cursor unless told, and picks from a queue.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "graphics/dispatch.h"

namespace gfx {

// One operation as it was sent (before the driver answered into it).
struct RecordedOp {
    std::int32_t code = 0;
    std::vector<float> r1, r2, r3;
    std::vector<std::int32_t> i1, i2, i3, status;
    std::string text;
};

struct RecordedPick {
    float x = 10, y = 15; // cm of the input area
    char key = static_cast<char>(251);
};

class RecordingDriver {
  public:
    explicit RecordingDriver(std::int32_t device = 9);
    ~RecordingDriver();
    RecordingDriver(const RecordingDriver&) = delete;
    RecordingDriver& operator=(const RecordingDriver&) = delete;

    std::int32_t number() const { return device_; }
    // The output operations received, in order, and the input operations.
    std::vector<RecordedOp> ops;
    std::vector<RecordedOp> input_ops;
    // The codes of the output operations, in order.
    std::vector<std::int32_t> codes() const;
    // The output operations of one code.
    std::vector<RecordedOp> of(std::int32_t code) const;
    void clear() {
        ops.clear();
        input_ops.clear();
    }

    // Answers.
    float surface[4] = {0, 30, 0, 26};
    std::int32_t colours = 256;
    std::int32_t stereo_answer = 1; // STEREO: 0 accepts
    std::int32_t cursor_answer = 1; // INQCUR: 0 means a cursor
    std::int32_t fill_answer = 0;   // INQFAC: 0 means facets are filled
    std::int32_t current = 1;       // the current colour index
    std::vector<float> r, v, b;     // the colour table
    std::deque<RecordedPick> picks; // GETXYC answers; the default pick when empty

  private:
    void output(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
                Ints status, rt::Chars text);
    void input(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
               rt::Chars text);
    std::int32_t device_;
};

} // namespace gfx
