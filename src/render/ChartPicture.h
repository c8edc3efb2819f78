#pragma once
// The passage's chart saved as a picture: the passage's name in a line at the top and the chart
// with its legend under it, the chart as large as the drawing it was seen in (width x height
// pixels of the screen). PNG holds twice the screen's pixels along each side, so that it prints
// sharp; SVG holds the lines and the text as vectors, sized in the screen's pixels. A file is
// written whole or not at all: the picture goes to a temporary file beside it, which replaces the
// old one only when complete.

#include <QSizeF>
#include <QString>
#include <optional>
#include <string>

#include "render/PassageChartRenderer.h"

namespace kavinor {

enum class PictureFormat { Png, Svg };

// The picture's size in its own pixels for a chart seen at chartSize.
QSize PictureSize(const PassageChartRenderer& chart, const QSizeF& chartSize, PictureFormat format);

// Saves the chart; the Russian reason when it could not be saved, nothing when it was.
std::optional<std::string> SaveChartPicture(const PassageChartRenderer& chart, const QSizeF& chartSize,
                                            const QString& path, PictureFormat format);

}  // namespace kavinor
