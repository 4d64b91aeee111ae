// SU23 run by grid3x on a plane mesh saved by grid2x: the same elements with the coordinates
// of the formulas, to another level and in place, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "volume_mesh_fixture.h"

namespace {

using testsupport::read_nopo_file;
using testsupport::SavedNopo;

// grid3x in a directory that holds the square of 2 x 2 quadrangles that grid2x saves.
struct Mapped : testsupport::RunDirectory {
    // The constructor uses EXPECT_EQ because the ASSERT macros return from the function they stand
    // in, which a constructor does not allow. If grid2x saves no file, copy_file throws and the
    // test ends there.
    Mapped() : RunDirectory("grid3x") {
        testsupport::RunDirectory plane("grid2x");
        EXPECT_EQ(plane.run({{"carre.cmd", gen3dtest::example_text("quac_carre.cmd")}}), 0)
            << plane.listing();
        std::filesystem::copy_file(plane.path() + "/carre.nopo", path() + "/carre.nopo");
    }
};

// Z is the product of the coordinates, which expect_surface recomputes from the plane mesh; a
// change to this formula needs the same change there. The closing FIN ends the list, so further
// formulas have to be placed in front of this text.
const std::string formulas = " X01(X,Y)=\n       X;\n Y01(X,Y)=\n       Y;\n"
                             " Z01(X,Y)=\n       X*Y;\n FIN\n";

// Compares the mapped mesh with the plane one point by point. It relies on SU23 keeping the
// numbering of the points, so point k has the same rank in both files.
void expect_surface(const SavedNopo& plane, const SavedNopo& m) {
    EXPECT_EQ(m.nop2[0], 3);
    // The element words must be identical: the mapping changes coordinates only.
    EXPECT_EQ(m.nop5, plane.nop5);
    const std::size_t np = static_cast<std::size_t>(plane.nop2[21]);
    // The plane file holds two coordinates a point and the surface three. Point 4, for example, is
    // read from words 8 and 9 of the plane and compared with words 12 to 14 of the surface.
    ASSERT_EQ(m.coordinates.size(), 3 * np);
    for (std::size_t k = 0; k < np; ++k) {
        const float x = plane.coordinates[2 * k], y = plane.coordinates[2 * k + 1];
        EXPECT_FLOAT_EQ(m.coordinates[3 * k], x);
        EXPECT_FLOAT_EQ(m.coordinates[3 * k + 1], y);
        EXPECT_FLOAT_EQ(m.coordinates[3 * k + 2], x * y) << k;
    }
}

TEST(Su23, SquareMappedOntoTheSurfaceZEqualsXY) {
    // Level 2 leaves the source mesh at level 1 beside the result, while level 1 writes the result
    // over its own source.
    for (const int level : {2, 1}) {
        SCOPED_TRACE(level);
        Mapped run;
        ASSERT_EQ(run.run({{"su.cmd", "'SU23'\nINTR 0 1 'carre.nopo'\nSU23 0 1 " +
                                          std::to_string(level) + " 1\n" + formulas + "SAUV 0 " +
                                          std::to_string(level) + " 0 'surface.nopo'\nFIN\n"}}),
                  0)
            << run.listing();
        // The plane mesh is read back from its file, not from the run, so the comparison also
        // holds when the mapping was done in place.
        const SavedNopo plane = read_nopo_file(run.path() + "/carre.nopo");
        const SavedNopo m = read_nopo_file(run.path() + "/surface.nopo");
        EXPECT_EQ(plane.nop2[0], 2);
        expect_surface(plane, m);
        EXPECT_EQ(m.descriptor[29], level);
    }
}

// W01 and X02 come before the usual formulas. If X02 were taken for the x component, the points
// would come out at 3*X and expect_surface would fail.
TEST(Su23, OtherNamesAreCompiledAndLeftAlone) {
    Mapped run;
    ASSERT_EQ(run.run({{"su.cmd", "'SU23'\nINTR 0 1 'carre.nopo'\nSU23 0 1 2 1\n"
                                  " W01(X,Y)=\n       2*X;\n X02(X,Y)=\n       3*X;\n" +
                                      formulas + "SAUV 0 2 0 'surface.nopo'\nFIN\n"}}),
              0)
        << run.listing();
    expect_surface(read_nopo_file(run.path() + "/carre.nopo"),
                   read_nopo_file(run.path() + "/surface.nopo"));
}

TEST(Su23, RefusalsEndWithTheirMessage) {
    struct Case {
        const char* name;
        std::string job;
        int status;
        std::vector<std::string> lines;
    };
    // The last number of the SU23 line selects the source of the coordinates: 0 the user routine,
    // 1 the formulas that follow. The third job reads no mesh at all before it asks for one.
    const std::vector<Case> cases = {
        {"the user routine linked by default",
         "'X'\nINTR 0 1 'carre.nopo'\nSU23 0 1 2 0\nFIN\n",
         134,
         {" ARRET ERRONE, CODE  87"}},
        {"a component that no formula defines",
         "'X'\nINTR 0 1 'carre.nopo'\nSU23 0 1 2 1\n Q01(X,Y)=\n       X;\n FIN\nFIN\n",
         1,
         {" %% ERREUR F2D3D1 : LA FONCTION X01 N'EST PAS DEFINIE"}},
        {"a mesh that does not exist",
         "'X'\nSU23 0 4 2 1\n" + formulas + "FIN\n",
         134,
         {" ARRET ERRONE, CODE  88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mapped run;
        // A wrong status does not stop the case, so the listing is still checked and shows which
        // message came out.
        EXPECT_EQ(run.run({{"job.cmd", c.job}}), c.status);
        testsupport::expect_clean_run(run.listing(), c.lines);
    }
}

} // namespace
