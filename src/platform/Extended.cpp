/*
 * Implements Extended's four arithmetic operators, its ordered comparisons and RoundToDouble, so
 * that a fault is thrown at the operation that causes it. Each arithmetic operator first hands
 * back a NaN operand unchanged, the left one before the right. It then throws EInvalidOp for the
 * undefined infinity and zero pairs, and passes the long double result through Checked, which
 * throws EOverflow when finite operands give an infinity. Each comparison calls RequireOrdered
 * first, so a NaN throws instead of comparing false.
 */
#include "platform/Extended.h"

namespace kavinor {

namespace {

bool IsInf(long double x) { return std::isinf(x); }

// The result of finite operands may not leave the extended range.
Extended Checked(long double result, long double a, long double b)
{
    // An infinite operand may give an infinite result without a fault: inf + 1 stays inf.
    if (IsInf(result) && std::isfinite(a) && std::isfinite(b))
        throw EOverflow();
    return Extended::FromLongDouble(result);
}

}  // namespace

Extended operator+(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    // inf + inf of one sign goes on to Checked and returns inf, since its operands are not finite.
    if (IsInf(x) && IsInf(y) && std::signbit(x) != std::signbit(y))
        throw EInvalidOp();
    return Checked(x + y, x, y);
}

Extended operator-(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if (IsInf(x) && IsInf(y) && std::signbit(x) == std::signbit(y))
        throw EInvalidOp();
    return Checked(x - y, x, y);
}

Extended operator*(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if ((IsInf(x) && y == 0.0L) || (x == 0.0L && IsInf(y)))
        throw EInvalidOp();
    return Checked(x * y, x, y);
}

Extended operator/(Extended a, Extended b)
{
    const long double x = a.value_, y = b.value_;
    if (std::isnan(x)) return a;
    if (std::isnan(y)) return b;
    if ((x == 0.0L && y == 0.0L) || (IsInf(x) && IsInf(y)))
        throw EInvalidOp();
    // Zero over zero was caught above, so only a finite non-zero x reaches here; inf / 0 returns
    // inf without a fault.
    if (y == 0.0L && std::isfinite(x))
        throw EZeroDivide();
    return Checked(x / y, x, y);
}

namespace {

void RequireOrdered(long double x, long double y)
{
    if (std::isnan(x) || std::isnan(y))
        throw EInvalidOp();
}

}  // namespace

bool operator<(Extended a, Extended b)
{
    RequireOrdered(a.value_, b.value_);
    return a.value_ < b.value_;
}

bool operator>(Extended a, Extended b)
{
    RequireOrdered(a.value_, b.value_);
    return a.value_ > b.value_;
}

bool operator<=(Extended a, Extended b)
{
    RequireOrdered(a.value_, b.value_);
    return a.value_ <= b.value_;
}

bool operator>=(Extended a, Extended b)
{
    RequireOrdered(a.value_, b.value_);
    return a.value_ >= b.value_;
}

double RoundToDouble(Extended value)
{
    const long double x = value.Value();
    const double rounded = static_cast<double>(x);
    // For example, 1e4000L is finite but rounds to infinity, so it throws.
    if (std::isinf(rounded) && std::isfinite(x))
        throw EOverflow();
    return rounded;
}

}  // namespace kavinor
