#pragma once
// The passage the pages beyond the first show (the chart, the ellipsoid table, the route page and
// kavinor-route): its start and end, its great circle on the sphere, the great circle's waypoints
// between them, and the four figures of the first page.
//
// When the Calculate command completes, the waypoints are the table's rows and the figures the
// first page's. Where the table's rows are wrong (a great circle through the poles: a difference
// of longitude of 180 degrees, an end at a pole) the waypoints come from the great circle itself.
// When the command stops with a floating-point fault after it has read the four positions (a
// passage along a parallel, from the equator, along a meridian with points), the passage is
// worked out from the positions alone: the waypoints at the table's equal longitude steps, or
// along the meridians at equal distances, and the figures those of the sphere. The first page
// keeps its failure and its box; the passage's note says in Russian why it stopped.
//
// Degrees, signed, north and east positive; miles.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculation/CalculateCommand.h"
#include "platform/Exceptions.h"
#include "sphere/GeoPosition.h"
#include "sphere/GreatCircleArc.h"

namespace kavinor {

struct Passage {
    GeoPosition start;  // the longitudes as typed
    GeoPosition end;
    double DL;  // east positive, from -180 to 180
    GreatCircleArc greatCircle;
    // The intermediate points asked for, and the waypoints of the great circle between the start
    // and the end in order, their longitudes in range; a pole the passage runs over is one more.
    int pointCount;
    std::vector<GeoPosition> points;
    // The initial course and length of the great circle, the course and length of the rhumb line.
    double Kort, Sort, Klok, Slok;
    // One line when the first page stopped and the passage was worked out from its ends; else empty.
    std::string note;
};

struct PassageOutcome {
    std::optional<Passage> passage;
    // Without a passage: why, in one line.
    std::string noPassage;
    // False when the click stopped before it had read the four positions.
    bool positionsRead = true;
    // The exception box's text when the click stopped, else empty.
    std::string boxText;
};

// The first page's four results, as its fields show them.
struct FirstPageFigures {
    double Kort, Sort, Klok, Slok;
};
// None when the first page stopped and the passage was worked out from its ends.
std::optional<FirstPageFigures> FirstPageFiguresOf(const Passage& passage);

// The passage of a completed command.
PassageOutcome PassageOfSolution(const PassageSolution& solution);

// The passage after the command stopped with this exception, from the window the command read.
PassageOutcome PassageAfterStop(const CalculatorWindow& window, const Exception& stop);

// A click: runs the command on the window and shows the passage either way, the one worked out
// from the positions when the command stopped, then passes the command's exception on.
void CalculateThenShowPassage(CalculatorWindow& window, const std::function<void(const PassageOutcome&)>& show);

// The click's passage, the command's exception not passed on.
PassageOutcome WorkOutPassage(CalculatorWindow& window);

// The great circle's waypoints for a count of intermediate points: at equal steps of longitude,
// or, along the meridians, at equal distances with a pole crossed between them.
std::vector<GeoPosition> GreatCircleWaypoints(const GreatCircleArc& arc, int pointCount);

}  // namespace kavinor
