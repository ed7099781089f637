#pragma once
// The star map control: the picture at 100 %, and at any other zoom the dots
// drawn afresh at that scale, with names, marks over the map, tooltips,
// panning and zooming.

#include "core/map/mapcolours.h"
#include "core/map/mapindex.h"
#include "core/map/mapview.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractScrollArea;

namespace karvel {

class ReportSession;

/// Something drawn over the map, never counted by a press: a ring around a
/// place, a mark at it, a line from it to another place, or a small flag
/// beside it (a system's note). A place is a system of the report (shown at
/// its dot) or a map point.
struct MapOverlay {
    enum class Kind { Ring, Mark, Line, Flag };
    Kind kind = Kind::Ring;
    /// A ring's radius in map pixels (as at 100 %, zoomed with the map);
    /// 0 for the ring of a find, a few screen pixels around the dot.
    double radius = 0;
    std::optional<std::size_t> system; ///< index into Report::Systems; when set, `at` is its dot
    MapPointF at;
    std::optional<std::size_t> toSystem; ///< a line's other end, as system and to
    MapPointF to;
    QColor colour = QColor(0, 0, 0);
    QStringList toolTip; ///< plain text lines shown when the pointer rests on a line
};

/// The zoom and the map point at the centre of the pane: all it takes to
/// show the map again as it was.
struct MapExposure {
    double zoom = 1;
    MapPointF centre;
};

/// What a press on the map finds: nothing to answer (a press on a pure
/// white pixel at 100 %, or outside the map), no system, or a dot.
struct MapPress {
    bool answered = false;
    std::optional<std::size_t> dot; ///< index into the layout's dots
};

/// The map. At 100 % it is exactly the picture it was given, drawn from its
/// top-left corner, and as large; before any picture it is 25 by 25 and
/// shows nothing. At another zoom it is as large as the map at that zoom
/// and paints only what is exposed. Inside a scroll area it zooms around the
/// pointer (Ctrl and the wheel), pans when dragged (middle button, or left
/// once the pointer moved a few pixels) and answers the keys of the map
/// (arrows pan, + and - zoom, Home fits) while the scroll area has the
/// focus. A press with any button emits `mouseDown` with the point pressed,
/// in this control's coordinates (picture coordinates at 100 %). The
/// session, if any, gives the layout the map shows at zooms other than 100 %.
class MapArea : public QWidget {
    Q_OBJECT
public:
    explicit MapArea(const ReportSession* session = nullptr, QWidget* parent = nullptr);
    ~MapArea() override;

    /// Shows a new picture (the map at 100 %) and takes its size at the zoom.
    void setPicture(QImage picture);
    /// The picture at 100 % (in the colouring shown, painted when first needed).
    const QImage& picture() const;
    bool hasPicture() const { return !m_picture.isNull(); }

    /// Shows the session's new report: its picture at 100 % (the place in
    /// the pane kept), without overlays, in the layout's own colours.
    void showReport();

    /// Shows the dots in the colours of a colouring of the session's layout,
    /// on its background, at every zoom (the picture at 100 % painted
    /// afresh); none gives back the layout's own colours on white and the
    /// session's picture.
    void setColouring(std::shared_ptr<const DotColouring> colouring);
    const DotColouring* colouring() const { return m_colouring.get(); }

    // ---- Zoom and position ---------------------------------------------------
    double zoom() const { return m_zoom; }
    /// Zooms, keeping the map point at the pane's centre where it is.
    void setZoom(double zoom);
    /// Zooms, keeping the map point under `point` (in this control's
    /// coordinates) where it is on the screen.
    void zoomAround(double zoom, QPointF point);
    void zoomIn();
    void zoomOut();
    /// The whole map in the pane, centred.
    void zoomToFit();
    /// The zoom at which the whole map fits the pane.
    double fitZoom() const;
    /// The map point at the pane's centre.
    MapPointF centre() const;
    /// Scrolls so that the map point lies at the pane's centre, as near as
    /// the scroll range allows.
    void centreOn(MapPointF point);
    MapExposure exposure() const;
    void setExposure(const MapExposure& exposure);

    // ---- Names and overlays ------------------------------------------------------
    /// Whether names are drawn beside the dots from 200 % up.
    void setNamesShown(bool shown);
    bool namesShown() const { return m_namesShown; }
    /// Replaces the overlays of one layer (a find's ring, a measure's line,
    /// ...); layers are drawn in the order they were first set.
    void setOverlays(const QString& layer, std::vector<MapOverlay> overlays);
    std::vector<MapOverlay> overlays(const QString& layer) const;
    void clearOverlays();

    // ---- What lies where -----------------------------------------------------------
    /// The dot whose shape lies under the point (this control's
    /// coordinates), within a few screen pixels, the nearest first.
    std::optional<std::size_t> dotAt(QPoint point) const;
    /// What a press at the point finds: at 100 % a press on a painted
    /// pixel of the picture finds the dot of DotAtPoint (or none), and a
    /// press on a pure white pixel or outside the picture is not answered;
    /// at another zoom the press finds dotAt.
    MapPress pressAt(QPoint point) const;
    /// The centre of a dot, as a map point.
    MapPointF dotCentre(std::size_t dot) const;
    /// The dot of a system (an index into Report::Systems), if it has one.
    std::optional<std::size_t> dotOfSystem(std::size_t system) const;
    /// The tooltip for the point: the system of the dot there (name, owner
    /// and the size, population, industry and resources the report gives),
    /// else a line overlay's text; empty when there is none.
    QString toolTipAt(QPoint point) const;
    /// Lines added to a system's tooltip (an index into Report::Systems),
    /// such as its note; none by default.
    void setSystemToolTipLines(std::function<QStringList(std::size_t system)> lines);
    /// More lines, after those of setSystemToolTipLines; each source added
    /// gives its lines in the order added.
    void addSystemToolTipLines(std::function<QStringList(std::size_t system)> lines);
    // ---- The map as an image --------------------------------------------------------
    /// The whole map at the current zoom (this control's rectangle), or the
    /// part of it shown in the pane; empty before any picture.
    QRect exportArea(bool whole) const;
    /// A part of the map (this control's coordinates) as it is drawn at the
    /// zoom: the dots in their colours, the names (placed as for a pane
    /// showing that part) and the overlays, pixel for pixel as shown.
    QImage renderArea(const QRect& area) const;
    /// The same drawn with shapes, one filled round dot per dot in the area,
    /// onto a painter of the area's size (an SVG's).
    void paintVector(QPainter& painter, const QRect& area) const;
    /// The names drawn now, with their boxes in this control's coordinates.
    std::vector<std::pair<std::size_t, QRectF>> shownNames() const;

signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
    /// The zoom changed.
    void zoomChanged(double zoom);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        QPoint global;
        int scrollX = 0, scrollY = 0;
        bool panning = false;
    };

    /// Whether the session's layout is the one the picture shows.
    bool drawable() const;
    /// The index of the session's layout (prepared with its report).
    const MapIndex* index() const;
    int mapSide() const;
    QSize paneSize() const;
    QPoint paneOrigin() const;
    QRect shownRect() const;
    /// Takes the size of the picture at the zoom.
    void takeSize();
    void applyZoom(double zoom);
    void watchScrollArea();
    bool handleKey(QKeyEvent* event);
    /// Shows on the scroll area's frame whether it has the keyboard's focus.
    void showFocus(bool focused);
    bool handleWheel(QWheelEvent* event, QPointF point);
    void panBy(int dx, int dy);
    /// Paints the exposed part as the control shows it, the names placed
    /// as for the pane showing namesArea.
    void paintArea(QPainter& painter, const QRect& exposed, const QRect& namesArea) const;
    void paintNames(QPainter& painter, const QRect& exposed, const QRect& namesArea) const;
    /// Paints the overlays that reach into the area (in the control's
    /// pixels): those wholly outside it would leave no pixel there.
    void paintOverlays(QPainter& painter, const QRectF& area) const;
    /// The radius of a ring or half the side of a mark, in screen pixels.
    double overlayRadius() const;
    std::vector<std::pair<std::size_t, QRectF>> placeNames(const QRect& shown) const;
    std::optional<MapPointF> placeOf(const MapOverlay& overlay, bool otherEnd) const;
    QString systemToolTip(std::size_t system) const;

    mutable QImage m_picture;
    /// The colouring's picture at 100 % is painted when it is first shown or
    /// read, not at every change of colouring.
    mutable bool m_pictureStale = false;
    const ReportSession* m_session = nullptr;
    std::shared_ptr<const DotColouring> m_colouring;
    std::function<QStringList(std::size_t)> m_toolTipLines;
    std::vector<std::function<QStringList(std::size_t)>> m_moreToolTipLines;
    double m_zoom = 1;
    bool m_namesShown = true;
    std::vector<std::pair<QString, std::vector<MapOverlay>>> m_overlays;
    Press m_press;
    QPointer<QAbstractScrollArea> m_scrollArea;
    /// The scroll area and its viewport whose events are watched.
    const QObject* m_watchedArea = nullptr;
    const QObject* m_watchedViewport = nullptr;
    /// The scroll area's own frame, while the focus frame is shown.
    struct {
        int style = 0;
        int lineWidth = 0;
        bool ownPalette = false;
        QPalette palette;
        bool shown = false;
    } m_focusFrame;

    // Made from the session's layout at their first use, and let go when
    // the session has another report.
    /// The whole map at the zoom m_cacheZoom, for zooms at which it is no
    /// larger than the pane.
    mutable QImage m_cache;
    mutable double m_cacheZoom = 0;
};

} // namespace karvel
