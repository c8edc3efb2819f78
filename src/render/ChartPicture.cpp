#include "render/ChartPicture.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

namespace kavinor {

namespace {

// PNG pixels to a pixel of the screen.
constexpr int kPngPixelRatio = 2;

std::string SaveFailure(const QString& path, const std::string& why)
{
    return "Не удалось сохранить карту в файл «" + path.toStdString() + "»: " + why;
}

// The logical size of the whole picture: the name's line over the chart.
QSizeF LogicalSize(const PassageChartRenderer& chart, const QSizeF& chartSize)
{
    return {std::max(1.0, std::ceil(chartSize.width())),
            std::max(1.0, std::ceil(chartSize.height())) + chart.NameHeight()};
}

}  // namespace

QSize PictureSize(const PassageChartRenderer& chart, const QSizeF& chartSize, PictureFormat format)
{
    const QSize logical = LogicalSize(chart, chartSize).toSize();
    return format == PictureFormat::Png ? logical * kPngPixelRatio : logical;
}

std::optional<std::string> SaveChartPicture(const PassageChartRenderer& chart, const QSizeF& chartSize,
                                            const QString& path, PictureFormat format)
{
    const QSizeF logical = LogicalSize(chart, chartSize);
    const QRectF whole(QPointF(0, 0), logical);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveFailure(path, "файл нельзя создать (" + file.errorString().toStdString() + ")");

    bool written = true;
    if (format == PictureFormat::Png) {
        QImage image(PictureSize(chart, chartSize, format), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            file.cancelWriting();
            return SaveFailure(path, "не хватает памяти для картинки такого размера");
        }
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
        written = painter.begin(&svg);
        if (written) {
            chart.PaintNamed(painter, whole);
            written = painter.end();
        }
    }
    // A short write leaves the device in error without a word from the painter.
    if (!written || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return SaveFailure(path, "запись прервана (нет места на диске?), прежний файл не изменён");
    }
    if (!file.commit())
        return SaveFailure(path, "запись не завершена (" + file.errorString().toStdString() + "), прежний файл не изменён");
    return std::nullopt;
}

}  // namespace kavinor
