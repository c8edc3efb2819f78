// GPX 1.1: the route written as one <rte> of its points, and a route read from a GPX's first
// route, else its first track, else its waypoints.

#include "routefiles/RouteFormats.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <utility>

#include "texts/TimeTexts.h"

namespace kavinor::route_formats {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kCreator = QStringLiteral("ZALT's KAVINOR");

}  // namespace

// Declaring the default namespace before <gpx> puts it on <gpx>, so every element below it is in
// the GPX 1.1 namespace. The route is one <rte> holding its name, then one <rtept> for each point
// in order.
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
    // The texts are reused from point to point. Set names a point by the name it came with, else
    // by its index, so an unnamed fourth point (k = 3) is written as "3".
    PointTexts texts;
    for (std::size_t k = 0; k < points.size(); ++k) {
        texts.Set(k, points[k].name, points[k].position);
        xml.writeStartElement(QStringLiteral("rtept"));
        xml.writeAttribute(QStringLiteral("lat"), texts.Latitude());
        // FormatLongitude wraps the longitude, so one that rounds to 180 is written as -180.
        xml.writeAttribute(QStringLiteral("lon"), texts.Longitude());
        // GPX orders a point's time before its name.
        if (const std::optional<UtcTime> time = TimeAt(plan, points[k]))
            xml.writeTextElement(QStringLiteral("time"), QString::fromStdString(IsoUtcText(*time)));
        xml.writeTextElement(QStringLiteral("name"), texts.Name());
        // Closes only this <rtept>; the <rte> stays open for the next point.
        xml.writeEndElement();
    }
    // writeEndDocument closes every element still open, here <rte> and then <gpx>.
    xml.writeEndDocument();
}

namespace {

// Serves <rtept>, <trkpt> and <wpt> alike. The latitude and longitude are kept as the texts the
// file gives, and any child but <name> is skipped whole.
void ReadGpxPoint(QXmlStreamReader& xml, PointList& list)
{
    // The attributes belong to the current start element, so they must be read before ForEachChild
    // moves the reader into the children.
    WrittenPoint point{Attribute(xml, "lat"_L1), Attribute(xml, "lon"_L1), {}, {}};
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"name")
            point.name = ElementName(xml);
        else
            xml.skipCurrentElement();
    });
    // Each point is added even to a list that may not be chosen. Any fault stays with that list
    // and matters only if the list becomes the route.
    list.Add(std::move(point));
}

// A <rte> with its <rtept>s, or a <trk> with the <trkpt>s of its <trkseg>s.
PointList ReadGpxPath(QXmlStreamReader& xml, QStringView pointElement, QStringView segmentElement)
{
    // Points inside each segment are appended in file order. A <trk> with segments of 3 and 2
    // points gives one path of 5 points.
    PointList list;
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"name") {
            // A later <name> replaces an earlier one.
            list.name = ElementName(xml);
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

}  // namespace

std::optional<std::string> ReadGpx(QXmlStreamReader& xml, OpenedRoute& opened)
{
    PointList route, track, waypoints;
    FileName fileName;
    // Every element is read or skipped to its end, so the reader stays in step with the document
    // even for paths that are discarded.
    ForEachChild(xml, [&](QStringView child) {
        if (child == u"rte" || child == u"trk") {
            const bool isRoute = child == u"rte";
            PointList read = isRoute ? ReadGpxPath(xml, u"rtept", {}) : ReadGpxPath(xml, u"trkpt", u"trkseg");
            PointList& first = isRoute ? route : track;
            // A path counts only once it holds a point. An empty first <rte> is therefore replaced
            // by the next <rte> that has points, while later paths that have points are read and
            // dropped.
            if (!first.Seen()) first = std::move(read);
        } else if (child == u"wpt") {
            ReadGpxPoint(xml, waypoints);
        } else if (child == u"metadata") {
            ForEachChild(xml, [&](QStringView item) {
                if (item == u"name")
                    fileName = ElementName(xml);
                else
                    xml.skipCurrentElement();
            });
        } else if (child == u"name") {
            fileName = ElementName(xml);
        } else {
            xml.skipCurrentElement();
        }
    });
    // If neither a route nor a track gave a point, the waypoints are taken even when there are
    // none; Into then gives the reason.
    PointList& chosen = route.Seen() ? route : track.Seen() ? track : waypoints;
    opened.format = RouteFormat::Gpx;
    // The waypoints' list never gets a name, so waypoints always take the name from <metadata> or
    // from <gpx>'s own <name>; the last such name read wins.
    const FileName& name = chosen.name.text.empty() ? fileName : chosen.name;
    opened.name = name.text;
    opened.nameCut = name.cut;
    return chosen.Into(opened);
}

}  // namespace kavinor::route_formats
