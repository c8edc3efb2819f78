#include "app/PlanPdfFile.h"

#include <QSaveFile>

#include "plan/SailingPlan.h"

namespace kavinor {

namespace {

std::string WriteFailure(const QString& path, const std::string& why)
{
    return "Не удалось записать план перехода в файл «" + path.toStdString() + "»: " + why;
}

}  // namespace

std::optional<std::string> WritePlanPdf(const QString& path, const SailingPlan& plan, const PlanPrintout& printout)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure(path, "файл нельзя создать (" + file.errorString().toStdString() + ")");
    if (!WritePassagePlanPdf(file, plan, printout)) {
        file.cancelWriting();
        return WriteFailure(path, "документ не сложился, прежний файл не изменён");
    }
    // The writer flushes its last page as it goes; a full disk shows in the file's state.
    if (!file.commit())
        return WriteFailure(path, "запись не завершена (" + file.errorString().toStdString() + "), прежний файл не изменён");
    return std::nullopt;
}

}  // namespace kavinor
