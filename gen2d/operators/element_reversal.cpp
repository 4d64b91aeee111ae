/*
 * Turns an element record over in place by putting its nodes and references through fixed
 * permutation rows. reverse_record checks the record, takes a row for each group from reversal_row
 * and hands it to permute, which does the moving. Each row undoes itself, so a second reversal
 * restores the record. The point, edge and face tables must agree, since they describe one and the
 * same mirroring.
 */
#include "gen2d/operators/element_reversal.h"

#include <array>
#include <vector>

#include "base/element_codes.h"

namespace ops {

namespace {

// The rows lie end to end, indexed by element code 3 to 7.
constexpr std::array<std::int32_t, 25> n12poi = {1, 3, 2, 1, 4, 3, 2, 1, 3, 2, 4, 1, 3,
                                                 2, 4, 6, 5, 1, 4, 3, 2, 5, 8, 7, 6};
// New edge 1 of the triangle runs from new vertex 1 to new vertex 2, that is from old 1 to old 3,
// which is old edge 3: hence 3, 2, 1.
constexpr std::array<std::int32_t, 34> n12are = {3, 2, 1, 4, 3, 2, 1,  3,  2,  1, 4, 6,
                                                 5, 3, 2, 1, 4, 6, 5,  9,  8,  7, 4, 3,
                                                 2, 1, 5, 8, 7, 6, 12, 11, 10, 9};
constexpr std::array<std::int32_t, 15> ntphfa = {1, 3, 2, 4, 1, 3, 2, 4, 5, 1, 3, 2, 4, 6, 5};
// Row offsets for codes 3 to 7: points, faces, edges.
constexpr std::array<std::int32_t, 15> iaele = {0, 3, 7, 11, 17, 0, 0, 0, 4, 9, 0, 3, 7, 13, 22};

// Rewrites the N words from FROM in the order of ROW.
void permute(std::span<std::int32_t> words, std::size_t from, std::span<const std::int32_t> row) {
    // The copy is needed because a swap such as 1, 3, 2 would otherwise read a word already
    // overwritten.
    std::vector<std::int32_t> old(words.begin() + static_cast<std::ptrdiff_t>(from),
                                  words.begin() + static_cast<std::ptrdiff_t>(from + row.size()));
    for (std::size_t i = 0; i < row.size(); ++i)
        words[from + i] = old[static_cast<std::size_t>(row[i] - 1)];
}

} // namespace

std::span<const std::int32_t> reversal_row(ReversalGroup group, std::int32_t code) {
    if (code < 3 || code > 7) return {};
    const auto row = static_cast<std::size_t>(code - 3);
    switch (group) {
    case ReversalGroup::points:
        return std::span(n12poi).subspan(static_cast<std::size_t>(iaele[row]),
                                         static_cast<std::size_t>(base::nbsome(code)));
    case ReversalGroup::faces:
        return std::span(ntphfa).subspan(static_cast<std::size_t>(iaele[5 + row]),
                                         static_cast<std::size_t>(base::nbface(code)));
    case ReversalGroup::edges:
        return std::span(n12are).subspan(static_cast<std::size_t>(iaele[10 + row]),
                                         static_cast<std::size_t>(base::nbaret(code)));
    }
    return {};
}

void reverse_record(std::span<std::int32_t> rec) {
    if (rec.size() < 4) return;
    const std::int32_t code = rec[0], nref = rec[1], nno = rec[3];
    const auto points = reversal_row(ReversalGroup::points, code);
    if (points.empty() || nno != static_cast<std::int32_t>(points.size())) return;
    const std::size_t nodes = 4, refs = nodes + static_cast<std::size_t>(nno);
    // The reference part must fit in REC before anything moves, as permute does no bounds check.
    if (nref < 0 || refs + static_cast<std::size_t>(nref) > rec.size()) return;
    permute(rec, nodes, points);
    if (nref == 0) return;
    const std::int32_t kind = rec[refs];
    const auto faces =
        kind == 1 ? reversal_row(ReversalGroup::faces, code) : std::span<const std::int32_t>{};
    const auto edges = kind == 1 || kind == 2 ? reversal_row(ReversalGroup::edges, code)
                                              : std::span<const std::int32_t>{};
    // NREF counts the kind word too: a quadrangle of kind 2 needs 1 + 0 + 4 + 4 = 9.
    if (kind < 1 || kind > 3 ||
        static_cast<std::size_t>(nref) != 1 + faces.size() + edges.size() + points.size())
        return;
    // The groups lie in the order faces, edges, points, and an empty row takes no room.
    std::size_t at = refs + 1;
    for (const auto row : {faces, edges, points}) {
        permute(rec, at, row);
        at += row.size();
    }
}

} // namespace ops
