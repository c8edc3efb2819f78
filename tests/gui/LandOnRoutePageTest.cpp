// The route page's word on land: the Channel to New York runs over Newfoundland, Cape Breton, Cape
// Cod and Long Island, and the page says so in red under the legs, with its short line beside the
// legs' tabs and the shoreline's own warning that it is no chart; a route of thousands of legs is
// checked off the window's thread, the page saying so until the check is done.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "GuiTestSupport.h"

namespace kavinor {
namespace {

class LandOnRoutePageTest : public FormTest {
protected:
    QString Summary() { return Control<QLabel>(*form.RoutePlanPage, "LandSummary")->text(); }
    QString Lines() { return Control<QLabel>(*form.RoutePlanPage, "LandLabel")->text(); }
};

TEST_F(LandOnRoutePageTest, LandOnTheRouteIsSaidInRedWithTheShorelinesWarning)
{
    Type(kChannelToNewYork);
    Click();
    QTRY_COMPARE(Summary(), QString::fromUtf8("Суша на маршруте: см. строки под плаваниями"));
    const QString lines = Lines();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Ортодромия первой страницы проходит по суше: "))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("<span style=\"color:"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Береговая линия GSHHG — не навигационная карта"))) << lines.toStdString();
}

TEST_F(LandOnRoutePageTest, ALongRouteIsCheckedOffTheWindowsThread)
{
    Type(kChannelToNewYork);
    Click();
    QTRY_VERIFY(!Summary().isEmpty() && Summary() != QString::fromUtf8("Проверка берега…"));
    // Every mile a waypoint: some 2800 legs, too many for one frame.
    Control<QComboBox>(*form.RoutePlanPage, "CBoxSpacing")->setCurrentIndex(2);
    Control<QLineEdit>(*form.RoutePlanPage, "EdSpacingStep")->setText(QStringLiteral("1"));
    EXPECT_EQ(Summary(), QString::fromUtf8("Проверка берега…"));
    QTRY_COMPARE_WITH_TIMEOUT(Summary(), QString::fromUtf8("Суша на маршруте: см. строки под плаваниями"), 20000);
    EXPECT_TRUE(Lines().contains(QString::fromUtf8(" проходит по суше: ")));
}

TEST_F(LandOnRoutePageTest, ManyLinesLeaveTheLegsTheirRoomInALargerWindow)
{
    // Through 100 points, some thirty lines: a third of the page at most, the rest the legs'.
    TypedPassage passage = kChannelToNewYork;
    passage.points = "100";
    Type(passage);
    form.resize(1000, 680);
    ShowActive();
    Click();
    QTRY_COMPARE(Summary(), QString::fromUtf8("Суша на маршруте: см. строки под плаваниями"));
    QWidget& page = *form.RoutePlanPage;
    form.PageControl1->setCurrentWidget(&page);
    QApplication::processEvents();
    const QWidget& lines = *Control<QWidget>(page, "LinesArea");
    const QWidget& legs = *Control<QWidget>(page, "LegsTable");
    EXPECT_LE(lines.height(), page.height() / 3 + 1);
    EXPECT_GT(legs.height(), lines.height());
}

}  // namespace
}  // namespace kavinor
