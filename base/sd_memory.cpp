// Tables, descriptors, free levels, copies and destruction of structures in M.
#include "base/sd_memory.h"

#include <algorithm>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// The table is zeroed and given fresh names before the saved copy is laid over it. The order
// matters: in the other order the saved addresses and lengths would be wiped. iadxtb stays 0 when
// no saved table is found, which is how a caller tells a new structure from an existing one.
void inicsd(SuperArray& M, std::string_view nom, std::int32_t level, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nomxtb, std::int32_t& iadxtb) {
    if (level > SD_MAX_LEVEL) {
        rt::writef(iinfo("I"), "(' %% ERREUR INICSD : LE NIVEAU DE LA S.D.',A4,' DEPASSE 35 ')",
                   name4(nom));
        stop_error();
    }
    SdTable x(xtb, ntab, "INICSD");
    nomxtb = sd_table_name(nom, level);
    std::int32_t itype = 0, lt = 0, ierr = 0;
    trouve(itype, char4(nomxtb), iadxtb, lt, ierr, M);
    // The names first, so that words a shorter saved table lacks are still well formed.
    std::fill(x.words().begin(), x.words().end(), 0);
    for (std::int32_t i = 1; i <= x.na(); ++i)
        x.name(i) = sd_array_name(nom, level, i);
    if (iadxtb != 0) {
        // The shorter of the two lengths bounds the copy. With ntab = 10 and a saved table of 7
        // words, arrays 1 and 2 are restored while array 3 keeps its generated name with address
        // and length 0.
        const std::int32_t n = std::min(lt, ntab);
        auto saved = M.ints(iadxtb, n);
        std::copy(saved.begin(), saved.end(), x.words().begin());
    }
}

void saucsd(SuperArray& M, std::string_view nom, std::int32_t level, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nomxtb, std::int32_t& iadxtb) {
    SdTable x(xtb, ntab, "SAUCSD");
    nomxtb = sd_table_name(nom, level);
    std::int32_t iexist = 0;
    // The view of M is taken after readre has set iadxtb, since the destination address is not
    // known earlier. A later inicsd finds the table by this same name word.
    readre(1, char4(nomxtb), iadxtb, ntab, M, iexist);
    if (ntab > 0) std::copy(x.words().begin(), x.words().end(), M.ints(iadxtb, ntab).begin());
}

void intab0(std::string_view nom, std::int32_t level, std::int32_t x,
            std::span<std::int32_t> desc) {
    if (desc.size() < static_cast<std::size_t>(SD_DESC_WORDS)) {
        rt::writef(iinfo("I"), "(' %% ERREUR INTAB0 : DESCRIPTEUR DE',I6,' MOTS AU LIEU DE 32')",
                   static_cast<long long>(desc.size()));
        tilt();
    }
    for (int k = 1; k <= 28; ++k)
        desc[static_cast<std::size_t>(k - 1)] = trava1[k];
    desc[28] = ichar4(nom);
    desc[29] = level;
    desc[30] = 0;
    desc[31] = x;
}

namespace {

// A structure counts as present when its saved table is found, so one whose table was not stored
// by saucsd or copisd leaves its level looking free.
bool table_exists(SuperArray& M, std::string_view nom, std::int32_t level) {
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    trouve(itype, char4(sd_table_name(nom, level)), iadr, lon, ierr, M);
    return iadr != 0;
}

} // namespace

// The scan goes downwards, so the level returned is the lowest of the free run. With nfree = 2 and
// level 35 taken, level 34 raises run to 2 and level 33 is returned, leaving 33 and 34 usable. An
// occupied level restarts the count at 1.
void nivlib(SuperArray& M, std::string_view nom, std::int32_t& level, std::int32_t nfree) {
    std::int32_t run = 1;
    for (std::int32_t l = 35; l >= 0; --l) {
        if (table_exists(M, nom, l)) {
            run = 1;
        } else if (run >= nfree) {
            level = l;
            return;
        } else {
            ++run;
        }
    }
    rt::writef(iinfo("I"), "(/,' %% ERREUR NIVLIB : 0 NIVEAU LIBRE POUR LA S.D. ',A4)", name4(nom));
    stop_error();
}

void tutasd(SuperArray& M, std::span<std::int32_t> entries, std::int32_t nass) {
    // nass comes from a descriptor, so it is limited to the whole entries present: 44 words hold 2
    // entries even if nass says 5. A negative count frees nothing.
    const std::int32_t n =
        std::min<std::int64_t>(nass, static_cast<std::int64_t>(entries.size() / SD_ENTRY_WORDS));
    for (std::int32_t k = 0; k < n; ++k) {
        auto e = entries.subspan(static_cast<std::size_t>(k * SD_ENTRY_WORDS), SD_ENTRY_WORDS);
        tuer(char4(e[0]), M);
        // entries is a view of the caller's list, so the zero is written there. Name, length, type
        // and title remain.
        e[1] = 0;
    }
}

void tuersd(SuperArray& M, std::string_view nom, std::int32_t level, std::int32_t option) {
    const int ip = iinfo("I");
    const bool trace = travai.trace_level() != 0;
    if (trace)
        rt::writef(ip,
                   "(/,1X,78('*'),/,'  DESTRUCTION EN MEMOIRE CENTRALE DE LA ','S.D. ',A4,' ( "
                   "NIVEAU',I3,' OPTION',I3,' )',/,1X,78('*'))",
                   name4(nom), level, option);
    const std::int32_t nomxtb = sd_table_name(nom, level);
    std::int32_t itype = 0, iad = 0, lt = 0, ierr = 0;
    trouve(itype, char4(nomxtb), iad, lt, ierr, M);
    if (iad == 0) return;
    // k counts from 1. Word 1 is the record counter; array i has its name in word 3i-1, its
    // address in 3i and its length in 3i+1.
    auto tab = [&](std::int32_t k) { return M[iad + k - 1]; };
    // Words up to 7 are read below, the size of a table with two arrays. This must come before the
    // loop, which frees array 2 and with it the list of attached names.
    if (option != 0 && lt >= 7) {
        // The attached arrays listed in array 2, as many as descriptor word 32 says.
        const std::int32_t a1 = tab(3), l1 = tab(4), a2 = tab(6), l2 = tab(7);
        if (a1 > 0 && l1 >= SD_DESC_WORDS && a2 > 0 && l2 > 0)
            tutasd(M, M.ints(a2, l2), M[a1 + 31]);
    }
    // (lt + 1) / 3 is the largest i whose name word 3i-1 still lies in the table: lt = 10 gives 3.
    // The table goes last because the names are read from it.
    for (std::int32_t i = 1; i <= (lt + 1) / 3; ++i)
        tuer(char4(tab(3 * i - 1)), M);
    tuer(char4(nomxtb), M);
    if (trace) rt::writef(ip, "(1X,78('*'),/)");
}

void copisd(SuperArray& M, std::string_view nom, std::int32_t nbcopy, std::int32_t level1,
            std::int32_t& nomxtb1, std::int32_t& iad1, std::int32_t level2, std::int32_t& nomxtb2,
            std::int32_t& iad2) {
    const int ip = iinfo("I");
    std::int32_t itype = 0, lt1 = 0, lt2 = 0, ierr = 0;
    nomxtb1 = sd_table_name(nom, level1);
    nomxtb2 = sd_table_name(nom, level2);
    trouve(itype, char4(nomxtb1), iad1, lt1, ierr, M);
    if (iad1 == 0) {
        rt::writef(ip,
                   "(' %% ERREUR COPISD : ',A4,' TABLEAU DE SAUVEGARDE DU',' COMMON DE LA S.D. "
                   "',A4,' NIVEAU ',I5,' ABSENT DES TABLES')",
                   nomxtb1, name4(nom), level1);
        imaldy(M);
        iad2 = 0;
        return;
    }
    trouve(itype, char4(nomxtb2), iad2, lt2, ierr, M);
    // A new table takes the source's size and gets names built with level2, so the copies do not
    // collide with the source arrays.
    if (iad2 == 0) {
        adress(1, char4(nomxtb2), iad2, lt1, M);
        lt2 = lt1;
        auto t2 = M.ints(iad2, lt2);
        std::fill(t2.begin(), t2.end(), 0);
        for (std::int32_t i = 1; i <= lt1 / 3; ++i)
            M[iad2 + 3 * i - 2] = sd_array_name(nom, level2, i);
    } else {
        // An existing table keeps its names and lengths; just the record counter in word 1 is
        // cleared.
        M[iad2] = 0;
        if (lt2 != lt1)
            rt::writef(ip,
                       "(' ** WARNING COPISD : LE TABLEAU ',A4,' N'A PAS LE MEME ','NOMBRE DE "
                       "MOTS : ',I12,' QUE ',A4,' : ',I12)",
                       nomxtb1, lt1, nomxtb2, lt2);
    }
    // Only the arrays that both tables describe.
    const std::int32_t n = std::min({lt1 / 3, lt2 / 3, nbcopy});
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t name1 = M[iad1 + 3 * i - 2];
        std::int32_t a1 = M[iad1 + 3 * i - 1];
        const std::int32_t l1 = M[iad1 + 3 * i];
        std::int32_t t1 = 0, fa = 0, fl = 0;
        // The lookup supplies the type code for the copy as well as a fallback address.
        trouve(t1, char4(name1), fa, fl, ierr, M);
        if (l1 <= 0) continue;
        if (a1 == 0) a1 = fa; // the table had lost the address: the allocator still knows it
        if (a1 == 0) continue;
        // An existing destination never has its length reduced: source 100 and destination 150
        // reserve 150 words, of which 100 are passed to the copy.
        const std::int32_t l2 = std::max(l1, M[iad2 + 3 * i]);
        M[iad2 + 3 * i] = l2;
        std::int32_t a2 = 0, iexist = 0;
        readre(t1, char4(M[iad2 + 3 * i - 2]), a2, l2, M, iexist);
        M[iad2 + 3 * i - 1] = a2;
        trtata(M, a1, a2, l1);
    }
    // The descriptor was copied with the source's level in word 30, so it is corrected here, and
    // the state number in word 31 restarts at 0.
    const std::int32_t d2 = lt2 >= 3 ? M[iad2 + 2] : 0;
    if (d2 > 0 && M.holds(d2, SD_DESC_WORDS)) {
        M[d2 + 29] = level2;
        M[d2 + 30] = 0;
    }
}

} // namespace base
