// Boundary curves: the curve table, the value of a curve at a point, the crossing of a curve
// with a segment, and the texts of the curve definitions that travel with a saved mesh.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/blocks.h"
#include "base/super_array.h"

namespace formula {

// The curve table block, shared with the command-file interpreter of grid2x:
//   1 the name ":COU" packed as one word, 2 the address of the array ":COU" in M, 3 the number
//   of curve entries (0 when no curve table exists, 99 otherwise) -- these three are the
//   interpreter's; entry n of ":COU" is the function number of curve n, -1 when undefined;
//   4 the unit of the curve-record file (0 when nothing is recorded), 5 the number of records
//   written to it, 6 the number of words written to it -- these three are the formula
//   language's.
struct Comcou : base::WordBlock<6> {
    std::int32_t& name() { return w[1]; }
    std::int32_t& address() { return w[2]; }
    std::int32_t& entries() { return w[3]; }
    std::int32_t& record_unit() { return w[4]; }
    std::int32_t& records() { return w[5]; }
    std::int32_t& words() { return w[6]; }
};
extern Comcou comcou;

// The user boundary function F(NC, X, Y) that a caller may pass instead of the compiled
// curves.
using Ffront = float (*)(std::int32_t nc, float x, float y);

// The value at (X, Y) of the function of curve N; stops the program (after its message) for a
// curve number out of range, an undefined curve or an evaluation error.
float ffron1(base::SuperArray& M, std::int32_t n, float x, float y);

// From the points A and B of a segment where curve NC has values FA and FB of opposite signs,
// the point (X, Y) of the segment where the curve's function vanishes within tolerance. D2 is
// the caller's squared reference length. IFLAG 0 evaluates through FFRONT, any other value
// through the compiled curves. I1, I2 name the caller's object in the message: side I1 of
// element I2 when I2 >= 0, point I1 of line -I2 otherwise. XA, YA, FA move during the search.
void secant(base::SuperArray& M, float& x, float& y, float xb, float yb, float fb, float& xa,
            float& ya, float& fa, float d2, std::int32_t nc, std::int32_t i1, std::int32_t i2,
            std::int32_t iflag, Ffront ffront);

// Records one 72-character formula line on the curve-record file (comcou word 4).
void fonsav(std::string_view line);

// Turns the recorded lines into attached character tables "CFnn", one per definition, of the
// structure whose attached-array list has the name word NOMAT, address IADAT and length LAT
// (both updated). NCF returns the number of tables added to the list. LEVEL is not read.
void fotasd(base::SuperArray& M, std::int32_t level, std::int32_t& ncf, std::int32_t nomat,
            std::int32_t& iadat, std::int32_t& lat);

// Writes on the formatted UNIT the text of the CF tables of the structure whose table is XTB
// (word 3 the address of its descriptor, word 6 the address of its attached-array list), then
// the line "FIN ". NCF returns the number of CF tables found.
void gencou(base::SuperArray& M, std::span<const std::int32_t> xtb, std::int32_t unit,
            std::int32_t& ncf);

} // namespace formula
