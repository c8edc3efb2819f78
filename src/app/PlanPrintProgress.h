#pragma once
// The progress of a passage plan going to paper or to a PDF file: a dialog modal to the window it
// is opened from, shown when the plan looks to take more than half a second, with the page reached and a button
// that stops the printing. While it is shown the window goes on painting, and takes no input.

#include <QProgressDialog>

#include "print/PassagePlanDocument.h"

namespace kavinor {

class PlanPrintProgress {
public:
    // The label is a Russian text with %1 for the page printed and %2 for the pages in all.
    PlanPrintProgress(QWidget& opener, const char* label);

    // What the printing tells after each page; it answers false once the navigator has stopped it.
    PrintProgress Progress();

    static constexpr const char* kStopButtonText = "Отмена";
    static constexpr int kShownAfterMilliseconds = 500;

private:
    QProgressDialog dialog_;
    QString label_;
};

}  // namespace kavinor
