// Element sizes from a control mesh: the gluing of the control triangles to the exterior of
// the domain's first triangulation, the sort it uses, and the resampling of the boundary
// contours with the glued sizes (Catmull-Rom splines through the boundary points).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/super_array.h"

namespace tri {

// Glues the NT2 control triangles (TRI2, NEI2, NP2 nodes at COR2 with sizes VAL2) to the NT1
// exterior triangles of mesh 1 (TRI1, NEI1, NP1 points at COR1, values VAL1) along the domain
// boundary. Results NT, NP, COR, TRI, NEI, VAL; IERR 1 when the boundaries differ. The
// drivers pass COR1 = COR, TRI1 = TRI, NEI1 = NEI and the control triangles right after the
// exterior ones (TRI2 = TRI from triangle NT1 + 1, NEI2 likewise).
void recoei(base::SuperArray& M, std::int32_t ntmax, std::int32_t npmax, std::int32_t nt1,
            std::int32_t np1, std::span<const float> cor1, std::span<const std::int32_t> tri1,
            std::span<const std::int32_t> nei1, std::span<const float> val1, std::int32_t nt2,
            std::int32_t np2, std::span<const float> cor2, std::span<const std::int32_t> tri2,
            std::span<const std::int32_t> nei2, std::span<const float> val2, std::int32_t& nt,
            std::int32_t& np, std::span<float> cor, std::span<std::int32_t> tri,
            std::span<std::int32_t> nei, std::span<float> val, std::int32_t& ierr);

// Resamples every boundary contour of the NARE imposed edges ARE with the sizes H and the
// references NOF, OFA (caller's numbering); results SAX (box corners, the NG glued boundary
// points, the given points of SAV scaled, the 8 auxiliary points of SAW), BAZ (NG edges),
// NRS, NRA and NG. TAX, UAX, VAX, WAX are the chain lists; NPCAP the capacity of SAX in
// points. The eighth and last arguments are not read.
void tribou(std::span<const std::int32_t> are, std::int32_t nare, std::span<const float> h,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::span<std::int32_t> nrs, std::span<std::int32_t> nra, std::int32_t unused8,
            std::int32_t nbrnoe, std::int32_t nbrint, std::span<const float> sav,
            std::span<const float> saw, std::span<float> sax, std::span<float> tax,
            std::span<float> uax, std::span<std::int32_t> vax, std::span<std::int32_t> wax,
            std::span<std::int32_t> baz, std::int32_t npcap, std::int32_t& ng,
            std::int32_t unused21);

// Heap sort of N real pairs XY by x, then y, with the tags TAG following.
void heax2r(std::span<float> xy, std::span<std::int32_t> tag, std::int32_t n);

// Cosine of the angle at B between A - B and C - B.
void angvec(std::span<const float> a, std::span<const float> b, std::span<const float> c,
            float& cos);

// Resampling of one chain: P the N + 2 entries of NDIM reals (the chain's points with their
// outside neighbours), H, R1 per entry, R2 per edge; NOUT points into OP, OH, OR1, OR2.
void catmul(std::span<const float> p, std::span<const float> h, std::span<const std::int32_t> r1,
            std::span<const std::int32_t> r2, std::int32_t n, std::int32_t ndim,
            std::span<float> op, std::span<float> oh, std::span<std::int32_t> or1,
            std::span<std::int32_t> or2, std::int32_t nmax, std::int32_t& nout);

// The control size grid WEI ((LONGX + 1) x (LONGY + 1) nodes from (XO, YO), integer steps)
// from the glued triangulation (SCO with room for a probe point NPG + 1, sizes SPO, triangles
// SGE, neighbours SVO, NTG triangles); MAK the walk stamps (NTMAX words).
void concon(float xo, float yo, float x1, float y1, std::span<const float> spo,
            std::span<float> sco, std::int32_t npg, std::span<float> wei, std::int32_t longx,
            std::int32_t longy, std::span<const std::int32_t> sge,
            std::span<const std::int32_t> svo, std::int32_t ntg, std::span<std::int32_t> mak,
            std::int32_t ntmax);

// The NAR free edges (a < b, pairs) of the live triangles whose neighbour is live and which no
// chain record (NCHAIN words per point) knows yet, sorted, without repeats; MAXAR the
// capacity in pairs.
void tabar2(std::span<const std::int32_t> geo, std::span<const std::int32_t> voi, std::int32_t nt,
            std::span<std::int32_t> aretes, std::int32_t& nar, std::int32_t maxar,
            std::span<const std::int32_t> chaine, std::int32_t nchain);

// Heap sort of N integer pairs by first, then second value.
void hplx2i(std::span<std::int32_t> pairs, std::int32_t n);

// Samples of the size grid along the edge from A to B (A and B may be exchanged): NS pairs in
// ECHAN, sizes in HECHAN, MAXECHAN at most.
void discar(float xo, float yo, float x1, float y1, float hmin, float cx, float cy, std::int32_t& a,
            std::int32_t& b, std::span<const float> xy, std::span<const float> poi,
            std::span<const float> wei, std::int32_t longx, std::int32_t longy,
            std::span<float> echan, std::span<float> hechan, std::int32_t maxechan,
            std::int32_t& ns);

// Points along the sampled edge at the sampled sizes, written at NCAND + 1 on (NPMAX at most).
void decpar(std::span<const float> echan, std::span<const float> hechan, std::int32_t ns,
            std::span<float> xy, std::span<float> poi, std::int32_t& ncand, std::int32_t npmax);

// The candidates of one wave along the NAR free edges of ARETES: points placed along each
// edge at the sizes of the grid WEI, kept by the spacing filter (heads TET, LINK), stored at
// NP + 1 on and counted in NCREE; the chain records (NCHAIN words per point) learn the edges.
// STATUS "FIN   ", or "RIEN  " after a lack of room. GEO, VOI, NT and NTMAX are not read.
void strata(std::span<float> xy, std::span<float> poi, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::span<std::int32_t> aretes, std::int32_t nar,
            std::int32_t nt, std::int32_t& np, std::int32_t ntmax, std::int32_t npmax,
            std::string& status, std::int32_t& ncree, float xo, float yo, float x1, float y1,
            float hmin, std::span<std::int32_t> tet, std::span<const float> wei, std::int32_t longx,
            std::int32_t longy, std::span<std::int32_t> link, std::span<float> echan,
            std::span<float> hechan, std::int32_t maxechan, std::span<std::int32_t> chaine,
            std::int32_t nchain);

// The interior points of the control road: at most 10 waves along the free edges at the sizes
// of the grid WEI, inserted into the triangulation; then the corner swaps, the smoothing of
// the created points when the worst 1/quality exceeds 1.85, and the compaction. IOPT 0 only
// compacts. CAZ holds the NG glued boundary edges; NPROPA is not read.
void trihea(std::int32_t ntmax, std::int32_t npmax, std::span<float> xy, std::span<float> poi,
            std::span<const float> wei, std::span<std::int32_t> tet, std::int32_t longx,
            std::int32_t longy, std::span<std::int32_t> geo, std::span<float> cen,
            std::span<float> ray, std::span<std::int32_t> voi, std::span<std::int32_t> aaz,
            std::span<std::int32_t> det, std::int32_t iopt, std::int32_t npropa,
            std::span<std::int32_t> aretes, std::int32_t& nt, std::int32_t& np, std::int32_t nbrint,
            std::span<const std::int32_t> caz, std::int32_t ng, float xo, float yo, float x1,
            float y1, float hmin, std::span<float> echan, std::span<float> hechan,
            std::int32_t maxechan, std::span<std::int32_t> chaine, std::int32_t nchain,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2);

} // namespace tri
