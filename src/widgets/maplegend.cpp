#include "widgets/maplegend.h"

#include "widgets/plaintooltip.h"

#include <QPainter>

namespace karvel {

namespace {

constexpr std::array<MapColour, MapLegend::Entries> Colours{OwnColour, OtherColour, UninhabitedColour, UnknownColour};
constexpr std::array<const char*, MapLegend::Entries> Meanings{"Your systems", "Other empires' systems", "Uninhabited",
                                                               "Known only by position"};
constexpr std::array<const char*, MapLegend::Entries> ShortMeanings{"Yours", "Others", "Uninhabited", "Position only"};
constexpr std::array<const char*, MapLegend::Entries> ColourNames{"Green", "Red", "Blue", "Silver"};

constexpr int Swatch = 9;   ///< the dot's side
constexpr int AfterDot = 4; ///< between the dot and its text
constexpr int Between = 12; ///< between two entries

} // namespace

MapLegend::MapLegend(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MapLegend"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    updateToolTip();
}

void MapLegend::showCounts(const MapLayout& layout)
{
    m_counts = {};
    for (const MapDot& dot : layout.dots) {
        for (std::size_t i = 0; i < Entries; ++i) {
            if (dot.colour == Colours[i]) {
                ++m_counts[i];
                break;
            }
        }
    }
    updateToolTip();
    updateGeometry();
    update();
}

QString MapLegend::text(std::size_t entry, bool full) const
{
    return QLatin1String(full ? Meanings[entry] : ShortMeanings[entry]) + QLatin1Char(' ')
        + QString::number(m_counts[entry]);
}

QString MapLegend::entryText(std::size_t entry) const
{
    return entry < Entries ? text(entry, true) : QString();
}

void MapLegend::updateToolTip()
{
    QStringList lines;
    for (std::size_t i = 0; i < Entries; ++i)
        lines.append(QLatin1String(ColourNames[i]) + QStringLiteral(": ") + text(i, true));
    setToolTip(PlainToolTip(lines));
}

int MapLegend::lineWidth(bool full) const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (std::size_t i = 0; i < Entries; ++i)
        width += (i ? Between : 0) + Swatch + AfterDot + metrics.horizontalAdvance(text(i, full));
    return width;
}

QSize MapLegend::sizeHint() const
{
    return QSize(lineWidth(true), std::max(Swatch, QFontMetrics(font()).height()));
}

QSize MapLegend::minimumSizeHint() const
{
    return QSize(4 * (Swatch + AfterDot), std::max(Swatch, QFontMetrics(font()).height()));
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const bool full = lineWidth(true) <= width();
    const bool fits = full || lineWidth(false) <= width();
    // When even the short meanings do not fit, each entry gets its share.
    const int share = width() / static_cast<int>(Entries);
    int x = 0;
    const int middle = height() / 2;
    for (std::size_t i = 0; i < Entries; ++i) {
        const MapColour& colour = Colours[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(colour.red, colour.green, colour.blue));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(QRectF(x, middle - Swatch / 2.0, Swatch, Swatch));
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int textLeft = x + Swatch + AfterDot;
        QString entry = text(i, full);
        int textWidth = metrics.horizontalAdvance(entry);
        if (!fits) {
            textWidth = std::max(0, share - Swatch - AfterDot - 4);
            entry = metrics.elidedText(entry, Qt::ElideRight, textWidth);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         entry);
        x = fits ? textLeft + textWidth + Between : x + share;
    }
}

} // namespace karvel
