#pragma once
// What the route file formats share, private to routefiles/: GpxFile.cpp, RtzFile.cpp and
// CsvFile.cpp each write and read their own format; RouteFiles.cpp gives them the route's points
// and its numbers as written, RouteImport.cpp the points as read and the XML's elements.

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/sailing/SailingPlan.h"
#include "routefiles/RouteImport.h"
#include "texts/FixedPoint.h"
#include "texts/TimeTexts.h"

class QXmlStreamWriter;

namespace kavinor::route_formats {

// Writing.

inline constexpr int kPositionDecimals = 8;
inline constexpr int kValueDecimals = 6;
inline constexpr int kHoursDecimals = 3;

// One point of the route with the leg that reaches it (none for the start): for the voyage's own
// points the last waypoint leg of the voyage leg, which ends there.
struct RoutePoint {
    PlanPosition position;
    const PlanLeg* arrivingLeg;
    LegSailing arrivingSailing = LegSailing::RhumbLine;
    // The name a voyage's own point came with from a route file, held by the plan; empty for a
    // point written by its number.
    std::string_view name;

    double MilesFromStart() const { return arrivingLeg ? arrivingLeg->runningTotal : 0.0; }
};

// The clock time at a point, when the plan has a departure.
std::optional<UtcTime> TimeAt(const SailingPlan& plan, const RoutePoint& point);

// Fixed point, "." as the decimal point, never an exponent: the double's exact value rounded to
// `decimals` (1 to 8) decimals, half to even, digit for digit what std::to_chars writes, without
// its cost per number. A value that rounds to zero is written without a sign. Writes at most
// kFixedTextRoom characters and returns their end. Made for kPositionDecimals, kValueDecimals and
// kHoursDecimals.
template <int decimals>
char* FormatFixed(char* out, double value);

// -180 <= lon < 180 as written: a longitude just short of 180 that rounds to it reads -180.
char* FormatLongitude(char* out, double longitude);

// 0 for the start, then 1, 2, ...: the numbers of the route page's legs table.
char* FormatPointName(char* out, std::size_t number);

// The texts of one point, their storage kept from point to point.
class PointTexts {
public:
    // Named by the name it came with, else by its number.
    void Set(std::size_t number, std::string_view name, const PlanPosition& position)
    {
        if (!name.empty()) return Set(name, position);
        name_ = Latin1(text_, FormatPointName(text_, number));
        SetPosition(position);
    }
    void Set(std::string_view name, const PlanPosition& position)
    {
        name_ = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        SetPosition(position);
    }
    const QString& Name() const { return name_; }
    const QString& Latitude() const { return latitude_; }
    const QString& Longitude() const { return longitude_; }

private:
    void SetPosition(const PlanPosition& position)
    {
        latitude_ = Latin1(text_, FormatFixed<kPositionDecimals>(text_, position.latitude));
        longitude_ = Latin1(text_, FormatLongitude(text_, position.longitude));
    }
    static QLatin1StringView Latin1(const char* begin, const char* end)
    {
        return QLatin1StringView(begin, static_cast<qsizetype>(end - begin));
    }

    char text_[kFixedTextRoom + 1];
    QString name_, latitude_, longitude_;
};

// Each format's document of the points; the name is the GPX route's name and the RTZ routeName.
void WriteGpx(QXmlStreamWriter& xml, const SailingPlan& plan, const std::vector<RoutePoint>& points,
              const QString& routeName);
void WriteRtz(QXmlStreamWriter& xml, const SailingPlan& plan, const std::vector<RoutePoint>& points,
              const QString& routeName, bool voyagePoints);
std::string CsvText(const SailingPlan& plan, const std::vector<RoutePoint>& points);

// Reading.

// The text without the blanks about it.
std::string_view Trimmed(std::string_view text);

// A name as read, at most kMaxRouteNameCharacters characters of it.
struct FileName {
    std::string text;
    bool cut = false;  // the file gave more
};

// Gathers a name from the pieces the XML gives it in, holding no more of it than is kept: the
// blanks before it passed over, at most kMaxRouteNameCharacters characters, and whether anything
// but blanks comes after them.
class NameReader {
public:
    void Add(QStringView piece);
    // The blanks after it taken off.
    FileName Name() const;

private:
    QString kept_;
    std::size_t characters_ = 0;
    bool cut_ = false;
};

// The texts a file gives for one point.
struct WrittenPoint {
    std::optional<std::string> latitude, longitude;
    FileName name;
    std::string id;
    // An RTZ waypoint with more than one <position> says no one place.
    bool positionRepeated = false;
};

// The points of one candidate for the route, in order. A GPX file holds up to three (its first
// route, its first track, its waypoints), and a fault in one refuses the file only when that one
// is the route, so the first fault is kept and nothing after it.
class PointList {
public:
    void Add(WrittenPoint written);

    // Whether the file gave any point here, read or not.
    bool Seen() const { return seen_; }
    bool Refused() const { return refusal_.has_value(); }

    // The route of these points, or why there is none.
    std::optional<std::string> Into(OpenedRoute& route);

    FileName name;  // the GPX route's or track's

private:
    std::vector<RouteFilePoint> points_;
    std::size_t namesCut_ = 0;
    std::optional<std::string> refusal_;
    bool seen_ = false;
};

// GPX and RTZ.

std::optional<std::string> Attribute(const QXmlStreamReader& xml, QLatin1StringView name);

// The name a simple element such as <name> holds, or an attribute such as routeName gives, its
// blanks about it taken off; the text of an element's children is passed over.
FileName ElementName(QXmlStreamReader& xml);
FileName AttributeName(const QXmlStreamReader& xml, QLatin1StringView name);

// Calls `child` for each child element of the current one; it reads or skips that child whole.
template <class Child>
void ForEachChild(QXmlStreamReader& xml, Child&& child)
{
    while (xml.readNextStartElement()) child(xml.name());
}

// The route of a GPX, read to the end of <gpx>: its first route, else its first track, else its
// waypoints.
std::optional<std::string> ReadGpx(QXmlStreamReader& xml, OpenedRoute& opened);

// The route of an RTZ, read to the end of <route>: each leg sailed as the waypoint it arrives at
// says, else as the default waypoint says, else as a rhumb line.
std::optional<std::string> ReadRtz(QXmlStreamReader& xml, OpenedRoute& opened);

// The route of a text that is not XML: a CSV with lat and lon, else why it is none.
std::optional<std::string> ReadCsvRoute(std::string_view text, OpenedRoute& route);

}  // namespace kavinor::route_formats
