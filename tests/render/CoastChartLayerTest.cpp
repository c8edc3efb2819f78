// Land on both charts, painted by the renderer into a picture without widgets: land where the
// atlas has land, sea where it has sea, across the 180th meridian, within the gnomonic chart's
// hemisphere, and the line saying so when the shoreline's files are not there.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "../TypedPassages.h"
#include "render/CoastChartLayer.h"
#include "render/PassageChartRenderer.h"

namespace kavinor {
namespace {

// The composed drawing, the painted image and PixelOf's scan all use this one size, so a pixel
// found in the drawing is the same pixel in the picture.
const QSizeF kPictureSize(900, 600);

struct Place {
    const char* name;
    double latitude;
    double longitude;
    bool land;
};

// Keeps the drawing with the picture painted from it, so the drawing's projection can find the
// pixel for a place in that picture.
struct Painted {
    PassageChartRenderer::Drawing drawing;
    QImage picture;
};

std::shared_ptr<const CoastlineLibrary> Installed()
{
    // A function-local static, so the installed shoreline is loaded on the first call and the same
    // library is shared by every later test.
    static const auto library = std::make_shared<const CoastlineLibrary>(kInstalledCoastlineDirectory);
    return library;
}

// The font, passage, projection and land layer are all set before Compose. Paint is then given the
// drawing that Compose returned, so the picture and the positions PixelOf reads agree.
Painted PaintChart(const TypedPassage& typed, ChartProjection projection,
                   std::shared_ptr<const CoastlineLibrary> library = Installed())
{
    PassageChartRenderer chart;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    chart.SetFont(font);
    chart.ShowPassage(WorkOut(typed));
    chart.SetProjection(projection);
    chart.SetLayersUnderTracks({std::make_shared<CoastChartLayer>(std::move(library))});
    Painted painted{chart.Compose(kPictureSize), QImage(kPictureSize.toSize(), QImage::Format_RGB32)};
    QPainter painter(&painted.picture);
    chart.Paint(painter, QRectF(QPointF(0, 0), kPictureSize), painted.drawing);
    return painted;
}

// The pixel that shows a place: the one whose position lies nearest it.
std::optional<QPoint> PixelOf(const ProjectedPassage& passage, double latitude, double longitude)
{
    // Samples every second pixel in both directions (450 × 300 of them) and keeps the one whose
    // position is nearest in degrees.
    std::optional<QPoint> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int y = 0; y < int(kPictureSize.height()); y += 2)
        for (int x = 0; x < int(kPictureSize.width()); x += 2) {
            const auto position = PositionAtPixel(passage, {double(x), double(y)});
            if (!position) continue;
            // std::remainder wraps the longitude difference into −180..180. For a place at 179.6
            // and a pixel at −179.8, the difference −359.4 becomes 0.6, so places across the 180th
            // meridian are found.
            const double distance =
                std::hypot(position->latitude - latitude, std::remainder(position->longitude - longitude, 360.0));
            // The comma operator updates both the distance and the pixel in one statement.
            if (distance < bestDistance) bestDistance = distance, best = QPoint(x, y);
        }
    // If no sampled pixel comes within half a degree, the place counts as off the chart and the
    // caller's ASSERT fails.
    return bestDistance < 0.5 ? best : std::nullopt;
}

void ExpectLandWhereItIs(const Painted& painted, std::initializer_list<Place> places)
{
    for (const Place& place : places) {
        const auto pixel = PixelOf(painted.drawing.passage, place.latitude, place.longitude);
        ASSERT_TRUE(pixel) << place.name << " is not on the chart";
        // Only the exact land colour counts as land; any other colour at that pixel counts as sea.
        EXPECT_EQ(painted.picture.pixelColor(*pixel) == kLandColour, place.land) << place.name;
    }
}

TEST(CoastChartLayer, LandOnTheMercatorChart)
{
    const Painted painted = PaintChart(kChannelToNewYork, ChartProjection::Mercator);
    ExpectLandWhereItIs(painted, {{"Maine", 45.3, -69.3, true},
                                  {"Newfoundland", 48.6, -56.3, true},
                                  {"Brittany", 48.2, -3.2, true},
                                  {"the Atlantic", 45.3, -35.3, false},
                                  {"the Gulf of Maine", 43.2, -68.3, false},
                                  {"Lake Ontario, a lake", 43.6, -77.6, false}});
    // When the shoreline files are installed, the coast layer's entry comes last in the legend and
    // has a swatch.
    EXPECT_TRUE(painted.drawing.legendEntries.back().swatch);
    EXPECT_EQ(painted.drawing.legendEntries.back().text,
              QString::fromUtf8("GSHHG — не навигационная карта"));
}

TEST(CoastChartLayer, LandOnTheGnomonicChartOnlyOnItsHemisphere)
{
    // Panama to Yokohama: the chart reaches some 60 degrees round its centre in the North
    // Pacific; Asia and the Americas' far side lie beyond its rim.
    constexpr TypedPassage kPanamaToYokohama{
        "Panama to Yokohama", "8", "30", 0, "79", "18", 1, "34", "54", 0, "139", "48", 0, "10"};
    const Painted painted = PaintChart(kPanamaToYokohama, ChartProjection::Gnomonic);
    ASSERT_TRUE(painted.drawing.passage.drawn);
    ExpectLandWhereItIs(painted, {{"Mexico", 24.3, -102.7, true},
                                  {"Nevada", 39.3, -116.7, true},
                                  {"Honshu", 36.3, 138.3, true},
                                  {"the North Pacific", 30.3, -160.3, false},
                                  {"off Baja California", 20.3, -120.3, false}});
}

TEST(CoastChartLayer, LandAcrossTheDateLineIsWhole)
{
    // Wrangel Island reaches from 178.5 E to 177.5 W.
    constexpr TypedPassage kPastWrangelIsland{
        "past Wrangel Island", "70", "0", 0, "175", "0", 0, "70", "30", 0, "175", "0", 1, "3"};
    const Painted painted = PaintChart(kPastWrangelIsland, ChartProjection::Mercator);
    ExpectLandWhereItIs(painted, {{"Wrangel Island west of the meridian", 71.2, 179.6, true},
                                  {"Wrangel Island east of it", 71.2, -179.4, true},
                                  {"the Long Strait", 70.3, -179.8, false}});
}

TEST(CoastChartLayer, ResolutionFollowsTheViewAndKeepsToItsPoints)
{
    struct Row {
        double span;
        CoastResolution resolution;
    };
    // These rows pin the boundaries: 60.1 is still Crude and 60.0 already Low, while 15.0 is still
    // Low and 14.9 is Intermediate.
    for (const Row& row : {Row{120.0, CoastResolution::Crude}, Row{60.1, CoastResolution::Crude},
                           Row{60.0, CoastResolution::Low}, Row{15.0, CoastResolution::Low},
                           Row{14.9, CoastResolution::Intermediate}})
        EXPECT_EQ(CoastResolutionForSpan(row.span), row.resolution) << row.span;

    // Whatever resolution each passage's view picks, its paths are not empty and stay within
    // kMostCoastPoints.
    for (const TypedPassage& typed : {kDefaultPassage, kEnglishChannel, kChannelToNewYork}) {
        PassageChartRenderer chart;
        chart.ShowPassage(WorkOut(typed));
        const CoastPaths paths = CoastPathsFor(*Installed(), chart.Compose(kPictureSize));
        ASSERT_TRUE(paths.resolution) << typed.name;
        EXPECT_LE(paths.points, kMostCoastPoints) << typed.name;
        EXPECT_GT(paths.points, 0u) << typed.name;
    }
    PassageChartRenderer channel;
    channel.ShowPassage(WorkOut(kEnglishChannel));
    // The Channel's short view gets the finest resolution and the Pacific's wide one the crudest,
    // following the span rows above.
    EXPECT_EQ(CoastPathsFor(*Installed(), channel.Compose(kPictureSize)).resolution, CoastResolution::Intermediate);
    PassageChartRenderer pacific;
    pacific.ShowPassage(WorkOut(kDefaultPassage));
    EXPECT_EQ(CoastPathsFor(*Installed(), pacific.Compose(kPictureSize)).resolution, CoastResolution::Crude);
}

TEST(CoastChartLayer, WithoutTheFilesNoLandAndOneLineSaysSo)
{
    // create_directories does not fail when the directory is already there, so the test can run
    // again. The directory holds no shoreline files.
    const auto empty = std::filesystem::temp_directory_path() / "kavinor-no-coastline";
    std::filesystem::create_directories(empty);
    const Painted painted =
        PaintChart(kChannelToNewYork, ChartProjection::Mercator, std::make_shared<const CoastlineLibrary>(empty.string()));
    EXPECT_TRUE(painted.drawing.statusText.contains(
        QString::fromUtf8("Нет данных береговой линии: суша не показана и не проверена")));
    // With no shoreline data, no legend entry has a swatch.
    for (const auto& entry : painted.drawing.legendEntries) EXPECT_FALSE(entry.swatch);
    // Maine, land on the installed chart, must read as sea when there is no data.
    ExpectLandWhereItIs(painted, {{"Maine", 45.3, -69.3, false}});
}

}  // namespace
}  // namespace kavinor
