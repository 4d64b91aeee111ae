// The legend column beside a picture in space, drawn on the null device in its trace mode: the
// rows of the information box with their spacing, the angles of the view stored for the zooms
// that follow, the numbers box with its drawing items and the deformation ratio, the key
// legend of the 3D loop, and the kinds that draw nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/startup.h"
#include "graphics/devices.h"
#include "graphics/recording_driver.h"
#include "null_trace_fixture.h"
#include "plot/observation.h"
#include "plot/space_legend.h"
#include "plot/state.h"

namespace {

using namespace plot;
using plottest::traced;
using plottest::traced_texts;
using plottest::TracedText;

// The characteristics of a mesh: NBSOM, NBFAC, NBVOL, tetrahedra, pentahedra, hexahedra.
std::array<std::int32_t, 20> characteristics(std::int32_t nbsom, std::int32_t nbfac,
                                             std::int32_t nbvol, std::int32_t tetra,
                                             std::int32_t penta, std::int32_t hexa) {
    std::array<std::int32_t, 20> g{};
    g[0] = 3;
    g[1] = nbsom;
    g[3] = nbfac;
    g[4] = nbvol;
    g[7] = tetra;
    g[8] = penta;
    g[9] = hexa;
    g[13] = 1; // components of the domain
    g[14] = 2; // components of the boundary
    return g;
}

void set_frame(int f, float l, float r, float b, float t) {
    comtrf.r(f) = l;
    comtrf.r(6 + f) = r;
    comtrf.r(12 + f) = b;
    comtrf.r(18 + f) = t;
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

class SpaceLegend : public plottest::NullTrace {
  protected:
    // Information box 20..36 x 8..26 cm (16 x 18), numbers box 20..36 x 0..6 (16 x 6), key
    // legend 20..36 x 6..8; the current mesh is slot 1 shown in its view 2, observer
    // (1, -1, 7) looking at (1, 2, 3).
    void SetUp() override {
        plottest::NullTrace::SetUp();
        clear_blocks();
        comtro.current() = 1;
        comtro.slots() = 1;
        comtrm.view(1) = 2;
        comtru.legend() = 1;
        set_frame(1, 0, 20, 0, 26);
        set_frame(2, 20, 36, 8, 26);
        set_frame(3, 20, 36, 6, 8);
        set_frame(4, 20, 36, 0, 6);
        const int v = view_entry(1, 2);
        const float e[3] = {1, -1, 7}, t[3] = {1, 2, 3};
        for (int k = 0; k < 3; ++k) {
            comtrg.eye(v, k) = e[k];
            comtrg.viewed(v, k) = t[k];
        }
        comtrg.aperture(v) = 0.25f;
        comtro.xmin(1) = 0;
        comtro.xmax(1) = 1;
        comtro.ymin(1) = -1;
        comtro.ymax(1) = 1;
        comtro.zmin(1) = 2;
        comtro.zmax(1) = 3.5f;
        base::trava1.set_text(1, 20, "UN TETRAEDRE");
        base::trava1.set_text(21, 22, "29/12/26");
        base::trava1.set_text(23, 28, "essai");
        ctrqsd.mesh(1) = "tetra.nopo";
        ctrqsd.b_file(1) = std::string(72, ' ');
    }
    std::vector<TracedText> draw(std::span<const std::int32_t> geo2, std::int32_t kind,
                                 std::int32_t numbers = 0, std::int32_t fill = 0,
                                 std::array<std::int32_t, 6> settings = {1, 0, 0, 0, 0, 0},
                                 float ratio = 0) {
        const std::string out = traced([&] { trnol3(geo2, kind, numbers, fill, settings, ratio); });
        EXPECT_EQ(out.find("nan"), std::string::npos) << out;
        EXPECT_EQ(out.find("inf"), std::string::npos) << out;
        return traced_texts(out);
    }
};

// One expected row: its text and count, its x in the box, and how far below the row before it
// stands.
struct Row {
    std::string text;
    int n;
    float x, drop;
};

void expect_rows(const std::vector<TracedText>& got, const std::vector<Row>& rows, float left,
                 float first_y) {
    ASSERT_EQ(got.size(), rows.size());
    float y = first_y;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        y -= rows[k].drop;
        SCOPED_TRACE(rows[k].text);
        EXPECT_EQ(got[k].text, rows[k].text.substr(0, static_cast<std::size_t>(rows[k].n)));
        EXPECT_EQ(got[k].n, rows[k].n);
        EXPECT_NEAR(got[k].x, left + rows[k].x, 1e-4);
        EXPECT_NEAR(got[k].y, y, 1e-4);
    }
}

// The rows of the information box of a 16 x 18 box from the counts on: s2 = 16 / 30 and
// d2 = 18 / 45.
std::vector<Row> rows_from_counts(const std::vector<Row>& counts, float first_drop) {
    const float x = 2 * 16.0f / 30, d2 = 18.0f / 45;
    std::vector<Row> rows = counts;
    rows.front().drop = first_drop;
    const std::vector<Row> rest = {
        {"POINT MINIMAL      :", 20, x, 3 * d2},
        {"  0.00     -1.00      2.00    " + blanks(3), 33, x, 1.5f * d2},
        {"POINT MAXIMAL      :", 20, x, 1.5f * d2},
        {"  1.00      1.00      3.50    " + blanks(3), 33, x, 1.5f * d2},
        {"OBSERVATEUR CARTESIEN :", 23, x, 3 * d2},
        {"  1.00     -1.00      7.00    " + blanks(3), 33, x, 1.5f * d2},
        {"POINT REGARDE   : ", 18, x, 2 * d2},
        {"  1.00      2.00      3.00    " + blanks(3), 33, x, 1.5f * d2},
        // (0, -3, 4) from the viewed point: longitude 270 degrees, latitude 53.13, distance 5.
        {"OBSERVATEUR SPHERIQUE   :  ", 27, x, 3 * d2},
        {"  270.      53.1      5.00    " + blanks(3), 33, x, 1.5f * d2},
        {"OUVERTURE :                ", 27, x, 1.5f * d2},
        // 0.25 radian.
        {"  14.3    ", 10, x, 1.5f * d2},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

TEST_F(SpaceLegend, TheInformationBoxOfTetrahedraWithABFile) {
    ctrqsd.b_file(1) = "tetra.b";
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    const float s1 = 0.5f, d1 = 0.36f, x = 2 * 16.0f / 30, d2 = 0.4f;
    std::vector<Row> rows = {
        {"VORMELK : ", 10, 2 * s1, 2 * d1},
        {"essai     ", 10, 12 * s1, 0},
        {"UN TETRAEDRE" + blanks(28), 40, x, 1.5f * d1},
        {"29/12/26", 8, x, 1.5f * d2},
        {"tetra.nopo" + blanks(30), 40, x, 2 * d2},
        {"tetra.b" + blanks(33), 40, x, 2 * d2},
    };
    // Only the tetrahedra line among the element kinds.
    const std::vector<Row> counts =
        rows_from_counts({{"     4   POINTS", 15, x, 0},
                          {"     4   FACES   ", 17, x, 1.5f * d2},
                          {"     1   VOLUMES ", 17, x, 1.5f * d2},
                          {"     1   TETRAEDRES" + blanks(6), 25, x, 1.5f * d2},
                          {"     1   COMPOSANTE(S) O" + blanks(6), 30, x, 1.5f * d2},
                          {"     2   COMPOSANTE(S) F" + blanks(6), 30, x, 1.5f * d2}},
                         3 * d2);
    rows.insert(rows.end(), counts.begin(), counts.end());
    expect_rows(draw(geo2, 1), rows, 20, 26);
}

TEST_F(SpaceLegend, WithoutBFileTheCountsStandHigher) {
    const auto geo2 = characteristics(12, 11, 2, 0, 3, 1);
    const float x = 2 * 16.0f / 30, d2 = 0.4f;
    const auto got = draw(geo2, 1);
    ASSERT_GT(got.size(), 6u);
    // The counts follow the mesh name at once: two d2 higher than below a B file name.
    EXPECT_NEAR(got[4].y - got[5].y, 3 * d2, 1e-4);
    const std::vector<TracedText> counts(got.begin() + 5, got.end());
    const std::vector<Row> rows =
        rows_from_counts({{"    12   POINTS", 15, x, 0},
                          {"    11   FACES   ", 17, x, 1.5f * d2},
                          {"     2   VOLUMES ", 17, x, 1.5f * d2},
                          {"     3   PENTAEDRES" + blanks(6), 25, x, 1.5f * d2},
                          {"     1   HEXAEDRES " + blanks(6), 25, x, 1.5f * d2},
                          {"     1   COMPOSANTE(S) O" + blanks(6), 30, x, 1.5f * d2},
                          {"     2   COMPOSANTE(S) F" + blanks(6), 30, x, 1.5f * d2}},
                         0);
    expect_rows(counts, rows, 20, got[5].y);
}

TEST_F(SpaceLegend, TheInformationBoxStoresTheAnglesOfTheViewShown) {
    struct Case {
        std::array<float, 3> from_viewed; // observer minus viewed point
        float longitude, latitude;        // degrees
    };
    const std::vector<Case> cases = {
        {{0, -3, 4}, 270, 53.130102f},
        // Below the viewed point: the latitude is negative, not beyond 180 degrees.
        {{-4, 0, -3}, 180, -36.869898f},
        {{2, 2, 0}, 45, 0},
        // An observer not placed yet (on the viewed point): angles 0, nothing undefined.
        {{0, 0, 0}, 0, 0},
    };
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    const int v = view_entry(1, 2);
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k)
            comtrg.eye(v, k) = comtrg.viewed(v, k) + c.from_viewed[static_cast<std::size_t>(k)];
        comtrg.longitude(v) = 99;
        comtrg.latitude(v) = 99;
        (void)draw(geo2, 1);
        SCOPED_TRACE(c.longitude);
        EXPECT_NEAR(comtrg.longitude(v) * 180 / M_PI, c.longitude, 1e-3);
        EXPECT_NEAR(comtrg.latitude(v) * 180 / M_PI, c.latitude, 1e-3);
        // The other views keep their words.
        EXPECT_EQ(comtrg.longitude(view_entry(1, 1)), 0);
    }
}

TEST_F(SpaceLegend, TheNumbersBoxNamesTheNumbersAndTheItem) {
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    // 16 x 6: s = 0.4, x = 8 s / 3; rows at 2 and 5 ninths of the height.
    const float x = 8 * 0.4f / 3;
    const auto got = draw(geo2, 2, 8, 1, {2, 0, 8, 0, 0, 0});
    expect_rows(got,
                {{" REFERENCE (ARETE)" + blanks(22), 20, x, -2 * 6.0f / 9},
                 {" PEAU VUE" + blanks(31), 30, x, -3 * 6.0f / 9}},
                20, 0);
    // With the deformed mesh: twelfths of the height, and the ratio at eight of them.
    const auto deformed = draw(geo2, -2, 0, 0, {1, 7, 0, 0, 0, 0}, 2.5f);
    expect_rows(deformed,
                {{blanks(40), 20, x, -2 * 0.5f},
                 {" PEAU + ELIMINATION" + blanks(21), 30, x, -3 * 0.5f},
                 {" DEFORMEE * :   2.500    ", 24, x, -3 * 0.5f}},
                20, 0);
}

TEST_F(SpaceLegend, TheDrawingItemsAndTheKindsOfNumbers) {
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    struct Item {
        std::int32_t item, deformed, fill;
        std::string text;
    };
    const std::vector<Item> items = {
        {1, 0, 0, " PEAU + ELIMINATION"},
        {1, 0, 1, " PEAU "},
        {-1, 0, 0, " TOUTES ARETES DE LA PEAU"},
        {2, 0, 0, " PEAU VUE + ELIMINATION"},
        {-2, 0, 0, " PEAU VUE"},
        {3, 0, 0, " PEAU NON VUE + ELIMINATION"},
        {3, 0, 1, " PEAU NON VUE"},
        {-3, 0, 0, " PEAU NON VUE"},
        {4, 0, 0, " PEAU SHRINKEE ENTIERE"},
        {5, 0, 0, " PEAU SHRINKEE VUE"},
        {6, 0, 0, " PEAU SHRINKEE NON VUE"},
        {7, 0, 0, " TOUS LES ELEMENTS"},
        {8, 0, 1, " TOUS LES ELEMENTS SHRINKES"},
        // Nothing drawn at all: the picture is a check of the surface.
        {0, 0, 0, " VERIFICATION"},
        {0, 2, 0, ""},
        {9, 0, 0, ""},
    };
    for (const Item& it : items) {
        const auto got = draw(geo2, 2, 0, it.fill, {it.item, it.deformed, 0, 0, 0, 0});
        ASSERT_EQ(got.size(), 2u);
        std::string want = it.text;
        want.resize(30, ' ');
        EXPECT_EQ(got[1].text, want) << it.item;
    }
    // The first row as it is drawn: the label of the kind of numbers in 20 characters.
    const std::vector<std::string> kinds = {"                    ", " NUMERO ELEMENT     ",
                                            " NUMERO POINT       ", " NUMERO NOEUD       ",
                                            " NUMERO SOUS DOMAINE", " REFERENCE (TOUT)   ",
                                            " REFERENCE (POINT)  ", " REFERENCE (NOEUD)  ",
                                            " REFERENCE (ARETE)  ", " REFERENCE (FACE)   "};
    for (std::int32_t k = 0; k <= 9; ++k) {
        const auto got = draw(geo2, 2, k);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].text, kinds[static_cast<std::size_t>(k)]) << k;
    }
}

TEST_F(SpaceLegend, OtherKindsDrawNothing) {
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    for (std::int32_t kind : {0, -1, -3, 4, 5}) {
        const std::string out = traced([&] {
            trnol3(geo2, kind, 0, 0, std::array<std::int32_t, 6>{1, 0, 0, 0, 0, 0}, 0);
        });
        SCOPED_TRACE(kind);
        EXPECT_TRUE(traced_texts(out).empty()) << out;
        EXPECT_EQ(out.find("LINSRN"), std::string::npos) << out;
        // The set-up of every call: the cursor asked, thin lines, the frame colour.
        EXPECT_NE(out.find(" INQCUR"), std::string::npos) << out;
        EXPECT_NE(out.find(" LIGH3"), std::string::npos) << out;
    }
    // The null device has no cursor: the key legend is the border of its box, no key line.
    const std::string key = traced([&] {
        trnol3(geo2, 3, 0, 0, std::array<std::int32_t, 6>{1, 0, 0, 0, 0, 0}, 0);
    });
    EXPECT_TRUE(traced_texts(key).empty()) << key;
    EXPECT_NE(key.find("LINSRN"), std::string::npos) << key;
}

TEST_F(SpaceLegend, TheKeyLegendOfTheSpaceLoopOnADeviceWithACursor) {
    gfx::RecordingDriver rec(9);
    rec.cursor_answer = 0;
    gfx::DeviceDescription d;
    (void)traced([&] { gfx::device(9, d.out, d.name); });
    const auto geo2 = characteristics(4, 4, 1, 1, 0, 0);
    auto texts = [&]() {
        std::vector<std::string> out;
        for (const auto& op : rec.of(gfx::OP_TXTSRN))
            out.push_back(op.text.substr(0, static_cast<std::size_t>(op.i1.at(0))));
        return out;
    };
    rec.clear();
    trnol3(geo2, 3, 0, 0, std::array<std::int32_t, 6>{1, 0, 0, 0, 0, 0}, 0);
    auto pad = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           pad(" FINIR         : 0", 32), pad(" CONTINUER     : 1", 32),
                           pad(" VUE SUIVANTE  : 2", 32), pad(" VUE PRECEDENTE: 3", 32),
                           pad(" RAFRAICHIR    : 4", 32), pad(" ZOOM +        : 5", 32),
                           pad(" SECTION       : 6", 32), pad(" D G H B + -   : ?", 32),
                           pad(" COPY:SOFT-HARD: 8 9", 32)}));
    // Without the legend column: one row across frame 6.
    comtru.legend() = 0;
    set_frame(5, 0, 30, 2, 26);
    set_frame(6, 0, 30, 0, 2);
    rec.clear();
    trnol3(geo2, 3, 0, 0, std::array<std::int32_t, 6>{1, 0, 0, 0, 0, 0}, 0);
    const auto row = texts();
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[5], pad(" ZOOM + : 5", 23));
    EXPECT_EQ(row[6], pad(" SECTION : 6", 23));
    EXPECT_EQ(row[7], pad(" D G H B + -", 23));
    (void)traced([] { gfx::enddev(9); });
}

} // namespace
