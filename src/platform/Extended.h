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

namespace detail {

// The result of finite operands may not leave the extended range.
inline Extended Checked(long double result, long double a, long double b)
{
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        throw EOverflow();
    return Extended::FromLongDouble(result);
}

inline void RequireOrdered(long double x, long double y)
{
    if (std::isnan(x) || std::isnan(y))
        throw EInvalidOp();
}

}  // namespace detail

// A finite result comes only from finite operands that cannot fault (or, for a quotient, from a
// finite number divided by an infinity), so it is handed back at once; the others go through the
// rules one by one.
inline Extended operator+(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    const long double sum = x + y;
    if (std::isfinite(sum)) [[likely]] return Extended::FromLongDouble(sum);
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if (std::isinf(x) && std::isinf(y) && std::signbit(x) != std::signbit(y))
        throw EInvalidOp();
    return detail::Checked(sum, x, y);
}

inline Extended operator-(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    const long double difference = x - y;
    if (std::isfinite(difference)) [[likely]] return Extended::FromLongDouble(difference);
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if (std::isinf(x) && std::isinf(y) && std::signbit(x) == std::signbit(y))
        throw EInvalidOp();
    return detail::Checked(difference, x, y);
}

inline Extended operator*(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    const long double product = x * y;
    if (std::isfinite(product)) [[likely]] return Extended::FromLongDouble(product);
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if ((std::isinf(x) && y == 0.0L) || (x == 0.0L && std::isinf(y)))
        throw EInvalidOp();
    return detail::Checked(product, x, y);
}

inline Extended operator/(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    const long double quotient = x / y;
    if (std::isfinite(quotient)) [[likely]] return Extended::FromLongDouble(quotient);
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if ((x == 0.0L && y == 0.0L) || (std::isinf(x) && std::isinf(y)))
        throw EInvalidOp();
    if (y == 0.0L && std::isfinite(x))
        throw EZeroDivide();
    return detail::Checked(quotient, x, y);
}

inline bool operator<(Extended a, Extended b)
{
    detail::RequireOrdered(a.value_, b.value_);
    return a.value_ < b.value_;
}

inline bool operator>(Extended a, Extended b)
{
    detail::RequireOrdered(a.value_, b.value_);
    return a.value_ > b.value_;
}

inline bool operator<=(Extended a, Extended b)
{
    detail::RequireOrdered(a.value_, b.value_);
    return a.value_ <= b.value_;
}

inline bool operator>=(Extended a, Extended b)
{
    detail::RequireOrdered(a.value_, b.value_);
    return a.value_ >= b.value_;
}

// Rounds to the nearest double, ties to even. A finite value beyond the double range is the
// overflow fault; a value below it becomes a denormal or zero without one.
inline double RoundToDouble(Extended value)
{
    const long double x = value.Value();
    const double rounded = static_cast<double>(x);
    if (std::isinf(rounded) && std::isfinite(x))
        throw EOverflow();
    return rounded;
}

}  // namespace kavinor
