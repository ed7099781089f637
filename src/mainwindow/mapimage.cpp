#include "mainwindow/mapimage.h"

#include "core/error.h"
#include "core/messages.h"
#include "widgets/csvexport.h"
#include "widgets/maparea.h"
#include "widgets/maplegend.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <string>

namespace karvel {

namespace {

constexpr int LegendMargin = 4;

/// The legend's strip below the map: its height, none without a legend.
int legendHeight(const MapLegend* legend)
{
    return legend ? legend->sizeHint().height() + 2 * LegendMargin : 0;
}

void paintLegend(QPainter& painter, const MapLegend* legend, int top, int width)
{
    if (!legend)
        return;
    painter.fillRect(QRect(0, top, width, legendHeight(legend)), legend->palette().color(QPalette::Window));
    painter.setPen(legend->palette().color(QPalette::WindowText));
    legend->paintLine(
        painter,
        QRect(LegendMargin, top + LegendMargin, std::max(width - 2 * LegendMargin, 1), legend->sizeHint().height()));
}

} // namespace

void ExportMapImage(const MapArea& map, const MapLegend* legend, const QString& path, bool whole, bool svg)
{
    const QRect area = map.exportArea(whole);
    if (whole && (area.width() > MaxMapImageSide || area.height() > MaxMapImageSide))
        throw Error(messages::MapImageTooLarge, std::to_string(area.width()) + " by " + std::to_string(area.height()));
    const int width = std::max(area.width(), 1);
    const int height = std::max(area.height(), 1) + legendHeight(legend);
    QByteArray bytes;
    if (svg) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle(QStringLiteral("Karvel map"));
        QPainter painter(&generator);
        map.paintVector(painter, area);
        paintLegend(painter, legend, area.height(), width);
        painter.end();
    } else {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(255, 255, 255));
        {
            QPainter painter(&image);
            painter.drawImage(QPoint(0, 0), map.renderArea(area));
            paintLegend(painter, legend, area.height(), width);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A light compression: the file is written in about the time an open takes.
        if (!image.save(&buffer, "PNG", 80))
            throw Error(messages::CannotWriteFile, QDir::toNativeSeparators(path).toStdString(), Error::Subject::Path);
    }
    SaveFileWhole(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace karvel
