// Damaged copies of the mesh saved by the example quac_carre.cmd (the square of side 2 in 2 x 2
// quadrangles, 9 nodes): one word of its element records replaced, as a corrupted file or
// another program could leave it. Every reader of mesh files must refuse each of them, naming
// the element, with a plain stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/record_file.h"

namespace testsupport {

struct RecordDamage {
    const char* what;
    std::size_t word;    // the word of NOP5 replaced (from 0)
    std::int32_t value;  // its new value
    std::string message; // what the reader says after its routine name
};

// The node numbers 0, -1 and NOE + 1 in the first record (a quadrangle), and the codes 0 and
// 11 in place of the first record's code.
inline std::vector<RecordDamage> quac_square_damages() {
    const std::string element = " : S.D. NOPO DEFECTUEUSE, L'ELEMENT         1 A LE ";
    return {
        {"node_zero", 4, 0, element + "NOEUD           0 HORS DE 1 A         9\n"},
        {"node_negative", 5, -1, element + "NOEUD          -1 HORS DE 1 A         9\n"},
        {"node_above_noe", 7, 10, element + "NOEUD          10 HORS DE 1 A         9\n"},
        {"code_zero", 0, 0, element + "CODE           0 HORS DU CATALOGUE DES ELEMENTS\n"},
        {"code_eleven", 0, 11, element + "CODE          11 HORS DU CATALOGUE DES ELEMENTS\n"},
    };
}

// Writes to TO the mesh file FROM with the damage D in its element records (the last record).
inline void write_damaged(const std::string& from, const std::string& to, const RecordDamage& d) {
    auto recs = read_records(from);
    if (recs.empty() || recs.back().size() <= d.word + 1) {
        ADD_FAILURE() << from << " has no element records to damage";
        return;
    }
    recs.back()[d.word + 1] = d.value; // after the record's count word
    write_records(to, recs);
}

} // namespace testsupport
