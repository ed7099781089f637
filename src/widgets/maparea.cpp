/*
 * Shows a report's star map in a control that may sit in a scroll area, and handles its zoom,
 * panning, hit tests, tooltips, names and overlays. At 100 % the session's or the recoloured
 * picture is copied to the screen; at other zooms the dots are painted from the session's layout.
 * Three kinds of coordinates meet here: map units, the control's zoomed pixels, and the pane's
 * pixels, which differ from the control's by paneOrigin(). Zooming goes through applyZoom, which
 * resizes the control first; the scroll bars are set after it, from the new size. Mouse, wheel and
 * key events end in the same zoom and pan methods.
 */
#include "widgets/maparea.h"

#include "core/map/maplabels.h"
#include "core/map/starmap.h"
#include "session/displaytext.h"
#include "session/mappicture.h"
#include "session/reportsession.h"
#include "widgets/mappainting.h"
#include "widgets/plaintooltip.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace karvel {

namespace {

// Side of the control while there is no picture; mapSide() gives it too, so that the fit zoom has
// a side above zero to work with.
constexpr int EmptySide = 25;
/// How far the pointer may move after a left press before the map pans.
constexpr int DragDistance = 4;
/// How far beyond its dot's shape a press or the pointer still finds it.
constexpr double HitSlack = 3;
/// From this zoom on, names are drawn beside the dots...
constexpr double NamesFrom = 2;
/// ... of the systems that stand this far (screen pixels) from any other.
constexpr double NamesApart = 40;
/// Names are placed for this much around the shown part, so that those near
/// its edges stay put while the map is panned.
constexpr int NamesMargin = 120;
/// A wheel zoom this close to a step (relatively) takes the step.
constexpr double SnapToStep = 0.03;

QColor qColour(const MapColour& colour, int alpha = 255)
{
    return QColor(colour.red, colour.green, colour.blue, alpha);
}

/// Names of our systems first, then of other empires', uninhabited and unknown.
int namePriority(const MapColour& colour)
{
    // The numbers are sort keys: placeNames sorts them upwards and hands PlaceLabels its
    // candidates in that order.
    if (colour == OwnColour)
        return 0;
    if (colour == OtherColour)
        return 1;
    if (colour == UninhabitedColour)
        return 2;
    return 3;
}

// Projects p onto the line through a and b and clamps the place t to the segment. From (0,0) to
// (10,0) with p at (13,4), t is 130 / 100, clamped to 1, so the nearest point is (10,0) and the
// distance 5. The variable length holds the square of the length; when it is 0, t stays 0 and
// nothing is divided by zero.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

MapArea::MapArea(const ReportSession* session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("MapArea"));
    setFixedSize(EmptySide, EmptySide);
    // The parent given here may already be a scroll area's viewport; a later move into one arrives
    // as a ParentChange event.
    watchScrollArea();
}

MapArea::~MapArea() = default;

// ---- The picture and the report ------------------------------------------------

const QImage& MapArea::picture() const
{
    // The repainting that setColouring put off happens here, at the first read. Code that needs
    // just the size reads m_picture directly, which is right even while the colours are stale.
    if (m_pictureStale && m_session) {
        m_pictureStale = false;
        m_picture = m_colouring ? PaintMap(m_session->layout(), *m_colouring) : m_session->picture();
    }
    return m_picture;
}

void MapArea::setPicture(QImage picture)
{
    m_pictureStale = false;
    m_picture = std::move(picture);
    // The cached zoomed map shows the former dots, so it goes with the former picture. takeSize
    // follows because it works from the new picture's size.
    m_cache = QImage();
    m_cacheZoom = 0;
    takeSize();
    update();
}

void MapArea::takeSize()
{
    if (m_picture.isNull())
        setFixedSize(EmptySide, EmptySide);
    else if (m_zoom == 1)
        setFixedSize(m_picture.size());
    else
        setFixedSize(ZoomedSide(m_picture.width(), m_zoom), ZoomedSide(m_picture.height(), m_zoom));
}

void MapArea::showReport()
{
    if (!m_session)
        return;
    // Read before anything changes: centre() depends on the zoom, the scroll position and the
    // control's size, which the new picture may alter.
    const MapPointF keep = centre();
    const bool zoomed = m_zoom != 1;
    // Overlays name systems by index and the colouring names dots by index, so neither can be
    // carried over to another report.
    m_overlays.clear();
    m_press = {};
    m_colouring.reset();
    setPicture(m_session->picture());
    // A zoomed map returns to 100 % around the place that was in the middle; a map already at 100
    // % leaves the scroll bars as they are.
    if (zoomed) {
        applyZoom(1);
        centreOn(keep);
    }
}

void MapArea::setColouring(std::shared_ptr<const DotColouring> colouring)
{
    m_colouring = std::move(colouring);
    if (!m_session)
        return;
    // Without a colouring the session's own picture is taken back at once; setPicture also clears
    // the stale mark and the cache.
    if (!m_colouring) {
        setPicture(m_session->picture());
        return;
    }
    // The picture keeps its size; it is painted in the new colours when it
    // is next needed (at 100 %, or read).
    m_pictureStale = true;
    m_cache = QImage();
    m_cacheZoom = 0;
    update();
}

bool MapArea::drawable() const
{
    if (!m_session || m_picture.isNull())
        return false;
    // The layout's dots fit the picture only if it is a square of the layout's side. Otherwise
    // dots, names and hits would be drawn or sought at the wrong places, so the methods that rely
    // on the layout ask here first.
    const std::optional<std::int32_t>& side = m_session->layout().side;
    return side && *side == m_picture.width() && *side == m_picture.height();
}

const MapIndex* MapArea::index() const
{
    // Null without a session. dotAt, placeNames and the painting follow the pointer without a
    // test, so they must be reached only after drawable() said yes.
    return m_session ? &m_session->mapIndex() : nullptr;
}

int MapArea::mapSide() const
{
    return m_picture.isNull() ? EmptySide : std::max(m_picture.width(), m_picture.height());
}

// ---- Zoom and position --------------------------------------------------------------

QSize MapArea::paneSize() const
{
    if (m_scrollArea)
        return m_scrollArea->viewport()->size();
    return size();
}

QPoint MapArea::paneOrigin() const
{
    // This control's place in the pane (the scroll area's viewport).
    return m_scrollArea ? pos() : QPoint(0, 0);
}

QRect MapArea::shownRect() const
{
    if (!m_scrollArea)
        return rect();
    // With the control at (-300, -50) in a pane of 800 by 600, the part shown starts at (300, 50)
    // in the control's own pixels. It is cut to the control's rectangle, which may be smaller than
    // the pane.
    return QRect(-paneOrigin(), paneSize()) & rect();
}

double MapArea::fitZoom() const
{
    // maximumViewportSize() is the size the pane has without scroll bars. Taking the present
    // viewport instead would let the fit zoom change as the bars come and go.
    const QSize pane = m_scrollArea ? m_scrollArea->maximumViewportSize() : size();
    return FitZoom(mapSide(), pane.width(), pane.height());
}

void MapArea::applyZoom(double zoom)
{
    // Only another zoom drops the cached map; the alignment, the size, the repaint and zoomChanged
    // follow even when the zoom stays the same.
    if (zoom != m_zoom) {
        m_zoom = zoom;
        m_cache = QImage();
        m_cacheZoom = 0;
    }
    if (auto* scrollArea = qobject_cast<QScrollArea*>(m_scrollArea.data()))
        scrollArea->setAlignment(m_zoom == 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    takeSize();
    if (m_scrollArea) {
        // The scroll area shows or hides its scroll bars for the new size
        // now rather than later, so that the pane has its final size.
        m_scrollArea->setHorizontalScrollBarPolicy(m_scrollArea->horizontalScrollBarPolicy());
    }
    update();
    emit zoomChanged(m_zoom);
}

void MapArea::zoomAround(double zoom, QPointF point)
{
    if (m_picture.isNull())
        return;
    // Clamped before the comparison, so that a further step at the end of the range changes
    // nothing and emits no signal.
    zoom = ClampZoom(zoom, fitZoom());
    if (zoom == m_zoom)
        return;
    // Both places are taken before applyZoom, which changes the zoom, the control's size and its
    // position. kept is the map place under the point and inPane is where the pane shows it; the
    // scroll bars are then set so that the two meet again.
    const MapPointF kept = ZoomedToMap(point.x(), point.y(), m_zoom);
    const QPointF inPane = point + QPointF(paneOrigin());
    applyZoom(zoom);
    if (!m_scrollArea)
        return;
    // Read anew after applyZoom, as scroll bars that appeared or vanished have changed the pane's
    // size.
    const QSize pane = paneSize();
    m_scrollArea->horizontalScrollBar()->setValue(ScrollToShow(kept.x, m_zoom, inPane.x(), width(), pane.width()));
    m_scrollArea->verticalScrollBar()->setValue(ScrollToShow(kept.y, m_zoom, inPane.y(), height(), pane.height()));
}

void MapArea::setZoom(double zoom)
{
    const QSize pane = paneSize();
    // zoomAround wants the point in the control's pixels, so the pane's middle is moved by the
    // origin: in a pane of 800 by 600 with the control at (-300, -50), it is (700, 350).
    zoomAround(zoom, QPointF(pane.width() / 2.0, pane.height() / 2.0) - QPointF(paneOrigin()));
}

void MapArea::zoomIn()
{
    setZoom(ZoomInStep(m_zoom));
}

void MapArea::zoomOut()
{
    setZoom(ZoomOutStep(m_zoom, fitZoom()));
}

void MapArea::zoomToFit()
{
    if (m_picture.isNull())
        return;
    applyZoom(ClampZoom(fitZoom(), fitZoom()));
    centreOn(MapPointF{m_picture.width() / 2.0, m_picture.height() / 2.0});
}

MapPointF MapArea::centre() const
{
    const QSize pane = paneSize();
    const QPointF middle = QPointF(pane.width() / 2.0, pane.height() / 2.0) - QPointF(paneOrigin());
    return ZoomedToMap(middle.x(), middle.y(), m_zoom);
}

// Call it after applyZoom: the scroll values are worked out from the present zoom and the
// control's present size. Without a scroll area there is nothing to move.
void MapArea::centreOn(MapPointF point)
{
    if (!m_scrollArea)
        return;
    const QSize pane = paneSize();
    m_scrollArea->horizontalScrollBar()->setValue(
        ScrollToShow(point.x, m_zoom, pane.width() / 2.0, width(), pane.width()));
    m_scrollArea->verticalScrollBar()->setValue(
        ScrollToShow(point.y, m_zoom, pane.height() / 2.0, height(), pane.height()));
}

MapExposure MapArea::exposure() const
{
    return MapExposure{m_zoom, centre()};
}

void MapArea::setExposure(const MapExposure& exposure)
{
    if (m_picture.isNull())
        return;
    // The exposure may come from a pane of another size, so its zoom is clamped against this
    // pane's fit before the centre is set.
    applyZoom(ClampZoom(exposure.zoom, fitZoom()));
    centreOn(exposure.centre);
}

void MapArea::panBy(int dx, int dy)
{
    if (!m_scrollArea)
        return;
    // Positive steps show more of the right and the bottom. QScrollBar keeps its value within its
    // range, so panning stops at the map's edges without a test here.
    QScrollBar* horizontal = m_scrollArea->horizontalScrollBar();
    QScrollBar* vertical = m_scrollArea->verticalScrollBar();
    horizontal->setValue(horizontal->value() + dx);
    vertical->setValue(vertical->value() + dy);
}

// ---- Names and overlays ---------------------------------------------------------------

void MapArea::setNamesShown(bool shown)
{
    if (shown == m_namesShown)
        return;
    m_namesShown = shown;
    update();
}

void MapArea::setOverlays(const QString& layer, std::vector<MapOverlay> overlays)
{
    // A layer that is set again keeps its place in the list, and a new one goes to the end. The
    // order matters: paintOverlays draws later layers over earlier ones, and toolTipAt asks the
    // last layer first.
    for (auto& [name, list] : m_overlays) {
        if (name == layer) {
            list = std::move(overlays);
            update();
            return;
        }
    }
    m_overlays.emplace_back(layer, std::move(overlays));
    update();
}

std::vector<MapOverlay> MapArea::overlays(const QString& layer) const
{
    for (const auto& [name, list] : m_overlays) {
        if (name == layer)
            return list;
    }
    return {};
}

void MapArea::clearOverlays()
{
    m_overlays.clear();
    update();
}

// ---- What lies where ----------------------------------------------------------------------

std::optional<std::size_t> MapArea::dotAt(QPoint point) const
{
    if (!drawable() || !rect().contains(point))
        return std::nullopt;
    const MapIndex* dots = index();
    // The slack is in screen pixels and the index works in map units, hence the division by the
    // zoom. If the dot's side were 10 pixels at zoom 4, the radius would be 5 + 3 = 8 pixels, or 2
    // map units. The halves added to the point aim at the middle of its pixel.
    const double radius = DotSide(m_zoom) / 2.0 + HitSlack;
    const std::optional<std::size_t> found =
        dots->nearest(ZoomedToMap(point.x() + 0.5, point.y() + 0.5, m_zoom), radius / m_zoom);
    // A dot whose system lies outside the report is treated as not found, so that callers may use
    // the dot's system as an index without a test of their own.
    if (!found || m_session->layout().dots[*found].system >= m_session->report().Systems.size())
        return std::nullopt;
    return found;
}

MapPress MapArea::pressAt(QPoint point) const
{
    if (m_picture.isNull() || !rect().contains(point))
        return {};
    // Away from 100 % a press anywhere on the control counts, with or without a dot under it.
    if (m_zoom != 1)
        return MapPress{true, dotAt(point)};
    // At 100 % a press on a background pixel counts as none. The comparison must use picture() and
    // not m_picture, whose pixels may still have the former colours, and it masks the alpha byte
    // so that the colour alone decides.
    const MapColour background = m_colouring ? m_colouring->palette.background : MapColour{255, 255, 255};
    if (!picture().rect().contains(point)
        || (picture().pixel(point) & 0xffffff) == (qColour(background).rgb() & 0xffffff))
        return {};
    if (!m_session)
        return MapPress{true, std::nullopt};
    return MapPress{true, DotAtPoint(m_session->report(), m_session->layout(), point.x(), point.y())};
}

MapPointF MapArea::dotCentre(std::size_t dot) const
{
    if (!m_session || dot >= m_session->layout().dots.size())
        return {};
    const MapDot& d = m_session->layout().dots[dot];
    // x and y name the dot's pixel, so its middle lies half a unit further; painting and name
    // placing add the same half.
    return MapPointF{d.x + 0.5, d.y + 0.5};
}

std::optional<std::size_t> MapArea::dotOfSystem(std::size_t system) const
{
    if (!m_session)
        return std::nullopt;
    const std::vector<std::int32_t>& dots = m_session->dotOfSystem();
    // A negative entry means that the system has no dot. It must be caught before the cast, which
    // would turn it into a huge index.
    if (system >= dots.size() || dots[system] < 0)
        return std::nullopt;
    return static_cast<std::size_t>(dots[system]);
}

QString MapArea::systemToolTip(std::size_t system) const
{
    // Nothing is tested here: a session must be set and system must be a valid index into Systems.
    // toolTipAt meets this by taking the index from a dot that dotAt found.
    const Report& report = m_session->report();
    const TSystem& s = report.Systems[system];
    const bool utf8 = report.TextIsUtf8;
    QStringList lines{DisplayText(s.Name, utf8), QStringLiteral("Owner: ") + DisplayText(s.Owner, utf8)};
    const std::array<std::pair<QString, TextRef>, 4> figures{{
        {QStringLiteral("Size: "), s.Size},
        {QStringLiteral("Population: "), s.Population},
        {QStringLiteral("Industry: "), s.Industry},
        {QStringLiteral("Resources: "), s.Resources},
    }};
    for (const auto& [caption, value] : figures) {
        // A figure the report leaves empty gets no line, rather than a caption with nothing after
        // it.
        if (!value.empty())
            lines.append(caption + DisplayText(value, utf8));
    }
    if (m_toolTipLines)
        lines.append(m_toolTipLines(system));
    for (const auto& more : m_moreToolTipLines)
        lines.append(more(system));
    return PlainToolTip(lines);
}

void MapArea::addSystemToolTipLines(std::function<QStringList(std::size_t system)> lines)
{
    // These functions add up and their lines come after those of setSystemToolTipLines, which
    // holds one function and replaces it. An added function is called without a test and so must
    // not be empty.
    m_moreToolTipLines.push_back(std::move(lines));
}

void MapArea::setSystemToolTipLines(std::function<QStringList(std::size_t system)> lines)
{
    m_toolTipLines = std::move(lines);
}

QString MapArea::toolTipAt(QPoint point) const
{
    // A dot wins over a line that runs through it.
    if (const std::optional<std::size_t> dot = dotAt(point))
        return systemToolTip(m_session->layout().dots[*dot].system);
    const QPointF at(point.x() + 0.5, point.y() + 0.5);
    // Backwards through the layers, so that the line painted on top is asked first; within a layer
    // the first line near enough wins.
    for (auto layer = m_overlays.rbegin(); layer != m_overlays.rend(); ++layer) {
        for (const MapOverlay& overlay : layer->second) {
            if (overlay.kind != MapOverlay::Kind::Line || overlay.toolTip.isEmpty())
                continue;
            const std::optional<MapPointF> from = placeOf(overlay, false);
            const std::optional<MapPointF> to = placeOf(overlay, true);
            if (!from || !to)
                continue;
            const MapPointF a = MapToZoomed(*from, m_zoom), b = MapToZoomed(*to, m_zoom);
            // Both ends are in zoomed pixels, so a line is found within 3 + 2 = 5 screen pixels at
            // every zoom.
            if (distanceToSegment(at, QPointF(a.x, a.y), QPointF(b.x, b.y)) <= HitSlack + 2)
                return PlainToolTip(overlay.toolTip);
        }
    }
    return {};
}

std::optional<MapPointF> MapArea::placeOf(const MapOverlay& overlay, bool otherEnd) const
{
    // A system, when given, takes precedence over the overlay's own coordinates. If that system
    // has no dot there is no place at all, and the callers skip the overlay instead of falling
    // back to the coordinates.
    const std::optional<std::size_t>& system = otherEnd ? overlay.toSystem : overlay.system;
    if (!system)
        return otherEnd ? overlay.to : overlay.at;
    const std::optional<std::size_t> dot = dotOfSystem(*system);
    if (!dot)
        return std::nullopt;
    return dotCentre(*dot);
}

std::vector<std::pair<std::size_t, QRectF>> MapArea::shownNames() const
{
    if (!m_namesShown || m_zoom < NamesFrom || !drawable())
        return {};
    return placeNames(shownRect());
}

std::vector<std::pair<std::size_t, QRectF>> MapArea::placeNames(const QRect& shown) const
{
    const MapIndex* dots = index();
    const MapLayout& layout = m_session->layout();
    const Report& report = m_session->report();
    // This area is in zoomed pixels. Dots in the margin compete for room as well, so a name near
    // the edge meets the same neighbours before and after a small pan.
    const QRect area = shown.adjusted(-NamesMargin, -NamesMargin, NamesMargin, NamesMargin);
    std::vector<std::uint32_t> inArea;
    // QRect's right() and bottom() are the last pixels inside, so 1 is added before dividing: a
    // right side of 799 at zoom 4 becomes 800 / 4 = 200 map units.
    dots->dotsIn(area.left() / m_zoom - 1, area.top() / m_zoom - 1, (area.right() + 1) / m_zoom,
                 (area.bottom() + 1) / m_zoom, inArea);

    const QFontMetricsF metrics(font());
    const double dotSide = DotSide(m_zoom);
    std::vector<LabelBox> obstacles;
    obstacles.reserve(inArea.size());
    std::vector<std::pair<int, std::uint32_t>> order;
    for (const std::uint32_t i : inArea) {
        const MapDot& dot = layout.dots[i];
        // A dot with x 10 at zoom 4 has its middle at 10.5 * 4 = 42 pixels.
        const double x = (dot.x + 0.5) * m_zoom, y = (dot.y + 0.5) * m_zoom;
        // Dots without a name are obstacles too, so they are added before the tests that choose
        // which dots get one.
        obstacles.push_back(LabelBox{x - dotSide / 2, y - dotSide / 2, x + dotSide / 2, y + dotSide / 2});
        if (dot.system < report.Systems.size() && !report.Systems[dot.system].Name.empty()
            && dots->standsApart(i, NamesApart / m_zoom))
            order.emplace_back(namePriority(dot.colour), i);
    }
    // Pairs sort by priority and then by dot index, which gives equal priorities a fixed order;
    // the candidates thus come in the same order at each repaint.
    std::sort(order.begin(), order.end());

    // A system with a ring or a mark around it keeps its name outside them.
    std::vector<std::size_t> marked;
    for (const auto& [layer, overlays] : m_overlays) {
        for (const MapOverlay& overlay : overlays) {
            // Overlays placed by coordinates belong to no system and do not move a name; lines are
            // left out as well.
            if (overlay.kind != MapOverlay::Kind::Line && overlay.system)
                marked.push_back(*overlay.system);
        }
    }
    std::vector<LabelCandidate> candidates;
    candidates.reserve(order.size());
    const double height = std::ceil(metrics.height());
    for (const auto& [priority, i] : order) {
        const MapDot& dot = layout.dots[i];
        const QString name = DisplayText(report.Systems[dot.system].Name, report.TextIsUtf8);
        const bool ringed = std::find(marked.begin(), marked.end(), dot.system) != marked.end();
        // The width is rounded up and has 4 pixels to spare. The last value is the distance kept
        // from the dot's middle: for a marked system it starts from overlayRadius(), so the name
        // clears the ring, otherwise from half the dot's side.
        candidates.push_back(LabelCandidate{i, (dot.x + 0.5) * m_zoom, (dot.y + 0.5) * m_zoom,
                                            std::ceil(metrics.horizontalAdvance(name)) + 4, height,
                                            ringed ? overlayRadius() + 2 : dotSide / 2 + 2});
    }
    std::vector<std::pair<std::size_t, QRectF>> names;
    // No name runs over the map's edges.
    const LabelBox edges{0, 0, static_cast<double>(this->width()), static_cast<double>(this->height())};
    for (const PlacedLabel& label : PlaceLabels(candidates, obstacles, edges))
        names.emplace_back(label.dot,
                           QRectF(QPointF(label.box.left, label.box.top), QPointF(label.box.right, label.box.bottom)));
    return names;
}

// ---- Painting ---------------------------------------------------------------------------------

void MapArea::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Names are placed for the whole shown part even when a small piece is repainted. Placing them
    // for that piece alone could choose other positions and leave halves of names on the screen.
    paintArea(painter, event->rect() & rect(), shownRect());
}

void MapArea::paintArea(QPainter& painter, const QRect& exposed, const QRect& namesArea) const
{
    // The picture holds the map at 100 %, so the exposed part is copied as it is, with no dot
    // painted.
    if (m_zoom == 1) {
        const QRect area = exposed & picture().rect();
        painter.drawImage(area.topLeft(), picture(), area);
    } else if (!drawable()) {
        // At another zoom the dots need a fitting layout; without one there is only the
        // background.
        painter.fillRect(exposed, m_colouring ? qColour(m_colouring->palette.background) : QColor(255, 255, 255));
    } else if (m_zoom <= fitZoom() * (1 + 1e-9)) {
        // At fit and below the whole map is no larger than the pane: it is
        // painted once per zoom.
        if (m_cache.isNull() || m_cacheZoom != m_zoom) {
            // The cache is as large as the control, so exposed serves both as the target's place
            // and as the source rectangle. The tiny factor in the test above lets a zoom that
            // equals the fit but for rounding still use it.
            m_cache = QImage(size(), QImage::Format_RGB32);
            PaintZoomedDots(m_cache, rect(), m_zoom, m_session->layout(), *index(), m_colouring.get());
            m_cacheZoom = m_zoom;
        }
        painter.drawImage(exposed.topLeft(), m_cache, exposed);
    } else {
        // Above the fit the whole map could be a very large image, so just the exposed part is
        // painted, into an image of that size.
        QImage part(exposed.size(), QImage::Format_RGB32);
        PaintZoomedDots(part, exposed, m_zoom, m_session->layout(), *index(), m_colouring.get());
        painter.drawImage(exposed.topLeft(), part);
    }
    if (m_namesShown && m_zoom >= NamesFrom && drawable())
        paintNames(painter, exposed, namesArea);
    // Last, so that rings, marks and lines lie over the names and the dots.
    paintOverlays(painter, exposed);
}

QRect MapArea::exportArea(bool whole) const
{
    return m_picture.isNull() ? QRect() : whole ? rect() : shownRect();
}

QImage MapArea::renderArea(const QRect& area) const
{
    QImage image(area.size(), QImage::Format_RGB32);
    // Filled first, because the area may reach beyond the control, where paintArea paints no dots.
    image.fill(m_colouring ? qColour(m_colouring->palette.background) : QColor(255, 255, 255));
    if (m_picture.isNull() || area.isEmpty())
        return image;
    QPainter painter(&image);
    // The painting methods work in the control's pixels; the shift brings the area's corner to the
    // image's (0, 0). The area is also passed as the names' area, so names are placed for the
    // image and not for the part on the screen.
    painter.translate(-area.topLeft());
    paintArea(painter, area & rect(), area);
    return image;
}

void MapArea::paintVector(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.translate(-area.topLeft());
    // Set after the shift, so the clip is in the control's pixels like the area itself. save() and
    // restore() give the caller's painter its former state back.
    painter.setClipRect(area);
    painter.fillRect(area, m_colouring ? qColour(m_colouring->palette.background) : QColor(255, 255, 255));
    if (drawable()) {
        const MapLayout& layout = m_session->layout();
        const double half = DotSide(m_zoom) / 2.0;
        // Widened by half a dot, so that a dot whose middle lies just outside still shows the part
        // that reaches in.
        const QRectF reach = QRectF(area).adjusted(-half, -half, half, half);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (std::size_t i = 0; i < layout.dots.size(); ++i) {
            const MapDot& dot = layout.dots[i];
            const MapPointF at = MapToZoomed(MapPointF{dot.x + 0.5, dot.y + 0.5}, m_zoom);
            if (!reach.contains(at.x, at.y))
                continue;
            // The colouring's list runs parallel to the layout's dots and is read with the same
            // index, so it must hold a colour for each of them.
            const MapColour& colour = m_colouring ? m_colouring->dots[i] : dot.colour;
            painter.setBrush(qColour(colour));
            painter.drawEllipse(QPointF(at.x, at.y), half, half);
        }
        if (m_namesShown && m_zoom >= NamesFrom)
            paintNames(painter, area, area);
    }
    paintOverlays(painter, area);
    painter.restore();
}

void MapArea::paintNames(QPainter& painter, const QRect& exposed, const QRect& namesArea) const
{
    const Report& report = m_session->report();
    const MapLayout& layout = m_session->layout();
    painter.setFont(font());
    for (const auto& [dot, box] : placeNames(namesArea)) {
        // Names were placed for namesArea, which may be much larger than the part being painted.
        if (!box.intersects(exposed))
            continue;
        // At 215 of 255 the backdrop is about 84 % opaque: the name stays readable and what lies
        // under it still shows faintly.
        painter.fillRect(box, m_colouring ? qColour(m_colouring->palette.background, 215) : QColor(255, 255, 255, 215));
        painter.setPen(m_colouring ? qColour(m_colouring->palette.text) : QColor(24, 24, 24));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         DisplayText(report.Systems[layout.dots[dot].system].Name, report.TextIsUtf8));
    }
}

double MapArea::overlayRadius() const
{
    // Five pixels outside the dot, but at least 8: a dot side of 10 gives 10, while a side of 4
    // gives 7, raised to 8. placeNames uses it too, so names and rings keep clear of each other.
    return std::max(DotSide(m_zoom) / 2.0 + 5, 8.0);
}

void MapArea::paintOverlays(QPainter& painter, const QRectF& area) const
{
    if (m_overlays.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double radius = overlayRadius();
    // How far an overlay's pixels reach beyond its shape: half its pen and
    // the smoothing's pixel, with room to spare.
    constexpr double Beyond = 3;
    // Tests the square around the centre, not the exact shape: it may let through an overlay that
    // leaves no pixel, but it drops none that would.
    const auto reaches = [&area](const QPointF& centre, double half) {
        return QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half).intersects(area);
    };
    for (const auto& [layer, overlays] : m_overlays) {
        for (const MapOverlay& overlay : overlays) {
            const std::optional<MapPointF> place = placeOf(overlay, false);
            if (!place)
                continue;
            const MapPointF at = MapToZoomed(*place, m_zoom);
            const QPointF centre(at.x, at.y);
            // A large map's overlays are many: those outside the area are
            // not drawn at all.
            if (overlay.kind == MapOverlay::Kind::Ring
                && !reaches(centre, (overlay.radius > 0 ? overlay.radius * m_zoom : radius) + Beyond))
                continue;
            if (overlay.kind == MapOverlay::Kind::Mark && !reaches(centre, radius + Beyond))
                continue;
            // The flag's far corner lies 2 - 1 + 4 = 5 pixels beyond the dot's half side, which
            // the 6 covers. Change it along with the square drawn below.
            if (overlay.kind == MapOverlay::Kind::Flag && !reaches(centre, DotSide(m_zoom) / 2.0 + 6 + Beyond))
                continue;
            // Black marks are drawn in the names' colour on another background.
            const QColor colour =
                m_colouring && overlay.colour == QColor(0, 0, 0) ? qColour(m_colouring->palette.text) : overlay.colour;
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            switch (overlay.kind) {
            case MapOverlay::Kind::Ring: {
                // An overlay's own radius is in map units and grows with the zoom: 12 at zoom 2
                // gives 24 pixels. Zero or less means the common radius, which is already in
                // pixels.
                const double ring = overlay.radius > 0 ? overlay.radius * m_zoom : radius;
                painter.drawEllipse(centre, ring, ring);
                break;
            }
            case MapOverlay::Kind::Flag: {
                // A small square at the dot's upper right.
                const double off = DotSide(m_zoom) / 2.0 + 2;
                painter.setPen(Qt::NoPen);
                painter.setBrush(overlay.colour);
                painter.drawRect(QRectF(centre.x() + off - 1, centre.y() - off - 3, 4, 4));
                break;
            }
            case MapOverlay::Kind::Mark:
                painter.drawRect(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)));
                break;
            case MapOverlay::Kind::Line:
                // Lines were not tested against the area above, since a line may cross it with
                // both ends outside. One whose other end has no place is not drawn.
                if (const std::optional<MapPointF> other = placeOf(overlay, true)) {
                    const MapPointF to = MapToZoomed(*other, m_zoom);
                    painter.drawLine(centre, QPointF(to.x, to.y));
                    painter.drawEllipse(centre, 3.0, 3.0);
                    painter.drawEllipse(QPointF(to.x, to.y), 3.0, 3.0);
                }
                break;
            }
        }
    }
}

// ---- Events ---------------------------------------------------------------------------------

bool MapArea::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchScrollArea();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The tip holds for a square of 7 pixels around the pointer; once the pointer leaves
            // it, Qt hides the tip and a new place can ask for its own.
            QToolTip::showText(help->globalPos(), text, this, QRect(help->pos() - QPoint(3, 3), QSize(7, 7)));
        }
        return true;
    }
    return QWidget::event(event);
}

void MapArea::watchScrollArea()
{
    // The former area is let go first, or its events and scroll bars would go on reaching this
    // control after it moved elsewhere.
    if (m_scrollArea) {
        m_scrollArea->removeEventFilter(this);
        m_scrollArea->viewport()->removeEventFilter(this);
        disconnect(m_scrollArea->horizontalScrollBar(), nullptr, this, nullptr);
        disconnect(m_scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    }
    m_watchedArea = nullptr;
    m_watchedViewport = nullptr;
    QWidget* viewport = parentWidget();
    m_scrollArea = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    // Having a scroll area as grandparent is not enough: the parent must be its viewport, as
    // paneOrigin() takes pos() to be relative to the pane.
    if (!m_scrollArea || m_scrollArea->viewport() != viewport) {
        m_scrollArea = nullptr;
        return;
    }
    // Kept beside m_scrollArea for the comparisons in eventFilter, which must still recognise the
    // area once m_scrollArea has been cleared.
    m_watchedArea = m_scrollArea.data();
    m_watchedViewport = viewport;
    m_scrollArea->installEventFilter(this);
    viewport->installEventFilter(this);
    // Names are placed for the part shown: when it moves, all of it is painted anew.
    auto repaintNames = [this] {
        if (m_namesShown && m_zoom >= NamesFrom)
            update();
    };
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintNames);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, repaintNames);
}

bool MapArea::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as plain objects: the scroll area may be half destroyed.
    if (watched == m_watchedArea && event->type() == QEvent::KeyPress && m_scrollArea)
        return handleKey(static_cast<QKeyEvent*>(event));
    if (watched == m_watchedArea && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A scroll area being destroyed is no longer one (and loses its focus then).
        if (qobject_cast<QAbstractScrollArea*>(watched))
            showFocus(event->type() == QEvent::FocusIn);
    }
    if (watched == m_watchedViewport && event->type() == QEvent::Wheel && m_scrollArea) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The position is the pane's here, so the origin is subtracted to get the control's. This
        // also covers the pane around a map smaller than it. An event that is not handled returns
        // false and scrolls as usual.
        return handleWheel(wheel, wheel->position() - QPointF(paneOrigin()));
    }
    return QWidget::eventFilter(watched, event);
}

void MapArea::showFocus(bool focused)
{
    // The pane's frame in the highlight colour, as wide as its own frame, so
    // that the map keeps its place and size.
    QAbstractScrollArea* pane = m_scrollArea;
    // A second FocusIn must not get past this line: it would save the highlighted frame as the
    // pane's own, and the real one could not be restored.
    if (focused == m_focusFrame.shown)
        return;
    if (focused) {
        m_focusFrame = {pane->frameStyle(), pane->lineWidth(), pane->testAttribute(Qt::WA_SetPalette), pane->palette(),
                        true};
        const int width = std::max(1, pane->frameWidth());
        QPalette highlighted = pane->palette();
        // A plain box frame is drawn in the WindowText colour, so changing that colour in the
        // palette colours the frame.
        highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));
        pane->setPalette(highlighted);
        pane->setFrameStyle(QFrame::Box | QFrame::Plain);
        pane->setLineWidth(width);
    } else {
        pane->setFrameStyle(m_focusFrame.style);
        pane->setLineWidth(m_focusFrame.lineWidth);
        // A pane that followed its window's palette follows it again.
        pane->setPalette(m_focusFrame.ownPalette ? m_focusFrame.palette : QPalette());
        m_focusFrame.shown = false;
    }
}

void MapArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Global coordinates, because the control itself moves under the pointer while panning. The
    // scroll values at the press are kept so that each move is worked out from the start and no
    // rounding adds up.
    m_press = Press{event->button(), event->globalPosition().toPoint(), 0, 0, false};
    if (m_scrollArea) {
        m_press.scrollX = m_scrollArea->horizontalScrollBar()->value();
        m_press.scrollY = m_scrollArea->verticalScrollBar()->value();
    }
    emit mouseDown(event->button(), at.x(), at.y());
    event->accept();
}

void MapArea::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragging = (m_press.button == Qt::LeftButton && (event->buttons() & Qt::LeftButton))
        || (m_press.button == Qt::MiddleButton && (event->buttons() & Qt::MiddleButton));
    if (!dragging || !m_scrollArea) {
        event->ignore();
        return;
    }
    const QPoint moved = event->globalPosition().toPoint() - m_press.global;
    // The middle button pans at once. The left one needs more than 4 pixels, across and down
    // added: a move of 2 and 2 is still a click, 3 and 2 pans.
    if (!m_press.panning && (m_press.button == Qt::MiddleButton || moved.manhattanLength() > DragDistance)) {
        m_press.panning = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (m_press.panning) {
        // The map follows the pointer, so the value goes the other way: pressed at 200 and moved
        // 30 to the right gives 170.
        m_scrollArea->horizontalScrollBar()->setValue(m_press.scrollX - moved.x());
        m_scrollArea->verticalScrollBar()->setValue(m_press.scrollY - moved.y());
    }
    event->accept();
}

void MapArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_press.panning)
        unsetCursor();
    if (!(event->buttons() & (Qt::LeftButton | Qt::MiddleButton)))
        m_press = {};
    event->accept();
}

void MapArea::wheelEvent(QWheelEvent* event)
{
    // Ignored events go on to the parent, which lets the scroll area scroll when Ctrl is not held.
    if (!handleWheel(event, event->position()))
        event->ignore();
}

bool MapArea::handleWheel(QWheelEvent* event, QPointF point)
{
    if (!(event->modifiers() & Qt::ControlModifier) || m_picture.isNull())
        return false;
    const QPoint delta = event->angleDelta();
    // Some mice and modifier keys report the turn sideways, so the horizontal delta stands in when
    // the vertical one is 0.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    // A usual wheel notch is 120, which gives 2^(1/3), about 1.26, so three notches double the
    // zoom. An event without a delta changes nothing but is still taken.
    if (steps != 0)
        zoomAround(SnappedZoom(m_zoom * std::pow(2.0, steps / 360.0), SnapToStep), point);
    event->accept();
    return true;
}

void MapArea::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool MapArea::handleKey(QKeyEvent* event)
{
    if (m_picture.isNull())
        return false;
    // Shift is left out because plus needs it on many keyboards, and the keypad flag so that the
    // keys there work too. With Ctrl, Alt or Meta the key is left to others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    const QSize pane = paneSize();
    // A sixteenth of the pane, but at least 20 pixels: a width of 800 gives 50, one of 300 would
    // give 18 and is raised to 20.
    const int across = std::max(20, pane.width() / 16);
    const int down = std::max(20, pane.height() / 16);
    switch (event->key()) {
    case Qt::Key_Left:
        panBy(-across, 0);
        return true;
    case Qt::Key_Right:
        panBy(across, 0);
        return true;
    case Qt::Key_Up:
        panBy(0, -down);
        return true;
    case Qt::Key_Down:
        panBy(0, down);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    case Qt::Key_Home:
        zoomToFit();
        return true;
    default:
        // False lets the event go its usual way, to QWidget from keyPressEvent or to the scroll
        // area from eventFilter; true stops it, so the scroll area does not scroll a second time.
        return false;
    }
}

} // namespace karvel
