// The ring of 3D views: turns, distances, the pole, the zoom and the sections typed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <csignal>

#include "plot/observation.h"
#include "plot/state.h"
#include "tests/support/suite_start.h"

namespace {

using namespace plot;

class Observation : public testing::Test {
  protected:
    void SetUp() override {
        clear_blocks();
        comtro.current() = 1;
        comtro.slots() = 1;
        comtrm.view(1) = 1;
        comtrm.refit() = 1;
        comtru.legend() = 0;
        // Frame 5: 0..20 x 0..10 cm.
        comtrf.r(5) = 0;
        comtrf.r(11) = 20;
        comtrf.r(17) = 0;
        comtrf.r(23) = 10;
        const int e = view_entry(1, 1);
        comtrg.mode(e) = 1;
        set_eye(e, {3, 4, 5});
        for (int k = 0; k < 3; ++k)
            comtrg.viewed(e, k) = 1;
        comtrg.aperture(e) = 0.3f;
    }
    static void set_eye(int e, std::array<float, 3> p) {
        for (int k = 0; k < 3; ++k)
            comtrg.eye(e, k) = p[static_cast<std::size_t>(k)];
    }
    static std::array<float, 3> eye() {
        const int e = view_entry(1, comtrm.view(1));
        return {comtrg.eye(e, 0), comtrg.eye(e, 1), comtrg.eye(e, 2)};
    }
    static void act(std::int32_t code, int times = 1) {
        const std::array<std::int32_t, 6> settings = {1, 0, 0, 0, 1, 1};
        for (int k = 0; k < times; ++k) {
            comtgz[1] = code;
            trnom3(settings, 20.0f, 20.0f);
        }
    }
};

TEST_F(Observation, EighteenTurnsOfTwentyDegreesBringTheObserverBack) {
    for (const std::int32_t code : {ACT_RIGHT, ACT_LEFT}) {
        SetUp();
        act(code, 18);
        const auto e = eye();
        SCOPED_TRACE(code);
        EXPECT_NEAR(e[0], 3, 1e-3);
        EXPECT_NEAR(e[1], 4, 1e-3);
        EXPECT_NEAR(e[2], 5, 1e-3);
        // Eighteen steps forward on a ring of five views: slot 1 + 18 is slot 4.
        EXPECT_EQ(comtrm.view(1), 4);
    }
}

TEST_F(Observation, OneTurnKeepsTheViewedPointAndTheDistance) {
    act(ACT_RIGHT);
    const auto e = eye();
    const double d = std::hypot(e[0] - 1, e[1] - 1, e[2] - 1);
    EXPECT_NEAR(d, std::sqrt(4.0 + 9 + 16), 1e-4);
    EXPECT_NEAR(e[2], 5, 1e-4);
    // Twenty degrees counter-clockwise seen from above.
    const double before = std::atan2(3.0, 2.0), after = std::atan2(e[1] - 1.0, e[0] - 1.0);
    EXPECT_NEAR(after - before, 20 * M_PI / 180, 1e-4);
    EXPECT_EQ(comtrm.view(1), 2);
}

TEST_F(Observation, TurningUpPastThePoleGoesOverToTheOtherSide) {
    // Latitude 80 degrees at longitude 0; one step up reaches 100 degrees, which is latitude
    // 80 on the meridian turned by pi.
    const int e = view_entry(1, 1);
    const double b = 80 * M_PI / 180;
    set_eye(
        e, {static_cast<float>(1 + 10 * std::cos(b)), 1, static_cast<float>(1 + 10 * std::sin(b))});
    act(ACT_UP);
    const auto p = eye();
    EXPECT_NEAR(p[0], 1 - 10 * std::cos(b), 1e-3);
    EXPECT_NEAR(p[1], 1, 1e-3);
    EXPECT_NEAR(p[2], 1 + 10 * std::sin(b), 1e-3);
    // Up again from there crosses the pole once more, back to the first meridian.
    act(ACT_UP);
    const auto q = eye();
    EXPECT_NEAR(q[0], 1 + 10 * std::cos(b), 1e-3);
    EXPECT_NEAR(q[1], 1, 1e-3);
    EXPECT_NEAR(q[2], 1 + 10 * std::sin(b), 1e-3);
}

TEST_F(Observation, CloserHalvesAndFurtherDoublesTheDistance) {
    act(ACT_CLOSER);
    auto p = eye();
    EXPECT_NEAR(p[0], 2, 1e-4);
    EXPECT_NEAR(p[1], 2.5, 1e-4);
    EXPECT_NEAR(p[2], 3, 1e-4);
    act(ACT_FURTHER, 2);
    p = eye();
    EXPECT_NEAR(p[0], 5, 1e-4);
    EXPECT_NEAR(p[1], 7, 1e-4);
    EXPECT_NEAR(p[2], 9, 1e-4);
}

TEST_F(Observation, ASectionTypedWithReversedBoundsIsStoredInOrder) {
    section_into_next_view(9.0f, 2.0f);
    const int n = view_entry(1, 2);
    EXPECT_EQ(comtrg.near_cut(n), 2.0f);
    EXPECT_EQ(comtrg.far_cut(n), 9.0f);
    act(ACT_SECTION);
    EXPECT_EQ(comtrm.view(1), 2);
    // The observer, viewed point and aperture of the view shown go with the new section.
    const auto p = eye();
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(comtrg.aperture(n), 0.3f);
}

TEST_F(Observation, AnglesPlaceTheObserverAroundTheBox) {
    const int e = view_entry(1, 2);
    comtrg.mode(e) = 0;
    comtrg.longitude(e) = 0;
    comtrg.latitude(e) = 0;
    comtrg.aperture(e) = 0.0005f; // too small: 0.2 radian
    comtro.xmin(1) = 0;
    comtro.xmax(1) = 2;
    comtro.ymin(1) = 0;
    comtro.ymax(1) = 2;
    comtro.zmin(1) = 0;
    comtro.zmax(1) = 2;
    act(ACT_NONE);
    EXPECT_EQ(comtrg.mode(e), 1);
    EXPECT_FLOAT_EQ(comtrg.aperture(e), 0.2f);
    EXPECT_FLOAT_EQ(comtrg.aperture2(e), 0.2f);
    const auto p = eye();
    EXPECT_NEAR(p[0], 1 + std::sqrt(3.0) / std::sin(0.2), 1e-3);
    EXPECT_NEAR(p[1], 1, 1e-5);
    EXPECT_NEAR(p[2], 1, 1e-5);
}

TEST_F(Observation, AnObserverNotYetPlacedGivesAFiniteAperture) {
    // By points, with the observer on the viewed point and a box of one point.
    const int e = view_entry(1, 2);
    comtrg.mode(e) = 1;
    act(ACT_NONE);
    EXPECT_TRUE(std::isfinite(comtrg.aperture(e)));
    EXPECT_GT(comtrg.aperture(e), 0.001f);
}

TEST_F(Observation, AZeroWidthZoomKeepsAUsableAperture) {
    comtgz[1] = ACT_ZOOM;
    comtgz.r(8) = 1;
    comtgz.r(9) = 1;
    comtgz.r(10) = 1;
    comtgz.r(11) = 0; // the zoom rectangle had no width
    comtgz.r(12) = 2;
    const std::array<std::int32_t, 6> settings = {1, 0, 0, 0, 1, 1};
    trnom3(settings, 20.0f, 20.0f);
    const int e = view_entry(1, 2);
    EXPECT_FLOAT_EQ(comtrg.aperture(e), 0.2f);
    EXPECT_TRUE(std::isfinite(comtrg.eye(e, 0)));
}

TEST_F(Observation, AZoomAfterTurnsKeepsTheDirectionOfTheViewShown) {
    // A turn leaves the angle words of the view it fills as they were (longitude and latitude
    // 0 here, from no information box): the zoom takes the direction of the view shown from
    // its observer.
    act(ACT_RIGHT);
    ASSERT_EQ(comtrg.longitude(view_entry(1, 2)), 0);
    const auto turned = eye();
    comtgz.r(8) = 2;
    comtgz.r(9) = 2;
    comtgz.r(10) = 2;
    comtgz.r(11) = 0.1f;
    comtgz.r(12) = 2 * std::sqrt(29.0f); // twice the distance of the view shown
    act(ACT_ZOOM);
    EXPECT_EQ(comtrm.view(1), 3);
    const auto zoomed = eye();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(zoomed[static_cast<std::size_t>(k)] - 2,
                    2 * (turned[static_cast<std::size_t>(k)] - 1), 1e-3)
            << k;
    EXPECT_FLOAT_EQ(comtrg.aperture(view_entry(1, 3)), 0.1f);
    EXPECT_EQ(comtrg.mode(view_entry(1, 3)), 1);
}

TEST_F(Observation, TheKeepFlagShowsTheSameViewOnce) {
    comtrm.refit() = 0;
    act(ACT_RIGHT);
    EXPECT_EQ(comtrm.view(1), 1);
    EXPECT_EQ(comtrm.refit(), 1);
    act(ACT_RIGHT);
    EXPECT_EQ(comtrm.view(1), 2);
}

TEST_F(Observation, TheSphericalObserverOfALargeMesh) {
    // The observer at longitude and latitude 30 degrees from the viewed point, at distances
    // whose squares a one-word real cannot hold.
    for (const double d : {5e30, 3e37}) {
        SCOPED_TRACE(d);
        const double c = std::cos(M_PI / 6);
        const float t[3] = {0, 0, 0};
        const float e[3] = {static_cast<float>(d * c * c), static_cast<float>(d * c * 0.5),
                            static_cast<float>(d * 0.5)};
        float l = 0, b = 0, dist = 0;
        spherical_observer(e, t, l, b, dist);
        EXPECT_NEAR(l, M_PI / 6, 1e-5);
        EXPECT_NEAR(b, M_PI / 6, 1e-5);
        EXPECT_NEAR(dist / d, 1, 1e-5);
    }
}

TEST_F(Observation, TurnsAndDistancesOfALargeMeshKeepTheObserverFinite) {
    const int e = view_entry(1, 1);
    set_eye(e, {3e30f, 4e30f, 1});
    for (int k = 0; k < 3; ++k)
        comtrg.viewed(e, k) = 1;
    act(ACT_RIGHT);
    auto p = eye();
    EXPECT_NEAR(std::hypot(double(p[0]), double(p[1])) / 5e30, 1, 1e-5);
    EXPECT_NEAR(p[2], 1, 1e-3);
    // Doubling the distance until it passes the largest real: the observer stays a point.
    act(ACT_FURTHER, 40);
    p = eye();
    for (float v : p)
        EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_GT(std::hypot(double(p[0]), double(p[1])), 1e38);
}

TEST_F(Observation, AnObserverPlacedByAnglesNearTheLargestRealsIsFinite) {
    // The box 0 .. 3e38 seen under 10 degrees: its distance does not fit a one-word real.
    const float box[6] = {0, 3e38f, 0, 3e38f, 0, 3e38f};
    float a = 10 * 3.1415925f / 180, a2 = 0;
    deobpv(box, 0.5f, 0.5f, a, a2);
    const auto p = eye();
    for (float v : p)
        EXPECT_TRUE(std::isfinite(v)) << v;
    // Still in the direction of the angles from the centre of the box.
    const double dx = double(p[0]) - 1.5e38, dy = double(p[1]) - 1.5e38, dz = double(p[2]) - 1.5e38;
    EXPECT_NEAR(std::atan2(dy, dx), 0.5, 1e-4);
    EXPECT_NEAR(std::atan2(dz, std::hypot(dx, dy)), 0.5, 1e-4);
}

TEST(Frames, ThreePointsGiveAnOrthonormalFrame) {
    // P1 at (1, 1, 1), P2 along x, P3 above the x axis in the plane z = 1.
    const float p[9] = {1, 1, 1, 3, 1, 1, 5, 4, 1};
    float f[9] = {};
    p3axe3(p, f);
    const float want[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(f[k], want[k], 1e-6) << k;
    float r[3] = {};
    const float u[3] = {1, 2, 3}, w[3] = {4, 5, 6};
    provec(u, w, r);
    EXPECT_FLOAT_EQ(r[0], -3);
    EXPECT_FLOAT_EQ(r[1], 6);
    EXPECT_FLOAT_EQ(r[2], -3);
}

TEST(Frames, ANullVectorStopsTheProgram) {
    // P2 on P1, P3 on P1, and P3 on the line through P1 and P2.
    const float first[9] = {1, 1, 1, 1, 1, 1, 2, 0, 0};
    const float second[9] = {1, 1, 1, 2, 1, 1, 1, 1, 1};
    const float third[9] = {0, 0, 0, 1, 1, 1, 3, 3, 3};
    for (const float* p : {first, second, third}) {
        float f[9] = {};
        EXPECT_EXIT(
            {
                testsupport::start_suite_once();
                p3axe3(p, f);
            },
            testing::KilledBySignal(SIGABRT), "");
    }
}

} // namespace
