/*
 * Turns a window-modal QProgressDialog into the PrintProgress callback the printing calls after
 * each page: each call sets the maximum, fills %1 and %2 of the label, moves the bar and answers
 * whether stop was pressed.
 */
#include "app/PlanPrintProgress.h"

#include "app/ApplicationTitle.h"

namespace kavinor {

PlanPrintProgress::PlanPrintProgress(QWidget& opener, const char* label)
    : dialog_(opener.window()), label_(QString::fromUtf8(label))
{
    dialog_.setWindowTitle(QString::fromUtf8(kApplicationTitle));
    dialog_.setCancelButtonText(QString::fromUtf8(kStopButtonText));
    // Modal, so that setValue lets the window paint while the plan is printed.
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(kShownAfterMilliseconds);
    // With these off, reaching the last page neither resets nor hides the dialog, so wasCanceled
    // is still read afterwards.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
}

PrintProgress PlanPrintProgress::Progress()
{
    return [this](int pagesPrinted, int pageCount) {
        dialog_.setMaximum(pageCount);
        dialog_.setLabelText(label_.arg(pagesPrinted).arg(pageCount));
        dialog_.setValue(pagesPrinted);
        return !dialog_.wasCanceled();
    };
}

}  // namespace kavinor
