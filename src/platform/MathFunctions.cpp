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

Extended Ext(long double x) { return Extended::FromLongDouble(x); }

Extended NegativeNaN() { return Ext(-std::numeric_limits<long double>::quiet_NaN()); }

}  // namespace

Extended Acos(double x)
{
    if (!(std::fabs(x) <= 1.0)) {
        Report("acos", "DOMAIN");
        return detail::PositiveNaN();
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
        return detail::PositiveNaN();
    }
    return Ext(sqrtl(x));
}

ScopedNoticeSink::ScopedNoticeSink(NoticeSink sink) : previous_(std::exchange(currentSink, std::move(sink))) {}

ScopedNoticeSink::~ScopedNoticeSink() { currentSink = std::move(previous_); }

}  // namespace kavinor
