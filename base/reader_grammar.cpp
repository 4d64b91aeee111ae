// The grammar of a statement, parsed by recursive descent with the reader's action points.
//
// Each rule tries its alternatives in order and never gives a consumed token back: when an
// alternative fails after tokens were consumed, the next one starts at the current token.
// An action that reports an error (or IDEM, or an overflow) ends the whole parse at once.
// Each active rule takes one row of the grammar stack of 111 rows.
#include <array>
#include <initializer_list>
#include <utility>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"

namespace base {

namespace {

// Token codes.
enum : int {
    T_PERCENT = 1,
    T_BANG = 2,
    T_EOC = 10,
    T_BLANK = 32,
    T_LPAR = 40,
    T_RPAR = 41,
    T_STAR = 42,
    T_PLUS = 43,
    T_COMMA = 44,
    T_MINUS = 45,
    T_DOT = 46,
    T_SLASH = 47,
    T_EQUAL = 61,
    T_QUERY = 63,
    T_POWER = 124,
    T_CONCAT = 257,
    T_NUMBER = 300,
    T_NAME = 400,
    T_STRING = 500,
    // reader command words
    K_TRACE = 5001,
    K_LIRE = 5002,
    K_ECRIRE = 5003,
    K_IDEM = 5004,
    K_NOTRACE = 5005,
    K_RETOUR = 5006,
    K_ECHO = 5007,
    K_NOECHO = 5008,
    K_DUMP = 5009,
    K_SOUFFLEUR = 5010,
    K_NOSOUFFLEUR = 5011,
    K_TRACEBACK = 5012,
    K_ADRESSAGE = 5013,
    K_BAVARDAGE = 5014,
    K_IMPRIMANTE = 5015,
    K_TERMINAL = 5016,
    K_NOADRESSAGE = 5017,
    K_DEBUGING = 5018,
    // named constants
    K_PI = 990,
    K_GRAPHIQUE = 993,
};

constexpr int grammar_stack_size = 111;

std::int32_t tok() {
    return lib001.token();
}

void advance() {
    std::int32_t t = 0;
    libscn(t);
}

// Entry into a rule: one more row on the grammar stack, which must not overflow.
struct Rule {
    bool entered = false;
    Rule() {
        if (parse_ended()) return;
        if (lib001.grammar_pointer() >= grammar_stack_size) {
            stack_overflow("LIBANA:OVERFLOW DE LA PILE");
            return;
        }
        ++lib001.grammar_pointer();
        entered = true;
    }
    ~Rule() {
        if (entered && !parse_ended()) --lib001.grammar_pointer();
    }
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;
    explicit operator bool() const { return entered; }
};

// The word class: strings, names, numbers, the functions, PI and the command words but
// NOADRESSAGE.
bool in_word_class(int t) {
    return t == T_STRING || t == T_NAME || t == T_NUMBER || t == K_PI || is_function_code(t) ||
           (t >= K_TRACE && t <= K_DEBUGING && t != K_NOADRESSAGE);
}

// The special class.
bool in_special_class(int t) {
    switch (t) {
    case T_QUERY:
    case T_DOT:
    case T_SLASH:
    case T_EQUAL:
    case T_PLUS:
    case T_MINUS:
    case T_STAR:
    case T_POWER:
    case T_LPAR:
    case T_RPAR:
    case T_COMMA:
        return true;
    default:
        return false;
    }
}

bool is_item(int t) {
    return in_word_class(t) || in_special_class(t);
}
bool is_item2(int t) {
    return is_item(t) || t == T_BANG || t == T_PERCENT;
}

// Any number of blank and end-of-card tokens.
void skip() {
    while (!parse_ended() && (tok() == T_BLANK || tok() == T_EOC))
        advance();
}

bool expr(bool inner);

// The arguments of a function call, separated by commas.
bool arglist() {
    Rule r;
    if (!r) return false;
    if (!expr(true)) return false;
    libact(11);
    while (!parse_ended() && tok() == T_COMMA) {
        advance();
        if (!expr(true)) {
            if (!parse_ended()) libact(9009);
            return false;
        }
        libact(11);
    }
    return !parse_ended();
}

// The argument list of a function, or nothing (the function then gets no argument).
bool args() {
    Rule r;
    if (!r) return false;
    if (tok() != T_LPAR) return true;
    advance();
    if (!arglist()) return !parse_ended();
    if (tok() != T_RPAR) {
        libact(9008);
        return false;
    }
    advance();
    return true;
}

// A function, then its argument list after any blanks and ends of card.
bool fcall() {
    Rule r;
    if (!r) return false;
    libact(17);
    if (parse_ended()) return false;
    advance();
    skip();
    if (parse_ended() || !args()) return false;
    libact(16);
    return !parse_ended();
}

bool primary() {
    Rule r;
    if (!r) return false;
    const int t = tok();
    if (t == T_NUMBER) {
        libact(15);
        if (parse_ended()) return false;
        advance();
        return true;
    }
    if (t >= K_PI && t <= K_GRAPHIQUE) {
        libact(18);
        if (parse_ended()) return false;
        advance();
        return true;
    }
    if (t == T_NAME) {
        libact(14);
        if (parse_ended()) return false;
        advance();
        return true;
    }
    if (is_function_code(t)) return fcall();
    if (t == T_LPAR) {
        advance();
        if (!expr(true)) {
            if (!parse_ended()) libact(9003);
            return false;
        }
        if (tok() != T_RPAR) {
            libact(9008);
            return false;
        }
        advance();
        return true;
    }
    return false;
}

// A primary; inside parentheses blanks and ends of card are allowed around it.
bool operand(bool inner) {
    if (!inner) return primary();
    Rule r;
    if (!r) return false;
    skip();
    if (!primary()) return false;
    skip();
    return !parse_ended();
}

// Operands joined by binary operators: OPS pairs an operator token with the action that
// pushes it; an operator without its operand is the syntax error ERROR.
template <class Operand>
bool chain(Operand operand, std::initializer_list<std::pair<int, int>> ops, int error) {
    Rule r;
    if (!r) return false;
    if (!operand()) return false;
    for (;;) {
        int action = 0;
        for (const auto& [token, act] : ops)
            if (tok() == token) action = act;
        if (action == 0) return true;
        libact(action);
        if (parse_ended()) return false;
        advance();
        if (!operand()) {
            if (!parse_ended()) libact(error);
            return false;
        }
        libact(13);
        if (parse_ended()) return false;
    }
}

bool power(bool inner) {
    return chain([inner] { return operand(inner); }, {{T_POWER, 10}}, 9007);
}

bool factor(bool inner) {
    Rule r;
    if (!r) return false;
    if (power(inner)) return true;
    if (parse_ended()) return false;
    const int t = tok();
    if (t != T_PLUS && t != T_MINUS) return false;
    libact(t == T_PLUS ? 1 : 2);
    if (parse_ended()) return false;
    advance();
    if (!factor(inner)) return false;
    libact(13);
    return !parse_ended();
}

bool term(bool inner) {
    return chain([inner] { return factor(inner); }, {{T_STAR, 8}, {T_SLASH, 9}}, 9006);
}

bool expr(bool inner) {
    return chain([inner] { return term(inner); }, {{T_PLUS, 6}, {T_MINUS, 7}}, 9005);
}

// Adjacent items joined into the string result; '//' joins across blanks and cards.
bool strexpr() {
    Rule r;
    if (!r) return false;
    if (!is_item(tok())) return false;
    libact(41);
    advance();
    for (;;) {
        if (parse_ended()) return false;
        if (tok() == T_CONCAT) {
            advance();
            skip();
            if (parse_ended() || !is_item2(tok())) return false;
            libact(41);
            advance();
        } else if (is_item2(tok())) {
            libact(41);
            advance();
        } else {
            return true;
        }
    }
}

bool percent() {
    Rule r;
    if (!r) return false;
    if (tok() == T_QUERY) {
        libact(30);
        advance();
        return !parse_ended();
    }
    if (!in_word_class(tok())) {
        libact(9010);
        return false;
    }
    advance();
    // The text of the token after the word: a blank or an end of card keeps the word's text.
    libact(41);
    while (!parse_ended() && tok() == T_BLANK)
        advance();
    if (parse_ended()) return false;
    if (tok() == T_EOC) {
        set_percent_value(false);
        libact(42);
        advance();
        return !parse_ended();
    }
    if (expr(false)) {
        set_percent_value(true);
        libact(42);
        return !parse_ended();
    }
    if (!parse_ended()) libact(9012);
    return false;
}

// A command word followed, after any blanks and ends of card, by its argument (parsed by
// ARGUMENT), then its action; a missing argument is the syntax error ERROR.
template <class Argument> bool command_with(Argument argument, int action, int error) {
    advance();
    skip();
    if (parse_ended()) return false;
    if (argument()) {
        libact(action);
        return !parse_ended();
    }
    if (!parse_ended()) libact(error);
    return false;
}

// A command word with its string argument, or with its value.
bool string_command(int action) {
    return command_with(strexpr, action, 9011);
}
bool value_command(int action) {
    return command_with([] { return expr(false); }, action, 9012);
}

bool assign() {
    Rule r;
    if (!r) return false;
    if (tok() != T_NAME) {
        libact(9010);
        return false;
    }
    libact(22);
    if (parse_ended()) return false;
    advance();
    skip();
    if (parse_ended()) return false;
    if (tok() != T_EQUAL) {
        libact(9004);
        return false;
    }
    advance();
    if (tok() == T_QUERY) {
        libact(40);
        if (parse_ended()) return false;
        advance();
        libact(23);
        return !parse_ended();
    }
    skip();
    if (parse_ended() || !expr(false)) return false;
    if (!libact(101)) return false;
    libact(23);
    return !parse_ended();
}

bool bang() {
    Rule r;
    if (!r) return false;
    // Commands without argument, with their actions.
    struct Simple {
        int token;
        int action;
    };
    constexpr std::array<Simple, 14> simple{{{T_QUERY, 30},
                                             {K_IDEM, 31},
                                             {T_EQUAL, 31},
                                             {K_NOTRACE, 26},
                                             {K_RETOUR, 24},
                                             {K_ECHO, 28},
                                             {K_NOECHO, 29},
                                             {K_DUMP, 19},
                                             {K_SOUFFLEUR, 33},
                                             {K_NOSOUFFLEUR, 34},
                                             {K_TRACEBACK, 39},
                                             {K_ADRESSAGE, 35},
                                             {K_NOADRESSAGE, 37},
                                             {K_DEBUGING, 45}}};
    switch (tok()) {
    case K_TRACE:
        return string_command(25);
    case K_LIRE:
        return string_command(27);
    case K_ECRIRE:
    case K_IMPRIMANTE:
        return string_command(43);
    case T_BANG:
        return string_command(46);
    case K_BAVARDAGE:
        return value_command(36);
    case K_TERMINAL:
        return value_command(38);
    default:
        break;
    }
    for (const Simple& s : simple) {
        if (tok() == s.token) {
            libact(s.action);
            if (parse_ended()) return false;
            advance();
            return !parse_ended();
        }
    }
    return assign();
}

bool control() {
    Rule r;
    if (!r) return false;
    if (tok() == T_PERCENT) {
        advance();
        return percent();
    }
    if (tok() == T_BANG) {
        advance();
        return bang();
    }
    return false;
}

bool answer() {
    Rule r;
    if (!r) return false;
    if (libact(102)) {
        if (tok() == T_DOT) advance();
        if (tok() != T_NAME) return false;
        libact(32);
        if (parse_ended()) return false;
        advance();
        if (tok() == T_DOT) advance();
        return true;
    }
    if (libact(100)) return strexpr();
    if (!expr(false)) return false;
    if (libact(101)) libact(20);
    return !parse_ended();
}

bool body() {
    Rule r;
    if (!r) return false;
    for (;;) {
        if (control()) {
            skip();
            if (parse_ended()) return false;
            continue;
        }
        if (parse_ended()) return false;
        return answer();
    }
}

void statement() {
    advance();
    skip();
    if (parse_ended()) return;
    if (!body() && !parse_ended()) libact(9002);
}
} // namespace

void libana() {
    libact(-1);
    statement();
}

} // namespace base
