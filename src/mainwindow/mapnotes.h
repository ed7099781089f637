#pragma once
// The player's notes on systems: written from the System tab or the map's
// context menu, marked on the map, shown in its tooltips and on the System
// tab, and listed in a dock beside the map.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;

namespace karvel {

class GameData;
class MapArea;
class MapExplorer;
class NoteEditor;
class ReportSession;
class Selector;
class StringGrid;

/// The notes of a main window. A note is plain text on a system (by its
/// name), kept in the game's data (GameData), so every turn of the game
/// shows it. The System tab shows the selected system's note (`SystemNote`)
/// with a button to write it (`SystemNoteEdit`); a right press on a dot
/// names its system and then opens the map's menu (`MapMenu`) with
/// "Note..." (`MapNote`). Each system with a note gets a small flag beside
/// its dot and its note in its tooltip. The dock `NotesDock`, shown by View,
/// Notes List (`ViewNotesList`), lists every note of the game in the grid
/// `NotesList` (system, note, turn written); a double click on a row
/// centres the map on its system.
class MapNotes : public QObject {
    Q_OBJECT
public:
    MapNotes(QMainWindow* window, QMenu* viewMenu, ReportSession* session, MapArea* map, GameData* data,
             MapExplorer* explorer);
    ~MapNotes() override;

    /// Opens the note window (`NoteDlg`, its text `NoteText`) on a system's
    /// note (an index into Report::Systems); OK keeps the text typed.
    void editNote(std::size_t system);
    QDialog* noteWindow() const;
    QMenu* mapMenu() const { return MapMenu; }
    QDockWidget* dock() const { return NotesDock; }
    StringGrid* list() const { return NotesList; }

private:
    void createSystemRow(QMainWindow* window);
    void createDock(QMainWindow* window, QMenu* viewMenu);
    /// A right press on the map at a point of the map control.
    void mapPressed(Qt::MouseButton button, int x, int y);
    /// Shows the notes: the System tab's, the flags, the list.
    void showNotes();
    /// Shows the note of the system the System tab shows.
    void showSystemNote();
    QString nameOf(std::size_t system) const;
    /// The system the System tab shows (the last of the selected name).
    std::optional<std::size_t> selectedSystem() const;

    QMainWindow* m_window = nullptr;
    ReportSession* m_session = nullptr;
    MapArea* m_map = nullptr;
    GameData* m_data = nullptr;
    MapExplorer* m_explorer = nullptr;
    Selector* m_systemSelector = nullptr;
    std::optional<std::size_t> m_menuSystem;

    QLabel* SystemNote = nullptr;
    QPushButton* SystemNoteEdit = nullptr;
    QMenu* MapMenu = nullptr;
    QAction* MapNote = nullptr;
    NoteEditor* NoteDlg = nullptr;
    QDockWidget* NotesDock = nullptr;
    StringGrid* NotesList = nullptr;
};

} // namespace karvel
