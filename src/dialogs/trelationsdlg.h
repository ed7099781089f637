#pragma once
// The relations window: the player's relation to each empire of the report.

#include "core/map/mapcolours.h"
#include "dialogs/infowindow.h"

#include <array>

class QAction;

namespace karvel {

class GameData;
class StringGrid;

/// A window without blocking the main window that lists the report's
/// empires, each with the player's relation to it (Ally, Neutral, Enemy or
/// None), changed from the drop-down in its row or the grid's context menu.
/// The relations are the game's (GameData): every turn of the game and race
/// shows the same ones.
class TRelationsDlg : public InfoWindow {
    Q_OBJECT
public:
    TRelationsDlg(ReportSession* session, GameData* data, QWidget* parent = nullptr);

    /// Sets the relation to the empire of a grid row (in report order, from
    /// 1), as a choice in its drop-down does.
    void setRowRelation(int row, Relation relation);
    StringGrid* grid() const { return RelationsGrid; }

protected:
    void refresh(Changes changes) override;

private:
    /// Writes each row's relation as the game's data holds it.
    void showRelations();
    /// Opens the drop-down of every row shown.
    void openDropDowns();

    GameData* m_data = nullptr;
    StringGrid* RelationsGrid = nullptr;
    std::array<QAction*, 4> m_menuActions{};
};

} // namespace karvel
