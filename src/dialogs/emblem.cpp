#include "dialogs/emblem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace karvel {

namespace {

// A four-pointed star centred on centre, with long points of length outer
// and the inner corners at distance inner.
QPainterPath starPath(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4.0 - std::numbers::pi / 2.0;
        const double radius = (i % 2 == 0) ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QImage KarvelEmblem()
{
    QImage image(EmblemWidth, EmblemHeight, QImage::Format_RGB32);
    image.fill(Qt::black);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(EmblemWidth / 2.0, EmblemHeight / 2.0);

    // Faint background stars.
    painter.setPen(QColor(150, 150, 170));
    for (const QPoint dot : {QPoint(6, 7), QPoint(57, 10), QPoint(10, 48), QPoint(52, 50), QPoint(33, 4)})
        painter.drawPoint(dot);

    // The orbit, an ellipse tilted a little.
    painter.save();
    painter.translate(centre);
    painter.rotate(-18.0);
    painter.setPen(QPen(QColor(70, 130, 220), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 29.0, 11.0);
    painter.restore();

    // The star: a glow, then the points.
    QRadialGradient glow(centre, 14.0);
    glow.setColorAt(0.0, QColor(255, 240, 170));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 14.0, 14.0);
    painter.setBrush(QColor(255, 225, 90));
    painter.drawPath(starPath(centre, 12.0, 3.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 2.5, 2.5);

    // A planet on the orbit, on the near side of the star.
    const double angle = 35.0 * std::numbers::pi / 180.0;
    const double tilt = -18.0 * std::numbers::pi / 180.0;
    const double ex = 29.0 * std::cos(angle);
    const double ey = 11.0 * std::sin(angle);
    const QPointF planet(centre.x() + ex * std::cos(tilt) - ey * std::sin(tilt),
                         centre.y() + ex * std::sin(tilt) + ey * std::cos(tilt));
    painter.setBrush(QColor(90, 200, 140));
    painter.drawEllipse(planet, 3.5, 3.5);
    return image;
}

} // namespace karvel
