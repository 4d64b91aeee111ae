// The reference-transfer rules of an MA23 block, after its option REF: which 2D numbers give
// which numbers to the sub-domains, faces, edges and vertices of the stacked elements, over
// which sections; read from a command file or asked and written into the command file being
// prepared.
#include <algorithm>
#include <array>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen3d/layer_stacking.h"
#include "gen3d/layer_words.h"
#include "runtime/format.h"

namespace gen3d {

namespace {

// Fills a rule table from a dialogue of keywords, one table entry per transferred number. refcow
// looks the keyword up in rule_words, gets the range of sections and the old and new numbers, and
// appends to the table until a FIN answer. The same reads serve two modes: with write nonzero they
// are prompted for and echoed to unit, otherwise they are taken silently. ma23rf later applies the
// entries in table order, so a later rule can overwrite the number set by an earlier one.
struct RuleWord {
    std::string_view word;
    // The case that apply_prism and apply_segment switch on. FASU and FAIN share 0 because they
    // differ only in their section, and GLOB alone is negative.
    std::int32_t type;
};
// FA is compared on its 2 characters (FASU, FAIN), the others on their 4.
constexpr std::array<RuleWord, 14> rule_words = {{{"SDSD", 1},
                                                  {"SDFA", 2},
                                                  {"ARFA", 3},
                                                  {"ARAR", 4},
                                                  {"ARAF", 5},
                                                  {"POAR", 6},
                                                  {"POPO", 7},
                                                  {"POPA", 8},
                                                  {"FASU", 0},
                                                  {"FAIN", 0},
                                                  {"GLOB", -1},
                                                  {"SDFP", 10},
                                                  {"SDPA", 11},
                                                  {"SDPO", 12}}};

} // namespace

// New rules go after those already in the table, since the count is not cleared on entry. lines
// grows by one for each record written to unit.
void refcow(RuleTable& rules, std::int32_t nbcou, std::int32_t unit, std::int32_t write,
            std::int32_t& lines) {
    const bool w = write != 0;
    const int imp = base::iinfo("I");
    auto say = [&](std::string_view text) {
        if (w) rt::writef(imp, "(A)", text);
    };
    // The read happens in both modes; only the prompt depends on w.
    auto ask = [&](std::string_view prompt) {
        say(prompt);
        return gen2d::read_int();
    };
    if (w) rt::writef(imp, "(/,A,/)", " ** TRANSFERTS DES REFERENCES ET SOUS DOMAINES ** ");
    for (;;) {
        say(" MOT CLE  ( OU HELP ) ?  ");
        const std::string answer = read_word(100);
        const std::string key = answer.substr(0, 4);
        // The table is searched before the FIN test, which accepts any answer starting with F and
        // would otherwise swallow FASU and FAIN.
        const auto found = std::find_if(rule_words.begin(), rule_words.end(),
                                        [&](const RuleWord& r) { return r.word == key; });
        if (found != rule_words.end()) {
            const bool fasu = key == "FASU", fain = key == "FAIN", glob = key == "GLOB";
            std::int32_t s1 = 0, s2 = 0;
            if (fasu || fain) {
                // The section is implied: FASU takes the top one, nbcou, and FAIN the bottom one,
                // 0.
                s1 = s2 = fasu ? nbcou : 0;
            } else {
                if (w) rt::writef(imp, "(A)", " ** INTERVALLE DE SECTIONS A CONSIDERER : ");
                for (;;) {
                    s1 = ask(" SECTION INFERIEURE                (I) NSINF");
                    s2 = ask(" SECTION SUPERIEURE                (I) NSSUP");
                    // A negative s2 needs no test here: s1 is at least 0 once this passes, so s2 <
                    // s1 catches it.
                    if (s1 < 0 || s1 > nbcou || s2 > nbcou) {
                        if (w)
                            rt::writef(imp, "(' %% ERREUR : LA SECTION DOIT VARIER DE 0 A ',I6)",
                                       nbcou);
                    } else if (s2 < s1) {
                        say(" %% ERREUR : LA SECTION SUPERIEURE DOIT ETRE PLUS > OU = A LA "
                            "SECTION INFERIEURE.");
                    } else {
                        break;
                    }
                }
            }
            std::int32_t pairs = 1;
            // The count is asked only in the dialogue. Each pair is then written as a full record
            // with its own keyword and sections, so a command file gives one pair per keyword.
            if (w && !glob && !fasu && !fain)
                pairs = ask(" NOMBRE DE NUMEROS 2D A TRANSFERER (I) NBRE2D");
            // A count of zero or less still makes one rule.
            for (std::int32_t k = 0; k < std::max(pairs, 1); ++k) {
                if (rules.count >= MAX_RULES) {
                    rt::writef(imp, "(' %% ERREUR REFCOW : PLUS DE ',I6,' TRANSFERTS DE NUMEROS')",
                               MAX_RULES);
                    base::stop_error();
                }
                Rule& r = rules.rule[static_cast<std::size_t>(rules.count++)];
                // With sections 1 to 3, ARFA and the numbers 7 and 9, the entry ends as {1, 3, 3,
                // 7, 9}. GLOB keeps both numbers at 0, as it copies the 2D references themselves.
                r = {s1, s2, found->type, 0, 0};
                if (glob) {
                    if (w)
                        rt::writef(unit, "(1X,A4,4I6,T41,'$ TYPE : DE .. A .. , BIDON , BIDON')",
                                   key, s1, s2, 0, 0);
                } else if (fasu || fain) {
                    // Type 0 does not compare a 2D number, so -1 only fills the field.
                    r.numold = -1;
                    r.numnew = ask(" NUMERO A AFFECTER                 (I) NUMNEW");
                    if (w)
                        rt::writef(unit, "(1X,A4,I6,T41,'$ TYPE : NUMERO AFFECTE ')", key,
                                   r.numnew);
                } else {
                    r.numold = ask(" NUMERO A CONSIDERER               (I) NUMOLD");
                    r.numnew = ask(" NUMERO A AFFECTER                 (I) NUMNEW");
                    if (w)
                        rt::writef(unit,
                                   "(1X,A4,4I6,T41,'$ TYPE : DE .. A .. , .. 2D DONNE .. 3D')", key,
                                   s1, s2, r.numold, r.numnew);
                }
                if (w) ++lines;
            }
        } else if (answer.compare(0, 3, "FIN") == 0 || answer[0] == 'F') {
            if (w) {
                rt::writef(unit, "(1X,A)", answer);
                ++lines;
            }
            return;
        } else if (answer.compare(0, 11, "ANNULE_TOUT") == 0 ||
                   answer.compare(0, 6, "ANNULE") == 0) {
            // The cancelled records stay in unit and the cancellation is added after them, so
            // reading the file back repeats both steps.
            if (w) {
                rt::writef(unit, "(1X,A)", answer);
                ++lines;
            }
            // The longer word is tested first because ANNULE is its prefix. ANNULE takes back one
            // entry, which is only the last pair when a keyword gave several.
            if (answer.compare(0, 11, "ANNULE_TOUT") == 0)
                rules.count = 0;
            else
                rules.count = std::max(rules.count - 1, 0);
            say(" >> OK");
        } else if (key == "HELP") {
            const std::string rest = answer.substr(4);
            const auto first = rest.find_first_not_of(' ');
            // HELP followed by blanks only opens the REFERENCE topic; other text after it is the
            // topic.
            help("H", "LAYRMX", first == std::string::npos ? "REFERENCE" : rest.substr(first));
        } else if (w) {
            rt::writef(imp, "(A)", " %% ERREUR REFCOW : MAUVAIS CHOIX");
        }
    }
}

} // namespace gen3d
