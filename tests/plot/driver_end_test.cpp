// The end of a viewer run for a mesh whose moves are not kept: the coordinates as read come
// back over the moved ones.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/super_array.h"
#include "plot/driver.h"
#include "runtime/units.h"

namespace {

constexpr std::int32_t NTOT = 20000;

TEST(ViewerEnd, TheCoordinatesAsReadComeBackOverTheMovedOnes) {
    auto M = std::make_unique<base::SuperArray>(NTOT);
    testing::internal::CaptureStdout();
    base::initis(*M, NTOT, 0, 0);
    base::praldy(*M, NTOT);
    rt::flush_all();
    (void)testing::internal::GetCapturedStdout();
    // A plane mesh at level 1 kept in M: six arrays, the fifth the coordinates of 3 points.
    base::Alnopo table{};
    const std::array<std::int32_t, 6> lengths = {32, 0, 32, 0, 6, 4};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "TST" + std::to_string(i);
        std::int32_t iexist = 0;
        table.name(i) = base::ichar4(name);
        table.len(i) = lengths[static_cast<std::size_t>(i)];
        if (table.len(i) > 0)
            base::readre(i == 4 ? 2 : 1, name, table.addr(i), table.len(i), *M, iexist);
    }
    const std::int32_t a4 = table.addr(4);
    const std::array<float, 6> read = {0, 0, 1, 0, 0, 1};
    for (int k = 0; k < 6; ++k)
        M->r(a4 + k) = read[static_cast<std::size_t>(k)];
    std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
    base::sdsauv(*M, "NOPO", 0, 1, base::sd_table(table), base::NTAB_NOPO, nomxtb, iadxtb, nbmots);
    // The copy made before the first move, then a point moved.
    std::int32_t copy = 0, iexist = 0;
    base::readre(2, base::char4(nomxtb).substr(0, 3) + "S", copy, 6, *M, iexist);
    base::trtata(*M, a4, copy, 6);
    M->r(a4 + 2) = 7.5f;
    M->r(a4 + 3) = -2.0f;
    testing::internal::CaptureStdout();
    plot::restore_coordinates(*M, 1);
    rt::flush_all();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(M->r(a4 + k), read[static_cast<std::size_t>(k)]) << k;
    // A level without a mesh: nothing is touched.
    plot::restore_coordinates(*M, 2);
    EXPECT_EQ(M->r(a4 + 2), 1.0f);
}

} // namespace
