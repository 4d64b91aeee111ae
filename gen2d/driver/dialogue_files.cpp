// The file routines of the dialogue: a command file opened with old lines, the lines of
// another file read and copied, and the attached arrays of a data structure asked and written.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/sd_types.h"
#include "base/typed_answers.h"
#include "gen2d/driver/dialogue.h"
#include "gen2d/driver/dialogue_internal.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/typed_readers.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/io_items.h"
#include "runtime/units.h"

namespace gen2d {

using namespace dlg; // NOLINT: the dialogue's own helpers

namespace {

constexpr std::size_t line_chars = 80;

// Whether the line REC starts with the keyword that ends a command file (FIN or F, quoted or
// not), as the interpreter takes the first four characters of its keyword answer.
bool ends_command_file(std::string_view rec) {
    std::size_t k = rec.find_first_not_of(' ');
    if (k == std::string_view::npos) return false;
    std::string word;
    if (rec[k] == '\'') {
        const std::size_t close = rec.find('\'', k + 1);
        word =
            std::string(rec.substr(k + 1, close == std::string_view::npos ? close : close - k - 1));
    } else {
        while (k < rec.size() && std::isalnum(static_cast<unsigned char>(rec[k])))
            word += rec[k++];
    }
    const std::string key = rt::pad(word, 4);
    return key == "FIN " || key == "F   ";
}

} // namespace

bool savdat(std::int32_t unit, std::string_view name) {
    std::string rec;
    if (rt::read_record_columns(unit, rec, line_chars) != rt::IO_OK) {
        rt::rewind(unit);
        return false;
    }
    rt::writef(printer(), "(' %%  LE FICHIER N''EST PAS VIDE ! : ',A)", name);
    say(" --  FAUT-IL LE VIDER (OUI-NON) ?");
    if (yes_word()) {
        rt::rewind(unit);
        return false;
    }
    // The old lines are kept up to their end keyword: lines written after it would never be
    // executed, so the new ones take its place (the first line is the title, never a keyword).
    std::int64_t line = 1, end_line = 0;
    while (rt::read_record_columns(unit, rec, line_chars) == rt::IO_OK) {
        ++line;
        if (end_line == 0 && ends_command_file(rec)) end_line = line;
    }
    const std::int64_t keep = end_line == 0 ? line : end_line - 1;
    rt::rewind(unit);
    for (std::int64_t k = 1; k < keep; ++k)
        rt::read_record_columns(unit, rec, 0);
    // The last line kept is written again in place: the file ends there, with its end of line
    // even when the old file had none, so that the next line does not run on into it.
    std::string last;
    rt::read_record(unit, last);
    rt::backspace(unit);
    rt::write_record(unit, last);
    return true;
}

void lirfic(std::int32_t unit, std::int32_t impre, std::int32_t first, std::int32_t last,
            std::int32_t ligne1, std::int32_t ligne2, std::span<char> buf) {
    std::string rec;
    for (std::int32_t k = 1; k < first; ++k)
        if (rt::read_record_columns(unit, rec, 0) != rt::IO_OK) break;
    const std::int64_t lines = static_cast<std::int64_t>(buf.size() / line_chars);
    for (std::int32_t k = first; k <= last && k - first < lines; ++k) {
        if (rt::read_record_columns(unit, rec, line_chars) != rt::IO_OK) rec.clear();
        const std::string text = rt::pad(rec, line_chars);
        std::memcpy(buf.data() + static_cast<std::size_t>(k - first) * line_chars, text.data(),
                    line_chars);
        if (impre > 0 && k >= ligne1 && k <= ligne2)
            rt::writef(printer(), "(1X,I4,' : ',A)", k, text);
    }
    rt::rewind(unit);
}

void ecrfic(std::int32_t unit, std::int32_t impre, std::int32_t first, std::int32_t ligne1,
            std::int32_t ligne2, std::span<const char> buf) {
    const std::int64_t lines = static_cast<std::int64_t>(buf.size() / line_chars);
    for (std::int32_t k = std::max(ligne1, first); k <= ligne2 && k - first < lines; ++k) {
        const std::string_view text(buf.data() + static_cast<std::size_t>(k - first) * line_chars,
                                    line_chars);
        rt::writef(unit, "(A)", text);
        if (impre > 0) rt::writef(printer(), "(1X,A)", text);
    }
}

LireResult dlg::lire_lines(base::SuperArray& M, std::int32_t unit, std::string& name,
                           std::int32_t details, const LireTexts& texts,
                           bool (*copy)(base::SuperArray&)) {
    LireResult r;
    if (details != 0) rt::writef(printer(), texts.name_help);
    say(" --  IMPRE NOMFIC ?");
    std::int32_t impre = ask_int();
    name.assign(72, ' ');
    base::libcar(name);
    std::int32_t from = 0;
    base::trunit(from);
    std::int32_t status = 0;
    base::ouvrir(from, name, "OLD", 0, status);
    if (status != 0) {
        if (!texts.open_failed.empty()) rt::writef(printer(), texts.open_failed);
        return r;
    }
    r.opened = true;

    std::int32_t n = 0;
    std::string rec;
    while (rt::read_record_columns(from, rec, 0) == rt::IO_OK)
        ++n;
    rt::rewind(from);
    if (n == 0) {
        say(" %% LE FICHIER EST VIDE");
        rt::close(from);
        return r;
    }
    rt::writef(printer(), texts.count, n);
    std::int32_t ligne1 = 0, ligne2 = 0;
    if (impre != 0) {
        if (details != 0) rt::writef(printer(), texts.lines_help);
        say(" --  LIGNE1 LIGNE2 ?");
        ligne1 = std::max(ask_int(), 1);
        ligne2 = std::min(ask_int(), n);
    }
    std::int32_t illu = 0, iexist = 0;
    base::readre(4, ":LLU", illu, words_of(n, 20), M, iexist);
    lirfic(from, impre, 1, n, ligne1, ligne2, M.chars(illu, std::int64_t{20} * n));
    rt::close(from);

    if (!copy(M)) {
        base::tuer(":LLU", M);
        return r;
    }
    if (details != 0) rt::writef(printer(), texts.copy_help);
    say(" --  IMPRE LIGNE1 LIGNE2 ?");
    impre = ask_int();
    ligne1 = ask_int();
    ligne2 = ask_int();
    // Lines outside the file are brought back to it, and the copy is then shown.
    if (ligne1 < 1) {
        ligne1 = 1;
        impre = std::max(impre, 1);
    }
    if (ligne2 > n) {
        ligne2 = n;
        impre = std::max(impre, 1);
    }
    ecrfic(unit, impre, 1, ligne1, ligne2, M.chars(illu, std::int64_t{20} * n));
    base::tuer(":LLU", M);
    r.copied = true;
    r.lines = std::max(ligne2 - ligne1 + 1, 0);
    return r;
}

namespace {

// The words of a table of type NTYTAB and NBVAR values.
std::int64_t table_words(std::int32_t ntytab, std::int32_t nbvar) {
    if (ntytab == 4) return (std::int64_t{nbvar} + 3) / 4;
    if (ntytab == 5 || ntytab == 6) return 2 * std::int64_t{nbvar};
    return nbvar;
}

// One text answer into NWORDS words (blank-padded), between quotes with BEFORE and AFTER
// inside them, for a line where the opening quote stands at column 3. An answer whose quotes,
// doubled, would carry the closing one beyond column 72 is asked again.
std::string quoted_answer(std::int64_t nwords, std::string_view before, std::string_view after) {
    for (;;) {
        std::vector<std::int32_t> words(static_cast<std::size_t>(std::max<std::int64_t>(nwords, 1)),
                                        base::ichar4("    "));
        lectut(4, words, static_cast<std::int32_t>(words.size()));
        std::string text(before);
        for (std::int64_t k = 0; k < nwords; ++k)
            text += base::char4(words[static_cast<std::size_t>(k)]);
        text += after;
        const std::string q = quoted_fit(text.empty() ? " " : text, 3);
        if (!q.empty()) return q;
        say(" %% LE TEXTE NE TIENT PAS SUR LA LIGNE ( APOSTROPHES DOUBLEES ) : REDONNER LE TEXTE");
    }
}

// One value of a table of type NTYTAB, read and laid out in the format of its type.
std::string table_value(std::int32_t ntytab) {
    switch (ntytab) {
    case 2: {
        // One column wider than E12.6E2, so that a negative value keeps its digits.
        const float r = ask_real();
        return "  " + r_field(r, "(E13.6E2)");
    }
    case 3: {
        std::int32_t l = 0;
        liblog(l);
        return std::string("  ") + (l != 0 ? "T" : "F");
    }
    case 5: {
        double d = 0;
        librdp(d);
        // Beyond two exponent digits D20.9 drops its letter, and "0.1+301" would read back as
        // a sum: such a value is written with its letter, three exponent digits and one digit
        // before the point (the reader keeps a literal below 1E301 by its integer digits).
        const std::string v = r_field(d, "(D20.9)");
        return "  " + (v.find('D') == std::string::npos ? r_field(d, "(1P,E20.9E3)") : v);
    }
    case 6: {
        float c[2] = {0, 0};
        libcsp(c);
        return "  " + r_field(c[0], "(E18.9E2)") + r_field(c[1], "(E18.9E2)");
    }
    default:
        return "  " + i_field(ask_int());
    }
}

} // namespace

void litab(base::SuperArray& M, std::int32_t ntab, std::int32_t unit, std::string_view sdname,
           std::int32_t& nlines) {
    rt::writef(printer(), "(' NOMBRE DE TABLEAUX ASSOCIES A LA S.D. ',A4,' : ',I6)", sdname, ntab);
    if (ntab == 0) return;
    say(" POUR CHAQUE TABLEAU DECRIT :");
    say("   SON NOM                  (A)  NOMTAB ");
    say("   SON TYPE ( 1 A 6 )       (I)  NTYTAB ");
    say("   **  ENTIER 1 , SP  2 , DP  5 , LOGIQUE  3 , CHARACTER 4...");
    say("   **  EN THERMIQUE  : SIMPLE PRECISION => TYPE 2");
    say("   **  EN ELASTICITE : DOUBLE PRECISION => TYPE 5");
    say("   SON NOMBRE DE VARIABLES  (I)  NBVAR ");
    std::vector<std::int32_t> names;
    for (std::int32_t t = 1; t <= ntab; ++t) {
        rt::writef(printer(), "(' **  TABLEAU ',I6,'  ASSOCIE A LA S.D. ',A4)", t, sdname);
        for (;;) {
            std::int32_t count = 0;
            CommandFile file(unit, count);
            say(" --  NOMTAB  NTYTAB   NBVAR  ? ");
            std::int32_t nom = 0;
            lectu1(4, std::span<std::int32_t>(&nom, 1));
            const std::int32_t ntytab = ask_int();
            const std::int32_t nbvar = ask_int();
            const std::string nomtab = base::char4(nom);
            // What the interpreter would refuse is asked again: a second table of one name, a
            // type it cannot read (7), a negative count, a text that does not fit on its line.
            if (std::find(names.begin(), names.end(), nom) != names.end()) {
                rt::writef(printer(), "(' %% ERREUR LITAB : LE TABLEAU ',A4,' EST DEJA DECRIT')",
                           nomtab);
                continue;
            }
            if (ntytab == 7 || nbvar < 0 || (ntytab == 4 && nbvar > 68)) {
                rt::writef(printer(),
                           "(' %% ERREUR LITAB : NTYTAB =',I6,' ET NBVAR =',I6,' NON ADMIS',/,"
                           "'    ( TYPE 7 IMPOSSIBLE, NBVAR >= 0, AU PLUS 68 CARACTERES )')",
                           ntytab, nbvar);
                continue;
            }
            const std::int64_t nwords = table_words(ntytab, nbvar);
            file.line(with_comment("  " + quoted(nomtab) + "  " + i_field(ntytab) + "  " +
                                       i_field(nwords),
                                   "$ NOM TYPE NBREMOT"));
            rt::writef(printer(), "(' **  LES VARIABLES DU TABLEAU ',A4)", nomtab);
            if (ntytab == 4) {
                rt::writef(printer(), "(' --  DONNER LES ',I6,' CARACTERES DU TABLEAU ?')", nbvar);
                say("  ' " + std::string(static_cast<std::size_t>(nbvar), '-') + "'");
                // The words alone between the quotes, as the table holds them.
                file.line("  " + quoted_answer(nwords, "", "") + "   ");
            } else {
                for (std::int32_t k = 1; k <= nbvar; ++k) {
                    rt::writef(printer(), "(1X,' --  ',A4,'(',I6,') = ? ')", nomtab, k);
                    std::string ref(3, ' ');
                    rt::writei(ref, "(I3)", k);
                    file.line(with_comment(table_value(ntytab), "$ " + nomtab + "(" + ref + ")"));
                }
            }
            rt::writef(printer(), "(' **  COMMENTAIRES SUR LE TABLEAU ',A4)", nomtab);
            say("        (60 CARACTERES MAXI ENTRE ')");
            file.line(with_comment("  " + quoted_answer(15, " ", "  "), "$ CONTENU", 70));
            rt::writef(printer(),
                       "(' --  REDONNER LES CARACTERISTIQUES DE CE TABLEAU :',A4,"
                       "' (OUI-NON) ?')",
                       nomtab);
            if (yes_word()) {
                remove_lines(unit, count);
                continue;
            }
            names.push_back(nom);
            nlines += count;
            break;
        }
    }
    (void)M;
}

} // namespace gen2d
