#include "widgets/stringgrid.h"

#include "widgets/stringgridmodel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace karvel {

namespace {
constexpr int RowHeight = 15;
} // namespace

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent)
    , m_model(new StringGridModel(columns, rows, this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    fitRowHeight();
    showFixedRows();
}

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
    setBodyCells(std::move(cells), std::move(store));
}

void StringGrid::setBodyCells(std::vector<TextRef> cells, std::shared_ptr<const void> owner)
{
    m_model->setBody(std::move(cells), std::move(owner));
    if (m_fixedRows >= rowCount())
        m_fixedRows = rowCount() - 1;
    showFixedRows();
}

std::vector<TextRef> StringGrid::takeBodyCells()
{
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
    m_model->setTextIsUtf8(utf8);
}

void StringGrid::setColumnWidths(int pixels)
{
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(std::min(pixels, header->minimumSectionSize()));
    header->setDefaultSectionSize(pixels);
    for (int column = 0; column < columnCount(); ++column)
        header->resizeSection(column, pixels);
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
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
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

} // namespace karvel
