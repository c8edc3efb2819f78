#pragma once
// The main window of the navigator's calculator: the start and end positions of a passage, the
// number of intermediate points, the calculate button, the thirteen results and the table of
// intermediate points. Unit1.ui describes the controls; the window computes nothing itself, its
// button runs the Calculate command on it.

#include <QMainWindow>
#include <iterator>
#include <string>

#include "app/RoutePage.h"
#include "calculation/CalculateCommand.h"
#include "calculation/CalculatorWindow.h"
#include "passage/Passage.h"
#include "platform/MathFunctions.h"
#include "ui_Unit1.h"

namespace kavinor {

class TForm1 : public QMainWindow, public Ui::TForm1, public CalculatorWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField field, std::string_view text) override;
    void SetFieldHint(ResultField field, std::string_view hint) override;
    void SetPointTableRowCount(int count) override;
    void SetPointTableCell(int column, int row, std::string_view text) override;

    // The third page, "Маршрут".
    RoutePage* RoutePlanPage = nullptr;

public slots:
    // The click of the calculate button.
    void Button1Click();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyDescriptionBeyondUi();
    void ConnectKeyboard();
    // To the next page (step 1) or the one before (-1), round from the last to the first.
    void TurnPage(int step);
    // The chart, the ellipsoid table and the route page after a click: the passage worked out, or
    // the line saying why there is none.
    void ShowPassageOnOtherPages(const PassageOutcome& outcome);
    // The ellipsoid table's columns and the choice of chart.
    void SetUpChartPage();
    // "Обратный рейс": the start's fields and hemispheres change places with the end's, as typed,
    // so that reversing twice gives back the passage to the last digit.
    void SwapStartAndEnd();
    // The first page's fields and hemispheres as a route opened from a file gives them.
    void WriteOpenedEnds(const OpenedVoyage& opened);

    // The controls the Calculate command reads and writes, found by name once.
    QLineEdit* inputEdits_[std::size(kInputEdits)] = {};
    QComboBox* hemisphereLists_[std::size(kHemisphereLists)] = {};
    QLineEdit* resultFields_[std::size(kResultFields)] = {};

    QSize designedViewportSize_;
    QSize designedClientAreaSize_;
    QSize designedPagesSize_;

    // The mathematics functions report in their box for as long as the window lives.
    ScopedNoticeSink noticeSink_;
};

// The one main window, while it exists.
extern TForm1* Form1;

}  // namespace kavinor
