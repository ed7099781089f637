/*
 * Lists the report's empires and lets the user set the relation to each, by a drop-down kept open
 * in its row or by the context menu. Both ways end in setRowRelation(), which hands the choice to
 * GameData and leaves the grid alone; the cells are rewritten by showRelations() when GameData
 * reports a change. refresh() fills the names first, then the relations, then opens the
 * drop-downs. Grid rows count the title row as 0, and rows as shown may differ from rows in report
 * order, so the code converts between them.
 */
#include "dialogs/trelationsdlg.h"

#include "session/displaytext.h"
#include "session/gamedata.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/gridfilterrow.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace karvel {

namespace {

constexpr int EmpireColumn = 0;
constexpr int RelationColumn = 1;
// The order of the drop-down's entries and of the menu's actions. The window keeps one action per
// entry in m_menuActions, whose size must match.
constexpr std::array<Relation, 4> Relations{Relation::Ally, Relation::Neutral, Relation::Enemy, Relation::None};

/// The drop-down of a row's relation: a choice is handed to the window at
/// once, which writes it to the row's cell.
class RelationDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and deletes it, since setting a delegate on a view does
    // not pass on ownership.
    RelationDelegate(TRelationsDlg* window, StringGrid* grid)
        : QStyledItemDelegate(grid)
        , m_window(window)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("RelationBox"));
        for (Relation relation : Relations)
            box->addItem(RelationText(relation), static_cast<int>(relation));
        // The box stays open for long, so its place is held as a persistent index that follows the
        // model's changes and turns invalid if the row goes.
        const QPersistentModelIndex place(index);
        // activated is emitted for the user's choice only. When setEditorData() sets the index
        // from the cell, nothing is written back, which would otherwise run in a circle.
        connect(box, &QComboBox::activated, m_window, [this, box, place](int item) {
            Guard(m_window, [&] {
                if (!place.isValid())
                    return;
                // Model row 0 is the title row, so model row 3 is the shown row 2, which
                // shownRow() turns into the grid's own row. Passing the model row directly would
                // hit the wrong empire in a sorted or filtered grid.
                const int row = m_grid->shownRow(place.row() - 1);
                m_window->setRowRelation(row, static_cast<Relation>(box->itemData(item).toInt()));
            });
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // Works because cell and entries both take their text from RelationText(). A text that
        // matches none gives -1 and leaves the box blank.
        box->setCurrentIndex(box->findText(index.data(Qt::DisplayRole).toString()));
    }
    // The choice was written already.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }

protected:
    // Tab goes on to the next control, as from any drop-down, rather than
    // round the grid's drop-downs for ever.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning false lets the key through to the box itself; the base class would take it
            // to move to the next editor.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TRelationsDlg* m_window = nullptr;
    StringGrid* m_grid = nullptr;
};

} // namespace

TRelationsDlg::TRelationsDlg(ReportSession* session, GameData* data, QWidget* parent)
    : InfoWindow(session, parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("RelationsDlg"));
    setWindowTitle(QStringLiteral("Relations"));
    setModal(false);
    RelationsGrid = new StringGrid(2, 1, this);
    RelationsGrid->setObjectName(QStringLiteral("RelationsGrid"));
    RelationsGrid->setFixedRows(1);
    RelationsGrid->setCell(EmpireColumn, 0, "Empire");
    RelationsGrid->setCell(RelationColumn, 0, "Relation");
    RelationsGrid->setColumnWidths(140);
    RelationsGrid->horizontalHeader()->setStretchLastSection(true);
    RelationsGrid->setItemDelegateForColumn(RelationColumn, new RelationDelegate(this, RelationsGrid));
    for (std::size_t i = 0; i < Relations.size(); ++i) {
        QAction* action = new QAction(RelationText(Relations[i]), RelationsGrid);
        action->setObjectName(QStringLiteral("Relation") + RelationText(Relations[i]));
        const Relation relation = Relations[i];
        // The menu's row is asked for when the action is triggered, while the relation is copied
        // now, one for each action.
        connect(action, &QAction::triggered, this,
                [this, relation] { Guard(this, [&] { setRowRelation(RelationsGrid->menuRow(), relation); }); });
        RelationsGrid->addAction(action);
        m_menuActions[i] = action;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new GridFilterRow(RelationsGrid, this));
    layout->addWidget(RelationsGrid, 1);
    resize(340, 360);
    // Rows that come into view by a change of the shown rows may have no drop-down yet.
    connect(RelationsGrid, &StringGrid::shownRowsChanged, this, [this] { openDropDowns(); });
    connect(m_data, &GameData::changed, this, [this] { showRelations(); });
}

void TRelationsDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Report))
        return;
    const Report& current = report();
    std::vector<std::string> texts;
    texts.reserve(current.Empires.size() * 2);
    // The two pseudo-empires, "Uninhabited" and "Unknown", end the list.
    const std::size_t players = current.Empires.size() >= 2 ? current.Empires.size() - 2 : 0;
    for (std::size_t i = 0; i < players; ++i) {
        texts.emplace_back(std::string_view(current.Empires[i].Name));
        // Two texts per row: the name and an empty relation, which showRelations() fills in.
        texts.emplace_back();
    }
    // Set before showRelations() runs, because that reads the flag back to decode the names.
    RelationsGrid->setTextIsUtf8(current.TextIsUtf8);
    RelationsGrid->setReportGeneration(current.Generation, current.Lineage);
    RelationsGrid->setBodyTexts(texts);
    showRelations();
    openDropDowns();
}

void TRelationsDlg::showRelations()
{
    const bool utf8 = RelationsGrid->textIsUtf8();
    for (int row = 1; row < RelationsGrid->rowCount(); ++row) {
        // The relation is looked up by the name as displayed, so setRowRelation() must decode the
        // cell in the same way to reach the same entry.
        const QString empire = DisplayText(RelationsGrid->cell(EmpireColumn, row), utf8);
        RelationsGrid->setCell(RelationColumn, row, RelationText(m_data->relation(empire)).toStdString());
    }
}

void TRelationsDlg::openDropDowns()
{
    QAbstractItemModel* model = RelationsGrid->model();
    for (int i = 0; i < RelationsGrid->shownRowCount(); ++i) {
        const QModelIndex index = model->index(i + 1, RelationColumn);
        // A drop-down already open is kept, so calling this again after each change of the rows
        // does no harm.
        if (!RelationsGrid->isPersistentEditorOpen(index))
            RelationsGrid->openPersistentEditor(index);
    }
}

void TRelationsDlg::setRowRelation(int row, Relation relation)
{
    // Ignores the title row 0, negative rows and rows past the end.
    if (row < 1 || row >= RelationsGrid->rowCount())
        return;
    m_data->setRelation(DisplayText(RelationsGrid->cell(EmpireColumn, row), RelationsGrid->textIsUtf8()), relation);
}

} // namespace karvel
