#pragma once
// The printed plan on a printer. The plan is first written to a PDF of our own in a temporary
// folder, whole or not at all, under the progress and its stop (PlanPdfFile.h); only a whole plan is
// then handed to the print system as one job, with the printer, the copies, the sides, the sheet
// and the pages the print dialog chose. A plan stopped half-way reaches no printer and leaves no
// file behind; so does one the print system refuses, which the box then explains.

#include <optional>
#include <string>

#include "app/PlanPdfFile.h"
#include "print/PrintSystem.h"

class QPrinter;

namespace kavinor {

struct SailingPlan;

// The Russian texts of the boxes when nothing was printed: the plan could not be written for the
// printer (the file in «» and why follow), or the print system refused it (its own words in «»).
inline constexpr const char* kPlanNotSpooledLead = "План перехода не напечатан: не удалось записать его";
inline constexpr const char* kPlanRefusedText = "План перехода не напечатан: система печати не приняла задание: «%1»";

// What the print dialog chose, as a job for the print system. The plan is laid out A4 portrait: a
// printer set to print both sides at its own choice turns the sheets about their long edge.
PrintJob PrintJobOf(const QPrinter& printer);

// Writes the plan, then hands it over; `stopped` when the progress stopped it (nothing printed,
// nothing to say), else the box's text when nothing was printed.
PlanPdfOutcome PrintPlanOnPrinter(const PrintJob& job, const SailingPlan& plan, const PlanPrintout& printout,
                                  PrintSystem& printSystem, const PrintProgress& progress = {});

}  // namespace kavinor
