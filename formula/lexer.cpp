// The formula lexer: the token routine, the number automaton, the classification of words and
// the reading of formula lines from the command reader's unit stack.
#include "formula/lexer.h"

#include <algorithm>

#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "base/startup.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace formula {

namespace {

// Transitions of the number automaton: state 1..10 by character class (digit, sign, '.', E,
// D); 0 ends the number before the character.
constexpr int metat[10][5] = {
    {2, 6, 3, 0, 0},  // 1 start
    {2, 0, 3, 7, 8},  // 2 integer digits
    {3, 0, 0, 7, 8},  // 3 fraction digits
    {4, 0, 0, 0, 0},  // 4 digits after E
    {5, 0, 0, 0, 0},  // 5 digits after D
    {2, 0, 3, 0, 0},  // 6 after a leading sign
    {4, 9, 0, 0, 0},  // 7 after E
    {5, 10, 0, 0, 0}, // 8 after D
    {4, 0, 0, 0, 0},  // 9 after E and sign
    {5, 0, 0, 0, 0},  // 10 after D and sign
};

// The class of a character for the automaton, 0 for a character that ends the number.
int number_class(char c) {
    if (c >= '0' && c <= '9') return 1;
    if (c == '+' || c == '-') return 2;
    if (c == '.') return 3;
    if (c == 'E') return 4;
    if (c == 'D') return 5;
    return 0;
}

bool letter(char c) {
    return (c >= 'A' && c <= 'Z') || c == '_';
}

// Whether the previous token ends an operand, so that a following sign is an infix operator.
bool ends_operand(std::int32_t prev) {
    return prev == TK_IDENT || (prev >= OPERAND && prev <= OPERAND_LAST) || prev == TK_RPAREN;
}

// Reads lines until one is not blank and puts it into the line buffer with its end mark.
void new_line() {
    std::string line;
    for (;;) {
        liblig(line);
        if (comcou.record_unit() != 0) fonsav(line);
        int last = 0;
        for (int j = 1; j <= LINE_COLUMNS; ++j) {
            fonlig(j) = line[static_cast<std::size_t>(j - 1)];
            if (fonlig(j) != ' ') last = j;
        }
        fonlig(LINE_BUFFER) = ' ';
        if (last == 0) continue;
        fonlig(last + 1) = '@';
        fonnum.column() = 1;
        return;
    }
}

// The character at column j of the line buffer; the end mark beyond it.
char at(int j) {
    return j >= 1 && j <= LINE_BUFFER ? fonlig(j) : '@';
}

} // namespace

bool word_char(char c) {
    return letter(c) || (c >= '0' && c <= '9');
}

void fonaut(std::string_view str, std::int32_t& l, std::int32_t& c) {
    int state = 1;
    int n = 0;
    for (char ch : str) {
        const int k = number_class(ch);
        if (k == 0) break;
        const int next = metat[state - 1][k - 1];
        if (next == 0) break;
        state = next;
        ++n;
    }
    if (state <= 5) {
        l = n;
        c = state;
    } else if (state == 6) {
        l = 0;
        c = 1;
    } else if (state == 7 || state == 8) {
        l = n - 1;
        c = 3;
    } else {
        l = n - 2;
        c = 3;
    }
}

void foncmr(std::string_view word, std::int32_t len, std::int32_t& token) {
    token = TK_IDENT;
    if (len < 3 || len > 7 || static_cast<std::size_t>(len) > word.size()) return;
    std::string w(word.substr(0, static_cast<std::size_t>(len)));
    w.resize(7, ' ');
    for (std::size_t i = 0; i < mmocl.size(); ++i)
        if (w == mmocl[i]) {
            token = TK_FIN + static_cast<std::int32_t>(i);
            return;
        }
    for (int i = 1; i <= 33; ++i) {
        std::string name(mopel[static_cast<std::size_t>(i - 1)]);
        name.resize(7, ' ');
        if (w == name) {
            token = i <= 19 ? UNARY + i : BINARY + i - 19;
            return;
        }
    }
}

void fonsui(std::string& text, std::int32_t& len, std::int32_t& token) {
    for (;;) {
        int col = fonnum.column();
        if (col < 1 || col > LINE_BUFFER || at(col) == '@') {
            new_line();
            col = 1;
        }
        while (at(col) == ' ')
            ++col;
        const int start = col;
        fonnum.token_start() = start;
        const char c = at(col);

        if (letter(c)) {
            ++col;
            while (word_char(at(col)))
                ++col;
            foncmr(fonlig.text(start, col - start), col - start, token);
        } else if (c == '+' || c == '-') {
            if (ends_operand(fonnum.previous())) {
                token = c == '+' ? TK_PLUS : TK_MINUS;
                ++col;
            } else {
                std::int32_t l = 0;
                std::int32_t k = 0;
                fonaut(fonlig.text(start, LINE_BUFFER - start + 1), l, k);
                if (k <= 1) {
                    token = c == '+' ? TK_UPLUS : TK_UMINUS;
                    ++col;
                } else {
                    token = OPERAND + 1000 * k;
                    col += l;
                }
            }
        } else if (c == '*') {
            if (at(col + 1) == '*') {
                token = TK_POWER;
                col += 2;
            } else {
                token = TK_TIMES;
                ++col;
            }
        } else if (c == '/') {
            token = TK_DIVIDE;
            ++col;
        } else if (c == '<' || c == '=' || c == '>') {
            token = TK_EQ;
            ++col;
        } else if (c == '\'') {
            // A string runs to the next single quote; a doubled quote stands for one.
            token = TK_STRING;
            ++col;
            for (;;) {
                if (at(col) == '@') {
                    rt::writef(fon_printer(), "(A)", " FONSUI: CHAINE DE CARACTERE INCOMPLETE");
                    break;
                }
                if (at(col) == '\'') {
                    if (at(col + 1) == '\'') {
                        col += 2;
                        continue;
                    }
                    ++col;
                    break;
                }
                ++col;
            }
        } else if (c == ';' || c == '(' || c == ')' || c == ',') {
            token = c == ';' ? TK_SEMI : c == '(' ? TK_LPAREN : c == ')' ? TK_RPAREN : TK_COMMA;
            ++col;
        } else {
            std::int32_t l = 0;
            std::int32_t k = 0;
            fonaut(fonlig.text(start, LINE_BUFFER - start + 1), l, k);
            if (k <= 1 || l <= 0) {
                rt::writef(fon_printer(), "(A,A1)",
                           " FONSUI: CARACTERE IGNORE : ", std::string(1, c));
                fonnum.column() = col + 1;
                continue;
            }
            token = OPERAND + 1000 * k;
            col += l;
        }

        // In the mode REAL integer-looking constants are real.
        if (token == TK_INTEGER && fonnum.mode() == MODE_REAL) token = TK_REAL;
        fonnum.column() = col;
        len = col - start;
        text.assign(fonlig.text(start, len));
        fonnum.previous() = token;
        return;
    }
}

void liblig(std::string& line) {
    base::Lib001& b = base::lib001;
    const std::int32_t iu = fon_printer();
    if (b.prompter() != 0) rt::writef(iu, "(A)", "ENTREZ UNE LIGNE ");

    std::string rec;
    int level = 0;
    for (;;) {
        level = std::clamp(b.depth(), 1, base::Lib001::max_depth);
        const std::int32_t unit = b.level_unit(level);
        const int status = rt::read_record_columns(unit, rec, LINE_COLUMNS);
        if (status == rt::IO_OK) break;
        if (level <= 1) {
            rt::writel(iu, "FATAL ERROR :FIN DE FICHIER SUR SDT INPUT");
            base::reader_stop("SUBROUTINE LIBLIG");
        }
        // The end of a pushed file closes it (unless it is the initial reader pushed again)
        // and reading goes on one level down; a unit that cannot be read is left open.
        if (status < 0 && unit != b.level_unit(1)) rt::close(unit);
        b.depth() = level - 1;
        base::unites[1] = b.level_unit(level - 1);
    }

    line.assign(static_cast<std::size_t>(LINE_COLUMNS), ' ');
    std::copy_n(rec.begin(), std::min<std::size_t>(rec.size(), LINE_COLUMNS), line.begin());
    // A "--" starts a comment to the end of the line.
    const std::size_t dash = line.find("--");
    if (dash != std::string::npos)
        std::fill(line.begin() + static_cast<long>(dash), line.end(), ' ');

    b.level_cards(level) += 1;
    if (b.trace_unit() != 0 && b.level_unit(level) == b.level_unit(1))
        rt::writef(b.trace_unit(), "(A)", line);
    if (b.echo() != 0) rt::writef(iu, "(1X,I2,',',I4,' :',A)", level, b.level_cards(level), line);
}

} // namespace formula
