#include "routefiles/RouteFiles.h"

#include <QFileInfo>
#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "files/WholeFile.h"
#include "plan/sailing/VoyagePlan.h"
#include "sphere/SphereAngles.h"
#include "texts/FixedPoint.h"
#include "texts/TimeTexts.h"

namespace kavinor {

namespace {

const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kRtzNamespace = QStringLiteral("http://www.cirm.org/RTZ/1/0");
const QString kCreator = QStringLiteral("ZALT's KAVINOR");
const char* const kCsvHeader = "name,lat,lon,course,distance_nm,total_nm";
const char* const kCsvTimesHeader = ",hours,iso_time";

constexpr int kPositionDecimals = 8;
constexpr int kValueDecimals = 6;
constexpr int kHoursDecimals = 3;

// One point of the route with the leg that reaches it (none for the start): for the voyage's own
// points the last waypoint leg of the voyage leg, which ends there.
struct RoutePoint {
    PlanPosition position;
    const PlanLeg* arrivingLeg;
    LegSailing arrivingSailing = LegSailing::RhumbLine;

    double MilesFromStart() const { return arrivingLeg ? arrivingLeg->runningTotal : 0.0; }
};

// The clock time at a point, when the plan has a departure.
std::optional<UtcTime> TimeAt(const SailingPlan& plan, const RoutePoint& point)
{
    return plan.schedule ? plan.schedule->TimeAt(point.MilesFromStart()) : std::nullopt;
}

std::vector<RoutePoint> RoutePoints(const SailingPlan& plan)
{
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    std::vector<RoutePoint> points;
    points.reserve(legs.size() + 1);
    points.push_back({legs.front().from, nullptr});
    for (const PlanLeg& leg : legs) points.push_back({leg.to, &leg});
    return points;
}

std::vector<RoutePoint> VoyagePoints(const SailingPlan& plan)
{
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    if (plan.voyageLegs.empty()) return {{plan.start, nullptr}, {plan.end, &legs.back(), LegSailing::GreatCircle}};
    std::vector<RoutePoint> points{{plan.start, nullptr}};
    points.reserve(plan.voyageLegs.size() + 1);
    for (const VoyagePlanLeg& leg : plan.voyageLegs)
        points.push_back({leg.to, &legs[leg.firstLeg + leg.legCount - 1], leg.sailing});
    return points;
}

// The speed on the leg arriving at a point; at the start, on the one leaving it.
double SpeedAt(const PassageSchedule& schedule, const std::vector<RoutePoint>& points, std::size_t k)
{
    const PlanLeg& leg = *points[std::max<std::size_t>(k, 1)].arrivingLeg;
    return schedule.LegSpeedKnots(leg.distance, leg.runningTotal);
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Below 2^52 units of the last decimal a value's digits are worked out in integers; beyond it,
// and for a value that is not a number, std::to_chars gives them.
constexpr double kIntegerUnitsLimit = 4503599627370496.0;

// Fixed point, "." as the decimal point, never an exponent: the double's exact value rounded to
// `decimals` (1 to 8) decimals, half to even, digit for digit what std::to_chars writes, without
// its cost per number. A value that rounds to zero is written without a sign. Writes at most
// kFixedTextRoom characters and returns their end.
template <int decimals>
char* FormatFixed(char* out, double value)
{
    static_assert(decimals >= 1 && decimals <= 8);
    constexpr double scale = kPowersOfTen[decimals];
    const double magnitude = std::fabs(value);
    const double product = magnitude * scale;
    if (!(product < kIntegerUnitsLimit)) {
        const std::string text = FixedTextUnsignedZero(value, decimals);
        return std::copy(text.begin(), text.end(), out);
    }
    // magnitude x scale is exactly product + error, so the rounding is that of the exact value.
    const double error = std::fma(magnitude, scale, -product);
    std::uint64_t units = static_cast<std::uint64_t>(product);
    const double fraction = product - static_cast<double>(units);
    if (fraction > 0.5 || (fraction == 0.5 && (error > 0.0 || (error == 0.0 && units % 2 == 1)))) ++units;
    if (units != 0 && std::signbit(value)) *out++ = '-';
    constexpr auto unitsPerDegree = static_cast<std::uint64_t>(scale);
    out = WriteDigits(out, units / unitsPerDegree, 1);
    *out++ = '.';
    return WriteDigits(out, units % unitsPerDegree, decimals);
}

// -180 <= lon < 180 as written: a longitude just short of 180 that rounds to it reads -180.
char* FormatLongitude(char* out, double longitude)
{
    constexpr std::string_view kHalfTurn = "180.00000000";
    char* end = FormatFixed<kPositionDecimals>(out, LongitudeInRange(longitude));
    if (std::string_view(out, static_cast<std::size_t>(end - out)) != kHalfTurn) return end;
    *out = '-';
    return std::copy(kHalfTurn.begin(), kHalfTurn.end(), out + 1);
}

// 0 for the start, then 1, 2, ...: the numbers of the route page's legs table.
char* FormatPointName(char* out, std::size_t number) { return WriteDigits(out, number, 1); }

// The texts of one point, their storage kept from point to point.
class PointTexts {
public:
    void Set(std::size_t number, const PlanPosition& position)
    {
        name_ = Latin1(text_, FormatPointName(text_, number));
        SetPosition(position);
    }
    void Set(const std::string& name, const PlanPosition& position)
    {
        name_ = QString::fromStdString(name);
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

void WriteGpx(QXmlStreamWriter& xml, const SailingPlan& plan, const std::vector<RoutePoint>& points,
              const QString& routeName)
{
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kGpxNamespace);
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), kCreator);
    xml.writeStartElement(QStringLiteral("rte"));
    xml.writeTextElement(QStringLiteral("name"), routeName);
    PointTexts texts;
    for (std::size_t k = 0; k < points.size(); ++k) {
        texts.Set(k, points[k].position);
        xml.writeStartElement(QStringLiteral("rtept"));
        xml.writeAttribute(QStringLiteral("lat"), texts.Latitude());
        xml.writeAttribute(QStringLiteral("lon"), texts.Longitude());
        // GPX orders a point's time before its name.
        if (const std::optional<UtcTime> time = TimeAt(plan, points[k]))
            xml.writeTextElement(QStringLiteral("time"), QString::fromStdString(IsoUtcText(*time)));
        xml.writeTextElement(QStringLiteral("name"), texts.Name());
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

// RTZ's calculated schedule: the departure from the first waypoint, the arrival at each other,
// the speed on every leg. The standard spells its element "sheduleElement".
void WriteRtzSchedule(QXmlStreamWriter& xml, const SailingPlan& plan, const std::vector<RoutePoint>& points,
                      const QString& routeName)
{
    xml.writeStartElement(QStringLiteral("schedules"));
    xml.writeStartElement(QStringLiteral("schedule"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), routeName);
    xml.writeStartElement(QStringLiteral("calculated"));
    QString id;
    QString speed;
    for (std::size_t k = 0; k < points.size(); ++k) {
        id.setNum(k + 1);
        // Most points share their leg's speed: its text is formed once a stage.
        const double knots = SpeedAt(*plan.schedule, points, k);
        if (k == 0 || knots != SpeedAt(*plan.schedule, points, k - 1)) speed = QString::fromStdString(KnotsText(knots));
        xml.writeEmptyElement(QStringLiteral("sheduleElement"));
        xml.writeAttribute(QStringLiteral("waypointId"), id);
        xml.writeAttribute(k == 0 ? QStringLiteral("etd") : QStringLiteral("eta"),
                           QString::fromStdString(IsoUtcText(*TimeAt(plan, points[k]))));
        xml.writeAttribute(QStringLiteral("speed"), speed);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteRtz(QXmlStreamWriter& xml, const SailingPlan& plan, const std::vector<RoutePoint>& points,
              const QString& routeName, bool voyagePoints)
{
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kRtzNamespace);
    xml.writeStartElement(QStringLiteral("route"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeEmptyElement(QStringLiteral("routeInfo"));
    xml.writeAttribute(QStringLiteral("routeName"), routeName);
    xml.writeStartElement(QStringLiteral("waypoints"));
    PointTexts texts;
    QString id;
    const QString orthodrome = QStringLiteral("Orthodrome");
    const QString loxodrome = QStringLiteral("Loxodrome");
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (voyagePoints) texts.Set(VoyagePointName(k, points.size() - 2), points[k].position);
        else texts.Set(k, points[k].position);
        id.setNum(k + 1);
        xml.writeStartElement(QStringLiteral("waypoint"));
        xml.writeAttribute(QStringLiteral("id"), id);
        xml.writeAttribute(QStringLiteral("name"), texts.Name());
        xml.writeEmptyElement(QStringLiteral("position"));
        xml.writeAttribute(QStringLiteral("lat"), texts.Latitude());
        xml.writeAttribute(QStringLiteral("lon"), texts.Longitude());
        // RTZ 1.0 orders a waypoint's position, then its leg.
        xml.writeEmptyElement(QStringLiteral("leg"));
        xml.writeAttribute(QStringLiteral("geometryType"),
                           points[k].arrivingSailing == LegSailing::GreatCircle ? orthodrome : loxodrome);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Only clock times go into a schedule: a speed without a departure leaves none.
    if (plan.schedule && plan.schedule->Departure()) WriteRtzSchedule(xml, plan, points, routeName);
    xml.writeEndDocument();
}

std::string CsvText(const SailingPlan& plan, const std::vector<RoutePoint>& points)
{
    const std::optional<PassageSchedule>& schedule = plan.schedule;
    std::string text = kCsvHeader;
    if (schedule) text += kCsvTimesHeader;
    text += '\n';
    text.reserve(points.size() * (schedule ? 96 : 64));
    // A line: the name, two positions and four values, each within kFixedTextRoom, and a time.
    char line[8 * (kFixedTextRoom + 1)];
    for (std::size_t k = 0; k < points.size(); ++k) {
        const RoutePoint& point = points[k];
        char* end = FormatPointName(line, k);
        *end++ = ',';
        end = FormatFixed<kPositionDecimals>(end, point.position.latitude);
        *end++ = ',';
        end = FormatLongitude(end, point.position.longitude);
        *end++ = ',';
        if (point.arrivingLeg && point.arrivingLeg->course) end = FormatFixed<kValueDecimals>(end, *point.arrivingLeg->course);
        *end++ = ',';
        end = FormatFixed<kValueDecimals>(end, point.arrivingLeg ? point.arrivingLeg->distance : 0.0);
        *end++ = ',';
        end = FormatFixed<kValueDecimals>(end, point.MilesFromStart());
        if (schedule) {
            *end++ = ',';
            end = FormatFixed<kHoursDecimals>(end, schedule->Hours(point.MilesFromStart()));
            *end++ = ',';
            if (const std::optional<UtcTime> time = TimeAt(plan, point)) {
                const std::string iso = IsoUtcText(*time);
                end = std::copy(iso.begin(), iso.end(), end);
            }
        }
        *end++ = '\n';
        text.append(line, static_cast<std::size_t>(end - line));
    }
    return text;
}

// Appends what is written to a string: the document for standard output, formed without the
// copies a QBuffer makes. The string is sized ahead and cut to what was written on close(), so
// that each of the XML writer's many short writes costs one copy.
class StringDevice : public QIODevice {
public:
    StringDevice(std::string& text, std::size_t expectedSize) : text_(text)
    {
        text_.resize(expectedSize);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // A stream: QIODevice keeps no position for it on every write.
    bool isSequential() const override { return true; }
    void close() override
    {
        text_.resize(written_);
        QIODevice::close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const auto count = static_cast<std::size_t>(size);
        if (count > text_.size() - written_) text_.resize(2 * (written_ + count));
        std::memcpy(text_.data() + written_, data, count);
        written_ += count;
        return size;
    }

private:
    std::string& text_;
    std::size_t written_ = 0;
};

// XML 1.0 allows no control characters, and a route's name is one line.
bool IsPrintableUtf8(const std::string& text)
{
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (decoded.toUtf8() != QByteArray(text.data(), static_cast<qsizetype>(text.size()))) return false;
    for (const QChar c : decoded)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return false;
    return true;
}

}  // namespace

std::optional<std::string> RouteRefusal(const std::string& routeName)
{
    if (!IsPrintableUtf8(routeName)) return "Имя маршрута содержит недопустимые символы: маршрут не записан";
    return std::nullopt;
}

std::optional<std::string> WriteRoute(QIODevice& device, const SailingPlan& plan, RouteFormat format,
                                      const std::string& routeName)
{
    if (auto refusal = RouteRefusal(routeName)) return refusal;
    const std::vector<RoutePoint> points = format == RouteFormat::RtzVoyage ? VoyagePoints(plan) : RoutePoints(plan);
    bool written = true;
    if (format == RouteFormat::Csv) {
        const std::string text = CsvText(plan, points);
        written = device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    } else {
        QXmlStreamWriter xml(&device);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(2);
        const QString name = QString::fromStdString(routeName);
        if (format == RouteFormat::Gpx)
            WriteGpx(xml, plan, points, name);
        else
            WriteRtz(xml, plan, points, name, format == RouteFormat::RtzVoyage);
        written = !xml.hasError();
    }
    if (!written) return std::string("Маршрут не записан: ошибка записи");
    return std::nullopt;
}

std::string RouteDocument(const SailingPlan& plan, RouteFormat format, const std::string& routeName)
{
    std::string document;
    if (RouteRefusal(routeName)) return document;
    StringDevice device(document, RouteLegs(plan).size() * (plan.schedule ? 150 : 100) + 600);
    WriteRoute(device, plan, format, routeName);
    device.close();
    return document;
}

std::optional<std::string> SaveRouteFile(const QString& path, const SailingPlan& plan, RouteFormat format)
{
    const std::string routeName = QFileInfo(path).completeBaseName().toStdString();
    if (auto refusal = RouteRefusal(routeName)) return refusal;
    return WriteFileWhole(path, kRouteNotWrittenLead, [&](QIODevice& file) -> std::optional<std::string> {
        // A short write is no error to the device; WriteRoute counts the bytes.
        if (WriteRoute(file, plan, format, routeName)) return kWriteInterrupted;
        return std::nullopt;
    });
}

}  // namespace kavinor
