#include "app/PlanPdfFile.h"

#include "plan/SailingPlan.h"
#include "route/WholeFile.h"

namespace kavinor {

std::optional<std::string> WritePlanPdf(const QString& path, const SailingPlan& plan, const PlanPrintout& printout)
{
    return WriteFileWhole(path, kPlanNotWrittenLead, [&](QIODevice& file) -> std::optional<std::string> {
        // The writer flushes its last page as it goes; a full disk shows in the file's state.
        if (!WritePassagePlanPdf(file, plan, printout)) return "документ не сложился, прежний файл не изменён";
        return std::nullopt;
    });
}

}  // namespace kavinor
