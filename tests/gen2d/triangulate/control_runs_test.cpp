// TRIH and TRIA with a control mesh through grid2x: a first mesh of the unit square is saved, its
// nodes are given sizes in a B file written here (no program of the suite writes one), and
// the square is meshed again with those sizes. Faulty control files stop with their message
// (exit status 1), never with a fault of the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "mesher_run_fixture.h"
#include "tests/support/grid2x_run.h"
#include "tests/support/mesh_checker.h"
#include "tests/support/record_file.h"

namespace {

using testsupport::RunDirectory;
using testsupport::SavedNopo;

// The unit square, sides of N nodes, side references 11-14; its corners carry the negative
// references -1 to -4 that mark the points a resampled contour keeps.
std::string square(int n) {
    const std::string k = std::to_string(n);
    return "'CARRE'\nPOIN 1\n4\n1 -1 0. 0.\n2 -2 1. 0.\n3 -3 1. 1.\n4 -4 0. 1.\nLIGN 1\n4\n1 " + k +
           " 1 2 11 0 1.\n2 " + k + " 2 3 12 0 1.\n3 " + k + " 3 4 13 0 1.\n4 " + k +
           " 4 1 14 0 1.\n";
}

// The mesher KEY on the square's contour with option OPT and its control files.
std::string mesher(const std::string& key, int opt, const std::string& files) {
    return key + " 1\n1 1 4 1\n1 2 3 4\n1 0 " + std::to_string(opt) + " " + files + "\n4\n";
}

const std::string control = "'maillage.nopo' 5 'tailles.b' 6";

// One unformatted record of words: its byte count, a count word, the words, the byte count.
void put_record(std::ofstream& out, const std::vector<std::int32_t>& words) {
    std::vector<std::int32_t> rec;
    rec.push_back(static_cast<std::int32_t>(words.size()));
    rec.insert(rec.end(), words.begin(), words.end());
    const std::int32_t bytes = static_cast<std::int32_t>(4 * rec.size());
    out.write(reinterpret_cast<const char*>(&bytes), 4);
    out.write(reinterpret_cast<const char*>(rec.data()), bytes);
    out.write(reinterpret_cast<const char*>(&bytes), 4);
}

std::int32_t word_of(float x) {
    std::int32_t w = 0;
    std::memcpy(&w, &x, 4);
    return w;
}

// A B file: the header (4 arrays written of 5: the descriptor, no attached array, array 3 of
// 10 words with the values per node ND and the node count NODES, no array 4, the values as
// array 5 of type real), the descriptor, array 3, then the record of the values: their count
// and the values. CUT drops the last CUT words of that record's body.
void write_b(const std::string& path, std::int32_t nd, std::int32_t nodes,
             const std::vector<float>& values, int cut = 0) {
    std::ofstream out(path, std::ios::binary);
    put_record(out, {4, 32, 0, 10, 0, nodes, 1, 1, 1, 1, 2});
    std::vector<std::int32_t> desc(32, 0);
    desc[28] = testsupport::text_word("B   ");
    desc[29] = 6;
    put_record(out, desc);
    std::vector<std::int32_t> a3(10, 0);
    a3[0] = 2, a3[8] = nd, a3[9] = nodes;
    put_record(out, a3);
    std::vector<std::int32_t> v;
    for (float x : values)
        v.push_back(word_of(x));
    const bool chop = cut < 0;
    if (chop) cut = 0;
    v.resize(v.size() - std::min<std::size_t>(v.size(), std::size_t(cut)));
    const std::int32_t count = static_cast<std::int32_t>(values.size());
    const std::int32_t bytes = static_cast<std::int32_t>(4 * (v.size() + 1));
    out.write(reinterpret_cast<const char*>(&bytes), 4);
    out.write(reinterpret_cast<const char*>(&count), 4);
    if (chop) {
        // The file ends after half of the values, before the record's closing count.
        out.write(reinterpret_cast<const char*>(v.data()), 4 * std::streamsize(v.size() / 2));
        return;
    }
    out.write(reinterpret_cast<const char*>(v.data()), 4 * std::streamsize(v.size()));
    out.write(reinterpret_cast<const char*>(&bytes), 4);
}

// Half the mean length of the sides that meet at each node of the mesh.
std::vector<float> half_sizes(const SavedNopo& m) {
    std::string err;
    const std::size_t np = m.coordinates.size() / 2;
    std::vector<double> sum(np, 0);
    std::vector<int> count(np, 0);
    for (const auto& e : testsupport::decode_elements(m, err)) {
        for (std::size_t i = 0; i < e.nodes.size(); ++i) {
            const std::size_t a = std::size_t(e.nodes[i]) - 1;
            const std::size_t b = std::size_t(e.nodes[(i + 1) % e.nodes.size()]) - 1;
            const double l = std::hypot(m.coordinates[2 * a] - m.coordinates[2 * b],
                                        m.coordinates[2 * a + 1] - m.coordinates[2 * b + 1]);
            sum[a] += l, sum[b] += l, ++count[a], ++count[b];
        }
    }
    std::vector<float> h(np, 0);
    for (std::size_t p = 0; p < np; ++p)
        h[p] = count[p] ? float(0.5 * sum[p] / count[p]) : 0.0f;
    return h;
}

std::int32_t triangle_count(const SavedNopo& m) {
    std::string err;
    return static_cast<std::int32_t>(testsupport::decode_elements(m, err).size());
}

double mean_side(const SavedNopo& m) {
    std::string err;
    double sum = 0;
    int n = 0;
    for (const auto& e : testsupport::decode_elements(m, err))
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t a = std::size_t(e.nodes[i]) - 1,
                              b = std::size_t(e.nodes[(i + 1) % 3]) - 1;
            sum += std::hypot(m.coordinates[2 * a] - m.coordinates[2 * b],
                              m.coordinates[2 * a + 1] - m.coordinates[2 * b + 1]);
            ++n;
        }
    return n ? sum / n : 0;
}

bool has_point(const SavedNopo& m, float x, float y) {
    for (std::size_t p = 0; p + 1 < m.coordinates.size(); p += 2)
        if (std::fabs(m.coordinates[p] - x) < 1e-5f && std::fabs(m.coordinates[p + 1] - y) < 1e-5f)
            return true;
    return false;
}

// The first mesh, saved in maillage.nopo in DIR, read back.
SavedNopo first_mesh(RunDirectory& dir) {
    EXPECT_EQ(dir.run({{"premier.cmd", square(5) + mesher("TRIH", 1, "") + meshertest::save}}), 0)
        << dir.listing();
    return testsupport::read_nopo_file(dir.path() + "/maillage.nopo");
}

class HalfSizes : public ::testing::TestWithParam<const char*> {};

TEST_P(HalfSizes, GiveAboutFourTimesTheTriangles) {
    RunDirectory dir;
    const SavedNopo first = first_mesh(dir);
    ASSERT_GT(triangle_count(first), 0);
    const auto h = half_sizes(first);
    write_b(dir.path() + "/tailles.b", 1, std::int32_t(h.size()), h);
    ASSERT_EQ(dir.run({{"second.cmd", square(5) + mesher(GetParam(), 11, control) +
                                          "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}),
              0)
        << dir.listing();
    const SavedNopo second = testsupport::read_nopo_file(dir.path() + "/fin.nopo");
    double area = 0;
    EXPECT_EQ(testsupport::check_plane_mesh(second, &area), "");
    EXPECT_NEAR(area, 1.0, 1e-4);
    const double ratio = double(triangle_count(second)) / triangle_count(first);
    EXPECT_GT(ratio, 2.5) << triangle_count(first) << " then " << triangle_count(second);
    EXPECT_LT(ratio, 6.5) << triangle_count(first) << " then " << triangle_count(second);
    // The sides follow the sizes: about half those of the first mesh.
    const double shrink = mean_side(second) / mean_side(first);
    EXPECT_GT(shrink, 0.35);
    EXPECT_LT(shrink, 0.7);
    for (auto [x, y] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
        EXPECT_TRUE(has_point(second, x, y)) << x << " " << y;
}

INSTANTIATE_TEST_SUITE_P(Meshers, HalfSizes, ::testing::Values("TRIH", "TRIA"));

// The faults of a mesh of the unit square in triangles and quadrangles: a side run twice in
// one direction, a side without a neighbour that is not on a side of the square with that
// side's reference (11 below, 12 right, 13 above, 14 left). NQUA counts the quadrangles.
std::string square_sides(const SavedNopo& m, int& nqua) {
    std::ostringstream f;
    std::string err;
    const auto elems = testsupport::decode_elements(m, err);
    f << err;
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::int32_t>> sides;
    nqua = 0;
    for (const auto& e : elems) {
        if (e.code == 4) ++nqua;
        const std::size_t n = e.nodes.size();
        for (std::size_t k = 0; k < n; ++k)
            sides[{e.nodes[k], e.nodes[(k + 1) % n]}].push_back(
                e.edge_refs.size() == n ? e.edge_refs[k] : 0);
    }
    auto at = [&](std::int32_t p) {
        return std::pair{m.coordinates.at(2 * std::size_t(p) - 2),
                         m.coordinates.at(2 * std::size_t(p) - 1)};
    };
    for (const auto& [side, refs] : sides) {
        if (refs.size() > 1) f << "side " << side.first << "-" << side.second << " run twice\n";
        if (sides.count({side.second, side.first}) != 0) continue;
        const auto [xa, ya] = at(side.first);
        const auto [xb, yb] = at(side.second);
        // The resampled points lie on the sides up to the rounding of their coordinates.
        auto on = [](float v, float c) { return std::fabs(v - c) < 1e-5f; };
        const int ref = on(ya, 0) && on(yb, 0)   ? 11
                        : on(xa, 1) && on(xb, 1) ? 12
                        : on(ya, 1) && on(yb, 1) ? 13
                        : on(xa, 0) && on(xb, 0) ? 14
                                                 : 0;
        if (ref == 0 || refs[0] != ref)
            f << "side " << side.first << "-" << side.second << " on the boundary has reference "
              << refs[0] << "\n";
    }
    return f.str();
}

// With quadrangles as well, the pairing and its clean-up run on the triangles made at the
// control sizes: the resampled contour and the given point are its fixed points.
TEST(ControlQuadrangles, TriaPairsTheTrianglesOfTheControlSizes) {
    RunDirectory dir;
    const SavedNopo first = first_mesh(dir);
    const auto h = half_sizes(first);
    write_b(dir.path() + "/tailles.b", 1, std::int32_t(h.size()), h);
    // The square with the given point 5 at (0.3, 0.6).
    std::string text = square(5);
    text.replace(text.find("POIN 1\n4\n"), 9, "POIN 1\n5\n5 5 0.3 0.6\n");
    for (const int option : {30, 31}) {
        SCOPED_TRACE(option);
        const std::string tria = "TRIA 3\n1 1 4 1\n1 2 3 4\n1 1 " + std::to_string(option) + " " +
                                 control + "\n4\n5 0.1\n";
        ASSERT_EQ(dir.run({{"second.cmd", text + tria + "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}), 0)
            << dir.listing();
        const SavedNopo m = testsupport::read_nopo_file(dir.path() + "/fin.nopo");
        double area = 0;
        EXPECT_EQ(testsupport::check_plane_mesh(m, &area), "");
        EXPECT_NEAR(area, 1.0, 1e-4);
        int nqua = 0;
        EXPECT_EQ(square_sides(m, nqua), "");
        EXPECT_GT(nqua, 0);
        EXPECT_EQ(m.nop2[8], nqua);
        const std::string listing = dir.listing();
        EXPECT_NE(listing.find(" ------  MAILLAGE FINAL                   ------ "),
                  std::string::npos)
            << listing;
        EXPECT_EQ(listing.find("ERREUR"), std::string::npos) << listing;
        for (auto [x, y] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}, {0.3f, 0.6f}})
            EXPECT_TRUE(has_point(m, x, y)) << x << " " << y;
    }
    // At a negative print level the triangles go to the next level on the way.
    const std::string quiet = "TRIA -1\n1 1 4 1\n1 2 3 4\n1 1 30 " + control + "\n4\n5 0.1\n";
    ASSERT_EQ(dir.run({{"third.cmd",
                        text + quiet + "SAUV 1\n1 0 'quad.nopo'\nSAUV 1\n2 0 'tri.nopo'\nFIN\n"}}),
              0)
        << dir.listing();
    const SavedNopo quads = testsupport::read_nopo_file(dir.path() + "/quad.nopo");
    const SavedNopo tris = testsupport::read_nopo_file(dir.path() + "/tri.nopo");
    int nqua = 0;
    EXPECT_EQ(square_sides(quads, nqua), "");
    EXPECT_GT(nqua, 0);
    EXPECT_EQ(square_sides(tris, nqua), "");
    EXPECT_EQ(nqua, 0);
    EXPECT_EQ(testsupport::check_plane_mesh(tris), "");
    EXPECT_TRUE(has_point(tris, 0.3f, 0.6f));
}

// The ends of the listing's lines from TEXT on, for the lines that hold it, in order.
std::vector<std::string> listing_tails(const std::string& listing, const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(listing);
    for (std::string l; std::getline(in, l);)
        if (const auto at = l.find(text); at != std::string::npos) out.push_back(l.substr(at));
    return out;
}

// The mesher KEY on the square's contour, into level LEVEL, with the control files; at the
// print level 4 (3 inside the mesher) the listing shows the units on which they are read.
std::string control_mesher(const std::string& key, int level) {
    return key + " 4\n" + std::to_string(level) + " 1 4 1\n1 2 3 4\n1 0 11 " + control + "\n4\n";
}

struct ControlPair {
    const char* what;
    const char* first;
    const char* second;
    bool one_file; // both meshers in one command file, else one command file each
};

class ControlFilesTwice : public ::testing::TestWithParam<ControlPair> {};

// Two meshers of one run name the same control mesh and B file: each reads them from their
// start on the units the first one had, and meshes as if it were alone.
TEST_P(ControlFilesTwice, AreReadAgainByALaterMesher) {
    const ControlPair& c = GetParam();
    RunDirectory dir;
    const SavedNopo first = first_mesh(dir);
    const auto h = half_sizes(first);
    write_b(dir.path() + "/tailles.b", 1, std::int32_t(h.size()), h);
    const std::string one = square(5) + control_mesher(c.first, 1) + "SAUV 1\n1 0 'un.nopo'\n";
    const std::string two = control_mesher(c.second, 2) + "SAUV 1\n2 0 'deux.nopo'\nFIN\n";
    const int status = c.one_file
                           ? dir.run({{"double.cmd", one + two}})
                           : dir.run({{"un.cmd", one + "FIN\n"}, {"deux.cmd", square(5) + two}});
    ASSERT_EQ(status, 0) << dir.listing();
    const std::string listing = dir.listing();
    EXPECT_EQ(listing.find("OUVRIR"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("ERREUR"), std::string::npos) << listing;

    const SavedNopo un = testsupport::read_nopo_file(dir.path() + "/un.nopo");
    const SavedNopo deux = testsupport::read_nopo_file(dir.path() + "/deux.nopo");
    for (const SavedNopo* m : {&un, &deux}) {
        double area = 0;
        EXPECT_EQ(testsupport::check_plane_mesh(*m, &area), "");
        EXPECT_NEAR(area, 1.0, 1e-4);
        // Finer than the mesh that gave the sizes, as with one mesher alone.
        EXPECT_GT(triangle_count(*m), 2 * triangle_count(first));
    }
    // The same mesher twice on the same files gives the same mesh.
    if (std::string(c.first) == c.second) {
        EXPECT_EQ(un.coordinates, deux.coordinates);
        EXPECT_EQ(un.nop5, deux.nop5);
    }

    // Both meshers restore from the same two units: those of the first were freed after it.
    for (const char* what : {"RESTAURATION NOPO CONTROLE", "RESTAURATION B CONTROLE"}) {
        SCOPED_TRACE(what);
        const std::vector<std::string> units = listing_tails(listing, what);
        ASSERT_EQ(units.size(), 2u) << listing;
        EXPECT_EQ(units[0], units[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ControlFilesTwice,
                         ::testing::Values(ControlPair{"trih_trih", "TRIH", "TRIH", true},
                                           ControlPair{"tria_tria", "TRIA", "TRIA", true},
                                           ControlPair{"trih_tria", "TRIH", "TRIA", true},
                                           ControlPair{"tria_trih_two_files", "TRIA", "TRIH",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.what); });

struct BadControl {
    const char* what;
    const char* key;
    int contour;        // nodes per side of the square meshed the second time
    std::int32_t nd;    // values per node written
    std::int32_t extra; // nodes written beyond the mesh's
    int cut;            // words cut from the record of the values
    const char* message;
};

class ControlFiles : public ::testing::TestWithParam<BadControl> {};

TEST_P(ControlFiles, StopWithTheirMessage) {
    const BadControl& c = GetParam();
    RunDirectory dir;
    const SavedNopo first = first_mesh(dir);
    auto h = half_sizes(first);
    h.resize(h.size() + std::size_t(c.extra), 0.1f);
    write_b(dir.path() + "/tailles.b", c.nd, std::int32_t(h.size()), h, c.cut);
    EXPECT_EQ(dir.run({{"second.cmd", square(c.contour) + mesher(c.key, 11, control) +
                                          "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}),
              1)
        << dir.listing();
    EXPECT_NE(dir.listing().find(c.message), std::string::npos) << dir.listing();
    EXPECT_EQ(dir.listing().find("Sanitizer"), std::string::npos) << dir.listing();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ControlFiles,
    ::testing::Values(
        BadControl{"trih_boundary", "TRIH", 3, 1, 0, 0, " %% RECOEI : FRONTIERES INCOMPATIBLES"},
        BadControl{"trih_two_values", "TRIH", 5, 2, 0, 0, " %% ERREUR TRIHER: ND ="},
        BadControl{"trih_node_count", "TRIH", 5, 1, 3, 0, " %% ERREUR TRIHER: NOPO ET B"},
        BadControl{"trih_truncated", "TRIH", 5, 1, 0, 4, " %% ERREUR TRIHER: B : ENREGISTREMENT"},
        BadControl{"trih_file_cut_short", "TRIH", 5, 1, 0, -1,
                   " %% ERREUR TRIHER: B : ENREGISTREMENT"},
        BadControl{"tria_boundary", "TRIA", 3, 1, 0, 0, " %% RECOEI : FRONTIERES INCOMPATIBLES"},
        BadControl{"tria_two_values", "TRIA", 5, 2, 0, 0, " %% ERREUR TRIFRO: ND ="},
        BadControl{"tria_node_count", "TRIA", 5, 1, 3, 0, " %% ERREUR TRIFRO: NOPO ET B"},
        BadControl{"tria_truncated", "TRIA", 5, 1, 0, 4, " %% ERREUR TRIFRO: B : ENREGISTREMENT"}),
    [](const auto& info) { return std::string(info.param.what); });

// Sizes that are not finite positive numbers, or so large that the sizes in the kernel's frame
// would overflow, stop the run with their message (exit status 1) and no mesh is saved.
struct BadSize {
    const char* what;
    float value;
    const char* message;
};

class ControlSizes : public ::testing::TestWithParam<std::tuple<const char*, BadSize>> {};

TEST_P(ControlSizes, AreRefusedWithTheirNode) {
    const auto& [key, c] = GetParam();
    RunDirectory dir;
    const SavedNopo first = first_mesh(dir);
    auto h = half_sizes(first);
    ASSERT_GT(h.size(), 3u);
    h[2] = c.value;
    write_b(dir.path() + "/tailles.b", 1, std::int32_t(h.size()), h);
    EXPECT_EQ(dir.run({{"second.cmd",
                        square(5) + mesher(key, 11, control) + "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}),
              1)
        << dir.listing();
    const std::string routine = std::string(key) == "TRIH" ? "TRIHER" : "TRIFRO";
    testsupport::expect_clean_run(
        dir.listing(),
        {" %% ERREUR " + routine + ": B : LA TAILLE DU NOEUD ", "3 " + std::string(c.message)});
    EXPECT_FALSE(std::ifstream(dir.path() + "/fin.nopo").good());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ControlSizes,
    ::testing::Combine(
        ::testing::Values("TRIH", "TRIA"),
        ::testing::Values(BadSize{"nan", std::nanf(""), "N'EST PAS UN NOMBRE FINI POSITIF"},
                          BadSize{"infinite", INFINITY, "N'EST PAS UN NOMBRE FINI POSITIF"},
                          BadSize{"negative", -1.0f, "N'EST PAS UN NOMBRE FINI POSITIF"},
                          BadSize{"zero", 0.0f, "N'EST PAS UN NOMBRE FINI POSITIF"},
                          BadSize{"huge", 1e30f, "EST TROP GRANDE POUR LE DOMAINE"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).what;
    });

// A control mesh whose records name nodes outside it is refused as it is read, naming the
// element.
TEST(ControlFiles, ControlMeshWithANodeOutsideItIsRefused) {
    for (const char* key : {"TRIH", "TRIA"}) {
        SCOPED_TRACE(key);
        RunDirectory dir;
        const SavedNopo first = first_mesh(dir);
        write_b(dir.path() + "/tailles.b", 1, std::int32_t(first.coordinates.size() / 2),
                half_sizes(first));
        auto recs = testsupport::read_records(dir.path() + "/maillage.nopo");
        ASSERT_GT(recs.back().size(), 5u);
        recs.back()[5] = 0; // the first node of the first element
        testsupport::write_records(dir.path() + "/maillage.nopo", recs);
        EXPECT_EQ(dir.run({{"second.cmd", square(5) + mesher(key, 11, control) +
                                              "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}),
                  1)
            << dir.listing();
        const std::string routine = std::string(key) == "TRIH" ? "TRIHER" : "TRIFRO";
        testsupport::expect_clean_run(dir.listing(),
                                      {"\n %% ERREUR " + routine +
                                       " : S.D. NOPO DEFECTUEUSE, L'ELEMENT         1 A LE NOEUD "
                                       "          0 HORS DE 1 A"});
        EXPECT_FALSE(std::ifstream(dir.path() + "/fin.nopo").good());
    }
}

// A size of a thousand times the square is no fault: the coarsest mesh of the square.
TEST(ControlSizes, ALargeFiniteSizeGivesTheCoarsestMesh) {
    for (const char* key : {"TRIH", "TRIA"}) {
        SCOPED_TRACE(key);
        RunDirectory dir;
        const SavedNopo first = first_mesh(dir);
        std::vector<float> h(half_sizes(first).size(), 1000.0f);
        write_b(dir.path() + "/tailles.b", 1, std::int32_t(h.size()), h);
        ASSERT_EQ(dir.run({{"second.cmd", square(5) + mesher(key, 11, control) +
                                              "SAUV 1\n1 0 'fin.nopo'\nFIN\n"}}),
                  0)
            << dir.listing();
        const SavedNopo m = testsupport::read_nopo_file(dir.path() + "/fin.nopo");
        double area = 0;
        EXPECT_EQ(testsupport::check_plane_mesh(m, &area), "");
        EXPECT_NEAR(area, 1.0, 1e-4);
    }
}

} // namespace
