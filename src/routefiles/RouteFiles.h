#pragma once
// The sailing plan's route as a file for a chart plotter or an ECDIS: the start, each waypoint
// and the end, in GPX 1.1, RTZ 1.0 or CSV.
//
// Positions in decimal degrees with 8 decimals (about a millimetre), latitude -90 to 90,
// longitude wrapped into -180 <= lon < 180; courses and distances (CSV only) in degrees and
// nautical miles with 6 decimals. Every number is written in fixed point, never with an exponent,
// with "." as the decimal point whatever the locale. The points are named as the route page's
// legs table numbers them: 0 for the start, then 1, 2, ... in order; but the voyage's own points
// (the start, each via-point, the end) that came from a route file with a name keep it (the plan's
// startName, endName and each voyage leg's toName), the waypoints between them keeping their
// numbers. The legs between them are rhumb lines, the whole voyage as sailed through every
// waypoint; RTZ says so on each waypoint.
//
// RTZ of the voyage's own points (RouteFormat::RtzVoyage), for an ECDIS that sails great circles
// itself: the start, each via-point and the end, by the names they came with, else as the voyage
// names them ("Начало", "П1", ..., "Конец"), each waypoint's leg (the one arriving at it) an Orthodrome when that voyage leg is
// a great circle, else a Loxodrome; the first waypoint's, which no leg reaches, a Loxodrome. A
// great-circle leg sailed as a composite route under a limit is written as its great circle: the
// limit is the navigator's, not the file's. The first page's passage is one great-circle leg.
//
//   GPX: <gpx version="1.1" creator="ZALT's KAVINOR"> in the GPX 1.1 namespace, one <rte> with
//        its <name> and an <rtept lat lon><time/><name/></rtept> for each point, the time only
//        when the plan has a departure.
//   RTZ: <route version="1.0"> in the RTZ 1.0 namespace, <routeInfo routeName/>, and
//        <waypoints> with a <waypoint id name><position lat lon/><leg geometryType/></waypoint>
//        for each point, in the order RTZ 1.0 gives a waypoint's elements, ids 1, 2, ...; with a
//        departure then <schedules><schedule id="1" name><calculated> with a <sheduleElement
//        waypointId etd|eta speed/> for each point (etd on the first, eta on the others, speed in
//        knots: the speed of the leg arriving there, the first's of the leg leaving it; the
//        standard spells the element so).
//   CSV: the header name,lat,lon,course,distance_nm,total_nm, then one line a point (a name
//        with a comma, a quote or a line break in it quoted, its quotes doubled) with the
//        course and distance of the leg that reaches it and the running total; the start has
//        no course and the distances 0, a leg of zero length no course. With a speed two more
//        columns: hours (from the start, 3 decimals) and iso_time (empty without a departure).
//
// Times are ISO 8601 in UTC to the whole second ("2026-12-17T06:00:00Z"), the start's the
// departure; GPX and RTZ carry only clock times, so a speed without a departure adds nothing to
// them.
//
// A name that cannot be written is refused with a Russian message and nothing is written. A file is written whole or not at all: it goes to a temporary
// file beside the target, which replaces the target only once every byte is on disk, so a failed
// write (a folder that cannot be written, a full disk) leaves an existing file as it was.

#include <optional>
#include <string>

#include "plan/sailing/SailingPlan.h"

class QIODevice;
class QString;

namespace kavinor {

// Rtz is the voyage as sailed, RtzVoyage its own points with their legs' geometry ("RTZ — пункты
// рейса").
enum class RouteFormat { Gpx, Rtz, Csv, RtzVoyage };

// Why a route cannot be written under this name, in Russian; nullopt when it can. The name must
// be UTF-8 text of printable characters (XML takes no control characters).
std::optional<std::string> RouteRefusal(const std::string& routeName);

// The route (RouteLegs of the plan) written to an open device; the name is the GPX route's name
// and the RTZ routeName. Returns the Russian reason when the route was refused (then nothing is
// written) or the device failed.
std::optional<std::string> WriteRoute(QIODevice& device, const SailingPlan& plan, RouteFormat format,
                                      const std::string& routeName);

// The document as text; empty when the route is refused.
std::string RouteDocument(const SailingPlan& plan, RouteFormat format, const std::string& routeName);

// Saves the route to a file, named after the file's name without its extension. Returns the
// Russian text of the message box when nothing was written.
std::optional<std::string> SaveRouteFile(const QString& path, const SailingPlan& plan, RouteFormat format);

}  // namespace kavinor
