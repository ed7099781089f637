#pragma once
// The sequences that read reports for the viewer: opening one, reloading
// it, comparing it with another turn and comparing again after a reload,
// each read off the window's thread, one at a time.

#include "session/reportsession.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace karvel {

class GameHistory;
class ReportLoader;
struct PreparedReport;
struct ReportComparison;

/// Reads reports into the session. It owns the loader; the windows start
/// its sequences and follow them by its signals, and learn what changed
/// from the session. A reading ends with readingEnded, then exactly one of:
/// the report shown (reportOpened), the comparison shown (comparisonReady),
/// readFailed, or nothing more (cancelled, or a comparison not wanted).
class ReportController : public QObject {
    Q_OBJECT
public:
    /// What a reading is for.
    enum class Reading {
        Open,         ///< another report, made current when it was read whole
        Reload,       ///< the current report's file again, made current in its place
        Compare,      ///< a report to compare the current one with
        CompareAgain, ///< the file compared with, compared again after a reload
        Turn,         ///< another turn of the game's archive, made current as a reload is
    };
    Q_ENUM(Reading)

    /// Asked before a report of another game or race is compared with the
    /// current one; true compares them all the same. Without a question
    /// they are compared.
    using CompareQuestion = std::function<bool(const ReportComparison&)>;

    explicit ReportController(ReportSession* session, QObject* parent = nullptr);
    /// Stops a reading that runs and waits for its thread.
    ~ReportController() override;

    ReportSession* session() const { return m_session; }

    /// Starts reading a report to open. Once it was read whole it becomes
    /// current: a comparison ends, the session tells the windows, and
    /// reportOpened follows. A failed or cancelled reading changes nothing.
    /// False, and nothing starts, while another reading runs.
    bool open(const QString& path);
    /// Reads a report to open on this thread, blocking, and makes it
    /// current as open() does. True when it was read.
    bool openNow(const QString& path);
    /// Starts reading the current report's file again. Once read it takes
    /// the current report's place as a reload (the views keep what the user
    /// set up), and the file compared with, if any, is compared again. False
    /// without a report read from a file, or while a reading runs.
    bool reload();
    /// Starts reading the file of another turn of the game's archive. Once
    /// read it takes the current report's place as a reload does (the views
    /// keep what the user set up); while a comparison stands, the turn is
    /// then compared with the archive's turn before it, and at the first
    /// turn the comparison ends. False while a reading runs.
    bool openTurn(const QString& path);
    /// Starts comparing the current report with the archive's turn before
    /// the shown one. False when there is none, or while a reading runs.
    bool comparePrevious();
    /// The file of the archive's turn before the shown one; empty for none.
    QString previousTurnPath() const;
    /// The archive of the shown report's folder, brought up to date after
    /// each report the session shows from a file.
    GameHistory* history() const { return m_history; }

    /// Starts reading a report to compare the current one with. Once read
    /// and compared (a report of another game or race only when the
    /// question says so) the session shows the comparison. False without a
    /// current report, or while a reading runs.
    bool compare(const QString& path);
    /// Asks the running reading to stop; it ends with readingEnded alone.
    void cancel();
    /// Stops the running reading and waits for its thread; readingEnded
    /// follows when one ran.
    void stop();
    /// Lets the comparison go (comparisonEnded).
    void endComparison();

    /// Whether a reading runs (from readingStarted until readingEnded).
    bool isReading() const;
    /// The file the current report is compared with; empty for none.
    QString comparedPath() const;
    void setCompareQuestion(CompareQuestion question) { m_question = std::move(question); }

signals:
    /// A reading began on the loader's thread.
    void readingStarted(karvel::ReportController::Reading reading);
    /// The share of the reading done, in percent.
    void progress(int percent);
    /// The reading ended, whatever its outcome; what follows says it.
    void readingEnded(karvel::ReportController::Reading reading);
    /// A report read whole is about to become current: the windows are
    /// about to show it.
    void aboutToShowReport();
    /// The report read from path became current, every window was told and
    /// a comparison to make again was started; the windows may now put back
    /// what they keep over a reload.
    void reportOpened(const QString& path, karvel::ReportSession::Change change);
    /// The file at path could not be read; the error holds the message.
    void readFailed(karvel::ReportController::Reading reading, const QString& path, std::exception_ptr error);
    /// The session shows a new comparison; again when it was made again
    /// after a reload.
    void comparisonReady(bool again);
    /// The comparison was let go.
    void comparisonEnded();

private:
    /// Starts the reading of the file for the purpose.
    bool start(Reading reading, const QString& path);
    /// Makes a report that was read whole current.
    void show(PreparedReport fresh, Reading reading);
    /// Shows a comparison that was read and made, if it is wanted.
    void showComparison(std::shared_ptr<ReportComparison> comparison, Reading reading);

    ReportSession* m_session = nullptr;
    ReportLoader* m_loader = nullptr;
    GameHistory* m_history = nullptr;
    CompareQuestion m_question;
    /// The reading under way: what for and which file.
    Reading m_reading = Reading::Open;
    QString m_readingPath;
};

} // namespace karvel
