// The actions of the reader's grammar: the value and operator stacks, the operators, the
// functions, the named constants, the identifiers, the syntax errors with their display and
// the reader commands that a statement may hold.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace base {

namespace {

// Operator codes on the operator stack (a function is held by its token code, 501 to 516).
enum : int {
    // Codes 1 and 2 are signs with one operand, 11 to 15 take two. All lie below 501, so
    // is_function_code can tell them from the functions held on the same stack.
    OP_PLUS = 1,
    OP_MINUS = 2,
    OP_ADD = 11,
    OP_SUB = 12,
    OP_MUL = 13,
    OP_DIV = 14,
    OP_POW = 15,
};

// A push at either limit stores nothing and goes through stack_overflow, which turns it into
// syntax error 9002.
constexpr int value_stack_size = 100;
constexpr int operator_stack_size = 50;

// The evaluation state of one statement.
struct Evaluation {
    // The live values are rstk[0] to rstk[nvalues - 1], the last one being the top; the slots
    // above keep old numbers.
    std::array<double, value_stack_size> rstk{};
    int nvalues = 0;
    std::array<int, operator_stack_size> oper{};
    // cparam[k] counts the arguments of the function held in oper[k]; action 11 raises it and
    // apply_function checks it.
    std::array<int, operator_stack_size> cparam{};
    int nopers = 0;
    bool debug = false;
    bool ended = false;
    // Action 22 sets it and actions 23 and 40 use it, so 22 has to come first. Zero means no
    // target, and both users test for it.
    std::int32_t target = 0;    // identifier of an assignment
    bool percent_value = false; // whether the '%' command being run has a value
};
// One state serves every statement, so statements cannot be nested. Action -1 resets the stacks,
// ended and target, but leaves debug and percent_value as they were.
Evaluation ev;

void push_value(double v) {
    if (ev.nvalues >= value_stack_size) {
        stack_overflow("LIBACT:OVERFLOW DE LA PILE DES VALEURS");
        return;
    }
    ev.rstk[ev.nvalues++] = v;
}

double pop_value() {
    // An empty stack yields 0.0 and the count stays at zero, so a statement cut short by an error
    // cannot drive the index negative.
    return ev.nvalues > 0 ? ev.rstk[--ev.nvalues] : 0.0;
}

void push_operator(int op) {
    if (ev.nopers >= operator_stack_size) {
        stack_overflow("LIBACT:OVERFLOW DE LA PILE DES OPERATEURS");
        return;
    }
    ev.oper[ev.nopers] = op;
    // The slot may have served an earlier function, so its argument count must restart from zero.
    ev.cparam[ev.nopers] = 0;
    ++ev.nopers;
}

// The innermost function call on the operator stack, -1 when none.
int innermost_function() {
    // The search runs from the top down so that a nested call gets its own arguments: with 501,
    // 11, 510 on the stack the answer is index 2, not 0.
    for (int k = ev.nopers - 1; k >= 0; --k)
        if (is_function_code(ev.oper[k])) return k;
    return -1;
}

// x to a whole power n by repeated squaring (the inverse for a negative n).
double whole_power(double x, double n) {
    // A zero exponent gives 1 for any x, zero included.
    if (n == 0.0) return 1.0;
    double base = n < 0 ? 1.0 / x : x;
    double m = std::fabs(n);
    // The limit lies below 2 to the power 63, so the cast that follows stays in range; larger
    // exponents, infinity included, go to std::pow.
    if (m >= 9.0e18) return std::pow(base, m);
    auto k = static_cast<unsigned long long>(m);
    double p = 1.0;
    while (k != 0) {
        // The bits of k choose the squares to multiply. For n = 5 (binary 101), p takes x, base
        // goes through x^2 to x^4, and p ends as x^5.
        if (k & 1ull) p *= base;
        k >>= 1;
        // The square after the last bit would go unused and could overflow for nothing.
        if (k != 0) base *= base;
    }
    return p;
}

void apply_operator() {
    if (ev.nopers == 0) return;
    // The operator leaves the stack before its operands are checked. If they are missing, it is
    // dropped and the values stay as they are.
    const int op = ev.oper[--ev.nopers];
    if (op == OP_PLUS || op == OP_MINUS) {
        if (ev.nvalues < 1) return;
        if (op == OP_MINUS) ev.rstk[ev.nvalues - 1] = -ev.rstk[ev.nvalues - 1];
        return;
    }
    if (ev.nvalues < 2) return;
    // The right operand was pushed last, so it comes off first. For 7 - 2 the stack holds 7, 2; 2
    // is popped and the slot of 7 becomes 5.
    const double right = pop_value();
    double& left = ev.rstk[ev.nvalues - 1];
    switch (op) {
    case OP_ADD:
        left = left + right;
        break;
    case OP_SUB:
        left = left - right;
        break;
    case OP_MUL:
        left = left * right;
        break;
    case OP_DIV:
        left = left / right;
        break;
    case OP_POW:
        // Whole exponents are multiplied out, others go to std::pow, which gives not-a-number for
        // a negative finite base and a finite fractional exponent. The isfinite test is needed
        // because infinity equals its own truncation.
        left = std::isfinite(right) && right == std::trunc(right) ? whole_power(left, right)
                                                                  : std::pow(left, right);
        break;
    default:
        break;
    }
}

void semantic_error() {
    // Raising the flag does not interrupt the evaluation; the caller still supplies a value so
    // that the stacks stay balanced.
    lib001.semantic_error() = 1;
}

// The pointer a addresses the first argument. Codes 505 and 510 also read a[1], so the argument
// count must be checked beforehand, as apply_function does.
double function_value(int fn, const double* a) {
    switch (fn) {
    case 501:
        return std::sin(a[0]);
    case 502:
        return std::cos(a[0]);
    case 503:
        return std::tan(a[0]);
    case 504:
        return std::atan(a[0]);
    case 505:
        // Two arguments whose magnitudes sum to less than 1e-30 count as the origin, where the
        // angle is taken as 0.
        return std::fabs(a[0]) + std::fabs(a[1]) < 1e-30 ? 0.0 : std::atan2(a[0], a[1]);
    case 506:
        return std::exp(a[0]);
    case 507:
    case 508: {
        // Written as a negation so that not-a-number also enters the error branch.
        if (!(a[0] > 0.0)) {
            rt::writef(printer(),
                       fn == 507 ? "('LOG PARAMETRE =< 0 ',G20.10)"
                                 : "('LOG10 PARAMETRE =< 0 ',G20.10)",
                       a[0]);
            semantic_error();
        }
        // The logarithm is still computed after the error, with the argument raised to at least
        // PETIT, so that the expression can be carried to its end.
        const double x = std::fmax(a[0], dinfo("PETIT"));
        return fn == 507 ? std::log(x) : std::log10(x);
    }
    case 509:
        if (a[0] < 0.0) {
            rt::writef(printer(), "('SQRT  PARAMETRE < 0 ',G20.10)", a[0]);
            semantic_error();
        }
        // A negative argument has already raised the semantic error; the root of its magnitude
        // keeps the result a number, so -4 gives 2 with the flag set.
        return std::sqrt(std::fabs(a[0]));
    case 510:
        // The result takes the sign of the first argument: -7 and 3 give -1.
        return std::fmod(a[0], a[1]);
    case 511:
        return std::fabs(a[0]);
    case 512:
        // Zero counts as positive and gives 1.
        return a[0] < 0.0 ? -1.0 : 1.0;
    case 513:
        return std::trunc(a[0]);
    case 514:
        // Rounds to the nearest whole number with halves away from zero: 2.5 becomes 3.0 and gives
        // 3, -2.5 becomes -3.0 and gives -3.
        return std::trunc(a[0] < 0.0 ? a[0] - 0.5 : a[0] + 0.5);
    case 515:
        return std::asin(a[0]);
    case 516:
        return std::acos(a[0]);
    default:
        return 0.0;
    }
}

void apply_function() {
    const int k = innermost_function();
    if (k < 0) return;
    // Operators left above the call by an argument that did not parse are dropped.
    const int fn = ev.oper[k];
    const int count = ev.cparam[k];
    // Cutting the stack at k removes the function itself together with whatever lies above it.
    ev.nopers = k;
    const int expected = fn == 505 || fn == 510 ? 2 : 1;
    // After an error fewer values may be present than were counted; the smaller number keeps
    // nvalues from going below zero.
    const int available = std::min(count, ev.nvalues);
    double result = 0.0;
    // A wrong count leaves the result at 0.0, which is still pushed so that the enclosing
    // expression finds its operand.
    if (count != expected) {
        rt::writef(printer(), "('ERREUR:NOMBRE DE PARAMETRES ERRONE',', ON EN ATTENDAIT ',I12)",
                   expected);
        rt::writef(printer(), "('   ON EN A RECU',I12)", count);
        semantic_error();
    } else if (available == count) {
        // The arguments are the top count values in the order written. With nvalues = 5 and count
        // = 2, the function reads rstk[3] and rstk[4].
        result = function_value(fn, &ev.rstk[ev.nvalues - count]);
    }
    ev.nvalues -= available;
    push_value(result);
}

void syntax_error(int code) {
    Lib001& b = lib001;
    b.syntax_error() = 1;
    // The position is copied now because the scan word is overwritten below.
    const int s = b.scan();
    if (s > b.card_end()) {
        say("L'ERREUR SYNTAXIQUE EST SUR LE CARACTERE RETURN");
    } else {
        rt::writef(printer(), "(1X,130A)", card_text());
        // The mark falls under column s because both lines start with the same 1X: for s = 5, four
        // blanks precede the '!'.
        rt::writef(printer(), "(1X,130A)",
                   std::string(static_cast<std::size_t>(std::max(s - 1, 0)), ' ') + "!");
        rt::writef(printer(), "(' POSITION DE L'ERREUR SYNTAXIQUE TYPE =',I12)", b.token());
    }
    // Column 257 is one past the 256 columns of the card area, so nothing of the faulty card is
    // left to scan.
    b.scan() = 257;
    end_parse();
    // The messages of the syntax errors 9001 to 9012.
    static constexpr std::array<std::string_view, 12> messages{
        "ERREUR:DE MOTS CLES",
        "ERREUR DANS LES INSTRUCTIONS",
        "ERREUR DE PARENTHESAGE",
        "ERREUR: MANQUE UN SIGNE '='",
        "ERREUR: MANQUE UNE EXPRESSION APRES + OU - ",
        "ERREUR: MANQUE UNE EXPRESSION APRES * OU / ",
        "ERREUR: MANQUE UNE EXPRESSION APRES ** OU | ",
        "ERREUR: MANQUE ')' OU UN OPERATEUR",
        "ERREUR: MANQUE UNE EXPRESSION APRES LA VIRGULE",
        "ERREUR: MANQUE IDENTIFICATEUR ",
        "ERREUR: ON ATTEND UN IDENTIFICATEUR OU UNE CHAINE",
        "ERREUR: IL MANQUE UN EXPRESSION APRES LA COMMANDE %",
    };
    if (code >= 9001 && code <= 9012)
        say(messages[static_cast<std::size_t>(code - 9001)]);
    else
        rt::writef(printer(), "(' ERREUR INCONNUE ',I12)", code);
    // On the initial unit the error is reported and control returns to the caller; on another unit
    // it goes on to command_fatal_end.
    if (reading_initial_unit()) return;
    command_fatal_end();
}

// The logical words.
void logical_word() {
    const std::string_view text = lib002.text(Lib002::token + 1, lib001.token_length());
    constexpr std::array<std::string_view, 6> no{"N", "F", "NO", "NON", "FAUX", "FALSE"};
    constexpr std::array<std::string_view, 7> yes{"O", "Y", "T", "YES", "OUI", "VRAI", "TRUE"};
    for (auto w : no)
        if (text == w) {
            // The answer goes straight to VALEUR(0) without passing over the value stack. An
            // invalid word leaves VALEUR(0) unchanged and raises the semantic error.
            lib001.set_valeur(0, 0.0);
            return;
        }
    for (auto w : yes)
        if (text == w) {
            lib001.set_valeur(0, 1.0);
            return;
        }
    rt::writef(printer(), "(' LOGIQUE INVALIDE :',A)", text);
    semantic_error();
}

// Appends the current token's text to the string result (at most 256 characters).
void append_token() {
    Lib001& b = lib001;
    int len = b.result_length();
    const int n = b.token_length();
    // Copying stops when the area is full and the rest of the token is dropped: with 250
    // characters held and a token of 10, six are added.
    for (int j = 1; j <= n && len < Lib002::area; ++j)
        lib002(Lib002::result + ++len) = lib002(Lib002::token + j);
    b.result_length() = std::min(len, Lib002::area);
}

void clear_result() {
    // Resetting the length is enough; the old characters remain until append_token writes over
    // them.
    lib001.result_length() = 0;
}

// A value limited to [lo, hi] and truncated toward zero; false for not-a-number.
bool limited(double v, double lo, double hi, std::int32_t& out) {
    // This test must come first, since fmax would replace not-a-number by lo and pass it off as a
    // valid answer.
    if (std::isnan(v)) return false;
    // Limiting before the cast keeps the value within 32 bits. With limits -10 and 10, 37.6 gives
    // 10 and -2.9 gives -2.
    out = static_cast<std::int32_t>(std::trunc(std::fmin(std::fmax(v, lo), hi)));
    return true;
}

// The '%' control command held in the string result, with or without a value.
void percent_command() {
    Lib001& b = lib001;
    // Columns 1 to 10 take the command word, cut if longer, and columns 11 to 20 its value; the
    // blanks between let libarg find the argument.
    std::string cmd(20, ' ');
    const std::string_view word = string_result();
    for (std::size_t j = 0; j < 10 && j < word.size(); ++j)
        cmd[j] = word[j];
    std::int32_t v = 0;
    bool ok = b.semantic_error() == 0;
    // limited stands before && so that the value is popped even when a semantic error is already
    // set.
    if (ev.percent_value) ok = limited(pop_value(), -9999.0, 9999.0, v) && ok;
    // The error is settled here by a warning, so it must not remain set for the read that goes on.
    b.semantic_error() = 0;
    clear_result();
    if (!ok) {
        say("  WARNING: ON NE MODIFIE PAS LE TERMINAL");
        return;
    }
    if (ev.percent_value) {
        std::string field(16, ' ');
        // The limits -9999 and 9999 make every value fit I5. For 12 the field starts with four
        // blanks and 12, and its first ten characters are copied.
        rt::writei(field, "(1X,I5,10X)", v);
        for (int j = 0; j < 10; ++j)
            cmd[static_cast<std::size_t>(10 + j)] = field[static_cast<std::size_t>(j)];
    }
    libcom(cmd);
}

// !BAVARDAGE and !TERMINAL: a setting from the value, unless the value is in error.
void setting_from_value(std::int32_t& setting, double lo, double hi, std::string_view warning) {
    std::int32_t v = 0;
    // The value is popped before the error flag is looked at, so it leaves the stack in both
    // cases.
    const bool ok = limited(pop_value(), lo, hi, v) && lib001.semantic_error() == 0;
    if (ok)
        setting = v;
    else
        say(warning);
    lib001.semantic_error() = 0;
}

} // namespace

void stack_overflow(std::string_view message) {
    rt::writel(printer(), message);
    // Action 9002 marks the syntax error and ends the parse. It pushes nothing, so an overflow
    // cannot call itself again.
    libact(9002);
}

void set_percent_value(bool with_value) {
    // The choice holds until the next call, as action -1 does not reset it; it must therefore be
    // right before each action 42.
    ev.percent_value = with_value;
}

bool is_function_code(std::int32_t code) {
    return code >= 501 && code <= 516;
}

bool parse_ended() {
    return ev.ended;
}

void end_parse() {
    // The value and operator stacks are left as they are; action -1 empties them for the next
    // statement.
    ev.ended = true;
    lib001.grammar_pointer() = 1;
}

// The result carries information for actions 100 to 102, which are tests; the others that return
// give true. Negative numbers reset state and 9001 to 9999 report syntax errors.
bool libact(std::int32_t iact) {
    Lib001& b = lib001;
    if (ev.debug && iact != 0 && iact != -1 && iact != -2 && !(iact >= 9001 && iact <= 9999))
        rt::writef(6, "('NUMERO DE L'LIBACT A EFFECTUER:',I12)", iact);
    switch (iact) {
    // The start-up state: no identifiers, and a unit stack of one level on the initial reader.
    case -2:
        b.card_reads() = 0;
        b.ident_count() = 0;
        b.empty_card_mode() = 0;
        b.depth() = 1;
        b.level_unit(1) = iinfo("LECTEUR INITIAL");
        b.level_cards(1) = 0;
        ev.debug = false;
        b.echo() = 0;
        b.trace_unit() = 0;
        b.prompter() = 0;
        return true;
    case -1:
        // Run before a statement: without it, operands left by a statement in error would enter
        // the next one.
        ev.nvalues = 0;
        ev.nopers = 0;
        ev.ended = false;
        ev.target = 0;
        return true;
    case 0:
    case 3:
    case 4:
    case 5:
    case 12:
        return true;
    case 1:
        push_operator(OP_PLUS);
        return true;
    case 2:
        push_operator(OP_MINUS);
        return true;
    case 6:
        push_operator(OP_ADD);
        return true;
    case 7:
        push_operator(OP_SUB);
        return true;
    case 8:
        push_operator(OP_MUL);
        return true;
    case 9:
        push_operator(OP_DIV);
        return true;
    case 10:
        push_operator(OP_POW);
        return true;
    case 11: {
        const int k = innermost_function();
        // With no function on the stack there is nothing to count and the action does nothing.
        if (k >= 0) ++ev.cparam[k];
        return true;
    }
    case 13:
        apply_operator();
        return true;
    case 14: {
        double v = 1.0;
        // An unknown name raises the error but still pushes 1.0, so the operator waiting for this
        // operand has one.
        if (!identifier_value(lib002.text(Lib002::token + 1, b.token_length()), v)) {
            semantic_error();
            v = 1.0;
        }
        push_value(v);
        return true;
    }
    case 15:
        push_value(b.number());
        return true;
    case 16:
        apply_function();
        return true;
    case 17:
        // The token code itself is pushed, so this must run while the function's name is still the
        // last token.
        push_operator(b.token());
        return true;
    case 18: {
        constexpr double pi = 3.141592653589793;
        const int t = b.token();
        push_value(t == 990 ? pi : t == 991 ? 0.0 : t == 992 ? 1.0 : 2.0);
        return true;
    }
    case 19:
        cmd_dump();
        return true;
    case 20:
        // An empty stack leaves VALEUR(0) as it was.
        if (ev.nvalues > 0) b.set_valeur(0, pop_value());
        return true;
    case 22: {
        std::int32_t ires = 0;
        libdcl(lib002.text(Lib002::token + 1, b.token_length()), ev.target, ires);
        return true;
    }
    case 23:
        if (ev.nvalues > 0 && ev.target >= 1 && ev.target <= Lib001::max_ident)
            b.set_valeur(ev.target, pop_value());
        return true;
    case 24:
        cmd_retour();
        return true;
    case 25:
        cmd_trace(string_result());
        clear_result();
        return true;
    case 26:
        cmd_notrace();
        return true;
    case 27: {
        // The name is copied because the result is cleared before cmd_lire uses it.
        const std::string name(string_result());
        clear_result();
        cmd_lire(name);
        return true;
    }
    case 28:
        b.echo() = 1;
        return true;
    case 29:
        b.echo() = 0;
        return true;
    case 30:
        rt::writef(printer(), "(' ON LIT ',A)", type_name(b.itype()));
        return true;
    case 31:
        b.idem() = 1;
        end_parse();
        return true;
    case 32:
        logical_word();
        return true;
    case 33:
        b.prompter() = 1;
        return true;
    case 34:
        b.prompter() = 0;
        return true;
    case 35:
        travai[4] = 3;
        return true;
    case 36:
        setting_from_value(trava1[30], -10.0, 10.0,
                           "  WARNING: ON NE MODIFIE PAS  LE PARAMETRE D'IMPRESSION ");
        return true;
    case 37:
        travai[4] = 0;
        return true;
    case 38:
        setting_from_value(unites[3], 0.0, 3.0, "  WARNING: ON NE MODIFIE PAS LE TERMINAL");
        return true;
    case 39:
        libtbk(printer());
        return true;
    case 40:
        if (ev.target >= 1 && ev.target <= Lib001::max_ident) push_value(ask_identifier(ev.target));
        return true;
    case 41:
        append_token();
        return true;
    case 42:
        percent_command();
        return true;
    case 43: {
        const std::string name(string_result());
        clear_result();
        cmd_ecrire(name);
        return true;
    }
    case 45:
        ev.debug = !ev.debug;
        return true;
    case 46: {
        const std::string command(string_result());
        clear_result();
        cmd_shell(command);
        return true;
    }
    case 100:
        return b.character_read() == 1;
    case 101:
        return b.syntax_error() == 0;
    case 102:
        return b.itype() == READ_LOGICAL;
    default:
        // The whole range is accepted, though syntax_error has texts for 9001 to 9012; for the
        // others it prints the number.
        if (iact >= 9001 && iact <= 9999) {
            syntax_error(iact);
            return true;
        }
        rt::writef(printer(), "(' ERREUR ACTION INCONNUE',I12)", iact);
        reader_stop("FATAL ERROR LIBCAT ACTION INCONNUE");
    }
}

} // namespace base
