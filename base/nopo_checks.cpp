/*
 * Validates the packed arrays of a NOPO through its 19-word table and finds coordinates that are
 * not finite. A reader passes the restored table to check_read_nopo, which compares the coordinate
 * type first and then walks the element records. The two nonfinite_point functions only search and
 * return a point number, which refuse_nonfinite_point can turn into a message and a stop. The
 * checks write nothing into M, and a fault is printed on the unit iinfo("I") before stop_error
 * ends the run.
 */
#include "base/nopo_checks.h"

#include <algorithm>
#include <cmath>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

namespace {

// Words of the table of a NOPO: the address and length of NOP2, NOP4 and NOP5.
constexpr std::size_t nop2_addr = 8, nop2_len = 9, nop4_name = 13, nop4_addr = 14, nop4_len = 15,
                      nop5_addr = 17, nop5_len = 18;

// The coordinates NOP4 are read as two-word reals when NOP2 word 23 says 5, and such an array
// must then have been reserved as one (on a two-word boundary).
void check_coordinate_type(SuperArray& M, std::span<const std::int32_t> xtb,
                           std::string_view routine) {
    // Word 23 of NOP2 is read just below, so a shorter NOP2 or a mesh without coordinates leaves
    // nothing to compare.
    if (xtb[nop2_len] < 23 || xtb[nop4_len] <= 0) return;
    const std::int32_t ntycoo = M[xtb[nop2_addr] + 22];
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, word_chars(xtb[nop4_name]), iadr, lon, ierr, M);
    // Only the question "two-word or not" is compared: with NOP2 saying 2 and an array of type 1
    // the check passes, while 5 against 1 is refused. When trouve reports an error there is no
    // type to compare with.
    if (ierr != 0 || (ntycoo == 5) == (itype == 5)) return;
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR ',A,' : S.D. NOPO DEFECTUEUSE, COORDONNEES DE TYPE ',I6,"
               "' DANS UN TABLEAU NOP4 DE TYPE ',I6,/)",
               routine, ntycoo, itype);
    stop_error();
}

[[noreturn]] void bad_record(std::string_view routine, std::int32_t element) {
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR ',A,' : S.D. NOPO DEFECTUEUSE, L''ELEMENT',I10,"
               "' DEBORDE DU TABLEAU NOP5 OU A DES NOMBRES NEGATIFS',/)",
               routine, element);
    stop_error();
}

[[noreturn]] void bad_number(std::string_view routine, std::int32_t element, std::string_view what,
                             std::int32_t number, std::int32_t limit) {
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR ',A,' : S.D. NOPO DEFECTUEUSE, L''ELEMENT',I10,' A LE ',A,I12,"
               "' HORS DE 1 A',I10,/)",
               routine, element, what, number, limit);
    stop_error();
}

// Every element record of NOP5 within the array, of a code of the catalogue, with its nodes
// and points among those of the mesh.
void check_records(SuperArray& M, std::span<const std::int32_t> xtb, std::string_view routine) {
    if (xtb[nop2_len] < 27 || xtb[nop2_addr] <= 0) return;
    const std::int32_t a2 = xtb[nop2_addr];
    const std::int32_t ncopnp = M[a2 + 3], ne = M[a2 + 4], noe = M[a2 + 14], np = M[a2 + 21];
    const std::span<const std::int32_t> n5 = xtb[nop5_len] > 0 && xtb[nop5_addr] > 0
                                                 ? M.ints(xtb[nop5_addr], xtb[nop5_len])
                                                 : std::span<std::int32_t>{};
    // Without NOP5 the size is 0, so a mesh announcing one element or more is refused at element
    // 1, while one with no elements passes. Positions are kept in 64 bits so that adding a damaged
    // count cannot overflow.
    const auto size = static_cast<std::int64_t>(n5.size());
    auto word = [&](std::int64_t i) { return n5[static_cast<std::size_t>(i)]; };
    // Where nodes and points coincide, the nodes are numbers of points too.
    const std::int32_t node_limit = ncopnp == 1 ? std::min(noe, np) : noe;
    std::int64_t i = 0;
    for (std::int32_t e = 1; e <= ne; ++e) {
        // The four leading words (code, r, a word not checked here, node count) must fit before
        // they are read.
        if (i + 4 > size) bad_record(routine, e);
        const std::int32_t code = word(i), r = word(i + 1), n = word(i + 3);
        if (code < 1 || code > NCGE_MAX) {
            rt::writef(iinfo("I"),
                       "(/,' %% ERREUR ',A,' : S.D. NOPO DEFECTUEUSE, L''ELEMENT',I10,' A LE CODE',"
                       "I12,' HORS DU CATALOGUE DES ELEMENTS',/)",
                       routine, e, code);
            stop_error();
        }
        // Negative counts would move the walk backwards, so they are refused before the node loop
        // uses them.
        if (r < 0 || n < 0 || i + 4 + n > size) bad_record(routine, e);
        for (std::int64_t k = i + 4; k < i + 4 + n; ++k)
            if (word(k) < 1 || word(k) > node_limit)
                bad_number(routine, e, "NOEUD", word(k), node_limit);
        std::int64_t next = i + 4 + n;
        if (ncopnp != 1) {
            // The point count is itself a word of the record, so its presence is tested before it
            // is read.
            if (next >= size) bad_record(routine, e);
            const std::int32_t p = word(next);
            if (p < 0 || next + 1 + p > size) bad_record(routine, e);
            for (std::int64_t k = next + 1; k < next + 1 + p; ++k)
                if (word(k) < 1 || word(k) > np) bad_number(routine, e, "POINT", word(k), np);
            next += 1 + p;
        }
        // r is the number of words that follow the nodes and points. With i = 0, 3 nodes,
        // coincident points and r = 4, next is 7 and the following record starts at 11.
        i = next + r;
        // Ending exactly at size is accepted, since i is then one past the last word.
        if (i > size) bad_record(routine, e);
    }
}

} // namespace

void check_read_nopo(SuperArray& M, std::span<const std::int32_t> xtb, std::string_view routine) {
    // A table of fewer than 19 words is not examined at all, because the NOP5 entries are its last
    // ones.
    if (xtb.size() <= nop5_len) return;
    check_coordinate_type(M, xtb, routine);
    check_records(M, xtb, routine);
}

std::int64_t nonfinite_point(std::span<const float> coor, std::int32_t ndim) {
    if (ndim <= 0) return 0;
    const auto at = std::ranges::find_if(coor, [](float v) { return !std::isfinite(v); });
    // The integer division turns a value index into a point number: with ndim = 3, a bad value at
    // index 7 gives 7 / 3 + 1 = 3, the second coordinate of point 3.
    return at == coor.end() ? 0 : (at - coor.begin()) / ndim + 1;
}

std::int64_t nonfinite_point(SuperArray& M, std::span<const std::int32_t> xtb) {
    if (xtb.size() <= nop4_len || xtb[nop2_len] < 23 || xtb[nop2_addr] <= 0 || xtb[nop4_len] <= 0 ||
        xtb[nop4_addr] <= 0)
        return 0;
    const std::int32_t ndim = M[xtb[nop2_addr]], ntycoo = M[xtb[nop2_addr] + 22];
    if (ndim <= 0) return 0;
    // One-word coordinates go to the overload above; two-word ones need their own search because
    // they are viewed as doubles.
    if (ntycoo != 5) return nonfinite_point(M.reals(xtb[nop4_addr], xtb[nop4_len]), ndim);
    const auto d = M.dbles(xtb[nop4_addr], xtb[nop4_len]);
    const auto at = std::ranges::find_if(d, [](double v) { return !std::isfinite(v); });
    return at == d.end() ? 0 : (at - d.begin()) / ndim + 1;
}

void refuse_nonfinite_point(std::string_view routine, std::int64_t point) {
    // Zero means no bad point, so the result of nonfinite_point can be passed on without a test.
    if (point == 0) return;
    rt::writef(iinfo("I"), "(/,' %% ERREUR ',A,' : LE POINT',I10,' A UNE COORDONNEE NON FINIE',/)",
               routine, static_cast<long long>(point));
    stop_error();
}

} // namespace base
