#pragma once
// The Russian texts of opening a route file: why a file is refused, and the line of the route's
// check. The reasons start in lower case, to follow "Не удалось открыть маршрут «…»: " or a
// tool's own lead. A point is named by its number in the file's order, from 1, and its name in
// «» when it has one; a name or a text from the file is shown on one line, control characters
// as blanks, cut to kShownFileTextLength characters with "…".

#include <cstddef>
#include <string>
#include <string_view>

namespace kavinor {

inline constexpr std::size_t kShownFileTextLength = 40;

// A point of the file: its number (from 1) and its name.
struct FilePointName {
    std::size_t number;
    std::string_view name;
};

enum class Coordinate { Latitude, Longitude };

namespace import_texts {

std::string NotXmlOrCsv();
std::string XmlUnreadable(long long line);
std::string XmlNeitherGpxNorRtz(std::string_view rootName);
std::string XmlEntitiesDeclared();
std::string NoPoints();
std::string OnePoint();
std::string TooManyPoints();
std::string BeyondRange(Coordinate coordinate, FilePointName point, std::string_view written);
std::string UnreadableNumber(Coordinate coordinate, FilePointName point, std::string_view written);
std::string MissingNumber(Coordinate coordinate, FilePointName point);
std::string UnknownGeometryType(FilePointName point, std::string_view written);
std::string PositionRepeated(FilePointName point);

std::string FileTooLarge();
std::string NotAPlainFile();
std::string FileMissing();
std::string FileUnreadable();
// A route's name, of the file or of the command line, longer than kMaxRouteNameCharacters.
std::string RouteNameCut();
// The points of a file whose names were longer.
std::string PointNamesCut(std::size_t count);

// "Не удалось открыть маршрут из файла «/path/name.rtz»: " and why.
std::string RouteNotOpened(std::string_view path, std::string_view why);

// The check's parts (RouteCheck.h).
std::string CheckLead(std::size_t legCount);
std::string LegOfCheck(bool longest, double miles, std::string_view from, std::string_view to);
std::string CoincidentPoints(std::string_view first, std::string_view second);
std::string AntipodalPoints(std::string_view first, std::string_view second);
std::string DuplicateId(std::string_view id, std::string_view first, std::string_view repeat);
std::string FurtherFaults(std::size_t count);
std::string NoFaults();

}  // namespace import_texts
}  // namespace kavinor
