// The shared blocks of the graphics library: every piece of drawing state (device numbers,
// windows, matrices, pens, switches, attributes) lives here, word by word as the routines that
// share it number the words. `device` puts them into their initial state when a device is
// opened; nothing outside the library reads them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gfx {

// N one-word reals numbered from 1.
template <int N> struct RealBlock {
    float w[N + 1] = {}; // w[0] unused
    float& operator[](int i) { return w[i]; }
    float operator[](int i) const { return w[i]; }
    // Words first .. first + n - 1 as an array.
    std::span<float> words(int first, int n) { return {&w[first], static_cast<std::size_t>(n)}; }
    static constexpr int size() { return N; }
};

// N integer words numbered from 1.
template <int N> struct IntBlock {
    std::int32_t w[N + 1] = {};
    std::int32_t& operator[](int i) { return w[i]; }
    std::int32_t operator[](int i) const { return w[i]; }
    std::span<std::int32_t> words(int first, int n) {
        return {&w[first], static_cast<std::size_t>(n)};
    }
};

// zeb1: 1-16 the 2D working matrix M2D, 17-32 the 3D working matrix M3D, 33-36 the clip
// rectangle (xmin, xmax, ymin, ymax) in cm, 37-52 SCALE, the world-to-device matrix.
extern RealBlock<52> zeb1;

// zeb2: the matrix stack, 8 matrices of 16 reals, and its level (word 129).
struct Zeb2 {
    RealBlock<128> mats;
    std::int32_t level = 0;
    // Matrix L (1..8) as 16 reals stored column by column.
    std::span<float, 16> mat(int l) { return std::span<float, 16>(&mats.w[16 * (l - 1) + 1], 16); }
};
extern Zeb2 zeb2;

// zeb3: 1 2D clipping switch, 2 perspective switch, 3 3D clipping switch, 4 set when the last
// segment was found entirely outside.
extern IntBlock<4> zeb3;

// zeb4: 1-4 start point P, 5-8 end point Q of the segment being drawn (homogeneous), 9-11 the
// 3D pen in world coordinates.
extern RealBlock<11> zeb4;

// zeb5: 1-4 the world window `masque`, 5-8 the viewport `fenetre` in cm, 9-12 the perspective
// half-angles and their tangents, 13 near and 14 far distance of the depth clipping.
extern RealBlock<14> zeb5;

// zeb6: the current output device number (0 none, 1 X11, 2 PostScript, other the null device).
extern std::int32_t zeb6;
// zeb7: the depth (near and far) clipping switch.
extern std::int32_t zeb7;
// zeb8: the current line type (negative: the pen moves and nothing is drawn).
extern std::int32_t zeb8;

// zeb10: word 1 the current input device number; words 2-5 the interactive world window
// `masqui`, words 6-9 the interactive viewport `fentri` in cm.
struct Zeb10 {
    std::int32_t device = 0;
    RealBlock<9> w; // words 2..9 used
};
extern Zeb10 zeb10;

// zeb13: 1-4 the screen extent (xmin, xmax, ymin, ymax) in cm, 5-6 the 2D pen.
extern RealBlock<6> zeb13;
// zeb14: the current line thickness in millimetres, always positive.
extern float zeb14;
// zeb18: word 1 the display mode last given to `dsplay`.
extern IntBlock<1> zeb18;

// zeb3tx: the text height (cm), direction (quarter turns) and font set last given to `drw3tx`.
struct Zeb3tx {
    float height = 0;
    float direction = 0;
    std::int32_t font = 0;
};
extern Zeb3tx zeb3tx;

// zebstr: word 1 the stereo switch (0 off, else the mode given to `stereo`), word 2 the eye
// separation, always positive.
struct Zebstr {
    std::int32_t mode = 0;
    float separation = 0;
};
extern Zebstr zebstr;

// zebsrt: the plane-4 (1-4) and plane-2 (5-8) copies of the last 3D end point in stereo.
extern RealBlock<8> zebsrt;
// zebpol: 1-16 a copy of the top of the matrix stack, 17-32 its inverse.
extern RealBlock<32> zebpol;
// zxposi: the current character position of the stroke font.
extern RealBlock<3> zxposi;

// sftcp: the device saved around a soft copy: 1 the number, 2-11 the output vector, 12-21 the
// input vector; csftcp: its name (72 characters).
extern IntBlock<21> sftcp;
extern std::string csftcp;

} // namespace gfx
