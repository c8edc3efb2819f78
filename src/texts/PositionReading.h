#pragma once
// Positions read as a navigator writes them, typed or pasted: "35°27.0′ N 139°39.0′ E",
// "35 27.0 N 139 39.0 E", "35°27′00″ N 139°39′00″ E", "35.45 N 139.65 E", "35.45, 139.65",
// "N35°27.0' E139°39.0'", "-35.45 -139.65", "48-40.0N 005-40.0W" as NAVTEX and NAVAREA warnings
// write them, "4840.0N 00540.0W" as NMEA sentences do, "48°40,0′ с.ш. 5°40,0′ з.д."; the
// hemisphere letters N S E W (either case), the Russian С Ю В З or their abbreviations с.ш. ю.ш.
// в.д. з.д. (either case, each dot optional, a blank after the first letter allowed: "с. ш.",
// "сш", "С.Ш."; Russian letters throughout), the marks ° ′ ″ or ASCII ' and ".
//
// A coordinate is degrees, or degrees and minutes, or degrees, minutes and seconds, only the last
// of them with decimals; its hemisphere a letter before or after it, or a minus before it (none:
// north or east); a minus together with a letter is refused. Its figures are parted by blanks and
// marks, or by a "-" joined to a whole figure before it and a digit after it ("48-40.0N",
// "48-40-30N"), which only a coordinate with a letter may have: without one, "48-40.0" could be
// 48°40′ or 48° and 40° W, and is refused. After decimals such a "-" is a minus ("48.5-5.5"), and
// so is a "-" with no digit just before it ("48.5 -5.5"). One unmarked figure with a letter
// and four or five whole digits is degrees and minutes run together, the last two whole digits the
// minutes' ("4840N", "4840.0N", "00540.0W"); without a letter it is degrees, as every figure is.
//
// The decimal separator is "." or ","; where a "," separates the latitude from the longitude the
// numbers use "." (a "," between digits is a decimal comma only when no "." stands between
// digits). Latitudes up to 90 degrees, longitudes up to 180, minutes and seconds below 60.
// Latitude first; a longitude first is taken when its letter says so ("139°39′ E 35°27′ N").
// Without letters or marks, two numbers are decimal degrees, latitude then longitude.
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
