// The directory listing of M: one row per block in chain order, between the legend and the
// closing rule; a broken chain is reported after the rows that precede the break.
#include <algorithm>
#include <cstring>

#include "base/allocator.h"
#include "base/allocator_internal.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

using alloc_detail::chain_ntot;
using alloc_detail::next_position;
using alloc_detail::stab_text;

namespace {

constexpr std::string_view kRule = "(1X,68(1H-))";
constexpr int kListedChars = 32; // characters of a name shown in its row

// Whether the name, type and length words of the used block at p lie inside M, so that
// decoding it never reads past the end of the array (a damaged link makes its row show
// garbage counts, as the listing is meant to, but nothing outside M is read).
bool used_block_readable(const SuperArray& M, std::int64_t p, std::int64_t ntot) {
    if (p + 1 > ntot) return false;
    const std::int32_t first = M[p + 1];
    unsigned char code = 0;
    std::memcpy(&code, &first, 1);
    const int stored = std::clamp(code - 32, 0, static_cast<int>(MAX_NAME));
    return p + (stored + 4) / 4 + 2 <= ntot;
}

void used_row(int iu, SuperArray& M, std::int64_t p, std::int64_t next) {
    std::string nom(MAX_NAME, ' ');
    std::int32_t l = 0, itype = 0, lon = 0, iadr = 0;
    zaldy6(M, static_cast<std::int32_t>(p), l, nom, itype, lon, iadr);
    rt::OutList items = rt::out_list(itype, lon, iadr, static_cast<long long>(p),
                                     static_cast<long long>(next - p - 1));
    for (int k = 0; k < kListedChars; ++k)
        rt::add_out(items, std::string_view(nom).substr(static_cast<std::size_t>(k), 1));
    rt::writef_list(iu, "(1X,'| OCCUPE | ',I4,' |',4(1X,I8,' |'),' ',32A1)", items);
}

} // namespace

void imaldy(SuperArray& M) {
    const int iu = iinfo("I");
    rt::writef(iu, "(/,1X,67(1H+),/,1X,10(1H+),8X,'IMPRESSION ALLOCATION DYNAMIQUE',8X,"
                   "10(1H+),/,1X,67(1H+))");
    rt::writef(iu,
               "(/,' LONGUEUR EST LE NOMBRE DE MOTS DEMANDES',/,' ADRESSE  EST L'ADRESSE "
               "RETOURNEE',/,' IAMARQUE EST L'ADRESSE DU DESCRIPTEUR DE TABLEAU ',A4,/,' NB  "
               "MOTS EST LE NOMBRE DE MOTS REELLEMENT UTILISES',/,' LE DERNIER MOT UTILISE "
               "DANS LE SUPER-TABLEAU EST :',I12,/,/,1X,68(1H-),/,1X,'| ESPACE | TYPE | "
               "LONGUEUR | ADRESSE  | IAMARQUE |',' NB  MOTS | NOM  ',/,1X,68(1H-))",
               stab_text(M), M[2]);
    const std::int64_t ntot = chain_ntot(M);
    std::int64_t prev = 0;
    std::int64_t p = IDEBUT;
    bool broken = false;
    for (;;) {
        if (p <= prev || p > ntot + 1) {
            broken = true;
            break;
        }
        if (p == ntot + 1) break;
        const std::int32_t link = M[p];
        const std::int64_t next = next_position(link);
        if (link > 0) {
            // A used block whose header would lie beyond the end is as broken as a bad link.
            if (!used_block_readable(M, p, ntot)) {
                broken = true;
                break;
            }
            used_row(iu, M, p, next);
        } else {
            rt::writef(iu,
                       "(1X,'| LIBRE  | .... | ........ | ........ |',1X,I8,' | ',I8,' |  ....')",
                       static_cast<long long>(p), static_cast<long long>(next - p - 1));
        }
        prev = p;
        p = next;
    }
    rt::writef(iu, kRule);
    if (broken) {
        rt::writef(iu, "(1X,' ERREUR DANS LES POINTEURS (IL Y A CERTAINEMENT',' UN DEPASSEMENT "
                       "DE LONGUEUR D UN TABLEAU ',/,' STOP DANS LE SOUS PROGRAMME: IMALDY')");
        arret(86);
    }
    rt::writef(iu, "(1X,'| ESPACE | TYPE | LONGUEUR | ADRESSE  | IAMARQUE |',' NB  MOTS | NOM  ',"
                   "/,1X,68(1H-))");
}

void imatab(SuperArray& M) {
    imaldy(M);
}

} // namespace base
