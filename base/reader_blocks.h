// The shared blocks of the command reader. Their layout is binding: the formula language reads
// the identifiers (values, names, count) and the line reader the echo flag, the trace unit,
// the unit stack with its depth and card counters, and the prompter flag, word by word.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/blocks.h"

namespace base {

// The reader's numeric state, 463 words.
//   1-2      VALEUR(0), the value of the current read (double)
//   3-402    VALEUR(1..200), the identifiers' values (identifier k in words 2k+1, 2k+2)
//   403-404  the value of the last number token (double)
//   405 ITYPE of the read, 406 length of the string result, 407 character read,
//   408 syntax error, 409 semantic error, 410 IDEM, 411 card reads attempted,
//   412 identifiers declared, 413 scan position, 414 last token code,
//   415 integer value of the last integer token, 416 length of the last token's text,
//   417 end of the current card (column after its last non-blank one), 418 echo flag,
//   419 trace unit, 420 depth of the unit stack, 421-440 unit of each level,
//   441-460 cards read at each level, 461 prompter flag, 462 grammar stack pointer,
//   463 empty-card mode.
struct Lib001 : WordBlock<463> {
    static constexpr int max_ident = 200;
    static constexpr int max_depth = 20;

    // Doubles stand at word pairs that are not 8-byte aligned in the block: copy them.
    double dble(int word) const {
        double d;
        std::memcpy(&d, &w[word], sizeof d);
        return d;
    }
    void set_dble(int word, double d) { std::memcpy(&w[word], &d, sizeof d); }

    double valeur(int k) const { return dble(2 * k + 1); }
    void set_valeur(int k, double d) { set_dble(2 * k + 1, d); }
    double number() const { return dble(403); }
    void set_number(double d) { set_dble(403, d); }

    std::int32_t& itype() { return w[405]; }
    std::int32_t& result_length() { return w[406]; }
    std::int32_t& character_read() { return w[407]; }
    std::int32_t& syntax_error() { return w[408]; }
    std::int32_t& semantic_error() { return w[409]; }
    std::int32_t& idem() { return w[410]; }
    std::int32_t& card_reads() { return w[411]; }
    std::int32_t& ident_count() { return w[412]; }
    std::int32_t& scan() { return w[413]; }
    std::int32_t& token() { return w[414]; }
    std::int32_t& int_number() { return w[415]; }
    std::int32_t& token_length() { return w[416]; }
    std::int32_t& card_end() { return w[417]; }
    std::int32_t& echo() { return w[418]; }
    std::int32_t& trace_unit() { return w[419]; }
    std::int32_t& depth() { return w[420]; }
    // Level 1..20 of the unit stack and its card count.
    std::int32_t& level_unit(int level) { return w[420 + level]; }
    std::int32_t& level_cards(int level) { return w[440 + level]; }
    std::int32_t& prompter() { return w[461]; }
    std::int32_t& grammar_pointer() { return w[462]; }
    std::int32_t& empty_card_mode() { return w[463]; }
};

// The reader's character state, 3424 characters numbered from 1.
//   1-2400     identifier names, 12 characters each (identifier k in 12k-11 .. 12k)
//   2401-2656  the current card: columns 1-72 as read, 73 blank, the rest blank
//   2657-2912  the input buffer: the card as read
//   2913-3168  the text of the last token, blank-filled
//   3169-3424  the string result being built
struct Lib002 {
    static constexpr int size = 3424;
    static constexpr int name_length = 12;
    static constexpr int card = 2400;   // column j of the card is character card + j
    static constexpr int buffer = 2656; // column j of the input buffer
    static constexpr int token = 2912;  // character j of the token text
    static constexpr int result = 3168; // character j of the string result
    static constexpr int area = 256;    // length of the card, buffer, token and result areas

    char c[size + 1] = {}; // c[0] unused
    char& operator()(int i) { return c[i]; }
    char operator()(int i) const { return c[i]; }
    // n characters from character first.
    std::string_view text(int first, int n) const {
        return {&c[first], static_cast<std::size_t>(n)};
    }
    void fill(int first, int n, char ch) {
        std::memset(&c[first], ch, static_cast<std::size_t>(n));
    }

    std::string_view name(int k) const { return text(12 * k - 11, name_length); }
    void set_name(int k, std::string_view s) {
        for (int j = 0; j < name_length; ++j)
            c[12 * k - 11 + j] = j < static_cast<int>(s.size()) ? s[j] : ' ';
    }
    // Column j (1..256) of the current card.
    char col(int j) const { return c[card + j]; }
};

// Start-up words of the reader: word 1 the initial reader unit, 17, 35, 36 zero, 33 one,
// 34 seventy-three. Written once; nothing reads them.
struct Libint : WordBlock<36> {};
// Start-up characters of the reader: character 81 is the control character '%'.
struct Libcha {
    char c[81 + 1] = {};
    char& operator()(int i) { return c[i]; }
};

extern Lib001 lib001;
extern Lib002 lib002;
extern Libint libint;
extern Libcha libcha;

} // namespace base
