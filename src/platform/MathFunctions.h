#pragma once
// The mathematics functions of the calculation: a double in, an extended result out.
//
// Angles are in radians. At bad arguments each function behaves as the navigator's calculator
// always has, reporting through the notice sink where the table says so and then returning:
//   Sin, Cos, Tan  |x| >= 2^53, an infinity or a NaN: no report, a NaN with its sign clear.
//   Tan            any other argument: finite, also next to 90 degrees.
//   Atan           a NaN: no report, that NaN.
//   Acos           |x| > 1, an infinity or a NaN: "acos: DOMAIN error", a NaN, sign clear;
//                  exactly 1 or -1: 0 or pi, no report.
//   Log            a zero of either sign: "log: SING error", minus infinity;
//                  below zero or a NaN with its sign set: "log: DOMAIN error", a NaN, sign set;
//                  plus infinity: "log: OVERFLOW error", plus infinity;
//                  a NaN with its sign clear: the invalid-operation fault (EInvalidOp).
//   Sqrt           below zero (not a negative zero): "sqrt: DOMAIN error", a NaN, sign clear.
//   Floor          |x| >= 2^53, an infinity or a NaN: the argument itself.
//   Pow, Fabs      never report.
// A report is no exception: the command goes on with the returned value.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/Extended.h"

namespace kavinor {

namespace detail {

inline constexpr double kTwoToThe53 = 9007199254740992.0;

// The trigonometric functions give up where the argument reduction would lose every digit.
inline bool OutOfTrigRange(double x) { return !(std::fabs(x) < kTwoToThe53); }

inline Extended PositiveNaN() { return Extended::FromLongDouble(std::numeric_limits<long double>::quiet_NaN()); }

}  // namespace detail

// While a ScopedSharedSinesAndCosines lives on this thread, Sin and Cos work out the sine and the
// cosine of each angle once and give them back from there when the angle comes again. Beyond 45
// degrees both are worked out together by sincosl, which reduces the angle once for the two; it
// gives the very figures of sinl and cosl.
class ScopedSharedSinesAndCosines {
public:
    ScopedSharedSinesAndCosines();
    ~ScopedSharedSinesAndCosines();
    ScopedSharedSinesAndCosines(const ScopedSharedSinesAndCosines&) = delete;
    ScopedSharedSinesAndCosines& operator=(const ScopedSharedSinesAndCosines&) = delete;

    // Of an angle the trigonometric functions accept (below 2^53 in magnitude).
    long double SineOf(double x);
    long double CosineOf(double x);

private:
    struct Angle {
        std::uint64_t bits = 0;
        std::optional<long double> sine;
        std::optional<long double> cosine;
    };
    Angle& Find(double x);
    // The angle's figure, worked out by the function the first time it is asked for.
    long double Figure(double x, std::optional<long double> Angle::*figure, long double (*function)(long double));

    // A passage's formulas take the sines and cosines of a handful of angles; beyond that many
    // the oldest is worked out again when it comes back.
    static constexpr int kAngles = 8;
    Angle angles_[kAngles];
    int count_ = 0;
    int next_ = 0;
    ScopedSharedSinesAndCosines* previous_;
};

namespace detail {

inline constinit thread_local ScopedSharedSinesAndCosines* sharedSinesAndCosines = nullptr;

}  // namespace detail

// The functions a table row calls are inline: a row is a few of them.
inline Extended Sin(double x)
{
    if (detail::OutOfTrigRange(x)) return detail::PositiveNaN();
    if (detail::sharedSinesAndCosines) return Extended::FromLongDouble(detail::sharedSinesAndCosines->SineOf(x));
    return Extended::FromLongDouble(sinl(x));
}

inline Extended Cos(double x)
{
    if (detail::OutOfTrigRange(x)) return detail::PositiveNaN();
    if (detail::sharedSinesAndCosines) return Extended::FromLongDouble(detail::sharedSinesAndCosines->CosineOf(x));
    return Extended::FromLongDouble(cosl(x));
}

inline Extended Tan(double x)
{
    if (detail::OutOfTrigRange(x)) return detail::PositiveNaN();
    return Extended::FromLongDouble(tanl(x));
}

inline Extended Atan(double x)
{
    if (std::isnan(x)) return Extended(x);
    return Extended::FromLongDouble(atanl(x));
}

Extended Acos(double x);
Extended Log(double x);
Extended Pow(double base, double exponent);
Extended Sqrt(double x);

// Below 2^53 a double's floor is an integer a double holds exactly, the same as the extended one.
inline Extended Floor(double x)
{
    if (!(std::fabs(x) < detail::kTwoToThe53)) return Extended(x);
    return Extended(std::floor(x));
}

inline Extended Fabs(double x) { return Extended(std::fabs(x)); }

// Where the reports of the mathematics functions go, the moment they happen. The window shows
// each one in a box and waits for it to be closed; the batch tool records it.
using NoticeSink = std::function<void(const std::string& notice)>;

// Installs a sink for its lifetime and restores the previous one afterwards. Without any sink
// installed the reports go to the standard error stream.
class ScopedNoticeSink {
public:
    explicit ScopedNoticeSink(NoticeSink sink);
    ~ScopedNoticeSink();
    ScopedNoticeSink(const ScopedNoticeSink&) = delete;
    ScopedNoticeSink& operator=(const ScopedNoticeSink&) = delete;

private:
    NoticeSink previous_;
};

}  // namespace kavinor
