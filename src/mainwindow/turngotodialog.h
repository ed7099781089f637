#pragma once
// Go to Turn: the archive's turns with their files, one to choose.

#include "session/gamehistory.h"

#include <QDialog>

#include <cstddef>
#include <optional>
#include <vector>

class QListWidget;

namespace karvel {

/// A modal dialog `TurnGoToDlg` titled "Go to Turn" whose list `TurnList`
/// holds one entry per turn, "Turn 53 - FILE" (plain text), the shown turn
/// chosen at first. A double click or OK goes to the entry chosen.
class TurnGoToDialog : public QDialog {
    Q_OBJECT
public:
    TurnGoToDialog(const std::vector<HistoryTurn>& turns, std::optional<std::size_t> shown, QWidget* parent);

    /// Runs the dialog; the turn chosen, or none when it was cancelled.
    std::optional<std::size_t> chooseTurn();

private:
    QListWidget* TurnList = nullptr;
};

} // namespace karvel
