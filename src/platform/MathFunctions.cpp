#include "platform/MathFunctions.h"

#include <bit>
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

// pi/4 rounded down to a double: no angle up to it needs reducing.
constexpr double kQuarterTurn = 0.78539816339744828;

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

ScopedSharedSinesAndCosines::ScopedSharedSinesAndCosines()
    : previous_(std::exchange(detail::sharedSinesAndCosines, this))
{
}

ScopedSharedSinesAndCosines::~ScopedSharedSinesAndCosines() { detail::sharedSinesAndCosines = previous_; }

ScopedSharedSinesAndCosines::Angle& ScopedSharedSinesAndCosines::Find(double x)
{
    // By the bits: the sine of -0 is -0, that of +0 is +0.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    for (int k = 0; k < count_; ++k)
        if (angles_[k].bits == bits) return angles_[k];
    Angle& angle = angles_[next_];
    angle = Angle{bits, std::nullopt, std::nullopt};
    next_ = (next_ + 1) % kAngles;
    if (count_ < kAngles) ++count_;
    // Up to 45 degrees the C library takes the angle as it is; beyond, reducing it is most of the
    // work, and both figures come of one reduction.
    if (!(std::fabs(x) <= kQuarterTurn)) {
        long double sine = 0.0L, cosine = 0.0L;
        sincosl(x, &sine, &cosine);
        angle.sine = sine;
        angle.cosine = cosine;
    }
    return angle;
}

long double ScopedSharedSinesAndCosines::Figure(double x, std::optional<long double> Angle::*figure,
                                                long double (*function)(long double))
{
    std::optional<long double>& known = Find(x).*figure;
    if (!known) known = function(x);
    return *known;
}

long double ScopedSharedSinesAndCosines::SineOf(double x) { return Figure(x, &Angle::sine, sinl); }

long double ScopedSharedSinesAndCosines::CosineOf(double x) { return Figure(x, &Angle::cosine, cosl); }

ScopedNoticeSink::ScopedNoticeSink(NoticeSink sink) : previous_(std::exchange(currentSink, std::move(sink))) {}

ScopedNoticeSink::~ScopedNoticeSink() { currentSink = std::move(previous_); }

}  // namespace kavinor
