/*
 * Runs one copy or export at a time on a worker thread and delivers its outcome on the object's
 * own thread. copy, exportCsv and exportWith refuse while m_running is set and otherwise pass
 * their work to start. The worker posts its progress and its end as queued calls, so the signals,
 * the clipboard and the error box are not touched from the worker. m_cancel and m_percent are
 * atomic because both threads use them while the work runs.
 */
#include "widgets/gridwork.h"

#include "widgets/csvexport.h"
#include "widgets/errorbox.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

#include <optional>
#include <utility>

namespace karvel {

namespace {

/// Export pieces: the file is written and the progress told every so many lines.
constexpr std::size_t ExportPiece = 4096;

QPointer<GridWork>& theInstance()
{
    static QPointer<GridWork> instance;
    return instance;
}

} // namespace

GridWork& GridWork::instance()
{
    QPointer<GridWork>& instance = theInstance();
    // The QPointer turns null when the application object deletes its child, so a later call does
    // not return a dead instance.
    if (!instance)
        instance = new GridWork(QCoreApplication::instance());
    return *instance;
}

GridWork::GridWork(QObject* parent)
    : QObject(parent)
{
}

GridWork::~GridWork()
{
    // The application ends: an export under way leaves no file; nothing
    // more is delivered.
    m_cancel = true;
    if (m_worker.valid())
        m_worker.wait();
}

bool GridWork::copy(GridLines lines, QWidget* grid)
{
    if (m_running)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    start(Kind::Copy, grid, [this, lines = std::move(lines)] {
        const std::string text = GridLinesText(lines, TabSeparated);
        m_copied = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    });
    return true;
}

bool GridWork::exportCsv(GridLines lines, const QString& path, QWidget* grid)
{
    if (m_running)
        return false;
    start(Kind::Export, grid, [this, lines = std::move(lines), path] {
        WholeFileWriter file(path);
        const std::size_t total = lines.rows.size();
        const bool whole = WriteGridLines(
            lines, CsvFile,
            [&](std::string& out, std::size_t done) {
                file.write(out);
                out.clear();
                report(done, total);
                if (m_pieceHook)
                    m_pieceHook();
                return !m_cancel;
            },
            ExportPiece);
        // Cancelled: the writer lets its temporary file go.
        if (whole && !m_cancel)
            file.commit();
    });
    return true;
}

bool GridWork::exportWith(std::function<void(const ExportStep& step)> write, QWidget* owner)
{
    if (m_running)
        return false;
    start(Kind::Export, owner, [this, write = std::move(write)] {
        write([this](std::size_t done, std::size_t total) {
            report(done, total);
            if (m_pieceHook)
                m_pieceHook();
            return !m_cancel;
        });
    });
    return true;
}

void GridWork::start(Kind kind, QWidget* grid, std::function<void()> work)
{
    m_running = true;
    m_kind = kind;
    m_grid = grid;
    m_cancel = false;
    // No percentage equals -1, so the first report, even of 0, counts as a change and is told.
    m_percent = -1;
    m_copied.clear();
    emit started(kind);
    m_worker = std::async(std::launch::async, [this, work = std::move(work)] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, error] { finish(error); }, Qt::QueuedConnection);
    });
}

void GridWork::report(std::size_t done, std::size_t total)
{
    // With 10000 lines in all, 4096 done give 40 and 8192 give 81; a total of 0 gives 100 without
    // dividing. exchange returns the former value, so an unchanged percentage posts nothing.
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (m_percent.exchange(percent) == percent)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, percent] {
            if (m_running)
                emit progress(percent);
        },
        Qt::QueuedConnection);
}

void GridWork::finish(const std::exception_ptr& error)
{
    if (!m_running)
        return;
    // What the work threw was caught on the worker, so get() does not throw it here. It waits for
    // the worker's last steps, after which m_copied can be read.
    m_worker.get();
    // Cleared before ended() is emitted, so that a slot may start the next work at once.
    m_running = false;
    const Kind kind = m_kind;
    if (kind == Kind::Copy) {
        QApplication::restoreOverrideCursor();
        if (!error && !m_copied.isEmpty())
            QGuiApplication::clipboard()->setText(std::exchange(m_copied, QString()));
    }
    emit ended(kind);
    if (error)
        Guard(m_grid, [&error] { std::rethrow_exception(error); });
}

void GridWork::cancel()
{
    if (m_running && m_kind == Kind::Export)
        m_cancel = true;
}

void GridWork::wait()
{
    if (!m_running)
        return;
    // The worker posts finish before its future becomes ready, so the call is already queued here
    // and sendPostedEvents runs it without an event loop.
    m_worker.wait();
    QCoreApplication::sendPostedEvents(this, 0);
}

} // namespace karvel
