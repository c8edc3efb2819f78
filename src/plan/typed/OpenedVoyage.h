#pragma once
// An opened route as the window lays it down: its first point becomes the first page's start and
// its last the first page's end, written into the page's fields as a navigator would type them,
// and the points between become the voyage's via-points, each leg sailed as the file says. Each
// point keeps the name the file gives it, on one line as the route files write names (a name that
// cannot be written, none): the start's and the end's, and each via-point's.
//
// A coordinate goes into its degree field as whole degrees ("35"), into its minute field as the
// minutes to four decimals ("27.0000", some 0.2 m), with the page's decimal separator, and into
// its hemisphere list as item 0 (N, E) or 1 (S, W) by its sign. The minutes are rounded, half
// away from zero, and carry into the degrees, so that 35.99999999° reads 36 and 0.0000, never
// 35 and 60.0000; a coordinate that rounds to zero takes N or E. The count of points, the limit
// and the spacing are the page's own and are not touched.

#include <array>
#include <string>
#include <string_view>

#include "calculation/CalculatorWindow.h"
#include "plan/sailing/Voyage.h"
#include "routefiles/RouteImport.h"

namespace kavinor {

struct FieldText {
    InputEdit edit;
    std::string text;
};

struct HemisphereChoice {
    HemisphereList list;
    int index;  // 0 north or east, 1 south or west
};

struct OpenedVoyage {
    // EdFnG, EdFnM, EdLnG, EdLnM (the start), EdFkG, EdFkM, EdLkG, EdLkM (the end), in that order.
    std::array<FieldText, 8> fields;
    // CBoxFnSN, CBoxLnEW, CBoxFkSN, CBoxLkEW, in that order.
    std::array<HemisphereChoice, 4> hemispheres;
    // The points between the first and the last with their names, every leg of the route with the
    // page's speed, and the names of the first point and the last.
    Voyage voyage;
};

// The coordinate (signed degrees, from -180 to 180) as the first page's degree and minute fields
// and hemisphere list hold it.
struct DegreesAndMinutesFields {
    std::string degrees, minutes;
    int hemisphere;
};
DegreesAndMinutesFields FieldsOfCoordinate(double degrees, std::string_view decimalSeparator);

// Of a route of at least two points, as ReadRoute gives one.
OpenedVoyage VoyageOfRoute(const OpenedRoute& route, std::string_view decimalSeparator);

}  // namespace kavinor
