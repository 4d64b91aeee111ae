// The frame that every mesh operator follows: banners, restore of the input mesh, checked
// views of its arrays and of its NOP2 words, a checked walk over its element records, copy to
// the output level and save.
//
// A mesh is described by a structure table of 19 words in the layout of alnopo: word 1 the
// records of the last transfer, then (name word, address in M, length in words) of NOP0 to NOP5.
// The drivers check what they read of the input before they change the output level, so that a
// refused mesh leaves the output level as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// ---- settings and banners
// The printer unit and the print level (trava1 word 30).
int printer();
std::int32_t print_level();
// " MODULE <ROUTINE> : " and the job title between two rows of 78 '&'.
void module_banner(std::string_view routine);
// " FIN DU MODULE <ROUTINE>" (followed by " : " and the title when WITH_TITLE) between two rows
// of 78 '&'.
void module_end(std::string_view routine, bool with_title = false);

// ---- the arrays of a mesh
// The words of array I (0 for NOP0 .. 5 for NOP5) of the mesh described by TABLE; empty when
// the array has no words. An address that does not hold the length is a fault of the table,
// reported by ROUTINE with a plain stop.
std::span<std::int32_t> nopo_array(base::SuperArray& M, base::Alnopo& table, int i,
                                   std::string_view routine);

// NOP2 of a mesh seen by its word numbers 1..27.
class Nop2 {
  public:
    explicit Nop2(std::span<std::int32_t> words) : w_(words) {}
    std::int32_t& operator()(int k) { return w_[static_cast<std::size_t>(k - 1)]; }
    std::span<std::int32_t> words() { return w_; }

  private:
    std::span<std::int32_t> w_;
};
// NOP2 of the mesh of TABLE: 27 words, else a plain stop after ROUTINE's message.
Nop2 nopo_nop2(base::SuperArray& M, base::Alnopo& table, std::string_view routine);

// ---- element records
// One element record of NOP5 as the walk finds it: positions are 1-based in NOP5.
struct RecordView {
    std::int32_t at = 0;   // position of the code word
    std::int32_t code = 0; // element code
    std::int32_t nref = 0; // reference length (kind word and references)
    std::int32_t sd = 0;   // sub-domain
    std::int32_t nno = 0;  // node count; the nodes from at + 4
    std::int32_t npo = 0;  // point count (the node count when nodes are points)
    std::int32_t ipo = 0;  // position of the first point (of the first node when NCOPNP = 1)
    std::int32_t kind = 0; // reference kind, 0 without a reference part
    std::int32_t iref = 0; // position of the kind word, 0 without a reference part
    std::int32_t next = 0; // position of the next record
};

// Walks the NE records of N5 (its first LNOP5 words): each record must lie inside them with
// counts that are not negative; N5 must hold LNOP5 words. F is called with each record in
// turn. A record that does not fit is reported by ROUTINE with a plain stop.
template <class F>
void walk_nop5(std::span<const std::int32_t> n5, std::int32_t ne, std::int32_t lnop5,
               std::int32_t ncopnp, std::string_view routine, F&& f);
// The record that starts at AT; false when it does not fit in the first LNOP5 words.
bool record_at(std::span<const std::int32_t> n5, std::int32_t lnop5, std::int32_t ncopnp,
               std::int32_t at, RecordView& r);
// The message of a walk that cannot go on, then a plain stop.
[[noreturn]] void record_fault(std::string_view routine, std::int64_t at, std::string_view what);

template <class F>
void walk_nop5(std::span<const std::int32_t> n5, std::int32_t ne, std::int32_t lnop5,
               std::int32_t ncopnp, std::string_view routine, F&& f) {
    if (lnop5 < 0 || static_cast<std::size_t>(lnop5) > n5.size())
        record_fault(routine, lnop5, "LONGUEUR DE NOP5 INCORRECTE");
    if (ne < 0) record_fault(routine, 1, "NOMBRE D'ELEMENTS NEGATIF");
    std::int32_t at = 1;
    for (std::int32_t e = 1; e <= ne; ++e) {
        RecordView r;
        if (!record_at(n5, lnop5, ncopnp, at, r))
            record_fault(routine, at, "ENREGISTREMENT AU-DELA DU TABLEAU");
        f(e, r);
        at = r.next;
    }
}

// ---- levels
// Restores the NOPO of (NF, LEVEL) into TABLE.
void restore_nopo(base::SuperArray& M, std::int32_t nf, std::int32_t level, base::Alnopo& table);
// Copies the first K arrays of the NOPO at LEVEL1 to LEVEL2 and points TABLE at the arrays of
// LEVEL2 (the other arrays of TABLE as LEVEL2's saved table holds them).
void copy_nopo(base::SuperArray& M, std::int32_t k, std::int32_t level1, std::int32_t level2,
               base::Alnopo& table);
// Destroys the NOPO at LEVEL; with FREE_ATTACHED also its attached arrays, except those that
// the mesh of INPUT lists too: a copy shares the attached arrays of its source, and freeing them
// would take them from the input as well.
void destroy_output(base::SuperArray& M, std::int32_t level, bool free_attached,
                    base::Alnopo& input, base::Alnopo* second = nullptr);
// Saves the NOPO of TABLE to (NF, LEVEL): NF 0 keeps it in M with its saved table.
void save_nopo(base::SuperArray& M, std::int32_t nf, std::int32_t level, base::Alnopo& table);

} // namespace ops
