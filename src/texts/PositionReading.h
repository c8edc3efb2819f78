#pragma once
// Positions read as a navigator writes them, typed or pasted: "35°27.0′ N 139°39.0′ E",
// "35 27.0 N 139 39.0 E", "35°27′00″ N 139°39′00″ E", "35.45 N 139.65 E", "35.45, 139.65",
// "N35°27.0' E139°39.0'", "-35.45 -139.65", the hemisphere letters N S E W (either case) or the
// Russian С Ю В З, the marks ° ′ ″ or ASCII ' and ".
//
// A coordinate is degrees, or degrees and minutes, or degrees, minutes and seconds, only the last
// of them with decimals; its hemisphere a letter before or after it, or a minus before it (none:
// north or east); a minus together with a letter is refused. The decimal separator is "." or ",";
// where a "," separates the latitude from the longitude the numbers use "." (a "," between digits
// is a decimal comma only when the text holds no "."). Latitudes up to 90 degrees, longitudes up
// to 180, minutes and seconds below 60. Latitude first; a longitude first is taken when its letter
// says so ("139°39′ E 35°27′ N"). Without letters or marks, two numbers are decimal degrees,
// latitude then longitude.
//
// Units: signed decimal degrees, north and east positive. A refusal is one Russian line naming
// the text (cut to its first 40 characters).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavinor {

struct ReadPosition {
    double latitude = 0.0;
    double longitude = 0.0;
};

struct PositionReading {
    std::optional<ReadPosition> position;
    // Without a position, why, in one line.
    std::string refusal;
};

PositionReading ReadPositionText(std::string_view text);

// One latitude or one longitude alone, as a cell of a table takes it: "35°27.0′ N", "-35.45".
struct CoordinateReading {
    std::optional<double> degrees;
    std::string refusal;
};
enum class Coordinate { Latitude, Longitude };
CoordinateReading ReadCoordinateText(std::string_view text, Coordinate coordinate);

// Several lines, a position each; blank lines are skipped. All of them or none: the first line
// that cannot be read refuses the whole text, its line saying which line it is.
struct PositionLinesReading {
    std::vector<ReadPosition> positions;
    std::string refusal;
};
PositionLinesReading ReadPositionLines(std::string_view text);

}  // namespace kavinor
