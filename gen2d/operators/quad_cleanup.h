// Clean-up passes of a quadrangulation made by the pairing of triangles: local rewrites of the
// element table that remove free points lying in too few elements, collapse or re-cut small
// groups of quadrangles, move shared sides to balance the element counts at their ends and turn
// triangles out of the boundary corners.
//
// Tables (1-based words): COR x and y per point; QUA 4 points per element in boundary order
// (counter-clockwise), quadrangles 1..NQ, then triangles NQ+1..NE with a fourth word 0; NOE the
// ball table, 10 words per point (the number of elements that contain the point, then at most 9
// of them in the order they were added; a count above 9 means the record does not hold them
// all, and the passes then leave that point's elements as they are); MPT per point, 1 for a
// point to remove; ELS the ascending list of the elements to remove; MEL per element, 1 for an
// element already used by the pass; NNO per point, the new numbers of the compaction.
//
// Points 1..NB1 (the contour) and NB1+1..NB1+NB2 (the given points) are fixed: no pass removes
// or moves them, and their numbers stay.
#pragma once

#include <cstdint>
#include <span>

namespace ops {

// Free points of two elements removed: the two elements become one.
void suppr2(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno);
// A quadrangle whose opposite free vertices both lie in three elements collapsed on its
// diagonal.
void suppr1(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno);
// Two neighbouring free points of three elements removed: the four quadrangles around them
// re-cut into two.
void suppr3(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> mel, std::span<std::int32_t> nno);
// A side shared by two elements moved so that its ends lie in fewer elements.
void suppr4(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe);
// A free point of three elements at a bad quadrangle removed with that quadrangle.
void suppr5(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno);
// Triangles in the corners of the boundary turned inwards, or merged with a neighbouring
// triangle into a quadrangle.
void suppr6(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno, std::span<std::int32_t> mel);

// E leaves the ball of P, closing the gap.
void suppno(std::int32_t npmax, std::span<std::int32_t> noe, std::int32_t p, std::int32_t e);
// The first entry E of the ball of P becomes F.
void chngno(std::int32_t npmax, std::span<std::int32_t> noe, std::int32_t p, std::int32_t e,
            std::int32_t f);
// VALUE inserted into the ascending list of N entries; N + 1.
void instri(std::int32_t nt, std::span<std::int32_t> list, std::int32_t& n, std::int32_t value);
// The element other than E in the ball of P in which Q comes just before P (for a side P to Q
// of E, the neighbour across it); 0 when there is none.
void noqadj(std::int32_t nt, std::span<const std::int32_t> qua, std::int32_t npmax,
            std::span<const std::int32_t> noe, std::int32_t e, std::int32_t p, std::int32_t q,
            std::int32_t& result, std::int32_t nq);
// The first element of the ball of P other than E1 and E2 (0 when none), and its vertex
// opposite P when it is a quadrangle (else 0).
void poelso(std::int32_t nt, std::span<const std::int32_t> qua, std::int32_t npmax,
            std::span<const std::int32_t> noe, std::int32_t p, std::int32_t e1, std::int32_t e2,
            std::int32_t& vertex, std::int32_t& element, std::int32_t nq);
// Compaction at the end of a pass: the M listed elements leave the table, the points marked 1
// leave the numbering (a point still used by an element stays).
void rectab(std::int32_t nt, std::int32_t& np, std::int32_t npmax, std::int32_t& nq,
            std::span<std::int32_t> qua, std::int32_t& ne, std::span<float> cor,
            std::span<std::int32_t> noe, std::span<const std::int32_t> els, std::int32_t m,
            std::int32_t nb1, std::span<std::int32_t> mpt, std::span<std::int32_t> nno);

} // namespace ops
