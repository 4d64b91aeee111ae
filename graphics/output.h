// The library routines that each send one output operation (attributes, colours, inquiries,
// pages, device lines and texts), stereo drawing and the viewport frame.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gfx {

// ---- attributes
void draw3(std::int32_t itype); // line type (negative: invisible pen)
void thick(float t);            // line thickness |t| in millimetres
void ligh3(std::int32_t intens, std::int32_t plane, std::int32_t icol); // negative: unchanged
void drw3tx(float h, float ang, std::int32_t ifont); // text height, direction, font set
void ctrtxt(float dx, float dy); // text offset in fractions of its width and height

// ---- colours
void setcol(float r, float g, float b);
void inqcol(float& r, float& g, float& b);
void inbcol(std::int32_t& n);
void inqnco(std::int32_t& n);
void settbc(std::span<float> r, std::span<float> g, std::span<float> b, std::int32_t k1,
            std::int32_t k2, std::int32_t& ierr);
void inqtbc(std::span<float> r, std::span<float> g, std::span<float> b, std::int32_t k1,
            std::int32_t k2);

// ---- inquiries
void inqfac(std::int32_t& ifill); // 1 when the device fills facets
void inqcur(std::int32_t& icur);  // 1 when the device has a cursor for input
void inqmqt(std::int32_t& n);

// ---- pages, facets, comments, device clipping
void clean();
void dsplay(std::int32_t mode);
void hardcp(std::int32_t a, std::int32_t b);
void commen(std::string_view text);
void debfac(std::int32_t icol);
void finfac();
void cliphd(std::int32_t on);

// ---- device lines and texts, in cm of the drawing surface (doubled when stereo is on)
void linsrn(float x1, float y1, float x2, float y2);
void txtsrn(std::string_view text, std::int32_t n, float x, float y);
// One LINSRN or TXTSRN, with no stereo doubling; coordinates are held within +-1e5 cm and a
// point that is not a number sends nothing.
void send_linsrn(float x1, float y1, float x2, float y2);
void send_txtsrn(std::string_view text, std::int32_t n, float x, float y);

// Stereo on (mode nonzero, eye separation |sep|) or off; 0 when done, else the device's
// refusal.
std::int32_t stereo(std::int32_t mode, float sep);

// Frames the viewport with lines of type itype, half the current thickness, drawn inside it.
void limits(std::int32_t itype);

} // namespace gfx
