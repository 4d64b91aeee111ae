// Set-up of M, lookup, first-fit creation, release with merging, the allocation driver and
// the public entry points built on it.
#include "base/allocator.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/allocator_internal.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

using alloc_detail::chain_ntot;
using alloc_detail::next_position;
using alloc_detail::stab_text;

namespace {

// A name encoded once into a fixed local array, for a walk that compares or writes it.
struct EncodedName {
    std::array<std::int32_t, MAX_NAME_WORDS> w;
    std::int32_t nbmot = 0;
    explicit EncodedName(std::string_view nom) { chaint(nom, w, MAX_NAME_WORDS, nbmot); }
    std::int32_t word(std::int32_t k) const { return w[static_cast<std::size_t>(k)]; }
};

// The trace line of the driver, whose five events differ only by their label.
void trace_driver(std::string_view fmt, std::string_view caller, const SuperArray& M,
                  std::string_view nom, std::int32_t itype, std::int32_t lon, std::int32_t iadr) {
    rt::writef(iinfo("I"), fmt, caller, stab_text(M), nom, itype, lon, iadr);
}

constexpr std::string_view kTraceCreated =
    "(1X,A6,': (ADRESSE SEULEMENT )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)";
constexpr std::string_view kTraceSame =
    "(1X,A6,': (NE FAIT RIEN      )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)";
constexpr std::string_view kTraceSmallShrink =
    "(1X,A6,': (PAS D'AJUSTEMENT )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)";
constexpr std::string_view kTraceShrink =
    "(1X,A6,': (AJUSTE LA TAILLE  )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)";
constexpr std::string_view kTraceRecreated =
    "(1X,A6,': (TUE PUIS ADRESSE  )     ',A4,2X,A16,1X,I1,1X,I9,1X,I9)";

// The first two lines of every stop of the first fit.
void zaldy4_stop_header(const SuperArray& M, std::string_view nom, std::int32_t itype,
                        std::int32_t lon) {
    const int iu = iinfo("I");
    rt::writef(iu, "(/,' %% STOP DANS ZALDY4 (ALLOUE,ADRESS,READRE)',/)");
    rt::writef(iu, "(' ZALDY4  :             ',A4,2X,A16,1X,I1,1X,I9)", stab_text(M), nom, itype,
               lon);
}

// A chain found broken by a lookup or a release: the listing reports where and stops.
[[noreturn]] void broken_chain(SuperArray& M) {
    imaldy(M);
    arret(86);
}

} // namespace

void praldy(SuperArray& M, std::int32_t ntot) {
    // A size beyond the words M really has is refused like a size too small: the chain
    // would otherwise lead outside the array.
    if (ntot <= 10 || ntot > M.size()) {
        rt::writef(iinfo("I"),
                   "(' NE POURIEZ VOUS PAS DIMENSIONNER CORRECTEMENT LE TABLEAU',/,"
                   "' LA LONGUEUR DU TABLEAU EST : ',I12,' STOP DANS PRALDY')",
                   ntot);
        arret(86);
    }
    M[1] = ntot;
    M[2] = IDEBUT;
    M[3] = 1;
    M[4] = chars_word("    ");
    M[IDEBUT] = -(ntot + 1);
}

void zaldy3(SuperArray& M, std::string_view nom, std::int32_t& lon, std::int32_t& itype,
            std::int32_t& iadr, std::int32_t& ipos, std::int32_t& iprev) {
    const EncodedName enc(nom);
    const std::int32_t nbmot = enc.nbmot;
    const std::int64_t ntot = chain_ntot(M);
    // Word 1 (NTOT, positive) stands for a used predecessor of the first block.
    std::int64_t prev = 1;
    std::int64_t p = IDEBUT;
    for (;;) {
        if (p <= prev || p > ntot + 1) broken_chain(M);
        if (p == ntot + 1) break;
        const std::int32_t link = M[p];
        const std::int64_t next = next_position(link);
        // Only a used block long enough to hold this name and its type and length words can
        // be it; the first name word holds the length, so other lengths fail at once.
        if (link > 0 && next <= ntot + 1 && p + nbmot + 2 < next && M[p + 1] == enc.word(0)) {
            std::int32_t k = 1;
            while (k < nbmot && M[p + 1 + k] == enc.word(k))
                ++k;
            if (k == nbmot) {
                itype = M[p + nbmot + 1];
                lon = M[p + nbmot + 2];
                iadr = static_cast<std::int32_t>(block_data_address(p, nbmot, itype));
                ipos = static_cast<std::int32_t>(p);
                iprev = static_cast<std::int32_t>(prev);
                return;
            }
        }
        prev = p;
        p = next;
    }
    lon = 0;
    itype = 0;
    iadr = 0;
    ipos = 0;
    iprev = static_cast<std::int32_t>(prev);
}

void zaldy4(SuperArray& M, std::string_view nom, std::int32_t lon, std::int32_t itype,
            std::int32_t& iadr) {
    if (nom.size() < 1 || nom.size() > 256) {
        rt::writef(iinfo("I"),
                   "(' %% ERREUR ZALDY4 : LE NOM DU TABLEAU ',A,/,' A ',I6,' CARACTERES ')", nom,
                   static_cast<long long>(nom.size()));
        arret(86);
    }
    const EncodedName enc(nom);
    const std::int32_t nbmot = enc.nbmot;
    const std::int64_t ntot = chain_ntot(M);
    std::int64_t prev = 0;
    std::int64_t p = IDEBUT;
    for (;;) {
        if (p > ntot) {
            zaldy4_stop_header(M, nom, itype, lon);
            rt::writef(iinfo("I"), "(' **  LE SUPER TABLEAU EST PLEIN ',/)");
            imaldy(M);
            arret(86);
        }
        if (p <= prev) {
            zaldy4_stop_header(M, nom, itype, lon);
            rt::writef(iinfo("I"), "(' **  PROBLEME DANS LES POINTEURS ')");
            imaldy(M);
            arret(86);
        }
        const std::int32_t link = M[p];
        const std::int64_t next = next_position(link);
        // A free block leading beyond NTOT+1 is never taken: the walk goes on there and
        // ends as a full super-array, whose listing then shows the damage.
        if (link < 0 && next <= ntot + 1) {
            const std::int64_t ia = block_data_address(p, nbmot, itype);
            const std::int64_t r = next - (ia + lon);
            if (r >= 0) {
                for (std::int32_t k = 0; k < nbmot; ++k)
                    M[p + 1 + k] = enc.word(k);
                M[p + nbmot + 1] = itype;
                M[p + nbmot + 2] = lon;
                if (r >= ICONST) {
                    const std::int64_t rest = ia + lon;
                    M[p] = static_cast<std::int32_t>(rest);
                    M[rest] = static_cast<std::int32_t>(-next);
                    M[2] = static_cast<std::int32_t>(std::max<std::int64_t>(M[2], rest));
                } else {
                    M[p] = static_cast<std::int32_t>(next);
                    M[2] = static_cast<std::int32_t>(std::max<std::int64_t>(M[2], next - 1));
                }
                iadr = static_cast<std::int32_t>(ia);
                return;
            }
        }
        prev = p;
        p = next;
    }
}

void zaldy2(SuperArray& M, std::int32_t ipos, std::int32_t iprev) {
    const std::int32_t link = M[ipos];
    if (link < 0) {
        rt::writef(iinfo("I"), "(/,' ZALDY2 : ESPACE DEJA LIBRE :',I12)", ipos);
        return;
    }
    const std::int64_t ntot = chain_ntot(M);
    const std::int64_t n = link;
    // A link that does not lead forward inside M, or a predecessor that does not lie before
    // the block, would make the merge write through garbage.
    if (n <= ipos || n > ntot + 1 || iprev < 1 || iprev >= ipos) broken_chain(M);
    // Word 1 (NTOT, positive) stands for a used successor after the last block.
    const std::int64_t s = n <= ntot ? n : 1;
    const bool pred_free = M[iprev] <= 0;
    const bool succ_free = M[s] < 0;
    if (!pred_free) {
        M[ipos] = succ_free ? M[s] : static_cast<std::int32_t>(-n);
    } else {
        M[iprev] = succ_free ? M[s] : static_cast<std::int32_t>(-n);
    }
}

void zaldy6(SuperArray& M, std::int32_t ipos, std::int32_t& l, std::string& nom,
            std::int32_t& itype, std::int32_t& lon, std::int32_t& iadr) {
    // The first character of the name words holds the name's length plus 32.
    const std::int32_t first = M[ipos + 1];
    unsigned char code = 0;
    std::memcpy(&code, &first, 1);
    const std::int32_t stored = std::clamp(code - 32, 0, static_cast<int>(MAX_NAME));
    const std::int32_t nbmot = (stored + 4) / 4;
    intcha(M.ints(ipos + 1, nbmot), nom, l);
    itype = M[ipos + nbmot + 1];
    lon = M[ipos + nbmot + 2];
    iadr = static_cast<std::int32_t>(block_data_address(ipos, nbmot, itype));
}

void zaldy1(std::string_view caller, std::int32_t itype, std::string_view nom, std::int32_t& iadr,
            std::int32_t lon, SuperArray& M, std::int32_t& iexist) {
    const std::int32_t level = travai.trace_level();
    iexist = 0;
    if (lon <= 0) {
        const int iu = iinfo("I");
        rt::writef(iu, "(/,1X,' %% ERREUR DANS L'ALLOCATION DYNAMIQUE',/,/)");
        rt::writef(iu,
                   "(1X,A6,': LA LONGUEUR DU TABLEAU EST NEGATIVE OU NULLE',/,' TYPE     : ',"
                   "I6,'  NOM : ',A20,'  ADRESSE DONNEE : ',I11,/,' LONGUEUR : ',I11,/,"
                   "' ===> STOP ')",
                   caller, itype, nom, iadr, lon);
        arret(86);
    }
    std::int32_t oldtype = 0, oldlon = 0, found = 0, ipos = 0, iprev = 0;
    zaldy3(M, nom, oldlon, oldtype, found, ipos, iprev);
    if (ipos == 0) {
        zaldy4(M, nom, lon, itype, iadr);
        if (level >= 3) trace_driver(kTraceCreated, caller, M, nom, itype, lon, iadr);
        return;
    }
    if (oldtype == itype && oldlon == lon) {
        iexist = 1;
        iadr = found;
        if (level >= 3) trace_driver(kTraceSame, caller, M, nom, itype, lon, iadr);
        return;
    }
    if (oldtype == itype && oldlon > lon) {
        // Shrink in place: the contents stay; a tail of 10 words or more is freed and joins
        // a free successor.
        iadr = found;
        M[ipos + nbmcha(nom) + 2] = lon;
        if (static_cast<std::int64_t>(oldlon) - lon <= SHRINK_THRESHOLD - 1) {
            if (level >= 2) trace_driver(kTraceSmallShrink, caller, M, nom, itype, lon, iadr);
            return;
        }
        if (level >= 2) trace_driver(kTraceShrink, caller, M, nom, itype, lon, iadr);
        const std::int64_t q = static_cast<std::int64_t>(iadr) + lon;
        const std::int32_t k = M[ipos];
        M[ipos] = static_cast<std::int32_t>(q);
        M[q] = k;
        if (std::min<std::int64_t>(chain_ntot(M), std::int64_t{k} + 5) == M[2])
            M[2] = static_cast<std::int32_t>(q);
        zaldy2(M, static_cast<std::int32_t>(q), ipos);
        return;
    }
    // Growth or another type: the array is released and created afresh, nothing is copied.
    zaldy2(M, ipos, iprev);
    zaldy4(M, nom, lon, itype, iadr);
    if (level != 0) trace_driver(kTraceRecreated, caller, M, nom, itype, lon, iadr);
}

void readre(std::int32_t itype, std::string_view nom, std::int32_t& iadr, std::int32_t lon,
            SuperArray& M, std::int32_t& iexist) {
    if (lon != 0) {
        zaldy1("READRE", itype, nom, iadr, lon, M, iexist);
        return;
    }
    // A zero length reserves nothing; callers rely on the address 1.
    iadr = 1;
    if (iinfo("BAVARD") != 0)
        rt::writef(iinfo("I"),
                   "(/,' ** WARNING READRE : TABLEAU ',A,' DE LONGUEUR NULLE ',"
                   "'SON ADRESSE EST MISE A 1',/)",
                   nom);
}

void adress(std::int32_t itype, std::string_view nom, std::int32_t& iadr, std::int32_t lon,
            SuperArray& M) {
    std::int32_t scratch = 0;
    zaldy1("ADRESS", itype, nom.substr(0, 4), iadr, lon, M, scratch);
}

void trouve(std::int32_t& itype, std::string_view nom, std::int32_t& iadr, std::int32_t& lon,
            std::int32_t& ierr, SuperArray& M) {
    ierr = 0;
    std::int32_t ipos = 0, iprev = 0;
    zaldy3(M, nom, lon, itype, iadr, ipos, iprev);
    const std::int32_t level = travai.trace_level();
    if (ipos != 0) {
        if (level >= 3)
            rt::writef(iinfo("I"),
                       "(' TROUVE:                          ',A4,2X,A16,1X,I1,1X,I9,1X,I9)",
                       stab_text(M), nom, itype, lon, iadr);
    } else if (level != 0 && level != 1) {
        rt::writef(iinfo("I"),
                   "(' TROUVE:                          ',A4,'  LE TABLEAU ',A16,' N EXISTE PAS')",
                   stab_text(M), nom);
    }
}

void tuer(std::string_view nom, SuperArray& M) {
    std::int32_t lon = 0, itype = 0, iadr = 0, ipos = 0, iprev = 0;
    zaldy3(M, nom, lon, itype, iadr, ipos, iprev);
    const std::int32_t level = travai.trace_level();
    if (ipos == 0) {
        if (level != 0)
            rt::writef(
                iinfo("I"),
                "(' LIBERE:                         ',A4,'  LE TABLEAU ',A16,' N'EXISTE PAS')",
                stab_text(M), nom);
        return;
    }
    if (level >= 2)
        rt::writef(iinfo("I"), "(' LIBERE:                          ',A4,2X,A16,1X,I1,1X,I9,1X,I9)",
                   stab_text(M), nom, itype, lon, iadr);
    zaldy2(M, ipos, iprev);
}

void maxtam(SuperArray& M, std::int32_t& iadr, std::int32_t& lmax) {
    const std::int64_t ntot = chain_ntot(M);
    std::int64_t best = 0, at = 0;
    std::int64_t prev = 0;
    std::int64_t p = IDEBUT;
    for (;;) {
        if (p <= prev || p > ntot + 1) {
            rt::writef(iinfo("I"), "(1X,6('.ERREUR ALDY.'),/,/,' MAXTAM: PB DE POINTEUR')");
            imaldy(M);
            arret(86);
        }
        if (p == ntot + 1) break;
        const std::int32_t link = M[p];
        const std::int64_t next = next_position(link);
        if (link < 0 && next - p - MARGIN_MAXTAM > best) {
            best = next - p - MARGIN_MAXTAM;
            at = p + 1;
        }
        prev = p;
        p = next;
    }
    lmax = static_cast<std::int32_t>(best);
    iadr = static_cast<std::int32_t>(at);
    if (travai.trace_level() >= 2)
        rt::writef(iinfo("I"), "(' MAXTAM:                          ',A4,21X,I9,1X,I9)",
                   stab_text(M), lmax, iadr);
}

void trtata(std::span<const std::int32_t> src, std::span<std::int32_t> dst, std::int32_t n) {
    if (n <= 0) return;
    const auto count = static_cast<std::size_t>(n);
    if (count > src.size() || count > dst.size()) {
        rt::writef(iinfo("I"),
                   "(' %% ERREUR TRTATA : ',I12,' MOTS POUR DES TABLEAUX DE ',I12,"
                   "' ET ',I12,' MOTS')",
                   n, static_cast<long long>(src.size()), static_cast<long long>(dst.size()));
        tilt();
    }
    // Word by word in increasing order, so that a copy towards lower addresses within one
    // array is correct.
    const std::int32_t* s = src.data();
    std::int32_t* d = dst.data();
    for (std::size_t k = 0; k < count; ++k)
        d[k] = s[k];
}

void trtata(SuperArray& M, std::int32_t isrc, std::int32_t idst, std::int32_t n) {
    if (n <= 0) return;
    trtata(M.ints(isrc, n), M.ints(idst, n), n);
}

} // namespace base
