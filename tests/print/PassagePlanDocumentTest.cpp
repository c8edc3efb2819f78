// The printed plan on a PDF writer: the page it sets, the rectangle and scale the chart is painted
// in, and the pages it counts against the pages poppler reads.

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
#include "plan/SailingPlan.h"
#include "print/PassagePlanDocument.h"

namespace kavinor {
namespace {

SailingPlan PlanThrough(const char* points)
{
    TypedPassage typed = kDefaultPassage;
    typed.points = points;
    BatchWindow window = TypedWindow(typed);
    return MakeSailingPlan(*WorkOutPassage(window).passage);
}

int PagesRead(const QByteArray& pdf)
{
    QTemporaryDir directory;
    const std::string file = directory.filePath("plan.pdf").toStdString();
    std::ofstream(file, std::ios::binary).write(pdf.constData(), pdf.size());
    FILE* pipe = popen(("pdfinfo '" + file + "' 2>&1").c_str(), "r");
    std::string info;
    char buffer[512];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, read);
    pclose(pipe);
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

}  // namespace
}  // namespace kavinor
