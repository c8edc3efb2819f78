/*
 * Edits a Voyage by row: row k stands for via[k] and legs[k], the leg arriving there, and the last
 * row stands for the end and the final leg. Each edit changes via, legs and, when names are held,
 * viaNames together, so the three stay aligned index by index. The row readers use those same
 * indices. MiddleOfLeg finds the midpoint of a leg along its great circle or rhumb line.
 */
#include "plan/sailing/VoyageEditing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sphere/GreatCircleArc.h"
#include "sphere/SphereAngles.h"
#include "sphere/SphereRhumbLine.h"

namespace kavinor {
namespace {

auto ViaAt(Voyage& voyage, std::size_t row) { return voyage.via.begin() + static_cast<std::ptrdiff_t>(row); }
auto LegAt(Voyage& voyage, std::size_t row) { return voyage.legs.begin() + static_cast<std::ptrdiff_t>(row); }
auto NameAt(Voyage& voyage, std::size_t row) { return voyage.viaNames.begin() + static_cast<std::ptrdiff_t>(row); }
// A voyage none of whose via-points came from a file holds no names to keep with them.
bool ViaPointsNamed(const Voyage& voyage) { return !voyage.viaNames.empty(); }

}  // namespace

// There is one row for each leg, which is one per via-point plus one for the end.
std::size_t VoyageRowCount(const Voyage& voyage) { return voyage.via.size() + 1; }

bool IsEndRow(const Voyage& voyage, std::size_t row) { return row == voyage.via.size(); }

GeoPosition RowPosition(const Voyage& voyage, std::size_t row, const GeoPosition& end)
{
    return row < voyage.via.size() ? voyage.via[row] : end;
}

GeoPosition RowDeparture(const Voyage& voyage, std::size_t row, const GeoPosition& start)
{
    // Row 0 departs from the start, and so does any row past the end row.
    return row == 0 || row > voyage.via.size() ? start : voyage.via[row - 1];
}

std::string RowName(const Voyage& voyage, std::size_t row)
{
    if (row == voyage.via.size()) return voyage.endName;
    return row < voyage.viaNames.size() ? voyage.viaNames[row] : std::string();
}

std::optional<std::size_t> InsertViaPoints(Voyage& voyage, std::size_t afterRow, const std::vector<GeoPosition>& points)
{
    // Returns where the first new point lands. It returns nothing for a row past the end's or an
    // empty list.
    if (afterRow > voyage.via.size() || points.empty()) return std::nullopt;
    // After the end's row is before the end.
    const std::size_t first = std::min(afterRow + 1, voyage.via.size());
    // The leg split is the one that arrives where the new points end: the row at `first`.
    const VoyageLeg split = voyage.legs[first];
    voyage.via.insert(ViaAt(voyage, first), points.begin(), points.end());
    voyage.legs.insert(LegAt(voyage, first), points.size(), split);
    if (ViaPointsNamed(voyage)) voyage.viaNames.insert(NameAt(voyage, first), points.size(), std::string());
    return first;
}

bool DeleteViaPoint(Voyage& voyage, std::size_t row)
{
    if (row >= voyage.via.size()) return false;
    voyage.via.erase(ViaAt(voyage, row));
    // The leg that arrived at the deleted point goes with it, so the following leg now runs from
    // the previous point.
    voyage.legs.erase(LegAt(voyage, row));
    if (ViaPointsNamed(voyage)) voyage.viaNames.erase(NameAt(voyage, row));
    // Without via-points the voyage is the first page's passage again, whatever its last leg was.
    if (voyage.via.empty()) voyage.legs = {VoyageLeg{}};
    return true;
}

bool MoveViaPointUp(Voyage& voyage, std::size_t row)
{
    if (row == 0 || row >= voyage.via.size()) return false;
    std::swap(voyage.via[row], voyage.via[row - 1]);
    // Swapping legs together with points keeps each leg with the point it arrives at.
    std::swap(voyage.legs[row], voyage.legs[row - 1]);
    if (ViaPointsNamed(voyage)) std::swap(voyage.viaNames[row], voyage.viaNames[row - 1]);
    return true;
}

// For the last via-point, row + 1 is the end row, which MoveViaPointUp refuses.
bool MoveViaPointDown(Voyage& voyage, std::size_t row) { return MoveViaPointUp(voyage, row + 1); }

bool SetViaPoint(Voyage& voyage, std::size_t row, const GeoPosition& position)
{
    if (row >= voyage.via.size()) return false;
    voyage.via[row] = position;
    return true;
}

bool SetLegSailing(Voyage& voyage, std::size_t row, LegSailing sailing)
{
    // Unlike the via-point setters, this accepts the end row, which holds the last leg.
    if (row >= voyage.legs.size()) return false;
    voyage.legs[row].sailing = sailing;
    return true;
}

bool SetLegSpeed(Voyage& voyage, std::size_t row, std::optional<double> speedKnots)
{
    if (row >= voyage.legs.size()) return false;
    voyage.legs[row].speedKnots = speedKnots;
    return true;
}

Voyage Reversed(const Voyage& voyage)
{
    Voyage reversed;
    reversed.via.assign(voyage.via.rbegin(), voyage.via.rend());
    // The legs in reverse order, each between the same two points.
    reversed.legs.assign(voyage.legs.rbegin(), voyage.legs.rend());
    reversed.viaNames.assign(voyage.viaNames.rbegin(), voyage.viaNames.rend());
    reversed.startName = voyage.endName;
    reversed.endName = voyage.startName;
    return reversed;
}

GeoPosition MiddleOfLeg(const GeoPosition& from, const GeoPosition& to, LegSailing sailing)
{
    if (sailing == LegSailing::RhumbLine) return RhumbLineMiddle(from, to);
    // std::remainder brings the difference into -180 to 180, so the leg takes the short way round:
    // going from longitude 170 to -170 gives 20, not -340.
    const double DL = std::remainder(to.longitude - from.longitude, 360.0);
    if (const std::optional<GreatCircleArc> arc = GreatCircleArc::Between(from, to, DL)) {
        const GeoPosition middle = arc->PointAtFraction(0.5L);
        return {middle.latitude, LongitudeWithinHalfTurn(middle.longitude)};
    }
    // When no arc is formed, this falls back to the mean latitude and half the difference of
    // longitude.
    return {(from.latitude + to.latitude) / 2.0, LongitudeWithinHalfTurn(from.longitude + DL / 2.0)};
}

}  // namespace kavinor
