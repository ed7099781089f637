#pragma once
// Saving a grid's CSV form to a file the user picks.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

class QSaveFile;

namespace karvel {

/// Qt's own (not the desktop's) save dialog for a CSV file, named
/// ExportDialog: the filters "CSV Files (*.csv)" and "All Files (*)", ".csv"
/// added to a name typed without a suffix, and a question before an existing
/// file is replaced. It starts in the folder of the file chosen last by any
/// such dialog, else in the folder given (the open report's), else in the
/// home folder.
class CsvSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit CsvSaveDialog(QWidget* parent = nullptr);

    /// Runs the dialog offering the file name suggested, in the folder of the
    /// last export or else in `folder`. Returns the chosen path, or an empty
    /// text when the user cancels.
    QString chooseFile(const QString& suggestedName, const QString& folder = {});

    /// Forgets the folder of the last export, as at the start (for tests).
    static void forgetLastFolder();
};

/// The file name an export suggests: the words that say what it holds, then
/// "turn" and the turn, joined by "-", and ".csv" ({"systems", "Belvik"} and
/// "17" give "systems-Belvik-turn17.csv"). Empty words, and an empty turn,
/// are left out; in each word every character other than a letter, a digit,
/// "-", "_" and "." becomes "_".
QString ExportFileName(const QStringList& what, const QString& turn);

/// Writes bytes to the file at path as a whole or not at all: into a
/// temporary file beside it, renamed to path once complete. A failed write
/// (no permission, a full disk) leaves the file at path as it was and no
/// temporary file, and throws an Error that names the file and the reason.
void SaveFileWhole(const QString& path, std::string_view bytes);

/// A file written piece by piece as a whole or not at all: the bytes go into
/// a temporary file beside path, which commit() renames to path. Let go of
/// before commit() (cancelled, or after a failure), it leaves the file at
/// path as it was and no temporary file. Each step throws an Error that
/// names the file and the reason when it fails. It may be used on any one
/// thread at a time.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

} // namespace karvel
