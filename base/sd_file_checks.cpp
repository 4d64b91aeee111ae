// Checks of what a structure file says before the readers act on it.
#include "base/sd_file_checks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "base/info.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// Stops the program when the lengths, counts or names read from a structure file could not be used
// to reserve or index M. Each check returns silently when its values pass and otherwise builds a
// reason text for sd_file_fault, which prints routine, unit and record and then stops. The unit is
// printed by absolute value, because direct-access units are passed as negative numbers. The
// checks build on one another: the header check vouches for the length of array 2, the count check
// compares the descriptor's count with that length, and the entry check then walks that many
// entries.
void sd_file_fault(std::string_view routine, std::int32_t nfsd, std::int64_t rec,
                   std::string_view reason) {
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR ',A,' : FICHIER DE LA S.D. DEFECTUEUX, UNITE',I4,"
               "' ENREGISTREMENT',I10,/,4X,A)",
               routine, std::abs(nfsd), static_cast<long long>(rec), reason);
    stop_error();
}

void sd_type_mismatch(std::string_view nom, std::int32_t file_type) {
    rt::writef(iinfo("I"),
               "(1X,' **ERREUR SDLECT:VOUS VOULEZ LIRE UNE S.D DE TYPE ',A4,/,' ALORS QUE LE "
               "FICHIER CONTIENT UNE S.D DE TYPE ',A4)",
               nom, file_type);
    stop_error();
}

// HDR must hold at least NA + 1 words, since the loop reads hdr[1] to hdr[na]. The caller has to
// compare the header's size with its own table first.
void sd_check_header(SuperArray& M, std::string_view routine, std::int32_t nfsd,
                     std::span<const std::int32_t> hdr, std::int32_t na) {
    const std::int32_t nbtab = hdr[0];
    if (nbtab < 0 || nbtab > na)
        sd_file_fault(routine, nfsd, 1,
                      "NBTAB = " + std::to_string(nbtab) + " HORS DE 0 A " + std::to_string(na));
    // The sum is kept in 64 bits because lengths that each fit in M can together pass the 32-bit
    // range.
    std::int64_t total = 0;
    for (std::int32_t i = 1; i <= na; ++i) {
        const std::int32_t l = hdr[static_cast<std::size_t>(i)];
        if (l < 0 || l > M.size())
            sd_file_fault(routine, nfsd, 1,
                          "LONGUEUR DU TABLEAU " + std::to_string(i) + " = " + std::to_string(l) +
                              " HORS DE 0 A " + std::to_string(M.size()));
        total += l;
    }
    if (total > M.size())
        sd_file_fault(routine, nfsd, 1,
                      "LES TABLEAUX DU FICHIER ONT " + std::to_string(total) +
                          " MOTS, PLUS QUE LE SUPER TABLEAU");
    // NA is tested first so that hdr[1] is not read for a table without arrays. The same guard is
    // repeated in the message.
    if (na < 1 || hdr[1] != SD_DESC_WORDS)
        sd_file_fault(routine, nfsd, 1,
                      "DESCRIPTEUR DE " + std::to_string(na < 1 ? 0 : hdr[1]) +
                          " MOTS AU LIEU DE 32");
}

void sd_check_nass(std::string_view routine, std::int32_t nfsd, std::int64_t rec, std::int32_t nass,
                   std::int32_t len2) {
    // Array 2 must hold the NASS entries; words after them (a list whose count was lowered)
    // are kept but not used.
    const bool ok = nass == 0 || (nass > 0 && std::int64_t{nass} * SD_ENTRY_WORDS <= len2);
    // The product is formed in 64 bits, as a huge count from the file would wrap in 32 bits and
    // could seem to fit. A count of 0 passes whatever the length of array 2.
    if (!ok)
        sd_file_fault(routine, nfsd, rec,
                      "NOMBRE DE TABLEAUX ASSOCIES " + std::to_string(nass) +
                          " INCOMPATIBLE AVEC LA LONGUEUR " + std::to_string(len2) +
                          " DU TABLEAU 2");
}

void sd_check_entries(SuperArray& M, std::string_view routine, std::int32_t nfsd, std::int64_t rec,
                      std::span<const std::int32_t> entries, std::int32_t nass,
                      std::span<const std::int32_t> table_names) {
    std::set<std::int32_t> taken(table_names.begin(), table_names.end());
    taken.insert(ichar4(":XTB"));
    taken.insert(ichar4(":LOP"));
    // The saved table that the restore stores afterwards: array 1's name with '%' in place of
    // its index character.
    if (!table_names.empty()) taken.insert(incapa(char4(table_names[0]), '%', 4));
    // A name listed again (a table added anew to a structure that already carried it) is one
    // array: it is accepted with the same type and length, which reserve it again in place.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> listed;
    std::int64_t total = 0;
    for (std::int32_t k = 0; k < nass; ++k) {
        // Word 0 of an entry is the name, word 2 the length and word 3 the type. Word 1, the
        // address, is not examined here because letasd overwrites it.
        auto e = entries.subspan(static_cast<std::size_t>(k) * SD_ENTRY_WORDS, SD_ENTRY_WORDS);
        const std::string which =
            "TABLEAU ASSOCIE " + std::to_string(k + 1) + " (" + char4(e[0]) + ") : ";
        if (e[2] < 0 || e[2] > M.size())
            sd_file_fault(routine, nfsd, rec,
                          which + "LONGUEUR " + std::to_string(e[2]) + " HORS DE 0 A " +
                              std::to_string(M.size()));
        if (taken.count(e[0]) != 0) sd_file_fault(routine, nfsd, rec, which + "NOM DEJA PRIS");
        const auto [at, fresh] = listed.try_emplace(e[0], e[3], e[2]);
        // A repeated name adds its length once: two entries of one name with type 1 and 10 words
        // make a total of 10, not 20. The same name with 12 words the second time is a fault.
        if (fresh) {
            total += e[2];
        } else if (at->second != std::make_pair(e[3], e[2])) {
            sd_file_fault(routine, nfsd, rec,
                          which + "NOM DEJA PRIS AVEC UN AUTRE TYPE OU UNE AUTRE LONGUEUR");
        }
    }
    if (total > M.size())
        sd_file_fault(routine, nfsd, rec,
                      "LES TABLEAUX ASSOCIES ONT " + std::to_string(total) +
                          " MOTS, PLUS QUE LE SUPER TABLEAU");
}

} // namespace base
