// What the AFFL routines share: the pieces being cut, their references, the growing edge table
// and the new points of one refinement.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/super_array.h"
#include "formula/curves.h"

namespace ops::affl {

// One element record of a segment, triangle or quadrangle taken apart: the kind word is 0
// without references; kinds 1 and 2 carry edge and vertex references, kind 3 vertex ones.
struct Piece {
    std::int32_t code = 0, r = 0, sd = 0, kind = 0, n = 0;
    std::array<std::int32_t, 4> nodes{}, erefs{}, vrefs{};
};
Piece parse(std::span<const std::int32_t> rec);
std::vector<std::int32_t> words(const Piece& p);

// Where a node of a piece lies on the piece it is cut from: a vertex ('V', its local number),
// the midpoint of an edge ('E', the edge's local number) or an inner point ('C').
struct Tag {
    char t;
    int i;
    std::int32_t node;
};

using Counts = std::array<std::int32_t, 4>;

class Refiner {
  public:
    Refiner(base::SuperArray& M, std::int32_t noe, std::span<const float> coor, std::int32_t nquad,
            std::span<const std::int32_t> curves, std::int32_t icourb, formula::Ffront ffront,
            std::int64_t room);

    // The records of the result, the old ones first.
    std::vector<std::vector<std::int32_t>> records;
    std::vector<float> coor; // x, y of every point, old and new
    std::int32_t noe;        // the current node count
    std::int32_t nseg = 0, ntri = 0, nqua = 0;

    // Cuts element K (its slot K - 1) whose vertices have the counts C.
    void cut(std::int32_t k, const Counts& c);

    // The routines by kind and count of listed vertices.
    void segmun(int slot, Counts& c, bool& again);
    void segmde(int slot, Counts c);
    void triaun(int slot, Counts& c, bool& again);
    void triade(int slot, Counts c);
    void quadun(int slot, Counts& c, bool& again);
    void quadde(int slot, Counts c);
    void quadtr(int slot, Counts c);

    // The room tests: of the tables, before an element and before each addition.
    void check();

  private:
    base::SuperArray& M_;
    std::int32_t nquad_;
    std::span<const std::int32_t> curves_;
    std::int32_t icourb_;
    formula::Ffront ffront_;
    std::int64_t room_;    // the words the work may take
    std::int32_t k_ = 0;   // the element being cut, for the messages
    std::int32_t nar_ = 0; // edges registered
    std::vector<std::int32_t> are_, heads_, edge_point_;
    std::int64_t record_words_ = 0;

    Piece at(int slot) const;
    void put(int slot, const Piece& p);
    int append(const Piece& p);
    Piece child(const Piece& parent, std::int32_t code, std::initializer_list<Tag> tags) const;
    std::int32_t new_point(float x, float y);
    // The shared midpoint of edge S (local S to S + 1) of P, made or found.
    std::int32_t midpoint(const Piece& p, int s);
    std::int32_t segment_midpoint(const Piece& p);
    std::int32_t centroid(const Piece& p);
    void affpro(const Piece& p, int s, std::int32_t point);
    // Registers the edges of P at its vertices of nonzero count.
    void register_edges(const Piece& p, const Counts& c);
    // Runs the single-vertex routine of P's kind on SLOT, whose vertex V (local) has count C.
    void nested(int slot, int v, std::int32_t c);
    // The single-vertex routine of CODE on SLOT, repeated as long as it asks for it.
    void single(int slot, std::int32_t code, Counts counts);
    // After a cut at a vertex of count COUNT: the corner is cut again when COUNT is above 1, at
    // its first vertex with the count lowered, its edges there registered.
    bool deeper(const Piece& corner, Counts& c, std::int32_t count);
    float x(std::int32_t p) const { return coor.at(2 * static_cast<std::size_t>(p - 1)); }
    float y(std::int32_t p) const { return coor.at(2 * static_cast<std::size_t>(p - 1) + 1); }
};

} // namespace ops::affl
