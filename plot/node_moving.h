// Moving one point of a plane mesh with the mouse: the pick, the shape check of the elements
// around it and the list of their edges for the partial redraw.
#pragma once

#include <cstdint>
#include <span>

#include "plot/mesh_view.h"

namespace plot {

// Mode 1: the point nearest to (X, Y) into POINT (FAIL 1 when there is none or it may not
// move, after the marks drawn). Mode 2: the elements holding POINT checked with it at (X, Y)
// and their edges written into LIST (COUNT entries, at most a quarter of its words; more is
// refused like a wrong shape).
void trnode(std::int32_t mode, float x, float y, const PlaneMesh& mesh,
            std::span<const std::int32_t> marks, std::int32_t& point, std::span<std::int32_t> list,
            std::int32_t& count, std::int32_t& fail);
// The shape check of the element whose record starts at IA with POINT at (X, Y).
void veri23(const PlaneMesh& mesh, std::int32_t point, float x, float y, std::int32_t ia,
            std::int32_t& fail);

} // namespace plot
