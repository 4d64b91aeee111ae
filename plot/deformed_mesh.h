// The deformed plane mesh: the initial coordinates moved by the displacements of a B file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/super_array.h"
#include "plot/mesh_view.h"

namespace plot {

// Reads the values record of the B structure whose third array is B3 (at least 9 words) and
// fifth array VALUES, from UNIT (left after the structure by its restore), and builds the
// deformed coordinates "CONB" (NOP4 plus RATIO times the displacement of load case
// LOAD_CASE, which becomes 1 when there is one case). A B structure that does not fit the
// mesh stops the run after its message.
// The values record that follows a B structure on UNIT, as reals (NTYP 2 one-word reals, 5
// double values); its words are also copied into VALUES as far as they fit.
std::vector<float> read_values_record(std::int32_t unit, std::int32_t ntyp,
                                      std::span<std::int32_t> values);
std::span<const float> deformed_coordinates(base::SuperArray& M, const PlaneMesh& mesh,
                                            std::int32_t unit, std::span<const std::int32_t> b3,
                                            std::span<std::int32_t> values, std::int32_t& load_case,
                                            float ratio);

} // namespace plot

namespace plot {

// The box of the 3D mesh C (coordinates COOR, NDIM words per vertex from GEO2) into comtro and,
// when UNIT is not 0, the deformed coordinates "CONB": COOR plus RATIO times the values of
// LOAD_CASE read from the RECORDS-th values record after the B structure (third array B3,
// fifth VALUES); the box then covers both meshes. Empty without deformation.
std::span<const float> trgemm(base::SuperArray& M, int c, std::span<const std::int32_t> geo2,
                              std::span<const float> coor, std::int32_t unit,
                              std::span<const std::int32_t> b3, std::span<std::int32_t> values,
                              std::int32_t records, std::int32_t& load_case, float ratio);

} // namespace plot
