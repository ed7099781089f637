#pragma once
// The threads of one reading (internal to the reader): the reading's own
// thread and a few helpers that take the tasks of each step side by side.

#include "core/reader/reader.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace karvel::reader {

/// Runs the tasks of a reading's steps on up to `threads` threads: the
/// calling thread and helpers started at the first step with more than one
/// task, kept for the later steps and stopped when the team goes. A team of
/// one thread, or a step of one task, runs on the calling thread alone, one
/// task after the other. Helpers that cannot be started (no memory, a limit
/// on threads) are done without: the work is the same, on fewer threads.
class TaskTeam {
public:
    /// control, when given, is asked between tasks whether to stop and told
    /// (on the calling thread only) how far a step is.
    TaskTeam(unsigned threads, const ReadControl* control);
    ~TaskTeam();
    TaskTeam(const TaskTeam&) = delete;
    TaskTeam& operator=(const TaskTeam&) = delete;

    /// The most threads the team uses.
    unsigned threads() const { return m_threads; }

    /// The control of the reading the team works for from now on (one
    /// reading at a time; the helpers stay for the next).
    void setControl(const ReadControl* control) { m_control = control; }

    /// Runs task(0) to task(count - 1), each once, and returns when all are
    /// done. With `from` at 0 or above, the control is told the share done,
    /// from `from` towards `to`, as tasks end on this thread. A cancelled
    /// reading throws ReadCancelled before the next task. A task that throws
    /// stops the tasks not yet begun; once the others have ended, the
    /// failure of the lowest task is thrown here.
    void run(std::size_t count, const std::function<void(std::size_t)>& task, double from = -1, double to = -1);

    /// Throws ReadCancelled once the control asks to stop (any thread).
    void checkCancel() const;

private:
    struct Step;

    void startHelpers();
    void helper();
    void take(Step& step, bool reporting);

    const unsigned m_threads;
    const ReadControl* m_control;
    std::vector<std::thread> m_helpers;
    bool m_helpersStarted = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;     ///< helpers wait here for a step
    std::condition_variable m_finished; ///< the caller waits here for the helpers to leave a step
    Step* m_step = nullptr;             ///< the step being run, while helpers may join it
    unsigned long m_generation = 0;     ///< counts the steps begun
    unsigned m_inside = 0;              ///< helpers working on the current step
    bool m_stop = false;
};

} // namespace karvel::reader
