// AFFL: the driver of the local refinement, its new points and the cutting of segments and
// triangles (quadrangles in affl_quadrangles.cpp).
#include "gen2d/operators/affl.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/line_projection.h"
#include "gen2d/mesh/nopo_codec.h"
#include "gen2d/operators/affl_internal.h"
#include "gen2d/operators/edge_face_tables.h"
#include "gen2d/operators/frame.h"
#include "gen2d/subdivide/catalogue.h"
#include "runtime/format.h"

namespace ops::affl {

using subdiv::at;

// The node count is held to 0 .. 4, the size of the arrays. Reference words are read only as far
// as R reaches, and those beyond it come out as 0. A triangle of kind 2 with R = 7 has its kind in
// word 8, its edge references in words 9 to 11 and its vertex references in words 12 to 14.
Piece parse(std::span<const std::int32_t> rec) {
    Piece p;
    p.code = at(rec, 1, "AFFNOP");
    p.r = at(rec, 2, "AFFNOP");
    p.sd = at(rec, 3, "AFFNOP");
    p.n = std::clamp(at(rec, 4, "AFFNOP"), 0, 4);
    for (int k = 0; k < p.n; ++k)
        p.nodes[static_cast<std::size_t>(k)] = at(rec, 5 + k, "AFFNOP");
    if (p.r > 0) {
        std::int64_t w = 5 + p.n;
        p.kind = at(rec, w++, "AFFNOP");
        // W - 4 - N is the rank of word W in the reference group: with N = 3 and R = 7, word 14
        // has rank 7 and is read, word 15 is not.
        auto ref = [&]() { return w - 4 - p.n <= p.r ? at(rec, w++, "AFFNOP") : 0; };
        if (p.kind != 3 && p.code != 2)
            for (int k = 0; k < p.n; ++k)
                p.erefs[static_cast<std::size_t>(k)] = ref();
        for (int k = 0; k < p.n; ++k)
            p.vrefs[static_cast<std::size_t>(k)] = ref();
    }
    return p;
}

// The inverse of parse(). Edge references are left out under the same test, kind 3 or a segment;
// if the two tests differed, the vertex references would shift. R is written as it stands, so
// whoever builds a piece must set it to the number of words after the nodes, as child() does.
std::vector<std::int32_t> words(const Piece& p) {
    std::vector<std::int32_t> w{p.code, p.r, p.sd, p.n};
    for (int k = 0; k < p.n; ++k)
        w.push_back(p.nodes[static_cast<std::size_t>(k)]);
    if (p.r > 0) {
        w.push_back(p.kind);
        if (p.kind != 3 && p.code != 2)
            for (int k = 0; k < p.n; ++k)
                w.push_back(p.erefs[static_cast<std::size_t>(k)]);
        for (int k = 0; k < p.n; ++k)
            w.push_back(p.vrefs[static_cast<std::size_t>(k)]);
    }
    return w;
}

// The coordinates are copied because new points are pushed behind them; CURVES stays a view and
// has to outlive the refiner. HEADS_ and EDGE_POINT_ are indexed by numbers that start at 1, hence
// their extra word 0.
Refiner::Refiner(base::SuperArray& M, std::int32_t noe0, std::span<const float> c,
                 std::int32_t nquad, std::span<const std::int32_t> curves, std::int32_t icourb,
                 formula::Ffront ffront, std::int64_t room)
    : coor(c.begin(), c.end()), noe(noe0), M_(M), nquad_(nquad), curves_(curves), icourb_(icourb),
      ffront_(ffront), room_(room), heads_(static_cast<std::size_t>(noe0) + 1, 0),
      edge_point_(1, 0) {}

void Refiner::check() {
    // The room is shared out in fixed parts. With ROOM_ = 1000 the test passes up to 49 edges, 49
    // records, 99 points and 400 words of appended records; one more of any of them stops the run.
    // The tables themselves are vectors, so this is a limit on their sizes, not an allocation.
    const std::int64_t tenth = room_ / 10;
    if (tenth <= 2LL * nar_ || tenth <= 2LL * static_cast<std::int64_t>(records.size()) ||
        room_ / 5 <= 2LL * noe || record_words_ > room_ - 6 * tenth) {
        rt::writef(printer(), "(' %% ERREUR AFFNOP : LONGUEUR DE M INSUFFISANTE ')");
        base::stop_error();
    }
}

// The piece is a copy: the cutting routines go on reading the parent from it after put() has
// overwritten its slot, and a change to it reaches the record only through put().
Piece Refiner::at(int slot) const {
    return parse(records.at(static_cast<std::size_t>(slot)));
}

void Refiner::put(int slot, const Piece& p) {
    records.at(static_cast<std::size_t>(slot)) = words(p);
}

// The slot returned is an index and stays good when RECORDS grows, which a reference to a record
// would not.
int Refiner::append(const Piece& p) {
    check();
    records.push_back(words(p));
    record_words_ += static_cast<std::int64_t>(records.back().size());
    return static_cast<int>(records.size()) - 1;
}

// Builds a piece from its nodes in cyclic order. The tags say where each node lies on the parent,
// and from that alone the references are inherited: a vertex keeps its own, a midpoint takes that
// of its edge when there are edge references, an inner point gets 0. SD is passed on unchanged.
Piece Refiner::child(const Piece& parent, std::int32_t code,
                     std::initializer_list<Tag> tags) const {
    Piece q;
    q.code = code;
    q.sd = parent.sd;
    q.kind = parent.r > 0 ? parent.kind : 0;
    q.n = static_cast<std::int32_t>(tags.size());
    const int pn = parent.n;
    // The parent edges through which a node lies (bit e - 1 for edge e).
    auto edges_of = [&](const Tag& t) -> unsigned {
        if (parent.code == 2) return 0;
        if (t.t == 'V') return (1u << (t.i - 1)) | (1u << ((t.i + pn - 2) % pn));
        if (t.t == 'E') return 1u << (t.i - 1);
        return 0;
    };
    int k = 0;
    const Tag* list = tags.begin();
    for (const Tag& t : tags) {
        q.nodes[static_cast<std::size_t>(k)] = t.node;
        q.vrefs[static_cast<std::size_t>(k)] = t.t == 'V'
                                                   ? parent.vrefs[static_cast<std::size_t>(t.i - 1)]
                                               : t.t == 'E' && q.kind != 3 && parent.code != 2
                                                   ? parent.erefs[static_cast<std::size_t>(t.i - 1)]
                                                   : 0;
        ++k;
    }
    if (q.kind != 3 && code != 2)
        for (int e = 0; e < q.n; ++e) {
            // An edge of the child lies on a parent edge when both its ends do. For the corner V1,
            // E1, E3 of a triangle, V1-E1 share edge 1 and E3-V1 share edge 3, while E1-E3 share
            // none, so this inner edge gets reference 0.
            const unsigned common = edges_of(list[e]) & edges_of(list[(e + 1) % q.n]);
            int pe = 0;
            for (int b = 0; b < 4 && pe == 0; ++b)
                if (common & (1u << b)) pe = b + 1;
            q.erefs[static_cast<std::size_t>(e)] =
                pe == 0 ? 0 : parent.erefs[static_cast<std::size_t>(pe - 1)];
        }
    // R has to match what words() writes: the kind word, then one or two references per node. A
    // quadrangle has 9 words with edge references and 5 with kind 3. A segment keeps its parent's
    // R, having the same number of nodes.
    if (q.kind == 0)
        q.r = 0;
    else if (code == 2)
        q.r = parent.r;
    else
        q.r = q.kind == 3 ? q.n + 1 : 2 * q.n + 1;
    return q;
}

// Points are added at the end, so old numbers do not change and new ones follow the order of the
// calls. HEADS_ grows with them because the next nested cut may register edges that end at the new
// point.
std::int32_t Refiner::new_point(float px, float py) {
    check();
    ++noe;
    coor.push_back(px);
    coor.push_back(py);
    heads_.resize(static_cast<std::size_t>(noe) + 1, 0);
    return noe;
}

// Moves a midpoint off the chord onto its curve. This happens only for a piece of kind 2 that is
// no segment, on an edge whose reference is nonzero and listed in CURVES_; otherwise the point
// stays where it is. The point must already hold the chord's midpoint, which is handed to the
// projection.
void Refiner::affpro(const Piece& p, int s, std::int32_t point) {
    if (p.r <= 0 || curves_.empty() || p.kind != 2 || p.code == 2) return;
    const std::int32_t ref = p.erefs[static_cast<std::size_t>(s - 1)];
    if (ref == 0 || std::find(curves_.begin(), curves_.end(), ref) == curves_.end()) return;
    const std::int32_t a = p.nodes[static_cast<std::size_t>(s - 1)];
    const std::int32_t b = p.nodes[static_cast<std::size_t>(s % p.n)];
    float px = 0, py = 0;
    gen2d::projec(M_, px, py, x(a), y(a), x(b), y(b), x(point), y(point), ref, s, k_, icourb_,
                  ffront_);
    coor.at(2 * static_cast<std::size_t>(point - 1)) = px;
    coor.at(2 * static_cast<std::size_t>(point - 1) + 1) = py;
}

// The edge has to be in the edge table already, so register_edges() must have run for this piece
// at one end of the edge. Node S % N closes the ring: edge 3 of a triangle runs from the third
// node to the first.
std::int32_t Refiner::midpoint(const Piece& p, int s) {
    const std::int32_t a = p.nodes[static_cast<std::size_t>(s - 1)];
    const std::int32_t b = p.nodes[static_cast<std::size_t>(s % p.n)];
    std::int32_t g = 0;
    nosnar(std::span<const std::int32_t>(are_.data(), 2 * static_cast<std::size_t>(nar_)), heads_,
           a, b, g);
    // The edge number may carry a sign, so its absolute value is the index. A 0 here means that no
    // midpoint exists yet; a nonzero one is reused, which keeps two neighbours joined at the same
    // node.
    std::int32_t& made = edge_point_.at(static_cast<std::size_t>(std::abs(g)));
    if (made != 0) return made;
    const std::int32_t m = new_point((x(a) + x(b)) / 2, (y(a) + y(b)) / 2);
    edge_point_.at(static_cast<std::size_t>(std::abs(g))) = m;
    // Projection is done once, when the point is made, with the reference held by the first piece
    // to cut the edge.
    affpro(p, s, m);
    return m;
}

// Works without the edge table, so a new point is made at each call and none is looked up.
std::int32_t Refiner::segment_midpoint(const Piece& p) {
    const std::int32_t a = p.nodes[0], b = p.nodes[1];
    return new_point((x(a) + x(b)) / 2, (y(a) + y(b)) / 2);
}

// The mean of the vertices, not the centre of area. N must not be 0; the callers pass quadrangles.
std::int32_t Refiner::centroid(const Piece& p) {
    float sx = 0, sy = 0;
    for (int k = 0; k < p.n; ++k) {
        sx += x(p.nodes[static_cast<std::size_t>(k)]);
        sy += y(p.nodes[static_cast<std::size_t>(k)]);
    }
    return new_point(sx / float(p.n), sy / float(p.n));
}

// Must run before midpoint() is asked for these edges. Only edges touching a listed vertex are
// entered, since the others are not cut.
void Refiner::register_edges(const Piece& p, const Counts& c) {
    check();
    // Room for four more edges, the most that one piece can add.
    are_.resize(2 * (static_cast<std::size_t>(nar_) + 4), 0);
    heads_.resize(static_cast<std::size_t>(noe) + 1, 0);
    std::array<std::int32_t, 4> flags{};
    for (int k = 0; k < p.n; ++k)
        flags[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k)] != 0;
    caret3(p.code, std::span<const std::int32_t>(flags.data(), static_cast<std::size_t>(p.n)),
           std::span<const std::int32_t>(p.nodes.data(), static_cast<std::size_t>(p.n)), are_, nar_,
           heads_);
    // Growing keeps the midpoints already made and sets those of the new edges to 0, that is, not
    // made.
    edge_point_.resize(static_cast<std::size_t>(nar_) + 1, 0);
}

// C is the number of cuts still to do, already lowered by the caller for the cut that made this
// piece. Segments need no edges registered because their midpoints are not looked up.
void Refiner::nested(int slot, int v, std::int32_t c) {
    Counts counts{};
    counts[static_cast<std::size_t>(v - 1)] = c;
    const Piece p = at(slot);
    if (p.code != 2) register_edges(p, counts);
    single(slot, p.code, counts);
}

// Each pass cuts the piece now in SLOT. The routine leaves the corner there and, through deeper(),
// rewrites COUNTS for the next pass, so the loop ends when the count is used up.
void Refiner::single(int slot, std::int32_t code, Counts counts) {
    bool again = true;
    while (again) {
        again = false;
        if (code == 2)
            segmun(slot, counts, again);
        else if (code == 3)
            triaun(slot, counts, again);
        else
            quadun(slot, counts, again);
    }
}

// Relies on the corner having its listed vertex first, whatever its place in the parent. A count
// of 3 gives three cuts: the first leaves 2, the second leaves 1, and the third returns false.
bool Refiner::deeper(const Piece& corner, Counts& c, std::int32_t count) {
    if (count <= 1) return false;
    c = {count - 1, 0, 0, 0};
    if (corner.code != 2) register_edges(corner, c);
    return true;
}

// The old slot K - 1 ends up with a corner piece and the other pieces go to the end of RECORDS, so
// the slots of elements still to be cut do not move.
void Refiner::cut(std::int32_t k, const Counts& c) {
    k_ = k;
    const int slot = k - 1;
    const Piece p = at(slot);
    int listed = 0;
    // Counts the vertices listed, not their listings: one vertex listed three times still takes
    // the single-vertex routine.
    for (int v = 0; v < p.n; ++v)
        listed += c[static_cast<std::size_t>(v)] != 0;
    if (p.code >= 2 && p.code <= 4) register_edges(p, c);
    switch (p.code) {
    case 2:
        if (listed == 1)
            single(slot, 2, c);
        else
            segmde(slot, c);
        break;
    case 3:
        if (listed == 1)
            single(slot, 3, c);
        else
            triade(slot, c);
        break;
    case 4: {
        int first = -1, second = -1;
        for (int v = 0; v < 4; ++v)
            if (c[static_cast<std::size_t>(v)] != 0) (first < 0 ? first : second) = v;
        // Vertices 1 and 4 are neighbours as well, though their indices 0 and 3 differ by 3.
        // SECOND keeps the last listed vertex when there are more than two, so it means something
        // only under LISTED == 2.
        const bool adjacent = listed == 2 && (second - first == 1 || (first == 0 && second == 3));
        if (listed == 1)
            single(slot, 4, c);
        else if (adjacent)
            quadde(slot, c);
        else
            quadtr(slot, c);
        break;
    }
    default:
        rt::writef(printer(), "(' ** WARNING AFFNOP : ON NE FAIT RIEN CAR NCGE = ',I6)", p.code);
        break;
    }
}

namespace {

int first_listed(const Piece& p, const Counts& c) {
    for (int v = 1; v <= p.n; ++v)
        if (c[static_cast<std::size_t>(v - 1)] != 0) return v;
    return 1;
}

} // namespace

// The corner starts at the listed vertex A, as deeper() requires; for A = 2 both halves therefore
// run from the second node to the first. One segment becomes two, so NSEG, which counts additions,
// grows by 1.
void Refiner::segmun(int slot, Counts& c, bool& again) {
    const Piece p = at(slot);
    const int a = first_listed(p, c), b = 3 - a;
    const std::int32_t count = c[static_cast<std::size_t>(a - 1)];
    const std::int32_t m = segment_midpoint(p);
    const std::int32_t na = p.nodes[static_cast<std::size_t>(a - 1)];
    const std::int32_t nb = p.nodes[static_cast<std::size_t>(b - 1)];
    const Piece corner = child(p, 2, {{'V', a, na}, {'C', 0, m}});
    put(slot, corner);
    append(child(p, 2, {{'C', 0, m}, {'V', b, nb}}));
    ++nseg;
    again = deeper(corner, c, count);
}

void Refiner::segmde(int slot, Counts c) {
    const Piece p = at(slot);
    const std::int32_t m = segment_midpoint(p);
    put(slot, child(p, 2, {{'V', 1, p.nodes[0]}, {'C', 0, m}}));
    const int second = append(child(p, 2, {{'C', 0, m}, {'V', 2, p.nodes[1]}}));
    ++nseg;
    // Each half keeps its end in its old place, 1 in the first and 2 in the second, and is cut on
    // towards it alone. Counts 3 and 1 give two more cuts in the first half and none in the
    // second.
    if (c[0] > 1) nested(slot, 1, c[0] - 1);
    if (c[1] > 1) nested(second, 2, c[1] - 1);
}

void Refiner::triaun(int slot, Counts& c, bool& again) {
    const Piece p = at(slot);
    // B and D follow A round the triangle: A = 3 gives B = 1 and D = 2. Edge A runs from A to B
    // and edge D from D back to A, so the two midpoints lie on the edges that meet at A.
    const int a = first_listed(p, c), b = a % 3 + 1, d = (a + 1) % 3 + 1;
    const std::int32_t count = c[static_cast<std::size_t>(a - 1)];
    auto node = [&](int v) { return p.nodes[static_cast<std::size_t>(v - 1)]; };
    const std::int32_t m1 = midpoint(p, a);
    const std::int32_t m2 = midpoint(p, d);
    const Piece corner = child(p, 3, {{'V', a, node(a)}, {'E', a, m1}, {'E', d, m2}});
    put(slot, corner);
    if (nquad_ != 0) {
        // What is left beside the corner is the quadrangle M1, B, D, M2. Edge B-D is not cut, so
        // the neighbour across it may stay as it is.
        append(child(p, 4, {{'E', a, m1}, {'V', b, node(b)}, {'V', d, node(d)}, {'E', d, m2}}));
        ++nqua;
    } else {
        auto d2 = [&](std::int32_t u, std::int32_t v) {
            const float dx = x(u) - x(v), dy = y(u) - y(v);
            return dx * dx + dy * dy;
        };
        // Without quadrangles the remainder is split along its shorter diagonal, B-M2 or D-M1.
        // Squared lengths are enough to compare, and a tie takes D-M1.
        if (d2(node(b), m2) < d2(node(d), m1)) {
            append(child(p, 3, {{'E', a, m1}, {'V', b, node(b)}, {'E', d, m2}}));
            append(child(p, 3, {{'V', b, node(b)}, {'V', d, node(d)}, {'E', d, m2}}));
        } else {
            append(child(p, 3, {{'E', a, m1}, {'V', d, node(d)}, {'E', d, m2}}));
            append(child(p, 3, {{'E', a, m1}, {'V', b, node(b)}, {'V', d, node(d)}}));
        }
        ntri += 2;
    }
    again = deeper(corner, c, count);
}

// Serves two listed vertices as well as three, because any two vertices of a triangle touch all
// its edges. The result is three corners and a middle triangle, which is not cut further.
void Refiner::triade(int slot, Counts c) {
    const Piece p = at(slot);
    auto node = [&](int v) { return p.nodes[static_cast<std::size_t>(v - 1)]; };
    const std::int32_t m12 = midpoint(p, 1);
    const std::int32_t m13 = midpoint(p, 3);
    const std::int32_t m23 = midpoint(p, 2);
    put(slot, child(p, 3, {{'V', 1, node(1)}, {'E', 1, m12}, {'E', 3, m13}}));
    const int s2 = append(child(p, 3, {{'E', 1, m12}, {'V', 2, node(2)}, {'E', 2, m23}}));
    append(child(p, 3, {{'E', 1, m12}, {'E', 2, m23}, {'E', 3, m13}}));
    const int s4 = append(child(p, 3, {{'E', 2, m23}, {'V', 3, node(3)}, {'E', 3, m13}}));
    ntri += 3;
    // The last argument but one is the vertex's place in its new piece, not in the parent:
    // vertices 2 and 3 both stand second in theirs.
    if (c[0] > 1) nested(slot, 1, c[0] - 1);
    if (c[1] > 1) nested(s2, 2, c[1] - 1);
    if (c[2] > 1) nested(s4, 2, c[2] - 1);
}

} // namespace ops::affl

namespace ops {

void selepo(std::int32_t nv, std::span<const std::int32_t> points, std::int32_t lsat,
            std::span<const std::int32_t> nsat, std::int32_t& count,
            std::span<std::int32_t> counts) {
    // For points 4, 7, 9 and a list 7, 7, 9 the counts are 0, 2, 1 and COUNT is 2. A negative LSAT
    // is taken as an empty list, and one beyond NSAT is cut to its length.
    count = 0;
    const auto listed = nsat.first(std::min<std::size_t>(nsat.size(), std::max(lsat, 0)));
    for (std::int32_t v = 1; v <= nv; ++v) {
        const std::int32_t p = subdiv::at(points, v, "SELEPO");
        const auto c = static_cast<std::int32_t>(std::count(listed.begin(), listed.end(), p));
        subdiv::at(counts, v, "SELEPO") = c;
        count += c != 0;
    }
}

void affnop(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops, std::int32_t nquad, std::int32_t lsat,
            std::span<const std::int32_t> nsat, std::span<const std::int32_t> curves,
            std::int32_t icourb, formula::Ffront ffront) {
    const std::int32_t level = base::iinfo("BAVARD");
    const int imp = printer();
    if (level != 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE AFFNOP :',20A4,/,1X,78('&'),/)",
                   std::span<const std::int32_t>(&base::trava1.w[1], 20));
    const auto listed = nsat.first(std::min<std::size_t>(nsat.size(), std::max(lsat, 0)));
    if (level > 1) {
        rt::writef(imp, "(' NOMBRE DE SOMMETS AUTOUR DESQUELS ON AFFINE  (LSAT) :',I6)", lsat);
        rt::writef(imp, "(' NUMERO DE SES SOMMETS     (NSAT(I)) :',5I6,/,(29X,5I6))", listed);
        rt::writef(imp, nquad == 0 ? "(' ON NE GENERE PAS DE QUADRANGLES DANS LES TRIANGLES')"
                                   : "(' ON PEUT GENERE DES QUADRANGLES DANS LES TRIANGLES')");
    }

    base::Alnopo t;
    restore_nopo(M, nfe, ninope, t);
    Nop2 in2 = nopo_nop2(M, t, "AFFNOP");
    if (in2(1) != 2) {
        rt::writef(imp, "(' %% ERREUR AFFNOP : NDIM =',I6,' AU LIEU DE 2 ')", in2(1));
        base::stop_error();
    }
    // Node numbers are used below directly as indices into the coordinates, so nodes and points
    // have to be the same.
    if (in2(4) == 0) {
        rt::writef(imp, "(' %% ERREUR AFFNOP : NCOPNP =',I6,' AU LIEU DE 1 ')", in2(4));
        base::stop_error();
    }
    const std::int32_t ne = in2(5), noe = in2(15);
    const auto coor = M.reals(t.addr(4), std::max(t.len(4), 0));
    if (noe < 0 || static_cast<std::int64_t>(coor.size()) < 2LL * noe)
        record_fault("AFFNOP", 0, "COORDONNEES MANQUANTES");
    // A listed number that is no point of the mesh is refused, not passed over.
    for (std::int32_t v : listed)
        if (v < 1 || v > noe) {
            rt::writef(imp,
                       "(' %% ERREUR AFFNOP : LE SOMMET ',I6,' N''EST PAS UN POINT DU "
                       "MAILLAGE (NOE =',I6,')')",
                       v, noe);
            base::stop_error();
        }
    // The room found here becomes the limit that Refiner::check() holds the tables to.
    std::int32_t iadr = 0, lmax = 0;
    base::maxtam(M, iadr, lmax);
    const std::int64_t room = static_cast<std::int64_t>(lmax) - 30;
    if (room < 1) {
        rt::writef(imp, "(' %% ERREUR AFFNOP : LONGUEUR DE M INSUFFISANTE ')");
        base::stop_error();
    }

    affl::Refiner r(M, noe, coor.first(2 * static_cast<std::size_t>(noe)), nquad, curves, icourb,
                    ffront, room);
    const auto n5 = nopo_array(M, t, 5, "AFFNOP");
    walk_nop5(n5, ne, in2(26), 1, "AFFNOP", [&](std::int32_t, const RecordView& v) {
        for (std::int32_t k = 0; k < v.nno; ++k) {
            // Tested once here, because the refiner uses node numbers as indices into the
            // coordinates and the edge heads.
            const std::int32_t p = n5[static_cast<std::size_t>(v.at + 3 + k)];
            if (p < 1 || p > noe) record_fault("AFFNOP", v.at, "NOEUD HORS DU MAILLAGE");
        }
        // The records are copied out, so the work does not depend on the old array, which is
        // replaced at the end.
        r.records.emplace_back(n5.begin() + (v.at - 1), n5.begin() + (v.next - 1));
    });
    // Runs over the NE old elements only: pieces appended meanwhile have already had all their
    // cuts. REC must not be used after cut(), since appending may move the records.
    for (std::int32_t k = 1; k <= ne; ++k) {
        const auto& rec = r.records[static_cast<std::size_t>(k - 1)];
        const std::int32_t nn = std::clamp(rec[3], 0, 4);
        std::int32_t count = 0;
        affl::Counts counts{};
        selepo(nn, std::span<const std::int32_t>(rec).subspan(4, static_cast<std::size_t>(nn)),
               lsat, nsat, count, counts);
        r.check();
        if (count != 0) r.cut(k, counts);
    }

    // The result: the records without their all-zero reference groups.
    std::vector<std::int32_t> out;
    std::int32_t nef = 0;
    for (const auto& rec : r.records) {
        std::vector<std::int32_t> w(rec.size(), 0);
        std::int32_t len = 0;
        gen2d::comno5(rec, 1, w, len);
        // Counted after the packing, so an element whose references were all dropped does not
        // count.
        if (w[1] > 0) ++nef;
        out.insert(out.end(), w.begin(), w.begin() + len);
    }
    const auto total = static_cast<std::int32_t>(r.records.size());
    // The counts of the result: those of the mesh and the elements made; a sum beyond the
    // integers can only come from a damaged mesh.
    auto count = [&](int k, std::int32_t made) {
        const std::int64_t sum = static_cast<std::int64_t>(in2(k)) + made;
        if (sum > std::numeric_limits<std::int32_t>::max() ||
            sum < std::numeric_limits<std::int32_t>::min()) {
            rt::writef(imp, "(' %% ERREUR AFFNOP : MOT',I3,' DE NOP2 HORS DES ENTIERS :',I12)", k,
                       in2(k));
            base::stop_error();
        }
        return static_cast<std::int32_t>(sum);
    };
    // Done before the output is touched: a sum out of range stops the run with the result array
    // not yet begun.
    std::int32_t nseg = count(7, r.nseg), ntri = count(8, r.ntri), nqua = count(9, r.nqua);

    base::Alnopo o;
    // With equal numbers the result is built over the mesh read; otherwise an old output is
    // destroyed and the mesh copied first.
    if (ninops != ninope) {
        destroy_output(M, ninops, true, t);
        copy_nopo(M, 3, ninope, ninops, o);
    } else {
        o = t;
    }
    base::tuer(base::char4(o.name(3)), M);
    // The result has no array 3, and its entry is cleared to match.
    o.addr(3) = o.len(3) = 0;
    std::int32_t iexist = 0;
    o.len(4) = 2 * r.noe;
    base::readre(2, base::char4(o.name(4)), o.addr(4), o.len(4), M, iexist);
    std::copy(r.coor.begin(), r.coor.begin() + 2 * static_cast<std::ptrdiff_t>(r.noe),
              M.reals(o.addr(4), o.len(4)).begin());
    o.len(5) = static_cast<std::int32_t>(out.size());
    // A mesh without elements still gets an array of one word, while its recorded length stays 0.
    base::readre(1, base::char4(o.name(5)), o.addr(5), std::max(o.len(5), 1), M, iexist);
    std::copy(out.begin(), out.end(), M.ints(o.addr(5), std::max(o.len(5), 1)).begin());

    Nop2 out2 = nopo_nop2(M, o, "AFFNOP");
    // Words 5, 15 and 26 are the ones read above for the elements, points and record length, so
    // they must agree with the arrays just written for the result to be read again.
    out2(5) = total;
    out2(7) = nseg;
    out2(8) = ntri;
    out2(9) = nqua;
    out2(14) = nef;
    out2(15) = out2(22) = r.noe;
    out2(25) = 0;
    out2(26) = o.len(5);
    out2(24) = o.len(5) > 0 ? gen2d::lpgdn(M.ints(o.addr(5), o.len(5)), total, 1) : 0;
    save_nopo(M, nfs, ninops, o);
    if (level != 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE AFFNOP ',/,1X,78('&'),/)");
}

} // namespace ops
