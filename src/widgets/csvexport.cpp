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

} // namespace

CsvSaveDialog::CsvSaveDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Export as CSV"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("CSV Files (*.csv)"), QStringLiteral("All Files (*)")});
    setDefaultSuffix(QStringLiteral("csv"));
    setDirectory(QDir::home());
}

QString CsvSaveDialog::chooseFile(const QString& suggestedName)
{
    // Every grid's export starts in the folder of the last export.
    static QString lastFolder;
    if (!lastFolder.isEmpty())
        setDirectory(lastFolder);
    selectFile(suggestedName);
    if (exec() != QDialog::Accepted)
        return {};
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    lastFolder = QFileInfo(files.first()).absolutePath();
    return files.first();
}

void SaveFileWhole(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotWrite(path, file.errorString());
    // A write that stops short (a full disk) is tried again for the rest,
    // which then fails with the system's reason.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            cannotWrite(path, reason);
        }
        done += static_cast<std::size_t>(written);
    }
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

} // namespace karvel
