// The control-mesh routines: the pair sort, the corner cosine, the Catmull-Rom resampling of a
// chain, the gluing of control triangles to the exterior of a first triangulation and the
// resampling of boundary contours.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/stop_capture.h"
#include "base/allocator.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/kernel.h"
#include "kernel_fixture.h"

namespace {

using kerneltest::capture;
using testsupport::abort_output;
using V = std::vector<std::int32_t>;
using F = std::vector<float>;

class ControlMeshTest : public kerneltest::QuietTest {
  protected:
    static std::unique_ptr<base::SuperArray> fresh() {
        auto M = std::make_unique<base::SuperArray>(20000);
        base::praldy(*M, 20000);
        return M;
    }
};

TEST_F(ControlMeshTest, PairsSortByXThenYWithTheirTags) {
    F xy = {2, 5, 1, 9, 2, 1, 1, 3};
    V tag = {10, 20, 30, 40};
    tri::heax2r(xy, tag, 4);
    EXPECT_EQ(xy, (F{1, 3, 1, 9, 2, 1, 2, 5}));
    EXPECT_EQ(tag, (V{40, 20, 30, 10}));
    F one = {3, 3};
    V t1 = {7};
    tri::heax2r(one, t1, 1);
    EXPECT_EQ(t1, V{7});
}

TEST_F(ControlMeshTest, CornerCosine) {
    const F b = {0, 0};
    float c = 0;
    tri::angvec(F{1, 0}, b, F{0, 2}, c);
    EXPECT_FLOAT_EQ(c, 0.0f);
    tri::angvec(F{1, 0}, b, F{-3, 0}, c);
    EXPECT_FLOAT_EQ(c, -1.0f);
    tri::angvec(F{1, 0}, b, F{-1, 1.7320508f}, c);
    EXPECT_NEAR(c, -0.5f, 1e-6);
}

// A straight chain along x with N points 10 apart, its outside neighbours in line.
struct Chain {
    F p, h;
    V r1, r2;
    explicit Chain(int n) {
        for (int e = 0; e < n + 2; ++e) {
            p.push_back(float(10 * (e - 1)));
            p.push_back(0.0f);
            h.push_back(float(e));
            r1.push_back(100 + e);
            r2.push_back(200 + e);
        }
    }
};

TEST_F(ControlMeshTest, ChainsOnTheSplineAndLongChainsAlongTheLine) {
    struct Case {
        int n;
        std::int32_t nout;
        bool linear;
    };
    const Case cases[] = {{2, 128, false}, {65, 128, false}, {66, 0, true}, {3, 128, false}};
    for (const auto& c : cases) {
        Chain ch(c.n);
        F op(256), oh(128);
        V or1(128), or2(128);
        std::int32_t nout = -1;
        const std::string out = capture(
            [&] { tri::catmul(ch.p, ch.h, ch.r1, ch.r2, c.n, 2, op, oh, or1, or2, 128, nout); });
        EXPECT_LE(nout, 128) << c.n;
        if (!c.linear) {
            EXPECT_EQ(nout, c.nout) << c.n;
            EXPECT_EQ(out, "") << c.n;
            // In line, the spline stays on the line from the chain's first to last point.
            EXPECT_FLOAT_EQ(op[0], 0.0f);
            EXPECT_FLOAT_EQ(op[2 * std::size_t(nout) - 2], float(10 * (c.n - 1))) << c.n;
            for (std::int32_t k = 0; k < nout; ++k)
                EXPECT_NEAR(op[2 * std::size_t(k) + 1], 0, 1e-3);
            EXPECT_EQ(or1[0], 101);
            EXPECT_EQ(or1[std::size_t(nout) - 1], 100 + c.n);
            EXPECT_FLOAT_EQ(oh[0], 1.0f);
            EXPECT_FLOAT_EQ(oh[std::size_t(nout) - 1], float(c.n));
        } else {
            EXPECT_EQ(out, "  %% CATMUL : NBMAX N  128 66\n  %% CATMUL : NB  " +
                               std::to_string(nout) + "\n");
            EXPECT_GE(nout, 120);
            // Evenly spaced along the chain, the last point not repeated.
            const float step = 650.0f / 127.0f;
            for (std::int32_t k = 1; k < nout; ++k)
                EXPECT_NEAR(op[2 * std::size_t(k)] - op[2 * std::size_t(k) - 2], step, 1e-2) << k;
            EXPECT_LT(op[2 * std::size_t(nout) - 2], 650.0f);
        }
    }
    // A chain of 3 points on a curve: the spline passes through the middle point.
    Chain bent(3);
    bent.p[5] = 5.0f; // entry 3 (the middle point) lifted
    F op(256), oh(128);
    V or1(128), or2(128);
    std::int32_t nout = 0;
    tri::catmul(bent.p, bent.h, bent.r1, bent.r2, 3, 2, op, oh, or1, or2, 128, nout);
    EXPECT_EQ(nout, 128); // n = INT(126 / 2) = 63, 64 points on each interval
    EXPECT_FLOAT_EQ(op[2 * 63], 10.0f);
    EXPECT_FLOAT_EQ(op[2 * 63 + 1], 5.0f);
    EXPECT_EQ(or1[63], 102); // the middle point's own reference, at both of its copies
    EXPECT_EQ(or1[64], 102);
    EXPECT_EQ(or1[1], 201); // inside the first interval: its side reference
}

// Box corners 1-4, the domain's square 5-8 and the 8 exterior triangles between them.
struct Glue {
    F cor = {0, 0, 1000, 0, 1000, 1000, 0, 1000, 250, 250, 750, 250, 750, 750, 250, 750};
    V tri = {1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 4, 8, 3, 8, 7, 4, 1, 5, 4, 5, 8};
    V nei;
    F val = F(8, 0.0f), pof = F(8, 0.0f);
    // recoei with the drivers' layout: the control triangles after the 8 exterior ones.
    std::int32_t nt = 0, np = 0, ierr = -1;
    std::string glue(base::SuperArray& M, const V& control, std::int32_t np2, const F& cor2,
                     const F& val2, bool captured = true) {
        const std::int32_t nt2 = std::int32_t(control.size() / 3);
        tri.insert(tri.end(), control.begin(), control.end());
        neighbours(0, 8);
        neighbours(8, nt2);
        const std::span<std::int32_t> t(tri), n(nei);
        auto run = [&] {
            tri::recoei(M, 0, 20, 8, 8, cor, t.first(24), n.first(24), pof, nt2, np2, cor2,
                        t.subspan(24), n.subspan(24), val2, nt, np, cor, t, n, val, ierr);
        };
        if (!captured) {
            run();
            return {};
        }
        return capture(run);
    }
    void neighbours(std::int32_t from, std::int32_t n) {
        V head(64), link(3 * std::size_t(n));
        nei.resize(tri.size());
        tri::tabvoi(n, std::span<const std::int32_t>(tri).subspan(3 * std::size_t(from)), 64, head,
                    link, std::span<std::int32_t>(nei).subspan(3 * std::size_t(from)));
    }
};

TEST_F(ControlMeshTest, ControlTrianglesAreGluedByTheSortOrderOfTheBoundaryPoints) {
    auto M = fresh();
    Glue g;
    // The control square in its own numbering: (750,750), (250,250), (750,250), (250,750).
    const F cor2 = {750, 750, 250, 250, 750, 250, 250, 750};
    const F val2 = {10, 20, 30, 40};
    const std::string out = g.glue(*M, {2, 3, 1, 2, 1, 4}, 4, cor2, val2);
    const std::int32_t ierr = g.ierr, nt = g.nt, np = g.np;
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nt, 10);
    EXPECT_EQ(np, 8);
    EXPECT_EQ(V(g.tri.begin() + 24, g.tri.end()), (V{5, 6, 7, 5, 7, 8}));
    EXPECT_EQ(g.val, (F{0, 0, 0, 0, 20, 30, 10, 40}));
    EXPECT_NE(out.find("  fin recoei \n"), std::string::npos) << out;
    EXPECT_NE(out.find(" CONTO2 : FERMETURE COMPLETE OK POUR     10 ELEMENTS"), std::string::npos)
        << out;
    // The work arrays are gone.
    std::int32_t itype = 0, iadr = 0, lon = 0, e = 0;
    for (const char* name : {"PO1F", "NUD1", "COD1", ":POC2", ":COD", ":ART"}) {
        base::trouve(itype, name, iadr, lon, e, *M);
        EXPECT_EQ(iadr, 0) << name;
    }
}

TEST_F(ControlMeshTest, ABoundaryWithAnotherPointCountIsRefused) {
    auto M = fresh();
    Glue g;
    // Five control nodes around the square: one boundary point more.
    const F cor2 = {250, 250, 750, 250, 750, 750, 250, 750, 500, 250};
    const F val2 = {1, 1, 1, 1, 1};
    const std::string out = g.glue(*M, {1, 5, 3, 5, 2, 3, 1, 3, 4}, 5, cor2, val2);
    const std::int32_t ierr = g.ierr;
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out, "  %% RECOEI : FRONTIERES INCOMPATIBLES 4 5\n");
    // As many boundary points, but one of them elsewhere: the keys disagree.
    {
        auto M3 = fresh();
        Glue moved;
        const std::string o = moved.glue(*M3, {2, 3, 1, 2, 1, 4}, 4,
                                         F{750, 760, 250, 250, 750, 250, 250, 750}, F{1, 1, 1, 1});
        EXPECT_EQ(moved.ierr, 1);
        EXPECT_EQ(o, "  %% RECOEI : FRONTIERES INCOMPATIBLES 4 4\n");
    }
    // A control triangle naming a node that does not exist stops the run.
    const std::string bad = testsupport::exit1_output([&] {
        auto M2 = fresh();
        Glue h;
        (void)h.glue(*M2, {2, 3, 1, 2, 1, 9}, 4, F{750, 750, 250, 250, 750, 250, 250, 750},
                     F{1, 1, 1, 1}, false);
    });
    EXPECT_NE(bad.find(" %% ERREUR RECOEI : "), std::string::npos) << bad;
}

// A square contour of side 4000 (scaled units) with 3 points on each side, its corners marked.
struct Contour {
    std::int32_t n = 12; // boundary points
    V are;
    V nof, ofa;
    F h, saw, sav;
    Contour() {
        const float side = 4000, x0 = 1000, y0 = 1000;
        saw = {0, 0, 16777215, 0, 16777215, 16777215, 0, 16777215};
        for (int k = 0; k < n; ++k) {
            const int s = k / 3, i = k % 3;
            const float t = side * float(i) / 3.0f;
            const float xs[4] = {x0 + t, x0 + side, x0 + side - t, x0};
            const float ys[4] = {y0, y0 + t, y0 + side, y0 + side - t};
            saw.push_back(xs[s]);
            saw.push_back(ys[s]);
            are.push_back(5 + k);
            are.push_back(5 + (k + 1) % n);
            nof.push_back(i == 0 ? -(1 + s) : 0);
            ofa.push_back(11 + s);
        }
        for (int k = 0; k < 8; ++k)
            saw.push_back(float(100 * k)), saw.push_back(7.0f);
        h.assign(std::size_t(n) + 12, 500.0f);
        sav.assign(2 * std::size_t(n), 0.0f);
    }
};

TEST_F(ControlMeshTest, ASquareContourIsResampledAtTheGluedSizes) {
    Contour c;
    const std::int32_t npcap = 200;
    F sax(2 * npcap), tax(300), uax(150);
    V nrs(npcap), nra(npcap), vax(150), wax(150), baz(2 * npcap);
    std::int32_t ng = 0;
    tri::tribou(c.are, c.n, c.h, c.nof, c.ofa, nrs, nra, 0, c.n, 0, c.sav, c.saw, sax, tax, uax,
                vax, wax, baz, npcap, ng, 0);
    // Each side of 4000 at size 500: 7 new points between its corners.
    EXPECT_EQ(ng, 32);
    // The corners stay, in contour order, with their references.
    const float corner[4][2] = {{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}};
    for (int s = 0; s < 4; ++s) {
        const std::size_t p = std::size_t(5 + 8 * s);
        EXPECT_NEAR(sax[2 * p - 2], corner[s][0], 1e-2) << s;
        EXPECT_NEAR(sax[2 * p - 1], corner[s][1], 1e-2) << s;
        EXPECT_EQ(nrs[p - 5], -(1 + s)) << s;
        EXPECT_EQ(nra[p - 5], 11 + s) << s;
    }
    // Points 500 apart along the sides, on the sides.
    for (std::int32_t k = 1; k < ng; ++k) {
        const std::size_t p = std::size_t(4 + k), q = p + 1;
        const float d =
            std::hypot(sax[2 * q - 2] - sax[2 * p - 2], sax[2 * q - 1] - sax[2 * p - 1]);
        EXPECT_NEAR(d, 500.0f, 1.0f) << k;
    }
    // The edges close the contour.
    for (std::int32_t k = 0; k < ng; ++k) {
        EXPECT_EQ(baz[2 * std::size_t(k)], 5 + k);
        EXPECT_EQ(baz[2 * std::size_t(k) + 1], k + 1 < ng ? 6 + k : 5);
    }
    // The 8 auxiliary points follow.
    EXPECT_EQ(sax[2 * std::size_t(4 + ng + 1) - 2], 0.0f);
    EXPECT_EQ(sax[2 * std::size_t(4 + ng + 8) - 2], 700.0f);
}

// tribou on the square contour after CHANGE, in a child that must abort.
std::string resampling_stop(const std::function<void(Contour&)>& change) {
    return abort_output([&] {
        kerneltest::settings(0);
        Contour c;
        change(c);
        F sax(400), tax(300), uax(150);
        V nrs(200), nra(200), vax(150), wax(150), baz(400);
        std::int32_t ng = 0;
        tri::tribou(c.are, c.n, c.h, c.nof, c.ofa, nrs, nra, 0, c.n, 0, c.sav, c.saw, sax, tax, uax,
                    vax, wax, baz, 200, ng, 0);
    });
}

TEST_F(ControlMeshTest, ContoursThatCannotBeResampledStopTheRun) {
    // The first point of a contour unmarked.
    EXPECT_EQ(resampling_stop([](Contour& c) { c.nof[0] = 0; }),
              "  %% TRIBOU :  MAUVAIS DEBUT  5 1 12\n nref 0\n");
    // A size of 0 where a walk begins: copies of one point until there is no room.
    EXPECT_EQ(resampling_stop([](Contour& c) { c.h.assign(c.h.size(), 0.0f); }),
              "  TRIBOU : PLUS DE PLACE (2) \n");
}

} // namespace
