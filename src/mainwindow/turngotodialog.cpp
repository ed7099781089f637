/*
 * Shows the turns in a modal list and hands back the row chosen. Rows are added in the order of
 * the turns given, so a row's number is also the turn's index, and chooseTurn returns it without
 * any lookup.
 */
#include "mainwindow/turngotodialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace karvel {

TurnGoToDialog::TurnGoToDialog(const std::vector<HistoryTurn>& turns, std::optional<std::size_t> shown, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TurnGoToDlg"));
    setWindowTitle(tr("Go to Turn"));
    TurnList = new QListWidget(this);
    TurnList->setObjectName(QStringLiteral("TurnList"));
    // An item's text is never markup; the file's name as given.
    for (const HistoryTurn& turn : turns)
        TurnList->addItem(tr("Turn %1 - %2").arg(turn.number, turn.path));
    // Set after the rows are added, since a row must exist to become current. With no shown turn
    // the first row is chosen.
    TurnList->setCurrentRow(shown ? static_cast<int>(*shown) : 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("TurnGoToButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(TurnList, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TurnList);
    layout->addWidget(buttons);
    resize(480, 320);
}

std::optional<std::size_t> TurnGoToDialog::chooseTurn()
{
    // currentRow is -1 when no row is current, as in an empty list, and must not be cast to an
    // unsigned index.
    if (exec() != QDialog::Accepted || TurnList->currentRow() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(TurnList->currentRow());
}

} // namespace karvel
