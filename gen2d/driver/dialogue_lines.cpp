// The questions, answers and command-file lines shared by the parts of the dialogue.
#include <string>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/typed_answers.h"
#include "gen2d/driver/dialogue_internal.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace gen2d::dlg {

int printer() {
    return base::iinfo("I");
}

void say(std::string_view text) {
    rt::writef(printer(), "(A)", text);
}

void explain(std::int32_t details, std::initializer_list<std::string_view> lines) {
    if (details == 0) return;
    for (const auto l : lines)
        say(l);
}

std::int32_t ask_int() {
    std::int32_t v = 0;
    base::libent(v);
    return v;
}

float ask_real() {
    float v = 0;
    base::librsp(v);
    return v;
}

std::string ask_upper(std::size_t n) {
    std::string s(n, ' ');
    base::libmaj(s);
    return s;
}

bool yes(base::SuperArray& M, std::string_view question) {
    std::int32_t ioui = 0;
    base::repont(M, ioui, question);
    return ioui == 1;
}

bool yes_word() {
    for (;;) {
        std::string rep = ask_upper(4);
        std::int32_t ioui = 0, ierr = 0;
        base::repons(rt::Chars{rep.data(), rep.size()}, ioui, ierr);
        if (ierr == 0) return ioui == 1;
    }
}

bool ask(base::SuperArray& M, Question q) {
    const bool english = base::iinfo("LANGUE") == 1;
    std::string_view text;
    switch (q) {
    case Question::details:
        text = english ? " --  HELP                     " : " --  DES DETAILS              ";
        break;
    case Question::cancel:
        text = english ? " --  DELETE                   " : " --  ANNULER                   ";
        break;
    case Question::end_without_save:
        text = english ? " --  EXIT WITHOUT CALLING SAUV" : " --  SORTIR SANS APPELER SAUV ";
        break;
    case Question::copy_lines:
        text = english ? " --  BRING BACK LINES         " : " -- REPORTER DES LIGNES       ";
        break;
    case Question::checks_off:
        text = english ? " -- NO CHECKING               " : " -- SUPPRIMER LES CONTROLES   ";
        break;
    }
    return yes(M, text);
}

void ask_file_name(std::string& name) {
    for (;;) {
        name.assign(72, ' ');
        base::libcar(name);
        const std::string_view given = rt::trim(name);
        // The interpreter reads file names of 35 characters and between quotes: a longer name
        // would be cut there and name another file.
        if (given.size() <= interpreter_name_length && given.find('\'') == std::string::npos)
            return;
        rt::writef(printer(),
                   "(' %% LE NOM DU FICHIER DOIT AVOIR AU PLUS',I3,' CARACTERES, SANS APOSTROPHE',"
                   "/,'    REDONNER CE NOM ?')",
                   static_cast<int>(interpreter_name_length));
    }
}

std::string i_field(std::int64_t v, int width) {
    std::string s = std::to_string(v);
    // A value too wide for its field keeps all its digits after one blank, so that the file
    // still holds it.
    if (static_cast<int>(s.size()) >= width) return " " + s;
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

std::string r_field(double v, std::string_view fmt) {
    std::string s(40, ' ');
    rt::writei(s, fmt, v);
    return std::string(rt::trim(s));
}

std::string quoted(std::string_view text) {
    std::string s = "'";
    for (const char c : text) {
        s += c;
        if (c == '\'') s += '\'';
    }
    return s + "'";
}

std::string quoted_fit(std::string_view text, std::size_t start) {
    std::string q = quoted(text);
    while (start - 1 + q.size() > 72 && !text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
        q = quoted(text);
    }
    return start - 1 + q.size() > 72 ? std::string() : q;
}

std::string quoted_cut(std::string_view text) {
    std::string q = quoted(text);
    while (q.size() > 72 && !text.empty()) {
        text.remove_suffix(1);
        q = quoted(text);
    }
    return q;
}

std::string with_comment(std::string values, std::string_view comment, std::size_t column) {
    if (values.size() < column - 1)
        values.resize(column - 1, ' ');
    else
        values += ' ';
    return values + std::string(comment);
}

void CommandFile::line(std::string_view text) {
    rt::writef(unit_, "(A)", text);
    ++nlines_;
}

void CommandFile::ints(std::initializer_list<std::int64_t> values, std::string_view comment) {
    std::string s;
    for (const auto v : values)
        s += i_field(v);
    line(with_comment(s, comment));
}

void CommandFile::list(const std::vector<std::int32_t>& values) {
    std::string s;
    int on_line = 0;
    for (const auto v : values) {
        const std::string f = i_field(v);
        // Ten to a line, and never beyond the 72 columns that the reader reads.
        if (on_line == 10 || s.size() + f.size() > 72) {
            line(s);
            s.clear();
            on_line = 0;
        }
        s += f;
        ++on_line;
    }
    if (on_line > 0) line(s);
}

std::int32_t checked_point(std::int32_t v, std::int32_t npoint, std::int32_t controles,
                           const char* fmt) {
    while (controles != 0 && (v < 1 || v > npoint)) {
        rt::writef(printer(), fmt, v, npoint);
        say(" --  %%  REDONNER CETTE VALEUR");
        v = ask_int();
    }
    return v;
}

std::int32_t catalogue_code(std::int32_t ncge) {
    // The catalogue stops the run on a code it does not know and on the super-element.
    while (ncge < 1 || ncge > base::NCGE_MAX || ncge == 8) {
        rt::writef(printer(),
                   "(' %% LE CODE NCGE =',I6,' N''EST PAS AU CATALOGUE',/,"
                   "'    REDONNER NCGE ( 1 A 7 , 9 , 10 ) ?')",
                   ncge);
        ncge = ask_int();
    }
    return ncge;
}

void remove_lines(std::int32_t unit, std::int32_t n) {
    for (std::int32_t k = 0; k < n; ++k)
        rt::backspace(unit);
    // The file ends there at once, so that a run stopped before the next line leaves no line
    // that was taken back; the backspace after the end mark only leaves the end-of-file state
    // (it does not move), so that the next removal counts from the last line again.
    rt::endfile(unit);
    rt::backspace(unit);
}

} // namespace gen2d::dlg
