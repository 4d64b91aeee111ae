// The tokenizer: splits the current card into tokens (names, keywords, numbers, strings,
// special characters, blanks, comments and the end of the card), reading cards as needed.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "runtime/listio.h"

namespace base {

namespace {

struct Keyword {
    std::string_view word;
    std::int32_t code;
};

// The 38 keywords: reader command words, function names and named constants.
constexpr std::array<Keyword, 38> keywords{{
    {"TRACE", 5001},
    {"LIRE", 5002},
    {"ECRIRE", 5003},
    {"IDEM", 5004},
    {"NOTRACE", 5005},
    {"RETOUR", 5006},
    {"ECHO", 5007},
    {"NOECHO", 5008},
    {"DUMP", 5009},
    {"SOUFFLEUR", 5010},
    {"NOSOUFFLEUR", 5011},
    {"TRACEBACK", 5012},
    {"ADRESSAGE", 5013},
    {"BAVARDAGE", 5014},
    {"IMPRIMANTE", 5015},
    {"TERMINAL", 5016},
    {"NOADRESSAGE", 5017},
    {"DEBUGING", 5018},
    {"SIN", 501},
    {"COS", 502},
    {"TAN", 503},
    {"ATAN", 504},
    {"ATAN2", 505},
    {"EXP", 506},
    {"LOG", 507},
    {"LOG10", 508},
    {"SQRT", 509},
    {"MOD", 510},
    {"ABS", 511},
    {"SIGN", 512},
    {"INT", 513},
    {"NINT", 514},
    {"ASIN", 515},
    {"ACOS", 516},
    {"PI", 990},
    {"BATCH", 991},
    {"ALPHANUMERIQUE", 992},
    {"GRAPHIQUE", 993},
}};

constexpr int hash_chains = 255;

// The keyword hash: 255 chains of entries (first entry of each chain, next entry of each
// entry; 0 ends a chain), entries numbered from 1.
struct KeywordHash {
    std::array<int, hash_chains> first{};
    std::array<int, keywords.size() + 1> next{};
    KeywordHash() {
        for (int k = static_cast<int>(keywords.size()); k >= 1; --k) {
            const std::string_view w = keywords[k - 1].word;
            const int h = libhcd(w, static_cast<std::int32_t>(w.size()));
            next[k] = first[h];
            first[h] = k;
        }
    }
};

const KeywordHash& keyword_hash() {
    static const KeywordHash table; // built on first use
    return table;
}

bool is_letter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_name_char(char c) {
    return is_letter(c) || is_digit(c) || c == '_';
}

// The special characters and their codes.
std::int32_t special_code(char c) {
    constexpr std::string_view specia = "? .=+-*/|(),";
    constexpr std::array<std::int32_t, 12> valspc{63, 32, 46, 61, 43, 45, 42, 47, 124, 40, 41, 44};
    const auto k = specia.find(c);
    return k == std::string_view::npos ? 0 : valspc[k];
}

// The token text: columns first..last of the card, blank-filled to the token area.
void set_token_text(std::string_view text) {
    const int n = std::min<int>(static_cast<int>(text.size()), Lib002::area);
    lib002.fill(Lib002::token + 1, Lib002::area, ' ');
    for (int j = 0; j < n; ++j)
        lib002(Lib002::token + 1 + j) = text[j];
    lib001.token_length() = n;
}

void set_token_columns(int first, int last) {
    set_token_text(lib002.text(Lib002::card + first, last - first + 1));
}

// The double nearest to the decimal digits times 10 to the power e10 (correctly rounded, so
// that 0.3 and 1D300 read as the doubles written); beyond the range of doubles the value is
// the infinity or zero of its side.
double decimal_value(const std::string& digits, int e10) {
    const std::string text =
        (digits.empty() ? std::string("0") : digits) + "e" + std::to_string(e10);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return e10 > 0 ? HUGE_VAL : 0.0;
    return v;
}

// A quoted string starting at column s; false when it does not close on its card.
bool scan_string(int s, int e, int& last, std::string& text) {
    text.clear();
    int j = s + 1;
    while (j <= e - 1) {
        const char c = lib002.col(j);
        if (c == '\'') {
            if (j + 1 <= e - 1 && lib002.col(j + 1) == '\'') {
                text += '\'';
                j += 2;
                continue;
            }
            last = j;
            if (text.empty()) text = " ";
            return true;
        }
        text += c;
        ++j;
    }
    return false;
}

// A character that makes another token when doubled ('**' power, '//' concatenation): the
// token code, with the scan position on its last character.
std::int32_t doubled(int s, int e, char c, std::int32_t single, std::int32_t twice) {
    if (s + 1 <= e && lib002.col(s + 1) == c) {
        lib001.scan() = s + 1;
        set_token_text(std::string(2, c));
        return twice;
    }
    set_token_text(std::string(1, c));
    return single;
}

} // namespace

std::int32_t libhcd(std::string_view name, std::int32_t l) {
    const int n = std::clamp<int>(l, 0, static_cast<int>(name.size()));
    long sum = l;
    for (int j = 0; j < n; ++j)
        sum += static_cast<unsigned char>(name[j]);
    return static_cast<std::int32_t>(sum % hash_chains);
}

std::int32_t keyword_code(std::string_view text) {
    const KeywordHash& h = keyword_hash();
    const int chain = libhcd(text, static_cast<std::int32_t>(text.size()));
    for (int k = h.first[chain]; k != 0; k = h.next[k])
        if (keywords[k - 1].word == text) return keywords[k - 1].code;
    return 0;
}

bool libnmb() {
    Lib001& b = lib001;
    const int s = b.scan();
    const int e = b.card_end();
    // States: 1 integer part, 2 fraction, 3 just after an exponent letter, 4 exponent digits.
    int state = 1;
    std::string digits; // every digit of the mantissa, integer part and fraction
    int frac_digits = 0;
    int expo = 0;
    int expo_sign = 1;
    int int_digits = 0;
    bool real = false;
    bool digit_seen = false;
    int letter_col = 0;
    int last = s - 1;
    constexpr int expo_cap = 100000; // far beyond any usable exponent, never overflows
    for (int k = s; k <= e && k <= Lib002::area; ++k) {
        const char c = lib002.col(k);
        if (is_digit(c)) {
            const int d = c - '0';
            if (state == 1) {
                digits += c;
                ++int_digits;
            } else if (state == 2) {
                digits += c;
                ++frac_digits;
            } else {
                real = true;
                state = 4;
                if (expo < expo_cap) expo = 10 * expo + d;
            }
            digit_seen = true;
            last = k;
            continue;
        }
        if (c == '.' && state == 1) {
            real = true;
            state = 2;
            last = k;
            continue;
        }
        if (!digit_seen) return false;
        const char u = majusc(c);
        if ((state == 1 || state == 2) && (u == 'E' || u == 'D')) {
            letter_col = k;
            state = 3;
            last = k;
            continue;
        }
        if (state == 3 && (u == '+' || u == '-')) {
            if (u == '-') expo_sign = -expo_sign;
            last = k;
            continue;
        }
        break;
    }
    if (!digit_seen) return false;
    // An exponent letter without exponent digits starts the next token.
    if (state == 3) last = letter_col - 1;
    if (real) {
        // The exponent is lowered so that the value stays finite: with N integer digits the
        // mantissa is below 10 to the N, and the exponent is at most 301 - N, so that any
        // literal stays below 1.0E301: 1E999 gives 1.0E300, and 1D300 keeps 1.0E300.
        int e10 = expo_sign * expo;
        const int bound = 301 - int_digits;
        if (e10 > bound) e10 = bound;
        b.set_number(decimal_value(digits, e10 - frac_digits));
    } else {
        const double mant = decimal_value(digits, 0);
        b.set_number(mant);
        const double grand = iinfo("GRAND");
        b.int_number() = std::fabs(mant) < grand ? static_cast<std::int32_t>(mant)
                                                 : static_cast<std::int32_t>(grand);
    }
    b.scan() = last;
    return true;
}

void libscn(std::int32_t& itoken) {
    Lib001& b = lib001;
    (void)keyword_hash();
    if (b.card_reads() == 0) {
        b.card_end() = 0;
        b.scan() = 1;
    }
    std::int32_t code = 0;
    for (;;) {
        const int t = b.scan();
        int s = t + 1;
        b.scan() = s;
        const int e = b.card_end();
        if (t == e) {
            code = 10;
            break;
        }
        if (s > e + 1 || s < 1) {
            read_card();
            continue;
        }
        const char c = lib002.col(s);
        if (c == '\'') {
            int last = s;
            std::string text;
            if (scan_string(s, e, last, text)) {
                set_token_text(text);
                b.scan() = last;
                code = 500;
                break;
            }
            rt::writel(printer(), " ERREUR SCAN CHAINE A CHEVAL SUR 2 CARTES");
            if (!reading_initial_unit()) {
                rt::writel(printer(), " FATAL ERROR FORMAT LIBRE DANS :LIBSCN ");
                libtbk(printer());
                reader_stop("FATAL ERROR LIBSCN FORMAT LIBRE ");
            }
            rt::writel(printer(), "  RETAPEZ!");
            read_card();
            continue;
        }
        if ((is_digit(c) || c == '.') && libnmb()) {
            set_token_columns(s, b.scan());
            code = 300;
            break;
        }
        if (is_letter(c) || c == '_') {
            int k = s;
            while (k + 1 <= e && is_name_char(lib002.col(k + 1)))
                ++k;
            set_token_columns(s, k);
            b.scan() = k;
            code = keyword_code(lib002.text(Lib002::card + s, k - s + 1));
            if (code == 0) code = 400;
            break;
        }
        switch (c) {
        case ' ': {
            int k = s;
            while (k < e && lib002.col(k + 1) == ' ')
                ++k;
            if (k >= e) {
                b.scan() = e + 1;
                code = 10;
            } else {
                b.scan() = k;
                code = 32;
            }
            break;
        }
        case '!':
            set_token_text("!");
            code = 2;
            break;
        case '%':
            set_token_text("%");
            code = 1;
            break;
        case '$': {
            int k = s + 1;
            while (k <= e && lib002.col(k) != '$')
                ++k;
            if (k <= e) {
                b.scan() = k;
                code = 32;
            } else {
                b.scan() = e + 1;
                code = 10;
            }
            break;
        }
        case '-':
            if (s + 1 <= e && lib002.col(s + 1) == '-') {
                b.scan() = e + 1;
                code = 10;
            } else {
                set_token_text("-");
                code = 45;
            }
            break;
        case '*':
            code = doubled(s, e, '*', 42, 124);
            break;
        case '/':
            code = doubled(s, e, '/', 47, 257);
            break;
        default:
            set_token_text(std::string_view(&c, 1));
            code = special_code(c);
            if (code == 0) code = 500;
            break;
        }
        break;
    }
    b.token() = code;
    itoken = code;
}

} // namespace base
