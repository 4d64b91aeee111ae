// The 3D mesh view: the edge-face table of the surface and its topology check, the feature
// edges, the faces painted from the farthest to the nearest (or their marked edges drawn), the
// numbers in space and the axes triad.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/super_array.h"

namespace plot {

// The arrays of a GEOM structure the view reads (GEO2 .. GEO7), all possibly empty.
struct SpaceMesh {
    std::span<const std::int32_t> geo2, geo3, geo4, geo5;
    std::span<const float> geo6;
    std::span<const std::int32_t> geo7;
    std::int32_t vertices() const;
    std::int32_t edges() const;
    std::int32_t faces() const;
    std::int32_t volumes() const;
    std::int32_t boundary_edges() const;
    std::int32_t boundary_faces() const;
};

// Ranks of the boundary edges (INDEX, one per edge) and the two faces of each (TABLE, two per
// rank: the face running it forwards, the face running it backwards, -1 when two faces run it
// the same way); returns the number of such conflicts, warned once.
std::int32_t conarf(const SpaceMesh& mesh, std::span<std::int32_t> index,
                    std::span<std::int32_t> table);
// The marks of the edges by MODE seen from the observer E.
void defarv(const float e[3], const SpaceMesh& mesh, std::span<const std::int32_t> index,
            std::span<std::int32_t> marks, std::span<const std::int32_t> table,
            std::span<const float> coor, std::int32_t mode);
// Whether the face whose record starts at START is painted, from the marks of its edges.
void tstffv(std::int32_t start, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> marks, std::int32_t& a, std::int32_t& b, std::int32_t& c);
// Heap sort of VALUES in increasing order, COMPANIONS permuted the same way.
void trire1(std::span<float> values, std::span<std::int32_t> companions, std::int32_t n);
// One number in space of KIND (colour-in FLAG), sized by the extents DX, DY, DZ.
void trnon3(std::int32_t number, std::int32_t kind, float x, float y, float z, float dx, float dy,
            float dz, std::int32_t flag);
// The numbers of KIND (N the number shown) of a place or of NV vertices; MARKS keep the
// vertices already numbered.
void trnoi3(std::int32_t kind, std::int32_t shown, std::int32_t number, const float place[3],
            const float size[3], std::span<const std::int32_t> vertices,
            std::span<std::int32_t> marks, std::span<const std::int32_t> refs,
            std::span<const float> coor, std::int32_t flag);

// What one drawing of the painter's routines reads.
struct PaintJob {
    std::int32_t item = 0; // signed drawing item
    std::span<const float> coor;
    std::span<const std::int32_t> marks;    // edge marks of the drawing
    std::span<const std::int32_t> features; // feature marks of the mesh
    std::int32_t number_kind = 0, shown = 0;
    std::int32_t fill = 0;
    std::array<float, 3> eye{};
    std::int32_t oriented = 0, colour_in = 0;
    std::span<const std::int32_t> selection; // count, then the references
    std::int32_t node_count = 0;
    std::span<const float> nodes;
    float shrink = 0.8f;
};
void traret(const SpaceMesh& mesh, const PaintJob& job, std::span<std::int32_t> vertex_marks);
void trarsh(const SpaceMesh& mesh, const PaintJob& job);
// The axes triad in the current window and transform.
void triedr();

// One picture of the current 3D mesh from its current view.
struct SpacePicture {
    std::span<const std::int32_t> settings; // the six drawing settings
    std::span<const float> deformed;        // coordinates of the deformed mesh
    float shrink = 0.8f, ratio = 0;
    std::span<const std::int32_t> selection;
    std::int32_t node_count = 0;
    std::span<const float> nodes;
};
void trgege(base::SuperArray& M, const SpaceMesh& mesh, const SpacePicture& p);

} // namespace plot
