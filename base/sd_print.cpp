// Listings of descriptors, attached arrays and arrays.
#include "base/sd_print.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "runtime/format.h"

namespace base {

// A descriptor shorter than 32 words prints nothing. The banner shows words 29 and 30 first, so
// they are queued ahead of the full run of 32, and the format then consumes that run in order: 20
// + 2 + 6 + 1 + 2 + 1 words. Changing a repeat count shifts the fields after it.
void imta01(SuperArray& M, std::span<const std::int32_t> desc,
            std::span<const std::int32_t> entries, std::int32_t niv) {
    if (desc.size() < static_cast<std::size_t>(SD_DESC_WORDS)) return;
    rt::OutList items;
    rt::add_out(items, desc[28]);
    rt::add_out(items, desc[29]);
    for (int k = 0; k < SD_DESC_WORDS; ++k)
        rt::add_out(items, desc[static_cast<std::size_t>(k)]);
    rt::writef_list(iinfo("I"),
                    "(1X,78('&'),/,/,5X,'IMPRESSION DE LA S.D. ',A4,' DE NIVEAU',I3,/,/,1X,78('&'),"
                    "/,' TITRE                           : ',20A4,/,' DATE ET NOM UTILISATEUR     "
                    "    : ',2A4,2X,6A4,/,' TYPE DE LA STRUCTURE DE DONNEES : ',A4,/,' NIVEAU ET "
                    "NUMERO D'ETAT         : ',2I6,/,' NOMBRE DE TABLEAUX ASSOCIES     : ',I6,/)",
                    items);
    const std::int32_t a = std::abs(niv);
    if (desc[31] > 0 && a > 2 && a != 8 && a != 9) imtasd(M, entries, desc[31], a);
}

void imtasd(SuperArray& M, std::span<const std::int32_t> entries, std::int32_t nass,
            std::int32_t niv) {
    // Just the size of niv matters, so -5 prints the same as 5.
    const std::int32_t a = std::abs(niv);
    if (a < 3 || nass <= 0) return;
    const int ip = iinfo("I");
    const std::int32_t n =
        std::min<std::int64_t>(nass, static_cast<std::int64_t>(entries.size() / SD_ENTRY_WORDS));
    for (std::int32_t k = 1; k <= n; ++k) {
        auto e =
            entries.subspan(static_cast<std::size_t>((k - 1) * SD_ENTRY_WORDS), SD_ENTRY_WORDS);
        std::int32_t w1 = 0, w2 = 0;
        // An unknown type code makes typcla print its own message before this entry's line, and
        // the type then shows as question marks.
        typcla(e[3], w1, w2);
        rt::writef(ip, "(' LE  TABLEAU',I3,' : ',A4,' DE TYPE ',2A4,4X,'A ',I6,' MOTS')", k, e[0],
                   w1, w2, e[2]);
        rt::OutList title;
        for (std::size_t j = 4; j < 22; ++j)
            rt::add_out(title, e[j]);
        rt::writef_list(ip, "(' CONTENU DE CE TABLEAU  :   ',/,1X,18A4)", title);
        // The array is looked up by name, so the type and length come from the allocator and not
        // from the entry. One that is not found gets its heading and title but no contents. The
        // limit of 20 counts words, so a type 5 array shows 10 numbers.
        if (a > 3) {
            std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
            trouve(itype, char4(e[0]), iadr, lon, ierr, M);
            if (iadr != 0) imptab(M, itype, iadr, a <= 7 ? std::min(lon, 20) : lon, char4(e[0]));
        }
    }
}

// The heading items must stay in the order label, name, type, label, because the formats below all
// begin with the same fields. Values follow, and the last parenthesised group repeats until they
// run out.
void imptab(SuperArray& M, std::int32_t itype, std::int32_t iadr, std::int32_t lon,
            std::string_view nom) {
    if (iinfo("BAVARD") == 0) return;
    const bool english = iinfo("LANGUE") == 1;
    const std::int32_t n = std::max(lon, 0);
    rt::OutList items;
    rt::add_out(items, english ? " NAME" : " NOM ");
    rt::add_out(items, nom);
    rt::add_out(items, itype);
    rt::add_out(items, english ? " VALUES " : " VALEURS");
    // With nothing to print the view starts at word 1, so iadr is not used for an empty array; the
    // heading still appears.
    std::span<std::int32_t> w = M.ints(n > 0 ? iadr : 1, n);
    // A double spans words 2k and 2k+1. Copying the bytes avoids reading integer storage through
    // another type and needs no 8-byte alignment.
    auto dble = [&](std::size_t k) {
        double d;
        std::memcpy(&d, &w[2 * k], sizeof d);
        return d;
    };
    auto real = [&](std::size_t k) {
        float r;
        std::memcpy(&r, &w[k], sizeof r);
        return r;
    };
    std::string_view fmt;
    switch (itype) {
    case 2:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T3,5E15.7))";
        for (std::size_t k = 0; k < w.size(); ++k)
            rt::add_out(items, real(k));
        break;
    case 3:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(20L4))";
        for (auto v : w)
            rt::add_out(items, rt::Logical{v});
        break;
    case 4:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(20A4))";
        for (auto v : w)
            rt::add_out(items, v);
        break;
    // An odd last word is left out: 5 words give 2 values.
    case 5:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T3,3D25.17))";
        for (std::size_t k = 0; k < w.size() / 2; ++k)
            rt::add_out(items, dble(k));
        break;
    // Real and imaginary parts are queued as separate reals, so a line of four holds two complex
    // numbers.
    case 6:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T18,4E15.7))";
        for (std::size_t k = 0; k < w.size(); ++k)
            rt::add_out(items, real(k));
        break;
    // Two doubles, that is four words, make one complex number per line.
    case 7:
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T28,2D25.17))";
        for (std::size_t k = 0; k < w.size() / 2; ++k)
            rt::add_out(items, dble(k));
        break;
    default: // 0, 1, and any other code: integers
        fmt = "(A5,' : ',2X,A4,' TYPE : ',I2,A8,' : ',/,(T6,6I12))";
        for (auto v : w)
            rt::add_out(items, v);
        break;
    }
    rt::writef_list(iinfo("I"), fmt, items);
}

} // namespace base
