// The texts of the curve definitions: each formula line read while recording is kept on the
// curve-record file; when a mesh is saved they become one attached character table per
// definition ("CFnn", nn the curve number); when a mesh is read back the tables are written
// out as text again, to be compiled anew.
//
// A saved text must compile again to the same curve, so:
// - the blanks that separate two tokens which would otherwise merge are kept (one each), so
//   that "MODE INT;" and "- 1**2" keep their meaning;
// - a table holds one whole definition, with the MODE statements that precede it, and the
//   curve number is taken from the definition's name exactly as the compiler takes it; a
//   recorded line that holds the end of one statement and the start of another is cut after
//   the ';', each piece a line of its own table;
// - a table that needs another mode of constants than REAL sets it first and sets REAL
//   again at its end, so that each table compiles alone as it compiled when recorded;
// - a later definition of a curve replaces the text of the earlier one, as it replaces the
//   function in the curve table;
// - the text written back always ends with the line "FIN ".
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/lexer.h"
#include "formula/tables.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace formula {

namespace {

constexpr int ENTRY_WORDS = 22;    // an entry of the attached-array list
constexpr int LINE_WORDS = 18;     // the words of one 72-character line
constexpr int MODE_LINE_WORDS = 5; // "MODE FORTRAN;": a count word and four text words

bool sign(char c) {
    return c == '+' || c == '-';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
bool number_part(char c) {
    return word_char(c) || c == '.';
}

// Whether a blank between A and B (P the character before A, 0 at the start of the line) is
// needed to read the same tokens: two parts of words or numbers, two '*', a sign where it
// would start a signed constant, an exponent letter before a sign.
bool blank_needed(char p, char a, char b) {
    if (number_part(a) && number_part(b)) return true;
    if (a == '*' && b == '*') return true;
    if (sign(a) && (digit(b) || b == '.') && !(number_part(p) || p == ')')) return true;
    if ((a == 'E' || a == 'D') && sign(b)) return true;
    return false;
}

// The recorded form of a line: its blanks removed but for those that separate tokens, and
// the FIN statement removed with what follows it.
std::string compact(std::string_view line) {
    std::string out;
    bool gap = false;
    for (char c : line) {
        if (c == ' ') {
            gap = !out.empty();
            continue;
        }
        if (gap) {
            const char p = out.size() >= 2 ? out[out.size() - 2] : '\0';
            if (blank_needed(p, out.back(), c)) out += ' ';
        }
        gap = false;
        out += c;
    }
    // The statement FIN ends the definitions: it and whatever follows it on its line (which
    // the compiler never reads) are not part of them. It stands at the start of the line or
    // after a ';'; a FIN at the very end counts as well.
    for (std::size_t i = 0; i + 3 <= out.size(); ++i) {
        const bool starts = i == 0 || out[i - 1] == ';';
        const bool whole = i + 3 == out.size() || !word_char(out[i + 3]);
        const bool at_end = i + 3 == out.size() && (i == 0 || !word_char(out[i - 1]));
        if (out.compare(i, 3, "FIN") == 0 && ((starts && whole) || at_end)) {
            out.resize(i);
            break;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The words of a text, four characters each, the last one blank-padded.
std::vector<std::int32_t> text_words(std::string_view text) {
    std::vector<std::int32_t> w;
    for (std::size_t i = 0; i < text.size(); i += 4)
        w.push_back(base::chars_word(text.substr(i, 4)));
    return w;
}

std::int32_t i4_word(std::int32_t v) {
    std::string s(4, ' ');
    rt::writei(s, "(I4)", v);
    return base::chars_word(s);
}

std::string_view mode_name(std::int32_t mode) {
    switch (mode) {
    case MODE_FORTRAN:
        return "FORTRAN";
    case MODE_INT:
        return "INT";
    case MODE_DBLE:
        return "DBLE";
    default:
        return "REAL";
    }
}

// Follows the MODE statements of a recorded text: MODE is the mode after them.
void follow_modes(std::string_view text, std::int32_t& mode) {
    for (std::size_t at = text.find("MODE"); at != std::string_view::npos;
         at = text.find("MODE", at + 1)) {
        if (at > 0 && word_char(text[at - 1])) continue;
        std::size_t k = at + 4;
        while (k < text.size() && text[k] == ' ')
            ++k;
        std::size_t e = k;
        while (e < text.size() && word_char(text[e]))
            ++e;
        if (e == k || e >= text.size() || text[e] != ';') continue;
        const std::string_view m = text.substr(k, e - k);
        if (m == "FORTRAN") mode = MODE_FORTRAN;
        if (m == "INT") mode = MODE_INT;
        if (m == "REAL") mode = MODE_REAL;
        if (m == "DBLE") mode = MODE_DBLE;
    }
}

// The name of the definition in a group of recorded lines: the first word that does not
// belong to a MODE statement.
std::string definition_name(const std::vector<std::string>& lines) {
    bool in_mode = false;
    for (const std::string& line : lines) {
        std::size_t j = 0;
        while (j < line.size()) {
            if (!word_char(line[j]) || digit(line[j])) {
                if (line[j] == ';') in_mode = false;
                ++j;
                continue;
            }
            std::size_t e = j;
            while (e < line.size() && word_char(line[e]))
                ++e;
            const std::string word = line.substr(j, e - j);
            if (!in_mode) {
                if (word != "MODE") return word;
                in_mode = true;
            }
            j = e;
        }
    }
    return {};
}

// The curve number of a group, 0 when its name gives none in 1..99.
std::int32_t group_number(const std::vector<std::string>& lines) {
    std::int32_t n = 0;
    if (!curve_number(definition_name(lines), n) || n < 1 || n > 99) n = 0;
    return n;
}

[[noreturn]] void record_file_fault(int status) {
    rt::writef(fon_printer(), "(A,I6)", " %% ERREUR FOTASD : FICHIER DES COURBES ILLISIBLE, CODE ",
               status);
    base::stop_error();
}

// Reads the next record of the curve-record file: its text.
std::string read_text(std::int32_t unit) {
    std::vector<std::byte> rec;
    int st = rt::read_unformatted(unit, rec);
    if (st != rt::IO_OK) record_file_fault(st);
    rt::RecordReader r(rec);
    std::int32_t nw = 0;
    st = r.get(nw);
    if (st != rt::IO_OK) record_file_fault(st);
    if (nw < 1 || nw > LINE_WORDS) record_file_fault(rt::IO_BAD_RECORD);
    std::vector<std::int32_t> w(static_cast<std::size_t>(nw));
    st = r.get(std::span<std::int32_t>(w));
    if (st != rt::IO_OK) record_file_fault(st);
    std::string text;
    for (std::int32_t x : w)
        text += base::word_chars(x);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Appends the pieces of a recorded line to OUT, each ending after one of its ';' (the last
// piece, the start of a statement that goes on on the next line, may have none).
void split_statements(const std::string& text, std::vector<std::string>& out) {
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t semi = text.find(';', from);
        const std::size_t end = semi == std::string::npos ? text.size() : semi + 1;
        out.push_back(text.substr(from, end - from));
        from = end;
    }
}

// Puts one group, as a table, into the attached-array list (NOMAT, IADAT, LAT).
void attach(base::SuperArray& M, std::int32_t icfxx, std::int32_t lcfxx,
            const std::vector<std::string>& lines, std::int32_t number, std::int32_t& ncf,
            std::int32_t nomat, std::int32_t& iadat, std::int32_t& lat) {
    // The group in the work array: its line count, then each line's word count and words.
    std::int32_t pos = icfxx + 1;
    std::int32_t nlines = 0;
    for (const std::string& line : lines) {
        const std::vector<std::int32_t> w = text_words(line);
        const auto nw = static_cast<std::int32_t>(w.size());
        if (pos - icfxx + nw + 1 > lcfxx) break;
        ++nlines;
        M[pos] = i4_word(nw);
        for (std::int32_t k = 0; k < nw; ++k)
            M[pos + 1 + k] = w[static_cast<std::size_t>(k)];
        pos += nw + 1;
    }
    M[icfxx] = i4_word(nlines);
    const std::int32_t length = pos - icfxx;

    std::string name = "CF  ";
    name[2] = base::numalp(number / 10);
    name[3] = base::numalp(number % 10);
    const std::int32_t name_word = base::chars_word(name);

    std::int32_t entry = 0;
    for (std::int32_t e = 0; (e + 1) * ENTRY_WORDS <= lat && iadat > 0; ++e)
        if (M[iadat + e * ENTRY_WORDS] == name_word) entry = iadat + e * ENTRY_WORDS;

    if (entry == 0) {
        // A new entry at the end of the list; the entries there stay.
        std::vector<std::int32_t> old;
        if (lat > 0) {
            const auto words = M.ints(iadat, lat);
            old.assign(words.begin(), words.end());
        }
        std::int32_t iexist = 0;
        base::readre(1, base::word_chars(nomat), iadat, lat + ENTRY_WORDS, M, iexist);
        if (!old.empty()) std::copy(old.begin(), old.end(), M.ints(iadat, lat).begin());
        entry = iadat + lat;
        lat += ENTRY_WORDS;
        ncf += 1;
    }

    std::int32_t iadr = 0;
    std::int32_t iexist = 0;
    base::readre(4, name, iadr, length, M, iexist);
    base::trtata(M, icfxx, iadr, length);

    std::string title(4 * LINE_WORDS, ' ');
    std::string num(4, ' ');
    rt::writei(num, "(I4)", number);
    const std::string head = "COURBE ASSOCIEE :   " + num;
    std::copy(head.begin(), head.end(), title.begin());
    M[entry] = name_word;
    M[entry + 1] = iadr;
    M[entry + 2] = length;
    M[entry + 3] = 4;
    for (int k = 0; k < LINE_WORDS; ++k)
        M[entry + 4 + k] = base::chars_word(std::string_view(title).substr(4 * k, 4));
}

} // namespace

void fonsav(std::string_view line) {
    const std::string text =
        compact(line.substr(0, std::min<std::size_t>(line.size(), LINE_COLUMNS)));
    if (text.empty()) return;
    const std::vector<std::int32_t> w = text_words(text);
    const auto nw = static_cast<std::int32_t>(w.size());
    rt::RecordWriter rec;
    rec.put(nw).put(std::span<const std::int32_t>(w));
    const int st = rec.write(comcou.record_unit());
    if (st != rt::IO_OK) record_file_fault(st);
    comcou.records() += 1;
    comcou.words() += nw + 1;
}

void fotasd(base::SuperArray& M, std::int32_t /*level*/, std::int32_t& ncf, std::int32_t nomat,
            std::int32_t& iadat, std::int32_t& lat) {
    ncf = 0;
    const std::int32_t unit = comcou.record_unit();
    if (unit == 0 || comcou.records() <= 0) return;
    const int st = rt::rewind(unit);
    if (st != rt::IO_OK) record_file_fault(st);

    // The recorded lines, cut after each ';': a table then holds whole statements, and a
    // definition that begins on the line where another one ends is kept with its own curve.
    std::vector<std::string> statements;
    for (std::int32_t r = 1; r <= comcou.records(); ++r)
        split_statements(read_text(unit), statements);
    std::int32_t lcfxx = 1 + 2 * MODE_LINE_WORDS;
    for (const std::string& text : statements)
        lcfxx += static_cast<std::int32_t>((text.size() + 3) / 4) + 1;
    std::int32_t icfxx = 0;
    std::int32_t iexist = 0;
    base::readre(4, "CFXX", icfxx, lcfxx, M, iexist);

    std::int32_t mode = MODE_REAL; // the mode of constants when recording began
    std::int32_t mode_at_start = mode;
    std::vector<std::string> group;
    bool definition = false;
    for (const std::string& text : statements) {
        group.push_back(text);
        follow_modes(text, mode);
        if (text.find('=') != std::string::npos) definition = true;
        // A group ends with the statement that ends its definition.
        if (!definition || text.back() != ';') continue;

        std::vector<std::string> lines;
        if (mode_at_start != MODE_REAL)
            lines.push_back("MODE " + std::string(mode_name(mode_at_start)) + ";");
        lines.insert(lines.end(), group.begin(), group.end());
        if (mode != MODE_REAL) lines.push_back("MODE REAL;");
        attach(M, icfxx, lcfxx, lines, group_number(group), ncf, nomat, iadat, lat);

        group.clear();
        definition = false;
        mode_at_start = mode;
    }
    base::tuer("CFXX", M);
}

void gencou(base::SuperArray& M, std::span<const std::int32_t> xtb, std::int32_t unit,
            std::int32_t& ncf) {
    ncf = 0;
    const std::int32_t desc = xtb.size() >= 3 ? xtb[2] : 0;
    const std::int32_t list = xtb.size() >= 6 ? xtb[5] : 0;
    const std::int32_t count = M.holds(desc, 32) ? M[desc + 31] : 0;

    // When the formula tables are in use with another mode of constants, the texts are read
    // in the mode REAL in which they were saved, and the mode is set back after them.
    std::int32_t itype = 0;
    std::int32_t iadr = 0;
    std::int32_t lon = 0;
    std::int32_t ierr = 0;
    base::trouve(itype, ":III", iadr, lon, ierr, M);
    const std::int32_t mode = fonnum.mode();
    const bool bracket = lon > 0 && mode != MODE_REAL;
    if (bracket && count > 0) rt::writef(unit, "(A)", "MODE REAL;");

    const auto count_word = [&](std::int32_t w, std::int32_t& v) {
        return rt::readi(base::word_chars(w), "(I4)", v) == 0;
    };
    const auto fault = [&](int code, std::int32_t w, std::string_view where) {
        rt::writef(6, "(A,A1,A4,A1)",
                   " ERREUR " + std::to_string(code) + " GENCOU READ INTERNE DE BUFF; ", "\"",
                   base::word_chars(w), "\"");
        rt::writef(6, "(A)", std::string(where));
    };

    bool broken = false;
    for (std::int32_t e = 0; e < count && !broken; ++e) {
        const std::int32_t entry = list + e * ENTRY_WORDS;
        if (!M.holds(entry, ENTRY_WORDS)) break;
        if (base::word_chars(M[entry]).compare(0, 2, "CF") != 0) continue;
        ncf += 1;
        const std::int32_t ias = M[entry + 1];
        const std::int32_t las = M[entry + 2];
        std::int32_t nlines = 0;
        if (las < 1 || !M.holds(ias, las) || !count_word(M[ias], nlines) || nlines < 0) {
            std::string where(40, ' ');
            rt::writei(where, "('   IAS=',I10,' IAD=',I10)", ias, entry);
            fault(100, M.holds(ias, 1) ? M[ias] : 0, rt::trim(where));
            broken = true;
            break;
        }
        // The lines are checked before any of them is written: the first lines of a broken
        // table would leave a statement open, and it would take the final FIN for its own.
        std::int32_t pos = ias + 1;
        for (std::int32_t l = 0; l < nlines; ++l) {
            std::int32_t nw = 0;
            const bool inside = pos < ias + las;
            if (!inside || !count_word(M[pos], nw) || nw < 1 || nw > LINE_WORDS ||
                pos + nw > ias + las - 1) {
                std::string where(20, ' ');
                rt::writei(where, "('   IAS=',I10)", pos);
                fault(200, inside ? M[pos] : 0, rt::trim(where));
                broken = true;
                break;
            }
            pos += nw + 1;
        }
        if (broken) break;
        pos = ias + 1;
        for (std::int32_t l = 0; l < nlines; ++l) {
            std::int32_t nw = 0;
            count_word(M[pos], nw);
            rt::writef(unit, "(18A4)", M.ints(pos + 1, nw));
            pos += nw + 1;
        }
    }
    if (bracket && count > 0) rt::writef(unit, "(A)", "MODE " + std::string(mode_name(mode)) + ";");
    rt::writef(unit, "(A4)", "FIN ");
}

} // namespace formula
