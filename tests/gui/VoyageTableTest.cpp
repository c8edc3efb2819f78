// The route page's table "Пункты рейса": points added, pasted, typed over, moved and deleted from
// the keyboard, refusals that change nothing, and "Обратный рейс", which swaps the first page's
// start and end, and given twice gives the voyage and the first page back.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <vector>

#include "GuiTestSupport.h"

namespace kavinor {
namespace {

class VoyageTableTest : public FormTest {
protected:
    RoutePage& Page() { return *form.RoutePlanPage; }
    QTableView& View() { return *Control<QTableView>(Page(), "VoyageTable"); }
    QString Cell(int row, int column)
    {
        const QAbstractItemModel& model = *View().model();
        return model.data(model.index(row, column)).toString();
    }
    bool Type(int row, int column, const char* text)
    {
        QAbstractItemModel& model = *View().model();
        return model.setData(model.index(row, column), QString::fromUtf8(text), Qt::EditRole);
    }
    QString Refusal() { return Page().VoyagePoints().RefusalText(); }
    void Select(int row) { View().setCurrentIndex(View().model()->index(row, 0)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&View(), key, modifiers); }
    void Paste(const char* text)
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // From Yokohama to San Francisco, the page on its voyage's table with the focus in it.
    void OpenVoyage()
    {
        FormTest::Type(kYokohamaToSanFrancisco);
        Click();
        form.PageControl1->setCurrentWidget(&Page());
        Control<QTabWidget>(Page(), "RouteTables")->setCurrentIndex(1);
        ShowActive();
        View().setFocus();
    }
    std::vector<double> Latitudes() const
    {
        std::vector<double> latitudes;
        for (const GeoPosition& point : form.RoutePlanPage->CurrentVoyage().via) latitudes.push_back(point.latitude);
        return latitudes;
    }
};

TEST_F(VoyageTableTest, PointsAddedPastedTypedMovedAndDeletedFromTheKeyboard)
{
    OpenVoyage();
    int changes = 0;
    QObject::connect(&Page(), &RoutePage::VoyageChanged, [&](const Voyage&) { ++changes; });
    ASSERT_EQ(View().model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "Конец");
    EXPECT_EQ(Cell(0, 1), "37°48.00′ N");
    EXPECT_EQ(Cell(0, 2), "122°25.00′ W");
    const int legsWithoutVia = Control<QTableView>(Page(), "LegsTable")->model()->rowCount();

    // Insert proposes the middle of the leg's great circle, across the date line: GeodSolve on
    // the sphere of the legs (-e 6366707.0195 0) puts it at 48.545663257287799 -172.386955264856539.
    Key(Qt::Key_Insert);
    ASSERT_EQ(Page().CurrentVoyage().via.size(), 1u);
    EXPECT_NEAR(Page().CurrentVoyage().via[0].latitude, 48.545663257287799, 1e-12);
    EXPECT_NEAR(Page().CurrentVoyage().via[0].longitude, -172.386955264856539, 1e-9);
    EXPECT_EQ(Cell(0, 0), "П1");
    EXPECT_EQ(Cell(0, 1), "48°32.74′ N");
    EXPECT_EQ(Cell(0, 2), "172°23.22′ W");
    EXPECT_EQ(Cell(0, 3), "ортодромия");
    EXPECT_EQ(Cell(1, 0), "Конец");

    // Two lines pasted after П1 are two points; a line that cannot be read changes nothing.
    Select(0);
    Paste("49°50′ N 6°00′ W\n42.5, -50");
    EXPECT_EQ(Latitudes(), (std::vector<double>{Page().CurrentVoyage().via[0].latitude, 49.0 + 50.0 / 60.0, 42.5}));
    EXPECT_TRUE(Refusal().isEmpty());
    Paste("40 30 N 73 50 W\nsouth of the Banks");
    EXPECT_EQ(Refusal(), "Строка 2: «south of the Banks» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)");
    EXPECT_TRUE(Control<QLabel>(Page(), "VoyageRefusalLabel")->isVisible());
    EXPECT_EQ(Page().CurrentVoyage().via.size(), 3u);

    // Cells typed over: a latitude, a sailing, a speed; a cell that cannot be read keeps its figure.
    EXPECT_TRUE(Type(0, 1, "35°27,0′ С"));
    EXPECT_TRUE(Refusal().isEmpty());
    EXPECT_FALSE(Type(0, 2, "200 E"));
    EXPECT_EQ(Refusal(), "«200 E» — долгота больше 180°");
    EXPECT_TRUE(Type(2, 3, "локсодромия"));
    EXPECT_TRUE(View().model()->setData(View().model()->index(3, 3), 1, Qt::EditRole));
    EXPECT_TRUE(Type(2, 4, "12,5"));
    EXPECT_FALSE(Type(1, 4, "150"));
    EXPECT_EQ(Refusal(), "«150» — скорость должна быть от 0.1 до 99.9 уз");
    EXPECT_FALSE(Type(3, 1, "10 N")) << "the end is the first page's";
    const Voyage& voyage = Page().CurrentVoyage();
    EXPECT_NEAR(voyage.via[0].latitude, 35.45, 1e-12);
    EXPECT_EQ(voyage.legs[2].sailing, LegSailing::RhumbLine);
    EXPECT_EQ(voyage.legs[3].sailing, LegSailing::RhumbLine);
    EXPECT_EQ(voyage.legs[2].speedKnots, 12.5);
    EXPECT_FALSE(voyage.legs[1].speedKnots);
    EXPECT_EQ(Cell(2, 4), "12.5");
    EXPECT_EQ(Cell(3, 3), "локсодромия");
    // A cell left as it reads keeps its figure to the last digit.
    EXPECT_FALSE(Type(1, 1, "49°50.00′ N"));

    // Ctrl+Down and Ctrl+Up move the selected point with its leg; Delete takes it away.
    Select(0);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Latitudes(), (std::vector<double>{49.0 + 50.0 / 60.0, 35.45, 42.5}));
    EXPECT_EQ(View().currentIndex().row(), 1);
    Select(2);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Latitudes(), (std::vector<double>{49.0 + 50.0 / 60.0, 42.5, 35.45}));
    EXPECT_EQ(Page().CurrentVoyage().legs[1].speedKnots, 12.5) << "the leg moves with its point";
    Select(3);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Page().CurrentVoyage().via.size(), 3u) << "the end's row stays";
    Select(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Latitudes(), (std::vector<double>{42.5, 35.45}));
    EXPECT_EQ(Page().CurrentVoyage().legs.size(), 3u);
    EXPECT_GE(changes, 9);

    // The legs run through the voyage, with a row for each of its three legs over them.
    EXPECT_GT(Control<QTableView>(Page(), "LegsTable")->model()->rowCount(), legsWithoutVia);
    EXPECT_EQ(Control<QTableView>(Page(), "VoyageLegsTable")->model()->rowCount(), 3);
}

TEST_F(VoyageTableTest, ReversedTwiceGivesTheVoyageAndTheFirstPageBack)
{
    OpenVoyage();
    Paste("40 N 170 W\n45 N 150 W");
    ASSERT_TRUE(Type(1, 3, "локсодромия"));
    ASSERT_TRUE(Type(2, 4, "14"));
    const Voyage before = Page().CurrentVoyage();

    QTest::mouseClick(Control<QPushButton>(Page(), "ReverseVoyageButton"), Qt::LeftButton);
    EXPECT_EQ(form.EdFnG->text(), "37");
    EXPECT_EQ(form.EdFnM->text(), "48");
    EXPECT_EQ(form.EdLnG->text(), "122");
    EXPECT_EQ(form.CBoxLnEW->currentIndex(), 1);
    EXPECT_EQ(form.EdFkG->text(), "35");
    EXPECT_EQ(form.EdLkG->text(), "139");
    EXPECT_EQ(form.CBoxLkEW->currentIndex(), 0);
    // The click ran again: the plan starts at San Francisco and the end's row is Yokohama.
    ASSERT_TRUE(Page().CurrentPlan());
    EXPECT_EQ(Cell(2, 1), "35°27.00′ N");
    EXPECT_EQ(Cell(2, 2), "139°39.00′ E");
    const Voyage& reversed = Page().CurrentVoyage();
    EXPECT_EQ(Latitudes(), (std::vector<double>{45.0, 40.0}));
    EXPECT_EQ(reversed.legs[0].speedKnots, 14.0);
    EXPECT_EQ(reversed.legs[1].sailing, LegSailing::RhumbLine);

    QTest::mouseClick(Control<QPushButton>(Page(), "ReverseVoyageButton"), Qt::LeftButton);
    const Voyage& again = Page().CurrentVoyage();
    ASSERT_EQ(again.via.size(), before.via.size());
    for (std::size_t k = 0; k < before.via.size(); ++k) {
        EXPECT_EQ(again.via[k].latitude, before.via[k].latitude);
        EXPECT_EQ(again.via[k].longitude, before.via[k].longitude);
    }
    for (std::size_t k = 0; k < before.legs.size(); ++k) {
        EXPECT_EQ(again.legs[k].sailing, before.legs[k].sailing);
        EXPECT_EQ(again.legs[k].speedKnots, before.legs[k].speedKnots);
    }
    EXPECT_EQ(form.EdFnG->text(), "35");
    EXPECT_EQ(form.EdFnM->text(), "27");
    EXPECT_EQ(form.CBoxLkEW->currentIndex(), 1);
    EXPECT_EQ(Cell(2, 1), "37°48.00′ N");

    // A voyage given whole replaces the table's; one whose legs do not fit its points is refused.
    Voyage opened;
    opened.via = {{10.0, 170.0}};
    opened.legs = {{LegSailing::RhumbLine, std::nullopt}, {LegSailing::GreatCircle, 9.0}};
    Page().SetVoyage(opened);
    EXPECT_EQ(Latitudes(), (std::vector<double>{10.0}));
    EXPECT_EQ(Cell(1, 4), "9");
    opened.legs.pop_back();
    EXPECT_THROW(Page().SetVoyage(opened), std::invalid_argument);
    EXPECT_EQ(Page().CurrentVoyage().legs.size(), 2u);
}

TEST_F(VoyageTableTest, KeyboardReachesEveryControlAndSixPointsStayInView)
{
    OpenVoyage();
    Paste("1 N 1 E\n2 N 2 E\n3 N 3 E\n4 N 4 E\n5 N 5 E");
    ASSERT_EQ(form.size(), QSize(687, 360));
    // The five points and the end's row in view at the designed size.
    EXPECT_LE(View().rowViewportPosition(5) + View().rowHeight(5), View().viewport()->height());

    auto* tabs = Control<QTabWidget>(Page(), "RouteTables");
    tabs->setCurrentIndex(0);
    tabs->tabBar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(tabs->currentIndex(), 1);
    QStringList walked;
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        walked << (qobject_cast<QTabBar*>(focused) != nullptr ? focused->parentWidget() : focused)->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"AddPointButton", "DeletePointButton", "PointUpButton", "PointDownButton",
                                   "ReverseVoyageButton", "VoyageTable", "PageControl1"}));

    // One context menu, with the copying and the edits.
    emit View().customContextMenuRequested(QPoint(5, 5));
    QList<QMenu*> menus;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible()) menus << menu;
    ASSERT_EQ(menus.size(), 1);
    QStringList texts;
    for (const QAction* action : menus[0]->actions())
        if (!action->isSeparator()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Копировать", "Выделить всё", "Добавить пункт", "Удалить пункт", "Выше", "Ниже",
                                  "Вставить пункты"}));
    menus[0]->close();
}

}  // namespace
}  // namespace kavinor
