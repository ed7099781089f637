/*
 * Asks for a report file with a dialog that can be run again and again. Both choosing methods
 * first put the filter back to all files, may preset a name, and leave the modal part to run,
 * which turns a cancel into an empty text. Adjustments to the inner widgets and the file model
 * find them by findChild and are skipped where there are none.
 */
#include "mainwindow/reportopendialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QShowEvent>
#include <QTreeView>

#include <algorithm>

namespace karvel {

namespace {

const QString& allFilesCaption()
{
    static const QString caption = ReportOpenDialog::tr("All Files (*.*)");
    return caption;
}

} // namespace

ReportOpenDialog::ReportOpenDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("OpenDialog1"));
    // The child widgets and the file model looked up below belong to Qt's own dialog; the
    // desktop's would not offer them.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filterCaptions());
    // The dialog has applied the selected filter's patterns when these run.
    connect(this, &QFileDialog::filterSelected, this, &ReportOpenDialog::applyFilter);
    // filterSelected tells only of a user's choice, so the filter set at the start is applied by
    // hand.
    applyFilter(selectedNameFilter());
}

QStringList ReportOpenDialog::filterCaptions()
{
    return {allFilesCaption(), tr("Rizad Turn Files (*.txt)")};
}

QString ReportOpenDialog::chooseFile()
{
    selectNameFilter(allFilesCaption());
    applyFilter(allFilesCaption());
    // A cancel leaves m_lastFile as it was, and chooseFileIn neither reads nor sets it.
    if (!m_lastFile.isEmpty())
        selectFile(m_lastFile);
    const QString chosen = run();
    if (!chosen.isEmpty())
        m_lastFile = chosen;
    return chosen;
}

QString ReportOpenDialog::chooseFileIn(const QString& folder, const QString& file)
{
    selectNameFilter(allFilesCaption());
    applyFilter(allFilesCaption());
    setDirectory(folder);
    // The name typed or chosen at an earlier run would otherwise still be offered when file is
    // empty.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    if (!file.isEmpty())
        selectFile(file);
    return run();
}

QString ReportOpenDialog::run()
{
    if (exec() != QDialog::Accepted)
        return {};
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void ReportOpenDialog::done(int result)
{
    for (const QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (QCompleter* completer = edit->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
    QFileDialog::done(result);
}

void ReportOpenDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Done once, so that later showings keep the widths the user has set.
    if (!m_fitted) {
        m_fitted = true;
        fitColumns();
    }
}

void ReportOpenDialog::fitColumns()
{
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    // The widest texts the file list writes in the two columns (it writes
    // sizes and times as the system's locale does), with the cells' margins.
    const QLocale locale = QLocale::system();
    const QFontMetrics metrics(tree->font());
    // With a focus margin of 2 this gives 4 * (2 + 1) + 8 = 20 pixels.
    const int margins = 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 8;
    // The size lies just under 1 TiB, so it is written in GiB with four digits before the decimal
    // point; the date has two digits in its day, month, hour and minute.
    const struct {
        int column;
        QString widest;
    } columns[] = {
        {1, locale.formattedDataSize(Q_INT64_C(1023) * 1024 * 1024 * 1024 + Q_INT64_C(1020) * 1024 * 1024)},
        {3, locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)},
    };
    for (const auto& [column, widest] : columns) {
        if (column >= header->count())
            continue;
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        const int titleWidth = QFontMetrics(header->font()).horizontalAdvance(title)
            + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 16;
        const int width = std::max(metrics.horizontalAdvance(widest) + margins, titleWidth);
        if (header->sectionSize(column) < width)
            header->resizeSection(column, width);
    }
    // The dialog grows by what its list lacks, within the screen.
    const int lacking = header->length() - tree->viewport()->width();
    if (lacking <= 0)
        return;
    // Columns of 700 pixels in a list 640 wide add 60 to the dialog. The screen's limit leaves
    // room for the window frame; where it is below the present width, the dialog keeps its size.
    int grown = width() + lacking;
    if (const QScreen* shown = screen())
        grown = std::min(grown, shown->availableGeometry().width() - (frameGeometry().width() - width()));
    if (grown > width())
        resize(grown, height());
}

void ReportOpenDialog::applyFilter(const QString& caption)
{
    // "*.*" means every file, as it does on the systems the reports come
    // from; as a pattern it would hide the names without a dot.
    if (caption != allFilesCaption())
        return;
    // An empty list lets every name through. For another caption the patterns the dialog has set
    // stay in force.
    if (auto* files = findChild<QFileSystemModel*>())
        files->setNameFilters({});
}

} // namespace karvel
