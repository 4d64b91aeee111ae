// What the parts of the command-file dialogue share: the printing of questions and
// explanations, the answers, and the lines of the command file in the layout the interpreter
// reads (integers in 6-column fields, "$ " comments from column 41).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/super_array.h"

namespace gen2d::dlg {

// The printer unit and one line on it.
int printer();
void say(std::string_view text);
// Each line in turn, when DETAILS is not 0.
void explain(std::int32_t details, std::initializer_list<std::string_view> lines);

// Answers.
std::int32_t ask_int();
float ask_real();
// A character answer upper-cased, of N characters.
std::string ask_upper(std::size_t n);
// Yes (true) or no to QUESTION (30 characters, "(OUI-NON) ?" added), asked until answered.
bool yes(base::SuperArray& M, std::string_view question);
// Reads four-character answers until one is a yes or no word.
bool yes_word();
// The question of the table, in French unless LANGUE is 1.
enum class Question { details, cancel, end_without_save, copy_lines, checks_off };
bool ask(base::SuperArray& M, Question q);

// A file name for the interpreter: at most the characters it reads, and no quote. Asked again
// (after the message) until it fits; NAME is the 72-character buffer.
void ask_file_name(std::string& name);
inline constexpr std::size_t interpreter_name_length = 35;

// The fields of the command file.
std::string i_field(std::int64_t v, int width = 6);
// A real in the edit descriptor FMT (for instance "(E13.6E2)").
std::string r_field(double v, std::string_view fmt);
// TEXT between quotes, a quote inside doubled.
std::string quoted(std::string_view text);
// The same for a line where the opening quote stands at column START: trailing blanks are
// dropped while the closing quote would pass column 72 (the last one the reader reads); empty
// when it still does.
std::string quoted_fit(std::string_view text, std::size_t start);
// The same, the text cut as far as needed (a keyword or a title, of which the first
// characters count).
std::string quoted_cut(std::string_view text);
// VALUES then, from column COLUMN (or after one blank when the values reach it), COMMENT.
std::string with_comment(std::string values, std::string_view comment, std::size_t column = 41);

// The command file of the dialogue: each line written counts in the current keyword's count.
class CommandFile {
  public:
    CommandFile(std::int32_t unit, std::int32_t& nlines) : unit_(unit), nlines_(nlines) {}
    void line(std::string_view text);
    // Integers in 6-column fields, then the comment from column 41.
    void ints(std::initializer_list<std::int64_t> values, std::string_view comment);
    // Integers ten to a line (10I6), no comment.
    void list(const std::vector<std::int32_t>& values);
    std::int32_t unit() const { return unit_; }
    std::int32_t& count() { return nlines_; }

  private:
    std::int32_t unit_;
    std::int32_t& nlines_;
};

// Moves the command file back by N lines and ends it there.
void remove_lines(std::int32_t unit, std::int32_t n);

// A point number that must lie in 1..NPOINT (with the checks on): the message FMT (with the
// value and NPOINT), then asked again until it does, so that the file never holds a number the
// interpreter refuses.
std::int32_t checked_point(std::int32_t v, std::int32_t npoint, std::int32_t controles,
                           const char* fmt);
inline constexpr const char* noel_message =
    "(' %%  LE NUMERO DU POINT',I3,' DOIT ETRE > 0 OU <= ',I3)";

// A code of the element catalogue for OBJE, asked again (after the message) until it is one
// that the catalogue makes: 1 to 10 but the super-element 8.
std::int32_t catalogue_code(std::int32_t ncge);

// LIRE: lines of another file shown and copied into the command file UNIT. The texts are
// format texts; the help texts are printed when DETAILS is not 0.
struct LireTexts {
    std::string_view name_help;   // before the question of IMPRE and the file name
    std::string_view lines_help;  // before the question of the lines to show
    std::string_view copy_help;   // before the question of the lines to copy
    std::string_view count;       // the number of lines of the file (one I6)
    std::string_view open_failed; // when the file cannot be opened (empty: nothing)
};
struct LireResult {
    bool opened = false;    // the file was opened
    bool copied = false;    // lines were copied (the cancel question follows)
    std::int32_t lines = 0; // how many
};
// NAME is the 72-character buffer of file names; COPY asks whether to copy lines.
LireResult lire_lines(base::SuperArray& M, std::int32_t unit, std::string& name,
                      std::int32_t details, const LireTexts& texts,
                      bool (*copy)(base::SuperArray&));

// The state of one run of the dialogue.
struct State {
    base::SuperArray& M;
    std::int32_t unit;         // the command file
    std::string& name;         // the 72-character buffer of file names
    std::int32_t details = 0;  // the explanations of the current keyword
    std::int32_t nlines = 0;   // the lines written for the current keyword
    bool points_given = false; // POIN completed
    bool lines_given = false;  // LIGN completed
    bool save_given = false;   // SAUV chosen
    std::int32_t controles = 1;
    std::int32_t npoint = 0;
    std::int32_t ndlm = 0;
    CommandFile file() { return CommandFile(unit, nlines); }
};

// The questions and lines of the keywords asked by the main loop: the contour meshers (TRIC,
// QUAC, TRIA, TRIH, BARR), OBJE, the operators, and the utilities (SAUV, INTR, TUER, IMPR,
// DESS, EXTR). KEY is the keyword (4 characters).
void contour_mesher(State& s, std::string_view key);
void operator_keyword(State& s, std::string_view key);
void utility_keyword(State& s, std::string_view key);

} // namespace gen2d::dlg
