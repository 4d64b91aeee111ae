// Unit numbers and file opening.
#include "base/file_units.h"

#include <array>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace base {

namespace {

constexpr int FIRST_UNIT = 10;
constexpr int LAST_UNIT = 99;
// The longest word of the table, UNFORMATTED, has 11 letters; the same width pads the words in the
// printed messages.
constexpr std::size_t WORD_LENGTH = 11;
constexpr std::size_t NAME_LENGTH = 80;

// The specifier words and their categories: 1 status, 2 access, 3 form, 4 blank handling.
struct SpecWord {
    std::string_view word;
    int category;
};
constexpr std::array<SpecWord, 10> SPEC_WORDS = {{{"OLD", 1},
                                                  {"NEW", 1},
                                                  {"SCRATCH", 1},
                                                  {"UNKNOWN", 1},
                                                  {"SEQUENTIAL", 2},
                                                  {"DIRECT", 2},
                                                  {"FORMATTED", 3},
                                                  {"UNFORMATTED", 3},
                                                  {"NULL", 4},
                                                  {"ZERO", 4}}};

// The four category slots, each blank or one word of the table.
using Slots = std::array<std::string, 4>;

// Puts a word read from the list into its slot; false for a word not in the table (the empty
// word included) or for a category already given.
bool fill_slot(Slots& slots, const std::string& word) {
    // The comparison is exact, so a word in lower case is unknown. A category may be given once
    // only: "OLD,OLD" is refused like "OLD,NEW".
    for (const SpecWord& s : SPEC_WORDS) {
        if (word != s.word) continue;
        std::string& slot = slots[static_cast<std::size_t>(s.category - 1)];
        if (!slot.empty()) return false;
        slot = word;
        return true;
    }
    return false;
}

// Reads the specifier list into the slots; blanks are ignored wherever they stand.
bool read_specs(std::string_view specs, Slots& slots) {
    // A blank list has to be accepted here, because the last call below would be given an empty
    // word and would refuse it.
    if (rt::len_trim(specs) == 0) return true;
    std::string word;
    for (char c : specs) {
        if (c == ' ') continue;
        if (c == ',') {
            if (!fill_slot(slots, word)) return false;
            word.clear();
            continue;
        }
        word += c;
        // Twelve letters match no word of the table, so the reading stops at once.
        if (word.size() > WORD_LENGTH) return false;
    }
    // The last word has no comma after it. A list that ends in a comma, such as "OLD,", therefore
    // brings an empty word here and is refused.
    return fill_slot(slots, word);
}

void fill_defaults(Slots& slots) {
    // The order matters: the default form depends on the access, so slot 2 must be filled before
    // slot 3. "DIRECT" alone gives UNFORMATTED, a blank list gives FORMATTED.
    if (slots[0].empty()) slots[0] = "UNKNOWN";
    if (slots[1].empty()) slots[1] = "SEQUENTIAL";
    if (slots[2].empty()) slots[2] = slots[1] == "SEQUENTIAL" ? "FORMATTED" : "UNFORMATTED";
    if (slots[3].empty()) slots[3] = "NULL";
}

} // namespace

void trunit(std::int32_t& iunit) {
    for (int u = FIRST_UNIT; u <= LAST_UNIT; ++u) {
        // A unit that fails any step of the probe is skipped rather than reported. As nothing
        // stays open, two calls with no open in between can return the same number.
        rt::Inquiry q;
        if (rt::inquire(u, q) != 0 || q.opened) continue;
        rt::OpenSpec scratch;
        scratch.status = "SCRATCH";
        if (rt::open(u, scratch) != 0) continue;
        if (rt::close(u, "DELETE") != 0) continue;
        iunit = u;
        return;
    }
    rt::writel(iinfo("I"), " %%  ERREUR TRUNIT : IL N'Y A PLUS ", "D'ETIQUETTE LIBRE",
               " ENTRE 10 ET 99");
    tilt();
}

void ouvrir(std::int32_t unit, std::string_view file, std::string_view specs, std::int32_t recl,
            std::int32_t& iostat) {
    Slots slots;
    if (!read_specs(specs, slots)) {
        // A bad list ends the call before any open is tried, and this message does not depend on
        // BAVARD.
        rt::writef(iinfo("I"), "(/,' OUVRIR : ERREUR DANS LA LISTE DE SPECIFIEURS : ',A,/)", specs);
        iostat = -1;
        return;
    }
    fill_defaults(slots);

    // Characters after the 80th are dropped without a message. The padded form serves the
    // messages; the name is trimmed again for the open.
    const std::string name =
        rt::pad(file.substr(0, std::min(file.size(), NAME_LENGTH)), NAME_LENGTH);
    std::array<std::string, 4> words;
    for (std::size_t k = 0; k < 4; ++k)
        words[k] = rt::pad(slots[k], WORD_LENGTH);

    if (iinfo("BAVARD") > 6)
        rt::writef(iinfo("I"),
                   "(/,' OUVRIR : OUVERTURE DU FICHIER :',/,1X,A,/,4(1X,A),/,' UNIT =',I12,"
                   "'   RECL =',I12,/)",
                   name, words[0], words[1], words[2], words[3], unit, recl);

    rt::OpenSpec spec;
    spec.file = std::string(rt::trim(name));
    spec.status = slots[0];
    // A non-zero record length overrides the access word: "SEQUENTIAL" with RECL 512 is opened as
    // DIRECT. The messages still print the word from the list or its default.
    if (recl == 0) {
        spec.access = slots[1];
    } else {
        spec.access = "DIRECT";
        spec.recl = recl;
    }
    spec.form = slots[2] == "FORMATTED" ? "FORMATTED" : "UNFORMATTED";
    // Blank handling concerns formatted input only, so the word is left out of an unformatted
    // open.
    if (spec.form == "FORMATTED") spec.blank = slots[3];
    iostat = rt::open(unit, spec);

    // BAVARD 0 silences the report only; the caller still receives the status in IOSTAT.
    if (iostat != 0 && iinfo("BAVARD") != 0) {
        perrorc("OUVRIR: Erreur open");
        rt::writef(iinfo("I"),
                   "(/,' OUVRIR : ERREUR A L'OUVERTURE DU FICHIER :',/,1X,A,/,4(1X,A),/,"
                   "' UNIT =',I12,'   RECL =',I12,'   IOSTAT =',I12,/)",
                   name, words[0], words[1], words[2], words[3], unit, recl, iostat);
    }
}

void ouvris(std::int32_t unit, std::string_view file, std::string_view specs, std::int32_t recl) {
    std::int32_t iostat = 0;
    ouvrir(unit, file, specs, recl, iostat);
    if (iostat != 0) arret(iostat);
}

} // namespace base
