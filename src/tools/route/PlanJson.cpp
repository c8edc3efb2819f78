/*
 * Writes a sailing plan as one indented JSON object straight into a stdio file or a Qt device, a
 * member at a time, through JsonStream, which tracks the containers still open and lays the text
 * out as nlohmann's dump(2) would, while small pieces (positions, legs, totals) are built as
 * ordered_json values and dumped whole. WritePlan sets the order of the members: ends, notes,
 * vertex, legs, totals, schedule, composite, voyage legs, then the land figures. The land report
 * of the route sailed goes either to the plain legs or to the composite route's legs, depending on
 * whether RouteLegs(plan) is plan.legs itself. JsonStream keeps the first failed write and its
 * errno, skips every later write, and Finish ends the text with a line end, flushes a file and
 * reports success.
 */
#include "tools/route/PlanJson.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <QIODevice>
#include <nlohmann/json.hpp>

#include "plan/texts/PlanTexts.h"
#include "texts/TimeTexts.h"

namespace kavinor {

namespace {

using Json = nlohmann::ordered_json;

// The names written into "state" and into a voyage leg's "compositeState".
const char* StateName(CompositeState state)
{
    switch (state) {
    case CompositeState::NotAsked: return "notAsked";
    case CompositeState::InvalidLimit: return "invalidLimit";
    case CompositeState::GreatCircleStands: return "greatCircleStands";
    case CompositeState::StartBeyondLimit: return "startBeyondLimit";
    case CompositeState::EndBeyondLimit: return "endBeyondLimit";
    case CompositeState::StartAndEndBeyondLimit: return "startAndEndBeyondLimit";
    case CompositeState::Composite: return "composite";
    }
    return "";
}

// A value that is not a number (a refused plan's start may hold one) is written as null.
Json Position(const PlanPosition& position)
{
    // ordered_json keeps insertion order, so "lat" always comes before "lon" in the text.
    return Json{{"lat", position.latitude}, {"lon", position.longitude}};
}

// With a speed, the leg's time and the time from the start at its end, in hours, and with a
// departure the clock time there.
Json Leg(const PlanLeg& leg, const std::optional<PassageSchedule>& schedule)
{
    // An empty course becomes null rather than the member being left out, so every leg has the
    // same five keys.
    Json json{{"from", Position(leg.from)},
              {"to", Position(leg.to)},
              {"course", leg.course ? Json(*leg.course) : Json(nullptr)},
              {"distance", leg.distance},
              {"total", leg.runningTotal}};
    // Without a schedule the leg has no time keys at all; "eta" is added only when TimeAt gives a
    // time.
    if (schedule) {
        json["hours"] = schedule->LegHours(leg.distance, leg.runningTotal);
        json["totalHours"] = schedule->Hours(leg.runningTotal);
        if (const std::optional<UtcTime> eta = schedule->TimeAt(leg.runningTotal)) json["eta"] = IsoUtcText(*eta);
    }
    return json;
}

// Needs plan.schedule to be set, since it is dereferenced; WritePlan calls this only when it is.
// The hours and the arrival are taken at RouteMiles(plan), the length of the route sailed.
Json Schedule(const SailingPlan& plan)
{
    const PassageSchedule& schedule = *plan.schedule;
    const double miles = RouteMiles(plan);
    // "speedKnots" is null when the schedule has no steady speed, so the key is always present.
    Json json{{"speedKnots", schedule.SteadySpeed() ? Json(schedule.SpeedKnots()) : Json(nullptr)}};
    if (schedule.Departure()) json["departureUtc"] = IsoUtcText(*schedule.Departure());
    json["hours"] = schedule.Hours(miles);
    json["timeEnRoute"] = TimeEnRouteText(schedule.Hours(miles));
    if (const std::optional<UtcTime> arrival = schedule.TimeAt(miles)) json["arrivalUtc"] = IsoUtcText(*arrival);
    return json;
}

Json Vertex(const GreatCircleVertex& vertex)
{
    return Json{{"lat", vertex.latitude}, {"lon", vertex.longitude}, {"onPassage", vertex.onPassage}};
}

// Objects and arrays opened and closed one member at a time, laid out as dump(2) lays out the
// whole; the small values inside them are dumped whole and indented to their depth.
class JsonStream {
public:
    // Exactly one of file_ and device_ is set, and Write picks the target by whether file_ is set.
    explicit JsonStream(std::FILE* out) : file_(out) {}
    explicit JsonStream(QIODevice& out) : device_(&out) {}

    void BeginObject() { Open('{'); }
    void BeginArray() { Open('['); }

    // Needs a container open. A container with no member closes on its own line as "{}" or "[]";
    // otherwise the close goes on a new line, indented after the pop to the outer depth. Example:
    // an object with "a": 1 at the top gives "{\n  \"a\": 1\n}".
    void End()
    {
        const bool empty = open_.back();
        open_.pop_back();
        if (!empty) {
            Write("\n");
            Indent();
        }
        Write(closing_.back() == '{' ? "}" : "]");
        closing_.pop_back();
    }

    // The key is dumped as a JSON string, so quotes and control characters in it come out escaped.
    void Key(std::string_view key)
    {
        NextMember();
        Write(Json(key).dump());
        Write(": ");
        afterKey_ = true;
    }

    // A value dumped with several lines has every line after the first indented to the current
    // depth. Example: {"lat":1,"lon":2} at depth 2 is dumped as four lines, and its inner lines
    // get 4 + 2 spaces and its closing brace 4. Invalid UTF-8 is replaced rather than thrown on.
    void Value(const Json& value)
    {
        Element();
        const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
        std::string_view rest = text;
        // Each piece is written up to and including its '\n', then the indent of the next line;
        // the tail after the last '\n' goes out last.
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            Write(rest.substr(0, end + 1));
            Indent();
        }
        Write(rest);
    }

    template <typename T>
    void Member(std::string_view key, const T& value)
    {
        Key(key);
        Value(Json(value));
    }

    // The closing line end is written here. Only a file is flushed. errno is left as the first
    // failed write left it, or 0 when none failed, for the caller to read after a false return.
    bool Finish()
    {
        Write("\n");
        if (!failed_ && file_ && std::fflush(file_) != 0) Fail();
        errno = failedErrno_;
        return !failed_;
    }

private:
    // The new container starts with no member, and its brace is kept so that End can write the
    // matching close.
    void Open(char brace)
    {
        Element();
        Write(std::string_view(&brace, 1));
        open_.push_back(true);
        closing_.push_back(brace);
    }

    // An array's element starts its own line; an object's value follows its key.
    void Element()
    {
        // After Key the value stays on the key's line; inside an open container it is a new
        // element on its own line; at the top level nothing comes before it.
        if (afterKey_) afterKey_ = false;
        else if (!open_.empty()) NextMember();
    }

    // The first member of a container gets no comma, only the line break.
    void NextMember()
    {
        Write(open_.back() ? "\n" : ",\n");
        open_.back() = false;
        Indent();
    }

    // Two spaces for each container still open.
    void Indent() { Write(std::string(2 * open_.size(), ' ')); }

    void Write(std::string_view text)
    {
        // Once a write has failed, nothing more is written, so the output stops at the first
        // failure.
        if (failed_ || text.empty()) return;
        // A device write returns -1 on error, which never equals the size, so it counts as a short
        // write too.
        const bool whole = file_ ? std::fwrite(text.data(), 1, text.size(), file_) == text.size()
                                 : device_->write(text.data(), static_cast<qint64>(text.size())) ==
                                       static_cast<qint64>(text.size());
        if (!whole) Fail();
    }

    void Fail()
    {
        // Called only while failed_ is false, so the errno kept is that of the first failure.
        failed_ = true;
        failedErrno_ = errno;
    }

    std::FILE* file_ = nullptr;
    QIODevice* device_ = nullptr;
    std::vector<bool> open_;  // for each container open, whether it has no member yet
    // The opening brace of each open container, kept in step with open_.
    std::vector<char> closing_;
    // Set by Key and cleared by the next Element, so that exactly one value follows a key on its
    // line.
    bool afterKey_ = false;
    bool failed_ = false;
    int failedErrno_ = 0;
};

// The leg's crossings of land, its nearest approach and whether any of it lies over land; null
// where the shore was not checked.
void AddLegLand(Json& json, const LegLand* land, bool overLand)
{
    // Without a land entry all three fields are null; with one, "landCrossings" is an array, empty
    // when nothing is crossed.
    Json crossings = land ? Json::array() : Json(nullptr);
    if (land)
        for (const LandStretch& stretch : land->crossings)
            crossings.push_back(Json{{"enter", Position(stretch.enter)}, {"leave", Position(stretch.leave)}});
    json["landCrossings"] = std::move(crossings);
    json["nearestLandMiles"] = land && land->nearestLandMiles ? Json(*land->nearestLandMiles) : Json(nullptr);
    json["overLand"] = land ? Json(overLand) : Json(nullptr);
}

// The legs, each with its land when the check is given (the legs it checked, as many as these).
void Legs(JsonStream& json, const std::vector<PlanLeg>& legs, const std::optional<PassageSchedule>& schedule,
          const PlanLandReport* land = nullptr)
{
    // The land fields are taken only when the shore data was read and the check covered exactly
    // these legs. Otherwise, when a report is given, every leg gets null land fields, and without
    // a report no leg gets the keys.
    const bool checked = land && land->coastlineData && land->legs.size() == legs.size();
    const std::vector<bool> overLand = checked ? LegsOverLand(*land) : std::vector<bool>{};
    json.BeginArray();
    for (std::size_t k = 0; k < legs.size(); ++k) {
        Json leg = Leg(legs[k], schedule);
        // checked is tested before overLand[k], because overLand is empty when the check does not
        // match.
        if (land) AddLegLand(leg, checked ? &land->legs[k] : nullptr, checked && overLand[k]);
        json.Value(leg);
    }
    json.End();
}

// What a route's check found over its whole length: the places counted in the legs beside it.
void RouteLandFigures(JsonStream& json, const PlanLandReport& land)
{
    // Without coastline data the flags are null; "nearestLandMiles" is null whenever the report
    // holds no value.
    const bool checked = land.coastlineData.has_value();
    json.Member("crossesLand", checked ? Json(land.CrossesLand()) : Json(nullptr));
    json.Member("nearestLandMiles", land.nearestLandMiles ? Json(*land.nearestLandMiles) : Json(nullptr));
    json.Member("waypointsOnLand", checked ? Json(land.waypointsOnLand) : Json(nullptr));
}

// The route sailed, its ends and the data checked; "landLegs" names the legs its figures count in.
void RouteLand(JsonStream& json, const PlanLandReport& land, bool composite)
{
    const bool checked = land.coastlineData.has_value();
    const auto flag = [checked](bool value) { return checked ? Json(value) : Json(nullptr); };
    json.Member("crossesLand", flag(land.CrossesLand()));
    json.Member("nearestLandMiles", land.nearestLandMiles ? Json(*land.nearestLandMiles) : Json(nullptr));
    json.Member("startOnLand", flag(land.startOnLand));
    json.Member("endOnLand", flag(land.endOnLand));
    json.Member("waypointsOnLand", checked ? Json(land.waypointsOnLand) : Json(nullptr));
    json.Member("coastlineData", checked ? Json(CoastResolutionName(*land.coastlineData)) : Json(nullptr));
    // "landLegs" is written even without coastline data, so a reader always knows which list the
    // figures refer to.
    json.Member("landLegs", composite ? "composite.legs" : "legs");
}

// land is given only when the composite route is the one sailed; its legs then carry the land
// fields.
void Composite(JsonStream& json, const CompositeSailing& composite, const std::optional<PassageSchedule>& schedule,
               const PlanLandReport* land)
{
    json.BeginObject();
    json.Member("state", StateName(composite.state));
    json.Member("text", CompositeStateText(composite.state));
    // "limitLatitude" is left out only when the composite was not asked; the touches, parts,
    // waypoints and legs come only in the Composite state.
    if (composite.state != CompositeState::NotAsked) {
        json.Member("limitLatitude", composite.limitLatitude);
        if (composite.state == CompositeState::Composite) {
            json.Key("firstTouch");
            json.Value(Position(composite.firstTouch));
            json.Key("secondTouch");
            json.Value(Position(composite.secondTouch));
            json.Key("touchIndices");
            // The two touch indices are written as one two-element array.
            json.Value(Json::array({composite.firstTouchIndex, composite.secondTouchIndex}));
            json.Key("parts");
            json.Value(Json{{"firstGreatCircle", composite.firstGreatCircleDistance},
                            {"parallel", composite.parallelDistance},
                            {"secondGreatCircle", composite.secondGreatCircleDistance},
                            {"total", composite.totalDistance}});
            json.Key("waypoints");
            json.BeginArray();
            for (const PlanPosition& waypoint : composite.waypoints) json.Value(Position(waypoint));
            json.End();
            json.Key("legs");
            Legs(json, composite.legs, schedule, land);
            json.Key("totals");
            json.Value(Json{{"sumOfLegs", composite.legTotals.sumOfLegs},
                            {"excessOverGreatCircle", composite.legTotals.excessOverGreatCircle}});
            if (land) RouteLandFigures(json, *land);
        }
    }
    json.End();
}

// "waypointLegs" is [firstLeg, legCount]. The schedule is read at the running total of the voyage
// leg's last waypoint leg: with firstLeg 3 and legCount 4 that is plan.legs[6].
Json VoyageLegJson(const SailingPlan& plan, const VoyagePlanLeg& leg)
{
    Json json{{"from", Position(leg.from)},
              {"to", Position(leg.to)},
              {"sailing", leg.sailing == LegSailing::GreatCircle ? "greatCircle" : "rhumbLine"},
              {"course", leg.course},
              {"distance", leg.distance},
              {"sailed", leg.sailedMiles},
              {"waypointLegs", Json::array({leg.firstLeg, leg.legCount})}};
    // "compositeState" appears only on voyage legs that carry a great-circle result.
    if (leg.greatCircle) json["compositeState"] = StateName(leg.greatCircle->composite.state);
    if (plan.schedule) {
        const double milesAtEnd = plan.legs[leg.firstLeg + leg.legCount - 1].runningTotal;
        json["speedKnots"] = plan.schedule->LegSpeedKnots(leg.sailedMiles, milesAtEnd);
        json["hours"] = plan.schedule->LegHours(leg.sailedMiles, milesAtEnd);
    }
    return json;
}

void WritePlan(JsonStream& json, const SailingPlan& plan, const PlanLandReport* land,
               const PlanLandReport* greatCircleLand, const std::vector<std::string>* notices)
{
    json.BeginObject();
    json.Key("start");
    json.Value(Position(plan.start));
    json.Key("end");
    json.Value(Position(plan.end));
    if (!plan.note.empty()) json.Member("note", plan.note);
    // "notices" is written only when there is at least one report.
    if (notices && !notices->empty()) json.Member("notices", *notices);
    const PlanVertices& vertices = plan.vertices;
    // Along a meridian or the equator the plan has no vertex, and "vertices" is an empty array.
    const bool noVertex = vertices.alongMeridian || vertices.alongEquator;
    json.Key("vertex");
    json.Value(Json{{"alongMeridian", vertices.alongMeridian},
                    {"alongEquator", vertices.alongEquator},
                    {"text", VertexText(vertices)},
                    {"vertices", noVertex ? Json::array()
                                          : Json::array({Vertex(vertices.northern), Vertex(vertices.southern)})}});
    json.Key("legs");
    // The route's land goes with the legs it sails, the composite route's when there is one; the
    // great circle's own legs then carry their own check.
    const bool composite = &RouteLegs(plan) != &plan.legs;
    Legs(json, plan.legs, plan.schedule, composite ? (land ? greatCircleLand : nullptr) : land);
    json.Member("legsText", kLegsOnSphereText);
    json.Key("totals");
    json.Value(Json{{"greatCircle", plan.Sort},
                    {"rhumbLine", plan.rhumbLine},
                    {"sumOfLegs", plan.legTotals.sumOfLegs},
                    {"excessOverGreatCircle", plan.legTotals.excessOverGreatCircle},
                    {"greatCircleSaving", plan.greatCircleSaving}});
    if (plan.schedule) {
        json.Key("schedule");
        json.Value(Schedule(plan));
    }
    json.Key("composite");
    // The composite's legs get the route's check only when the composite route is the one sailed.
    Composite(json, plan.composite, plan.schedule, composite ? land : nullptr);
    if (!plan.voyageLegs.empty()) {
        json.Key("voyageLegs");
        json.BeginArray();
        for (const VoyagePlanLeg& leg : plan.voyageLegs) json.Value(VoyageLegJson(plan, leg));
        json.End();
    }
    if (land) RouteLand(json, *land, composite);
    // "greatCircleLand" is added only when both checks exist and the composite route is sailed.
    if (land && composite && greatCircleLand) {
        json.Key("greatCircleLand");
        json.BeginObject();
        RouteLandFigures(json, *greatCircleLand);
        json.End();
    }
    json.End();
}

}  // namespace

// Both overloads write the same text; false means a write or the file's flush failed.
bool WritePlanJson(const SailingPlan& plan, std::FILE* out, const PlanJsonChecks& checks)
{
    JsonStream json(out);
    WritePlan(json, plan, checks.land, checks.greatCircleLand, checks.notices);
    return json.Finish();
}

bool WritePlanJson(const SailingPlan& plan, QIODevice& out, const PlanJsonChecks& checks)
{
    JsonStream json(out);
    WritePlan(json, plan, checks.land, checks.greatCircleLand, checks.notices);
    return json.Finish();
}

}  // namespace kavinor
