// Runs of the automatic meshers through grid2x: a command file that saves its mesh, the exit
// status, the listing and the mesh read back by the tests' own reader.
#pragma once

#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"

namespace meshertest {

struct Outcome {
    int status = -1;
    std::string listing;
    testsupport::SavedNopo mesh;
};

// Runs the command file TEXT, which saves its mesh in SAVED (read back when the run ends well).
Outcome run(const std::string& text, const std::string& saved = "maillage.nopo");

// The end of a command file that saves the mesh of level 1 in "maillage.nopo".
extern const std::string save;

// A square of side 4 (lines of 9 nodes) with a square hole of side 1 walked clockwise (lines
// of 3 nodes) and a forced point 9, without the mesher's keyword.
extern const std::string holed;

// The boundary edges of the holed square with their references: the 32 outer points, then the
// 8 hole points (numbered from 33).
std::vector<testsupport::BoundaryEdge> holed_edges();

// The lines of the listing that begin with TEXT.
std::vector<std::string> lines_with(const std::string& listing, const std::string& text);

} // namespace meshertest
