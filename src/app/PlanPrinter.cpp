#include "app/PlanPrinter.h"

#include <QDir>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include "plan/sailing/SailingPlan.h"

namespace kavinor {

namespace {

// Qt's print dialog keeps what its CUPS pages set (pages typed as a list, pages per sheet, the
// printer's own settings) on the printer's engine under this key, as a list of names and values.
constexpr auto kDialogCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

PrintSides SidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return PrintSides::OneSided;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: return PrintSides::TwoSidedLongEdge;
    case QPrinter::DuplexShortSide: return PrintSides::TwoSidedShortEdge;
    }
    return PrintSides::OneSided;
}

}  // namespace

PrintJob PrintJobOf(const QPrinter& printer)
{
    PrintJob job;
    job.printer = printer.printerName().toStdString();
    job.title = printer.docName().toStdString();
    job.copies = printer.copyCount();
    job.collateCopies = printer.collateCopies();
    job.sides = SidesOf(printer.duplex());
    job.media = printer.pageLayout().pageSize().key().toStdString();
    if (printer.printRange() == QPrinter::PageRange) job.pageRanges = printer.pageRanges().toString().toStdString();
    const QStringList options = printer.printEngine()->property(kDialogCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        job.systemOptions.emplace_back(options[i].toStdString(), options[i + 1].toStdString());
    return job;
}

PlanPdfOutcome PrintPlanOnPrinter(const PrintJob& job, const SailingPlan& plan, const PlanPrintout& printout,
                                  PrintSystem& printSystem, const PrintProgress& progress)
{
    // The folder and all in it go when it does, whatever happens to the job.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kavinor-print-XXXXXX"));
    if (!folder.isValid())
        return {false, std::string(kPlanNotSpooledLead) + ": временная папка не создана (" +
                           folder.errorString().toStdString() + ")"};
    const QString path = folder.filePath(QStringLiteral("plan.pdf"));
    PlanPdfOutcome written = WritePlanPdf(path, plan, printout, progress, kPlanNotSpooledLead);
    if (written.stopped || written.failure) return written;
    if (const std::optional<std::string> refused = printSystem.PrintFile(path.toStdString(), job))
        return {false, QString::fromUtf8(kPlanRefusedText).arg(QString::fromStdString(*refused)).toStdString()};
    return {};
}

}  // namespace kavinor
