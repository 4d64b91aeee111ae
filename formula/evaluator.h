// The stack evaluator of the code words: in check-only mode it follows only the types of the
// operands (the compiler runs every word it emits this way); in evaluation mode it computes.
#pragma once

#include <cstdint>

#include "base/super_array.h"
#include "formula/tables.h"

namespace formula {

// The typed tables, the operand stack and the code array at the addresses recorded in fonia.
// Every access is checked against the lengths in fonlm: an index outside gives nullptr.
class Tables {
  public:
    explicit Tables(base::SuperArray& M) : M_(M) {}
    base::SuperArray& M() { return M_; }
    std::int32_t lpile() const { return fonlm.lpile(); }

    std::int32_t* exp(std::int64_t i) { return word(A_EXP, i); }
    std::int32_t* opn(std::int64_t i) { return word(A_OPN, i); }
    std::int32_t* opt(std::int64_t i) { return word(A_OPT, i); }
    std::int32_t* sym(std::int64_t i) { return word(A_SYM, i); }
    std::int32_t* iii(std::int64_t k) { return word(A_III, k); }
    std::int32_t* lll(std::int64_t k) { return word(A_LLL, k); }
    float* rrr(std::int64_t k) {
        std::int32_t* p = word(A_RRR, k);
        return p ? &M_.r(fonia[A_RRR] + k - 1) : nullptr;
    }
    // Slot k of the double-precision table, counted in two-word values.
    double* ddd(std::int64_t k) {
        if (k < 1 || 2 * k > fonlm[A_DDD]) return nullptr;
        return &M_.d(fonia[A_DDD] + 2 * (k - 1));
    }

  private:
    std::int32_t* word(int array, std::int64_t i) {
        if (i < 1 || i > fonlm[array]) return nullptr;
        return M_.at(fonia[array] + i - 1);
    }
    base::SuperArray& M_;
};

// Executes code words from word fonlc(9) + 1 on: exactly one, types only, when CHECK is
// nonzero; up to the end of the function otherwise. IERR 0, 15, 16 or an operator's code.
void fonint(std::int32_t check, Tables& t, std::int32_t& ierr);
// One-operand operator OP (1..19) on the top of the operand stack; IERR 0 or 17.
void fonop1(std::int32_t op, std::int32_t check, Tables& t, std::int32_t& ierr);
// Two-operand operator OP (1..14) on the two top entries; IERR 0 or 18.
void fonop2(std::int32_t op, std::int32_t check, Tables& t, std::int32_t& ierr);
// Evaluates the function whose number is in fonlc(9) for the N real arguments X1, X2, X3.
void fonnrr(Tables& t, std::int32_t n, float x1, float x2, float x3, float& result,
            std::int32_t& ierr);
// Evaluates function number FNUM for the two real arguments X and Y; an error is printed and
// returned. The instruction pointer is kept.
void fon2rr(base::SuperArray& M, std::int32_t fnum, float x, float y, float& result,
            std::int32_t& ierr);

} // namespace formula
