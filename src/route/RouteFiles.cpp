/*
 * Writes a planned route as a GPX or RTZ document or as CSV text, to any QIODevice, into a string,
 * or to a file that is replaced only on success. Each entry point first asks RouteRefusal.
 * RoutePoints then flattens the legs into a start point plus one point per leg end, and WriteGpx,
 * WriteRtz or CsvText formats them with the Append helpers and PointTexts. RouteDocument collects
 * the output in a string through StringDevice, and SaveRouteFile goes through QSaveFile so that a
 * failed write leaves the old file in place.
 */
#include "route/RouteFiles.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>
#include <vector>

namespace kavinor {

namespace {

const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kRtzNamespace = QStringLiteral("http://www.cirm.org/RTZ/1/0");
const QString kCreator = QStringLiteral("ZALT's KAVINOR");
const char* const kCsvHeader = "name,lat,lon,course,distance_nm,total_nm\n";

constexpr int kPositionDecimals = 8;
constexpr int kValueDecimals = 6;

// One point of the route with the leg that reaches it (none for the start).
struct RoutePoint {
    PlanPosition position;
    const PlanLeg* arrivingLeg;
};

// The first point is the first leg's start with no arriving leg; each later point is a leg's end
// paired with that leg, so n legs give n + 1 points. The pointers refer into the plan's legs, so
// the points must not outlive the plan.
std::vector<RoutePoint> RoutePoints(const SailingPlan& plan)
{
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    std::vector<RoutePoint> points;
    points.reserve(legs.size() + 1);
    points.push_back({legs.front().from, nullptr});
    for (const PlanLeg& leg : legs) points.push_back({leg.to, &leg});
    return points;
}

// Fixed point, "." as the decimal point, never an exponent; a value that rounds to zero is
// written without a sign.
void AppendFixed(std::string& out, double value, int decimals)
{
    // Room for a fixed-format double of any magnitude: the largest double has 309 integer digits,
    // plus the sign, the point and the decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    const char* begin = buffer;
    // Drops a leading minus when only zeros and the point follow it: -0.000000001 with eight
    // decimals gives "-0.00000000", which is written as "0.00000000".
    if (*begin == '-' && std::string_view(buffer + 1, result.ptr).find_first_not_of("0.") == std::string_view::npos)
        ++begin;
    out.append(begin, static_cast<std::size_t>(result.ptr - begin));
}

void AppendLatitude(std::string& out, double latitude) { AppendFixed(out, latitude, kPositionDecimals); }

// -180 <= lon < 180 as written: a longitude just short of 180 that rounds to it reads -180.
void AppendLongitude(std::string& out, double longitude)
{
    // Wraps into [-180, 180): 190 gives 190 - 360 * floor(370 / 360) = -170, and 180 gives -180. A
    // value such as 179.999999999 stays below 180 here but rounds to "180.00000000", hence the
    // check on the text after formatting.
    const double wrapped = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    std::string text;
    AppendFixed(text, wrapped, kPositionDecimals);
    out += text == "180.00000000" ? "-180.00000000" : text;
}

// 001, 002, ...: three digits at least, more when the route has more points.
std::string PointName(std::size_t number)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    // Pads with leading zeros to three digits: 7 becomes "007", while 1234 keeps its four.
    return std::string(length < 3 ? 3 - length : 0, '0') + std::string(digits, length);
}

// The texts of one point, their storage kept from point to point.
class PointTexts {
public:
    // All three texts are formatted into the single text_ buffer and then converted to QStrings
    // from slices of it. Clearing the buffer instead of reallocating it keeps its capacity from
    // point to point. Only ASCII digits, sign and point are written, so reading them as Latin-1 is
    // exact.
    void Set(std::size_t number, const PlanPosition& position)
    {
        text_.clear();
        text_ += PointName(number);
        const std::size_t nameEnd = text_.size();
        AppendLatitude(text_, position.latitude);
        const std::size_t latitudeEnd = text_.size();
        AppendLongitude(text_, position.longitude);
        name_ = Latin1(0, nameEnd);
        latitude_ = Latin1(nameEnd, latitudeEnd);
        longitude_ = Latin1(latitudeEnd, text_.size());
    }
    const QString& Name() const { return name_; }
    const QString& Latitude() const { return latitude_; }
    const QString& Longitude() const { return longitude_; }

private:
    QLatin1StringView Latin1(std::size_t begin, std::size_t end) const
    {
        return QLatin1StringView(text_.data() + begin, static_cast<qsizetype>(end - begin));
    }

    std::string text_;
    QString name_, latitude_, longitude_;
};

void WriteGpx(QXmlStreamWriter& xml, const std::vector<RoutePoint>& points, const QString& routeName)
{
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kGpxNamespace);
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), kCreator);
    xml.writeStartElement(QStringLiteral("rte"));
    xml.writeTextElement(QStringLiteral("name"), routeName);
    PointTexts texts;
    // Points are numbered from 1 for their names; writeEndDocument closes the rte and gpx elements
    // that are still open.
    for (std::size_t k = 0; k < points.size(); ++k) {
        texts.Set(k + 1, points[k].position);
        xml.writeStartElement(QStringLiteral("rtept"));
        xml.writeAttribute(QStringLiteral("lat"), texts.Latitude());
        xml.writeAttribute(QStringLiteral("lon"), texts.Longitude());
        xml.writeTextElement(QStringLiteral("name"), texts.Name());
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

void WriteRtz(QXmlStreamWriter& xml, const std::vector<RoutePoint>& points, const QString& routeName)
{
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kRtzNamespace);
    xml.writeStartElement(QStringLiteral("route"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Attributes written after writeEmptyElement go onto that empty element, here routeInfo and,
    // below, each position.
    xml.writeEmptyElement(QStringLiteral("routeInfo"));
    xml.writeAttribute(QStringLiteral("routeName"), routeName);
    xml.writeStartElement(QStringLiteral("waypoints"));
    PointTexts texts;
    QString id;
    for (std::size_t k = 0; k < points.size(); ++k) {
        texts.Set(k + 1, points[k].position);
        id.setNum(k + 1);
        xml.writeStartElement(QStringLiteral("waypoint"));
        xml.writeAttribute(QStringLiteral("id"), id);
        xml.writeAttribute(QStringLiteral("name"), texts.Name());
        xml.writeEmptyElement(QStringLiteral("position"));
        xml.writeAttribute(QStringLiteral("lat"), texts.Latitude());
        xml.writeAttribute(QStringLiteral("lon"), texts.Longitude());
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

std::string CsvText(const std::vector<RoutePoint>& points)
{
    std::string text = kCsvHeader;
    text.reserve(points.size() * 64);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const RoutePoint& point = points[k];
        text += PointName(k + 1);
        text += ',';
        AppendLatitude(text, point.position.latitude);
        text += ',';
        AppendLongitude(text, point.position.longitude);
        text += ',';
        // The start's course field is left empty, as is the course of any leg that has none, while
        // the start's distance and total are written as zero.
        if (point.arrivingLeg && point.arrivingLeg->course) AppendFixed(text, *point.arrivingLeg->course, kValueDecimals);
        text += ',';
        AppendFixed(text, point.arrivingLeg ? point.arrivingLeg->distance : 0.0, kValueDecimals);
        text += ',';
        AppendFixed(text, point.arrivingLeg ? point.arrivingLeg->runningTotal : 0.0, kValueDecimals);
        text += '\n';
    }
    return text;
}

// Appends what is written to a string: the document for standard output, formed without the
// copies a QBuffer makes.
class StringDevice : public QIODevice {
public:
    // Opened unbuffered so that each write goes straight into the string; the device holds a
    // reference, so the string must outlive it.
    explicit StringDevice(std::string& text) : text_(text) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        text_.append(data, static_cast<std::size_t>(size));
        // Reports every byte as written, so writes to this device never come up short.
        return size;
    }

private:
    std::string& text_;
};

// XML 1.0 allows no control characters, and a route's name is one line.
bool IsPrintableUtf8(const std::string& text)
{
    // Decoding replaces malformed UTF-8, so a text that does not re-encode to the same bytes is
    // refused.
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (decoded.toUtf8() != QByteArray(text.data(), static_cast<qsizetype>(text.size()))) return false;
    for (const QChar c : decoded)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return false;
    return true;
}

std::string WriteFailure(const QString& path, const std::string& why)
{
    return "Не удалось записать маршрут в файл «" + path.toStdString() + "»: " + why;
}

}  // namespace

std::optional<std::string> RouteRefusal(const SailingPlan& plan, const std::string& routeName)
{
    // Checks run in order: a latitude beyond a pole, then any other unplanned state, then the
    // route name; the first check that fails supplies the message.
    if (plan.state == PlanState::LatitudeBeyondPole)
        return "Широта начала или конца перехода лежит за полюсом: такой маршрут нельзя записать";
    if (plan.state != PlanState::Planned) return "План перехода не построен: маршрут нельзя записать";
    if (!IsPrintableUtf8(routeName)) return "Имя маршрута содержит недопустимые символы: маршрут не записан";
    return std::nullopt;
}

std::optional<std::string> WriteRoute(QIODevice& device, const SailingPlan& plan, RouteFormat format,
                                      const std::string& routeName)
{
    // Repeats the refusal so that this entry point can be called on its own; the points are built
    // only after it passes.
    if (auto refusal = RouteRefusal(plan, routeName)) return refusal;
    const std::vector<RoutePoint> points = RoutePoints(plan);
    bool written = true;
    if (format == RouteFormat::Csv) {
        const std::string text = CsvText(points);
        // A device may accept fewer bytes than asked without reporting an error, so the returned
        // count is compared with the length.
        written = device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    } else {
        QXmlStreamWriter xml(&device);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(2);
        const QString name = QString::fromStdString(routeName);
        if (format == RouteFormat::Gpx)
            WriteGpx(xml, points, name);
        else
            WriteRtz(xml, points, name);
        // The stream writer records a failed write to the device in its error state, which is
        // checked once after the whole document.
        written = !xml.hasError();
    }
    if (!written) return std::string("Маршрут не записан: ошибка записи");
    return std::nullopt;
}

std::string RouteDocument(const SailingPlan& plan, RouteFormat format, const std::string& routeName)
{
    std::string document;
    // A refused plan or name gives an empty document; the reason is not returned from here.
    if (RouteRefusal(plan, routeName)) return document;
    document.reserve(RouteLegs(plan).size() * 100 + 400);
    StringDevice device(document);
    // The result goes unchecked because StringDevice reports every write in full.
    WriteRoute(device, plan, format, routeName);
    return document;
}

std::optional<std::string> SaveRouteFile(const QString& path, const SailingPlan& plan, RouteFormat format)
{
    // The route name is the file name without its last extension: "passage.v2.gpx" gives
    // "passage.v2".
    const std::string routeName = QFileInfo(path).completeBaseName().toStdString();
    if (auto refusal = RouteRefusal(plan, routeName)) return refusal;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure(path, "файл нельзя создать (" + file.errorString().toStdString() + ")");
    // A short write is no error to the device; WriteRoute counts the bytes.
    if (WriteRoute(file, plan, format, routeName)) {
        // cancelWriting discards the temporary output, so any existing file stays as it was.
        file.cancelWriting();
        return WriteFailure(path, "запись прервана (нет места на диске?), прежний файл не изменён");
    }
    // commit replaces the target file only now, after everything has been written.
    if (!file.commit())
        return WriteFailure(path, "запись не завершена (" + file.errorString().toStdString() + "), прежний файл не изменён");
    return std::nullopt;
}

}  // namespace kavinor
