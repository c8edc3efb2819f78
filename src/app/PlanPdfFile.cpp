#include "app/PlanPdfFile.h"

#include "plan/sailing/SailingPlan.h"

namespace kavinor {

PlanPdfOutcome WritePlanPdf(const QString& path, const SailingPlan& plan, const PlanPrintout& printout,
                            const PrintProgress& progress, const std::string& failureLead)
{
    bool stopped = false;
    const auto watched = [&](int pagesPrinted, int pageCount) {
        stopped = progress && !progress(pagesPrinted, pageCount);
        return !stopped;
    };
    std::optional<std::string> failure =
        WriteFileWhole(path, failureLead, [&](QIODevice& file) -> std::optional<std::string> {
            // The writer flushes its last page as it goes; a full disk shows in the file's state.
            if (!WritePassagePlanPdf(file, plan, printout, watched)) return "документ не сложился, прежний файл не изменён";
            return std::nullopt;
        });
    if (stopped) return {true, std::nullopt};
    return {false, std::move(failure)};
}

}  // namespace kavinor
