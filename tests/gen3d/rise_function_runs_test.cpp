// The rise-function language of MA23 run on the unit segment (0, 0, 0) - (1, 0, 0): each block
// and the points of the sections it gives, checked from the saved file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"

namespace {

// One run of the language: the text put into the job and the coordinates the saved mesh must then
// hold.
struct Case {
    const char* name;
    // Has to end with a newline, because the job text appends GO right behind it.
    std::string rise;          // the rise function and the options, up to GO excluded
    // Section 0 comes first, then each section above it; with two nodes a section, every section
    // takes six values.
    std::vector<float> points; // x, y, z of every node, in node order
};

// Gives the three components the same argument list and closes them with a FIN of their own. A
// case that goes on after the formulas therefore adds a second FIN, which ends the rise function
// itself.
std::string formulas(const std::string& args, const std::string& x, const std::string& y,
                     const std::string& z, const std::string& n = "01") {
    return " X" + n + "(" + args + ")=\n       " + x + ";\n Y" + n + "(" + args + ")=\n       " +
           y + ";\n Z" + n + "(" + args + ")=\n       " + z + ";\n FIN\n";
}

// The expected points follow by hand from each block. COMB adds the second translation to the
// first, so section 1 lies at 1 + 1 = 2 and the next at 2.5. The dilatation by 2 about (0, 0, -1)
// takes (1, 0, 0) to x = 2 and z = -1 + 2 * 1 = 1. MINT at height 1 of 2 goes halfway towards X+2,
// which moves x = 0 to 1 and x = 1 to 2.
std::vector<Case> cases() {
    return {
        {"heights of the table (section 0 of a mesh in space keeps its own z)",
         "TABL 3\nMANU 0 3 1. 2. 4. 7.\nMTRA 3\nFIN\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 2, 0, 0, 4, 1, 0, 4, 0, 0, 7, 1, 0, 7}},
        {"a translation combined into the piece before",
         "TRAN 1 0. 0. 1.\nCOMB\nTRAN 0. 0. 1.\nTRAN 2 0. 0. 0.5\nFIN\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 2, 0, 0, 2.5, 1, 0, 2.5}},
        {"the last piece cancelled",
         "TRAN 2 0. 0. 1.\nANNULE\nTRAN 1 0. 0. 3.\nFIN\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 3, 1, 0, 3}},
        {"a dilatation about its fixed point",
         "DILA 1 2. 1. 2. 0. 0. -1.\nFIN\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 0, 1}},
        {"an interpolation towards formulas",
         "INTE 4 1\n" + formulas("N,X,Y", "X", "Y", "4.") + "FIN\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 2,
          1, 0, 2, 0, 0, 3, 1, 0, 3, 0, 0, 4, 1, 0, 4}},
        {"an interpolation at the heights of the table",
         "TABL 2\nMANU 0 2 0. 1. 2.\nMINT 2 1\n" + formulas("N,X,Y", "X+2.", "Y", "2.") + "FIN\n",
         {0, 0, 0, 1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 2, 3, 0, 2}},
        {"points from the section below by formulas, section 0 included",
         "XYZ3 2 1\n" + formulas("X,Y,Z", "X", "Y", "Z+0.5") + "FIN\n",
         {0, 0, 0.5, 1, 0, 0.5, 0, 0, 1, 1, 0, 1, 0, 0, 1.5, 1, 0, 1.5}},
        {"a base height, which a mesh in space does not take",
         "TRAN 1 0. 0. 1.\nFIN\nBAS 10.\n",
         {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1}},
    };
}

TEST(RiseFunction, SectionsOfEachLanguageWord) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        testsupport::RunDirectory run("grid3x");
        ASSERT_EQ(run.run({{"job.cmd", "'MONTEE'\nOBJE 0 1 2 0\nMA23\n0 1 2\n" + c.rise +
                                           "GO\nSAUV 0 2 0 'm.nopo'\nFIN\n"}}),
                  0)
            << run.listing();
        const auto m = testsupport::read_nopo_file(run.path() + "/m.nopo");
        // Stops the test on a wrong number of sections, since the loop below indexes both arrays
        // with the same k.
        ASSERT_EQ(m.coordinates.size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k)
            EXPECT_NEAR(m.coordinates[k], c.points[k], 1e-5) << "word " << k;
    }
}

} // namespace
