/*
 * Keeps a dialog in step with the report session and puts off the work while it is hidden. The
 * session's signals end in changed, which collects flags in m_pending; a visible window hands them
 * to refresh at once, a hidden one when it is shown or activated. Double clicks on grid rows are
 * turned into the signal systemChosen.
 */
#include "dialogs/infowindow.h"

#include "session/reportsession.h"
#include "widgets/accessibility.h"
#include "widgets/errorbox.h"
#include "widgets/shortcuts.h"
#include "widgets/stringgrid.h"

#include <QEvent>
#include <QShortcut>

#include <utility>

namespace karvel {

InfoWindow::InfoWindow(ReportSession* session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    InstallAccessibleNames();
    // Esc closes the window as it closes any dialog; so does the desktop's
    // key for closing a window (Ctrl+W).
    auto* close = new QShortcut(this);
    close->setKeys(StandardKeys(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)));
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(m_session, &ReportSession::reportChanged, this, [this] { changed(Change::Report); });
    connect(m_session, &ReportSession::comparisonChanged, this, [this] { changed(Change::Comparison); });
}

const Report& InfoWindow::report() const
{
    return m_session->report();
}

void InfoWindow::FormActivate()
{
    bringUpToDate();
}

void InfoWindow::changed(Changes changes)
{
    m_pending |= changes;
    if (isVisible())
        Guard(this, [this] { bringUpToDate(); });
    else if (changes.testFlag(Change::Report))
        letGoOfReport();
}

void InfoWindow::letGoOfReport()
{
    for (StringGrid* grid : findChildren<StringGrid*>())
        grid->setBody(nullptr);
}

void InfoWindow::bringUpToDate()
{
    // The flags are emptied before refresh runs, so a nested call finds nothing to do and a change
    // that arrives meanwhile is kept for the next run.
    const Changes pending = std::exchange(m_pending, Changes());
    if (pending)
        refresh(pending);
}

void InfoWindow::chooseSystemsBy(StringGrid* grid, int column)
{
    connect(grid, &StringGrid::doubleClicked, this,
            [this, grid, column](const QModelIndex& index) { chooseRow(grid, index.row(), column); });
}

void InfoWindow::chooseRow(StringGrid* grid, int viewRow, int column)
{
    // The grid's row 0 holds the titles; the others are the rows shown.
    if (viewRow < 1)
        return;
    // A view row counts the title, a shown row does not: view row 3 asks for shown row 2, which
    // sorting and filtering map to the grid's own row.
    const int row = grid->shownRow(viewRow - 1);
    if (row < 1)
        return;
    emit systemChosen(grid->cell(column, row));
}

bool InfoWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Guard(this, [this] { FormActivate(); });
    return handled;
}

void InfoWindow::showEvent(QShowEvent* event)
{
    // Brought up to date before it is first painted.
    QDialog::showEvent(event);
    Guard(this, [this] { bringUpToDate(); });
}

} // namespace karvel
