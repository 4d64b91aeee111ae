// The plane picture of a mesh.
#pragma once

#include <cstdint>
#include <span>

#include "plot/area_check.h"

namespace plot {

// A plane mesh as a picture reads it: NOP2 (at least 22 words), the coordinates (2 per
// point) and the element records.
using PlaneMesh = MeshView;
// A list of edges, 4 words each: points, reference, code (or element number).
struct EdgeList {
    std::span<const std::int32_t> words;
    std::int32_t count = 0;
};

// The picture in the frame and window of the current view: the mesh by ITEMS (ctrqno words
// 53-58) and the frame of the picture.
// DEFORMED: the deformed coordinates (RATIO their amplification, for the legend) (same layout as
// NOP4), empty when none are shown.
void trnoge(const PlaneMesh& mesh, std::span<std::int32_t> items, float shrink,
            const EdgeList& list, std::span<const float> deformed = {}, float ratio = 0);
// Picture kinds 1 (all edges), 2 (boundary), 3 (edges with a reference).
// SEL: the selected number of the reference kinds (0 all).
void trnotr(const PlaneMesh& mesh, const EdgeList& list, std::int32_t number_kind, std::int32_t sel,
            std::int32_t kind, std::int32_t line_type);
// Picture kind 4: every element shrunk about its centre.
void trnosh(const PlaneMesh& mesh, const EdgeList& list, float shrink, std::int32_t number_kind,
            std::int32_t sel, std::int32_t line_type);
// The extrema of the mesh into comtro (of both meshes when DEFORMED is not empty).
void trnomm(const PlaneMesh& mesh, std::span<const float> deformed = {});

} // namespace plot
