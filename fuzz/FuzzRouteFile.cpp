// libFuzzer target: arbitrary bytes as a route file (GPX, RTZ or CSV) opened as the window and
// kavinor-route --import open one, then checked. A file taken holds 2 to 100000 points, one leg
// fewer than points, every latitude within the poles and every longitude within 180 degrees; a
// file refused says why and leaves the route as it was. A property below that does not hold stops
// the run with a trap, as a crash, a leak or undefined behaviour does.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "routefiles/RouteCheck.h"
#include "routefiles/RouteImport.h"

namespace {

void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kavinor::OpenedRoute route;
    route.name = "as it was";
    if (const auto refusal = kavinor::ReadRoute(bytes, route)) {
        Require(!refusal->empty());
        Require(route.name == "as it was" && route.points.empty() && route.legs.empty());
        return 0;
    }
    Require(route.points.size() >= 2 && route.points.size() <= 100000);
    Require(route.legs.size() + 1 == route.points.size());
    for (const kavinor::RouteFilePoint& point : route.points) {
        Require(std::fabs(point.position.latitude) <= 90.0);
        Require(std::fabs(point.position.longitude) <= 180.0);
    }
    kavinor::CheckRoute(route);
    return 0;
}
