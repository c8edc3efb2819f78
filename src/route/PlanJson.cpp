/*
 * Turns a SailingPlan into indented JSON text; nlohmann's ordered_json keeps each object's keys in
 * insertion order, so the output follows the build order below. PlanJson writes the ends, the
 * optional note, the vertex block, the legs and the totals, then hands the composite part to
 * Composite, which adds keys according to its state. Positions and legs in both parts go through
 * the shared Position and Legs helpers.
 */
#include "route/PlanJson.h"

#include <nlohmann/json.hpp>

namespace kavinor {

namespace {

using Json = nlohmann::ordered_json;

// Maps each composite state to the camel-case word written in the "state" field.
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
    return Json{{"lat", position.latitude}, {"lon", position.longitude}};
}

Json Legs(const std::vector<PlanLeg>& legs)
{
    // Starts from an explicit empty array so that a plan without legs still writes [] rather than
    // null.
    Json array = Json::array();
    for (const PlanLeg& leg : legs) {
        array.push_back(Json{{"from", Position(leg.from)},
                             {"to", Position(leg.to)},
                             {"course", leg.course ? Json(*leg.course) : Json(nullptr)},
                             {"distance", leg.distance},
                             {"total", leg.runningTotal}});
    }
    return array;
}

Json Vertex(const GreatCircleVertex& vertex)
{
    return Json{{"lat", vertex.latitude}, {"lon", vertex.longitude}, {"onPassage", vertex.onPassage}};
}

Json Composite(const CompositeSailing& composite)
{
    Json json{{"state", StateName(composite.state)}, {"text", CompositeStateText(composite.state)}};
    // Keys grow with the state: NotAsked stops at state and text, every other non-composite state
    // adds limitLatitude, and only Composite adds the touch points, parts, waypoints, legs and
    // totals.
    if (composite.state == CompositeState::NotAsked) return json;
    json["limitLatitude"] = composite.limitLatitude;
    if (composite.state != CompositeState::Composite) return json;
    json["firstTouch"] = Position(composite.firstTouch);
    json["secondTouch"] = Position(composite.secondTouch);
    json["touchIndices"] = Json::array({composite.firstTouchIndex, composite.secondTouchIndex});
    json["parts"] = Json{{"firstGreatCircle", composite.firstGreatCircleDistance},
                         {"parallel", composite.parallelDistance},
                         {"secondGreatCircle", composite.secondGreatCircleDistance},
                         {"total", composite.totalDistance}};
    Json waypoints = Json::array();
    for (const PlanPosition& waypoint : composite.waypoints) waypoints.push_back(Position(waypoint));
    json["waypoints"] = std::move(waypoints);
    json["legs"] = Legs(composite.legs);
    json["totals"] = Json{{"sumOfLegs", composite.legTotals.sumOfLegs},
                          {"excessOverGreatCircle", composite.legTotals.excessOverGreatCircle}};
    return json;
}

}  // namespace

std::string PlanJson(const SailingPlan& plan)
{
    Json json{{"start", Position(plan.start)}, {"end", Position(plan.end)}};
    // The note key is left out entirely when the plan has no note.
    if (!plan.note.empty()) json["note"] = plan.note;
    const PlanVertices& vertices = plan.vertices;
    // Along a meridian or the equator the vertex list is written empty; otherwise it holds the
    // northern vertex, then the southern one.
    const bool noVertex = vertices.alongMeridian || vertices.alongEquator;
    Json vertex{{"alongMeridian", vertices.alongMeridian},
                {"alongEquator", vertices.alongEquator},
                {"text", VertexText(vertices)}};
    vertex["vertices"] = noVertex ? Json::array() : Json::array({Vertex(vertices.northern), Vertex(vertices.southern)});
    json["vertex"] = std::move(vertex);
    json["legs"] = Legs(plan.legs);
    json["legsText"] = kLegsOnSphereText;
    // The greatCircle and rhumbLine totals take plan.Sort and plan.Slok as they stand.
    json["totals"] = Json{{"greatCircle", plan.Sort},
                          {"rhumbLine", plan.Slok},
                          {"sumOfLegs", plan.legTotals.sumOfLegs},
                          {"excessOverGreatCircle", plan.legTotals.excessOverGreatCircle},
                          {"greatCircleSaving", plan.greatCircleSaving}};
    json["composite"] = Composite(plan.composite);
    // Indents by two spaces, keeps non-ASCII as UTF-8 rather than escaping it, and replaces
    // invalid UTF-8 in any string instead of throwing; a final newline ends the text.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace kavinor
