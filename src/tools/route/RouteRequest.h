#pragma once
// What kavinor-route reads on its standard input: one JSON object with the batch tool's keys and
// its own, every key optional.
//
//   the nine edits EdFnG ... EdNPts   strings, the texts as typed
//   the four lists CBoxFnSN ... CBoxLkEW   0 or 1, the selected items (0 north or east)
//   decimalSeparator   a one-character string
//   limitLatitude      a number of degrees above 0 and below 90: the limit of composite sailing
//   speedKnots         a number of knots from 0.1 to 99.9: the times en route
//   departureUtc       an ISO 8601 time (TimeTexts.h), with speedKnots: the clock times
//   spacing            {"degrees": N}, N from 0.1 to 90, or {"miles": N}, N from 0.1 to 10800:
//                      the waypoints on those meridians or at those distances (WaypointSpacing.h)
//   via                the voyage's via-points between the start and the end, in order: an array
//                      of {"lat": N, "lon": N}, decimal degrees, north and east positive
//   legs               one object per leg of the voyage (one more than via has points), each with
//                      an optional "sailing": "greatCircle" (the default) or "rhumbLine" and an
//                      optional "speedKnots" from 0.1 to 99.9 (else the request's speedKnots)
//
// An absent key keeps the window's default (and the separator the one the tool starts from); no
// speed, no times; no spacing, the waypoints of the table. Anything else is refused whole, with a
// message of the batch tool's kind.
//
// A voyage opened from a route file (kavinor-route --import) takes its start, its end, its
// via-points and its legs from the file: the request may then give the count of points, the
// separator, the limit, the speed, the departure and the spacing, and a key of the start's or the
// end's fields or lists, via or legs is refused, naming the key.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculatorWindow.h"
#include "plan/sailing/Voyage.h"
#include "plan/sailing/WaypointSpacing.h"
#include "routefiles/RouteImport.h"
#include "texts/TimeTexts.h"

namespace kavinor {

struct RouteRequest {
    std::string editTexts[std::size(kInputEdits)];
    int selectedIndices[std::size(kHemisphereLists)];
    std::string decimalSeparator;
    std::optional<double> limitLatitude;
    std::optional<double> speedKnots;
    std::optional<UtcTime> departure;
    WaypointSpacing spacing;
    // The voyage between the window's start and end; without via or legs, the first page's
    // passage. It may come from another source than the request (a route file): VoyageProblem
    // then checks it against the request's speed and departure.
    Voyage voyage;
    bool voyageGiven = false;  // via or legs in the request
};

// The window's defaults and the given separator.
RouteRequest DefaultRouteRequest(std::string decimalSeparator);

// Where the voyage's positions come from: the request's keys, or a route file.
enum class VoyagePositions { Request, RouteFile };

// Reads the object over the defaults in the request; returns what is wrong, the request then
// unchanged.
std::optional<std::string> ReadRouteRequest(std::string_view text, RouteRequest& request,
                                            VoyagePositions positions = VoyagePositions::Request);

// Lays an opened route into a request read with VoyagePositions::RouteFile, as the window lays one
// down (OpenedVoyage.h): its first and last points into the start's and the end's fields and lists
// with the request's decimal separator, the points between and the legs as the voyage. Returns what
// is wrong with the voyage against the request's times, the request then unchanged.
std::optional<std::string> LayRouteIntoRequest(const OpenedRoute& route, RouteRequest& request);

// What is wrong with the request's voyage against its times: a departure needs the request's speed
// or a speed on every leg.
std::optional<std::string> VoyageProblem(const RouteRequest& request);

// The window the Calculate command reads the request from; what it writes is not kept, since the
// tool needs only the solution the command hands back.
class RouteRequestWindow : public CalculatorWindow {
public:
    explicit RouteRequestWindow(const RouteRequest& request) : request_(request) {}

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField, std::string_view) override {}
    void SetFieldHint(ResultField, std::string_view) override {}
    void SetPointTableRowCount(int) override {}
    void SetPointTableCell(int, int, std::string_view) override {}

private:
    const RouteRequest& request_;
};

}  // namespace kavinor
