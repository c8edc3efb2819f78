// Looking about the chart and saving it: zoom and pan by mouse and keys, the long and polar
// passages shown once each, labels apart and beside their lines, crowded waypoints numbered as a
// range, and the chart saved as PNG and SVG.

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../TypedPassages.h"
#include "GuiTestSupport.h"
#include "chart/ChartLabels.h"

namespace kavinor {
namespace {

using Drawing = PassageChartView::Drawing;

class ChartViewTest : public FormTest {
protected:
    void SetUp() override
    {
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        ShowActive();
    }
    void Show(const TypedPassage& passage, QRadioButton* projection)
    {
        Type(passage);
        Click();
        projection->click();
    }
    PassageChartView& Chart() { return *form.PassageChart; }
    void Wheel(const QPointF& at, int notches)
    {
        QWheelEvent wheel(at, Chart().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Chart(), &wheel);
    }
    QPointF StartMarker()
    {
        const Drawing drawing = Chart().Compose();
        if (!drawing.passage.start) return {-1, -1};
        return {drawing.passage.start->x, drawing.passage.start->y};
    }
};

// The graticule labels of the drawing, with the line each names.
struct GraticuleLabel {
    const PassageChartView::Label* label;
    const GraticuleLine* line;
    bool meridian;
};

// Those whose text names one line only: "0°" may be the equator or the prime meridian.
std::vector<GraticuleLabel> GraticuleLabels(const Drawing& drawing)
{
    std::vector<GraticuleLabel> found;
    for (const auto& label : drawing.labels) {
        if (label.kind != PassageChartView::Label::Kind::Graticule) continue;
        std::vector<GraticuleLabel> named;
        for (const bool meridian : {true, false})
            for (const GraticuleLine& line : meridian ? drawing.passage.meridians : drawing.passage.parallels)
                if (QString::fromStdString(line.label) == label.text) named.push_back({&label, &line, meridian});
        if (named.size() == 1) found.push_back(named.front());
    }
    return found;
}

// No longitude or latitude named twice; every two labels 4 px apart or more; none over a marker.
void ExpectLabelsOnceAndApart(const Drawing& drawing)
{
    std::set<std::string> meridians, parallels;
    for (const GraticuleLine& line : drawing.passage.meridians)
        EXPECT_TRUE(meridians.insert(line.label).second) << "meridian twice: " << line.label;
    for (const GraticuleLine& line : drawing.passage.parallels)
        EXPECT_TRUE(parallels.insert(line.label).second) << "parallel twice: " << line.label;
    for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
        const QRectF spaced = drawing.labels[i].box.adjusted(-kLabelSpacing, -kLabelSpacing, kLabelSpacing, kLabelSpacing);
        for (std::size_t k = i + 1; k < drawing.labels.size(); ++k)
            EXPECT_FALSE(spaced.intersects(drawing.labels[k].box))
                << drawing.labels[i].text.toStdString() << " and " << drawing.labels[k].text.toStdString();
        for (const auto& marker : drawing.markers) {
            const QRectF box(marker.centre - QPointF(marker.radius, marker.radius),
                             QSizeF(2 * marker.radius, 2 * marker.radius));
            EXPECT_FALSE(drawing.labels[i].box.intersects(box)) << drawing.labels[i].text.toStdString();
        }
    }
}

// 70 N 10 12 E to 60 N 170 54 W and 50 N 5 W to 40 S 170 E: a chart wider than a turn of
// longitude at its scale shows the turn once, blank beside it, and every track and point among
// the longitudes shown; latitudes on the sides, longitudes on the top and bottom, Mercator's
// labels each on the same side of its line; at the designed size and in a larger window.
TEST_F(ChartViewTest, LongAndPolarPassagesShowEachLongitudeOnceWithTheirLabelsApart)
{
    for (const QSize growth : {QSize(0, 0), QSize(427, 295)}) {
        form.resize(form.size() + growth);
        QApplication::processEvents();
        for (const TypedPassage& passage : {kHighLatitudePassage, kChannelToTasman, kDefaultPassage, kNorthPacific})
            for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
                Show(passage, projection);
                SCOPED_TRACE(std::string(passage.name) + ", " + projection->text().toStdString() + ", " +
                             std::to_string(Chart().width()));
                const Drawing drawing = Chart().Compose();
                // Its ends lie 85 degrees from the middle of its great circle, beyond the
                // gnomonic chart's reach.
                if (passage.name == kChannelToTasman.name && projection == form.RBGnomonic) {
                    EXPECT_FALSE(drawing.passage.drawn);
                    continue;
                }
                ASSERT_TRUE(drawing.passage.drawn);
                ExpectLabelsOnceAndApart(drawing);
                const double width = drawing.chartArea.width();
                const double height = drawing.chartArea.height();
                const auto& p = drawing.passage;
                EXPECT_LE(p.shownRight - p.shownLeft, width + 1e-9);
                for (const auto* track : {&p.greatCircle, &p.rhumbLine})
                    for (const PixelPolyline& piece : *track)
                        for (const PixelPoint& point : piece) {
                            EXPECT_GE(point.x, p.shownLeft - 1e-6);
                            EXPECT_LE(point.x, p.shownRight + 1e-6);
                        }
                const bool mercator = projection == form.RBMercator;
                if (mercator && !p.meridians.empty()) {
                    // A turn at most: the meridians shown lie less than 360 degrees apart.
                    EXPECT_LT(p.meridians.back().degrees - p.meridians.front().degrees, 360.0);
                }
                for (const GraticuleLabel& g : GraticuleLabels(drawing)) {
                    const QRectF& box = g.label->box;
                    SCOPED_TRACE(g.label->text.toStdString());
                    // Not where the others stand: the latitudes 3 px in from the sides, the
                    // longitudes 3 px in from the top and the bottom.
                    if (g.meridian) {
                        EXPECT_GT(std::fabs(box.left() - (p.shownLeft + 3)), 0.01);
                        EXPECT_GT(std::fabs(box.right() - (p.shownRight - 3)), 0.01);
                    } else {
                        EXPECT_GT(std::fabs(box.top() - 3), 0.01);
                        EXPECT_GT(std::fabs(box.bottom() - (height - 3)), 0.01);
                    }
                    if (!mercator) continue;
                    // Right of its meridian, above its parallel.
                    const PixelPoint& on = g.line->pieces.front().front();
                    if (g.meridian)
                        EXPECT_GE(box.left(), on.x);
                    else
                        EXPECT_LE(box.bottom(), on.y);
                }
            }
    }
}

// The great circle of the polar passage passes within a quarter of a degree of the pole, where
// its eight points lie a few pixels apart: one marker stands for them all, numbered "1–8". Zoomed
// in about them they come apart, and more of them are numbered.
TEST_F(ChartViewTest, CrowdedWaypointsShowOneRangeAndZoomingInSeparatesThem)
{
    Show(kHighLatitudePassage, form.RBGnomonic);
    const auto numbers = [&](const Drawing& drawing) {
        std::vector<QString> texts;
        for (const auto& label : drawing.labels)
            if (label.kind == PassageChartView::Label::Kind::Number) texts.push_back(label.text);
        return texts;
    };
    const auto waypointMarkers = [&](const Drawing& drawing) {
        return std::count_if(drawing.markers.begin(), drawing.markers.end(),
                             [](const auto& m) { return m.kind == PassageChartView::Marker::Kind::Waypoint; });
    };
    const Drawing fitted = Chart().Compose();
    ASSERT_EQ(waypointMarkers(fitted), 1);
    EXPECT_EQ(numbers(fitted), std::vector<QString>{QString::fromUtf8("1–8")});
    const auto& marker = *std::find_if(fitted.markers.begin(), fitted.markers.end(),
                                       [](const auto& m) { return m.kind == PassageChartView::Marker::Kind::Waypoint; });
    EXPECT_EQ(marker.index, 0u);
    EXPECT_EQ(marker.lastIndex, 7u);

    // Every marker is covered by a number: its own, or a range beginning at a marker close by.
    const auto unnumbered = [&](const Drawing& drawing) {
        std::vector<std::pair<int, int>> ranges;
        for (const QString& text : numbers(drawing)) {
            const QStringList ends = text.split(QString::fromUtf8("–"));
            ranges.emplace_back(ends.front().toInt(), ends.back().toInt());
        }
        std::vector<std::size_t> left;
        for (const auto& m : drawing.markers) {
            if (m.kind != PassageChartView::Marker::Kind::Waypoint) continue;
            const int number = int(m.index) + 1;
            if (std::none_of(ranges.begin(), ranges.end(),
                             [&](const auto& r) { return r.first <= number && number <= r.second; }))
                left.push_back(m.index);
        }
        return left;
    };

    Wheel(marker.centre, 12);
    const Drawing zoomed = Chart().Compose();
    EXPECT_GT(waypointMarkers(zoomed), 4);
    EXPECT_GT(numbers(zoomed).size(), 2u);
    EXPECT_EQ(unnumbered(zoomed), std::vector<std::size_t>{});
    ExpectLabelsOnceAndApart(zoomed);
    // Dragged aside, the markers keep their numbers.
    const QPoint from = marker.centre.toPoint();
    QTest::mousePress(&Chart(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Chart(), from + QPoint(-40, 25));
    QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, from + QPoint(-40, 25));
    const Drawing dragged = Chart().Compose();
    EXPECT_EQ(unnumbered(dragged), std::vector<std::size_t>{});
    ExpectLabelsOnceAndApart(dragged);
    // Zoomed in as far as the chart goes, the graticule steps down to the minutes.
    Wheel(marker.centre, 30);
    const Drawing closest = Chart().Compose();
    const bool minutes = std::any_of(closest.labels.begin(), closest.labels.end(),
                                     [](const auto& l) { return l.text.contains(QString::fromUtf8("′")); });
    EXPECT_TRUE(minutes);
    ExpectLabelsOnceAndApart(closest);
}

// The wheel zooms about the pointer: the start stays under it, on either chart, until the chart
// will zoom no further. Dragging moves the chart with the pointer; a double click fits it again.
TEST_F(ChartViewTest, WheelZoomsAboutThePointerAndDraggingPans)
{
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        Show(kDefaultPassage, projection);
        SCOPED_TRACE(projection->text().toStdString());
        const Drawing fitted = Chart().Compose();
        const QPointF start = StartMarker();
        ASSERT_GE(start.x(), 0);
        const double fitScale = fitted.passage.frame.scale;
        for (int notches : {3, 5, -2, 40}) {
            Wheel(start, notches);
            const QPointF after = StartMarker();
            EXPECT_NEAR(after.x(), start.x(), 1e-6) << notches;
            EXPECT_NEAR(after.y(), start.y(), 1e-6) << notches;
        }
        // Zoomed in as far as the chart goes: half a degree across its shorter side at most.
        const double scale = Chart().Compose().passage.frame.scale;
        EXPECT_GT(scale, fitScale * 20);
        EXPECT_LT(scale, fitScale * std::pow(PassageChartView::kZoomStep, 46) * 0.99);

        Wheel(start, -1);
        const QPointF before = StartMarker();
        const QPoint from = QPoint(200, 80);
        QTest::mousePress(&Chart(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&Chart(), from + QPoint(-30, 20));
        QTest::mouseMove(&Chart(), from + QPoint(-50, 25));
        QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, from + QPoint(-50, 25));
        const QPointF dragged = StartMarker();
        if (dragged.x() >= 0) {
            EXPECT_NEAR(dragged.x(), before.x() - 50, 1e-6);
            EXPECT_NEAR(dragged.y(), before.y() + 25, 1e-6);
        }
        QTest::mouseDClick(&Chart(), Qt::LeftButton, {}, from);
        EXPECT_TRUE(Chart().Chart().IsFitted());
        EXPECT_NEAR(StartMarker().x(), start.x(), 1e-9);
        EXPECT_NEAR(StartMarker().y(), start.y(), 1e-9);

        // Zoomed out: to half the fitted scale at most, and never past a turn of longitude.
        Wheel(start, -10);
        const Drawing out = Chart().Compose();
        EXPECT_GE(out.passage.frame.scale, fitScale / 2 - 1e-9);
        ExpectLabelsOnceAndApart(out);
        if (projection == form.RBMercator) {
            EXPECT_NEAR(out.passage.frame.scale * 2 * M_PI, out.passage.shownRight - out.passage.shownLeft, 1e-6);
        }
    }
}

// Degrees from "42°00.1′ N" or "178°12.0′ W", south and west negative; NaN for anything else.
double ReadDegrees(const QString& text)
{
    static const QRegularExpression form(QString::fromUtf8(R"(^(\d+)°(\d\d\.\d)′(?: ([NSEW]))?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nan("");
    const double degrees = match.captured(1).toDouble() + match.captured(2).toDouble() / 60;
    return match.captured(3) == "S" || match.captured(3) == "W" ? -degrees : degrees;
}

// The line under the chart reads the position under the pointer to a tenth of a minute, on
// either chart: over the start, zoomed in, the start's own to within a pixel's worth; blank
// beyond the Mercator chart's limit and once the pointer leaves.
TEST_F(ChartViewTest, PointersPositionReadUnderTheChart)
{
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        Show(kHighLatitudePassage, projection);
        SCOPED_TRACE(projection->text().toStdString());
        Wheel(StartMarker(), 20);
        const QPoint start = StartMarker().toPoint();
        QTest::mouseMove(&Chart(), start);
        const QStringList parts = Chart().PointerPosition().split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 4) << Chart().PointerPosition().toStdString();
        const double pixelMinutes = 60 * 180 / M_PI / Chart().Compose().passage.frame.scale;
        EXPECT_NEAR(ReadDegrees(parts[0] + ' ' + parts[1]), 70, (0.05 + pixelMinutes) / 60);
        EXPECT_NEAR(ReadDegrees(parts[2] + ' ' + parts[3]), 10.2, (0.05 + 2 * pixelMinutes) / 60);
        QTest::mouseDClick(&Chart(), Qt::LeftButton, {}, start);
    }
    // The polar passage's Mercator chart shades the latitudes past 85° N along its top.
    form.RBMercator->click();
    const Drawing drawing = Chart().Compose();
    ASSERT_FALSE(drawing.passage.beyondTheChart.empty());
    const auto& band = drawing.passage.beyondTheChart.front();
    QTest::mouseMove(&Chart(), QPoint(int((band.left + band.right) / 2), int(band.top + 1)));
    EXPECT_EQ(Chart().PointerPosition(), "");
    QTest::mouseMove(&Chart(), StartMarker().toPoint());
    EXPECT_FALSE(Chart().PointerPosition().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Chart(), &leave);
    EXPECT_EQ(Chart().PointerPosition(), "");
}

// With the focus on the chart: + and − zoom about its middle, the arrows show more of the chart
// their way, Home fits it. Each chart keeps its view while the other is shown; a new click fits
// the new passage on both.
TEST_F(ChartViewTest, KeysZoomAndPanAndEachChartKeepsItsViewUntilTheNextClick)
{
    Show(kDefaultPassage, form.RBMercator);
    Chart().setFocus();
    const QSizeF size = Chart().DrawingSize();
    // The projected place at a pixel of the chart as it stands.
    const auto placeAt = [&](const QPointF& pixel) {
        const AreaFit fit = Chart().Compose().passage.frame;
        return QPointF(fit.originX + pixel.x() / fit.scale, fit.originY - pixel.y() / fit.scale);
    };
    const QPointF middle(size.width() / 2, size.height() / 2);
    const double fitScale = Chart().Compose().passage.frame.scale;
    const QPointF centre = placeAt(middle);

    QTest::keyClick(&Chart(), Qt::Key_Plus);
    EXPECT_NEAR(Chart().Compose().passage.frame.scale, fitScale * PassageChartView::kZoomStep, 1e-9);
    EXPECT_NEAR(placeAt(middle).x(), centre.x(), 1e-12);
    EXPECT_NEAR(placeAt(middle).y(), centre.y(), 1e-12);
    QTest::keyClick(&Chart(), Qt::Key_Minus);
    EXPECT_NEAR(Chart().Compose().passage.frame.scale, fitScale, 1e-9);

    // Right shows what lies east: the place an eighth of the width right of the middle comes
    // to it; Down shows what lies south.
    const QPointF east = placeAt(middle + QPointF(size.width() * PassageChartView::kPanShare, 0));
    QTest::keyClick(&Chart(), Qt::Key_Right);
    EXPECT_NEAR(placeAt(middle).x(), east.x(), 1e-12);
    const QPointF south = placeAt(middle + QPointF(0, size.height() * PassageChartView::kPanShare));
    QTest::keyClick(&Chart(), Qt::Key_Down);
    EXPECT_NEAR(placeAt(middle).y(), south.y(), 1e-12);
    const QPointF mercatorView = placeAt(middle);

    form.RBGnomonic->click();
    EXPECT_TRUE(Chart().Chart().IsFitted());
    Chart().setFocus();
    QTest::keyClick(&Chart(), Qt::Key_Plus);
    EXPECT_FALSE(Chart().Chart().IsFitted());
    form.RBMercator->click();
    EXPECT_NEAR(placeAt(middle).x(), mercatorView.x(), 1e-12);
    Chart().setFocus();
    QTest::keyClick(&Chart(), Qt::Key_Home);
    EXPECT_TRUE(Chart().Chart().IsFitted());

    QTest::keyClick(&Chart(), Qt::Key_Up);
    Click();
    EXPECT_TRUE(Chart().Chart().IsFitted());
    form.RBGnomonic->click();
    EXPECT_TRUE(Chart().Chart().IsFitted());

    // Panned on and on: the Mercator chart comes round the world to the same meridians, the
    // gnomonic one stops within a chart's size of the passage.
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        projection->click();
        Chart().setFocus();
        for (int press = 0; press < 60; ++press) QTest::keyClick(&Chart(), press % 3 ? Qt::Key_Right : Qt::Key_Up);
        const Drawing far = Chart().Compose();
        ASSERT_TRUE(far.passage.drawn);
        ExpectLabelsOnceAndApart(far);
        const AreaFit fit = far.passage.frame;
        EXPECT_TRUE(std::isfinite(fit.originX) && std::isfinite(fit.originY));
        if (projection == form.RBGnomonic) {
            const QPointF stopped = placeAt(middle);
            QTest::keyClick(&Chart(), Qt::Key_Right);
            EXPECT_EQ(placeAt(middle), stopped);
        }
    }
}

TEST_F(ChartViewTest, ContextMenuFitsThePassageAndSavesTheChart)
{
    QMenu* before = Chart().CreateContextMenu();
    ASSERT_EQ(before->actions().size(), 2);
    EXPECT_EQ(before->actions()[0]->text(), QString::fromUtf8("Показать весь переход"));
    EXPECT_EQ(before->actions()[1]->text(), QString::fromUtf8("Сохранить карту…"));
    EXPECT_FALSE(before->actions()[1]->isEnabled());
    EXPECT_FALSE(form.SaveChartButton->isEnabled());
    delete before;

    Show(kDefaultPassage, form.RBMercator);
    EXPECT_TRUE(form.SaveChartButton->isEnabled());
    EXPECT_EQ(form.SaveChartButton->text(), QString::fromUtf8("Сохранить карту…"));
    Wheel(StartMarker(), 2);
    QMenu* menu = Chart().CreateContextMenu();
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_TRUE(Chart().Chart().IsFitted());
    delete menu;
}

// The name line over a saved chart gives each end's longitude from 180° W up to 180° E, the 180th
// meridian as 180° E whichever way it was typed.
TEST_F(ChartViewTest, NameLineGivesTheEndsAsTheNavigatorReadsThem)
{
    const struct {
        TypedPassage passage;
        const char* name;
    } cases[] = {
        {kHighLatitudePassage, "70°00′ N 10°12′ E → 60°00′ N 170°54′ W"},
        {{"from 180 W", "30", "0", 0, "180", "0", 1, "20", "30", 1, "150", "15", 1, "2"},
         "30°00′ N 180°00′ E → 20°30′ S 150°15′ W"},
        {{"to 180 E", "30", "0", 1, "150", "0", 0, "20", "0", 0, "180", "0", 0, "2"},
         "30°00′ S 150°00′ E → 20°00′ N 180°00′ E"},
    };
    for (const auto& c : cases) {
        Show(c.passage, form.RBMercator);
        EXPECT_EQ(Chart().Chart().PassageName(), QString::fromUtf8(c.name)) << c.passage.name;
    }
}

// The chart with its name as PNG, twice the screen's pixels along each side, and as SVG that Qt
// SVG reads back at the chart's size; the format is the typed extension's, else the filter's.
TEST_F(ChartViewTest, SavedAsPngAtTwiceTheScreensPixelsAndAsSvg)
{
    Show(kHighLatitudePassage, form.RBGnomonic);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSizeF size = Chart().DrawingSize();
    const double nameHeight = Chart().Chart().NameHeight();
    EXPECT_EQ(Chart().Chart().PassageName(), QString::fromUtf8("70°00′ N 10°12′ E → 60°00′ N 170°54′ W"));

    QString path;
    SaveFormat format = SaveFormat::Png;
    Chart().SetFileChooser([&](QWidget&, SaveFormat, const QString&) { return std::optional<SaveTarget>({path, format}); });
    path = folder.filePath("chart.png");
    form.SaveChartButton->click();
    ASSERT_TRUE(boxes.shown.empty());
    const QSize pngSize(2 * int(size.width()), 2 * int(size.height() + nameHeight));
    QImageReader png(path);
    EXPECT_EQ(png.format(), "png");
    EXPECT_EQ(png.size(), pngSize);
    // And as ImageMagick and libxml2 read them, apart from Qt.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    EXPECT_EQ(run("identify", {"-format", "%m %wx%h", path}),
              QStringLiteral("PNG %1x%2").arg(pngSize.width()).arg(pngSize.height()));

    path = folder.filePath("chart.svg");
    format = SaveFormat::Svg;
    form.SaveChartButton->click();
    ASSERT_TRUE(boxes.shown.empty());
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    run("xmllint", {"--noout", path});
    EXPECT_EQ(svg.viewBoxF().size(), QSizeF(size.width(), size.height() + nameHeight));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QString::fromUtf8("1–8")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Ортодромия")));

    // A folder that is not there: the box says why, and nothing is written.
    path = folder.filePath("no such folder/chart.png");
    format = SaveFormat::Png;
    form.SaveChartButton->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromUtf8("Не удалось сохранить карту в файл «")))
        << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // The typed extension decides among the pictures; a route's extension is no picture's.
    const struct {
        const char* typed;
        SaveFormat filter;
        const char* path;
        SaveFormat format;
    } choices[] = {
        {"chart", SaveFormat::Svg, "chart.svg", SaveFormat::Svg},
        {"chart.PNG", SaveFormat::Svg, "chart.PNG", SaveFormat::Png},
        {"chart.svg", SaveFormat::Png, "chart.svg", SaveFormat::Svg},
        {"chart.v2", SaveFormat::Png, "chart.v2.png", SaveFormat::Png},
        {"chart.gpx", SaveFormat::Png, "chart.gpx.png", SaveFormat::Png},
        {"chart.", SaveFormat::Svg, "chart.svg", SaveFormat::Svg},
    };
    for (const auto& c : choices) {
        const SaveTarget target = TargetOfTypedName(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(target.path, QString::fromUtf8(c.path));
        EXPECT_EQ(target.format, c.format) << c.typed;
    }
}

// Qt's own dialog, as the user works it: a name typed without an extension under the SVG filter
// is saved as SVG, and the keyboard goes back to the button.
TEST_F(ChartViewTest, FileDialogSavesUnderTheFiltersExtensionAndGivesTheFocusBack)
{
    Show(kChannelToTasman, form.RBMercator);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    form.SaveChartButton->setFocus();
    bool seen = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen) return;
        seen = true;
        dialog->setDirectory(folder.path());
        ChooseFilter(*dialog, QStringLiteral("SVG (*.svg)"));
        TypeAndSave(*dialog, QStringLiteral("tasman"));
    });
    driver.start(10);
    QTest::keyClick(form.SaveChartButton, Qt::Key_Space);
    driver.stop();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(seen);
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QSvgRenderer(folder.filePath("tasman.svg")).isValid());
    EXPECT_EQ(QApplication::focusWidget(), form.SaveChartButton);
    // The next chart is offered as SVG in that folder; the route's format stays the route's.
    EXPECT_EQ(SaveMemory::ChartFormat(), SaveFormat::Svg);
    EXPECT_EQ(SaveMemory::Folder(), folder.path());
    EXPECT_NE(SaveMemory::Format(), SaveFormat::Svg);
}

}  // namespace
}  // namespace kavinor
