/*
 * Writes latitudes and longitudes as degrees and minutes followed by a hemisphere letter. Both
 * public functions hand their figure and their pair of letters to one shared formatter, and
 * PositionText joins the two results with a blank.
 */
#include "texts/PositionTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kavinor {
namespace {

std::string DegreesMinutesText(double degrees, int minuteDecimals, const char* positiveLetter,
                               const char* negativeLetter)
{
    if (!std::isfinite(degrees)) return "—";
    const int decimals = std::clamp(minuteDecimals, 0, 3);
    const double unitsPerMinute = std::pow(10.0, decimals);
    const double unitsPerDegree = 60.0 * unitsPerMinute;
    // Rounded once, as a whole count of the last written decimal of a minute, so that the minutes
    // carry into the degree instead of reading 60.
    const double units = std::round(std::fabs(degrees) * unitsPerDegree);
    // For example, with 2 decimals, 44.99997 gives 270000 units of 1/6000 degree, which is 45
    // whole degrees and 0 minute units.
    const double wholeDegrees = std::floor(units / unitsPerDegree);
    const double minuteUnits = units - wholeDegrees * unitsPerDegree;
    const double minutes = minuteUnits / unitsPerMinute;

    char text[400];
    // The minute field's width counts two integer digits, the point and the decimals, padded with
    // zeros: 5 for "00.00", or 2 when there is no point.
    std::snprintf(text, sizeof text, "%.0f°%0*.*f′", wholeDegrees, decimals == 0 ? 2 : decimals + 3, decimals, minutes);
    std::string written(text);
    const bool onZeroOr180 = minuteUnits == 0.0 && (wholeDegrees == 0.0 || wholeDegrees == 180.0);
    if (onZeroOr180) return written;
    return written + ' ' + (degrees > 0 ? positiveLetter : negativeLetter);
}

}  // namespace

std::string LatitudeText(double latitude, int minuteDecimals)
{
    return DegreesMinutesText(latitude, minuteDecimals, "N", "S");
}

std::string LongitudeText(double longitude, int minuteDecimals)
{
    return DegreesMinutesText(longitude, minuteDecimals, "E", "W");
}

std::string PositionText(double latitude, double longitude, int minuteDecimals)
{
    return LatitudeText(latitude, minuteDecimals) + ' ' + LongitudeText(longitude, minuteDecimals);
}

}  // namespace kavinor
