// Saving a mesh with attached tables read from the command file, and reading a saved mesh
// back with the curve definitions that travel with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// Writes the structure NOM ("NOPO") of level NIVEAU on the open unit NF, after attaching to it
// the NTNOPO user tables read from the command input and, when CURVE_FILE is not 0, the curve
// texts. XTB is the structure's table (alnopo, NTAB = 19 words). A level without a structure:
// message and plain stop.
void sauver(base::SuperArray& M, std::string_view nom, std::int32_t nf, std::int32_t niveau,
            std::int32_t ntnopo, std::int32_t curve_file, std::int32_t unused,
            std::span<std::int32_t> xtb, std::int32_t ntab);

// The two halves of sauver, so that the caller opens the file only once the tables are read
// and accepted: the user tables and curve texts attached to the structure, then the structure
// written on the open unit NF.
void attach_before_saving(base::SuperArray& M, std::string_view nom, std::int32_t niveau,
                          std::int32_t ntnopo, std::int32_t curve_file);
void write_saved(base::SuperArray& M, std::string_view nom, std::int32_t nf, std::int32_t niveau,
                 std::span<std::int32_t> xtb, std::int32_t ntab);

// The file name of SAUV or INTR, LENGTH characters as typed.
std::string read_file_name(std::size_t length);
// A free unit opened on the mesh file NAME with the specifiers SPECS; a file that cannot be
// opened stops the run with the status of the opening as its code.
std::int32_t open_mesh_file(const std::string& name, std::string_view specs);

// A negative count of attached tables would make the count of attached arrays go down: the
// message under the name ROUTINE and a plain stop, before the file is touched.
void check_table_count(std::string_view routine, std::int32_t ntnopo);

// Reads NTAB attached tables and lists them as the last NTAB of NBTAB entries of the
// attached-array list named by the word NOMAT, at IADAT with LAT words (both updated). A name
// already listed with the same type and length is the same array, reused in place; one listed
// with another type or length, or one like the list's own: message and plain stop.
void cotasd(base::SuperArray& M, std::int32_t ntab, std::int32_t nbtab, std::int32_t nomat,
            std::int32_t& iadat, std::int32_t& lat);

// Reads one attached table: NTYPE, IADR, LONG and its name word NOM. With MODE -1 the name is
// read first; with any other MODE, NOM holds it on entry. The type and length are read, then
// the values.
void lectab(base::SuperArray& M, std::int32_t& ntype, std::int32_t mode, std::int32_t& iadr,
            std::int32_t& long_, std::int32_t& nom);

// Words per value of the type code NTYPE: 2 for 5 and 6, 4 for 7, 1 otherwise.
void typmot(std::int32_t ntype, std::int32_t& nw);

// Reads the mesh on the open unit NF into level NINOPO, closes NF and reloads the curves saved
// with it. NCOURB (out) the number of curve tables found; NSLOTS the interpreter's curve-slot
// count.
void intrno(base::SuperArray& M, std::int32_t ninopo, std::int32_t nf, std::span<std::int32_t> xtb,
            std::int32_t& ncourb, std::int32_t unused, std::int32_t& nslots);

} // namespace gen2d
