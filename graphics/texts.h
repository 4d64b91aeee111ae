// Texts: device text at 2D and 3D world points, and stroke text drawn as line segments from
// the built-in font through a segment routine, so that it is transformed and clipped like any
// other line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gfx {

// A segment routine (x1, y1, x2, y2): segt2d or segt3d.
using SegmentRoutine = void (*)(float, float, float, float);
// A glyph routine (code, segment routine, glyph transform): polic3.
using GlyphRoutine = void (*)(std::int32_t& code, SegmentRoutine seg, std::span<const float, 16> g);

void txt2d(std::string_view text, std::int32_t n, float x, float y);
void txt3d(std::string_view text, std::int32_t n, float x, float y, float z);
void inqptx(float& h, float& ang, std::int32_t& ifont);

// Stroke text: n characters (1 to 257) from pos, each step further, along dir, the cell
// leaning by slant, width by height.
void strsft(std::string_view text, std::int32_t n, std::span<const float, 3> pos,
            std::span<const float, 3> step, std::span<const float, 3> dir, float slant, float width,
            float height, SegmentRoutine seg, GlyphRoutine glyph);
// Draws the glyph of code (1 to 128; any other code is made 1, the blank glyph) through seg
// with the transform g.
void polic3(std::int32_t& code, SegmentRoutine seg, std::span<const float, 16> g);
// One glyph segment from p to q in cell units (sx wide, sy high) through g.
void drwseg(std::span<const float, 2> p, std::span<const float, 2> q, SegmentRoutine seg,
            std::span<const float, 16> g, float sy, float sx);

// The stroke font: the index of each code 1 to 128 into the stroke values (0 for the blank
// glyph), the values themselves, and where the blank glyph begins.
std::int32_t glyph_index(std::int32_t code);
const std::vector<float>& stroke_values();
std::int32_t blank_glyph_index();

} // namespace gfx
