// kavinor-route: one click of the calculate button on the passage read from standard input, and
// its sailing plan written to standard output as a route.
//   kavinor-route [--format gpx|rtz|csv|json] [--name NAME] < passage.json
//
// Exit codes (nothing on standard output but for 0, the reason on standard error):
//   0 the route was written; when the click stopped with a floating-point fault after reading the
//     positions, the route is worked out from the start and the end and the line saying so, with
//     the exception box's text, goes to standard error;
//   1 bad input or arguments, or a route that cannot be made (a latitude beyond a pole, a
//     difference of longitude beyond 180 degrees, ends that coincide or lie exactly opposite, a
//     count of points that does not convert, is negative or too large) or written;
//   2 the click failed before it had read the four positions (the exception box's text).

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "passage/Passage.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "plan/SailingPlan.h"
#include "route/PlanJson.h"
#include "route/RouteFiles.h"
#include "route/RouteRequest.h"

namespace {

using namespace kavinor;

const char* const kUsage = "usage: kavinor-route [--format gpx|rtz|csv|json] [--name NAME] < passage.json\n";

struct Arguments {
    std::optional<RouteFormat> format = RouteFormat::Gpx;  // none: the plan as JSON
    std::string name = "KAVINOR";
};

std::optional<Arguments> ReadArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 == argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (option == "--name") {
            arguments.name = std::string(value);
        } else if (option == "--format") {
            if (value == "gpx") arguments.format = RouteFormat::Gpx;
            else if (value == "rtz") arguments.format = RouteFormat::Rtz;
            else if (value == "csv") arguments.format = RouteFormat::Csv;
            else if (value == "json") arguments.format = std::nullopt;
            else return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return arguments;
}

bool WriteOut(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = ReadArguments(argc, argv);
    if (!arguments) {
        std::cerr << kUsage;
        return 1;
    }

    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    RouteRequest request = DefaultRouteRequest(UserLocaleDecimalSeparator());
    if (auto problem = ReadRouteRequest(input, request)) {
        std::cerr << nlohmann::json{{"inputError", *problem}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
        return 1;
    }

    PassageOutcome outcome;
    {
        ScopedDecimalSeparator separator(request.decimalSeparator);
        RouteRequestWindow window(request);
        outcome = WorkOutPassage(window);
    }
    if (!outcome.passage) {
        if (!outcome.positionsRead) {
            std::cerr << outcome.boxText << '\n';
            return 2;
        }
        std::cerr << outcome.noPassage << '\n';
        return 1;
    }
    if (!outcome.passage->note.empty()) std::cerr << outcome.passage->note << '\n';

    const SailingPlan plan = MakeSailingPlan(*outcome.passage, request.limitLatitude);
    const CompositeState composite = plan.composite.state;
    if (composite != CompositeState::NotAsked && composite != CompositeState::Composite)
        std::cerr << CompositeStateText(composite) << '\n';

    std::string document;
    if (arguments->format) {
        if (auto refusal = RouteRefusal(arguments->name)) {
            std::cerr << *refusal << '\n';
            return 1;
        }
        document = RouteDocument(plan, *arguments->format, arguments->name);
    } else {
        document = PlanJson(plan);
    }
    if (!WriteOut(document)) {
        std::cerr << "Маршрут не записан: ошибка записи в стандартный вывод\n";
        return 1;
    }
    return 0;
}
