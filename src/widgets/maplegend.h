#pragma once
// The map's legend: what each dot colour means and how many dots of it the
// map shows, or the scale of the figure the dots are coloured by.

#include "core/map/mapcolours.h"
#include "core/map/starmap.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace karvel {

/// The legend's line as values, drawn on any one thread at a time (the
/// map as an image on a worker): its entries, and the font and colours of
/// the legend it was taken from.
struct MapLegendLine {
    struct Entry {
        MapColour colour;
        QString meaning, shortMeaning, colourName;
        std::optional<std::size_t> count;
    };
    std::vector<Entry> entries;
    /// A scale: the first two entries are its ends, drawn with the colours
    /// between them.
    bool scale = false;
    QFont font;
    QColor text, background;

    /// The width the line takes with the full (or the short) meanings.
    int width(bool full) const;
    int height() const;
    QString entryText(std::size_t entry, bool full) const;
    /// Draws the line into bounds as the legend draws itself.
    void paint(QPainter& painter, const QRect& bounds) const;
};

/// A compact legend, one line: for each dot colour a dot, its meaning and
/// the number of dots of that colour. Where the line is too narrow for the
/// full meanings it gives short ones. Its tooltip gives the full meanings.
/// For a figure the line is the scale instead: the lowest figure, the
/// colours from the lowest to the highest, the highest, and the dots
/// without a figure.
class MapLegend : public QWidget {
    Q_OBJECT
public:
    /// The owner colours in the legend's order: your systems, other
    /// empires' systems, uninhabited, known only by position.
    static constexpr std::size_t Entries = 4;

    explicit MapLegend(QWidget* parent = nullptr);

    /// Counts the layout's dots of each owner colour of the plain map.
    void showCounts(const MapLayout& layout);
    /// Shows the legend of a colouring: the owner colours and their counts,
    /// the relations' colours and counts, or a figure's scale.
    void showColouring(const DotColouring& colouring);
    /// The counts of the owner colours (plain map or owner mode).
    const std::array<std::size_t, Entries>& counts() const { return m_counts; }
    /// How many entries the line has (a scale has its two ends and the
    /// dots without a figure).
    std::size_t entryCount() const { return m_entries.size(); }
    /// An entry's text as drawn with the full meaning: "Your systems 12";
    /// on a scale "Population 0.00", "500.00" and "No figure 3".
    QString entryText(std::size_t entry) const;
    /// Whether the legend shows a scale.
    bool showsScale() const { return m_scale; }

    /// Draws the line into bounds as the legend draws itself (for the map
    /// as an image).
    void paintLine(QPainter& painter, const QRect& bounds) const;
    /// The line as values, with the legend's font and colours.
    MapLegendLine line() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Entry = MapLegendLine::Entry;
    void setEntries(std::vector<Entry> entries, bool scale);
    int lineWidth(bool full) const { return line().width(full); }
    QString text(std::size_t entry, bool full) const;
    void updateToolTip();

    std::array<std::size_t, Entries> m_counts{};
    std::vector<Entry> m_entries;
    /// A scale: the first two entries are its ends, drawn with the colours
    /// between them.
    bool m_scale = false;
};

} // namespace karvel
