#pragma once
// The dialog that asks for the turn report to open.

#include <QFileDialog>

namespace karvel {

/// Qt's own (not the desktop's) open-file dialog with the filters
/// "All Files (*.*)" and "Rizad Turn Files (*.txt)", the first selected at
/// each opening. "All Files (*.*)" lists every file, also names without a
/// dot. The file name can be typed; a name that does not exist is returned
/// as typed, so that opening it reports the error. At its first showing its
/// Size and Date columns are wide enough for their texts, and the dialog
/// wide enough to show them whole (as far as the screen allows).
class ReportOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ReportOpenDialog(QWidget* parent = nullptr);

    /// The filter captions, in order.
    static QStringList filterCaptions();

    /// Runs the dialog, offering the file chosen last. Returns the chosen
    /// file, or an empty text when the user cancels.
    QString chooseFile();
    /// Runs the dialog in the folder given with the file given chosen, or
    /// none. Returns the chosen file, or an empty text when the user cancels.
    QString chooseFileIn(const QString& folder, const QString& file = {});

    /// Closes the file name completer's list with the dialog, so that it
    /// does not stay over the main window and take its next click.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFilter(const QString& caption);
    QString run();
    void fitColumns();

    QString m_lastFile;
    bool m_fitted = false;
};

} // namespace karvel
