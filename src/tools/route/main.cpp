// kavinor-route: one click of the calculate button on the passage read from standard input, and
// its sailing plan written to standard output as a route.
//   kavinor-route [--format gpx|rtz|csv|json|pdf] [--rtz-legs sailed|voyage] [--name NAME]
//                 [--import FILE] [--output FILE] < passage.json
//   kavinor-route --help | --version
// Every option also takes its value as --option=VALUE, and --output as -o FILE. With --import the
// voyage's points and legs come from a GPX, RTZ or CSV route, and an empty standard input is the
// request of the window's defaults, {}.
//
// Exit codes (nothing on standard output but for 0 or a write that failed partway, nothing in the
// file of --output unless it was written whole, the reason on standard error):
//   0 the route was written; when the click stopped with a floating-point fault after reading the
//     positions, the route is worked out from the start and the end and the line saying so, with
//     the exception box's text, goes to standard error;
//   1 bad input (also a request longer than 1 MiB, or one that cannot be read, and a route file
//     that cannot be read or is refused) or arguments, or a route that cannot be made (a latitude
//     beyond a pole, a difference of longitude beyond 180 degrees, ends that coincide or lie
//     exactly opposite, a count of points that does not convert, is negative or too large, more
//     than 100000 waypoints at the spacing, two consecutive points of the voyage that coincide
//     or lie exactly opposite, an arrival after the year 9999) or written;
//   2 the click failed before it had read the four positions (the exception box's text).
// Stopped by SIGINT or SIGTERM it dies of the signal: --jsonl ends its answers at a line end, and
// the file of --output is left as it was.

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <streambuf>
#include <string_view>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "plan/charted/ChartedPlan.h"
#include "files/WholeFile.h"
#include "keys/WindowSettings.h"
#include "plan/land/LandReport.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/VoyagePlan.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "plan/texts/PlanTexts.h"
#include "print/PassagePlanDocument.h"
#include "render/CoastChartLayer.h"
#include "render/PassageChartRenderer.h"
#include "routefiles/RouteCheck.h"
#include "routefiles/RouteFiles.h"
#include "routefiles/RouteImport.h"
#include "routefiles/RouteImportTexts.h"
#include "tools/lines/LineStreams.h"
#include "tools/lines/OrderedLines.h"
#include "tools/lines/StopSignals.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteLines.h"
#include "tools/route/RouteWork.h"
#include "tools/route/RouteRequest.h"

namespace {

using namespace kavinor;

const char* const kUsage =
    "usage: kavinor-route [--format gpx|rtz|csv|json|pdf] [--rtz-legs sailed|voyage] [--name NAME]\n"
    "                     [--import FILE] [--output FILE] < passage.json\n"
    "       kavinor-route --jsonl [--jobs N] [--output FILE] < passages.jsonl\n"
    "       kavinor-route --help | --version\n";

const char* const kHelp =
    "Works out one passage as the calculator's route page does and writes its route to standard\n"
    "output or to a file. Standard input holds one JSON object of at most 1048576 bytes, each key\n"
    "at most once; its keys, all optional, keep the window's defaults when absent:\n";

const char* const kHelpOwnKeysAndFormats =
    "  limitLatitude     a number of degrees above 0 and below 90: the limit of composite sailing\n"
    "  speedKnots        a number of knots from 0.1 to 99.9: each leg's time and the time en route\n"
    "  departureUtc      with speedKnots, the departure as ISO 8601 text (\"2026-12-17T06:00:00Z\",\n"
    "                    an offset such as +03:00, or none for UTC): each waypoint's ETA\n"
    "  spacing           the waypoints: {\"degrees\": N} on every meridian of a multiple of N degrees\n"
    "                    (0.1 to 90), {\"miles\": N} every N miles along the route (0.1 to 10800);\n"
    "                    without it, the table's points\n"
    "  via               the voyage's via-points between the start and the end, in order:\n"
    "                    [{\"lat\": 36.0, \"lon\": -6.0}, ...], decimal degrees, north and east positive\n"
    "  legs              one object per leg (one more than via has points), each with an optional\n"
    "                    \"sailing\": \"greatCircle\" (the default) or \"rhumbLine\" and an optional\n"
    "                    \"speedKnots\" (else speedKnots); a departure needs a speed on every leg\n"
    "\n"
    "--format gpx   GPX 1.1, one route (the default); with a departure each point's <time>\n"
    "--format rtz   RTZ 1.0, the ECDIS route exchange format; with a departure its schedule\n"
    "--format csv   name,lat,lon,course,distance_nm,total_nm; with a speed also hours (from the\n"
    "               start) and iso_time (the ETA, empty without a departure)\n"
    "--format json  the whole sailing plan: vertex, legs, totals, composite sailing, the times, and\n"
    "               for a voyage voyageLegs, one object per leg of the voyage; the check against\n"
    "               GSHHG's shoreline: per leg landCrossings and nearestLandMiles, for the route\n"
    "               crossesLand, nearestLandMiles, startOnLand, endOnLand, waypointsOnLand and\n"
    "               coastlineData (null, as the rest, without the shoreline's files)\n"
    "--format pdf   the passage plan to print, A4, with the Mercator chart fitted to the route,\n"
    "               land on it, and the check against the shoreline\n"
    "--rtz-legs sailed|voyage\n"
    "               with --format rtz: every waypoint, each leg a rhumb line (sailed, the default),\n"
    "               or only the voyage's own points, each leg an Orthodrome or a Loxodrome as\n"
    "               it is sailed (voyage)\n"
    "--name NAME    the route's name (else the route file's with --import, else KAVINOR),\n"
    "               printable characters only; a longer name than 256 characters, this one or\n"
    "               the file's, keeps its first 256, and a line on standard error says so\n"
    "--import FILE  the voyage from a GPX, RTZ or CSV route: its first point the start, its last\n"
    "               the end, the points between the via-points, each leg sailed as the file says\n"
    "               (RTZ's geometryType; GPX and CSV rhumb lines); standard input then gives no\n"
    "               start or end key, no via and no legs, and may be empty. A line on standard\n"
    "               error says what the check of the route found when it found a fault\n"
    "--output FILE, -o FILE\n"
    "               write to FILE in place of standard output, whole or not at all: an existing\n"
    "               FILE is replaced only once the new one is complete, and is left as it was,\n"
    "               its mode too, when the run fails\n"
    "--jsonl        one request a line, each worked out on its own and answered on one line, in\n"
    "               the input's order, the shoreline read once: the plan as --format json gives\n"
    "               it with \"notes\", the lines a single run writes on standard error (the land\n"
    "               lines as --format gpx writes them); {\"error\": text, \"status\": 1 or 2,\n"
    "               \"notes\"} for a route that cannot be made, with a single run's text and exit\n"
    "               status; {\"inputError\": text} for a line that is no request. Blank lines are\n"
    "               skipped. Not with --import or a format other than json\n"
    "--jobs N       with --jsonl, work the requests out on N threads (0: one for each core the\n"
    "               tool may run on; 1, the default: on one); the answers are the same, in the\n"
    "               same order\n"
    "Each option also takes its value after an equals sign: --format=csv, --name=NAME,\n"
    "--import=FILE, --output=FILE, --jobs=N.\n"
    "\n"
    "With gpx, rtz and csv each crossing of land, and each point on land, is one line on standard\n"
    "error; the route is written all the same.\n"
    "\n"
    "Exit status: 0 the route was written (a line on standard error says when it was worked out\n"
    "from the start and the end because the calculation stopped); 1 bad input or arguments, or a\n"
    "route that cannot be made or written; 2 the calculation failed before it had read the four\n"
    "positions. Nothing goes to standard output unless the status is 0, but the part written\n"
    "before a write failed; with --output nothing goes there at all. With --jsonl: 0; 1 when any\n"
    "line was an input error, or for a wrong command line; 3 when standard input cannot be read or\n"
    "the answers cannot be written (with --output the file is then left as it was). Stopped by\n"
    "SIGINT or SIGTERM, the tool dies of the signal; --jsonl ends its answers at a line end, and\n"
    "the file of --output is left as it was.\n";

const char* const kDefaultRouteName = "KAVINOR";
const char* const kNotWrittenToStandardOutput = "Маршрут не записан: ошибка записи в стандартный вывод";
const char* const kStoppedBySignal = "запись остановлена сигналом, прежний файл не изменён";

struct Arguments {
    enum class Output { Route, Json, Pdf };
    enum class Action { Route, Help, Version };
    Action action = Action::Route;
    Output output = Output::Route;
    RouteFormat format = RouteFormat::Gpx;
    std::optional<std::string> name;
    std::optional<std::string> routeFile;  // --import
    std::optional<std::string> file;       // --output
    bool jsonl = false;
    unsigned jobs = 1;
    // Why the options cannot go beside --jsonl.
    std::optional<std::string> jsonlRefusal;
};

// The options in GNU's forms: "--format csv", "--format=csv", "-o FILE", "-oFILE", a long name cut
// short while it stays unambiguous; a word that is no option is refused.
std::optional<Arguments> ReadArguments(int argc, char** argv)
{
    enum Option {
        Format = 'f',
        RtzLegs = 'l',
        Name = 'n',
        Import = 'i',
        Output = 'o',
        Jsonl = 'J',
        Jobs = 'j',
        Help = 'h',
        Version = 'v'
    };
    static const option options[] = {{"format", required_argument, nullptr, Format},
                                     {"rtz-legs", required_argument, nullptr, RtzLegs},
                                     {"name", required_argument, nullptr, Name},
                                     {"import", required_argument, nullptr, Import},
                                     {"output", required_argument, nullptr, Output},
                                     {"jsonl", no_argument, nullptr, Jsonl},
                                     {"jobs", required_argument, nullptr, Jobs},
                                     {"help", no_argument, nullptr, Help},
                                     {"version", no_argument, nullptr, Version},
                                     {nullptr, 0, nullptr, 0}};
    Arguments arguments;
    std::optional<bool> voyagePoints;
    std::optional<std::string> format;
    bool jobsGiven = false;
    // The usage line is the tool's own word on a bad option, not getopt's.
    opterr = 0;
    for (int option; (option = getopt_long(argc, argv, "+o:", options, nullptr)) != -1;) {
        const std::string_view value = optarg ? optarg : "";
        switch (option) {
        case Name:
            arguments.name = std::string(value);
            break;
        case Import:
            arguments.routeFile = std::string(value);
            break;
        case Output:
            arguments.file = std::string(value);
            break;
        case Jsonl:
            arguments.jsonl = true;
            break;
        case Jobs: {
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), arguments.jobs);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || arguments.jobs > kMostJobs)
                return std::nullopt;
            jobsGiven = true;
            break;
        }
        case Format:
            format = std::string(value);
            arguments.output = Arguments::Output::Route;
            if (value == "gpx") arguments.format = RouteFormat::Gpx;
            else if (value == "rtz") arguments.format = RouteFormat::Rtz;
            else if (value == "csv") arguments.format = RouteFormat::Csv;
            else if (value == "json") arguments.output = Arguments::Output::Json;
            else if (value == "pdf") arguments.output = Arguments::Output::Pdf;
            else return std::nullopt;
            break;
        case RtzLegs:
            if (value == "sailed") voyagePoints = false;
            else if (value == "voyage") voyagePoints = true;
            else return std::nullopt;
            break;
        case Help:
        case Version:
            // Only alone: beside anything else it is a wrong command line.
            if (argc != 2) return std::nullopt;
            arguments.action = option == Help ? Arguments::Action::Help : Arguments::Action::Version;
            break;
        default:
            return std::nullopt;
        }
    }
    if (optind != argc) return std::nullopt;
    // The legs' form is RTZ's alone.
    if (voyagePoints && (arguments.output != Arguments::Output::Route || arguments.format != RouteFormat::Rtz))
        return std::nullopt;
    if (voyagePoints.value_or(false)) arguments.format = RouteFormat::RtzVoyage;
    if (jobsGiven && !arguments.jsonl) return std::nullopt;
    if (arguments.jsonl && arguments.routeFile) arguments.jsonlRefusal = "--jsonl takes its requests from standard input: --import is refused beside it";
    else if (arguments.jsonl && format && *format != "json")
        arguments.jsonlRefusal = "--jsonl answers in JSON: --format " + *format + " is refused beside it";
    return arguments;
}

bool WriteOut(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// The request on standard input, read no further than the longest one taken: a stream without
// end costs no more than that.
std::optional<std::string> ReadRequest(std::string& text)
{
    text.resize(kMaxLineBytes + 1);
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t count = read(STDIN_FILENO, text.data() + size, text.size() - size);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::string("cannot read the input: ") + std::strerror(errno);
        size += static_cast<std::size_t>(count);
    }
    if (size > kMaxLineBytes) return OverlongRequestText();
    text.resize(size);
    return std::nullopt;
}

void ReportInputError(const std::string& problem)
{
    std::cerr << nlohmann::json{{"inputError", problem}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
}

// The printed plan as a PDF, with the Mercator chart fitted to the route and its waypoints
// numbered as the legs table numbers them. The document needs QtGui's fonts but no screen: with
// no display to open, or none that opens, on the offscreen platform.
std::optional<std::string> PlanPdf(const SailingPlan& plan, const PassageOutcome& outcome, const std::string& name,
                                   const PlanLandReport& land, const char* program)
{
    // A display that is set but cannot be opened (one left over from a closed session) falls
    // back to offscreen as well.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        const char* platforms = std::getenv("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen"
                                : std::getenv("DISPLAY")       ? "xcb;offscreen"
                                                               : "offscreen";
        setenv("QT_QPA_PLATFORM", platforms, 1);
    }
    // Standard error carries the tool's own lines; Qt's remarks on its setting up are not for the
    // navigator.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    // Qt reads no option of ours as one of its own.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(program), nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    PassageChartRenderer chart;
    QFont font;
    font.setPixelSize(11);
    chart.SetFont(font);
    chart.ShowPlan(ChartPlan(outcome, plan));
    chart.SetLayersUnderTracks({std::make_shared<CoastChartLayer>(CoastlineLibrary::Configured())});
    chart.ShowLandCrossings(LandCrossingMarks(land));

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    const PlanPrintout printout{QString::fromStdString(name), FirstPageFiguresOf(*outcome.passage),
                                [&chart](QPainter& painter, const QRectF& target) { chart.Paint(painter, target); },
                                LandReportLines(plan, land), LegsOverLand(land)};
    if (!WritePassagePlanPdf(buffer, plan, printout)) return std::nullopt;
    buffer.close();
    return document.toStdString();
}

// The answers of --jsonl into a file written whole: the stream's bytes go to the device.
class DeviceBuffer : public std::streambuf {
public:
    explicit DeviceBuffer(QIODevice& device) : device_(device) {}

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        return device_.write(bytes, count) == count ? count : 0;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return device_.write(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    QIODevice& device_;
};

// kavinor-route --jsonl on `in`, which ends where the tool is asked to stop: the exit status of the
// batch tool's kind.
int AnswerLinesOf(std::istream& in, const Arguments& arguments)
{
    const std::string separator = UserLocaleDecimalSeparator();
    try {
        if (!arguments.file) return AnswerRouteLines(in, std::cout, separator, arguments.jobs);
        int status = 0;
        const auto write = [&](QIODevice& device) -> std::optional<std::string> {
            DeviceBuffer buffer(device);
            std::ostream out(&buffer);
            try {
                status = AnswerRouteLines(in, out, separator, arguments.jobs);
            } catch (const StreamError& error) {
                return error.what();
            }
            // The answers of part of the input are not the file asked for.
            if (StopAsked()) return kStoppedBySignal;
            return std::nullopt;
        };
        if (const auto failure = WriteFileWhole(QFile::decodeName(arguments.file->c_str()), kPlanNotWrittenLead, write)) {
            std::cerr << *failure << '\n';
            return 3;
        }
        return status;
    } catch (const StreamError& error) {
        if (!error.ReaderGone()) std::cerr << "kavinor-route: " << error.what() << '\n';
        return 3;
    }
}

// The lines of standard input answered; asked to stop, the tool dies of the signal once its
// complete answers are out, or the file of --output is left as it was.
int AnswerLines(const Arguments& arguments)
{
    std::ios::sync_with_stdio(false);
    CatchStopSignals();
    InputUntilStopped input(STDIN_FILENO);
    std::istream in(&input);
    const int status = AnswerLinesOf(in, arguments);
    DieOfStopSignal();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // A reader that closes early (a pipe into head) makes the write fail, not the tool die.
    std::signal(SIGPIPE, SIG_IGN);
    const std::optional<Arguments> arguments = ReadArguments(argc, argv);
    if (!arguments) {
        std::cerr << kUsage;
        return 1;
    }
    if (arguments->action != Arguments::Action::Route) {
        const std::string text = arguments->action == Arguments::Action::Help
                                     ? std::string(kUsage) + "\n" + kHelp + kWindowSettingsHelp + kHelpOwnKeysAndFormats
                                     : "kavinor-route " KAVINOR_VERSION "\n";
        errno = 0;
        if (WriteOut(text)) return 0;
        if (errno != EPIPE) std::cerr << kNotWrittenToStandardOutput << '\n';
        return 1;
    }
    // Refused before any work, whatever the format: a name is never written with a control
    // character in it.
    if (auto refusal = RouteRefusal(arguments->name.value_or(""))) {
        std::cerr << *refusal << '\n';
        return 1;
    }

    if (arguments->jsonl) {
        if (arguments->jsonlRefusal) {
            ReportInputError(*arguments->jsonlRefusal);
            return 1;
        }
        return AnswerLines(*arguments);
    }

    std::string input;
    if (auto problem = ReadRequest(input)) {
        ReportInputError(*problem);
        return 1;
    }
    // The route file gives the voyage: nothing at all on standard input asks for the defaults of
    // the rest.
    if (arguments->routeFile && input.find_first_not_of(" \t\n\r") == std::string::npos) input = "{}";
    RouteRequest request = DefaultRouteRequest(UserLocaleDecimalSeparator());
    if (auto problem = ReadRouteRequest(input, request,
                                        arguments->routeFile ? VoyagePositions::RouteFile : VoyagePositions::Request)) {
        ReportInputError(*problem);
        return 1;
    }
    std::string name = arguments->name.value_or(kDefaultRouteName);
    // A name no longer than a file's would be after reading: cut, and said so, as a file's.
    if (CutRouteName(name)) std::cerr << import_texts::RouteNameCut() << '\n';
    if (arguments->routeFile) {
        OpenedRoute route;
        if (auto refusal = OpenRouteFile(QFile::decodeName(arguments->routeFile->c_str()), route)) {
            ReportInputError(*refusal);
            return 1;
        }
        // What a navigator must look at before sailing it; the plan then says whether it can be.
        const RouteCheck check = CheckRoute(route);
        if (!check.faults.empty()) std::cerr << RouteCheckLine(route, check) << '\n';
        if (auto problem = LayRouteIntoRequest(route, request)) {
            ReportInputError(*problem);
            return 1;
        }
        if (const std::string fileName = OneLineRouteName(route.name); !arguments->name && !fileName.empty())
            name = fileName;
        for (const std::string& line : NamesCutLines(route, !arguments->name)) std::cerr << line << '\n';
    }

    const WorkedRoute worked = WorkOutRoute(request, *CoastlineLibrary::Configured());
    for (const std::string& note : worked.notes) std::cerr << note << '\n';
    if (!worked.plan) {
        std::cerr << worked.failure << '\n';
        return worked.failureStatus;
    }
    const PassageOutcome& outcome = worked.passage;
    const SailingPlan& plan = *worked.plan;
    // The route against the shoreline: in the JSON, on paper, else a line on standard error for
    // each crossing or point on land, the route written all the same.
    const PlanLandReport& land = worked.land;
    for (const std::string& line : LandNotes(worked, arguments->output == Arguments::Output::Route))
        std::cerr << line << '\n';

    std::optional<std::string> document;
    if (arguments->output != Arguments::Output::Json) {
        document = arguments->output == Arguments::Output::Pdf
                       ? PlanPdf(plan, outcome, name, land, argv[0])
                       : RouteDocument(plan, arguments->format, name);
        if (!document) {
            std::cerr << "План перехода не записан: PDF не составлен\n";
            return 1;
        }
    }
    if (arguments->file) {
        // Until the temporary file is made beside FILE a stop signal kills at once, with nothing
        // written; from then on it is caught, so that the temporary file is removed first.
        CatchStopSignals();
        const auto write = [&](QIODevice& file) -> std::optional<std::string> {
            const qint64 size = document ? static_cast<qint64>(document->size()) : 0;
            if (document ? file.write(document->data(), size) != size : !WritePlanJson(plan, file, JsonChecksOf(worked)))
                return kWriteInterrupted;
            if (StopAsked()) return kStoppedBySignal;
            return std::nullopt;
        };
        const char* lead = arguments->output == Arguments::Output::Route ? kRouteNotWrittenLead : kPlanNotWrittenLead;
        // The name as the system gives it, in the bytes it was typed in.
        const auto failure = WriteFileWhole(QFile::decodeName(arguments->file->c_str()), lead, write);
        if (failure) std::cerr << *failure << '\n';
        DieOfStopSignal();
        return failure ? 1 : 0;
    }
    errno = 0;
    // JSON as it is formed: the plan of many points is not held a second time as one text.
    if (document ? WriteOut(*document) : WritePlanJson(plan, stdout, JsonChecksOf(worked))) return 0;
    // The reader has gone on purpose: nothing to tell it.
    if (errno != EPIPE) std::cerr << kNotWrittenToStandardOutput << '\n';
    return 1;
}
