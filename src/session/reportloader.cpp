/*
 * Reads and prepares reports on a worker thread and brings each outcome back to the loader's own
 * thread. start() and startComparison() give launch() a piece of work that returns a closure
 * emitting the result's signal; launch() runs the work on m_thread and posts the closure back as a
 * queued call. The worker shares only the atomic m_cancel and m_percent, while m_running and
 * m_reading are left to the loader's thread.
 */
#include "session/reportloader.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/reader/reader.h"
#include "session/reportcomparison.h"

#include <QFile>
#include <QMetaObject>

#include <new>

namespace karvel {

PreparedReport ReadPreparedReport(const QString& path, const ReadControl& control)
{
    const std::string file = QFile::encodeName(path).toStdString();
    try {
        PreparedReport prepared = PrepareReport(ReadReportFile(file, control));
        prepared.path = path;
        return prepared;
    } catch (const std::bad_alloc&) {
        throw Error(messages::NotEnoughMemory, file, Error::Subject::Path);
    }
}

ReportLoader::ReportLoader(QObject* parent)
    : QObject(parent)
{
}

ReportLoader::~ReportLoader()
{
    // A std::thread destroyed while still joinable ends the program, so it is joined first.
    stop();
}

bool ReportLoader::start(const QString& path)
{
    return launch([this, path](const ReadControl& control) {
        auto prepared = std::make_shared<PreparedReport>(ReadPreparedReport(path, control));
        control.step(1.0);
        return std::function<void()>([this, prepared] { emit finished(prepared); });
    });
}

bool ReportLoader::startComparison(const QString& path, std::shared_ptr<const PreparedReport> open)
{
    return launch([this, path, open = std::move(open)](const ReadControl& control) {
        const std::string file = QFile::encodeName(path).toStdString();
        try {
            Report chosen = ReadReportFile(file, control);
            auto comparison = std::make_shared<ReportComparison>(CompareWithOpen(open, std::move(chosen)));
            control.step(1.0);
            return std::function<void()>([this, comparison] { emit compared(comparison); });
        } catch (const std::bad_alloc&) {
            throw Error(messages::NotEnoughMemory, file, Error::Subject::Path);
        }
    });
}

bool ReportLoader::launch(std::function<std::function<void()>(const ReadControl&)> work)
{
    if (m_running)
        return false;
    // Assigning to a joinable std::thread would end the program too.
    join();
    m_running = true;
    m_cancel = false;
    // No real percentage equals -1, so even a first 0 is passed on.
    m_percent = -1;
    const std::uint64_t reading = ++m_reading;
    m_thread = std::thread([this, reading, work = std::move(work)] {
        // Hands a result to the loader's thread, unless the reading was stopped.
        auto deliver = [this, reading](std::function<void()> emitResult) {
            QMetaObject::invokeMethod(
                this,
                [this, reading, emitResult = std::move(emitResult)] {
                    // Drops the result of a stopped reading: after reading 5 is stopped the number
                    // is 6, and a late call carrying 5 does nothing.
                    if (reading != m_reading || !m_running)
                        return;
                    // Cleared and joined before the signal, so that its receiver can start the
                    // next reading at once.
                    m_running = false;
                    join();
                    emitResult();
                },
                Qt::QueuedConnection);
        };
        ReadControl control;
        control.cancel = &m_cancel;
        control.progress = [this, reading](double share) {
            const int percent = static_cast<int>(share * 100);
            // Posts only changed percentages: shares of 0.424 and 0.428 both give 42, and the
            // second is skipped.
            if (m_percent.exchange(percent) == percent)
                return;
            QMetaObject::invokeMethod(
                this,
                [this, reading, percent] {
                    if (reading == m_reading && m_running)
                        emit progress(percent);
                },
                Qt::QueuedConnection);
        };
        // An exception leaving the thread's function would end the program, so each is turned into
        // a signal.
        try {
            deliver(work(control));
        } catch (const ReadCancelled&) {
            deliver([this] { emit cancelled(); });
        } catch (...) {
            deliver([this, error = std::current_exception()] { emit failed(error); });
        }
    });
    return true;
}

void ReportLoader::cancel()
{
    // Only raises the flag. Work that finishes without noticing it still delivers its result.
    m_cancel = true;
}

void ReportLoader::stop()
{
    m_cancel = true;
    // Clearing m_running alone would not do: a new start sets it again while an old result may
    // still be queued.
    ++m_reading;
    m_running = false;
    join();
}

void ReportLoader::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace karvel
