/*
 * Compares the stamp that watch took of a file with a fresh one whenever the file or its folder is
 * reported as changed, and emits a signal at the first difference. After that it stays silent
 * until watch is called again, which takes a new stamp.
 */
#include "mainwindow/reportwatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <sys/stat.h>

namespace karvel {

ReportWatcher::ReportWatcher(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    // The file itself for writes; its folder for a file put in its place.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ReportWatcher::look);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ReportWatcher::look);
}

ReportWatcher::Stamp ReportWatcher::stampOf(const QString& path)
{
    struct stat info { };
    Stamp stamp;
    // A file that is not there gets the default stamp, so its removal or later appearance counts
    // as a change too.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    return stamp;
}

void ReportWatcher::watch(const QString& path)
{
    stop();
    m_path = path;
    // Taken before the watching starts, so a write in between still differs from it at the next
    // look.
    m_stamp = stampOf(path);
    m_told = false;
    m_watcher->addPath(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!folder.isEmpty())
        m_watcher->addPath(folder);
}

void ReportWatcher::stop()
{
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_path.clear();
    m_told = false;
}

void ReportWatcher::look()
{
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is watched no more: watch the new one.
    if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    // The folder's signal also comes for other files in it; an equal stamp filters these out.
    if (m_told || stampOf(m_path) == m_stamp)
        return;
    // Set before the signal, because a slot may call watch, which resets it.
    m_told = true;
    emit changed();
}

} // namespace karvel
