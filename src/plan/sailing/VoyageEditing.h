#pragma once
// The voyage edited as the route page's table "Пункты рейса" edits it: row k (from 0) is via-point
// k with the leg that arrives at it, the last row (row via.size()) the leg to the end, which stays
// last. A row keeps its point, its point's name and its leg when rows around it come and go or it
// moves; a point added has no name, and a point deleted takes its name away.
//
// Every edit keeps legs.size() == via.size() + 1 and answers false, changing nothing, for a row
// it cannot act on.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plan/sailing/Voyage.h"
#include "sphere/GeoPosition.h"

namespace kavinor {

// The number of rows: one a via-point, and the end's.
std::size_t VoyageRowCount(const Voyage& voyage);
bool IsEndRow(const Voyage& voyage, std::size_t row);

// The point that row `row` arrives at, between the voyage's start and end: its via-point, or the
// end on the last row.
GeoPosition RowPosition(const Voyage& voyage, std::size_t row, const GeoPosition& end);
// The point the leg of row `row` leaves: the start on row 0, else the via-point before.
GeoPosition RowDeparture(const Voyage& voyage, std::size_t row, const GeoPosition& start);
// The name the point of row `row` came with from a route file: its via-point's, or the end's on the
// last row; empty when it has none.
std::string RowName(const Voyage& voyage, std::size_t row);

// New via-points after the row (before the end when the row is the end's), in order. The leg
// they split is sailed as it was: each new leg takes its sailing and speed. Answers the row of
// the first new point.
std::optional<std::size_t> InsertViaPoints(Voyage& voyage, std::size_t afterRow, const std::vector<GeoPosition>& points);
// The via-point of the row goes, and the legs to it and from it become one, sailed as the leg
// from it was (the next row's).
bool DeleteViaPoint(Voyage& voyage, std::size_t row);
// The via-point of the row with its leg changes places with the row before (up) or after
// (down); the end's row stays last.
bool MoveViaPointUp(Voyage& voyage, std::size_t row);
bool MoveViaPointDown(Voyage& voyage, std::size_t row);

bool SetViaPoint(Voyage& voyage, std::size_t row, const GeoPosition& position);
bool SetLegSailing(Voyage& voyage, std::size_t row, LegSailing sailing);
// None: the page's speed.
bool SetLegSpeed(Voyage& voyage, std::size_t row, std::optional<double> speedKnots);

// The voyage sailed the other way, from the end to the start: the via-points with their names in
// reverse order, the start's and the end's names changing places, leg k of the reversed voyage the
// old leg n - k (n the number of via-points), so that each leg keeps its sailing and speed between
// the same two points. Reversing twice gives the voyage back.
Voyage Reversed(const Voyage& voyage);

// Where a point added between two is proposed, for the navigator to type over: the middle of the
// leg as it is sailed, on its great circle or its rhumb line (the shorter way round), so that the
// voyage is no longer for it. Its longitude within -180 to 180, 180 for either. Between coincident
// or opposite points, where a great circle has no middle, half-way along the latitude and the
// longitude.
GeoPosition MiddleOfLeg(const GeoPosition& from, const GeoPosition& to, LegSailing sailing);

}  // namespace kavinor
