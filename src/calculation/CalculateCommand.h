#pragma once
// The Calculate command: one click of the calculate button.
//
// It reads the passage from the window, works out the differences, the great circle, the rhumb
// line and the intermediate points in that order, and writes each result (text, then hint) the
// moment it is stored, before the next value is computed. It catches nothing: a rejected text
// or a floating-point fault leaves the command at once, every write before it stays and nothing
// after it happens. Reports of the mathematics functions go to the notice sink and the command
// goes on.

#include <vector>

#include "calculation/CalculatorWindow.h"
#include "calculation/IntermediatePoints.h"

namespace kavinor {

// What a completed run worked out, for whoever shows the passage beyond the fields and the
// table (the chart). Angles in signed decimal degrees, distances in nautical miles. Ln is the
// start longitude as typed; the end lies at Ln + DL.
struct PassageSolution {
    double Fn, Ln, Fk, Lk;
    double DL;
    double L0, K0, Kort, Sort;
    double Klok, Slok;
    // The count of intermediate points as read, and the rows of the table, row 1 first.
    int NPts;
    std::vector<IntermediatePoint> points;
};

// Returns only when the command ran to its end.
PassageSolution RunCalculateCommand(CalculatorWindow& window);

// The start and the end as the command reads them, signed degrees, the longitudes as typed.
struct PassageEnds {
    double Fn, Ln, Fk, Lk;
};

// The command's first reads: the twelve coordinate controls in their order, with its conversion
// errors. Nothing is written.
PassageEnds ReadPassageEnds(const CalculatorWindow& window);

// The command's read of the number of intermediate points, with its conversion error and its
// refusal of more than kMaxIntermediatePoints.
int ReadPointCount(const CalculatorWindow& window);

}  // namespace kavinor
