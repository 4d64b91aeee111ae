// Direct-access files of structures: page transfers, the table of known units and the direct
// paths of the save and restore.
#include "base/sd_direct.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/sd_file_checks.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace base {

// Kept by unit: the page length in 4-byte words, the highest known record, and the record count
// found by ouvdir. A page length of 0 marks an unknown unit. The transfer routines take their
// length from here, so ouvdir must come first.
Comdir comdir;

void comdir_clear() {
    for (int k = 1; k <= 100; ++k)
        comdir[k] = 0;
}

namespace {

// The unit of a file argument; a unit above 99 is fault 1.
int unit_of(std::int32_t nfsd) {
    // Widened to 64 bits before abs, since the smallest 32-bit integer has no positive
    // counterpart. The sign of the unit is ignored.
    const std::int64_t u = std::abs(std::int64_t{nfsd});
    if (u > 99) mesdir(nfsd, 99, 0, 1);
    return static_cast<int>(u);
}

std::span<const std::byte> as_bytes(std::span<const std::int32_t> w) {
    return std::as_bytes(w);
}
std::span<std::byte> as_bytes(std::span<std::int32_t> w) {
    return std::as_writable_bytes(w);
}

// A transfer the run-time library refused: message and plain stop.
[[noreturn]] void io_fault(std::string_view routine, int u, std::int32_t irec) {
    rt::writef(iinfo("I"), "(/,' %% ERREUR ',A,' : UNITE',I4,' ENREGISTREMENT',I10,' : ',A)",
               routine, u, irec, rt::iomsg());
    stop_error();
}

void forget(int u) {
    comdir.lpage(u) = comdir.nrmax(u) = comdir.nr0(u) = 0;
}

} // namespace

// ICODE picks the detail line and is also handed to arret. V1 is the limit for code 1; for code 3,
// V1 is the buffer length and V2 the page length.
void mesdir(std::int32_t nfsd, std::int32_t v1, std::int32_t v2, std::int32_t icode) {
    const int ip = iinfo("I");
    rt::writef(ip, "(/,' ERREUR ACCES DIRECT NUMERO',I3,/,4X,'NUMERO D'UNITE DU FICHIER',I12)",
               icode, static_cast<long long>(std::abs(std::int64_t{nfsd})));
    if (icode == 1) rt::writef(ip, "(4X,'CE NUMERO EST SUPERIEUR A',I12)", v1);
    if (icode == 3)
        rt::writef(ip,
                   "(4X,'DANS LE S.P. ECPDIR, LONGUEUR DU BUFFER =',I12,/,4X,'< LONGUEUR D'UNE "
                   "PAGE =',I12)",
                   v1, v2);
    rt::writef(6, "(/)");
    arret(icode);
}

// Counts the records by probing, so the cost grows with the file. A positive IREC returns at once
// and leaves NREC unchanged.
void retpag(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t>, std::int32_t,
            std::int32_t& nrec) {
    const int u = unit_of(nfsd);
    if (irec > 0) return;
    // Read one word of records 1, 2, 3, ... until a read fails.
    std::int32_t n = 0;
    std::array<std::byte, 4> w{};
    // With three records, reads 1 to 3 succeed, read 4 fails and the count is 3. The bound on n
    // keeps n + 1 from overflowing.
    while (n < INT32_MAX && rt::read_direct(u, n + 1, w) == 0)
        ++n;
    nrec = n;
}

// Gives the page length in words and the record count of a unit, opening it if needed. After a
// fresh count NR0 and NRMAX are equal; later writes raise only the kept NRMAX, while NR0 stays at
// the count found here.
void ouvdir(std::int32_t nfsd, std::int32_t& nr0, std::int32_t& lpage, std::int32_t& nrmax) {
    const int u = unit_of(nfsd);
    rt::Inquiry q;
    if (comdir.lpage(u) != 0) {
        // Known: still valid while the unit stays open with the same record length on the same
        // file; a unit closed and reopened since is counted afresh, so that it never works with
        // a stale page length or record count. A unit handed out again for another file of the
        // same record length shows itself by a record count other than the one kept.
        if (rt::inquire(u, q) == 0 && q.opened && q.access == "DIRECT" &&
            q.recl == 4 * comdir.lpage(u)) {
            std::int32_t n = 0;
            retpag(nfsd, 0, {}, 0, n);
            if (n == comdir.nrmax(u)) {
                lpage = comdir.lpage(u);
                nrmax = comdir.nrmax(u);
                nr0 = comdir.nr0(u);
                return;
            }
        }
        forget(u);
    }
    q = {};
    if (rt::inquire(u, q) != 0 || !q.opened) {
        ouvris(u, " ", "OLD,DIRECT", SD_DEFAULT_RECL);
        // Inquired again because the first answer describes the unit before ouvris was called.
        q = {};
        rt::inquire(u, q);
    }
    // A record under 4 bytes would give a page length of 0, which is the mark of an unknown unit.
    if (!q.opened || q.access != "DIRECT" || q.recl < 4) {
        rt::writef(iinfo("I"),
                   "(/,' %% ERREUR OUVDIR : L''UNITE',I4,' N''EST PAS OUVERTE EN ACCES DIRECT')",
                   u);
        stop_error();
    }
    std::int32_t n = 0;
    retpag(nfsd, 0, {}, 0, n);
    comdir.lpage(u) = q.recl / 4;
    comdir.nrmax(u) = n;
    comdir.nr0(u) = n;
    lpage = comdir.lpage(u);
    nrmax = nr0 = n;
}

// Writes at most one page, or less if the buffer is shorter. The highest record is raised only
// after the write has succeeded, so ecpdir can rely on it to tell new records from existing ones.
void ecrdir(std::int32_t nfsd, std::int32_t irec, std::span<const std::int32_t> buf) {
    const int u = unit_of(nfsd);
    const std::size_t lp = static_cast<std::size_t>(std::max(comdir.lpage(u), 0));
    if (rt::write_direct(u, irec, as_bytes(buf.first(std::min(lp, buf.size())))) != 0)
        io_fault("ECRDIR", u, irec);
    comdir.nrmax(u) = std::max(comdir.nrmax(u), irec);
}

void lecdir(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t> buf) {
    const int u = unit_of(nfsd);
    const std::size_t lp = static_cast<std::size_t>(std::max(comdir.lpage(u), 0));
    if (rt::read_direct(u, irec, as_bytes(buf.first(std::min(lp, buf.size())))) != 0)
        io_fault("LECDIR", u, irec);
}

// Reads only the start of a record: the smallest of N, the buffer and the page. With N = 29 and a
// page of 512 words, 29 words are moved and the rest is ignored.
void lepdir(std::int32_t nfsd, std::int32_t irec, std::span<std::int32_t> buf, std::int32_t n) {
    const int u = unit_of(nfsd);
    const std::size_t lp = static_cast<std::size_t>(std::max(comdir.lpage(u), 0));
    const std::size_t k = std::min({static_cast<std::size_t>(std::max(n, 0)), buf.size(), lp});
    if (rt::read_direct(u, irec, as_bytes(buf.first(k))) != 0) io_fault("LEPDIR", u, irec);
}

// Writes part of a record by rebuilding the whole page in PAGE and writing that, so the caller
// must lend a work area of at least one page. Its previous content is lost.
void ecpdir(std::int32_t nfsd, std::int32_t irec, std::span<const std::int32_t> buf, std::int32_t n,
            std::int32_t lbuf, std::span<std::int32_t> page) {
    const int u = unit_of(nfsd);
    const std::int32_t lp = comdir.lpage(u);
    if (lbuf < lp) mesdir(nfsd, lbuf, lp, 3);
    if (page.size() < static_cast<std::size_t>(lp))
        mesdir(nfsd, static_cast<std::int32_t>(page.size()), lp, 3);
    auto p = page.first(static_cast<std::size_t>(std::max(lp, 0)));
    // The rest of an existing record is kept; a new record gets zeros after the data.
    if (comdir.nrmax(u) < irec || rt::read_direct(u, irec, as_bytes(p)) != 0)
        std::fill(p.begin(), p.end(), 0);
    const std::size_t k =
        std::min({static_cast<std::size_t>(std::max(n, 0)), buf.size(), p.size()});
    // With a page of 512 words and N = 100, the first 100 words come from BUF and the other 412
    // stay as read or zeroed above.
    std::copy_n(buf.begin(), k, p.begin());
    if (rt::write_direct(u, irec, as_bytes(std::span<const std::int32_t>(p))) != 0)
        io_fault("ECPDIR", u, irec);
    comdir.nrmax(u) = std::max(comdir.nrmax(u), irec);
}

// Moves LON words between M, from address IADR, and the records that follow NREC; a negative MODE
// writes, any other reads. NREC comes back as the last record used, so successive calls lay arrays
// one after another, each starting on a new page.
void estasf(SuperArray& M, std::int32_t iadr, std::int32_t lon, std::int32_t mode,
            std::int32_t nfsd, std::int32_t lpage, std::int32_t& nrec) {
    if (lpage <= 0) {
        rt::writef(iinfo("I"), "(/,' %% ERREUR ESTASF : LONGUEUR DE PAGE',I12,' POUR L''UNITE',I4)",
                   lpage, unit_of(nfsd));
        stop_error();
    }
    std::int32_t ilop = 0, iexist = 0;
    // Work page that ecpdir needs for an incomplete last page; it is released at the end of the
    // call.
    readre(1, ":LOP", ilop, lpage, M, iexist);
    std::int64_t pos = iadr;
    // With LON = 1300 and a page of 512, two full pages and a rest of 276 words take three
    // records. A zero or negative length takes none.
    const std::int32_t full = lon > 0 ? lon / lpage : 0, rest = lon > 0 ? lon % lpage : 0;
    for (std::int32_t k = 0; k < full; ++k) {
        ++nrec;
        if (mode < 0)
            ecrdir(nfsd, nrec, M.ints(pos, lpage));
        else
            lecdir(nfsd, nrec, M.ints(pos, lpage));
        pos += lpage;
    }
    if (rest > 0) {
        ++nrec;
        // The last page is incomplete, so only REST words of M may be touched: a full-page
        // transfer would run past the end of the array.
        if (mode < 0)
            ecpdir(nfsd, nrec, M.ints(pos, rest), rest, lpage, M.ints(ilop, lpage));
        else
            lepdir(nfsd, nrec, M.ints(pos, rest), rest);
    }
    tuer(":LOP", M);
}

namespace {

// The page must hold the header and the first 29 words of the descriptor.
bool page_fits(std::int32_t lpage, std::int32_t lxtb) {
    // Both bounds serve sd_read_direct: a header that fits in one page puts the descriptor at
    // record 2, and the first 29 words of that record are then read in a single transfer.
    return lpage >= 29 && lpage >= lxtb;
}

std::string page_text(std::int32_t lpage, std::int32_t lxtb) {
    return "PAGE DE " + std::to_string(lpage) + " MOTS, IL EN FAUT AU MOINS " +
           std::to_string(std::max(29, lxtb));
}

} // namespace

// The order on the file is the header, the descriptor (array 1), the list of attached arrays
// (array 2) with those arrays, then arrays 3 to NBTAB. Nothing on the file marks where an array
// starts, so sd_read_direct must follow exactly the same order and the same skipping of empty
// arrays.
void sd_write_direct(SuperArray& M, std::int32_t nfsd, std::span<std::int32_t> xtb,
                     std::int32_t ntab, std::int32_t ixtb, std::int32_t lxtb, std::int32_t nbtab,
                     std::int32_t& nbmots) {
    SdTable x(xtb, ntab, "SDECRI");
    std::int32_t nrec = 0, nr0 = 0, lpage = 0, nrmax = 0;
    ouvdir(nfsd, nr0, lpage, nrmax);
    if (!page_fits(lpage, lxtb)) {
        rt::writef(iinfo("I"), "(/,' %% ERREUR SDECRI : UNITE',I4,' : ',A)", std::abs(nfsd),
                   page_text(lpage, lxtb));
        stop_error();
    }
    estasf(M, ixtb, lxtb, -1, nfsd, lpage, nrec);
    nbmots = lxtb;
    estasf(M, x.addr(1), x.len(1), -1, nfsd, lpage, nrec);
    nbmots += x.len(1);
    // The word at offset 31 of the descriptor is the number of attached arrays. When it is not
    // positive, array 2 is not written at all, and the reader makes the same test.
    const std::int32_t nass = M[x.addr(1) + 31];
    if (nass > 0) {
        estasf(M, x.addr(2), x.len(2), -1, nfsd, lpage, nrec);
        nbmots += x.len(2);
        ectasd(M, nfsd, lpage, nrec, M.ints(x.addr(2), x.len(2)), nass, nbmots);
    }
    for (std::int32_t i = 3; i <= nbtab; ++i) {
        if (x.len(i) <= 0) continue;
        estasf(M, x.addr(i), x.len(i), -1, nfsd, lpage, nrec);
        nbmots += x.len(i);
    }
    // The first word of the table keeps the last record used.
    x(1) = nrec;
}

// Reads back what sd_write_direct wrote. The type and the header are checked before the
// structure's own arrays are created, and each length is checked against the file before its array
// is read.
void sd_read_direct(SuperArray& M, std::int32_t nfsd, std::string_view nom,
                    std::span<std::int32_t> xtb, std::int32_t ntab) {
    SdTable x(xtb, ntab, "SDLECT");
    const std::int32_t na = x.na(), lxtb = 2 * na + 1;
    std::int32_t nrec = 0, nr0 = 0, lpage = 0, nrmax = 0, iexist = 0;
    ouvdir(nfsd, nr0, lpage, nrmax);
    if (!page_fits(lpage, lxtb)) sd_file_fault("SDLECT", nfsd, 1, page_text(lpage, lxtb));
    // The smallest valid file has two records, one for the header and one for the descriptor.
    if (nrmax < 2)
        sd_file_fault("SDLECT", nfsd, nrmax + 1,
                      "LE FICHIER N'A QUE " + std::to_string(nrmax) + " ENREGISTREMENTS");
    std::array<std::int32_t, 29> head{};
    lepdir(nfsd, 2, head, 29);
    // The 29th word of the descriptor holds the structure type as four characters packed in an
    // integer.
    if (head[28] != ichar4(nom)) sd_type_mismatch(name4(nom), head[28]);
    if (na < 1) sd_file_fault("SDLECT", nfsd, 1, "TABLE DE LA S.D. SANS TABLEAU");

    // Before each transfer: the pages it needs must be in the file.
    auto pages = [&](std::int64_t len) { return len > 0 ? (len + lpage - 1) / lpage : 0; };
    // NREC is captured by reference, so each check counts from the current position in the file.
    auto need = [&](std::int64_t len) {
        if (nrec + pages(len) > nrmax)
            sd_file_fault("SDLECT", nfsd, nrmax + 1,
                          "LE FICHIER N'A QUE " + std::to_string(nrmax) +
                              " ENREGISTREMENTS, IL EN FAUT " + std::to_string(nrec + pages(len)));
    };
    x(1) = 0;
    std::int32_t ixtb = 0;
    readre(1, ":XTB", ixtb, lxtb, M, iexist);
    estasf(M, ixtb, lxtb, 0, nfsd, lpage, nrec);
    sd_check_header(M, "SDLECT", nfsd, M.ints(ixtb, lxtb), na);
    // The header holds NBTAB, then NA lengths, then NA codes passed to readre. With NA = 3 it has
    // 7 words: the lengths at offsets 1 to 3 and the codes at 4 to 6.
    for (std::int32_t i = 1; i <= na; ++i)
        x.len(i) = M[ixtb + i];
    const std::int32_t nbtab = M[ixtb];

    need(x.len(1));
    readre(1, char4(x.name(1)), x.addr(1), x.len(1), M, iexist);
    estasf(M, x.addr(1), x.len(1), 0, nfsd, lpage, nrec);
    const std::int32_t nass = M[x.addr(1) + 31];
    // A table with a single array has no room for a list, so its list length is given as 0.
    sd_check_nass("SDLECT", nfsd, nrec, nass, na >= 2 ? x.len(2) : 0);
    if (nass > 0) {
        need(x.len(2));
        readre(1, char4(x.name(2)), x.addr(2), x.len(2), M, iexist);
        estasf(M, x.addr(2), x.len(2), 0, nfsd, lpage, nrec);
        std::vector<std::int32_t> names;
        for (std::int32_t i = 1; i <= na; ++i)
            names.push_back(x.name(i));
        auto entries = M.ints(x.addr(2), x.len(2));
        // The entries come from the file, so they are checked before their lengths are summed and
        // before letasd uses them.
        sd_check_entries(M, "SDLECT", nfsd, nrec, entries, nass, names);
        std::int64_t attached = 0;
        for (std::int32_t k = 0; k < nass; ++k)
            attached += pages(entries[static_cast<std::size_t>(k) * SD_ENTRY_WORDS + 2]);
        // Each attached array starts on its own page, so pages are summed, not words. The total
        // goes back to words because need divides again: 5 pages of 512 are passed as 2560 words
        // and count as 5.
        need(attached * lpage);
        // letasd is not given the record position as an argument: it passes through the first word
        // of the table, stored before the call and taken back after it.
        x(1) = nrec;
        letasd(M, nfsd, lpage, xtb, entries, nass);
        nrec = x(1);
    } else if (na >= 2) {
        // No attached array: the list is not on the file and is not in memory either.
        x.len(2) = 0;
    }
    for (std::int32_t i = 3; i <= nbtab; ++i) {
        if (x.len(i) <= 0) continue;
        need(x.len(i));
        readre(M[ixtb + na + i], char4(x.name(i)), x.addr(i), x.len(i), M, iexist);
        estasf(M, x.addr(i), x.len(i), 0, nfsd, lpage, nrec);
    }
    // Arrays after NBTAB are not on the file: they are created with the length from the header,
    // but no record is read and NREC does not move.
    for (std::int32_t i = nbtab + 1; i <= na; ++i)
        if (x.len(i) > 0)
            readre(M[ixtb + na + i], char4(x.name(i)), x.addr(i), x.len(i), M, iexist);
    // The header copy is released only here, because the loops above still take the codes for
    // readre from it.
    tuer(":XTB", M);
    x(1) = nrec;
}

} // namespace base
