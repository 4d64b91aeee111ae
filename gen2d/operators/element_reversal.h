// The reversal of an element's orientation: the new order of its vertices, edges and faces, so
// that a mirrored element (or one that a sweep turned over) keeps a positive measure and the
// references stay on the sides they belong to.
#pragma once

#include <cstdint>
#include <span>

namespace ops {

enum class ReversalGroup { points, faces, edges };

// For element code 3 to 7 (triangle to hexahedron), the row of GROUP: entry i - 1 is the old
// position whose value moves to position i. Empty for other codes and for the faces of the
// plane kinds.
std::span<const std::int32_t> reversal_row(ReversalGroup group, std::int32_t code);

// Reverses in place the element record REC of NOP5 (nodes being the points, vertices only): its
// nodes and each reference group that its reference kind carries. Records of codes other than
// 3 to 7 and records whose nodes are not their vertices are left alone.
void reverse_record(std::span<std::int32_t> rec);

} // namespace ops
