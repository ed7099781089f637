/*
 * Paints the star map in layers: the dots, then the names, then the overlays on top. For the
 * screen, paint takes the dots from the finished picture at zoom 1 and has them drawn afresh at
 * other zooms; paintVector draws them as ellipses instead and can be stopped on the way. Areas and
 * name boxes are in pixels of the zoomed map, while dots and overlay places are in map units until
 * they are multiplied by the zoom. Names and fresh dots need drawable() to hold, because they read
 * the prepared layout.
 */
#include "widgets/mapscene.h"

#include "core/map/maplabels.h"
#include "core/map/mapview.h"
#include "core/map/starmap.h"
#include "session/displaytext.h"
#include "session/mappicture.h"
#include "widgets/mappainting.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

/// Names are drawn beside the systems that stand this far (screen pixels)
/// from any other.
constexpr double NamesApart = 40;
/// Names are placed for this much around the shown part, so that those near
/// its edges stay put while the map is panned.
constexpr int NamesMargin = 120;
/// The SVG's dots are counted in pieces of this many.
constexpr std::size_t VectorPiece = 4096;

QColor qColour(const MapColour& colour, int alpha = 255)
{
    return QColor(colour.red, colour.green, colour.blue, alpha);
}

/// Names of our systems first, then of other empires', uninhabited and unknown.
int namePriority(const MapColour& colour)
{
    // placeNames passes the layout's own colour, not the one a colouring gives, so the order of
    // names does not change with the palette.
    if (colour == OwnColour)
        return 0;
    if (colour == OtherColour)
        return 1;
    if (colour == UninhabitedColour)
        return 2;
    return 3;
}

} // namespace

bool MapScene::drawable() const
{
    if (!prepared || picture.isNull())
        return false;
    // The picture must be a square of the layout's side; with any other size, or no side at all,
    // the scene counts as not drawable.
    const std::optional<std::int32_t>& side = prepared->layout.side;
    return side && *side == picture.width() && *side == picture.height();
}

const QImage& MapScene::fullPicture() const
{
    if (!pictureStale || !prepared || !colouring)
        return picture;
    // The repainted picture is made at the first need and kept. It is made again only when
    // m_painted is null, so a change of layout or colouring has to clear it.
    if (m_painted.isNull())
        m_painted = PaintMap(prepared->layout, *colouring);
    return m_painted;
}

QColor MapScene::background() const
{
    return colouring ? qColour(colouring->palette.background) : QColor(255, 255, 255);
}

void MapScene::paint(QPainter& painter, const QRect& exposed, const QRect& namesArea, const MapNames* names) const
{
    paintDots(painter, exposed);
    paintMarks(painter, exposed, namesArea, names);
}

void MapScene::paintDots(QPainter& painter, const QRect& exposed) const
{
    if (zoom == 1) {
        const QImage& shown = fullPicture();
        const QRect area = exposed & shown.rect();
        painter.drawImage(area.topLeft(), shown, area);
    } else if (!drawable()) {
        painter.fillRect(exposed, background());
    } else {
        // The image covers just the exposed part and its top-left pixel stands for the exposed
        // top-left, so it is drawn back at that point.
        QImage part(exposed.size(), QImage::Format_RGB32);
        PaintZoomedDots(part, exposed, zoom, prepared->layout, prepared->index, colouring.get());
        painter.drawImage(exposed.topLeft(), part);
    }
}

void MapScene::paintMarks(QPainter& painter, const QRect& exposed, const QRect& namesArea, const MapNames* names) const
{
    // Names placed beforehand are used as they are; without them they are placed anew on each
    // call. The overlays come after, so that a name's backing does not cover them.
    if (namesShown && zoom >= MapNamesFrom && drawable())
        paintNames(painter, exposed, names ? *names : placeNames(namesArea));
    paintOverlays(painter, exposed);
}

bool MapScene::paintVector(QPainter& painter, const QRect& area,
                           const std::function<bool(std::size_t, std::size_t)>& step) const
{
    painter.save();
    // The shift comes before the clip, so that the clip and all the drawing below can use the
    // zoomed map's own coordinates.
    painter.translate(-area.topLeft());
    painter.setClipRect(area);
    painter.fillRect(area, background());
    if (drawable()) {
        const MapLayout& layout = prepared->layout;
        const double half = DotSide(zoom) / 2.0;
        // A dot whose centre lies up to half a dot outside the area still reaches into it.
        const QRectF reach = QRectF(area).adjusted(-half, -half, half, half);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (std::size_t i = 0; i < layout.dots.size(); ++i) {
            // The step gets the dots done and the total before each piece: for 10000 dots at 0,
            // 4096 and 8192. If it returns false, drawing ends there with the painter restored,
            // but what was painted so far remains.
            if (step && i % VectorPiece == 0 && !step(i, layout.dots.size())) {
                painter.restore();
                return false;
            }
            const MapDot& dot = layout.dots[i];
            const MapPointF at = MapToZoomed(MapPointF{dot.x + 0.5, dot.y + 0.5}, zoom);
            if (!reach.contains(at.x, at.y))
                continue;
            const MapColour& colour = colouring ? colouring->dots[i] : dot.colour;
            painter.setBrush(qColour(colour));
            painter.drawEllipse(QPointF(at.x, at.y), half, half);
        }
        if (namesShown && zoom >= MapNamesFrom)
            paintNames(painter, area, placeNames(area));
    }
    paintOverlays(painter, area);
    painter.restore();
    return true;
}

MapNames MapScene::placeNames(const QRect& shown) const
{
    if (!drawable())
        return {};
    const MapIndex& dots = prepared->index;
    const MapLayout& layout = prepared->layout;
    const Report& report = prepared->report;
    const QRect area = shown.adjusted(-NamesMargin, -NamesMargin, NamesMargin, NamesMargin);
    std::vector<std::uint32_t> inArea;
    // A dot's centre is half a unit past its place, so the lower bounds reach one unit further.
    // With a left edge of 200 at zoom 2 the search starts at 99, whose centre falls on pixel 199.
    dots.dotsIn(area.left() / zoom - 1, area.top() / zoom - 1, (area.right() + 1) / zoom, (area.bottom() + 1) / zoom,
                inArea);

    const QFontMetricsF metrics(font);
    const double dotSide = DotSide(zoom);
    std::vector<LabelBox> obstacles;
    obstacles.reserve(inArea.size());
    std::vector<std::pair<int, std::uint32_t>> order;
    for (const std::uint32_t i : inArea) {
        const MapDot& dot = layout.dots[i];
        const double x = (dot.x + 0.5) * zoom, y = (dot.y + 0.5) * zoom;
        // Nameless and crowded dots are obstacles too, so that no name is laid over them.
        obstacles.push_back(LabelBox{x - dotSide / 2, y - dotSide / 2, x + dotSide / 2, y + dotSide / 2});
        // The distance is fixed on the screen, so it shrinks in map units: 40 pixels are 10 units
        // at zoom 4. More names therefore qualify as the map is zoomed in.
        if (dot.system < report.Systems.size() && !report.Systems[dot.system].Name.empty()
            && dots.standsApart(i, NamesApart / zoom))
            order.emplace_back(namePriority(dot.colour), i);
    }
    // Equal priorities fall back to the dot number, which gives the same order on each call.
    std::sort(order.begin(), order.end());

    // A system with a ring or a mark around it keeps its name outside them.
    std::vector<std::size_t> marked;
    for (const auto& [layer, list] : overlays) {
        for (const MapOverlay& overlay : list) {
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
        // With a dot of side 5 a ringed system's name keeps 8 + 2 = 10 pixels from the centre, any
        // other 2.5 + 2 = 4.5.
        const bool ringed = std::find(marked.begin(), marked.end(), dot.system) != marked.end();
        candidates.push_back(LabelCandidate{i, (dot.x + 0.5) * zoom, (dot.y + 0.5) * zoom,
                                            std::ceil(metrics.horizontalAdvance(name)) + 4, height,
                                            ringed ? overlayRadius() + 2 : dotSide / 2 + 2});
    }
    MapNames names;
    // No name runs over the map's edges.
    const LabelBox edges{0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())};
    // Each label carries back the dot number given to its candidate, by which paintNames looks up
    // the system's name.
    for (const PlacedLabel& label : PlaceLabels(candidates, obstacles, edges))
        names.emplace_back(label.dot,
                           QRectF(QPointF(label.box.left, label.box.top), QPointF(label.box.right, label.box.bottom)));
    return names;
}

void MapScene::paintNames(QPainter& painter, const QRect& exposed, const MapNames& names) const
{
    // Callers check drawable() first, as prepared is used here without a test. The names must have
    // been placed for this same layout and zoom: they hold dot numbers and boxes in zoomed pixels.
    const Report& report = prepared->report;
    const MapLayout& layout = prepared->layout;
    painter.setFont(font);
    for (const auto& [dot, box] : names) {
        if (!box.intersects(exposed))
            continue;
        // The backing is slightly see-through, so what lies under a name still shows faintly.
        painter.fillRect(box, colouring ? qColour(colouring->palette.background, 215) : QColor(255, 255, 255, 215));
        painter.setPen(colouring ? qColour(colouring->palette.text) : QColor(24, 24, 24));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         DisplayText(report.Systems[layout.dots[dot].system].Name, report.TextIsUtf8));
    }
}

double MapScene::overlayRadius() const
{
    // The ring stays 5 pixels outside the dot but never gets smaller than 8: side 5 gives 8, side
    // 9 gives 9.5.
    return std::max(DotSide(zoom) / 2.0 + 5, 8.0);
}

std::optional<MapPointF> MapScene::placeOf(const MapOverlay& overlay, bool otherEnd) const
{
    const std::optional<std::size_t>& system = otherEnd ? overlay.toSystem : overlay.system;
    // A system takes precedence over a point. A point is returned as given, without the half unit
    // that leads to a dot's centre; a system with no dot on the map gives no place, and its
    // overlay is left out.
    if (!system)
        return otherEnd ? overlay.to : overlay.at;
    if (!prepared || *system >= prepared->dotOfSystem.size() || prepared->dotOfSystem[*system] < 0)
        return std::nullopt;
    const MapDot& dot = prepared->layout.dots[static_cast<std::size_t>(prepared->dotOfSystem[*system])];
    return MapPointF{dot.x + 0.5, dot.y + 0.5};
}

void MapScene::paintOverlays(QPainter& painter, const QRect& exposed) const
{
    if (overlays.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double radius = overlayRadius();
    // What lies wholly outside the exposed part (with its pen) is not drawn.
    const QRectF seen = QRectF(exposed).adjusted(-4, -4, 4, 4);
    for (const auto& [layer, list] : overlays) {
        for (const MapOverlay& overlay : list) {
            const std::optional<MapPointF> place = placeOf(overlay, false);
            if (!place)
                continue;
            const MapPointF at = MapToZoomed(*place, zoom);
            const QPointF centre(at.x, at.y);
            // Black marks are drawn in the names' colour on another background.
            const QColor colour =
                colouring && overlay.colour == QColor(0, 0, 0) ? qColour(colouring->palette.text) : overlay.colour;
            // Pen and brush are set afresh for each overlay, because a flag changes both.
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            switch (overlay.kind) {
            case MapOverlay::Kind::Ring: {
                // A radius of the overlay's own is in map units and grows with the zoom, 10 units
                // being 20 pixels at zoom 2; the standard ring is measured in screen pixels.
                const double ring = overlay.radius > 0 ? overlay.radius * zoom : radius;
                if (!seen.intersects(QRectF(centre - QPointF(ring, ring), QSizeF(2 * ring, 2 * ring))))
                    break;
                painter.drawEllipse(centre, ring, ring);
                break;
            }
            case MapOverlay::Kind::Flag: {
                // A small square at the dot's upper right.
                const double off = DotSide(zoom) / 2.0 + 2;
                // For a dot of side 5 centred on (100, 100) the flag spans 103.5 to 107.5 across
                // and 92.5 to 96.5 down, one pixel clear of the dot's right and top edges.
                const QRectF flag(centre.x() + off - 1, centre.y() - off - 3, 4, 4);
                if (!seen.intersects(flag))
                    break;
                painter.setPen(Qt::NoPen);
                painter.setBrush(overlay.colour);
                painter.drawRect(flag);
                break;
            }
            case MapOverlay::Kind::Mark: {
                const QRectF mark(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
                if (seen.intersects(mark))
                    painter.drawRect(mark);
                break;
            }
            case MapOverlay::Kind::Line:
                // A line is not tested against the exposed part, since it can cross it with both
                // ends outside. If the other end has no place, nothing is drawn, not even the
                // small circle at the first end.
                if (const std::optional<MapPointF> other = placeOf(overlay, true)) {
                    const MapPointF to = MapToZoomed(*other, zoom);
                    painter.drawLine(centre, QPointF(to.x, to.y));
                    painter.drawEllipse(centre, 3.0, 3.0);
                    painter.drawEllipse(QPointF(to.x, to.y), 3.0, 3.0);
                }
                break;
            }
        }
    }
}

} // namespace karvel
