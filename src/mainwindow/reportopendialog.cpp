#include "mainwindow/reportopendialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>

namespace karvel {

namespace {

const QString& allFilesCaption()
{
    static const QString caption = QStringLiteral("All Files (*.*)");
    return caption;
}

} // namespace

ReportOpenDialog::ReportOpenDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("OpenDialog1"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filterCaptions());
    // The dialog has applied the selected filter's patterns when these run.
    connect(this, &QFileDialog::filterSelected, this, &ReportOpenDialog::applyFilter);
    applyFilter(selectedNameFilter());
}

QStringList ReportOpenDialog::filterCaptions()
{
    return {allFilesCaption(), QStringLiteral("Rizad Turn Files (*.txt)")};
}

QString ReportOpenDialog::chooseFile()
{
    selectNameFilter(allFilesCaption());
    applyFilter(allFilesCaption());
    if (!m_lastFile.isEmpty())
        selectFile(m_lastFile);
    if (exec() != QDialog::Accepted)
        return {};
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    m_lastFile = files.first();
    return m_lastFile;
}

void ReportOpenDialog::done(int result)
{
    for (const QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (QCompleter* completer = edit->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
    QFileDialog::done(result);
}

void ReportOpenDialog::applyFilter(const QString& caption)
{
    // "*.*" means every file, as it does on the systems the reports come
    // from; as a pattern it would hide the names without a dot.
    if (caption != allFilesCaption())
        return;
    if (auto* files = findChild<QFileSystemModel*>())
        files->setNameFilters({});
}

} // namespace karvel
