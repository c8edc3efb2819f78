#pragma once
// Positions written as a navigator writes them in a sentence or a table: "45°00.00′ N",
// "139°39.00′ E", "45°00.00′ N 139°39.00′ E", "." as the decimal point whatever the locale.
//
// The minutes are rounded to the asked number of decimals (0 to 3) and carry into the degree, so
// 44.99997° reads "45°00.00′ N", never "44°60.00′". The letter follows the figure as written: a
// latitude or longitude that rounds to 0°00.00′ or to 180°00.00′ takes none (the equator, the
// prime meridian and the date line are neither north nor south, east nor west), whatever its
// sign, negative zero included. Latitudes run from -90 to 90, longitudes from -180 to 180 (east
// positive); a figure that is not finite reads "—".
//
// The first page keeps its own texts (AngleTexts.h) and the chart's name line its own.

#include <string>

namespace kavinor {

inline constexpr int kPositionMinuteDecimals = 2;

std::string LatitudeText(double latitude, int minuteDecimals = kPositionMinuteDecimals);
std::string LongitudeText(double longitude, int minuteDecimals = kPositionMinuteDecimals);
// The latitude and the longitude, a blank between them.
std::string PositionText(double latitude, double longitude, int minuteDecimals = kPositionMinuteDecimals);

}  // namespace kavinor
