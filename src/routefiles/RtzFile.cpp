// RTZ 1.0: the route written as waypoints with each leg's geometryType and, with a departure, its
// calculated schedule; a route read from an RTZ's waypoints, each leg sailed as its geometryType
// says.

#include "routefiles/RouteFormats.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <utility>

#include "plan/sailing/VoyagePlan.h"
#include "routefiles/RouteImportTexts.h"
#include "texts/TimeTexts.h"

namespace kavinor::route_formats {

namespace texts = import_texts;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kRtzNamespace = QStringLiteral("http://www.cirm.org/RTZ/1/0");

// The speed on the leg arriving at a point; at the start, on the one leaving it.
double SpeedAt(const PassageSchedule& schedule, const std::vector<RoutePoint>& points, std::size_t k)
{
    const PlanLeg& leg = *points[std::max<std::size_t>(k, 1)].arrivingLeg;
    return schedule.LegSpeedKnots(leg.distance, leg.runningTotal);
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

}  // namespace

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
        // A point without a name of its own: the voyage's name of it, or its number.
        if (voyagePoints && points[k].name.empty()) texts.Set(VoyagePointName(k, points.size() - 2), points[k].position);
        else texts.Set(k, points[k].name, points[k].position);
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

namespace {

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
        WrittenPoint point{std::nullopt, std::nullopt, AttributeName(xml, "name"_L1),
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

}  // namespace

std::optional<std::string> ReadRtz(QXmlStreamReader& xml, OpenedRoute& opened)
{
    RtzWaypoints waypoints;
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"routeInfo") {
            FileName routeName = AttributeName(xml, "routeName"_L1);
            opened.name = std::move(routeName.text);
            opened.nameCut = routeName.cut;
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

}  // namespace kavinor::route_formats
