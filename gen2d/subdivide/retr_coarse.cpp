// The coarse mesh of an existing mesh, read from its topology GEOM: elements, edges with their
// new points, faces with theirs; then the coordinates of the vertices and of the edge points,
// moved onto the boundary curves named by the edge references in the plane.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/subdivide/coarse_mesh.h"
#include "runtime/format.h"

namespace subdiv {

namespace {

// Positions in the GEO arrays count from 1. R is the routine name handed on to at, RETCOL unless
// the caller gives another.
std::int32_t g(std::span<const std::int32_t> a, std::int64_t k, const char* r = "RETCOL") {
    return at(a, k, r);
}

// The start vertex of the signed edge E of GEO5 in the direction of a face.
std::int32_t start_vertex(std::span<const std::int32_t> geo5, std::int32_t e) {
    // GEO5 holds three words per edge: first vertex, second vertex, reference. The first vertex
    // may be stored with a minus sign, hence its absolute value. For E = 2 the start is word 4 and
    // for E = -2 it is word 5, so the sign of E alone turns the edge round. E must not be 0, which
    // numbers no edge.
    const std::int64_t i = std::abs(static_cast<std::int64_t>(e));
    return e > 0 ? std::abs(g(geo5, 3 * (i - 1) + 1)) : g(geo5, 3 * (i - 1) + 2);
}
// Mirror of start_vertex: the same two words with the choice reversed, so that start_vertex(E)
// equals end_vertex(-E).
std::int32_t end_vertex(std::span<const std::int32_t> geo5, std::int32_t e) {
    const std::int64_t i = std::abs(static_cast<std::int64_t>(e));
    return e > 0 ? g(geo5, 3 * (i - 1) + 2) : std::abs(g(geo5, 3 * (i - 1) + 1));
}

// Writes the words of a list on lines of a first format and continuation lines.
void print_list(int imp, const char* first, const char* more, std::size_t nfirst, std::size_t nmore,
                const std::vector<std::int32_t>& w) {
    // The first line takes at most NFIRST words. A shorter list ends there, since the loop below
    // then starts at its end. With 14 words, NFIRST = 11 and NMORE = 5, the first line has 11
    // words and one continuation line has 3.
    const std::size_t head = std::min(nfirst, w.size());
    rt::writef(imp, first, std::span<const std::int32_t>(w.data(), head));
    for (std::size_t k = head; k < w.size(); k += nmore)
        rt::writef(imp, more,
                   std::span<const std::int32_t>(w.data() + k, std::min(nmore, w.size() - k)));
}

} // namespace

// Reads the face record that starts at word IPOS of GEO4: one leading word, the edge count
// (perhaps signed), the N signed edges, then the reference. The K-th vertex is the start of the
// K-th edge, which lists the contour in order as long as the edges follow one another round the
// face. VERTS needs room for N values, 8 at most.
void coorpf(std::int32_t ipos, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> geo5, std::span<std::int32_t> verts, std::int32_t& nv,
            std::int32_t& nside) {
    const std::int32_t n = std::abs(g(geo4, ipos + 1LL, "COORPF"));
    // Counts of 6 and 8 keep 3 and 4 as the number of sides, while NV still receives all 6 or 8
    // start vertices.
    if (n == 3 || n == 6) {
        nside = 3;
    } else if (n == 4 || n == 8) {
        nside = 4;
    } else {
        const int imp = base::iinfo("IMPRIMANTE");
        rt::writef(imp, "(' %% ERREUR COORPF : CAS NON TRAITE .',/,' NOMBRE D''ARETES = ',I2)", n);
        base::arret(1);
    }
    nv = n;
    for (std::int32_t k = 1; k <= n; ++k)
        at(verts, k, "COORPF") = start_vertex(geo5, g(geo4, ipos + 1LL + k, "COORPF"));
}

// Finds the vertex common to three faces, given by their positions in GEO4. The signs of the
// positions are dropped because membership does not depend on the direction in which a face is
// run. The first vertex of F1 found in both other faces is returned; when there is none the
// routine ends in tilt.
std::int32_t inter3(std::int32_t f1, std::int32_t f2, std::int32_t f3,
                    std::span<const std::int32_t> geo4, std::span<const std::int32_t> geo5) {
    std::array<std::array<std::int32_t, 8>, 3> v{};
    std::array<std::int32_t, 3> nv{};
    const std::array<std::int32_t, 3> f{f1, f2, f3};
    for (int k = 0; k < 3; ++k) {
        std::int32_t nside = 0;
        coorpf(std::abs(f[static_cast<std::size_t>(k)]), geo4, geo5, v[static_cast<std::size_t>(k)],
               nv[static_cast<std::size_t>(k)], nside);
    }
    // The search stops at NV, so the zeros that pad a shorter face can never match.
    auto in = [&](int l, std::int32_t x) {
        for (std::int32_t m = 0; m < nv[static_cast<std::size_t>(l)]; ++m)
            if (v[static_cast<std::size_t>(l)][static_cast<std::size_t>(m)] == x) return true;
        return false;
    };
    for (std::int32_t m = 0; m < nv[0]; ++m)
        if (in(1, v[0][static_cast<std::size_t>(m)]) && in(2, v[0][static_cast<std::size_t>(m)]))
            return v[0][static_cast<std::size_t>(m)];
    base::tilt();
}

// Fills the coarse tables in a fixed order: elements, edges, faces. NEXT is the first free node
// number on entry and is drawn from by the edges first and the faces after, so COLDEB[1], [2] and
// [3] mark the last vertex, the last edge point and the last face point. P is the number of new
// points on each edge. A negative LEVEL prints the tables.
void retcol(std::span<const std::int32_t> geo3, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> geo5, IntCols telg, std::int32_t ne,
            std::span<std::int32_t> favo, std::span<std::int32_t> arfa, std::int32_t nbsom,
            IntCols targ, std::int32_t nbaret, IntCols tfag, std::int32_t nbfac, std::int32_t& next,
            std::int32_t p, std::int32_t level) {
    const int imp = base::iinfo("IMPRIMANTE");
    coldeb[1] = nbsom;
    const char* heading = "(' *   NE   *  TYPE  *  DECOUPE  *  NDSD  *  SOMMETS ')";
    if (level < 0) {
        rt::writef(imp,
                   "(/,' ****************************************************',/,"
                   "' ** RETCOL : TABLEAU DES ',I6,' ELEMENTS GROSSIERS **',/,"
                   "' ****************************************************',/)",
                   ne);
        rt::writef(imp, heading);
    }

    // Elements.
    std::int64_t w = 1;
    // W is the start of the current GEO3 record: the face count NF, NF signed positions in GEO4,
    // then the word kept in column 3 of TELG. That makes NF + 2 words, the step taken at the end
    // of the loop.
    for (std::int32_t j = 1; j <= ne; ++j) {
        const std::int32_t nf = g(geo3, w);
        // These are positions of face records in GEO4, not face numbers, and may be negative. Each
        // use as an index therefore goes through an absolute value, here or in inter3.
        auto fpos = [&](std::int32_t k) { return g(geo3, w + k); };
        std::int32_t code = 0;
        // An element with one face is flat, and the number of edges tells its shape: 1, 3 or 4
        // edges give code 2, 3 or 4. A volume with 4, 5 or 6 faces gets code 5, 6 or 7. Anything
        // else leaves 0, which nbsome is then given.
        if (nf == 1) {
            const std::int32_t n = std::abs(g(geo4, std::abs(fpos(1)) + 1LL));
            code = n == 1 ? 2 : n == 3 ? 3 : n == 4 ? 4 : 0;
        } else if (nf >= 4 && nf <= 6) {
            code = nf + 1;
        }
        // Six slots per element whatever its shape. The leading word of each face record is
        // stored, and slots beyond NF are set to 0.
        for (std::int32_t k = 1; k <= 6; ++k)
            at(favo, 6LL * (j - 1) + k) = k <= nf ? g(geo4, std::abs(fpos(k))) : 0;
        telg(j, 1) = code;
        // The second column, the code of the sub-elements, equals the first: an element is cut
        // into elements of its own shape.
        telg(j, 2) = code;
        telg(j, 3) = g(geo3, w + nf + 1LL);
        const std::int32_t nv = base::nbsome(code); // an element of no known shape stops here
        // A segment has a single edge, so both ends must be taken from it; the start vertices
        // alone would give one vertex.
        if (code == 2) {
            const std::int32_t e = g(geo4, std::abs(fpos(1)) + 2LL);
            telg(j, 4) = start_vertex(geo5, e);
            telg(j, 5) = end_vertex(geo5, e);
        } else if (code == 3 || code == 4) {
            // Q + 1 is the word of the edge count, so the K-th edge is at Q + 1 + K, as in coorpf.
            const std::int64_t q = std::abs(fpos(1));
            for (std::int32_t k = 1; k <= nv; ++k)
                telg(j, 3 + k) = start_vertex(geo5, g(geo4, q + 1 + k));
        } else {
            // GEO3 gives no vertices for a volume, so each is rebuilt as the meeting point of
            // three faces. vertex_face names them by local number, which means that the faces of a
            // GEO3 record must stand in the local order that vertex_face uses.
            for (std::int32_t v = 1; v <= nv; ++v)
                telg(j, 3 + v) =
                    inter3(fpos(vertex_face(code, v, 1)), fpos(vertex_face(code, v, 2)),
                           fpos(vertex_face(code, v, 3)), geo4, geo5);
        }
        if (level < 0) {
            std::vector<std::int32_t> words{j};
            for (std::int32_t c = 1; c <= 3 + nv; ++c)
                words.push_back(telg(j, c));
            rt::writef(imp, "(4I9,1X,4(I6),/,(55X,4(I6)))", std::span<const std::int32_t>(words));
        }
        w += nf + 2LL;
    }
    if (level < 0) rt::writef(imp, heading);

    // Edges, each with its P new points.
    const char* eheading =
        "(' *   NA   *   IEX1  *   IEX2  * DECOUPE ','*  NBRE  *  REF  *   LISTE  ')";
    if (level < 0) {
        rt::writef(imp,
                   "(/,' ************************************************* ',/,"
                   "' ** RETCOL : TABLEAU GENERAL DES ',I6,' ARETES  ** ',/,"
                   "' ************************************************* ',/)",
                   nbaret);
        rt::writef(imp, eheading);
    }
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        // The end vertices are stored smaller first, whatever the direction in GEO5: an edge
        // written -7, 3 becomes 3, 7. The new points are thereby numbered from the lower vertex to
        // the higher, and retare places them in that same direction.
        const std::int32_t a = std::abs(g(geo5, 3LL * (i - 1) + 1)), b = g(geo5, 3LL * (i - 1) + 2);
        targ(i, 1) = std::min(a, b);
        targ(i, 2) = std::max(a, b);
        targ(i, 3) = 0;
        targ(i, 4) = p;
        targ(i, 5) = g(geo5, 3LL * (i - 1) + 3);
        // Each edge takes P consecutive numbers. With NEXT = 5 and P = 2, edge 1 receives 5 and 6
        // and edge 2 receives 7 and 8. TARG needs 5 + P columns.
        for (std::int32_t m = 1; m <= p; ++m)
            targ(i, 5 + m) = next++;
        if (level < 0) {
            std::vector<std::int32_t> words{i};
            for (std::int32_t c = 1; c <= 5 + p; ++c)
                words.push_back(targ(i, c));
            print_list(imp, "(6I9,1X,5(I6))", "(55X,5(I6))", 11, 5, words);
        }
    }
    // Must be read before the faces draw their own numbers from NEXT.
    coldeb[2] = next - 1;
    if (level < 0) rt::writef(imp, eheading);

    // Faces, each with its new points.
    std::int64_t q = 1;
    const std::int64_t big = static_cast<std::int64_t>(p) * p;
    // Q walks the face records of GEO4, N + 3 words apiece. The records have no fixed length, so
    // they can only be reached in sequence.
    for (std::int32_t f = 1; f <= nbfac; ++f) {
        const std::int32_t n = std::abs(g(geo4, q + 1, "RETCOL"));
        tfag(f, 1) = n;
        // The edges keep their signs here, so ARFA also tells the direction in which the face runs
        // each of them. A triangle has 0 in its fourth slot.
        for (std::int32_t k = 1; k <= 4; ++k)
            at(arfa, 4LL * (f - 1) + k) = k <= n ? g(geo4, q + 1 + k) : 0;
        tfag(f, 2) = g(geo4, q + 2 + n);
        // Points strictly inside a face whose edges carry P points: P(P - 1)/2 in a triangle, P²
        // in a quadrangle. P = 3 gives 3 and 9, P = 1 gives 0 and 1. A face with another number of
        // edges gets none.
        const std::int64_t F = n == 3   ? static_cast<std::int64_t>(p) * (p - 1) / 2
                               : n == 4 ? big
                                        : 0;
        // Rewritten for each face, so after the loop it holds the count of the last one.
        coldeb[4] = static_cast<std::int32_t>(F);
        tfag(f, 3) = static_cast<std::int32_t>(F);
        std::array<std::int32_t, 4> corners{};
        for (std::int32_t k = 1; k <= std::min(n, 4); ++k)
            corners[static_cast<std::size_t>(k - 1)] = start_vertex(geo5, g(geo4, q + 1 + k));
        if (n != 4) corners[3] = 0;
        // Columns 4 to 7 hold the key that tri4 makes of the corners, with 0 as the fourth corner
        // of a triangle. The numbers of the inner points start in column 8.
        const auto key = tri4(corners);
        for (int k = 0; k < 4; ++k)
            tfag(f, 4 + k) = key[static_cast<std::size_t>(k)];
        for (std::int64_t m = 1; m <= F; ++m)
            tfag(f, 7 + m) = next++;
        q += n + 3;
    }
    coldeb[3] = next - 1;

    if (level < 0) {
        const char* fheading =
            "(' *  FACE  *  NCGE  *   REF  *   NPINT *  LISTE SOMMETS ','PUIS NOEUDS ')";
        rt::writef(imp,
                   "(/,' ************************************************** ',/,"
                   "' ** RETCOL : TABLEAU DES ',I6,' FACES GROSSIERES ** ',/,"
                   "' ************************************************** ',/)",
                   nbfac);
        rt::writef(imp, fheading);
        for (std::int32_t f = 1; f <= nbfac; ++f) {
            std::vector<std::int32_t> words{f};
            // A row is read only up to the inner points that this face has, since the count in
            // column 3 differs between triangles and quadrangles.
            for (std::int32_t c = 1; c <= 7 + tfag(f, 3); ++c)
                words.push_back(tfag(f, c));
            print_list(imp, "(8I9)", "(24X,8I6)", 8, 8, words);
        }
        rt::writef(imp, fheading);
        rt::writef(imp,
                   "(/,' ** RETCOL : CONNECTION ENTRE LES ',I6,' FACES ET ',' LEURS ARETES ** ',/)",
                   nbfac);
        for (std::int32_t f = 1; f <= nbfac; ++f)
            rt::writef(imp, "(' FACE   ',I6,' :  ..  ARETES : ',4I9)", f,
                       std::span<const std::int32_t>(
                           arfa.subspan(4 * static_cast<std::size_t>(f - 1), 4)));
        rt::writef(
            imp, "(/,' ** RETCOL : CONNECTION ENTRE LES ',I6,' VOLUMES ET ',' LEURS FACES ** ',/)",
            ne);
        for (std::int32_t j = 1; j <= ne; ++j)
            rt::writef(imp, "(' VOLUME ',I6,' :  ..  FACES : ',6I9)", j,
                       std::span<const std::int32_t>(
                           favo.subspan(6 * static_cast<std::size_t>(j - 1), 6)));
    }
}

// Projects (X0, Y0), a point of side AB, onto curve NC along the normal to AB. The curve is the
// zero set of f, so a change of sign between the point and a probe beside it brackets a crossing.
// Probes are set on both sides, further out at each of six passes, until one side crosses.
void proje2(base::SuperArray& M, float& x, float& y, float xa, float ya, float xb, float yb,
            float x0, float y0, std::int32_t nc, formula::Ffront ffront, std::int32_t edge,
            std::int32_t kind) {
    const int imp = base::iinfo("IMPRIMANTE");
    auto f = [&](float px, float py) {
        // The function supplied by the caller serves only when KIND is 0 and the pointer is set;
        // otherwise ffron1 evaluates the curve with M.
        if (kind == 0 && ffront != nullptr) return ffront(nc, px, py);
        return formula::ffron1(M, nc, px, py);
    };
    const float dx = xb - xa, dy = yb - ya;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Set before the loop because a point already on the curve returns at once and must come back
    // unchanged.
    x = x0;
    y = y0;
    for (int k = 1; k <= 6; ++k) {
        // The normal (DY, -DX) is as long as the side, so H counts in side lengths: 0.5 at the
        // first pass, 3 at the last. For A = (0, 0) and B = (2, 0), the first pass probes 1 below
        // and 1 above the point.
        const float h = float(k) / 2.0f;
        const float x1 = x0 + h * dy, y1 = y0 - h * dx;
        const float x2 = x0 - h * dy, y2 = y0 + h * dx;
        const float f1 = f(x1, y1), f2 = f(x2, y2), f0 = f(x0, y0);
        if (f0 == 0) return;
        // Square of the distance between the two probes, which stand H side lengths away on either
        // side, hence K side lengths apart.
        const float s2 = (float(k) * len) * (float(k) * len);
        // One side point (XS, YS): the boundary crossed between it and (X0, Y0) gives the root
        // (RX, RY) by the secant method and FOUND; a side point on the boundary is the
        // projection at once (true).
        auto side = [&](float xs, float ys, float fs, float& rx, float& ry, bool& found) {
            if (f0 * fs < 0) {
                // The middle point and its value go to secant as copies, so whatever it does with
                // them leaves X0, Y0 and F0 intact for the other side.
                float xq = x0, yq = y0, fq = f0;
                formula::secant(M, rx, ry, xs, ys, fs, xq, yq, fq, s2, nc, edge, 0, kind, ffront);
                // F0 is not zero at this stage, so a zero product points to the probe itself being
                // on the curve.
                found = true;
            } else if (f0 * fs == 0) {
                x = xs;
                y = ys;
                return true;
            }
            return false;
        };
        bool r1 = false, r2 = false;
        float rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
        // The first side is tried before the second, and a probe lying on the curve ends the
        // search without a comparison of distances.
        if (side(x1, y1, f1, rx1, ry1, r1)) return;
        if (side(x2, y2, f2, rx2, ry2, r2)) return;
        // With a crossing on both sides the nearer one wins, and at equal distance that of the
        // first side. Squared distances are enough to compare them.
        if (r1 && r2) {
            const float d1 = (rx1 - x0) * (rx1 - x0) + (ry1 - y0) * (ry1 - y0);
            const float d2 = (rx2 - x0) * (rx2 - x0) + (ry2 - y0) * (ry2 - y0);
            const bool first = d1 <= d2;
            x = first ? rx1 : rx2;
            y = first ? ry1 : ry2;
            return;
        }
        if (r1 || r2) {
            x = r1 ? rx1 : rx2;
            y = r1 ? ry1 : ry2;
            return;
        }
        // Given once, when no crossing lies within half a side length. The search goes on with
        // wider probes.
        if (k == 1)
            rt::writef(imp, "(' %% WARNING PROJE2 : LA DISTANCE ENTRE LE COTE ET ',"
                            "'LA FRONTIERE EST SUPERIEURE A LA ','DEMI-LONGUEUR DU COTE')");
    }
    rt::writef(imp,
               "(' %% ERREUR PROJE2 : LA PROJECTION SUR LA FRONTIERE ',I3,"
               "' ISSUE DE L''ARETE ',I6,/,'    NE PEUT ',"
               "'ETRE EFFECTUEE, LA DISTANCE ENTRE LE COTE ET ','LA FRONTIERE EST',/,"
               "'    LARGEMENT SUPERIEURE A LA ','DEMI-LONGUEUR DU COTE')",
               nc, edge);
    // Reached when six passes, up to three side lengths on each side, have found no crossing.
    base::stop_error();
}

// Fills TPOG, three coordinates per point, for the vertices and edge points numbered by retcol,
// which must have filled TARG first. The vertices are copied first because the edge points are
// interpolated between them. The entries of points inside faces are not touched here.
void retare(base::SuperArray& M, std::int32_t nbsom, IntCols targ, std::int32_t nbaret,
            std::span<const float> geo6, std::span<float> tpog, std::int32_t ndim,
            std::span<const std::int32_t> curves, std::int32_t kind, formula::Ffront ffront) {
    auto T = [&](std::int64_t p, int c) -> float& { return at(tpog, 3 * (p - 1) + c, "RETARE"); };
    for (std::int64_t v = 1; v <= nbsom; ++v) {
        T(v, 1) = at(geo6, ndim * (v - 1) + 1, "RETARE");
        T(v, 2) = at(geo6, ndim * (v - 1) + 2, "RETARE");
        // GEO6 has NDIM values per vertex but TPOG has three, so the third is 0 in the plane.
        T(v, 3) = ndim == 3 ? at(geo6, ndim * (v - 1) + 3, "RETARE") : 0.0f;
    }
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        const std::int32_t a = targ(i, 1), b = targ(i, 2), p = targ(i, 4), r = targ(i, 5);
        // Curves are followed only in the plane, and only when column 5 of TARG, the edge
        // reference, is in the list. Other edges stay straight.
        const bool curved = ndim == 2 && std::find(curves.begin(), curves.end(), r) != curves.end();
        const float n = float(p + 1);
        // P points cut the edge into P + 1 equal steps. From 0 to 8 with P = 3 the step is 2 and
        // the points fall at 2, 4 and 6.
        const float d[3] = {(T(b, 1) - T(a, 1)) / n, (T(b, 2) - T(a, 2)) / n,
                            (T(b, 3) - T(a, 3)) / n};
        for (std::int32_t j = 1; j <= p; ++j) {
            const std::int64_t q = targ(i, 5 + j);
            float x = T(a, 1) + float(j) * d[0], y = T(a, 2) + float(j) * d[1];
            const float z = T(a, 3) + float(j) * d[2];
            if (curved) {
                float px = x, py = y;
                // Each point is projected from its place on the chord, so the spacing is even on
                // the chord and not along the curve. The end vertices themselves are not moved.
                proje2(M, px, py, T(a, 1), T(a, 2), T(b, 1), T(b, 2), x, y, r, ffront, i, kind);
                x = px;
                y = py;
            }
            T(q, 1) = x;
            T(q, 2) = y;
            T(q, 3) = curved ? 0.0f : z;
        }
    }
}

} // namespace subdiv
