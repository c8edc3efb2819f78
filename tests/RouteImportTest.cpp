// Route files opened: the files of the fixtures folder and GPSBabel's GPX with their points, the
// files refused with their lines, RTZ's leg geometry, the check of the legs against GeographicLib
// on the sphere of a minute of arc a mile, the opened route as the first page's fields, and its
// points' names saved again in every format and read back by xmllint and GPSBabel.

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "SphereReference.h"
#include "calculation/WindowDefaults.h"
#include "passage/Passage.h"
#include "plan/sailing/VoyagePlan.h"
#include "plan/typed/OpenedVoyage.h"
#include "platform/Conversions.h"
#include "routefiles/RouteCheck.h"
#include "routefiles/RouteImport.h"

namespace kavinor {
namespace {

// A macro naming the fixtures folder; the files below are opened from it by name.
const std::string kFixtures = KAVINOR_IMPORT_FIXTURES;

// Binary mode, so the text reaches the disk byte for byte; the stream is a temporary and closes at
// the end of the statement.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct ExpectedPoint {
    double latitude, longitude;
    std::string name;
};

// Positions are compared exactly, since each expected double is the one the file's decimal text
// parses to; a route of n points must have n - 1 legs.
void ExpectPoints(const OpenedRoute& route, const std::vector<ExpectedPoint>& expected)
{
    // An ASSERT here ends only this helper, not the test that calls it.
    ASSERT_EQ(route.points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(route.points[k].position.latitude, expected[k].latitude) << k;
        EXPECT_EQ(route.points[k].position.longitude, expected[k].longitude) << k;
        EXPECT_EQ(route.points[k].name, expected[k].name) << k;
    }
    EXPECT_EQ(route.legs.size(), expected.size() - 1);
}

// Reads bytes already in memory: std::nullopt on success, otherwise the refusal text.
std::optional<std::string> Read(const std::string& bytes, OpenedRoute& route) { return ReadRoute(bytes, route); }

struct FileCase {
    const char* file;
    RouteFormat format;
    std::string name;
    std::vector<ExpectedPoint> points;
};

// Each fixture opens with its format, name and points in order; the CSV has no route name, and its
// quoted field keeps its comma and quotes.
TEST(RouteImportTest, FixturesOpenWithTheirPointsAndNames)
{
    const FileCase cases[] = {
        {"route.gpx", RouteFormat::Gpx, "Channel to New York",
         {{49.8333333, -6.0, "Bishop Rock"}, {42.5, -50, "South of the Grand Banks"}, {40.5, -73.8333333, "Ambrose"}}},
        {"track.gpx", RouteFormat::Gpx, "Across the date line", {{-17.5, 179.5, ""}, {-17.75, -179.75, ""}, {-18, -179, ""}}},
        {"waypoints.gpx", RouteFormat::Gpx, "Sydney Heads", {{-33.8333, 151.2833, "South Head"}, {-33.85, 151.2, ""}}},
        {"route.rtz", RouteFormat::Rtz, "Yokohama – Sydney",
         {{35.45, 139.65, "Yokohama"}, {35.2, 139.75, "Uraga"}, {-33.85, 151.3, ""}}},
        {"route.csv", RouteFormat::Csv, "", {{46.65, -52.6, "Cape \"Race\", NL"}, {49.8666, -6.0, "Bishop Rock"}}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.file);
        OpenedRoute route;
        // std::nullopt means the file opened without refusal.
        ASSERT_EQ(OpenRouteFile(QString::fromStdString(kFixtures + "/" + c.file), route), std::nullopt);
        EXPECT_EQ(route.format, c.format);
        EXPECT_EQ(route.name, c.name);
        ExpectPoints(route, c.points);
    }
}

// GPSBabel converts a CSV into a GPX 1.1 of waypoints, and with its transform filter into a route.
TEST(RouteImportTest, GpxWrittenByGpsBabelOpensWithItsPointsAndNames)
{
    QTemporaryDir directory;
    const std::string csv = directory.filePath("in.csv").toStdString(), gpx = directory.filePath("out.gpx").toStdString();
    WriteFile(csv, "lat,lon,name\n49.833333,-6.000000,Bishop Rock\n42.5,-50,Grand Banks\n40.5,-73.833333,Ambrose\n"
                   "-33.85,151.3,Сидней\n");
    // The filter ends with a space so the command stays separated; the empty filter leaves
    // GPSBabel's waypoints, the other turns them into a route and deletes the waypoints.
    for (const std::string filter : {"", "-x transform,rte=wpt,del "}) {
        SCOPED_TRACE(filter);
        // gpsbabel must exit with status 0, or the file it left is not checked.
        ASSERT_EQ(std::system(("gpsbabel -i unicsv -f '" + csv + "' " + filter + "-o gpx,gpxver=1.1 -F '" + gpx + "'").c_str()), 0);
        OpenedRoute route;
        ASSERT_EQ(OpenRouteFile(QString::fromStdString(gpx), route), std::nullopt);
        // The Cyrillic name must come through GPSBabel unchanged.
        ExpectPoints(route, {{49.833333, -6.0, "Bishop Rock"}, {42.5, -50, "Grand Banks"}, {40.5, -73.833333, "Ambrose"},
                             {-33.85, 151.3, "Сидней"}});
        // GPX says nothing of how a leg is sailed, so each of the three legs is a rhumb line.
        EXPECT_EQ(route.legs, std::vector<LegSailing>(3, LegSailing::RhumbLine));
    }
}

// An internal DTD whose entities each repeat the one before many times, so the route name's
// sixteen references would expand into a very long text.
const char* const kEntityBomb = R"(<?xml version="1.0"?>
<!DOCTYPE gpx [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
]>
<gpx><rte><name>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)";

// An internal DTD declaring an entity whose text is a local file's.
const char* const kExternalEntity = R"(<?xml version="1.0"?>
<!DOCTYPE gpx [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<gpx><rte><name>&secret;</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)";

// An entity an outside DTD would declare is left as it stands, never fetched.
TEST(RouteImportTest, EntitiesOfAnOutsideDtdAreNeverFetched)
{
    // The DOCTYPE only names an outside DTD and declares nothing itself, so the file opens: the
    // undeclared &secret; leaves the name empty, and both points read.
    OpenedRoute route;
    ASSERT_EQ(ReadRoute(R"(<?xml version="1.0"?>
<!DOCTYPE gpx SYSTEM "file:///etc/passwd">
<gpx><rte><name>&secret;</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)",
                        route),
              std::nullopt);
    EXPECT_EQ(route.name, "");
    EXPECT_EQ(route.points.size(), 2u);
}

// Wraps waypoint elements in an RTZ root with its namespace and version, and nothing else.
std::string Rtz(const std::string& waypoints)
{
    return R"(<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><waypoints>)" + waypoints + "</waypoints></route>";
}

TEST(RouteImportTest, FilesThatAreNoRouteAreRefusedWithTheirLine)
{
    // Each case pairs bytes with the expected refusal: text that is neither XML nor a CSV with lat
    // and lon; XML with a foreign root; XML broken at a given line, a second root after a complete
    // one included; no points; one point; latitudes past ±90 and longitudes past 180, even by
    // 0.000001; a decimal comma or nan as a number; a name shown on one line and cut at forty
    // letters; missing positions; unknown geometryType; two positions; any DOCTYPE with its own
    // entities.
    const struct {
        const char* what;
        // A std::string so it can hold NUL bytes: the binary case gives its length, 9, and splits
        // "\x7F" from "ELF" so the escape does not take in the letters E and F.
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), "файл не XML и не CSV со столбцами lat и lon"},
        {"a CSV without lat", "name,x,lon\nA,1,2\nB,3,4\n", "файл не XML и не CSV со столбцами lat и lon"},
        {"KML", "<kml><Document/></kml>", "XML-файл не GPX и не RTZ: его корневой элемент «kml»"},
        {"XML cut short", "<gpx>\n<rte><rtept lat='1' lon='1'/><rtept lat='2' lon='2'/></rte>\n",
         "файл не читается как XML: ошибка в строке 3"},
        {"XML cut after its points", "<gpx><rte><rtept lat='1' lon='1'/><rtept lat='2' lon='2'/></rte></gpx><gpx>",
         "файл не читается как XML: ошибка в строке 1"},
        {"empty", "", "в файле нет пунктов маршрута"},
        {"a GPX without points", "<gpx><rte><name>A</name></rte><trk/></gpx>", "в файле нет пунктов маршрута"},
        {"a CSV header only", "LAT;LON\r\n\r\n", "в файле нет пунктов маршрута"},
        {"one point", "lat,lon\n1,2\n", "в маршруте один пункт, а нужны хотя бы два"},
        {"beyond the pole", "<gpx><rte><rtept lat='1' lon='1'/><rtept lat=' 90.5' lon='1'><name>B</name></rtept></rte></gpx>",
         "широта пункта 2 «B» за полюсом: 90.5"},
        {"beyond the south pole", "lat,lon\n1,1\n-90.000001,1\n", "широта пункта 2 за полюсом: -90.000001"},
        {"beyond 180", "lat\tlon\n1\t1\n2\t2\n3\t180.0001\n", "долгота пункта 3 больше 180°: 180.0001"},
        {"a decimal comma", "lat,lon,name\n\"35,5\",1,A\n", "широта пункта 1 «A» не читается как число: «35,5»"},
        {"not a number", "lat,lon\n1,nan\n", "долгота пункта 1 не читается как число: «nan»"},
        {"a name over lines", "<gpx><wpt lat='x' lon='1'><name>Cape\n\tRace, a name longer than forty letters</name></wpt></gpx>",
         "широта пункта 1 «Cape Race, a name longer than forty lett…» не читается как число: «x»"},
        {"a waypoint without a position", Rtz(R"(<waypoint id="1" name="A"/>)"), "у пункта 1 «A» нет широты"},
        {"a point without a longitude", "lat,lon\n1,2\n3\n", "у пункта 2 нет долготы"},
        {"an unknown geometryType",
         Rtz(R"(<waypoint id="1"><position lat="1" lon="1"/></waypoint><waypoint id="2" name="B"><position lat="2" lon="2"/>)"
             R"(<leg geometryType="Great circle"/></waypoint>)"),
         "плавание к пункту 2 «B» не Orthodrome и не Loxodrome: «Great circle»"},
        {"a waypoint with two positions",
         Rtz(R"(<waypoint id="1"><position lat="1" lon="1"/></waypoint><waypoint id="2" name="B"><position lat="2" lon="2"/>)"
             R"(<position lat="3" lon="3"/></waypoint>)"),
         "у пункта 2 «B» не одно место: в нём больше одного <position>"},
        {"an entity bomb", kEntityBomb, "файл объявляет в DOCTYPE свои сущности XML, маршрут с ними не открывается"},
        {"an external entity", kExternalEntity, "файл объявляет в DOCTYPE свои сущности XML, маршрут с ними не открывается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedRoute route;
        // A name set beforehand shows that a refused read leaves the route as it was, not half
        // filled.
        route.name = "as it was";
        EXPECT_EQ(Read(c.bytes, route), c.refusal);
        EXPECT_EQ(route.name, "as it was");
        // No points survive a refusal either, even from a file whose first points read well.
        EXPECT_TRUE(route.points.empty());
    }
}

TEST(RouteImportTest, PointsOnThePolesAndOn180DegreesOpenWithTheirValues)
{
    const struct {
        double latitude, longitude;
    } ends[] = {{90.0, 0.0}, {-90.0, 0.0}, {10.0, 180.0}, {10.0, -180.0}};
    for (const auto& end : ends) {
        // std::to_string writes six decimals, as in 90.000000 or -180.000000.
        const std::string lat = std::to_string(end.latitude), lon = std::to_string(end.longitude);
        // The same end point as a GPX route, a CSV and an RTZ, each after a start at 1, 1.
        const std::string files[] = {
            "<gpx><rte><rtept lat='1' lon='1'/><rtept lat='" + lat + "' lon='" + lon + "'/></rte></gpx>",
            "lat,lon\n1,1\n" + lat + "," + lon + "\n",
            Rtz(R"(<waypoint id="1"><position lat="1" lon="1"/></waypoint><waypoint id="2"><position lat=")" + lat +
                R"(" lon=")" + lon + R"("/></waypoint>)"),
        };
        for (const std::string& file : files) {
            OpenedRoute route;
            ASSERT_EQ(Read(file, route), std::nullopt) << file;
            ASSERT_EQ(route.points.size(), 2u) << file;
            // Exactly 90, -90, 180 and -180 open as they are, neither refused nor folded.
            EXPECT_EQ(route.points[1].position.latitude, end.latitude) << file;
            EXPECT_EQ(route.points[1].position.longitude, end.longitude) << file;
        }
    }
}

std::string CsvOfPoints(std::size_t count)
{
    std::string csv = "lat,lon\n";
    // Point k is (k mod 90).5 and -(k mod 180).25: the last of 100000, k = 99999, gives 9.5 and
    // -99.25.
    for (std::size_t k = 0; k < count; ++k) csv += std::to_string(k % 90) + ".5,-" + std::to_string(k % 180) + ".25\n";
    return csv;
}

TEST(RouteImportTest, AHundredThousandPointsOpenAndOneMoreIsRefused)
{
    OpenedRoute route;
    // 100000 points is the bound and still opens.
    ASSERT_EQ(Read(CsvOfPoints(100000), route), std::nullopt);
    EXPECT_EQ(route.points.size(), 100000u);
    EXPECT_EQ(route.points.back().position.latitude, 9.5);
    EXPECT_EQ(route.points.back().position.longitude, -99.25);
    // One point more is refused; the same route object is reused for the refused read.
    EXPECT_EQ(Read(CsvOfPoints(100001), route), "в маршруте больше 100000 пунктов");
}

TEST(RouteImportTest, PathsThatAreNoPlainFileOrTooLargeAreRefusedUnread)
{
    QTemporaryDir directory;
    const std::string large = directory.filePath("large.rtz").toStdString();
    // An empty file, then made 65 MB long, just past the 64 MB bound.
    WriteFile(large, "");
    // Sparse: 65 MB on the disk's word, no block written.
    ASSERT_EQ(truncate(large.c_str(), 65 * 1024 * 1024), 0);
    const std::string missing = directory.filePath("missing.gpx").toStdString();
    // The large file is refused for its size without being read, /dev/zero and the folder for not
    // being plain files, and a missing path for being absent; each message names the path.
    const struct {
        std::string path, why;
    } cases[] = {
        {large, "файл больше 64 МБ"},
        {"/dev/zero", "это не файл"},
        {directory.path().toStdString(), "это не файл"},
        {missing, "файла нет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        OpenedRoute route;
        EXPECT_EQ(OpenRouteFile(QString::fromStdString(c.path), route),
                  "Не удалось открыть маршрут из файла «" + c.path + "»: " + c.why);
    }
}

std::string Waypoint(int id, double latitude, double longitude, const std::string& leg = "")
{
    // std::to_string gives the coordinates six decimals; leg, when given, goes after the position
    // inside the waypoint.
    return "<waypoint id=\"" + std::to_string(id) + "\"><position lat=\"" + std::to_string(latitude) + "\" lon=\"" +
           std::to_string(longitude) + "\"/>" + leg + "</waypoint>";
}

// Short names for the two sailings in the tables below.
const LegSailing GC = LegSailing::GreatCircle, RL = LegSailing::RhumbLine;

TEST(RouteImportTest, RtzLegsAreSailedAsTheWaypointTheyArriveAtSays)
{
    const std::string orthodrome = R"(<leg geometryType="Orthodrome"/>)", loxodrome = R"(<leg geometryType="Loxodrome"/>)";
    const std::string defaultOrthodrome = "<defaultWaypoint>" + orthodrome + "</defaultWaypoint>";
    // A leg's sailing is read from the waypoint it arrives at, so the first waypoint's leg element
    // is ignored; defaultWaypoint applies wherever a waypoint says nothing, even when written
    // after the waypoints, and an empty geometryType counts as nothing said; the value is matched
    // ignoring case and surrounding blanks.
    const struct {
        const char* what;
        std::string waypoints;
        std::vector<LegSailing> legs;
    } cases[] = {
        {"nothing said: Loxodrome", Waypoint(1, 0, 0) + Waypoint(2, 1, 1) + Waypoint(3, 2, 2), {RL, RL}},
        {"the first waypoint's leg has no effect", Waypoint(1, 0, 0, orthodrome) + Waypoint(2, 1, 1) + Waypoint(3, 2, 2),
         {RL, RL}},
        {"each its own", Waypoint(1, 0, 0) + Waypoint(2, 1, 1, orthodrome) + Waypoint(3, 2, 2, loxodrome), {GC, RL}},
        {"the default, and a waypoint's own over it",
         defaultOrthodrome + Waypoint(1, 0, 0, loxodrome) + Waypoint(2, 1, 1) + Waypoint(3, 2, 2, loxodrome), {GC, RL}},
        {"the default after the waypoints", Waypoint(1, 0, 0) + Waypoint(2, 1, 1) + defaultOrthodrome, {GC}},
        {"a leg without geometryType takes the default",
         defaultOrthodrome + Waypoint(1, 0, 0) + Waypoint(2, 1, 1, R"(<leg starboardXTD="0.1" geometryType=""/>)"), {GC}},
        {"any case", Waypoint(1, 0, 0) + Waypoint(2, 1, 1, R"(<leg geometryType=" orthodrome "/>)"), {GC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedRoute route;
        ASSERT_EQ(Read(Rtz(c.waypoints), route), std::nullopt);
        EXPECT_EQ(route.legs, c.legs);
        // Ids are kept as text: the last waypoint's is one more than the number of legs.
        EXPECT_EQ(route.points.back().id, std::to_string(c.legs.size() + 1));
    }
}

// Builds a route straight from positions and sailings: names empty, ids taken in order where given
// and empty past them.
OpenedRoute RouteOf(const std::vector<GeoPosition>& positions, const std::vector<LegSailing>& legs,
                    const std::vector<std::string>& ids = {})
{
    OpenedRoute route;
    for (std::size_t k = 0; k < positions.size(); ++k)
        route.points.push_back({positions[k], "", k < ids.size() ? ids[k] : std::string()});
    route.legs = legs;
    return route;
}

// The expected miles from the reference: a rhumb leg's distance, or the great circle's length in
// metres on kSphere, converted by Miles.
double ReferenceMiles(const GeoPosition& from, const GeoPosition& to, LegSailing sailing)
{
    if (sailing == LegSailing::RhumbLine) return reference::RhumbLeg(from, to).distance;
    double metres = 0;
    reference::kSphere.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres);
    return reference::Miles(metres);
}

// Across 180 and through high latitudes, great circles and rhumb lines mixed.
TEST(RouteImportTest, CheckSailsEachLegAsItSaysOnTheSphereOfAMinuteAMile)
{
    // Legs cross 180, from 170 to -170, and reach 85 and 88 degrees north, alternating great
    // circles and rhumb lines.
    const std::vector<GeoPosition> positions{{35.45, 139.65}, {50, 170}, {55, -170}, {60, -150}, {85, -60}, {88, 100}, {70, 20}};
    const std::vector<LegSailing> legs{GC, RL, GC, RL, GC, RL};
    const RouteCheck check = CheckRoute(RouteOf(positions, legs));
    ASSERT_EQ(check.legMiles.size(), legs.size());
    for (std::size_t k = 0; k < legs.size(); ++k)
        EXPECT_NEAR(check.legMiles[k], ReferenceMiles(positions[k], positions[k + 1], legs[k]), 1e-6) << k;
    EXPECT_TRUE(check.faults.empty());
    const auto longest = std::max_element(check.legMiles.begin(), check.legMiles.end());
    const auto shortest = std::min_element(check.legMiles.begin(), check.legMiles.end());
    // The longest and shortest legs are found by index; max_element and min_element take the first
    // of equal values.
    EXPECT_EQ(check.longest.leg, static_cast<std::size_t>(longest - check.legMiles.begin()));
    EXPECT_EQ(check.shortest.leg, static_cast<std::size_t>(shortest - check.legMiles.begin()));
}

TEST(RouteImportTest, CheckFindsCoincidentAndOppositePointsAndRepeatedIds)
{
    using Kind = RouteFaultKind;
    // Coincidence is sought only between neighbouring points: in the first case the first and last
    // points share a place, with no fault. 180 and -180, and any two longitudes at a pole, are one
    // place. A repeated id is paired with its first use each time, 0 with 2 and 0 with 3; empty
    // ids are not compared; faults come in the order of the points.
    const struct {
        const char* what;
        std::vector<GeoPosition> positions;
        std::vector<std::string> ids;
        std::vector<RouteFault> faults;
    } cases[] = {
        {"none", {{0, 0}, {1, 1}, {0, 0}}, {"1", "2", "3"}, {}},
        {"coincident", {{10, 20}, {10, 20}, {11, 20}}, {}, {{Kind::CoincidentPoints, 0, 1}}},
        {"coincident across 180", {{10, 180}, {10, -180}}, {}, {{Kind::CoincidentPoints, 0, 1}}},
        {"coincident at the pole", {{0, 0}, {90, 10}, {90, -60}}, {}, {{Kind::CoincidentPoints, 1, 2}}},
        {"opposite", {{0, 0}, {30, 10}, {-30, -170}}, {}, {{Kind::AntipodalPoints, 1, 2}}},
        {"the poles", {{90, 0}, {-90, 0}}, {}, {{Kind::AntipodalPoints, 0, 1}}},
        {"ids repeated", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {"7", "8", "7", "7"},
         {{Kind::DuplicateId, 0, 2}, {Kind::DuplicateId, 0, 3}}},
        {"in the order of the points", {{0, 0}, {1, 1}, {1, 1}}, {"5", "5", ""},
         {{Kind::DuplicateId, 0, 1}, {Kind::CoincidentPoints, 1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every leg is a great circle; only the points and ids matter here.
        const RouteCheck check = CheckRoute(RouteOf(c.positions, std::vector<LegSailing>(c.positions.size() - 1, GC), c.ids));
        ASSERT_EQ(check.faults.size(), c.faults.size());
        for (std::size_t k = 0; k < c.faults.size(); ++k) {
            EXPECT_EQ(check.faults[k].kind, c.faults[k].kind) << k;
            EXPECT_EQ(check.faults[k].first, c.faults[k].first) << k;
            EXPECT_EQ(check.faults[k].second, c.faults[k].second) << k;
        }
    }
    // Opposite ends are half the Earth apart by any great circle.
    EXPECT_EQ(CheckRoute(RouteOf({{90, 0}, {-90, 0}}, {GC})).legMiles[0], 10800);
}

TEST(RouteImportTest, CheckLineNamesTheLegsAndEachFault)
{
    // Along the equator: 60 miles a degree.
    const OpenedRoute route = RouteOf({{0, 0}, {0, 2}, {0, 2}, {0, 2.5}, {0, -177.5}}, {RL, GC, RL, GC}, {"1", "2", "1"});
    EXPECT_EQ(RouteCheckLine(route, CheckRoute(route)),
              "Проверка маршрута: 4 плавания, самое длинное 10800 миль (П3–Конец), самое короткое 0 миль (П1–П2); "
              "пункты П1 и П2 совпадают; id «1» повторяется у пунктов Начало и П2; пункты П3 и Конец диаметрально "
              "противоположны");
    const OpenedRoute oneLeg = RouteOf({{0, 0}, {0, 1}}, {GC});
    // One leg of a degree, 60 miles, and no faults.
    EXPECT_EQ(RouteCheckLine(oneLeg, CheckRoute(oneLeg)), "Проверка маршрута: 1 плавание, 60 миль; в файле замечаний нет");
    // Thirteen points at one place make twelve coincident pairs; ten are spelled out, from Начало
    // and П1 to П9 and П10, and the last two are counted.
    std::vector<GeoPosition> standing(13, GeoPosition{1, 1});
    const OpenedRoute twelveFaults = RouteOf(standing, std::vector<LegSailing>(12, RL));
    const std::string line = RouteCheckLine(twelveFaults, CheckRoute(twelveFaults));
    EXPECT_NE(line.find("; пункты П9 и П10 совпадают; и ещё 2 замечания"), std::string::npos) << line;
}

TEST(RouteImportTest, CoordinatesGoIntoTheFirstPageFieldsAsDegreesAndMinutes)
{
    // A coordinate becomes whole degrees, minutes with four decimals and the given separator, and
    // a hemisphere index, 1 for a negative value. 0.000001° is 0.00006′, shown as 0.0001;
    // -0.0000001° rounds to 0.0000 with its sign dropped; 35.99999999° has 59.9999994′, which
    // rounds to 60 and carries into 36 degrees; 49.8333333° gives 49.999998′, shown as 50.0000.
    const struct {
        double degrees;
        const char* separator;
        DegreesAndMinutesFields fields;
    } cases[] = {
        {35.45, ".", {"35", "27.0000", 0}},
        {-123.9, ".", {"123", "54.0000", 1}},
        {-33.85, ",", {"33", "51,0000", 1}},
        {0.000001, ".", {"0", "0.0001", 0}},
        {-0.0000001, ".", {"0", "0.0000", 0}},
        {35.99999999, ".", {"36", "0.0000", 0}},
        {-180, ".", {"180", "0.0000", 1}},
        {49.8333333, ".", {"49", "50.0000", 0}},
        {12.0000025, ".", {"12", "0.0002", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const DegreesAndMinutesFields fields = FieldsOfCoordinate(c.degrees, c.separator);
        EXPECT_EQ(fields.degrees, c.fields.degrees);
        EXPECT_EQ(fields.minutes, c.fields.minutes);
        EXPECT_EQ(fields.hemisphere, c.fields.hemisphere);
    }
}

TEST(RouteImportTest, OpenedRouteBecomesTheFirstPagesEndsAndTheVoyageBetween)
{
    OpenedRoute route;
    // A default of Orthodrome and the third waypoint's own Loxodrome: the legs are a great circle,
    // a rhumb line and a great circle.
    ASSERT_EQ(Read(Rtz("<defaultWaypoint><leg geometryType='Orthodrome'/></defaultWaypoint>" + Waypoint(1, 49.5, -6) +
                       Waypoint(2, 42.5, -50) + Waypoint(3, 40.5, -70, "<leg geometryType='Loxodrome'/>") +
                       Waypoint(4, -40.25, 73.75)),
                   route),
              std::nullopt);
    const OpenedVoyage opened = VoyageOfRoute(route, ".");
    // Degrees and minutes of the start's latitude and longitude, then the end's: 49.5 is 49 and
    // 30.0000, -40.25 is 40 and 15.0000.
    const std::pair<InputEdit, const char*> fields[] = {
        {InputEdit::EdFnG, "49"}, {InputEdit::EdFnM, "30.0000"}, {InputEdit::EdLnG, "6"}, {InputEdit::EdLnM, "0.0000"},
        {InputEdit::EdFkG, "40"}, {InputEdit::EdFkM, "15.0000"}, {InputEdit::EdLkG, "73"}, {InputEdit::EdLkM, "45.0000"}};
    for (std::size_t k = 0; k < std::size(fields); ++k) {
        EXPECT_EQ(opened.fields[k].edit, fields[k].first) << k;
        EXPECT_EQ(opened.fields[k].text, fields[k].second) << k;
    }
    // The hemisphere index is 1 where the value is negative: the start's longitude -6 and the
    // end's latitude -40.25.
    const std::pair<HemisphereList, int> hemispheres[] = {
        {HemisphereList::CBoxFnSN, 0}, {HemisphereList::CBoxLnEW, 1}, {HemisphereList::CBoxFkSN, 1}, {HemisphereList::CBoxLkEW, 0}};
    for (std::size_t k = 0; k < std::size(hemispheres); ++k) {
        EXPECT_EQ(opened.hemispheres[k].list, hemispheres[k].first) << k;
        EXPECT_EQ(opened.hemispheres[k].index, hemispheres[k].second) << k;
    }
    // The two inner points become via-points, in order.
    ASSERT_EQ(opened.voyage.via.size(), 2u);
    EXPECT_EQ(opened.voyage.via[0].latitude, 42.5);
    EXPECT_EQ(opened.voyage.via[1].longitude, -70);
    ASSERT_EQ(opened.voyage.legs.size(), 3u);
    EXPECT_EQ(opened.voyage.legs[0].sailing, GC);
    EXPECT_EQ(opened.voyage.legs[1].sailing, RL);
    EXPECT_EQ(opened.voyage.legs[2].sailing, GC);
    // A route file carries no speed, so no leg has one.
    for (const VoyageLeg& leg : opened.voyage.legs) EXPECT_FALSE(leg.speedKnots);
}

// The first page as an opened route fills it, the rest of its fields at the window's defaults.
class OpenedFirstPage : public CalculatorWindow {
public:
    // Holds a reference, so the OpenedVoyage must outlive the window, as it does in PlanOpened.
    explicit OpenedFirstPage(const OpenedVoyage& opened) : opened_(opened) {}

    // A field the opened route set wins; any other edit gets the window's default text.
    std::string EditText(InputEdit edit) const override
    {
        for (const FieldText& field : opened_.fields)
            if (field.edit == edit) return field.text;
        return std::string(DefaultEditText(edit));
    }
    // The same for hemisphere lists, falling back to the default index.
    int SelectedIndex(HemisphereList list) const override
    {
        for (const HemisphereChoice& choice : opened_.hemispheres)
            if (choice.list == list) return choice.index;
        return DefaultSelectedIndex(list);
    }
    // The results are shown nowhere, so the output calls do nothing.
    void SetFieldText(ResultField, std::string_view) override {}
    void SetFieldHint(ResultField, std::string_view) override {}
    void SetPointTableRowCount(int) override {}
    void SetPointTableCell(int, int, std::string_view) override {}

private:
    const OpenedVoyage& opened_;
};

// The voyage of an opened route as the route page plans it: its ends on the first page, the click,
// the points between as via-points.
SailingPlan PlanOpened(const OpenedRoute& route)
{
    // The platform's decimal separator, the one the first page would use.
    const OpenedVoyage opened = VoyageOfRoute(route, DecimalSeparator());
    // Declared after opened, so the reference it holds stays valid for as long as it is used.
    OpenedFirstPage window(opened);
    // The passage is worked out from the window's fields as the first page would do it; a refusal
    // becomes an exception carrying its text, so the test reports why.
    const PassageOutcome outcome = WorkOutPassage(window);
    if (!outcome.passage) throw std::runtime_error(outcome.noPassage);
    // The voyage's via-points and leg sailings are planned over that passage.
    PlanOutcome planned = PlanVoyage(*outcome.passage, opened.voyage, {});
    if (!planned.plan) throw std::runtime_error(planned.refusal);
    return std::move(*planned.plan);
}

// The standard output of a shell command.
std::string Output(const std::string& command)
{
    // Reads the command's output to its end; gives an empty string if the pipe cannot be opened,
    // and the command's exit status is not looked at.
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

// The name of each point of an XML file as xmllint reads it: `points` finds them, `name` is the
// path from a point to its name.
std::vector<std::string> NamesByXmllint(const std::string& file, const std::string& points, const std::string& name)
{
    const auto xpath = [&](const std::string& expression) {
        // The expression goes in double quotes so it can hold the single quotes of
        // local-name()='…'; xmllint's trailing newline is removed.
        std::string value = Output("xmllint --xpath \"" + expression + "\" '" + file + "'");
        if (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    };
    std::vector<std::string> names;
    // stoi throws if xmllint prints no number, which fails the test.
    const int count = std::stoi(xpath("count(" + points + ")"));
    // The parentheses index the whole node set: (//x)[k] is the k-th in the document, where //x[k]
    // would take the k-th child of each parent.
    for (int k = 1; k <= count; ++k) names.push_back(xpath("string((" + points + ")[" + std::to_string(k) + "]" + name + ")"));
    return names;
}

// The names of a route file's points as readers we did not write read them: xmllint the GPX
// route's and the RTZ's waypoints, GPSBabel the CSV's (into a GPX that xmllint reads).
std::vector<std::string> NamesReadBack(const std::string& file, RouteFormat format)
{
    switch (format) {
    // GPX: the name elements of the route's points.
    case RouteFormat::Gpx: return NamesByXmllint(file, "//*[local-name()='rtept']", "/*[local-name()='name']");
    case RouteFormat::Rtz:
    // Both RTZ forms give a waypoint's name attribute; an unnamed waypoint reads as empty.
    case RouteFormat::RtzVoyage: return NamesByXmllint(file, "//*[local-name()='waypoint']", "/@name");
    case RouteFormat::Csv: {
        const std::string gpx = file + ".gpx";
        // GPSBabel turns the CSV into a GPX of waypoints beside it; if that fails, no names come
        // back and the size check after the call fails.
        if (std::system(("gpsbabel -i unicsv -f '" + file + "' -o gpx -F '" + gpx + "'").c_str()) != 0) return {};
        return NamesByXmllint(gpx, "//*[local-name()='wpt']", "/*[local-name()='name']");
    }
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// From the Singapore Strait to Colombo, a name with XML's own characters and a comma and quotes in
// it, one in Cyrillic (in the GPX over two lines, which read as one); the RTZ's third point has no
// name, its last two legs are great circles.
const std::string kAceh = R"(Aceh, "Weh" & <Sabang>)";
// Escaped as XML requires; the Cyrillic name spans a line break and indentation, which read as one
// space.
const char* const kNamedGpx = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="a chart plotter" xmlns="http://www.topografix.com/GPX/1/1"><rte>
  <rtept lat="1.25" lon="104"><name>SingStr</name></rtept>
  <rtept lat="5.9" lon="95.3"><name>Aceh, "Weh" &amp; &lt;Sabang&gt;</name></rtept>
  <rtept lat="5.9" lon="80.6"><name>Мыс
      Дондра</name></rtept>
  <rtept lat="6.95" lon="79.85"><name>Colombo</name></rtept>
</rte></gpx>)";
// The same route as RTZ, with the quotes and ampersand escaped inside the attribute.
const char* const kNamedRtz = R"(<?xml version="1.0"?>
<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><routeInfo routeName="Singapore Strait – Colombo"/><waypoints>
  <waypoint id="1" name="SingStr"><position lat="1.25" lon="104"/></waypoint>
  <waypoint id="2" name="Aceh, &quot;Weh&quot; &amp; &lt;Sabang&gt;"><position lat="5.9" lon="95.3"/></waypoint>
  <waypoint id="3"><position lat="5.9" lon="80.6"/><leg geometryType="Orthodrome"/></waypoint>
  <waypoint id="4" name="Colombo"><position lat="6.95" lon="79.85"/><leg geometryType="Orthodrome"/></waypoint>
</waypoints></route>)";
// Quotes inside a quoted CSV field are doubled.
const char* const kNamedCsv = "name,lat,lon\nSingStr,1.25,104\n\"Aceh, \"\"Weh\"\" & <Sabang>\",5.9,95.3\n"
                              "Дондра,5.9,80.6\nColombo,6.95,79.85\n";

// A voyage opened from each kind of file and saved in each: the voyage's own points keep their
// names, the waypoints a great circle puts between them their numbers; a point without a name is
// numbered, and in RTZ's voyage form named as the voyage names it.
TEST(RouteImportTest, OpenedNamesAreSavedInEveryFormat)
{
    // named lists the names left once numbered points are dropped, sailedPoints the points of a
    // saved file, and voyage the names RTZ's voyage form gives. The RTZ source has 8 points: its
    // own four and two waypoints on each of its two great circles.
    const struct {
        const char* file;
        const char* text;
        std::vector<std::string> named;  // the file's names, in order
        std::size_t sailedPoints;        // the start, the waypoints and the end
        std::vector<std::string> voyage;  // RTZ's voyage form
    } sources[] = {
        {"named.gpx", kNamedGpx, {"SingStr", kAceh, "Мыс Дондра", "Colombo"}, 4,
         {"SingStr", kAceh, "Мыс Дондра", "Colombo"}},
        // Two waypoints on each great circle, as the first page's table has them.
        {"named.rtz", kNamedRtz, {"SingStr", kAceh, "Colombo"}, 8, {"SingStr", kAceh, "П2", "Colombo"}},
        {"named.csv", kNamedCsv, {"SingStr", kAceh, "Дондра", "Colombo"}, 4, {"SingStr", kAceh, "Дондра", "Colombo"}},
    };
    // Four outputs, the last RTZ's voyage form; toolFormat gives the route tool the same choice.
    const struct {
        RouteFormat format;
        const char* extension;
        const char* toolFormat;  // kavinor-route's options
    } formats[] = {{RouteFormat::Gpx, "gpx", "--format gpx"},
                   {RouteFormat::Rtz, "rtz", "--format rtz"},
                   {RouteFormat::Csv, "csv", "--format csv"},
                   {RouteFormat::RtzVoyage, "voyage.rtz", "--format rtz --rtz-legs voyage"}};
    const std::string routeName = "Singapore Strait – Colombo";
    QTemporaryDir directory;
    for (const auto& source : sources) {
        SCOPED_TRACE(source.file);
        const std::string path = directory.filePath(source.file).toStdString();
        WriteFile(path, source.text);
        OpenedRoute route;
        ASSERT_EQ(OpenRouteFile(QString::fromStdString(path), route), std::nullopt);
        // The opened route is planned as the route page would plan it, through OpenedFirstPage.
        const SailingPlan plan = PlanOpened(route);
        for (const auto& [format, extension, toolFormat] : formats) {
            SCOPED_TRACE(extension);
            // Saved beside the source, as in named.gpx.gpx; the CSV read at the end is
            // named.gpx.csv.
            const std::string saved = path + "." + extension;
            const std::string document = RouteDocument(plan, format, routeName);
            WriteFile(saved, document);
            // The route tool opens the file as the page does, and writes the same names.
            EXPECT_EQ(Output(std::string(KAVINOR_ROUTE_EXE) + " --import '" + path + "' " + toolFormat + " --name '" +
                             routeName + "' < /dev/null 2> /dev/null"),
                      document);
            const std::vector<std::string> names = NamesReadBack(saved, format);
            // The voyage form names its points as the voyage does, so every name is compared, the
            // unnamed point's included.
            if (format == RouteFormat::RtzVoyage) {
                EXPECT_EQ(names, source.voyage);
                continue;
            }
            ASSERT_EQ(names.size(), source.sailedPoints);
            std::vector<std::string> named;
            // A name equal to the point's index is a number the writer gave, so it is dropped,
            // leaving the file's names: from the RTZ source go the inner waypoints and the unnamed
            // third point.
            for (std::size_t k = 0; k < names.size(); ++k)
                if (names[k] != std::to_string(k)) named.push_back(names[k]);
            EXPECT_EQ(named, source.named);
        }
    }
    // RFC 4180's quotes, as GPSBabel read them above.
    std::ifstream csv(directory.filePath("named.gpx.csv").toStdString());
    std::string header, start, aceh;
    std::getline(csv, header);
    std::getline(csv, start);
    std::getline(csv, aceh);
    // The start's name holds no comma or quote, so it is written bare.
    EXPECT_EQ(start.substr(0, start.find(',')), "SingStr");
    // The Aceh name is quoted with its quotes doubled; the field ends just before ,5.9.
    EXPECT_EQ(aceh.substr(0, aceh.find(",5.9")), R"("Aceh, ""Weh"" & <Sabang>")");
}

// A name, the route's or a point's, holds at most 256 characters of the file's.
std::string Repeated(const std::string& text, int times)
{
    // Used for letters of two or more bytes, so lengths in characters and in bytes differ.
    std::string repeated;
    for (int k = 0; k < times; ++k) repeated += text;
    return repeated;
}

std::string GpxRoute(const std::string& name)
{
    // A GPX route with the given name and two points; the name goes in raw, so it may hold CDATA
    // or entities.
    return "<gpx><rte><name>" + name + R"(</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)";
}

// cut is whether the route reports its name as shortened.
struct NameCase {
    const char* what;
    std::string file;
    std::string name;
    bool cut;
};

TEST(RouteNameBound, ANameKeepsItsFirst256CharactersNeverPartOfOne)
{
    const std::string a255 = std::string(255, 'a');
    // The bound counts characters: 256 Я are 512 bytes and kept whole; a four-byte character
    // counts as one and is never split. Blanks at either end are dropped before counting, so 256
    // letters with blanks around are not cut; 250 letters, ten blanks and b keep 250 letters and
    // six blanks, whose trailing blanks then go. CDATA and an entity join the text first: of 200,
    // 100 and 1 characters, 200 a and 56 b are kept.
    const NameCase cases[] = {
        {"300 letters", GpxRoute(std::string(300, 'a')), std::string(256, 'a'), true},
        {"exactly 256", GpxRoute(std::string(256, 'a')), std::string(256, 'a'), false},
        {"256 and blanks after", GpxRoute("  " + std::string(256, 'a') + " \n\t "), std::string(256, 'a'), false},
        {"blanks within, past the bound", GpxRoute(std::string(250, 'a') + "          b"), std::string(250, 'a'), true},
        {"two bytes a letter", GpxRoute(Repeated("Я", 300)), Repeated("Я", 256), true},
        {"four bytes at the bound", GpxRoute(a255 + "😀Я"), a255 + "😀", true},
        {"four bytes last", GpxRoute(a255 + "😀"), a255 + "😀", false},
        {"text in pieces", GpxRoute(std::string(200, 'a') + "<![CDATA[" + std::string(100, 'b') + "]]>&amp;"),
         std::string(200, 'a') + std::string(56, 'b'), true},
        {"the file's own name",
         "<gpx><metadata><name>" + Repeated("Ж", 257) + R"(</name></metadata><wpt lat="1" lon="1"/><wpt lat="2" lon="2"/></gpx>)",
         Repeated("Ж", 256), true},
        {"an RTZ routeName",
         R"(<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><routeInfo routeName=")" + Repeated("Ж", 300) +
             R"("/><waypoints><waypoint id="1"><position lat="1" lon="1"/></waypoint>)"
             R"(<waypoint id="2"><position lat="2" lon="2"/></waypoint></waypoints></route>)",
         Repeated("Ж", 256), true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedRoute route;
        ASSERT_EQ(ReadRoute(c.file, route), std::nullopt);
        EXPECT_EQ(route.name, c.name);
        EXPECT_EQ(route.nameCut, c.cut);
    }
}

// Each point's name alike, the points cut counted, and the lines that say so.
TEST(RouteNameBound, APointsNameIsCutAlikeAndCounted)
{
    // Two of the three CSV names pass 256: 300 Я and 257 c.
    const std::string csv = "lat,lon,name\n1,1," + Repeated("Я", 300) + "\n2,2,B\n3,3," + std::string(257, 'c') + "\n";
    // In the GPX both the route's name and the first point's are too long, but only points are
    // counted: 1.
    const std::string gpx = R"(<gpx><rte><name>)" + std::string(300, 'r') + R"(</name><rtept lat="1" lon="1"><name>)" +
                            std::string(300, 'p') + R"(</name></rtept><rtept lat="2" lon="2"/></rte></gpx>)";
    // Exactly 256 Ж are kept without a cut, so only the second waypoint counts.
    const std::string rtz = R"(<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><waypoints>)"
                            R"(<waypoint id="1" name=")" + Repeated("Ж", 256) + R"("><position lat="1" lon="1"/></waypoint>)"
                            R"(<waypoint id="2" name=")" + Repeated("Ж", 300) + R"("><position lat="2" lon="2"/></waypoint>)"
                            R"(</waypoints></route>)";
    // The line saying the route's name was shortened, expected only for the GPX.
    const std::string cutRoute = "Название маршрута длиннее 256 символов: оставлены первые 256";
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> names;
        std::size_t cut;
        std::vector<std::string> lines;  // the route's name taken
    } cases[] = {
        {"CSV", csv, {Repeated("Я", 256), "B", std::string(256, 'c')}, 2,
         {"Пунктов с названием длиннее 256 символов: 2; у каждого оставлены первые 256"}},
        {"GPX", gpx, {std::string(256, 'p'), ""}, 1,
         {cutRoute, "Пунктов с названием длиннее 256 символов: 1; у каждого оставлены первые 256"}},
        {"RTZ", rtz, {Repeated("Ж", 256), Repeated("Ж", 256)}, 1,
         {"Пунктов с названием длиннее 256 символов: 1; у каждого оставлены первые 256"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedRoute route;
        ASSERT_EQ(ReadRoute(c.file, route), std::nullopt);
        ASSERT_EQ(route.points.size(), c.names.size());
        for (std::size_t k = 0; k < c.names.size(); ++k) EXPECT_EQ(route.points[k].name, c.names[k]) << k;
        // pointNamesCut counts the points whose names were shortened.
        EXPECT_EQ(route.pointNamesCut, c.cut);
        // With true the route's name is the file's, so its cut is reported as well.
        EXPECT_EQ(NamesCutLines(route, true), c.lines);
    }
    // A route's name given on the command line says nothing of the file's.
    OpenedRoute route;
    ASSERT_EQ(ReadRoute(gpx, route), std::nullopt);
    // With false, the GPX's overlong route name goes unmentioned and only the points' line stays.
    EXPECT_EQ(NamesCutLines(route, false),
              std::vector<std::string>{"Пунктов с названием длиннее 256 символов: 1; у каждого оставлены первые 256"});
}

TEST(RouteNameBound, CutRouteNameCountsCharactersNotBytes)
{
    // 256 a and an emoji are 257 characters, so the emoji is dropped whole; after 255 a it is the
    // 256th and stays.
    const struct {
        std::string name, kept;
        bool cut;
    } cases[] = {
        {"", "", false},
        {Repeated("Я", 256), Repeated("Я", 256), false},
        {Repeated("Я", 257), Repeated("Я", 256), true},
        {std::string(256, 'a') + "😀", std::string(256, 'a'), true},
        {std::string(255, 'a') + "😀", std::string(255, 'a') + "😀", false},
    };
    for (const auto& c : cases) {
        // CutRouteName shortens its argument in place and returns whether it did.
        std::string name = c.name;
        EXPECT_EQ(CutRouteName(name), c.cut) << c.name;
        EXPECT_EQ(name, c.kept);
    }
}

}  // namespace
}  // namespace kavinor
