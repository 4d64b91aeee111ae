// The formula compiler: statements read through the lexer become code words appended to the
// code array, each checked for its types by the evaluator as it is emitted.
//
// Statements: FIN (the end of the definitions); MODE m ; with m FORTRAN, INT, REAL or DBLE
// (the typing of constants); NAME = expression ; NAME ( ) = expression ; and
// NAME ( P1 , ... , Pn ) = expression ; with at most 9 formal parameters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/super_array.h"
#include "formula/evaluator.h"

namespace formula {

// Length of the name of a definition.
inline constexpr int NAME_LENGTH = 72;

// Compiles one statement. IERR 0: FNUM the function number and NAME its name, blank-padded
// to 72 characters; IERR -1 at FIN and a positive code for an error (reported, with the line
// and a bar under the column); FNUM is then -1.
void fondef(base::SuperArray& M, std::string& name, std::int32_t& fnum, std::int32_t& ierr);
// Compiles definitions up to FIN and stores the function number of each definition whose
// name holds a curve number n (1..NCOU) in word n of the curve array at address ICOU. IERR is
// 0 when every definition compiled, otherwise the code of the first compile error (all of
// them have been reported and compilation went on to FIN).
void fonden(base::SuperArray& M, std::int32_t icou, std::int32_t ncou, std::int32_t& ierr);

// The head of a statement, up to and including its '='.
void fonspe(Tables& t, std::string& name, std::int32_t& fnum, std::int32_t& ierr);
// The expression after the '=', up to and including its ';'.
void foncor(Tables& t, std::int32_t& ierr);
// The priority of a token and whether it is an infix operator.
void fondop(std::int32_t token, bool& infix, std::int32_t& prio);
// Emits one code word and runs it in check-only mode.
void fonait(std::int32_t word, Tables& t, std::int32_t& ierr);
// The slot K of the constant of TEXT in the table of TYPE (1 integer, 2 real).
void fonacs(std::string_view text, std::int32_t type, Tables& t, std::int32_t& k,
            std::int32_t& ierr);
// Emits PI or the value of a variable of the command reader as a real constant.
void fonvar(std::string_view name, Tables& t, std::int32_t& ierr);

// The identifier table: look-up (IDX the identifier number, IERR 0 or 4), addition (IERR 0,
// 22 for a name already there, 31 for a full table) and removal of the last N names.
void foncid(std::string_view name, std::int32_t& idx, std::int32_t& ierr);
void fonaid(std::string_view name, std::int32_t& idx, std::int32_t& ierr);
void fondid(std::int32_t n);

// The curve number that a definition named NAME gives: the digits from its first digit on,
// as one number; false when it has no digit or they do not make a number.
bool curve_number(std::string_view name, std::int32_t& number);

} // namespace formula
