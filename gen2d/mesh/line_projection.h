// Placing nodes on the curves of the domain: the projection of a node of a line, or of a point
// of an element side, onto the curve given by the user routine FFRONT or by the compiled curves.
#pragma once

#include <cstdint>

#include "base/super_array.h"
#include "gen2d/mesh/user_routines.h"

namespace gen2d {

// Moves the node (XN, YN), node J of line L with ends (X1, Y1), (X2, Y2), onto curve NC along
// the normal of the chord; the result in (X, Y).
void prolig(base::SuperArray& M, float& x, float& y, float x1, float y1, float x2, float y2,
            float xn, float yn, std::int32_t nc, std::int32_t j, std::int32_t l,
            std::int32_t icourb, Ffront ffront);

// The same search with one step on each side; K > 0 names side J of element K, K <= 0 point J
// of line -K. Stops the run when neither side brackets a crossing of the curve.
void projec(base::SuperArray& M, float& x, float& y, float x1, float y1, float x2, float y2,
            float xn, float yn, std::int32_t nc, std::int32_t j, std::int32_t k,
            std::int32_t icourb, Ffront ffront);

} // namespace gen2d
