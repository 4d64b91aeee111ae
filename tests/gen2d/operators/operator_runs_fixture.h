// grid2x runs of the mesh operators: the command files of the tests start from the unit square
// meshed by QUAC into 2 x 2 quadrangles or from two triangles given by MANU, and every result is
// saved and read back from its file by the tests' own reader.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"

namespace opstest {

using testsupport::SavedNopo;
using testsupport::Words;

// The unit square: corners 1 to 4 (references 1 to 4), its sides lines of 3 nodes with
// references 11 to 14, meshed at level 1 into 2 x 2 quadrangles. Its points, in QUAC's order:
// 1 (0,0) 2 (0,.5) 3 (0,1) 4 (.5,0) 5 (.5,.5) 6 (.5,1) 7 (1,0) 8 (1,.5) 9 (1,1).
extern const std::string quac_square;
// The unit square cut into the triangles (1, 2, 3) and (1, 3, 4) at level 1, sub-domain 1; the
// points have the references 7, 0, 0, 0; edge references (1, 1, 0) and (0, 1, 1), so that the
// four sides carry reference 1 and the diagonal none.
extern const std::string two_triangles;

// What one run left: exit status, listing, and the files asked for, read back.
struct RunResult {
    int status = -1;
    std::string listing;
    std::map<std::string, SavedNopo> saved;
};

// Runs grid2x on the command file TEXT (title first, FIN last) in a directory that holds the
// files INPUTS (name, bytes) as well, and reads back the files FILES.
RunResult run_operators(const std::string& text, const std::vector<std::string>& files = {},
                        const std::map<std::string, std::string>& inputs = {});

// A SAUV card: the mesh of LEVEL saved without tables into FILE.
std::string sauv(int level, const std::string& file);

// The words of NOP5 of a saved mesh, and the point K (from 1) of its coordinates.
struct Point {
    float x, y;
};
Point point(const SavedNopo& m, int k);

// The bytes of a NOPO file made by hand (header, descriptor, NOP2, NOP3 when given, NOP4, NOP5),
// as another program could have saved it.
std::string nopo_file_bytes(const Words& nop2, const std::vector<float>& nop4, const Words& nop5,
                            const Words& nop3 = {});

} // namespace opstest
