// The instruction loop and the operators of the formula evaluator.
#include "formula/evaluator.h"

#include <cmath>
#include <limits>

namespace formula {

namespace {

// IERR values: 15 for a code word fonint does not recognise, 16 for a push with no stack slot, 17
// and 18 for a failed one- or two-operand operator. fonnrr also returns 15 when a parameter's
// value slot lies outside the real table.
constexpr std::int32_t ERR_UNKNOWN = 15;
constexpr std::int32_t ERR_STACK = 16;
constexpr std::int32_t ERR_OP1 = 17;
constexpr std::int32_t ERR_OP2 = 18;

// 32-bit wrap-around of an integer result.
std::int32_t wrap(std::int64_t v) {
    // The unsigned casts keep the low 32 bits, so 2147483647 + 1 becomes -2147483648. Callers
    // compute in 64 bits first, because overflow of a signed 32-bit operation is undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A real value truncated toward zero into an integer, saturated at the 32-bit limits; false
// for a value that is not a number.
bool truncate(double x, std::int32_t& out) {
    if (std::isnan(x)) return false;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    x = std::trunc(x);
    // The limits are tested before the cast, since converting an out-of-range double to an integer
    // is undefined. -2.7 gives -2, 3e9 gives 2147483647, and infinities saturate too.
    out = x <= lo   ? std::numeric_limits<std::int32_t>::min()
          : x >= hi ? std::numeric_limits<std::int32_t>::max()
                    : static_cast<std::int32_t>(x);
    return true;
}

// The mathematics function of operator 8..19, in double precision.
double math(std::int32_t op, double v) {
    switch (op) {
    case 8:
        return std::exp(v);
    case 9:
        return std::log(v);
    case 10:
        return std::log10(v);
    case 11:
        return std::sin(v);
    case 12:
        return std::cos(v);
    case 13:
        return std::tan(v);
    case 14:
        return std::asin(v);
    case 15:
        return std::acos(v);
    case 16:
        return std::atan(v);
    case 17:
        return std::sinh(v);
    case 18:
        return std::cosh(v);
    // Operator 19. fonop1 rejects numbers above 19 and handles those below 8 itself, so no other
    // number gets here.
    default:
        return std::tanh(v);
    }
}

// a ** n for a whole exponent n >= 0, by repeated squaring.
template <class T, class Mul> T power_by_squaring(T a, std::int64_t n, Mul mul) {
    // For n = 5 (binary 101) the result takes a, then skips a^2, then takes a^4. With n = 0 the
    // loop does not run and the result is 1, even for a zero base.
    T result = 1;
    while (n > 0) {
        if (n & 1) result = mul(result, a);
        n >>= 1;
        if (n > 0) a = mul(a, a);
    }
    return result;
}

std::int32_t imul(std::int32_t a, std::int32_t b) {
    return wrap(static_cast<std::int64_t>(a) * b);
}

// Integer power; false for a negative exponent of a zero base.
bool ipower(std::int32_t a, std::int32_t b, std::int32_t& out) {
    if (b == 0) {
        out = 1;
    } else if (b > 0) {
        out = power_by_squaring<std::int32_t>(a, b, imul);
    } else {
        if (a == 0) return false;
        // A negative power is 1 / a^|b| truncated to an integer: 0 unless a is 1 or -1. For a = -1
        // the sign follows the parity of b: exponent -2 gives 1, exponent -3 gives -1.
        const std::int32_t q = a == 1 ? 1 : a == -1 ? -1 : 0;
        out = (a < 0 && b % 2 == 0) ? -q : q;
    }
    return true;
}

float rpower(float a, float b) {
    // Whole exponents such as 3.0 are multiplied out in single precision; 2.5 falls through to
    // std::pow, which gives NaN for a negative finite base. The bound also excludes NaN and
    // infinity, so the conversion to a 64-bit integer is defined.
    if (std::isfinite(b) && std::fabs(b) < 2147483648.0F) {
        const double n = std::round(static_cast<double>(b)); // half away from zero
        if (static_cast<float>(n) == b) {
            const auto fmul = [](float x, float y) { return x * y; };
            const auto k = static_cast<std::int64_t>(n);
            if (k >= 0) return power_by_squaring<float>(a, k, fmul);
            // The base is inverted first: 2 to the power -3 becomes 0.5 cubed, 0.125. A zero base
            // gives an infinity here, where ipower reports failure.
            return power_by_squaring<float>(1.0F / a, -k, fmul);
        }
    }
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

// The truth value of comparison 6..11.
template <class T> bool compare(std::int32_t op, T a, T b) {
    switch (op) {
    case 6:
        return a == b;
    case 7:
        return a != b;
    case 8:
        return a > b;
    case 9:
        return a < b;
    case 10:
        return a >= b;
    default:
        return a <= b;
    }
}

} // namespace

// Works in place on the top entry: the old word locates the input value, then is replaced by a
// word for the result slot. The stack depth does not change.
void fonop1(std::int32_t op, std::int32_t check, Tables& t, std::int32_t& ierr) {
    ierr = 0;
    if (op == 1) return;
    const std::int32_t d = fonlc.operand_top();
    std::int32_t* top = t.opn(d);
    if (top == nullptr || !is_operand(*top) || op < 2 || op > 19) {
        ierr = ERR_OP1;
        return;
    }
    // Copied before the entry is overwritten below, because the input slot is still needed for the
    // evaluation.
    const std::int32_t w = *top;
    const int type = operand_type(w);
    if (type != T_INTEGER && type != T_REAL) {
        ierr = ERR_OP1;
        return;
    }
    // Operators 3, 4 and 5 convert; the rest keep the operand's type, so the square root of
    // integer 10 is integer 3.
    const int rtype = op == 3 ? T_INTEGER : op == 4 ? T_REAL : op == 5 ? T_DOUBLE : type;
    // Each stack depth has its own result slot after the first lpile slots of a typed table, so
    // pending results at different depths do not overwrite each other or slots up to lpile.
    const std::int32_t r = t.lpile() + d;
    *top = operand_word(rtype, r);
    // The result type is already on the stack, which is what a check-only run needs; no value is
    // read or written.
    if (check != 0) return;

    const std::int32_t k = operand_slot(w);
    if (type == T_INTEGER) {
        const std::int32_t* pv = t.iii(k);
        if (pv == nullptr) {
            ierr = ERR_OP1;
            return;
        }
        const std::int32_t v = *pv;
        std::int32_t out = 0;
        switch (op) {
        case 2:
            // Negating -2147483648 wraps back to -2147483648, and the absolute value below does
            // the same.
            out = wrap(-static_cast<std::int64_t>(v));
            break;
        case 3:
            out = v;
            break;
        // The result belongs to the real table, so this case stores it and returns before the
        // integer store at the end.
        case 4: {
            float* p = t.rrr(r);
            if (p == nullptr)
                ierr = ERR_OP1;
            else
                *p = static_cast<float>(v);
            return;
        }
        case 5: {
            // A double result is kept in the double slot of its depth; nothing reads it back.
            if (double* p = t.ddd(d)) *p = static_cast<double>(v);
            return;
        }
        case 6:
            out = v < 0 ? wrap(-static_cast<std::int64_t>(v)) : v;
            break;
        case 7:
            // A negative operand gives NaN, which truncate refuses, so it ends as error 17. The
            // real branch further down stores the NaN and reports no error.
            if (!truncate(std::sqrt(static_cast<double>(v)), out)) ierr = ERR_OP1;
            break;
        default:
            // Large results saturate instead of failing: exp of integer 30 gives 2147483647, and
            // log of 0 gives -2147483648.
            if (!truncate(math(op, static_cast<double>(v)), out)) ierr = ERR_OP1;
            break;
        }
        std::int32_t* p = t.iii(r);
        if (p == nullptr) {
            ierr = ERR_OP1;
            return;
        }
        if (ierr == 0) *p = out;
        return;
    }

    const float* pv = t.rrr(k);
    if (pv == nullptr) {
        ierr = ERR_OP1;
        return;
    }
    // Read before any store, because input and result share a slot when the operand is itself an
    // earlier result at this depth.
    const float v = *pv;
    if (op == 3) {
        std::int32_t out = 0;
        std::int32_t* p = t.iii(r);
        if (p == nullptr || !truncate(static_cast<double>(v), out)) {
            ierr = ERR_OP1;
            return;
        }
        *p = out;
        return;
    }
    if (op == 5) {
        if (double* p = t.ddd(d)) *p = static_cast<double>(v);
        return;
    }
    float out = v;
    switch (op) {
    case 2:
        out = -v;
        break;
    case 4:
        out = v;
        break;
    case 6:
        out = std::fabs(v);
        break;
    case 7:
        out = static_cast<float>(std::sqrt(static_cast<double>(v)));
        break;
    default:
        out = static_cast<float>(math(op, static_cast<double>(v)));
        break;
    }
    float* p = t.rrr(r);
    if (p == nullptr) {
        ierr = ERR_OP1;
        return;
    }
    *p = out;
}

void fonop2(std::int32_t op, std::int32_t check, Tables& t, std::int32_t& ierr) {
    ierr = 0;
    const std::int32_t top = fonlc.operand_top();
    // The result replaces the left operand: operands at depths 2 and 3 leave one entry at depth 2.
    // The pop happens before the checks, so the depth also drops when an error is returned.
    const std::int32_t d = top - 1;
    fonlc.operand_top() = d > 0 ? d : 0;
    std::int32_t* left = t.opn(d);
    const std::int32_t* right = t.opn(top);
    if (d < 1 || left == nullptr || right == nullptr || op < 1 || op > 14) {
        ierr = ERR_OP2;
        return;
    }
    const std::int32_t wa = *left;
    const std::int32_t wb = *right;
    const int type = is_operand(wa) ? operand_type(wa) : 0;
    // Mixed types are refused, not promoted; an integer and a real must first be brought to one
    // type by operator 3 or 4 of fonop1.
    if ((type != T_INTEGER && type != T_REAL) || !is_operand(wb) || operand_type(wb) != type) {
        ierr = ERR_OP2;
        return;
    }
    const std::int32_t r = t.lpile() + d;
    *left = operand_word(type, r);
    if (check != 0) return;

    const bool comparison = op >= 6 && op <= 11;
    if (type == T_INTEGER) {
        const std::int32_t* pa = t.iii(operand_slot(wa));
        const std::int32_t* pb = t.iii(operand_slot(wb));
        std::int32_t* pr = t.iii(r);
        if (pa == nullptr || pb == nullptr || pr == nullptr) {
            ierr = ERR_OP2;
            return;
        }
        // Widened to 64 bits so that sums, products and -2147483648 / -1 are computed exactly
        // before wrap reduces them.
        const std::int64_t a = *pa;
        const std::int64_t b = *pb;
        std::int32_t out = 0;
        if (comparison) {
            // The truth value goes to the logical table and, as 1 or 0, to the integer table,
            // because the stack entry keeps the operands' type and later operators read it there.
            out = compare(op, a, b) ? 1 : 0;
            if (std::int32_t* pl = t.lll(r)) *pl = out;
            *pr = out;
            return;
        }
        switch (op) {
        case 1:
            out = wrap(a + b);
            break;
        case 2:
            out = wrap(a - b);
            break;
        case 3:
            out = wrap(a * b);
            break;
        case 4:
        case 12:
            // A zero divisor is an error of the operation, not a value.
            if (b == 0) {
                ierr = ERR_OP2;
                return;
            }
            // Both truncate toward zero: -7 / 2 is -3, and the remainder of -7 by 2 is -1.
            out = wrap(op == 4 ? a / b : a % b);
            break;
        case 5:
            if (!ipower(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), out)) {
                ierr = ERR_OP2;
                return;
            }
            break;
        case 13:
            out = static_cast<std::int32_t>(a <= b ? a : b);
            break;
        default:
            out = static_cast<std::int32_t>(a >= b ? a : b);
            break;
        }
        *pr = out;
        return;
    }

    const float* pa = t.rrr(operand_slot(wa));
    const float* pb = t.rrr(operand_slot(wb));
    float* pr = t.rrr(r);
    if (pa == nullptr || pb == nullptr || pr == nullptr) {
        ierr = ERR_OP2;
        return;
    }
    const float a = *pa;
    const float b = *pb;
    if (comparison) {
        // With a NaN operand each comparison is false except operator 7, which is true.
        const bool v = compare(op, a, b);
        if (std::int32_t* pl = t.lll(r)) *pl = v ? 1 : 0;
        *pr = v ? 1.0F : 0.0F;
        return;
    }
    float out = 0;
    switch (op) {
    case 1:
        out = a + b;
        break;
    case 2:
        out = a - b;
        break;
    case 3:
        out = a * b;
        break;
    case 4:
        // A zero divisor gives an infinity or NaN under IEEE arithmetic, not error 18 as in the
        // integer branch.
        out = a / b;
        break;
    case 5:
        out = rpower(a, b);
        break;
    case 12:
        out = std::fmod(a, b);
        break;
    case 13:
        // When either operand is NaN the second one is returned; the maximum below does likewise,
        // since its >= test fails.
        out = (b < a || std::isunordered(a, b)) ? b : a;
        break;
    default:
        out = a >= b ? a : b;
        break;
    }
    *pr = out;
}

void fonint(std::int32_t check, Tables& t, std::int32_t& ierr) {
    ierr = 0;
    for (;;) {
        // The counter rests on the last word executed, so it is advanced before the read. A caller
        // sets it to the index just before the first word wanted.
        const std::int32_t ip = ++fonlc.code_length();
        const std::int32_t* pw = t.exp(ip);
        const std::int32_t w = pw != nullptr ? *pw : 0;
        if (is_operand(w)) {
            const std::int32_t top = fonlc.operand_top();
            std::int32_t* slot = t.opn(top + 1);
            if (slot == nullptr || top < 0) {
                ierr = ERR_STACK;
            } else {
                *slot = w;
                fonlc.operand_top() = top + 1;
            }
        } else if (w >= UNARY && w < BINARY) {
            // The operator number is the word's offset from UNARY, so UNARY + 7 runs the square
            // root; BINARY works the same way.
            fonop1(w - UNARY, check, t, ierr);
        } else if (w >= BINARY && w < BINARY + 1000) {
            fonop2(w - BINARY, check, t, ierr);
        } else if (w == END_PARAMETERS) {
            // nothing
        } else if (w == END_FUNCTION) {
            return;
        } else {
            ierr = ERR_UNKNOWN;
        }
        // In check mode one word is handled per call, and the counter and operand stack carry the
        // state to the next call.
        if (ierr != 0 || check != 0) return;
    }
}

void fonnrr(Tables& t, std::int32_t n, float x1, float x2, float x3, float& result,
            std::int32_t& ierr) {
    ierr = 0;
    // Drops entries left by an earlier evaluation, including one that stopped on an error.
    fonlc.operand_top() = 0;
    const float x[3] = {x1, x2, x3};
    const std::int32_t count = n < 0 ? 0 : n > 3 ? 3 : n;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t* pw = t.exp(++fonlc.code_length());
        const std::int32_t w = pw != nullptr ? *pw : 0;
        if (!is_operand(w) || operand_type(w) != T_REAL) {
            // Meeting the end of the parameters early means the function takes fewer than N
            // arguments: error 29. Otherwise the code tells which argument lacks a real parameter:
            // 27, 28 or 3 for the first, second or third.
            ierr = w == END_PARAMETERS ? 29 : k == 1 ? 27 : k == 2 ? 28 : 3;
            return;
        }
        const std::int32_t top = fonlc.operand_top();
        std::int32_t* slot = t.opn(top + 1);
        // The argument is written into the parameter's own real slot, so values from an earlier
        // call of the function are overwritten.
        float* value = t.rrr(operand_slot(w));
        if (slot == nullptr) {
            ierr = ERR_STACK;
            return;
        }
        if (value == nullptr) {
            ierr = ERR_UNKNOWN;
            return;
        }
        *slot = w;
        fonlc.operand_top() = top + 1;
        *value = x[k - 1];
    }
    const std::int32_t* pw = t.exp(++fonlc.code_length());
    // A function with more than N parameters still has a parameter word here and also gets error
    // 29.
    if (pw == nullptr || *pw != END_PARAMETERS) {
        ierr = 29;
        return;
    }
    fonint(0, t, ierr);
    if (ierr != 0) return;
    // The result must be real: an integer left on top gives error 30, with no conversion. On any
    // error the caller's result is left untouched.
    const std::int32_t* top = t.opn(fonlc.operand_top());
    const float* value = top != nullptr && is_operand(*top) && operand_type(*top) == T_REAL
                             ? t.rrr(operand_slot(*top))
                             : nullptr;
    if (value == nullptr) {
        ierr = 30;
        return;
    }
    result = *value;
}

void fon2rr(base::SuperArray& M, std::int32_t fnum, float x, float y, float& result,
            std::int32_t& ierr) {
    if (fnum < 0) {
        ierr = 13;
        fonerr(0, ierr);
        return;
    }
    Tables t(M);
    // fonnrr uses this same word as its moving instruction pointer, so it is saved here and put
    // back even after an error. A function number is the index just before the function's first
    // code word: FNUM 10 starts at word 11.
    const std::int32_t saved = fonlc.code_length();
    fonlc.code_length() = fnum;
    fonnrr(t, 2, x, y, 0.0F, result, ierr);
    fonlc.code_length() = saved;
    if (ierr != 0) fonerr(0, ierr);
}

} // namespace formula
