// Homogeneous 4x4 transforms of one-word reals, a general matrix product and the polar angle
// of a plane vector.
//
// A 4x4 matrix is 16 reals stored column by column: element (i, j), from 1, is entry
// 4(j-1) + i. A transform applies to a column (x, y, z, w) on its left, so the transform that
// applies B first and A after is A.B.
#pragma once

#include <cstdint>
#include <span>

namespace base {

using Mat4 = std::span<float, 16>;
using CMat4 = std::span<const float, 16>;

// The last rotation or translation built by rott or trsll.
struct Zebdum {
    float r[16] = {};
};
extern Zebdum zebdum;

// A = the identity.
void matuni(Mat4 a);
// B = A.B.
void prdmat(CMat4 a, Mat4 b);
// B = R.B, R the rotation by ANGLE radians about the axis IAXE (2 y, 3 z, any other x);
// nothing when ANGLE is exactly 0.
void rott(std::int32_t iaxe, float angle, Mat4 b);
// B = T.B, T the translation by (TX, TY, TZ).
void trsll(float tx, float ty, float tz, Mat4 b);
// P = A.P for a column of 4 reals.
void trsfo1(std::span<float, 4> p, CMat4 a);
// C = A.B for column-major matrices, A of N x K, B of K x L, C of N x L.
void ab0r(std::int32_t n, std::int32_t k, std::int32_t l, std::span<const float> a,
          std::span<const float> b, std::span<float> c);
// The angle of the vector (X, Y) in [0, 2 pi).
float atang(float y, float x);

} // namespace base
