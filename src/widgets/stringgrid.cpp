/*
 * Shows text cells over two models: m_model holds the title row and the body in report order,
 * m_rows the order and choice of rows the view displays. Cell calls address m_model, while
 * selections and indexes count in m_rows and pass through storedRow() first. Row 0 is the title
 * row in both, so a body index is the row less one. Title clicks and setSort() meet in
 * applySort(); row changes come back as m_rows' signals, which update the header and tell
 * listeners. copySelection() and exportCsv() gather GridLines for GridWork, whose busy state
 * disables their actions.
 */
#include "widgets/stringgrid.h"

#include "core/table/csv.h"
#include "widgets/csvexport.h"
#include "widgets/errorbox.h"
#include "widgets/gridsortfiltermodel.h"
#include "widgets/gridwork.h"
#include "widgets/stringgridmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace karvel {

namespace {
constexpr int RowHeight = 15;

} // namespace

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent)
    , m_model(new StringGridModel(columns, rows, this))
    , m_rows(new GridSortFilterModel(m_model, this))
{
    setModel(m_rows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicatorClearable(true);
    // Done before the connect below, so clearing the arrow does not run applySort() on a
    // half-built grid.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The least column width fitTitles() keeps to until setColumnWidths() gives another.
    m_givenWidth = header->defaultSectionSize();
    connect(header, &QHeaderView::sortIndicatorChanged, this, &StringGrid::applySort);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { fitTitles(); });
    // Rows shown after any change of the rows: another body, sort or filter,
    // rows added or removed.
    const auto rowsChanged = [this] {
        showFixedRows();
        emit shownRowsChanged();
    };
    connect(m_rows, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, rowsChanged);

    m_copyAction = new QAction(tr("Copy"), this);
    m_copyAction->setObjectName(QStringLiteral("CopyAction"));
    // The action is not added to the grid here, so the key press itself is handled in
    // keyPressEvent().
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::WidgetShortcut);
    m_copyCellAction = new QAction(tr("Copy Cell"), this);
    m_copyCellAction->setObjectName(QStringLiteral("CopyCellAction"));
    m_exportAction = new QAction(tr("Export as CSV..."), this);
    m_exportAction->setObjectName(QStringLiteral("ExportAction"));
    connect(m_copyAction, &QAction::triggered, this, [this] { Guard(this, [this] { copySelection(); }); });
    connect(m_copyCellAction, &QAction::triggered, this, [this] { Guard(this, [this] { copyCell(); }); });
    // exportCsv() has its own Guard, unlike the two calls above.
    connect(m_exportAction, &QAction::triggered, this, [this] { exportCsv(); });
    connect(&GridWork::instance(), &GridWork::started, this, &StringGrid::enableWork);
    connect(&GridWork::instance(), &GridWork::ended, this, &StringGrid::enableWork);
    // A copy or export may already be running when the grid is made, and its started signal has
    // then gone by.
    enableWork();

    fitRowHeight();
    showFixedRows();
    fitTitles();
}

StringGrid::~StringGrid() = default;

int StringGrid::columnCount() const
{
    return m_model->columns();
}

int StringGrid::rowCount() const
{
    return m_model->rows();
}

void StringGrid::setRowCount(int rows)
{
    rows = std::max(1, rows);
    // Lowered before the model changes, because the model's signals reach listeners during
    // setRows() and fixedRows() must already be valid. With 2 fixed rows, a count of 2 leaves 1
    // fixed.
    if (m_fixedRows >= rows)
        m_fixedRows = rows - 1;
    if (rows == m_model->rows()) {
        showFixedRows();
        return;
    }
    m_model->setRows(rows);
    showFixedRows();
}

int StringGrid::fixedRows() const
{
    return m_fixedRows;
}

void StringGrid::setFixedRows(int fixed)
{
    // rowCount() is at least 1, so the upper bound is never below the lower one, which std::clamp
    // requires.
    m_fixedRows = std::clamp(fixed, 0, rowCount() - 1);
    showFixedRows();
}

std::string_view StringGrid::cell(int column, int row) const
{
    return m_model->cell(column, row);
}

void StringGrid::setCell(int column, int row, std::string_view bytes)
{
    m_model->setCell(column, row, bytes);
}

void StringGrid::setTitle(int column, const QString& text)
{
    m_model->setTitle(column, text);
}

void StringGrid::setBodyTexts(const std::vector<std::string>& texts)
{
    // The cells are references into the store, so the store is handed over with them.
    auto store = std::make_shared<TextStore>();
    std::vector<TextRef> cells;
    cells.reserve(texts.size());
    for (const std::string& text : texts)
        cells.push_back(store->keep(text));
    setBody(std::make_shared<TextCells>(static_cast<std::size_t>(columnCount()), std::move(cells), std::move(store)));
}

bool StringGrid::setBody(std::shared_ptr<const GridCells> body)
{
    // An unchanged body sends no model signal, so the fill is announced here by hand.
    if (!m_model->setBody(std::move(body))) {
        emit shownRowsChanged();
        return false;
    }
    // An empty body leaves only the title row: 1 fixed row becomes 0, and row 0 turns into an
    // ordinary row. A later, larger body does not raise the count again; that takes
    // setFixedRows(). The reset has already run showFixedRows() with the old count, hence the
    // second call.
    if (m_fixedRows >= rowCount())
        m_fixedRows = rowCount() - 1;
    showFixedRows();
    return true;
}

QString StringGrid::cellText(int column, int row) const
{
    return m_model->cellText(column, row);
}

void StringGrid::setTextIsUtf8(bool utf8)
{
    m_model->setTextIsUtf8(utf8);
}

bool StringGrid::textIsUtf8() const
{
    return m_model->textIsUtf8();
}

void StringGrid::setColumnWidths(int pixels)
{
    QHeaderView* header = horizontalHeader();
    // The minimum only ever goes down: with a minimum of 30, a width of 20 lowers it to 20 and a
    // width of 80 leaves it.
    header->setMinimumSectionSize(std::min(pixels, header->minimumSectionSize()));
    header->setDefaultSectionSize(pixels);
    m_givenWidth = pixels;
    // Every column first gets the given width, even if that narrows it; fitTitles() then widens
    // those whose titles need more. With 20 given and a title needing 48, the column ends at 48.
    for (int column = 0; column < columnCount(); ++column)
        header->resizeSection(column, pixels);
    fitTitles();
}

void StringGrid::beginUpdate()
{
    m_model->beginUpdate();
}

void StringGrid::endUpdate()
{
    m_model->endUpdate();
}

void StringGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowHeight();
        fitTitles();
    }
}

// Shows the title in just one place: in the header when row 0 is fixed, in the body when it is
// not. Must run after every change of m_fixedRows or of the rows.
void StringGrid::showFixedRows()
{
    // The title row, when fixed, is shown by the column header and not again
    // as a body row. Further fixed rows stay ordinary rows.
    const bool fixedTitle = m_fixedRows > 0;
    horizontalHeader()->setVisible(fixedTitle);
    if (isRowHidden(0) != fixedTitle)
        setRowHidden(0, fixedTitle);
}

void StringGrid::fitRowHeight()
{
    // The font decides once it outgrows RowHeight: a font height of 12 gives 14 and so 15 pixels,
    // one of 18 gives 20.
    const int fontHeight = QFontMetrics(font()).height() + 2;
    verticalHeader()->setDefaultSectionSize(std::max(RowHeight, fontHeight));
}

void StringGrid::fitTitles()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < columnCount(); ++column) {
        // Only widens, so a column the user has dragged wider keeps its width.
        const int wanted = std::max(m_givenWidth, header->sectionSizeHint(column));
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
}

// ---- The rows shown ------------------------------------------------------------

void StringGrid::setReportGeneration(std::uint64_t generation, std::uint64_t lineage)
{
    if (generation == m_generation)
        return;
    m_generation = generation;
    // Lineage 0 means unknown and never counts as a reload. From generation 4 to 5 with lineage 7
    // both times, the sort and filter stay; with 0 both times, they go.
    const bool reloaded = lineage != 0 && lineage == m_lineage;
    m_lineage = lineage;
    if (reloaded)
        return;
    // Noted before clearing, so that only what was really set is announced as dropped.
    const bool sorted = sortColumn() >= 0;
    const bool filtered = !filterText().isEmpty();
    if (!sorted && !filtered)
        return;
    {
        // With signals on, moving the arrow would call applySort() and drop the sort alone;
        // clearSortAndFilter() drops both in one call.
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    m_rows->clearSortAndFilter();
    if (sorted)
        emit sortChanged(sortColumn(), sortOrder());
    if (filtered)
        emit filterTextChanged(filterText());
}

int StringGrid::shownRowCount() const
{
    return m_rows->shownBodyRows();
}

int StringGrid::shownRow(int i) const
{
    if (i < 0 || i >= shownRowCount())
        return -1;
    // Place 0 is model row 1, since m_rows keeps the title row at 0.
    return m_rows->storedRow(i + 1);
}

int StringGrid::sortColumn() const
{
    return m_rows->sortColumn();
}

Qt::SortOrder StringGrid::sortOrder() const
{
    return m_rows->sortOrder();
}

const QString& StringGrid::filterText() const
{
    return m_rows->filterText();
}

void StringGrid::setSort(int column, Qt::SortOrder order)
{
    applySort(column, order);
}

// Runs for title clicks, through sortIndicatorChanged, and for setSort(). A third click on a title
// arrives as column -1.
void StringGrid::applySort(int column, Qt::SortOrder order)
{
    // All ways of saying "no sort" become one pair: column 9 of a 5-column grid, descending, turns
    // into -1, ascending.
    if (column < 0 || column >= columnCount()) {
        column = -1;
        order = Qt::AscendingOrder;
    }
    QHeaderView* header = horizontalHeader();
    if (header->sortIndicatorSection() != column || header->sortIndicatorOrder() != order) {
        // Blocked so that setting the arrow does not call this method again. After a title click
        // the arrow already stands right and this is skipped.
        const QSignalBlocker quiet(header);
        header->setSortIndicator(column, order);
    }
    if (m_rows->setSort(column, order))
        emit sortChanged(sortColumn(), sortOrder());
}

void StringGrid::setFilterText(const QString& text)
{
    if (m_rows->setFilterText(text))
        emit filterTextChanged(filterText());
}

void StringGrid::prepareFilter()
{
    m_rows->prepareFilter();
}

std::size_t StringGrid::rowBytes() const
{
    return m_model->rowBytes() + m_rows->rowBytes();
}

std::size_t StringGrid::filterBytes() const
{
    return m_rows->filterBytes();
}

// ---- Selection, copy and export ----------------------------------------------------

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class, which would copy the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        Guard(this, [this] { copySelection(); });
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space
        && (event->modifiers() == Qt::ShiftModifier || event->modifiers() == Qt::ControlModifier)) {
        // Shift+Space takes in the whole rows of the selection, Ctrl+Space
        // the whole columns, as spreadsheets do.
        QItemSelection selection = selectionModel()->selection();
        // Without a selection, the current cell stands in for it.
        if (selection.isEmpty() && currentIndex().isValid())
            selection.select(currentIndex(), currentIndex());
        const auto whole =
            event->modifiers() == Qt::ShiftModifier ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        // Select without Clear adds the whole rows or columns to what is selected already.
        selectionModel()->select(selection, QItemSelectionModel::Select | whole);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // indexAt() counts from the viewport's corner, so the global position is mapped there. A menu
    // opened by key has no cell under a pointer and takes the current one.
    m_menuIndex = event->reason() == QContextMenuEvent::Mouse ? indexAt(viewport()->mapFromGlobal(event->globalPos()))
                                                              : currentIndex();
    // The selection matters only while the menu is open; enableWork() below goes back to the busy
    // state alone.
    m_copyAction->setEnabled(selectionModel()->hasSelection() && !GridWork::instance().busy());
    m_copyCellAction->setEnabled(m_menuIndex.isValid());
    QMenu menu(this);
    // The commands another control gave the grid come first.
    if (const QList<QAction*> own = actions(); !own.isEmpty()) {
        menu.addActions(own);
        menu.addSeparator();
    }
    menu.addAction(m_copyAction);
    menu.addAction(m_copyCellAction);
    menu.addSeparator();
    menu.addAction(m_exportAction);
    menu.exec(event->globalPos());
    // exec() returns after the chosen command has run, so copyCell() and menuRow() could read the
    // index until now. From here on they use the current cell.
    m_menuIndex = {};
    m_copyCellAction->setEnabled(true);
    enableWork();
}

void StringGrid::enableWork()
{
    const bool idle = !GridWork::instance().busy();
    m_copyAction->setEnabled(idle);
    m_exportAction->setEnabled(idle);
}

GridLines StringGrid::selectionLines() const
{
    GridLines lines;
    lines.body = m_model->body();
    lines.gridColumns = static_cast<std::size_t>(columnCount());
    lines.utf8 = m_model->textIsUtf8();
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return lines;
    // Starts inside out, so the first range sets all four edges. Cells at row 2, column 1 and row
    // 4, column 3 give rows 2 to 4 and columns 1 to 3, a width of 3.
    int top = m_rows->rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // Model row 0 is the title row: it is copied as the title line only.
    const int first = std::max(top, 1);
    lines.left = static_cast<std::size_t>(left);
    lines.width = static_cast<std::size_t>(right - left + 1);
    for (int column = left; column <= right; ++column)
        lines.titles.emplace_back(cell(column, 0));
    // False when only the title row is selected: the lines then hold titles and no rows.
    if (bottom >= first) {
        lines.rows.reserve(static_cast<std::size_t>(bottom - first + 1));
        // Rows are stored as body indexes in report order, so a sorted view still points at the
        // right cells.
        for (int row = first; row <= bottom; ++row)
            lines.rows.push_back(static_cast<std::uint32_t>(m_rows->storedRow(row) - 1));
    }
    for (const QItemSelectionRange& range : selection) {
        if (range.bottom() < first)
            continue;
        // Marked rows count from the first copied row, columns from the grid's left edge. In the
        // example above, the two cells become rows 0 to 0, column 1, and rows 2 to 2, column 3.
        lines.marked.push_back({static_cast<std::size_t>(std::max(range.top(), first) - first),
                                static_cast<std::size_t>(range.bottom() - first),
                                static_cast<std::size_t>(range.left()), static_cast<std::size_t>(range.right())});
    }
    return lines;
}

QString StringGrid::selectionText() const
{
    if (!selectionModel()->hasSelection())
        return {};
    // The text is decoded as UTF-8 even when the cells themselves are read as Latin-1.
    const std::string out = GridLinesText(selectionLines(), TabSeparated);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

bool StringGrid::copySelection()
{
    if (!selectionModel()->hasSelection())
        return false;
    return GridWork::instance().copy(selectionLines(), this);
}

void StringGrid::copyCell()
{
    const QModelIndex index = m_menuIndex.isValid() ? m_menuIndex : currentIndex();
    if (!index.isValid())
        return;
    QGuiApplication::clipboard()->setText(cellText(index.column(), m_rows->storedRow(index.row())));
}

int StringGrid::menuRow() const
{
    const QModelIndex index = m_menuIndex.isValid() ? m_menuIndex : currentIndex();
    const int row = index.isValid() ? m_rows->storedRow(index.row()) : -1;
    // A missing index gives -1, which is below any fixed-row count and so falls out here too.
    return row >= m_fixedRows ? row : -1;
}

GridLines StringGrid::shownLines() const
{
    GridLines lines;
    lines.body = m_model->body();
    lines.gridColumns = static_cast<std::size_t>(columnCount());
    lines.width = lines.gridColumns;
    lines.utf8 = m_model->textIsUtf8();
    for (int column = 0; column < columnCount(); ++column)
        lines.titles.emplace_back(cell(column, 0));
    const int shown = shownRowCount();
    lines.rows.reserve(static_cast<std::size_t>(shown));
    // Follows the order shown: with rows 7 and 3 on view, the body indexes are 6 and 2.
    for (int i = 0; i < shown; ++i)
        lines.rows.push_back(static_cast<std::uint32_t>(shownRow(i) - 1));
    return lines;
}

std::string StringGrid::shownAsCsv() const
{
    return GridLinesText(shownLines(), CsvFile);
}

void StringGrid::saveCsv(const QString& path) const
{
    SaveFileWhole(path, shownAsCsv());
}

void StringGrid::exportCsv()
{
    Guard(this, [this] {
        // Asked before the dialog opens, so the user does not pick a file for an export that
        // cannot start.
        if (GridWork::instance().busy())
            return;
        if (!m_saveDialog)
            m_saveDialog = new CsvSaveDialog(this);
        const QString name = m_exportFileName.isEmpty() ? objectName() + QStringLiteral(".csv") : m_exportFileName;
        const QString path = m_saveDialog->chooseFile(name, m_exportFolder);
        // An empty path means no file was chosen. The rows are gathered only now, so the file gets
        // what is shown after the dialog closes.
        if (!path.isEmpty())
            GridWork::instance().exportCsv(shownLines(), path, this);
    });
}

void StringGrid::setExportSuggestion(const QString& fileName, const QString& folder)
{
    m_exportFileName = fileName;
    m_exportFolder = folder;
}

} // namespace karvel
