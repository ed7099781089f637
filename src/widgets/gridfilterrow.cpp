/*
 * Builds the strip of filter box, row count and export button that goes with a StringGrid and
 * keeps it in step with the grid. Typed text goes to the grid's setFilterText, and the grid's
 * filterTextChanged comes back to the box, where a comparison ends the loop. The count is read
 * afresh on shownRowsChanged, and GridWork's signals switch the button. Tab order is settled at
 * the first show event, not in the constructor.
 */
#include "widgets/gridfilterrow.h"

#include "widgets/errorbox.h"
#include "widgets/gridwork.h"
#include "widgets/label.h"
#include "widgets/stringgrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace karvel {

FilterEdit::FilterEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool FilterEdit::event(QEvent* event)
{
    // An Esc that clears the box is the box's own, before any shortcut.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !text().isEmpty()) {
        // Once the override is accepted, Qt sends the key on as an ordinary key press, which
        // keyPressEvent turns into the clear.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void FilterEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        // Clearing emits textChanged, so the grid drops its filter by the same path as typing.
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilterEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focused();
}

QString ShownRowsText(int shown, int rows)
{
    return QStringLiteral("%1 of %2 %3")
        .arg(shown)
        .arg(rows)
        .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

GridFilterRow::GridFilterRow(StringGrid* grid, QWidget* parent)
    : QWidget(parent)
    , m_grid(grid)
{
    const QString name = grid->objectName();
    setObjectName(name + QStringLiteral("FilterRow"));
    m_filter = new FilterEdit(this);
    m_filter->setObjectName(name + QStringLiteral("Filter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter"));
    m_filter->setClearButtonEnabled(true);
    // Set before textChanged is connected, so taking over the grid's present filter does not send
    // it back to the grid.
    m_filter->setText(grid->filterText());
    m_count = MakeLabel(name + QStringLiteral("Count"), QString(), this);
    m_export = new QPushButton(QStringLiteral("Export..."), this);
    m_export->setObjectName(name + QStringLiteral("Export"));
    m_export->setToolTip(QStringLiteral("Export as CSV"));
    // In a QDialog push buttons are auto-default, and Enter in the filter box could then press
    // Export.
    m_export->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_filter, 1);
    layout->addWidget(m_count);
    layout->addWidget(m_export);

    connect(m_filter, &QLineEdit::textChanged, grid,
            [grid](const QString& text) { Guard(grid, [&] { grid->setFilterText(text); }); });
    connect(m_filter, &FilterEdit::focused, grid, &StringGrid::prepareFilter);
    // Equal text is not written back: setText moves the cursor to the end, which would disturb
    // someone typing in the middle of the text.
    connect(grid, &StringGrid::filterTextChanged, m_filter, [this](const QString& text) {
        if (m_filter->text() != text)
            m_filter->setText(text);
    });
    connect(grid, &StringGrid::shownRowsChanged, this, &GridFilterRow::showCount);
    connect(m_export, &QPushButton::clicked, grid, &StringGrid::exportCsv);
    // No export while a copy or an export runs.
    connect(&GridWork::instance(), &GridWork::started, m_export, [this] { m_export->setEnabled(false); });
    connect(&GridWork::instance(), &GridWork::ended, m_export, [this] { m_export->setEnabled(true); });
    // Work may already be running when the row is built, and its started signal has then been
    // missed.
    m_export->setEnabled(!GridWork::instance().busy());
    showCount();
}

void GridFilterRow::showEvent(QShowEvent* event)
{
    // Once the row is shown it stands in its window's chain of focus.
    if (!m_focusOrdered) {
        m_focusOrdered = true;
        orderFocus();
    }
    QWidget::showEvent(event);
}

void GridFilterRow::orderFocus()
{
    if (m_grid->window() != window())
        return;
    // The control that takes the focus before the grid (Qt orders only
    // those), if any.
    QWidget* before = m_grid->previousInFocusChain();
    // The chain is a ring through the window, so the walk back ends there at the latest.
    while (before != m_grid->window() && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    // With Export already right before the grid, the other branch would put the filter behind
    // Export, so all three are chained outright.
    if (before == m_grid->window() || before == m_export) {
        setTabOrder(m_filter, m_export);
        setTabOrder(m_export, m_grid);
    } else {
        // Both controls go in straight after the one that led to the grid, so the grid now follows
        // Export.
        setTabOrder(before, m_filter);
        setTabOrder(m_filter, m_export);
    }
}

void GridFilterRow::showCount()
{
    // One is taken off for the title row: a rowCount of 341 reads as "of 340 rows".
    m_count->setText(ShownRowsText(m_grid->shownRowCount(), m_grid->rowCount() - 1));
}

} // namespace karvel
