#pragma once
// What the player lays over the map from the main window: the relations to
// the empires (Reports, Relations) and the map's colours by them.

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace karvel {

class GameData;
class MapArea;
class ReportSession;
class TRelationsDlg;

/// The map layers of a main window. It adds `ReportsRelations` to the
/// Reports menu it is given, keeps the game's data (GameData) and says in
/// the window's status bar when its file cannot be read or written.
class MapLayers : public QObject {
    Q_OBJECT
public:
    MapLayers(QMainWindow* window, QMenu* reportsMenu, QMenu* viewMenu, ReportSession* session, MapArea* map);
    ~MapLayers() override;

    GameData* gameData() const { return m_data; }
    /// Shows the relations window, made at its first use.
    void ReportsRelationsClick();
    /// The relations window; none before its first use.
    TRelationsDlg* relationsWindow() const { return m_relations; }

private:
    QMainWindow* m_window = nullptr;
    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    QMenu* m_viewMenu = nullptr;
    GameData* m_data = nullptr;
    TRelationsDlg* m_relations = nullptr;
    QAction* ReportsRelations = nullptr;
};

} // namespace karvel
