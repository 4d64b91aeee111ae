// The formula lexer: tokens of the formula lines read from the command reader's current unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formula {

// The next token, its text and the length of the text; reads new lines as needed.
void fonsui(std::string& text, std::int32_t& len, std::int32_t& token);
// The token of a word of LEN characters: a keyword, an operator name or an identifier.
void foncmr(std::string_view word, std::int32_t len, std::int32_t& token);
// The number automaton on STR from its first character: the length L of the number and its
// class C (1 no number, 2 integer, 3 real with a point, 4 with an exponent E, 5 with D).
void fonaut(std::string_view str, std::int32_t& l, std::int32_t& c);
// One 72-character line of the command reader's current unit (blank-padded, with a "--"
// comment blanked); the end of the initial reader stops the program.
void liblig(std::string& line);

// Whether C belongs to the word alphabet (A-Z, digits, '_').
bool word_char(char c);

} // namespace formula
