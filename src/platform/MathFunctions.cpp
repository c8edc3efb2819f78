#include "platform/MathFunctions.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace kavinor {

namespace {

thread_local NoticeSink currentSink;

// The reports read "%s: %s error", the function's name and the kind of error.
void Report(const char* function, const char* kind)
{
    const std::string notice = std::string(function) + ": " + kind + " error";
    if (currentSink)
        currentSink(notice);
    else
        std::fprintf(stderr, "%s\n", notice.c_str());
}

constexpr double kTwoToThe53 = 9007199254740992.0;

Extended Ext(long double x) { return Extended::FromLongDouble(x); }

Extended PositiveNaN() { return Ext(std::numeric_limits<long double>::quiet_NaN()); }

Extended NegativeNaN() { return Ext(-std::numeric_limits<long double>::quiet_NaN()); }

// The trigonometric functions give up where the argument reduction would lose every digit.
bool OutOfTrigRange(double x) { return !(std::fabs(x) < kTwoToThe53); }

}  // namespace

Extended Sin(double x)
{
    if (OutOfTrigRange(x)) return PositiveNaN();
    return Ext(sinl(x));
}

Extended Cos(double x)
{
    if (OutOfTrigRange(x)) return PositiveNaN();
    return Ext(cosl(x));
}

Extended Tan(double x)
{
    if (OutOfTrigRange(x)) return PositiveNaN();
    return Ext(tanl(x));
}

Extended Atan(double x)
{
    if (std::isnan(x)) return Extended(x);
    return Ext(atanl(x));
}

Extended Acos(double x)
{
    if (!(std::fabs(x) <= 1.0)) {
        Report("acos", "DOMAIN");
        return PositiveNaN();
    }
    return Ext(acosl(x));
}

Extended Log(double x)
{
    if (std::isnan(x)) {
        if (!std::signbit(x))
            throw EInvalidOp();
        Report("log", "DOMAIN");
        return NegativeNaN();
    }
    if (x == 0.0) {
        Report("log", "SING");
        return Ext(-std::numeric_limits<long double>::infinity());
    }
    if (x < 0.0) {
        Report("log", "DOMAIN");
        return NegativeNaN();
    }
    if (std::isinf(x)) {
        Report("log", "OVERFLOW");
        return Ext(std::numeric_limits<long double>::infinity());
    }
    return Ext(logl(x));
}

Extended Pow(double base, double exponent)
{
    if (std::isnan(base)) return Extended(base);
    if (std::isnan(exponent)) return Extended(exponent);
    return Ext(powl(base, exponent));
}

Extended Sqrt(double x)
{
    if (std::isnan(x)) return Extended(x);
    if (x < 0.0) {
        Report("sqrt", "DOMAIN");
        return PositiveNaN();
    }
    return Ext(sqrtl(x));
}

Extended Floor(double x)
{
    if (!(std::fabs(x) < kTwoToThe53)) return Extended(x);
    return Ext(floorl(x));
}

Extended Fabs(double x) { return Ext(fabsl(x)); }

ScopedNoticeSink::ScopedNoticeSink(NoticeSink sink) : previous_(std::exchange(currentSink, std::move(sink))) {}

ScopedNoticeSink::~ScopedNoticeSink() { currentSink = std::move(previous_); }

}  // namespace kavinor
