// What the transformation of a mesh checks before it changes anything: that its nodes are its
// points, that its coordinates lie in NOP4, and that every element record can be rewritten.
#pragma once

#include <cstdint>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// Checks the mesh of TABLE for nounop; each refusal prints its message and stops.
void check_for_nounop(base::SuperArray& M, base::Alnopo& table, std::int32_t isym);

} // namespace ops
