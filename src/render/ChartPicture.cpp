/*
 * Saves a chart renderer's picture to a file as PNG or SVG. LogicalSize gives the picture's size
 * in screen pixels, the chart's size plus the renderer's name line, and PictureSize scales it for
 * PNG. SaveChartPicture paints the chart with PaintNamed, inside a callback that WriteFileWhole
 * runs, and returns a reason on failure.
 */
#include "render/ChartPicture.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "files/WholeFile.h"

namespace kavinor {

namespace {

// PNG pixels to a pixel of the screen.
constexpr int kPngPixelRatio = 2;

// The logical size of the whole picture: the name's line over the chart.
QSizeF LogicalSize(const PassageChartRenderer& chart, const QSizeF& chartSize)
{
    // Rounds each side up, with at least one pixel, so an empty or fractional chart still gets a
    // whole, nonzero size: 400.2 x 0 gives 401 x 1, plus the name's height.
    return {std::max(1.0, std::ceil(chartSize.width())),
            std::max(1.0, std::ceil(chartSize.height())) + chart.NameHeight()};
}

}  // namespace

QSize PictureSize(const PassageChartRenderer& chart, const QSizeF& chartSize, PictureFormat format)
{
    const QSize logical = LogicalSize(chart, chartSize).toSize();
    // For example, a logical 401 x 300 becomes a 802 x 600 PNG.
    return format == PictureFormat::Png ? logical * kPngPixelRatio : logical;
}

std::optional<std::string> SaveChartPicture(const PassageChartRenderer& chart, const QSizeF& chartSize,
                                            const QString& path, PictureFormat format)
{
    const QSizeF logical = LogicalSize(chart, chartSize);
    const QRectF whole(QPointF(0, 0), logical);
    return WriteFileWhole(path, "Не удалось сохранить карту", [&](QIODevice& file) -> std::optional<std::string> {
        bool written = true;
        if (format == PictureFormat::Png) {
            QImage image(PictureSize(chart, chartSize, format), QImage::Format_ARGB32_Premultiplied);
            // A null image means the pixels could not be allocated at this size.
            if (image.isNull()) return "не хватает памяти для картинки такого размера";
            // With the ratio set, the painter works in logical units, so `whole` covers the
            // doubled image.
            image.setDevicePixelRatio(kPngPixelRatio);
            image.fill(Qt::white);
            QPainter painter(&image);
            chart.PaintNamed(painter, whole);
            painter.end();
            written = image.save(&file, "PNG");
        } else {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            // Sized in CSS pixels, 96 to the inch, so that a browser shows it as the screen did.
            svg.setResolution(96);
            svg.setSize(logical.toSize());
            svg.setViewBox(whole);
            svg.setTitle(chart.PassageName());
            svg.setDescription(QStringLiteral("ZALT's KAVINOR"));
            QPainter painter;
            // If begin fails, nothing is painted and the failure reason below is returned.
            written = painter.begin(&svg);
            if (written) {
                chart.PaintNamed(painter, whole);
                written = painter.end();
            }
        }
        if (!written) return "запись прервана (нет места на диске?), прежний файл не изменён";
        return std::nullopt;
    });
}

}  // namespace kavinor
