#pragma once
// The map's legend: the four dot colours, what each means and how many dots
// of it the map shows.

#include "core/map/starmap.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

namespace karvel {

/// A compact legend, one line: for each dot colour a dot, its meaning and
/// the number of dots of that colour. Where the line is too narrow for the
/// full meanings it gives short ones. Its tooltip gives the full meanings.
class MapLegend : public QWidget {
    Q_OBJECT
public:
    /// The colours in the legend's order: your systems, other empires'
    /// systems, uninhabited, known only by position.
    static constexpr std::size_t Entries = 4;

    explicit MapLegend(QWidget* parent = nullptr);

    /// Counts the layout's dots of each colour.
    void showCounts(const MapLayout& layout);
    const std::array<std::size_t, Entries>& counts() const { return m_counts; }
    /// An entry's text as drawn with the full meaning: "Your systems 12".
    QString entryText(std::size_t entry) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The width the line takes with the full (or the short) meanings.
    int lineWidth(bool full) const;
    QString text(std::size_t entry, bool full) const;
    void updateToolTip();

    std::array<std::size_t, Entries> m_counts{};
};

} // namespace karvel
