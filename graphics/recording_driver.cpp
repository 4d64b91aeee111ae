// The recording driver: every operation is copied as received, then answered.
#include "graphics/recording_driver.h"

#include <algorithm>

#include "graphics/colours.h"

namespace gfx {

namespace {

// Stands in for a real device by logging each operation and then answering inquiries from public
// fields that the caller can set. The constructor fills the colour table and binds two callbacks
// to the device number; output and input operations then arrive through them. Both paths copy the
// arguments before writing any answer, so the log shows what the sender passed in. Colour
// operations share the field current: OP_LIGH3 and OP_SETCOL change it, OP_INQCOL and OP_INQNCO
// report it.
RecordedOp copy(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
                Ints status, rt::Chars text) {
    RecordedOp op;
    op.code = code;
    op.r1.assign(r1.begin(), r1.end());
    op.r2.assign(r2.begin(), r2.end());
    op.r3.assign(r3.begin(), r3.end());
    op.i1.assign(i1.begin(), i1.end());
    op.i2.assign(i2.begin(), i2.end());
    op.i3.assign(i3.begin(), i3.end());
    op.status.assign(status.begin(), status.end());
    op.text.assign(text.p, text.n);
    return op;
}

} // namespace

RecordingDriver::RecordingDriver(std::int32_t device) : device_(device) {
    // The three tables need their 256 entries before zcolor fills them, and they are ready before
    // the first operation can arrive.
    r.assign(256, 0);
    v.assign(256, 0);
    b.assign(256, 0);
    zcolor(r, v, b, 256);
    register_output_driver(device_, [this](std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1,
                                           Ints i2, Ints i3, Ints status, rt::Chars text) {
        output(code, r1, r2, r3, i1, i2, i3, status, text);
    });
    register_input_driver(
        device_, [this](std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
                        rt::Chars text) { input(code, r1, r2, r3, i1, i2, i3, text); });
}

RecordingDriver::~RecordingDriver() {
    // Both callbacks hold this, so they are replaced with null before the object goes away;
    // otherwise an operation sent later would reach a destroyed driver.
    register_output_driver(device_, nullptr);
    register_input_driver(device_, nullptr);
}

std::vector<std::int32_t> RecordingDriver::codes() const {
    std::vector<std::int32_t> c;
    for (const auto& op : ops)
        c.push_back(op.code);
    return c;
}

std::vector<RecordedOp> RecordingDriver::of(std::int32_t code) const {
    std::vector<RecordedOp> sel;
    for (const auto& op : ops)
        if (op.code == code) sel.push_back(op);
    return sel;
}

void RecordingDriver::output(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2,
                             Ints i3, Ints status, rt::Chars text) {
    ops.push_back(copy(code, r1, r2, r3, i1, i2, i3, status, text));
    const auto ncol = static_cast<std::int32_t>(r.size());
    switch (code) {
    case OP_LIGH3:
        // An index outside the table, or an empty i3, leaves the current colour unchanged.
        if (!i3.empty() && i3[0] >= 0 && i3[0] < ncol) current = i3[0];
        break;
    case OP_SZSCRN:
        for (std::size_t k = 0; k < 4; ++k)
            answer(r1, k, surface[k]);
        break;
    case OP_STEREO:
        answer(i2, 0, stereo_answer);
        break;
    case OP_INQCOL: {
        // The field current is public and may hold an index outside the table, so it is clamped
        // before use: 300 reads entry 255 of the 256.
        const auto c = static_cast<std::size_t>(std::clamp(current, 0, ncol - 1));
        answer(r1, 0, r[c]);
        answer(r2, 0, v[c]);
        answer(r3, 0, b[c]);
        break;
    }
    case OP_SETCOL:
        // The search gets the smaller of colours and the table size, so lowering colours to 16
        // limits it to 16 entries without letting a large value run past the table.
        current = zfndtc(arg(r1, 0), arg(r2, 0), arg(r3, 0), r, v, b, std::min(colours, ncol));
        break;
    case OP_INBCOL:
        answer(i1, 0, colours);
        break;
    case OP_SETTBC:
        // Answers 0 but leaves r, v and b alone; the colours sent are found only in the log.
        answer(i3, 0, 0);
        break;
    case OP_INQFAC:
        answer(i1, 0, fill_answer);
        break;
    case OP_INQCUR:
        answer(i1, 0, cursor_answer);
        break;
    case OP_INQMQT:
    case OP_INQSGM:
        answer(i1, 0, 0);
        break;
    case OP_INQNCO:
        answer(i1, 0, current);
        break;
    default:
        break;
    }
}

void RecordingDriver::input(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2,
                            Ints i3, rt::Chars text) {
    // Input operations carry no status array, so their records keep an empty one.
    Ints none;
    input_ops.push_back(copy(code, r1, r2, r3, i1, i2, i3, none, text));
    switch (code) {
    case IN_GETXYC: {
        // Each request uses up one queued pick, oldest first. Once the queue is empty, the
        // defaults of RecordedPick are answered: x = 10, y = 15 and key 251.
        RecordedPick p;
        if (!picks.empty()) {
            p = picks.front();
            picks.pop_front();
        }
        answer(r1, 0, p.x);
        answer(r2, 0, p.y);
        if (text.n > 0) text.p[0] = p.key;
        break;
    }
    case IN_SZSCRI:
        for (std::size_t k = 0; k < 4; ++k)
            answer(r1, k, surface[k]);
        break;
    default:
        break;
    }
}

} // namespace gfx
