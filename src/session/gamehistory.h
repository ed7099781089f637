#pragma once
// The game the shown report belongs to: the turn archive of its folder,
// built and kept up to date off the window's thread, and the folder watched
// for new and changed files.

#include "core/history/turnarchive.h"
#include "session/preparedreport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace karvel {

class ReportSession;

/// A standing turn of the archive as the windows list it.
struct HistoryTurn {
    QString number; ///< its TurnNumber text
    QString path;   ///< its file, as the archive names it
};

/// A file of the folder that does not stand in the archive, and why.
struct SkippedFile {
    QString path;
    QString reason;
};

/// Why a file of the archive does not stand, as karvel-dump --history says
/// it (report texts as the shown report's are shown); empty for one that
/// stands.
QString SkipReason(const TurnArchive& archive, const ArchiveFile& file, bool utf8);

/// The file of an archive that stands for a report file: its folder as an
/// absolute path, a "/" unless it ends with one, and its name.
QString ArchivePath(const QString& path);

/// The archive of the shown report's folder. After each report the session
/// shows from a file, follow() brings the archive up to date on a thread of
/// its own: the folder's files, of the shown report's game and race, the
/// shown report standing for its own file and turn. A report of another
/// folder, game or race starts a new archive. The folder is watched: files
/// that appear or change are taken in once their size and time have stayed
/// the same for settleMilliseconds. Destroying it stops the building and
/// waits for its thread.
class GameHistory : public QObject {
    Q_OBJECT
public:
    explicit GameHistory(ReportSession* session, QObject* parent = nullptr);
    ~GameHistory() override;

    /// Brings the archive up to date for the session's report (nothing for a
    /// report read from no file).
    void follow();
    /// Asks the building to stop: the turns read by then stand.
    void cancel();
    /// Stops the building and the watching, and waits for the thread.
    void stop();

    /// Whether the archive is being built or brought up to date.
    bool isBuilding() const { return m_building; }
    /// The archive as last built; none while it is being built.
    const TurnArchive* archive() const { return m_building ? nullptr : m_archive.get(); }
    /// The standing turns, ascending, as last built (kept while building).
    const std::vector<HistoryTurn>& turns() const { return m_turns; }
    /// The files left out as last built, in the folder's order.
    const std::vector<SkippedFile>& skipped() const { return m_skipped; }
    /// The place in turns() of the turn whose file is path; none.
    std::optional<std::size_t> turnOf(const QString& path) const;
    /// The place in turns() of the shown report's turn; none.
    std::optional<std::size_t> shownTurn() const;
    /// The folder of the archive; empty before the first.
    const QString& folder() const { return m_folder; }
    /// Whether the last building was cancelled.
    bool wasCancelled() const { return m_cancelled; }

    /// Whether follow() builds an archive (on at first); off, the archive
    /// stays as it is.
    void setFollowing(bool on) { m_following = on; }

    /// How long a new or changed file's size and time must stay the same
    /// before it is taken in.
    void setSettleMilliseconds(int milliseconds) { m_settle = milliseconds; }

signals:
    /// A building began.
    void buildingStarted();
    /// The share of the building done, in percent.
    void progress(int percent);
    /// A building ended (whole, or cancelled); turns() and skipped() are the
    /// new ones and archive() may be read.
    void changed();

private:
    struct Job;
    void start();
    void finish(bool whole);
    void watchFolder();
    void look();
    /// The folder's files and their stamps; none when it cannot be listed.
    std::optional<std::map<std::string, FileStamp>> stampsNow() const;

    ReportSession* m_session = nullptr;
    std::unique_ptr<TurnArchive> m_archive;
    std::vector<HistoryTurn> m_turns;
    std::vector<SkippedFile> m_skipped;
    QString m_folder;
    std::string m_game;
    std::string m_race;
    /// The report that stands for its file in the building under way.
    std::shared_ptr<const PreparedReport> m_known;
    bool m_building = false;
    /// Numbers the buildings: the end of one that was stopped is dropped.
    std::uint64_t m_run = 0;
    bool m_cancelled = false;
    /// Another building is wanted once this one ends.
    bool m_again = false;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_percent{-1};

    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_look = nullptr;
    int m_settle = 2000;
    bool m_following = true;
    /// The folder's files as the last building saw them.
    std::map<std::string, FileStamp> m_stamps;
    /// Those of them whose names are no UTF-8 text, left out of the archive.
    std::set<std::string> m_unnamed;
    /// Files seen new or changed since, as seen last, and since when so.
    std::map<std::string, std::optional<FileStamp>> m_pending;
    QElapsedTimer m_pendingSince;
};

} // namespace karvel
