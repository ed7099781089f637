/*
 * Lists every group of the current report in one grid under a filter row. The constructor builds
 * the grid and its titles once; refresh fills it again for each new report. Both use the shared
 * GroupColumns table, so titles, values and the Location lookup agree.
 */
#include "dialogs/tgroupsinfodlg.h"

#include "session/reportsession.h"
#include "widgets/gridfilterrow.h"
#include "widgets/presentationhelpers.h"
#include "widgets/recordgrid.h"
#include "widgets/stringgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace karvel {

namespace {
/// The grid shows at least this many rows.
constexpr int RowsInView = 10;
} // namespace

TGroupsInfoDlg::TGroupsInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("GroupsInfoDlg"));
    setWindowTitle(tr("Groups"));
    setModal(false);

    GroupGrid = NewRecordGrid(GroupColumns, this);
    GroupGrid->setObjectName(QStringLiteral("GroupGrid"));
    SetGroupGridHeaders(GroupGrid);
    const int frame = 2 * GroupGrid->frameWidth();
    // Header, ten rows, scroll bar and the frame's top and bottom edges: with 24, 22 per row, 16
    // and 1 per edge that is 24 + 220 + 16 + 2 = 262.
    GroupGrid->setMinimumHeight(GroupGrid->horizontalHeader()->sizeHint().height()
                                + RowsInView * GroupGrid->verticalHeader()->defaultSectionSize()
                                + GroupGrid->horizontalScrollBar()->sizeHint().height() + frame);

    chooseSystemsBy(GroupGrid, ColumnOfField(GroupColumns, "Location"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new GridFilterRow(GroupGrid, this));
    layout->addWidget(GroupGrid, 1);
    resize(720, 420);
    move(160, 140);
}

void TGroupsInfoDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Report))
        return;
    const Report& current = report();
    // The predicate accepts every group, whatever its empire.
    FillRecordGrid(GroupGrid, SharedReport(session()), current.Groups, GroupColumns,
                   [](const TGroup&) { return true; });
    SuggestExport(GroupGrid, session(), {QStringLiteral("groups")});
}

} // namespace karvel
