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

#include <functional>
#include <string>

#include "platform/Extended.h"

namespace kavinor {

Extended Sin(double x);
Extended Cos(double x);
Extended Tan(double x);
Extended Atan(double x);
Extended Acos(double x);
Extended Log(double x);
Extended Pow(double base, double exponent);
Extended Sqrt(double x);
Extended Floor(double x);
Extended Fabs(double x);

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
