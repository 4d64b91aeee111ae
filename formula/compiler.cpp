// The formula compiler: statement heads, expressions in reverse Polish order, constants and
// variables, and the list of definitions of the boundary curves.
#include "formula/compiler.h"

#include <algorithm>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "formula/lexer.h"
#include "formula/tables.h"
#include "runtime/format.h"
#include "runtime/fstring.h"

namespace formula {

namespace {

// The table type of a constant by its number class: 1 character, 2 integer, 3 and 4 real,
// 5 double.
constexpr int mtype[6] = {0, T_CHARACTER, T_INTEGER, T_REAL, T_REAL, T_DOUBLE};

// The real constant V: its slot among the real constants, appended when new; false when the
// table is full.
bool real_slot(Tables& t, float v, std::int32_t& k) {
    // Slots count from 1 and values are matched exactly, so two reals that differ in the last bit
    // take two slots.
    const std::int32_t count = fonlc.real_constants();
    for (std::int32_t i = 1; i <= count; ++i)
        if (float* p = t.rrr(i); p != nullptr && *p == v) {
            k = i;
            return true;
        }
    // A constant must stay at or below lpile, because fonspe numbers the formal parameters from
    // lpile + 1; a higher slot would be taken for a parameter.
    float* p = t.rrr(count + 1);
    if (count + 1 > t.lpile() || p == nullptr) return false;
    *p = v;
    fonlc.real_constants() = count + 1;
    k = count + 1;
    return true;
}

bool int_slot(Tables& t, std::int32_t v, std::int32_t& k) {
    const std::int32_t count = fonlc.int_constants();
    for (std::int32_t i = 1; i <= count; ++i)
        if (std::int32_t* p = t.iii(i); p != nullptr && *p == v) {
            k = i;
            return true;
        }
    std::int32_t* p = t.iii(count + 1);
    // The same bound as for the reals; the count moves only after the value is stored, so a full
    // table is left unchanged.
    if (count + 1 > t.lpile() || p == nullptr) return false;
    *p = v;
    fonlc.int_constants() = count + 1;
    k = count + 1;
    return true;
}

// The number of the reader's identifier NAME, 0 when it has none. A look-up that would have
// declared it withdraws the declaration.
std::int32_t reader_identifier(std::string_view name) {
    base::Lib001& b = base::lib001;
    if (b.ident_count() >= base::Lib001::max_ident) {
        // A full table declares nothing: look the name up among those there.
        const std::string key = rt::pad(name.substr(0, std::min<std::size_t>(name.size(), 12)), 12);
        for (std::int32_t k = 1; k <= base::Lib001::max_ident; ++k)
            if (base::lib002.name(k) == key) return k;
        return 0;
    }
    std::int32_t iadr = 0;
    std::int32_t ires = 0;
    base::libdcl(name, iadr, ires);
    if (ires == 1) {
        b.ident_count() -= 1;
        return 0;
    }
    return iadr;
}

// Pops and emits the operators down to the nearest marker; KEEP leaves the marker. The
// marker of level 1 reached first is IERR 7.
void pop_to_marker(Tables& t, bool keep, std::int32_t& ierr) {
    for (;;) {
        const std::int32_t top = fonlc.operator_top();
        const std::int32_t* w = t.opt(top);
        // Level 1 holds the marker that foncor puts under the whole expression. Reaching it means
        // that the ')' or ',' has no '(' of its own.
        if (w == nullptr || top <= 1) {
            ierr = 7;
            return;
        }
        // A ',' leaves the marker for the next argument, and the closing ')' takes it away. A
        // function name pushed before the '(' then lies on top, ready to be emitted after its
        // arguments.
        if (*w == TK_LPAREN) {
            if (!keep) fonlc.operator_top() = top - 1;
            return;
        }
        const std::int32_t word = *w;
        fonlc.operator_top() = top - 1;
        fonait(word, t, ierr);
        if (ierr != 0) return;
    }
}

// After the ')' of a head the '=' must follow (IERR 25 otherwise).
bool equals_follows(std::int32_t& ierr) {
    std::string text;
    std::int32_t len = 0;
    std::int32_t tok = 0;
    fonsui(text, len, tok);
    if (tok == TK_EQ) return true;
    ierr = 25;
    return false;
}

} // namespace

void fondop(std::int32_t token, bool& infix, std::int32_t& prio) {
    // Higher numbers bind tighter. The '(' marker has to come out with priority 0, below every
    // infix operator, or the popping loop in foncor would run through it.
    infix = true;
    if (token >= TK_EQ && token <= BINARY + 11) {
        prio = 1;
    } else if (token == TK_PLUS || token == TK_MINUS) {
        prio = 2;
    } else if (token == TK_TIMES || token == TK_DIVIDE) {
        prio = 3;
    } else if (token == TK_POWER) {
        prio = 5;
    } else {
        infix = false;
        // A prefix sign ranks between '*' and '**': -A**2 is compiled as -(A**2), but -A*B as
        // (-A)*B.
        if (token == TK_UPLUS || token == TK_UMINUS)
            prio = 4;
        else if ((token >= TK_INT && token <= UNARY + 19) ||
                 (token >= BINARY + 12 && token <= BINARY + 14))
            prio = 6;
        else
            prio = 0;
    }
}

void fonait(std::int32_t word, Tables& t, std::int32_t& ierr) {
    ierr = 0;
    const std::int32_t length = fonlc.code_length();
    // The square rule: X**2 is compiled as X*X.
    if (word == TK_POWER) {
        // The test is on slot 1 of the integer and real constants, so the rule depends on both
        // slots holding 2. The constant just emitted is replaced by the base's word in the code
        // and on the operand stack alike, which keeps the two in step: X, 2, ** becomes X, X, *.
        std::int32_t* last = t.exp(length);
        const std::int32_t top = fonlc.operand_top();
        const std::int32_t* base_word = t.opn(top - 1);
        std::int32_t* top_word = t.opn(top);
        if (last != nullptr &&
            (*last == operand_word(T_INTEGER, 1) || *last == operand_word(T_REAL, 1)) &&
            base_word != nullptr && top_word != nullptr) {
            *last = *base_word;
            *top_word = *base_word;
            word = TK_TIMES;
        }
    }
    // The word goes one place past the current length, and fonint then runs on it at once, so a
    // type error shows up at the word that causes it.
    std::int32_t* slot = t.exp(length + 1);
    if (slot == nullptr) {
        ierr = 10;
        return;
    }
    *slot = word;
    fonint(1, t, ierr);
}

void fonacs(std::string_view text, std::int32_t type, Tables& t, std::int32_t& k,
            std::int32_t& ierr) {
    ierr = 0;
    // foncor can also arrive here with the character or double type from mtype; such constants are
    // refused with IERR 1.
    if (type != T_INTEGER && type != T_REAL) {
        ierr = 1;
        return;
    }
    // Only the first 16 characters of a constant count; the rest is dropped before the conversion.
    const std::string field = rt::pad(text.substr(0, std::min<std::size_t>(text.size(), 16)), 16);
    if (type == T_INTEGER) {
        std::int32_t v = 0;
        // BN ignores the blanks added by the padding, so "12" is read as 12 and not as 12 followed
        // by zeros.
        if (rt::readi(field, "(BN,I16)", v) != 0 || !int_slot(t, v, k)) ierr = 1;
    } else {
        float v = 0;
        // With no decimals in the format, digits without a point are a whole number: "25" gives
        // 25.0.
        if (rt::readi(field, "(BN,E16.0)", v) != 0 || !real_slot(t, v, k)) ierr = 1;
    }
}

void fonvar(std::string_view name, Tables& t, std::int32_t& ierr) {
    ierr = 0;
    const std::string_view key = rt::trim(name);
    float value = 3.1415927F;
    // PI is tested first, so a reader variable of that name is never consulted.
    if (key != "PI") {
        const std::int32_t k = reader_identifier(key);
        if (k == 0) {
            ierr = 33;
            return;
        }
        // The variable's value is frozen into the code now.
        value = static_cast<float>(base::lib001.valeur(k));
    }
    std::int32_t slot = 0;
    // A full constant table gives the same code 33 as an unknown name.
    if (!real_slot(t, value, slot)) {
        ierr = 33;
        return;
    }
    fonait(operand_word(T_REAL, slot), t, ierr);
}

void fonspe(Tables& t, std::string& name, std::int32_t& fnum, std::int32_t& ierr) {
    ierr = 0;
    // The function number is the code length before its first word: with 40 words already there,
    // fnum is 40 and the function begins at word 41.
    fnum = fonlc.code_length();
    // From here the operand stack counts the parameters, one for each word emitted in the head;
    // foncor relies on that count.
    fonlc.operand_top() = 0;
    std::string text;
    std::int32_t len = 0;
    std::int32_t tok = 0;

    // MODE statements come before the definition.
    for (;;) {
        fonsui(text, len, tok);
        if (tok == TK_FIN || tok == TK_EQ) {
            ierr = -1;
            return;
        }
        if (tok != TK_MODE) break;
        fonsui(text, len, tok);
        std::int32_t mode = -1;
        if (tok == TK_FORTRAN) mode = MODE_FORTRAN;
        if (tok == TK_INT) mode = MODE_INT;
        if (tok == TK_REALF) mode = MODE_REAL;
        if (tok == TK_DBLE) mode = MODE_DBLE;
        if (mode < 0) {
            ierr = 6;
            return;
        }
        // The mode stays in force for later statements, and it is set before the ';' is checked,
        // so error 32 does not undo it.
        fonnum.mode() = mode;
        fonsui(text, len, tok);
        if (tok != TK_SEMI) {
            ierr = 32;
            return;
        }
    }
    if (tok != TK_IDENT) {
        ierr = 19;
        return;
    }
    name = rt::pad(text, NAME_LENGTH);

    fonsui(text, len, tok);
    bool parameters = false;
    if (tok == TK_LPAREN) {
        fonsui(text, len, tok);
        // Empty parentheses leave parameters false, and the definition is then treated like one
        // without any.
        if (tok == TK_RPAREN) {
            if (!equals_follows(ierr)) return;
        } else if (tok == TK_IDENT) {
            parameters = true;
        } else {
            ierr = 21;
            return;
        }
    } else if (tok != TK_EQ) {
        ierr = 20;
        return;
    }

    while (parameters) {
        const std::int32_t d = fonlc.operand_top();
        // The parameter table has room for nine parameters.
        if (d >= MAX_PARAMETERS) {
            ierr = ERR_TOO_MANY_PARAMETERS;
            return;
        }
        // With lpile at 100, the first parameter is real operand 101 and the second 102, beyond
        // any constant slot.
        fonait(operand_word(T_REAL, t.lpile() + d + 1), t, ierr);
        if (ierr != 0) return;
        std::int32_t idx = 0;
        fonaid(text, idx, ierr);
        if (ierr != 0) return;
        // The table entry records where the parameter's word stands in the code: at word 41 it is
        // 20041. foncor subtracts the 20000 to find the word again.
        std::int32_t* entry = t.sym(idx);
        if (entry == nullptr) {
            ierr = ERR_TOO_MANY_PARAMETERS;
            return;
        }
        *entry = 20000 + fonlc.code_length();
        fonsui(text, len, tok);
        if (tok == TK_RPAREN) {
            if (!equals_follows(ierr)) return;
            break;
        }
        if (tok != TK_COMMA) {
            ierr = 23;
            return;
        }
        fonsui(text, len, tok);
        if (tok != TK_IDENT) {
            ierr = 24;
            return;
        }
    }
    // This mark is emitted even when there are no parameters, so every head ends in the same way.
    fonait(END_PARAMETERS, t, ierr);
}

void foncor(Tables& t, std::int32_t& ierr) {
    ierr = 0;
    // fonspe must have run just before: its parameters are still on the operand stack, and n is
    // their number.
    const std::int32_t n = fonlc.operand_top();
    fonlc.operator_top() = 1;
    if (std::int32_t* marker = t.opt(1)) *marker = TK_LPAREN;
    std::string text;
    std::int32_t len = 0;
    std::int32_t tok = 0;
    // Operands are emitted at once while operators wait on their stack. For A+B*C; the '+' stays
    // under the '*', which binds tighter, and the ';' releases both, giving A B C * +.
    for (;;) {
        fonsui(text, len, tok);
        if (tok == TK_IDENT) {
            std::int32_t idx = 0;
            // Formal parameters are looked up first, so a parameter hides a reader variable of the
            // same name, and even PI.
            foncid(text, idx, ierr);
            if (ierr == 0) {
                const std::int32_t* entry = t.sym(idx);
                // A missing entry gives position 0, which the range test below turns into IERR 5.
                const std::int32_t p = entry != nullptr ? *entry - 20000 : 0;
                const std::int32_t* word = t.exp(p);
                if (p < 1 || p > fonlc.code_length() || word == nullptr) {
                    ierr = 5;
                    return;
                }
                fonait(*word, t, ierr);
            } else {
                // fonvar starts by clearing ierr, so the failed parameter look-up does not count
                // as an error.
                fonvar(text, t, ierr);
            }
        } else if (tok >= TK_STRING && tok <= TK_REAL_D && tok % 1000 == 0) {
            // The thousands digit of the token selects the type: OPERAND + 2000 gives index 2, an
            // integer.
            const int type = mtype[(tok - OPERAND) / 1000];
            std::int32_t k = 0;
            fonacs(text, type, t, k, ierr);
            if (ierr == 0) fonait(operand_word(type, k), t, ierr);
        } else if (tok == TK_COMMA || tok == TK_RPAREN) {
            pop_to_marker(t, tok == TK_COMMA, ierr);
        } else if (tok == TK_SEMI) {
            while (fonlc.operator_top() > 1) {
                const std::int32_t top = fonlc.operator_top();
                const std::int32_t* w = t.opt(top);
                // A marker found above level 1 belongs to a '(' that was never closed.
                if (w == nullptr || *w == TK_LPAREN) {
                    ierr = 8;
                    return;
                }
                const std::int32_t word = *w;
                fonlc.operator_top() = top - 1;
                fonait(word, t, ierr);
                if (ierr != 0) return;
            }
            fonait(END_FUNCTION, t, ierr);
            if (ierr != 0) return;
            // Exactly one result must remain above the parameters: with two parameters the operand
            // stack must end at 3. Fewer is IERR 11, more is IERR 12.
            if (fonlc.operand_top() < n + 1) {
                ierr = 11;
                return;
            }
            if (fonlc.operand_top() > n + 1) {
                ierr = 12;
                return;
            }
            // The parameter names last only for their own definition. On an error this line is not
            // reached, and fondef removes them instead.
            fondid(n);
            ierr = 0;
            return;
        } else {
            bool infix = false;
            std::int32_t prio = 0;
            fondop(tok, infix, prio);
            // Prefix signs, functions and '(' are stacked without releasing anything, since their
            // operand is still to come.
            if (infix) {
                for (;;) {
                    const std::int32_t top = fonlc.operator_top();
                    const std::int32_t* w = t.opt(top);
                    if (w == nullptr) break;
                    bool winfix = false;
                    std::int32_t wprio = 0;
                    fondop(*w, winfix, wprio);
                    // Equal priorities are released too, so operators group from the left: A-B-C
                    // is (A-B)-C, and A**B**C is (A**B)**C.
                    if (wprio < prio) break;
                    const std::int32_t word = *w;
                    fonlc.operator_top() = top - 1;
                    fonait(word, t, ierr);
                    if (ierr != 0) return;
                }
            }
            const std::int32_t top = fonlc.operator_top();
            std::int32_t* slot = t.opt(top + 1);
            if (slot == nullptr) {
                ierr = 9;
                return;
            }
            *slot = tok;
            fonlc.operator_top() = top + 1;
        }
        if (ierr != 0) return;
    }
}

void fondef(base::SuperArray& M, std::string& name, std::int32_t& fnum, std::int32_t& ierr) {
    // The count on entry lets the error path remove exactly the names this statement added,
    // however far it got.
    const std::int32_t at_entry = fonnum.identifiers();
    Tables t(M);
    fonspe(t, name, fnum, ierr);
    if (ierr == 0) foncor(t, ierr);
    // FIN comes this way as well, with IERR -1, which fonden takes as its signal to stop.
    if (ierr != 0) {
        fonerr(1, ierr);
        fondid(fonnum.identifiers() - at_entry);
        fnum = -1;
    }
}

bool curve_number(std::string_view name, std::int32_t& number) {
    // Letters before the digits are skipped: "C12" gives 12. "C1A2" gives false, because "1A2" is
    // not a number.
    const std::size_t first = name.find_first_of("0123456789");
    if (first == std::string_view::npos) return false;
    const std::string_view digits = name.substr(first, 16);
    return rt::readi(rt::pad(digits, 16), "(BN,I16)", number) == 0;
}

void fonden(base::SuperArray& M, std::int32_t icou, std::int32_t ncou, std::int32_t& ierr) {
    std::int32_t first_error = 0;
    for (;;) {
        std::string name(NAME_LENGTH, ' ');
        std::int32_t fnum = -1;
        std::int32_t e = 0;
        fondef(M, name, fnum, e);
        // A failed definition does not stop the run; only the first code is kept, and reading goes
        // on with the next statement.
        if (e > 0) {
            if (first_error == 0) first_error = e;
            continue;
        }
        if (e < 0) break;
        std::int32_t number = 0;
        // An unusable number only prints a message: the function remains compiled, no curve points
        // to it, and ierr is not affected. A valid one is stored counting from 1, so curve 3 with
        // icou 500 goes to word 502, and a later definition of the same curve replaces it.
        if (!curve_number(name, number))
            rt::writef(fon_printer(), "(A)", " FONDEN: NUMERO DE COURBE NON NUMERIQUE");
        else if (number <= 0 || number > ncou)
            rt::writef(fon_printer(), "(A,I6)", " FONDEN: NUMERO DE COURBE <= 0 OU > ", ncou);
        else
            M[icou + number - 1] = fnum;
    }
    ierr = first_error;
}

} // namespace formula
