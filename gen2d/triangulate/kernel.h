// The Delaunay kernel shared by the automatic triangulators TRIA and TRIH: the enclosing box
// with its auxiliary points, the integer scaling of the coordinates, the insertion of single
// points, the triangle and neighbour tables (building, compaction, balls, checks), the sorts
// they use and the triangle quality measures.
//
// Conventions of the tables (all numbers 1-based, as they stand in the super-array):
// - XY: one-word real pairs (x, y) per point; point k at xy[2k-2], xy[2k-1]. Kernel points 1 to
//   4 are the box corners, 5 to NP0+4 the caller's points (caller's point k is kernel k+4),
//   NP0+5 to NP0+12 the auxiliary points, and later points are added by the drivers.
// - GEO: 3 vertex numbers per triangle, counter-clockwise in the scaled coordinates; word 1
//   positive for a live triangle, 0 for a free slot, negative for a triangle marked exterior
//   or for deletion. Side i is opposite vertex i.
// - VOI: 3 neighbours per triangle, word i the triangle across side i, 0 on the box boundary.
// - CEN: 2 reals per triangle (circumcentre), RAY: 1 real per triangle (squared radius).
// Arrays are passed as spans that start at the first word of the array (triangle 1, point 1).
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace tri {

// Box of the first triangulation: words 1-4 xmin, xmax, ymin, ymax in the caller's
// coordinates, words 5-8 ax, bx, ay, by with scaled x = ax x + bx, scaled y = ay y + by.
struct Boitev {
    float w[9] = {}; // w[0] unused
    float& operator[](int i) { return w[i]; }
    float& xmin() { return w[1]; }
    float& xmax() { return w[2]; }
    float& ymin() { return w[3]; }
    float& ymax() { return w[4]; }
    float& ax() { return w[5]; }
    float& bx() { return w[6]; }
    float& ay() { return w[7]; }
    float& by() { return w[8]; }
};
// Insertion state: word 1 the last triangle written by the latest successful insertion,
// word 2 the insertion tolerance eps.
struct V2dini {
    std::int32_t last = 0;
    float eps = 0.001953125f;
};
// The scaling coefficients ax, bx, ay, by (words 1-4).
struct Coefn {
    float w[5] = {}; // w[0] unused
    float& operator[](int i) { return w[i]; }
};

extern Boitev boitev;
extern V2dini v2dini;
extern Coefn coefn;

// Capacity of the insertion's face table (4 words per face).
inline constexpr std::int32_t kFacoutFaces = 4096;

// ---------------------------------------------------------------- box, scaling, insertion

// First triangulation of the NP given points of XY inside the scaled box. On return NP is
// NP0 + 12, XY holds all points in kernel numbering and scaled coordinates, NT the triangle
// slots used. AAZ holds the failed-point lists in words 1 to 2 x NPMAX and the cavity work
// area from word NTMAX + 1, DET 2 x NTMAX words (stamps, then the vertex-list work area); a
// work area shorter than the insertion's limits need is replaced by the kernel's own.
// TCAR/TCA2 the imposed-edge hash (NLIB entries, NHEAD heads).
void trihe0(base::SuperArray& M, std::int32_t ntmax, std::int32_t npmax, std::span<float> xy,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<std::int32_t> det,
            std::int32_t& nt, std::int32_t& np, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

// Box corners, the two initial triangles and the auxiliary points. NP enters as NP0 + 4 and
// leaves as NP0 + 12; NT leaves as 2. CENTRE holds xc, yc.
void boite4(std::int32_t& np, std::int32_t& nt, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<float> cen, std::span<float> ray, float factor,
            float half, std::span<const float> centre);

// Box corners and scaling of the NP points (COEF is coefn's ax, bx, ay, by at coef[0..3]).
void echeli(std::span<float> coef, std::span<float> xy, std::int32_t np,
            std::span<const float> centre, float half, float factor);

// Appends the 8 auxiliary points after point NP; NP increases by 8.
void raffin(std::span<float> xy, std::int32_t& np);

// Scales N points and their sizes H with the coefficients of boitev.
void echenb(std::span<float> xy, std::int32_t n, std::span<float> h);

// Circumcentre C and squared circumradius R2 of the triangle of vertices V(1..3).
void boul2(std::span<const float> xy, std::span<const std::int32_t> v, std::span<float> c,
           float& r2);
// The same with the doubled signed area supplied.
void calrce(std::span<const float> xy, std::span<const std::int32_t> v, float area2,
            std::span<float> c, float& r2);

// Inserts point IP. LIST is the cavity work area (5 x 1023 words), STAMP the NTMAX visit
// stamps, WVERT the vertex-list work area (4096 + 2048 words); shorter work areas are replaced
// by the kernel's own. IOK 1 when inserted, 0 when not (the triangulation is then unchanged).
void trian2(std::int32_t ip, std::int32_t& itime, std::int32_t& istart, std::int32_t np,
            std::int32_t& nt, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<float> cen, std::span<float> ray,
            std::int32_t& iok, std::span<std::int32_t> list, std::span<std::int32_t> stamp,
            std::span<std::int32_t> wvert, std::int32_t ntmax, std::int32_t npmax,
            std::int32_t iflag, std::int32_t level, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

// Inserts the points FIRST to LAST one after the other as trian2 does, each walking from START,
// which becomes the last triangle written (v2dini) after each of them; ITIME counts one more
// per point. The work areas and limits are trian2's. A point that trian2 refuses is inserted
// at once with exact predicates (ITIME then counts one more); it stays out only when it is a
// vertex already, lies on an imposed edge or lies outside the live triangles.
void trian2_sequence(std::int32_t first, std::int32_t last, std::int32_t& itime,
                     std::int32_t& start, std::int32_t& nt, std::span<float> xy,
                     std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::span<float> cen,
                     std::span<float> ray, std::span<std::int32_t> list,
                     std::span<std::int32_t> stamp, std::span<std::int32_t> wvert,
                     std::int32_t ntmax, std::int32_t npmax, std::int32_t level, std::int32_t nlib,
                     std::span<const std::int32_t> tcar, std::int32_t nhead,
                     std::span<const std::int32_t> tca2);

// Walk to point IP from ISTART: T the triangle found; IS 0 inside T, i on side i of T, -T on a
// vertex of T, -1 no triangle found. LEVEL -20 silences the coincidence diagnostics.
void tridep(std::span<const float> xy, std::int32_t nt, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t ip, std::int32_t istart,
            std::int32_t& t, std::int32_t& is, std::span<std::int32_t> stamp, std::int32_t itime,
            std::int32_t ntmax, std::int32_t level);

// Keeps the connected part of the cavity that holds the seeds and lists its boundary faces
// into FACOUT (4 words each); NF 0 on failure.
void voitri(std::int32_t& ncav, std::span<std::int32_t> list, std::int32_t nseed,
            std::span<const std::int32_t> seeds, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t itime, std::int32_t big,
            std::span<std::int32_t> sidestk, std::span<std::int32_t> tristk,
            std::span<std::int32_t> stamp, std::int32_t ip, std::int32_t& nf,
            std::span<std::int32_t> facout);

// Visibility of the NF faces from IP and, when all pass, the fan of new triangles. IRES 0
// done, k > 0 face k seen from behind, -k face k nearly aligned or flat.
void vertak(std::int32_t& nt, std::int32_t ip, std::int32_t ncav, std::span<std::int32_t> list,
            std::span<const float> xy, std::span<std::int32_t> geo, std::span<std::int32_t> voi,
            std::span<float> cen, std::span<float> ray, std::int32_t iflag, std::int32_t nf,
            std::span<std::int32_t> facout, std::int32_t& ires, std::int32_t ntmax,
            std::int32_t npmax);

// The entry of the imposed-edge hash holding EDGE(1..2), 0 when the edge is not imposed.
std::int32_t peauas(std::span<const std::int32_t> tcar, std::int32_t nlib,
                    std::span<const std::int32_t> tca2, std::int32_t nhead,
                    std::span<const std::int32_t> edge);

// ---------------------------------------------------------------- adjacency tables and checks

// The sum of KEYS(1..N) modulo M (remainder with the sign of the sum).
std::int32_t hcodf(std::span<const std::int32_t> keys, std::int32_t n, std::int32_t m);

// Neighbour table of triangles 1 to NT by hashing their sides; HEAD holds NHASH words, LINK
// 3 x NT words.
void tabvoi(std::int32_t nt, std::span<const std::int32_t> geo, std::int32_t nhash,
            std::span<std::int32_t> head, std::span<std::int32_t> link,
            std::span<std::int32_t> voi);

// Removes every triangle whose first word is zero or negative; NT decreases.
void tass2b(std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::int32_t& nt,
            std::span<float> cen, std::span<float> ray);

// Fills the free slot I with the highest-numbered live triangle and lowers NT.
void taslo2(std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::span<float> cen,
            std::span<float> ray, std::int32_t& nt, std::int32_t i);

// Triangles around vertex IP, counter-clockwise, from LIST(1) (0: found by the routine) into
// LIST(1..N); N 0 when IP is a boundary vertex.
void taspoi(std::span<const std::int32_t> geo, std::int32_t nt, std::span<const std::int32_t> voi,
            std::int32_t ip, std::span<std::int32_t> list, std::int32_t& n);

// The two vertices of side I of triangle T, clockwise (vertex I+2 then I+1).
void soface(std::span<const std::int32_t> geo, std::int32_t t, std::int32_t i,
            std::span<std::int32_t> s);

// Checks the triangle and neighbour tables; aborts the program on an inconsistency.
void conto2(std::int32_t nt, std::span<const std::int32_t> geo, std::span<const std::int32_t> voi);

// Heap sorts of KEYS(1..N), the companion pairs PAIRS(1..2, k) or words COMP(k) following.
void trire5(std::span<std::int32_t> keys, std::span<std::int32_t> pairs, std::int32_t n);
void trien2(std::span<std::int32_t> keys, std::span<std::int32_t> comp, std::int32_t n);

// Cavity vertex lists of the insertion: the distinct vertices of the NF faces (4 words each);
// the distinct vertices of the cavity triangles into W and IV the first not on the boundary;
// the first non-seed cavity triangle having IV as a vertex (ISTAT 0) or ISTAT 8.
void poiare(std::int32_t nf, std::span<const std::int32_t> faces, std::int32_t& nv,
            std::span<std::int32_t> vlist);
void poitra(std::int32_t ncav, std::span<const std::int32_t> list,
            std::span<const std::int32_t> geo, std::int32_t& iv, std::span<std::int32_t> w,
            std::int32_t lw, std::span<const std::int32_t> vlist, std::int32_t nv);
void seled3(std::span<const std::int32_t> geo, std::span<const std::int32_t> voi, std::int32_t ncav,
            std::span<const std::int32_t> list, std::int32_t nseed,
            std::span<const std::int32_t> seeds, std::int32_t iv, std::int32_t& trem,
            std::int32_t ip, std::int32_t& istat);

// ---------------------------------------------------------------- triangle quality

// Quality Q = 2 sqrt(3) inradius / longest side and signed AREA of triangle T; ISTAT 0
// positive area, 2 zero or negative, 4 empty slot (Q and AREA unchanged).
void mesele(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t, float& q,
            float& area, std::int32_t& istat);
// Smallest and largest 1/Q over triangles T1 to T2, with the histogram at print levels above 1.
void mesqua(std::span<const float> xy, std::span<const std::int32_t> geo, std::int32_t t1,
            std::int32_t t2, float& qmin, float& qmax);

} // namespace tri
