// The questions, counts, file names and value lines shared by the paragraphs of the grid3x
// dialogue.
#include <string>

#include "base/typed_answers.h"
#include "gen3d/dialogue_internal.h"
#include "runtime/format.h"
#include "runtime/fstring.h"

namespace gen3d::dlg3 {

bool asked(std::string_view fmt) {
    rt::writef(printer(), fmt);
    return gen2d::dlg::yes_word();
}

void help_text(std::int32_t details, std::string_view fmt) {
    if (details != 0) rt::writef(printer(), fmt);
}

std::string with_comment(std::string values, std::string_view comment, std::size_t column) {
    if (values.size() < column - 1)
        values.resize(column - 1, ' ');
    else if (values.size() > column - 1)
        values += ' ';
    return values + std::string(comment);
}

std::string int_line(std::initializer_list<std::int64_t> values, std::string_view comment,
                     std::size_t column) {
    std::string s;
    for (const auto v : values)
        s += i_field(v);
    return with_comment(s, comment, column);
}

std::string real_field(float v, std::string_view fmt, std::size_t width) {
    std::string s(width, ' ');
    rt::writei(s, fmt, v);
    return s;
}

std::int32_t checked_count(std::int32_t v, std::string_view question, std::int32_t max) {
    while (v < 0 || v > max) {
        if (v < 0)
            say(" %% CE NOMBRE NE PEUT ETRE NEGATIF : REDONNER SA VALEUR");
        else
            rt::writef(printer(), "(' %% CE NOMBRE NE PEUT DEPASSER ',I6,' : REDONNER SA VALEUR')",
                       max);
        say(question);
        v = ask_int();
    }
    return v;
}

std::string file_name_line(std::string& name) {
    for (;;) {
        name.assign(72, ' ');
        base::libcar(name);
        const std::string_view given = rt::trim(name);
        // Between quotes (a quote inside doubled) the name reads back as typed, blanks and
        // all; it must end before column 73, which the reader does not read.
        const std::string q = given.empty() ? std::string() : gen2d::dlg::quoted_fit(given, 2);
        if (!q.empty()) return " " + q;
        say(" %% LE NOM DU FICHIER EST VIDE OU NE TIENT PAS SUR LA LIGNE : REDONNER CE NOM ?");
    }
}

} // namespace gen3d::dlg3
