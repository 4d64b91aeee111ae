// The reader's own commands: the stack of input units (push, pop), the printer and trace
// redirections, the identifiers, the control commands, the settings query and the traceback
// of the files being read.
#include <algorithm>
#include <string>

#include "base/file_units.h"
#include "base/info.h"
#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace base {

namespace {

// The name of a unit's file, blank-padded to n characters.
std::string unit_file_name(std::int32_t unit, std::size_t n) {
    rt::Inquiry q;
    rt::inquire(unit, q);
    return rt::pad(q.name, n);
}

bool on_some_level(std::int32_t unit) {
    // Covers the top level too, so that libtbk does not list a unit a second time among the other
    // open files.
    for (int level = 1; level <= lib001.depth(); ++level)
        if (lib001.level_unit(level) == unit) return true;
    return false;
}

// Closes the unit of the top level unless a lower level still reads it.
void close_top_level_unit() {
    // Must run while depth still counts the level being left. cmd_lire with '*' stacks the unit of
    // level 1 again, which is how one unit can stand on two levels.
    const std::int32_t unit = lib001.level_unit(lib001.depth());
    if (!on_lower_level(unit)) rt::close(unit);
}

// The 12 significant characters of a name, blank-padded.
std::string ident_key(std::string_view name) {
    // Names are stored filled with blanks to 12 characters, and find_identifier compares all 12,
    // so a bare "X" would match nothing.
    return rt::pad(name, Lib002::name_length);
}

// The identifier of that name, 0 when there is none.
std::int32_t find_identifier(std::string_view key) {
    // Numbers start at 1, which leaves 0 free to mean not found.
    for (int k = 1; k <= lib001.ident_count(); ++k)
        if (lib002.name(k) == key) return k;
    return 0;
}

} // namespace

void reader_startup(std::int32_t li) {
    libint[17] = 0;
    libint[33] = 1;
    libint[34] = 73;
    libint[35] = 0;
    libint[36] = 0;
    unites[1] = li;
    libcha(81) = '%';
    libint[1] = li;
    // Comes after the start-up words and resets the counters, the flags and the unit stack to a
    // single level.
    libact(-2);
}

void lecteu(std::int32_t unit) {
    std::string n(4, ' ');
    // Unit 12 gives "LECTEUR   12". A unit wider than four columns would come out as asterisks,
    // which libarg refuses with a warning.
    rt::writei(n, "(I4)", unit);
    libcom("LECTEUR " + n);
}

void libdcl(std::string_view name, std::int32_t& iadr, std::int32_t& ires) {
    const std::string key = ident_key(name);
    const std::int32_t k = find_identifier(key);
    if (k != 0) {
        iadr = k;
        ires = 0;
        return;
    }
    const std::int32_t n = lib001.ident_count() + 1;
    // A full table ends the program, so callers have no failure code to test; ires just tells old
    // names from new.
    if (n > Lib001::max_ident) {
        rt::writel(printer(), "TROP D'IDENTIFICATEURS (<MXID)", Lib001::max_ident);
        reader_stop("FATAL ERROR DCLID");
    }
    lib001.ident_count() = n;
    lib002.set_name(n, key);
    iadr = n;
    // No value is stored for a new name; ires = 1 lets the caller know that it has yet to be set.
    ires = 1;
}

bool identifier_value(std::string_view name, double& value) {
    // A name without a value is not declared at all, so that a misspelt name never fills
    // the table of identifiers.
    const std::string key = ident_key(name);
    const std::int32_t k = find_identifier(key);
    if (k != 0) {
        value = lib001.valeur(k);
        return true;
    }
    // On this path value is left untouched and the caller chooses what to use instead.
    rt::writef(printer(), "(1X,'ATTENTION: ',A12,'  N'A PAS ETE AFFECTE')", key);
    return false;
}

double ask_identifier(std::int32_t k) {
    const std::string name(lib002.name(k));
    double v = lib001.valeur(k);
    for (;;) {
        rt::writel(6, " ENTREZ LA VALEUR DE ", name, " SUR LECTEUR INITIAL");
        // The answer is read from level 1, not from the current unit, so a command file can ask
        // its question of the initial reader. A badly formed answer repeats the question.
        const int st = rt::readl(lib001.level_unit(1), v);
        if (st == rt::IO_OK) return v;
        // The end of the initial reader is the end of the input, not a wrong answer.
        if (st != rt::IO_BAD_VALUE) end_of_input();
    }
}

void cmd_lire(std::string_view name) {
    Lib001& b = lib001;
    // The new level is just computed here; depth changes once the file is open, so a failed open
    // leaves the stack intact.
    const int level = b.depth() + 1;
    if (level > Lib001::max_depth) {
        rt::writef(printer(),
                   "('LA PILE DES ETIQUETTES EST PLEINE ',',IL Y A PLUS DE ',I12,' IMBRICATIONS ')",
                   Lib001::max_depth);
        say(" FATAL ERROR LIBACT !LIRE");
        command_fatal_end();
    }
    // The name "*" keeps this unit, that of level 1, and opens nothing.
    std::int32_t unit = b.level_unit(1);
    if (rt::trim(name) != "*") {
        trunit(unit);
        std::int32_t status = 0;
        ouvrir(unit, name, "OLD", 0, status);
        if (status != 0) {
            rt::writef(printer(), "('ERREUR ',I12,' DANS L'OPEN DU FICHIER ',A)", status, name);
            // At level 1 a failed open is reported and reading goes on; inside a command file it
            // is fatal.
            if (b.depth() == 1) {
                say(" ON NE FAIT RIEN ");
                return;
            }
            say(" FATAL ERROR LIBACT !LIRE");
            command_fatal_end();
        }
    }
    b.depth() = level;
    b.level_cards(level) = 0;
    b.level_unit(level) = unit;
    // Moves past the last non-blank column, so that the rest of the current card is skipped and
    // reading goes on with the new unit.
    b.scan() = b.card_end();
    unites[1] = unit;
}

void cmd_retour() {
    Lib001& b = lib001;
    // Level 1 has no level below it to return to.
    if (b.depth() <= 1) {
        say("FATAL ERROR LIBACT : RETOUR DE FICHIER SUR STD INPUT");
        reader_stop("FUNCTION LIBACT: EOF SUR SDT INPUT");
    }
    // The order matters: the closing and the lookup of the lower unit both rely on the old depth,
    // which is reduced last.
    close_top_level_unit();
    unites[1] = b.level_unit(b.depth() - 1);
    b.scan() = b.card_end();
    b.depth() -= 1;
}

void cmd_ecrire(std::string_view name) {
    // The name "*" keeps this value and so sends the output back to the initial printer.
    std::int32_t nf = iinfo("IMPRIMANTE INITIALE");
    if (rt::trim(name) != "*") {
        trunit(nf);
        std::int32_t status = 0;
        ouvrir(nf, name, " ", 0, status);
        if (status != 0) {
            rt::writef(printer(), "('ERREUR LIBACT ECRIRE ',I12,' DANS L'OPEN DU FICHIER ',A)",
                       status, name);
            say("ON NE REDIRIGE PAS LES SORTIES ");
            return;
        }
    }
    // Done after the new file has opened, so a failure leaves the former output in use. The
    // initial printer is kept open because a later "*" returns to it.
    if (printer() != iinfo("IMPRIMANTE INITIALE")) rt::close(printer());
    unites[2] = nf;
}

void cmd_trace(std::string_view name) {
    Lib001& b = lib001;
    // One trace at a time: a second file would lose the number of the first unit, and cmd_notrace
    // could no longer close it.
    if (b.trace_unit() != 0) {
        say("WARNING ON TRACE DEJA");
        return;
    }
    std::int32_t unit = 0;
    trunit(unit);
    std::int32_t status = 0;
    ouvrir(unit, name, " ", 0, status);
    if (status == 0) {
        // Stored after a successful open, since a nonzero word means that a trace is active.
        b.trace_unit() = unit;
        return;
    }
    say("WARNING LIBACT TRACE ");
    rt::writef(printer(), "('ERREUR ',I12,' DANS L'OPEN DU FICHIER ',A)", status, name);
    b.trace_unit() = 0;
    say("PAS DE TRACE");
}

void cmd_notrace() {
    if (lib001.trace_unit() != 0) rt::close(lib001.trace_unit());
    // Zero marks the trace as off, so a repeated call closes nothing.
    lib001.trace_unit() = 0;
}

void cmd_dump() {
    say(" --- VALEUR DES VARIABLES LOCALES -------");
    for (int k = 1; k <= lib001.ident_count(); ++k)
        rt::writef(printer(), "(1X,A12,' = ',G20.10)", lib002.name(k), lib001.valeur(k));
}

void cmd_shell(std::string_view command) {
    exec(command);
}

void libarg(std::string_view cmd, std::int32_t& ival, std::int32_t& ierr) {
    const std::size_t blank = cmd.find(' ');
    // The argument is the second word. A command without a blank puts start at its end, which
    // leaves an empty field and leads to the warning.
    std::size_t start = blank == std::string_view::npos ? cmd.size() : blank;
    while (start < cmd.size() && cmd[start] == ' ')
        ++start;
    std::size_t end = start;
    while (end < cmd.size() && cmd[end] != ' ')
        ++end;
    if (end > start) {
        // The field is fitted to the eight columns of I8, and BN ignores the filling blanks: "12"
        // and six blanks read as 12, not 12000000.
        const std::string field =
            rt::pad(cmd.substr(start, std::min<std::size_t>(end - start, 8)), 8);
        std::int32_t v = 0;
        if (rt::readi(field, "(BN,I8)", v) == 0) {
            ival = v;
            ierr = 0;
            return;
        }
    }
    // Both a missing argument and an unreadable one end here, with ival untouched.
    rt::writel(iinfo("I"), "WARNING LIBCOM : ARGUMENT INCORRECT:'", cmd, "' , ON NE FAIT RIEN .");
    rt::writel(iinfo("I"), std::string(78, '?'));
    ierr = 1;
}

void libcom(std::string_view cmd) {
    Lib001& b = lib001;
    // Commands are recognised by their first letters. A cmd shorter than the prefix gives a
    // shorter piece and does not match.
    auto starts = [&](std::string_view p) { return cmd.substr(0, p.size()) == p; };
    std::int32_t v = 0;
    std::int32_t err = 0;
    auto argument = [&]() {
        // libarg has already written its warning when this gives false, so the branches simply
        // leave their setting as it was.
        libarg(cmd, v, err);
        return err == 0;
    };
    if (starts("?")) {
        b.prompter() = 1;
    } else if (starts("A")) {
        if (argument()) travai[4] = v;
    } else if (starts("B")) {
        if (argument()) trava1[30] = v;
    } else if (starts("E")) {
        if (argument()) {
            trava1[31] = v;
            // The value 1 turns the echo on and any other turns it off, while trava1[31] keeps the
            // number as given.
            b.echo() = v == 1 ? 1 : 0;
        }
    } else if (starts("I")) {
        if (argument()) unites[2] = v;
    } else if (starts("L") || starts("O")) {
        if (!argument()) return;
        // The depth is tested before anything changes.
        if (b.depth() >= Lib001::max_depth) {
            rt::writef(printer(), "('COMMANDE LECTEUR APPELEE PLUS DE',I10,' FOIS')",
                       Lib001::max_depth);
            return;
        }
        unites[1] = v;
        // L and O both stack the unit; O also rewinds it, so its reading starts from the first
        // record.
        if (starts("O")) rt::rewind(v);
        b.depth() += 1;
        b.level_unit(b.depth()) = v;
        b.level_cards(b.depth()) = 0;
        b.scan() = b.card_end();
    } else if (starts("MO")) {
        if (argument()) b.empty_card_mode() = v;
    } else if (starts("R")) {
        // Unlike cmd_retour, this return does not close the unit being left.
        if (b.depth() > 1) {
            b.depth() -= 1;
            // Far beyond the 256 columns of a card, so the rest of the current one is skipped.
            b.scan() = 10000;
            // The depth is already reduced, so this is the unit of the level being resumed.
            unites[1] = b.level_unit(b.depth());
        } else {
            libtbk(printer());
            rt::writef(printer(), "(' FATAL ERROR LIBCOM CMD =',A)", cmd);
            reader_stop("SUBROUTINE LIBCOM");
        }
    } else if (starts("SA")) {
        if (argument()) b.trace_unit() = v;
    } else if (starts("SO")) {
        if (argument()) b.prompter() = v == 1 ? 1 : 0;
    } else if (starts("TA")) {
        // This test has to stand before "T", which would otherwise take the command as a terminal
        // setting.
        libtbk(printer());
    } else if (starts("T")) {
        if (argument()) unites[3] = v;
    } else {
        rt::writef(printer(), "('WARNING LIBCOM :COMMANDE INCONNUE',A)", cmd);
    }
}

std::int32_t libinq(std::string_view key) {
    // An empty key becomes a blank, which matches no setting and ends in the message and 0.
    const char c = key.empty() ? ' ' : key[0];
    if (c == 'E') return lib001.echo() != 0 ? 1 : 0;
    // The full word is tested before the letter S, which would answer with the prompter flag
    // instead.
    if (rt::feq(key, "SAUVE")) return unites[5];
    if (c == 'T') return lib001.trace_unit();
    if (c == 'A') return travai[4];
    if (c == 'S') return lib001.prompter() != 0 ? 1 : 0;
    if (c == 'I') return unites[2];
    if (c == 'L') return unites[1];
    if (c == 'B') return trava1[30];
    if (c == 'M') return lib001.empty_card_mode();
    rt::writel(6, "ERREUR LIBINQ ACTION INCONNUE :", key);
    return 0;
}

void libtbk(std::int32_t iunit) {
    const Lib001& b = lib001;
    rt::writef(iunit, "(A)", " TRACE BACK DES FICHIERS OUVERTS PAR FORMAT LIBRE");
    rt::writef(iunit, "(A)", " ------------------------------------------------");
    // The clamp keeps the loop within the 20 levels of the table even if the depth word holds
    // something else.
    for (int level = 1; level <= std::clamp(lib001.depth(), 1, Lib001::max_depth); ++level) {
        // The words are read by index because level_unit and level_cards cannot be called on a
        // const block.
        const std::int32_t unit = b[420 + level];
        rt::writef(iunit, "(I10,' LIGNE=',I10,' NUMERO DU FICHIER =',I10,' NOM =',A,/)", level,
                   b[440 + level], unit, unit_file_name(unit, 50));
    }
    rt::writef(iunit, "(A)", " FIN DU TRACE BACK DES FICHIERS OUVERTS");
    rt::writef(iunit, "(A)", " --------------------------------------");
    rt::writef(iunit, "(A)", " LISTE DES AUTRE FICHIERS OUVERTS ");
    rt::writef(iunit, "(A)", " ----------------------------------");
    for (int unit = 1; unit <= rt::MAX_UNIT; ++unit) {
        // The units of the stack were listed above.
        if (on_some_level(unit)) continue;
        rt::Inquiry q;
        if (rt::inquire(unit, q) != 0 || !q.opened) continue;
        rt::writef(iunit, "(1X,I2,3(1X,A))", unit, rt::pad(q.name, 50),
                   rt::pad(q.form == "FORMATTED" ? "YES" : "NO", 11), rt::pad(q.access, 10));
    }
    rt::writef(iunit, "(A)", " FIN DE LA LISTE DES AUTRE FICHIERS OUVERTS ");
    rt::writef(iunit, "(A)", " -------------------------------------------");
}

} // namespace base
