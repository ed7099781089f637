#include "widgets/maparea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace karvel {

namespace {
constexpr int EmptySide = 25;
} // namespace

MapArea::MapArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MapArea"));
    setFixedSize(EmptySide, EmptySide);
}

void MapArea::setPicture(QImage picture)
{
    m_picture = std::move(picture);
    if (m_picture.isNull())
        setFixedSize(EmptySide, EmptySide);
    else
        setFixedSize(m_picture.size());
    update();
}

void MapArea::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect area = event->rect() & m_picture.rect();
    painter.drawImage(area.topLeft(), m_picture, area);
}

void MapArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), at.x(), at.y());
    event->accept();
}

} // namespace karvel
