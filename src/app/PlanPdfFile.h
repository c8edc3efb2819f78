#pragma once
// The printed passage plan written to a PDF file (QPdfWriter), A4 as the printer would have it,
// titled with the route's name. Like a route file it is written whole or not at all: it goes to a
// temporary file beside the target, which replaces the target only once every byte is on disk.

#include <QString>
#include <optional>
#include <string>

#include "print/PassagePlanDocument.h"

namespace kavinor {

struct SailingPlan;

// The Russian text of the message box when nothing was written.
std::optional<std::string> WritePlanPdf(const QString& path, const SailingPlan& plan, const PlanPrintout& printout);

}  // namespace kavinor
