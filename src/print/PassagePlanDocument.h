#pragma once
// The passage plan on paper, for the bridge: A4 portrait, laid out on any paged device (a PDF
// writer, a printer). It holds, in order: the route's name; the start and the end in degrees and
// minutes; the first page's courses and distances (Kort, Sort, Klok, Slok as the first page shows
// them) or, when it stopped, the line saying so; the vertex and the composite sailing; where the
// waypoints lie; the speed, the departure, the arrival and the time en route; the legs table of the
// route sailed with each leg's time and arrival when there is a speed; the totals; the check against the shoreline; and the chart
// across the page's width. A table too long for a page goes on over the next ones with its header
// repeated, and every page says "стр. N из M" at its foot.
//
// Units: positions in degrees and minutes, courses in degrees and distances in miles to a tenth,
// times to the minute (UTC), the route page's texts with "." as the decimal point. The layout works
// in the device's own units, fonts in points. The chart paints itself into the rectangle it is
// given, in pixels of 1/96 inch: the painter is scaled from them to the device.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "passage/Passage.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

class QIODevice;

namespace kavinor {

struct SailingPlan;

using ChartPainter = std::function<void(QPainter& painter, const QRectF& target)>;

struct PlanPrintout {
    QString routeName;
    std::optional<FirstPageFigures> firstPage;
    ChartPainter chart;  // none: the plan goes without a chart
    // The lines of the check against the shoreline, under the heading "Берег" after the totals
    // with the shoreline's word that it is no chart; none: no such section.
    std::vector<std::string> landLines{};
    // For each leg of the route sailed, whether it lies over land (LegsOverLand): its row is printed
    // bold with kLegOverLandMark after its number, for a printer without colour.
    std::vector<bool> legsOverLand{};
};

inline constexpr const char* kLegOverLandMark = "*";
// Under the legs when a row is marked.
inline constexpr const char* kLegsOverLandNoteText = "* — плавание проходит по суше по данным береговой линии";

// Told after each page is printed: the pages printed so far and the pages in all. It answers
// false to stop the printing there; it may let the window go on painting meanwhile.
using PrintProgress = std::function<bool(int pagesPrinted, int pageCount)>;

// Sets the device to A4 portrait and prints the plan on it; the number of pages, or none when the
// device cannot be painted on or the progress stopped it (the pages printed before then stay on
// the device: the caller discards them).
std::optional<int> PrintPassagePlan(QPagedPaintDevice& device, const SailingPlan& plan, const PlanPrintout& printout,
                                    const PrintProgress& progress = {});

// The plan printed as a PDF document onto the device, titled with the route's name; false when it
// could not be laid out or the progress stopped it.
bool WritePassagePlanPdf(QIODevice& device, const SailingPlan& plan, const PlanPrintout& printout,
                         const PrintProgress& progress = {});

}  // namespace kavinor
