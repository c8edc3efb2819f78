// The window with the keyboard alone: the focus after a message box, the tab order through the
// pages, the page-switching keys, and the taskbar name.

#include <QAbstractButton>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "app/Application.h"
#include "GuiTestSupport.h"

namespace kavinor {
namespace {

// The tab bar stands for the page control it belongs to.
QString FocusedName()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) return "(none)";
    if (qobject_cast<QTabBar*>(focused) != nullptr) return focused->parentWidget()->objectName();
    return focused->objectName();
}

// How a person closes a real message box.
struct BoxClosing {
    // Used as the name suffix of each instantiated test, so it must hold only characters allowed
    // in test names.
    const char* name;
    std::function<void(QMessageBox&)> close;
};

const BoxClosing kBoxClosings[] = {
    {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
    {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    {"MouseOnOk", [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); }},
};

// Unlike FormTest this fixture installs no recording shower, so the calculation raises real
// QMessageBox windows that the timer below must close.
class BoxFocusTest : public testing::TestWithParam<BoxClosing> {
protected:
    // Closes every real box, the way the test says, as soon as it is up and active.
    void StartClosingBoxes()
    {
        // A box's own modal loop blocks the keypress below until it closes; the timer fires inside
        // that loop every 10 ms.
        closer_.setInterval(10);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Acts only once the box is visible and active, so the keys reach it; earlier ticks
            // return and try again.
            if (box == nullptr || !box->isVisible() || QApplication::activeWindow() != box) return;
            // Caption and modality are recorded before the box is closed, in the order the boxes
            // appear.
            captions.push_back(box->windowTitle());
            modalities.push_back(box->windowModality());
            GetParam().close(*box);
        });
        closer_.start();
    }

    void ShowActive()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TForm1 form;
    std::vector<QString> captions;
    std::vector<Qt::WindowModality> modalities;

private:
    QTimer closer_;
};

TEST_P(BoxFocusTest, TheWindowIsActiveAgainWithTheFocusOnTheButton)
{
    ShowActive();
    // Equal latitudes: the exception box. An end at 90 S: the log's notice, then the exception box.
    StartClosingBoxes();
    // EdFnG is set to 42 before each case, so the second case differs only by its own edit.
    const std::pair<QLineEdit*, const char*> failures[] = {{form.EdFnG, "-27"}, {form.EdFkG, "90"}};
    for (const auto& [edit, text] : failures) {
        form.EdFnG->setText("42");
        edit->setText(text);
        form.Button1->setFocus();
        QTest::keyClick(form.Button1, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Once the boxes are closed, the form must be active again with the focus back on the
        // button.
        EXPECT_EQ(QApplication::activeWindow(), &form) << text;
        EXPECT_EQ(FocusedName(), "Button1") << text;
    }
    // One box for the first case and two for the second; the middle one carries the executable's
    // file name.
    EXPECT_EQ(captions, (std::vector<QString>{"ZALT'S KAVINOR v1.3", ExecutableFileName(), "ZALT'S KAVINOR v1.3"}));
    for (Qt::WindowModality modality : modalities) EXPECT_EQ(modality, Qt::ApplicationModal);

    // Corrected, the next Return on the button calculates.
    form.EdFkG->setText("27");
    // The focus is still on Button1, so this Return presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.EdSlok->text(), "5256.944875");
}

// The generator names each instance after its closing, as in
// ClosedBy/BoxFocusTest.TheWindowIsActiveAgainWithTheFocusOnTheButton/Return.
INSTANTIATE_TEST_SUITE_P(ClosedBy, BoxFocusTest, testing::ValuesIn(kBoxClosings),
                         [](const testing::TestParamInfo<BoxClosing>& info) { return info.param.name; });

using KeyboardTest = FormTest;

TEST_F(KeyboardTest, TabLeavesTheTablesOfTheChartPage)
{
    ShowActive();
    // One calculation runs before the chart page is opened.
    Click();
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.EllipsoidTable->setFocus();
    // Each key, sent from the table, must leave it for a widget on the same page or for the tab
    // bar.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        form.EllipsoidTable->setFocus();
        QTest::keyClick(form.EllipsoidTable, key);
        EXPECT_NE(QApplication::focusWidget(), form.EllipsoidTable) << key;
        EXPECT_TRUE(form.TabSheet2->isAncestorOf(QApplication::focusWidget()) ||
                    FocusedName() == "PageControl1")
            << FocusedName().toStdString();
    }
    // Round the page and back to the tab bar, never stuck.
    form.EllipsoidTable->setFocus();
    QStringList walked;
    // At most 8 steps, stopping early on the tab bar; the names walked go into the failure
    // message.
    for (int step = 0; step < 8 && FocusedName() != "PageControl1"; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << FocusedName();
    }
    EXPECT_EQ(FocusedName(), "PageControl1") << walked.join(", ").toStdString();
}

struct PageKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // +1 for the next page and -1 for the previous one.
    int step;
};

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysSwitchPagesFromAnywhere)
{
    const PageKey keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    ShowActive();
    Click();
    const int pages = form.PageControl1->count();
    // A widget of each page that takes the keys, the first page's edit and table included.
    const auto focusOnPage = [&](int page) -> QWidget* {
        QWidget* sheet = form.PageControl1->widget(page);
        if (sheet == form.TabSheet1) return form.SGPointTable;
        if (sheet == form.TabSheet2) return form.EllipsoidTable;
        return sheet->nextInFocusChain();
    };
    for (const PageKey& key : keys)
        for (int page = 0; page < pages; ++page) {
            form.PageControl1->setCurrentIndex(page);
            // On the first page the loop starts from EdFnG; its table is checked once more after
            // the loop.
            QWidget* focused = page == 0 ? static_cast<QWidget*>(form.EdFnG) : focusOnPage(page);
            focused->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
            // Wraps both ways: with 3 pages, Ctrl+Shift+Tab from page 0 expects (0 - 1 + 3) % 3 =
            // 2, and Ctrl+Tab from page 2 expects (2 + 1 + 3) % 3 = 0.
            EXPECT_EQ(form.PageControl1->currentIndex(), (page + key.step + pages) % pages)
                << key.name << " from page " << page;
        }
    form.PageControl1->setCurrentIndex(0);
    form.SGPointTable->setFocus();
    QTest::keyClick(form.SGPointTable, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl1->currentIndex(), 1);
}

TEST_F(KeyboardTest, PagesTakeTheRoomOfALargerWindowAndTheFirstPageKeepsItsGeometry)
{
    ShowActive();
    const QRect table = form.SGPointTable->geometry();
    const QRect button = form.Button1->geometry();
    form.resize(1000, 700);
    QCoreApplication::processEvents();
    // The window grows by 313 x 340 (687 x 360 to 1000 x 700), and the page control grows by
    // exactly that from 673 x 345 while keeping its origin at (8, 8).
    EXPECT_EQ(form.PageControl1->geometry(), QRect(8, 8, 673 + 313, 345 + 340));
    // The first page's table and button do not move or stretch.
    EXPECT_EQ(form.SGPointTable->geometry(), table);
    EXPECT_EQ(form.Button1->geometry(), button);
    EXPECT_FALSE(form.FormScrollArea->horizontalScrollBar()->isVisible());

    form.showMaximized();
    QCoreApplication::processEvents();
    // Margins of 14 in all: the page control starts at 8, and 687 - (8 + 673) leaves 6 on the
    // right.
    EXPECT_EQ(form.PageControl1->width(), form.width() - 14);
    EXPECT_GT(form.PageControl1->width(), 673);

    form.showNormal();
    // Back to the designed size, the page control returns to its designed rectangle.
    form.resize(687, 360);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.PageControl1->geometry(), QRect(8, 8, 673, 345));
}

TEST_F(KeyboardTest, TheTaskbarShowsTheApplicationTitle)
{
    // The icon text and the window title are set separately, and the test expects them to differ.
    EXPECT_EQ(form.windowIconText(), "ZALT'S KAVINOR v1.3");
    EXPECT_EQ(form.windowTitle(), "ZALT's KAVINOR - v1.4 release - 17.10.2001");
}

}  // namespace
}  // namespace kavinor
