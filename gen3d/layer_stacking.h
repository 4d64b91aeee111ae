// MA23, the layer stacking of grid3x: a 2D mesh stacked into a volume mesh section after
// section. The block of a command file gives the print level and the two levels, the rise
// function (how each section is made from the one below), the options with the
// reference-transfer rules, and GO.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"
#include "base/transforms.h"
#include "gen3d/user_routines.h"

namespace gen3d {

// ---- the rise function
// Piece table entries: sections lower .. upper made by a piece of TYPE (-1 matrix, -2 XYZ23,
// -3 XYZ33, -4 table heights, -5 interpolation towards XYZ23, -6 interpolation at the table
// heights; 2, 3, 5, 6 the same given by formulas). At most 99 pieces: the entry after the last
// one receives its upper section as its lower section.
inline constexpr int MAX_PIECES = 100;
struct RisePiece {
    std::int32_t lower = 0, upper = 0, type = 0;
};
struct RiseFunction {
    std::array<RisePiece, MAX_PIECES + 1> pieces{};             // entries 1 .. MAX_PIECES
    std::array<std::array<float, 16>, MAX_PIECES + 1> matrix{}; // a 4x4 matrix per entry
    std::int32_t count = 0;                                     // pieces defined
};

// ---- the reference-transfer rules
// Rule types: 1 SDSD, 2 SDFA, 3 ARFA, 4 ARAR, 5 ARAF, 6 POAR, 7 POPO, 8 POPA, 0 FASU and
// FAIN, -1 GLOB, 10 SDFP, 11 SDPA, 12 SDPO.
inline constexpr int MAX_RULES = 1000;
struct Rule {
    std::int32_t nsinf = 0, nssup = 0, type = 0, numold = 0, numnew = 0;
};
struct RuleTable {
    std::array<Rule, MAX_RULES> rule{};
    std::int32_t count = 0;
};

// ---- the options of a block
struct LayerOptions {
    float eps = 0;       // degeneracy threshold on ratios of squared lengths (or volumes)
    bool coller = false; // the last layer closes onto section 0
    bool vervol = false; // the degeneracy test on signed corner volumes
};

// The driver: MODE 2 reads the block from the command file and builds (UNIT not read), MODE 1
// asks it at the terminal and writes it on UNIT (the command file being written); LINES counts
// the lines written.
void ma23dw(base::SuperArray& M, std::int32_t mode, std::int32_t unit, std::int32_t& lines,
            Xyz23 xyz23, Xyz33 xyz33);
// Shows section ITEM of the help file of MODULE when CMD begins with '?', 'C' or 'H': 1, else 0.
std::int32_t help(std::string_view cmd, std::string_view module, std::string_view item);
// The position of the last character that is not blank, 0 for a blank string.
std::int32_t lenstr(std::string_view s);

// The rise-function language (WRITE 1: asked and written on UNIT; 0: read). NBCOU (out) the
// upper section of the last piece; ITABZ (out) the address of "TABZ", -1 without table; ZINF
// the base height; SECTION0 (out) 1 when section 0 is made by the rise function.
void deffow(base::SuperArray& M, std::int32_t& nbcou, std::int32_t unit, std::int32_t write,
            std::int32_t& itabz, float& zinf, std::int32_t& section0, std::int32_t& lines,
            RiseFunction& rise);
// The upper section of piece entry P (not below its lower section); type -1, and the next
// entry's lower section.
void deff2w(RiseFunction& rise, std::int32_t p, std::int32_t unit, std::int32_t write,
            std::int32_t& lines);
// The three formulas of piece K of KIND 23 or 33: MODE 0 asked and written on UNIT; 1 the first
// compile of a run (the formula language and ":COU" set up, MODE becomes 2); 2 later compiles.
void ma2din(base::SuperArray& M, std::int32_t unit, std::int32_t kind, std::int32_t k,
            std::int32_t& mode, std::int32_t& lines);
// MAT := diag(SX, SY, SZ, 1) . MAT.
void scalee(float sx, float sy, float sz, base::Mat4 mat);

// The rules after the option REF; NBCOU bounds their sections.
void refcow(RuleTable& rules, std::int32_t nbcou, std::int32_t unit, std::int32_t write,
            std::int32_t& lines);

// ---- the build
// Stacks the 2D NOPO of (NF2, NIVO2D) into the 3D NOPO of (NF3, NIVO3D) in NBCOU layers.
// TABZ the height table (word k+1 the height of section k).
void ma2d3e(base::SuperArray& M, std::int32_t nf2, std::int32_t nivo2d, std::int32_t nf3,
            std::int32_t nivo3d, std::int32_t nbcou, const LayerOptions& options,
            const RiseFunction& rise, const RuleTable& rules, std::span<const float> tabz,
            std::int32_t section0, Xyz23 xyz23, Xyz33 xyz33);

// The point NEW of section N of the column of 2D node I (reference NOREF) from its 2D point X
// and the point P of the section below.
void ma23fo(base::SuperArray& M, std::int32_t n, std::int32_t i, std::int32_t noref,
            std::span<const float, 3> x, std::span<const float, 3> p, std::span<float, 3> out,
            std::span<const float> tabz, const RiseFunction& rise, Xyz23 xyz23, Xyz33 xyz33);
// The formulas of piece K at (N, X, Y) and at (X, Y, Z).
void xyz232(base::SuperArray& M, std::int32_t k, std::int32_t n, float x, float y, float& xn,
            float& yn, float& zn);
void xyz233(base::SuperArray& M, std::int32_t k, float x, float y, float z, float& xn, float& yn,
            float& zn);
// One compiled function of three reals; STATUS 13 for a function number below 0.
void fon3rr(base::SuperArray& M, std::int32_t fnum, float a1, float a2, float a3, float& result,
            std::int32_t& status);

// ---- helpers of the element builder
// R (in/out): the position in 1 .. NL where the cyclic LIST runs as PAT forward; when none and
// R was not 0 on entry, where it runs as PAT backward; 0 when neither.
void memsui(std::span<const std::int32_t> pat, std::span<const std::int32_t> list, std::int32_t np,
            std::int32_t nl, std::int32_t& r);
// The smallest and largest of the first N integers of LIST.
void mimaxi(std::span<const std::int32_t> list, std::int32_t n, std::int32_t& mn, std::int32_t& mx);
// LIST(m), m = I + J - 1 taken cyclically in 1 .. N.
std::int32_t icycle(std::span<const std::int32_t> list, std::int32_t n, std::int32_t i,
                    std::int32_t j);

// The sub-domain, references and reference length of a new element: REC the 2D record, NCGE3
// the 3D code, N the layer, K the kept column of a degenerate element. OUT holds the new
// record from its code word: word 3 and word 2 are set, and the reference part is written after
// its nodes. HIGHEST (out) the largest reference written.
void ma23rf(std::span<const std::int32_t> rec, std::int32_t ncge3, std::int32_t n,
            const RuleTable& rules, std::span<std::int32_t> out, std::int32_t k,
            std::int32_t& highest);

} // namespace gen3d
