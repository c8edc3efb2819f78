// The printed plan on a PDF writer: the page it sets, the rectangle and scale the chart is painted
// in, the pages it counts against the pages poppler reads, and its lines as poppler reads them;
// and the CUPS a whole plan is handed to, when it cannot be reached.

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../TypedPassages.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/texts/PlanTexts.h"
#include "print/CupsPrintSystem.h"
#include "print/PassagePlanDocument.h"

namespace kavinor {
namespace {

SailingPlan PlanThrough(const char* points)
{
    TypedPassage typed = kDefaultPassage;
    typed.points = points;
    FirstPageWindow window = TypedWindow(typed);
    return MakeSailingPlan(*WorkOutPassage(window).passage);
}

// What a poppler tool prints about the PDF, given after the file's name.
std::string PopplerReads(const char* tool, const QByteArray& pdf, const char* afterFile = "")
{
    QTemporaryDir directory;
    const std::string file = directory.filePath("plan.pdf").toStdString();
    std::ofstream(file, std::ios::binary).write(pdf.constData(), pdf.size());
    FILE* pipe = popen((std::string(tool) + " '" + file + "' " + afterFile + " 2>&1").c_str(), "r");
    std::string read;
    char buffer[512];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) read.append(buffer, count);
    pclose(pipe);
    return read;
}

int PagesRead(const QByteArray& pdf)
{
    const std::string info = PopplerReads("pdfinfo", pdf);
    const std::size_t pages = info.find("Pages:");
    return pages == std::string::npos ? -1 : std::stoi(info.substr(pages + 6));
}

TEST(PassagePlanDocument, A4PortraitWithTheChartAcrossThePageIn96thsOfAnInch)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    // Whatever the device was set to, the plan is A4 portrait.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    int calls = 0;
    QRectF target;
    double scale = 0;
    const PlanPrintout printout{QStringLiteral("KAVINOR"), std::nullopt, [&](QPainter& painter, const QRectF& rect) {
                                    ++calls;
                                    target = rect;
                                    scale = painter.worldTransform().m11();
                                }};
    const std::optional<int> pages = PrintPassagePlan(writer, PlanThrough("10"), printout);
    buffer.close();
    ASSERT_EQ(pages, 1);
    EXPECT_EQ(writer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(calls, 1);
    // The device's width, 210 mm less two margins of 15 mm as Qt rounds the page to points.
    EXPECT_DOUBLE_EQ(target.width(), writer.width() / scale);
    EXPECT_NEAR(target.width(), 180 / 25.4 * 96, 0.005 * target.width());
    EXPECT_GE(target.height(), 0.4 * target.width() - 0.5);
    EXPECT_LE(target.height(), 0.62 * target.width() + 0.5);
    EXPECT_DOUBLE_EQ(scale, 1200 / 96.0);
    EXPECT_EQ(PagesRead(pdf), 1);
}

TEST(PassagePlanDocument, CountsThePagesItPrints)
{
    for (const char* points : {"0", "200", "999"}) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        const std::optional<int> pages = PrintPassagePlan(writer, PlanThrough(points), {QStringLiteral("KAVINOR"), {}, {}});
        buffer.close();
        ASSERT_TRUE(pages) << points;
        EXPECT_EQ(PagesRead(pdf), *pages) << points;
    }
}

// The lines on paper wrap at the page's width, between positions and never inside one: each
// position the plan names reads whole on one line of the page, as poppler reads it (a no-break
// space comes out as a plain one). Yokohama's and the Channel's vertex lines wrap at their
// southern vertex, the North Pacific's composite line over two positions.
TEST(PassagePlanDocument, APositionNeverBreaksAcrossTwoLines)
{
    const struct {
        TypedPassage passage;
        double limit;
    } cases[] = {
        {{"North Pacific", "25", "0", 0, "140", "0", 0, "20", "0", 0, "120", "0", 1, "10"}, 30},
        {{"Yokohama to San Francisco", "35", "27", 0, "139", "39", 0, "37", "48", 0, "122", "25", 1, "10"}, 45},
        {{"Channel to New York", "49", "50", 0, "6", "0", 1, "40", "30", 0, "73", "50", 1, "5"}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passage.name);
        FirstPageWindow window = TypedWindow(c.passage);
        const SailingPlan plan = MakeSailingPlan(*WorkOutPassage(window).passage, c.limit);
        ASSERT_EQ(plan.composite.state, CompositeState::Composite);
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePassagePlanPdf(buffer, plan, {QStringLiteral("KAVINOR"), std::nullopt, {}}));
        buffer.close();
        const std::string text = PopplerReads("pdftotext -layout", pdf, "-");
        const GreatCircleVertex& north = plan.vertices.northern;
        const GreatCircleVertex& south = plan.vertices.southern;
        for (const PlanPosition& position : {plan.start, plan.end, plan.composite.firstTouch, plan.composite.secondTouch,
                                             PlanPosition{north.latitude, north.longitude},
                                             PlanPosition{south.latitude, south.longitude}}) {
            const std::string written = PlanPositionText(position);
            EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
        }
    }
}

// Legs over land carry a mark after their number that a printer without colour keeps, explained
// under the table; a plan without such legs has neither.
TEST(PassagePlanDocument, LegsOverLandAreMarkedForABlackAndWhitePrinter)
{
    const SailingPlan plan = PlanThrough("4");
    const auto text = [&plan](std::vector<bool> overLand) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WritePassagePlanPdf(buffer, plan, {QStringLiteral("KAVINOR"), std::nullopt, {}, {}, overLand}));
        buffer.close();
        return PopplerReads("pdftotext -layout", pdf, "-");
    };
    const std::string marked = text({false, true, true, false, false});
    const std::string note = "* — плавание проходит по суше по данным береговой линии";
    EXPECT_NE(marked.find(note), std::string::npos) << marked;
    for (const char* row : {"2* ", "3* "}) EXPECT_NE(marked.find(row), std::string::npos) << row << " in\n" << marked;
    EXPECT_EQ(marked.find("1*"), std::string::npos);
    EXPECT_EQ(marked.find("4*"), std::string::npos);
    const std::string plain = text({});
    EXPECT_EQ(plain.find(note), std::string::npos);
    EXPECT_EQ(plain.find('*'), std::string::npos) << plain;
}

// A CUPS that cannot be reached refuses the job in its own words; nothing is printed.
TEST(CupsPrintSystem, ACupsOutOfReachRefusesTheJobInItsOwnWords)
{
    QTemporaryDir directory;
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", directory.filePath("no-cups.sock").toUtf8());
    const std::string file = directory.filePath("plan.pdf").toStdString();
    std::ofstream(file) << "%PDF-1.4";
    PrintJob job;
    job.printer = "Мостик";
    job.title = "KAVINOR";
    const std::optional<std::string> refused = CupsPrintSystem().PrintFile(file, job);
    if (server.isNull()) qunsetenv("CUPS_SERVER");
    else qputenv("CUPS_SERVER", server);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->empty()) << *refused;
}

}  // namespace
}  // namespace kavinor
