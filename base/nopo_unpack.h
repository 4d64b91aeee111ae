// Unpacking of one element record of the mesh structure NOPO, and two small services on
// element lists: the integer heap sort and the count of boundary vertices.
//
// An element record (words from its first): code, count r of associated words, sub-domain,
// node count n, the n nodes; when nodes and points differ (NCOPNP = 0) the point count p and
// the p points; when r > 0 the reference kind (1 faces, edges and vertices; 2 edges and
// vertices; 3 vertices) and its references in the order faces, edges, vertices.
//
// Every count and every number read from a record is checked against the arrays it is used
// with; a record that does not fit writes its message and stops the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace base {

// A record whose counts or numbers do not fit the arrays it is read from or into: writes the
// routine's message with the position IA and the reason, and stops the program.
[[noreturn]] void nop5_fault(std::string_view routine, std::int64_t ia, std::string_view what);

// Unpacks the record that starts at word IA of N5 (IA counts from 1). On return IA is the
// first word of the next record, NCGE the code, POINTS the NPO points (the nodes when
// NCOPNP = 1), IPS, IPA, IPF the positions in N5 of the first vertex, edge and face reference
// (0 when the record has no such part).
void clnoia(std::int32_t ncopnp, std::span<const std::int32_t> n5, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& ips, std::int32_t& ipa, std::int32_t& ipf,
            std::int32_t& npo, std::span<std::int32_t> points);

// Unpacks the record that starts at word IA of M, with NOP2 at IANOP2 and NOP4 at IANOP4.
// Returns the code, the sub-domain, the nodes, the points, the NDIM coordinates of each point
// (point after point) and the references NREF: vertices, then edges, then faces, absent parts
// 0. On return IA is the first word of the next record.
void clnopo(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& ndsde, std::int32_t& nno,
            std::span<std::int32_t> nodes, std::int32_t& npo, std::span<std::int32_t> points,
            std::span<float> coor, std::span<std::int32_t> nref);

// Sorts A(1..N) into non-decreasing order (heap sort, in place).
void trien1(std::span<std::int32_t> a, std::int32_t n);

// NBSF, the number of distinct vertices of the boundary edges among the NBARET edges of
// three words of ARETES (first word positive for a boundary edge); FLAG holds NBSOM words.
void clcnsf(std::span<const std::int32_t> aretes, std::int32_t nbaret, std::span<std::int32_t> flag,
            std::int32_t nbsom, std::int32_t& nbsf);

} // namespace base
