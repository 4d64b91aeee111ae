#include <cmath>

#include "gen2d/operators/modnop.h"

namespace ops {

void rotaxx(float x0, float y0, float z0, float dx, float dy, float dz, float angle, base::Mat4 t) {
    if (angle == 0.0f) return;
    constexpr float pi = 3.1415927f;
    // The first two rotations carry the direction onto the positive z axis: about y by -alpha
    // brings it into the plane x = 0, about x by theta onto z.
    const float alpha = base::atang(dx, dz);
    const float theta = pi / 2.0f - base::atang(std::sqrt(dz * dz + dx * dx), dy);
    base::trsll(-x0, -y0, -z0, t);
    base::rott(2, -alpha, t);
    base::rott(1, theta, t);
    base::rott(3, angle, t);
    base::rott(1, -theta, t);
    base::rott(2, alpha, t);
    base::trsll(x0, y0, z0, t);
}

} // namespace ops
