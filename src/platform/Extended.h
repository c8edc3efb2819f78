#pragma once
// Extended-precision arithmetic with the fault rules of the calculation.
//
// An Extended holds an x87 extended value (64-bit significand, round to nearest, ties to even).
// Its operators test their operands and results, so that a fault ends the command at the very
// operation that causes it, before the result is stored, compared or shown:
//   - invalid operation (EInvalidOp): 0/0, inf/inf, inf - inf, 0 * inf, and every ordered
//     comparison that meets a NaN;
//   - division by zero (EZeroDivide): a finite non-zero number divided by a zero of either sign;
//   - overflow (EOverflow): finite operands giving a result beyond the extended range, or a
//     finite value beyond the double range when it is rounded to double (RoundToDouble).
// Underflow, denormals and inexact results stay silent. A NaN operand gives that NaN back
// without a fault; an infinity with a finite number gives an infinity (or a zero for
// finite / infinity) without a fault.
//
// Doubles convert to Extended implicitly and exactly; the way back is RoundToDouble only, so
// every rounding to double stands in the code where it happens.

#include <cmath>

#include "platform/Exceptions.h"

namespace kavinor {

static_assert(sizeof(long double) >= 10, "the calculation needs the x87 extended type");

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(double value) : value_(value) {}
    static constexpr Extended FromLongDouble(long double value)
    {
        Extended e;
        e.value_ = value;
        return e;
    }

    constexpr long double Value() const { return value_; }
    bool IsNaN() const { return std::isnan(value_); }
    bool IsFinite() const { return std::isfinite(value_); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    // Negation flips the sign and cannot fault.
    friend Extended operator-(Extended a) { return FromLongDouble(-a.value_); }

    // Ordered comparisons: a NaN on either side is the invalid-operation fault.
    friend bool operator<(Extended a, Extended b);
    friend bool operator>(Extended a, Extended b);
    friend bool operator<=(Extended a, Extended b);
    friend bool operator>=(Extended a, Extended b);

private:
    long double value_ = 0.0L;
};

// Rounds to the nearest double, ties to even. A finite value beyond the double range is the
// overflow fault; a value below it becomes a denormal or zero without one.
double RoundToDouble(Extended value);

}  // namespace kavinor
