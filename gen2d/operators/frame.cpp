/*
 * Gives the operators their common handling of a NOPO structure held in M, along with the module
 * banners. restore_nopo or copy_nopo fills the table of addresses and lengths, which nopo_array
 * and nopo_nop2 then turn into checked views of M. record_at decodes one element of NOP5 at a
 * time, and its next field leads to the following one. save_nopo writes a structure out, and
 * destroy_output removes one without taking arrays that the inputs still list.
 */
#include "gen2d/operators/frame.h"

#include <algorithm>
#include <vector>

#include "base/allocator.h"

#include "base/info.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace ops {

namespace {

// A view of 20 words of the shared work area, printed as 20A4, hence 80 characters. The banners
// show whatever title stands there at the time of the call.
std::span<const std::int32_t> title_words() {
    return {&base::trava1.w[1], 20};
}

} // namespace

int printer() {
    return base::iinfo("I");
}

std::int32_t print_level() {
    return base::trava1.bavard();
}

void module_banner(std::string_view routine) {
    rt::writef(printer(), "(1X,78('&'),/,' MODULE ',A,' : ',20A4,/,1X,78('&'))", routine,
               title_words());
}

void module_end(std::string_view routine, bool with_title) {
    if (with_title)
        rt::writef(printer(), "(1X,78('&'),/,' FIN DU MODULE ',A,' : ',20A4,/,1X,78('&'))", routine,
                   title_words());
    else
        rt::writef(printer(), "(1X,78('&'),/,' FIN DU MODULE ',A,/,1X,78('&'))", routine);
}

// An array of length 0 gives an empty span and no error, so callers must look at the size. The
// span is a window on M: writing through it changes the structure itself.
std::span<std::int32_t> nopo_array(base::SuperArray& M, base::Alnopo& table, int i,
                                   std::string_view routine) {
    const std::int32_t len = table.len(i), addr = table.addr(i);
    if (len <= 0) return {};
    if (!M.holds(addr, len)) {
        rt::writef(printer(),
                   "(/,' %% ERREUR ',A,' : LE TABLEAU ',A4,' DE LA S.D. NOPO EST HORS DE M :',"
                   "/,' ADRESSE =',I12,' LONGUEUR =',I12)",
                   routine, table.name(i), addr, len);
        base::stop_error();
    }
    return M.ints(addr, len);
}

Nop2 nopo_nop2(base::SuperArray& M, base::Alnopo& table, std::string_view routine) {
    const auto w = nopo_array(M, table, 2, routine);
    // An absent NOP2 also ends here, as its empty span has fewer than 27 words.
    if (w.size() < 27) {
        rt::writef(printer(), "(/,' %% ERREUR ',A,' : LE TABLEAU NOP2 N''A PAS 27 MOTS :',I6)",
                   routine, static_cast<std::int32_t>(w.size()));
        base::stop_error();
    }
    return Nop2(w.first(27));
}

// Decodes the record at the 1-based position AT: code, NREF, SD, number of nodes, nodes, then the
// points with their count unless NCOPNP is 1, then NREF reference words headed by the kind. A
// triangle at 1 with its own points and NREF = 4 has ipo = 9, iref = 12 and next = 16. On false, R
// may be partly filled and must not be used.
bool record_at(std::span<const std::int32_t> n5, std::int32_t lnop5, std::int32_t ncopnp,
               std::int32_t at, RecordView& r) {
    const std::int64_t last = std::min<std::int64_t>(lnop5, static_cast<std::int64_t>(n5.size()));
    auto word = [&](std::int64_t k) { return n5[static_cast<std::size_t>(k - 1)]; };
    if (at < 1 || at + 3 > last) return false;
    r = RecordView{};
    r.at = at;
    r.code = word(at);
    r.nref = word(at + 1);
    r.sd = word(at + 2);
    r.nno = word(at + 3);
    if (r.nref < 0 || r.nno < 0) return false;
    // Held in 64 bits so that a huge count read from the record cannot overflow before it is
    // compared with last.
    std::int64_t p = static_cast<std::int64_t>(at) + 4 + r.nno; // word after the nodes
    if (ncopnp == 1) {
        r.npo = r.nno;
        r.ipo = at + 4;
    } else {
        if (p > last) return false;
        r.npo = word(p);
        if (r.npo < 0) return false;
        r.ipo = static_cast<std::int32_t>(p + 1);
        p += 1 + r.npo;
    }
    if (r.nref > 0) {
        if (p > last) return false;
        r.iref = static_cast<std::int32_t>(p);
        r.kind = word(p);
        p += r.nref;
    }
    // p is one past the record, so a record ending exactly at last is accepted. This also covers
    // the points and references, of which only the leading word was checked above.
    if (p - 1 > last) return false;
    r.next = static_cast<std::int32_t>(p);
    return true;
}

void record_fault(std::string_view routine, std::int64_t at, std::string_view what) {
    rt::writef(printer(),
               "(/,' %% ERREUR ',A,' :',/,' ENREGISTREMENT INCOHERENT DE NOP5',/,' IA =',I10,"
               "' : ',A)",
               routine, static_cast<long long>(at), what);
    base::stop_error();
}

void restore_nopo(base::SuperArray& M, std::int32_t nf, std::int32_t level, base::Alnopo& table) {
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "NOPO", nf, level, base::sd_table(table), base::NTAB_NOPO, nomxtb, iadxtb);
}

// The copy comes first, as inicsd then sets TABLE from the structure at LEVEL2: afterwards TABLE
// describes the copy.
void copy_nopo(base::SuperArray& M, std::int32_t k, std::int32_t level1, std::int32_t level2,
               base::Alnopo& table) {
    std::int32_t nomxtb1 = 0, iad1 = 0, nomxtb2 = 0, iad2 = 0;
    base::copisd(M, "NOPO", k, level1, nomxtb1, iad1, level2, nomxtb2, iad2);
    base::inicsd(M, "NOPO", level2, base::sd_table(table), base::NTAB_NOPO, nomxtb2, iad2);
}

namespace {

// The names of the attached arrays listed by a descriptor at A0 (L0 words) and an entry list at
// A1 (L1 words).
std::vector<std::int32_t> attached_names(base::SuperArray& M, std::int32_t a0, std::int32_t l0,
                                         std::int32_t a1, std::int32_t l1) {
    std::vector<std::int32_t> names;
    if (l0 < base::SD_DESC_WORDS || !M.holds(a0, l0) || l1 <= 0 || !M.holds(a1, l1)) return names;
    // The count in the descriptor is capped by the entries that the list has room for, so the loop
    // stays inside L1 words.
    const std::int32_t nass = std::min<std::int32_t>(M[a0 + 31], l1 / base::SD_ENTRY_WORDS);
    for (std::int32_t k = 0; k < nass; ++k)
        names.push_back(M[a1 + base::SD_ENTRY_WORDS * k]);
    return names;
}

} // namespace

// Destroys the NOPO structure at LEVEL and, if asked, its attached arrays, except those listed by
// INPUT or SECOND too.
void destroy_output(base::SuperArray& M, std::int32_t level, bool free_attached,
                    base::Alnopo& input, base::Alnopo* second) {
    std::vector<std::int32_t> names;
    if (free_attached) {
        std::int32_t itype = 0, iad = 0, lt = 0, ierr = 0;
        base::trouve(itype, base::char4(base::sd_table_name("NOPO", level)), iad, lt, ierr, M);
        // The names are gathered before tuersd, while the descriptor can still be read. Index iad
        // + 6 is the highest one used, hence the 7 words.
        if (iad > 0 && lt >= 7)
            names = attached_names(M, M[iad + 2], M[iad + 3], M[iad + 5], M[iad + 6]);
        auto kept = attached_names(M, input.addr(0), input.len(0), input.addr(1), input.len(1));
        if (second) {
            const auto more =
                attached_names(M, second->addr(0), second->len(0), second->addr(1), second->len(1));
            kept.insert(kept.end(), more.begin(), more.end());
        }
        // An array listed by an input as well is struck off, or freeing it would pull it from
        // under that input.
        std::erase_if(names,
                      [&](std::int32_t w) { return std::ranges::find(kept, w) != kept.end(); });
    }
    base::tuersd(M, "NOPO", level, 0);
    for (std::int32_t w : names)
        base::tuer(base::char4(w), M);
}

void save_nopo(base::SuperArray& M, std::int32_t nf, std::int32_t level, base::Alnopo& table) {
    std::int32_t nomxtb = 0, iadxtb = 0, nbmots = 0;
    base::sdsauv(M, "NOPO", nf, level, base::sd_table(table), base::NTAB_NOPO, nomxtb, iadxtb,
                 nbmots);
}

} // namespace ops
