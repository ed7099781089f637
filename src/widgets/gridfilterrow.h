#pragma once
// The row above a grid: its filter box, how many rows it shows, and its
// export button.

#include <QLineEdit>
#include <QWidget>

class QLabel;
class QPushButton;

namespace karvel {

class StringGrid;

/// A filter box that an Esc clears while it holds text; on an empty box Esc
/// goes on to the window as before (an information window closes).
class FilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterEdit(QWidget* parent = nullptr);

signals:
    /// The box got the keyboard focus: typing may follow.
    void focused();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

/// The filter row of one grid, named after it (for a grid named GroupGrid:
/// GroupGridFilter, GroupGridCount, GroupGridExport): typing in the box
/// filters the grid's rows as the user types; the label says how many rows
/// are shown of how many ("12 of 340 rows"); the button exports the grid as
/// shown. The row follows the grid's filter when the grid changes it (a new
/// report clears it). Put it in the layout right above its grid.
class GridFilterRow : public QWidget {
    Q_OBJECT
public:
    explicit GridFilterRow(StringGrid* grid, QWidget* parent = nullptr);

    QLineEdit* filterBox() const { return m_filter; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* exportButton() const { return m_export; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCount();
    /// Tab reaches the filter and Export right before the grid below them.
    void orderFocus();

    bool m_focusOrdered = false;
    StringGrid* m_grid = nullptr;
    FilterEdit* m_filter = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_export = nullptr;
};

/// The count label's text: "12 of 340 rows" ("1 of 1 row" for one row).
QString ShownRowsText(int shown, int rows);

} // namespace karvel
