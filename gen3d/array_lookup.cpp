// Shrinking a named array in place and looking one up, on the block chain of the allocator.
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/reader.h"
#include "base/startup.h"
#include "gen3d/tetr.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

namespace {

// Words of NVAL values of type ITYPE.
std::int64_t words_of_values(std::int64_t nval, std::int32_t itype) {
    // Types up to 4 take one word per value, 5 and 6 take two, and higher ones four: 10 values of
    // type 7 make 40 words. The 64-bit count keeps the doubling from overflowing.
    if (itype > 4) nval *= 2;
    if (itype > 6) nval *= 2;
    return nval;
}

// Cuts or pads with blanks to exactly 16 characters, so the first four can be taken even from a
// shorter name.
std::string name16(std::string_view name) {
    std::string s(name.substr(0, std::min<std::size_t>(16, name.size())));
    s.resize(16, ' ');
    return s;
}

} // namespace

// Shortens array name to nval values without moving its data: the kept words stay at iadr and the
// tail is split off as a free block. The length can only go down; a missing array, a larger length
// or one that is not positive is reported before and after a call to imaldy, then goes to arret.
void ajuste(base::SuperArray& M, std::string_view name, std::int32_t nval) {
    const int imp = base::iinfo("I");
    std::int32_t lon = 0, itype = 0, iadr = 0, ipos = 0, iprev = 0;
    base::zaldy3(M, name, lon, itype, iadr, ipos, iprev);
    if (iadr == 0) {
        auto report = [&](std::string_view middle) {
            rt::writel(imp, "FATAL ERROR IN AJUSTE : LE TABLEAU '", name, middle, nval, ")");
        };
        report("' N'EXISTE PAS ( LONGUEUR DU TABLEAU DONNER = ");
        base::imaldy(M);
        report("' N' EXISTE PAS ( LONGUEUR DU TABLEAU DONNER = ");
        base::arret(86);
    }
    const std::int64_t w = words_of_values(nval, itype);
    const std::string n4 = name16(name).substr(0, 4);
    if (w > lon || w <= 0) {
        const char* fmt =
            w > lon ? "(' STOP DANS AJUSTE (ALLOCATION DYNAMIQUE) ',A4,/,' LA NOUVELLE LONGUEUR "
                      "( ',I9,' ) DU TABLEAU ',A4,' EST PLUS GRANDE QUE L''ANCIENNE LONGUEUR ( ',"
                      "I9,' )',/,' TYPE ',I9,' ADRESSE ',I9)"
                    : "(' STOP DANS AJUSTE (ALLOCATION DYNAMIQUE)',/,' LA NOUVELLE LONGUEUR ( ',"
                      "I9,' ) DU TABLEAU ',A4,'NEGATIVE OU NULLE ;ANCIENNE LONGUEUR ( ',I9,' )',/,"
                      "' TYPE ',I9,' ADRESSE ',I9)";
        // The format for a length that is too large starts with an extra A4 field, so that branch
        // alone passes M[4] first.
        auto report = [&] {
            if (w > lon)
                rt::writef(imp, fmt, M[4], static_cast<long long>(w), n4, lon, itype, iadr);
            else
                rt::writef(imp, fmt, static_cast<long long>(w), n4, lon, itype, iadr);
        };
        report();
        base::imaldy(M);
        report();
        base::arret(86);
    }
    const std::int32_t trace = base::libinq("A");
    // The checks above keep w between 1 and lon, so narrowing it to 32 bits loses nothing.
    const std::int32_t w32 = static_cast<std::int32_t>(w);
    // A small surplus stays attached and the recorded length is not changed, so cherch goes on
    // reporting the old, longer size.
    if (lon - w32 <= base::SHRINK_THRESHOLD) {
        if (trace >= 2)
            rt::writef(imp, "(' AJUSTE:( PAS D AJUSTEMENT )      ',A4,2X,A16,1X,I1,1X,I9,1X,I9)",
                       M[4], name16(name), itype, w32, iadr);
        return;
    }
    if (trace >= 3)
        rt::writef(imp, "(' AJUSTE: (AJUSTE LA TAILLE )      ',A4,2X,A16,1X,I1,1X,I9,1X,I9)", M[4],
                   name16(name), itype, w32, iadr);
    // The place of the length word in the block header depends on k, which is computed from the
    // name.
    const std::int32_t k = base::nbmcha(name);
    M[ipos + k + 2] = w32;
    // The tail becomes a block of its own, linked to the old next block, and is freed.
    const std::int32_t n = iadr + w32;
    // Must be read before M[ipos] is overwritten, or the rest of the chain is lost. With iadr =
    // 100 and w32 = 40, the new block starts at 140 and takes over this link.
    const std::int32_t old_link = M[ipos];
    M[n] = old_link;
    M[ipos] = n;
    const std::int64_t ntot = std::min<std::int64_t>(M[1], M.size());
    // M[2] moves back to the new block only if it stood at old_link + 5, capped at ntot: with
    // old_link = 500 and ntot = 1000, only when it is 505.
    if (std::min<std::int64_t>(ntot, std::int64_t{old_link} + 5) == M[2]) M[2] = n;
    // Comes last because the new block must already be linked behind ipos.
    base::zaldy2(M, n, ipos);
}

// Unlike in ajuste, a missing array is no error here: the caller gets nval = 0 and iadr = 0 and
// must test for them.
void cherch(base::SuperArray& M, std::string_view name, std::int32_t& nval, std::int32_t& itype,
            std::int32_t& iadr) {
    const int imp = base::iinfo("I");
    std::int32_t lon = 0, ipos = 0, iprev = 0;
    base::zaldy3(M, name, lon, itype, iadr, ipos, iprev);
    const std::int32_t trace = base::libinq("A");
    if (iadr == 0) {
        nval = 0;
        if (trace >= 1)
            rt::writef(imp,
                       "(' CHERCH:                          ',A4,' LE TABLEAU ',A16,' N "
                       "EXISTE PAS ')",
                       M[4], name16(name));
        return;
    }
    nval = lon;
    // Reverses words_of_values: 40 words of type 7 give 10 values. The trace below prints lon, the
    // length in words, not nval.
    if (itype > 4) nval /= 2;
    if (itype > 6) nval /= 2;
    if (trace >= 2)
        rt::writef(imp, "(' CHERCH:                          ',A4,2X,A16,1X,I1,1X,I9,1X,I9)", M[4],
                   name16(name), itype, lon, iadr);
}

} // namespace gen3d
