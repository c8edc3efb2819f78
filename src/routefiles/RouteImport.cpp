#include "routefiles/RouteImport.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <utility>

#include "routefiles/RouteImportTexts.h"

namespace kavinor {

namespace texts = import_texts;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A decimal number as XML and CSV write one: blanks about it, a sign, digits with "." as the
// decimal point, perhaps an exponent; nothing else, and nothing that is not finite.
std::optional<double> ReadDecimal(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One coordinate of a point from the text the file gives for it; none when it gives none.
std::optional<std::string> ReadCoordinate(Coordinate coordinate, const std::optional<std::string>& written,
                                          FilePointName point, double& value)
{
    if (!written || Trimmed(*written).empty()) return texts::MissingNumber(coordinate, point);
    const std::optional<double> read = ReadDecimal(*written);
    if (!read) return texts::UnreadableNumber(coordinate, point, *written);
    const double limit = coordinate == Coordinate::Latitude ? 90.0 : 180.0;
    if (!(std::fabs(*read) <= limit)) return texts::BeyondRange(coordinate, point, Trimmed(*written));
    value = *read;
    return std::nullopt;
}

// The texts a file gives for one point.
struct WrittenPoint {
    std::optional<std::string> latitude, longitude;
    std::string name, id;
    // An RTZ waypoint with more than one <position> says no one place.
    bool positionRepeated = false;
};

// The points of one candidate for the route, in order. A GPX file holds up to three (its first
// route, its first track, its waypoints), and a fault in one refuses the file only when that one
// is the route, so the first fault is kept and nothing after it.
class PointList {
public:
    void Add(WrittenPoint written)
    {
        seen_ = true;
        if (refusal_) return;
        if (points_.size() == kMaxRoutePoints) {
            refusal_ = texts::TooManyPoints();
            return;
        }
        RouteFilePoint point{{}, std::move(written.name), std::move(written.id)};
        const FilePointName named{points_.size() + 1, point.name};
        if (written.positionRepeated) {
            refusal_ = texts::PositionRepeated(named);
            return;
        }
        refusal_ = ReadCoordinate(Coordinate::Latitude, written.latitude, named, point.position.latitude);
        if (!refusal_) refusal_ = ReadCoordinate(Coordinate::Longitude, written.longitude, named, point.position.longitude);
        if (!refusal_) points_.push_back(std::move(point));
    }

    // Whether the file gave any point here, read or not.
    bool Seen() const { return seen_; }
    bool Refused() const { return refusal_.has_value(); }

    // The route of these points, or why there is none.
    std::optional<std::string> Into(OpenedRoute& route)
    {
        if (refusal_) return refusal_;
        if (points_.empty()) return texts::NoPoints();
        if (points_.size() == 1) return texts::OnePoint();
        route.points = std::move(points_);
        route.legs.assign(route.points.size() - 1, LegSailing::RhumbLine);
        return std::nullopt;
    }

    std::string name;  // the GPX route's or track's

private:
    std::vector<RouteFilePoint> points_;
    std::optional<std::string> refusal_;
    bool seen_ = false;
};

// GPX and RTZ.

std::optional<std::string> Attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView value = attributes.value(name);
    if (value.isNull()) return std::nullopt;
    return value.toString().toStdString();
}

// The text of a simple element such as <name>, its blanks about it taken off.
std::string ElementText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
}

// Calls `child` for each child element of the current one; it reads or skips that child whole.
template <class Child>
void ForEachChild(QXmlStreamReader& xml, Child&& child)
{
    while (xml.readNextStartElement()) child(xml.name());
}

void ReadGpxPoint(QXmlStreamReader& xml, PointList& list)
{
    WrittenPoint point{Attribute(xml, "lat"_L1), Attribute(xml, "lon"_L1), {}, {}};
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"name")
            point.name = ElementText(xml);
        else
            xml.skipCurrentElement();
    });
    list.Add(std::move(point));
}

// A <rte> with its <rtept>s, or a <trk> with the <trkpt>s of its <trkseg>s.
PointList ReadGpxPath(QXmlStreamReader& xml, QStringView pointElement, QStringView segmentElement)
{
    PointList list;
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"name") {
            list.name = ElementText(xml);
        } else if (child == pointElement) {
            ReadGpxPoint(xml, list);
        } else if (!segmentElement.isEmpty() && child == segmentElement) {
            ForEachChild(xml, [&](QStringView point) {
                if (point == pointElement)
                    ReadGpxPoint(xml, list);
                else
                    xml.skipCurrentElement();
            });
        } else {
            xml.skipCurrentElement();
        }
    });
    return list;
}

// The route of a GPX, read to the end of <gpx>: its first route, else its first track, else its
// waypoints.
std::optional<std::string> ReadGpx(QXmlStreamReader& xml, OpenedRoute& opened)
{
    PointList route, track, waypoints;
    std::string fileName;
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"rte" || child == u"trk") {
            const bool isRoute = child == u"rte";
            PointList read = isRoute ? ReadGpxPath(xml, u"rtept", {}) : ReadGpxPath(xml, u"trkpt", u"trkseg");
            PointList& first = isRoute ? route : track;
            if (!first.Seen()) first = std::move(read);
        } else if (child == u"wpt") {
            ReadGpxPoint(xml, waypoints);
        } else if (child == u"metadata") {
            ForEachChild(xml, [&](QStringView item) {
                if (item == u"name")
                    fileName = ElementText(xml);
                else
                    xml.skipCurrentElement();
            });
        } else if (child == u"name") {
            fileName = ElementText(xml);
        } else {
            xml.skipCurrentElement();
        }
    });
    PointList& chosen = route.Seen() ? route : track.Seen() ? track : waypoints;
    opened.format = RouteFormat::Gpx;
    opened.name = chosen.name.empty() ? fileName : chosen.name;
    return chosen.Into(opened);
}

std::optional<LegSailing> SailingOfGeometryType(const std::string& written)
{
    const QString type = QString::fromStdString(written).trimmed();
    if (type.compare(u"Orthodrome", Qt::CaseInsensitive) == 0) return LegSailing::GreatCircle;
    if (type.compare(u"Loxodrome", Qt::CaseInsensitive) == 0) return LegSailing::RhumbLine;
    return std::nullopt;
}

// The geometryType of a <leg>, when it gives one.
std::optional<std::string> GeometryTypeOfLeg(QXmlStreamReader& xml)
{
    std::optional<std::string> type = Attribute(xml, "geometryType"_L1);
    xml.skipCurrentElement();
    if (type && Trimmed(*type).empty()) type.reset();
    return type;
}

// The waypoints of an RTZ with the geometryType each one's <leg> gives.
struct RtzWaypoints {
    PointList points;
    std::vector<std::optional<std::string>> geometryTypes;
    std::optional<std::string> defaultGeometryType;

    void Read(QXmlStreamReader& xml)
    {
        WrittenPoint point{std::nullopt, std::nullopt, Attribute(xml, "name"_L1).value_or(""),
                           Attribute(xml, "id"_L1).value_or("")};
        std::optional<std::string> geometryType;
        ForEachChild(xml, [&](QStringView child) {
            if (child == u"position") {
                point.positionRepeated = point.positionRepeated || point.latitude || point.longitude;
                point.latitude = Attribute(xml, "lat"_L1);
                point.longitude = Attribute(xml, "lon"_L1);
                xml.skipCurrentElement();
            } else if (child == u"leg") {
                geometryType = GeometryTypeOfLeg(xml);
            } else {
                xml.skipCurrentElement();
            }
        });
        points.Add(std::move(point));
        if (!points.Refused()) geometryTypes.push_back(std::move(geometryType));
    }

    void ReadDefault(QXmlStreamReader& xml)
    {
        ForEachChild(xml, [&](QStringView part) {
            if (part == u"leg")
                defaultGeometryType = GeometryTypeOfLeg(xml);
            else
                xml.skipCurrentElement();
        });
    }
};

// The route of an RTZ, read to the end of <route>: each leg sailed as the waypoint it arrives at
// says, else as the default waypoint says, else as a rhumb line.
std::optional<std::string> ReadRtz(QXmlStreamReader& xml, OpenedRoute& opened)
{
    RtzWaypoints waypoints;
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"routeInfo") {
            const std::string routeName = Attribute(xml, "routeName"_L1).value_or("");
            opened.name = Trimmed(routeName);
            xml.skipCurrentElement();
        } else if (child == u"waypoints") {
            ForEachChild(xml, [&](QStringView item) {
                if (item == u"waypoint")
                    waypoints.Read(xml);
                else if (item == u"defaultWaypoint")
                    waypoints.ReadDefault(xml);
                else
                    xml.skipCurrentElement();
            });
        } else {
            xml.skipCurrentElement();
        }
    });
    opened.format = RouteFormat::Rtz;
    if (auto refusal = waypoints.points.Into(opened)) return refusal;
    // The first waypoint's leg arrives nowhere: the leg to waypoint k is legs[k - 1].
    for (std::size_t k = 1; k < opened.points.size(); ++k) {
        const std::optional<std::string>& written =
            waypoints.geometryTypes[k] ? waypoints.geometryTypes[k] : waypoints.defaultGeometryType;
        if (!written) continue;
        const std::optional<LegSailing> sailing = SailingOfGeometryType(*written);
        if (!sailing) return texts::UnknownGeometryType({k + 1, opened.points[k].name}, *written);
        opened.legs[k - 1] = *sailing;
    }
    return std::nullopt;
}

std::optional<std::string> ReadXmlRoute(std::string_view bytes, OpenedRoute& route)
{
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!xml.atEnd() && !xml.isStartElement()) {
        // Refused before any reference to them is expanded.
        if (xml.readNext() == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return texts::XmlEntitiesDeclared();
    }
    if (xml.hasError()) return texts::XmlUnreadable(xml.lineNumber());
    std::optional<std::string> refusal;
    if (xml.name() == u"gpx")
        refusal = ReadGpx(xml, route);
    else if (xml.name() == u"route")
        refusal = ReadRtz(xml, route);
    else
        return texts::XmlNeitherGpxNorRtz(xml.name().toString().toStdString());
    // A file damaged after its points may have lost some: it is refused whole.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return texts::XmlUnreadable(xml.lineNumber());
    return refusal;
}

// CSV.

// The records of a CSV text one after another, each field handed over as it is read, so that a
// line of a million fields costs no more than the fields wanted.
class CsvRecords {
public:
    CsvRecords(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    // Calls field(column, text) for each field of the next record that is not blank, passing over
    // records with none; returns false at the end of the text.
    template <class Field>
    bool Next(Field&& field)
    {
        bool blank = true;
        while (blank && at_ < text_.size()) {
            for (std::size_t column = 0;; ++column) {
                const bool last = ReadField();
                if (!Trimmed(field_).empty()) {
                    blank = false;
                    field(column, std::string_view(field_));
                }
                if (last) break;
            }
        }
        return !blank;
    }

private:
    // Reads one field into field_; returns whether it ends its record.
    bool ReadField()
    {
        field_.clear();
        bool quoted = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c != '"')
                    field_ += c;
                else if (at_ < text_.size() && text_[at_] == '"')
                    field_ += text_[at_++];
                else
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == delimiter_) {
                return false;
            } else if (c == '\n') {
                break;
            } else {
                field_ += c;
            }
        }
        if (!field_.empty() && field_.back() == '\r') field_.pop_back();
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    char delimiter_;
    std::string field_;
};

struct CsvColumns {
    std::optional<std::size_t> latitude, longitude, name;
};

bool NamedAny(std::string_view header, std::initializer_list<const char*> names)
{
    const QString name = QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size())).trimmed();
    for (const char* candidate : names)
        if (name.compare(QLatin1StringView(candidate), Qt::CaseInsensitive) == 0) return true;
    return false;
}

CsvColumns ColumnsOfHeader(CsvRecords& records)
{
    CsvColumns columns;
    records.Next([&](std::size_t column, std::string_view header) {
        if (!columns.latitude && NamedAny(header, {"lat", "latitude"})) columns.latitude = column;
        if (!columns.longitude && NamedAny(header, {"lon", "longitude"})) columns.longitude = column;
        if (!columns.name && NamedAny(header, {"name"})) columns.name = column;
    });
    return columns;
}

std::optional<std::string> ReadCsvRoute(std::string_view text, OpenedRoute& route)
{
    for (const char delimiter : {',', ';', '\t'}) {
        CsvRecords records(text, delimiter);
        const CsvColumns columns = ColumnsOfHeader(records);
        if (!columns.latitude || !columns.longitude) continue;
        PointList points;
        WrittenPoint point;
        while (records.Next([&](std::size_t column, std::string_view field) {
            if (column == columns.latitude) point.latitude = std::string(field);
            if (column == columns.longitude) point.longitude = std::string(field);
            if (column == columns.name) point.name = Trimmed(field);
        })) {
            points.Add(std::exchange(point, WrittenPoint{}));
            if (points.Refused()) break;
        }
        route.format = RouteFormat::Csv;
        route.name.clear();
        return points.Into(route);
    }
    return texts::NotXmlOrCsv();
}

// XML begins with its markup, in UTF-8 or, with a byte-order mark, in UTF-16.
bool LooksLikeXml(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    const std::size_t first = bytes.find_first_not_of(kBlanks);
    return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace

std::optional<std::string> ReadRoute(std::string_view bytes, OpenedRoute& route)
{
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (Trimmed(bytes).empty()) return texts::NoPoints();
    OpenedRoute read;
    const std::optional<std::string> refusal = LooksLikeXml(bytes) ? ReadXmlRoute(bytes, read) : ReadCsvRoute(bytes, read);
    if (!refusal) route = std::move(read);
    return refusal;
}

std::optional<std::string> OpenRouteFile(const QString& path, OpenedRoute& route)
{
    const std::string shownPath = path.toStdString();
    const auto refused = [&](const std::string& why) { return texts::RouteNotOpened(shownPath, why); };
    const QFileInfo info(path);
    if (!info.exists()) return refused(texts::FileMissing());
    // A device or a pipe could be read for ever.
    if (!info.isFile()) return refused(texts::NotAPlainFile());
    if (info.size() > kMaxRouteFileBytes) return refused(texts::FileTooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(texts::FileUnreadable());
    // The file may have grown since it was measured: it is read no further than the bound.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.size()));
    char buffer[1 << 16];
    qint64 count = 0;
    while ((count = file.read(buffer, sizeof buffer)) > 0) {
        if (bytes.size() + count > kMaxRouteFileBytes) return refused(texts::FileTooLarge());
        bytes.append(buffer, static_cast<qsizetype>(count));
    }
    if (count < 0) return refused(texts::FileUnreadable());
    if (auto why = ReadRoute(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), route))
        return refused(*why);
    return std::nullopt;
}

std::string OneLineRouteName(const std::string& name)
{
    if (!RouteRefusal(name)) return name;
    QString line = QString::fromStdString(name);
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    const std::string oneLine = line.simplified().toStdString();
    return RouteRefusal(oneLine) ? std::string() : oneLine;
}

}  // namespace kavinor
