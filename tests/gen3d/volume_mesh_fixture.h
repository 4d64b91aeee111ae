// Checks of saved meshes of grid3x, on the tests' own reading of the element records: each
// element's volume from its faces, and faces that conform (a face shared by two elements is
// seen turning one way from each).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"

namespace gen3dtest {

using testsupport::Words;

// One element record of NOP5 (nodes and points coinciding).
struct Element {
    std::int32_t code = 0, subdomain = 0, kind = 0;
    Words nodes; // point numbers from 1
    Words refs;  // faces, edges, vertices as the kind gives them; empty without references
};

// The records of NOP5; a record that runs past the array is a failure of the test.
std::vector<Element> elements_of(const testsupport::SavedNopo& m);

// The volume of a tetrahedron, pentahedron or hexahedron (0 for any other kind), from its
// faces turning counter-clockwise seen from outside, quadrangles split along one diagonal.
double volume(const Element& e, const std::vector<float>& xyz);

// Every volume element has a positive volume, they sum to TOTAL, and every face is shared by
// at most two elements, turned opposite ways.
void expect_conforming_volume_mesh(const testsupport::SavedNopo& m, double total);

// A command file (title first) whose POIN gives the 8 corners of the unit cube (references 1 to
// 8) and whose MANU builds at level 1 the hexahedron on them with edge references 1 to 12 and
// face references 21 to 26; then the lines of TAIL.
std::string unit_cube_job(const std::string& tail);

// The text of the example command file NAME of examples/.
std::string example_text(const std::string& name);

} // namespace gen3dtest
