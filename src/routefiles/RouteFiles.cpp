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
#include "routefiles/RouteFormats.h"
#include "sphere/SphereAngles.h"
#include "texts/FixedPoint.h"

namespace kavinor {

using namespace route_formats;

namespace {

std::vector<RoutePoint> RoutePoints(const SailingPlan& plan)
{
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    std::vector<RoutePoint> points;
    points.reserve(legs.size() + 1);
    points.push_back({legs.front().from, nullptr});
    for (const PlanLeg& leg : legs) points.push_back({leg.to, &leg});
    // The voyage's own points keep the names they came with; the waypoints between, their numbers.
    points.front().name = plan.startName;
    for (const VoyagePlanLeg& leg : plan.voyageLegs) points[leg.firstLeg + leg.legCount].name = leg.toName;
    points.back().name = plan.endName;
    return points;
}

std::vector<RoutePoint> VoyagePoints(const SailingPlan& plan)
{
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    const RoutePoint start{plan.start, nullptr, LegSailing::RhumbLine, plan.startName};
    if (plan.voyageLegs.empty()) return {start, {plan.end, &legs.back(), LegSailing::GreatCircle, plan.endName}};
    std::vector<RoutePoint> points{start};
    points.reserve(plan.voyageLegs.size() + 1);
    for (const VoyagePlanLeg& leg : plan.voyageLegs)
        points.push_back({leg.to, &legs[leg.firstLeg + leg.legCount - 1], leg.sailing, leg.toName});
    return points;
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

namespace route_formats {

std::optional<UtcTime> TimeAt(const SailingPlan& plan, const RoutePoint& point)
{
    return plan.schedule ? plan.schedule->TimeAt(point.MilesFromStart()) : std::nullopt;
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Below 2^52 units of the last decimal a value's digits are worked out in integers; beyond it,
// and for a value that is not a number, std::to_chars gives them.
constexpr double kIntegerUnitsLimit = 4503599627370496.0;

}  // namespace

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

template char* FormatFixed<kPositionDecimals>(char* out, double value);
template char* FormatFixed<kValueDecimals>(char* out, double value);
template char* FormatFixed<kHoursDecimals>(char* out, double value);

char* FormatLongitude(char* out, double longitude)
{
    constexpr std::string_view kHalfTurn = "180.00000000";
    char* end = FormatFixed<kPositionDecimals>(out, LongitudeInRange(longitude));
    if (std::string_view(out, static_cast<std::size_t>(end - out)) != kHalfTurn) return end;
    *out = '-';
    return std::copy(kHalfTurn.begin(), kHalfTurn.end(), out + 1);
}

char* FormatPointName(char* out, std::size_t number) { return WriteDigits(out, number, 1); }

}  // namespace route_formats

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
