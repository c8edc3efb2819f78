#pragma once
// The printed passage plan written to a PDF file (QPdfWriter), A4 as the printer would have it,
// titled with the route's name. Like a route file it is written whole or not at all: it goes to a
// temporary file beside the target, which replaces the target only once every byte is on disk, so
// that a plan the navigator stops half-way leaves no file, and a file that was there as it was.

#include <QString>
#include <optional>
#include <string>

#include "files/WholeFile.h"
#include "print/PassagePlanDocument.h"

namespace kavinor {

struct SailingPlan;

struct PlanPdfOutcome {
    bool stopped = false;                // the progress stopped it: nothing written, nothing to say
    std::optional<std::string> failure;  // the Russian text of the message box when nothing was written
};

// The box's text begins with the lead, then names the file and says why.
PlanPdfOutcome WritePlanPdf(const QString& path, const SailingPlan& plan, const PlanPrintout& printout,
                            const PrintProgress& progress = {}, const std::string& failureLead = kPlanNotWrittenLead);

}  // namespace kavinor
