/*
 * Writes a file so that its path holds either the old content or the complete new one, and lets
 * the user choose where an export goes. WholeFileWriter collects the bytes in a QSaveFile, which
 * takes the target's place only at commit; a failed open, write or commit throws an Error. The
 * dialogs share one remembered folder, set when a choice is accepted.
 */
#include "widgets/csvexport.h"

#include "core/error.h"
#include "core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace karvel {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw Error(messages::CannotWriteFileBecause(reason.toLatin1().toStdString()),
                QFile::encodeName(path).toStdString(), Error::Subject::Path);
}

/// Every grid's export starts in the folder of the last export.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

CsvSaveDialog::CsvSaveDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export as CSV"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({tr("CSV Files (*.csv)"), tr("All Files (*)")});
    setDefaultSuffix(QStringLiteral("csv"));
    setDirectory(QDir::home());
}

void CsvSaveDialog::forgetLastFolder()
{
    lastFolder().clear();
}

QString CsvSaveDialog::chooseFile(const QString& suggestedName, const QString& folder)
{
    // The remembered folder wins over the one passed in, which counts only before a first accepted
    // choice or after forgetLastFolder.
    if (!lastFolder().isEmpty())
        setDirectory(lastFolder());
    else if (!folder.isEmpty() && QFileInfo(folder).isDir())
        setDirectory(folder);
    else
        setDirectory(QDir::home());
    selectFile(suggestedName);
    if (exec() != QDialog::Accepted)
        return {};
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    lastFolder() = QFileInfo(files.first()).absolutePath();
    return files.first();
}

QString ExportFileName(const QStringList& what, const QString& turn)
{
    QStringList words;
    for (const QString& word : what) {
        if (!word.isEmpty())
            words.append(word);
    }
    if (!turn.isEmpty())
        words.append(QStringLiteral("turn") + turn);
    QString name = words.isEmpty() ? QStringLiteral("export") : words.join(QLatin1Char('-'));
    // The words "Fleets", "" and "Sol/3" with turn "12" give "Fleets-Sol_3-turn12.csv": no path
    // separator survives, so the name stays within one folder.
    for (QChar& c : name) {
        if (!c.isLetter() && !c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".csv");
}

void SaveFileWhole(const QString& path, std::string_view bytes)
{
    WholeFileWriter file(path);
    file.write(bytes);
    file.commit();
}

WholeFileWriter::WholeFileWriter(const QString& path)
    : m_path(path)
    , m_file(std::make_unique<QSaveFile>(path))
{
    // Unbuffered, so that a full disk shows in write, where the rest is tried again, and not first
    // at commit.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotWrite(m_path, m_file->errorString());
}

WholeFileWriter::~WholeFileWriter()
{
    // Still open means not committed: the new content is dropped and the old file stays.
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
}

void WholeFileWriter::write(std::string_view bytes)
{
    // A write that stops short (a full disk) is tried again for the rest,
    // which then fails with the system's reason.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const qint64 written = m_file->write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        // Zero counts as a failure too; otherwise the loop might never end.
        if (written <= 0) {
            // Read first, since cancelWriting puts its own text in place of the system's reason.
            const QString reason = m_file->errorString();
            m_file->cancelWriting();
            cannotWrite(m_path, reason);
        }
        done += static_cast<std::size_t>(written);
    }
}

void WholeFileWriter::commit()
{
    if (!m_file->commit())
        cannotWrite(m_path, m_file->errorString());
}

} // namespace karvel
