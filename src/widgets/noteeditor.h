#pragma once
// The window in which the player writes a note on a system, and the note's
// forms on the windows that show it.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace karvel {

class GameData;

/// A note in one line, for a label: its lines joined by " / ".
QString NoteLine(const QString& note);
/// A note as a tooltip: its lines as plain text; empty for no note.
QString NoteToolTip(const QString& note);

/// The note window (`NoteDlg`, its text `NoteText`, OK and Cancel), the one
/// the System tab, the map's menu and the system window open: it shows a
/// system's note from the game's data, and OK keeps the text typed there
/// (an empty text takes the note away), so that every window showing the
/// note shows the new one at once.
class NoteEditor : public QDialog {
    Q_OBJECT
public:
    explicit NoteEditor(QWidget* parent = nullptr);

    /// Opens the window (window-modal) on the note of the system of that
    /// name (as shown) in the data.
    void edit(GameData* data, const QString& system);
    /// The system whose note is open; empty when none is.
    const QString& system() const { return m_system; }

private:
    GameData* m_data = nullptr;
    QString m_system;
    QPlainTextEdit* NoteText = nullptr;
};

} // namespace karvel
