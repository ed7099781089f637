#pragma once
// Copies and exports of grids, written on a thread of their own while the
// windows go on answering.

#include "widgets/gridlines.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <future>

class QWidget;

namespace karvel {

/// The one copy or export of a grid that runs at a time in the
/// application. The lines are written on a worker thread from what the
/// grid gave (GridLines, which keeps the cells and their report alive), so
/// the grid may change, or close, meanwhile. A copy shows the wait cursor
/// and puts the whole text on the clipboard once, at its end. An export
/// writes the CSV file piece by piece into a temporary file beside it,
/// renamed to the file at its end; it reports its progress and can be
/// cancelled, and a cancelled or failed export leaves no file and the file
/// that was there as it was. While one runs, another is refused (busy()).
/// A failure goes to the error box, over the grid that started the work.
/// Other exports (the map as an image) run here too, with the same
/// progress and Cancel (exportWith).
class GridWork : public QObject {
    Q_OBJECT
public:
    enum class Kind { Copy, Export };
    Q_ENUM(Kind)

    /// The application's one instance (made at the first use, a child of
    /// the application object).
    static GridWork& instance();
    ~GridWork() override;

    /// Whether a copy or an export runs.
    bool busy() const { return m_running; }
    /// Starts a copy of the lines as tab-separated text; false, and nothing
    /// starts, while another runs.
    bool copy(GridLines lines, QWidget* grid);
    /// Starts an export of the lines in the CSV form to the file at path;
    /// false, and nothing starts, while another runs.
    bool exportCsv(GridLines lines, const QString& path, QWidget* grid);
    /// Tells an export how far it is (done of total) and whether to go on:
    /// false once it is cancelled.
    using ExportStep = std::function<bool(std::size_t done, std::size_t total)>;
    /// Starts another export, made by `write` on the worker with the same
    /// progress and Cancel as a grid's: write tells its progress through the
    /// step it is given and stops, leaving no file, once the step says so.
    /// False, and nothing starts, while another runs.
    bool exportWith(std::function<void(const ExportStep& step)> write, QWidget* owner);
    /// Asks the export under way to stop: it then leaves no file and the
    /// file that was there as it was. Nothing for a copy or when none runs.
    void cancel();
    /// Waits for the work under way and delivers its end (the clipboard,
    /// the error box, the signals); for the end of the application and for
    /// tests.
    void wait();
    /// Called on the worker after each piece of an export is written (for
    /// tests, which cancel there; none by default).
    void setPieceHook(std::function<void()> hook) { m_pieceHook = std::move(hook); }

signals:
    /// Work began; the grids' copy and export are refused until ended().
    void started(karvel::GridWork::Kind kind);
    /// How much of an export is written, from 0 to 100.
    void progress(int percent);
    /// The work ended: done, cancelled or failed.
    void ended(karvel::GridWork::Kind kind);

private:
    explicit GridWork(QObject* parent);
    /// Runs work on the worker; finish is then called on this thread with
    /// what it threw, if anything.
    void start(Kind kind, QWidget* grid, std::function<void()> work);
    void finish(const std::exception_ptr& error);
    void report(std::size_t done, std::size_t total);

    bool m_running = false;
    Kind m_kind = Kind::Copy;
    QPointer<QWidget> m_grid;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_percent{-1};
    std::future<void> m_worker;
    QString m_copied; ///< a copy's text, put on the clipboard at its end
    std::function<void()> m_pieceHook;
};

} // namespace karvel
