#include "widgets/stringgrid.h"

#include "core/table/csv.h"
#include "widgets/csvexport.h"
#include "widgets/errorbox.h"
#include "widgets/gridsortfiltermodel.h"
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
    header->setSortIndicator(-1, Qt::AscendingOrder);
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

    m_copyAction = new QAction(QStringLiteral("Copy"), this);
    m_copyAction->setObjectName(QStringLiteral("CopyAction"));
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::WidgetShortcut);
    m_copyCellAction = new QAction(QStringLiteral("Copy Cell"), this);
    m_copyCellAction->setObjectName(QStringLiteral("CopyCellAction"));
    m_exportAction = new QAction(QStringLiteral("Export as CSV..."), this);
    m_exportAction->setObjectName(QStringLiteral("ExportAction"));
    connect(m_copyAction, &QAction::triggered, this, [this] { Guard(this, [this] { copySelection(); }); });
    connect(m_copyCellAction, &QAction::triggered, this, [this] { Guard(this, [this] { copyCell(); }); });
    connect(m_exportAction, &QAction::triggered, this, [this] { exportCsv(); });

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

void StringGrid::setBodyTexts(const std::vector<std::string>& texts)
{
    auto store = std::make_shared<TextStore>();
    std::vector<TextRef> cells;
    cells.reserve(texts.size());
    for (const std::string& text : texts)
        cells.push_back(store->keep(text));
    setBody(std::make_shared<TextCells>(static_cast<std::size_t>(columnCount()), std::move(cells), std::move(store)));
}

bool StringGrid::setBody(std::shared_ptr<const GridCells> body)
{
    if (!m_model->setBody(std::move(body))) {
        emit shownRowsChanged();
        return false;
    }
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
    header->setMinimumSectionSize(std::min(pixels, header->minimumSectionSize()));
    header->setDefaultSectionSize(pixels);
    m_givenWidth = pixels;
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
    const int fontHeight = QFontMetrics(font()).height() + 2;
    verticalHeader()->setDefaultSectionSize(std::max(RowHeight, fontHeight));
}

void StringGrid::fitTitles()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < columnCount(); ++column) {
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
    const bool reloaded = lineage != 0 && lineage == m_lineage;
    m_lineage = lineage;
    if (reloaded)
        return;
    const bool sorted = sortColumn() >= 0;
    const bool filtered = !filterText().isEmpty();
    if (!sorted && !filtered)
        return;
    {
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

void StringGrid::applySort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount()) {
        column = -1;
        order = Qt::AscendingOrder;
    }
    QHeaderView* header = horizontalHeader();
    if (header->sortIndicatorSection() != column || header->sortIndicatorOrder() != order) {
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
        if (selection.isEmpty() && currentIndex().isValid())
            selection.select(currentIndex(), currentIndex());
        const auto whole =
            event->modifiers() == Qt::ShiftModifier ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        selectionModel()->select(selection, QItemSelectionModel::Select | whole);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    m_menuIndex = event->reason() == QContextMenuEvent::Mouse ? indexAt(viewport()->mapFromGlobal(event->globalPos()))
                                                              : currentIndex();
    m_copyAction->setEnabled(selectionModel()->hasSelection());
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
    m_menuIndex = {};
    m_copyAction->setEnabled(true);
    m_copyCellAction->setEnabled(true);
}

QString StringGrid::selectionText() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return {};
    int top = m_rows->rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // Model row 0 is the title row: it is copied as the title line only.
    const int first = std::max(top, 1);
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    const std::size_t height = bottom >= first ? static_cast<std::size_t>(bottom - first + 1) : 0;
    std::vector<std::uint8_t> marked(width * height, 0);
    for (const QItemSelectionRange& range : selection) {
        for (int row = std::max(range.top(), first); row <= range.bottom(); ++row)
            for (int column = range.left(); column <= range.right(); ++column)
                marked[static_cast<std::size_t>(row - first) * width + static_cast<std::size_t>(column - left)] = 1;
    }

    const bool utf8 = m_model->textIsUtf8();
    std::string out;
    std::string text;
    AppendCsvLine(
        out, width, [&](std::size_t i) { return DisplayUtf8(cell(left + static_cast<int>(i), 0), utf8, text); },
        TabSeparated);
    std::vector<TextRef> cells(static_cast<std::size_t>(columnCount()));
    for (std::size_t line = 0; line < height; ++line) {
        m_model->bodyCells(m_rows->storedRow(first + static_cast<int>(line)), cells.data());
        AppendCsvLine(
            out, width,
            [&](std::size_t i) -> std::string_view {
                return marked[line * width + i] ? DisplayUtf8(cells[static_cast<std::size_t>(left) + i], utf8, text)
                                                : std::string_view();
            },
            TabSeparated);
    }
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

void StringGrid::copySelection()
{
    const QString text = selectionText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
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
    return row >= m_fixedRows ? row : -1;
}

std::string StringGrid::shownAsCsv() const
{
    const bool utf8 = m_model->textIsUtf8();
    const std::size_t width = static_cast<std::size_t>(columnCount());
    std::string out;
    out.reserve(static_cast<std::size_t>(shownRowCount() + 1) * width * 8);
    std::string text;
    AppendCsvLine(
        out, width, [&](std::size_t column) { return DisplayUtf8(cell(static_cast<int>(column), 0), utf8, text); },
        CsvFile);
    std::vector<TextRef> cells(width);
    const int shown = shownRowCount();
    for (int i = 0; i < shown; ++i) {
        m_model->bodyCells(shownRow(i), cells.data());
        AppendCsvLine(
            out, width, [&](std::size_t column) { return DisplayUtf8(cells[column], utf8, text); }, CsvFile);
    }
    return out;
}

void StringGrid::saveCsv(const QString& path) const
{
    SaveFileWhole(path, shownAsCsv());
}

void StringGrid::exportCsv()
{
    Guard(this, [this] {
        if (!m_saveDialog)
            m_saveDialog = new CsvSaveDialog(this);
        const QString name = m_exportFileName.isEmpty() ? objectName() + QStringLiteral(".csv") : m_exportFileName;
        const QString path = m_saveDialog->chooseFile(name, m_exportFolder);
        if (!path.isEmpty())
            saveCsv(path);
    });
}

void StringGrid::setExportSuggestion(const QString& fileName, const QString& folder)
{
    m_exportFileName = fileName;
    m_exportFolder = folder;
}

} // namespace karvel
