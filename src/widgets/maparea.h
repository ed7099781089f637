#pragma once
// The image control that shows the star map picture 1:1.

#include <QImage>
#include <QWidget>

namespace karvel {

/// A widget exactly the size of its picture, drawing it from its top-left
/// corner. Before any picture it is 25 by 25 and shows nothing. A mouse press
/// with any button emits `mouseDown` with the picture coordinates.
class MapArea : public QWidget {
    Q_OBJECT
public:
    explicit MapArea(QWidget* parent = nullptr);

    /// Shows a new picture and takes its size.
    void setPicture(QImage picture);
    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void mouseDown(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

} // namespace karvel
