// The formula language's tables: the nine work arrays in the super-array, the shared blocks
// of lengths, addresses, counters and lexer state, the operator and identifier tables and the
// current formula line; their set-up, their release and the error messages.
//
// Code words (one integer each, in the code array :EXP and on the operand stack :OPN):
//   30000 + 1000*T + K   operand: slot K of the table of type T (1 integer, 2 real,
//                        3 logical, 4 character, 5 double)
//   41000 + k            one-operand operator k (1..19 of the operator table)
//   42000 + k            two-operand operator k (1..14, entries 20..33 of the table)
//   50001                end of the parameter list of a function
//   50002                end of a function
// A function's number is the length of :EXP just before its first word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/blocks.h"
#include "base/super_array.h"

namespace formula {

// ---- code words
inline constexpr std::int32_t OPERAND = 30000;
inline constexpr std::int32_t OPERAND_LAST = 39999;
inline constexpr std::int32_t UNARY = 41000;
inline constexpr std::int32_t BINARY = 42000;
inline constexpr std::int32_t END_PARAMETERS = 50001;
inline constexpr std::int32_t END_FUNCTION = 50002;

// Table types of an operand word.
inline constexpr int T_INTEGER = 1;
inline constexpr int T_REAL = 2;
inline constexpr int T_LOGICAL = 3;
inline constexpr int T_CHARACTER = 4;
inline constexpr int T_DOUBLE = 5;

inline constexpr std::int32_t operand_word(int type, std::int32_t slot) {
    return OPERAND + 1000 * type + slot;
}
inline constexpr bool is_operand(std::int32_t w) {
    return w >= OPERAND && w <= OPERAND_LAST;
}
inline constexpr int operand_type(std::int32_t w) {
    return (w - OPERAND) / 1000;
}
inline constexpr std::int32_t operand_slot(std::int32_t w) {
    return (w - OPERAND) % 1000;
}

// ---- tokens of the lexer
inline constexpr std::int32_t TK_IDENT = 10000;
inline constexpr std::int32_t TK_FIN = 20001;
inline constexpr std::int32_t TK_MODE = 20002;
inline constexpr std::int32_t TK_FORTRAN = 20003;
inline constexpr std::int32_t TK_STRING = 31000;
inline constexpr std::int32_t TK_INTEGER = 32000;
inline constexpr std::int32_t TK_REAL = 33000;
inline constexpr std::int32_t TK_REAL_E = 34000;
inline constexpr std::int32_t TK_REAL_D = 35000;
inline constexpr std::int32_t TK_SEMI = 40001;
inline constexpr std::int32_t TK_LPAREN = 40002;
inline constexpr std::int32_t TK_RPAREN = 40003;
inline constexpr std::int32_t TK_COMMA = 40004;
inline constexpr std::int32_t TK_UPLUS = 41001;
inline constexpr std::int32_t TK_UMINUS = 41002;
inline constexpr std::int32_t TK_INT = 41003;
inline constexpr std::int32_t TK_REALF = 41004;
inline constexpr std::int32_t TK_DBLE = 41005;
inline constexpr std::int32_t TK_PLUS = 42001;
inline constexpr std::int32_t TK_MINUS = 42002;
inline constexpr std::int32_t TK_TIMES = 42003;
inline constexpr std::int32_t TK_DIVIDE = 42004;
inline constexpr std::int32_t TK_POWER = 42005;
inline constexpr std::int32_t TK_EQ = 42006;

// Most formal parameters of one definition (the entries of :SYM).
inline constexpr int MAX_PARAMETERS = 9;
// Entries of the compiler's operator stack :OPT.
inline constexpr int OPERATOR_STACK = 20;
// Columns of a formula line, and of the line buffer with its end mark.
inline constexpr int LINE_COLUMNS = 72;
inline constexpr int LINE_BUFFER = 73;
// Identifier table: 8 blocks of 256 characters.
inline constexpr int ID_BLOCK = 256;
inline constexpr int ID_BLOCKS = 8;

// The nine arrays, in the order of creation (and of release).
struct ArraySpec {
    std::string_view name;
    std::int32_t type;
};
inline constexpr std::array<ArraySpec, 9> fon_arrays = {{{":III", 1},
                                                         {":RRR", 2},
                                                         {":LLL", 3},
                                                         {":CCC", 4},
                                                         {":DDD", 5},
                                                         {":OPN", 1},
                                                         {":OPT", 1},
                                                         {":SYM", 1},
                                                         {":EXP", 1}}};
// Indices (1-based) of the arrays in fonlm and fonia.
enum FonArray : int { A_III = 1, A_RRR, A_LLL, A_CCC, A_DDD, A_OPN, A_OPT, A_SYM, A_EXP };

// The lengths: 1..5 2*LPILE (typed tables), 6 LPILE (:OPN), 7 20 (:OPT), 8 9 (:SYM),
// 9 4*LPILE (:EXP), 10 the number of identifier blocks (8).
struct Fonlm : base::WordBlock<10> {
    std::int32_t lpile() const { return w[6]; }
};
// The addresses in M of the nine arrays.
struct Fonia : base::WordBlock<10> {};
// The counters: 1 integer constants, 2 real constants, 6 top of the operand stack, 7 top of
// the operator stack, 9 code length of :EXP (the evaluator's instruction pointer), 10
// identifier blocks in use. Words 3, 4, 5 and 8 stay 0.
struct Fonlc : base::WordBlock<10> {
    std::int32_t& int_constants() { return w[1]; }
    std::int32_t& real_constants() { return w[2]; }
    std::int32_t& operand_top() { return w[6]; }
    std::int32_t& operator_top() { return w[7]; }
    std::int32_t& code_length() { return w[9]; }
    std::int32_t& id_blocks() { return w[10]; }
};
// The lexer state: 1 column where the current token starts, 2 current column, 3 previous
// token, 4 number of identifiers in the table, 5 the mode of constants (0 FORTRAN, 1 INT,
// 2 REAL, 5 DBLE).
struct Fonnum : base::WordBlock<5> {
    std::int32_t& token_start() { return w[1]; }
    std::int32_t& column() { return w[2]; }
    std::int32_t& previous() { return w[3]; }
    std::int32_t& identifiers() { return w[4]; }
    std::int32_t& mode() { return w[5]; }
};
inline constexpr std::int32_t MODE_FORTRAN = 0;
inline constexpr std::int32_t MODE_INT = 1;
inline constexpr std::int32_t MODE_REAL = 2;
inline constexpr std::int32_t MODE_DBLE = 5;

// Fixed-length character blocks, characters numbered from 1.
template <int N> struct CharBlock {
    char c[N + 1] = {}; // c[0] unused
    char& operator()(int i) { return c[i]; }
    char operator()(int i) const { return c[i]; }
    static constexpr int size() { return N; }
    std::string_view text(int first, int n) const {
        return {&c[first], static_cast<std::size_t>(n)};
    }
};
// The operator table: 33 names of five characters.
struct Fonope : CharBlock<165> {
    std::string_view name(int i) const { return text(5 * i - 4, 5); }
};
// The identifier table: 8 blocks of 256 characters; a block in use holds '|', then each name
// followed by '|', and a second '|' after the last one.
struct Fonidn : CharBlock<2048> {};
// The current formula line: '@' follows its last non-blank character; '@' in column 1 means
// that no line is in hand.
struct Fonlig : CharBlock<73> {};

extern Fonlm fonlm;
extern Fonia fonia;
extern Fonlc fonlc;
extern Fonnum fonnum;
extern Fonope fonope;
extern Fonidn fonidn;
extern Fonlig fonlig;

// The 33 operator names, five characters each, in code-word order.
extern const std::array<std::string_view, 33> mopel;
// The statement keywords FIN, MODE, FORTRAN, seven characters each.
extern const std::array<std::string_view, 3> mmocl;

// Creates the nine arrays for the length LM and initialises the blocks; IERR 0, or 14 when
// LM is too small (LPILE below 4), in which case nothing is created.
void fonini(base::SuperArray& M, std::int32_t lm, std::int32_t& ierr);
// Frees the nine arrays by name.
void fonter(base::SuperArray& M);
// Prints the message of code IERR (K nonzero: the current line and a bar under the current
// column first) and resets the lexer, so that the next token comes from a new line.
void fonerr(std::int32_t k, std::int32_t ierr);

// The printer unit of the formula language (unites word 2).
std::int32_t fon_printer();

// Code of the refusal of a tenth formal parameter.
inline constexpr std::int32_t ERR_TOO_MANY_PARAMETERS = 26;

} // namespace formula
