/*
 * Turns the dots of a layout, or a colouring, into a short list of entries and draws that list on
 * one line. showCounts and showColouring build the entries and hand them to setEntries, which also
 * renews the tooltip and asks for a new layout and a repaint. A figure's scale uses the same list
 * with a fixed order: lowest, highest, then the dots without a figure. lineWidth measures the line
 * with the same steps and gaps that paintLine draws with, so a change to one needs the same change
 * in the other.
 */
#include "widgets/maplegend.h"

#include "widgets/plaintooltip.h"

#include <QLinearGradient>
#include <QPainter>

namespace karvel {

namespace {

// This array and the three below share one index, which m_counts uses too. The Owner case of
// showColouring lists its groups and palette colours in the same order, so a new order must be
// carried there as well.
constexpr std::array<MapColour, MapLegend::Entries> Colours{OwnColour, OtherColour, UninhabitedColour, UnknownColour};
constexpr std::array<const char*, MapLegend::Entries> Meanings{"Your systems", "Other empires' systems", "Uninhabited",
                                                               "Known only by position"};
constexpr std::array<const char*, MapLegend::Entries> ShortMeanings{"Yours", "Others", "Uninhabited", "Position only"};
constexpr std::array<const char*, MapLegend::Entries> ColourNames{"Green", "Red", "Blue", "Silver"};

constexpr int Swatch = 9;   ///< the dot's side
constexpr int AfterDot = 4; ///< between the dot and its text
constexpr int Between = 12; ///< between two entries
constexpr int ScaleWidth = 64;

QString figureName(ColourMode mode)
{
    switch (mode) {
    case ColourMode::Population:
        return QStringLiteral("Population");
    case ColourMode::Industry:
        return QStringLiteral("Industry");
    case ColourMode::Resources:
        return QStringLiteral("Resources");
    case ColourMode::LastSeen:
        return MapLegend::tr("Turns since seen");
    default:
        return {};
    }
}

/// A figure with two decimals; an age of turns as it is ("3", "0.5").
QString figureText(const std::optional<double>& value, ColourMode mode = ColourMode::Population)
{
    if (!value)
        return QStringLiteral("-");
    // Without a format QString::number drops trailing zeros, so 3.0 turns gives "3", while a
    // population of 500 gives "500.00".
    return mode == ColourMode::LastSeen ? QString::number(*value) : QString::number(*value, 'f', 2);
}

} // namespace

MapLegend::MapLegend(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MapLegend"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    showCounts(MapLayout{});
}

void MapLegend::showCounts(const MapLayout& layout)
{
    // The counts add up in the loop, so they start from zero at each call. A dot whose colour is
    // none of the four is left out, and the counts can then sum to less than the number of dots.
    m_counts = {};
    for (const MapDot& dot : layout.dots) {
        for (std::size_t i = 0; i < Entries; ++i) {
            if (dot.colour == Colours[i]) {
                ++m_counts[i];
                break;
            }
        }
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < Entries; ++i)
        entries.push_back({Colours[i], QLatin1String(Meanings[i]), QLatin1String(ShortMeanings[i]),
                           QLatin1String(ColourNames[i]), m_counts[i]});
    setEntries(std::move(entries), false);
}

void MapLegend::showColouring(const DotColouring& colouring)
{
    const MapPalette& p = colouring.palette;
    auto group = [&colouring](DotGroup g) { return colouring.groups[static_cast<std::size_t>(g)]; };
    std::vector<Entry> entries;
    switch (colouring.mode) {
    case ColourMode::Owner:
        // Of the modes here, this one alone sets m_counts; under a relation or a figure counts()
        // still gives the numbers set before.
        m_counts = {group(DotGroup::Own), group(DotGroup::Other), group(DotGroup::Uninhabited),
                    group(DotGroup::Unknown)};
        // The colour name stays empty because the palette decides the colour; updateToolTip then
        // leaves out the "Green: " part.
        for (std::size_t i = 0; i < Entries; ++i)
            entries.push_back({std::array<MapColour, Entries>{p.own, p.other, p.uninhabited, p.unknown}[i],
                               QLatin1String(Meanings[i]), QLatin1String(ShortMeanings[i]), QString(), m_counts[i]});
        break;
    case ColourMode::Relation:
        entries = {
            {p.own, QStringLiteral("Your systems"), QStringLiteral("Yours"), {}, group(DotGroup::Own)},
            {p.ally, QStringLiteral("Allies"), QStringLiteral("Allies"), {}, group(DotGroup::Ally)},
            {p.neutral, QStringLiteral("Neutral"), QStringLiteral("Neutral"), {}, group(DotGroup::Neutral)},
            {p.enemy, QStringLiteral("Enemies"), QStringLiteral("Enemies"), {}, group(DotGroup::Enemy)},
            {p.none, QStringLiteral("No relation"), QStringLiteral("None"), {}, group(DotGroup::Other)},
            {p.uninhabited, QStringLiteral("Uninhabited"), QStringLiteral("Uninh."), {}, group(DotGroup::Uninhabited)},
            {p.unknown,
             QStringLiteral("Known only by position"),
             QStringLiteral("Position only"),
             {},
             group(DotGroup::Unknown)},
        };
        break;
    default: {
        const QString name = figureName(colouring.mode);
        const QString lowest = figureText(colouring.lowest, colouring.mode);
        const QString highest = figureText(colouring.highest, colouring.mode);
        // The ends carry no count, so text() adds no number to them. For populations from 0 to 500
        // the entries read "Population 0.00" and "500.00", and the first shortens to "0.00".
        entries = {
            {Viridis(0), name + QLatin1Char(' ') + lowest, lowest, {}, {}},
            {Viridis(255), highest, highest, {}, {}},
            {NoNumberColour, QStringLiteral("No figure"), QStringLiteral("None"), {}, colouring.withoutNumber},
        };
        if (colouring.mode == ColourMode::LastSeen) {
            entries.back().meaning = tr("Never seen");
            entries.back().shortMeaning = tr("Never");
        }
        setEntries(std::move(entries), true);
        return;
    }
    }
    // The figure modes have returned above, so this entry joins just the owner and relation
    // legends. The owner line can thus have five entries while m_counts keeps four.
    if (colouring.lastKnown) {
        // Its dot in the middle of the blends: a sighting three turns old.
        const MapColour seen = LastKnownColour(colouring.mode == ColourMode::Owner ? p.other : p.none, 3, p);
        entries.push_back({seen, tr("Last known"), tr("Last known"), {}, group(DotGroup::LastKnown)});
    }
    setEntries(std::move(entries), false);
}

void MapLegend::setEntries(std::vector<Entry> entries, bool scale)
{
    // Entries and flag are both set before the tooltip is built, since it reads the two together.
    // With the flag set there must be at least three entries, as updateToolTip reads entries 0 to
    // 2 without a check. The size hint follows the texts, hence updateGeometry.
    m_entries = std::move(entries);
    m_scale = scale;
    updateToolTip();
    updateGeometry();
    update();
}

QString MapLegend::text(std::size_t entry, bool full) const
{
    const Entry& e = m_entries[entry];
    const QString& meaning = full ? e.meaning : e.shortMeaning;
    // A count of zero is still written ("Allies 0"); only an entry without a count shows its
    // meaning alone.
    return e.count ? meaning + QLatin1Char(' ') + QString::number(*e.count) : meaning;
}

QString MapLegend::entryText(std::size_t entry) const
{
    return entry < m_entries.size() ? text(entry, true) : QString();
}

void MapLegend::updateToolTip()
{
    QStringList lines;
    if (m_scale) {
        // For a population scale the two lines read "Population 0.00 to 500.00" and "Grey: No
        // figure 3".
        lines.append(text(0, true) + QStringLiteral(" to ") + text(1, true));
        lines.append(QStringLiteral("Grey: ") + text(2, true));
    } else {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            lines.append(m_entries[i].colourName.isEmpty()
                             ? text(i, true)
                             : m_entries[i].colourName + QStringLiteral(": ") + text(i, true));
    }
    setToolTip(PlainToolTip(lines));
}

int MapLegend::lineWidth(bool full) const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const bool dot = !(m_scale && i < 2);
        // On a scale with texts 60, 40 and 50 pixels wide this adds 60 + 64 + 12 for the first
        // entry and the colours, 12 + 40 for the second and 12 + 13 + 50 for the third: 263 in
        // all, the place where paintLine ends its last text.
        width += (i ? Between : 0) + (dot ? Swatch + AfterDot : 0) + metrics.horizontalAdvance(text(i, full));
        if (m_scale && i == 0)
            width += ScaleWidth + Between;
    }
    return width;
}

QSize MapLegend::sizeHint() const
{
    return QSize(lineWidth(true), std::max(Swatch, QFontMetrics(font()).height()));
}

QSize MapLegend::minimumSizeHint() const
{
    // Room for four dots and their gaps, 52 pixels, and no text: a layout may squeeze the legend
    // this far, and paintLine then shortens the texts.
    return QSize(4 * (Swatch + AfterDot), std::max(Swatch, QFontMetrics(font()).height()));
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLine(painter, rect());
}

void MapLegend::paintLine(QPainter& painter, const QRect& bounds) const
{
    painter.save();
    painter.translate(bounds.topLeft());
    const int width = bounds.width();
    const int height = bounds.height();
    // The widths are measured with the widget's font, so the painter, which may come from a
    // caller, must draw with it too.
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const bool full = lineWidth(true) <= width;
    const bool fits = full || lineWidth(false) <= width;
    // When even the short meanings do not fit, each entry gets its share.
    const int count = static_cast<int>(m_entries.size()) + (m_scale ? 1 : 0);
    // The scale's colours take a share of their own: three entries in 200 pixels give four shares
    // of 50.
    const int share = count > 0 ? width / count : width;
    int x = 0;
    const int middle = height / 2;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const bool dot = !(m_scale && i < 2);
        int textLeft = x;
        if (dot) {
            const MapColour& colour = m_entries[i].colour;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(colour.red, colour.green, colour.blue));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(QRectF(x, middle - Swatch / 2.0, Swatch, Swatch));
            painter.setRenderHint(QPainter::Antialiasing, false);
            textLeft = x + Swatch + AfterDot;
        }
        QString entry = text(i, full);
        int textWidth = metrics.horizontalAdvance(entry);
        // The 4 pixels keep a text off the next entry. Of a share of 50 a dotted entry has 33 for
        // its text and a scale's end 46; below 17 a dotted entry's room turns negative, hence the
        // floor of zero below.
        const int room = share - (dot ? Swatch + AfterDot : 0) - 4;
        if (!fits) {
            textWidth = std::max(0, room);
            entry = metrics.elidedText(entry, Qt::ElideRight, textWidth);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(textLeft, 0, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         entry);
        // When the texts are cut, x moves by whole shares whatever was drawn, so the entries stay
        // within the width.
        x = fits ? textLeft + textWidth + Between : x + share;
        if (m_scale && i == 0) {
            // The scale's colours from the lowest figure to the highest.
            const int scaleWidth = fits ? ScaleWidth : std::max(0, share - 4);
            QLinearGradient gradient(x, 0, x + scaleWidth, 0);
            // Nine stops sample the colours at 0, 31, 63 and so on up to 255; the gradient blends
            // between them.
            for (int stop = 0; stop <= 8; ++stop) {
                const MapColour c = Viridis(stop * 255 / 8);
                gradient.setColorAt(stop / 8.0, QColor(c.red, c.green, c.blue));
            }
            painter.fillRect(QRect(x, middle - Swatch / 2, scaleWidth, Swatch), gradient);
            x = fits ? x + scaleWidth + Between : x + share;
        }
    }
    painter.restore();
}

} // namespace karvel
