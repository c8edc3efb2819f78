// The voyage on the route page: planned through its via-points with a row per voyage leg, drawn on
// the chart, opened from a route file (the first page's fields written, the check's line shown, a
// refused file changing nothing, its points' names kept with them), and saved in both RTZ forms and
// opened again.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "GuiTestSupport.h"
#include "platform/Conversions.h"

namespace kavinor {
namespace {

// The North Atlantic master's voyage: the Channel by a great circle to south of the Grand Banks,
// then a rhumb line to New York.
constexpr const char* kGrandBanks = "42 30 N 50 00 W";

class VoyagePlanTest : public FormTest {
protected:
    RoutePage& Page() { return *form.RoutePlanPage; }
    QTableView& Table(const char* name) { return *Control<QTableView>(Page(), name); }
    QString Cell(const char* table, int row, int column)
    {
        const QAbstractItemModel& model = *Table(table).model();
        return model.data(model.index(row, column)).toString();
    }
    // Every cell of a table, row by row.
    QStringList Cells(const char* table)
    {
        QStringList cells;
        const QAbstractItemModel& model = *Table(table).model();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column) cells << Cell(table, row, column);
        return cells;
    }
    QString Totals() { return Control<QLabel>(Page(), "TotalsLabel")->text(); }
    void Paste(const QString& text) { Page().VoyagePoints().PastePoints(text); }
    // The Channel to New York through the Grand Banks, the second leg a rhumb line.
    void PlanNorthAtlantic()
    {
        Type(kChannelToNewYork);
        Click();
        Paste(QString::fromUtf8(kGrandBanks));
        ASSERT_TRUE(Page().VoyagePoints().View().model()->setData(Page().VoyagePoints().View().model()->index(1, 3), 1,
                                                                  Qt::EditRole));
    }
    void OpenFile(const QString& path)
    {
        Page().SetOpenFileChooser([path](QWidget&) { return std::optional<QString>(path); });
        Page().OpenRoute();
    }
    void SaveAs(const QString& path, SaveFormat format)
    {
        Page().SetFileChooser([&](QWidget&, SaveFormat, const QString&) { return std::optional<SaveTarget>({path, format}); });
        Page().SaveRoute();
        ASSERT_TRUE(QFile::exists(path));
    }
    QStringList FirstPageFields()
    {
        QStringList fields;
        for (QLineEdit* edit : {form.EdFnG, form.EdFnM, form.EdLnG, form.EdLnM, form.EdFkG, form.EdFkM, form.EdLkG, form.EdLkM})
            fields << edit->text();
        for (QComboBox* list : {form.CBoxFnSN, form.CBoxLnEW, form.CBoxFkSN, form.CBoxLkEW})
            fields << QString::number(list->currentIndex());
        return fields;
    }
    // The bytes as a file of the folder; its path.
    QString Written(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) ADD_FAILURE() << "cannot write " << name;
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(VoyagePlanTest, VoyageIsPlannedLegByLegOnThePageAndTheChart)
{
    Type(kChannelToNewYork);
    Click();
    const QStringList passageLegs = Cells("LegsTable");
    const QString passageTotals = Totals();
    EXPECT_FALSE(Table("VoyageLegsTable").isVisibleTo(&Page())) << "no voyage legs for the first page's passage";

    PlanNorthAtlantic();
    ASSERT_EQ(Table("VoyageLegsTable").model()->rowCount(), 2);
    EXPECT_TRUE(Table("VoyageLegsTable").isVisibleTo(&Page()));
    EXPECT_EQ(Cell("VoyageLegsTable", 0, 0), QString::fromUtf8("Начало 49°50.00′ N 6°00.00′ W"));
    EXPECT_EQ(Cell("VoyageLegsTable", 0, 1), QString::fromUtf8("П1 42°30.00′ N 50°00.00′ W"));
    EXPECT_EQ(Cell("VoyageLegsTable", 0, 2), QString::fromUtf8("ортодромия"));
    EXPECT_EQ(Cell("VoyageLegsTable", 1, 1), QString::fromUtf8("Конец 40°30.00′ N 73°50.00′ W"));
    EXPECT_EQ(Cell("VoyageLegsTable", 1, 2), QString::fromUtf8("локсодромия"));
    // The waypoint legs run through the Grand Banks, and the totals are the voyage's.
    const QAbstractItemModel& legs = *Table("LegsTable").model();
    bool throughTheBanks = false;
    for (int row = 0; row < legs.rowCount(); ++row)
        throughTheBanks |= Cell("LegsTable", row, 1) == QString::fromUtf8("42°30.00′ N") &&
                           Cell("LegsTable", row, 2) == QString::fromUtf8("50°00.00′ W");
    EXPECT_TRUE(throughTheBanks);
    EXPECT_TRUE(Totals().startsWith(QString::fromUtf8("Рейс: 2 плавания"))) << Totals().toStdString();

    // A speed of its own on the first leg: the time en route is the legs' own speeds'.
    EXPECT_TRUE(Page().VoyagePoints().View().model()->setData(Page().VoyagePoints().View().model()->index(0, 4),
                                                              QStringLiteral("15"), Qt::EditRole));
    EXPECT_TRUE(Totals().contains(QString::fromUtf8("по скоростям плаваний"))) << Totals().toStdString();
    EXPECT_EQ(Cell("VoyageLegsTable", 0, 5), QStringLiteral("15.0"));
    EXPECT_EQ(Cell("VoyageLegsTable", 1, 5), QStringLiteral("12.0"));

    // The chart draws the voyage, its via-point where the plan has it and its track ending at the end.
    const std::optional<PassageRoute>& route = form.PassageChart->CurrentRoute();
    ASSERT_TRUE(route);
    ASSERT_EQ(route->viaPoints.size(), 1u);
    EXPECT_DOUBLE_EQ(route->viaPoints[0].latitude, 42.5);
    ASSERT_FALSE(route->voyageTrack.empty());
    EXPECT_NEAR(route->voyageTrack.back().latitude, 40.5, 1e-9);
    EXPECT_NEAR(route->voyageTrack.back().longitude, -(73.0 + 50.0 / 60.0), 1e-9);
    EXPECT_EQ(route->points.size(), static_cast<std::size_t>(legs.rowCount() - 2)) << "numbered as the legs";

    // Without its via-point the page answers as it did for the passage, although the leg that
    // stayed was a rhumb line.
    Page().VoyagePoints().View().setCurrentIndex(Page().VoyagePoints().View().model()->index(0, 0));
    Page().VoyagePoints().DeletePoint();
    EXPECT_EQ(Cells("LegsTable"), passageLegs);
    EXPECT_EQ(Totals(), passageTotals);
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->voyageTrack.empty());
}

// Via-points belong to the ends they were laid between: a click on the same ends keeps them, a
// reversal keeps them reversed, and ends typed anew drop them with a line on the page and under
// the chart, until the voyage is edited again.
TEST_F(VoyagePlanTest, ViaPointsGoWhenTheEndsAreChangedByHand)
{
    const QString dropped = QString::fromUtf8("Пункты рейса сняты: изменены начало или конец перехода");
    PlanNorthAtlantic();
    form.EdNPts->setText(QStringLiteral("20"));
    Click();
    ASSERT_EQ(Page().CurrentVoyage().via.size(), 1u) << "the same ends, other points";
    EXPECT_FALSE(Page().StatusText().contains(dropped));

    Page().VoyagePoints().Reverse();
    ASSERT_EQ(Page().CurrentVoyage().via.size(), 1u) << "reversed with its ends";
    EXPECT_EQ(form.EdFnG->text(), QStringLiteral("40"));
    EXPECT_FALSE(Page().StatusText().contains(dropped));

    Type(kYokohamaToSanFrancisco);
    Click();
    EXPECT_TRUE(Page().CurrentVoyage().via.empty());
    EXPECT_FALSE(Table("VoyageLegsTable").isVisibleTo(&Page()));
    EXPECT_TRUE(Page().StatusText().contains(dropped)) << Page().StatusText().toStdString();
    EXPECT_TRUE(form.PassageChart->StatusText().contains(dropped)) << form.PassageChart->StatusText().toStdString();
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->voyageTrack.empty());

    Page().VoyagePoints().AddPoint();
    EXPECT_EQ(Page().CurrentVoyage().via.size(), 1u);
    EXPECT_FALSE(Page().StatusText().contains(dropped));
    EXPECT_FALSE(form.PassageChart->StatusText().contains(dropped));
}

TEST_F(VoyagePlanTest, OpenedRouteBecomesTheFirstPageAndTheVoyageAndARefusedOneChangesNothing)
{
    Type(kDefaultPassage);
    Click();
    const QString path = Written("atlantic.rtz", R"(<?xml version="1.0" encoding="UTF-8"?>
<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0">
  <routeInfo routeName="North Atlantic"/>
  <waypoints>
    <waypoint id="1"><position lat="49.83333333" lon="-6.0"/></waypoint>
    <waypoint id="2"><position lat="42.5" lon="-50.0"/><leg geometryType="Orthodrome"/></waypoint>
    <waypoint id="3"><position lat="40.5" lon="-73.83333333"/></waypoint>
  </waypoints>
</route>
)");
    // Ctrl+O opens it from the first page as well.
    Page().SetOpenFileChooser([path](QWidget&) { return std::optional<QString>(path); });
    ShowActive();
    QTest::keyClick(form.EdFnG, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.PageControl1->currentWidget(), &Page()) << "the voyage and its check shown";
    // Minutes to four decimals with the window's separator.
    const QString point = QString::fromStdString(DecimalSeparator());
    EXPECT_EQ(FirstPageFields(), (QStringList{"49", "50" + point + "0000", "6", "0" + point + "0000", "40",
                                              "30" + point + "0000", "73", "50" + point + "0000", "0", "1", "0", "1"}));
    const Voyage& voyage = Page().CurrentVoyage();
    ASSERT_EQ(voyage.via.size(), 1u);
    EXPECT_EQ(voyage.via[0].latitude, 42.5);
    ASSERT_EQ(voyage.legs.size(), 2u);
    EXPECT_EQ(voyage.legs[0].sailing, LegSailing::GreatCircle);
    EXPECT_EQ(voyage.legs[1].sailing, LegSailing::RhumbLine);
    EXPECT_EQ(Table("VoyageLegsTable").model()->rowCount(), 2);
    EXPECT_TRUE(Page().RouteCheckText().startsWith(QString::fromUtf8("Проверка маршрута: 2 плавания")))
        << Page().RouteCheckText().toStdString();
    EXPECT_EQ(Page().RouteName(), "North Atlantic");

    // A file that is no route: one line in a box, the first page and the voyage as they were.
    const QStringList fields = FirstPageFields();
    const QStringList legs = Cells("LegsTable");
    const QString notARoute = Written("notes.txt", "Grand Banks, then New York\n");
    OpenFile(notARoute);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromUtf8("Не удалось открыть маршрут из файла «")))
        << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(boxes.shown[0].text.contains(QLatin1Char('\n')));
    EXPECT_EQ(FirstPageFields(), fields);
    EXPECT_EQ(Page().CurrentVoyage().via.size(), 1u);
    EXPECT_EQ(Cells("LegsTable"), legs);
    EXPECT_EQ(Page().RouteName(), "North Atlantic");

    // Ends typed anew take the file's via-points and its check away.
    Type(kYokohamaToSanFrancisco);
    Click();
    EXPECT_TRUE(Page().CurrentVoyage().via.empty());
    EXPECT_TRUE(Page().RouteCheckText().isEmpty()) << Page().RouteCheckText().toStdString();
    OpenFile(path);
    ASSERT_EQ(Page().CurrentVoyage().via.size(), 1u);

    // An edit of the voyage leaves the check's line behind.
    Page().VoyagePoints().View().setCurrentIndex(Page().VoyagePoints().View().model()->index(0, 0));
    Page().VoyagePoints().DeletePoint();
    EXPECT_TRUE(Page().RouteCheckText().isEmpty());
}

// A file's name longer than 256 characters keeps its first 256, and a line under the check of the
// legs says so.
TEST_F(VoyagePlanTest, ALongNameOfTheFileIsCutAndSaidUnderTheCheck)
{
    const QString path =
        Written("long.gpx", (QStringLiteral("<gpx><rte><name>") + QString(300, QChar(u'Я')) +
                             QStringLiteral(R"(</name><rtept lat="49.8" lon="-6"/><rtept lat="40.5" lon="-73.8"/></rte></gpx>)"))
                                .toUtf8());
    OpenFile(path);
    const QStringList lines = Page().RouteCheckText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << Page().RouteCheckText().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("Проверка маршрута: 1 плавание"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString::fromUtf8("Название маршрута длиннее 256 символов: оставлены первые 256"));
    EXPECT_EQ(Page().RouteName(), QString(256, QChar(u'Я')));
}

TEST_F(VoyagePlanTest, SavedAndOpenedAgainEachRtzGivesItsOwn)
{
    PlanNorthAtlantic();
    const QStringList legs = Cells("LegsTable");
    const QString totals = Totals();
    const Voyage voyage = Page().CurrentVoyage();

    SaveAs(folder.filePath("sailed.rtz"), SaveFormat::Rtz);
    SaveAs(folder.filePath("voyage.rtz"), SaveFormat::RtzVoyage);

    // The voyage as sailed, every waypoint a rhumb-line leg: the same legs, distances and times.
    OpenFile(folder.filePath("sailed.rtz"));
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Cells("LegsTable"), legs);
    const QString time = totals.section(QString::fromUtf8("При"), 1);
    EXPECT_FALSE(time.isEmpty());
    EXPECT_TRUE(Totals().contains(time)) << Totals().toStdString() << "\n" << totals.toStdString();
    EXPECT_EQ(Page().RouteName(), "sailed");

    // The voyage's own points with their geometry: the same voyage.
    OpenFile(folder.filePath("voyage.rtz"));
    ASSERT_TRUE(boxes.shown.empty());
    const Voyage& opened = Page().CurrentVoyage();
    ASSERT_EQ(opened.via.size(), voyage.via.size());
    EXPECT_NEAR(opened.via[0].latitude, voyage.via[0].latitude, 1e-8);
    EXPECT_NEAR(opened.via[0].longitude, voyage.via[0].longitude, 1e-8);
    ASSERT_EQ(opened.legs.size(), voyage.legs.size());
    for (std::size_t k = 0; k < opened.legs.size(); ++k) EXPECT_EQ(opened.legs[k].sailing, voyage.legs[k].sailing) << k;
    EXPECT_EQ(Cells("LegsTable"), legs);
    EXPECT_EQ(Totals(), totals);
}

// The names an opened route gives its points: beside each in the table of the voyage's points,
// reversed with the voyage, and gone with the end they named when it is typed anew.
TEST_F(VoyagePlanTest, NamesOfAnOpenedRouteStayWithTheirPoints)
{
    Type(kDefaultPassage);
    Click();
    const QString path = Written("strait.gpx", R"(<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><rte>
  <rtept lat="1.25" lon="104"><name>SingStr</name></rtept>
  <rtept lat="5.9" lon="95.3"><name>Aceh</name></rtept>
  <rtept lat="5.9" lon="80.6"><name>Dondra</name></rtept>
  <rtept lat="6.95" lon="79.85"><name>Colombo</name></rtept>
</rte></gpx>)");
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < Table("VoyageTable").model()->rowCount(); ++row)
            shown << Cell("VoyageTable", row, VoyageTableModel::NameColumn);
        return shown;
    };
    OpenFile(path);
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Cell("VoyageTable", 0, VoyageTableModel::NumberColumn), QString::fromUtf8("П1"));
    EXPECT_EQ(names(), (QStringList{"Aceh", "Dondra", "Colombo"})) << "the end's row with the end's";
    EXPECT_EQ(Page().CurrentVoyage().startName, "SingStr");

    Page().VoyagePoints().Reverse();
    EXPECT_EQ(names(), (QStringList{"Dondra", "Aceh", "SingStr"}));
    EXPECT_EQ(Page().CurrentVoyage().startName, "Colombo");

    // The end typed anew (2° N for 1°15′ N): the via-points go, and the end's name; the start's stays.
    form.EdFkG->setText(QStringLiteral("2"));
    Click();
    EXPECT_TRUE(Page().CurrentVoyage().via.empty());
    EXPECT_EQ(names(), QStringList{""});
    EXPECT_EQ(Page().CurrentVoyage().startName, "Colombo");
    // Then the start: its name goes too, and no line speaks of via-points, which there were none.
    form.EdFnG->setText(QStringLiteral("7"));
    Click();
    EXPECT_EQ(Page().CurrentVoyage().startName, "");
    EXPECT_FALSE(Page().StatusText().contains(QString::fromUtf8("Пункты рейса сняты"))) << Page().StatusText().toStdString();
}

TEST_F(VoyagePlanTest, PasteBeyondTheMostPointsIsRefusedAndChangesNothing)
{
    Type(kChannelToNewYork);
    Click();
    Paste(QString::fromUtf8(kGrandBanks));
    QString many;
    for (int k = 0; k < 100000; ++k) many += QStringLiteral("42.5, -50\n");
    Paste(many);
    EXPECT_EQ(Page().VoyagePoints().RefusalText(),
              QString::fromUtf8("Пункты не вставлены: в рейсе может быть не больше 100000 пунктов"));
    EXPECT_EQ(Page().CurrentVoyage().via.size(), 1u);
}

}  // namespace
}  // namespace kavinor
