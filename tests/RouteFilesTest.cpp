// The route files read back by readers we did not write (GPSBabel, xmllint), and what is left on
// disk when a file is refused or cannot be written.

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <gtest/gtest.h>

#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "routefiles/RouteFiles.h"
#include "RouteReadBack.h"
#include "TypedPassages.h"

namespace kavinor {
namespace {

// Over the 180th meridian, its vertex beyond 30 N: a composite route with a limit of 30, its
// waypoints at ten points of the table.
constexpr TypedPassage kNorthPacificOfTenPoints{
    "North Pacific, ten points", "25", "0", 0, "140", "0", 0, "20", "0", 0, "120", "0", 1, "10"};

// The route's points as the plan has them, start first.
std::vector<PlanPosition> PlanPoints(const SailingPlan& plan)
{
    // Starts from the first leg's origin and adds each leg's end, so n legs give n + 1 points;
    // front() needs the plan to have at least one leg.
    std::vector<PlanPosition> points{RouteLegs(plan).front().from};
    for (const PlanLeg& leg : RouteLegs(plan)) points.push_back(leg.to);
    return points;
}

void ExpectSamePoints(const std::vector<ReadPoint>& read, const SailingPlan& plan)
{
    // Compares the read-back points with the plan's in order: first their count, then each point's
    // place, longitude range and name.
    const std::vector<PlanPosition> points = PlanPoints(plan);
    ASSERT_EQ(read.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        // GPSBabel prints six decimals.
        EXPECT_NEAR(read[k].latitude, points[k].latitude, 6e-7) << k;
        // Longitudes are compared modulo 360, so a plan point kept at 190 and a file's -170 agree:
        // remainder(-360, 360) is 0.
        EXPECT_NEAR(std::remainder(read[k].longitude - points[k].longitude, 360.0), 0, 6e-7) << k;
        // Whatever the plan holds, the file's longitude must lie in the half-open range [-180,
        // 180).
        EXPECT_GE(read[k].longitude, -180) << k;
        EXPECT_LT(read[k].longitude, 180) << k;
        // As the route page's legs table numbers them, the start 0.
        EXPECT_EQ(read[k].name, std::to_string(k));
    }
}

// Each test gets a fresh temporary folder, so files and the listing Entries gives never carry over
// from another test.
class RouteFilesTest : public ::testing::Test {
protected:
    // Joins a bare file name to the test's folder; the names below hold Cyrillic letters or a tab.
    std::string Path(const std::string& name) const { return directory.filePath(QString::fromStdString(name)).toStdString(); }
    // What the folder holds, temporary files included.
    std::string Entries() const
    {
        // Hidden entries are listed too, so a temporary file left by a failed save would show;
        // names are joined by single spaces, and an empty folder gives an empty string.
        return QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    }

    QTemporaryDir directory;
};

// Four passages, each saved over the same route.gpx, read back by GPSBabel and checked with XPath
// on the root element and the route's name.
TEST_F(RouteFilesTest, GpxReadBackByGpsBabel)
{
    for (const TypedPassage& typed : {kDefaultPassage, kNorthPacificOfTenPoints, kOverTheNorthPole, kAlongAParallel}) {
        SCOPED_TRACE(typed.name);
        const SailingPlan plan = MakeSailingPlan(PassageOf(typed), 30.0);
        const std::string file = Path("route.gpx");
        // std::nullopt means the save reported no error; a refusal or a write error comes back as
        // its message.
        ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Gpx), std::nullopt);
        // The -r option makes GPSBabel read the file's routes, so the rtept elements are what is
        // compared.
        ExpectSamePoints(ReadByGpsBabel("-r -i gpx -f '" + file + "'"), plan);
        EXPECT_EQ(XPath(file, "namespace-uri(/*)"), "http://www.topografix.com/GPX/1/1");
        EXPECT_EQ(XPath(file, "string(/*/@version)"), "1.1");
        EXPECT_EQ(XPath(file, "string(/*/@creator)"), "ZALT's KAVINOR");
        // The route's name is the file's name without its extension: route.gpx gives route, as the
        // RTZ test shows with its own file name.
        EXPECT_EQ(XPath(file, "string(/*/*[local-name()='rte']/*[local-name()='name'])"), "route");
    }
}

TEST_F(RouteFilesTest, CsvReadBackByGpsBabel)
{
    // The ten-point North Pacific with the limit of 30, saved as CSV; the raw lines are checked
    // before GPSBabel reads the same file.
    const SailingPlan plan = MakeSailingPlan(PassageOf(kNorthPacificOfTenPoints), 30.0);
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    // The start, nine of the ten waypoints (one merges into the first touching point, 0.2 degrees
    // past it), the two touching points and the end.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "name,lat,lon,course,distance_nm,total_nm");
    // The start's row: coordinates with eight decimals, an empty course since no leg leads to it,
    // and zero distance and running total with six.
    EXPECT_EQ(lines[1], "0,25.00000000,140.00000000,,0.000000,0.000000");

    // unicsv takes the columns by their header names, so this also checks that the header is one
    // GPSBabel understands.
    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    // One row more than legs: the start's row, then one for each leg's end.
    ASSERT_EQ(read.size(), legs.size() + 1);
    EXPECT_EQ(read[0].course, "");
    for (std::size_t k = 0; k < legs.size(); ++k) {
        // read[k + 1] is leg k's end, and its course must be the leg's within 0.05 degree; the
        // dereference takes it that every leg of this plan has a course.
        EXPECT_NEAR(std::stod(read[k + 1].course), *legs[k].course, 0.05) << k;
        // lines[k + 2] skips the header and the start's row.
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 6u);
        // 5e-7 is half a unit of the sixth decimal, so distance and total must be the plan's
        // values rounded to six places.
        EXPECT_NEAR(std::stod(fields[4]), legs[k].distance, 5e-7);
        EXPECT_NEAR(std::stod(fields[5]), legs[k].runningTotal, 5e-7);
    }
}

TEST_F(RouteFilesTest, LongitudesAreWrittenFromMinus180UpTo180)
{
    // Typed as 190 E the start lies at 170 W; 180 W and a longitude that rounds to 180 E both
    // read -180.
    const TypedPassage overTheDateLine{
        "190 E to 179.9999999999 E", "42", "0", 0, "190", "0", 0, "27", "0", 1, "179.9999999999", "0", 0, "1"};
    // No limit here; the plan has a single leg, so the document holds a header, the start and the
    // end.
    const SailingPlan plan = MakeSailingPlan(PassageOf(overTheDateLine));
    const std::vector<std::string> lines = Lines(RouteDocument(plan, RouteFormat::Csv, "KAVINOR"));
    ASSERT_EQ(lines.size(), 4u);
    // The start typed as 190 E is written as -170.
    EXPECT_EQ(Fields(lines[1])[2], "-170.00000000");
    // 179.9999999999 rounds at eight decimals to 180.00000000, which is written as -180.00000000
    // so that no longitude reaches 180.
    EXPECT_EQ(Fields(lines[3])[2], "-180.00000000");
    const TypedPassage toTheWest{"to 180 W", "42", "0", 0, "178", "12", 0, "27", "0", 1, "180", "0", 1, "0"};
    const SailingPlan west = MakeSailingPlan(PassageOf(toTheWest));
    // Row 2 is the single leg's end, typed as 180 W.
    EXPECT_EQ(Fields(Lines(RouteDocument(west, RouteFormat::Csv, "KAVINOR"))[2])[2], "-180.00000000");
}

// Fixed point as std::to_chars writes it, the sign dropped from a value that rounds to zero.
std::string ToCharsFixed(double value, int decimals)
{
    // 400 characters hold any double's fixed form at up to eight decimals: at most 309 integer
    // digits, a sign, a point and the decimals.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string written(text, end);
    // A value such as -1e-9 at six decimals comes out as -0.000000; when only minus, zero and
    // point characters are left, the sign is removed, giving 0.000000.
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos) written.erase(0, 1);
    return written;
}

TEST(RouteNumbers, EveryNumberReadsAsStdToCharsWritesIt)
{
    // Halves of the last decimal held exactly (1/512 at 8 decimals, 1/128 and 3/128 at 6) go to
    // the even digit, their neighbours one unit away to the nearer one; values beyond 2^52 units
    // and small negative values; then values of every size from a fixed generator.
    std::vector<double> values = {0.001953125, std::nextafter(0.001953125, 1.0), std::nextafter(0.001953125, 0.0),
                                  0.005859375, -0.005859375, 0.0078125, 0.0234375, std::nextafter(0.0078125, 1.0),
                                  -1e-9, -0.0, 0.0, 45035996.27370496, 4503599627.370496, 1e20, 89.999999995,
                                  -89.999999995, 0.5e-8, 0.5e-6};
    // A fixed seed, so every run checks the same 4000 values.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int k = 0; k < 4000; ++k) {
        // One step of a 64-bit linear congruential generator; unsigned arithmetic wraps modulo
        // 2^64.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits over 2^53 give a double in [0, 1), each value exactly representable.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        // Centred on zero and scaled by 10^(k % 12 - 3), from 10^-3 up to 10^8: at k = 5 the
        // values lie within ±50.
        values.push_back((unit - 0.5) * std::pow(10.0, k % 12 - 3));
    }
    // Built by hand rather than planned, so any numbers, however unlike a voyage, go through the
    // CSV writer.
    SailingPlan plan;
    PlanPosition from{0.0, 0.0};
    for (double value : values) {
        // fmod keeps the value's sign and bounds latitude within (-90, 90) and longitude within
        // (-180, 180); the value itself goes into the leg unchanged.
        const double latitude = std::fmod(value, 90.0);
        const double longitude = std::fmod(value, 180.0);
        // Each numeric field of the leg takes the same value, so columns 3 to 5 must all print it
        // at six decimals.
        plan.legs.push_back({from, {latitude, longitude}, value, value, value});
        from = {latitude, longitude};
    }
    const std::vector<std::string> lines = Lines(RouteDocument(plan, RouteFormat::Csv, "KAVINOR"));
    // The header, the start's row, then one row per leg.
    ASSERT_EQ(lines.size(), values.size() + 2);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 6u);
        const PlanLeg& leg = plan.legs[k];
        // Coordinates are compared at eight decimals, the other columns at six, each against
        // std::to_chars of the same double.
        EXPECT_EQ(fields[1], ToCharsFixed(leg.to.latitude, 8)) << values[k];
        EXPECT_EQ(fields[2], ToCharsFixed(leg.to.longitude, 8)) << values[k];
        for (int column = 3; column < 6; ++column) EXPECT_EQ(fields[column], ToCharsFixed(values[k], 6)) << values[k];
    }
}

TEST_F(RouteFilesTest, RtzWellFormedWithNamespaceVersionIdsAndName)
{
    const SailingPlan plan = MakeSailingPlan(PassageOf(kNorthPacificOfTenPoints), 30.0);
    // A Cyrillic file name, so the route name written into routeInfo must come through unchanged.
    const std::string file = Path("Переход 25N.rtz");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Rtz), std::nullopt);
    // echo $? prints xmllint's exit status; xmllint's error text goes to the same output, so
    // anything but a bare 0 shows what was wrong.
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    EXPECT_EQ(XPath(file, "namespace-uri(/*)"), "http://www.cirm.org/RTZ/1/0");
    EXPECT_EQ(XPath(file, "local-name(/*)"), "route");
    EXPECT_EQ(XPath(file, "string(/*/@version)"), "1.0");
    EXPECT_EQ(XPath(file, "string(/*/*[local-name()='routeInfo']/@routeName)"), "Переход 25N");

    const std::vector<PlanPosition> points = PlanPoints(plan);
    const std::string waypoint = "/*/*[local-name()='waypoints']/*[local-name()='waypoint']";
    // One waypoint for each point of the plan, start and end included.
    EXPECT_EQ(XPath(file, "count(" + waypoint + ")"), std::to_string(points.size()));
    std::set<std::string> ids;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // XPath positions count from 1, the plan's points from 0.
        const std::string nth = waypoint + "[" + std::to_string(k + 1) + "]";
        ids.insert(XPath(file, "string(" + nth + "/@id)"));
        const std::string position = nth + "/*[local-name()='position']";
        // 5e-9 is half a unit of the eighth decimal; the longitude below is folded modulo 360 as
        // in ExpectSamePoints.
        EXPECT_NEAR(std::stod(XPath(file, "string(" + position + "/@lat)")), points[k].latitude, 5e-9) << k;
        EXPECT_NEAR(std::remainder(std::stod(XPath(file, "string(" + position + "/@lon)")) - points[k].longitude, 360.0),
                    0, 5e-9)
            << k;
    }
    // The set's size equals the number of points only when no two waypoints share an id, and the
    // empty string must not be among them.
    EXPECT_EQ(ids.size(), points.size());
    EXPECT_EQ(ids.count(""), 0u);
}

TEST_F(RouteFilesTest, RefusedNameWritesNoFile)
{
    const SailingPlan plan = MakeSailingPlan(PassageOf(kDefaultPassage));
    // A route name with a line break is refused, and so is one made of a lone high byte, both with
    // the same message.
    EXPECT_EQ(RouteRefusal("line\nbreak"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    EXPECT_EQ(RouteRefusal("\xff"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    // A tab in the file's base name is refused whatever format is asked, the .gpx extension
    // notwithstanding.
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz, RouteFormat::Csv}) {
        EXPECT_EQ(SaveRouteFile(QString::fromStdString(Path("tab\tname.gpx")), plan, format),
                  "Имя маршрута содержит недопустимые символы: маршрут не записан");
        // For a refused name RouteDocument gives an empty text rather than a message.
        EXPECT_TRUE(RouteDocument(plan, format, "a\tb").empty());
    }
    // Nothing reached the folder, not even a temporary file.
    EXPECT_EQ(Entries(), "");
}

// Root writes where permissions forbid it, so the failures are made otherwise: a folder that is
// a plain file, and a limit on the size of any file this process writes.
TEST_F(RouteFilesTest, FailedWriteLeavesNoFileAndTheOldOneAsItWas)
{
    // Some 25 kB as GPX.
    TypedPassage typed = kDefaultPassage;
    // 300 points make some 25 kB of GPX, far past the 4096-byte limit set below.
    typed.points = "300";
    const SailingPlan plan = MakeSailingPlan(PassageOf(typed));
    // plain is a file, so plain/route.gpx has no folder to be created in.
    WriteFile(Path("plain"), "a file, not a folder");
    const auto error = SaveRouteFile(QString::fromStdString(Path("plain/route.gpx")), plan, RouteFormat::Gpx);
    ASSERT_TRUE(error);
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix; what follows it may
    // vary.
    EXPECT_EQ(error->rfind("Не удалось записать маршрут в файл «" + Path("plain/route.gpx") + "»: файл нельзя создать", 0), 0u)
        << *error;

    const std::string old = Path("old.gpx");
    WriteFile(old, "the route sailed last time");
    // The current limits are kept so they can be put back; only the soft limit is lowered.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The save over an existing file must fail and leave it as it was; the fresh CSV must fail and
    // leave nothing behind.
    const auto overOld = SaveRouteFile(QString::fromStdString(old), plan, RouteFormat::Gpx);
    const auto fresh = SaveRouteFile(QString::fromStdString(Path("fresh.csv")), plan, RouteFormat::Csv);
    // Both are put back before any check, so nothing the test runner writes afterwards meets the
    // 4096-byte limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(overOld, "Не удалось записать маршрут в файл «" + old +
                           "»: запись прервана (нет места на диске?), прежний файл не изменён");
    EXPECT_TRUE(fresh);
    // The old file's contents are intact.
    EXPECT_EQ(ReadFile(old), "the route sailed last time");
    // Only old.gpx and plain remain: neither fresh.csv nor any temporary file was left.
    EXPECT_EQ(Entries(), "old.gpx plain");
}

TEST_F(RouteFilesTest, GpxTimesListedByGpsBabel)
{
    // At 12 knots the North Pacific's composite route of 5421 miles takes 18.8 days.
    const SailingPlan plan = Scheduled(PassageOf(kNorthPacificOfTenPoints), 12.0, kNewYearsEve, 30.0);
    const std::string file = Path("route.gpx");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Gpx), std::nullopt);
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-r -i gpx -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanPosition> points = PlanPoints(plan);
    // The start carries the departure time as GPSBabel prints it.
    EXPECT_EQ(read.front().time, "2026/12/31 20:00:00");
    for (std::size_t k = 1; k < read.size(); ++k)
        EXPECT_EQ(read[k].time, ExpectedTime(RouteLegs(plan)[k - 1].runningTotal, 12.0)) << k;
    // 18.8 days after the departure, the last point falls on this day.
    EXPECT_EQ(read.back().time.substr(0, 10), "2027/01/19");
    // The schema's order: a point's time before its name.
    const std::string rtept = "/*/*[local-name()='rte']/*[local-name()='rtept']";
    // Every rtept has time as its first child and name as its second, so both counts equal the
    // number of points.
    EXPECT_EQ(XPath(file, "count(" + rtept + "/*[1][local-name()='time'])"), std::to_string(points.size()));
    EXPECT_EQ(XPath(file, "count(" + rtept + "/*[2][local-name()='name'])"), std::to_string(points.size()));
}

TEST_F(RouteFilesTest, RtzScheduleReadBackWithItsIdsAndTimes)
{
    // 12.5 knots, so the speed attribute must show its fraction.
    const SailingPlan plan = Scheduled(PassageOf(kNorthPacificOfTenPoints), 12.5, kNewYearsEve, 30.0);
    const std::string file = Path("Рейс.rtz");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Rtz), std::nullopt);
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    const std::string waypoints = "/*/*[local-name()='waypoints']/*[local-name()='waypoint']";
    const std::string schedule = "/*/*[local-name()='schedules']/*[local-name()='schedule']";
    const std::string elements = schedule + "/*[local-name()='calculated']/*[local-name()='sheduleElement']";
    // After the waypoints, one schedule with one element a waypoint.
    EXPECT_EQ(XPath(file, "local-name(/*/*[last()])"), "schedules");
    EXPECT_EQ(XPath(file, "string(" + schedule + "/@id)"), "1");
    EXPECT_EQ(XPath(file, "string(" + schedule + "/@name)"), "Рейс");
    const std::size_t count = PlanPoints(plan).size();
    ASSERT_EQ(XPath(file, "count(" + elements + ")"), std::to_string(count));
    // Only the first element has an etd, the departure; every other has an eta.
    EXPECT_EQ(XPath(file, "count(" + elements + "[@etd])"), "1");
    EXPECT_EQ(XPath(file, "count(" + elements + "[@eta])"), std::to_string(count - 1));
    // The speed is written on every element.
    EXPECT_EQ(XPath(file, "count(" + elements + "[@speed='12.5'])"), std::to_string(count));
    for (std::size_t k = 0; k < count; ++k) {
        const std::string nth = elements + "[" + std::to_string(k + 1) + "]";
        const std::string id = XPath(file, "string(" + nth + "/@waypointId)");
        // The element names a waypoint of the route: the one in the same place.
        EXPECT_EQ(XPath(file, "count(" + waypoints + "[@id='" + id + "'])"), "1") << k;
        // The k-th element names the k-th waypoint, not merely some waypoint.
        EXPECT_EQ(XPath(file, "string(" + waypoints + "[" + std::to_string(k + 1) + "]/@id)"), id) << k;
        // The start is at 0 miles, so its etd is the departure itself.
        const double miles = k == 0 ? 0.0 : RouteLegs(plan)[k - 1].runningTotal;
        EXPECT_EQ(XPath(file, "string(" + nth + (k == 0 ? "/@etd)" : "/@eta)")), IsoOf(ExpectedTime(miles, 12.5)))
            << k;
    }
}

TEST_F(RouteFilesTest, CsvHoursAndIsoTimeReadByGpsBabel)
{
    // No limit, 7 knots and a departure: the CSV gains the hours and iso_time columns.
    const SailingPlan plan = Scheduled(PassageOf(kAlongAParallel), 7.0, kNewYearsEve);
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    EXPECT_EQ(lines[0], "name,lat,lon,course,distance_nm,total_nm,hours,iso_time");
    // The hours are written with three decimals and the time as UTC with a Z.
    EXPECT_EQ(lines[1], "0,37.00000000,-76.00000000,,0.000000,0.000000,0.000,2026-12-31T20:00:00Z");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 8u);
        // The hours are the running total over the speed, to half a unit of the third decimal: a
        // total of 70 miles at 7 knots reads 10.000.
        EXPECT_NEAR(std::stod(fields[6]), legs[k].runningTotal / 7.0, 5e-4) << k;
        EXPECT_EQ(fields[7], IsoOf(ExpectedTime(legs[k].runningTotal, 7.0))) << k;
        // GPSBabel takes iso_time as the point's time, which must match the expected clock time.
        EXPECT_EQ(read[k + 1].time, ExpectedTime(legs[k].runningTotal, 7.0)) << k;
    }
}

// GPX and RTZ hold only clock times: a speed without a departure adds nothing to them, and the CSV
// has its hours with iso_time empty.
TEST_F(RouteFilesTest, ASpeedWithoutADepartureGivesTheHoursOnly)
{
    // The same passage timed at 12 knots but with no departure, against the plan with no speed at
    // all.
    const SailingPlan timed = Scheduled(PassageOf(kNorthPacificOfTenPoints), 12.0, std::nullopt, 30.0);
    const SailingPlan untimed = MakeSailingPlan(PassageOf(kNorthPacificOfTenPoints), 30.0);
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz})
        EXPECT_EQ(RouteDocument(timed, format, "KAVINOR"), RouteDocument(untimed, format, "KAVINOR"));
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), timed, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    // The start's hours are 0.000 and its iso_time is empty, which leaves the line's trailing
    // comma.
    EXPECT_EQ(lines[1], "0,25.00000000,140.00000000,,0.000000,0.000000,0.000,");
    const std::vector<std::string> last = Fields(lines.back());
    ASSERT_EQ(last.size(), 8u);
    EXPECT_NEAR(std::stod(last[6]), RouteMiles(timed) / 12.0, 5e-4);
    // 5421 miles at 12 knots make about 451.75 hours, written 451.750: seven characters.
    EXPECT_EQ(last[6].size(), 7u);
    EXPECT_EQ(last[7], "");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, timed);
    // GPSBabel finds no time on any point.
    for (const ReadPoint& point : read) EXPECT_EQ(point.time, "");
}

TEST_F(RouteFilesTest, NamesWithXmlsOwnCharactersReadBackUnchanged)
{
    const SailingPlan plan = MakeSailingPlan(PassageOf(kDefaultPassage));
    // All of XML's special characters in one route name.
    const std::string name = R"(A & B <1> "2")";
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz}) {
        const std::string file = Path(format == RouteFormat::Gpx ? "named.gpx" : "named.rtz");
        // The document is written directly, since a saved file would take its route name from the
        // file's name.
        WriteFile(file, RouteDocument(plan, format, name));
        EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
        // xmllint gives the unescaped value, which must equal the name as given.
        EXPECT_EQ(XPath(file, format == RouteFormat::Gpx ? "string(/*/*[local-name()='rte']/*[local-name()='name'])"
                                                        : "string(/*/*[local-name()='routeInfo']/@routeName)"),
                  name);
    }
}

}  // namespace
}  // namespace kavinor
