#pragma once
// What the window's tests share: a recorder in place of the message boxes, and a main window as
// the program creates it.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../TypedPassages.h"
#include "app/MessageBoxes.h"
#include "app/Unit1.h"

// Readable failures for Qt's values.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace kavinor {

class RecordingBoxes : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest& request) override { shown.push_back(request); }
    std::vector<MessageBoxRequest> shown;
};

// A control of a page found by its name, as the page names it; a name it lacks fails the test.
template <typename Widget>
Widget* Control(const QWidget& page, const char* name)
{
    auto* control = page.findChild<Widget*>(QString::fromUtf8(name));
    if (control == nullptr) throw std::logic_error(std::string("no control named ") + name);
    return control;
}

inline QString ExecutableFileName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

class FormTest : public testing::Test {
protected:
    void ShowActive()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void Click() { QTest::mouseClick(form.Button1, Qt::LeftButton); }
    // The passage typed into the first page's controls, as the navigator would.
    void Type(const TypedPassage& passage)
    {
        form.EdFnG->setText(passage.fnDegrees);
        form.EdFnM->setText(passage.fnMinutes);
        form.CBoxFnSN->setCurrentIndex(passage.fnHemisphere);
        form.EdLnG->setText(passage.lnDegrees);
        form.EdLnM->setText(passage.lnMinutes);
        form.CBoxLnEW->setCurrentIndex(passage.lnHemisphere);
        form.EdFkG->setText(passage.fkDegrees);
        form.EdFkM->setText(passage.fkMinutes);
        form.CBoxFkSN->setCurrentIndex(passage.fkHemisphere);
        form.EdLkG->setText(passage.lkDegrees);
        form.EdLkM->setText(passage.lkMinutes);
        form.CBoxLkEW->setCurrentIndex(passage.lkHemisphere);
        form.EdNPts->setText(passage.points);
    }

    RecordingBoxes boxes;
    ScopedMessageBoxShower recording{boxes};
    TForm1 form;
};

// Picks the filter as the user does, with the arrow keys on the list of types.
inline void ChooseFilter(QFileDialog& dialog, const QString& filter)
{
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    const int wanted = types->findText(filter);
    ASSERT_GE(wanted, 0) << filter.toStdString();
    while (types->currentIndex() != wanted)
        QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

// Types the name over what the dialog proposes and presses Return.
inline void TypeAndSave(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // QTest types ASCII keys only; the name goes in as one piece of typing.
    edit->insert(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace kavinor
