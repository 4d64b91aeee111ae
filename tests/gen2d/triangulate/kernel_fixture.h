// A triangulation made by the kernel in plain arrays, with the checks the tests apply to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/super_array.h"

namespace kerneltest {

// What unit 6 receives while f runs.
std::string capture(const std::function<void()>& f);

// Print level and default settings for a test.
void settings(std::int32_t bavard);

struct Kernel {
    std::int32_t np0 = 0, npmax = 0, ntmax = 0;
    std::vector<float> xy, cen, ray;
    std::vector<std::int32_t> geo, voi, aaz, det;
    std::vector<std::int32_t> tcar{0, 0}, tca2{0};
    std::int32_t nlib = 1, nhead = 1;
    std::int32_t nt = 0, np = 0;
    std::int32_t itime = 0;

    // Room for the given points and EXTRA points added later.
    explicit Kernel(const std::vector<float>& points, std::int32_t extra = 0);
    // The first triangulation (trihe0).
    void triangulate();
    // The consistency check's output (conto2).
    std::string check() const;
    // Appends a point and inserts it with trian2 from triangle ISTART; returns IOK.
    std::int32_t insert(float x, float y, std::int32_t istart, std::int32_t level = 0);
    // Writes POINTS, in the caller's coordinates, scaled as the given points were, after point
    // NP (NP is not changed).
    void place_after(const std::vector<float>& points);
    // Inserts points FIRST to LAST with trian2 called point by point, as a driver would,
    // each walking from START, which follows the last triangle written; returns the number
    // refused.
    std::int32_t insert_each(std::int32_t first, std::int32_t last, std::int32_t& start);
    // The same points as one run of the drivers (trian2_sequence).
    void insert_run(std::int32_t first, std::int32_t last, std::int32_t& start);

    std::int32_t g(std::int32_t t, int i) const { return geo[3 * std::size_t(t) - 4 + i]; }
    std::int32_t v(std::int32_t t, int i) const { return voi[3 * std::size_t(t) - 4 + i]; }
    float x(std::int32_t p) const { return xy[2 * std::size_t(p) - 2]; }
    float y(std::int32_t p) const { return xy[2 * std::size_t(p) - 1]; }
    std::int32_t live() const;
    // Live triangles that are not counter-clockwise (twice the area in double, not positive).
    std::int32_t clockwise() const;
    // Interior edges whose opposite vertex lies inside the circumcircle by more than a relative
    // tolerance of the in-circle determinant.
    std::int32_t non_delaunay(double rel_tol) const;
};

base::SuperArray& super_array();

// Tests that run at print level 0 and leave it so.
class QuietTest : public testing::Test {
  protected:
    void SetUp() override { settings(0); }
    void TearDown() override { settings(0); }
};

} // namespace kerneltest
