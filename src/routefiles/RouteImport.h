#pragma once
// A route opened from a file a chart plotter, an ECDIS or a planning program wrote: GPX 1.1, RTZ
// 1.0 or CSV, told apart by what the file holds, never by its extension.
//
//   GPX: the first <rte> that has points, its <rtept>s in order; without one the first <trk>
//        that has points, the <trkpt>s of all its <trkseg>s; without one the <wpt>s. The route's
//        name is that <rte>'s or <trk>'s <name>, else the <metadata>'s (GPX 1.0: the <gpx>'s);
//        a point's name its <name>. Every leg is a rhumb line.
//   RTZ: <routeInfo routeName>, and <waypoints> with a <waypoint id name> for each point, its
//        <position lat lon>. A waypoint's <leg geometryType> describes the leg that arrives at it
//        ("Orthodrome" a great circle, "Loxodrome" a rhumb line, in any case), so the first
//        waypoint's has no effect; a waypoint that says nothing takes the geometryType of the
//        <defaultWaypoint>'s leg, and without that the leg is a Loxodrome, as the standard has it.
//   CSV: a header line naming the columns lat (or latitude) and lon (or longitude), in any order
//        and case, and optionally name; fields separated by commas (or, when the header names no
//        lat and lon so, by semicolons or tabs), quoted with "" as the standard has it, "." as
//        the decimal point, blank lines passed over. No name; every leg is a rhumb line.
//
// Elements are known by their local names, whatever namespace a writer gave them; what a reader
// of routes does not know (extensions, schedules, times) is passed over.
//
// Positions are signed decimal degrees, north and east positive, as the file writes them: a
// latitude from -90 to 90 and a longitude from -180 to 180, ends included. Anything else refuses
// the whole file with one Russian line naming what is wrong and, where it is a point's, the
// point by its number in the file's order (from 1) and its name: a file that is not XML or a CSV
// with lat and lon, an XML that is neither GPX nor RTZ, no points, a single point, more than
// kMaxRoutePoints, a position beyond a pole or beyond 180, a missing or unreadable number, an
// unknown geometryType. XML that declares entities of its own (a DOCTYPE with <!ENTITY>) is
// refused before an entity is expanded: a route needs none, and a few kilobytes of them can
// expand into gigabytes. External entities are never fetched.
//
// A name (the route's, a point's) keeps its first kMaxRouteNameCharacters characters, code points
// of Unicode, never a part of one; the rest is passed over as it is read, never held, and the
// route says which were cut (NamesCutLines).
//
// Memory stays within three times the file's size and a fixed amount: the file's bytes, and the
// longest text of the file between two pieces of markup as the XML reader holds it, in UTF-16.

#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/sailing/Voyage.h"
#include "routefiles/RouteFiles.h"
#include "sphere/GeoPosition.h"

class QString;

namespace kavinor {

inline constexpr std::size_t kMaxRoutePoints = 100000;
// Far beyond any route of kMaxRoutePoints, even a GPX track with a time, a height and extensions
// at every point; a larger file is refused before a byte of it is read.
inline constexpr qint64 kMaxRouteFileBytes = 64 * 1024 * 1024;
// Far beyond a name a chart plotter shows, yet no name of a file fills the output it is written
// into.
inline constexpr std::size_t kMaxRouteNameCharacters = 256;

struct RouteFilePoint {
    GeoPosition position;
    std::string name;  // UTF-8, as the file gives it; empty when it gives none
    std::string id;    // the RTZ waypoint's id as written; empty in GPX and CSV
};

struct OpenedRoute {
    RouteFormat format = RouteFormat::Gpx;
    std::string name;                    // UTF-8; empty when the file gives none (CSV never does)
    bool nameCut = false;                // the file's name was longer than kMaxRouteNameCharacters
    std::size_t pointNamesCut = 0;       // the points whose names were
    std::vector<RouteFilePoint> points;  // from 2 to kMaxRoutePoints, in the file's order
    std::vector<LegSailing> legs;        // legs[k] from points[k] to points[k + 1]
};

// Reads a route from the bytes of a file. Returns why they are no route, in Russian, starting in
// lower case ("в файле нет пунктов маршрута"), the route then unchanged.
std::optional<std::string> ReadRoute(std::string_view bytes, OpenedRoute& route);

// Reads the route of a file. Returns the line the window shows when nothing was opened:
// "Не удалось открыть маршрут из файла «/path/name.rtz»: " and why. A path that is no plain file
// (a folder, a device, a pipe) or a file above kMaxRouteFileBytes is refused before anything is
// read from it.
std::optional<std::string> OpenRouteFile(const QString& path, OpenedRoute& route);

// A name from a route file, the route's or a point's, as the route files write names: on one line,
// a GPX <name> typed over several lines reading as one; empty when the file gives none, or none
// that can be written.
std::string OneLineRouteName(const std::string& name);

// Cuts a name of valid UTF-8 to its first kMaxRouteNameCharacters characters, never inside one;
// returns whether it was longer.
bool CutRouteName(std::string& name);

// The lines that say a name of the file was cut: "Название маршрута длиннее 256 символов:
// оставлены первые 256" when its own name was and is taken, "Пунктов с названием длиннее 256
// символов: 3; у каждого оставлены первые 256" when any point's was.
std::vector<std::string> NamesCutLines(const OpenedRoute& route, bool routeNameTaken);

}  // namespace kavinor
