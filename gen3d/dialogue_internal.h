// What the parts of the grid3x command-file dialogue share: the state of one run, the questions
// asked until a yes or no comes, and the value lines of the command file in the layout that the
// interpreter reads. The printing and the lines themselves are those of the grid2x dialogue.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/super_array.h"
#include "gen2d/driver/dialogue_internal.h"

namespace gen3d::dlg3 {

using gen2d::dlg::ask_int;
using gen2d::dlg::ask_real;
using gen2d::dlg::ask_upper;
using gen2d::dlg::CommandFile;
using gen2d::dlg::i_field;
using gen2d::dlg::printer;
using gen2d::dlg::say;

// Prints the question FMT (a format text) and reads four-character answers until one is a yes
// or no word: true for yes.
bool asked(std::string_view fmt);
// Prints the help text FMT (a format text) when DETAILS is not 0.
void help_text(std::int32_t details, std::string_view fmt);

// VALUES then COMMENT from column COLUMN, or after one blank when the values reach beyond it.
std::string with_comment(std::string values, std::string_view comment, std::size_t column = 41);
// Integers in 6-column fields, then COMMENT from column COLUMN.
std::string int_line(std::initializer_list<std::int64_t> values, std::string_view comment,
                     std::size_t column = 41);
// A one-word real in the edit descriptor FMT of WIDTH columns, blank-padded on the left.
std::string real_field(float v, std::string_view fmt, std::size_t width);

// A count that the interpreter takes only from 0 to MAX: the message and QUESTION again until
// it lies there.
std::int32_t checked_count(std::int32_t v, std::string_view question, std::int32_t max = INT32_MAX);
// A file name answer (72 characters as typed, into NAME) asked until it can be written between
// quotes after one blank within the 72 columns that the reader reads; the line that holds it.
std::string file_name_line(std::string& name);

// The state of one run of the dialogue.
struct State {
    base::SuperArray& M;
    std::int32_t unit;          // the command file
    std::string& name;          // the 72-character buffer of file names
    std::int32_t details = 0;   // the help texts of the current paragraph
    std::int32_t nlines = 0;    // the lines written for the current paragraph
    std::int32_t controles = 1; // the checks of the keyword order
    bool points_given = false;  // a POIN paragraph completed
    bool mesh_given = false;    // an INTR paragraph written, or a mesh made by a paragraph kept
    bool save_given = false;    // a SAUV paragraph begun
    std::int32_t npoint = 0;    // the points of the last POIN completed
    CommandFile file() { return CommandFile(unit, nlines); }
};

// The paragraphs written by the keyword loop itself: OBJE, SU23, the operators with levels
// (Q4T, TETR, RENC, RENE, RETR, ADPO, COUL), SAUV, INTR, TUER, IMPR, DESS and EXTR. KEY is the
// keyword (4 characters). Returns false when the paragraph is given up (its keyword line is
// then removed and no cancel question follows).
bool paragraph(State& s, std::string_view key);

} // namespace gen3d::dlg3
