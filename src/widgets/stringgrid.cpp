#include "widgets/stringgrid.h"

#include "core/table/csv.h"
#include "widgets/csvexport.h"
#include "widgets/errorbox.h"
#include "widgets/gridsort.h"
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

/// A fingerprint of cells: which texts they refer to, in which order. Four
/// lanes side by side keep it quick for millions of cells.
std::uint64_t fingerprint(const std::vector<TextRef>& cells)
{
    constexpr std::uint64_t Prime = 0x100000001b3ULL;
    std::uint64_t lanes[4] = {0xcbf29ce484222325ULL ^ cells.size(), 0x84222325cbf29ce4ULL, 0x9e3779b97f4a7c15ULL,
                              0xc2b2ae3d27d4eb4fULL};
    const auto word = [&cells](std::size_t i) {
        const TextRef cell = cells[i];
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cell.data()))
            ^ (static_cast<std::uint64_t>(cell.size()) << 48);
    };
    std::size_t i = 0;
    for (; i + 4 <= cells.size(); i += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane)
            lanes[lane] = (lanes[lane] ^ word(i + lane)) * Prime;
    }
    for (; i < cells.size(); ++i)
        lanes[0] = (lanes[0] ^ word(i)) * Prime;
    std::uint64_t hash = 0;
    for (const std::uint64_t lane : lanes)
        hash = (hash ^ lane ^ (lane >> 31)) * Prime;
    return hash;
}

} // namespace

/// Where the view stood: scroll positions, current cell and selection, by
/// the model's rows and columns.
struct StringGrid::ViewPlace {
    int vertical = 0;
    int horizontal = 0;
    int currentRow = -1;
    int currentColumn = -1;
    struct Range {
        int top, left, bottom, right;
    };
    std::vector<Range> selection;
};

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent)
    , m_model(new StringGridModel(columns, rows, this))
{
    setModel(m_model);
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
    m_filter.settle(); // a fold under way reads the cells
    rows = std::max(1, rows);
    if (m_fixedRows >= rows)
        m_fixedRows = rows - 1;
    if (rows == m_model->rows()) {
        showFixedRows();
        return;
    }
    m_model->setRows(rows);
    bodyChanged();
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
    const bool bodyCell = row > 0 && row < rowCount() && column >= 0 && column < columnCount();
    if (!bodyCell || cell(column, row) == bytes) {
        m_model->setCell(column, row, bytes);
        return;
    }
    m_filter.settle(); // a fold under way reads the cells
    m_model->setCell(column, row, bytes);
    m_bodyKey.reset();
    // What was worked out from the cells no longer holds.
    if (m_sortColumn >= 0 || !m_filterText.isEmpty() || m_takenCells)
        bodyChanged();
}

void StringGrid::setBodyTexts(const std::vector<std::string>& texts)
{
    auto store = std::make_shared<TextStore>();
    std::vector<TextRef> cells;
    cells.reserve(texts.size());
    for (const std::string& text : texts)
        cells.push_back(store->keep(text));
    setBodyCells(std::move(cells), std::move(store));
}

void StringGrid::setBodyCells(std::vector<TextRef> cells, std::shared_ptr<const void> owner,
                              std::optional<std::uint64_t> contentKey)
{
    // The same cells as those taken out for this refill: the sort, the
    // filter and the place in the view stay as they were.
    m_filter.settle(); // a fold under way reads the cells being replaced
    const std::size_t width = static_cast<std::size_t>(std::max(1, columnCount()));
    cells.resize((cells.size() + width - 1) / width * width);
    const std::uint64_t key = contentKey ? *contentKey : fingerprint(cells);
    const bool same = m_takenCells == key;
    const std::unique_ptr<ViewPlace> place = std::move(m_takenPlace);
    m_takenCells.reset();
    m_bodyKey = key;
    if (!same) {
        m_sorted.reset();
        m_passingKnown = false;
        m_filter.forget();
    }
    std::optional<std::vector<std::uint32_t>> shown = arrangement(cells);
    m_model->setBody(std::move(cells), std::move(owner), std::move(shown));
    if (m_fixedRows >= rowCount())
        m_fixedRows = rowCount() - 1;
    showFixedRows();
    if (same && place)
        restorePlace(*place);
    emit shownRowsChanged();
}

std::vector<TextRef> StringGrid::takeBodyCells()
{
    m_filter.settle(); // a fold under way reads the cells
    m_takenCells = m_bodyKey;
    m_bodyKey.reset();
    m_takenPlace = std::make_unique<ViewPlace>(currentPlace());
    std::vector<TextRef> cells = m_model->takeBody();
    m_fixedRows = 0;
    showFixedRows();
    return cells;
}

QString StringGrid::cellText(int column, int row) const
{
    return m_model->cellText(column, row);
}

void StringGrid::setTextIsUtf8(bool utf8)
{
    if (utf8 == m_model->textIsUtf8())
        return;
    m_filter.settle();
    m_model->setTextIsUtf8(utf8);
    bodyChanged();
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
    m_bodyKey.reset();
    m_takenCells.reset();
    m_takenPlace.reset();
    const bool reloaded = lineage != 0 && lineage == m_lineage;
    m_lineage = lineage;
    if (reloaded)
        return;
    const bool sorted = m_sortColumn >= 0;
    const bool filtered = !m_filterText.isEmpty();
    if (!sorted && !filtered)
        return;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_filterText.clear();
    {
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    bodyChanged();
    if (sorted)
        emit sortChanged(m_sortColumn, m_sortOrder);
    if (filtered)
        emit filterTextChanged(m_filterText);
}

int StringGrid::shownRowCount() const
{
    return m_model->shownBodyRows();
}

int StringGrid::shownRow(int i) const
{
    if (i < 0 || i >= shownRowCount())
        return -1;
    return m_model->storedRow(i + 1);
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
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    m_sorted.reset();
    showArrangement();
    emit sortChanged(m_sortColumn, m_sortOrder);
}

void StringGrid::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    m_passingKnown = false;
    showArrangement();
    emit filterTextChanged(m_filterText);
}

void StringGrid::prepareFilter()
{
    m_filter.prepare(m_model->body(), columnCount(), m_model->textIsUtf8());
}

std::optional<std::vector<std::uint32_t>> StringGrid::arrangement(const std::vector<TextRef>& body)
{
    const bool sorted = m_sortColumn >= 0;
    const bool filtered = !m_filterText.isEmpty();
    if (!sorted && !filtered)
        return std::nullopt;
    const int columns = columnCount();
    const std::size_t rows = columns > 0 ? body.size() / static_cast<std::size_t>(columns) : 0;
    const bool utf8 = m_model->textIsUtf8();
    if (sorted && (!m_sorted || m_sorted->size() != rows))
        m_sorted = SortedBodyRows(body, columns, m_sortColumn, m_sortOrder == Qt::DescendingOrder, utf8);
    if (filtered && (!m_passingKnown || m_passing.size() != rows)) {
        m_passing = m_filter.rowsHolding(m_filterText, body, columns, utf8);
        m_passingKnown = true;
    }
    std::vector<std::uint32_t> shown;
    if (sorted) {
        shown.reserve(rows);
        for (const std::uint32_t row : *m_sorted) {
            if (!filtered || m_passing[row])
                shown.push_back(row);
        }
    } else {
        for (std::size_t row = 0; row < rows; ++row) {
            if (m_passing[row])
                shown.push_back(static_cast<std::uint32_t>(row));
        }
    }
    return shown;
}

void StringGrid::showArrangement()
{
    m_model->setShownRows(arrangement(m_model->body()));
    showFixedRows();
    emit shownRowsChanged();
}

void StringGrid::bodyChanged()
{
    m_bodyKey.reset();
    m_takenCells.reset();
    m_takenPlace.reset();
    m_sorted.reset();
    m_passingKnown = false;
    m_filter.forget();
    if (m_sortColumn >= 0 || !m_filterText.isEmpty() || m_model->arranged()) {
        showArrangement();
        return;
    }
    showFixedRows();
    emit shownRowsChanged();
}

StringGrid::ViewPlace StringGrid::currentPlace() const
{
    ViewPlace place;
    place.vertical = verticalScrollBar()->value();
    place.horizontal = horizontalScrollBar()->value();
    const QModelIndex current = currentIndex();
    place.currentRow = current.isValid() ? current.row() : -1;
    place.currentColumn = current.isValid() ? current.column() : -1;
    if (const QItemSelectionModel* selected = selectionModel()) {
        for (const QItemSelectionRange& range : selected->selection())
            place.selection.push_back({range.top(), range.left(), range.bottom(), range.right()});
    }
    return place;
}

void StringGrid::restorePlace(const ViewPlace& place)
{
    updateGeometries();
    QItemSelection selection;
    const int lastRow = m_model->rowCount() - 1;
    const int lastColumn = columnCount() - 1;
    for (const ViewPlace::Range& range : place.selection) {
        if (range.bottom <= lastRow && range.right <= lastColumn)
            selection.select(m_model->index(range.top, range.left), m_model->index(range.bottom, range.right));
    }
    if (place.currentRow >= 0 && place.currentRow <= lastRow && place.currentColumn <= lastColumn)
        selectionModel()->setCurrentIndex(m_model->index(place.currentRow, place.currentColumn),
                                          QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    verticalScrollBar()->setValue(place.vertical);
    horizontalScrollBar()->setValue(place.horizontal);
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
    int top = m_model->rowCount(), bottom = -1, left = columnCount(), right = -1;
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
    const auto displayed = [&](int column, int storedRow) { return DisplayUtf8(cell(column, storedRow), utf8, text); };
    AppendCsvLine(
        out, width, [&](std::size_t i) { return displayed(left + static_cast<int>(i), 0); }, TabSeparated);
    for (std::size_t line = 0; line < height; ++line) {
        const int storedRow = m_model->storedRow(first + static_cast<int>(line));
        AppendCsvLine(
            out, width,
            [&](std::size_t i) -> std::string_view {
                return marked[line * width + i] ? displayed(left + static_cast<int>(i), storedRow) : std::string_view();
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
    QGuiApplication::clipboard()->setText(cellText(index.column(), m_model->storedRow(index.row())));
}

std::string StringGrid::shownAsCsv() const
{
    const bool utf8 = m_model->textIsUtf8();
    const std::size_t width = static_cast<std::size_t>(columnCount());
    std::string out;
    out.reserve(static_cast<std::size_t>(shownRowCount() + 1) * width * 8);
    std::string text;
    const auto displayed = [&](std::size_t column, int row) {
        return DisplayUtf8(cell(static_cast<int>(column), row), utf8, text);
    };
    AppendCsvLine(
        out, width, [&](std::size_t column) { return displayed(column, 0); }, CsvFile);
    const int shown = shownRowCount();
    for (int i = 0; i < shown; ++i) {
        const int row = shownRow(i);
        AppendCsvLine(
            out, width, [&](std::size_t column) { return displayed(column, row); }, CsvFile);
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
