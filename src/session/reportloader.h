#pragma once
// Reading a report file off the user-interface thread.

#include "session/reportsession.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace karvel {

struct ReadControl;
struct ReportComparison;

/// Reads the report file and prepares what the windows show of it. Running
/// out of memory on the way says "Not enough memory to read <file>"; what
/// was built of the new report is gone again.
PreparedReport ReadPreparedReport(const QString& path, const ReadControl& control);

/// Reads one report file at a time on a thread of its own and prepares what
/// the windows show of it (PrepareReport). Its signals come on the thread
/// the loader lives on: progress while it reads, then exactly one of
/// finished (or compared), failed and cancelled. Destroying the loader stops a reading
/// and waits for its thread.
class ReportLoader : public QObject {
    Q_OBJECT
public:
    explicit ReportLoader(QObject* parent = nullptr);
    ~ReportLoader() override;

    /// Starts reading the file; false (and nothing starts) while a reading runs.
    bool start(const QString& path);
    /// Starts reading a report to compare with the open one, and comparing
    /// them; it ends with compared instead of finished. The open report is
    /// shared, so it lives on while the comparison runs.
    bool startComparison(const QString& path, std::shared_ptr<const PreparedReport> open);
    /// Whether a reading runs (from start until its last signal).
    bool isRunning() const { return m_running; }
    /// Asks the running reading to stop; it ends with cancelled.
    void cancel();
    /// Stops the running reading and waits for its thread; no signal follows.
    void stop();

signals:
    /// The share of the reading done, in percent.
    void progress(int percent);
    /// The report was read; it is handed over whole.
    void finished(std::shared_ptr<PreparedReport> report);
    /// The report to compare with was read and compared.
    void compared(std::shared_ptr<ReportComparison> comparison);
    /// The report could not be read; the error is kept to be raised again.
    void failed(std::exception_ptr error);
    /// The reading was cancelled.
    void cancelled();

private:
    /// Runs the work on the loader's thread; what it returns is called back
    /// on the loader's own thread (the result's signal).
    bool launch(std::function<std::function<void()>(const ReadControl&)> work);
    void join();

    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_percent{-1};
    bool m_running = false;
    /// Bumped by stop(): results of a reading that was stopped are dropped.
    std::uint64_t m_reading = 0;
};

} // namespace karvel
