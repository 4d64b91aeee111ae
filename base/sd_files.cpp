// Saving and restoring structures on sequential unformatted files, and finding them in M.
#include "base/sd_files.h"

#include <algorithm>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_direct.h"
#include "base/sd_file_checks.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace base {

namespace {

// Writes one record: the count word, then the words.
void write_counted(std::string_view routine, std::int32_t nfsd, std::int32_t count,
                   std::span<const std::int32_t> words) {
    // The count word lets read_counted compare the record with the length announced in the header.
    // An empty array still gives a record, holding just the count 0.
    rt::RecordWriter w;
    w.put(count).put(words);
    const int st = w.write(nfsd);
    if (st != 0) {
        rt::writef(iinfo("I"), "(/,' %% ERREUR ',A,' : ECRITURE IMPOSSIBLE, UNITE',I4,' : ',A)",
                   routine, nfsd, rt::iomsg());
        stop_error();
    }
}

// Reads the next record, REC of the file, into DST: its count word must say DST's length and
// the record must hold that many words.
void read_counted(std::string_view routine, std::int32_t nfsd, std::int64_t rec,
                  std::span<std::int32_t> dst) {
    std::vector<std::byte> bytes;
    const int st = rt::read_unformatted(nfsd, bytes);
    // A negative status means end of file, a positive one a read error; the message tells them
    // apart.
    if (st != 0)
        sd_file_fault(routine, nfsd, rec,
                      std::string(st < 0 ? "FIN DE FICHIER" : "ENREGISTREMENT ILLISIBLE") + " : " +
                          rt::iomsg());
    rt::RecordReader r(bytes);
    std::int32_t count = 0;
    if (r.get(count) != 0) sd_file_fault(routine, nfsd, rec, "ENREGISTREMENT SANS MOT DE COMPTE");
    // Compared in 64 bits with sign, so that a negative count word cannot turn into a large
    // unsigned number that matches a size.
    if (count != static_cast<std::int64_t>(dst.size()))
        sd_file_fault(routine, nfsd, rec,
                      "MOT DE COMPTE " + std::to_string(count) + " AU LIEU DE " +
                          std::to_string(dst.size()));
    // Only whole words count, so 4 words and 3 bytes are 4 words. A longer record is accepted and
    // its surplus ignored.
    if (r.remaining() / 4 < dst.size())
        sd_file_fault(routine, nfsd, rec,
                      "ENREGISTREMENT DE " + std::to_string(r.remaining() / 4) +
                          " MOTS PLUS COURT QUE SON MOT DE COMPTE " + std::to_string(count));
    r.get(dst);
}

// Word K of array IA of the structure in M, 0 when the array holds no such word.
std::int32_t word_of(SuperArray& M, SdTable& x, std::int32_t ia, std::int64_t k) {
    // K counts from 1: with the array at address 101, word 32 is M[132]. sdrech tests the result
    // mostly with "> 0", so an absent word reads as "that optional array is not needed".
    if (ia > x.na()) return 0;
    const std::int64_t a = x.addr(ia), l = x.len(ia);
    if (a <= 0 || k < 1 || k > l || !M.holds(a + k - 1, 1)) return 0;
    return M[a + k - 1];
}

// The attached-array list lies in array 2. Without an address the result is an empty span, placed
// at address 1 so that no address 0 is used, and the loops over entries then do nothing.
std::span<std::int32_t> entries_of(SuperArray& M, SdTable& x) {
    return M.ints(x.addr(2) > 0 ? x.addr(2) : 1, x.addr(2) > 0 ? x.len(2) : 0);
}

// A structure about to be written must make a file that its reader accepts.
void check_for_writing(SuperArray& M, SdTable& x, std::string_view nom) {
    const int ip = iinfo("I");
    const std::string n4 = name4(nom);
    // The descriptor must lie in M before sdecri reads word 32 from it, and array 2 must exist in
    // the table because its length is used next. Lengths of 0 are allowed; negative ones are
    // refused below.
    if (x.na() < 2 || x.len(1) != SD_DESC_WORDS || !M.holds(x.addr(1), SD_DESC_WORDS)) {
        rt::writef(ip, "(/,' %% ERREUR SDECRI : LA S.D. ',A4,' A UN DESCRIPTEUR DE',I9,' MOTS')",
                   n4, x.na() < 1 ? 0 : x.len(1));
        stop_error();
    }
    for (std::int32_t i = 1; i <= x.na(); ++i) {
        if (x.len(i) < 0) {
            rt::writef(
                ip, "(/,' %% ERREUR SDECRI : LA S.D. ',A4,' A UN TABLEAU',I4,' DE LONGUEUR',I12)",
                n4, i, x.len(i));
            stop_error();
        }
    }
}

// The same rule as sd_check_nass applies on reading. It is separate from check_for_writing because
// NASS can be read from the descriptor only after that check has passed.
void check_nass_for_writing(std::string_view nom, std::int32_t nass, std::int32_t len2) {
    if (nass < 0 || (nass > 0 && std::int64_t{nass} * SD_ENTRY_WORDS > len2)) {
        rt::writef(iinfo("I"),
                   "(/,' %% ERREUR SDECRI : LA S.D. ',A4,' A',I9,' TABLEAUX ASSOCIES POUR UN "
                   "TABLEAU 2 DE',I9,' MOTS')",
                   name4(nom), nass, len2);
        stop_error();
    }
}

} // namespace

// Writes the file first, if there is one, then saves the table in memory through saucsd. With NFSD
// = 0 nothing is written and NBMOTS stays 0.
void sdsauv(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::int32_t level,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nomxtb,
            std::int32_t& iadxtb, std::int32_t& nbmots) {
    nbmots = 0;
    if (nfsd != 0) sdecri(M, nfsd, nom, xtb, ntab, nbmots);
    saucsd(M, nom, level, xtb, ntab, nomxtb, iadxtb);
}

// The table is set up by inicsd, then filled either from the file or, for NFSD = 0, from the
// arrays already in M. saucsd comes last because only then does the table hold the final addresses
// and lengths.
void sdrest(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::int32_t level,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nomxtb,
            std::int32_t& iadxtb) {
    inicsd(M, nom, level, xtb, ntab, nomxtb, iadxtb);
    if (nfsd != 0)
        sdlect(M, nfsd, nom, xtb, ntab);
    else
        sdrech(M, nom, nfsd, xtb, ntab);
    saucsd(M, nom, level, xtb, ntab, nomxtb, iadxtb);
}

// Builds the header in the work array ":XTB", checks the structure, then writes it by pages (NFSD
// < 0) or as sequential records (NFSD > 0). The header holds NBTAB, NA lengths and NA type codes:
// for NA = 6 it has 13 words, with lengths at offsets 1 to 6 and codes at 7 to 12.
void sdecri(SuperArray& M, std::int32_t nfsd, std::string_view nom, std::span<std::int32_t> xtb,
            std::int32_t ntab, std::int32_t& nbmots) {
    SdTable x(xtb, ntab, "SDECRI");
    const std::int32_t na = x.na(), lxtb = 2 * na + 1;
    std::int32_t ixtb = 0, iexist = 0, nbtab = 0;
    readre(1, ":XTB", ixtb, lxtb, M, iexist);
    // Arrays beyond those the type gives codes to are recorded as integer arrays.
    M[ixtb] = 0;
    for (std::int32_t i = 1; i <= na; ++i) {
        M[ixtb + i] = x.len(i);
        M[ixtb + na + i] = 1;
    }
    // Must follow the loop above: sddesc gets the span of type codes, and codes it sets replace
    // the default 1.
    sddesc(M, M.ints(ixtb + na + 1, na), nfsd, nom, xtb, ntab, nbtab, 1);
    M[ixtb] = nbtab;
    check_for_writing(M, x, nom);
    // Word 32 of the descriptor, at offset 31, is the number of attached arrays.
    const std::int32_t nass = M[x.addr(1) + 31];
    check_nass_for_writing(nom, nass, x.len(2));
    const std::int32_t last = std::min(nbtab, na);

    if (nfsd < 0) {
        // The direct path does its own layout and word count; the work array has to be released
        // here too, since this branch returns early.
        sd_write_direct(M, nfsd, xtb, ntab, ixtb, lxtb, last, nbmots);
        tuer(":XTB", M);
        return;
    }
    if (rt::rewind(nfsd) != 0) {
        rt::writef(iinfo("I"), "(/,' %% ERREUR SDECRI : ECRITURE IMPOSSIBLE, UNITE',I4,' : ',A)",
                   nfsd, rt::iomsg());
        stop_error();
    }
    std::int32_t nrec = 0;
    nbmots = 0;
    // Each record adds its count word to NBMOTS, so an array of 10 words adds 11. ectasd counts
    // its words itself, but the records it writes are added to nrec by the caller.
    auto put = [&](std::int32_t addr, std::int32_t len) {
        write_counted("SDECRI", nfsd, len, M.ints(len > 0 ? addr : 1, len));
        ++nrec;
        nbmots += len + 1;
    };
    // sdlect reads in exactly this order: header, descriptor, array 2, the attached arrays, then
    // arrays 3 onwards. A change here needs the same change there.
    put(ixtb, lxtb);
    put(x.addr(1), x.len(1));
    if (nass > 0) {
        put(x.addr(2), x.len(2));
        // ectasd advances its page counter only on direct units, so nothing is taken from it here.
        std::int32_t unused = 0;
        ectasd(M, nfsd, 0, unused, entries_of(M, x), nass, nbmots);
        nrec += nass;
    }
    // An empty array gets no record. The reader knows this from the length 0 in the header and
    // skips it likewise.
    for (std::int32_t i = 3; i <= last; ++i)
        if (x.len(i) > 0) put(x.addr(i), x.len(i));
    tuer(":XTB", M);
    // The first table word keeps the number of records: with 2 attached arrays and 2 later
    // non-empty arrays it is 2 + 1 + 2 + 2 = 7. sdlect arrives at the same number.
    x(1) = nrec;
}

void sdlect(SuperArray& M, std::int32_t nfsd, std::string_view nom, std::span<std::int32_t> xtb,
            std::int32_t ntab) {
    std::int32_t nbtab = 0;
    // The empty span means that no type codes are asked for; on reading they come from the file's
    // header.
    sddesc(M, {}, nfsd, nom, xtb, ntab, nbtab, -1);
    if (nfsd < 0) {
        sd_read_direct(M, nfsd, nom, xtb, ntab);
        return;
    }
    SdTable x(xtb, ntab, "SDLECT");
    const std::int32_t na = x.na();
    if (rt::rewind(nfsd) != 0)
        sd_file_fault("SDLECT", nfsd, 1, "REMBOBINAGE IMPOSSIBLE : " + rt::iomsg());

    // Record 1: its count word is the length of the header; nothing is reserved before the
    // record is known to hold that many words.
    std::vector<std::byte> bytes;
    const int st = rt::read_unformatted(nfsd, bytes);
    if (st != 0)
        sd_file_fault("SDLECT", nfsd, 1,
                      std::string(st < 0 ? "FIN DE FICHIER" : "ENREGISTREMENT ILLISIBLE") + " : " +
                          rt::iomsg());
    rt::RecordReader r1(bytes);
    std::int32_t lxtb = 0;
    if (r1.get(lxtb) != 0) sd_file_fault("SDLECT", nfsd, 1, "ENREGISTREMENT SANS MOT DE COMPTE");
    // The count is bounded before it is cast to an unsigned size or used to reserve space.
    if (lxtb < 1 || lxtb > M.size())
        sd_file_fault("SDLECT", nfsd, 1,
                      "MOT DE COMPTE " + std::to_string(lxtb) + " HORS DE 1 A " +
                          std::to_string(M.size()));
    if (r1.remaining() / 4 < static_cast<std::size_t>(lxtb))
        sd_file_fault("SDLECT", nfsd, 1,
                      "ENREGISTREMENT DE " + std::to_string(r1.remaining() / 4) +
                          " MOTS PLUS COURT QUE SON MOT DE COMPTE " + std::to_string(lxtb));
    // A header larger than any free block of M is a fault of the file, not of the allocator.
    std::int32_t ipos = 0, lmax = 0;
    maxtam(M, ipos, lmax);
    if (lxtb > lmax)
        sd_file_fault("SDLECT", nfsd, 1,
                      "MOT DE COMPTE " + std::to_string(lxtb) + " PLUS GRAND QUE LA PLACE LIBRE " +
                          std::to_string(lmax));
    std::int32_t ixtb = 0, iexist = 0;
    readre(1, ":XTB", ixtb, lxtb, M, iexist);
    // Continues after the count word already taken from the record, so the span receives NBTAB,
    // the lengths and the codes.
    r1.get(M.ints(ixtb, lxtb));

    // Record 2, the descriptor, tells the type of the file before its header is judged.
    if (na < 1) sd_file_fault("SDLECT", nfsd, 1, "TABLE DE LA S.D. SANS TABLEAU");
    // The descriptor length is the fixed constant, not the header's value, because the header has
    // not been checked yet.
    readre(1, char4(x.name(1)), x.addr(1), SD_DESC_WORDS, M, iexist);
    read_counted("SDLECT", nfsd, 2, M.ints(x.addr(1), SD_DESC_WORDS));
    const std::int32_t ftype = M[x.addr(1) + 28];
    if (ftype != ichar4(nom)) sd_type_mismatch(name4(nom), ftype);
    // A table of 4 arrays needs 9 header words. This must come before sd_check_header, which
    // indexes by NA, and before the type codes are used, which reach up to offset 2 * NA.
    if (lxtb != 2 * na + 1)
        sd_file_fault("SDLECT", nfsd, 1,
                      "EN-TETE DE " + std::to_string(lxtb) + " MOTS POUR UNE TABLE DE " +
                          std::to_string(na) + " TABLEAUX (" + std::to_string(2 * na + 1) +
                          " MOTS)");
    sd_check_header(M, "SDLECT", nfsd, M.ints(ixtb, lxtb), na);

    // The file's lengths replace those of the caller's table; the reservations below rely on them.
    for (std::int32_t i = 1; i <= na; ++i)
        x.len(i) = M[ixtb + i];
    nbtab = M[ixtb];
    // Counts the header and descriptor already read. On this path the first table word counts
    // records, while rec is the number of the last record read, used in fault messages.
    x(1) = 2;
    std::int64_t rec = 2;
    const std::int32_t nass = M[x.addr(1) + 31];
    sd_check_nass("SDLECT", nfsd, 2, nass, na >= 2 ? x.len(2) : 0);
    if (nass > 0) {
        readre(1, char4(x.name(2)), x.addr(2), x.len(2), M, iexist);
        read_counted("SDLECT", nfsd, ++rec, M.ints(x.addr(2), x.len(2)));
        std::vector<std::int32_t> names;
        for (std::int32_t i = 1; i <= na; ++i)
            names.push_back(x.name(i));
        // Has to precede letasd, which reserves by the names and lengths of these entries. A clash
        // with an array of the structure would otherwise reserve that array anew under another
        // length.
        sd_check_entries(M, "SDLECT", nfsd, rec, entries_of(M, x), nass, names);
        x(1) += nass + 1;
        letasd(M, nfsd, 0, xtb, entries_of(M, x), nass);
        // letasd numbers its own records, so rec is moved past them here. With 2 attached arrays,
        // array 2 is record 3, they are records 4 and 5, and the next array is record 6.
        rec += nass;
    } else if (na >= 2) {
        // No attached array: the list is not on the file and is not in memory either.
        x.len(2) = 0;
    }
    // NBTAB is at most NA after the header check, so the table and the type codes are indexed
    // within bounds.
    for (std::int32_t i = 3; i <= nbtab; ++i) {
        if (x.len(i) <= 0) continue;
        readre(M[ixtb + na + i], char4(x.name(i)), x.addr(i), x.len(i), M, iexist);
        read_counted("SDLECT", nfsd, ++rec, M.ints(x.addr(i), x.len(i)));
        x(1) += 1;
    }
    // Arrays beyond NBTAB have no record on the file. Those with a positive length are still
    // reserved, but nothing is read into them.
    for (std::int32_t i = nbtab + 1; i <= na; ++i)
        if (x.len(i) > 0)
            readre(M[ixtb + na + i], char4(x.name(i)), x.addr(i), x.len(i), M, iexist);
    tuer(":XTB", M);
}

// Completes the table from arrays already in M, without reading a file. Arrays 1 and 3 are located
// first, because the descriptor gives the count of attached arrays and words of array 3 decide
// which later arrays must exist.
void sdrech(SuperArray& M, std::string_view nom, std::int32_t nfsd, std::span<std::int32_t> xtb,
            std::int32_t ntab) {
    const int ip = iinfo("I");
    const std::string n4 = name4(nom);
    if (nfsd != 0) {
        rt::writef(ip,
                   "('  %% ERREUR SDRECH: LE SP EST ACTIVE AVEC UN NUMERO',' DE FICHIER NON NUL "
                   "POUR LA S.D  ',A4)",
                   n4);
        arret(88);
    }
    SdTable x(xtb, ntab, "SDRECH");
    auto incomplete = [&]() {
        rt::writef(ip,
                   "('  %% ERREUR SDRECH: UN DES TABLEAUX DE LA SD ',A4,' N'EST PAS EN MEMOIRE "
                   "CENTRALE')",
                   n4);
        imaldy(M);
        arret(88);
    };
    // For a required array: a missing name gets the default for its index, and an address already
    // in the table is kept without a search. If the search leaves the address at 0, the structure
    // is reported as incomplete.
    auto locate = [&](std::int32_t i) {
        if (i > x.na()) incomplete();
        if (x.name(i) == 0) x.name(i) = sd_default_name(nom, i);
        if (x.addr(i) == 0) {
            std::int32_t itype = 0, ierr = 0;
            trouve(itype, char4(x.name(i)), x.addr(i), x.len(i), ierr, M);
        }
        if (x.addr(i) == 0) incomplete();
    };
    // For an array that may be absent: the length is set to 0 when it is not found, so that the
    // table does not announce words that have no address.
    auto locate_if_present = [&](std::int32_t i) {
        if (x.name(i) == 0) x.name(i) = sd_default_name(nom, i);
        if (x.addr(i) != 0) return;
        std::int32_t itype = 0, ierr = 0;
        trouve(itype, char4(x.name(i)), x.addr(i), x.len(i), ierr, M);
        if (x.addr(i) == 0) x.len(i) = 0;
    };
    locate(1);
    locate(3);
    const std::int32_t nass = word_of(M, x, 1, 32);
    if (nass > 0) {
        locate(2);
        // Array 2 must be located before this, as entries_of would otherwise give an empty list
        // and no attached array would be looked up.
        retasd(M, nfsd, entries_of(M, x), nass);
    }
    auto w = [&](std::int64_t k) { return word_of(M, x, 3, k); };
    const std::int32_t na = x.na();
    const int t = sd_type_index(nom);
    const std::string_view tn = t >= 0 ? sd_type_names[static_cast<std::size_t>(t)] : "";
    // Array 4 onwards is required unless the type's rule below says otherwise; a type without a
    // rule needs every one of them. An array with want = false is not searched for and its table
    // entry is left as it was.
    for (std::int32_t i = 4; i <= na; ++i) {
        bool want = true;
        if (tn == "NOPO") {
            // Array 4 is required only if word 25 of array 3 is positive. Arrays 5 and 6 become
            // optional when words 22 and 26 respectively are not.
            want = i != 4 || w(25) > 0;
            // A mesh without points has no coordinates, one without elements no records:
            // they are found when they exist, and their absence is no fault.
            if ((i == 5 && w(22) <= 0) || (i == 6 && w(26) <= 0)) {
                locate_if_present(i);
                continue;
            }
        } else if (tn == "MPLR") {
            want = i != 6 || w(7) > 0;
        } else if (tn == "MUA ") {
            want = i != 6 || w(12) > 0;
        } else if (tn == "VVPR") {
            want = i != 5 || w(7) > 0;
        } else if (tn == "MAIL") {
            want = (i != 10 && i != 11) || w(7) > 0;
        } else if (tn == "AMAT") {
            want = !(i == 6 && w(6) == 0) && !(i == 7 && w(9) == 0);
        } else if (tn == "BDCL") {
            // Only arrays 4 to 7 can be required: the first two by word 2, the other two by word
            // 3. Higher indices are not searched for.
            want = ((i == 4 || i == 5) && w(2) > 0) || ((i == 6 || i == 7) && w(3) > 0);
        } else if (tn == "FORC" || tn == "MILI") {
            // Word I - 3 of array 3 governs array I, so word 1 stands for array 4 and word 8 for
            // array 11. Arrays above 11 are not searched for.
            want = i <= 11 && w(i - 3) > 0;
        } else if (tn == "TABM" || tn == "CTFR") {
            incomplete();
        }
        if (want) locate(i);
    }
    // With 3 arrays or fewer the loop above does not run, so the refusal of these two types is
    // repeated here.
    if (na <= 3 && (tn == "TABM" || tn == "CTFR")) incomplete();
}

// Writes the attached arrays in list order, from the address in word 1 of each entry and with the
// length in word 2. A sequential unit gets one counted record per array; a direct unit gets pages,
// with NREC carried on from array to array. Ten words add 11 to NBMOTS in the first case and 10 in
// the second.
void ectasd(SuperArray& M, std::int32_t nfsd, std::int32_t lpage, std::int32_t& nrec,
            std::span<std::int32_t> entries, std::int32_t nass, std::int32_t& nbmots) {
    if (nass <= 0 || nfsd == 0) return;
    // The count is limited to the entries that the span really holds, so a short list cannot be
    // overrun.
    const std::int32_t n =
        std::min<std::int64_t>(nass, static_cast<std::int64_t>(entries.size() / SD_ENTRY_WORDS));
    for (std::int32_t k = 0; k < n; ++k) {
        auto e = entries.subspan(static_cast<std::size_t>(k) * SD_ENTRY_WORDS, SD_ENTRY_WORDS);
        if (nfsd > 0) {
            write_counted("ECTASD", nfsd, e[2], M.ints(e[2] > 0 ? e[1] : 1, e[2]));
            nbmots += e[2] + 1;
        } else {
            estasf(M, e[1], e[2], -1, nfsd, lpage, nrec);
            nbmots += e[2];
        }
    }
}

// Reserves each listed array in M with the name, type and length of its entry, then fills it. The
// entries must have passed sd_check_entries on the sequential path, since their lengths are used
// here without another test.
void letasd(SuperArray& M, std::int32_t nfsd, std::int32_t lpage, std::span<std::int32_t> xtb,
            std::span<std::int32_t> entries, std::int32_t nass) {
    const std::int32_t n =
        std::min<std::int64_t>(nass, static_cast<std::int64_t>(entries.size() / SD_ENTRY_WORDS));
    // On a sequential file the attached arrays follow records 1 to 3.
    std::int64_t rec = 4;
    for (std::int32_t k = 0; k < n; ++k) {
        auto e = entries.subspan(static_cast<std::size_t>(k) * SD_ENTRY_WORDS, SD_ENTRY_WORDS);
        std::int32_t iadr = 0, iexist = 0;
        readre(e[3], char4(e[0]), iadr, e[2], M, iexist);
        // The address read from the file belonged to the M of the run that wrote it; it is
        // replaced by the place reserved now.
        e[1] = iadr;
        if (nfsd > 0) {
            // An empty array is read as well: its record holds the count 0 and must be consumed to
            // stay in step with the file.
            read_counted("LETASD", nfsd, rec++, M.ints(e[2] > 0 ? iadr : 1, e[2]));
        } else if (nfsd < 0 && !xtb.empty()) {
            // Mode 0 reads. The first table word serves as the page counter, so estasf goes on
            // from where the previous array ended; without a table there is no counter and nothing
            // is read.
            estasf(M, iadr, e[2], 0, nfsd, lpage, xtb[0]);
        }
    }
}

// Looks up in M the attached arrays whose entry has no address yet; entries with an address are
// left unchanged.
void retasd(SuperArray& M, std::int32_t, std::span<std::int32_t> entries, std::int32_t nass) {
    const std::int32_t n =
        std::min<std::int64_t>(nass, static_cast<std::int64_t>(entries.size() / SD_ENTRY_WORDS));
    for (std::int32_t k = 0; k < n; ++k) {
        auto e = entries.subspan(static_cast<std::size_t>(k) * SD_ENTRY_WORDS, SD_ENTRY_WORDS);
        if (e[1] != 0) continue;
        // An entry of length 0 lists an empty array, which need not be in memory.
        const bool empty = e[2] == 0;
        std::int32_t itype = 0, ierr = 0;
        trouve(itype, char4(e[0]), e[1], e[2], ierr, M);
        if (e[1] == 0 && empty) {
            e[2] = 0;
            continue;
        }
        // A missing array of non-zero length stops the run, as its entry would otherwise keep
        // address 0 with a length that promises data.
        if (e[1] == 0) {
            rt::writef(iinfo("I"), "(' %% ERREUR RETASD :UN TABLEAU ASSOCIE N EST PAS EN M.C')");
            imaldy(M);
            stop_error();
        }
    }
}

} // namespace base
