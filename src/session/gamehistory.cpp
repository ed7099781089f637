/*
 * Keeps a turn archive in step with the folder of the shown report. follow() decides whether to
 * begin afresh or update, start() stamps the files and runs TurnArchive::update() on a worker
 * thread, and finish(), queued back to the object's own thread, joins it and rebuilds the turn and
 * skip lists. The folder watcher only starts a timer; its look() compares fresh stamps with
 * m_stamps and calls start() once the differences have held for m_settle. While m_building is set
 * the archive belongs to the worker, and m_run marks queued calls of a stopped building as stale.
 */
#include "session/gamehistory.h"

#include "core/error.h"
#include "core/history/historymessages.h"
#include "core/history/reportfiles.h"
#include "session/displaytext.h"
#include "session/reportsession.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace karvel {

namespace {

/// How often the folder is looked at while files in it settle.
constexpr int LookMilliseconds = 250;
/// At most this many files of the folder are watched one by one.
constexpr qsizetype WatchedFiles = 2000;

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// Decoding a name and encoding it again need not give the same bytes; start() uses that to find
// the names it must leave out.
std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

/// A message, in the user's language, with "%1" and "%2" filled in one pass.
QString fillTwo(std::string_view message, const QString& first, const QString& second)
{
    const QString pattern = MessageText(message);
    QString text;
    // Inserted text is not scanned again: a game named "A%2" stays as it is, where two
    // replacements in a row would put the race into it.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()
            && (pattern[i + 1] == QLatin1Char('1') || pattern[i + 1] == QLatin1Char('2'))) {
            text += pattern[i + 1] == QLatin1Char('1') ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

QString errorText(const Error& error)
{
    // The template in the user's language, its subject put in.
    QString message = MessageText(error.messageTemplate());
    if (const qsizetype at = message.indexOf(QStringLiteral("%s")); at >= 0)
        message.replace(at, 2,
                        error.subjectKind() == Error::Subject::Path ? pathText(error.subject())
                                                                    : DisplayText(error.subject(), false));
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

} // namespace

// The cases that show report texts read file.Summary unchecked, so it must be set for those
// outcomes. SameTurn also needs StandsInstead to be a valid index into archive.files().
QString SkipReason(const TurnArchive& archive, const ArchiveFile& file, bool utf8)
{
    const auto reportText = [&](TextId id) { return DisplayText(archive.text(id).view(), utf8); };
    switch (file.Outcome) {
    case FileOutcome::Unreadable:
    case FileOutcome::Refused:
        return file.Problem ? errorText(*file.Problem) : QString();
    case FileOutcome::NoReportHeader:
        return MessageText(messages::NoReportHeader);
    case FileOutcome::TurnNotANumber:
        return MessageText(messages::TurnIsNoNumber)
            .replace(QStringLiteral("%s"), reportText(file.Summary->TurnNumber));
    case FileOutcome::OtherGameOrRace:
        return fillTwo(messages::OtherGameOrRace, reportText(file.Summary->GameName),
                       reportText(file.Summary->RaceName));
    case FileOutcome::SameTurn:
        return fillTwo(messages::TurnAlsoIn, reportText(file.Summary->TurnNumber),
                       pathText(archive.files()[file.StandsInstead].Path));
    case FileOutcome::NotRead:
        return MessageText(messages::NotReadCancelled);
    case FileOutcome::Stands:
        break;
    }
    return {};
}

// turnOf() compares paths as plain strings, so a path must take this form before it is looked up.
// From a working folder "/games", "a/t52" becomes "/games/a/t52"; for "/t52" the folder is already
// "/" and gets no second slash.
QString ArchivePath(const QString& path)
{
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + info.fileName();
}

GameHistory::GameHistory(ReportSession* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_archive(std::make_unique<TurnArchive>())
    , m_watcher(new QFileSystemWatcher(this))
    , m_look(new QTimer(this))
{
    m_look->setInterval(LookMilliseconds);
    connect(m_look, &QTimer::timeout, this, &GameHistory::look);
    // A running timer is left alone: restarting it at each signal would put look() off for as long
    // as changes kept coming.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_look->isActive())
            m_look->start();
    });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        if (!m_look->isActive())
            m_look->start();
    });
}

GameHistory::~GameHistory()
{
    // The worker uses m_archive and m_cancel, and destroying a joinable std::thread ends the
    // program, so the join must come before the members go.
    stop();
}

void GameHistory::follow()
{
    if (!m_following || !m_session->hasReport() || m_session->reportPath().isEmpty())
        return;
    const Report& report = m_session->report();
    const QString path = ArchivePath(m_session->reportPath());
    const QString folder = QFileInfo(path).path();
    const std::string game(report.GameName.view());
    const std::string race(report.RaceName.view());
    if (folder != m_folder || game != m_game || race != m_race) {
        // Another game: a new archive, once a building under way has stopped.
        stop();
        // The worker holds a plain pointer to the old archive, so this must stay behind the join
        // in stop().
        m_archive = std::make_unique<TurnArchive>();
        m_turns.clear();
        m_skipped.clear();
        m_stamps.clear();
        m_pending.clear();
        m_folder = folder;
        m_game = game;
        m_race = race;
        watchFolder();
    } else if (!m_cancelled && turnOf(path) && m_stamps.count(pathBytes(path))
               && StampOf(pathBytes(path)) == m_stamps[pathBytes(path)]) {
        // A turn of the archive as it was read, all read: nothing to take in.
        return;
    }
    // Reached for a new game, after a cancelled building, and for a file that does not stand or
    // whose stamp has changed. The count() above keeps operator[] from adding an empty stamp for
    // an unknown file.
    start();
}

void GameHistory::start()
{
    // One building runs at a time. Requests made during it, however many, leave one flag, which
    // finish() acts on.
    if (m_building) {
        m_again = true;
        return;
    }
    // With following off, the session may show a report from elsewhere, which must not stand for a
    // file of this archive. The shared pointer keeps the report alive for the worker, which gets
    // only its address, until the thread is joined.
    m_known = m_session->current();
    if (m_known->path.isEmpty() || QFileInfo(ArchivePath(m_known->path)).path() != m_folder
        || m_known->report.GameName.view() != m_game || m_known->report.RaceName.view() != m_race)
        m_known.reset();
    m_building = true;
    const std::uint64_t run = ++m_run;
    m_cancelled = false;
    m_again = false;
    m_cancel = false;
    // No percentage equals -1, so the first share is passed on even if it is 0.
    m_percent = -1;
    m_pending.clear();
    m_look->stop();
    // Taken before any file is read: a file that changes during the reading then differs from its
    // stamp here, and look() finds it.
    m_stamps = stampsNow().value_or(std::map<std::string, FileStamp>{});
    // The shown report stands for its file even where the folder cannot be
    // listed.
    if (m_known) {
        const std::string known = pathBytes(ArchivePath(m_known->path));
        m_stamps.emplace(known, StampOf(known).value_or(FileStamp{}));
    }
    emit buildingStarted();
    emit progress(0);

    // A file whose name is no UTF-8 text cannot be opened by its name as the
    // windows hold it: it is left out, and said.
    std::vector<std::string> files;
    files.reserve(m_stamps.size());
    m_unnamed.clear();
    for (const auto& [file, stamp] : m_stamps) {
        if (pathBytes(pathText(file)) == file)
            files.push_back(file);
        else
            m_unnamed.insert(file);
    }
    ArchiveOptions options;
    options.GameAndRace = std::make_pair(m_game, m_race);
    if (m_known) {
        options.KnownReport = &m_known->report;
        options.KnownReportPath = pathBytes(ArchivePath(m_known->path));
    }
    options.cancel = &m_cancel;
    options.progress = [this, run](double share) {
        const int percent = static_cast<int>(share * 100);
        // Shares of 0.421 and 0.428 both give 42, so the second queues nothing.
        if (m_percent.exchange(percent) != percent)
            QMetaObject::invokeMethod(
                this,
                [this, run, percent] {
                    if (m_building && run == m_run)
                        emit progress(percent);
                },
                Qt::QueuedConnection);
    };
    TurnArchive* archive = m_archive.get();
    // Assigning to a joinable std::thread ends the program; finish() and stop() therefore join
    // before they clear m_building. The file list moves into the worker, while the options still
    // point at m_known and m_cancel.
    m_thread = std::thread([this, run, archive, files = std::move(files), options = std::move(options)] {
        bool whole = false;
        try {
            whole = archive->update(files, options);
        } catch (...) {
            // Out of memory: the archive is empty again, what stood is gone
            // with it. Nothing else is thrown, and nothing ends the viewer.
            whole = false;
        }
        QMetaObject::invokeMethod(
            this,
            [this, run, whole] {
                if (run == m_run)
                    finish(whole);
            },
            Qt::QueuedConnection);
    });
}

void GameHistory::finish(bool whole)
{
    if (!m_building)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_building = false;
    m_cancelled = !whole;
    m_known.reset();
    const bool utf8 = m_session->report().TextIsUtf8;
    m_turns.clear();
    // Texts are copied out, so turns() can still be read while the next update changes the
    // archive.
    for (const ArchiveTurn& turn : m_archive->turns())
        m_turns.push_back({DisplayText(m_archive->text(turn.Summary->TurnNumber).view(), utf8),
                           pathText(m_archive->files()[turn.File].Path)});
    m_skipped.clear();
    const std::vector<ArchiveFile>& files = m_archive->files();
    // Both lists are walked side by side, which needs files() in the byte order of the map's keys.
    // With names a, b, c and b unnamed, a matches files[0], b is reported without moving next, and
    // c matches files[1].
    std::size_t next = 0;
    for (const auto& [name, stamp] : m_stamps) {
        if (m_unnamed.count(name)) {
            m_skipped.push_back({pathText(name), tr("its name is no UTF-8 text, which Karvel cannot open")});
            continue;
        }
        if (next < files.size() && files[next].Path == name) {
            const ArchiveFile& file = files[next++];
            if (file.Outcome != FileOutcome::Stands)
                m_skipped.push_back({pathText(file.Path), SkipReason(*m_archive, file, utf8)});
        }
    }
    // The folder's files, one by one, so that a change to one is seen.
    QStringList watched = m_watcher->files();
    // The watcher drops a file that is removed or renamed, so the list is set anew after each
    // building.
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    watched.clear();
    for (const auto& [file, stamp] : m_stamps) {
        // Files past the limit raise no signal of their own, but look() still compares them, as it
        // goes by the folder's listing.
        if (watched.size() < WatchedFiles)
            watched.append(pathText(file));
    }
    if (!watched.isEmpty())
        m_watcher->addPaths(watched);
    // m_building is already false, so a slot can read archive(). If a slot starts a building
    // itself, m_again is cleared and look() returns at once.
    emit changed();
    if (m_again)
        start();
    else
        look();
}

void GameHistory::cancel()
{
    // Does not wait: the worker sees the flag through the options, and finish() follows as usual.
    // With no building under way it has no effect, since start() clears it.
    m_cancel = true;
}

// Blocks until the worker returns. finish() is not run, so changed() is not emitted and turns()
// keeps its earlier content.
void GameHistory::stop()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    // A building's end still on its way is dropped.
    ++m_run;
    m_building = false;
    m_again = false;
    m_look->stop();
}

void GameHistory::watchFolder()
{
    const QStringList watched = m_watcher->directories() + m_watcher->files();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(m_folder);
}

std::optional<std::map<std::string, FileStamp>> GameHistory::stampsNow() const
{
    const std::optional<std::vector<std::string>> files = FolderFiles(pathBytes(m_folder));
    if (!files)
        return std::nullopt;
    std::map<std::string, FileStamp> stamps;
    // A file that vanishes between listing and stamping gets an empty stamp. An empty map means a
    // folder without files, unlike none.
    for (const std::string& file : *files)
        stamps[file] = StampOf(file).value_or(FileStamp{});
    return stamps;
}

void GameHistory::look()
{
    if (m_building || m_folder.isEmpty())
        return;
    // What differs from the files as the last building saw them; nothing
    // while the folder cannot be listed.
    const std::optional<std::map<std::string, FileStamp>> listed = stampsNow();
    if (!listed) {
        m_look->stop();
        return;
    }
    const std::map<std::string, FileStamp>& now = *listed;
    std::map<std::string, std::optional<FileStamp>> differ;
    for (const auto& [file, stamp] : now) {
        const auto seen = m_stamps.find(file);
        if (seen == m_stamps.end() || !(seen->second == stamp))
            differ[file] = stamp;
    }
    for (const auto& [file, stamp] : m_stamps) {
        if (!now.count(file))
            differ[file] = std::nullopt;
    }
    // A change that was undone before it settled is forgotten.
    if (differ.empty()) {
        m_pending.clear();
        m_look->stop();
        return;
    }
    // The whole set is compared, so a change to one file restarts the wait for all. With 2000 ms
    // to settle, a file still growing at each look keeps the clock near zero, and the building
    // starts about 2000 ms after the last growth was seen.
    if (differ != m_pending) {
        m_pending = std::move(differ);
        m_pendingSince.start();
    }
    if (!m_look->isActive())
        m_look->start();
    if (m_pendingSince.elapsed() >= m_settle)
        start();
}

std::optional<std::size_t> GameHistory::turnOf(const QString& path) const
{
    for (std::size_t i = 0; i < m_turns.size(); ++i) {
        if (m_turns[i].path == path)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> GameHistory::shownTurn() const
{
    if (!m_session->hasReport() || m_session->reportPath().isEmpty())
        return std::nullopt;
    return turnOf(ArchivePath(m_session->reportPath()));
}

} // namespace karvel
