// What the pieces of the command reader share among themselves: card reading, the actions of
// the grammar, the messages and the stops of the reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Reads the next card of the current level into the reader's card (popping levels at the end
// of pushed files); the end of the initial reader is fatal.
void read_card();
// Whether the unit is on a level below the top one of the unit stack (still read there).
bool on_lower_level(std::int32_t unit);
// The fatal end of the input: message and stop.
[[noreturn]] void end_of_input();

// Performs the grammar action IACT; for a test (100, 101, 102) returns its result.
bool libact(std::int32_t iact);
// Parses one statement of the current read.
void libana();
// Whether an action has ended the parse of the current statement.
bool parse_ended();
// Ends the parse at once (an error, IDEM, an overflow).
void end_parse();
// A fixed stack of the parser is full: its message, then the answer is a syntax error.
void stack_overflow(std::string_view message);
// Whether the '%' command about to run (action 42) comes with a value.
void set_percent_value(bool with_value);
// Whether a token code is a function name.
bool is_function_code(std::int32_t code);

// The printer unit (unites word 2).
std::int32_t printer();
// Writes one line of fixed text on the printer unit.
void say(std::string_view text);
// The name of a read type, 27 characters.
std::string_view type_name(std::int32_t itype);
// The current card's first E characters.
std::string_view card_text();
// The string result being built, its current length.
std::string_view string_result();
// Whether the unit being read is the initial reader's unit.
bool reading_initial_unit();

// Stops the program after the reader's fatal message, with its stop message.
[[noreturn]] void reader_stop(std::string_view message);
// The fatal end of a reader command: message, traceback, stop.
[[noreturn]] void command_fatal_end();

// Reader commands, run by the actions.
void cmd_lire(std::string_view name);
void cmd_retour();
void cmd_ecrire(std::string_view name);
void cmd_trace(std::string_view name);
void cmd_notrace();
void cmd_dump();
void cmd_shell(std::string_view command);
// Asks the value of identifier K on the initial reader.
double ask_identifier(std::int32_t k);
// The value of a name used in an expression; false (and the message) when it has none.
bool identifier_value(std::string_view name, double& value);

} // namespace base
